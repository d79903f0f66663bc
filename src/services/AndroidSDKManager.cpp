/*
 * Carries requests and answers between the game, the advertising service and the native layer, and
 * writes what they earn into the player data. Native text arrives through the two callbacks that
 * ConnectNativeLayer registers, is parsed first and changes state only when it is valid. Rewards
 * and purchases raise the stocks in GameDataManager and show the same amounts on the summary panel
 * when that opens. The other services are looked up at each use and may be absent, and the panels
 * are reached only through Panels(), which gives null once their owner is gone.
 */
#include "services/AndroidSDKManager.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/sys/AdService.h"
#include "platform/sys/NativeLayer.h"
#include "platform/sys/Settings.h"
#include "platform/time/Clock.h"
#include "services/BridgePanels.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"
#include "services/SDKData.h"
#include "services/SDKID.h"
#include "services/StaticConfigManager.h"

namespace crumble {
namespace {

// The dialog's answer as a 16-bit number: spaces around it and a sign allowed.
std::optional<int> ReadButtonIndex(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign, so the plus is removed by hand.
    if (text.starts_with('+')) text.remove_prefix(1);
    std::int16_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be the number: "1a" stops early and "70000" does not fit 16 bits, so
    // both give no value.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

AndroidSDKManager::Setup AndroidSDKManager::SetupFrom(const Settings& settings) {
    return Setup{settings.dev};
}

AndroidSDKManager::AndroidSDKManager() : AndroidSDKManager(Setup{}) {}

AndroidSDKManager::AndroidSDKManager(Setup setup) : setup_(setup) {}

AndroidSDKManager* AndroidSDKManager::Instance() {
    return SingleInstance<AndroidSDKManager>::Get();
}

void AndroidSDKManager::Awake() {
    // An instance that cannot claim the single place stays unconnected; its Start still runs, and
    // the Holds test in ConnectNativeLayer stops it there.
    if (!SingleInstance<AndroidSDKManager>::Claim(*this)) return;
    ConnectNativeLayer();
}

void AndroidSDKManager::OnDestroy() {
    SingleInstance<AndroidSDKManager>::Release(*this);
}

// Runs from both Awake and Start, so a native layer that did not exist yet at Awake is still
// picked up. The connected() test makes the second call harmless after a successful first one.
void AndroidSDKManager::ConnectNativeLayer() {
    NativeLayer* native = NativeLayer::Instance();
    if (!SingleInstance<AndroidSDKManager>::Holds(*this) || native == nullptr ||
        native->connected())
        return;
    native->Connect(*this, {[this](const std::string& json) { OnSDKMessage(json); },
                            [this](const std::string& answer) { OnDialogPopUpCallBack(answer); }});
}

void AndroidSDKManager::SetPanels(const Component& owner, BridgePanels& panels) {
    panels_ = &panels;
    // Only a weak token of the owner is kept, so this service does not extend its life and can
    // tell when panels_ must no longer be used.
    panelsOwner_ = owner.lifetimeToken();
}

BridgePanels* AndroidSDKManager::Panels() const {
    return panelsOwner_.expired() ? nullptr : panels_;
}

// --- advertisements ---

void AndroidSDKManager::ShowBanner() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data != nullptr && data->RemoveAds()) return;
    const Ticks now = Time::ticks();
    // The limit itself is allowed: after a banner at 50 s, a call at 169 s is dropped and one at
    // 170 s passes.
    if (now < bannerShowTime) return;
    bannerShowTime = now + kBannerInterval;
    if (AdService* ads = AdService::Instance()) ads->ShowBanner();
}

void AndroidSDKManager::HideBanner() {
    if (AdService* ads = AdService::Instance()) ads->HideBanner();
}

void AndroidSDKManager::ShowInterstitial() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data != nullptr && data->RemoveAds()) return;
    AdService* ads = AdService::Instance();
    if (ads != nullptr && ads->IsInterstitialReady()) ads->ShowInterstitial();
}

