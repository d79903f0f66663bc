#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace crumble {

// A local wall-clock moment to the second, from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.
// It is kept as wall time with no zone and no daylight-saving shifts: the game stores these
// as texts and only ever compares and offsets them, so plain arithmetic is what it wants.
class DateTime {
public:
    // The earliest moment, 0001-01-01 00:00:00.
    DateTime();

    // Checks every field, leap days included.
    static Result<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0);
    static DateTime MinValue();
    static DateTime MaxValue();

    // The local time now, or the moment a test has fixed.
    static DateTime Now();
    static void SetNowForTests(const DateTime& now);
    static void ClearNowForTests();

    // The one text format, "yyyy-MM-dd HH:mm:ss". Parse takes exactly that and nothing else.
    static Result<DateTime> Parse(std::string_view text);
    std::string ToString() const;
    // "yyyy-MM-dd": one fixed text per calendar day, for per-day keys.
    std::string ToShortDateString() const;

    // Offsets may be negative. A result beyond the range stops at its end (and is logged).
    DateTime AddDays(std::int64_t days) const;
    DateTime AddHours(std::int64_t hours) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    // Seconds from `from` to `to`: positive when `to` is later.
    static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend std::strong_ordering operator<=>(const DateTime&, const DateTime&) = default;

private:
    struct Civil {
        int year, month, day;
    };
    explicit DateTime(std::int64_t seconds) : seconds_(seconds) {}
    Civil Date() const;
    int SecondOfDay() const;
    DateTime Offset(std::int64_t count, std::int64_t unitSeconds, const char* unit) const;

    std::int64_t seconds_;  // since 1970-01-01 00:00:00 on the wall clock
};

}  // namespace crumble
