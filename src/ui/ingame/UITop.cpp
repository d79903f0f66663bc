/*
 * Writes the level's limits and the board's live counters into the labels of the top bar. Awake
 * finds the board and parts of the bar, Start hides the counter of the mode not in play and draws
 * the starting values from the LevelLoader, and later refreshes read the board instead. Refreshes
 * arrive through the UI_Refresh message, which Start subscribes to and OnDestroy releases. The
 * coin counter runs apart from this: ShowCoin lets Update fade it in, and CollectCoin raises its
 * number.
 */
#include "ui/ingame/UITop.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "services/MessageEvents.h"
#include "ui/framework/UIParts.h"
#include "ui/ingame/UIPause.h"

namespace crumble {
namespace {

// Labels are optional, so an unbound one is skipped and callers need no check of their own.
void Write(const Ref<Text>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

void UITop::Awake() {
    board = GameObject::FindObjectOfType<Board>();
    textTime = FindPart<Text>(transform(), "Time/Text");
    if (Transform* moves = transform().Find("Moves")) goMove = &moves->gameObject();
    if (Transform* time = transform().Find("Time")) goTime = &time->gameObject();
    btnQuit = FindPart<Button>(transform(), "ButtonPause");
    if (btnQuit) btnQuit->onClick().AddListener(*this, [this] { OnQuit(); });
    Write(textCoin, cointCount);
}

void UITop::Start() {
    if (const LevelLoader* level = LevelLoader::Instance()) {
        if (textLevel) textLevel->SetText("~" + std::to_string(level->level) + "~");
        if (level->timeMode) {
            if (goMove) goMove->SetActive(false);
            // The first value comes from the level's configuration and not from the board, whose
            // timeLeft is read from the first refresh on.
            Write(textTime, level->timeTotal);
        } else {
            if (goTime) goTime->SetActive(false);
            Write(textMoves, level->moves);
        }
    }
    refresh_ =
        MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
}

void UITop::OnDestroy() {
    // An id of 0 stands for no subscription, which covers a bar destroyed before Start ran.
    if (refresh_ != 0) MessageCenter::RemoveListener(MessageEvents::UI_Refresh, refresh_);
    refresh_ = 0;
}

void UITop::RefreshView() {
    const LevelLoader* level = LevelLoader::Instance();
    if (!board || !level) return;
    if (level->timeMode)
        Write(textTime, board->timeLeft);
    else
        Write(textMoves, board->moveLeft);
}

void UITop::UpdateTime(int time) {
    Write(textTime, time);
}

void UITop::IncreaseMoves(int /*n*/) {
    // The label shows the board's own total, so the board must already include the added moves
    // when this is called; the argument is not added again.
    if (board) Write(textMoves, board->moveLeft);
}

void UITop::OnQuit() {
    // During the bonus phase the press is dropped before the click sound, so the button gives no
    // response at all.
    if (board && board->state == GameState::BonusTime) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundButtonClick();
    if (board && board->pauseUI) board->pauseUI->Show();
}

void UITop::ShowCoin() {
    showCoin = true;
}

Vector3 UITop::GetCoinUIPosition() const {
    // Without a counter transform the coins head for the bar's own position.
    return coinUITransform ? coinUITransform->position() : transform().position();
}

void UITop::CollectCoin() {
    // The count starts at kStartCoins, so the first coin shows 21. UIWin reads this same field as
    // the level's award, so coins must arrive before that panel opens to be included.
    ++cointCount;
    Write(textCoin, cointCount);
}

void UITop::Update() {
    if (!showCoin || !coinCanvasGroup || coinCanvasGroup->alpha() >= 1) return;
    const auto frame = static_cast<float>(Time::deltaTime());
    // At 3 alpha a second the counter is fully visible after about a third of a second; the
    // minimum keeps the last step from passing 1.
    coinCanvasGroup->SetAlpha(std::min(1.0f, coinCanvasGroup->alpha() + kCoinFadeRate * frame));
}

}  // namespace crumble
