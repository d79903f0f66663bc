/*
 * Fills two meters from Update and handles the gift-box and pause buttons. The meters work from
 * pending values: SetPercent moves the fill that the score bar grows towards, and
 * magicToolProgressFillAmountAdd holds the charge that is drained into the other meter frame by
 * frame. Awake and Start put the score target and the bar at the same offset, so nothing grows
 * until a score is set. The gift button is off from Awake until SetGiftbox turns it on, and one
 * accepted tap turns it off again.
 */
#include "ui/ingame/UIBottom.h"

#include "board/Board.h"
#include "pieces/GiftBox.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "ui/framework/TipText.h"
#include "ui/framework/UIParts.h"
#include "ui/ingame/UIPause.h"

namespace crumble {
namespace {

void SetShown(const Ref<Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

void SetShown(const Ref<Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

}  // namespace

void UIBottom::Awake() {
    btnPause = FindPart<Button>(transform(), "Content/ButtonPause");
    btnGiftbox = FindPart<Button>(transform(), "Content/Giftbox/Button");
    textTipCoin = FindPart<Text>(transform(), "Content/Giftbox/Text");
    imageTipText = FindPart<Image>(transform(), "Content/Giftbox/Image");
    imageMagicToolLock = FindPart<Image>(transform(), "Content/MagicTool/Content/ImageLock");
    if (btnPause) btnPause->onClick().AddListener(*this, [this] { OnPause(); });
    if (btnGiftbox) {
        btnGiftbox->onClick().AddListener(*this, [this] { OnGiftBox(); });
        btnGiftbox->SetInteractable(false);
    }
    SetShown(textTipCoin, false);
    SetShown(imageTipText, false);
    SetShown(imageMagicToolLock, false);
    progressBarShowPercent += percentOffest;
}

void UIBottom::Start() {
    if (imageMagicToolProgress) imageMagicToolProgress->SetFillClockwise(true);
    if (effectCenter) effectCenter->SetActive(false);
    SetShown(imageStar1, false);
    SetShown(imageStar2, false);
    SetShown(imageStar3, false);
    if (progressBarScore) progressBarScore->SetFillAmount(percentOffest);
    board = GameObject::FindObjectOfType<Board>();
    // The pause panel is a part of the screen of its own: found, inactive as it waits.
    if (!pauseUI) pauseUI = GameObject::FindObjectOfType<UIPause>(true);
}

void UIBottom::OnEnable() {
    // Listening lasts only while the bar is enabled; OnDisable ends it and the next OnEnable
    // starts it again.
    videoCompletion_.Listen(*this, [this] { OnVideoCompleted(); });
}

void UIBottom::OnDisable() {
    videoCompletion_.Stop();
}

void UIBottom::SetPercent(float p) {
    percent = p;
    // Maps p in a straight line from the offset to the end fill: with offset 0.1 and end 0.728, p
    // = 0.5 gives 0.1 + 0.628 * 0.5 = 0.414.
    progressBarShowPercent = percentOffest + (progressBarScoreEndFillAmount - percentOffest) * p;
}

void UIBottom::OnHit() {
    if (!effectChargeHit) return;
    // Stop and Clear come first so that a hit landing while the effect still plays restarts it
    // from nothing.
    effectChargeHit->Stop();
    effectChargeHit->Clear();
    effectChargeHit->Play();
}

void UIBottom::SetGiftbox(GiftBox* box) {
    giftBox = box;
    if (box) box->canClick = true;
    if (btnGiftbox) btnGiftbox->SetInteractable(true);
}

// The gift never waits for the video: the box opens at the tap, and the
// button is spent with it.
void UIBottom::OnGiftBox() {
    // A tap in another board state is dropped before the button is spent, so the player can tap
    // again later.
    if (!board || board->state != GameState::WaitUserSwap) return;
    if (btnGiftbox && !btnGiftbox->interactable()) return;
    AndroidSDKManager* ads = AndroidSDKManager::Instance();
    if (ads && ads->HasVideo()) ads->RequestRewardedVideo(kGiftVideoTag);
    // Switched off before the box opens, so a repeated call is turned away by the interactable
    // check above.
    if (btnGiftbox) btnGiftbox->SetInteractable(false);
    GiftBox::Tap(giftBox);
}

void UIBottom::OnVideoCompleted() {
    AndroidSDKManager* ads = AndroidSDKManager::Instance();
    // Completions that carry another tag belong to other requests and are ignored here.
    if (!ads || ads->indexads != kGiftVideoTag) return;
    ads->ShowVideo(false, Ref<GameObject>{}, "", -1);
}

void UIBottom::ShowCoinTip() {
    SetShown(textTipCoin, true);
    SetShown(imageTipText, true);
    for (Graphic* tip :
         {static_cast<Graphic*>(textTipCoin.get()), static_cast<Graphic*>(imageTipText.get())}) {
        if (!tip) continue;
        if (TipText* fly = tip->gameObject().GetComponent<TipText>()) fly->FlyTo(*tip);
    }
    // The payment does not depend on the tip's parts, so the coins are added even when neither is
    // found.
    if (GameDataManager* data = GameDataManager::Instance())
        data->SetCoinCount(data->CoinCount() + kGiftCoins);
}

void UIBottom::OnPause() {
    if (pauseUI) pauseUI->Show();
}

void UIBottom::Update() {
    const auto frame = static_cast<float>(Time::deltaTime());
    GrowScoreBar(frame);
    DrainChargeMeter(frame);
}

// The bar only grows, a quarter a second, and the stars follow the marks it passes.
void UIBottom::GrowScoreBar(float frame) {
    // At the target the method returns early, so the stars are judged only on frames where the bar
    // grows. The last step may pass the target by less than one frame's growth, 0.005 for a frame
    // of 0.02 seconds.
    if (!progressBarScore || progressBarScore->fillAmount() >= progressBarShowPercent) return;
    progressBarScore->SetFillAmount(progressBarScore->fillAmount() + kScoreBarFillRate * frame);
    PassStarMarks(progressBarScore->fillAmount());
}

void UIBottom::PassStarMarks(float fill) {
    int stars = 0;
    // The marks are tested from the highest down: with marks 0.3, 0.5 and 0.7 a fill of 0.6 gives
    // two stars. Only the matching image is switched on, and images shown earlier stay on.
    if (fill >= star3Percent) {
        SetShown(imageStar3, true);
        stars = 3;
    } else if (fill >= star2Percent) {
        SetShown(imageStar2, true);
        stars = 2;
    } else if (fill >= star1Percent) {
        SetShown(imageStar1, true);
        stars = 1;
    }
    // Below the first mark the board's star count is left as it is.
    if (stars > 0 && board) board->star = stars;
}

// The meter drains the charge still to show at one meter a second, and wraps at full.
void UIBottom::DrainChargeMeter(float frame) {
    if (magicToolProgressFillAmountAdd <= 0) return;
    if (effectCenter && !effectCenter->activeSelf()) effectCenter->SetActive(true);
    if (imageMagicToolProgress)
        imageMagicToolProgress->SetFillAmount(imageMagicToolProgress->fillAmount() +
                                              kChargeMeterFillRate * frame);
    if (effectCenter) {
        Transform& centre = effectCenter->transform();
        Vector3 angles = centre.localEulerAngles();
        // The turn is scaled by the frame time: 360 degrees a second over 0.02 seconds is 7.2
        // degrees.
        angles.z -= fxRotateSpeed * frame;
        centre.SetLocalEulerAngles(angles);
    }
    magicToolProgressFillAmountAdd -= kChargeMeterFillRate * frame;
    // The wrap sets the meter to 0 and drops any excess, and charge still pending fills it again
    // from there. A charge of 1.5 on an empty meter takes about 1.5 seconds, wraps once and ends
    // near half.
    if (imageMagicToolProgress && imageMagicToolProgress->fillAmount() >= 1)
        imageMagicToolProgress->SetFillAmount(0);
}

}  // namespace crumble
