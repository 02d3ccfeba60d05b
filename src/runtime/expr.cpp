// The expression evaluator (see expr.h): a recursive-descent parser into a
// small tree, evaluated over a name scope. Limits (text size, nesting,
// result size) keep hostile input from exhausting the stack or memory.
#include "runtime/expr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <unordered_map>

#include "runtime/date.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "runtime/window.h"

namespace rt {

namespace {

// Turns expression text into a tree once and evaluates it against a scope of named values. Parser
// takes one token at a time, its methods calling each other from the loosest operator to the
// tightest, and gives each distinct name a slot. Expression::evaluate reads a value for every slot
// before Evaluator walks the tree, which hands operators to arith, compare and truth, and calls to
// the entries of kFuncs. Whole and decimal numbers stay exact until a Real operand or a large or
// fractional exponent brings in double. Errors travel inside as exceptions and come out as message
// strings.
constexpr size_t kMaxText = 64 * 1024;      // characters of an expression
constexpr int kMaxDepth = 200;              // nesting of parentheses, unary operators and calls
constexpr int kMaxTree = 1000;              // depth of the tree (long operator chains)
constexpr size_t kMaxResult = 1024 * 1024;  // characters of a text result

// Carries a message meant for the user. Expression::parse and Expression::evaluate catch it and
// turn it into their error text.
struct EvalError {
    std::string message;
};

[[noreturn]] void fail(std::string message) {
    throw EvalError{std::move(message)};
}

// Dates and times count as numbers here because numeric() turns them into their integer form. Null
// and text do not count, although arithmetic accepts both.
bool is_number(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Int:
        case Value::Kind::Real:
        case Value::Kind::Decimal:
        case Value::Kind::Date:
        case Value::Kind::Time:
        case Value::Kind::DateTime:
            return true;
        default:
            return false;
    }
}

// For results whose length is not bounded before they are built. Functions that take a width check
// it against kMaxResult first instead, so that the large string is never allocated.
Value checked_text(std::string s) {
    if (s.size() > kMaxResult) fail("the text result is too long");
    return Value::from_text(std::move(s));
}

// ---- arithmetic ----

Decimal dec(const Value& v) {
    // The conversion can exceed what a Decimal holds, for example with a huge Real. Turning the
    // exception into an EvalError here lets the message name the offending number.
    try {
        return v.as_decimal();
    } catch (const DecimalError&) {
        fail("the number " + v.as_text() + " is out of range");
    }
}

// Brings a result back to Int when it has no decimals and fits 64 bits, so later steps take the
// integer path of arith. The test is on the scale, not the value: 6/2 comes back as Int 3, while
// 1.5 + 1.5 is 3.0 with scale 1 and stays a Decimal.
Value from_decimal(const Decimal& d) {
    if (d.scale() == 0) {
        DecimalUnits u = d.units();
        if (u >= std::numeric_limits<int64_t>::min() && u <= std::numeric_limits<int64_t>::max())
            return Value::from_int(static_cast<int64_t>(u));
    }
    return Value::from_decimal(d);
}

// Text and null operands take part as numbers (text by the runtime's rule).
Value numeric(const Value& v) {
    if (v.kind() == Value::Kind::Null) return Value::from_int(0);
    if (v.kind() == Value::Kind::Text) return from_decimal(text_to_decimal(v.as_text()));
    // A date, time or date-time enters arithmetic as its integer, so adding 1 to a date yields an
    // Int and not a date.
    if (v.kind() == Value::Kind::Date || v.kind() == Value::Kind::Time || v.kind() == Value::Kind::DateTime)
        return Value::from_int(v.as_int());
    return v;
}

Value power(const Value& a, const Value& b) {
    // Without a Real operand, a whole exponent from -64 to 64 is worked out by repeated Decimal
    // multiplication, which keeps 1.1^2 at exactly 1.21. Other exponents fall through to std::pow.
    if (a.kind() != Value::Kind::Real && b.kind() != Value::Kind::Real) {
        Decimal e = dec(b);
        // The second test admits whole exponents written with decimals, such as 2.0, which has
        // scale 1 but equals its own rounding to scale 0.
        if (e.scale() == 0 || e == e.rescale(0)) {
            int64_t n = e.to_int64();
            if (n >= -64 && n <= 64) {
                Decimal base = dec(a);
                Decimal r = 1;
                // The loop multiplies by the absolute exponent, so an exponent of 0 leaves r at 1
                // for any base. An overflow throws DecimalError, which is not caught here but in
                // Expression::evaluate.
                for (int64_t i = 0; i < (n < 0 ? -n : n); ++i) r = r * base;
                // A negative exponent is the reciprocal of the positive power: 2^-2 builds r = 4
                // and returns 1/4 = 0.25. A zero base is refused before the division.
                if (n < 0) {
                    if (r.is_zero()) fail("division by zero");
                    r = Decimal(1) / r;
                }
                return from_decimal(r);
            }
        }
    }
    double r = std::pow(a.as_real(), b.as_real());
    // Catches both overflow to infinity and the NaN that std::pow gives for a negative base with a
    // fractional exponent.
    if (!std::isfinite(r)) fail("the power is out of range");
    return Value::from_real(r);
}

// Picks the arithmetic by operand kind: double if either side is Real, 64-bit integers if both are
// Int, Decimal otherwise. The integer branch returns only when its result is exact, and falls out
// of its switch to the Decimal branch when it is not.
Value arith(char op, const Value& x, const Value& y) {
    Value a = numeric(x), b = numeric(y);
    if (op == '^') return power(a, b);
    if (a.kind() == Value::Kind::Real || b.kind() == Value::Kind::Real) {
        double p = a.as_real(), q = b.as_real(), r = 0;
        switch (op) {
            case '+':
                r = p + q;
                break;
            case '-':
                r = p - q;
                break;
            case '*':
                r = p * q;
                break;
            case '/':
                if (q == 0) fail("division by zero");
                r = p / q;
                break;
            case '%':
                if (q == 0) fail("division by zero");
                r = std::fmod(p, q);
                break;
        }
        // An infinity or NaN must not become a Value, as later comparisons and Decimal conversions
        // could not deal with it.
        if (!std::isfinite(r)) fail("the number is out of range");
        return Value::from_real(r);
    }
    if (a.kind() == Value::Kind::Int && b.kind() == Value::Kind::Int) {
        int64_t p = a.as_int(), q = b.as_int(), r = 0;
        switch (op) {
            case '+':
                // On overflow nothing is returned and the sum is redone as Decimal, so
                // 9223372036854775807 + 1 gives 9223372036854775808 and does not wrap. Subtraction
                // and multiplication work the same way.
                if (!__builtin_add_overflow(p, q, &r)) return Value::from_int(r);
                break;
            case '-':
                if (!__builtin_sub_overflow(p, q, &r)) return Value::from_int(r);
                break;
            case '*':
                if (!__builtin_mul_overflow(p, q, &r)) return Value::from_int(r);
                break;
            case '%':
                if (q == 0) fail("division by zero");
                // The remainder by -1 is 0 for any integer. It is answered without the operator
                // because the smallest int64 value % -1 overflows, which is undefined in C++.
                if (q == -1) return Value::from_int(0);
                return Value::from_int(p % q);
            // Integer division lands here on purpose: 7/2 has to go through Decimal to give 3.5
            // and not 3.
            default:
                break;
        }
    }
    // Only DecimalError is translated. The EvalError that fail() throws for a zero divisor passes
    // through this handler with its own message.
    try {
        Decimal p = dec(a), q = dec(b);
        switch (op) {
            case '+':
                return from_decimal(p + q);
            case '-':
                return from_decimal(p - q);
            case '*':
                return from_decimal(p * q);
            case '/':
                if (q.is_zero()) fail("division by zero");
                return from_decimal(p / q);
            case '%': {
                if (q.is_zero()) fail("division by zero");
                // The quotient is cut toward zero, so the remainder takes the sign of the left
                // operand. For 7.5 % 2 the quotient 3.75 becomes 3, and 7.5 - 3*2 leaves 1.5.
                Decimal whole = Decimal((p / q).to_int64());
                return from_decimal(p - whole * q);
            }
        }
    } catch (const DecimalError&) {
        fail("the number is out of range");
    }
    fail("unknown operator");
}

// ---- comparison ----

// <0, 0, >0.
int compare(const Value& x, const Value& y) {
    // Two texts compare as text and two non-texts as numbers, with null counting as 0. A text
    // beside a number is compared numerically only if it reads as a number, so '10' is greater
    // than 9, while 'abc' is compared with the number's text form.
    bool xn = is_number(x), yn = is_number(y);
    bool xt = x.kind() == Value::Kind::Text, yt = y.kind() == Value::Kind::Text;
    auto numbers = [&](const Value& a, const Value& b) {
        // One Real operand is enough to compare both as doubles; otherwise the comparison is made
        // on exact Decimals, where 1.50 equals 1.5.
        if (a.kind() == Value::Kind::Real || b.kind() == Value::Kind::Real) {
            double p = numeric(a).as_real(), q = numeric(b).as_real();
            return p < q ? -1 : (p > q ? 1 : 0);
        }
        Decimal p = dec(numeric(a)), q = dec(numeric(b));
        return p < q ? -1 : (p > q ? 1 : 0);
    };
    auto texts = [](std::string_view a, std::string_view b) {
        // Both sides are clipped first, so padding does not affect equality and 'ab  ' equals
        // 'ab'.
        int c = clip(a).compare(clip(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    if (xt && yt) return texts(x.as_text(), y.as_text());
    // Settled before the text cases, so two nulls are equal without any conversion.
    if (x.is_null() && y.is_null()) return 0;
    if (xt || yt) {
        const Value& t = xt ? x : y;
        const Value& o = xt ? y : x;
        // Null beside text is compared by text form and not as the number 0 that it stands for in
        // arithmetic.
        if (o.is_null()) return texts(x.as_text(), y.as_text());
        // t and o serve only to choose the rule. The comparison itself takes x and y in their
        // original order, because swapping them would flip the sign.
        if (is_numeric(t.as_text())) return numbers(x, y);
        return texts(x.as_text(), y.as_text());
    }
    (void)xn;
    (void)yn;
    return numbers(x, y);
}

// ---- functions ----

struct Func {
    const char* name;
    int min_args;
    int max_args;  // -1: any number
    Value (*fn)(std::vector<Value>& args);
};

// Reads an optional argument: the default applies when the call has fewer than i+1 arguments, not
// when the argument is null, which counts as 0.
int64_t arg_int(const std::vector<Value>& a, size_t i, int64_t dflt) {
    return i < a.size() ? numeric(a[i]).as_int() : dflt;
}

// Makes the text exactly n bytes long, cutting or adding blanks at the right. A negative width
// counts as 0, and an oversized one is refused before any memory is taken.
std::string pad_to(std::string s, int64_t n) {
    if (n < 0) n = 0;
    if (static_cast<size_t>(n) > kMaxResult) fail("the text result is too long");
    // Widths are bytes; a cut character leaves blanks, never half of itself.
    s.resize(utf8_cut(s, static_cast<size_t>(n)));
    s.resize(static_cast<size_t>(n), ' ');
    return s;
}

std::string strip_left(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return std::string(s.substr(b));
}

Value f_clip(std::vector<Value>& a) {
    return Value::from_text(std::string(clip(a[0].as_text())));
}
// Moves leading blanks to the right end. Without a width the length is that of the original text,
// so LEFT('  ab') is 'ab  '.
Value f_left(std::vector<Value>& a) {
    std::string s = a[0].as_text();
    int64_t n = arg_int(a, 1, static_cast<int64_t>(s.size()));
    return checked_text(pad_to(strip_left(s), n));
}
// Drops trailing blanks and pads on the left to the width, by default the original length:
// RIGHT('ab  ') is '  ab'. When the text is too long its last bytes are kept, so RIGHT('abcd', 2)
// is 'cd'.
Value f_right(std::vector<Value>& a) {
    std::string s = a[0].as_text();
    int64_t n = arg_int(a, 1, static_cast<int64_t>(s.size()));
    if (n < 0) n = 0;
    if (static_cast<size_t>(n) > kMaxResult) fail("the text result is too long");
    std::string body(clip(s));
    if (body.size() > static_cast<size_t>(n)) {
        size_t from = body.size() - static_cast<size_t>(n);
        // The cut may land inside a UTF-8 character. Bytes of the form 10xxxxxx continue a
        // character, and at most three can follow a lead byte, so up to three are skipped and
        // replaced by blanks on the left.
        for (int k = 0;
             k < 3 && from < body.size() && (static_cast<unsigned char>(body[from]) & 0xC0) == 0x80; ++k)
            ++from;
        body.erase(0, from);
    }
    return Value::from_text(std::string(static_cast<size_t>(n) - body.size(), ' ') + body);
}
// Trims both ends, then splits the spare width. An odd blank goes to the right: 'abc' in width 6
// has 3 spare, left = 1, and gives ' abc  '.
Value f_center(std::vector<Value>& a) {
    std::string s = a[0].as_text();
    int64_t n = arg_int(a, 1, static_cast<int64_t>(s.size()));
    if (n < 0) n = 0;
    if (static_cast<size_t>(n) > kMaxResult) fail("the text result is too long");
    std::string body(clip(strip_left(s)));
    if (body.size() >= static_cast<size_t>(n)) return Value::from_text(pad_to(std::move(body), n));
    size_t left = (static_cast<size_t>(n) - body.size()) / 2;
    return Value::from_text(pad_to(std::string(left, ' ') + body, n));
}
// Positions are 1-based bytes. SUB('hello', -3, 2) turns start into 5 - 3 + 1 = 3 and returns
// 'll'. A start before the text is moved to 1, and one past the end gives an empty text.
Value f_sub(std::vector<Value>& a) {
    std::string s = a[0].as_text();
    int64_t size = static_cast<int64_t>(s.size());
    int64_t start = arg_int(a, 1, 1);
    int64_t len = arg_int(a, 2, size);
    if (start < 0) start = size + start + 1;  // counted from the end
    if (start < 1) start = 1;
    if (len <= 0 || start > size) return Value::from_text("");
    return Value::from_text(
        s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(std::min(len, size - start + 1))));
}
Value f_len(std::vector<Value>& a) {
    return Value::from_int(static_cast<int64_t>(a[0].as_text().size()));
}
Value f_upper(std::vector<Value>& a) {
    return Value::from_text(upper(a[0].as_text()));
}
Value f_lower(std::vector<Value>& a) {
    return Value::from_text(lower(a[0].as_text()));
}
// Returns the 1-based position of the first match, or 0. INSTRING('lo', 'hello') tries positions 1
// to last = 5 - 2 + 1 = 4 and finds it at 4. If the sought text is the longer one, last drops
// below 1 and the loop does not run.
Value f_instring(std::vector<Value>& a) {
    std::string sub = a[0].as_text(), s = a[1].as_text();
    int64_t step = arg_int(a, 2, 1);
    int64_t start = arg_int(a, 3, step < 0 ? static_cast<int64_t>(s.size()) : 1);
    // An empty search text reports no match, and a step of 0 is refused because the loop would
    // never advance.
    if (sub.empty() || step == 0) return Value::from_int(0);
    int64_t last = static_cast<int64_t>(s.size()) - static_cast<int64_t>(sub.size()) + 1;
    for (int64_t p = start; p >= 1 && p <= last; p += step)
        if (s.compare(static_cast<size_t>(p - 1), sub.size(), sub) == 0) return Value::from_int(p);
    return Value::from_int(0);
}
Value f_all(std::vector<Value>& a) {
    std::string s = a[0].as_text();
    int64_t n = arg_int(a, 1, 255);
    if (n < 0) n = 0;
    if (static_cast<size_t>(n) > kMaxResult) fail("the text result is too long");
    std::string out;
    // Must come before the loop, which would never end if it kept appending an empty text. The
    // result is n blanks.
    if (s.empty()) return Value::from_text(pad_to("", n));
    while (out.size() < static_cast<size_t>(n)) out += s;
    // The loop can overshoot by part of a repetition and pad_to cuts it back: ALL('ab', 5) builds
    // 'ababab' and returns 'ababa'.
    return Value::from_text(pad_to(std::move(out), n));
}
// Produces a single byte, so a code above 127 is not a complete UTF-8 character by itself.
Value f_chr(std::vector<Value>& a) {
    int64_t c = numeric(a[0]).as_int();
    if (c < 0 || c > 255) fail("CHR takes a character code 0..255");
    return Value::from_text(std::string(1, static_cast<char>(c)));
}
Value f_val(std::vector<Value>& a) {
    std::string s = a[0].as_text();
    // The cast to unsigned keeps bytes above 127 in the range 128..255 where char is signed. Empty
    // text gives 0.
    return Value::from_int(s.empty() ? 0 : static_cast<unsigned char>(s[0]));
}
Value f_numeric(std::vector<Value>& a) {
    if (is_number(a[0])) return Value::from_int(1);
    return Value::from_int(is_numeric(a[0].as_text()) ? 1 : 0);
}
Value f_format(std::vector<Value>& a) {
    std::string pic = a[1].as_text();
    auto p = Picture::parse(pic);
    if (!p) fail("FORMAT: \"" + pic + "\" is no picture");
    return checked_text(p->format(a[0]));
}
Value f_deformat(std::vector<Value>& a) {
    std::string s = a[0].as_text();
    // Without a picture only digits, points and minus signs are kept, wherever they stand, so
    // '$1,234.50' becomes '1234.50'. The result is still text and turns into a number only when
    // used as one.
    if (a.size() < 2) {
        std::string out;
        for (char c : s)
            if ((c >= '0' && c <= '9') || c == '.' || c == '-') out.push_back(c);
        return Value::from_text(out);
    }
    std::string pic = a[1].as_text();
    auto p = Picture::parse(pic);
    if (!p) fail("DEFORMAT: \"" + pic + "\" is no picture");
    DeformatResult r = p->deformat(s);
    if (!r.ok()) fail("DEFORMAT: " + r.error);
    return *r.value;
}
Value f_int(std::vector<Value>& a) {
    Value v = numeric(a[0]);
    if (v.kind() == Value::Kind::Real) {
        double t = std::trunc(v.as_real());
        // The bound lies just under the int64 limit of about 9.22e18, so the cast is always
        // defined. Larger values stay Real.
        if (std::fabs(t) < 9.2e18) return Value::from_int(static_cast<int64_t>(t));
        return Value::from_real(t);
    }
    Decimal d = dec(v);
    // Division of the units truncates toward zero.
    return from_decimal(Decimal::from_units(d.units() / detail::pow10_units(d.scale()), 0));
}
Value f_abs(std::vector<Value>& a) {
    Value v = numeric(a[0]);
    if (v.kind() == Value::Kind::Real) return Value::from_real(std::fabs(v.as_real()));
    return from_decimal(dec(v).abs());
}
// Rounds to a multiple of the second argument, whose sign is ignored.
Value f_round(std::vector<Value>& a) {
    Value v = numeric(a[0]);
    Decimal unit = dec(numeric(a[1]));
    try {
        // A Real goes through its shortest decimal text first, so 2.675 rounded to 0.01 gives
        // 2.68, although the double nearest to 2.675 lies slightly below it.
        if (v.kind() == Value::Kind::Real) v = Value::from_decimal(Decimal::from_double(v.as_real()));
        Decimal r = ROUND(dec(v), unit.abs());
        return from_decimal(r);
    } catch (const DecimalError&) {
        fail("ROUND: the number is out of range");
    }
}
// Both bounds are included, and each follows compare's rules, so numeric text can be tested
// against numbers.
Value f_inrange(std::vector<Value>& a) {
    return Value::from_int(compare(a[0], a[1]) >= 0 && compare(a[0], a[2]) <= 0 ? 1 : 0);
}
Value f_choose(std::vector<Value>& a) {
    // The condition form CHOOSE(test, a, b) is decided by the parser.
    int64_t n = numeric(a[0]).as_int();
    size_t count = a.size() - 1;
    // An index below 1 or beyond the choices selects the last one: CHOOSE(5, 'a', 'b') gives 'b'.
    // The table demands two arguments, so count is at least 1.
    size_t pick = (n >= 1 && static_cast<size_t>(n) <= count) ? static_cast<size_t>(n) : count;
    return a[pick];
}
// Gives the 1-based position of the first equal item, or 0 if none is. Equality is compare's, so
// the text '10' matches the number 10.
Value f_inlist(std::vector<Value>& a) {
    for (size_t i = 1; i < a.size(); ++i)
        if (compare(a[0], a[i]) == 0) return Value::from_int(static_cast<int64_t>(i));
    return Value::from_int(0);
}
Value f_today(std::vector<Value>&) {
    return Value::from_date(today());
}
Value f_clock(std::vector<Value>&) {
    return Value::from_time(clock_time());
}
Value f_date(std::vector<Value>& a) {
    // Arguments come as month, day, year. The range test keeps the later casts to int from losing
    // digits, and anything outside it gives date 0.
    int64_t m = arg_int(a, 0, 0), d = arg_int(a, 1, 0), y = arg_int(a, 2, 0);
    if (m < -120000 || m > 120000 || d < -4000000 || d > 4000000 || y < 0 || y > 9999)
        return Value::from_date(0);
    return Value::from_date(make_date(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)));
}
// Maps a negative number, or one too large for LONG, to 0. YEAR, MONTH and DAY take 0 as no date
// and return 0 without calling the date functions.
LONG day_arg(const Value& v) {
    Value n = numeric(v);
    int64_t d = n.as_int();
    return d < 0 || d > std::numeric_limits<LONG>::max() ? 0 : static_cast<LONG>(d);
}
Value f_year(std::vector<Value>& a) {
    LONG d = day_arg(a[0]);
    return Value::from_int(d ? date_year(d) : 0);
}
Value f_month(std::vector<Value>& a) {
    LONG d = day_arg(a[0]);
    return Value::from_int(d ? date_month(d) : 0);
}
Value f_day(std::vector<Value>& a) {
    LONG d = day_arg(a[0]);
    return Value::from_int(d ? date_day(d) : 0);
}
// Works on the 64-bit integer form of both operands, as do BOR and BXOR.
Value f_band(std::vector<Value>& a) {
    return Value::from_int(numeric(a[0]).as_int() & numeric(a[1]).as_int());
}
Value f_bor(std::vector<Value>& a) {
    return Value::from_int(numeric(a[0]).as_int() | numeric(a[1]).as_int());
}
Value f_bxor(std::vector<Value>& a) {
    return Value::from_int(numeric(a[0]).as_int() ^ numeric(a[1]).as_int());
}
// A positive count shifts left and a negative one right. The value is unsigned, so a right shift
// brings in zeros: BSHIFT(-1, -60) is 15. Counts of 64 or more either way are answered with 0,
// because C++ leaves such shifts undefined.
Value f_bshift(std::vector<Value>& a) {
    uint64_t v = static_cast<uint64_t>(numeric(a[0]).as_int());
    int64_t n = numeric(a[1]).as_int();
    if (n >= 64 || n <= -64) return Value::from_int(0);
    return Value::from_int(static_cast<int64_t>(n >= 0 ? v << n : v >> -n));
}

// Names must be in upper case, since find_func compares them exactly with an upper-cased key. The
// argument limits have to match what each function indexes.
constexpr Func kFuncs[] = {
    {"CLIP", 1, 1, f_clip},       {"LEFT", 1, 2, f_left},      {"RIGHT", 1, 2, f_right},
    {"CENTER", 1, 2, f_center},   {"SUB", 2, 3, f_sub},        {"LEN", 1, 1, f_len},
    {"UPPER", 1, 1, f_upper},     {"LOWER", 1, 1, f_lower},    {"INSTRING", 2, 4, f_instring},
    {"ALL", 1, 2, f_all},         {"CHR", 1, 1, f_chr},        {"VAL", 1, 1, f_val},
    {"NUMERIC", 1, 1, f_numeric}, {"FORMAT", 2, 2, f_format},  {"DEFORMAT", 1, 2, f_deformat},
    {"INT", 1, 1, f_int},         {"ABS", 1, 1, f_abs},        {"ROUND", 2, 2, f_round},
    {"INRANGE", 3, 3, f_inrange}, {"CHOOSE", 2, -1, f_choose}, {"INLIST", 2, -1, f_inlist},
    {"TODAY", 0, 0, f_today},     {"CLOCK", 0, 0, f_clock},    {"DATE", 3, 3, f_date},
    {"YEAR", 1, 1, f_year},       {"MONTH", 1, 1, f_month},    {"DAY", 1, 1, f_day},
    {"BAND", 2, 2, f_band},       {"BOR", 2, 2, f_bor},        {"BXOR", 2, 2, f_bxor},
    {"BSHIFT", 2, 2, f_bshift},
};

// The pointer refers to the constant table, so a tree may keep it for its whole life.
const Func* find_func(std::string_view upper_name) {
    for (const Func& f : kFuncs)
        if (upper_name == f.name) return &f;
    return nullptr;
}

// ---- tree ----

enum class Cmp { Eq, Ne, Lt, Le, Gt, Ge };

// One struct serves every kind of node, and k decides which fields mean something. Kids stand in
// source order: operand or left side first, arguments as written.
struct Node {
    enum class K { Lit, Name, Neg, Not, Arith, Concat, Compare, And, Or, Xor, Call, ChooseIf } k = K::Lit;
    Value lit;
    size_t slot = 0;  // Name: index into the names
    char op = 0;      // Arith
    Cmp cmp = Cmp::Eq;
    const Func* fn = nullptr;
    // A leaf has depth 1; deepen() raises this to one more than the deepest kid.
    int depth = 1;
    std::vector<std::unique_ptr<Node>> kids;

    // Tells parse_call whether the outermost operator yields a truth value. Parentheses leave no
    // node, so (a > b) is still seen as a comparison.
    bool logical() const {
        return k == K::Compare || k == K::And || k == K::Or || k == K::Xor || k == K::Not;
    }
};

// ---- lexer and parser ----

struct Token {
    enum class T { End, Number, Text, Name, Op, LParen, RParen, Comma } t = T::End;
    std::string s;   // operator text, name as written, text contents, number text
    size_t pos = 0;  // 1-based column
};

// Always holds one token not yet consumed, in tok_. It keeps a view of the text and references to
// both name lists, which must outlive it. The constructor already reads a token and can throw, so
// it has to run inside the caller's try block.
class Parser {
  public:
    Parser(std::string_view text, std::vector<std::string>& names, std::vector<std::string>& written)
        : text_(text), names_(names), written_(written) {
        advance();
    }

    std::unique_ptr<Node> parse_all() {
        if (tok_.t == Token::T::End) fail("the expression is empty");
        auto n = parse_or();
        // A complete expression may still leave something behind: '1 2' stops after the 1 and is
        // refused at position 3.
        if (tok_.t != Token::T::End) unexpected();
        return n;
    }

  private:
    [[noreturn]] void unexpected() {
        if (tok_.t == Token::T::End) fail("the expression ends too early");
        std::string shown = tok_.t == Token::T::Text ? "'" + tok_.s + "'" : tok_.s;
        fail("unexpected " + shown + " at position " + std::to_string(tok_.pos));
    }

    static bool name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool name_char(char c) { return name_start(c) || (c >= '0' && c <= '9') || c == ':'; }

    // Replaces tok_ with the next token, so anything needed from the old one must be copied before
    // the call. At the end of the text it yields End again on each further call.
    void advance() {
        size_t i = pos_;
        while (i < text_.size() &&
               (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n'))
            ++i;
        tok_ = Token{};
        tok_.pos = i + 1;
        if (i >= text_.size()) {
            pos_ = i;
            return;
        }
        char c = text_[i];
        // Accepts '5', '5.5', '5.' and '.5'. A sign is left to parse_unary, and there is no
        // exponent form: '1e5' reads as the number 1 followed by the name e5.
        if ((c >= '0' && c <= '9') ||
            (c == '.' && i + 1 < text_.size() && text_[i + 1] >= '0' && text_[i + 1] <= '9')) {
            size_t j = i;
            while (j < text_.size() && text_[j] >= '0' && text_[j] <= '9') ++j;
            if (j < text_.size() && text_[j] == '.') {
                ++j;
                while (j < text_.size() && text_[j] >= '0' && text_[j] <= '9') ++j;
            }
            tok_.t = Token::T::Number;
            tok_.s = std::string(text_.substr(i, j - i));
            pos_ = j;
            return;
        }
        if (c == '\'') {
            std::string s;
            size_t j = i + 1;
            for (;;) {
                if (j >= text_.size())
                    fail("the text starting at position " + std::to_string(i + 1) + " has no closing quote");
                if (text_[j] == '\'') {
                    // A doubled quote inside a text stands for one quote, so 'it''s' holds it's. A
                    // quote followed by anything else closes the text.
                    if (j + 1 < text_.size() && text_[j + 1] == '\'') {
                        s.push_back('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                s.push_back(text_[j++]);
            }
            tok_.t = Token::T::Text;
            tok_.s = std::move(s);
            pos_ = j + 1;
            return;
        }
        // AND, OR, XOR and NOT are read as names too; is_word recognizes them later, in upper or
        // lower case.
        if (name_start(c)) {
            size_t j = i;
            while (j < text_.size() && name_char(text_[j])) ++j;
            tok_.t = Token::T::Name;
            tok_.s = std::string(text_.substr(i, j - i));
            pos_ = j;
            return;
        }
        static const char* const kTwo[] = {"<>", "~=", "!=", "<=", "=<", ">=", "=>", "~<", "~>"};
        // Two-character operators are tried first, otherwise '<=' would be read as '<' followed by
        // '='.
        for (const char* op : kTwo)
            if (text_.substr(i, 2) == op) {
                tok_.t = Token::T::Op;
                tok_.s = op;
                pos_ = i + 2;
                return;
            }
        if (std::strchr("+-*/%^&=<>~", c)) {
            tok_.t = Token::T::Op;
            tok_.s = std::string(1, c);
            pos_ = i + 1;
            return;
        }
        if (c == '(' || c == ')' || c == ',') {
            tok_.t = c == '(' ? Token::T::LParen : (c == ')' ? Token::T::RParen : Token::T::Comma);
            tok_.s = std::string(1, c);
            pos_ = i + 1;
            return;
        }
        fail(std::string("the character '") + c + "' at position " + std::to_string(i + 1) +
             " is not allowed");
    }

    bool is_op(const char* op) const { return tok_.t == Token::T::Op && tok_.s == op; }
    bool is_word(const char* w) const { return tok_.t == Token::T::Name && upper(tok_.s) == w; }

    // Counts active parser calls for the lifetime of a scope, which bounds the native stack. One
    // pair of parentheses passes through parse_or, parse_not, parse_unary and parse_primary and so
    // uses four of the kMaxDepth counts, while a repeated minus or NOT uses one.
    struct Depth {
        explicit Depth(int& d) : d_(d) {
            if (++d_ > kMaxDepth) fail("the expression is nested too deeply");
        }
        ~Depth() { --d_; }
        int& d_;
    };

    static std::unique_ptr<Node> node(Node::K k) {
        auto n = std::make_unique<Node>();
        n->k = k;
        return n;
    }
    static std::unique_ptr<Node> join(Node::K k, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
        auto n = node(k);
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return deepen(std::move(n));
    }
    // Evaluation recurses over the tree, so its depth is bounded too.
    static std::unique_ptr<Node> deepen(std::unique_ptr<Node> n) {
        // Operator chains are built by loops that parser nesting does not count, yet each operator
        // adds a level on the left: a+b+c has depth 3. The limit kMaxTree therefore allows a chain
        // of 999 operators.
        for (const auto& k : n->kids) n->depth = std::max(n->depth, k->depth + 1);
        if (n->depth > kMaxTree) fail("the expression is nested too deeply");
        return n;
    }

    // OR and XOR share one level and group from the left, so a OR b XOR c is (a OR b) XOR c.
    std::unique_ptr<Node> parse_or() {
        Depth d(depth_);
        auto left = parse_and();
        while (is_word("OR") || is_word("XOR")) {
            Node::K k = is_word("OR") ? Node::K::Or : Node::K::Xor;
            advance();
            left = join(k, std::move(left), parse_and());
        }
        return left;
    }

    std::unique_ptr<Node> parse_and() {
        auto left = parse_not();
        while (is_word("AND")) {
            advance();
            left = join(Node::K::And, std::move(left), parse_not());
        }
        return left;
    }

    // NOT takes in the whole comparison after it: NOT a = b means NOT (a = b). It is not accepted
    // as an operand of arithmetic, where parse_primary rejects the word.
    std::unique_ptr<Node> parse_not() {
        Depth d(depth_);
        if (is_word("NOT") || is_op("~")) {
            advance();
            auto n = node(Node::K::Not);
            n->kids.push_back(parse_not());
            return deepen(std::move(n));
        }
        return parse_compare();
    }

    // Chained comparisons group from the left and use the 0 or 1 of the previous one: 3 > 2 > 1
    // becomes 1 > 1, which is false.
    std::unique_ptr<Node> parse_compare() {
        auto left = parse_concat();
        for (;;) {
            if (tok_.t != Token::T::Op) return left;
            Cmp c;
            // A reference into tok_, usable only until advance() replaces the token. That is why
            // the operator is settled in c first.
            const std::string& s = tok_.s;
            if (s == "=")
                c = Cmp::Eq;
            else if (s == "<>" || s == "~=" || s == "!=")
                c = Cmp::Ne;
            else if (s == "<")
                c = Cmp::Lt;
            else if (s == "<=" || s == "=<" || s == "~>")
                c = Cmp::Le;
            else if (s == ">")
                c = Cmp::Gt;
            else if (s == ">=" || s == "=>" || s == "~<")
                c = Cmp::Ge;
            else
                return left;
            advance();
            auto n = join(Node::K::Compare, std::move(left), parse_concat());
            n->cmp = c;
            left = std::move(n);
        }
    }

    // Binds looser than + and tighter than comparisons, so 'n' & 1 + 2 gives 'n3'.
    std::unique_ptr<Node> parse_concat() {
        auto left = parse_add();
        while (is_op("&")) {
            advance();
            left = join(Node::K::Concat, std::move(left), parse_add());
        }
        return left;
    }

    std::unique_ptr<Node> parse_add() {
        auto left = parse_mul();
        while (is_op("+") || is_op("-")) {
            // Saved before advance() overwrites the token.
            char op = tok_.s[0];
            advance();
            auto n = join(Node::K::Arith, std::move(left), parse_mul());
            n->op = op;
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<Node> parse_mul() {
        auto left = parse_unary();
        while (is_op("*") || is_op("/") || is_op("%")) {
            char op = tok_.s[0];
            advance();
            auto n = join(Node::K::Arith, std::move(left), parse_unary());
            n->op = op;
            left = std::move(n);
        }
        return left;
    }

    // The power operator binds tighter than a sign on its left, so -2^2 is -(2^2) = -4. Its right
    // side is parsed here again, which allows 2^-1 and groups from the right: 2^3^2 is 2^9 = 512.
    std::unique_ptr<Node> parse_unary() {
        Depth d(depth_);
        if (is_op("-")) {
            advance();
            auto n = node(Node::K::Neg);
            n->kids.push_back(parse_unary());
            return deepen(std::move(n));
        }
        // A leading plus adds no node, so it does not turn a text into a number as a minus does.
        if (is_op("+")) {
            advance();
            return parse_unary();
        }
        auto base = parse_primary();
        if (is_op("^")) {
            advance();
            auto n = join(Node::K::Arith, std::move(base), parse_unary());
            n->op = '^';
            return n;
        }
        return base;
    }

    std::unique_ptr<Node> parse_primary() {
        Depth d(depth_);
        switch (tok_.t) {
            case Token::T::Number: {
                auto n = node(Node::K::Lit);
                // Literals are read as decimals and not as doubles, so 0.1 is exact. from_decimal
                // makes whole ones Int.
                auto v = Decimal::parse(tok_.s);
                if (!v)
                    fail("the number " + tok_.s + " at position " + std::to_string(tok_.pos) +
                         " has too many digits");
                n->lit = from_decimal(*v);
                advance();
                return n;
            }
            case Token::T::Text: {
                auto n = node(Node::K::Lit);
                n->lit = Value::from_text(tok_.s);
                advance();
                return n;
            }
            case Token::T::LParen: {
                advance();
                auto n = parse_or();
                if (tok_.t != Token::T::RParen) {
                    if (tok_.t == Token::T::End) fail("a closing parenthesis is missing");
                    unexpected();
                }
                advance();
                return n;
            }
            case Token::T::Name: {
                std::string written = tok_.s;
                std::string key = upper(written);
                // An operator word where an operand is expected is an error, so these four cannot
                // serve as names of values or functions.
                if (key == "AND" || key == "OR" || key == "XOR" || key == "NOT") unexpected();
                size_t at = tok_.pos;
                advance();
                // Only the parenthesis makes a call. TODAY() calls the function, while TODAY alone
                // is looked up as a name.
                if (tok_.t == Token::T::LParen) return parse_call(written, key, at);
                auto n = node(Node::K::Name);
                std::string norm = normalize_name(written);
                auto it = std::find(names_.begin(), names_.end(), norm);
                // When the name is new, the search ends at names_.end() and the difference is the
                // index that push_back is about to fill. It must be computed before the push,
                // which can invalidate the iterator.
                n->slot = static_cast<size_t>(it - names_.begin());
                if (it == names_.end()) {
                    // Both lists grow together, so one slot indexes either of them. A repeated
                    // name reuses its slot, and messages show its first spelling.
                    names_.push_back(norm);
                    written_.push_back(written);
                }
                return n;
            }
            default:
                unexpected();
        }
    }

    // Checks the function name and the number of arguments while parsing, so such mistakes are
    // reported even in a branch that would never be evaluated.
    std::unique_ptr<Node> parse_call(const std::string& written, const std::string& key, size_t at) {
        const Func* f = find_func(key);
        if (!f) fail("unknown function " + written + " at position " + std::to_string(at));
        advance();  // (
        std::vector<std::unique_ptr<Node>> args;
        // An immediate closing parenthesis means no arguments. After a comma another argument is
        // required, so F(1,) fails in parse_or.
        if (tok_.t != Token::T::RParen) {
            for (;;) {
                args.push_back(parse_or());
                if (tok_.t == Token::T::Comma) {
                    advance();
                    continue;
                }
                break;
            }
        }
        if (tok_.t != Token::T::RParen) {
            if (tok_.t == Token::T::End)
                fail("a closing parenthesis is missing after the arguments of " + written);
            unexpected();
        }
        advance();
        int n = static_cast<int>(args.size());
        if (n < f->min_args || (f->max_args >= 0 && n > f->max_args)) {
            std::string want = f->min_args == f->max_args ? std::to_string(f->min_args)
                               : f->max_args < 0
                                   ? "at least " + std::to_string(f->min_args)
                                   : std::to_string(f->min_args) + " to " + std::to_string(f->max_args);
            fail(std::string(f->name) + " takes " + want + " argument" + (want == "1" ? "" : "s") + ", not " +
                 std::to_string(n));
        }
        // CHOOSE(condition, a, b) picks by the condition's truth.
        auto call =
            node(f->fn == f_choose && n == 3 && args[0]->logical() ? Node::K::ChooseIf : Node::K::Call);
        call->fn = f;
        call->kids = std::move(args);
        return deepen(std::move(call));
    }

    std::string_view text_;
    size_t pos_ = 0;
    Token tok_;
    int depth_ = 0;
    std::vector<std::string>& names_;
    std::vector<std::string>& written_;
};

// ---- evaluation ----

class Evaluator {
  public:
    explicit Evaluator(std::vector<Value> values) : values_(std::move(values)) {}

    Value eval(const Node& n) {
        switch (n.k) {
            case Node::K::Lit:
                return n.lit;
            case Node::K::Name:
                return values_[n.slot];
            case Node::K::Neg: {
                Value v = numeric(eval(*n.kids[0]));
                if (v.kind() == Value::Kind::Real) return Value::from_real(-v.as_real());
                // The smallest int64 has no positive counterpart in 64 bits, so it is negated as a
                // Decimal. In the other direction, -9223372036854775808 starts as a Decimal
                // literal and from_decimal returns it to Int after the sign is applied.
                if (v.kind() == Value::Kind::Int && v.as_int() != std::numeric_limits<int64_t>::min())
                    return Value::from_int(-v.as_int());
                return from_decimal(-dec(v));
            }
            case Node::K::Not:
                return Value::from_int(truth(eval(*n.kids[0])) ? 0 : 1);
            case Node::K::Arith:
                return arith(n.op, eval(*n.kids[0]), eval(*n.kids[1]));
            case Node::K::Concat: {
                std::string a = eval(*n.kids[0]).as_text();
                std::string b = eval(*n.kids[1]).as_text();
                // Checked before joining, so repeated concatenation cannot build an oversized text
                // first.
                if (a.size() + b.size() > kMaxResult) fail("the text result is too long");
                return Value::from_text(a + b);
            }
            case Node::K::Compare: {
                int c = compare(eval(*n.kids[0]), eval(*n.kids[1]));
                bool r = false;
                switch (n.cmp) {
                    case Cmp::Eq:
                        r = c == 0;
                        break;
                    case Cmp::Ne:
                        r = c != 0;
                        break;
                    case Cmp::Lt:
                        r = c < 0;
                        break;
                    case Cmp::Le:
                        r = c <= 0;
                        break;
                    case Cmp::Gt:
                        r = c > 0;
                        break;
                    case Cmp::Ge:
                        r = c >= 0;
                        break;
                }
                return Value::from_int(r ? 1 : 0);
            }
            case Node::K::And:
                // The right side is skipped when the left is false, and in Or when the left is
                // true. This makes n <> 0 AND 10 / n > 1 usable with n = 0.
                return Value::from_int(truth(eval(*n.kids[0])) && truth(eval(*n.kids[1])) ? 1 : 0);
            case Node::K::Or:
                return Value::from_int(truth(eval(*n.kids[0])) || truth(eval(*n.kids[1])) ? 1 : 0);
            case Node::K::Xor:
                // Both sides are always needed here, so there is no shortcut.
                return Value::from_int(truth(eval(*n.kids[0])) != truth(eval(*n.kids[1])) ? 1 : 0);
            case Node::K::ChooseIf:
                return truth(eval(*n.kids[0])) ? eval(*n.kids[1]) : eval(*n.kids[2]);
            case Node::K::Call: {
                std::vector<Value> args;
                args.reserve(n.kids.size());
                // All arguments are evaluated before the call, so an error in any of them fails
                // the whole expression even if the function would not use it.
                for (const auto& k : n.kids) args.push_back(eval(*k));
                return n.fn->fn(args);
            }
        }
        fail("unknown node");
    }

  private:
    std::vector<Value> values_;
};

}  // namespace

// What parsing leaves behind; evaluation only reads it. names[i] and written[i] belong to the same
// slot, i.
struct Expression::Impl {
    std::string text;
    std::unique_ptr<Node> root;
    std::vector<std::string> names;    // normalized, looked up
    std::vector<std::string> written;  // as first written, for messages
};

// Decides conditions both inside expressions and in Expression::test. Text that reads as a number
// is true when nonzero, so '0' and '0.00' are false; other text is true unless clipping leaves
// nothing.
bool truth(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return false;
        case Value::Kind::Text: {
            std::string s = v.as_text();
            if (is_numeric(s)) return !text_to_decimal(s).is_zero();
            return !clip(s).empty();
        }
        case Value::Kind::Real:
            return v.as_real() != 0;
        case Value::Kind::Decimal:
            return !v.as_decimal().is_zero();
        default:
            return v.as_int() != 0;
    }
}

// Returns nullopt on failure and writes the reason if error is not null. The length is checked
// before the text is copied.
std::optional<Expression> Expression::parse(std::string_view text, std::string* error) {
    if (text.size() > kMaxText) {
        if (error) *error = "the expression is too long";
        return std::nullopt;
    }
    auto impl = std::make_shared<Impl>();
    impl->text = std::string(text);
    try {
        // Parses the copy held in impl, not the caller's view, and lets the parser fill the name
        // lists of the same object.
        Parser p(impl->text, impl->names, impl->written);
        impl->root = p.parse_all();
    } catch (const EvalError& e) {
        if (error) *error = e.message;
        return std::nullopt;
    }
    return Expression(std::move(impl));
}

ExprResult Expression::evaluate(const NameScope& scope) const {
    ExprResult r;
    std::vector<Value> values;
    values.reserve(impl_->names.size());
    // All names are read up front, so an unknown name fails the evaluation even in a branch that
    // AND, OR or CHOOSE would skip, and a name used twice has one value throughout.
    for (size_t i = 0; i < impl_->names.size(); ++i) {
        const std::string& name = impl_->names[i];
        const Binding* b = scope.find(name);
        // Tested before the unknown-name case, so an unbound name that is_secret_name recognizes
        // gets the secret message. The value is not read at all.
        if ((b && b->is_secret()) || (!b && is_secret_name(name))) {
            r.error = impl_->written[i] + " is a secret and not available to expressions";
            return r;
        }
        if (!b) {
            r.error = "unknown name " + impl_->written[i];
            return r;
        }
        values.push_back(b->get());
    }
    try {
        Evaluator ev(std::move(values));
        r.value = ev.eval(*impl_->root);
    } catch (const EvalError& e) {
        r.error = e.message;
        r.value = Value();
    } catch (const DecimalError& e) {
        r.error = e.what();
        r.value = Value();
    }
    return r;
}

ExprResult Expression::evaluate() const {
    ScopeChain chain = current_names();
    return evaluate(chain);
}

// An empty result means the evaluation failed, which callers must keep apart from a condition that
// is false.
std::optional<bool> Expression::test(const NameScope& names, std::string* error) const {
    ExprResult r = evaluate(names);
    if (!r.ok()) {
        if (error) *error = r.error;
        return std::nullopt;
    }
    return truth(r.value);
}

const std::string& Expression::text() const {
    return impl_->text;
}
// Normalized and without duplicates, in order of first appearance.
const std::vector<std::string>& Expression::names() const {
    return impl_->names;
}

// Parses the text anew on each call. To evaluate the same text repeatedly, keep an Expression and
// call its evaluate().
ExprResult evaluate(std::string_view text, const NameScope& names) {
    std::string error;
    auto e = Expression::parse(text, &error);
    if (!e) return ExprResult{Value(), error};
    return e->evaluate(names);
}

ExprResult evaluate(std::string_view text) {
    ScopeChain chain = current_names();
    return evaluate(text, chain);
}

}  // namespace rt