bool AndroidSDKManager::HasVideo() const {
    const AdService* ads = AdService::Instance();
    return ads != nullptr && ads->IsRewardedVideoReady();
}

bool AndroidSDKManager::RequestRewardedVideo(int tag) {
    AdService* ads = AdService::Instance();
    if (ads == nullptr || !ads->ShowRewardedVideo()) return false;
    // Set only once the service has accepted the request, so a refused one leaves the earlier
    // requester's tag in place.
    indexads = tag;
    return true;
}

void AndroidSDKManager::ShowVideo(bool autoAddCoin, Ref<GameObject> btnVideo,
                                  std::string_view /*adjustEventName*/, int coinCount) {
    if (!autoAddCoin) return;
    StartRoutine(RewardStep(std::move(btnVideo), coinCount == -1 ? kVideoCoins : coinCount));
}

// Runs as a routine because the reward comes after a delay. The button is held as a Ref and the
// panels are fetched after the wait, since either may disappear during that second.
Routine AndroidSDKManager::RewardStep(Ref<GameObject> button, int coins) {
    co_await Wait(kRewardDelay);
    lastVideoShowTime = Time::ticks();
    BridgePanels* panels = Panels();
    // The summary may be open already: the coins are given all the same, and once.
    if (panels != nullptr && panels->OpenVideoRewardPanel()) {
        panels->AddVideoRewardItem(VideoRewardType::Coin, coins);
    }
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->SetCoinCount(data->CoinCount() + coins);
    } else {
        Log::Error("bridge: no player data to add the ", coins, " coins of a video to");
    }
    // With panels present they decide how the button is disabled; without them the whole object is
    // switched off. A button destroyed meanwhile is skipped, and the coins have already been added
    // by then.
    if (GameObject* shown = button.get()) {
        if (panels != nullptr) {
            panels->DisableVideoButton(*shown);
        } else {
            shown->SetActive(false);
        }
    }
}

// --- the native layer ---

Status AndroidSDKManager::OnSDKMessage(std::string_view jsonString) {
    if (setup_.logWholeMessages) Log::Info("jsonString:", jsonString);
    const Result<SDKData> message = SDKData::FromJson(jsonString);
    if (!message) {
        // Logs the size and the parse error but not the text, which appears only under
        // logWholeMessages.
        Log::Warning("bridge: a native message is ignored (", jsonString.size(),
                     " bytes): ", message.error());
        return Status::Failure(message.error());
    }
    const SDKData& data = message.value();
    const bool leaderboard = data.ID == Tessaroon::SDKID::loadGoogleleaderboard ||
                             data.ID == Tessaroon::SDKID::loadPlayerLeaderboard;
    // A valid message of another id or kind counts as success, so the caller sees a failure only
    // for text that cannot be parsed or rows that cannot be stored.
    if (!leaderboard || data.stringValue != kLeaderboardKind) return {};
    return StoreLeaderboard(data.ID, data.stringValue2.value_or(""));
}

// Only the two leaderboard ids get here, so the else branch means loadPlayerLeaderboard. One id
// replaces the whole ranking list, the other the player's single row. Each is parsed completely
// before it is assigned, so a bad message leaves the earlier data untouched.
Status AndroidSDKManager::StoreLeaderboard(int id, std::string_view rows) {
    GameDataManager* player = GameDataManager::Instance();
    if (player == nullptr) {
        Log::Error("bridge: leaderboard message ", id, " arrived with no player data to keep it");
        return Status::Failure("no player data");
    }
    if (id == Tessaroon::SDKID::loadGoogleleaderboard) {
        Result<std::vector<RankItemData>> list = RankItemsFromJson(rows);
        if (!list) {
            Log::Warning("bridge: leaderboard message ", id, " is ignored: ", list.error());
            return Status::Failure(list.error());
        }
        player->RankDataList = std::move(list).value();
    } else {
        Result<RankItemData> row = RankItemFromJson(rows);
        if (!row) {
            Log::Warning("bridge: leaderboard message ", id, " is ignored: ", row.error());
            return Status::Failure(row.error());
        }
        player->PlayerRankData = std::move(row).value();
    }
    // Reached only after new data is stored, so an open ranking panel and the UI_Refresh listeners
    // read the new rows.
    if (BridgePanels* panels = Panels()) panels->RefreshRankIfOpen();
    MessageCenter::Broadcast(MessageEvents::UI_Refresh);
    return {};
}

