#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/LogLines.h"
#include "platform/core/GameObject.h"
#include "platform/sys/AdService.h"
#include "platform/sys/NativeLayer.h"
#include "services/AndroidSDKManager.h"
#include "services/BridgeTestSupport.h"
#include "services/InitScript.h"
#include "services/PlayerDataFixture.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

using test::RecordingPanels;

// Shared fixture. The accessors dereference raw pointers that stay null until StartAll has run, so
// a test calls StartAll before using data(), ads(), bridge() or panels(). The components belong to
// their game objects, not to the fixture, and a pointer is no longer usable once its object is
// destroyed.
class BridgeTest : public test::PlayerDataTest {
protected:
    // The player data, the stand-in ads and the bridge with its recording panels.
    void StartAll(AdService::Options ads = {true, true, true},
                  AndroidSDKManager::Setup setup = {}) {
        data_ = &StartService();
        ads_ = GameObject::Create("AdService")->AddComponent<AdService>(ads);
        bridge_ = GameObject::Create("AndroidSDKManager")->AddComponent<AndroidSDKManager>(setup);
        panels_ = GameObject::Create("UIManager")->AddComponent<RecordingPanels>();
        // One recording object fills both panel roles, so a test finds whatever the bridge tells
        // either of them in one place.
        bridge_->SetPanels(*panels_, *panels_);
        // One frame lets the new components start and moves the clock to 1,000 ticks, the moment
        // from which the tables below count.
        app().Frame();
    }

    GameDataManager& data() { return *data_; }
    AdService& ads() { return *ads_; }
    AndroidSDKManager& bridge() { return *bridge_; }
    RecordingPanels& panels() { return *panels_; }

private:
    GameDataManager* data_ = nullptr;
    AdService* ads_ = nullptr;
    AndroidSDKManager* bridge_ = nullptr;
    RecordingPanels* panels_ = nullptr;
};

// --- the banner -------------------------------------------------------------

struct BannerCase {
    // Serves twice: as the suffix of the generated test name and as the printed parameter.
    // GoogleTest accepts only letters, digits and underscores in such a suffix and needs it unique
    // within the suite, so a new row must follow that form.
    const char* what;
    bool removeAds;
    // Before each ShowBanner the banner is hidden and this many frames pass
    // (1,000 ticks each); then whether the banner shows.
    std::vector<std::pair<int, bool>> calls;
};

// GoogleTest finds this overload by the argument's type when it prints a parameter. Without it a
// struct like this is printed as raw bytes, which says nothing about the failing row. The other
// case structs have one for the same reason.
void PrintTo(const BannerCase& c, std::ostream* out) {
    *out << c.what;
}

class BannerPacing : public BridgeTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerPacing, ShowsAtMostOnceEvery120SecondsOfGameTime) {
    StartAll();
    if (GetParam().removeAds) data().SetRemoveAds(true);
    for (std::size_t i = 0; i < GetParam().calls.size(); ++i) {
        const auto& [frames, shows] = GetParam().calls[i];
        // Hiding first makes bannerVisible() tell the outcome of this call alone; a banner left
        // over from an earlier call would make a refused ShowBanner look like a success.
        bridge().HideBanner();
        app().RunFrames(frames);
        bridge().ShowBanner();
        EXPECT_EQ(ads().bannerVisible(), shows) << "call " << i + 1 << " at " << Time::ticks();
    }
}

// The second row walks the edge of the window. Shown at 1,000 ticks, it is refused 7,199 frames
// later at 7,200,000, which is 1,000 ticks short, and allowed one frame on at 7,201,000. The last
// call, at 7,202,000, is refused because the window now counts from the second showing. The third
// row waits a full 7,200 frames to show that removed ads are not a matter of time.
INSTANTIATE_TEST_SUITE_P(
    Table, BannerPacing,
    ::testing::Values(
        // Shown at 1,000 ticks: the next may show from 7,201,000 ticks on.
        BannerCase{"twice_within_120_s_shows_once", false, {{0, true}, {60, false}}},
        BannerCase{"again_after_120_s", false, {{0, true}, {7199, false}, {1, true}, {1, false}}},
        BannerCase{"never_with_ads_removed", true, {{0, false}, {7200, false}}}),
    [](const auto& test) { return std::string(test.param.what); });

