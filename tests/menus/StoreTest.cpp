/*
 * Drives the shop page through the panel registry and reads the results from its widgets and from
 * the player's data. The shop takes one look on the map and another in a level, so the scene has
 * to be entered before the shop is opened. Product rows are checked twice, once as filled from the
 * product table and once after filling a row by hand with made-up products. The last tests press
 * the buttons and compare the player's balance before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaPanelsFixture.h"
#include "platform/ui/Canvas.h"
#include "services/StaticConfigManager.h"
#include "ui/menus/UIStore.h"
#include "ui/menus/UIStoreItem.h"

namespace crumble::test {
namespace {

class StoreTest : public MetaPanelsFixture {
protected:
    // The shop's product rows, by product id.
    static std::vector<UIStoreItem*> Rows(const UIStore& shop) {
        return shop.gameObject().GetComponentsInChildren<UIStoreItem>(true);
    }
    // Returns the first row with the given id, or null when there is none, so callers assert on
    // the result before using it.
    static UIStoreItem* Row(const UIStore& shop, std::string_view id) {
        for (UIStoreItem* row : Rows(shop)) {
            if (row->itemName == id) return row;
        }
        return nullptr;
    }
};

TEST_F(StoreTest, OnTheMapTheShopIsATabPageBelowTheBars) {
    UIStore* shop = Open<UIStore>(UIType::Store);
    ASSERT_NE(shop, nullptr);
    // The map page sorts at 40 and the pop-up in a level at 80, which is how the same panel ends
    // up at different depths.
    EXPECT_EQ(shop->GetComponent<Canvas>()->sortingOrder(), 40);
    ASSERT_TRUE(shop->btnClose);
    EXPECT_FALSE(shop->btnClose->gameObject().activeSelf());
    // Hidden and not interactable are separate states, and the tab page needs both so that its
    // close button cannot be used.
    EXPECT_FALSE(shop->btnClose->interactable());
    ASSERT_TRUE(shop->goRawImage);
    EXPECT_TRUE(shop->goRawImage->activeSelf());
    ASSERT_TRUE(shop->TransTitle);
    EXPECT_TRUE(shop->TransTitle->gameObject().activeSelf());
    EXPECT_EQ(log().ErrorCount(), 0) << log().All();
}

TEST_F(StoreTest, InALevelTheShopIsADimmedPopUpWithAClose) {
    // The scene is changed before opening because the shop's look depends on the scene it is
    // opened in.
    EnterScene("Play");
    UIStore* shop = Open<UIStore>(UIType::Store);
    ASSERT_NE(shop, nullptr);
    app().Frame();
    EXPECT_EQ(shop->GetComponent<Canvas>()->sortingOrder(), 80);
    ASSERT_TRUE(shop->btnClose);
    EXPECT_TRUE(shop->btnClose->gameObject().activeSelf());
    EXPECT_FALSE(shop->TransTitle->gameObject().activeSelf());
    EXPECT_FALSE(shop->goRawImage->activeSelf());
    const Image* backdrop = shop->GetComponent<Image>();
    EXPECT_TRUE(backdrop->enabled());
    EXPECT_EQ(backdrop->color().r, 0);
    // The value is 35/64, which a float holds exactly.
    EXPECT_FLOAT_EQ(backdrop->color().a, 0.546875f);
    shop->btnClose->onClick().Invoke();
    app().Frame();
    EXPECT_FALSE(IsOpen(UIType::Store));
}

TEST_F(StoreTest, EveryProductOfTheTableHasItsRowWithItsPriceAndCoins) {
    UIStore* shop = Open<UIStore>(UIType::Store);
    ASSERT_NE(shop, nullptr);
    const auto& table = StaticConfigManager::Instance().table();
    // Equal counts together with a row found for each id below rule out surplus rows as well as
    // missing ones.
    EXPECT_EQ(Rows(*shop).size(), table.size());
    for (const auto& [id, product] : table) {
        const UIStoreItem* row = Row(*shop, id);
        ASSERT_NE(row, nullptr) << id;
        ASSERT_TRUE(row->textPrice && row->transCoins) << id;
        EXPECT_EQ(row->textPrice->text(), UIStoreItem::PriceText(product.usd)) << id;
        EXPECT_EQ(TextOf(row->transCoins->gameObject(), "Text"), std::to_string(product.coinAmount))
            << id;
        // The title is compared for packs alone, because filling a row with a product that is no
        // pack leaves its title as it was.
        if (product.isPack) {
            EXPECT_EQ(row->textTitle->text(), product.name) << id;
        }
    }
    // This label shows the player's own balance, 1000 at the start of these tests, and not a
    // product's coins.
    EXPECT_EQ(TextOf(shop->gameObject(), "Content/Coin/Text"), "1000");
}

TEST_F(StoreTest, PricesAreDollarsWithTheirCents) {
    // The float nearest 4.99 lies slightly below it, so cutting off after two decimals would give
    // $4.98. The expected text therefore depends on rounding.
    EXPECT_EQ(UIStoreItem::PriceText(4.99f), "$4.99");
    EXPECT_EQ(UIStoreItem::PriceText(0.99f), "$0.99");
    EXPECT_EQ(UIStoreItem::PriceText(19.99f), "$19.99");
    EXPECT_EQ(UIStoreItem::PriceText(99.99f), "$99.99");
}

// Each pack row shows what the product holds and hides what it does not.
TEST_F(StoreTest, PackRowsShowTheirContentsAndHideWhatThePackLacks) {
    // Life hours of -1 stand for endless life, 0 for none, and a positive number for that many
    // hours. An empty lifeText means the label's text is not compared.
    struct Case {
        int lifeHours, hammer, beforeRainbow, same, bomb;
        bool lifeShown, infinityShown;
        std::string lifeText;
    };
    // The last case, for example, has to show "6h", "x3" for the hammer and "x2" for Same, and
    // hide BeforeRainbow and Bomb. Those two were visible in the case before it, so the order also
    // checks that parts get hidden again.
    const Case cases[] = {
        {24, 0, 0, 0, 0, true, false, "24h"}, {-1, 0, 0, 0, 0, true, true, ""},
        {0, 0, 0, 0, 0, false, false, ""},    {0, 1, 5, 2, 3, false, false, ""},
        {6, 3, 0, 2, 0, true, false, "6h"},
    };
    UIStore* shop = Open<UIStore>(UIType::Store);
    ASSERT_NE(shop, nullptr);
    // One row serves all the cases, so each Fill has to overwrite what the previous one left
    // behind.
    UIStoreItem* row = Row(*shop, "r4_mlex8830264.salespack2.1999");
    ASSERT_NE(row, nullptr);
    const GameObject& props = row->transProps->gameObject();
    for (const Case& c : cases) {
        ConfigData::SKUConfigData pack;
        pack.name = "Test Pack";
        pack.usd = 4.99f;
        pack.isPack = true;
        pack.coinAmount = 2000;
        pack.infiniteLifeTime = c.lifeHours;
        pack.hammerAmount = c.hammer;
        pack.beforeRainbow = c.beforeRainbow;
        pack.same = c.same;
        pack.bomb = c.bomb;
        row->Fill(pack);
        SCOPED_TRACE(c.lifeHours);
        EXPECT_EQ(Shown(props, "Life"), c.lifeShown);
        EXPECT_EQ(Shown(props, "Life/ImageInfinite"), c.infinityShown);
        if (!c.lifeText.empty()) {
            EXPECT_EQ(TextOf(props, "Life/Text"), c.lifeText);
        }
        // With endless life the infinity picture takes the place of the hours label, so the label
        // has to be hidden.
        if (c.infinityShown) {
            EXPECT_FALSE(Shown(props, "Life/Text"));
        }
        EXPECT_FALSE(Shown(props, "Ads"));
        const std::pair<const char*, int> amounts[] = {{"Hammer", c.hammer},
                                                       {"BeforeRainbow", c.beforeRainbow},
                                                       {"Same", c.same},
                                                       {"Bomb", c.bomb}};
        for (const auto& [name, amount] : amounts) {
            EXPECT_EQ(Shown(props, name), amount != 0) << name;
            if (amount != 0) {
                EXPECT_EQ(TextOf(props, std::string(name) + "/Text"), "x" + std::to_string(amount));
            }
        }
        EXPECT_EQ(row->textTitle->text(), "Test Pack");
        EXPECT_EQ(row->textPrice->text(), "$4.99");
    }
}

// A product that is no pack writes its price and coins; a row's other parts stay as they were.
TEST_F(StoreTest, ANonPackProductWritesOnlyItsPriceAndCoins) {
    UIStore* shop = Open<UIStore>(UIType::Store);
    ASSERT_NE(shop, nullptr);
    UIStoreItem* row = Row(*shop, "r4_mlex8830264.salespack1.0499");
    ASSERT_NE(row, nullptr);
    const GameObject& props = row->transProps->gameObject();
    // The row's state is recorded before Fill, since the expectation is that these parts do not
    // change, whatever they held.
    const std::string title = row->textTitle->text();
    const std::string life = TextOf(props, "Life/Text");
    const std::string hammer = TextOf(props, "Hammer/Text");
    const bool adsShown = Shown(props, "Ads");
    ConfigData::SKUConfigData coins;
    coins.usd = 2.49f;
    coins.coinAmount = 777;
    // The name, the 48 hours and the 4 hammers are decoys: isPack is not set, so none of them may
    // reach the row.
    coins.name = "not shown";
    coins.infiniteLifeTime = 48;
    coins.hammerAmount = 4;
    row->Fill(coins);
    EXPECT_EQ(row->textPrice->text(), "$2.49");
    EXPECT_EQ(TextOf(row->transCoins->gameObject(), "Text"), "777");
    EXPECT_EQ(row->textTitle->text(), title);
    EXPECT_EQ(TextOf(props, "Life/Text"), life);
    EXPECT_EQ(TextOf(props, "Hammer/Text"), hammer);
    EXPECT_EQ(Shown(props, "Ads"), adsShown);
}

TEST_F(StoreTest, BuyingWithMoneyStartsNothingAndGrantsNothing) {
    UIStore* shop = Open<UIStore>(UIType::Store);
    ASSERT_NE(shop, nullptr);
    // This is a copy, not a reference, so it keeps the old amounts even if a purchase were to
    // change the player's data.
    const GameData before = player().gameData;
    for (UIStoreItem* row : Rows(*shop)) row->btnBuy->onClick().Invoke();
    // Two seconds are allowed to pass so that a grant arriving with a delay would be noticed too.
    RunSeconds(2);
    EXPECT_EQ(player().CoinCount(), before.coinCount);
    EXPECT_EQ(player().SingleBoosterCount(), before.singleBoosterCount);
    EXPECT_EQ(player().TotalPayMoney(), before.totalPayMoney);
    EXPECT_FALSE(IsOpen(UIType::VideoReward));
}

TEST_F(StoreTest, TheFreeCoinButtonPaysThirtyCoinsForAVideoThenGoes) {
    UIStore* shop = Open<UIStore>(UIType::Store);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->btnFreeCoin);
    EXPECT_TRUE(shop->btnFreeCoin->interactable());
    shop->btnFreeCoin->onClick().Invoke();
    app().Frame();  // the video completes
    // The video is finished but the payment comes later, so the balance still stands at 1000.
    // Within the next second it becomes 1000 + 30 = 1030, and the shop's label follows.
    EXPECT_EQ(player().CoinCount(), 1000);
    RunSeconds(1);
    EXPECT_EQ(player().CoinCount(), 1030);
    EXPECT_EQ(TextOf(shop->gameObject(), "Content/Coin/Text"), "1030");
    // The offer is used up by one payment, so the button is hidden and not merely disabled.
    EXPECT_FALSE(shop->btnFreeCoin->gameObject().activeSelf());
    app().Frame();  // the summary builds its cells
    EXPECT_EQ(SummaryCells(), std::vector<std::string>{"x30"});
}

using StoreWithoutVideosTest = MetaPanelsWithoutVideosFixture;

// The button stays on the page in this fixture, where no video is on offer, but it has to refuse
// presses.
TEST_F(StoreWithoutVideosTest, WithoutAVideoTheFreeCoinButtonCannotBePressed) {
    UIStore* shop = Open<UIStore>(UIType::Store);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->btnFreeCoin->interactable());
}

}  // namespace
}  // namespace crumble::test
