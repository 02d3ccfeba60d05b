// CSTRING and STRING fields: cutting and padding on assignment, and
// comparisons that ignore trailing blanks but not case.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/strings.h"

namespace {

using rt::CSTRING;
using rt::STRING;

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

    CSTRING<1> none = "abc";
    EXPECT_EQ(none.view(), "");
    EXPECT_EQ(CSTRING<5>::capacity, 5u);
}

TEST(CString, KeepsBlanksButANulEndsTheText) {
    CSTRING<10> s = "ab   ";
    EXPECT_EQ(s.view(), "ab   ");
    EXPECT_EQ(s.trimmed(), "ab");
    EXPECT_EQ(s.str(), "ab");
    s = std::string_view("ab\0cd", 5);
    EXPECT_EQ(s.view(), "ab");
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
    STRING<3> fresh;
    EXPECT_EQ(fresh.view(), "   ");
}

TEST(String, CopiesBetweenTextTypesKeepPaddingAndCut) {
    STRING<5> padded = "ab";
    CSTRING<10> c = padded;
    EXPECT_EQ(c.view(), "ab   ");  // the blanks are characters of the STRING
    CSTRING<3> short_c = padded;
    EXPECT_EQ(short_c.view(), "ab");
    STRING<3> cut = CSTRING<10>("abcdef");
    EXPECT_EQ(cut.view(), "abc");
    STRING<8> wide;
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
    EXPECT_TRUE(STRING<4>() == "");
    EXPECT_TRUE(STRING<4>() == CSTRING<4>());
}

TEST(TextCompare, OrdersByBytesWithoutTrailingBlanks) {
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
        auto r = a <=> b;
        EXPECT_EQ(r < 0 ? -1 : (r > 0 ? 1 : 0), c.order);
        EXPECT_EQ(a < c.b, c.order < 0);
        EXPECT_EQ(c.a >= b, c.order >= 0);
    }
}

TEST(TextHelpers, ClipAndCase) {
    EXPECT_EQ(rt::clip("ab  "), "ab");
    EXPECT_EQ(rt::clip("  ab"), "  ab");
    EXPECT_EQ(rt::clip("   "), "");
    EXPECT_EQ(rt::upper("Ab1-z\xe9"), "AB1-Z\xe9");
    EXPECT_EQ(rt::lower("Ab1-Z"), "ab1-z");
    EXPECT_TRUE(rt::equal_nocase("KEY1", "key1"));
    EXPECT_FALSE(rt::equal_nocase("key1", "key1 "));
    EXPECT_FALSE(rt::equal_nocase("key1", "key2"));
}

}  // namespace
