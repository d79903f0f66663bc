/*
 * Checks DateTime in steps of one second: values are parsed from text, built from parts, shifted,
 * compared and printed again, mostly through tables of cases. At() turns the text of a good case
 * into a value, and ToString() or the comparison operators then judge the outcome. Bad texts and
 * impossible parts go straight to Parse and FromParts, whose Result must not be ok. The time fixed
 * by SetNowForTests is static state, so the test that sets it also clears it before it reads the
 * real clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "platform/sys/DateTime.h"

namespace crumble {
namespace {

// EXPECT reports a failed parse but does not stop the test, so the helper needs a value to return:
// DateTime(), which equals MinValue. ASSERT would not compile here, because it returns without a
// value.
DateTime At(const char* text) {
    const Result<DateTime> result = DateTime::Parse(text);
    EXPECT_TRUE(result.ok()) << text << ": " << result.error();
    return result.value_or(DateTime());
}

// The table takes both ends of the range, leap days, the two seconds on either side of the start
// of 1970, and a year below 1000 that has to keep its leading zero when printed.
TEST(DateTimeTest, TextRoundTripsExactlyAndFieldsMatch) {
    struct Case {
        const char* text;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {"2026-03-01 10:00:00", 2026, 3, 1, 10, 0, 0},
        {"0001-01-01 00:00:00", 1, 1, 1, 0, 0, 0},
        {"9999-12-31 23:59:59", 9999, 12, 31, 23, 59, 59},
        {"2024-02-29 23:59:59", 2024, 2, 29, 23, 59, 59},
        {"2000-02-29 12:34:56", 2000, 2, 29, 12, 34, 56},
        {"1969-12-31 23:59:59", 1969, 12, 31, 23, 59, 59},
        {"1970-01-01 00:00:00", 1970, 1, 1, 0, 0, 0},
        {"0400-03-01 07:08:09", 400, 3, 1, 7, 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime t = At(c.text);
        EXPECT_EQ(t.ToString(), c.text);
        EXPECT_EQ(t.year(), c.year);
        EXPECT_EQ(t.month(), c.month);
        EXPECT_EQ(t.day(), c.day);
        EXPECT_EQ(t.hour(), c.hour);
        EXPECT_EQ(t.minute(), c.minute);
        EXPECT_EQ(t.second(), c.second);
        // The parsed value and the one built from the same numbers must be equal, so the two ways
        // in cannot drift apart.
        const Result<DateTime> built =
            DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // ASSERT rather than EXPECT, because the next line reads *built, which holds a value only
        // on success.
        ASSERT_TRUE(built.ok()) << built.error();
        EXPECT_EQ(*built, t);
        EXPECT_EQ(t.ToShortDateString(), std::string(c.text).substr(0, 10));
    }
}

// The length is judged first, then the shape, then the ranges. "2026-03-01T10:00:00" has the right
// 19 characters, so it gets as far as the separators and fails at position 11: positions count
// from 1, and the date fills the first ten.
TEST(DateTimeTest, BadTextsAreErrorsThatQuoteTheText) {
    struct Case {
        const char* text;
        const char* why;  // a piece of the error message
    };
    // 1900 has no 29 February because it divides by 100 but not by 400. Second 60 is refused as
    // well, so a leap second has no text form. A sign or a space in place of a digit is an error
    // even when the length is right.
    const Case cases[] = {
        {"", "0 characters"},
        {"garbage", "7 characters"},
        {"2026-13-01 00:00:00", "month 13"},
        {"2026-00-10 00:00:00", "month 0"},
        {"2026-02-30 10:00:00", "day 30"},
        {"2026-04-31 10:00:00", "day 31"},
        {"2026-01-00 10:00:00", "day 0"},
        {"2023-02-29 00:00:00", "day 29"},
        {"1900-02-29 00:00:00", "day 29"},
        {"0000-06-15 00:00:00", "year 0"},
        {"2026-03-01 24:00:00", "hour 24"},
        {"2026-03-01 10:60:00", "minute 60"},
        {"2026-03-01 10:00:60", "second 60"},
        {"2026-03-01 10:00:00x", "20 characters"},
        {"2026-03-01 10:00:00 ", "20 characters"},
        {"2026-03-01 10:00", "16 characters"},
        {"2026-03-01", "10 characters"},
        {"2026-3-01 10:00:00", "18 characters"},
        {"2026-03-01T10:00:00", "position 11"},
        {"2026/03/01 10:00:00", "position 5"},
        {"+026-03-01 10:00:00", "position 1"},
        {"2026-03-01 1a:00:00", "position 13"},
        {" 2026-03-01 10:00:0", "position 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<DateTime> result = DateTime::Parse(c.text);
        // The checks below read error(), so an accepted text ends the test here.
        ASSERT_FALSE(result.ok());
        // The quote marks are part of the search. A message that trimmed the trailing space of
        // "2026-03-01 10:00:00 " or cut the text short would not match.
        EXPECT_NE(result.error().find(std::string("'") + c.text + "'"), std::string::npos)
            << result.error();
        EXPECT_NE(result.error().find(c.why), std::string::npos) << result.error();
    }
}

TEST(DateTimeTest, FromPartsChecksLeapYearsAndRanges) {
    struct Case {
        int year, month, day, hour, minute, second;
        bool ok;
    };
    // The four leap-year cases cover each branch of the rule: 2024 divides by 4, 2023 does not,
    // 1900 divides by 100 only, and 2000 divides by 400. The -1 cases make sure that a negative
    // part is refused and does not borrow from the next larger unit.
    const Case cases[] = {
        {2024, 2, 29, 0, 0, 0, true},     {2023, 2, 29, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, true},     {1900, 2, 29, 0, 0, 0, false},
        {2026, 12, 31, 23, 59, 59, true}, {2026, 6, 31, 0, 0, 0, false},
        {10000, 1, 1, 0, 0, 0, false},    {2026, 1, 1, -1, 0, 0, false},
        {2026, 1, 1, 0, -1, 0, false},    {2026, 1, 1, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                        << ":" << c.minute << ":" << c.second);
        EXPECT_EQ(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second).ok(),
                  c.ok);
    }
}

TEST(DateTimeTest, AddingCrossesMonthYearAndLeapBoundaries) {
    enum class Unit { Days, Hours, Seconds };
    struct Case {
        const char* from;
        Unit unit;
        std::int64_t amount;
        const char* to;
    };
    // Two results are easy to misjudge. From 2016-03-01 to 2026-03-01 there are 3,652 days, since
    // 2020 and 2024 each add one, so going back 3,650 stops at 2016-03-03. And 365 days after
    // 2024-02-29 is 2025-02-28, because the leap day itself is the starting point.
    const Case cases[] = {
        {"2026-01-31 12:00:00", Unit::Days, 1, "2026-02-01 12:00:00"},
        {"2026-02-28 12:00:00", Unit::Days, 1, "2026-03-01 12:00:00"},
        {"2024-02-28 08:00:00", Unit::Days, 1, "2024-02-29 08:00:00"},
        {"2024-02-29 08:00:00", Unit::Days, 1, "2024-03-01 08:00:00"},
        {"2000-02-28 00:00:00", Unit::Days, 1, "2000-02-29 00:00:00"},
        {"1900-02-28 00:00:00", Unit::Days, 1, "1900-03-01 00:00:00"},
        {"2024-02-29 00:00:00", Unit::Days, 365, "2025-02-28 00:00:00"},
        {"2024-03-01 00:00:00", Unit::Days, -1, "2024-02-29 00:00:00"},
        {"2026-01-01 09:00:00", Unit::Days, -1, "2025-12-31 09:00:00"},
        {"2026-03-01 10:00:00", Unit::Days, -3650, "2016-03-03 10:00:00"},
        {"2026-04-30 22:00:00", Unit::Hours, 3, "2026-05-01 01:00:00"},
        {"2026-03-01 00:30:00", Unit::Hours, -1, "2026-02-28 23:30:00"},
        {"2024-03-01 00:30:00", Unit::Hours, -1, "2024-02-29 23:30:00"},
        {"2026-12-31 20:00:00", Unit::Hours, 24, "2027-01-01 20:00:00"},
        {"2026-12-31 23:59:59", Unit::Seconds, 1, "2027-01-01 00:00:00"},
        {"2027-01-01 00:00:00", Unit::Seconds, -1, "2026-12-31 23:59:59"},
        {"1970-01-01 00:00:00", Unit::Seconds, -1, "1969-12-31 23:59:59"},
        {"2026-06-30 23:45:00", Unit::Seconds, 1800, "2026-07-01 00:15:00"},
        {"2026-03-01 10:00:00", Unit::Seconds, 0, "2026-03-01 10:00:00"},
        {"2026-03-01 10:00:00", Unit::Seconds, -86400 * 365, "2025-03-01 10:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.amount);
        const DateTime from = At(c.from);
        const DateTime to = c.unit == Unit::Days    ? from.AddDays(c.amount)
                            : c.unit == Unit::Hours ? from.AddHours(c.amount)
                                                    : from.AddSeconds(c.amount);
        EXPECT_EQ(to.ToString(), c.to);
    }
}

TEST(DateTimeTest, SecondsBetweenIsSignedAndUndoesAdding) {
    struct Case {
        const char* from;
        const char* to;
        std::int64_t seconds;
    };
    // The result is the second argument minus the first, so swapping them flips the sign. The
    // whole of 2024 counts 366 days, or 31,622,400 seconds.
    const Case cases[] = {
        {"2026-03-01 10:00:00", "2026-03-01 12:00:00", 7200},
        {"2026-03-01 12:00:00", "2026-03-01 10:00:00", -7200},
        {"2026-03-01 10:00:00", "2026-03-01 10:00:00", 0},
        {"2024-02-28 00:00:00", "2024-03-01 00:00:00", 2 * 86400},
        {"2023-02-28 00:00:00", "2023-03-01 00:00:00", 86400},
        {"2025-12-31 23:59:30", "2026-01-01 00:00:30", 60},
        {"2024-01-01 00:00:00", "2025-01-01 00:00:00", 366 * 86400},
        {"1969-12-31 23:00:00", "1970-01-01 01:00:00", 7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const DateTime from = At(c.from);
        const DateTime to = At(c.to);
        EXPECT_EQ(DateTime::SecondsBetween(from, to), c.seconds);
        // Adding the difference to the first time must land on the second, for negative and zero
        // differences too.
        EXPECT_EQ(from.AddSeconds(c.seconds), to);
    }
}

TEST(DateTimeTest, ComparisonFollowsTime) {
    const DateTime earlier = At("2025-12-31 23:59:59");
    const DateTime later = At("2026-01-01 00:00:00");
    EXPECT_LT(earlier, later);
    EXPECT_GT(later, earlier);
    EXPECT_LE(earlier, earlier);
    EXPECT_NE(earlier, later);
    EXPECT_EQ(earlier.AddSeconds(1), later);
    EXPECT_LT(DateTime::MinValue(), earlier);
    EXPECT_LT(later, DateTime::MaxValue());
    // A default value is the start of the range, not a separate "unset" state.
    EXPECT_EQ(DateTime(), DateTime::MinValue());
}

// A sum outside the range is held at the nearer end; it neither wraps nor fails. Days and hours
// are tried with huge amounts because turning them into seconds can overflow before anything is
// added: kHuge / 2 days times 86,400 does not fit in 64 bits.
TEST(DateTimeTest, OffsetsPastTheRangeStopAtItsEnds) {
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
    const DateTime now = At("2026-03-01 10:00:00");
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(now.AddSeconds(kHuge), DateTime::MaxValue());
    // This is the smallest 64-bit value, whose negation does not fit in the type, so code that
    // flips the sign first would break on it.
    EXPECT_EQ(now.AddSeconds(-kHuge - 1), DateTime::MinValue());
    EXPECT_EQ(now.AddDays(kHuge / 2), DateTime::MaxValue());
    EXPECT_EQ(now.AddHours(-kHuge / 2), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
}

// Sets TZ for one test and puts the old value back.
class ZoneGuard {
public:
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned. hadOld_ tells a TZ that was not set from one that was set to an empty text, so the
    // destructor can restore either state.
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        hadOld_ = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        // Changing the variable is not enough: tzset makes the C library take up the new zone.
        tzset();
    }
    // Runs on an early exit from the test as well, so later tests in the same process do not
    // inherit the zone.
    ~ZoneGuard() {
        if (hadOld_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

// The number in a POSIX TZ text counts westwards, which is why the "-5" used below lies east of
// UTC.
TEST(DateTimeTest, NowCanBeFixedByTestsAndOtherwiseReadsLocalTime) {
    const DateTime fixed = At("2026-03-01 10:00:00");
    DateTime::SetNowForTests(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    // Without this, Now() would go on returning the fixed time, here and in tests that run later.
    DateTime::ClearNowForTests();

    // Five hours east of UTC, so a clock read in UTC would be off by 18,000 s.
    const ZoneGuard zone("<+05>-5");
    const std::time_t utc = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&utc, &parts);
    // tm_year counts from 1900 and tm_mon from 0. A leap second reported as 60 is lowered to 59 to
    // stay within the range that a DateTime can hold.
    const DateTime utcNow =
        DateTime::FromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                            parts.tm_min, parts.tm_sec > 59 ? 59 : parts.tm_sec)
            .value();
    // The UTC time was read first, so a second that ticks over in between gives 18,001. The
    // tolerance of 2 allows for that.
    const std::int64_t offset = DateTime::SecondsBetween(utcNow, DateTime::Now());
    EXPECT_NEAR(static_cast<double>(offset), 5 * 3600.0, 2.0);
}

}  // namespace
}  // namespace crumble
