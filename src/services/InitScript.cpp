/*
 * Reads and writes small counters and marks in the preference store, each call going straight to
 * the store with no copy held here. An absent number reads as 0, so no setup is needed before the
 * first use. Per-day and per-video values get their own key, built from a fixed part and a date or
 * name. The unlimited-lives answer combines a permanent flag with a stored end time, and reading
 * that end also removes a value that does not parse.
 */
#include "services/InitScript.h"

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

namespace crumble {
namespace {

// Joins the parts with nothing between them; the prefixes used here already end in a slash.
std::string Key(std::string_view prefix, std::string_view suffix) {
    std::string key(prefix);
    key += suffix;
    return key;
}

}  // namespace

bool InitScript::IsInfiniteLife() {
    // The permanent flag is tested first, so while it is 1 the stored end is not read at all.
    return GetNoLifeLimit() == 1 || DateTime::Now() < GetInfiniteLifeTime();
}

int InitScript::GetNoLifeLimit() {
    return Prefs::Instance().GetInt(NO_LIFE_LIMIT, 0);
}

void InitScript::SetNoLifeLimit() {
    Prefs::Instance().SetInt(NO_LIFE_LIMIT, 1);
}

DateTime InitScript::GetInfiniteLifeTime() {
    // A day in the past makes the comparison in IsInfiniteLife come out false, so callers need no
    // separate case for "no end stored".
    const DateTime absent = DateTime::Now().AddDays(-1);
    Prefs& prefs = Prefs::Instance();
    if (!prefs.HasKey(INFINITE_LIFE_TIME_UNTIL)) return absent;
    const std::string text = prefs.GetString(INFINITE_LIFE_TIME_UNTIL);
    const Result<DateTime> until = DateTime::Parse(text);
    if (until) return *until;
    // Asked every frame by the life bar: forget the bad value once instead of failing each time.
    Log::Error("preference '", INFINITE_LIFE_TIME_UNTIL,
               "' holds an unreadable end of unlimited lives (", until.error(),
               "); it is removed and lives are limited");
    prefs.DeleteKey(INFINITE_LIFE_TIME_UNTIL);
    return absent;
}

void InitScript::SetInfiniteLifeTime(int hours) {
    // With a stored end 3 hours ahead, adding 2 hours moves it to 5 hours from now; once that end
    // has passed and the flag is unset, the same call gives 2 hours from now.
    const DateTime from = IsInfiniteLife() ? GetInfiniteLifeTime() : DateTime::Now();
    Prefs::Instance().SetString(INFINITE_LIFE_TIME_UNTIL, from.AddHours(hours).ToString());
}

int InitScript::GetFreeCoinsVideoTimesSomeday(const DateTime& date) {
    return Prefs::Instance().GetInt(FreeCoinsVideoTimesKey(date), 0);
}

void InitScript::AddFreeCoinsVideoTimesSomeday(const DateTime& date, int times) {
    // Adds to the day's count: a stored 2 with `times` 1 becomes 3, and a day without an entry
    // starts from 0.
    Prefs::Instance().SetInt(FreeCoinsVideoTimesKey(date),
                             GetFreeCoinsVideoTimesSomeday(date) + times);
}

bool InitScript::IsLaunchGameSomeday(const DateTime& date) {
    return Prefs::Instance().GetInt(LaunchGameSomedayKey(date), 0) != 0;
}

void InitScript::SetLaunchGameSomeday(const DateTime& date) {
    Prefs::Instance().SetInt(LaunchGameSomedayKey(date), 1);
}

int InitScript::GetContinuousLoginDays() {
    return Prefs::Instance().GetInt(CONTINUOUS_LOGIN_DAYS, 0);
}

void InitScript::AddContinuousLoginDays() {
    Prefs::Instance().SetInt(CONTINUOUS_LOGIN_DAYS, GetContinuousLoginDays() + 1);
}

void InitScript::ResetContinuousLoginDays() {
    // Writes 0 and keeps the key, which reads the same as a streak never started.
    Prefs::Instance().SetInt(CONTINUOUS_LOGIN_DAYS, 0);
}

int InitScript::IsWatchedVideo(std::string_view name) {
    return Prefs::Instance().GetInt(Key(IS_VIDEO_WATCH, name), 0);
}

void InitScript::SetWatchedVideo(std::string_view name) {
    // A video already marked is left alone, which spares a repeated write.
    if (IsWatchedVideo(name) != 0) return;
    Prefs::Instance().SetInt(Key(IS_VIDEO_WATCH, name), 1);
}

// Stops at the first unmarked name. Marks set under names outside this list have no effect on the
// answer.
bool InitScript::IsAllVideoWatched() {
    for (const std::string_view name : {VIDEO_DAILY_LOGIN, VIDEO_FREECOIN, VIDEO_BEFOREITEM,
                                        VIDEO_LIFE, VIDEO_GAMEGIFT, VIDEO_WIN}) {
        if (IsWatchedVideo(name) == 0) return false;
    }
    return true;
}

void InitScript::AddTotalPayTime(int times) {
    Prefs::Instance().SetInt(TOTAL_PAY_TIMES, GetTotalPayTimes() + times);
}

int InitScript::GetTotalPayTimes() {
    return Prefs::Instance().GetInt(TOTAL_PAY_TIMES, 0);
}

std::string InitScript::FreeCoinsVideoTimesKey(const DateTime& date) {
    return Key(FREE_COINS_VIDEO_TIMES_TODAY, date.ToShortDateString());
}

std::string InitScript::LaunchGameSomedayKey(const DateTime& date) {
    return "[" + std::string(LAUNCH_GAME_SOMEDAY) + "][" + date.ToShortDateString() + "]";
}

}  // namespace crumble
