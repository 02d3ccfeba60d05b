// The runtime's text-to-number conversion. See numtext.h.
#include "runtime/numtext.h"

#include <charconv>
#include <string>

namespace rt {

namespace {
// The parts of a number text, or false when it is not one.
struct NumberText {
    bool negative = false;
    std::string_view int_digits;
    std::string_view decimals;
};

// Trims blanks only, not tabs, then takes sign, digits, point and decimals in turn. The views in
// out point into text, so text must outlive them.
bool split_number(std::string_view text, NumberText& out) {
    size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;
    if (i == n) return false;
    if (text[i] == '+' || text[i] == '-') {
        out.negative = text[i] == '-';
        ++i;
    }
    size_t start = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    out.int_digits = text.substr(start, i - start);
    if (i < n && text[i] == '.') {
        size_t d = ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        out.decimals = text.substr(d, i - d);
    }
    // Text left over means it is no number, and at least one digit is needed: "5." and ".5" pass,
    // "." and "-" do not.
    return i == n && !(out.int_digits.empty() && out.decimals.empty());
}
}  // namespace

bool is_numeric(std::string_view text) {
    NumberText t;
    return split_number(text, t);
}

Decimal text_to_decimal(std::string_view text) {
    NumberText t;
    if (!split_number(text, t)) return Decimal();
    if (auto d = Decimal::parse(text)) return *d;
    // Too many digits: keep what fits beside the integer part and round on
    // the next decimal (the ones after it cannot change a half-away rounding).
    std::string_view int_part = t.int_digits;
    while (!int_part.empty() && int_part.front() == '0') int_part.remove_prefix(1);
    if (int_part.size() > static_cast<size_t>(Decimal::kMaxDigits)) return Decimal();
    // The integer digits use up part of the room: with 31 decimals at most, "12" before the point
    // leaves 29.
    size_t keep = static_cast<size_t>(Decimal::kMaxScale) - int_part.size();
    if (t.decimals.size() <= keep) return Decimal();
    std::string cut;
    if (t.negative) cut += '-';
    cut.append(int_part.empty() ? std::string_view("0") : int_part);
    cut += '.';
    cut.append(t.decimals.substr(0, keep));
    auto d = Decimal::parse(cut);
    if (!d) return Decimal();
    // One unit of the last kept place is added away from zero, so a negative number gets -1 unit.
    // The index is valid because more than keep decimals exist here.
    if (t.decimals[keep] >= '5') {
        Decimal unit = Decimal::from_units(t.negative ? -1 : 1, static_cast<int>(keep));
        return *d + unit;
    }
    return *d;
}

double text_to_real(std::string_view text) {
    NumberText t;
    if (!split_number(text, t)) return 0.0;
    // The text is rebuilt because std::from_chars accepts no leading "+" and the original may have
    // blanks around it.
    std::string s;
    if (t.negative) s += '-';
    s.append(t.int_digits.empty() ? std::string_view("0") : t.int_digits);
    if (!t.decimals.empty()) {
        s += '.';
        s.append(t.decimals);
    }
    double v = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc()) return 0.0;
    return v;
}

int64_t text_to_int(std::string_view text) {
    NumberText t;
    if (!split_number(text, t)) return 0;
    uint64_t v = 0;
    for (char c : t.int_digits) v = v * 10 + static_cast<uint64_t>(c - '0');
    // Negating in unsigned arithmetic wraps instead of overflowing, so the most negative int64
    // converts correctly too.
    return static_cast<int64_t>(t.negative ? ~v + 1 : v);
}

}  // namespace rt