// --- the interstitial -------------------------------------------------------

struct InterstitialCase {
    const char* what;
    bool removeAds;
    bool adsAvailable;
    bool shown;
};

void PrintTo(const InterstitialCase& c, std::ostream* out) {
    *out << c.what;
}

class Interstitial : public BridgeTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(Interstitial, ShowsOnlyWhenReadyAndNotRemoved) {
    // Only the first ad option varies here. The same flag decides whether a video is available, as
    // the test with no video relies on.
    StartAll({GetParam().adsAvailable, false, false});
    if (GetParam().removeAds) data().SetRemoveAds(true);
    bridge().ShowInterstitial();
    EXPECT_EQ(ads().card() == AdService::Card::Interstitial, GetParam().shown);
}

// The middle row is the one that separates the two conditions: an ad is ready, yet the player's
// removal of ads wins.
INSTANTIATE_TEST_SUITE_P(Table, Interstitial,
                         ::testing::Values(InterstitialCase{"ready", false, true, true},
                                           InterstitialCase{"removed_even_when_ready", true, true,
                                                            false},
                                           InterstitialCase{"none_ready", false, false, false}),
                         [](const auto& test) { return std::string(test.param.what); });

// --- the reward step ----------------------------------------------------------

TEST_F(BridgeTest, WithoutAutoAddCoinTheRewardStepDoesNothingAtAll) {
    StartAll();
    GameObject* button = GameObject::Create("ButtonVideo");
    const int coins = data().CoinCount();
    bridge().ShowVideo(false, button, "", 100);
    // Three seconds, well beyond the one-second delay of the reward, so a payment that was merely
    // late would be caught too.
    app().RunFrames(180);
    EXPECT_EQ(data().CoinCount(), coins);
    EXPECT_EQ(panels().rewardPanelOpenings, 0);
    EXPECT_TRUE(button->activeSelf());
    // Still the starting value, 120 seconds before tick zero: the call must not even stamp the
    // time of the video.
    EXPECT_EQ(bridge().lastVideoShowTime, -120 * kTicksPerSecond);
}

// One reward request and its outcome. A coinCount of -1 asks for the default of 30 coins, while
// 100 is paid as given. When panelCanOpen is false the expected lines are empty but the coins in
// added are still due, since payment must not depend on the summary.
struct RewardCase {
    const char* what;
    int coinCount;
    bool panelCanOpen;
    int added;
    std::vector<RecordingPanels::RewardLine> lines;
};

void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.what;
}

class RewardStep : public BridgeTest, public ::testing::WithParamInterface<RewardCase> {};

