// Tests of display pictures: what each picture the module uses shows, what
// typed text turns into, and the refusals of malformed pictures and input.
#include "runtime/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/value.h"

namespace {

using rt::Decimal;
using rt::Picture;
using rt::Value;

// The parse result is dereferenced at once, so pass only literals that parse. The text's own scale
// is kept: dec("1.50") shows as 1.50 under @s10 further down.
Decimal dec(const char* text) {
    return *Decimal::parse(text);
}

// Right-aligns an expected text in a field of the given width: right(14, "0") is 13 blanks and a
// 0. The text must not be longer than the width, because the subtraction is unsigned and would
// wrap to a huge blank count.
std::string right(int width, const std::string& s) {
    return std::string(width - s.size(), ' ') + s;
}

// Parses and formats in one step. A parse failure is reported with EXPECT, since ASSERT cannot be
// used in a function that returns a value; the marker text returned then makes the caller's
// comparison fail as well instead of dereferencing an empty result.
std::string fmt(const char* pic, const Value& v) {
    std::string error;
    auto p = Picture::parse(pic, &error);
    EXPECT_TRUE(p) << pic << ": " << error;
    return p ? p->format(v) : std::string("<bad picture>");
}

// Every picture the module's windows, lists and SQL texts use.
const char* const kModulePictures[] = {
    "@D10",     "@D10-",   "@D6-",    "@N-21.2", "@N0",     "@N010",   "@N06",    "@N25.2",  "@N25.4",
    "@N6.2",    "@N8.4",   "@S40",    "@T1",     "@d10-",   "@d17",    "@d6",     "@d6-",    "@n(19.2)",
    "@n(25.2)", "@n-1",    "@n-10.2", "@n-14",   "@n-14.2", "@n-19.2", "@n-19.4", "@n-21.2", "@n-21.4",
    "@n-25.2",  "@n-25.4", "@n-26.2", "@n-36.2", "@n-39.2", "@n-7",    "@n-8.3",  "@n-9.4",  "@n02",
    "@n04",     "@n10.2",  "@n10.4",  "@n14",    "@n15.6",  "@n2",     "@n21.2",  "@n21.4",  "@n25.4",
    "@n3",      "@n7",     "@n8.4",   "@n_4",    "@n_6",    "@n_8",    "@s",      "@s1",     "@s10",
    "@s100",    "@s12",    "@s15",    "@s19",    "@s2",     "@s20",    "@s200",   "@s209",   "@s25",
    "@s250",    "@s255",   "@s3",     "@s30",    "@s39",    "@s4",     "@s40",    "@s41",    "@s49",
    "@s5",      "@s50",    "@s60",    "@s64",    "@s8",     "@s80",    "@s9",     "@t4",     "@t7",
};

TEST(PictureParse, EveryModulePictureParses) {
    for (const char* pic : kModulePictures) {
        std::string error;
        // The picture and the parser's reason go into the message, so a failure in this loop says
        // which entry was refused and why.
        EXPECT_TRUE(Picture::parse(pic, &error)) << pic << ": " << error;
    }
}

// For dates and times the width is not typed in the picture but follows from the layout's longest
// text: @d4 gives 18, the length of "September 30, 2020", and @t6 gives 10 for "01:05:09PM". A
// bare @s reports width 0, which means no limit.
TEST(PictureParse, KindWidthAndDecimals) {
    struct Case {
        const char* pic;
        Picture::Kind kind;
        int width;
        int decimals;
    };
    const Case cases[] = {
        {"@n-25.4", Picture::Kind::Number, 25, 4}, {"@N06", Picture::Kind::Number, 6, 0},
        {"@n_4", Picture::Kind::Number, 4, 0},     {"@n(25.2)", Picture::Kind::Number, 25, 2},
        {"@s25", Picture::Kind::String, 25, 0},    {"@s", Picture::Kind::String, 0, 0},
        {"@d6-", Picture::Kind::Date, 10, 0},      {"@d1", Picture::Kind::Date, 8, 0},
        {"@d4", Picture::Kind::Date, 18, 0},       {"@t4", Picture::Kind::Time, 8, 0},
        {"@T1", Picture::Kind::Time, 5, 0},        {"@t6", Picture::Kind::Time, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pic);
        // The error argument may be left out when the reason is not needed.
        auto p = Picture::parse(c.pic);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->kind(), c.kind);
        EXPECT_EQ(p->width(), c.width);
        EXPECT_EQ(p->decimals(), c.decimals);
        // The picture text is kept exactly as written, upper case letters and parentheses
        // included.
        EXPECT_EQ(p->text(), c.pic);
    }
}

