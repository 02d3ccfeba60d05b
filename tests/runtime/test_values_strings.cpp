// CSTRING and STRING fields: cutting and padding on assignment, and
// comparisons that ignore trailing blanks but not case; UTF-8 checks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/picture.h"
#include "runtime/strings.h"

namespace {

using rt::CSTRING;
using rt::STRING;

// Pins down the fixed-size text types: what they keep of a longer text, how they pad, how they
// compare, and how the free functions cut, repair and fold text. `CSTRING` stores text of varying
// length and gives one byte of its size to the terminator, while `STRING` always fills its size
// with blanks. The cutting tests send one text through fields, pictures and `cut_text` and expect
// the same bytes from each. Sizes are in bytes throughout, yet a cut must not leave part of a
// UTF-8 character.
TEST(CString, HoldsAtMostOneLessThanItsSize) {
    CSTRING<5> s = "abcdefg";
    EXPECT_EQ(s.view(), "abcd");
    EXPECT_EQ(s.size(), 4u);
    EXPECT_STREQ(s.c_str(), "abcd");
    s = std::string("xy");
    EXPECT_EQ(s.view(), "xy");
    s = std::string_view("12345");
    EXPECT_EQ(s.view(), "1234");
    s.clear();
    EXPECT_EQ(s.view(), "");
    EXPECT_EQ(s, "");

    // With size 1 the terminator takes the one byte, so any text assigned ends up empty.
    CSTRING<1> none = "abc";
    EXPECT_EQ(none.view(), "");
    // `capacity` is the declared size including the terminator, one more than the longest text.
    EXPECT_EQ(CSTRING<5>::capacity, 5u);
}

TEST(CString, KeepsBlanksButANulEndsTheText) {
    CSTRING<10> s = "ab   ";
    EXPECT_EQ(s.view(), "ab   ");
    EXPECT_EQ(s.trimmed(), "ab");
    // `str()` drops the trailing blanks just as `trimmed()` does; `view()` is the one to use when
    // they matter.
    EXPECT_EQ(s.str(), "ab");
    // The explicit length 5 carries the NUL and the bytes after it into the assignment; a plain
    // literal would already end at the NUL.
    s = std::string_view("ab\0cd", 5);
    EXPECT_EQ(s.view(), "ab");
    // A null pointer is accepted and empties the field.
    s = static_cast<const char*>(nullptr);
    EXPECT_EQ(s.view(), "");
}

TEST(String, IsBlankPaddedToItsSize) {
    STRING<5> s = "ab";
    EXPECT_EQ(s.view(), "ab   ");
    EXPECT_EQ(s.trimmed(), "ab");
    s = "abcdefg";
    EXPECT_EQ(s.view(), "abcde");
    s.clear();
    EXPECT_EQ(s.view(), "     ");
    // A field that was never assigned holds blanks, not NULs.
    STRING<3> fresh;
    EXPECT_EQ(fresh.view(), "   ");
}

TEST(String, CopiesBetweenTextTypesKeepPaddingAndCut) {
    STRING<5> padded = "ab";
    CSTRING<10> c = padded;
    EXPECT_EQ(c.view(), "ab   ");  // the blanks are characters of the STRING
    CSTRING<3> short_c = padded;
    EXPECT_EQ(short_c.view(), "ab");
    // The other direction cuts too: six characters into three bytes leave "abc", with no room
    // given to a terminator.
    STRING<3> cut = CSTRING<10>("abcdef");
    EXPECT_EQ(cut.view(), "abc");
    STRING<8> wide;
    // The three bytes of `cut` are padded again to the new size, with five blanks.
    wide = cut;
    EXPECT_EQ(wide.view(), "abc     ");
}

TEST(TextCompare, IgnoresTrailingBlanksAndRespectsCase) {
    STRING<5> s = "ab";
    CSTRING<10> c = "ab   ";
    EXPECT_TRUE(s == "ab");
    EXPECT_TRUE(s == "ab   ");
    EXPECT_TRUE("ab" == s);
    EXPECT_TRUE(s == c);
    EXPECT_TRUE(c == std::string("ab"));
    EXPECT_TRUE(std::string_view("ab ") == c);
    EXPECT_FALSE(s == " ab");  // leading blanks count
    EXPECT_TRUE(STRING<3>("a") != "A");
    EXPECT_TRUE(CSTRING<4>("a") != CSTRING<4>("A"));
    // Four blanks equal the empty text, so a fresh `STRING` and a fresh `CSTRING` compare equal.
    EXPECT_TRUE(STRING<4>() == "");
    EXPECT_TRUE(STRING<4>() == CSTRING<4>());
}

TEST(TextCompare, OrdersByBytesWithoutTrailingBlanks) {
    // `order` is the sign of comparing `a` with `b`. In "a b" the blank is followed by a letter,
    // so it counts and the text sorts after "a".
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"ab", "abc", -1}, {"abc", "ab", 1}, {"b", "abc", 1}, {"ab  ", "ab", 0},
        {"A", "a", -1},    {"", " ", 0},     {"a b", "a", 1}, {"\xe9", "z", 1},  // bytes above 127 sort high
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        STRING<6> a = c.a;
        CSTRING<7> b = c.b;
        // The three-way result is reduced to -1, 0 or 1 for the table. The two checks after it
        // compare a field with a bare C string, once on each side, and must agree with that sign.
        auto r = a <=> b;
        EXPECT_EQ(r < 0 ? -1 : (r > 0 ? 1 : 0), c.order);
        EXPECT_EQ(a < c.b, c.order < 0);
        EXPECT_EQ(c.a >= b, c.order >= 0);
    }
}

