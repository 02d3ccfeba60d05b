// Decimal arithmetic: exact 128-bit units with a 256-bit path for the
// intermediate results of wide products, aligned sums and quotients.
// See decimal.h for the rounding policy.
#include "runtime/decimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

namespace rt {

using u128 = unsigned __int128;
using i128 = __int128;

namespace {

constexpr u128 make_pow10(int n) {
    u128 v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}

struct Pow10Table {
    // 10^38 is the largest power of ten below 2^128, hence 39 entries. Indexes must stay within
    // 0..38.
    u128 v[39];
    constexpr Pow10Table() : v() {
        for (int i = 0; i <= 38; ++i) v[i] = make_pow10(i);
    }
};
constexpr Pow10Table kPow10;

// 10^19 is the largest power of ten that fits 64 bits, which is why the loops below work in steps
// of at most 19 digits.
constexpr uint64_t kPow10u64[20] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull,
                                    10000000000000000000ull};

constexpr u128 kLimit = make_pow10(Decimal::kMaxDigits);  // 10^31, first value too large

// Converts before negating, so even the lowest i128 value has a magnitude without signed overflow.
inline u128 magnitude(i128 v) {
    return v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v);
}

inline int clz128(u128 v) {
    uint64_t hi = static_cast<uint64_t>(v >> 64);
    if (hi) return std::countl_zero(hi);
    return 64 + std::countl_zero(static_cast<uint64_t>(v));
}

// Decimal digits of v (0 for 0).
inline int digits128(u128 v) {
    // 1233 / 4096 approximates log10(2), so d is the digit count or one less, and the table
    // settles which. 999 and 1000 both have 10 bits and give d = 3; only 1000 reaches 10^3 and
    // gets 4.
    int bits = 128 - clz128(v);
    int d = (bits * 1233) >> 12;
    return d + (v >= kPow10.v[d] ? 1 : 0);
}

// (hi:lo) / d for hi < d, the quotient fitting one word.
inline uint64_t div_2by1(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& rem) {
#if defined(__x86_64__)
    uint64_t q;
    // The instruction traps when the quotient does not fit 64 bits, so hi < d is a hard
    // precondition, not just a matter of accuracy.
    __asm__("divq %4" : "=a"(q), "=d"(rem) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    return q;
#else
    u128 n = (static_cast<u128>(hi) << 64) | lo;
    rem = static_cast<uint64_t>(n % d);
    return static_cast<uint64_t>(n / d);
#endif
}

// n / d with the remainder for a one-word divisor, without the generic
// 128-bit division routine.
inline u128 divmod_small(u128 n, uint64_t d, uint64_t& rem) {
    uint64_t hi = static_cast<uint64_t>(n >> 64), lo = static_cast<uint64_t>(n);
    if (hi == 0) {
        rem = lo % d;
        return lo / d;
    }
    // Schoolbook division by words: the high word goes first, and its remainder, being below d,
    // meets the precondition of div_2by1 for the low word.
    uint64_t qh = hi / d;
    uint64_t ql = div_2by1(hi % d, lo, d, rem);
    return (static_cast<u128>(qh) << 64) | ql;
}

// n / d with the remainder for any d > 0.
inline u128 divmod128(u128 n, u128 d, u128& rem) {
    if ((d >> 64) == 0) {
        uint64_t r;
        u128 q = divmod_small(n, static_cast<uint64_t>(d), r);
        rem = r;
        return q;
    }
    u128 q = n / d;
    // Multiplying back gives the remainder without a second 128-bit division.
    rem = n - q * d;
    return q;
}

[[noreturn]] void throw_overflow() {
    throw DecimalError("decimal overflow: more than 31 digits");
}

// Unsigned 256-bit integer, little-endian 64-bit words; only what the
// wide intermediate results need.
struct U256 {
    uint64_t w[4] = {0, 0, 0, 0};

    constexpr U256() = default;
    constexpr explicit U256(u128 v) : w{static_cast<uint64_t>(v), static_cast<uint64_t>(v >> 64), 0, 0} {}

    bool fits128() const { return w[2] == 0 && w[3] == 0; }
    // Drops the upper two words, so the value must be known to fit, by fits128 or by a digit
    // bound.
    u128 low128() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }
    bool is_zero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
};

