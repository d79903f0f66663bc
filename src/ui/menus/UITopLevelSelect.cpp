/*
 * Drives the map's top bar: it shows the coin count, opens the life and coin shops, and offers
 * coins for a video. A free-coin tap passes the daily limit and the availability checks before a
 * video is requested under kFreeCoinTag. The completion comes back through videoCompletion_, which
 * listens only while the bar is enabled, and there the day's count goes up and the reward is
 * handed over. The coin text is rewritten at Start, after a reward and on each UI_Refresh message.
 */
#include "ui/menus/UITopLevelSelect.h"

#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sys/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "services/MessageEvents.h"
#include "services/UIType.h"
#include "services/VideoADData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/framework/VideoCompletion.h"
#include "ui/menus/ShopTab.h"

namespace crumble {

namespace {

bool VideoReady() {
    const AndroidSDKManager* ads = AndroidSDKManager::Instance();
    return ads != nullptr && ads->HasVideo();
}

}  // namespace

void UITopLevelSelect::Awake() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetSortingOrder(50);
    btnBuyLife = FindPart<Button>(transform(), "Life/Button");
    btnBuyCoin = FindPart<Button>(transform(), "Coin/Button");
    btnFreeCoin = FindPart<Button>(transform(), "ButtonFreeCoin");
    txtCointCount = FindPart<Text>(transform(), "Coin/Text");
    btnSubmitScore = FindPart<Button>(transform(), "Button_SubmitScore");
    if (btnBuyLife) {
        btnBuyLife->onClick().AddListener(*this, [] {
            if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::BuyLife);
        });
    }
    if (btnBuyCoin) {
        btnBuyCoin->onClick().AddListener(*this, [] { OpenShopFromMap(); });
    }
    if (!btnFreeCoin) return;
    // Starts hidden and disabled, so a missing data manager or a failed check below leaves the
    // button out of sight.
    btnFreeCoin->gameObject().SetActive(false);
    btnFreeCoin->SetInteractable(false);
    const GameDataManager* data = GameDataManager::Instance();
    // The developer's build stands in for the editor: the button shows without a video.
    if (data != nullptr && data->CanShowVideo(VideoADPosition::RightTopBar) &&
        (VideoReady() || App::Current().settings().dev)) {
        btnFreeCoin->gameObject().SetActive(true);
        btnFreeCoin->SetInteractable(true);
    }
    btnFreeCoin->onClick().AddListener(*this, [this] { OnFreeCoin(); });
}

// The order of the checks matters: data->ShowVideo is asked last, so it is not called when the
// daily limit is reached or no video is ready. With nine videos counted today a tap can still
// pass; with ten it is refused.
void UITopLevelSelect::OnFreeCoin() {
    GameDataManager* data = GameDataManager::Instance();
    AndroidSDKManager* ads = AndroidSDKManager::Instance();
    const bool allowed =
        InitScript::GetFreeCoinsVideoTimesSomeday(DateTime::Now()) < kFreeCoinVideosADay &&
        ads != nullptr && ads->HasVideo() && data != nullptr &&
        data->ShowVideo(VideoADPosition::RightTopBar);
    if (allowed) {
        ads->RequestRewardedVideo(kFreeCoinTag);
        return;
    }
    // A refused tap switches the button off, so the player can't keep pressing it without effect.
    if (btnFreeCoin) btnFreeCoin->SetInteractable(false);
}

void UITopLevelSelect::OnEnable() {
    videoCompletion_.Listen(*this, [this] { OnVideoCompleted(); });
}

void UITopLevelSelect::OnDisable() {
    videoCompletion_.Stop();
}

void UITopLevelSelect::OnVideoCompleted() {
    AndroidSDKManager* ads = AndroidSDKManager::Instance();
    // Other screens request videos under their own tags, such as the shop's 8, so a completion
    // with a different tag must not pay out here.
    if (ads == nullptr || ads->indexads != kFreeCoinTag) return;
    // The day's count rises on completion, not on request, so a video that never completes uses up
    // none of the ten. It goes to the date on which the video ended.
    InitScript::AddFreeCoinsVideoTimesSomeday(DateTime::Now(), 1);
    ads->ShowVideo(true,
                   btnFreeCoin ? Ref<GameObject>(&btnFreeCoin->gameObject()) : Ref<GameObject>{},
                   "", kFreeCoins);
    RefreshView();
}

void UITopLevelSelect::Start() {
    // This listener lasts from Start to OnDestroy, unlike the video one, which is added and
    // dropped with each enable and disable.
    refresh_ =
        MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
    const GameDataManager* data = GameDataManager::Instance();
    if (txtCointCount && data != nullptr) txtCointCount->SetText(std::to_string(data->CoinCount()));
}

void UITopLevelSelect::RefreshView() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    Log::Debug("coins: ", data->CoinCount());
    if (txtCointCount) txtCointCount->SetText(std::to_string(data->CoinCount()));
}

void UITopLevelSelect::OnDestroy() {
    // An id of 0 means nothing is registered, as when the bar is destroyed before its Start has
    // run.
    if (refresh_ != 0) MessageCenter::RemoveListener(MessageEvents::UI_Refresh, refresh_);
    refresh_ = 0;
}

}  // namespace crumble
