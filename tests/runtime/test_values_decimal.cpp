// Exact decimals: parsing, rounding to a scale, arithmetic at the scales
// amounts are kept at, ROUND, and the DECIMAL(p,s) field type.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/decimal.h"

namespace {

using rt::Decimal;
using rt::DecimalError;

// Turns a test's text into a Decimal. Bad text throws, so a typing error in a table fails the test
// and does not pass unnoticed as some default number.
Decimal D(const char* text) {
    auto d = Decimal::parse(text);
    if (!d) throw std::invalid_argument(std::string("bad decimal in test: ") + text);
    return *d;
}

TEST(Decimal, ParsesNumberTextsKeepingTheirDecimals) {
    struct Case {
        const char* text;
        const char* shown;
        // The number of decimals as typed, trailing zeros included: "12.3400" has scale 4, while
        // "5." has 0.
        int scale;
    } cases[] = {
        {"0", "0", 0},
        {"12.3400", "12.3400", 4},
        {"  -12.34  ", "-12.34", 2},
        {"+7", "7", 0},
        {".5", "0.5", 1},
        {"5.", "5", 0},
        {"-0.05", "-0.05", 2},
        {"0000000000000000000000000000000000001", "1", 0},  // leading zeros are not digits
        {"1234567890123456789012345678901", "1234567890123456789012345678901", 0},
        {"0.1234567890123456789012345678901", "0.1234567890123456789012345678901", 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto d = Decimal::parse(c.text);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->to_string(), c.shown);
        EXPECT_EQ(d->scale(), c.scale);
    }
}

// A number may have 31 digits and 31 decimals, and the last three texts are one over. A sign must
// stand directly before the number, and exponents, thousands separators and hex are not read.
TEST(Decimal, RefusesTextThatIsNotANumberOrTooLong) {
    for (const char* text : {"", "   ", "abc", "12abc", "1.2.3", "- 1", "+", "-", ".", "1e5", "1,000", "0x10",
                             "12345678901234567890123456789012",       // 32 digits
                             "1.2345678901234567890123456789012",      // 32 digits
                             "0.00000000000000000000000000000001"}) {  // 32 decimals
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::parse(text).has_value());
    }
}