int compare(const U256& a, const U256& b) {
    for (int i = 3; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

// A carry out of the top word is lost; callers keep their sums below 2^256.
U256 add(const U256& a, const U256& b) {
    U256 r;
    uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        u128 s = static_cast<u128>(a.w[i]) + b.w[i] + carry;
        r.w[i] = static_cast<uint64_t>(s);
        carry = static_cast<uint64_t>(s >> 64);
    }
    return r;
}

// a - b for a >= b.
U256 sub(const U256& a, const U256& b) {
    U256 r;
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        uint64_t x = a.w[i], y = b.w[i];
        uint64_t d = x - y - borrow;
        // With equal words an incoming borrow still makes the word wrap, so that case has to pass
        // the borrow on too.
        borrow = (x < y || (x == y && borrow)) ? 1 : 0;
        r.w[i] = d;
    }
    return r;
}

U256 mul_u64(const U256& a, uint64_t m) {
    U256 r;
    uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        // The largest word product plus the largest carry still fits 128 bits, so no partial
        // result is lost.
        u128 p = static_cast<u128>(a.w[i]) * m + carry;
        r.w[i] = static_cast<uint64_t>(p);
        carry = static_cast<uint64_t>(p >> 64);
    }
    return r;
}

// a * b, keeping the low 256 bits.
U256 mul_wide(const U256& a, u128 b) {
    U256 r = mul_u64(a, static_cast<uint64_t>(b));
    if (uint64_t b1 = static_cast<uint64_t>(b >> 64)) {
        U256 t = mul_u64(a, b1);
        U256 s;
        // The product with the high word of b is worth 2^64 times more, so it moves up one word;
        // its own top word lies beyond 256 bits and is dropped.
        s.w[1] = t.w[0];
        s.w[2] = t.w[1];
        s.w[3] = t.w[2];
        r = add(r, s);
    }
    return r;
}

U256 mul128(u128 a, u128 b) {
    return mul_wide(U256(a), b);
}

// Multiplies by 10^n in chunks that fit one word: n = 40 goes as 19, 19 and 2. The caller must
// ensure that the result stays below 2^256.
U256 mul_pow10(U256 a, int n) {
    while (n > 0) {
        int c = std::min(n, 19);
        a = mul_u64(a, kPow10u64[c]);
        n -= c;
    }
    return a;
}

// a / d with the remainder, for d < 2^64.
U256 divmod_u64(const U256& a, uint64_t d, uint64_t& rem) {
    U256 q;
    uint64_t r = 0;
    int top = 3;
    while (top > 0 && a.w[top] == 0) --top;
    // Each step's remainder is the high word of the next step. It starts at 0 and stays below d,
    // as div_2by1 requires. Words above top are already 0 in q.
    for (int i = top; i >= 0; --i) q.w[i] = div_2by1(r, a.w[i], d, r);
    rem = r;
    return q;
}

