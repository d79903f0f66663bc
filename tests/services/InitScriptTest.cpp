/*
 * Pins how InitScript's dated and undated player marks behave, and the key text and value that
 * several of them leave in prefs.json. A test writes through InitScript's static setters and reads
 * back through the matching getters; several then parse the stored file, so a renamed key fails
 * even when setter and getter still agree with each other. Fixed dates and the settable test clock
 * stand in for real time, which lets a day change happen inside one test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlayerDataFixture.h"
#include "services/InitScript.h"

namespace crumble::test {
namespace {

using InitScriptTest = PlayerDataTest;

// The store as a fresh run finds it on disk.
nlohmann::json StoredPrefs(const std::filesystem::path& folder) {
    // Reads the file afresh at each call, so an expectation placed after a setter holds only if
    // the value has already reached the disk.
    return nlohmann::json::parse(ReadFile(folder / "prefs.json"));
}

TEST_F(InitScriptTest, DayKeysAreOneFixedTextPerCalendarDay) {
    // The time of day must drop out of the key: 00:00:00 and 23:59:59 of one date share it, while
    // one second after 2026-12-31 23:59:59 gives 2027-01-01.
    const std::pair<DateTime, std::string> cases[] = {
        {At(2026, 3, 1, 0, 0, 0), "2026-03-01"},
        {At(2026, 3, 1, 23, 59, 59), "2026-03-01"},
        {At(2024, 2, 29, 12), "2024-02-29"},
        {At(2026, 12, 31, 23, 59, 59).AddSeconds(1), "2027-01-01"},
    };
    for (const auto& [date, day] : cases) {
        EXPECT_EQ(InitScript::LaunchGameSomedayKey(date), "[/LAUNCH_GAME_SOMEDAY/][" + day + "]");
        EXPECT_EQ(InitScript::FreeCoinsVideoTimesKey(date), "/FREE_COINS_VIDEO_TIMES_TODAY/" + day);
    }
}

TEST_F(InitScriptTest, LaunchMarksAreKeptPerDayAndYesterdayIsTheDayBefore) {
    // Five seconds past midnight on 1 March, so one day back crosses the month end to 28 February,
    // 2026 not being a leap year.
    const DateTime today = At(2026, 3, 1, 0, 0, 5);
    const DateTime yesterday = today.AddDays(-1);
    InitScript::SetLaunchGameSomeday(yesterday);
    EXPECT_TRUE(InitScript::IsLaunchGameSomeday(today.AddDays(-1)));
    EXPECT_TRUE(InitScript::IsLaunchGameSomeday(At(2026, 2, 28, 23, 59, 59)));
    EXPECT_FALSE(InitScript::IsLaunchGameSomeday(today));
    InitScript::SetLaunchGameSomeday(today);
    EXPECT_TRUE(InitScript::IsLaunchGameSomeday(At(2026, 3, 1, 18)));

    const nlohmann::json stored = StoredPrefs(dataFolder());
    EXPECT_EQ(stored["[/LAUNCH_GAME_SOMEDAY/][2026-02-28]"], 1);
    EXPECT_EQ(stored["[/LAUNCH_GAME_SOMEDAY/][2026-03-01]"], 1);
}

TEST_F(InitScriptTest, FreeCoinVideosAreCountedPerDay) {
    const DateTime morning = At(2026, 3, 1, 8);
    InitScript::AddFreeCoinsVideoTimesSomeday(morning, 1);
    InitScript::AddFreeCoinsVideoTimesSomeday(At(2026, 3, 1, 20), 2);
    InitScript::AddFreeCoinsVideoTimesSomeday(morning.AddDays(1), 1);
    EXPECT_EQ(InitScript::GetFreeCoinsVideoTimesSomeday(morning), 3);
    EXPECT_EQ(InitScript::GetFreeCoinsVideoTimesSomeday(morning.AddDays(1)), 1);
    EXPECT_EQ(InitScript::GetFreeCoinsVideoTimesSomeday(morning.AddDays(-1)), 0);
    // The two calls on 1 March add up under one dated key, 1 + 2 = 3; the next day's video has its
    // own.
    EXPECT_EQ(StoredPrefs(dataFolder())["/FREE_COINS_VIDEO_TIMES_TODAY/2026-03-01"], 3);
}

TEST_F(InitScriptTest, TheLoginStreakCountsAndResets) {
    EXPECT_EQ(InitScript::GetContinuousLoginDays(), 0);
    InitScript::AddContinuousLoginDays();
    InitScript::AddContinuousLoginDays();
    EXPECT_EQ(InitScript::GetContinuousLoginDays(), 2);
    EXPECT_EQ(StoredPrefs(dataFolder())["/CONTINUOUS_LOGIN_DAYS/"], 2);
    InitScript::ResetContinuousLoginDays();
    EXPECT_EQ(InitScript::GetContinuousLoginDays(), 0);
}

TEST_F(InitScriptTest, UnlimitedForGoodIsAFlagThatStays) {
    EXPECT_EQ(InitScript::GetNoLifeLimit(), 0);
    EXPECT_FALSE(InitScript::IsInfiniteLife());
    InitScript::SetNoLifeLimit();
    EXPECT_EQ(InitScript::GetNoLifeLimit(), 1);
    // Moving the clock 4000 days on shows that the flag does not run out as a timed grant would.
    DateTime::SetNowForTests(Start().AddDays(4000));
    EXPECT_TRUE(InitScript::IsInfiniteLife());
    EXPECT_EQ(StoredPrefs(dataFolder())["/NO_LIFE_LIMIT/"], 1);
}

TEST_F(InitScriptTest, WatchedVideoMarksAreAllTestedInOrder) {
    const std::string_view videos[] = {InitScript::VIDEO_DAILY_LOGIN, InitScript::VIDEO_FREECOIN,
                                       InitScript::VIDEO_BEFOREITEM,  InitScript::VIDEO_LIFE,
                                       InitScript::VIDEO_GAMEGIFT,    InitScript::VIDEO_WIN};
    for (const std::string_view video : videos) {
        // Asked before each mark is set, so the test fails if five of the six are enough.
        EXPECT_FALSE(InitScript::IsAllVideoWatched()) << video;
        InitScript::SetWatchedVideo(video);
        EXPECT_EQ(InitScript::IsWatchedVideo(video), 1);
    }
    EXPECT_TRUE(InitScript::IsAllVideoWatched());
    EXPECT_EQ(StoredPrefs(dataFolder())["/IS_VIDEO_WATCH/VIDEO_WIN"], 1);

    InitScript::AddTotalPayTime(2);
    InitScript::AddTotalPayTime(1);
    EXPECT_EQ(InitScript::GetTotalPayTimes(), 3);
}

}  // namespace
}  // namespace crumble::test
