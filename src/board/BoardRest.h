#pragma once

#include <string>

namespace crumble {

class Board;

// Whether the board has settled after a move: nothing will change on it
// until the player acts again. It is at rest when its state is WaitUserSwap or
// a final one (GameWin, GameFailed), no swap or resolve pass is under way, no
// piece falls, swaps, is in its destroy animation or flies, no armed bomb
// waits for its second blast and no effect (a sweep, a wave, a big cross, a
// fish flight, the charge meter) is running.
class BoardRest {
public:
    static bool AtRest(Board& board);
    // What keeps the board from rest, in words ("2 pieces falling, a sweep
    // running"); empty when it is at rest.
    static std::string Holder(Board& board);
};

}  // namespace crumble