// Long division with 32-bit digits (Knuth, algorithm D): u / v for a
// divisor of at least two digits.
void divmnu(uint32_t* q, uint32_t* r, const uint32_t* u, const uint32_t* v, int m, int n) {
    constexpr uint64_t b = 1ull << 32;
    uint32_t un[9 + 1];
    uint32_t vn[4];
    // Shifts both numbers so that the divisor's top digit has its high bit set, which keeps the
    // quotient estimates close. v[n - 1] must not be 0.
    int s = std::countl_zero(v[n - 1]);
    // The widening to 64 bits matters when s is 0: the shift is then by 32, which is undefined on
    // a 32-bit value but gives the wanted 0 here.
    for (int i = n - 1; i > 0; --i)
        vn[i] = (v[i] << s) | static_cast<uint32_t>(static_cast<uint64_t>(v[i - 1]) >> (32 - s));
    vn[0] = v[0] << s;
    un[m] = static_cast<uint32_t>(static_cast<uint64_t>(u[m - 1]) >> (32 - s));
    for (int i = m - 1; i > 0; --i)
        un[i] = (u[i] << s) | static_cast<uint32_t>(static_cast<uint64_t>(u[i - 1]) >> (32 - s));
    un[0] = u[0] << s;
    for (int j = m - n; j >= 0; --j) {
        uint64_t num = (static_cast<uint64_t>(un[j + n]) << 32) | un[j + n - 1];
        // Estimates a quotient digit from the top two digits of the running remainder. The
        // estimate is never too small, and the loop below uses the divisor's second digit to lower
        // it where it is too large.
        uint64_t qhat = num / vn[n - 1];
        uint64_t rhat = num - qhat * vn[n - 1];
        while (qhat >= b || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            // Once rhat no longer fits 32 bits the test cannot hold again, and shifting rhat would
            // overflow.
            if (rhat >= b) break;
        }
        int64_t k = 0, t = 0;
        for (int i = 0; i < n; ++i) {
            uint64_t p = qhat * vn[i];
            // Subtracts qhat times the divisor in place. t is signed so that a borrow shows as a
            // negative value, and k carries it, with the upper half of the product, to the next
            // digit.
            t = static_cast<int64_t>(un[i + j]) - k - static_cast<int64_t>(p & 0xFFFFFFFFull);
            un[i + j] = static_cast<uint32_t>(t);
            k = static_cast<int64_t>(p >> 32) - (t >> 32);
        }
        t = static_cast<int64_t>(un[j + n]) - k;
        un[j + n] = static_cast<uint32_t>(t);
        q[j] = static_cast<uint32_t>(qhat);
        // A negative result means that qhat was still one too large. The digit is lowered and the
        // divisor added back once; the final carry cancels the borrow.
        if (t < 0) {
            q[j] -= 1;
            uint64_t c = 0;
            for (int i = 0; i < n; ++i) {
                uint64_t sum = static_cast<uint64_t>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<uint32_t>(sum);
                c = sum >> 32;
            }
            un[j + n] = static_cast<uint32_t>(un[j + n] + c);
        }
    }
    // The remainder is still shifted left by s, so it is shifted back here. The quotient is
    // unaffected, as both operands were scaled alike.
    for (int i = 0; i < n - 1; ++i)
        r[i] = (un[i] >> s) | static_cast<uint32_t>(static_cast<uint64_t>(un[i + 1]) << (32 - s));
    r[n - 1] = un[n - 1] >> s;
}

// a / d with the remainder, for any d > 0.
U256 divmod(const U256& a, u128 d, u128& rem) {
    // Takes the cheapest route that holds: 128-bit division, then a one-word divisor, then long
    // division for a wide a and a divisor of 2^64 or more.
    if (a.fits128()) return U256(divmod128(a.low128(), d, rem));
    if ((d >> 64) == 0) {
        uint64_t r64;
        U256 q = divmod_u64(a, static_cast<uint64_t>(d), r64);
        rem = r64;
        return q;
    }
    uint32_t u[8], v[4], q32[8] = {}, r32[4] = {};
    for (int i = 0; i < 4; ++i) {
        u[2 * i] = static_cast<uint32_t>(a.w[i]);
        u[2 * i + 1] = static_cast<uint32_t>(a.w[i] >> 32);
    }
    for (int i = 0; i < 4; ++i) v[i] = static_cast<uint32_t>(d >> (32 * i));
    // d is at least 2^64 here, so n ends at 3 or 4. That satisfies divmnu, which needs two digits
    // and a non-zero top one.
    int n = 4;
    while (v[n - 1] == 0) --n;
    int m = 8;
    while (m > n && u[m - 1] == 0) --m;
    divmnu(q32, r32, u, v, m, n);
    U256 q;
    for (int i = 0; i < 4; ++i)
        q.w[i] = static_cast<uint64_t>(q32[2 * i]) | (static_cast<uint64_t>(q32[2 * i + 1]) << 32);
    rem = 0;
    for (int i = n - 1; i >= 0; --i) rem = (rem << 32) | r32[i];
    return q;
}

struct Pow10Table256 {
    // 10^77 is the largest power of ten below 2^256, hence 78 entries. Each is built from the one
    // before by a multiplication written out here, because mul_u64 is not constexpr.
    U256 v[78];
    constexpr Pow10Table256() : v() {
        v[0] = U256(1);
        for (int i = 1; i < 78; ++i) {
            U256 p = v[i - 1];
            uint64_t carry = 0;
            U256 r;
            for (int k = 0; k < 4; ++k) {
                u128 x = static_cast<u128>(p.w[k]) * 10 + carry;
                r.w[k] = static_cast<uint64_t>(x);
                carry = static_cast<uint64_t>(x >> 64);
            }
            v[i] = r;
        }
    }
};
constexpr Pow10Table256 kPow10Wide;

