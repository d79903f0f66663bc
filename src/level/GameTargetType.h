#pragma once

namespace crumble {

// What a level target counts.
enum class GameTargetType {
    None = 0,
    Cookie = 1,
    Stone = 2,
    HardStone = 3,
    MoveStaticStone = 4,
    Oil = 5,
    Coconut = 6,
    Cat = 7,
    Jelly = 8,
    Bear = 9,
    Lock = 10,
    Chocolate = 11,
    Firefly = 12,
    Footcloth = 13,  // carpet
    Bomb = 14,
    Line = 15,
    Same = 16,  // colour piece
};

}  // namespace crumble
