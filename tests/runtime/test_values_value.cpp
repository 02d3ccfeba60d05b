// rt::Value: conversions between kinds as assignments do them, and
// kind-aware equality.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/value.h"

namespace {

using rt::Decimal;
using rt::Value;
using K = Value::Kind;

// Exercises the variant-like `Value`: which kind each constructor sets, what every kind yields
// when read as another, and when two values are equal. The helper here builds decimals from
// literals and dereferences the parse result directly, so it must be given text that parses. Most
// conversions fall back to zero or empty, but a real that cannot be a decimal throws. Equality
// looks at the kinds as well as the contents, so values that convert alike may still differ.
Decimal D(const char* t) {
    return *Decimal::parse(t);
}

TEST(Value, ConstructorsSetTheKind) {
    EXPECT_EQ(Value().kind(), K::Null);
    EXPECT_TRUE(Value().is_null());
    // Plain int and int64_t both end up as the one integer kind.
    EXPECT_EQ(Value(5).kind(), K::Int);
    EXPECT_EQ(Value(int64_t{5}).kind(), K::Int);
    EXPECT_EQ(Value(2.5).kind(), K::Real);
    EXPECT_EQ(Value(D("1.5")).kind(), K::Decimal);
    EXPECT_EQ(Value("x").kind(), K::Text);
    EXPECT_EQ(Value(std::string("x")).kind(), K::Text);
    EXPECT_EQ(Value::from_date(77000).kind(), K::Date);
    EXPECT_EQ(Value::from_time(1).kind(), K::Time);
    EXPECT_EQ(Value::from_datetime(77000, 1).kind(), K::DateTime);
}

TEST(Value, ConvertsWithTheRuntimesRules) {
    // Each row is one value and its four readings. Value(1e20) as an integer keeps the low 64
    // bits: 1e20 less 5 times 2^64 is 7766279631452241920. Value(0.1) becomes the decimal 0.1, not
    // the long binary expansion. Text keeps its blanks when read as text, though the numeric
    // readings ignore them.
    struct Case {
        Value v;
        int64_t as_int;
        double as_real;
        const char* as_decimal;
        const char* as_text;
    } cases[] = {
        {Value(), 0, 0.0, "0", ""},
        {Value(-42), -42, -42.0, "-42", "-42"},
        {Value(2.75), 2, 2.75, "2.75", "2.75"},
        {Value(-2.75), -2, -2.75, "-2.75", "-2.75"},
        {Value(0.1), 0, 0.1, "0.1", "0.1"},
        {Value(1e20), 7766279631452241920, 1e20, "100000000000000000000", "100000000000000000000"},
        {Value(D("12.50")), 12, 12.5, "12.50", "12.50"},
        {Value(D("-0.0001")), 0, -0.0001, "-0.0001", "-0.0001"},
        {Value("1"), 1, 1.0, "1", "1"},
        {Value(" 1"), 1, 1.0, "1", " 1"},
        {Value("12.50 "), 12, 12.5, "12.50", "12.50 "},
        {Value("abc"), 0, 0.0, "0", "abc"},
        {Value("12abc"), 0, 0.0, "0", "12abc"},
        {Value::from_date(77000), 77000, 77000.0, "77000", "77000"},
        {Value::from_time(4320001), 4320001, 4320001.0, "4320001", "4320001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v);
        EXPECT_EQ(c.v.as_int(), c.as_int);
        EXPECT_EQ(c.v.as_real(), c.as_real);
        EXPECT_EQ(c.v.as_decimal().to_string(), c.as_decimal);
        EXPECT_EQ(c.v.as_text(), c.as_text);
    }
}

TEST(Value, RealsThatAreNoDecimalThrowOnlyWhenAskedForOne) {
    Value nan(std::nan(""));
    // Reading NaN as an integer gives 0 quietly; the exception belongs to the decimal reading.
    EXPECT_EQ(nan.as_int(), 0);
    EXPECT_THROW(nan.as_decimal(), rt::DecimalError);
    // 1e40 has 41 integer digits, more than a decimal can hold.
    EXPECT_THROW(Value(1e40).as_decimal(), rt::DecimalError);
}

TEST(Value, DatesAndTimesFromNumbersAndText) {
    EXPECT_EQ(Value::from_date(77000).as_date(), 77000);
    // A date has no time part and a time no date part; the absent part reads as 0.
    EXPECT_EQ(Value::from_date(77000).as_time(), 0);
    EXPECT_EQ(Value::from_time(101).as_time(), 101);
    EXPECT_EQ(Value::from_time(101).as_date(), 0);
    EXPECT_EQ(Value(77000).as_date(), 77000);
    // Text is accepted as a written date or as the day number itself, and both lines give 77000.
    // Text that is neither gives 0.
    EXPECT_EQ(Value("2011-10-23").as_date(), 77000);
    EXPECT_EQ(Value("77000").as_date(), 77000);
    EXPECT_EQ(Value("13:05:09").as_time(), rt::make_time(13, 5, 9));
    EXPECT_EQ(Value("").as_date(), 0);
    EXPECT_EQ(Value("not a date").as_date(), 0);

    Value dt = Value::from_datetime(77000, rt::make_time(10, 0, 0));
    EXPECT_EQ(dt.as_date(), 77000);
    EXPECT_EQ(dt.as_time(), rt::make_time(10, 0, 0));
    EXPECT_EQ(dt.datetime(), (rt::DateTimePair{77000, rt::make_time(10, 0, 0)}));
    // A lone date or time fills its half of the pair and leaves the other 0.
    EXPECT_EQ(Value::from_date(5).datetime(), (rt::DateTimePair{5, 0}));
    EXPECT_EQ(Value::from_time(7).datetime(), (rt::DateTimePair{0, 7}));
    EXPECT_EQ(Value().datetime(), rt::DateTimePair{});
}

TEST(Value, EqualityIsKindAware) {
    // Integers, reals and decimals compare by amount, so 1 equals 1.00, but text never matches a
    // number in these rows. Null equals null alone, not 0 or "". A date equals its day number, yet
    // differs from a time with the same number, and from a date-time at 0 even though `datetime()`
    // gives both the same pair.
    struct Case {
        Value a, b;
        bool equal;
    } cases[] = {
        {Value(1), Value(D("1.00")), true},
        {Value(0.5), Value(D("0.50")), true},
        {Value(D("1.5")), Value(D("1.50")), true},
        {Value(1), Value(2), false},
        {Value(1), Value(1.0), true},
        {Value("ab"), Value("ab   "), true},
        {Value("ab"), Value("AB"), false},
        {Value("ab"), Value(" ab"), false},
        {Value("1"), Value(1), false},
        {Value(), Value(), true},
        {Value(), Value(0), false},
        {Value(), Value(""), false},
        {Value::from_date(5), Value(5), true},
        {Value::from_date(5), Value::from_time(5), false},
        {Value::from_datetime(5, 1), Value::from_datetime(5, 1), true},
        {Value::from_datetime(5, 1), Value::from_datetime(5, 2), false},
        {Value::from_datetime(5, 0), Value::from_date(5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Compared both ways round, because a rule that depends on the kinds could easily hold in
        // one order only.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

}  // namespace
