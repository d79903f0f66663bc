#pragma once

#include <string>
#include <string_view>

#include "platform/sys/DateTime.h"

namespace crumble {

// The counters kept in the preference store rather than the save file: unlimited lives, the
// free-coin videos of a day, the days the level map was opened, the login streak. A day is
// keyed by its short date text.
class InitScript {
public:
    // Preference keys.
    static constexpr std::string_view NO_LIFE_LIMIT = "/NO_LIFE_LIMIT/";
    static constexpr std::string_view INFINITE_LIFE_TIME_UNTIL = "/INFINITE_LIFE_TIME_UNTIL/";
    static constexpr std::string_view FREE_COINS_VIDEO_TIMES_TODAY =
        "/FREE_COINS_VIDEO_TIMES_TODAY/";
    static constexpr std::string_view LAUNCH_GAME_SOMEDAY = "/LAUNCH_GAME_SOMEDAY/";
    static constexpr std::string_view CONTINUOUS_LOGIN_DAYS = "/CONTINUOUS_LOGIN_DAYS/";
    static constexpr std::string_view IS_VIDEO_WATCH = "/IS_VIDEO_WATCH/";
    static constexpr std::string_view TOTAL_PAY_TIMES = "/TOTAL_PAY_TIMES/";

    // Video names of the watched-video marks, in the order IsAllVideoWatched tests them.
    static constexpr std::string_view VIDEO_DAILY_LOGIN = "VIDEO_DAILY_LOGIN";
    static constexpr std::string_view VIDEO_FREECOIN = "VIDEO_FREECOIN";
    static constexpr std::string_view VIDEO_BEFOREITEM = "VIDEO_BEFOREITEM";
    static constexpr std::string_view VIDEO_LIFE = "VIDEO_LIFE";
    static constexpr std::string_view VIDEO_GAMEGIFT = "VIDEO_GAMEGIFT";
    static constexpr std::string_view VIDEO_WIN = "VIDEO_WIN";

    // --- unlimited lives ---
    // For good, or until a stored end still ahead of now.
    static bool IsInfiniteLife();
    static int GetNoLifeLimit();
    static void SetNoLifeLimit();
    // The stored end; one day before now when none is stored or it cannot be read.
    static DateTime GetInfiniteLifeTime();
    // Extends a running unlimited period by `hours`, or starts one now.
    static void SetInfiniteLifeTime(int hours);

    // --- per-day counters ---
    static int GetFreeCoinsVideoTimesSomeday(const DateTime& date);
    static void AddFreeCoinsVideoTimesSomeday(const DateTime& date, int times);
    static bool IsLaunchGameSomeday(const DateTime& date);
    static void SetLaunchGameSomeday(const DateTime& date);
    static int GetContinuousLoginDays();
    static void AddContinuousLoginDays();
    static void ResetContinuousLoginDays();

    // --- marks the game's flow keeps but does not read ---
    static int IsWatchedVideo(std::string_view name);
    static void SetWatchedVideo(std::string_view name);
    static bool IsAllVideoWatched();
    static void AddTotalPayTime(int times);
    static int GetTotalPayTimes();

    // The keys of a day: "/FREE_COINS_VIDEO_TIMES_TODAY/2026-03-01" and
    // "[/LAUNCH_GAME_SOMEDAY/][2026-03-01]".
    static std::string FreeCoinsVideoTimesKey(const DateTime& date);
    static std::string LaunchGameSomedayKey(const DateTime& date);
};

}  // namespace crumble
