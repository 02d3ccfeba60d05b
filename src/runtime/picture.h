// Display pictures: formatting a value for a control, a list cell, a report
// or an SQL literal, and deformatting what a user typed back into a value.
// Used by the window model, the list classes, the SQL text builders of the
// suite and the module, and the report engine.
//
// The letter after "@" may be upper or lower case with the same meaning
// ("@N06" is "@n06", "@D10-" is "@d10-", "@S40" is "@s40").
//
// Strings  @s<n>   the text cut to n bytes, trailing blanks dropped;
//                  "@s" alone does not cut. Typed text is cut the same way.
//                  A cut never splits a UTF-8 character.
//
// Numbers  @n[sign][fill][width][.decimals][)][-][B]
//   sign      "-"  a leading minus sign for negatives       "@n-25.4"
//             "("  negatives in parentheses, ")" optional   "@n(25.2)" -> "(5.00)"
//             a "-" after the decimals is a trailing minus  "@n10.2-"  -> "5.00-"
//             Without a sign the picture shows the magnitude only: the
//             module uses "@n14" and "@n21.2" for values that are never
//             negative and "@n-14" and "@n-25.2" where they may be, and an
//             entry with an unsigned picture refuses a negative number.
//   fill      "0"  leading zeros up to the width, no grouping  "@n05" 12 -> "00012"
//             "_"  no thousands separator                      "@n_4" 2011 -> "2011"
//             none: thousands grouped with ","; decimal point "."
//   width     total characters including sign, grouping and decimal point;
//             the text is right-aligned (blank-padded) in it. 0 or no width
//             means as wide as needed ("@N0" gives the plain digits).
//   decimals  places shown, rounded half away from zero.
//   B         blank (empty text) when the value rounds to zero.
//   A value that does not fit the width (or a REAL that is no number at
//   all: NaN, infinity) shows as "#" repeated width times.
//
// Dates  @d<n>[sep][B]  a DATE day number; 0 (and day numbers outside
//   1801..9999) format as empty text. Leading zeros throughout.
//    1 mm/dd/yy      2 mm/dd/yyyy     3 MMM dd,yyyy   4 Month dd, yyyy
//    5 dd/mm/yy      6 dd/mm/yyyy     7 dd MMM yy     8 dd MMM yyyy
//    9 yy/mm/dd     10 yyyy/mm/dd    11 yymmdd       12 yyyymmdd
//   13 mm/yy        14 mm/yyyy       15 yy/mm        16 yyyy/mm
//   17 the short date, fixed here as dd/mm/yyyy (the day-month-year order
//      of the module's other dates; it does not follow a desktop locale)
//   18 the long date, fixed here as "dd Month yyyy"
//   sep  "-" hyphen, "." period, "_" blank, "`" comma; "/" when absent.
//   "@d6-" 77000 -> "23-10-2011"; "@D10-" 77000 -> "2011-10-23" (the SQL
//   date literal); "@D10" -> "2011/10/23".
//
// Times  @t<n>[sep][B]  a TIME (hundredths since midnight plus one); 0 formats
//   as empty text. Hours 00..23 with a leading zero.
//    1 hh:mm   2 hhmm   3 hh:mmAM   4 hh:mm:ss   5 hhmmss   6 hh:mm:ssAM
//    7 the short time, fixed here as hh:mm    8 the long time, hh:mm:ss
//   sep as for dates, ":" when absent.
//
// Deformatting (typed text back to a value) never changes anything on
// failure: the result holds a value only on success, else an error text
// for the person who typed it ("“12abc” is not a number.").
//   - blank text gives 0, an empty string, date 0 or time 0;
//   - numbers: blanks around, a leading "+" or "-", a trailing "-",
//     parentheses and "," grouping in threes in the integer part are
//     accepted ("1,5" is refused rather than read as 15); more decimals than
//     the picture has are rounded; a number too wide for the picture or
//     negative for an unsigned picture is an error. The value is an Int for
//     pictures without decimals (a Decimal from 10^18 up), else a Decimal of
//     the picture's scale.
//   - dates: day, month and year in the picture's order, separated by any
//     of "/ - . ," or blank, or written as digits only (ddmmyy, ddmmyyyy ...);
//     a month may also be typed as its name or first three letters.
//     Two-digit years: 00..49 are 2000..2049, 50..99 are 1950..1999.
//     Impossible dates ("31-02-2024") are errors.
//   - times: h:mm, h:mm:ss or h:mm:ss.hh with any separator, or the digits
//     hhmm / hhmmss, optionally followed by AM or PM.
// Other picture kinds (scientific, pattern, key-in) are not used by the
// module and are rejected by parse().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/decimal.h"
#include "runtime/value.h"

namespace rt {

struct DeformatResult {
    std::optional<Value> value;
    std::string error;

    bool ok() const { return value.has_value(); }
};

class Picture {
  public:
    enum class Kind : uint8_t { String, Number, Date, Time };

    static std::optional<Picture> parse(std::string_view pic, std::string* error = nullptr);

    // Appends the formatted value; allocates only through out's growth.
    void format_to(std::string& out, const Value& v) const;
    std::string format(const Value& v) const;
    // Typed shortcuts that skip building a Value.
    void format_decimal_to(std::string& out, const Decimal& d) const;
    void format_int_to(std::string& out, int64_t n) const;
    void format_text_to(std::string& out, std::string_view s) const;

    DeformatResult deformat(std::string_view typed) const;

    Kind kind() const { return kind_; }
    // Characters the picture shows: the number/string width (0 = unlimited)
    // or the length of a formatted date or time.
    int width() const { return width_; }
    int decimals() const { return decimals_; }
    // The picture text as given, e.g. "@n-25.4".
    const std::string& text() const { return text_; }
    // Date or time layout number (the digit(s) after "@d" / "@t"), else 0.
    int layout() const { return layout_; }
    bool blank_when_zero() const { return blank_zero_; }
    bool shows_sign() const { return sign_ != Sign::None; }

  private:
    enum class Sign : uint8_t { None, Leading, Trailing, Parens };

    void format_units(std::string& out, bool negative, const char* digits, int ndigits) const;
    void format_date_to(std::string& out, int64_t day) const;
    void format_time_to(std::string& out, int64_t t) const;
    DeformatResult deformat_number(std::string_view s) const;
    DeformatResult deformat_date(std::string_view s) const;
    DeformatResult deformat_time(std::string_view s) const;

    std::string text_;
    Kind kind_ = Kind::String;
    Sign sign_ = Sign::None;
    char fill_ = ' ';  // ' ', '0' or '_'
    char sep_ = 0;     // date/time separator
    bool blank_zero_ = false;
    int width_ = 0;
    int decimals_ = 0;
    int layout_ = 0;
};

// Formats with a picture given as text, through a small per-thread cache of
// parsed pictures. A malformed picture formats the value's plain text.
std::string format_picture(const Value& v, std::string_view pic);
void format_picture_to(std::string& out, const Value& v, std::string_view pic);
// Deformats with a picture given as text; a malformed picture is an error.
DeformatResult deformat_picture(std::string_view typed, std::string_view pic);

}  // namespace rt
