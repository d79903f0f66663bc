// The level's budget and its referee: the moves and seconds left, the clock of
// a timed level, and the check every two seconds that decides the level.

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"
#include "ui/ingame/UIOutOfMove.h"
#include "ui/ingame/UITop.h"

namespace crumble {
namespace {

bool Decided(GameState state) {
    return state == GameState::BonusTime || state == GameState::GameFailed ||
           state == GameState::GameWin;
}

}  // namespace

void Board::SetMoveLeft(int value) {
    moveLeft = value;
    MessageCenter::Broadcast(MessageEvents::UI_Refresh);
}

void Board::SetTimeLeft(int value) {
    timeLeft = value;
    MessageCenter::Broadcast(MessageEvents::UI_Refresh);
}

// The clock keeps firing for the life of the board; the win, bonus and fail
// sequences hold it through `stopTimer`. Only the tick that reaches 0 ends the
// level, and only one still being played: a level already decided keeps its
// result.
void Board::TimeModeTimer() {
    if (stopTimer || timeLeft < 1) return;
    SetTimeLeft(timeLeft - 1);
    if (topUI) topUI->UpdateTime(timeLeft);
    if (timeLeft >= 1 || Decided(state)) return;
    stopTimer = true;
    if (IsLevelComplete()) {
        // Every target is met as the seconds run out: the level is won.
        StartRoutine(OnLevelComplete());
        return;
    }
    state = GameState::GameFailed;
    if (outofmoveUI) outofmoveUI->ShowNoMoreTime();
}

Board::MissionOutcome Board::MissionResult() {
    // Idle once decided, and while the board is being reshuffled.
    if (state != GameState::WaitUserSwap) return MissionOutcome::Wait;
    if (moveLeft >= 1) {
        if (DestroyingItem() > 0 || !IsLevelComplete()) return MissionOutcome::Wait;
        return MissionOutcome::Win;
    }
    std::erase_if(listFlyingCollectableItem, [](const Ref<GameObject>& icon) { return !icon; });
    if (!listFlyingCollectableItem.empty() || !PiecesSettled()) return MissionOutcome::Wait;
    return IsLevelComplete() ? MissionOutcome::Win : MissionOutcome::Fail;
}

void Board::MissionResultCheck() {
    switch (MissionResult()) {
        case MissionOutcome::Wait:
            return;
        case MissionOutcome::Win:
            StartRoutine(OnLevelComplete());
            return;
        case MissionOutcome::Fail:
            StartRoutine(OnLevelFailed());
            return;
    }
}

bool Board::PiecesSettled() {
    return DroppingItem() == 0 && DestroyingItem() == 0 && FlyingItem() <= 0 && !HasItemCanFill() &&
           !inRainbowDestroy;
}

bool Board::HasItemCanFill() const {
    for (const Ref<Node>& cell : nodes) {
        const Item* piece = cell ? cell->item.get() : nullptr;
        if (!piece || !piece->Movable()) continue;
        const Node* next = piece->GetNextNodeContainer();
        if (next && next->CanStoreItem()) return true;
    }
    return false;
}

void Board::FreezePlay() {
    stopTimer = true;
    swapLock = true;
    StopAllRoutines();
    SetEnabled(false);
}

}  // namespace crumble
