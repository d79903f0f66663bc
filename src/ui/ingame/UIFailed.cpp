/*
 * Opens the fail panel and turns either button into a single departure. Replay and quit share the
 * Leave() gate, so whichever is pressed first wins and later presses of both do nothing. Each
 * route then plays the hide animation, asks for an interstitial, and either reloads the level or
 * loads the map scene.
 */
#include "ui/ingame/UIFailed.h"

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/AndroidSDKManager.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/UIType.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/LoadingManager.h"

namespace crumble {
namespace {

void RequestInterstitial() {
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance()) bridge->ShowInterstitial();
}

}  // namespace

void UIFailed::Awake() {
    m_Animator = GetComponent<Animator>();
    FindParts();
    if (btnQuit) btnQuit->onClick().AddListener(*this, [this] { OnBtnQuit(); });
    if (btnReplay) btnReplay->onClick().AddListener(*this, [this] { OnBtnReplay(); });
}

void UIFailed::FindParts() {
    Transform* content = transform().Find("Content");
    // Without the content object both buttons stay empty, and Awake then adds no listeners.
    if (!content) return;
    contentGo = &content->gameObject();
    btnQuit = FindPart<Button>(*content, "ButtonQuit");
    btnReplay = FindPart<Button>(*content, "ButtonReplay");
}

void UIFailed::Start() {
    if (m_Animator) m_Animator->SetTrigger("Show");
}

void UIFailed::Show() {
    // The flag is not reset anywhere, so one panel object opens at most once.
    if (shown_) return;
    shown_ = true;
    if (GameDataManager* data = GameDataManager::Instance()) data->LifeDown();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGMFail();
    gameObject().SetActive(true);
}

bool UIFailed::Leave() {
    if (left_) return false;
    left_ = true;
    // A missing board does not stop the departure; there is simply nothing to freeze.
    if (Board* board = GameObject::FindObjectOfType<Board>()) board->FreezePlay();
    return true;
}

void UIFailed::OnBtnReplay() {
    if (!Leave()) return;
    if (m_Animator) m_Animator->SetTrigger("Hide");
    RequestInterstitial();
    if (LevelLoader* level = LevelLoader::Instance()) {
        // A failed load is only logged, and the level's info panel is asked for either way.
        const Status loaded = level->LoadLevel(level->level);
        if (!loaded.ok())
            Log::Error("replay: level ", level->level, " did not load: ", loaded.error());
    }
    if (UIManager* registry = UIManager::Instance()) registry->ShowPanel(UIType::LevelInfo);
}

void UIFailed::OnBtnQuit() {
    if (!Leave()) return;
    RequestInterstitial();
    if (m_Animator) m_Animator->SetTrigger("Hide");
    LoadingManager::Instance().LoadScene(std::string(kLevelMapScene));
}

}  // namespace crumble
