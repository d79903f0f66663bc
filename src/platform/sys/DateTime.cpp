/*
 * Turns calendar fields into one signed count of seconds and back, so that comparing, subtracting
 * and offsetting are plain integer arithmetic. FromParts and Parse both go through CheckParts
 * before SecondsOf converts the fields; Date and SecondOfDay take the count apart again for the
 * getters and the texts. Offset holds its results between kMinSeconds and kMaxSeconds. The only
 * state that changes is the moment a test can fix, which Now looks at before the clock.
 */
#include "platform/sys/DateTime.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/core/Log.h"

namespace crumble {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::string_view kFormat = "yyyy-MM-dd HH:mm:ss";

std::optional<DateTime> g_nowForTests;

// Rounds down where C++ division rounds toward zero; b must be positive. Moments before 1970 need
// it: second -1 lies on day -1, not day 0, while -86400 divides evenly and gives -1 with no
// correction.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && a < 0);
}

// Days from 1970-01-01 in the proleptic Gregorian calendar. Years are shifted to start in
// March so the leap day is the last day of the year and every month before it has a fixed
// length; eras of 400 years repeat exactly.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the year before, so 2024-02-29 falls in shifted
    // year 2023.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0, 31,
    // 61, 92 and so on. 1 March gives day 0 and 29 February 337 + 29 - 1 = 365.
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the days in 400 years, 719468 the days from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 the era is 4, the year of the era 369 and the day of the year 306, so the day of
    // the era is 135080 and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month, day;
};

// The inverse of DaysFromCivil, undoing its steps in reverse order; the two must change together.
CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
    // (146096 - 100 + 4 - 1) / 365 is 399, and without the 1 it would be 400, a year too many.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Finds the month from the day of the year, March being 0. Day 60 gives 302 / 153 = 1, 30
    // April; day 61 gives 307 / 153 = 2, 1 May.
    const std::int64_t monthShifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthShifted + 2) / 5 + 1);
    const int month = static_cast<int>(monthShifted < 10 ? monthShifted + 3 : monthShifted - 9);
    // Shifted months 10 and 11 are January and February, which belong to the next calendar year,
    // hence the added 1.
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// Checks nothing: the fields must have passed CheckParts. The 64-bit constants keep the products
// out of int, which the end of year 9999, some 253 billion seconds on, would overflow.
std::int64_t SecondsOf(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * kSecondsPerHour + minute * 60 +
           second;
}

const std::int64_t kMinSeconds = SecondsOf(1, 1, 1, 0, 0, 0);
const std::int64_t kMaxSeconds = SecondsOf(9999, 12, 31, 23, 59, 59);

std::string FieldError(const char* field, int value, int low, int high) {
    return std::string(field) + " " + std::to_string(value) + " is not " + std::to_string(low) +
           " to " + std::to_string(high);
}

// An empty text means all fields are good; otherwise the first bad one is named. The month is
// checked before the day because the day's limit depends on it: 29 February 2023 gives "day 29 is
// not 1 to 28".
std::string CheckParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999) return FieldError("year", year, 1, 9999);
    if (month < 1 || month > 12) return FieldError("month", month, 1, 12);
    const int days = DateTime::DaysInMonth(year, month);
    if (day < 1 || day > days) return FieldError("day", day, 1, days);
    if (hour < 0 || hour > 23) return FieldError("hour", hour, 0, 23);
    if (minute < 0 || minute > 59) return FieldError("minute", minute, 0, 59);
    if (second < 0 || second > 59) return FieldError("second", second, 0, 59);
    return {};
}

// Reads a fixed-width field of digits; no signs, no spaces.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // The text must reach at least to at + count, which Parse makes sure of by checking the length
    // first.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The text as it appears in an error: quoted, and cut short when it is long.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "...'";
}

}  // namespace

DateTime::DateTime() : seconds_(kMinSeconds) {}

Result<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                     int second) {
    const std::string error = CheckParts(year, month, day, hour, minute, second);
    if (!error.empty()) return Result<DateTime>::Failure("bad date-time: " + error);
    return DateTime(SecondsOf(year, month, day, hour, minute, second));
}

DateTime DateTime::MinValue() {
    return DateTime(kMinSeconds);
}
DateTime DateTime::MaxValue() {
    return DateTime(kMaxSeconds);
}

DateTime DateTime::Now() {
    if (g_nowForTests) return *g_nowForTests;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own tm, where localtime would share one buffer among all
    // callers.
    if (localtime_r(&now, &local) == nullptr) {
        Log::Error("DateTime: the local time is not available; using ", MinValue().ToString());
        return MinValue();
    }
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm counts years from 1900 and months from 0. Going through FromParts puts the system clock
    // under the same range check as other input.
    const Result<DateTime> result = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                              local.tm_hour, local.tm_min, second);
    if (!result) {
        Log::Error("DateTime: the local time is out of range (", result.error(), ")");
        return MinValue();
    }
    return *result;
}

