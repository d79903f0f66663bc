#pragma once

#include <string>
#include <utility>

#include "level/GameTargetType.h"
#include "services/ItemType.h"

namespace crumble {

// One level target. Play counts `amount` down in place; the target is met at 0
// or below.
struct GameTarget {
    // The colours a target carries besides a plain colour 1 to 6.
    static constexpr int kCountedFromBoard = -1;  // an automatic target
    static constexpr int kColourless = 99;

    GameTargetType type = GameTargetType::None;
    ItemType itemType = ItemType::None;  // Cat1 or Cat2 for the cat targets, else None
    int color = 0;
    int amount = 0;          // still to collect
    std::string spritePath;  // resource path of the icon's object template

    GameTarget() = default;
    GameTarget(GameTargetType targetType, int targetColor, int targetAmount, std::string sprite)
        : type(targetType),
          color(targetColor),
          amount(targetAmount),
          spritePath(std::move(sprite)) {}
    GameTarget(GameTargetType targetType, ItemType kind, int targetColor, int targetAmount,
               std::string sprite)
        : type(targetType),
          itemType(kind),
          color(targetColor),
          amount(targetAmount),
          spritePath(std::move(sprite)) {}

    bool operator==(const GameTarget&) const = default;
};

}  // namespace crumble
