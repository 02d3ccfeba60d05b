// value_text.cpp: ISO date/time texts and exact decimal texts of reals, the forms
// in which values cross into and out of both engines.
#include "db/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace db {

using rt::LONG;
namespace {

// 8640000, the highest clock value: times count hundredths from 1 at midnight, which leaves 0 to
// mean no time.
constexpr LONG kHundredthsPerDay = 24 * 360000;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Reads exactly `n` digits at `pos`.
bool read_digits(std::string_view s, size_t& pos, int n, int& out) {
    // On failure neither pos nor out has changed.
    if (pos + n > s.size()) return false;
    int v = 0;
    for (int k = 0; k < n; ++k) {
        char c = s[pos + k];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += n;
    out = v;
    return true;
}

// May leave pos in the middle of the date when it fails, so callers give up or start again from a
// fresh position.
bool read_date(std::string_view s, size_t& pos, LONG& day) {
    int y, m, d;
    if (!read_digits(s, pos, 4, y) || pos >= s.size() || s[pos++] != '-') return false;
    if (!read_digits(s, pos, 2, m) || pos >= s.size() || s[pos++] != '-') return false;
    if (!read_digits(s, pos, 2, d)) return false;
    if (y < 1801 || y > 9999 || !rt::valid_date(y, m, d)) return false;
    day = rt::make_date(y, m, d);
    return day != 0;
}

// "HH:MM[:SS[.fraction]]" and an ignored zone ("+02", "Z") after it. Fractions
// past hundredths are cut, as the runtime's clock has no finer unit.
bool read_time(std::string_view s, size_t& pos, LONG& time) {
    int h, m, sec = 0, hs = 0;
    if (!read_digits(s, pos, 2, h) || pos >= s.size() || s[pos++] != ':') return false;
    if (!read_digits(s, pos, 2, m)) return false;
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!read_digits(s, pos, 2, sec)) return false;
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            int digits = 0;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                // Later digits are counted and skipped but not added: ".257" gives 25.
                if (digits < 2) hs = hs * 10 + (s[pos] - '0');
                ++digits;
                ++pos;
            }
            if (digits == 0) return false;
            // A single digit is tenths: ".5" is 50 hundredths.
            if (digits == 1) hs *= 10;
        }
    }
    // Hour 24 is accepted only as exactly 24:00:00, the end of the day.
    if (m > 59 || sec > 60 || h > 24 || (h == 24 && (m || sec || hs))) return false;
    if (sec == 60) sec = 59;  // a leap second reads as the last second of the minute
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-' || s[pos] == 'Z')) pos = s.size();
    // 10:30:05.25 becomes 3600000 + 180000 + 500 + 25 + 1 = 3780526.
    time = h * 360000 + m * 6000 + sec * 100 + hs + 1;
    // 24:00:00 comes to 8640001, one past the range, and is held at 23:59:59.99.
    if (time > kHundredthsPerDay) time = kHundredthsPerDay;
    return true;
}

bool read_separator(std::string_view s, size_t& pos) {
    if (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::string iso_date(LONG day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", rt::date_year(day), rt::date_month(day),
                  rt::date_day(day));
    return buf;
}

// Undoes the sum in read_time: 3780526 less 1 gives hour 10, minute 630 % 60 = 30, second 37805 %
// 60 = 5 and 25 hundredths. Values outside the day are clamped to its first or last hundredth.
std::string iso_time(LONG time) {
    LONG hs = time - 1;
    if (hs < 0) hs = 0;
    if (hs >= kHundredthsPerDay) hs = kHundredthsPerDay - 1;
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(hs / 360000),
                          static_cast<int>(hs / 6000 % 60), static_cast<int>(hs / 100 % 60));
    if (hs % 100) std::snprintf(buf + n, sizeof buf - n, ".%02d", static_cast<int>(hs % 100));
    return buf;
}

std::string iso_datetime(LONG day, LONG time) {
    // A time of 0 is written as midnight, so the text has a time part in every case.
    return iso_date(day) + " " + iso_time(time == 0 ? 1 : time);
}

