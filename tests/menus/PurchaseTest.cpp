/*
 * Drives the life panel and the booster pop-up through their own buttons and checks what each
 * press does to coins, lives, booster stocks and open panels. The life panel is opened from the
 * panel registry for each case, after the lives and coins are set. The pop-up is one instance,
 * made from its template in the fixture's constructor and shown again for each tool. After a press
 * the tests run at least one frame before they read the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaPanelsFixture.h"
#include "services/BoosterType.h"
#include "ui/menus/UIBuyLife.h"
#include "ui/menus/UIBuyProps.h"

namespace crumble::test {
namespace {

class BuyLifeTest : public MetaPanelsFixture {
protected:
    // Lives and coins are set before the panel opens, so its first frame already draws from them.
    // The result is null, with a failure recorded, when the panel does not open or lacks one of
    // the parts the tests press or read; callers must check it.
    UIBuyLife* OpenWith(int lives, int coins) {
        player().SetLifeAmount(lives);
        player().SetCoinCount(coins);
        UIBuyLife* panel = Open<UIBuyLife>(UIType::BuyLife);
        // A null panel has already been reported by Open, so only missing parts are reported here.
        if (panel != nullptr && !(panel->button && panel->textButtonContent && panel->btnAD)) {
            ADD_FAILURE() << "the life panel is not wired";
            return nullptr;
        }
        return panel;
    }
};

TEST_F(BuyLifeTest, TheButtonBuysALifeForNineHundredOrLeadsToTheShop) {
    struct Case {
        int lives, coins;
        std::string label;
        int livesAfter, coinsAfter;
        bool shopOpens;
    };
    // With 3 lives and 1000 coins a press leaves 1000 - 900 = 100 coins and 4 lives. With 899, one
    // short, nothing is taken and the shop opens instead. At five lives the label is OK and the
    // press leads to the shop without a charge.
    const Case cases[] = {
        {5, 1000, "OK", 5, 1000, true},       {3, 1000, "Buy 900", 4, 100, false},
        {3, 899, "Buy 900", 3, 899, true},    {0, 900, "Buy 900", 1, 0, false},
        {4, 5000, "Buy 900", 5, 4100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.coins) + " coins");
        UIBuyLife* panel = OpenWith(c.lives, c.coins);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->textButtonContent->text(), c.label);
        panel->button->onClick().Invoke();
        app().Frame();
        // The panel closes on both paths, after a purchase and on the way to the shop.
        EXPECT_FALSE(IsOpen(UIType::BuyLife));
        EXPECT_EQ(player().LifeAmount(), c.livesAfter);
        EXPECT_EQ(player().CoinCount(), c.coinsAfter);
        EXPECT_EQ(IsOpen(UIType::Store), c.shopOpens);
        // A shop left open by this case would make the next case's check of the shop meaningless.
        panels().HidePanel(UIType::Store, true);
        app().Frame();
    }
}

TEST_F(BuyLifeTest, TheVideoButtonIsOfferedOnlyShortOfFullLives) {
    for (const auto& [lives, offered] :
         {std::pair{5, false}, std::pair{4, true}, std::pair{0, true}}) {
        UIBuyLife* panel = OpenWith(lives, 0);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->btnAD->gameObject().activeSelf(), offered) << lives;
        // This child marks where the main button stands when the video button is not offered.
        const Vector3 noAd = panel->transform().Find("Content/NoAdPos")->position();
        const float distance = (panel->button->transform().position() - noAd).magnitude();
        // The comparison works both ways: at full lives the button must be on the mark, and with
        // fewer lives it must be away from it.
        EXPECT_EQ(distance < 1e-3f, !offered) << lives;
        panels().HidePanel(UIType::BuyLife, true);
        app().Frame();
    }
}

TEST_F(BuyLifeTest, AWatchedVideoGivesOneLifeAndNoCoins) {
    UIBuyLife* panel = OpenWith(2, 50);
    ASSERT_NE(panel, nullptr);
    panel->btnAD->onClick().Invoke();
    app().Frame();  // the video completes
    EXPECT_EQ(player().LifeAmount(), 3);
    EXPECT_FALSE(IsOpen(UIType::BuyLife));
    // Payments in coins can come some time after the video, so the wait gives one time to show up
    // before the balance is checked.
    RunSeconds(2);
    EXPECT_EQ(player().CoinCount(), 50);
    EXPECT_FALSE(IsOpen(UIType::VideoReward));
}

class BuyPropsTest : public MetaPanelsFixture {
protected:
    // A fatal assertion cannot be used in a constructor, so a pop-up that could not be made leaves
    // popup_ null and ShowFor reports it.
    BuyPropsTest() {
        EnterScene("Play");
        GameObject* object = Make("Prefabs/UI/PanelBuyProps");
        popup_ = object == nullptr ? nullptr : object->GetComponent<UIBuyProps>();
        if (popup_ == nullptr) return;
        popup_->onStocksChanged.AddListener([this] { ++stockRedraws_; });
        app().Frame();
    }
    UIBuyProps* ShowFor(BoosterType tool, int coins) {
        player().SetCoinCount(coins);
        if (popup_ == nullptr) ADD_FAILURE() << "no booster pop-up";
        if (popup_ == nullptr) return nullptr;
        popup_->Show(tool);
        app().Frame();
        return popup_;
    }
    static int Stock(BoosterType tool) { return player().GetBoosterItemAmount(tool); }

    UIBuyProps* popup_ = nullptr;
    // Counts how often onStocksChanged fired. The fixture is built anew for each test, so it
    // starts at zero.
    int stockRedraws_ = 0;
};

TEST_F(BuyPropsTest, ThePopUpOffersTheToolAtItsPrice) {
    struct Case {
        BoosterType tool;
        int price;
        // A pointer to member lets a row name the picture slot its tool should use before any
        // pop-up is at hand.
        std::shared_ptr<Sprite> UIBuyProps::*picture;
    };
    for (const Case c : {Case{BoosterType::SingleDestroy, 400, &UIBuyProps::spriteSingleBooster},
                         Case{BoosterType::BombDestroy, 500, &UIBuyProps::spriteBombBooster},
                         Case{BoosterType::SameDestroy, 500, &UIBuyProps::spriteSameBooster}}) {
        UIBuyProps* popup = ShowFor(c.tool, 123);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->gameObject().activeSelf());
        EXPECT_EQ(popup->currentBoosterPrice, c.price);
        EXPECT_EQ(popup->textMagicPrice->text(), std::to_string(c.price));
        // Checked first, because two null pictures would compare equal on the next line.
        ASSERT_TRUE(popup->*c.picture);
        EXPECT_EQ(popup->imageBooster->sprite(), popup->*c.picture);
        EXPECT_EQ(popup->txtCoinCount->text(), "123");
        EXPECT_TRUE(popup->btnFree->interactable());
    }
}

TEST_F(BuyPropsTest, BuyingTheHammerWithExactlyItsPriceLeavesNothingAndShowsThree) {
    UIBuyProps* popup = ShowFor(BoosterType::SingleDestroy, 400);
    ASSERT_NE(popup, nullptr);
    // The stock is read rather than assumed, so the test holds whatever a new player starts with.
    const int hammers = Stock(BoosterType::SingleDestroy);
    popup->btnBuy->onClick().Invoke();
    app().Frame();
    EXPECT_EQ(player().CoinCount(), 0);
    EXPECT_EQ(Stock(BoosterType::SingleDestroy), hammers + 3);
    EXPECT_EQ(SummaryCells(), std::vector<std::string>{"x3"});
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->txtCoinCount->text(), "0");
    EXPECT_EQ(stockRedraws_, 1);
    EXPECT_FALSE(IsOpen(UIType::Store));
}

TEST_F(BuyPropsTest, ShortOfCoinsTheShopOpensAndNothingChanges) {
    // 499 coins is one short of the bomb's price of 500.
    UIBuyProps* popup = ShowFor(BoosterType::BombDestroy, 499);
    ASSERT_NE(popup, nullptr);
    const int bombs = Stock(BoosterType::BombDestroy);
    popup->btnBuy->onClick().Invoke();
    app().Frame();
    EXPECT_EQ(player().CoinCount(), 499);
    EXPECT_EQ(Stock(BoosterType::BombDestroy), bombs);
    EXPECT_TRUE(IsOpen(UIType::Store));
    EXPECT_FALSE(IsOpen(UIType::VideoReward));
}

// A summary still open from an earlier purchase: the tools are given all the same.
TEST_F(BuyPropsTest, ASecondPurchaseWhileTheSummaryIsOpenStillGivesTheTools) {
    // 1000 coins pay for exactly two purchases at 500. The stock rises by 3 + 3 = 6 while the
    // summary keeps its single x3 cell.
    UIBuyProps* popup = ShowFor(BoosterType::SameDestroy, 1000);
    ASSERT_NE(popup, nullptr);
    const int tools = Stock(BoosterType::SameDestroy);
    popup->btnBuy->onClick().Invoke();
    app().Frame();
    popup->btnBuy->onClick().Invoke();
    app().Frame();
    EXPECT_EQ(player().CoinCount(), 0);
    EXPECT_EQ(Stock(BoosterType::SameDestroy), tools + 6);
    EXPECT_EQ(SummaryCells(), std::vector<std::string>{"x3"});
}

TEST_F(BuyPropsTest, TheFreeVideoRedrawsTheBarAndPaysThirtyCoins) {
    UIBuyProps* popup = ShowFor(BoosterType::BombDestroy, 10);
    ASSERT_NE(popup, nullptr);
    popup->btnFree->onClick().Invoke();
    app().Frame();
    // The stock event is expected by the frame after the press; the coins are checked only a
    // second later, as 10 + 30 = 40.
    EXPECT_EQ(stockRedraws_, 1);
    RunSeconds(1);
    EXPECT_EQ(player().CoinCount(), 40);
    EXPECT_EQ(popup->txtCoinCount->text(), "40");
    EXPECT_FALSE(popup->btnFree->gameObject().activeSelf());
    app().Frame();  // the summary builds its cells
    EXPECT_EQ(SummaryCells(), std::vector<std::string>{"x30"});
}

TEST_F(BuyPropsTest, ClosingSlidesThePopUpAwayAndPutsItAside) {
    UIBuyProps* popup = ShowFor(BoosterType::SingleDestroy, 0);
    ASSERT_NE(popup, nullptr);
    // RunSeconds(0.7) is 42 frames, by which time the content must rest at its end mark. Closing
    // is given the same time to bring it back to the start mark.
    RunSeconds(0.7);
    EXPECT_NEAR(popup->contentGo->transform().localPosition().y,
                popup->endPosTrans->localPosition().y, 1e-3);
    popup->btnClose->onClick().Invoke();
    RunSeconds(0.7);
    // Closing only deactivates the object, so the pop-up pointer stays usable and its position can
    // still be read.
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_NEAR(popup->contentGo->transform().localPosition().y,
                popup->startPosTrans->localPosition().y, 1e-3);
}

}  // namespace
}  // namespace crumble::test