int digits256(const U256& a) {
    if (a.fits128()) return digits128(a.low128());
    // Only reached when one of the upper two words is non-zero. The digit estimate works as in
    // digits128 and gives an index of at most 77.
    int bits = a.w[3] ? 256 - std::countl_zero(a.w[3]) : 192 - std::countl_zero(a.w[2]);
    int d = (bits * 1233) >> 12;
    return d + (compare(a, kPow10Wide.v[d]) >= 0 ? 1 : 0);
}

// Drops trailing zeros of mag while scale stays at least min_scale.
void strip_zeros(u128& mag, int& scale, int min_scale) {
    // Zero would divide evenly forever, so its scale goes straight to the minimum.
    if (mag == 0) {
        scale = std::max(min_scale, 0);
        return;
    }
    // No trailing zero unless divisible by 2 and by 5 (2^64 = 1 mod 5): no division needed to tell.
    uint64_t hi = static_cast<uint64_t>(mag >> 64), lo = static_cast<uint64_t>(mag);
    if ((lo & 1) || (hi % 5 + lo % 5) % 5 != 0) return;
    static constexpr int kSteps[] = {16, 8, 4, 2, 1};
    for (int step : kSteps) {
        // Tries large steps first to save divisions. 1200 at scale 4 with minimum 0 skips 16 and
        // 8, fails at 4, drops two zeros at 2 and ends as 12 at scale 2.
        while (scale - step >= min_scale) {
            uint64_t r;
            u128 q = divmod_small(mag, kPow10u64[step], r);
            if (r != 0) break;
            mag = q;
            scale -= step;
        }
    }
}

// mag / 10^k rounded half away from zero, for 1 <= k <= 38.
inline u128 div_pow10_round(u128 mag, int k) {
    if (k <= 19) {
        uint64_t p = kPow10u64[k], r;
        u128 q = divmod_small(mag, p, r);
        // p is even, so p / 2 is the exact half: 1250 / 100 leaves 50 and gives 13. The sign is
        // applied by the callers, which makes this rounding away from zero.
        return q + (r >= p / 2 ? 1 : 0);
    }
    u128 p = kPow10.v[k], r;
    u128 q = divmod128(mag, p, r);
    return q + (r >= p / 2 ? 1 : 0);
}

}  // namespace

// Builds results without re-checking what the arithmetic already proved.
struct DecimalAccess {
    // The caller guarantees a magnitude below 10^31 and a scale within 0..31; nothing is tested
    // here.
    static Decimal raw(i128 units, int scale) {
        Decimal d;
        d.units_ = units;
        d.scale_ = static_cast<int8_t>(scale);
        return d;
    }
    static Decimal raw(bool neg, u128 mag, int scale) {
        i128 u = static_cast<i128>(mag);
        return raw(neg ? -u : u, scale);
    }

    // A result of mag at scale, reduced (rounding) until it has at most 31
    // digits and 31 decimals.
    static Decimal finish(bool neg, const U256& mag, int scale) {
        int d = digits256(mag);
        // k is the number of digits to drop, the larger of the excess in digits and the excess in
        // decimals.
        int k = std::max({0, d - Decimal::kMaxDigits, scale - Decimal::kMaxScale});
        if (k == 0) return raw(neg, mag.low128(), scale);
        // Only decimals may be dropped. Needing more than there are means that the whole part
        // alone has over 31 digits.
        if (k > scale) throw_overflow();
        // Everything but the last dropped digit goes first; that digit rounds.
        U256 t = mag;
        // These digits are cut without rounding, since rounding twice would be wrong: 1249 less
        // two digits is 12, but rounding to 125 first would give 13.
        for (int n = k - 1; n > 0;) {
            int c = std::min(n, 19);
            uint64_t ignored;
            t = divmod_u64(t, kPow10u64[c], ignored);
            n -= c;
        }
        uint64_t last;
        u128 q = divmod_small(t.low128(), 10, last);
        if (last >= 5) ++q;
        scale -= k;
        // Thirty-one nines rounded up become 10^31, one digit too many. Its last digit is 0, so
        // dropping one decimal loses nothing, provided there is one to drop.
        if (q == kLimit) {
            if (scale == 0) throw_overflow();
            q = kLimit / 10;
            --scale;
        }
        return raw(neg, q, scale);
    }