// What each cutting path keeps of a text for a width of w bytes.
struct Cut {
    std::string cstring, string, shown, typed;
};

// The width is part of the field types, hence a template. `CSTRING` gets W + 1 so that W bytes
// remain beside the terminator, which makes its result comparable with `STRING<W>` and the picture
// "@s" followed by W.
template <size_t W>
Cut cut_by_width(std::string_view text) {
    CSTRING<W + 1> c = text;
    STRING<W> s = text;
    auto pic = rt::Picture::parse("@s" + std::to_string(W));
    return {std::string(c.view()), std::string(s.view()),
            pic->format(rt::Value::from_text(std::string(text))), pic->deformat(text).value->as_text()};
}

// Maps a run-time width to the matching template. Widths without a case of their own are cut at 6,
// so a table row wider than 6 needs a new case here.
Cut cut_by_width(size_t w, std::string_view text) {
    switch (w) {
        case 1:
            return cut_by_width<1>(text);
        case 2:
            return cut_by_width<2>(text);
        case 3:
            return cut_by_width<3>(text);
        case 4:
            return cut_by_width<4>(text);
        case 5:
            return cut_by_width<5>(text);
        default:
            return cut_by_width<6>(text);
    }
}

TEST(TextCut, NeverSplitsAUtf8Character) {
    struct Case {
        const char* text;
        size_t width;
        const char* kept;
    };
    // u-umlaut is 2 bytes, the snowman and the euro sign 3, the smiley 4.
    const Case cases[] = {
        {"abcdef", 4, "abcd"},
        {"abcd", 4, "abcd"},
        {"Z\u00fc\u2603", 5, "Z\u00fc"},
        {"Z\u00fc\u2603", 6, "Z\u00fc\u2603"},
        {"a\u00fc", 2, "a"},
        {"a\u00fc", 3, "a\u00fc"},
        {"\u00fc", 1, ""},
        {"ab\u20acx", 3, "ab"},
        {"ab\u20acx", 4, "ab"},
        {"ab\u20acx", 5, "ab\u20ac"},
        {"a\U0001F600b", 2, "a"},
        {"a\U0001F600b", 4, "a"},
        {"a\U0001F600b", 5, "a\U0001F600"},
        {"\U0001F600", 3, ""},
        // Bytes that are not UTF-8 are cut as bytes.
        {"ab\xe9"
         "cd",
         3, "ab\xe9"},
        {"a\x80\x80\x80\x80", 3, "a\x80\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " width " + std::to_string(c.width));
        std::string kept = c.kept;
        Cut cut = cut_by_width(c.width, c.text);
        EXPECT_EQ(cut.cstring, kept) << "CSTRING";
        // `STRING` fills the bytes a dropped character leaves with blanks; for width 5 above,
        // three bytes are kept and two blanks follow. `kept` must not be longer than the width, or
        // the unsigned difference wraps.
        EXPECT_EQ(cut.string, kept + std::string(c.width - kept.size(), ' ')) << "STRING";
        EXPECT_EQ(cut.shown, kept) << "@s format";
        EXPECT_EQ(cut.typed, kept) << "@s deformat";
        EXPECT_EQ(rt::cut_text(c.text, c.width), kept);
    }
}

TEST(TextCut, CopiesBetweenFieldsCutAtACharacter) {
    STRING<6> wide = "ab\u20ac\u00fc";  // 7 bytes: the u-umlaut does not fit
    EXPECT_EQ(wide.view(), "ab\u20ac ");
    CSTRING<5> narrow = wide;  // 4 bytes: the euro sign does not fit
    EXPECT_EQ(narrow.view(), "ab");
}

TEST(Utf8, ValidTextIsKeptAndInvalidSequencesBecomeReplacementCharacters) {
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string text;
        std::string repaired;  // equal to text when it is valid
    };
    // A sequence that starts correctly but breaks off gives one replacement for its whole part.
    // Where the second byte is not allowed after the first, each byte is replaced alone:
    // \xe0\x80\xaf gives three, \xf0\x9f\x98 gives one.
    const Case cases[] = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"Z\u00fc\u2603\U0001F600", "Z\u00fc\u2603\U0001F600"},
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},  // U+10FFFF, the last code point
        {fffd, fffd},
        {"\x80", fffd},                                   // a stray continuation byte
        {"a\xc3", "a" + fffd},                            // cut off at the end
        {"\xe2\x98x", fffd + "x"},                        // cut off inside
        {"\xf0\x9f\x98", fffd},                           // one replacement for the whole part
        {"\xc0\xaf", fffd + fffd},                        // overlong
        {"\xe0\x80\xaf", fffd + fffd + fffd},             // overlong, three bytes
        {"\xed\xa0\x80", fffd + fffd + fffd},             // a surrogate
        {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},  // beyond U+10FFFF
        {"\xff\xfe", fffd + fffd},                        // never in UTF-8
        {"ab\xe9"
         "cd",
         "ab" + fffd + "cd"},                              // Latin-1
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // NUL is a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(rt::is_valid_utf8(c.text), c.text == c.repaired);
        std::string repaired = rt::to_valid_utf8(c.text);
        EXPECT_EQ(repaired, c.repaired);
        // The repaired text must itself be valid, so repairing cannot leave a new broken sequence
        // where pieces meet.
        EXPECT_TRUE(rt::is_valid_utf8(repaired));
    }
}

TEST(TextHelpers, ClipAndCase) {
    EXPECT_EQ(rt::clip("ab  "), "ab");
    EXPECT_EQ(rt::clip("  ab"), "  ab");
    EXPECT_EQ(rt::clip("   "), "");
    // Only ASCII letters change case; the byte \xe9 passes through untouched.
    EXPECT_EQ(rt::upper("Ab1-z\xe9"), "AB1-Z\xe9");
    EXPECT_EQ(rt::lower("Ab1-Z"), "ab1-z");
    EXPECT_TRUE(rt::equal_nocase("KEY1", "key1"));
    // Unlike `==` on the field types, this comparison counts trailing blanks.
    EXPECT_FALSE(rt::equal_nocase("key1", "key1 "));
    EXPECT_FALSE(rt::equal_nocase("key1", "key2"));
}

}  // namespace
