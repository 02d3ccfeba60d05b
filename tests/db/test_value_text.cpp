// test_value_text.cpp: the texts the engines hand back for dates, times and
// numerics read as the runtime's values, including the forms only a server
// writes (microseconds, zones, long numeric fractions).
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "db/value_text.h"
#include "runtime/date.h"

namespace {

TEST(ValueText, DatesAndTimesReadFromEitherEngine) {
    const rt::LONG t1030 = rt::make_time(10, 30, 5, 25);
    struct {
        const char* text;
        // An empty optional means that the parser has to refuse the text.
        std::optional<rt::LONG> date, time;
    } cases[] = {
        {"2011-10-23", 77000, std::nullopt},
        {"2011-10-23 10:30:05.25", 77000, t1030},
        {"2011-10-23T10:30:05.259999", 77000, t1030},
        {"2011-10-23 10:30:05.25+02", 77000, t1030},
        {"10:30:05.25", std::nullopt, t1030},
        {"10:30:05.2", std::nullopt, rt::make_time(10, 30, 5, 20)},
        {"00:00:00", std::nullopt, 1},
        {"10:30", std::nullopt, rt::make_time(10, 30, 0)},
        {"2011-02-30", std::nullopt, std::nullopt},
        {"1800-12-31", std::nullopt, std::nullopt},
        {"25:00:00", std::nullopt, std::nullopt},
        {"2011-10-23 junk", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    // Hundredths are the finest unit: .259999 is cut to 25, not rounded to 26, and .2 means 20. A
    // zone suffix is skipped without shifting the hour. Midnight is 1, not 0.
    for (const auto& c : cases) {
        EXPECT_EQ(db::parse_iso_date(c.text), c.date) << c.text;
        if (c.time) {
            EXPECT_EQ(db::parse_iso_time(c.text), c.time) << c.text;
        } else if (!c.date) {
            // With neither part expected, both parsers must refuse the text, as for an impossible
            // day, hour 25 or trailing junk.
            EXPECT_EQ(db::parse_iso_time(c.text), std::nullopt) << c.text;
        }
    }
    EXPECT_EQ(db::iso_time(t1030), "10:30:05.25");
    // The fraction is written only when there are hundredths to show.
    EXPECT_EQ(db::iso_time(rt::make_time(8, 0, 0)), "08:00:00");
    // A time of 0 is written as midnight, so the text remains a complete timestamp.
    EXPECT_EQ(db::iso_datetime(77000, 0), "2011-10-23 00:00:00");
}

TEST(ValueText, LongNumericFractionsAreRoundedToFit) {
    // The last kept digit is rounded to nearest, and by size for negatives, so both signs of
    // 0.666... end in 7.
    struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1.5000000000000000000000000000000000", "1.5"},
        {"0.33333333333333333333333333333333335", "0.3333333333333333333333333333333"},
        {"0.66666666666666666666666666666666666", "0.6666666666666666666666666666667"},
        {"-0.66666666666666666666666666666666666", "-0.6666666666666666666666666666667"},
        {"123.45", "123.45"},
    };
    for (const auto& c : cases) {
        auto d = db::parse_decimal_rounded(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(*d, *rt::Decimal::parse(c.expected)) << c.text << " -> " << d->to_string();
    }
    EXPECT_FALSE(db::parse_decimal_rounded("NaN"));
    // These are 32 whole digits. Rounding can shorten a fraction but not the whole part, so the
    // number is refused.
    EXPECT_FALSE(db::parse_decimal_rounded("12345678901234567890123456789012"));
}

TEST(ValueText, RealsTravelAsTheirShortestText) {
    EXPECT_EQ(db::real_text(0.1), "0.1");
    // Written out in full, without an exponent.
    EXPECT_EQ(db::real_text(1e20), "100000000000000000000");
    EXPECT_EQ(db::real_text(-2.675), "-2.675");
    // The sum of the two doubles is not the double 0.3, and the decimal shows that difference
    // instead of hiding it.
    EXPECT_EQ(*db::decimal_from_real(0.1 + 0.2), *rt::Decimal::parse("0.30000000000000004"));
    EXPECT_EQ(db::decimal_to_real(*rt::Decimal::parse("0.3")), 0.3);
}

// A decimal becomes the double nearest it, as its text would be read, small
// or past the doubles' exact integers, positive or negative.
TEST(ValueText, DecimalsBecomeTheNearestReal) {
    // 9007199254740993 is 2 to the 53rd plus 1, which no double holds. For 900719925474099.3,
    // turning the digits into a double and then dividing by 10 would round twice and could miss
    // the nearest value.
    for (const char* text :
         {"0", "0.0001", "-0.0001", "2.675", "-2.675", "1100.0000", "79.5", "0.1", "123456789.1234",
          "-99999999999.9999", "9007199254740993", "900719925474099.3", "90071992547409931",
          "12345678901234567890.123456", "0.00000000000000000000001"}) {
        const rt::Decimal d = *rt::Decimal::parse(text);
        double expected = 0;
        const std::string shown = d.to_string();
        // from_chars rounds correctly, so it serves as the reference for the conversion under
        // test.
        std::from_chars(shown.data(), shown.data() + shown.size(), expected);
        EXPECT_EQ(db::decimal_to_real(d), expected) << text;
    }
}

}  // namespace
