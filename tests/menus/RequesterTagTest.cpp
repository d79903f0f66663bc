/*
 * Checks who is paid when a rewarded video completes while the shop, the life panel and the
 * booster pop-up are all listening. A request stores its tag in the SDK manager, and the panels
 * decide by that tag. The first fixture opens all three panels and requests videos by tag
 * directly. The other two press real buttons, one with videos long enough to close a panel during
 * play, the other with no video ready.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetaPanelsFixture.h"
#include "ui/menus/UIBuyLife.h"
#include "ui/menus/UIBuyProps.h"
#include "ui/menus/UIDailyReward.h"
#include "ui/menus/UIStore.h"

namespace crumble::test {
namespace {

// Several panels listen for a completed video at once; only the one that asked pays.
class RequesterTagTest : public MetaPanelsFixture {
protected:
    RequesterTagTest() {
        EnterScene("Play");
        // Two lives are short of the full five, so the life panel can offer its video and a paid
        // life can be added.
        player().SetLifeAmount(2);
        store_ = Open<UIStore>(UIType::Store);
        life_ = Open<UIBuyLife>(UIType::BuyLife);
        GameObject* popup = Make("Prefabs/UI/PanelBuyProps");
        props_ = popup == nullptr ? nullptr : popup->GetComponent<UIBuyProps>();
        if (props_ != nullptr) {
            props_->Show(BoosterType::BombDestroy);
            // Attached after Show, so that events raised while the pop-up is being shown are not
            // counted.
            props_->onStocksChanged.AddListener([this] { ++stockRedraws_; });
        }
        app().Frame();
    }
    // The constructor cannot stop a test, so the test must assert this before it uses the panels.
    bool Ready() const { return store_ != nullptr && life_ != nullptr && props_ != nullptr; }

    UIStore* store_ = nullptr;
    UIBuyLife* life_ = nullptr;
    UIBuyProps* props_ = nullptr;
    int stockRedraws_ = 0;
};

TEST_F(RequesterTagTest, OnlyThePanelWhoseTagIsCurrentIsPaid) {
    ASSERT_TRUE(Ready());
    struct Case {
        std::string requester;
        int tag;
        // These are changes over the case, not totals.
        int coins, lives, redraws;
        bool lifePanelOpen;
    };
    // The order matters: the life panel closes when it is paid, and the earlier cases expect it to
    // be open, so its case comes last. The daily reward's tag belongs to none of the three open
    // panels, so nobody pays.
    const Case cases[] = {
        {"shop free coins", UIStore::kVideoTag, 30, 0, 0, true},
        {"tool pop-up free coins", UIBuyProps::kVideoTag, 30, 0, 1, true},
        {"daily reward (pays on its own)", UIDailyReward::kVideoTag, 0, 0, 0, true},
        {"life panel", UIBuyLife::kVideoTag, 0, 1, 0, false},
    };
    AndroidSDKManager& bridge = *AndroidSDKManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requester);
        const int coins = player().CoinCount();
        const int lives = player().LifeAmount();
        const int redraws = stockRedraws_;
        ASSERT_TRUE(bridge.RequestRewardedVideo(c.tag));
        app().Frame();  // the video completes
        // Coins are paid some time after the video completes, so reading them at once would be too
        // early.
        RunSeconds(1.1);
        EXPECT_EQ(player().CoinCount() - coins, c.coins);
        EXPECT_EQ(player().LifeAmount() - lives, c.lives);
        EXPECT_EQ(stockRedraws_ - redraws, c.redraws);
        EXPECT_EQ(IsOpen(UIType::BuyLife), c.lifePanelOpen);
        // A coin payment opens the reward summary, which is removed here so that it does not carry
        // over into the next case.
        panels().HidePanel(UIType::VideoReward, true);
        app().Frame();
    }
    EXPECT_EQ(bridge.indexads, UIBuyLife::kVideoTag);  // the tag stays until the next request
}

// Videos that take their full length, so a panel can close while one plays.
class LongVideoTest : public MetaPanelsFixture {
protected:
    // The first flag keeps videos ready; the second is what differs from the default and gives
    // them their full length.
    LongVideoTest() : MetaPanelsFixture({true, false, true}) {}
};

TEST_F(LongVideoTest, APanelClosedBeforeItsVideoEndsIsNotPaid) {
    UIStore* store = Open<UIStore>(UIType::Store);
    ASSERT_NE(store, nullptr);
    store->btnFreeCoin->onClick().Invoke();
    app().Frame();
    panels().HidePanel(UIType::Store, true);
    RunSeconds(7);
    EXPECT_EQ(AdService::Instance()->card(), AdService::Card::None);  // the video has ended
    // 1000 is the starting balance, so nothing was paid. The second round, with the shop open,
    // adds 30 to it.
    EXPECT_EQ(player().CoinCount(), 1000);
    // The same wait with the shop open pays.
    store = Open<UIStore>(UIType::Store);
    ASSERT_NE(store, nullptr);
    store->btnFreeCoin->onClick().Invoke();
    RunSeconds(7);
    EXPECT_EQ(player().CoinCount(), 1030);
}

// A press while no video is ready starts nothing, and the tag stays the old one.
using RequesterWithoutVideosTest = MetaPanelsWithoutVideosFixture;

TEST_F(RequesterWithoutVideosTest, WithoutAVideoThePressStartsNothing) {
    player().SetLifeAmount(2);
    UIBuyLife* life = Open<UIBuyLife>(UIType::BuyLife);
    ASSERT_NE(life, nullptr);
    // The shop's tag is planted so that a press which stored its own tag without a video would be
    // noticed.
    AndroidSDKManager::Instance()->indexads = UIStore::kVideoTag;
    life->btnAD->onClick().Invoke();
    RunSeconds(2);
    EXPECT_EQ(AndroidSDKManager::Instance()->indexads, UIStore::kVideoTag);
    EXPECT_EQ(player().LifeAmount(), 2);
    EXPECT_TRUE(IsOpen(UIType::BuyLife));
}

}  // namespace
}  // namespace crumble::test
