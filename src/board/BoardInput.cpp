#include <algorithm>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "ui/ingame/UIPause.h"
#include "ui/ingame/UITop.h"

// The player's pointer on the board: a press on a piece arms a drag that the
// piece turns into a swap, a quick second press or a press on a piece that can
// fire alone fires it, and an armed tool is applied to the piece pressed.
// Only the primary pointer counts.

namespace crumble {
namespace {

constexpr int kPrimary = 0;
constexpr float kSqueeze = -0.2f;
constexpr float kSqueezeSeconds = 0.35f;
constexpr int kSqueezeVibrato = 10;
constexpr int kDeveloperMoves = 5;
constexpr double kLessonToolSettle = 0.3;  // the resolve pass after the lesson's tool

// The piece whose collider lies under the pointer, seen through `camera`.
Item* PieceUnderPointer(const Camera* camera) {
    if (!camera) return nullptr;
    const Vector3 screen = Input::mousePosition();
    BoxCollider2D* hit = Physics2D::HitTest({screen.x, screen.y}, *camera);
    return hit ? hit->gameObject().GetComponent<Item>() : nullptr;
}

// Movable, without a moving-oil shell, and neither falling nor being destroyed.
bool Tappable(const Item& piece) {
    return piece.Movable() && !piece.movableOil && !piece.dropping && !piece.destroying;
}

bool Idle(const Item& piece) {
    return Tappable(piece) && !piece.swapping;
}

bool OnRoad(const Board& board, const Item& piece) {
    const auto& reserved = board.roadMoveItemList;
    return std::any_of(reserved.begin(), reserved.end(),
                       [&](const Ref<Item>& entry) { return entry.get() == &piece; });
}

// Free to be pressed for a drag, or fired by a second press: a piece already
// swapping, reserved by a monster move or moved by a road would spend a
// second move.
bool FreeToAct(const Board& board, const Item& piece) {
    return Idle(piece) && !piece.prepareToMove && !OnRoad(board, piece);
}

bool AtCell(const Item& piece, LevelLoader::Cell cell) {
    return piece.node && piece.node->i == static_cast<int>(cell.x) &&
           piece.node->j == static_cast<int>(cell.y);
}

double Now() {
    return Time::time();
}

void StartDrag(Board& board, Item& piece) {
    board.previourClickItem = &piece;
    piece.drag = true;
    piece.mousePosition = Item::GetMousePosition();
}

// The release ends the drag of the pressed piece and of the piece under the
// pointer, when that is another.
void Release(Board& board, const Camera* camera) {
    if (board.previourClickItem) board.previourClickItem->drag = false;
    Item* piece = PieceUnderPointer(camera);
    if (piece && piece->Movable() && !piece->movableOil) piece->drag = false;
}

// A tutorial lesson: only the demanded cells take a press. Returns false when
// the frame update ends here.
bool LessonInput(Board& board, const LevelLoader& level) {
    board.playingHintAnim = false;
    board.nextHintTime = static_cast<float>(Now()) + board.hintInterval;
    const Camera* camera = board.uiCamera ? board.uiCamera.get() : Camera::main();
    if (Input::GetMouseButtonDown(kPrimary)) {
        Item* piece = PieceUnderPointer(camera);
        if (!piece) return true;
        const bool canFire = piece->CanSingleClick() || board.boosterType != BoosterType::None;
        if (piece->Movable() && canFire && AtCell(*piece, level.helpMagicPoint) && Idle(*piece)) {
            // The lesson's cell counts only once its tool button was tapped.
            if (!board.NewbieHelpClickedMagic()) return false;
            board.inNewbieHelp = false;
            board.CloseNewbieHelp();
            board.StartMagicTool(*piece);
            board.Invoke("FindMatches", kLessonToolSettle);
            return false;
        }
        if (Idle(*piece) && !piece->GetNextNodeContainer() && piece->CanSwap() && piece->node &&
            Item::IsHelpPoint(*piece->node))
            StartDrag(board, *piece);
    }
    if (Input::GetMouseButtonUp(kPrimary)) {
        Item* piece = PieceUnderPointer(camera);
        if (piece && piece->Movable() && !piece->movableOil) piece->drag = false;
    }
    return true;
}

// The back key; false when the frame update ends here.
bool BackKeyInput(const Board& board) {
    if (!Input::GetKeyDown(Key::Escape) || board.inNewbieHelp) return true;
    const GameState state = board.state;
    if (state == GameState::BonusTime || state == GameState::GameFailed ||
        state == GameState::GameWin)
        return false;
    if (board.pauseUI && !board.pauseUI->isShow) board.pauseUI->Show();
    return true;
}

void Press(Board& board, Item* piece) {
    const double now = Now();
    const bool second = now - board.clickTime < board.clickInterval;
    board.clickTime = static_cast<float>(now);
    if (!piece) return;
    if (second) {
        if (!FreeToAct(board, *piece)) return;
        board.DelayHint();
        piece->OnClick();
        return;
    }
    if (piece->Movable()) {
        board.ShakeItemScale(piece);
    } else {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundNoSwap();
        board.ShakeItemPosition(piece);
    }
    if (Idle(*piece) && piece->CanSingleClick()) {
        piece->OnClick();
    } else if (FreeToAct(board, *piece) && piece->CanSwap()) {
        board.DelayHint();
        StartDrag(board, *piece);
    }
}

void DeveloperKeys(Board& board) {
    // R reshuffles the board: a developer's key only.
    if (Input::GetKeyDown(Key::R) && App::Current().settings().dev)
        board.StartRoutine(board.NoMatchesRegenerateCoroutine());
    if (Input::GetKeyDown(Key::Up)) {
        board.SetMoveLeft(board.moveLeft + kDeveloperMoves);
        if (board.topUI) board.topUI->IncreaseMoves(kDeveloperMoves);
    }
}

void PlayInput(Board& board) {
    if (board.state != GameState::WaitUserSwap) return;
    const Camera* camera = Camera::main();
    if (Input::GetMouseButtonDown(kPrimary)) Press(board, PieceUnderPointer(camera));
    if (Input::GetMouseButtonUp(kPrimary)) Release(board, camera);
    DeveloperKeys(board);
}

bool TestMode() {
    const GameDataManager* data = GameDataManager::Instance();
    return data && data->TestMode;
}

void ToolInput(Board& board) {
    if (!TestMode() && (board.DroppingItem() >= 1 || board.DestroyingItem() >= 1)) return;
    if (board.state != GameState::WaitUserSwap || !Input::GetMouseButtonDown(kPrimary)) return;
    Item* piece = PieceUnderPointer(Camera::main());
    if (!piece || !Board::ToolAccepts(board.boosterType, *piece)) return;
    board.DelayHint();
    board.StopHintAnim();
    board.StartMagicTool(*piece);
}

// Whether the frame brought anything the input below reads: a press or a
// release of the primary pointer, or one of the board's keys. Only then is
// the interface asked whether the pointer is over it, as that walks every
// canvas of the screen.
bool BoardInputThisFrame() {
    return Input::GetMouseButtonDown(kPrimary) || Input::GetMouseButtonUp(kPrimary) ||
           Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::R) ||
           Input::GetKeyDown(Key::Up);
}

}  // namespace