    static Decimal checked(i128 units, int scale) {
        // Most results end here without any 256-bit work; only those over a limit go to finish.
        u128 mag = magnitude(units);
        if (mag < kLimit && scale <= Decimal::kMaxScale) return raw(units, scale);
        return finish(units < 0, U256(mag), scale);
    }

    static Decimal add(const Decimal& a, const Decimal& b, bool subtract) {
        i128 bu = subtract ? -b.units_ : b.units_;
        // Both units are below 10^31, so their sum cannot overflow 128 bits.
        if (a.scale_ == b.scale_) return checked(a.units_ + bu, a.scale_);
        bool a_low = a.scale_ < b.scale_;
        int scale = a_low ? b.scale_ : a.scale_;
        // The operand with fewer decimals is scaled up by 10^k to match the other: 1.5 + 2.25
        // becomes 150 + 225 at scale 2.
        int k = scale - (a_low ? a.scale_ : b.scale_);
        i128 lo = a_low ? a.units_ : bu;
        i128 hi = a_low ? bu : a.units_;
        i128 scaled, sum;
        if (!__builtin_mul_overflow(lo, static_cast<i128>(kPow10.v[k]), &scaled) &&
            !__builtin_add_overflow(scaled, hi, &sum))
            return checked(sum, scale);
        // Wide path: magnitudes with signs.
        U256 ml = mul_pow10(U256(magnitude(lo)), k), mh(magnitude(hi));
        // Equal signs add the magnitudes. With different signs the smaller is taken from the
        // larger, whose sign the result gets, because sub needs its first operand to be the
        // larger.
        bool nl = lo < 0, nh = hi < 0;
        if (nl == nh) return finish(nl, rt::add(ml, mh), scale);
        int c = compare(ml, mh);
        if (c == 0) return raw(0, scale);
        return c > 0 ? finish(nl, sub(ml, mh), scale) : finish(nh, sub(mh, ml), scale);
    }

    static Decimal mul(const Decimal& a, const Decimal& b) {
        // The scales add up to at most 62, and checked or finish rounds the result back to 31
        // decimals. The wide product stays below 10^62, well within 256 bits.
        int scale = a.scale_ + b.scale_;
        i128 p;
        if (!__builtin_mul_overflow(a.units_, b.units_, &p)) return checked(p, scale);
        return finish((a.units_ < 0) != (b.units_ < 0), mul128(magnitude(a.units_), magnitude(b.units_)),
                      scale);
    }

    static Decimal div(const Decimal& a, const Decimal& b) {
        if (b.units_ == 0) throw DecimalError("decimal division by zero");
        int sa = a.scale_, sb = b.scale_;
        // The number of decimals that trailing zeros are kept to below: 3.00 / 1 stays 3.00, while
        // 1 / 4 gives 0.25.
        int min_scale = std::max(sa, sb);
        if (a.units_ == 0) return raw(0, min_scale);
        bool neg = (a.units_ < 0) != (b.units_ < 0);
        u128 ua = magnitude(a.units_), ub = magnitude(b.units_);
        int da = digits128(ua), db = digits128(ub);
        // Aim the quotient's units at exactly 31 digits, at most 31 decimals:
        // at this scale it has 32 when ua's leading digits are at least ub's.
        bool high = da <= db ? ua * kPow10.v[db - da] >= ub : ua >= ub * kPow10.v[da - db];
        // For 1 / 3, high is false and want is 31, so 10^31 / 3 has exactly 31 digits. For 3 / 1,
        // high is true and want is 30, so 3 * 10^30 has 31 as well.
        int want = Decimal::kMaxDigits + db - da + sa - sb - (high ? 1 : 0);
        // Not even zero decimals would bring the quotient down to 31 digits.
        if (want < 0) throw_overflow();
        int scale = std::min(Decimal::kMaxScale, want);
        int e = scale + sb - sa;  // >= 0
        u128 q, rem;
        // The scaled dividend has at most 38 digits and so fits 128 bits; otherwise the 256-bit
        // route is taken.
        if (da + e <= 38) {
            q = divmod128(ua * kPow10.v[e], ub, rem);
        } else {
            U256 qw = divmod(mul_pow10(U256(ua), e), ub, rem);
            q = qw.low128();  // at most 31 digits
        }
        // Tests whether the remainder is at least half the divisor without doubling it, so exact
        // halves round away from zero.
        if (rem >= ub - rem) ++q;
        Decimal r = q < kLimit ? raw(neg, q, scale) : finish(neg, U256(q), scale);  // 9.99.. rounded up
        if (r.scale_ > min_scale) {
            u128 mag = magnitude(r.units_);
            int s = r.scale_;
            strip_zeros(mag, s, min_scale);
            r = raw(neg, mag, s);
        }
        return r;
    }