// Several entries sit just outside an accepted range: @d0 and @d19 enclose layouts 1 to 18, and
// @t9 follows the last time layout. A bare @d or @t is refused because the layout number is
// required, while a bare @s or @n parses. @n(25.2)- is refused for marking the sign twice,
// although @n(25.2) and @n10.2- are each valid.
TEST(PictureParse, MalformedPicturesAreRefusedWithAReason) {
    const char* const bad[] = {"",      "@",       "s10",   "@x5",   "@n-25.4x", "@n25.", "@n(25.2)-",
                               "@d0",   "@d19",    "@t9",   "@d",    "@t",       "@d6-x", "@s1a",
                               "@n300", "@n10.40", "@n--5", "@n0_4", "@e12.2",   "@p###p"};
    for (const char* pic : bad) {
        SCOPED_TRACE(pic);
        std::string error;
        EXPECT_FALSE(Picture::parse(pic, &error));
        // The deformat_picture test at the end looks for this same wording, so changing it affects
        // both.
        EXPECT_NE(error.find("Invalid picture"), std::string::npos) << error;
    }
}

// The width covers everything shown: sign, grouping commas, decimal point and digits. A value that
// does not fit becomes a full field of # and is not cut, so -1234567 under @n-7 needs the ten
// characters of -1,234,567 and shows seven # signs.
TEST(PictureFormatNumber, SignFillGroupingAndWidth) {
    struct Case {
        const char* pic;
        Value value;
        std::string expected;
    };
    // A leading zero or underscore in the width turns grouping off, so 2011 fits @n_4, while 1234
    // under @n3 would need five characters. Rounding comes before the sign and blank decisions:
    // -0.0004 at three decimals loses its minus, and 0.004 under @n10.2B counts as zero and shows
    // nothing. INT64_MIN is listed because its magnitude does not fit a signed 64-bit integer.
    // 1e40 and NaN fill the field with #, while text that is no number and an empty value show as
    // 0.
    const std::vector<Case> cases = {
        {"@n05", 12, "00012"},
        {"@n-25.4", dec("-1234.5"), right(25, "-1,234.5000")},
        {"@n-25.4", dec("1234.5"), right(25, "1,234.5000")},
        {"@n_4", 12, "  12"},
        {"@n_4", 2011, "2011"},
        {"@n_8", 12345678, "12345678"},
        {"@n(25.2)", -5, right(25, "(5.00)")},
        {"@n(25.2)", dec("1234.567"), right(25, "1,234.57")},
        {"@n(19.2)", dec("-1000000"), right(19, "(1,000,000.00)")},
        {"@n-14", -1234567, "    -1,234,567"},
        {"@n-14", 0, right(14, "0")},
        {"@n14", 1234567, "     1,234,567"},
        {"@n14", -5, right(14, "5")},  // unsigned picture: magnitude only
        {"@n10.2-", -5, "     5.00-"},
        {"@n3", 7, "  7"},
        {"@n3", 1234, "###"},
        {"@n-7", -1234567, "#######"},
        {"@n-1", 1, "1"},
        {"@n-1", -1, "#"},
        {"@N0", 42, "42"},
        {"@N06", 42, "000042"},
        {"@N010", 123, "0000000123"},
        {"@n02", 3, "03"},
        {"@n04", 2011, "2011"},
        {"@n-05", -12, "-0012"},
        {"@n10.2B", 0, ""},
        {"@n10.2B", dec("0.004"), ""},
        {"@n10.2", 0, "      0.00"},
        {"@n-8.3", dec("1.2345"), "   1.235"},
        {"@n-8.3", dec("-1.2345"), "  -1.235"},
        {"@n-8.3", dec("-0.0004"), "   0.000"},  // no minus on a zero
        {"@n15.6", dec("1.5"), "       1.500000"},
        {"@n-10.2", dec("0.05"), "      0.05"},
        {"@N6.2", dec("12.5"), " 12.50"},
        {"@n-25.2", 2.675, right(25, "2.68")},  // from the double's shortest text
        {"@n-14", "12", right(14, "12")},
        {"@n-14", "abc", right(14, "0")},
        {"@n-7", Value(), "      0"},
        {"@n-39.2", dec("-123456789012345678901234567.89"),
         right(39, "-123,456,789,012,345,678,901,234,567.89")},
        {"@n-25.4", dec("123456789012345678901.2345"), std::string(25, '#')},
        {"@n-36.2", INT64_MIN, right(36, "-9,223,372,036,854,775,808.00")},
        {"@n-14", Value::from_date(77000), right(14, "77,000")},
        {"@n-14", 1e40, std::string(14, '#')},
        {"@n-14", std::nan(""), std::string(14, '#')},
    };
    for (const Case& c : cases) {
        // A trace names the picture and value of the current row, since the failing line number is
        // the same for the whole table.
        SCOPED_TRACE(std::string(c.pic) + " of " + c.value.as_text());
        EXPECT_EQ(fmt(c.pic, c.value), c.expected);
    }
}

