// Display pictures: parsing, formatting and deformatting (see picture.h for
// the rules). Formatting writes straight into the caller's string from small
// stack buffers so that list and report loops allocate nothing else.
#include "runtime/picture.h"

#include <array>
#include <cstring>

#include "runtime/date.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "runtime/types.h"

namespace rt {

namespace {

// Turns picture texts into Picture objects, shows values through them and reads typed text back
// into values. Picture::parse() fills the kind, width, sign, fill and layout fields that the other
// methods rely on. format_to() picks a path by picture kind and value kind; number paths produce a
// digit string that format_units() lays out with sign, commas and point. deformat() goes the other
// way, and for numbers it formats the result again to see whether it fits. The free functions at
// the end take a picture as text and keep recently parsed ones in a small cache per thread.
constexpr int kMaxWidth = 255;
constexpr int kMaxDigits = 31;
// The largest case is 39 digits of a 128-bit magnitude and 31 appended zeros, 70 in all.
constexpr int kDigitBuf = 80;  // digits of a 128-bit value plus widened decimals

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthAbbrev[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_alpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower_char(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view clip_blanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Reads an unsigned decimal number at s[i]; false when there is no digit or
// it is absurdly long.
bool read_uint(std::string_view s, size_t& i, int& out) {
    size_t start = i;
    int v = 0;
    while (i < s.size() && is_digit(s[i])) {
        if (i - start >= 4) return false;
        v = v * 10 + (s[i] - '0');
        ++i;
    }
    if (i == start) return false;
    out = v;
    return true;
}

// The separator written after a date or time picture's layout number.
bool separator_of(char c, char& sep) {
    switch (c) {
        case '-':
            sep = '-';
            return true;
        case '.':
            sep = '.';
            return true;
        case '_':
            sep = ' ';
            return true;
        case '`':
            sep = ',';
            return true;
        default:
            return false;
    }
}

// --- date layouts ---------------------------------------------------------

enum class DatePart : uint8_t { Day, Month, MonthAbbrev, MonthName, Year2, Year4 };

// The table index is the layout number that parse() has checked, so a new layout needs a row here,
// a new upper limit in parse(), and its fixed text in write_date() if slashes is false.
// Month-and-year layouts have a count of 2 and leave the third part unused.
struct DateLayout {
    DatePart parts[3];
    int count;
    bool slashes;  // parts joined by the separator; else by the fixed text below
};

// Indexed by layout number; 0 unused.
const DateLayout kDateLayouts[19] = {
    {{}, 0, false},
    {{DatePart::Month, DatePart::Day, DatePart::Year2}, 3, true},
    {{DatePart::Month, DatePart::Day, DatePart::Year4}, 3, true},
    {{DatePart::MonthAbbrev, DatePart::Day, DatePart::Year4}, 3, false},
    {{DatePart::MonthName, DatePart::Day, DatePart::Year4}, 3, false},
    {{DatePart::Day, DatePart::Month, DatePart::Year2}, 3, true},
    {{DatePart::Day, DatePart::Month, DatePart::Year4}, 3, true},
    {{DatePart::Day, DatePart::MonthAbbrev, DatePart::Year2}, 3, false},
    {{DatePart::Day, DatePart::MonthAbbrev, DatePart::Year4}, 3, false},
    {{DatePart::Year2, DatePart::Month, DatePart::Day}, 3, true},
    {{DatePart::Year4, DatePart::Month, DatePart::Day}, 3, true},
    {{DatePart::Year2, DatePart::Month, DatePart::Day}, 3, false},
    {{DatePart::Year4, DatePart::Month, DatePart::Day}, 3, false},
    {{DatePart::Month, DatePart::Year2}, 2, true},
    {{DatePart::Month, DatePart::Year4}, 2, true},
    {{DatePart::Year2, DatePart::Month}, 2, true},
    {{DatePart::Year4, DatePart::Month}, 2, true},
    {{DatePart::Day, DatePart::Month, DatePart::Year4}, 3, true},
    {{DatePart::Day, DatePart::MonthName, DatePart::Year4}, 3, false},
};

// Writes the last two digits of v and moves the caller's pointer on; no terminating zero is
// written.
void put2(char*& p, int v) {
    *p++ = static_cast<char>('0' + (v / 10) % 10);
    *p++ = static_cast<char>('0' + v % 10);
}

// The year 2011 is written as 20 and then 11.
void put4(char*& p, int v) {
    put2(p, v / 100);
    put2(p, v % 100);
}

void put_text(char*& p, const char* s) {
    while (*s) *p++ = *s++;
}

// Writes the date into buf and returns its length.
int write_date(char* buf, int layout, char sep, int y, int m, int d) {
    // The month must be 1 to 12, since it indexes the name tables. Layouts 11 and 12 have neither
    // separator nor fixed text, so 23 October 2011 becomes "111023" and "20111023", whatever sep
    // holds.
    const DateLayout& l = kDateLayouts[layout];
    char* p = buf;
    for (int i = 0; i < l.count; ++i) {
        if (i > 0) {
            if (l.slashes) {
                *p++ = sep;
            } else if (layout == 3 || layout == 4) {
                // "OCT 23,2011", "October 23, 2011"
                if (i == 1) *p++ = ' ';
                // The comma comes before the third part, the year; layout 3 puts no blank after it
                // and layout 4 does.
                if (i == 2) {
                    *p++ = ',';
                    if (layout == 4) *p++ = ' ';
                }
            } else if (layout == 7 || layout == 8 || layout == 18) {
                *p++ = ' ';
            }
        }
        switch (l.parts[i]) {
            case DatePart::Day:
                put2(p, d);
                break;
            case DatePart::Month:
                put2(p, m);
                break;
            case DatePart::MonthAbbrev:
                put_text(p, kMonthAbbrev[m - 1]);
                break;
            case DatePart::MonthName:
                put_text(p, kMonthNames[m - 1]);
                break;
            case DatePart::Year2:
                put2(p, y % 100);
                break;
            case DatePart::Year4:
                put4(p, y);
                break;
        }
    }
    return static_cast<int>(p - buf);
}

// "dd-mm-yyyy" for error messages.
std::string date_pattern(int layout, char sep) {
    // Follows the same table as write_date(), but shows a blank where layouts 3 and 4 write a
    // comma: "mmm dd yyyy". That pattern can be typed as shown, because deformat_date() treats
    // blanks and commas alike.
    const DateLayout& l = kDateLayouts[layout];
    std::string out;
    for (int i = 0; i < l.count; ++i) {
        if (i > 0 && l.slashes) out += sep;
        if (i > 0 && !l.slashes && layout != 11 && layout != 12) out += ' ';
        switch (l.parts[i]) {
            case DatePart::Day:
                out += "dd";
                break;
            case DatePart::Month:
                out += "mm";
                break;
            case DatePart::MonthAbbrev:
                out += "mmm";
                break;
            case DatePart::MonthName:
                out += "month";
                break;
            case DatePart::Year2:
                out += "yy";
                break;
            case DatePart::Year4:
                out += "yyyy";
                break;
        }
    }
    return out;
}

// Accepts any beginning of a month name from three letters up, in either case: "sep", "Sept" and
// "september" all give 9. Three letters are enough to tell the months apart. The result is 0 when
// nothing matches.
int month_from_name(std::string_view s) {
    if (s.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        std::string_view name = kMonthNames[m];
        if (s.size() > name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < s.size() && same; ++i) same = lower_char(s[i]) == lower_char(name[i]);
        if (same) return m + 1;
    }
    return 0;
}

// Decides by the number of digits typed, not by the value: "49" gives 2049 and "50" gives 1950,
// while "0050" stays 50 and is refused later by the range check in deformat_date().
int full_year(int y, size_t digits) {
    if (digits > 2) return y;
    return y < 50 ? 2000 + y : 1900 + y;
}

// --- time layouts ---------------------------------------------------------

int write_time(char* buf, int layout, char sep, int64_t t) {
    // Times count hundredths of a second from 1 at midnight, which leaves 0 free for "no time".
    // For 4710901 the offset is 4710900, giving hour 13, minute 5 and second 9; the hundredths are
    // not shown.
    int64_t h100 = t - 1;
    int hs = static_cast<int>(h100 / 360000);
    int mi = static_cast<int>(h100 / 6000 % 60);
    int se = static_cast<int>(h100 / 100 % 60);
    bool seconds = layout == 4 || layout == 5 || layout == 6 || layout == 8;
    // Layouts 2 and 5 run the parts together, as in "1305" and "130509", and ignore sep.
    bool joined = layout != 2 && layout != 5;
    bool ampm = layout == 3 || layout == 6;
    int shown_h = hs;
    if (ampm) {
        // On the 12-hour clock hours 0 and 12 both show as 12, so midnight is "12:00AM" and noon
        // "12:00PM". The AM or PM is taken from the 24-hour value, not from the shown one.
        shown_h = hs % 12;
        if (shown_h == 0) shown_h = 12;
    }
    char* p = buf;
    put2(p, shown_h);
    if (joined) *p++ = sep;
    put2(p, mi);
    if (seconds) {
        if (joined) *p++ = sep;
        put2(p, se);
    }
    if (ampm) put_text(p, hs < 12 ? "AM" : "PM");
    return static_cast<int>(p - buf);
}

// --- number digits --------------------------------------------------------

// Writes the magnitude's digits right-aligned ending at end; returns the start.
char* write_digits(char* end, unsigned __int128 v, int min_digits) {
    // The caller must leave enough room before end. A zero value still writes one "0", and
    // min_digits adds leading zeros, which format_decimal_to() needs to get a digit before the
    // point.
    char* p = end;
    int n = 0;
    while (v > UINT64_MAX) {  // 128-bit division only for the top digits
        *--p = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
        ++n;
    }
    uint64_t w = static_cast<uint64_t>(v);
    do {
        *--p = static_cast<char>('0' + w % 10);
        w /= 10;
        ++n;
    } while (w != 0);
    while (n < min_digits) {
        *--p = '0';
        ++n;
    }
    return p;
}

// Below 10^18 a pictured number without decimals comes back as an Int.
const Decimal kIntLimit = Decimal(INT64_C(1000000000000000000));

}  // namespace

// --- parse ----------------------------------------------------------------

std::optional<Picture> Picture::parse(std::string_view pic, std::string* error) {
    std::string_view s = clip_blanks(pic);
    auto fail = [&](std::string_view why) -> std::optional<Picture> {
        if (error) {
            *error = "Invalid picture \"";
            *error += pic;
            *error += "\": ";
            *error += why;
        }
        return std::nullopt;
    };
    if (s.size() < 2 || s[0] != '@') return fail("a picture starts with @ and its kind");

    Picture p;
    // Only trailing blanks are dropped. The text must come without a closing "@": "@s10" is
    // accepted, while "@s10@" fails because text remains after the width.
    p.text_.assign(s);
    size_t i = 2;
    switch (lower_char(s[1])) {
        case 's': {
            p.kind_ = Kind::String;
            if (i < s.size() && !read_uint(s, i, p.width_)) return fail("bad width");
            if (i != s.size()) return fail("unexpected text after the width");
            if (p.width_ > 65535) return fail("width too large");
            return p;
        }
        case 'n': {
            p.kind_ = Kind::Number;
            // The parts are read in a fixed order: leading sign, fill, width, decimals, closing
            // sign, B. Each is optional, and whatever remains at the end makes the picture
            // invalid.
            if (i < s.size() && s[i] == '-') {
                p.sign_ = Sign::Leading;
                ++i;
            } else if (i < s.size() && s[i] == '(') {
                p.sign_ = Sign::Parens;
                ++i;
            }
            // The fill has to be taken before the width, or its zero would be swallowed as a
            // leading digit. "@n-010.2" gives a leading sign, fill "0", width 10 and 2 decimals.
            if (i < s.size() && (s[i] == '0' || s[i] == '_')) p.fill_ = s[i++];
            if (i < s.size() && is_digit(s[i]) && !read_uint(s, i, p.width_)) return fail("bad width");
            if (i < s.size() && s[i] == '.') {
                ++i;
                // A point needs digits after it, so "@n8." is refused.
                if (!read_uint(s, i, p.decimals_)) return fail("digits expected after \".\"");
            }
            // The closing parenthesis may be left out: "@n(10.2" means the same as "@n(10.2)".
            if (p.sign_ == Sign::Parens && i < s.size() && s[i] == ')') ++i;
            // A trailing minus counts only when no sign was given in front; "@n-8-" therefore ends
            // with unexpected text and fails.
            if (p.sign_ == Sign::None && i < s.size() && s[i] == '-') {
                p.sign_ = Sign::Trailing;
                ++i;
            }
            if (i < s.size() && (s[i] == 'B' || s[i] == 'b')) {
                p.blank_zero_ = true;
                ++i;
            }
            if (i != s.size()) return fail("unexpected text in a number picture");
            if (p.width_ > kMaxWidth) return fail("width too large");
            // This limit also protects the formatting buffers, where the decimals are appended as
            // zeros.
            if (p.decimals_ > kMaxDigits) return fail("too many decimals");
            return p;
        }
        case 'd':
        case 't': {
            bool date = lower_char(s[1]) == 'd';
            p.kind_ = date ? Kind::Date : Kind::Time;
            if (!read_uint(s, i, p.layout_)) return fail("layout number expected");
            // The layout indexes kDateLayouts without another check, so this test keeps
            // write_date() and date_pattern() inside the table.
            if (p.layout_ < 1 || p.layout_ > (date ? 18 : 8)) return fail("unknown layout number");
            p.sep_ = date ? '/' : ':';
            // The default separator set above stays when none is written. In "@d6-B" the layout is
            // 6, "-" becomes the separator and B blanks an empty value.
            if (i < s.size() && separator_of(s[i], p.sep_)) ++i;
            if (i < s.size() && (s[i] == 'B' || s[i] == 'b')) {
                p.blank_zero_ = true;
                ++i;
            }
            if (i != s.size()) return fail("unexpected text after the layout");
            char buf[40];
            // The width is measured by writing a sample. Layout 4 gives "September 30, 2000", 18
            // characters; the length of a time depends only on its layout, so midnight serves.
            p.width_ = date ? write_date(buf, p.layout_, p.sep_, 2000, 9, 30)  // longest month name
                            : write_time(buf, p.layout_, p.sep_, 1);
            return p;
        }
        default:
            return fail("unknown picture kind");
    }
}

// --- formatting -----------------------------------------------------------

void Picture::format_units(std::string& out, bool negative, const char* digits, int ndigits) const {
    int nint = ndigits - decimals_;  // callers pad to at least decimals_ + 1 digits
    // Commas are written only with the blank fill. With 2 decimals the digits "1234567" give nint
    // 5, one comma and a body of 9 characters; a leading minus makes it 10, "-12,345.67".
    int groups = fill_ == ' ' ? (nint - 1) / 3 : 0;
    int body = nint + groups + (decimals_ > 0 ? decimals_ + 1 : 0);
    int sign = 0;
    // The sign takes room only when the number is negative: two characters for parentheses, one
    // for a minus. With Sign::None a negative number gets no mark at all.
    if (negative) sign = sign_ == Sign::Parens ? 2 : (sign_ == Sign::None ? 0 : 1);
    int total = body + sign;
    // A number that does not fit shows as "#" over the whole width rather than being cut.
    // deformat_number() relies on this to detect values that are too large. A width of 0 sets no
    // limit.
    if (width_ > 0 && total > width_) {
        out.append(static_cast<size_t>(width_), '#');
        return;
    }
    // Fill zeros go between the sign and the digits, blanks go before the sign: -5 with "@n-05"
    // becomes "-0005". At most one of the two counts is above zero.
    int zeros = fill_ == '0' && width_ > total ? width_ - total : 0;
    int pad = width_ > total + zeros ? width_ - total - zeros : 0;
    out.append(static_cast<size_t>(pad), ' ');
    if (negative && sign_ == Sign::Leading) out += '-';
    if (negative && sign_ == Sign::Parens) out += '(';
    out.append(static_cast<size_t>(zeros), '0');
    for (int k = 0; k < nint; ++k) {
        // A comma comes before each digit that has a multiple of three integer digits left, itself
        // included: in 12345 that is the "3", at k = 2.
        if (groups > 0 && k > 0 && (nint - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    if (decimals_ > 0) {
        out += '.';
        out.append(digits + nint, static_cast<size_t>(decimals_));
    }
    if (negative && sign_ == Sign::Trailing) out += '-';
    if (negative && sign_ == Sign::Parens) out += ')';
}

void Picture::format_int_to(std::string& out, int64_t n) const {
    if (kind_ == Kind::Date) return format_date_to(out, n);
    if (kind_ == Kind::Time) return format_time_to(out, n);
    if (kind_ == Kind::String) {
        char buf[24];
        char* end = buf + sizeof buf;
        // Adding 1 before negating keeps the smallest int64 in range; its magnitude does not fit
        // an int64.
        unsigned __int128 mag = n < 0 ? static_cast<unsigned __int128>(-(n + 1)) + 1 : n;
        char* p = write_digits(end, mag, 1);
        if (n < 0) *--p = '-';
        return format_text_to(out, std::string_view(p, static_cast<size_t>(end - p)));
    }
    // A blanked zero appends nothing, not even padding, so callers must not count on width_
    // characters.
    if (n == 0 && blank_zero_) return;
    char buf[kDigitBuf];
    // The integer's digits followed by the picture's zero decimals.
    char* end = buf + sizeof buf - decimals_;
    // The integer 7 with two decimals becomes the digits "700", which format_units() splits into
    // "7" and "00".
    std::memset(end, '0', static_cast<size_t>(decimals_));
    unsigned __int128 mag = n < 0 ? static_cast<unsigned __int128>(-(n + 1)) + 1 : n;
    char* p = write_digits(end, mag, 1);
    format_units(out, n < 0, p, static_cast<int>(buf + sizeof buf - p));
}

void Picture::format_decimal_to(std::string& out, const Decimal& d) const {
    if (kind_ == Kind::String) return format_text_to(out, d.to_string());
    // For date and time pictures the decimal's integer value is taken as the day or time number.
    if (kind_ != Kind::Number) return format_int_to(out, d.to_int64());
    // Rounded on the digits rather than through rescale(): a 30- or 31-digit
    // value with the picture's decimals has more digits than a Decimal holds.
    DecimalUnits u = d.units();
    unsigned __int128 mag =
        u < 0 ? static_cast<unsigned __int128>(-(u + 1)) + 1 : static_cast<unsigned __int128>(u);
    int widen = 0;  // zero decimals appended to the digits
    if (d.scale() > decimals_) {
        // The digits beyond the picture's decimals are split off and rounded: 12.345 with two
        // decimals has unit 10 and rest 5, so 1234 becomes 1235 and shows as 12.35.
        unsigned __int128 unit = static_cast<unsigned __int128>(detail::pow10_units(d.scale() - decimals_));
        unsigned __int128 rest = mag % unit;
        mag = mag / unit + (rest * 2 >= unit ? 1 : 0);  // half away from zero
    } else {
        // The missing decimals are added as zeros in the buffer instead of by multiplying, which
        // could overflow: 1.5 with two decimals keeps the magnitude 15 and appends one "0".
        widen = decimals_ - d.scale();
    }
    // Sign and zero are judged after rounding, so -0.004 with two decimals shows as "0.00" without
    // a minus, or as nothing when the picture blanks zero.
    bool negative = u < 0 && mag != 0;
    if (mag == 0 && blank_zero_) return;
    char buf[kDigitBuf];
    char* end = buf + sizeof buf - widen;
    std::memset(end, '0', static_cast<size_t>(widen));
    // The minimum length guarantees a digit before the point: 0.05 with two decimals has the
    // magnitude 5 and is written as "005", which is shown as "0.05".
    char* p = write_digits(end, mag, decimals_ - widen + 1);
    format_units(out, negative, p, static_cast<int>(buf + sizeof buf - p));
}

void Picture::format_text_to(std::string& out, std::string_view s) const {
    if (kind_ != Kind::String) {
        // A text shown with a number or date picture: the runtime's text-to-number.
        return format_decimal_to(out, text_to_decimal(s));
    }
    // The width is only an upper limit for text: longer text is cut, shorter text is not padded.
    // Trailing blanks are dropped after the cut, since the cut may leave new ones at the end.
    if (width_ > 0) s = cut_text(s, static_cast<size_t>(width_));
    out.append(clip_blanks(s));
}

void Picture::format_date_to(std::string& out, int64_t day) const {
    // A day outside the range appends nothing. The test has to come before the conversion to LONG,
    // which could otherwise turn a large number into a valid day.
    if (day < kFirstDate || day > kLastDate) return;
    LONG d = static_cast<LONG>(day);
    char buf[40];
    int n = write_date(buf, layout_, sep_, date_year(d), date_month(d), date_day(d));
    out.append(buf, static_cast<size_t>(n));
}

void Picture::format_time_to(std::string& out, int64_t t) const {
    // 0 means no time and shows as nothing; midnight is 1.
    if (t <= 0 || t > kLastTime) return;
    char buf[24];
    int n = write_time(buf, layout_, sep_, t);
    out.append(buf, static_cast<size_t>(n));
}

void Picture::format_to(std::string& out, const Value& v) const {
    switch (kind_) {
        case Kind::String:
            switch (v.kind()) {
                case Value::Kind::Null:
                    return;
                case Value::Kind::Int:
                    return format_int_to(out, v.as_int());
                case Value::Kind::Text:
                    return format_text_to(out, v.as_text());
                default:
                    return format_text_to(out, v.as_text());
            }
        case Kind::Number:
            switch (v.kind()) {
                case Value::Kind::Null:
                    // Null counts as zero here, so it shows as "0.00" or, with a picture that
                    // blanks zero, as nothing. In a text picture null is always empty.
                    return format_int_to(out, 0);
                case Value::Kind::Int:
                    return format_int_to(out, v.as_int());
                case Value::Kind::Decimal:
                    return format_decimal_to(out, v.as_decimal());
                case Value::Kind::Real: {
                    Decimal d;
                    try {
                        // The conversion gets the picture's decimals, so the rounding happens
                        // there and format_decimal_to() has only the layout left to do.
                        d = Decimal::from_double(v.as_real(), decimals_);
                    } catch (const DecimalError&) {  // NaN, infinity, beyond 31 digits
                        // A real that no Decimal can hold looks like an overflow; a picture
                        // without a width shows a single "#".
                        out.append(static_cast<size_t>(width_ > 0 ? width_ : 1), '#');
                        return;
                    }
                    return format_decimal_to(out, d);
                }
                case Value::Kind::Text:
                    return format_decimal_to(out, v.as_decimal());
                case Value::Kind::Date:
                case Value::Kind::DateTime:
                    // In a number picture a date and time value shows the day number only.
                    return format_int_to(out, v.as_date());
                case Value::Kind::Time:
                    return format_int_to(out, v.as_time());
            }
            return;
        case Kind::Date:
            switch (v.kind()) {
                case Value::Kind::Real:
                    return format_date_to(out, to_long(v.as_real()));
                case Value::Kind::Decimal:
                    return format_date_to(out, v.as_decimal().to_int64());
                default:
                    return format_date_to(out, v.as_date());
            }
        case Kind::Time:
            switch (v.kind()) {
                case Value::Kind::Real:
                    return format_time_to(out, to_long(v.as_real()));
                case Value::Kind::Decimal:
                    return format_time_to(out, v.as_decimal().to_int64());
                default:
                    return format_time_to(out, v.as_time());
            }
    }
}

std::string Picture::format(const Value& v) const {
    std::string out;
    format_to(out, v);
    return out;
}

// --- deformatting ---------------------------------------------------------

namespace {

// Refusals are read by the person who typed: what they typed and what is
// wrong with it, in words; nothing of the picture.
constexpr std::string_view kNotANumber = " is not a number.";
// Each of these texts follows the quoted input directly, hence the leading blank.
constexpr std::string_view kTooLarge = " is too large for this field.";
constexpr std::string_view kTooManyDigits = " has too many digits.";
constexpr std::string_view kNegative = " is negative; this field takes no negative numbers.";

// A refusal is known by its non-empty error; accepted input is returned with an empty one.
DeformatResult refused(std::string_view typed, std::string_view why) {
    DeformatResult r;
    r.error = "\u201c";
    r.error += typed;
    r.error += "\u201d";
    r.error += why;
    return r;
}

}  // namespace

DeformatResult Picture::deformat(std::string_view typed) const {
    switch (kind_) {
        case Kind::String: {
            std::string_view s = typed;
            // Text that is too long is cut and not refused. It is also not trimmed like the other
            // kinds, so leading blanks are kept and only trailing ones go.
            if (width_ > 0) s = cut_text(s, static_cast<size_t>(width_));
            return {Value::from_text(std::string(clip_blanks(s))), {}};
        }
        case Kind::Number:
            return deformat_number(trim(typed));
        case Kind::Date:
            return deformat_date(trim(typed));
        case Kind::Time:
            return deformat_time(trim(typed));
    }
    return {};
}

DeformatResult Picture::deformat_number(std::string_view s) const {
    std::string_view original = s;
    auto fail = [&](std::string_view why) { return refused(original, why); };
    auto zero = [&]() -> DeformatResult {
        // An empty entry gives the same kind of value as a typed zero: an Int without decimals,
        // otherwise a Decimal with the picture's scale.
        if (decimals_ == 0) return {Value::from_int(0), {}};
        return {Value::from_decimal(Decimal(0).rescale(decimals_)), {}};
    };
    if (s.empty()) return zero();

    bool negative = false;
    // The three ways of writing a negative are accepted whatever sign style the picture has;
    // whether it allows a negative at all is decided further down. Only one mark is taken off, so
    // "(-5)" fails at the digits.
    if (s.front() == '(') {
        if (s.back() != ')') return fail(kNotANumber);
        negative = true;
        s = trim(s.substr(1, s.size() - 2));
    } else if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s = trim(s.substr(1));
    } else if (s.back() == '-') {
        negative = true;
        s = trim(s.substr(0, s.size() - 1));
    }

    // Digits, "," grouping in threes before the point, and one ".".
    char buf[kDigitBuf];
    size_t n = 0;
    size_t dot = s.find('.');
    std::string_view int_part = s.substr(0, dot);
    // Splitting at the first point means that a second one lands in frac_part, where it fails the
    // digit test.
    std::string_view frac_part = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    // Catches entries with no digits at all, such as ".", "-" and "()".
    if (int_part.empty() && frac_part.empty()) return fail(kNotANumber);
    int group_len = -1;  // digits since the last comma; -1 before any comma
    int lead_len = 0;
    if (int_part.empty()) buf[n++] = '0';  // ".5"
    for (char c : int_part) {
        if (is_digit(c)) {
            // Keeps a place free for the point, which is added later without a check of its own.
            if (n >= sizeof buf - 2) return fail(kTooManyDigits);
            buf[n++] = c;
            if (group_len >= 0)
                ++group_len;
            else
                ++lead_len;
        } else if (c == ',') {
            // Up to three digits may stand before the first comma and exactly three between
            // commas: "1,234,567" passes, "1234,567" fails with lead_len 4 and "1,23,456" with
            // group_len 2. Commas may also be left out altogether.
            if ((group_len < 0 && (lead_len == 0 || lead_len > 3)) || (group_len >= 0 && group_len != 3))
                return fail(kNotANumber);
            group_len = 0;
        } else {
            return fail(kNotANumber);
        }
    }
    // The last group has no comma after it to trigger the check in the loop, so "1,23" is caught
    // here.
    if (group_len >= 0 && group_len != 3) return fail(kNotANumber);
    if (!frac_part.empty()) {
        buf[n++] = '.';
        for (char c : frac_part) {
            if (!is_digit(c) || n >= sizeof buf - 1) return fail(kNotANumber);
            buf[n++] = c;
        }
    }
    if (n == 0) return fail(kNotANumber);

    // Leading zeros do not count against the 31 digits.
    size_t first = 0;
    while (first + 1 < n && buf[first] == '0' && buf[first + 1] != '.') ++first;
    // "007.5" is passed on as "7.5", while "0.5" keeps its zero because a point follows it.
    std::optional<Decimal> parsed = Decimal::parse(std::string_view(buf + first, n - first));
    if (!parsed) return fail(kTooManyDigits);
    Decimal value;
    try {
        value = parsed->rescale(decimals_);
    } catch (const DecimalError&) {
        return fail(kTooLarge);
    }
    if (negative) value = -value;
    // Tested on the rescaled value, so "-0" is accepted even where the picture takes no negative
    // numbers.
    if (value.sign() < 0 && sign_ == Sign::None) return fail(kNegative);

    thread_local std::string scratch;
    scratch.clear();
    // Formatting the value is the test for whether it fits, because commas and sign take room too:
    // 12345 with "@n5" needs the six characters of "12,345", shows as "#####" and is refused. The
    // scratch string is kept per thread so that its memory is reused.
    format_decimal_to(scratch, value);
    // A blanked zero leaves the string empty, and calling back() on it would be undefined.
    if (!scratch.empty() && scratch.back() == '#') return fail(kTooLarge);

    // The value kind depends on the picture and the size: whole numbers below the limit fit an
    // int64 and become an Int, larger ones and those with decimals stay a Decimal.
    if (decimals_ == 0 && value.abs() < kIntLimit) return {Value::from_int(value.to_int64()), {}};
    return {Value::from_decimal(value), {}};
}

namespace {

// The text is a view into the typed string, so a token must not outlive it.
struct Token {
    std::string_view text;
    bool digits;
};

// Splits typed text into runs of digits and runs of letters; anything else
// separates. Returns the count, or -1 when there are more than max_tokens.
int tokenize(std::string_view s, Token* tokens, int max_tokens) {
    int n = 0;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // A change between digits and letters also ends a run, so "23oct2011" gives the three
        // tokens "23", "oct" and "2011" without any separator.
        if (!is_digit(c) && !is_alpha(c)) {
            ++i;
            continue;
        }
        bool digits = is_digit(c);
        size_t start = i;
        while (i < s.size() && (digits ? is_digit(s[i]) : is_alpha(s[i]))) ++i;
        if (n == max_tokens) return -1;
        tokens[n++] = {s.substr(start, i - start), digits};
    }
    return n;
}

// Needs digits only. There is no overflow check; the callers pass four digits at most.
int token_value(std::string_view t) {
    int v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
}

// Any of these may be typed, whichever separator the picture itself shows.
bool is_separator(char c) {
    return c == '/' || c == '-' || c == '.' || c == ',' || c == ' ' || c == ':';
}

}  // namespace

DeformatResult Picture::deformat_date(std::string_view s) const {
    auto fail = [&]() {
        return refused(s, " is not a valid date. Type it as " + date_pattern(layout_, sep_) + ".");
    };
    // An empty entry is accepted and clears the date to 0.
    if (s.empty()) return {Value::from_date(0), {}};
    for (char c : s)
        if (!is_digit(c) && !is_alpha(c) && !is_separator(c)) return fail();

    const DateLayout& l = kDateLayouts[layout_];
    // One slot more than a layout has parts, so an extra part is counted and then refused by the
    // comparison with l.count.
    Token tokens[4];
    int nt = tokenize(s, tokens, 4);
    if (nt <= 0) return fail();

    // Day 1 stays in place for layouts that have only month and year.
    int day = 1, month = 0, year = 0;
    if (nt == 1 && tokens[0].digits && l.count >= 2) {
        // Digits only: two per day and month, two or four for the year.
        size_t len = tokens[0].text.size();
        // All parts but the year take two digits each. For layout 6, "23102011" has length 8 and
        // fixed 4, so the year gets 4 digits: day 23, month 10, year 2011. "231011" leaves 2 for
        // the year and gives the same date.
        size_t fixed = 2 * static_cast<size_t>(l.count - 1);
        if (len != fixed + 2 && len != fixed + 4) return fail();
        size_t year_len = len - fixed;
        size_t pos = 0;
        for (int i = 0; i < l.count; ++i) {
            DatePart part = l.parts[i];
            bool is_year = part == DatePart::Year2 || part == DatePart::Year4;
            size_t take = is_year ? year_len : 2;
            int v = token_value(tokens[0].text.substr(pos, take));
            pos += take;
            if (is_year)
                year = full_year(v, take);
            else if (part == DatePart::Day)
                day = v;
            else
                month = v;
        }
    } else {
        // With separators every part of the layout must be typed; a missing year is not filled in.
        if (nt != l.count) return fail();
        for (int i = 0; i < l.count; ++i) {
            const Token& t = tokens[i];
            switch (l.parts[i]) {
                case DatePart::Day:
                    if (!t.digits || t.text.size() > 2) return fail();
                    day = token_value(t.text);
                    break;
                case DatePart::Month:
                case DatePart::MonthAbbrev:
                case DatePart::MonthName:
                    // Number and name are interchangeable for the month, whatever the layout
                    // shows: "23 oct 2011" is accepted for a numeric layout and "10 23 2011" for a
                    // named one.
                    if (t.digits) {
                        if (t.text.size() > 2) return fail();
                        month = token_value(t.text);
                    } else {
                        month = month_from_name(t.text);
                    }
                    break;
                case DatePart::Year2:
                case DatePart::Year4:
                    // Years may have one, two or four digits; "5" gives 2005. The picture's own
                    // year length does not matter.
                    if (!t.digits || t.text.size() == 3 || t.text.size() > 4) return fail();
                    year = full_year(token_value(t.text), t.text.size());
                    break;
            }
        }
    }
    // The date is checked as a whole before make_date() gets it, which also catches a month name
    // that was not recognised and gave 0.
    if (year < 1801 || year > 9999 || !valid_date(year, month, day)) return fail();
    return {Value::from_date(make_date(year, month, day)), {}};
}

DeformatResult Picture::deformat_time(std::string_view s) const {
    auto fail = [&]() { return refused(s, " is not a valid time."); };
    // An empty entry gives 0, no time, which is different from midnight.
    if (s.empty()) return {Value::from_time(0), {}};
    for (char c : s)
        if (!is_digit(c) && !is_alpha(c) && !is_separator(c)) return fail();

    // Room for hours, minutes, seconds, hundredths and a closing AM or PM.
    Token tokens[5];
    int nt = tokenize(s, tokens, 5);
    if (nt <= 0) return fail();
    int ampm = 0;  // 1 AM, 2 PM
    // Letters are accepted only as the last token, and only as "am" or "pm" in either case. The
    // token is then removed, so the code below counts number parts alone.
    if (!tokens[nt - 1].digits) {
        std::string_view m = tokens[nt - 1].text;
        if (m.size() != 2 || lower_char(m[1]) != 'm') return fail();
        if (lower_char(m[0]) == 'a')
            ampm = 1;
        else if (lower_char(m[0]) == 'p')
            ampm = 2;
        else
            return fail();
        --nt;
    }
    int parts[4] = {0, 0, 0, 0};
    if (nt == 1) {
        std::string_view d = tokens[0].text;
        // Without separators the digits must come in pairs: "1430" is 14:30 and "143005" adds 5
        // seconds. A lone hour such as "9" or "9am" is refused.
        if (!tokens[0].digits || (d.size() != 4 && d.size() != 6)) return fail();
        for (size_t i = 0; i < d.size() / 2; ++i) parts[i] = token_value(d.substr(2 * i, 2));
    } else if (nt >= 2 && nt <= 4) {
        for (int i = 0; i < nt; ++i) {
            if (!tokens[i].digits || tokens[i].text.size() > 2) return fail();
            parts[i] = token_value(tokens[i].text);
        }
        if (nt == 4 && tokens[3].text.size() == 1) parts[3] *= 10;  // ".5" is half a second
    } else {
        // Also reached when only "am" or "pm" was typed, since removing it leaves no tokens.
        return fail();
    }
    int h = parts[0];
    if (ampm != 0) {
        if (h < 1 || h > 12) return fail();
        // 12 has to become 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12 and 1 PM
        // gives 13.
        h = h % 12 + (ampm == 2 ? 12 : 0);
    }
    if (h > 23 || parts[1] > 59 || parts[2] > 59) return fail();
    return {Value::from_time(make_time(h, parts[1], parts[2], parts[3])), {}};
}

// --- text pictures through a per-thread cache -----------------------------

namespace {

// An entry with used set and no picture records a text that failed to parse, so a bad picture is
// not parsed again each time it is shown.
struct CacheEntry {
    std::string key;
    std::optional<Picture> picture;
    bool used = false;
};

constexpr size_t kCacheSize = 16;

const Picture* cached_picture(std::string_view pic) {
    // Each thread has its own cache, so no lock is needed. Slots are replaced in turn, not by use.
    // The returned pointer refers to a slot and holds only until later misses on the same thread
    // reuse it, so callers must use it at once and not store it.
    thread_local std::array<CacheEntry, kCacheSize> cache;
    thread_local size_t next = 0;
    for (CacheEntry& e : cache)
        if (e.used && e.key == pic) return e.picture ? &*e.picture : nullptr;
    CacheEntry& e = cache[next];
    next = (next + 1) % kCacheSize;
    e.key.assign(pic);
    e.picture = Picture::parse(pic);
    e.used = true;
    return e.picture ? &*e.picture : nullptr;
}

}  // namespace

void format_picture_to(std::string& out, const Value& v, std::string_view pic) {
    // With an invalid picture the value is still shown, as its plain text.
    if (const Picture* p = cached_picture(pic))
        p->format_to(out, v);
    else
        out += v.as_text();
}

std::string format_picture(const Value& v, std::string_view pic) {
    std::string out;
    format_picture_to(out, v, pic);
    return out;
}

DeformatResult deformat_picture(std::string_view typed, std::string_view pic) {
    if (const Picture* p = cached_picture(pic)) return p->deformat(typed);
    DeformatResult r;
    std::string error;
    // The cache keeps no error text, so an invalid picture is parsed once more just to get the
    // message.
    Picture::parse(pic, &error);
    r.error = error;
    return r;
}

}  // namespace rt
