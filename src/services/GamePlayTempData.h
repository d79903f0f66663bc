#pragma once

#include <algorithm>
#include <vector>

namespace crumble {

// What the player chose for the next level and never saved: the pre-level items, in the order
// they were picked (0 line breaker, 1 bomb, 2 colour piece).
struct GamePlayTempData {
    std::vector<int> magicSelectList;
    // The entries of magicSelectList a video gave away: placed on the board, never charged.
    std::vector<int> freeMagicList;

    void Reset() {
        magicSelectList.clear();
        freeMagicList.clear();
    }

    // How many of `booster` the level start takes from a stock of `stock`: one per entry the
    // player chose, none for the gifts, and never more than the stock holds.
    int StockToSpend(int booster, int stock) const {
        const auto chosen = std::count(magicSelectList.begin(), magicSelectList.end(), booster);
        const auto free = std::count(freeMagicList.begin(), freeMagicList.end(), booster);
        const auto spend = std::clamp<long>(static_cast<long>(chosen - free), 0L,
                                            static_cast<long>(std::max(stock, 0)));
        return static_cast<int>(spend);
    }
};

}  // namespace crumble
