#pragma once

#include <optional>

#include "level/MovableOilData.h"
#include "services/ItemType.h"

namespace crumble {

// The starting detail of one cell's piece, for the kinds that need more than
// their kind: chocolate, cakes, time bombs, factories, hard stones, firefly
// boxes, and moving oil on any piece.
struct ItemData {
    // A cake fills 2 x 2 cells; each cell holds one quarter.
    enum CakePart { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
    static constexpr int kColourless = 99;

    ItemType type = ItemType::None;
    int color = -1;        // a time bomb's colour (-1 random), a factory's basket, 99 colourless
    int layerNumber = -1;  // -1 = none
    int cakePart = 0;
    int cakeIndex = 0;              // cakes are numbered from 0 in scan order
    bool isOriginalRandom = false;  // the file asked for a random piece here
    std::optional<MovableOilData> movableOil;

    ItemData() = default;
    ItemData(ItemType kind, int colour, int layers, bool originalRandom)
        : type(kind), color(colour), layerNumber(layers), isOriginalRandom(originalRandom) {}

    bool operator==(const ItemData&) const = default;
};

}  // namespace crumble
