/*
 * Drives the pause menu: Awake finds the parts and wires the buttons, Show slides the content in,
 * and OnClose slides it out and then deactivates the panel. Home and retry both pass CanClick and
 * then LeaveLevel, which freezes the board and takes the life before a scene or level is loaded.
 * The two sound switches share Flip, and the audio manager holds their state.
 */
#include "ui/ingame/UIPause.h"

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "services/AndroidSDKManager.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/SpriteSpineManager.h"
#include "services/UIType.h"
#include "ui/framework/EXButton.h"
#include "ui/framework/ExPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/LoadingManager.h"

namespace crumble {
namespace {

void ClickSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundButtonClick();
}

void AskInterstitial() {
    if (AndroidSDKManager* ads = AndroidSDKManager::Instance()) ads->ShowInterstitial();
}

// A switch: on when it is off, off when it is on (the switch's picture flips by itself).
void Flip(bool (AudioManager::*isOff)() const, void (AudioManager::*turnOn)(),
          void (AudioManager::*turnOff)()) {
    // The interstitial is asked for first, so it is requested even when there is no audio manager
    // to switch.
    AskInterstitial();
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // Member pointers let music and sound share this body. With BgmOff() true, for example, the
    // music switch calls BGMTurnOn.
    if ((audio->*isOff)())
        (audio->*turnOn)();
    else
        (audio->*turnOff)();
}

// A missing marker gives the origin, so callers can pass the result on without a test.
Vector3 LocalOf(const Ref<Transform>& at) {
    return at ? at->localPosition() : Vector3::zero();
}

}  // namespace

