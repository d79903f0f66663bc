/*
 * Plays through the level-info panel and the booster purchase pop-up that opens from it. Boosters
 * are numbered 0 to 2, and that number is at once the slot's position, the pop-up's product index
 * and the value stored in the player's list of choices. A test sets stocks, coins or lives first,
 * then opens the panel on a level and presses buttons through their click handlers. Results are
 * read from the widgets, the panel registry, the player's data and, where a level is started or
 * left, the loading manager and the current scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "LevelInfoFixture.h"
#include "level/GameTarget.h"
#include "platform/sys/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/LoadingManager.h"
#include "ui/menus/UIBuyGameBeforeItem.h"
#include "ui/menus/UILevelInfo.h"

namespace crumble::test {
namespace {

using Slots = std::array<bool, 3>;

class UILevelInfoTest : public LevelInfoFixture {
protected:
    // The level and its list of allowed boosters go into the model before the panel is shown,
    // because the panel takes them from there, and one frame lets it settle. Null means the panel
    // is missing or not wired, so callers assert on the result.
    UILevelInfo* Open(int level, std::vector<int> allowed = {0, 1, 2}) {
        model().level = level;
        model().magicSelectList = std::move(allowed);
        GameObject* panel = panels().ShowAndGetPanel(UIType::LevelInfo);
        app().Frame();
        UILevelInfo* info = panel == nullptr ? nullptr : panel->GetComponent<UILevelInfo>();
        // The cases below drive these parts; a template without them fails here, not by a crash.
        const bool wired = info != nullptr && info->textLevelNum && info->magicSelectContainer &&
                           info->magicSelectContainer->childCount() == 3 && info->btnPlay &&
                           info->btnWatchVideo && info->btnClose;
        if (info != nullptr && !wired) ADD_FAILURE() << "the level-info panel is not wired";
        return wired ? info : nullptr;
    }
    // The arguments follow the booster numbers: line is 0, bomb is 1 and colour is 2.
    static void SetStocks(int line, int bomb, int colour) {
        player().SetGameBeforeItemColRowBreaker(line);
        player().SetGameBeforeItemBombBreaker(bomb);
        player().SetGameBeforeItemRainbow(colour);
    }
    // The child is fetched without a range check, which relies on the panel having exactly three
    // slots and on booster being 0 to 2.
    static GameObject& Slot(UILevelInfo& info, int booster) {
        return info.magicSelectContainer->GetChild(booster)->gameObject();
    }
    // A missing part and a hidden part both give false. The part's own flag is what counts, so a
    // part under a hidden parent can still read as shown.
    static bool Shown(GameObject& slot, std::string_view path) {
        const Transform* part = slot.transform().Find(path);
        return part != nullptr && part->gameObject().activeSelf();
    }
    // A slot counts as unlocked when its picture and number are shown and its lock is hidden. A
    // half-switched slot, with the lock still over the picture, therefore reads as locked.
    static Slots Unlocked(UILevelInfo& info) {
        Slots open{};
        for (int b = 0; b < 3; ++b) {
            GameObject& slot = Slot(info, b);
            open[b] =
                Shown(slot, "ImageItem") && Shown(slot, "ImageNumber") && !Shown(slot, "ImageLock");
        }
        return open;
    }
    // Null is returned both for a closed pop-up and for one that is not wired. The second case
    // also records a failure, so a test expecting null cannot pass on a broken template.
    static UIBuyGameBeforeItem* Popup() {
        GameObject* object = panels().GetPanel(UIType::BuyBeforeItem);
        auto* popup = object == nullptr ? nullptr : object->GetComponent<UIBuyGameBeforeItem>();
        const bool wired = popup != nullptr && popup->btnBuy && popup->btnClose &&
                           popup->imageProps && popup->textCoinCount;
        if (popup != nullptr && !wired) ADD_FAILURE() << "the purchase pop-up is not wired";
        return wired ? popup : nullptr;
    }
    // This is a reference to the player's live list, so a later call sees the choices made in
    // between.
    static std::vector<int>& Chosen() { return player().tempData.magicSelectList; }
};

TEST_F(UILevelInfoTest, TheShippedPanelsBuildWiredAndWithoutErrors) {
    model().level = 1;
    // The panel is opened directly here, so that a missing part is reported by its own expectation
    // and not by the helper's general message.
    GameObject* object = panels().ShowAndGetPanel(UIType::LevelInfo);
    app().Frame();
    UILevelInfo* info = object == nullptr ? nullptr : object->GetComponent<UILevelInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->targetItemTemplate);
    EXPECT_TRUE(info->content);
    EXPECT_TRUE(info->textLevelNum);
    EXPECT_TRUE(info->targetItemContainer);
    EXPECT_TRUE(info->btnPlay);
    EXPECT_TRUE(info->btnWatchVideo);
    EXPECT_TRUE(info->transNoAdPosition);
    EXPECT_TRUE(info->btnClose);
    EXPECT_TRUE(info->textColRowBreakerCount && info->textBombBreakerCount &&
                info->textRainbowCount && info->imagePlusColRow && info->imagePlusBomb &&
                info->imagePlusRainbow);
    ASSERT_TRUE(info->magicSelectContainer);
    ASSERT_EQ(info->magicSelectContainer->childCount(), 3);
    for (int b = 0; b < 3; ++b) {
        // The position of a slot is used as its booster number throughout, so the order of the
        // children matters as much as their presence.
        EXPECT_EQ(Slot(*info, b).name(), UILevelInfo::kSlotNames[b]);
        EXPECT_NE(Slot(*info, b).GetComponent<Button>(), nullptr);
    }
    GameObject* popupObject = panels().ShowAndGetPanel(UIType::BuyBeforeItem);
    app().Frame();
    UIBuyGameBeforeItem* popup =
        popupObject == nullptr ? nullptr : popupObject->GetComponent<UIBuyGameBeforeItem>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->btnFree && popup->btnBuy && popup->imageProps && popup->textPrice &&
                popup->textCoinCount && popup->imagePanelBG && popup->m_Animator &&
                popup->btnClose);
    for (const auto& sprite : popup->PropSprites) EXPECT_TRUE(sprite);
    // The free button has to be disabled in this fixture even though it is bound.
    EXPECT_FALSE(popup->btnFree->interactable());
    // The expected alpha is 197/255, about 0.7725. The small tolerance allows for rounding in how
    // the colour was stored.
    EXPECT_NEAR(popup->imagePanelBG->color().a, 197.0f / 255.0f, 1e-6f);
    app().RunFrames(30);
    EXPECT_EQ(log().ErrorCount(), 0) << log().All();
    EXPECT_EQ(log().Warnings({}), 0) << log().All();
}

// Below level 35 the level's list decides, so level 34 with {0, 2} leaves slot 1 locked. From 35
// on the list is ignored: an empty one and {1} both open all three slots.
TEST_F(UILevelInfoTest, SlotsUnlockByTheLevelsListBelowLevel35AndAllFromThere) {
    struct Row {
        int level;
        std::vector<int> allowed;
        Slots unlocked;
    };
    const Row rows[] = {
        {34, {0, 2}, {true, false, true}}, {35, {}, {true, true, true}},
        {35, {1}, {true, true, true}},     {1, {1}, {false, true, false}},
        {1, {}, {false, false, false}},    {300, {}, {true, true, true}},
    };
    for (const Row& row : rows) {
        UILevelInfo* info = Open(row.level, row.allowed);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->textLevelNum->text(), std::to_string(row.level));
        EXPECT_EQ(Unlocked(*info), row.unlocked) << "level " << row.level;
        // The panel is hidden and a frame is run, so that the next row opens it anew for its own
        // level and list.
        panels().HidePanel(UIType::LevelInfo, true);
        app().Frame();
    }
}

TEST_F(UILevelInfoTest, EachTargetGetsACellWithItsPictureAndAmountTheBearAt45By72) {
    // The targets have to be in the model before the panel opens, since its cells are made from
    // them on opening.
    model().gameTargetData.push_back(
        std::make_unique<GameTarget>(GameTargetType::Cookie, 1, 25, "Prefabs/Cookies/f0"));
    model().gameTargetData.push_back(
        std::make_unique<GameTarget>(GameTargetType::Bear, 0, 3, "Prefabs/JellyBear/jellybear"));
    UILevelInfo* info = Open(12);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->targetItemGOList.size(), 2u);
    EXPECT_FALSE(info->targetItemTemplate->activeSelf());
    // The template's picture size is the yardstick for ordinary targets. The cookie's cell has to
    // keep it, while the bear's is set to 45 by 72.
    const Vector2 templateSize = info->targetItemTemplate->transform()
                                     .Find("Image")
                                     ->gameObject()
                                     .GetComponent<RectTransform>()
                                     ->sizeDelta();
    const std::array<int, 2> amounts = {25, 3};
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject& cell = *info->targetItemGOList[i];
        // The cells have to hang under the container and stand in the order of the targets, with
        // 25 for the cookie first and 3 for the bear second.
        EXPECT_EQ(cell.transform().parent(), info->targetItemContainer.get());
        EXPECT_EQ(cell.transform().Find("Text")->gameObject().GetComponent<Text>()->text(),
                  std::to_string(amounts[i]));
        const auto* picture = cell.transform().Find("Image")->gameObject().GetComponent<Image>();
        EXPECT_TRUE(picture->sprite()) << i;
        const Vector2 size = picture->gameObject().GetComponent<RectTransform>()->sizeDelta();
        const Vector2 expected = i == 1 ? Vector2{45, 72} : templateSize;
        EXPECT_EQ(size.x, expected.x);
        EXPECT_EQ(size.y, expected.y);
    }
}

TEST_F(UILevelInfoTest, TappingAStockedSlotTwiceChoosesThenUnchoosesIt) {
    SetStocks(2, 2, 2);
    UILevelInfo* info = Open(40);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Chosen().empty());
    GameObject& bomb = Slot(*info, 1);
    // The first tap puts 1 into the list and swaps the count for the tick; the second tap takes
    // both back. A slot with no stock would open the purchase pop-up instead.
    bomb.GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(Chosen(), std::vector<int>{1});
    EXPECT_TRUE(Shown(bomb, "ImageNumber/ImageGou"));
    EXPECT_FALSE(Shown(bomb, "ImageNumber/Text"));
    bomb.GetComponent<Button>()->onClick().Invoke();
    EXPECT_TRUE(Chosen().empty());
    EXPECT_FALSE(Shown(bomb, "ImageNumber/ImageGou"));
    EXPECT_TRUE(Shown(bomb, "ImageNumber/Text"));
    EXPECT_EQ(player().GameBeforeItemBombBreaker(), 2);  // choosing spends nothing
}

TEST_F(UILevelInfoTest, CountsAndBuyMarksFollowTheStocks) {
    // The stocks cover zero, a positive number and a negative one. The negative stock has to get
    // the buy mark just like zero.
    SetStocks(0, 4, -1);
    UILevelInfo* info = Open(40);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->textColRowBreakerCount->text(), "0");
    EXPECT_EQ(info->textBombBreakerCount->text(), "4");
    EXPECT_TRUE(info->imagePlusColRow->gameObject().activeSelf());
    EXPECT_FALSE(info->imagePlusBomb->gameObject().activeSelf());
    EXPECT_TRUE(info->imagePlusRainbow->gameObject().activeSelf());
    SetStocks(1, 0, 2);
    // The stocks were changed behind the open panel's back, so the view is refreshed by hand
    // before its marks and counts are read again.
    info->RefreshView();
    EXPECT_FALSE(info->imagePlusColRow->gameObject().activeSelf());
    EXPECT_TRUE(info->imagePlusBomb->gameObject().activeSelf());
    EXPECT_EQ(info->textRainbowCount->text(), "2");
}

TEST_F(UILevelInfoTest, AnEmptySlotOffersItsBoosterAtItsPrice) {
    struct Row {
        // infoStaysOpen records a difference between the slots: offering booster 0 closes the
        // level-info panel, while 1 and 2 leave it open under the pop-up.
        int booster;
        int price;
        bool infoStaysOpen;
    };
    for (const Row row : {Row{0, 400, false}, Row{1, 500, true}, Row{2, 400, true}}) {
        // Stocks are emptied on each pass because a tap opens the pop-up only for a booster that
        // has run out.
        SetStocks(0, 0, 0);
        UILevelInfo* info = Open(40);
        ASSERT_NE(info, nullptr);
        Slot(*info, row.booster).GetComponent<Button>()->onClick().Invoke();
        app().Frame();
        UIBuyGameBeforeItem* popup = Popup();
        ASSERT_NE(popup, nullptr) << row.booster;
        EXPECT_EQ(popup->currentPropIndex, row.booster);
        EXPECT_EQ(popup->currentPropPrice, row.price);
        EXPECT_EQ(popup->imageProps->sprite(), popup->PropSprites[row.booster]);
        EXPECT_EQ(panels().GetPanel(UIType::LevelInfo) != nullptr, row.infoStaysOpen);
        // Offering a booster for sale is not choosing it, so the list has to stay empty.
        EXPECT_TRUE(Chosen().empty());
        panels().HidePanel(UIType::BuyBeforeItem, true);
        panels().HidePanel(UIType::LevelInfo, true);
        app().Frame();
    }
}

TEST_F(UILevelInfoTest, BuyingWithJustEnoughCoinsAddsThreeAndTakesThePrice) {
    SetStocks(0, 0, 0);
    // The bomb costs 500, so this balance meets the price exactly. The purchase has to go through
    // and leave 500 - 500 = 0 coins and 0 + 3 = 3 bombs.
    player().SetCoinCount(500);
    UILevelInfo* info = Open(40);
    ASSERT_NE(info, nullptr);
    Slot(*info, 1).GetComponent<Button>()->onClick().Invoke();
    app().Frame();
    UIBuyGameBeforeItem* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->btnBuy->onClick().Invoke();
    EXPECT_EQ(player().CoinCount(), 0);
    EXPECT_EQ(player().GameBeforeItemBombBreaker(), 3);
    EXPECT_EQ(popup->textCoinCount->text(), "0");
    // The same object has to be returned, which shows that the pop-up was neither closed nor built
    // again.
    EXPECT_EQ(Popup(), popup);          // stays open to buy again
    popup->btnBuy->onClick().Invoke();  // now short: nothing changes hands
    app().Frame();
    EXPECT_EQ(player().CoinCount(), 0);
    EXPECT_EQ(player().GameBeforeItemBombBreaker(), 3);
}

TEST_F(UILevelInfoTest, ShortOfCoinsOnTheMapBothPanelsCloseButInThePlaySceneThePopupStays) {
    for (const char* where : {"LevelSelect", "Play"}) {
        EnterScene(where);
        // Only the bomb is out of stock, and 499 coins are one short of its price of 500, the
        // closest balance that must be refused.
        SetStocks(5, 0, 5);
        player().SetCoinCount(499);
        UILevelInfo* info = Open(40);
        ASSERT_NE(info, nullptr);
        Slot(*info, 1).GetComponent<Button>()->onClick().Invoke();
        app().Frame();
        ASSERT_NE(Popup(), nullptr);
        Popup()->btnBuy->onClick().Invoke();
        app().Frame();
        const bool onMap = std::string(where) == "LevelSelect";
        // Comparing the null test with onMap checks both directions at once: gone on the map,
        // still open in the play scene.
        EXPECT_EQ(Popup() == nullptr, onMap) << where;
        EXPECT_EQ(panels().GetPanel(UIType::LevelInfo) == nullptr, onMap) << where;
        EXPECT_EQ(player().CoinCount(), 499);
        EXPECT_EQ(player().GameBeforeItemBombBreaker(), 0);
    }
}

TEST_F(UILevelInfoTest, ClosingThePopupReopensNothingWhenTheInfoIsOpenAndGoesAtOnce) {
    SetStocks(0, 0, 0);
    UILevelInfo* info = Open(40);
    ASSERT_NE(info, nullptr);
    Slot(*info, 2).GetComponent<Button>()->onClick().Invoke();
    app().Frame();
    ASSERT_NE(Popup(), nullptr);
    Popup()->btnClose->onClick().Invoke();
    // No frame has run since the click, so the registry has to let go of the pop-up at once. The
    // object itself is looked for one frame later.
    EXPECT_EQ(Popup(), nullptr);
    // The address is compared with the panel opened earlier, so a closed and reopened one would
    // not do.
    EXPECT_EQ(panels().GetPanel(UIType::LevelInfo), &info->gameObject());
    app().Frame();
    EXPECT_EQ(GameObject::FindObjectOfType<UIBuyGameBeforeItem>(true), nullptr);
}

TEST_F(UILevelInfoTest, PlayLoadsTheLevelWithTheChoicesLeftForTheBoard) {
    SetStocks(3, 3, 3);
    UILevelInfo* info = Open(7);
    ASSERT_NE(info, nullptr);
    Slot(*info, 0).GetComponent<Button>()->onClick().Invoke();
    // The button is disabled within the click itself, which keeps a second press from starting the
    // level again while the load is pending.
    info->btnPlay->onClick().Invoke();
    EXPECT_FALSE(info->btnPlay->interactable());
    EXPECT_EQ(player().lastPlayedLevelNumber, 7);
    EXPECT_TRUE(LoadingManager::Instance().pending());
    app().RunFrames(App::kFramesPerSecond);
    EXPECT_EQ(scene(), "Play");
    EXPECT_EQ(Chosen(), std::vector<int>{0});
    // The choice of booster 0 travels to the board in the player's list, and the stock is still 3
    // after the scene has changed. Starting a level does not pay for the choice.
    EXPECT_EQ(player().GameBeforeItemColRowBreaker(), 3);
}

TEST_F(UILevelInfoTest, WithoutLivesNeitherButtonStartsTheLevel) {
    // The lives are taken away before the panel opens, and both ways of starting are then tried on
    // the same panel.
    player().SetLifeAmount(0);
    UILevelInfo* info = Open(7);
    ASSERT_NE(info, nullptr);
    info->btnPlay->onClick().Invoke();
    info->btnWatchVideo->onClick().Invoke();
    EXPECT_FALSE(LoadingManager::Instance().pending());
    // The video button may not hand out its booster either when the level cannot start.
    EXPECT_TRUE(Chosen().empty());
    EXPECT_TRUE(info->btnPlay->interactable());
    EXPECT_EQ(panels().GetPanel(UIType::LevelInfo), &info->gameObject());
    app().RunFrames(App::kFramesPerSecond);
    EXPECT_EQ(scene(), "LevelSelect");
}

TEST(UILevelInfoVideoBooster, TheDrawPicksMostlyTheLineBreaker) {
    struct Row {
        int draw;
        int booster;
    };
    // The rows sit on both ends of each range: 0 to 69 gives booster 0, 70 to 89 gives 1, and 90
    // to 99 gives 2. With even draws over 0 to 99 that is 70, 20 and 10 percent.
    for (const Row row : {Row{0, 0}, Row{69, 0}, Row{70, 1}, Row{89, 1}, Row{90, 2}, Row{99, 2}}) {
        EXPECT_EQ(UILevelInfo::VideoBooster(row.draw), row.booster) << row.draw;
    }
}

TEST_F(UILevelInfoTest, TheVideoButtonGivesAFreeBoosterThatIsNotChargedAndStarts) {
    SetStocks(0, 0, 0);
    // A seeded generator makes the draw repeatable. The test does not pin which booster comes out,
    // just that the same one is recorded as chosen and as free.
    Random seeded(7);
    Random::SetGlobal(&seeded);
    // The level's list is empty and level 3 is below 35, so the three slots are locked and the
    // gift cannot come from a tap.
    UILevelInfo* info = Open(3, {});
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->btnWatchVideo->gameObject().activeSelf());
    info->btnWatchVideo->onClick().Invoke();
    // The generator is a local object, so the global pointer to it is cleared as soon as the draw
    // has been made.
    Random::SetGlobal(nullptr);
    ASSERT_EQ(Chosen().size(), 1u);
    const int gift = Chosen().front();
    EXPECT_EQ(player().tempData.freeMagicList, std::vector<int>{gift});
    EXPECT_EQ(player().tempData.StockToSpend(gift, 0), 0);
    // The tag tells which offer asked for the video, so it has to be the level-info panel's own.
    EXPECT_EQ(AndroidSDKManager::Instance()->indexads, UILevelInfo::kVideoTag);
    EXPECT_TRUE(LoadingManager::Instance().pending());
}

TEST(GamePlayTempDataSpend, GiftsAreFreeAndNoStockGoesBelowZero) {
    struct Row {
        std::vector<int> chosen;
        std::vector<int> free;
        int booster;
        int stock;
        int spent;
    };
    // What is spent is the times chosen minus the times given free, limited by the stock and not
    // below zero. Two picks with one gift and a stock of 3 cost 2 - 1 = 1, two picks with a stock
    // of 1 cost 1, and a stock of -4 costs 0.
    const Row rows[] = {
        {{0}, {}, 0, 3, 1}, {{0, 0}, {0}, 0, 3, 1}, {{0}, {0}, 0, 3, 0},   {{1, 1}, {}, 1, 1, 1},
        {{2}, {}, 2, 0, 0}, {{2}, {}, 2, -4, 0},    {{0, 1}, {}, 2, 5, 0},
    };
    for (const Row& row : rows) {
        GamePlayTempData data;
        data.magicSelectList = row.chosen;
        data.freeMagicList = row.free;
        EXPECT_EQ(data.StockToSpend(row.booster, row.stock), row.spent);
    }
}

TEST_F(UILevelInfoTest, ClosingOnTheMapOnlyClosesAndInThePlaySceneGoesToTheMap) {
    for (const char* where : {"LevelSelect", "Play"}) {
        EnterScene(where);
        SetStocks(2, 2, 2);
        UILevelInfo* info = Open(40);
        ASSERT_NE(info, nullptr);
        Slot(*info, 2).GetComponent<Button>()->onClick().Invoke();
        // The reference turns false once the object is destroyed, which makes it fit for watching
        // the panel go; a plain pointer would dangle.
        const Ref<GameObject> object(&info->gameObject());
        info->btnClose->onClick().Invoke();
        // The registry forgets the panel at once, though its object lives on for about half a
        // second.
        EXPECT_EQ(panels().GetPanel(UIType::LevelInfo), nullptr);
        // The two checks bracket the half second: two frames before it the object still exists,
        // and two frames after it the object is gone. At 60 frames a second that would be frames
        // 28 and 32.
        app().RunFrames(App::kFramesPerSecond / 2 - 2);
        EXPECT_TRUE(object) << where;
        app().RunFrames(4);
        EXPECT_FALSE(object) << where;
        // Closing drops the choice of booster 2 made above, so it cannot carry over into a later
        // level.
        EXPECT_TRUE(Chosen().empty());
        // Another second leaves time for the change of scene from the play scene. On the map the
        // scene has to be the same as before.
        app().RunFrames(App::kFramesPerSecond);
        EXPECT_EQ(scene(), "LevelSelect") << where;
    }
}

}  // namespace
}  // namespace crumble::test