// One second (60,000 ticks) after the call: the summary line when the summary
// opened, the coins exactly once either way, and the button disabled.
TEST_P(RewardStep, GivesTheCoinsOnceASecondLater) {
    StartAll();
    panels().rewardPanelCanOpen = GetParam().panelCanOpen;
    GameObject* button = GameObject::Create("ButtonVideo");
    const int coins = data().CoinCount();
    // A reference to a live counter, so the later check sees the refreshes that happen while the
    // frames run. A copy would stay at its first value.
    int& refreshes = CountRefreshes();
    const Ticks called = Time::ticks();
    bridge().ShowVideo(true, button, "unused", GetParam().coinCount);
    // The delay is checked from both sides: after 59 frames, 59,000 ticks, nothing has been paid
    // or opened; the single frame that follows reaches 60,000 and must do everything at once.
    app().RunFrames(59);
    EXPECT_EQ(data().CoinCount(), coins);
    EXPECT_EQ(panels().rewardPanelOpenings, 0);
    app().Frame();
    EXPECT_EQ(Time::ticks() - called, 60000);
    EXPECT_EQ(data().CoinCount(), coins + GetParam().added);
    // Compares the saved record as well as the value in memory, so a reward that was added but not
    // stored fails here.
    EXPECT_EQ(SavedRecord().coinCount, coins + GetParam().added);
    EXPECT_GT(refreshes, 0);  // the coin change is announced
    EXPECT_EQ(bridge().lastVideoShowTime, Time::ticks());
    // Counts attempts to open, not successes: it is 1 even in the rows where the summary cannot
    // open and no line is recorded.
    EXPECT_EQ(panels().rewardPanelOpenings, 1);
    EXPECT_EQ(panels().rewardLines, GetParam().lines);
    EXPECT_EQ(panels().disabledButtons, (std::vector<std::string>{"ButtonVideo"}));
    EXPECT_FALSE(button->activeSelf());
    // Five more seconds give a second payment time to show itself; the total must not have moved.
    app().RunFrames(300);
    EXPECT_EQ(data().CoinCount(), coins + GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewardStep,
    ::testing::Values(RewardCase{"default_30", -1, true, 30, {{VideoRewardType::Coin, 30}}},
                      RewardCase{"top_bar_100", 100, true, 100, {{VideoRewardType::Coin, 100}}},
                      RewardCase{"summary_already_open_still_pays_once", -1, false, 30, {}},
                      RewardCase{"summary_already_open_100", 100, false, 100, {}}),
    [](const auto& test) { return std::string(test.param.what); });

// The bridge was given its panels in StartAll and they are then destroyed, so the reward step has
// to notice that they are gone and still pay the default 30 coins and deactivate the button. After
// the destruction panels() must not be used in this test.
TEST_F(BridgeTest, WithoutPanelsTheCoinsAreGivenAndTheButtonHidden) {
    StartAll();
    GameObject::DestroyImmediate(&panels().gameObject());
    GameObject* button = GameObject::Create("ButtonVideo");
    const int coins = data().CoinCount();
    bridge().ShowVideo(true, button, "", -1);
    app().RunFrames(60);
    EXPECT_EQ(data().CoinCount(), coins + 30);
    EXPECT_FALSE(button->activeSelf());
}

// --- requester tags -------------------------------------------------------------

// A panel offering a video, until the real ones exist: while enabled it listens
// for completed videos and acts on those asked for with its own tag.
class VideoPanel : public Component {
public:
    VideoPanel(int tag, int coinCount) : tag_(tag), coinCount_(coinCount) {}

    // Asking stores this panel's tag in the bridge's indexads, provided a video is available; that
    // stored tag is what later decides which panel acts.
    void Ask() { AndroidSDKManager::Instance()->RequestRewardedVideo(tag_); }
    int acted = 0;

protected:
    void OnEnable() override {
        listener_ =
            AdService::Instance()->AddVideoCompletedListener(*this, [this] { OnVideoCompleted(); });
    }
    // The listener captures this, so it must be taken out before the panel goes away. The service
    // is looked up again and checked for null because it may already be gone when the panel is
    // disabled, for example while everything is being torn down.
    void OnDisable() override {
        if (AdService* ads = AdService::Instance()) ads->RemoveVideoCompletedListener(listener_);
    }

private:
    // Every enabled panel hears every completed video, so the tag comparison is what keeps one
    // video from being paid by each of them. With tag 9 stored, the panel with tag 8 returns
    // before it counts or pays anything.
    void OnVideoCompleted() {
        AndroidSDKManager& bridge = *AndroidSDKManager::Instance();
        if (bridge.indexads != tag_) return;
        ++acted;
        bridge.ShowVideo(true, &gameObject(), "", coinCount_);
    }

    int tag_;
    int coinCount_;
    AdService::ListenerId listener_ = 0;
};

// The coins follow from the panel that asked: the shop passes -1 and so gets the default 30, the
// top bar passes 100.
struct TagCase {
    const char* what;
    int asking;  // 8 the shop, 9 the top bar
    int coins;
};

void PrintTo(const TagCase& c, std::ostream* out) {
    *out << c.what;
}

class TagRouting : public BridgeTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagRouting, OnlyThePanelWhoseTagIsSetActs) {
    StartAll();
    auto* shop = GameObject::Create("ShopFreeCoins")->AddComponent<VideoPanel>(8, -1);
    auto* topBar = GameObject::Create("TopBarFreeCoins")->AddComponent<VideoPanel>(9, 100);
    const int coins = data().CoinCount();
    (GetParam().asking == 9 ? topBar : shop)->Ask();
    EXPECT_EQ(bridge().indexads, GetParam().asking);
    app().Frame();  // the video completes
    EXPECT_EQ(shop->acted, GetParam().asking == 8 ? 1 : 0);
    EXPECT_EQ(topBar->acted, GetParam().asking == 9 ? 1 : 0);
    // Covers the one-second delay of the reward with time to spare, so both a missing payment and
    // one from the wrong panel would show in the total.
    app().RunFrames(300);
    EXPECT_EQ(data().CoinCount(), coins + GetParam().coins);
    EXPECT_EQ(panels().rewardLines.size(), 1u);
    EXPECT_EQ(bridge().indexads, GetParam().asking);  // kept until the next request
}