void DateTime::SetNowForTests(const DateTime& now) {
    g_nowForTests = now;
}
void DateTime::ClearNowForTests() {
    g_nowForTests.reset();
}

Result<DateTime> DateTime::Parse(std::string_view text) {
    const auto failure = [&](const std::string& why) {
        return Result<DateTime>::Failure("bad date-time " + Quoted(text) + ": " + why +
                                         " (expected " + std::string(kFormat) + ")");
    };
    // The length comes first so that the loop and the Digits calls below can index the text
    // without a further check.
    if (text.size() != kFormat.size()) {
        return failure("it has " + std::to_string(text.size()) + " characters, not " +
                       std::to_string(kFormat.size()));
    }
    for (std::size_t i = 0; i < kFormat.size(); ++i) {
        const char expected = kFormat[i];
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        // Each place in the format that is not a separator stands for a digit. A "T" in place of
        // the space is refused at position 11, counted from 1.
        const bool wantDigit = expected != '-' && expected != ' ' && expected != ':';
        if (wantDigit ? !isDigit : text[i] != expected) {
            return failure("unexpected character at position " + std::to_string(i + 1));
        }
    }
    // The loop has found digits in all these places, so each optional holds a value. The offsets
    // follow kFormat and must change with it.
    const int year = *Digits(text, 0, 4);
    const int month = *Digits(text, 5, 2);
    const int day = *Digits(text, 8, 2);
    const int hour = *Digits(text, 11, 2);
    const int minute = *Digits(text, 14, 2);
    const int second = *Digits(text, 17, 2);
    const std::string error = CheckParts(year, month, day, hour, minute, second);
    if (!error.empty()) return failure(error);
    return DateTime(SecondsOf(year, month, day, hour, minute, second));
}

std::string DateTime::ToString() const {
    const Civil date = Date();
    const int time = SecondOfDay();
    // Years of at most four digits keep the text at 19 characters. The zero padding makes the
    // order of the texts the order of the moments.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month,
                  date.day, time / 3600, time / 60 % 60, time % 60);
    return text;
}

std::string DateTime::ToShortDateString() const {
    const Civil date = Date();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

DateTime DateTime::AddDays(std::int64_t days) const {
    return Offset(days, kSecondsPerDay, "days");
}

DateTime DateTime::AddHours(std::int64_t hours) const {
    return Offset(hours, kSecondsPerHour, "hours");
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return Offset(seconds, 1, "seconds");
}

std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
    return to.seconds_ - from.seconds_;
}

int DateTime::year() const {
    return Date().year;
}
int DateTime::month() const {
    return Date().month;
}
int DateTime::day() const {
    return Date().day;
}
int DateTime::hour() const {
    return SecondOfDay() / 3600;
}
int DateTime::minute() const {
    return SecondOfDay() / 60 % 60;
}
int DateTime::second() const {
    return SecondOfDay() % 60;
}

bool DateTime::IsLeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also keeps the index into kDays within the array.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::Civil DateTime::Date() const {
    const CivilDate date = CivilFromDays(FloorDiv(seconds_, kSecondsPerDay));
    return {static_cast<int>(date.year), date.month, date.day};
}

int DateTime::SecondOfDay() const {
    // Stays within 0 to 86399 before 1970 too: for second -1 it is -1 + 86400 = 86399, which reads
    // 23:59:59.
    return static_cast<int>(seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay);
}

// Moves by count * unitSeconds, stopping at either end of the range rather than overflowing.
DateTime DateTime::Offset(std::int64_t count, std::int64_t unitSeconds, const char* unit) const {
    std::int64_t delta = 0;
    std::int64_t target = 0;
    // The builtins report an overflow instead of leaving a wrong number; the range test then looks
    // at target only when both sums came out true.
    const bool overflow = __builtin_mul_overflow(count, unitSeconds, &delta) ||
                          __builtin_add_overflow(seconds_, delta, &target);
    if (!overflow && target >= kMinSeconds && target <= kMaxSeconds) return DateTime(target);
    // The units are positive, so the sign of count tells which end was passed. One day after
    // 9999-12-31 12:00:00 gives 9999-12-31 23:59:59.
    const DateTime end = count < 0 ? MinValue() : MaxValue();
    Log::Warning("DateTime: ", ToString(), " plus ", count, " ", unit, " is out of range; using ",
                 end.ToString());
    return end;
}

}  // namespace crumble
