// DATE day numbers and TIME values, checked against day numbers the system
// itself stores, and the clock tests can pin.
#include <gtest/gtest.h>

#include <ctime>

#include "runtime/date.h"
#include "runtime/expr.h"
#include "runtime/picture.h"

namespace {

using rt::LONG;

// Plain ints without any check, so the tables can also hold parts that are no date, such as month
// 13, day -1 or the smallest int.
struct Ymd {
    int y, m, d;
};

TEST(Date, DayNumbersMatchTheRuntimesCalendar) {
    struct Case {
        LONG day;
        Ymd date;
        // 0 is Sunday and 6 Saturday. In the rows below it equals the day number modulo 7: 77000
        // is 7 times 11000, a Sunday, and 4 gives Thursday.
        int weekday;
    } cases[] = {
        {4, {1801, 1, 1}, 4},        // Thursday
        {36221, {1900, 2, 28}, 3},   // 1900 is not a leap year ...
        {36222, {1900, 3, 1}, 4},    // ... so 1 March follows 28 February
        {72687, {2000, 1, 1}, 6},    // Saturday
        {72746, {2000, 2, 29}, 2},   // 2000 is a leap year
        {77000, {2011, 10, 23}, 0},  // Sunday
        {77129, {2012, 2, 29}, 3},  {2994626, {9999, 12, 31}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // Checked in both directions, from parts to number and back, so an error common to one
        // direction cannot hide.
        EXPECT_EQ(rt::make_date(c.date.y, c.date.m, c.date.d), c.day);
        EXPECT_EQ(rt::date_year(c.day), c.date.y);
        EXPECT_EQ(rt::date_month(c.day), c.date.m);
        EXPECT_EQ(rt::date_day(c.day), c.date.d);
        EXPECT_EQ(rt::day_of_week(c.day), c.weekday);
        EXPECT_TRUE(rt::valid_date(c.date.y, c.date.m, c.date.d));
    }
    // The limits are the first and last rows of the table, 1801-01-01 and 9999-12-31.
    EXPECT_EQ(rt::kFirstDate, 4);
    EXPECT_EQ(rt::kLastDate, 2994626);
}

// Two functions answer differently for the same parts: valid_date judges them as they stand, while
// make_date carries the excess into the neighbouring month or year. Month 25 of 2011 is 24 months
// and one more, so January 2013; day 0 of March is the last day of February. A result outside 1801
// to 9999 becomes 0, also for parts near the limits of int, where careless sums would overflow.
TEST(Date, InvalidDatesAreRefusedButMakeDateRollsOver) {
    struct Case {
        Ymd in;
        bool valid;
        Ymd rolled;  // what make_date gives; {0,0,0} for no date
    } cases[] = {
        {{1900, 2, 29}, false, {1900, 3, 1}},      {{2011, 2, 29}, false, {2011, 3, 1}},
        {{2012, 2, 29}, true, {2012, 2, 29}},      {{2011, 13, 1}, false, {2012, 1, 1}},
        {{2011, 0, 15}, false, {2010, 12, 15}},    {{2011, 25, 1}, false, {2013, 1, 1}},
        {{2011, 3, 0}, false, {2011, 2, 28}},      {{2012, 3, 0}, false, {2012, 2, 29}},
        {{2011, 1, 0}, false, {2010, 12, 31}},     {{2011, 1, 32}, false, {2011, 2, 1}},
        {{2011, 1, -1}, false, {2010, 12, 30}},    {{2011, 4, 31}, false, {2011, 5, 1}},
        {{1800, 12, 31}, false, {0, 0, 0}},        {{1801, 1, 0}, false, {0, 0, 0}},
        {{10000, 1, 1}, false, {0, 0, 0}},         {{9999, 12, 32}, false, {0, 0, 0}},
        {{2011, 2147483647, 1}, false, {0, 0, 0}}, {{2011, 1, -2147483647 - 1}, false, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.y << "-" << c.in.m << "-" << c.in.d);
        EXPECT_EQ(rt::valid_date(c.in.y, c.in.m, c.in.d), c.valid);
        // A rolled year of 0 marks a row with no date, for which make_date has to return 0.
        LONG want = c.rolled.y ? rt::make_date(c.rolled.y, c.rolled.m, c.rolled.d) : 0;
        if (c.rolled.y) {
            // The expected value is itself built with make_date, so its parts must be a real date.
            // Otherwise a rolled result would be compared with another rolled result and prove
            // little.
            ASSERT_TRUE(rt::valid_date(c.rolled.y, c.rolled.m, c.rolled.d));
        }
        EXPECT_EQ(rt::make_date(c.in.y, c.in.m, c.in.d), want);
    }
}

TEST(Date, NoDateHasNoParts) {
    // Zero, a negative number and the first number past the last date: the ways a day can lie
    // outside the calendar.
    for (LONG d : {0, -5, rt::kLastDate + 1}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(rt::date_year(d), 0);
        EXPECT_EQ(rt::date_month(d), 0);
        EXPECT_EQ(rt::date_day(d), 0);
        // Nothing is added to a missing date; the result stays 0 and does not turn into a small
        // day number.
        EXPECT_EQ(rt::add_months(d, 1), 0);
        EXPECT_EQ(rt::iso_date(d), "");
    }
    // The same 0 also means Sunday, so a weekday alone cannot tell whether there was a date.
    EXPECT_EQ(rt::day_of_week(0), 0);
}

// Days 1..3 would be 29..31 December 1800, before the first date: every date
// function, picture and parser treats them as no date, like day 0.
TEST(Date, TheFirstDaysAreNoDateEverywhere) {
    struct Case {
        LONG day;
        Ymd date;  // {0,0,0}: no date
        int weekday;
        const char* iso;
        const char* d6;  // "@d6" text, typed back
    } cases[] = {
        {0, {0, 0, 0}, 0, "", ""},
        {1, {0, 0, 0}, 0, "", ""},
        {2, {0, 0, 0}, 0, "", ""},
        {3, {0, 0, 0}, 0, "", ""},
        {4, {1801, 1, 1}, 4, "1801-01-01", "01/01/1801"},
        {5, {1801, 1, 2}, 5, "1801-01-02", "02/01/1801"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // The number as text, to be pasted into the expressions evaluated below.
        const std::string day = std::to_string(c.day);
        EXPECT_EQ(rt::date_year(c.day), c.date.y);
        EXPECT_EQ(rt::date_month(c.day), c.date.m);
        EXPECT_EQ(rt::date_day(c.day), c.date.d);
        EXPECT_EQ(rt::day_of_week(c.day), c.weekday);
        // Adding no months still checks the day: 4 comes back as 4, but 1, 2 and 3 come back as 0.
        EXPECT_EQ(rt::add_months(c.day, 0), c.date.y ? c.day : 0);
        // For day 5, 2 January 1801, one month on is 2 February 1801.
        EXPECT_EQ(rt::add_months(c.day, 1), c.date.y ? rt::make_date(1801, 2, c.date.d) : 0);
        EXPECT_EQ(rt::iso_date(c.day), c.iso);
        EXPECT_EQ(rt::format_picture(rt::Value::from_date(c.day), "@d6"), c.d6);
        // The picture's letter may be a capital, and with the trailing dash its text equals the
        // ISO form.
        EXPECT_EQ(rt::format_picture(rt::Value::from_date(c.day), "@D10-"), c.iso);
        // An integer value under a date picture is read as a day number, so it must give the same
        // text as the date value above.
        EXPECT_EQ(rt::format_picture(rt::Value::from_int(c.day), "@d6"), c.d6);
        // The parts are joined without padding: day 4 gives "1801-1-1" and a day that is no date
        // gives "0-0-0".
        EXPECT_EQ(rt::evaluate("YEAR(" + day + ") & '-' & MONTH(" + day + ") & '-' & DAY(" + day + ")")
                      .value.as_text(),
                  std::to_string(c.date.y) + "-" + std::to_string(c.date.m) + "-" + std::to_string(c.date.d));
        EXPECT_EQ(rt::evaluate("FORMAT(" + day + ", '@d6')").value.as_text(), c.d6);
        // The way back is tested just for real dates, since the other rows have no text or parts
        // to start from.
        if (c.date.y) {
            EXPECT_EQ(rt::make_date(c.date.y, c.date.m, c.date.d), c.day);
            EXPECT_TRUE(rt::valid_date(c.date.y, c.date.m, c.date.d));
            EXPECT_EQ(rt::parse_iso_date(c.iso), c.day);
            auto typed = rt::deformat_picture(c.d6, "@d6");
            // Stops the test here on failure, because the next line dereferences the value.
            ASSERT_TRUE(typed.ok()) << typed.error;
            EXPECT_EQ(typed.value->as_date(), c.day);
        }
    }
    // The calendar dates days 0..3 would have are refused or give no date.
    for (int d = 28; d <= 31; ++d) {
        // Counting back from day 4, 1 January 1801, the 31st would be day 3 and the 28th day 0.
        SCOPED_TRACE(d);
        const std::string iso = "1800-12-" + std::to_string(d);
        const std::string d6 = std::to_string(d) + "/12/1800";
        EXPECT_EQ(rt::make_date(1800, 12, d), 0);
        EXPECT_FALSE(rt::valid_date(1800, 12, d));
        EXPECT_FALSE(rt::parse_iso_date(iso).has_value());
        EXPECT_FALSE(rt::deformat_picture(d6, "@d6").ok());
        EXPECT_FALSE(rt::deformat_picture(iso, "@d10-").ok());
        // DATE in an expression takes month, day, year, unlike make_date with its year first. A
        // refused date shows as the text 0 and is not an error.
        EXPECT_EQ(rt::evaluate("DATE(12, " + std::to_string(d) + ", 1800)").value.as_text(), "0");
        // The text itself is kept as a value; reading it as a date gives 0.
        EXPECT_EQ(rt::Value::from_text(iso).as_date(), 0);
    }
    // Rolling back from January 1801 lands in the same forbidden days: day 0 would be number 3 and
    // day -2 number 1, and both give 0.
    EXPECT_EQ(rt::make_date(1801, 1, 0), 0);
    EXPECT_EQ(rt::make_date(1801, 1, -2), 0);
}

// The day is cut to the length of the target month and does not roll over as in make_date: 31
// January 2011 plus one month is 28 February, where make_date(2011, 2, 31) would give 3 March. The
// last row goes back 2520 months, which is 210 years, to exactly the first date.
TEST(Date, AddMonthsClipsToTheMonthsEnd) {
    struct Case {
        Ymd from;
        int months;
        Ymd to;
    } cases[] = {
        {{2011, 1, 31}, 1, {2011, 2, 28}},    {{2012, 1, 31}, 1, {2012, 2, 29}},
        {{2011, 11, 30}, 3, {2012, 2, 29}},   {{2011, 3, 15}, -3, {2010, 12, 15}},
        {{2011, 10, 23}, 12, {2012, 10, 23}}, {{2012, 2, 29}, -12, {2011, 2, 28}},
        {{2011, 5, 31}, 0, {2011, 5, 31}},    {{2011, 12, 31}, -1, {2011, 11, 30}},
        {{2011, 1, 1}, -2520, {1801, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.y << "-" << c.from.m << "-" << c.from.d << " + " << c.months);
        EXPECT_EQ(rt::add_months(rt::make_date(c.from.y, c.from.m, c.from.d), c.months),
                  rt::make_date(c.to.y, c.to.m, c.to.d));
    }
    // One month beyond either end of the calendar leaves no date, so the result is 0 and is not
    // held at the limit.
    EXPECT_EQ(rt::add_months(rt::make_date(1801, 1, 1), -1), 0);
    EXPECT_EQ(rt::add_months(rt::make_date(9999, 12, 1), 1), 0);
}

// Weeks start on Sunday; the days before 1 January's first Sunday are week 1.
TEST(Date, WeeksOfTheYearStartOnSunday) {
    // 2028 shows both extremes. It begins on a Saturday, so week 1 is a single day and 2 January
    // already starts week 2; being a leap year, it ends on a Sunday that opens week 54. Code that
    // stores or tabulates weeks has to allow for 54.
    struct Case {
        Ymd day;
        int week;
    } cases[] = {
        {{2017, 1, 1}, 1},   {{2017, 1, 7}, 1},    {{2017, 1, 8}, 2},    {{2017, 12, 31}, 53},
        {{2028, 1, 1}, 1},   {{2028, 1, 2}, 2},    {{2028, 12, 30}, 53}, {{2028, 12, 31}, 54},
        {{2016, 2, 29}, 10}, {{2016, 12, 31}, 53}, {{1801, 1, 1}, 1},    {{9999, 12, 31}, 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day.y << "-" << c.day.m << "-" << c.day.d);
        EXPECT_EQ(rt::week_of_year(rt::make_date(c.day.y, c.day.m, c.day.d)), c.week);
    }
    // Weeks count from 1, so here 0 clearly means no date.
    EXPECT_EQ(rt::week_of_year(0), 0);
}

TEST(Time, HundredthsSinceMidnightPlusOne) {
    // Midnight is 1 because 0 is kept for no time. The last hundredth of the day is therefore 24
    // times 360000, or 8640000.
    EXPECT_EQ(rt::make_time(0, 0, 0), 1);
    EXPECT_EQ(rt::make_time(23, 59, 59, 99), rt::kLastTime);
    EXPECT_EQ(rt::make_time(12, 0, 0), 4320001);
    // 13:05:09.25 is 4680000 + 30000 + 900 + 25 hundredths, plus 1, so 4710926. Taking the parts
    // out again has to remove that 1 first.
    LONG t = rt::make_time(13, 5, 9, 25);
    EXPECT_EQ(t, 13 * 360000 + 5 * 6000 + 9 * 100 + 25 + 1);
    EXPECT_EQ(rt::time_hour(t), 13);
    EXPECT_EQ(rt::time_minute(t), 5);
    EXPECT_EQ(rt::time_second(t), 9);
    EXPECT_EQ(rt::time_hundredths(t), 25);
    for (LONG none : {0, -1, rt::kLastTime + 1}) {
        SCOPED_TRACE(none);
        // An hour of 0 is also what midnight gives, so callers that care must test the value
        // itself for being a time.
        EXPECT_EQ(rt::time_hour(none), 0);
        EXPECT_EQ(rt::time_hundredths(none), 0);
    }
}

// Times do not roll over the way dates do: 0:60 is refused with 0 and does not become 1:00. Each
// row has a single bad part, so each limit is tested by itself.
TEST(Time, OutOfRangePartsGiveNoTime) {
    struct Case {
        int h, m, s, hh;
    } cases[] = {{24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 100}, {0, -1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s << "." << c.hh);
        EXPECT_FALSE(rt::valid_time(c.h, c.m, c.s, c.hh));
        EXPECT_EQ(rt::make_time(c.h, c.m, c.s, c.hh), 0);
    }
}

TEST(IsoText, DatesAndTimesForSql) {
    EXPECT_EQ(rt::iso_date(77000), "2011-10-23");
    EXPECT_EQ(rt::iso_date(4), "1801-01-01");
    EXPECT_EQ(rt::parse_iso_date("2011-10-23"), 77000);
    // A leading blank and a time after the date, set off by a blank or a T, are accepted, and the
    // time is dropped.
    EXPECT_EQ(rt::parse_iso_date(" 2000-01-01 00:00:00"), 72687);
    EXPECT_EQ(rt::parse_iso_date("2000-01-01T10:00"), 72687);
    EXPECT_EQ(rt::parse_iso_date(""), 0);
    // Month and day need two digits, the dashes are required and nothing may trail the date. A
    // refused text gives no value, which is different from a value of 0.
    for (const char* bad :
         {"1900-02-29", "2011-13-01", "2011-1-5", "20111023", "2011-10-23x", "1800-12-31", "abc"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rt::parse_iso_date(bad).has_value());
    }

    EXPECT_EQ(rt::iso_time(rt::make_time(13, 5, 9)), "13:05:09");
    // Hundredths are written when they are not zero; the line above shows the short form without
    // them.
    EXPECT_EQ(rt::iso_time(rt::make_time(13, 5, 9, 25)), "13:05:09.25");
    EXPECT_EQ(rt::iso_time(0), "");
    EXPECT_EQ(rt::parse_iso_time("13:05"), rt::make_time(13, 5, 0));
    // Digits past the hundredths are cut off, not rounded: .256789 gives 25, although 26 would be
    // nearer.
    EXPECT_EQ(rt::parse_iso_time("13:05:09.256789"), rt::make_time(13, 5, 9, 25));
    EXPECT_EQ(rt::parse_iso_time("00:00:00"), 1);
    EXPECT_EQ(rt::parse_iso_time(""), 0);
    // A colon or point must be followed by digits, and the hour needs two of them, so "1:05" is
    // refused while "13:05" is accepted.
    for (const char* bad : {"24:00:00", "13:60", "1:05", "13:05:", "13:05:09.", "13:05:09.2x", "noon"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rt::parse_iso_time(bad).has_value());
    }
}

class ClockTest : public testing::Test {
  protected:
    // The pinned clock outlasts the test that set it. Resetting here also covers a test that fails
    // halfway.
    void TearDown() override { rt::Clock::reset(); }
};

TEST_F(ClockTest, APinnedClockGivesTodayAndTheTime) {
    rt::Clock::set_for_test(77000, rt::make_time(9, 30, 0));
    EXPECT_TRUE(rt::Clock::pinned());
    EXPECT_EQ(rt::today(), 77000);
    EXPECT_EQ(rt::clock_time(), rt::make_time(9, 30, 0));
    // A second call replaces the first pin without a reset between them, and a time of 0 is handed
    // out unchanged.
    rt::Clock::set_for_test(72687, 0);
    EXPECT_EQ(rt::today(), 72687);
    EXPECT_EQ(rt::clock_time(), 0);
}

TEST_F(ClockTest, UnpinnedClockReadsLocalTime) {
    // Pinned first, so the checks below show that reset really lets go of the pin.
    rt::Clock::set_for_test(77000, 1);
    rt::Clock::reset();
    EXPECT_FALSE(rt::Clock::pinned());
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The tm structure counts years from 1900 and months from 0, hence the two corrections.
    LONG expected = rt::make_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    LONG got = rt::today();
    EXPECT_TRUE(got == expected || got == expected + 1) << got << " vs " << expected;  // midnight may pass
    LONG t = rt::clock_time();
    EXPECT_GE(t, 1);
    EXPECT_LE(t, rt::kLastTime);
}

class ZoneClock : public testing::Test {
  protected:
    // The zone outlives a test just as the pin does, so both are put back.
    void TearDown() override {
        rt::Clock::reset();
        rt::set_time_zone("");
    }
};

struct ZoneCase {
    const char* zone;
    int64_t instant;  // seconds since 1970 UTC
    // The date and time expected on a wall clock in the zone, not in UTC.
    LONG date;
    LONG time;
};

TEST_F(ZoneClock, AnInstantReadsAsTheLocalDateAndTimeOfTheZone) {
    // 2026-03-10 16:30 UTC is 23:30 in Jakarta (UTC+7); 17:30 UTC is already
    // the 11th there, and still the 10th at 10:30 in Los Angeles (UTC-7).
    const int64_t at_1630 = 1773160200;
    // One hour after the first instant it is 17:30 UTC. The last row adds 15 hours instead, giving
    // 07:30 UTC on the 11th and so half past midnight in Los Angeles: its date changes later than
    // Jakarta's.
    const ZoneCase cases[] = {
        {"Asia/Jakarta", at_1630, rt::make_date(2026, 3, 10), rt::make_time(23, 30, 0)},
        {"Asia/Jakarta", at_1630 + 3600, rt::make_date(2026, 3, 11), rt::make_time(0, 30, 0)},
        {"UTC", at_1630 + 3600, rt::make_date(2026, 3, 10), rt::make_time(17, 30, 0)},
        {"America/Los_Angeles", at_1630 + 3600, rt::make_date(2026, 3, 10), rt::make_time(10, 30, 0)},
        {"America/Los_Angeles", at_1630 + 15 * 3600, rt::make_date(2026, 3, 11), rt::make_time(0, 30, 0)},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.instant));
        ASSERT_TRUE(rt::set_time_zone(c.zone));
        EXPECT_EQ(rt::time_zone(), c.zone);
        rt::Clock::set_instant_for_test(c.instant);
        EXPECT_TRUE(rt::Clock::pinned());
        // Compared as ISO text so that a failure prints readable dates and times in place of day
        // numbers and hundredths.
        EXPECT_EQ(rt::iso_date(rt::today()), rt::iso_date(c.date));
        EXPECT_EQ(rt::iso_time(rt::clock_time()), rt::iso_time(c.time));
    }
}

TEST_F(ZoneClock, AnUnknownZoneIsRefusedAndTheZoneStays) {
    ASSERT_TRUE(rt::set_time_zone("Asia/Jakarta"));
    // A misspelt and an invented name, two file paths, and names with a doubled slash, a trailing
    // blank or a quote. The absolute path is refused although "UTC" by itself is accepted above.
    for (const char* bad : {"Asia/Jakartaa", "Mars/Olympus", "../../etc/passwd", "/usr/share/zoneinfo/UTC",
                            "Asia//Jakarta", "Asia/Jakarta ", "Asia/Jak'arta"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rt::set_time_zone(bad));
        EXPECT_EQ(rt::time_zone(), "Asia/Jakarta");
    }
    // Checks the conversion and not just the stored name: 17:30 UTC is already the 11th in
    // Jakarta, so the refused names changed nothing in how instants are read.
    rt::Clock::set_instant_for_test(1773160200 + 3600);
    EXPECT_EQ(rt::today(), rt::make_date(2026, 3, 11));
}

TEST_F(ZoneClock, TheMachinesZoneComesBackWithAnEmptyName) {
    const int64_t instant = 1773160200;
    std::time_t t = static_cast<std::time_t>(instant);
    std::tm tm{};
    // The expected parts are taken before the zone is touched, so they come from the zone the
    // process started with.
    localtime_r(&t, &tm);
    // This zone is 14 hours ahead of UTC; setting it first gives the next call something to undo.
    ASSERT_TRUE(rt::set_time_zone("Pacific/Kiritimati"));
    ASSERT_TRUE(rt::set_time_zone(""));
    EXPECT_EQ(rt::time_zone(), "");
    rt::Clock::set_instant_for_test(instant);
    EXPECT_EQ(rt::today(), rt::make_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday));
    EXPECT_EQ(rt::clock_time(), rt::make_time(tm.tm_hour, tm.tm_min, tm.tm_sec));
}

TEST(DateTimePair, IsOneValueOfEightBytes) {
    // Checked when compiling: the date and the time take four bytes each with no padding, and an
    // added field would stop the build.
    static_assert(sizeof(rt::DateTimePair) == 8);
    rt::DateTimePair a{77000, rt::make_time(10, 0, 0)}, b = a;
    EXPECT_EQ(a, b);
    // The dates still agree, so the pair must also differ when the time alone does.
    b.time = 0;
    EXPECT_NE(a, b);
    EXPECT_EQ(rt::DateTimePair{}, (rt::DateTimePair{0, 0}));
}

}  // namespace