INSTANTIATE_TEST_SUITE_P(Table, TagRouting,
                         ::testing::Values(TagCase{"top_bar", 9, 100}, TagCase{"shop", 8, 30}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(BridgeTest, NoVideoNoRequestAndTheTagStays) {
    StartAll({false, true, true});
    // A tag that differs from the one requested next, so that overwriting it on a refused request
    // would be visible.
    bridge().indexads = 3;
    EXPECT_FALSE(bridge().HasVideo());
    EXPECT_FALSE(bridge().RequestRewardedVideo(9));
    EXPECT_EQ(bridge().indexads, 3);
}

// --- native messages ------------------------------------------------------------

struct MessageCase {
    const char* what;
    std::string json;
    bool ok;
    std::optional<std::vector<RankItemData>> rows;
    std::optional<RankItemData> player;
    int refreshes;  // "UI_Refresh" and the open leaderboard's refresh, each
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.what;
}

class NativeMessage : public BridgeTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(NativeMessage, StoresLeaderboardRowsAndIgnoresTheRest) {
    StartAll();
    int& refreshes = CountRefreshes();
    // Created after StartAll, so that lines written during startup are not mistaken for the
    // message's own.
    LogLines log;
    const Status handled = bridge().OnSDKMessage(GetParam().json);
    EXPECT_EQ(handled.ok(), GetParam().ok) << handled.error();
    EXPECT_EQ(data().RankDataList, GetParam().rows);
    EXPECT_EQ(data().PlayerRankData, GetParam().player);
    EXPECT_EQ(refreshes, GetParam().refreshes);
    EXPECT_EQ(panels().rankRefreshes, GetParam().refreshes);
    // Ties the log to the status: a rejected message leaves a warning, whereas one that is merely
    // of no interest leaves none.
    EXPECT_EQ(log.Has(Log::Level::Warning, "ignored"), !GetParam().ok);
}

const RankItemData kAnn{"ann", "1", "900", "http://a", "p1"};
// The message gives bob no score and no image, and those fields come out as empty text: a missing
// field is allowed, unlike one of the wrong type.
const RankItemData kBob{"bob", "2", "", "", "p2"};

// The value of stringValue2 is itself JSON held in a string, hence the escaped quotes, and is
// parsed in a second step. ID 401 carries a list of rows and 402 a single player row. The last
// rows fail at different depths: the outer text, its shape, the type of ID, the inner shape, and
// finally a rank given as the number 1 where text is required.
INSTANTIATE_TEST_SUITE_P(
    Table, NativeMessage,
    ::testing::Values(
        MessageCase{
            "rows",
            R"({"ID":401,"stringValue":"high_level","stringValue2":"[{\"userName\":\"ann\",\"rank\":\"1\",\"score\":\"900\",\"imageUrl\":\"http://a\",\"playerId\":\"p1\"},{\"userName\":\"bob\",\"rank\":\"2\",\"playerId\":\"p2\"}]"})",
            true, std::vector<RankItemData>{kAnn, kBob}, std::nullopt, 1},
        MessageCase{"no_rows", R"({"ID":401,"stringValue":"high_level","stringValue2":"[]"})", true,
                    std::vector<RankItemData>{}, std::nullopt, 1},
        MessageCase{
            "player_row",
            R"({"ID":402,"stringValue":"high_level","stringValue2":"{\"userName\":\"ann\",\"rank\":\"1\",\"score\":\"900\",\"imageUrl\":\"http://a\",\"playerId\":\"p1\"}"})",
            true, std::nullopt, kAnn, 1},
        MessageCase{"other_kind", R"({"ID":401,"stringValue":"other","stringValue2":"[]"})", true,
                    std::nullopt, std::nullopt, 0},
        MessageCase{"no_kind", R"({"ID":402,"stringValue2":"{}"})", true, std::nullopt,
                    std::nullopt, 0},
        MessageCase{"other_id", R"({"ID":41,"stringValue":"high_level","stringValue2":"[]"})", true,
                    std::nullopt, std::nullopt, 0},
        MessageCase{"not_json", R"({"ID":401,"stringValue":"high_level")", false, std::nullopt,
                    std::nullopt, 0},
        MessageCase{"not_an_object", R"([401])", false, std::nullopt, std::nullopt, 0},
        MessageCase{"id_as_text", R"({"ID":"401","stringValue":"high_level","stringValue2":"[]"})",
                    false, std::nullopt, std::nullopt, 0},
        MessageCase{"rows_not_a_list",
                    R"({"ID":401,"stringValue":"high_level","stringValue2":"{}"})", false,
                    std::nullopt, std::nullopt, 0},
        MessageCase{"rows_missing", R"({"ID":401,"stringValue":"high_level"})", false, std::nullopt,
                    std::nullopt, 0},
        MessageCase{"row_field_not_text",
                    R"({"ID":401,"stringValue":"high_level","stringValue2":"[{\"rank\":1}]"})",
                    false, std::nullopt, std::nullopt, 0}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(BridgeTest, WholeMessagesAreLoggedOnlyForDevelopers) {
    for (const bool dev : {false, true}) {
        // The developer flag is handed over when the bridge is created, so each round needs a new
        // one. A second bridge beside the first would be discarded, which is why the app is
        // restarted first.
        Restart();
        StartAll({true, true, true}, {dev});
        LogLines log;
        bridge().OnSDKMessage(R"({"ID":402,"stringValue":"secret"})");
        // This text cannot be parsed and so produces the warning; the check below makes sure that
        // the warning does not quote the message, whichever way the flag is set.
        bridge().OnSDKMessage("broken secret");
        EXPECT_EQ(log.Has(Log::Level::Info, "jsonString:"), dev) << dev;
        EXPECT_EQ(log.Has(Log::Level::Warning, "secret"), false) << dev;
    }
}

// --- the quit dialog ------------------------------------------------------------

struct DialogCase {
    const char* what;
    const char* answer;
    bool cleared;
    bool quits;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.what;
}

class DialogAnswer : public BridgeTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogAnswer, StayClearsTheFlagAndZeroQuits) {
    StartAll();
    bridge().OnDialogPopUpCallBack(GetParam().answer);
    EXPECT_EQ(panels().quitDialogCleared, GetParam().cleared ? 1 : 0);
    EXPECT_EQ(app().quitRequested(), GetParam().quits);
}

// The text must be a whole number with nothing after it, though surrounding spaces and a plus sign
// are accepted. The row with 65537 guards against narrowing: cut to 16 bits it would become 65537
// - 65536 = 1 and be taken for "stay".
INSTANTIATE_TEST_SUITE_P(Table, DialogAnswer,
                         ::testing::Values(DialogCase{"stay", "1", true, false},
                                           DialogCase{"stay_spaced_signed", " +1 ", true, false},
                                           DialogCase{"quit", "0", false, true},
                                           DialogCase{"two", "2", false, false},
                                           DialogCase{"minus_one", "-1", false, false},
                                           DialogCase{"not_a_number", "yes", false, false},
                                           DialogCase{"empty", "", false, false},
                                           DialogCase{"beyond_16_bits", "65537", false, false},
                                           DialogCase{"number_and_more", "1x", false, false}),
                         [](const auto& test) { return std::string(test.param.what); });

// --- through the native layer ---------------------------------------------------

TEST_F(BridgeTest, TheNativeLayerReachesTheBridgeOnTheNextFrame) {
    NativeLayer* native = GameObject::Create("NativeLayer")->AddComponent<NativeLayer>();
    StartAll();
    // An assertion rather than an expectation, because without a connection the posts below could
    // not arrive and the later failures would mislead.
    ASSERT_TRUE(native->connected());
    native->PostMessage(R"({"ID":401,"stringValue":"high_level","stringValue2":"[]"})");
    native->PostDialogAnswer("0");
    // Posting only queues: nothing may reach the bridge inside the call, and a single frame then
    // delivers both the message and the answer.
    EXPECT_FALSE(data().RankDataList.has_value());
    app().Frame();
    // Comparing the optional with an empty list also proves that a list was stored, since an
    // optional without a value never equals one.
    EXPECT_EQ(data().RankDataList, std::vector<RankItemData>{});
    EXPECT_TRUE(app().quitRequested());
}

TEST_F(BridgeTest, ASecondBridgeLeavesTheFirstInPlace) {
    StartAll();
    GameObject* second = GameObject::Create("AndroidSDKManager");
    second->AddComponent<AndroidSDKManager>();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, when
    // the raw pointer may no longer be used.
    const Ref<GameObject> secondRef(second);
    app().Frame();
    EXPECT_EQ(AndroidSDKManager::Instance(), &bridge());
    EXPECT_FALSE(secondRef);
}

}  // namespace
}  // namespace crumble

