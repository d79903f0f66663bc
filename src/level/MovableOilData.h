#pragma once

namespace crumble {

// Moving oil laid over a cell's piece: the shell moves with the piece.
struct MovableOilData {
    int layerNumber = 0;

    MovableOilData() = default;
    explicit MovableOilData(int layers) : layerNumber(layers) {}
    bool operator==(const MovableOilData&) const = default;
};

}  // namespace crumble