std::optional<LONG> parse_iso_date(std::string_view text) {
    text = trim(text);
    size_t pos = 0;
    LONG day = 0, time = 0;
    if (!read_date(text, pos, day)) return std::nullopt;
    if (pos == text.size()) return day;
    // The time is read only to check it: a date followed by a malformed time is refused as a
    // whole.
    if (!read_separator(text, pos) || !read_time(text, pos, time) || pos != text.size()) return std::nullopt;
    return day;
}

std::optional<LONG> parse_iso_time(std::string_view text) {
    text = trim(text);
    size_t pos = 0;
    LONG time = 0;
    // A date text fails here at its third character, which is not ':', and is then read from the
    // start as a date-time.
    if (read_time(text, pos, time) && pos == text.size()) return time;
    auto dt = parse_iso_datetime(text);
    if (!dt) return std::nullopt;
    return dt->time;
}

std::optional<rt::DateTimePair> parse_iso_datetime(std::string_view text) {
    text = trim(text);
    size_t pos = 0;
    rt::DateTimePair out;
    if (!read_date(text, pos, out.date)) return std::nullopt;
    if (pos == text.size()) return out;
    if (!read_separator(text, pos) || !read_time(text, pos, out.time) || pos != text.size())
        return std::nullopt;
    return out;
}

std::string real_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Fixed notation needs the most room for the smallest doubles, about 330 characters with sign
    // and leading zeros, so the conversion cannot run out of space.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::optional<rt::Decimal> decimal_from_real(double value) {
    try {
        return rt::Decimal::from_double(value);
    } catch (const rt::DecimalError&) {
        return std::nullopt;
    }
}

double decimal_to_real(const rt::Decimal& value) {
    // Both operands exact, and one IEEE division rounds the quotient once: the
    // double nearest the decimal, as reading its text gives, without the text.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Integers below 2^53 in size and powers of ten up to 1e22 are exact doubles, which the single
    // division relies on: 12345 at scale 2 is 12345 / 100. The bound also keeps the cast to
    // int64_t in range.
    constexpr rt::DecimalUnits kExact = rt::DecimalUnits(1) << 53;
    const rt::DecimalUnits units = value.units();
    if (units > -kExact && units < kExact && value.scale() >= 0 && value.scale() <= 22)
        return static_cast<double>(static_cast<int64_t>(units)) / kPowers[value.scale()];
    std::string text = value.to_string();
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// Tries the text as it is, then without trailing zeros, and only then cuts it to 31 digits and
// rounds. Two thirds written to 40 places keeps 31 of them, and the next digit, 6, raises the last
// one to 7.
std::optional<rt::Decimal> parse_decimal_rounded(std::string_view text) {
    text = trim(text);
    if (auto d = rt::Decimal::parse(text)) return d;
    size_t point = text.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    // Zeros are dropped only behind the point, so the value stays the same and the text may now
    // fit.
    std::string s(text);
    while (s.size() > point + 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (auto d = rt::Decimal::parse(s)) return d;
    // Too many places: keep what fits in 31 digits and round on the next one.
    size_t digits_start = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    size_t int_digits = point - digits_start;
    // Leading zeros take up no precision: "007.5" counts one integer digit.
    while (int_digits > 0 && s[digits_start] == '0' && digits_start + 1 < point) {
        ++digits_start;
        --int_digits;
    }
    // A lone 0 before the point does not count either, which leaves all 31 digits to the fraction.
    if (int_digits == 1 && s[digits_start] == '0') int_digits = 0;
    if (int_digits > 31) return std::nullopt;
    size_t keep = 31 - int_digits;
    // With no digit past the cut, length was not why parsing failed, so rounding cannot help.
    if (point + 1 + keep >= s.size()) return std::nullopt;
    char next = s[point + 1 + keep];
    auto cut = rt::Decimal::parse(std::string_view(s).substr(0, point + 1 + keep));
    if (!cut) return std::nullopt;
    if (next < '5') return cut;
    // One unit in the last kept place: keep = 3 gives "0.001".
    std::string unit = keep == 0 ? "1" : "0." + std::string(keep - 1, '0') + "1";
    auto step = rt::Decimal::parse(unit);
    try {
        // The sign is taken from the text because the cut value may be zero. The step can carry
        // past 31 digits, as with all nines, and then there is no result.
        return s[0] == '-' ? *cut - *step : *cut + *step;
    } catch (const rt::DecimalError&) {
        return std::nullopt;
    }
}

}  // namespace db