// A half goes away from zero for both signs, so 100.005 and -100.005 give 100.01 and -100.01. A
// carry may lengthen the number, as 9.9999 to three decimals gives 10.000, and a larger scale
// fills up with zeros.
TEST(Decimal, RescaleRoundsHalfAwayFromZero) {
    struct Case {
        const char* in;
        int scale;
        const char* out;
    } cases[] = {
        {"100.004", 2, "100.00"},   {"100.005", 2, "100.01"}, {"-100.005", 2, "-100.01"},
        {"-100.004", 2, "-100.00"}, {"2.675", 2, "2.68"},     {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},          {"0.49999", 0, "0"},      {"1.5", 4, "1.5000"},
        {"0.0049", 2, "0.00"},      {"9.9999", 3, "10.000"},  {"12.3456789", 4, "12.3457"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(D(c.in).rescale(c.scale).to_string(), c.out);
    }
    // One more decimal would turn 31 digits into 32, so even adding a zero can overflow. Scales
    // outside 0 to 31 are refused whatever the number.
    EXPECT_THROW(D("1234567890123456789012345678901").rescale(1), DecimalError);
    EXPECT_THROW(D("1").rescale(32), DecimalError);
    EXPECT_THROW(D("1").rescale(-1), DecimalError);
}

// The double is first taken as the shortest decimal text that identifies it, and that text is then
// rounded. 1.005 is stored slightly below its written value, yet gives 1.01 as a person would
// expect.
TEST(Decimal, FromDoubleRoundsTheShortestTextNotTheBinaryValue) {
    struct Case {
        double v;
        int scale;
        const char* out;
    } cases[] = {
        {2.675, 2, "2.68"},  // binary 2.67499999... would give 2.67
        {1.005, 2, "1.01"},
        {0.1 + 0.2, 2, "0.30"},
        {0.1 + 0.2, 17, "0.30000000000000004"},
        {-2.5, 0, "-3"},
        {100.005, 2, "100.01"},
        {1e-20, 4, "0.0000"},
        {123456789.0, 0, "123456789"},
        {1e20, 2, "100000000000000000000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(Decimal::from_double(c.v, c.scale).to_string(), c.out);
    }
    // Without a scale the decimals of the shortest text are kept.
    EXPECT_EQ(Decimal::from_double(0.1).to_string(), "0.1");
    EXPECT_EQ(Decimal::from_double(-1234.5).to_string(), "-1234.5");
    EXPECT_THROW(Decimal::from_double(std::nan(""), 2), DecimalError);
    EXPECT_THROW(Decimal::from_double(std::numeric_limits<double>::infinity(), 2), DecimalError);
    // 1e40 needs 41 digits and cannot be held; like NaN and infinity it throws.
    EXPECT_THROW(Decimal::from_double(1e40, 0), DecimalError);
}

TEST(Decimal, ArithmeticIsExactAndQuotientsKeep31Digits) {
    // Expected results computed independently with arbitrary precision.
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* out;
    } cases[] = {
        {"1.5", '+', "2.25", "3.75"},
        {"0.1", '-', "0.3", "-0.2"},
        {"100.0000", '-', "100", "0.0000"},
        {"1.10", '*', "1.10", "1.2100"},
        {"-2.5", '*', "0.04", "-0.100"},
        {"123456789.123456789", '*', "987654321.987654321", "121932631356500531.3472031691126"},
        {"0.1234567890123456789", '*', "0.1234567890123456789", "0.0152415787532388367501905199875"},
        {"1234567890123456789012345678901", '+', "0.5", "1234567890123456789012345678902"},
        {"123456789012345678901234567890", '+', "0.05", "123456789012345678901234567890.1"},
        {"1", '/', "3", "0.3333333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666666667"},
        {"-2", '/', "3", "-0.6666666666666666666666666666667"},
        {"10", '/', "4", "2.5"},
        {"6", '/', "2", "3"},
        {"1.00", '/', "4", "0.25"},
        {"100.0000", '/', "3.0000", "33.33333333333333333333333333333"},
        {"1", '/', "3000", "0.0003333333333333333333333333333"},
        {"1", '/', "12345678901234567890123", "0.0000000000000000000000810000007"},
        {"98765432109876543210.9876", '/', "12345678901234567890.123", "8.000000072900000663390297636125"},
        {"2", '/', "0.0000000000000000000000000000003", "6666666666666666666666666666667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        Decimal a = D(c.a), b = D(c.b);
        // Anything other than +, - and * is taken as division, so a new operator in the table
        // needs its own branch here.
        Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(r.to_string(), c.out);
    }
}

TEST(Decimal, OverflowAndDivisionByZeroThrowAndLeaveTheOperandAlone) {
    Decimal max = D("9999999999999999999999999999999");
    // 31 nines is the largest whole number; one more would need a 32nd digit.
    EXPECT_THROW(max + 1, DecimalError);
    EXPECT_THROW(-max - 1, DecimalError);
    EXPECT_THROW(D("1000000000000000000000000000000") * 10, DecimalError);
    EXPECT_THROW(max / D("0.1"), DecimalError);
    EXPECT_THROW(D("1") / 0, DecimalError);
    // Zero divided by zero throws as well, and the zero's scale makes no difference.
    EXPECT_THROW(D("0") / D("0.00"), DecimalError);

    Decimal total = max;
    // The sum has to be worked out and checked before it is stored, or the failed addition would
    // damage the running total.
    EXPECT_THROW(total += 1, DecimalError);
    EXPECT_EQ(total, max);
}

TEST(Decimal, ComparesByValueAcrossScales) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("0.000"), Decimal());
    // There is no negative zero; the sign of "-0" is dropped.
    EXPECT_EQ(D("-0"), D("0"));
    EXPECT_NE(D("1.501"), D("1.5"));
    EXPECT_LT(D("-0.01"), Decimal(0));
    EXPECT_LT(D("1.49"), D("1.5"));
    EXPECT_GT(D("2"), D("1.9999999"));
    // Aligning these scales would not fit 128 bits; the order must still hold.
    EXPECT_GT(D("1000000000000000000000000000000"), D("0.5000000000000000000000000000000"));
    // Brought to 31 decimals, 10^30 would become 10^61, while 128 bits end near 3.4 times 10^38.
    // Both signs and both operand orders are tried, as each may take another path.
    EXPECT_LT(D("-1000000000000000000000000000000"), D("0.5000000000000000000000000000000"));
    EXPECT_LT(D("0.5000000000000000000000000000000"), D("1000000000000000000000000000000"));
    EXPECT_EQ(Decimal(5), 5);
    EXPECT_GT(D("0.1"), 0);
}