// Showing a 31-digit whole number with two decimals takes 33 digits, so formatting has to cope
// with more digits than the value itself carries.
TEST(PictureFormatNumber, ThirtyOneDigitDecimalsShowWithDecimalsWhenTheWidthSuffices) {
    const std::string nines31 = "9,999,999,999,999,999,999,999,999,999,999";  // 31 digits
    const std::string digits30 = "123,456,789,012,345,678,901,234,567,890";
    struct Case {
        const char* pic;
        const char* value;
        std::string expected;
    };
    // The width limits are tested on both sides. 31 digits take 10 commas and ".00", 44 characters
    // in all, so @n-44.2 shows the number and @n-43.2 overflows; a minus moves the limit to 45.
    // Thirty digits take 9 commas and need 42. With no width, as in @n-.2, there is neither
    // padding nor overflow. In the 28 nines followed by .995 the rounding carries through every
    // digit and adds a new one in front.
    const std::vector<Case> cases = {
        {"@n-.2", "9999999999999999999999999999999", nines31 + ".00"},
        {"@n-.2", "-9999999999999999999999999999999", "-" + nines31 + ".00"},
        {"@n-44.2", "9999999999999999999999999999999", nines31 + ".00"},  // exactly wide enough
        {"@n-43.2", "9999999999999999999999999999999", std::string(43, '#')},
        {"@n-45.2", "-9999999999999999999999999999999", "-" + nines31 + ".00"},
        {"@n-44.2", "-9999999999999999999999999999999", std::string(44, '#')},
        {"@n-50.2", "123456789012345678901234567890", right(50, digits30 + ".00")},
        {"@n-50.2", "-123456789012345678901234567890", right(50, "-" + digits30 + ".00")},
        {"@n-42.2", "123456789012345678901234567890", digits30 + ".00"},
        {"@n-41.2", "123456789012345678901234567890", std::string(41, '#')},
        {"@n(50.4)", "-123456789012345678901234567890", right(50, "(" + digits30 + ".0000)")},
        {"@n_.2", "9999999999999999999999999999999", "9999999999999999999999999999999.00"},
        // More decimals than shown: rounded half away from zero, carrying over.
        {"@n-.2", "1234567890123456789012345678.905", "1,234,567,890,123,456,789,012,345,678.91"},
        {"@n-.2", "-1234567890123456789012345678.905", "-1,234,567,890,123,456,789,012,345,678.91"},
        {"@n-.2", "9999999999999999999999999999.995", "10,000,000,000,000,000,000,000,000,000.00"},
        {"@n-.2B", "0.004", ""},
        {"@n-.2", "-0.004", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " of " + c.value);
        EXPECT_EQ(fmt(c.pic, dec(c.value)), c.expected);
    }
}

// The padding belongs to each appended piece and not to the whole string: after "No:" every number
// takes its own seven columns. The decimal 4.6 is rounded to 5 because the picture has no
// decimals.
TEST(PictureFormatNumber, AppendsToTheGivenString) {
    auto p = Picture::parse("@n-7");
    ASSERT_TRUE(p);
    std::string out = "No:";
    p->format_to(out, Value(12));
    p->format_int_to(out, -3);
    p->format_decimal_to(out, dec("4.6"));
    EXPECT_EQ(out, "No:     12     -3      5");
}

// Dates are day numbers in which 4 is 1 January 1801. Day 3, zero, negative numbers and anything
// after kLastDate show as empty text, not as an error or a # field.
TEST(PictureFormatDate, EveryLayoutAndSeparator) {
    struct Case {
        const char* pic;
        rt::LONG day;
        const char* expected;
    };
    const rt::LONG d = 77000;  // 23 October 2011
    // Without a separator character the layouts that take one use a slash. A trailing minus or
    // point is used as it stands, an underscore gives a blank and a backquote gives a comma. The
    // case of the D makes no difference; month names come from the layout, upper case and short in
    // @d3 but written out in @d4.
    const Case cases[] = {
        {"@d6-", d, "23-10-2011"},
        {"@D6-", d, "23-10-2011"},
        {"@d6", d, "23/10/2011"},
        {"@D10-", d, "2011-10-23"},
        {"@d10-", d, "2011-10-23"},
        {"@D10", d, "2011/10/23"},
        {"@d17", d, "23/10/2011"},
        {"@d1", d, "10/23/11"},
        {"@d2", d, "10/23/2011"},
        {"@d3", d, "OCT 23,2011"},
        {"@d4", d, "October 23, 2011"},
        {"@d5", d, "23/10/11"},
        {"@d7", d, "23 OCT 11"},
        {"@d8", d, "23 OCT 2011"},
        {"@d9", d, "11/10/23"},
        {"@d11", d, "111023"},
        {"@d12", d, "20111023"},
        {"@d13", d, "10/11"},
        {"@d14", d, "10/2011"},
        {"@d15", d, "11/10"},
        {"@d16", d, "2011/10"},
        {"@d18", d, "23 October 2011"},
        {"@d6.", d, "23.10.2011"},
        {"@d6_", d, "23 10 2011"},
        {"@d2`", d, "10,23,2011"},
        {"@d6-", 4, "01-01-1801"},
        {"@d6-", 72687, "01-01-2000"},
        {"@D10-", rt::kLastDate, "9999-12-31"},
        {"@d6-", 0, ""},
        {"@d6-", -5, ""},
        {"@d6-", rt::kLastDate + 1, ""},
        {"@d6-", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " of " + std::to_string(c.day));
        EXPECT_EQ(fmt(c.pic, Value::from_date(c.day)), c.expected);
    }
}