void AndroidSDKManager::OnDialogPopUpCallBack(std::string_view buttonIndex) {
    const std::optional<int> answer = ReadButtonIndex(buttonIndex);
    if (!answer) {
        Log::Warning("bridge: the quit dialog's answer is not a number; ignored");
        return;
    }
    if (*answer == 1) {
        if (BridgePanels* panels = Panels()) panels->ClearQuitDialogShowing();
    } else if (*answer == 0) {
        Log::Info("bridge: the player chose to quit");
        App::Current().Quit();
    }
}

// --- purchases ---

void AndroidSDKManager::BuySuccess(std::string_view id) {
    // An id without a configured product grants nothing.
    if (const auto product = StaticConfigManager::Instance().GetSKUConfigData(id))
        BuySuccess(*product);
}

void AndroidSDKManager::PurchaseFailedHandler(const StoreProduct& product) {
    Log::Warning("The purchase of product " + product.name + " has failed.");
}

// The summary is opened first, the lines are collected while the stocks are raised, and the panel
// receives them in one call at the end. The grant does not depend on the panel: without it the
// stocks still rise and the lines are dropped.
void AndroidSDKManager::BuySuccess(const ConfigData::SKUConfigData& product) {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    // From here on ShowBanner and ShowInterstitial return early.
    data->SetRemoveAds(true);  // any purchase removes the ads
    BridgePanels* panels = Panels();
    const bool summaryOpen = panels != nullptr && panels->OpenVideoRewardPanel();
    BridgePanels::RewardList lines;
    // Adds to the stock instead of replacing it: 500 coins on top of 120 saves 620 and adds a line
    // of 500. An amount of zero or less touches neither the stock nor the summary.
    auto grant = [&](int amount, int current, void (GameDataManager::*set)(int),
                     VideoRewardType line) {
        if (amount <= 0) return;
        (data->*set)(current + amount);
        lines.emplace_back(line, amount);
    };
    grant(product.coinAmount, data->CoinCount(), &GameDataManager::SetCoinCount,
          VideoRewardType::Coin);
    grant(product.beforeRainbow, data->GameBeforeItemRainbow(),
          &GameDataManager::SetGameBeforeItemRainbow, VideoRewardType::BeforeSame);
    grant(product.hammerAmount, data->SingleBoosterCount(), &GameDataManager::SetSingleBoosterCount,
          VideoRewardType::Hammer);
    grant(product.bomb, data->BombBoosterCount(), &GameDataManager::SetBombBoosterCount,
          VideoRewardType::Bomb);
    grant(product.same, data->SameBoosterCount(), &GameDataManager::SetSameBoosterCount,
          VideoRewardType::Same);
    data->SetTotalPayMoney(data->TotalPayMoney() + product.usd);
    // Zero means the product holds no unlimited lives, a negative value means no limit for good,
    // and a positive one is a time span. The value goes on the summary line as it is, so the panel
    // also receives the negative one.
    if (product.infiniteLifeTime != 0) {
        if (product.infiniteLifeTime < 0) {
            InitScript::SetNoLifeLimit();
        } else {
            InitScript::SetInfiniteLifeTime(product.infiniteLifeTime);
        }
        lines.emplace_back(VideoRewardType::InfiniteLife, product.infiniteLifeTime);
        MessageCenter::Broadcast(MessageEvents::UI_Refresh);
    }
    // summaryOpen is true only if panels was not null, so the pointer needs no second test.
    if (summaryOpen) panels->SetVideoRewardItems(lines);
}

}  // namespace crumble
