// Text to number as the runtime assigns it, and the wrap and truncation of
// assignments between integer and real fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/numtext.h"
#include "runtime/types.h"

namespace {

// Checks how text becomes an integer, a real or a decimal, and how numbers narrow into the smaller
// integer types. One table drives the four text functions together, so a row that is not numeric
// must also give zero in each conversion. Long inputs then show where the conversions part:
// integers wrap, reals approximate, decimals round or become zero. The last test covers the
// `rt::to_` functions, which drop the fraction first and then keep the low bits.
TEST(TextToNumber, BlanksAndASignAroundANumberElseZero) {
    struct Case {
        const char* text;
        int64_t as_int;
        double as_real;
        const char* as_decimal;
        bool numeric;
    } cases[] = {
        {"1", 1, 1.0, "1", true},
        {" 1", 1, 1.0, "1", true},  // a configuration switch written with
                                    // a blank is still on
        {"1 ", 1, 1.0, "1", true},
        {"  -5  ", -5, -5.0, "-5", true},
        {"+7", 7, 7.0, "7", true},
        {"12.50", 12, 12.5, "12.50", true},
        {"-1.9", -1, -1.9, "-1.9", true},
        {".5", 0, 0.5, "0.5", true},
        {"3.", 3, 3.0, "3", true},
        {"007", 7, 7.0, "7", true},
        {"abc", 0, 0.0, "0", false},
        {"12abc", 0, 0.0, "0", false},
        {"1,000", 0, 0.0, "0", false},
        {"1e5", 0, 0.0, "0", false},
        {"- 1", 0, 0.0, "0", false},
        {"1 2", 0, 0.0, "0", false},
        {"", 0, 0.0, "0", false},
        {"   ", 0, 0.0, "0", false},
        {"-", 0, 0.0, "0", false},
        {".", 0, 0.0, "0", false},
        {"\t1", 0, 0.0, "0", false},
    };
    // Reals are compared exactly, so "-1.9" must give the very double the compiler makes of -1.9.
    // Decimals are compared as text because their scale matters: "12.50" keeps its last zero,
    // while "007" loses the leading ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rt::text_to_int(c.text), c.as_int);
        EXPECT_EQ(rt::text_to_real(c.text), c.as_real);
        EXPECT_EQ(rt::text_to_decimal(c.text).to_string(), c.as_decimal);
        EXPECT_EQ(rt::is_numeric(c.text), c.numeric);
    }
}

TEST(TextToNumber, LongNumbers) {
    // Beyond the int64 range the low bits are kept, as an assignment would.
    EXPECT_EQ(rt::text_to_int("9223372036854775807"), std::numeric_limits<int64_t>::max());
    // 2^63 is one past the largest int64 and wraps to the smallest; with a minus sign the same
    // digits are in range.
    EXPECT_EQ(rt::text_to_int("9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(rt::text_to_int("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(rt::text_to_real("123456789012345678901234567890123456789"), 1.2345678901234568e38);
    // Decimals past 31 round; more than 31 integer digits is not a decimal.
    EXPECT_EQ(rt::text_to_decimal("0.12345678901234567890123456789015").to_string(),
              "0.1234567890123456789012345678902");
    // The 31st decimal is 4 and the next is 9, so it rounds up to 5, away from zero.
    EXPECT_EQ(rt::text_to_decimal("-0.00000000000000000000000000000049").to_string(),
              "-0.0000000000000000000000000000005");
    // Here the first dropped digit is 4, so the result is zero. Rounding one digit at a time would
    // turn 49 into 5 and then wrongly carry.
    EXPECT_EQ(rt::text_to_decimal("0.000000000000000000000000000000049").to_string(),
              "0.0000000000000000000000000000000");
    EXPECT_EQ(rt::text_to_decimal(" -12.99999999999999999999999999999999 ").to_string(),
              "-13.00000000000000000000000000000");
    // Integer digits count towards the 31, so no decimal is left and .5 rounds the last digit from
    // 1 to 2.
    EXPECT_EQ(rt::text_to_decimal("1234567890123456789012345678901.5").to_string(),
              "1234567890123456789012345678902");
    EXPECT_TRUE(rt::text_to_decimal("12345678901234567890123456789012").is_zero());
}

TEST(Assignment, IntegersWrapAndRealsTruncate) {
    EXPECT_EQ(rt::to_long(int64_t{1} << 31), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(rt::to_long(2147483648.0), std::numeric_limits<int32_t>::min());
    // The fraction goes before the range matters: 2147483647.9 becomes 2147483647 and does not
    // wrap.
    EXPECT_EQ(rt::to_long(2147483647.9), 2147483647);
    EXPECT_EQ(rt::to_long(4294967296.0), 0);
    EXPECT_EQ(rt::to_long(4294967297LL), 1);
    EXPECT_EQ(rt::to_long(-1.9), -1);
    EXPECT_EQ(rt::to_long(1e20), 1661992960);  // 1e20 mod 2^32
    EXPECT_EQ(rt::to_long(-1e20), -1661992960);
    EXPECT_EQ(rt::to_long(std::nan("")), 0);
    EXPECT_EQ(rt::to_long(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(rt::to_ulong(-1), 4294967295u);
    EXPECT_EQ(rt::to_ulong(-1.5), 4294967295u);

    EXPECT_EQ(rt::to_short(32768), -32768);
    EXPECT_EQ(rt::to_short(70000), 4464);
    // -32769.7 truncates to -32769, and adding 65536 gives 32767.
    EXPECT_EQ(rt::to_short(-32769.7), 32767);
    EXPECT_EQ(rt::to_ushort(-1), 65535);
    EXPECT_EQ(rt::to_byte(256), 0);
    EXPECT_EQ(rt::to_byte(-1), 255);
    EXPECT_EQ(rt::to_byte(300.7), 44);
    // Evaluated by the compiler, so `to_long` must stay constexpr for integers.
    static_assert(rt::to_long(int64_t{1} << 32) == 0);
}

}  // namespace