TEST(PictureFormatDate, DateCarriedByOtherValueKinds) {
    // A date picture accepts the day in any of these kinds: a date, a plain integer, the date part
    // of a datetime, ISO text or a decimal. The braced list stays alive for the whole loop, so
    // binding by reference is valid.
    for (const Value& v : {Value::from_date(77000), Value(77000), Value::from_datetime(77000, 100),
                           Value(std::string("2011-10-23")), Value(dec("77000"))}) {
        SCOPED_TRACE(v.as_text());
        EXPECT_EQ(fmt("@D10-", v), "2011-10-23");
    }
    // An empty value counts as no date and shows nothing, unlike number pictures, which show 0 for
    // it.
    EXPECT_EQ(fmt("@d6-", Value()), "");
}

// Times count hundredths of a second from 1, so 1 is midnight and 0 means no time. That is why 1
// shows 00:00:00 while 0, -1 and kLastTime + 1 show nothing.
TEST(PictureFormatTime, Layouts) {
    struct Case {
        const char* pic;
        rt::LONG time;
        const char* expected;
    };
    // The 40 hundredths are there to show that the layouts leave them out: the seconds still read
    // 09.
    const rt::LONG t = rt::make_time(13, 5, 9, 40);
    // The twelve-hour layouts need both special hours: 00:30 shows as 12:30AM and 12:00 as
    // 12:00PM.
    const Case cases[] = {
        {"@t1", t, "13:05"},
        {"@T1", t, "13:05"},
        {"@t2", t, "1305"},
        {"@t3", t, "01:05PM"},
        {"@t4", t, "13:05:09"},
        {"@t5", t, "130509"},
        {"@t6", t, "01:05:09PM"},
        {"@t7", t, "13:05"},
        {"@t8", t, "13:05:09"},
        {"@t4.", t, "13.05.09"},
        {"@t3", rt::make_time(0, 30, 0), "12:30AM"},
        {"@t3", rt::make_time(12, 0, 0), "12:00PM"},
        {"@t4", 1, "00:00:00"},
        {"@t4", rt::kLastTime, "23:59:59"},
        {"@t4", 0, ""},
        {"@t4", -1, ""},
        {"@t4", rt::kLastTime + 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " of " + std::to_string(c.time));
        EXPECT_EQ(fmt(c.pic, Value::from_time(c.time)), c.expected);
    }
    // Text that holds a time is read as one before it is shown.
    EXPECT_EQ(fmt("@t4", Value(std::string("13:05:09"))), "13:05:09");
}

// String pictures cut but do not pad, so "ab" stays two characters under @s10. Other kinds are
// turned into plain text first and cut afterwards: 12345 under @s3 shows 123, where a number
// picture of that width would show # signs.
TEST(PictureFormatString, CutToWidthWithoutTrailingBlanks) {
    EXPECT_EQ(fmt("@s5", "abcdefg"), "abcde");
    EXPECT_EQ(fmt("@s10", "ab   "), "ab");
    EXPECT_EQ(fmt("@S40", "Record will be Added"), "Record will be Added");
    EXPECT_EQ(fmt("@s", std::string(300, 'x')), std::string(300, 'x'));
    EXPECT_EQ(fmt("@s3", 12345), "123");
    EXPECT_EQ(fmt("@s10", dec("1.50")), "1.50");
    EXPECT_EQ(fmt("@s10", Value()), "");
}

// --- deformatting ---------------------------------------------------------

struct NumberCase {
    const char* pic;
    const char* typed;
    // Written with the picture's own number of decimals, so the comparison does not depend on how
    // decimals of different scale compare.
    const char* expected;  // nullptr: an error
};