    static Decimal round_to(const Decimal& x, const Decimal& unit) {
        if (unit.units_ == 0) return x;
        u128 um = magnitude(unit.units_);
        int su = unit.scale_;
        // The result takes its scale from the stripped unit, so a unit of 0.10 gives one decimal.
        // The sign of the unit plays no part.
        strip_zeros(um, su, 0);
        u128 xm = magnitude(x.units_);
        int sx = x.scale_;
        bool neg = x.units_ < 0;
        U256 q;
        if (sx >= su) {
            // x / (unit * 10^(sx-su))
            int k = sx - su;
            // Here the scaled unit would be at least 10^38 while x is below 10^31, so x is under
            // half a unit and rounds to 0. The test also keeps the table product below within 128
            // bits.
            if (digits128(um) + k > 38) {
                q = U256(0);  // the unit is far larger than x
            } else {
                // For 2.345 and a unit of 0.05, k is 1 and d is 50. 2345 / 50 is 46 with 45 left,
                // which rounds to 47, and 47 * 5 at scale 2 is 2.35.
                u128 d = um * kPow10.v[k], r;
                u128 qq = divmod128(xm, d, r);
                if (r >= d - r) ++qq;
                q = U256(qq);
            }
        } else {
            u128 rem;
            // The unit has more decimals than x, so x is scaled up instead, which can need more
            // than 128 bits.
            q = divmod(mul_pow10(U256(xm), su - sx), um, rem);
            if (rem >= um - rem) q = rt::add(q, U256(1));
        }
        if (q.is_zero()) return raw(0, su);
        // q * unit is within half a unit of x, so it fits the wide result.
        return finish(neg, mul_wide(q, um), su);
    }
};

// The checked way in for outside units; raw relies on these same limits.
Decimal Decimal::from_units(DecimalUnits units, int scale) {
    if (scale < 0 || scale > kMaxScale) throw DecimalError("decimal scale outside 0..31");
    if (magnitude(units) >= kLimit) throw_overflow();
    return DecimalAccess::raw(units, scale);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;
    if (i == n) return std::nullopt;
    bool neg = false;
    if (text[i] == '+' || text[i] == '-') {
        neg = text[i] == '-';
        ++i;
    }
    u128 total = 0;
    uint64_t chunk = 0;
    int chunk_len = 0, digits = 0, significant = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        if (point) ++decimals;
        // Leading zeros do not use up the 31 digits, but zeros after the point do count as
        // decimals: 0.001 has one significant digit and three decimals.
        if (significant || c != '0') ++significant;
        if (significant > kMaxDigits || decimals > kMaxScale) return std::nullopt;
        chunk = chunk * 10 + static_cast<uint64_t>(c - '0');
        // Nineteen digits always fit 64 bits, so the 128-bit multiplication is needed only once
        // per chunk.
        if (++chunk_len == 19) {
            total = total * kPow10u64[19] + chunk;
            chunk = 0;
            chunk_len = 0;
        }
    }
    // Refuses a lone sign or point, while ".5" and "5." are both accepted.
    if (digits == 0) return std::nullopt;
    // Adds the unfinished chunk; with an empty one this multiplies by 1 and adds 0.
    total = total * kPow10u64[chunk_len] + chunk;
    return DecimalAccess::raw(neg, total, decimals);
}

namespace {
// The double's shortest text as digits m and exponent x: v = m * 10^x.
void shortest_digits(double v, bool& neg, uint64_t& m, int& x) {
    if (!std::isfinite(v)) throw DecimalError("decimal from a double that is not a finite number");
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    // 1234.5 becomes 1.2345e+03, so m is 12345 and x is 3 - 4 = -1.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const char* p = buf;
    const char* end = res.ptr;
    neg = false;
    if (*p == '-') {
        neg = true;
        ++p;
    }
    m = 0;
    int decimals = 0;
    bool point = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        m = m * 10 + static_cast<uint64_t>(*p - '0');
        if (point) ++decimals;
    }
    int exp = 0;
    // from_chars does not accept a plus sign, so it is stepped over; a minus sign is left for it
    // to read.
    if (p < end && *p == 'e') std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp);
    x = exp - decimals;
}