namespace crumble {
namespace {

// --- purchases ----------------------------------------------------------------

using ConfigData::SKUConfigData;
using Line = test::RecordingPanels::RewardLine;

TEST_F(BridgeTest, APurchaseGrantsItsStocksInOrderAndRemovesAds) {
    StartAll();
    const int coins = data().CoinCount();
    const int hammers = data().SingleBoosterCount();
    const int rainbows = data().GameBeforeItemRainbow();
    // After the ad-removal flag come 2000 coins, 3 hammers, a zero, 2 bombs, 1 item for the start
    // of a level, and 0 hours of unlimited lives. The summary does not follow that order: coins
    // come first, then the start item, then hammers and bombs. Amounts of zero get no line.
    bridge().BuySuccess(SKUConfigData{"pack", "Pack", 4.99f, true, 2000, 3, 0, 2, 1, 0});
    EXPECT_TRUE(data().RemoveAds());
    EXPECT_EQ(data().CoinCount(), coins + 2000);
    EXPECT_EQ(data().SingleBoosterCount(), hammers + 3);
    EXPECT_EQ(data().GameBeforeItemRainbow(), rainbows + 1);
    EXPECT_FLOAT_EQ(data().TotalPayMoney(), 4.99f);
    EXPECT_EQ(panels().rewardListsReplaced, 1);
    EXPECT_EQ(panels().rewardLines, (std::vector<Line>{{VideoRewardType::Coin, 2000},
                                                       {VideoRewardType::BeforeSame, 1},
                                                       {VideoRewardType::Hammer, 3},
                                                       {VideoRewardType::Bomb, 2}}));
}

TEST_F(BridgeTest, UnlimitedLivesFromAPurchaseForHoursOrForGood) {
    StartAll();
    // Fixes the clock so that the end of the unlimited lives can be compared exactly: 24 hours
    // from now is the same time on the next day.
    DateTime::SetNowForTests(DateTime::FromParts(2026, 12, 26, 10, 0, 0).value());
    bridge().BuySuccess(SKUConfigData{"day", "Day", 0.99f, true, 0, 0, 0, 0, 0, 24});
    EXPECT_EQ(InitScript::GetInfiniteLifeTime().ToString(), "2026-12-27 10:00:00");
    EXPECT_EQ(InitScript::GetNoLifeLimit(), 0);
    EXPECT_EQ(panels().rewardLines, (std::vector<Line>{{VideoRewardType::InfiniteLife, 24}}));

    // Here -1 stands for no end at all, so the separate no-limit mark is set. The summary then
    // holds a single line, which shows that a purchase replaces the earlier lines and does not add
    // to them.
    bridge().BuySuccess(SKUConfigData{"ever", "Ever", 49.99f, true, 0, 0, 0, 0, 0, -1});
    EXPECT_NE(InitScript::GetNoLifeLimit(), 0);
    EXPECT_EQ(panels().rewardLines, (std::vector<Line>{{VideoRewardType::InfiniteLife, -1}}));
    // The fixed time would otherwise carry over into later tests in the same process. The checks
    // above are expectations, which do not leave the function on failure, so this line is still
    // reached.
    DateTime::ClearNowForTests();
}

TEST_F(BridgeTest, APurchaseIsGrantedEvenWhenTheSummaryCannotOpen) {
    StartAll();
    panels().rewardPanelCanOpen = false;
    const int coins = data().CoinCount();
    bridge().BuySuccess(SKUConfigData{"coins", "Coins", 0.99f, false, 300, 0, 0, 0, 0, 0});
    EXPECT_EQ(data().CoinCount(), coins + 300);
    // Zero replacements: the summary's lines are not touched if it could not open, although the
    // coins were paid.
    EXPECT_EQ(panels().rewardListsReplaced, 0);
}

// The store's notifications, as they would come if anything listened to the store.
struct PurchaseNoticeCase {
    const char* what;
    bool completed;
    const char* product;
    int coinsAdded;
    int failureLines;
};

void PrintTo(const PurchaseNoticeCase& c, std::ostream* out) {
    *out << c.what;
}

class PurchaseNotice : public BridgeTest,
                       public ::testing::WithParamInterface<PurchaseNoticeCase> {};

TEST_P(PurchaseNotice, ACompletedOneIsGrantedByTheProductsNameAFailedOneLogged) {
    const PurchaseNoticeCase& c = GetParam();
    StartAll();
    test::LogCapture log;
    const int coins = data().CoinCount();
    const StoreProduct product{c.product};
    if (c.completed) {
        bridge().PurchaseCompletedHandler(product);
    } else {
        bridge().PurchaseFailedHandler(product);
    }
    EXPECT_EQ(data().CoinCount(), coins + c.coinsAdded);
    EXPECT_EQ(data().RemoveAds(), c.coinsAdded > 0);
    EXPECT_EQ(log.Count("The purchase of product " + std::string(c.product) + " has failed."),
              c.failureLines);
}

// The failed row uses the same product as the completed one, so the only thing that can withhold
// the 300 coins is the kind of notice. An unknown product that completes grants nothing and is not
// reported as a failed purchase.
INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseNotice,
    ::testing::Values(PurchaseNoticeCase{"completed", true, "r4_mlex8830264.coins.0099", 300, 0},
                      PurchaseNoticeCase{"completed_unknown", true, "no.such.product", 0, 0},
                      PurchaseNoticeCase{"failed", false, "r4_mlex8830264.coins.0099", 0, 1}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(BridgeTest, TheSettingsNothingReadsKeepTheirStartingValues) {
    StartAll();
    EXPECT_TRUE(bridge().useSDK);
    EXPECT_EQ(AndroidSDKManager::SDK_UTILITY_CLASS, "");
    EXPECT_EQ(bridge().videoShowInterval, 120 * kTicksPerSecond);
    // One whole interval before tick zero, so at the very start the time since the last video is 0
    // - (-120 s) = 120 s, already a full interval.
    EXPECT_EQ(bridge().lastVideoShowTime, -120 * kTicksPerSecond);
}

TEST_F(BridgeTest, AnUnknownProductGrantsNothing) {
    StartAll();
    // Looks the product up by name, unlike the calls above that pass the product's data directly;
    // when the lookup finds nothing, the purchase must end without a grant.
    bridge().BuySuccess("no.such.product");
    EXPECT_FALSE(data().RemoveAds());
}

}  // namespace
}  // namespace crumble