// The input may carry a leading or trailing minus, a plus or parentheses whatever sign style the
// picture has. Blank input is zero, not an error.
TEST(PictureDeformatNumber, TypedNumbersAndRefusals) {
    // Commas are accepted only as proper thousands separators: 1,234 is read as 1234, but 1,5 and
    // 1,2345 are refused and not guessed at. Extra decimals are rounded half away from zero, so
    // 1234.56785 at four decimals becomes 1234.5679. The sign takes part in the width check, which
    // is why -1 is refused under @n-1.
    const NumberCase cases[] = {
        {"@n-14", "", "0"},
        {"@n-14", "   ", "0"},
        {"@n-14", "42", "42"},
        {"@n-14", "  1,234 ", "1234"},
        {"@n-14", "-1,234", "-1234"},
        {"@n-14", "- 12", "-12"},
        {"@n-14", "12-", "-12"},
        {"@n-14", "+7", "7"},
        {"@n-14", "12,345,678", "12345678"},
        {"@n-14", "0001", "1"},
        {"@n-14", "1.5", "2"},  // rounded to the picture's decimals
        {"@n(25.2)", "(5)", "-5.00"},
        {"@n(25.2)", "( 1,000.10 )", "-1000.10"},
        {"@n(25.2)", "-5", "-5.00"},
        {"@n-25.4", "1234.56785", "1234.5679"},
        {"@n-25.4", ".5", "0.5000"},
        {"@n-25.4", "5.", "5.0000"},
        {"@n-25.4", "-0", "0.0000"},
        {"@n_4", "2011", "2011"},
        {"@n3", "999", "999"},
        {"@N06", "000042", "42"},
        {"@n-39.2", "123456789012345678901", "123456789012345678901.00"},
        {"@n-14", "abc", nullptr},
        {"@n-14", "12abc", nullptr},
        {"@n-14", "1,5", nullptr},  // not a decimal comma
        {"@n-14", "1,2345", nullptr},
        {"@n-14", ",123", nullptr},
        {"@n-14", "123,", nullptr},
        {"@n-14", "1 000", nullptr},
        {"@n-14", "--5", nullptr},
        {"@n-14", "-", nullptr},
        {"@n-14", ".", nullptr},
        {"@n-14", "1.2.3", nullptr},
        {"@n-14", "(5", nullptr},
        {"@n-14", "1e5", nullptr},
        {"@n-14", "123456789012345", nullptr},  // wider than 14
        {"@n3", "1234", nullptr},
        {"@n-1", "-1", nullptr},
        {"@n10.2", "-5", nullptr},  // unsigned picture
        {"@n", "12345678901234567890123456789012", nullptr},
        {"@n-25.4", "123456789012345678901234567890", nullptr},  // 31 digits widened by 4 decimals
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " typed \"" + c.typed + "\"");
        auto p = Picture::parse(c.pic);
        ASSERT_TRUE(p);
        rt::DeformatResult r = p->deformat(c.typed);
        if (!c.expected) {
            EXPECT_FALSE(r.ok());
            EXPECT_FALSE(r.value.has_value());
            // The message quotes the typed text without its outer blanks; this search works
            // because no refused row in the table has any.
            EXPECT_NE(r.error.find(c.typed), std::string::npos) << r.error;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.error.empty());
        // The kind of the result depends on the picture: without decimals it is an integer,
        // otherwise a decimal whose scale equals the picture's, even when fewer decimals were
        // typed. For instance, 5. under @n-25.4 comes back as 5.0000.
        if (p->decimals() == 0) {
            EXPECT_EQ(r.value->kind(), Value::Kind::Int);
        } else {
            ASSERT_EQ(r.value->kind(), Value::Kind::Decimal);
            EXPECT_EQ(r.value->as_decimal().scale(), p->decimals());
        }
        EXPECT_EQ(r.value->as_decimal(), dec(c.expected));
    }
}

// The exception to the integer result: 22 digits exceed the 19 of the largest 64-bit integer, so
// the value comes back as a decimal instead of being refused or losing digits. The picture has no
// width, so no width refusal gets in the way.
TEST(PictureDeformatNumber, WholeNumbersBeyond64BitsStayExact) {
    rt::DeformatResult r = Picture::parse("@n")->deformat("1234567890123456789012");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value->kind(), Value::Kind::Decimal);
    EXPECT_EQ(r.value->as_decimal(), dec("1234567890123456789012"));
}