Decimal from_digits(bool neg, uint64_t m, int x, int scale) {
    int t = x + scale;
    if (m == 0) return DecimalAccess::raw(0, scale);
    if (t >= 0) {
        // The digit test also bounds t, so it must come before the table is indexed.
        if (digits128(m) + t > Decimal::kMaxDigits) throw_overflow();
        return DecimalAccess::raw(neg, static_cast<u128>(m) * kPow10.v[t], scale);
    }
    int k = -t;
    // m has at most 17 digits, so dividing by 10^20 or more leaves less than a half and rounds to
    // 0.
    if (k > 19) return DecimalAccess::raw(0, scale);
    // Rounds the decimal text, not the binary value: 2.675 to two decimals has m = 2675 and k = 1
    // and gives 2.68, although the double itself lies slightly below 2.675.
    return DecimalAccess::raw(neg, div_pow10_round(m, k), scale);
}
}  // namespace

Decimal Decimal::from_double(double v, int scale) {
    if (scale < 0 || scale > kMaxScale) throw DecimalError("decimal scale outside 0..31");
    bool neg;
    uint64_t m;
    int x;
    shortest_digits(v, neg, m, x);
    return from_digits(neg, m, x, scale);
}

Decimal Decimal::from_double(double v) {
    bool neg;
    uint64_t m;
    int x;
    shortest_digits(v, neg, m, x);
    // Keeps all the decimals of the shortest text, up to 31. A positive exponent needs none, and
    // from_digits then multiplies it out.
    int scale = std::clamp(-x, 0, kMaxScale);
    return from_digits(neg, m, x, scale).trimmed();
}

Decimal Decimal::rescale(int scale) const {
    if (scale < 0 || scale > kMaxScale) throw DecimalError("decimal scale outside 0..31");
    if (scale == scale_) return *this;
    if (scale > scale_) {
        i128 r;
        // More decimals must be exact, so a value that would pass 31 digits throws. Fewer
        // decimals, below, round half away from zero: -1.25 to one decimal is -1.3.
        if (__builtin_mul_overflow(units_, static_cast<i128>(kPow10.v[scale - scale_]), &r) ||
            magnitude(r) >= kLimit)
            throw_overflow();
        return DecimalAccess::raw(r, scale);
    }
    u128 q = div_pow10_round(magnitude(units_), scale_ - scale);
    return DecimalAccess::raw(units_ < 0, q, scale);
}

Decimal Decimal::trimmed() const {
    u128 mag = magnitude(units_);
    int s = scale_;
    strip_zeros(mag, s, 0);
    return DecimalAccess::raw(units_ < 0, mag, s);
}

// Writes no terminating zero and returns the length. buf must have room for kMaxText characters.
size_t Decimal::write(char* buf) const {
    char digits[40];
    u128 mag = magnitude(units_);
    size_t len;
    if ((mag >> 64) == 0) {
        len =
            static_cast<size_t>(std::to_chars(digits, digits + 40, static_cast<uint64_t>(mag)).ptr - digits);
    } else {
        uint64_t lo;
        // A magnitude below 10^31 leaves fewer than 13 digits above the lower 19, so hi fits one
        // word.
        uint64_t hi = static_cast<uint64_t>(divmod_small(mag, kPow10u64[19], lo));
        len = static_cast<size_t>(std::to_chars(digits, digits + 40, hi).ptr - digits);
        char tmp[20];
        size_t lo_len = static_cast<size_t>(std::to_chars(tmp, tmp + 20, lo).ptr - tmp);
        // The lower part must fill all 19 places; without the padding its leading zeros would
        // vanish from the middle of the number.
        std::memset(digits + len, '0', 19 - lo_len);
        std::memcpy(digits + len + 19 - lo_len, tmp, lo_len);
        len += 19;
    }
    char* p = buf;
    if (units_ < 0) *p++ = '-';
    size_t s = static_cast<size_t>(scale_);
    if (s == 0) {
        std::memcpy(p, digits, len);
        p += len;
    } else if (len <= s) {
        *p++ = '0';
        *p++ = '.';
        // Fills the places between the point and the first digit: 5 at scale 3 has len 1, so two
        // zeros are written, giving 0.005.
        std::memset(p, '0', s - len);
        p += s - len;
        std::memcpy(p, digits, len);
        p += len;
    } else {
        std::memcpy(p, digits, len - s);
        p += len - s;
        *p++ = '.';
        std::memcpy(p, digits + len - s, s);
        p += s;
    }
    return static_cast<size_t>(p - buf);
}