// Rounds to the nearest multiple of the unit, halves away from zero: 2.675 / 0.05 is 53.5, which
// becomes 54 and gives 2.70. The unit's sign is ignored and its trailing zeros do not count, so
// 0.0500 also gives two decimals; 3 to 0.01 is shown as 3.00.
TEST(Decimal, RoundToAnyUnit) {
    struct Case {
        const char* x;
        const char* unit;
        const char* out;
    } cases[] = {
        {"2.675", "0.05", "2.70"},  {"-2.675", "0.05", "-2.70"}, {"2.674", "0.05", "2.65"},
        {"1.025", "0.05", "1.05"},  {"1.0249", "0.05", "1.00"},  {"2.675", "0.01", "2.68"},
        {"2.674", "0.01", "2.67"},  {"7.5", "1", "8"},           {"-7.5", "1", "-8"},
        {"12.5", "5", "15"},        {"12.49", "5", "10"},        {"1234.5678", "100", "1200"},
        {"0.03", "0.05", "0.05"},   {"0.0249", "0.05", "0.00"},  {"3", "0.01", "3.00"},
        {"2.675", "-0.05", "2.70"}, {"2.675", "0.0500", "2.70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " to " + c.unit);
        EXPECT_EQ(rt::ROUND(D(c.x), D(c.unit)).to_string(), c.out);
    }
    // A unit of 0 means no rounding, so the number comes back unchanged where a division would
    // throw.
    EXPECT_EQ(rt::ROUND(D("123.456"), 0).to_string(), "123.456");
}

TEST(Decimal, ConvertsToIntegersDoublesAndText) {
    // Conversion to an integer cuts the decimals off towards zero and does not round: -12.99 gives
    // -12.
    EXPECT_EQ(D("-12.99").to_int64(), -12);
    EXPECT_EQ(D("12.99").to_int64(), 12);
    EXPECT_EQ(D("0.1").to_double(), 0.1);
    EXPECT_EQ(D("-2.675").to_double(), -2.675);
    // The smallest int64 is built by subtraction, because its digits without the sign do not fit
    // the type.
    EXPECT_EQ(Decimal(int64_t{-9223372036854775807} - 1).to_string(), "-9223372036854775808");
    EXPECT_EQ(D("-0.0001234567890123456789012345678").to_string(), "-0.0001234567890123456789012345678");
    EXPECT_EQ(D("-1234567890123456789012345678901").to_string(), "-1234567890123456789012345678901");
    EXPECT_EQ(D("1.500").trimmed().to_string(), "1.5");
    EXPECT_EQ(D("-3.25").abs().to_string(), "3.25");
    EXPECT_EQ(D("-3.25").sign(), -1);
    EXPECT_TRUE(D("0.00").is_zero());

    std::string buf;
    // Room for both texts is reserved up front, so appending never has to move the buffer and the
    // address compared below must stay the same.
    buf.reserve(64);
    const char* before = buf.data();
    D("-12.3400").append_to(buf);
    buf += '|';
    D("5").append_to(buf);
    EXPECT_EQ(buf, "-12.3400|5");
    EXPECT_EQ(buf.data(), before);  // appended in place
}

TEST(Decimal, FromUnitsChecksItsRange) {
    EXPECT_EQ(Decimal::from_units(-12345, 2).to_string(), "-123.45");
    // 10^31 is the first count of units with 32 digits.
    EXPECT_THROW(Decimal::from_units(rt::detail::pow10_units(31), 0), DecimalError);
    EXPECT_THROW(Decimal::from_units(1, 32), DecimalError);
}

// A field rounds each value on its way in, whatever type it comes from, and keeps its own number
// of decimals from then on.
TEST(DecimalField, AssignmentRoundsToItsScale) {
    rt::DECIMAL<19, 4> amount;
    EXPECT_EQ(amount.to_string(), "0.0000");
    amount = -12.34;
    EXPECT_EQ(amount.to_string(), "-12.3400");
    amount = D("100.00005");
    EXPECT_EQ(amount.to_string(), "100.0001");
    amount = 7;
    EXPECT_EQ(amount.to_string(), "7.0000");
    // This is 2^53 + 1; passing through a double would lose the final 3, so integers have to be
    // taken over directly.
    rt::DECIMAL<31, 4> wide = int64_t{9007199254740993};  // not exact as a double
    EXPECT_EQ(wide.to_string(), "9007199254740993.0000");

    rt::DECIMAL<7, 2> price = 2.675;
    EXPECT_EQ(price.to_string(), "2.68");
    price = D("-100.005");
    EXPECT_EQ(price.to_string(), "-100.01");

    rt::PDECIMAL<9, 2> total = 0;
    total += price;
    // -100.01 + 0.004 is -100.006, which rounds back to -100.01. Each compound assignment rounds,
    // so small amounts added one by one can vanish.
    total += D("0.004");
    EXPECT_EQ(total.to_string(), "-100.01");
    total *= 3;
    EXPECT_EQ(total.to_string(), "-300.03");
    total /= 7;  // -42.861428...
    EXPECT_EQ(total.to_string(), "-42.86");
}

// Five digits with two decimals reach from -999.99 to 999.99. The limit applies after rounding,
// and a refused value leaves the field as it was.
TEST(DecimalField, TooManyDigitsThrowsAndKeepsTheOldValue) {
    rt::DECIMAL<5, 2> small = D("1.25");
    EXPECT_THROW(small = D("1234.567"), DecimalError);
    EXPECT_EQ(small.to_string(), "1.25");
    EXPECT_THROW(small = 999.995, DecimalError);  // rounds up to 1000.00
    EXPECT_THROW(small = 1000, DecimalError);
    EXPECT_EQ(small.to_string(), "1.25");
    // Fits although it has more decimals than the field, because it rounds to -999.99. Another
    // -0.01 would make -1000.00, one digit too many.
    small = D("-999.994");
    EXPECT_EQ(small.to_string(), "-999.99");
    EXPECT_THROW(small += D("-0.01"), DecimalError);
    EXPECT_EQ(small.to_string(), "-999.99");
    EXPECT_THROW(small = std::nan(""), DecimalError);
}

TEST(DecimalField, MixesWithDecimalsInExpressions) {
    rt::DECIMAL<19, 4> qty = D("3"), price = D("19.99");
    rt::DECIMAL<19, 2> discount = D("0.10");
    // The fields enter with their declared scales, not those of the texts assigned, and the
    // product is a Decimal that is not rounded in between: 3 times 19.99 times 0.90 is 53.973.
    Decimal net = qty * price * (Decimal(1) - discount);
    EXPECT_EQ(net.to_string(), "53.9730000000");  // scales 4 + 4 + 2
    // The rounding to two decimals happens here, once, when the result goes into a field.
    rt::DECIMAL<19, 2> shown = net;
    EXPECT_EQ(shown.to_string(), "53.97");
    EXPECT_TRUE(qty > price - D("17"));
    // Fields of different size and scale compare by value. The extra parentheses keep the macro
    // from splitting its arguments at the template's commas.
    EXPECT_EQ((rt::DECIMAL<9, 2>(D("1.50"))), (rt::DECIMAL<19, 4>(D("1.5"))));
}

}  // namespace