// What the person who typed reads: their text and the problem, nothing of
// the picture.
TEST(PictureDeformat, RefusalsAreSentencesAboutWhatWasTyped) {
    struct Case {
        const char* pic;
        const char* typed;
        const char* error;
    };
    // Each cause has its own sentence. For example, 123456789 is a valid number, but as
    // 123,456,789.00 it needs 14 columns and @n10.2 has 10, so it is called too large; 32 digits
    // under a picture without width are called too many digits. The date hint follows the order
    // and the separator of the picture.
    const Case cases[] = {
        {"@n-14", "12abc", "\u201c12abc\u201d is not a number."},
        {"@n10.2", " abc ",
         "\u201c"
         "abc\u201d is not a number."},
        {"@n10.2", "1,5",
         "\u201c"
         "1,5\u201d is not a number."},
        {"@n10.2", "-5", "\u201c-5\u201d is negative; this field takes no negative numbers."},
        {"@n10.2", "123456789",
         "\u201c"
         "123456789\u201d is too large for this field."},
        {"@n-.2", "12345678901234567890123456789012",
         "\u201c"
         "12345678901234567890123456789012\u201d has too many digits."},
        {"@d6", "31/02/2020",
         "\u201c"
         "31/02/2020\u201d is not a valid date. Type it as dd/mm/yyyy."},
        {"@d6-", "31-02-2024",
         "\u201c"
         "31-02-2024\u201d is not a valid date. Type it as dd-mm-yyyy."},
        {"@D10-", "x", "\u201cx\u201d is not a valid date. Type it as yyyy-mm-dd."},
        {"@t4", "25:00",
         "\u201c"
         "25:00\u201d is not a valid time."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " typed " + c.typed);
        // The typed text comes first and the picture second; both are plain text, so swapping them
        // would still compile.
        rt::DeformatResult r = rt::deformat_picture(c.typed, c.pic);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
        // Every picture starts with @ and no typed text here contains one, so finding it would
        // mean the picture had leaked into the message.
        EXPECT_EQ(r.error.find('@'), std::string::npos);
    }
}

struct DateCase {
    const char* pic;
    const char* typed;
    // The marker cannot clash with a real result: blank input gives 0 and the earliest date is 4.
    rt::LONG expected;  // -1: an error
};

// The picture fixes the order of day, month and year, but not the separator: under @d6- slashes,
// points and blanks work as well as minus signs.
TEST(PictureDeformatDate, TypedDatesAndRefusals) {
    const rt::LONG d = 77000;  // 23 October 2011
    // Two-digit years 00 to 49 mean 2000 to 2049 and 50 to 99 mean 1950 to 1999, hence the rows
    // for 49 and 50. Digits without separators must number six or eight, so 231011 and 23102011
    // both give the same day and 2310201 is refused. Month names match in any letter case and also
    // where the picture shows a number. A layout without a day yields the first of the month.
    // Impossible days such as 29-02-2023 are refused, not moved to the next month.
    const DateCase cases[] = {
        {"@d6-", "23-10-2011", d},
        {"@d6-", "23/10/2011", d},
        {"@d6-", " 23.10.2011 ", d},
        {"@d6-", "23 10 2011", d},
        {"@d6-", "23-10-11", d},
        {"@d6-", "231011", d},
        {"@d6-", "23102011", d},
        {"@d6-", "1-2-2024", rt::make_date(2024, 2, 1)},
        {"@d6-", "29-02-2024", rt::make_date(2024, 2, 29)},
        {"@d6-", "23-10-49", rt::make_date(2049, 10, 23)},
        {"@d6-", "23-10-50", rt::make_date(1950, 10, 23)},
        {"@d6-", "23-10-00", rt::make_date(2000, 10, 23)},
        {"@d6-", "", 0},
        {"@d6-", "  ", 0},
        {"@D10-", "2011-10-23", d},
        {"@D10", "2011/10/23", d},
        {"@D10-", "20111023", d},
        {"@d2", "10/23/2011", d},
        {"@d1", "10/23/11", d},
        {"@d17", "23/10/2011", d},
        {"@d3", "OCT 23,2011", d},
        {"@d4", "october 23, 2011", d},
        {"@d8", "23 Oct 2011", d},
        {"@d6-", "23-oct-2011", d},
        {"@d14", "10/2011", rt::make_date(2011, 10, 1)},
        {"@d6-", "01-01-1801", 4},
        {"@d6-", "31-12-9999", rt::kLastDate},
        {"@d6-", "31-02-2024", -1},
        {"@d6-", "29-02-2023", -1},
        {"@d6-", "00-10-2011", -1},
        {"@d6-", "23-13-2011", -1},
        {"@d6-", "23-00-2011", -1},
        {"@d6-", "31-12-1800", -1},
        {"@d6-", "23-10-011", -1},
        {"@d6-", "23-10-20111", -1},
        {"@d6-", "23-10", -1},
        {"@d6-", "23-10-2011-5", -1},
        {"@d6-", "2310201", -1},
        {"@d6-", "abc", -1},
        {"@d6-", "23-10-2011x", -1},
        {"@d6-", "23*10*2011", -1},
        {"@D10-", "23-10-2011", -1},  // day and year in the wrong places
        {"@d3", "Okt 23,2011", -1},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " typed \"" + c.typed + "\"");
        auto p = Picture::parse(c.pic);
        ASSERT_TRUE(p);
        rt::DeformatResult r = p->deformat(c.typed);
        if (c.expected < 0) {
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.error.find("is not a valid date."), std::string::npos) << r.error;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.value->kind(), Value::Kind::Date);
        EXPECT_EQ(r.value->as_date(), c.expected);
    }
}

