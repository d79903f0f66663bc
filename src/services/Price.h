#pragma once

#include "services/BoosterType.h"

namespace crumble {

// Coin amounts the game hands out.
struct CoinAward {
    static constexpr int LevelFinish = 10;
    static constexpr int WatchVideo = 30;
    static constexpr int ZorvChest = 30;
};

// Coin prices.
struct Price {
    static constexpr int OutOfMove1 = 900;   // first continue offer
    static constexpr int OutOfMove2 = 1200;  // second
    static constexpr int OutOfMove3 = 1500;  // third and later
    static constexpr int MagicHammer = 400;
    static constexpr int MagicColRowBreaker = 500;
    static constexpr int MagicSame = 500;
    static constexpr int GameBeforeItemColRow = 400;
    static constexpr int GameBeforeItemBomb = 500;
    static constexpr int GameBeforeItemRainbow = 400;

    // What an in-level tool costs: the hammer is cheaper than the rest.
    static constexpr int GetMagicPrice(BoosterType type) {
        return type == BoosterType::SingleDestroy ? MagicHammer : MagicColRowBreaker;
    }
};

}  // namespace crumble