void UIPause::Awake() {
    board = GameObject::FindObjectOfType<Board>();
    if (Transform* content = transform().Find("Content")) contentGo = &content->gameObject();
    startPosTrans = transform().Find("StartPos");
    endPosTrans = transform().Find("EndPos");
    btnClose = FindPart<Button>(transform(), "Content/ButtonClose");
    btnQuit = FindPart<Button>(transform(), "Content/ButtonHome");
    btnReplay = FindPart<Button>(transform(), "Content/ButtonRetry");
    btnMusicOn = FindPart<EXButton>(transform(), "Content/ButtonMusicOn");
    btnSoundOn = FindPart<EXButton>(transform(), "Content/ButtonSoundOn");
    if (btnClose) btnClose->onClick().AddListener(*this, [this] { OnClose(); });
    if (btnQuit) btnQuit->onClick().AddListener(*this, [this] { OnBtnHome(); });
    if (btnReplay) btnReplay->onClick().AddListener(*this, [this] { OnBtnReplay(); });
    // The EXButton carries the switch's picture, but the click comes from the Button on the same
    // object; if either is absent the switch gets no handler. The handler pointer is captured by
    // value because the listener outlives this call.
    const auto bind = [this](const Ref<EXButton>& toggle, void (UIPause::*handler)()) {
        if (!toggle) return;
        if (Button* button = toggle->gameObject().GetComponent<Button>())
            button->onClick().AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    bind(btnMusicOn, &UIPause::OnBtnMusic);
    bind(btnSoundOn, &UIPause::OnBtnSound);
    // Only the off state needs setting here, so that the pictures match the sound settings when
    // the menu is created.
    if (const AudioManager* audio = AudioManager::Instance()) {
        if (btnMusicOn && audio->BgmOff()) btnMusicOn->SetOffSprite();
        if (btnSoundOn && audio->SoundOff()) btnSoundOn->SetOffSprite();
    }
}

// A panel still sliding out is caught where it is and brought back.
void UIPause::Show() {
    isShow = true;
    // Running tweens on the panel and its content are stopped before anything is placed, or an
    // unfinished slide out would go on pulling the content away. A fade cut short could leave it
    // half transparent, hence the alpha reset.
    Tween::KillOwned(gameObject());
    if (contentGo) {
        Tween::KillOwned(*contentGo);
        if (CanvasGroup* fade = contentGo->GetComponent<CanvasGroup>()) fade->SetAlpha(1);
    }
    gameObject().SetActive(true);
    if (contentGo) contentGo->transform().SetLocalPosition(LocalOf(startPosTrans));
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundDiaglogOut();
    // The tween aims at the marker's world height, while ExPanel is given the local position of
    // the same marker. Keep the two spaces apart when changing either call.
    if (contentGo && endPosTrans)
        Tween::MoveY(contentGo->transform(), endPosTrans->position().y, kSlideSeconds)
            .SetEase(Ease::OutQuint);
    if (ExPanel* panel = GetComponent<ExPanel>()) panel->Show(LocalOf(endPosTrans));
}

void UIPause::OnClose() {
    ClickSound();
    const Ref<UIPause> self(this);
    // Runs when the slide out ends, or at once without an ExPanel. The Ref is tested because the
    // menu may be gone by then. The content goes back to its start marker, ready for the next
    // opening.
    const auto closed = [self] {
        if (!self) return;
        self->gameObject().SetActive(false);
        if (self->contentGo)
            self->contentGo->transform().SetLocalPosition(LocalOf(self->startPosTrans));
        self->isShow = false;
    };
    if (ExPanel* panel = GetComponent<ExPanel>())
        panel->Hide(LocalOf(startPosTrans), closed);
    else
        closed();
    // Cleared as soon as closing begins, so isShow is already false while the panel is still
    // sliding out.
    isShow = false;
    AskInterstitial();
}

void UIPause::Hide() {
    OnClose();
}

// With no board there is nothing to protect and the answer is yes. The targets are checked besides
// the state, so leaving is also refused when the last target is complete but the state has not yet
// turned to GameWin.
bool UIPause::CanClick() const {
    if (!board) return true;
    const GameState state = board->state;
    if (state == GameState::BonusTime || state == GameState::GameFailed ||
        state == GameState::GameWin)
        return false;
    return !board->IsAllTargetComplete();
}

// Leaving costs a life; both ways out are spent with it.
void UIPause::LeaveLevel() {
    // The board is stopped first, so no turn or second runs on while the level is being left.
    FreezeBoard();
    if (SpriteSpineManager* skeletons = SpriteSpineManager::Instance())
        skeletons->RecircleAllUsingSpineObject();
    if (GameDataManager* data = GameDataManager::Instance()) data->LifeDown();
    // Both buttons are disabled together, so a second tap on either cannot take another life.
    if (btnQuit) btnQuit->SetInteractable(false);
    if (btnReplay) btnReplay->SetInteractable(false);
    ClickSound();
}

void UIPause::OnBtnHome() {
    // Checked before LeaveLevel, so a refused tap costs no life and leaves the board running.
    if (!CanClick()) return;
    LeaveLevel();
    LoadingManager::Instance().LoadScene("LevelSelect");
    AskInterstitial();
}

void UIPause::OnBtnReplay() {
    if (!CanClick()) return;
    LevelLoader* level = LevelLoader::Instance();
    // A retry is reported as a failed level, with 0 as the number when there is no level loader.
    if (AndroidSDKManager* ads = AndroidSDKManager::Instance())
        ads->AnalyticsLevelFailed(level ? level->level : 0);
    LeaveLevel();
    if (level) {
        // The life is already spent here. A failed reload is only logged, and the level info panel
        // still opens.
        const auto reloaded = level->LoadLevel(level->level);
        if (!reloaded.ok())
            Log::Error("UIPause: level ", level->level, " did not reload: ", reloaded.error());
    }
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::LevelInfo);
    OnClose();
}

void UIPause::OnBtnMusic() {
    Flip(&AudioManager::BgmOff, &AudioManager::BGMTurnOn, &AudioManager::BGMTurnOff);
}

void UIPause::OnBtnSound() {
    Flip(&AudioManager::SoundOff, &AudioManager::SoundTurnOn, &AudioManager::SoundTurnOff);
}

void UIPause::FreezeBoard() {
    if (board) board->FreezePlay();
}

}  // namespace crumble