std::string Decimal::to_string() const {
    char buf[kMaxText];
    return std::string(buf, write(buf));
}

void Decimal::append_to(std::string& out) const {
    char buf[kMaxText];
    out.append(buf, write(buf));
}

double Decimal::to_double() const {
    char buf[kMaxText];
    size_t n = write(buf);
    double v = 0;
    // Going through the text rounds once, to the nearest double. Dividing the units by a power of
    // ten in floating point could round more than once.
    std::from_chars(buf, buf + n, v);
    return v;
}

// Cuts the decimals off toward zero, so -2.9 gives -2.
int64_t Decimal::to_int64() const {
    u128 q = magnitude(units_);
    if (scale_ > 19) {
        u128 r;
        q = divmod128(q, kPow10.v[scale_], r);
    } else if (scale_ > 0) {
        uint64_t r;
        q = divmod_small(q, kPow10u64[scale_], r);
    }
    uint64_t low = static_cast<uint64_t>(q);
    // Only the low 64 bits are kept. The sign is applied in unsigned arithmetic, so the lowest
    // int64_t value comes out without signed overflow.
    return static_cast<int64_t>(units_ < 0 ? ~low + 1 : low);
}

Decimal Decimal::abs() const {
    return DecimalAccess::raw(units_ < 0 ? -units_ : units_, scale_);
}
Decimal Decimal::operator-() const {
    return DecimalAccess::raw(-units_, scale_);
}

Decimal& Decimal::operator+=(const Decimal& b) {
    return *this = DecimalAccess::add(*this, b, false);
}
Decimal& Decimal::operator-=(const Decimal& b) {
    return *this = DecimalAccess::add(*this, b, true);
}
Decimal& Decimal::operator*=(const Decimal& b) {
    return *this = DecimalAccess::mul(*this, b);
}
Decimal& Decimal::operator/=(const Decimal& b) {
    return *this = DecimalAccess::div(*this, b);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalAccess::add(a, b, false);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalAccess::add(a, b, true);
}
Decimal operator*(const Decimal& a, const Decimal& b) {
    return DecimalAccess::mul(a, b);
}
Decimal operator/(const Decimal& a, const Decimal& b) {
    return DecimalAccess::div(a, b);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    i128 x = a.units(), y = b.units();
    int sa = a.scale(), sb = b.scale();
    if (sa < sb) {
        // Overflow means that the scaled value is beyond the 128-bit range, far above the other
        // operand's 31 digits, so the sign of a alone decides. x has been overwritten by then,
        // hence a.sign().
        if (__builtin_mul_overflow(x, static_cast<i128>(kPow10.v[sb - sa]), &x))
            return a.sign() < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (sb < sa) {
        if (__builtin_mul_overflow(y, static_cast<i128>(kPow10.v[sa - sb]), &y))
            return b.sign() < 0 ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    return x <=> y;
}

bool operator==(const Decimal& a, const Decimal& b) {
    // Equal scales need only the units compared; otherwise the values are aligned first, so 1.5
    // equals 1.50.
    if (a.scale() == b.scale()) return a.units() == b.units();
    return (a <=> b) == 0;
}

Decimal ROUND(const Decimal& x, const Decimal& unit) {
    return DecimalAccess::round_to(x, unit);
}

std::ostream& operator<<(std::ostream& os, const Decimal& d) {
    char buf[Decimal::kMaxText];
    // write is unformatted output, so a field width or fill set on the stream has no effect on the
    // number.
    return os.write(buf, static_cast<std::streamsize>(d.write(buf)));
}

namespace detail {
// n must lie within 0..38; the table is indexed without a check.
DecimalUnits pow10_units(int n) {
    return static_cast<DecimalUnits>(kPow10.v[n]);
}

void throw_decimal_digits(int precision, const Decimal& value) {
    throw DecimalError("decimal " + value.to_string() + " needs more than " + std::to_string(precision) +
                       " digits");
}
}  // namespace detail

}  // namespace rt