TEST(PictureDeformatTime, TypedTimesAndRefusals) {
    struct Case {
        const char* typed;
        rt::LONG expected;  // -1: an error
    };
    // Without separators only four or six digits are accepted, so 130 and 13 are refused. A
    // fraction is read as a decimal part, which makes .5 fifty hundredths and not five. With AM or
    // PM the hour must suit a twelve-hour clock: 12:00 AM is hour 0, and 13:05 PM is refused.
    // Typed midnight gives 1, while blank input gives 0, no time.
    const Case cases[] = {
        {"13:05:09", rt::make_time(13, 5, 9)},
        {"13:05", rt::make_time(13, 5, 0)},
        {"9:5", rt::make_time(9, 5, 0)},
        {"13.05.09", rt::make_time(13, 5, 9)},
        {"1305", rt::make_time(13, 5, 0)},
        {"130509", rt::make_time(13, 5, 9)},
        {"13:05:09.25", rt::make_time(13, 5, 9, 25)},
        {"13:05:09.5", rt::make_time(13, 5, 9, 50)},
        {"1:05 PM", rt::make_time(13, 5, 0)},
        {"1:05pm", rt::make_time(13, 5, 0)},
        {"12:00 AM", rt::make_time(0, 0, 0)},
        {"12:00 PM", rt::make_time(12, 0, 0)},
        {"00:00:00", 1},
        {"", 0},
        {"24:00", -1},
        {"13:60", -1},
        {"13:05:60", -1},
        {"13:05 XM", -1},
        {"13:05 PM", -1},
        {"abc", -1},
        {"130", -1},
        {"13", -1},
        {"13:05:09:10:11", -1},
        {"13;05", -1},
    };
    // One 24-hour picture serves all rows, which also shows that input with AM or PM does not need
    // a twelve-hour layout.
    auto p = Picture::parse("@t4");
    ASSERT_TRUE(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        rt::DeformatResult r = p->deformat(c.typed);
        if (c.expected < 0) {
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.error.find("is not a valid time."), std::string::npos) << r.error;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.value->kind(), Value::Kind::Time);
        EXPECT_EQ(r.value->as_time(), c.expected);
    }
}

// Text that is too long is cut without an error, unlike a number too wide for its picture, and
// trailing blanks are dropped just as in formatting.
TEST(PictureDeformatString, CutToWidth) {
    auto r = Picture::parse("@s5")->deformat("abcdefg");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->as_text(), "abcde");
    EXPECT_EQ(Picture::parse("@s10")->deformat("ab   ").value->as_text(), "ab");
}

