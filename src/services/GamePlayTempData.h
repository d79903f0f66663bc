#pragma once

#include <vector>

namespace crumble {

// What the player chose for the next level and never saved: the pre-level items, in the order
// they were picked (0 line breaker, 1 bomb, 2 colour piece).
struct GamePlayTempData {
    std::vector<int> magicSelectList;

    void Reset() { magicSelectList.clear(); }
};

}  // namespace crumble
