// The board's frame: what it does once every frame.

#include <algorithm>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/input/Input.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

bool PiecesMoveIn(GameState state) {
    return state == GameState::WaitUserSwap || state == GameState::NoMatchesRegenerate ||
           state == GameState::BonusTime;
}

}  // namespace

// The level's clocks that run by frame, the falling pieces, then the player's
// pointer.
void Board::Update() {
    const auto frame = static_cast<float>(Time::deltaTime());
    checkMissionResultTimer += frame;
    if (checkMissionResultTimer > CheckMissionResultInterval) {
        MissionResultCheck();
        checkMissionResultTimer = 0;
    }
    if (Input::multiTouchEnabled()) Input::SetMultiTouchEnabled(false);
    timerCollectCollectable += frame;
    if (PiecesMoveIn(state)) {
        MoveFallingPieces();
        if (timerCollectCollectable > intervalCollectCollectable) {
            CollectCollectable();
            timerCollectCollectable = 0;
        }
    }
    DeveloperChargeKey();
    UpdateInput();
}

// Once the level is won or lost the pieces stop where they are; a charging
// magic meter holds them too.
void Board::MoveFallingPieces() {
    if (PiecesMoveIn(state) && !inMagicCharging)
        UpdateItemsPosition(static_cast<float>(Time::deltaTime()));
}

void Board::UpdateItemsPosition(float delta) {
    if (!LevelLoader::Instance()) return;
    const auto heldByEffect = [this](const Item* piece) {
        if (!inRainbowDestroy) return false;
        if (piece->IsCookieRainbow()) return true;
        return std::any_of(dictEffectItem.begin(), dictEffectItem.end(),
                           [piece](const auto& entry) { return entry.first == piece; });
    };
    const int rows = Row();
    const int columns = Column();
    for (int row = rows - 1; row >= 0; --row) {
        for (int column = 0; column < columns; ++column) {
            const Node* cell = GetNode(row, column);
            Item* piece = cell ? cell->item.get() : nullptr;
            if (piece && !heldByEffect(piece)) piece->UpdateDrop(delta);
        }
    }
}

}  // namespace crumble
