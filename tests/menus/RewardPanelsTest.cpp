/*
 * Covers the daily calendar, which pays a day's reward, and the summary, which shows what was
 * received. The reward table is checked by itself, then through the calendar's close and video
 * buttons by comparing the stocks before and after. The first-visit test opens the calendar from
 * the map's controller, with a fixed clock and preferences in a temporary folder. The summary
 * tests fill the panel with SetItem and then run a frame, in which the cells are built, before
 * they read texts and pictures.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MetaPanelsFixture.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/sys/DateTime.h"
#include "services/InitScript.h"
#include "support/TempFolder.h"
#include "ui/menus/LevelSelectSceneController.h"
#include "ui/menus/UIDailyReward.h"
#include "ui/menus/UIDailyRewardItem.h"
#include "ui/menus/UIVideoReward.h"

namespace crumble::test {
namespace {

TEST(DailyRewardTable, EachDayPaysItsRewardAndTheVideoDoublesIt) {
    struct Case {
        int day;
        DailyRewardGrant closing, video;
    };
    // The video column is twice the closing one, so day 7 goes from 2 of each tool to 4. A day
    // outside 1 to 7 gives an empty grant, which pays nothing even when doubled.
    const Case cases[] = {
        {1, {10, 0, 0, 0}, {20, 0, 0, 0}},
        {2, {0, 1, 0, 0}, {0, 2, 0, 0}},
        {3, {30, 0, 0, 0}, {60, 0, 0, 0}},
        {4, {0, 0, 1, 0}, {0, 0, 2, 0}},
        {5, {50, 0, 0, 0}, {100, 0, 0, 0}},
        {6, {100, 0, 0, 0}, {200, 0, 0, 0}},
        {7, {0, 2, 2, 2}, {0, 4, 4, 4}},
        {0, {}, {}},
        {8, {}, {}},
        {-3, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIDailyReward::RewardOf(c.day, false), c.closing) << c.day;
        EXPECT_EQ(UIDailyReward::RewardOf(c.day, true), c.video) << c.day;
    }
}

class DailyRewardTest : public MetaPanelsFixture {
protected:
    UIDailyReward* OpenOnDay(int day) {
        player().gameData.dailyRewardDays = day;  // any value, as a damaged record may hold
        return Open<UIDailyReward>(UIType::DailyReward);
    }
    struct Stocks {
        int coins, hammers, bombs, tools;
        // Comparing all four stocks makes a case fail on a gain it did not list, not just on a
        // missing one.
        bool operator==(const Stocks&) const = default;
    };
    static Stocks Now() {
        return {player().CoinCount(), player().SingleBoosterCount(), player().BombBoosterCount(),
                player().SameBoosterCount()};
    }
};

TEST_F(DailyRewardTest, ClosingPaysTheDayAndTheVideoPaysTwiceAndNothingMoreLater) {
    struct Case {
        int day;
        bool video;
        Stocks gained;
    };
    // The cases share one player, so the stocks grow from row to row and only the differences are
    // compared. Day 9 is beyond the calendar and must pay nothing.
    const Case cases[] = {
        {3, false, {30, 0, 0, 0}}, {3, true, {60, 0, 0, 0}}, {7, true, {0, 4, 4, 4}},
        {7, false, {0, 2, 2, 2}},  {2, true, {0, 2, 0, 0}},  {9, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + (c.video ? " video" : " closed"));
        // Read before the panel opens, so that a payment made by the opening itself would count
        // too.
        const Stocks before = Now();
        UIDailyReward* panel = OpenOnDay(c.day);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->btnAD && panel->btnClose);
        (c.video ? panel->btnAD : panel->btnClose)->onClick().Invoke();
        // No frame has run since the press: the panel must leave the registry within the press
        // itself.
        EXPECT_FALSE(IsOpen(UIType::DailyReward));
        RunSeconds(2);  // the video's completion comes and goes
        const Stocks after = Now();
        EXPECT_EQ((Stocks{after.coins - before.coins, after.hammers - before.hammers,
                          after.bombs - before.bombs, after.tools - before.tools}),
                  c.gained);
    }
}

TEST_F(DailyRewardTest, TheCalendarTicksTheDaysSoFarAndTodayGlows) {
    UIDailyReward* panel = OpenOnDay(4);
    ASSERT_NE(panel, nullptr);
    for (int day = 1; day <= 7; ++day) {
        // Days count from 1 and cells from 0, so day 4 is items[3]. With day 4 as today, cells 1
        // to 4 are ticked, 5 to 7 keep their cover, and only cell 4 glows.
        const auto& cell = panel->items[static_cast<std::size_t>(day - 1)];
        ASSERT_TRUE(cell) << day;
        EXPECT_EQ(cell->imageComplete->activeSelf(), day <= 4) << day;
        EXPECT_EQ(cell->imageFG->activeSelf(), day > 4) << day;
        EXPECT_EQ(cell->effect_glow->activeSelf(), day == 4) << day;
    }
}

// Escape and the close button in one frame: the day is paid once.
TEST_F(DailyRewardTest, ClosingTwiceStillPaysOnce) {
    UIDailyReward* panel = OpenOnDay(1);
    ASSERT_NE(panel, nullptr);
    panel->OnClose();
    panel->OnClose();
    app().Frame();
    // The starting 1000 plus 10 for day 1; a second payment would give 1020.
    EXPECT_EQ(player().CoinCount(), 1010);
}

using DailyRewardWithoutVideosTest = MetaPanelsWithoutVideosFixture;

TEST_F(DailyRewardWithoutVideosTest, WithoutAVideoOnlyTheCloseButtonShowsInItsPlace) {
    player().SetDailyRewardDays(1);
    UIDailyReward* panel = Open<UIDailyReward>(UIType::DailyReward);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->btnAD->gameObject().activeSelf());
    // Without the video button, the close button must stand on the mark set aside for that case.
    EXPECT_NEAR(Vector3::Distance(panel->btnClose->transform().position(),
                                  panel->transNoADPosition->position()),
                0, 1e-3);
}

// The map's first visit of a day opens the calendar on the new day.
class FirstVisitTest : public MetaPanelsFixture {
protected:
    // The clock and the preferences must be in place before a controller is created, since its
    // first visit depends on the day.
    FirstVisitTest() {
        DateTime::SetNowForTests(DateTime::FromParts(2026, 3, 10, 12, 0, 0).value());
        prefs_.emplace(Files(prefsFolder_.path()));
    }
    // The clock override is static and would otherwise stay in force for the tests that run later
    // in this process.
    ~FirstVisitTest() override { DateTime::ClearNowForTests(); }

private:
    // Declared before prefs_, so it is destroyed after it and the folder outlives the preferences
    // that use it.
    TempFolder prefsFolder_;
    // Optional, so that it can be built in the constructor's body, after the clock is fixed.
    std::optional<Prefs> prefs_;
};

TEST_F(FirstVisitTest, TheFirstVisitOfTheDayOpensTheDailyRewardOnce) {
    // Two days are behind the player, so this visit counts as day 3, and closing pays its 30
    // coins: 1000 + 30 = 1030.
    player().SetDailyRewardDays(2);
    GameObject::Create("Controller")->AddComponent<LevelSelectSceneController>();
    app().Frame();
    auto* panel = Opened<UIDailyReward>(UIType::DailyReward);
    ASSERT_NE(panel, nullptr);
    app().Frame();
    EXPECT_EQ(panel->days, 3);
    panel->OnClose();
    app().Frame();
    EXPECT_EQ(player().CoinCount(), 1030);
    // A new controller stands for a second visit on the same day, which must not open the calendar
    // again.
    GameObject::Create("Controller")->AddComponent<LevelSelectSceneController>();
    app().Frame();
    EXPECT_FALSE(IsOpen(UIType::DailyReward));
    EXPECT_EQ(log().ErrorCount(), 0) << log().All();
}

class VideoRewardTest : public MetaPanelsFixture {
protected:
    UIVideoReward* Summary(const UIVideoReward::Rewards& rewards) {
        GameObject* object = panels().ShowAndGetPanel(UIType::VideoReward);
        auto* summary = object == nullptr ? nullptr : object->GetComponent<UIVideoReward>();
        if (summary == nullptr) ADD_FAILURE() << "no reward summary";
        if (summary == nullptr) return nullptr;
        // The items go in before the frame runs, because the cells are built from them in it. A
        // refused item is not reported here; it shows up as a missing cell.
        for (const auto& [type, amount] : rewards) (void)summary->SetItem(type, amount);
        app().Frame();
        return summary;
    }
    static std::shared_ptr<Sprite> CellPicture(const UIVideoReward& summary, int cell) {
        const Transform* grid = summary.grid.get();
        return Part<Image>(grid->GetChild(cell)->gameObject(), "Image").sprite();
    }
    // Null when the kind has no entry. Callers check for that separately, since two null pictures
    // would compare equal.
    static std::shared_ptr<Sprite> PictureOf(const UIVideoReward& summary, VideoRewardType type) {
        for (const VideoRewardItem& item : summary.videoRewardItems) {
            if (item.type == type) return item.sprite;
        }
        return nullptr;
    }
};

TEST_F(VideoRewardTest, EachRewardGetsACellWithItsPictureAndAmount) {
    using T = VideoRewardType;
    struct Case {
        UIVideoReward::Rewards rewards;
        std::vector<std::string> cells;
    };
    // An InfiniteLife amount is a number of hours, shown as 24h, and -1 shows the infinity sign.
    // Other kinds show a count such as x3. An empty list opens a summary without cells.
    const Case cases[] = {
        {{{T::BeforeBomb, 3}}, {"x3"}},
        {{{T::InfiniteLife, -1}}, {"\u221E"}},
        {{{T::InfiniteLife, 24}}, {"24h"}},
        {{{T::Coin, 30}, {T::Hammer, 2}, {T::Same, 1}}, {"x30", "x2", "x1"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        UIVideoReward* summary = Summary(c.rewards);
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(SummaryCells(), c.cells);
        for (std::size_t i = 0; i < c.rewards.size(); ++i) {
            EXPECT_EQ(CellPicture(*summary, static_cast<int>(i)),
                      PictureOf(*summary, c.rewards[i].first));
            EXPECT_TRUE(PictureOf(*summary, c.rewards[i].first));
        }
        // Each case needs a fresh summary, since items left from the last one would add cells or
        // block a kind already present.
        panels().HidePanel(UIType::VideoReward, true);
        app().Frame();
    }
}

TEST_F(VideoRewardTest, ASecondLineOfAKindIsRefusedAndAKindWithoutAPictureIsSkipped) {
    GameObject* object = panels().ShowAndGetPanel(UIType::VideoReward);
    ASSERT_NE(object, nullptr);
    auto* summary = object->GetComponent<UIVideoReward>();
    EXPECT_TRUE(summary->SetItem(VideoRewardType::Coin, 30));
    // The first amount stands: the cell shows x30, neither x100 nor a sum.
    EXPECT_FALSE(summary->SetItem(VideoRewardType::Coin, 100));
    summary->videoRewardItems.erase(summary->videoRewardItems.begin() +
                                    1);  // no picture for kind 1
    // SetItem accepts the kind although its picture is gone; the line is left out only when the
    // cells are built.
    EXPECT_TRUE(summary->SetItem(VideoRewardType::BeforeColRow, 2));
    app().Frame();
    EXPECT_EQ(SummaryCells(), std::vector<std::string>{"x30"});
    EXPECT_EQ(log().ErrorCount(), 1);
}

TEST_F(VideoRewardTest, TheHideAlwaysEndsThePanel) {
    UIVideoReward* summary = Summary({{VideoRewardType::Coin, 30}});
    ASSERT_NE(summary, nullptr);
    summary->OnClose();
    EXPECT_TRUE(IsOpen(UIType::VideoReward));  // registered while it animates out
    RunSeconds(0.3);  // the hide animation's end event, well before the fallback
    EXPECT_FALSE(IsOpen(UIType::VideoReward));
    // Without its animator the panel still goes, at once.
    summary = Summary({{VideoRewardType::Coin, 30}});
    ASSERT_NE(summary, nullptr);
    // Without an animator no end event can come, so closing has to remove the panel without
    // waiting for one.
    summary->mAnimator.reset();
    summary->OnClose();
    app().Frame();
    EXPECT_FALSE(IsOpen(UIType::VideoReward));
    EXPECT_EQ(log().ErrorCount(), 0) << log().All();
}

}  // namespace
}  // namespace crumble::test