// What a picture shows, typed back, is the value again.
TEST(PictureRoundTrip, FormatThenDeformatGivesTheValue) {
    // The mix covers each sign style, unsigned pictures, zero fill and ungrouped digits, with and
    // without decimals.
    const char* const number_pics[] = {"@n-25.4", "@n-14", "@n(25.2)", "@n10.2-", "@n_8", "@N06", "@n-7"};
    const char* const numbers[] = {"0", "1", "-1", "999", "-1000", "1234567.8912", "-0.05", "99999"};
    for (const char* pic : number_pics) {
        auto p = Picture::parse(pic);
        ASSERT_TRUE(p);
        for (const char* n : numbers) {
            // The picture rounds what it shows, so the value is rounded the same way first:
            // 1234567.8912 under @n(25.2) can only come back as 1234567.89.
            Decimal v = dec(n).rescale(p->decimals());
            // An unsigned picture shows -1 as 1, so the magnitude is all that can be expected
            // back.
            if (v.sign() < 0 && !p->shows_sign()) v = v.abs();
            std::string shown = p->format(v);
            SCOPED_TRACE(std::string(pic) + " " + n + " shown \"" + shown + "\"");
            // A field of # has lost the value. It occurs here, for example, when 1234567.8912
            // meets @n-7 and 1,234,568 needs nine columns.
            if (shown.find('#') != std::string::npos) continue;
            auto r = p->deformat(shown);
            ASSERT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.value->as_decimal(), v);
        }
    }
    for (int layout = 1; layout <= 18; ++layout) {
        // The empty entry stands for the layout's default separator.
        for (const char* sep : {"", "-", ".", "_"}) {
            std::string pic = "@d" + std::to_string(layout) + sep;
            auto p = Picture::parse(pic);
            ASSERT_TRUE(p) << pic;
            // These layouts drop the century, so only the years 1950 to 2049 come back unchanged;
            // a date in 1949 would return as 2049. A new two-digit layout must be added here.
            bool two_digit_year = layout == 1 || layout == 5 || layout == 7 || layout == 9 || layout == 11 ||
                                  layout == 13 || layout == 15;
            // These layouts show no day, and reading them back gives the first of the month, so
            // only first days can make the round trip.
            bool month_only = layout >= 13 && layout <= 16;
            std::vector<rt::LONG> days;
            if (month_only) {
                for (int y = two_digit_year ? 1950 : 1801; y <= (two_digit_year ? 2049 : 9999); y += 7)
                    for (int m = 1; m <= 12; ++m) days.push_back(rt::make_date(y, m, 1));
            } else {
                rt::LONG from = two_digit_year ? rt::make_date(1950, 1, 1) : rt::kFirstDate;
                rt::LONG to = two_digit_year ? rt::make_date(2049, 12, 31) : rt::kLastDate;
                // A step of 97 days samples the range while varying both day and month; testing
                // each day for every layout and separator would take far longer.
                for (rt::LONG day = from; day <= to; day += 97) days.push_back(day);
                // The steps may pass over the last day, so the upper limit is added on its own.
                days.push_back(to);
            }
            for (rt::LONG day : days) {
                std::string shown = p->format(Value::from_date(day));
                auto r = p->deformat(shown);
                // ASSERT stops at the first mismatch; a broken layout would otherwise report
                // thousands of days.
                ASSERT_TRUE(r.ok()) << pic << " \"" << shown << "\": " << r.error;
                ASSERT_EQ(r.value->as_date(), day) << pic << " \"" << shown << "\"";
            }
        }
    }
    for (int layout = 1; layout <= 8; ++layout) {
        std::string pic = "@t" + std::to_string(layout);
        auto p = Picture::parse(pic);
        // Layouts without seconds can only return whole minutes.
        bool seconds = layout == 4 || layout == 5 || layout == 6 || layout == 8;
        // Starting at 1, midnight, the step is 700 hundredths, seven seconds, or 42000, seven
        // minutes, for layouts without seconds. So every sampled time falls exactly on a unit the
        // layout shows and must come back unchanged.
        for (rt::LONG t = 1; t <= rt::kLastTime; t += 100 * (seconds ? 1 : 60) * 7) {
            std::string shown = p->format(Value::from_time(t));
            auto r = p->deformat(shown);
            ASSERT_TRUE(r.ok()) << pic << " \"" << shown << "\": " << r.error;
            ASSERT_EQ(r.value->as_time(), t) << pic << " \"" << shown << "\"";
        }
    }
}

TEST(PictureByText, CachedPicturesStayCorrectAcrossManyPictures) {
    // More distinct pictures than the per-thread cache holds, twice over.
    for (int round = 0; round < 2; ++round) {
        // The second round asks again for pictures that have had to make room for others, so a
        // mixed-up or stale cache entry would show as a wrong number of blanks.
        for (int width = 1; width <= 40; ++width) {
            std::string pic = "@n_" + std::to_string(width);
            std::string shown = rt::format_picture(Value(7), pic);
            ASSERT_EQ(shown, std::string(width - 1, ' ') + "7") << pic;
        }
        // A date picture after the forty number pictures checks that an entry of another kind is
        // handled correctly too.
        EXPECT_EQ(rt::format_picture(Value::from_date(77000), "@D10-"), "2011-10-23");
    }
    std::string out = "x";
    // The variant with an output string appends, so the x already there must remain.
    rt::format_picture_to(out, Value(5), "@n02");
    EXPECT_EQ(out, "x05");
}

// The two directions treat a bad picture differently: showing falls back to the plain text of the
// value, so 12.50 keeps its decimals, while reading input returns an error and no value is taken
// from the text.
TEST(PictureByText, BadPictureShowsThePlainValueAndRefusesInput) {
    EXPECT_EQ(rt::format_picture(Value(dec("12.50")), "@q12"), "12.50");
    rt::DeformatResult r = rt::deformat_picture("12", "@q12");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("Invalid picture"), std::string::npos);
    // A valid picture still works right after a refused one.
    rt::DeformatResult ok = rt::deformat_picture("23-10-2011", "@d6-");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value->as_date(), 77000);
}

}  // namespace
