/*
 * Checks the level map: the road's geometry, the level buttons, the scene controller's daily
 * reward and next-level steps, the lives bar and the bottom tabs. The two road tests call static
 * functions and need no app. The others build small object trees by hand over one fixture, set the
 * player data, the preferences and a fixed clock, run frames, and then read the widgets, the panel
 * registry and the level model. Time moves on when a test sets the clock again, so the waits of
 * the lives bar are exact to the second.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "level/ConfigReader.h"
#include "level/LevelLoader.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/sys/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/InitScript.h"
#include "support/TempFolder.h"
#include "ui/framework/ExToggle.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/LevelSelectSceneController.h"
#include "ui/menus/UIBarLife.h"
#include "ui/menus/UIBottomLevelSelect.h"
#include "ui/menus/UILevelItem3.h"
#include "ui/menus/UISelectLevel.h"

namespace crumble::test {
namespace {

// Year and month are fixed, so tests differ in day and time alone; the fixture's "now" is noon on
// day 10.
DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return DateTime::FromParts(2026, 3, day, hour, minute, second).value();
}

// 300 levels in rows of four make 75 rows, and the expected values fit 1 - (row - 3) / 73, held at
// 1 for the first three rows. Level 13 is in row 4, giving 1 - 1/73 = 0.9863; level 100 is in row
// 25, giving 1 - 22/73 = 0.69863; levels 297 to 300 share row 75 and 1 - 72/73 = 0.0137.
TEST(LevelMapRoad, TheRoadScrollsToTheRowOfTheProgress) {
    struct Case {
        int progress;
        float position;
    };
    for (const Case c : {Case{1, 1.0f}, Case{12, 1.0f}, Case{13, 0.9863f}, Case{16, 0.9863f},
                         Case{100, 0.69863f}, Case{297, 0.0137f}, Case{300, 0.0137f}}) {
        EXPECT_NEAR(UISelectLevel::ScrollPositionFor(300, c.progress), c.position, 1e-4)
            << c.progress;
    }
}

TEST(LevelMapRoad, RowsOfFourWindBackAndForthFromTheTop) {
    const Vector2 first = UISelectLevel::ButtonPosition(1);
    const Vector2 fourth = UISelectLevel::ButtonPosition(4);
    const Vector2 fifth = UISelectLevel::ButtonPosition(5);
    const Vector2 eighth = UISelectLevel::ButtonPosition(8);
    EXPECT_LT(first.x, fourth.x);
    EXPECT_FLOAT_EQ(first.y, fourth.y);
    EXPECT_FLOAT_EQ(fifth.x, fourth.x);  // the second row starts where the first ended
    // y falls going down the road, so a later row has the smaller value.
    EXPECT_LT(fifth.y, fourth.y);
    EXPECT_FLOAT_EQ(eighth.x, first.x);
    // The y of a button is negative, hence the sign change: the road must reach deeper than its
    // last button.
    EXPECT_GT(UISelectLevel::RoadHeight(300), -UISelectLevel::ButtonPosition(300).y);
}

// The map's pieces over a player of their own: a data folder with the save and
// the preferences, the panel registry and its canvas, and the level model.
class LevelMapTest : public MenuFixture {
protected:
    LevelMapTest() {
        // The clock is static state, set before the app starts and cleared in the destructor so
        // that the next test does not inherit it.
        DateTime::SetNowForTests(At(10, 12));
        // Panels need a resource to be opened from; a bare named object is enough, because the
        // tests ask whether a panel exists and not what it holds.
        Write("Prefabs/UI/PanelLevelInfo.json", R"({"name": "PanelLevelInfo"})");
        Write("Prefabs/UI/PanelBuyLife.json", R"({"name": "PanelBuyLife"})");
        Write("Prefabs/UI/PanelDailyReward.json", R"({"name": "PanelDailyReward"})");
        Write("Prefabs/UI/PanelStore.json", R"({"name": "PanelStore"})");
        Write("Prefabs/UI/PanelRank.json", R"({"name": "PanelRank"})");
        CopyShipped("Levels");
        StartApp();
        // Replaces nothing in the base fixture: this is the store that Prefs::Instance() and the
        // InitScript calls below work on.
        prefs_.emplace(Files(prefsFolder_.path()));
        registry_ = GameObject::Create("UIManager")->AddComponent<UIManager>();
        GameObject::Create(std::string(UIManager::kCanvasName));
        model_ = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    ~LevelMapTest() override { DateTime::ClearNowForTests(); }

    UIManager& registry() { return *registry_; }
    LevelLoader& model() { return *model_; }

    // A level button as its template makes it, set to `level`.
    UILevelItem3& Button(int level) {
        GameObject* root = GameObject::Create("LevelItem");
        // Inactive while it is put together, so that the item wakes with its children in place.
        // The tests read fields such as imageStar1 that nobody assigns here, so the names of the
        // children matter.
        root->SetActive(false);
        // Qualified because the fixture's own Button function hides the class name.
        root->AddComponent<crumble::Button>();
        GameObject::Create("Image", &root->transform())->AddComponent<Image>();
        GameObject::Create("Text", &root->transform())->AddComponent<Text>();
        for (const char* part : {"ImageStar1", "ImageStar2", "ImageStar3", "ImageStarBG1",
                                 "ImageStarBG2", "ImageStarBG3"}) {
            GameObject::Create(part, &root->transform())->AddComponent<Image>();
        }
        UILevelItem3* item = root->AddComponent<UILevelItem3>();
        root->SetActive(true);
        item->Set(level);
        app().Frame();
        return *item;
    }
    // Reads the image's own active flag, which does not depend on whether its parents are active.
    static bool Shown(const Ref<Image>& image) { return image->gameObject().activeSelf(); }
    static void Click(UILevelItem3& item) {
        item.GetComponent<crumble::Button>()->onClick().Invoke();
    }

private:
    // Declared before prefs_, so the folder is removed after the preferences that use it.
    TempFolder prefsFolder_;
    std::optional<Prefs> prefs_;
    UIManager* registry_ = nullptr;
    LevelLoader* model_ = nullptr;
};

TEST_F(LevelMapTest, AButtonShowsItsNumberAndBestStarsOnceReached) {
    player().SetLevelProgress(4);
    // Level n reads entry n - 1: level 2 has one star, and level 4 is reached but has no entry,
    // which counts as no stars.
    player().SetLevelStarList(std::vector<int>{3, 1, 0});
    struct Case {
        int level;
        bool locked;
        std::vector<bool> stars;
        bool slots;
    };
    const Case cases[] = {
        {1, false, {true, true, true}, true},     {2, false, {true, false, false}, true},
        {3, false, {false, false, false}, false},  // played, no star yet
        {4, false, {false, false, false}, false},  // beyond the list: no stars
        {5, true, {false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UILevelItem3& item = Button(c.level);
        EXPECT_EQ(item.isLock, c.locked);
        // The number is written for a locked level too; it is the text's object that is hidden.
        EXPECT_EQ(item.txtLevel->text(), std::to_string(c.level));
        EXPECT_EQ(item.txtLevel->gameObject().activeSelf(), !c.locked);
        EXPECT_EQ(Shown(item.imageLevelOpen), !c.locked);
        EXPECT_EQ(Shown(item.imageStar1), c.stars[0]);
        EXPECT_EQ(Shown(item.imageStar2), c.stars[1]);
        EXPECT_EQ(Shown(item.imageStar3), c.stars[2]);
        // The empty slots appear with the first star: level 2 shows them for its single star,
        // level 3 with none does not.
        EXPECT_EQ(Shown(item.imageLevelStarBGs[0]), c.slots);
    }
}

TEST_F(LevelMapTest, AClickOpensTheLevelInfoOrTheLifeShopOrNothing) {
    player().SetLevelProgress(3);
    Click(Button(5));  // locked
    EXPECT_EQ(registry().GetPanel(UIType::LevelInfo), nullptr);

    Click(Button(2));
    EXPECT_EQ(model().level, 2);
    EXPECT_NE(registry().GetPanel(UIType::LevelInfo), nullptr);
    // Closed here so that the check after the next click can tell that no new level info was
    // opened.
    registry().HidePanel(UIType::LevelInfo, true);

    player().SetLifeAmount(0);
    Click(Button(3));
    EXPECT_NE(registry().GetPanel(UIType::BuyLife), nullptr);
    EXPECT_EQ(registry().GetPanel(UIType::LevelInfo), nullptr);
    // Still the level of the earlier click: with no lives left, the click on 3 must not change the
    // model.
    EXPECT_EQ(model().level, 2);
}

TEST_F(LevelMapTest, ALevelWhoseFileIsMissingIsToldAndOpensNothing) {
    // Every level ships a file: this one's goes missing.
    const std::string missing = ConfigReader::ScreenPath(299, false);
    // Fails for the one path and passes the rest on to the normal loader, so other levels still
    // load.
    model().textLoader = [missing](const std::string& path) -> std::optional<std::string> {
        if (path == missing) return std::nullopt;
        return ConfigReader::LoadResourceText(path);
    };
    // Level 299 has to be unlocked, or the click would stop at the lock and the missing file would
    // not be reached.
    player().SetLevelProgress(300);
    Click(Button(299));
    EXPECT_EQ(registry().GetPanel(UIType::LevelInfo), nullptr);
    EXPECT_EQ(log().Errors({"level map", "level 299"}), 1) << log().All();
}

// The reward day moves on by one at the first visit of a day, even after a gap, and wraps from 7
// to 1. The streak starts at 4 in each case: it becomes 5 if yesterday was marked and 0 if not.
TEST_F(LevelMapTest, TheFirstVisitOfADayCountsTheRewardDayAndTheLoginStreak) {
    struct Case {
        const char* what;
        bool yesterdayMarked;
        int rewardDaysBefore;
        int rewardDaysAfter;
        int streakAfter;
    };
    for (const Case& c :
         {Case{"after yesterday", true, 2, 3, 5}, Case{"after a gap", false, 2, 3, 0},
          Case{"the seventh day", true, 7, 1, 5}}) {
        SCOPED_TRACE(c.what);
        // Clears the streak and today's mark left by the case before; with the mark still there,
        // the visit would count as a second one.
        Prefs::Instance().DeleteAll();
        for (int i = 0; i < 4; ++i) InitScript::AddContinuousLoginDays();
        if (c.yesterdayMarked) InitScript::SetLaunchGameSomeday(DateTime::Now().AddDays(-1));
        player().SetDailyRewardDays(c.rewardDaysBefore);
        registry().HidePanel(UIType::DailyReward, true);
        GameObject::Create("Controller")->AddComponent<LevelSelectSceneController>();
        app().Frame();
        EXPECT_EQ(player().DailyRewardDays(), c.rewardDaysAfter);
        EXPECT_EQ(InitScript::GetContinuousLoginDays(), c.streakAfter);
        EXPECT_NE(registry().GetPanel(UIType::DailyReward), nullptr);
        // A second visit the same day changes nothing.
        registry().HidePanel(UIType::DailyReward, true);
        GameObject::Create("Controller")->AddComponent<LevelSelectSceneController>();
        app().Frame();
        EXPECT_EQ(player().DailyRewardDays(), c.rewardDaysAfter);
        EXPECT_EQ(InitScript::GetContinuousLoginDays(), c.streakAfter);
        EXPECT_EQ(registry().GetPanel(UIType::DailyReward), nullptr);
    }
}

TEST_F(LevelMapTest, BackFromAWinTheNextLevelOpensUpToTheProgress) {
    // Marks today as already visited, which keeps the daily reward out of this test.
    InitScript::SetLaunchGameSomeday(DateTime::Now());
    struct Case {
        int won;
        int progress;
        int opened;  // 0: no panel
    };
    // The level after the one won is opened, not the one at the progress: winning 2 with progress
    // 6 opens 3. After 300 there is no next level, so the model stays put.
    for (const Case c : {Case{3, 4, 4}, Case{2, 6, 3}, Case{300, 300, 0}}) {
        SCOPED_TRACE(c.won);
        registry().HidePanel(UIType::LevelInfo, true);
        player().SetLevelProgress(c.progress);
        model().level = c.won;
        auto* controller =
            GameObject::Create("Controller")->AddComponent<LevelSelectSceneController>();
        // Set after the component is added and before the first frame, which is when the
        // controller acts on it.
        controller->win = true;
        app().Frame();
        // The flag is used up, so later frames do not open the panel again.
        EXPECT_FALSE(controller->win);
        if (c.opened == 0) {
            EXPECT_EQ(registry().GetPanel(UIType::LevelInfo), nullptr);
            EXPECT_EQ(model().level, c.won);
        } else {
            EXPECT_EQ(model().level, c.opened);
            EXPECT_NE(registry().GetPanel(UIType::LevelInfo), nullptr);
        }
    }
}

class LivesBarTest : public LevelMapTest {
protected:
    UIBarLife& MakeBar() {
        GameObject* root = GameObject::Create("Life");
        // Inactive until the images exist and both text fields are assigned, so that the bar does
        // not wake half built.
        root->SetActive(false);
        GameObject::Create("ImageInfinite", &root->transform())->AddComponent<Image>();
        GameObject::Create("ImageInfiniteTimer", &root->transform())->AddComponent<Image>();
        UIBarLife* bar = root->AddComponent<UIBarLife>();
        bar->textLife = GameObject::Create("Count", &root->transform())->AddComponent<Text>();
        bar->textTimer = GameObject::Create("Timer", &root->transform())->AddComponent<Text>();
        root->SetActive(true);
        return *bar;
    }
};

// A life is due after more than 1800 s. From 11:50 to 12:00 is 600 s, leaving 20:00; at 12:20 the
// timer reads 00:00 but no life is given; at 1801 s it comes.
TEST_F(LivesBarTest, TheTimerCountsToTheNextLifeWhichComesJustAfterHalfAnHour) {
    player().SetLifeAmount(0);
    player().SetLastLifeDownTime(At(10, 11, 50).ToString());  // ten minutes ago
    UIBarLife& bar = MakeBar();
    app().Frame();
    EXPECT_EQ(bar.textLife->text(), "0");
    EXPECT_EQ(bar.textTimer->text(), "20:00");
    DateTime::SetNowForTests(At(10, 12, 20));  // exactly 1800 s
    app().Frame();
    EXPECT_EQ(bar.textTimer->text(), "00:00");
    EXPECT_EQ(player().LifeAmount(), 0);
    DateTime::SetNowForTests(At(10, 12, 20, 1));
    app().Frame();
    EXPECT_EQ(player().LifeAmount(), 1);
    EXPECT_EQ(bar.textLife->text(), "1");
}

// An hour is two periods. The first frame gives one life and moves the mark from 11:00 to 11:30;
// the remaining 1800 s is not yet more than a period, so the next life needs one more second.
TEST_F(LivesBarTest, MissedLivesComeBackOneAFrameUntilFull) {
    player().SetLifeAmount(3);
    player().SetLastLifeDownTime(At(10, 11, 0).ToString());  // an hour ago
    UIBarLife& bar = MakeBar();
    app().Frame();
    EXPECT_EQ(player().LifeAmount(), 4);  // the clock moved on by one period: due now
    DateTime::SetNowForTests(At(10, 12, 0, 1));
    app().RunFrames(3);
    EXPECT_EQ(player().LifeAmount(), 5);
    EXPECT_EQ(bar.textTimer->text(), UIBarLife::kFull);
    EXPECT_EQ(bar.textLife->text(), "5");
}

TEST_F(LivesBarTest, UnlimitedLivesShowTheirCountdownAndTheCountReturnsAfter) {
    // This is 183900 s. From a day upwards the text has days, hours and bare minutes; below that
    // it is a clock, and a negative rest shows as zero.
    EXPECT_EQ(UIBarLife::UnlimitedCountdown(((2 * 24 + 3) * 60 + 5) * 60), "2d 3h 5");
    EXPECT_EQ(UIBarLife::UnlimitedCountdown(45 * 60), "00:45:00");
    EXPECT_EQ(UIBarLife::UnlimitedCountdown(-5), "00:00:00");
    // The argument is in hours: at noon the bar shows 01:00:00, and one second past 13:00 the
    // count is back.
    InitScript::SetInfiniteLifeTime(1);
    UIBarLife& bar = MakeBar();
    app().Frame();
    EXPECT_EQ(bar.textTimer->text(), "01:00:00");
    EXPECT_FALSE(bar.textLife->gameObject().activeSelf());
    EXPECT_TRUE(bar.imageInfinite->gameObject().activeSelf());
    DateTime::SetNowForTests(At(10, 13, 0, 1));
    bar.RefreshView();
    EXPECT_TRUE(bar.textLife->gameObject().activeSelf());
    EXPECT_FALSE(bar.imageInfinite->gameObject().activeSelf());
}

TEST_F(LevelMapTest, TabsOpenTheirPanelAndClosePreviousOnes) {
    GameObject* bar = GameObject::Create("BottomBar");
    bar->SetActive(false);
    UIBottomLevelSelect* tabs = bar->AddComponent<UIBottomLevelSelect>();
    for (int i = 0; i < 3; ++i) {
        GameObject* tab = GameObject::Create("Tab", &bar->transform());
        GameObject::Create("ToggleOn", &tab->transform());
        GameObject::Create("ToggleOff", &tab->transform());
        tab->AddComponent<crumble::Button>();
        tabs->toggles[i] = tab->AddComponent<ExToggle>();
    }
    // Activated once all three toggles are filled in, since the bar connects their buttons itself:
    // the click below works without any wiring here.
    bar->SetActive(true);
    tabs->OnToggleClick(UIBottomLevelSelect::kMapTab);  // the selected tab: nothing
    EXPECT_EQ(registry().GetPanel(UIType::Store), nullptr);
    tabs->toggles[0]->GetComponent<crumble::Button>()->onClick().Invoke();
    EXPECT_NE(registry().GetPanel(UIType::Store), nullptr);
    EXPECT_TRUE(tabs->toggles[0]->isOn);
    EXPECT_FALSE(tabs->toggles[1]->isOn);
    tabs->OnToggleClick(UIBottomLevelSelect::kRankTab);
    EXPECT_EQ(registry().GetPanel(UIType::Store), nullptr);
    EXPECT_NE(registry().GetPanel(UIType::Rank), nullptr);
    // The map tab has no panel of its own, so choosing it just closes the one that is open.
    tabs->OnToggleClick(UIBottomLevelSelect::kMapTab);
    EXPECT_EQ(registry().GetPanel(UIType::Rank), nullptr);
    EXPECT_EQ(tabs->currentToogleIndex, UIBottomLevelSelect::kMapTab);
}

}  // namespace
}  // namespace crumble::test
