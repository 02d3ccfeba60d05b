// Exact decimal numbers: Decimal, and the field types DECIMAL(p,s) and
// PDECIMAL(p,s). Used for every amount, price, rate and quantity of the
// module, by bindings, pictures, the database layer and the expression
// evaluator.
//
// A Decimal is a 128-bit integer of units and a scale (0..31): its value is
// units / 10^scale, with at most 31 significant digits. No binary floating
// point is used on the way, except at the edges named below.
//
// Rounding policy (every rounding is half away from zero: 100.005 -> 100.01,
// -100.005 -> -100.01, 100.004 -> 100.00):
// - + and - are exact at the larger of the two scales; * is exact at the sum
//   of the scales. Only when such a result would need more than 31 digits
//   (or a scale above 31) is its scale reduced, with rounding, until it fits.
// - / keeps 31 significant digits (at most 31 decimals), rounded; trailing
//   zeros are dropped down to the larger scale of the operands (6/2 = 3,
//   1.00/4 = 0.25, 1/3 = 0.3333333333333333333333333333333).
// - rescale(), ROUND(), from_double() and assignment to a DECIMAL(p,s)
//   round to their target scale.
// - from_double() goes through the shortest decimal text that reads back
//   as the same double (2.675 is 2.675, so it rounds to 2.68), and
//   to_double() through the decimal text; no binary arithmetic on amounts.
//
// What throws DecimalError (the operation is not done, nothing is changed):
// a result whose integer part needs more than 31 digits, division by zero,
// a scale outside 0..31, a value that needs more than p digits in a
// DECIMAL(p,s), NaN or infinity given to from_double(). Text that is not a
// number is not an error here: parse() returns nullopt.
//
// Decimal never allocates; to_string() allocates only its result and
// append_to() appends to a caller's buffer.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

using DecimalUnits = __int128;

struct DecimalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Decimal {
  public:
    static constexpr int kMaxDigits = 31;
    static constexpr int kMaxScale = 31;

    constexpr Decimal() = default;
    template <std::integral T>
    constexpr Decimal(T v) : units_(static_cast<DecimalUnits>(v)) {}

    // Text of blanks, an optional sign, digits with an optional "." and
    // decimals (".5" and "5." too), blanks; the scale is the number of
    // decimals given. nullopt for anything else, or beyond 31 digits/decimals.
    static std::optional<Decimal> parse(std::string_view text);
    // Rounded to `scale` decimals from the double's shortest text.
    static Decimal from_double(double v, int scale);
    // The double's shortest text taken exactly (rounded only past 31 decimals).
    static Decimal from_double(double v);
    // units / 10^scale; throws when that is not a valid Decimal.
    static Decimal from_units(DecimalUnits units, int scale);

    int scale() const { return scale_; }
    DecimalUnits units() const { return units_; }

    // The same value with `scale` decimals: rounds, or widens exactly.
    Decimal rescale(int scale) const;
    // The same value without trailing decimal zeros (1.500 -> 1.5).
    Decimal trimmed() const;

    // "-12.3400": digits, exactly scale() decimals, no grouping.
    std::string to_string() const;
    void append_to(std::string& out) const;
    // Writes the text of to_string() to buf (at least kMaxText bytes) and
    // returns its length.
    static constexpr size_t kMaxText = 34;
    size_t write(char* buf) const;

    double to_double() const;
    // Truncates toward zero; keeps the low 64 bits beyond the int64 range.
    int64_t to_int64() const;

    bool is_zero() const { return units_ == 0; }
    int sign() const { return units_ < 0 ? -1 : (units_ > 0 ? 1 : 0); }
    Decimal abs() const;
    Decimal operator-() const;

    Decimal& operator+=(const Decimal& b);
    Decimal& operator-=(const Decimal& b);
    Decimal& operator*=(const Decimal& b);
    Decimal& operator/=(const Decimal& b);

  private:
    DecimalUnits units_ = 0;
    int8_t scale_ = 0;

    friend struct DecimalAccess;
};

Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
Decimal operator/(const Decimal& a, const Decimal& b);
// By value: 1.50 == 1.5.
bool operator==(const Decimal& a, const Decimal& b);
std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

// x rounded to a multiple of unit (0.01, 1, 0.05 ...), half away from zero,
// at the unit's scale; unit 0 returns x unchanged.
Decimal ROUND(const Decimal& x, const Decimal& unit);

std::ostream& operator<<(std::ostream& os, const Decimal& d);

namespace detail {
// 10^n for n in 0..38.
DecimalUnits pow10_units(int n);
[[noreturn]] void throw_decimal_digits(int precision, const Decimal& value);
}  // namespace detail

// A DECIMAL(P,S) field: a Decimal held at scale S, at most P digits.
template <int P, int S>
class DECIMAL {
    static_assert(P >= 1 && P <= Decimal::kMaxDigits, "DECIMAL precision is 1..31");
    static_assert(S >= 0 && S <= P, "DECIMAL scale is 0..precision");

  public:
    static constexpr int precision = P;
    static constexpr int scale = S;

    constexpr DECIMAL() = default;
    DECIMAL(const Decimal& v) { assign(v); }
    template <std::integral T>
    DECIMAL(T v) {
        assign(Decimal(v));
    }
    DECIMAL(double v) { assign(Decimal::from_double(v, S)); }

    DECIMAL& operator=(const Decimal& v) {
        assign(v);
        return *this;
    }
    template <std::integral T>
    DECIMAL& operator=(T v) {
        assign(Decimal(v));
        return *this;
    }
    DECIMAL& operator=(double v) {
        assign(Decimal::from_double(v, S));
        return *this;
    }

    operator Decimal() const { return value(); }
    Decimal value() const { return Decimal::from_units(units_, S); }
    DecimalUnits units() const { return units_; }

    std::string to_string() const { return value().to_string(); }
    void append_to(std::string& out) const { value().append_to(out); }
    bool is_zero() const { return units_ == 0; }

    DECIMAL& operator+=(const Decimal& b) { return *this = value() + b; }
    DECIMAL& operator-=(const Decimal& b) { return *this = value() - b; }
    DECIMAL& operator*=(const Decimal& b) { return *this = value() * b; }
    DECIMAL& operator/=(const Decimal& b) { return *this = value() / b; }

  private:
    // Rounds first, checks, then stores: a refused value leaves the field as it was.
    void assign(const Decimal& v) {
        Decimal r = v.rescale(S);
        DecimalUnits u = r.units();
        DecimalUnits mag = u < 0 ? -u : u;
        if (mag >= detail::pow10_units(P)) detail::throw_decimal_digits(P, r);
        units_ = u;
    }

    DecimalUnits units_ = 0;
};

// A packed decimal field holds the same values as DECIMAL.
template <int P, int S>
using PDECIMAL = DECIMAL<P, S>;

}  // namespace rt
