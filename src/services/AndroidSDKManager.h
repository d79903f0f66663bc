#pragma once

#include <memory>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/core/Ticks.h"
#include "platform/time/Behaviour.h"
#include "services/SKUConfigData.h"
#include "services/StoreProduct.h"

namespace crumble {

class BridgePanels;
struct Settings;

// The bridge service, for the whole run: between the game and the phone's
// advertising service (AdService) and the app's native layer (NativeLayer).
//
// A panel that offers a rewarded video listens to AdService's completion
// event while it is enabled, asks for a video with RequestRewardedVideo and
// its tag, and acts on a completion only while `indexads` holds its tag. Its
// reward is then given by the reward step, ShowVideo.
class AndroidSDKManager : public Behaviour {
public:
    static constexpr Ticks kBannerInterval = 120 * kTicksPerSecond;
    static constexpr double kRewardDelay = 1.0;  // seconds
    static constexpr int kVideoCoins = 30;       // coins of a reward step without a count
    static constexpr std::string_view kLeaderboardKind = "high_level";

    // The store's product ids.
    static constexpr std::string_view SKU_COIN_1 = "r4_mlex8830264.coins.0099";
    static constexpr std::string_view SKU_COIN_2 = "r4_mlex8830264.coins.0499";
    static constexpr std::string_view SKU_COIN_3 = "r4_mlex8830264.coins.0999";
    static constexpr std::string_view SKU_COIN_4 = "r4_mlex8830264.coins.1999";
    static constexpr std::string_view SKU_COIN_5 = "r4_mlex8830264.coins.4999";
    static constexpr std::string_view SKU_COIN_6 = "r4_mlex8830264.coins.9999";
    static constexpr std::string_view SKU_PACK_1 = "r4_mlex8830264.starterpack.0099";
    static constexpr std::string_view SKU_PACK_2 = "r4_mlex8830264.salespack1.0499";
    static constexpr std::string_view SKU_PACK_3 = "r4_mlex8830264.salespack2.1999";
    static constexpr std::string_view SKU_PACK_4 = "r4_mlex8830264.salespack3.4999";

    struct Setup {
        bool logWholeMessages = false;  // native messages can carry player data: --dev only
    };
    static Setup SetupFrom(const Settings& settings);

    AndroidSDKManager();
    explicit AndroidSDKManager(Setup setup);
    AndroidSDKManager(const AndroidSDKManager&) = delete;

    static AndroidSDKManager* Instance();

    static constexpr std::string_view SDK_UTILITY_CLASS = "";  // not read

    // --- state, read directly by the panels ---
    bool useSDK = true;                                // not read
    Ticks bannerShowTime = 0;                          // game time before which no banner shows
    Ticks lastVideoShowTime = -120 * kTicksPerSecond;  // game time of the last reward step
    Ticks videoShowInterval = 120 * kTicksPerSecond;   // not read
    int indexads = 0;  // the tag of the panel whose video was asked for last

    // --- advertisements ---
    // At most once every 120 s of game time, and never with ads removed.
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void SetHomeInterstitialFalse() {}  // the home interstitial is never shown
    bool HasVideo() const;
    // Shows a rewarded video when one is ready and makes `tag` the requester.
    bool RequestRewardedVideo(int tag);
    // The reward step: with autoAddCoin, 1 s later opens the reward summary
    // with one coin line, adds the coins (coinCount, or 30 for -1) and
    // disables the button. The coins are given once even when the summary
    // cannot open. adjustEventName is not used.
    void ShowVideo(bool autoAddCoin, Ref<GameObject> btnVideo, std::string_view adjustEventName,
                   int coinCount);

    // --- the native layer ---
    // Leaderboard rows (ids 401 and 402 of kind "high_level") go to the player
    // data service; other messages change nothing. Text that is no message is
    // ignored with a log line and the failure returned.
    Status OnSDKMessage(std::string_view jsonString);
    // The native quit dialog: "1" stays (the start screen's flag clears),
    // "0" quits, any other number does nothing; text that is no number is ignored.
    void OnDialogPopUpCallBack(std::string_view buttonIndex);
    void CallSDK(int /*id*/) {}  // the game sends nothing to the native layer
    void ShowDialog(std::string_view /*title*/, std::string_view /*message*/,
                    std::string_view /*yes*/, std::string_view /*no*/) {}

    // --- purchases: nothing is sold on the desktop, so nothing calls the grant ---
    void Buy(std::string_view /*itemId*/) {}
    // Grants a product's contents: ads removed, each stock that the product
    // holds raised through its saving property (a line each on the reward
    // summary), the money counted, unlimited lives for its hours (or for good).
    void BuySuccess(std::string_view id);
    void BuySuccess(const ConfigData::SKUConfigData& product);
    // The store's purchase notifications. Nothing listens to the store, so
    // nothing calls these: a completed purchase is granted by the product's
    // name (its id), a failed one is logged.
    void PurchaseCompletedHandler(const StoreProduct& product) { BuySuccess(product.name); }
    void PurchaseFailedHandler(const StoreProduct& product);

    // --- analytics: hooks with nothing behind them ---
    void AnalyticsLevelStart(int /*lv*/) {}
    void AnalyticsLevelFinish(int /*lv*/) {}
    void AnalyticsLevelFailed(int /*lv*/) {}

    // --- the panels ---
    // The panels are reached while `owner` lives.
    void SetPanels(const Component& owner, BridgePanels& panels);

protected:
    void Awake() override;
    void Start() override { ConnectNativeLayer(); }
    void OnDestroy() override;

private:
    Routine RewardStep(Ref<GameObject> button, int coins);
    BridgePanels* Panels() const;
    void ConnectNativeLayer();
    Status StoreLeaderboard(int id, std::string_view rows);

    Setup setup_;
    BridgePanels* panels_ = nullptr;
    std::weak_ptr<char> panelsOwner_;
};

}  // namespace crumble
