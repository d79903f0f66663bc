/*
 * Records a won level and then plays its reward scene. Show is the entry: it saves the stars,
 * activates the panel and commits progress and coins, so the result does not depend on the
 * animation being watched. Start triggers the show animation, whose events call PlayEffect and
 * OnFrameShowComplete, and the latter starts the timed Reveal that finally brings up the buttons.
 * From there the player can watch a video for a second helping of the award or quit to the map.
 * The flags shown_, watchedVideo and quitting_ make each of these steps happen once.
 */
#include "ui/ingame/UIWin.h"

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "ui/framework/FloatCoin.h"
#include "ui/framework/UIParts.h"
#include "ui/ingame/UITop.h"
#include "ui/menus/LevelSelectSceneController.h"
#include "ui/menus/LoadingManager.h"

namespace crumble {
namespace {

constexpr std::string_view kMapScene = "LevelSelect";

void SetShown(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

UIWin::UIWin() {
    // The strings are the event names the animation raises, so they must match the clip's spelling
    // for the reveal and the shine to run.
    BindAnimationEvent("OnFrameShowComplete", &UIWin::OnFrameShowComplete);
    BindAnimationEvent("PlayEffect", &UIWin::PlayEffect);
}

void UIWin::Awake() {
    FindParts();
    if (btnQuit) {
        // Both buttons stay hidden until the end of Reveal, so the player cannot leave or ask for
        // a video while the award is still being shown.
        btnQuit->gameObject().SetActive(false);
        btnQuit->onClick().AddListener(*this, [this] { OnQuit(); });
    }
    PlaceButtons();
    if (btnWatchVideo) {
        btnWatchVideo->gameObject().SetActive(false);
        btnWatchVideo->onClick().AddListener(*this, [this] { OnWatchVideo(); });
    }
}

void UIWin::FindParts() {
    m_Animator = GetComponent<Animator>();
    Transform* content = transform().Find("Content");
    // Without Content, contentGo stays null and the parts below it stay unset; their users test
    // each one before touching it.
    if (content == nullptr) return;
    contentGo = &content->gameObject();
    transNoAdPos = content->Find("NoAdPos");
    if (Transform* gift = content->Find(kGiftboxName)) goGiftbox = &gift->gameObject();
    if (Transform* shine = content->Find("FxSunShines")) fxSunShines = &shine->gameObject();
    floatCoin = gameObject().GetComponentInChildren<FloatCoin>(true);
    btnQuit = FindPart<Button>(*content, "ButtonQuit");
    btnWatchVideo = FindPart<Button>(*content, "ButtonWatchVideo");
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Array slots count from 0 and object names from 1: slot 0 holds Star1 and slot 2 holds
        // Star3.
        stars[i] = FindPart<Image>(*content, "Stars/Star" + std::to_string(i + 1));
    }
}

// Without a video to offer, the quit button takes the video button's place.
void UIWin::PlaceButtons() {
    if (!btnWatchVideo) return;
    const AndroidSDKManager* bridge = AndroidSDKManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    // An offer needs both a video ready on the device side and permission from the saved data for
    // this placement. If either service is absent there is no offer.
    const bool canOffer = bridge != nullptr && bridge->HasVideo() && data != nullptr &&
                          data->CanShowVideo(VideoADPosition::GameWin);
    if (canOffer) return;
    // Reveal reads this flag later; without it the video button would be switched back on there.
    noAd = true;
    btnWatchVideo->gameObject().SetActive(false);
    if (btnQuit && transNoAdPos) btnQuit->transform().SetPosition(transNoAdPos->position());
    btnWatchVideo->SetInteractable(false);
}

void UIWin::Start() {
    if (m_Animator) m_Animator->SetTrigger(animShow);
}

void UIWin::OnEnable() {
    // Listening is tied to the panel being active, and OnDisable ends it, so a completion that
    // arrives while the panel is hidden is not handled here.
    videoCompletion_.Listen(*this, [this] { OnVideoCompleted(); });
}

void UIWin::OnDisable() {
    videoCompletion_.Stop();
}

void UIWin::Show() {
    // A second call would add the coins again, so the guard comes before anything is saved.
    if (shown_) return;
    shown_ = true;
    // The panel waits inactive, so its parts may not have been looked up yet.
    if (!contentGo) FindParts();
    for (const Ref<Image>& picture : stars) {
        if (picture) picture->gameObject().SetActive(false);
    }
    if (!board) board = GameObject::FindObjectOfType<Board>();
    if (board) {
        // Kept as a copy so that Reveal shows the count that held at opening, whatever the board
        // does afterwards.
        shownStars_ = board->star;
        board->WriteLevelStarToData();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGMSuccess();
    gameObject().SetActive(true);
    FadeBackdropIn();
    CommitResult();
}

void UIWin::FadeBackdropIn() {
    Image* backdrop = GetComponent<Image>();
    if (backdrop == nullptr) return;
    // Starts fully transparent so that the fade to 0.75 alpha over 0.6 seconds has no visible
    // jump.
    backdrop->SetColor({0, 0, 0, 0});
    Tween::Fade(*backdrop, kBackdropAlpha, kBackdropFade);
}

// The newest level unlocks the next, and the level's coins are the player's.
void UIWin::CommitResult() {
    GameDataManager* data = GameDataManager::Instance();
    const LevelLoader* level = LevelLoader::Instance();
    if (data == nullptr) return;
    // Progress moves just when the level played is the newest one open. With progress at 12,
    // winning level 12 makes it 13, while replaying level 5 leaves it at 12.
    if (level != nullptr && level->level == data->LevelProgress())
        data->SetLevelProgress(data->LevelProgress() + 1);
    // The top bar's counter is the whole award, its starting coins included: 20 plus 6 collected
    // gives 26. Without a board or top bar the award is 0.
    award_ = board && board->topUI ? board->topUI->cointCount : 0;
    data->SetCoinCount(data->CoinCount() + award_);
}

void UIWin::OnFrameShowComplete() {
    StartRoutine(Reveal());
}

void UIWin::PlayEffect() {
    if (!fxSunShines) return;
    fxSunShines->SetActive(true);
    if (auto* animator = fxSunShines->GetComponent<Animator>()) animator->Play("Shine", 0);
}

void UIWin::ShowStar(int index) {
    // The index is not checked here; Reveal keeps it within the array.
    const Ref<Image>& picture = stars[index];
    if (!picture) return;
    picture->gameObject().SetActive(true);
    if (auto* animator = picture->gameObject().GetComponent<Animator>())
        animator->CrossFade(strStarAnim, 0);
}

Routine UIWin::Reveal() {
    const int earned = shownStars_;
    for (int index = 0; index < earned && index < static_cast<int>(stars.size()); ++index) {
        if (index > 0) co_await Wait(kStarGap);
        ShowStar(index);
    }
    co_await Wait(kStarGap);
    if (goGiftbox) {
        if (auto* animator = goGiftbox->GetComponent<Animator>()) animator->Play("open", 0);
    }
    co_await Wait(kGiftGap);
    if (floatCoin) {
        floatCoin->SetNumber(award_);
        floatCoin->MoveTo();
    }
    co_await Wait(kGiftGap);
    if (!noAd) SetShown(btnWatchVideo, true);
    SetShown(btnQuit, true);
}

void UIWin::OnWatchVideo() {
    AndroidSDKManager* bridge = AndroidSDKManager::Instance();
    // Asked again at the press, because a video that was ready when the buttons were placed may
    // not be ready now.
    if (bridge == nullptr || !bridge->HasVideo()) return;
    (void)bridge->RequestRewardedVideo(kVideoTag);
}

void UIWin::OnVideoCompleted() {
    AndroidSDKManager* bridge = AndroidSDKManager::Instance();
    // The tag tells this panel's video from one requested elsewhere, and watchedVideo keeps a
    // repeated completion from paying twice.
    if (bridge == nullptr || bridge->indexads != kVideoTag || watchedVideo) return;
    // Taken before NumberX2 changes the display. CommitResult has already added the award once, so
    // adding this amount once more makes the double: 26 at opening and 26 here, with 52 written to
    // the top bar.
    const int doubled = floatCoin ? floatCoin->GetCurrentNumber() : award_;
    if (floatCoin) floatCoin->NumberX2();
    GameDataManager* data = GameDataManager::Instance();
    if (data != nullptr) (void)data->ShowVideo(VideoADPosition::GameWin);
    bridge->ShowVideo(
        false, btnWatchVideo ? Ref<GameObject>(&btnWatchVideo->gameObject()) : Ref<GameObject>{},
        "", -1);
    watchedVideo = true;
    if (data != nullptr) data->SetCoinCount(data->CoinCount() + doubled);
    if (board && board->topUI && board->topUI->textCoin)
        board->topUI->textCoin->SetText(std::to_string(2 * doubled));
    if (btnWatchVideo) btnWatchVideo->SetInteractable(false);
}

void UIWin::OnQuit() {
    // Further presses while the scene loads would request the load and the interstitial again.
    if (quitting_) return;
    quitting_ = true;
    if (m_Animator) m_Animator->SetTrigger(animHide);
    (void)LoadingManager::Instance().LoadScene(std::string(kMapScene), [](const std::string&) {
        // The map's controller reads win in its Start to decide whether to open the next level, so
        // the flag has to be set before that runs.
        if (auto* map = GameObject::FindObjectOfType<LevelSelectSceneController>()) map->win = true;
    });
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance()) bridge->ShowInterstitial();
}

}  // namespace crumble