void Board::UpdateInput() {
    const LevelLoader* level = LevelLoader::Instance();
    if (level && level->hasHelp && inNewbieHelp && !LessonInput(*this, *level)) return;
    if (inRainbowDestroy || moveLeft < 1) return;
    if (static_cast<double>(nextHintTime) < Now()) PlayHintAnim();
    if (!BoardInputThisFrame() || Input::IsPointerOverUI()) return;
    if (!BackKeyInput(*this)) return;
    if (boosterType == BoosterType::None) {
        PlayInput(*this);
    } else {
        ToolInput(*this);
    }
}

void Board::DelayHint() {
    playingHintAnim = false;
    nextHintTime = static_cast<float>(Now()) + hintInterval;
}

void Board::ShakeItemScale(Item* item) {
    if (!item || item->inShakeScale) return;
    item->inShakeScale = true;
    const Ref<Item> piece(item);
    const Vector3 squeeze{kSqueeze, kSqueeze, kSqueeze};
    Tween::PunchScale(item->transform(), squeeze, kSqueezeSeconds, kSqueezeVibrato, 1)
        .OnComplete([piece] {
            if (!piece) return;
            piece->transform().SetLocalScale(Vector3::one());
            piece->inShakeScale = false;
        });
}

void Board::ShakeItemPosition(Item* item) {
    if (!item || item->inShakeScale) return;
    item->inShakeScale = true;
    const Ref<Item> piece(item);
    const Vector3 rest = item->transform().position();
    const TweenPunchStruct& shake = itemShakePosition;
    Tween::ShakePosition(item->transform(), shake.duration, shake.strength, shake.vibrato,
                         shake.randomness, shake.snapping, true)
        .OnComplete([piece, rest] {
            if (!piece) return;
            piece->transform().SetPosition(rest);
            piece->inShakeScale = false;
        });
}

bool Board::ToolAccepts(BoosterType tool, const Item& piece) {
    const bool breakable = piece.Destroyable() || piece.IsFireflyBox() || piece.IsFactory();
    switch (tool) {
        case BoosterType::SingleDestroy:
            return !piece.IsCollectable() && (breakable || piece.IsCookieRainbow());
        case BoosterType::BombDestroy:
            return !piece.IsCollectable() && !piece.destroying && breakable;
        case BoosterType::SameDestroy:
            return piece.IsFruit() || piece.IsTimebomb();
        case BoosterType::None:
            break;
    }
    return false;
}

}  // namespace crumble
