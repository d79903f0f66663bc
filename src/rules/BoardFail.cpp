// The moves-out failure and what a player move arms for the end of its turn.
#include "board/Board.h"
#include "services/Yielders.h"
#include "ui/ingame/UIOutOfMove.h"

namespace crumble {
namespace {

constexpr float kOfferWait = 0.5f;

}  // namespace

Routine Board::OnLevelFailed() {
    state = GameState::GameFailed;
    // A timed level that ran out of moves must not also run out of time while
    // its offer is up: that would be a second offer for one failure.
    stopTimer = true;
    co_await Yielders::Get(kOfferWait);
    swapLock = false;
    LowerMatchCount();
    if (outofmoveUI) outofmoveUI->Show();
}

void Board::OnPlayerMove() {
    ++movesMade;
    UpdateTimebomb();
}

}  // namespace crumble
