// Decimal arithmetic against plain int64_t fixed point (4 decimals), for the
// tight loops of list paging and posting: add, multiply, divide, rescale,
// parse, format, and a DECIMAL(19,4) running total.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/decimal.h"

namespace {

// Times rt::Decimal operations beside hand-written int64_t versions over one fixed set of
// pseudo-random amounts, held as units of 1/10000. Every benchmark builds its input before its
// loop, so the loop pays for the operation and not for the setup. Apart from the running total, an
// iteration handles one element or one neighbouring pair and passes the result to DoNotOptimize,
// which stops the compiler from dropping the work. The count must stay a power of two, because the
// loops wrap their index with & (kN - 1).
constexpr int kN = 1024;

// The fixed seed makes every call return the same sequence, so the Decimal, int64_t and text
// inputs hold equal values. The lower bound of 1 matters too, since the divide benchmarks use
// these amounts as divisors.
std::vector<int64_t> amounts_units() {
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<int64_t> d(1, 99999999999);  // up to 9,999,999.9999
    std::vector<int64_t> v(kN);
    for (auto& x : v) x = d(rng);
    return v;
}

std::vector<rt::Decimal> amounts() {
    std::vector<rt::Decimal> v;
    // The units are taken at scale 4, so 12345 becomes 1.2345.
    for (int64_t u : amounts_units()) v.push_back(rt::Decimal::from_units(u, 4));
    return v;
}

std::vector<std::string> amount_texts() {
    std::vector<std::string> v;
    for (const auto& d : amounts()) v.push_back(d.to_string());
    return v;
}

// Round half away from zero of a / b for int64 fixed point.
inline int64_t div_round(int64_t a, int64_t b) {
    // C++ division truncates toward zero and the remainder takes the sign of a; b must not be
    // zero.
    int64_t q = a / b, r = a % b;
    // Twice the remainder is compared with the divisor, and a tie steps away from zero in the
    // direction of the quotient's sign. For -250 / 100, q is -2 and r is -50; 100 >= 100 holds and
    // the signs differ, so the result is -3.
    if (2 * (r < 0 ? -r : r) >= (b < 0 ? -b : b)) q += ((a < 0) == (b < 0)) ? 1 : -1;
    return q;
}

void BM_DecimalAdd(benchmark::State& state) {
    auto v = amounts();
    size_t i = 0;
    for (auto _ : state) {
        // At i = 1023 the second index wraps to 0, so the pair stays inside the vector.
        rt::Decimal r = v[i & (kN - 1)] + v[(i + 1) & (kN - 1)];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalAdd);

void BM_DecimalAddMixedScale(benchmark::State& state) {
    auto v = amounts();
    std::vector<rt::Decimal> w;
    // Rescaled ahead of the loop, so the timing covers the addition of unlike scales but not this
    // conversion.
    for (auto& d : v) w.push_back(d.rescale(2));
    size_t i = 0;
    for (auto _ : state) {
        rt::Decimal r = v[i & (kN - 1)] + w[(i + 1) & (kN - 1)];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalAddMixedScale);

void BM_Int64Add(benchmark::State& state) {
    auto v = amounts_units();
    size_t i = 0;
    for (auto _ : state) {
        int64_t r = v[i & (kN - 1)] + v[(i + 1) & (kN - 1)];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_Int64Add);

void BM_DecimalMultiply(benchmark::State& state) {
    auto v = amounts();
    size_t i = 0;
    for (auto _ : state) {
        // The product of two scale-4 values has eight decimals; bringing it back to four is timed
        // as well, to match the division by 10000 in the int64_t version.
        rt::Decimal r = (v[i & (kN - 1)] * v[(i + 1) & (kN - 1)]).rescale(4);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalMultiply);

void BM_Int64Multiply(benchmark::State& state) {
    auto v = amounts_units();
    size_t i = 0;
    for (auto _ : state) {
        // Products of two amounts overflow int64 units; go through 128 bits as a fair minimum.
        __int128 p = static_cast<__int128>(v[i & (kN - 1)]) * v[(i + 1) & (kN - 1)];
        // Adding half the divisor rounds to nearest, which works because the amounts are positive.
        // For 1.5000 * 2.5001, p is 375015000 and r becomes 37502, or 3.7502. The largest result
        // is near 10^18 and fits int64_t.
        int64_t r = static_cast<int64_t>((p + 5000) / 10000);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_Int64Multiply);

void BM_DecimalDivide(benchmark::State& state) {
    auto v = amounts();
    size_t i = 0;
    for (auto _ : state) {
        rt::Decimal r = v[i & (kN - 1)] / v[(i + 1) & (kN - 1)];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalDivide);

void BM_DecimalDivideBySmall(benchmark::State& state) {
    auto v = amounts();
    rt::Decimal three = 3;
    size_t i = 0;
    for (auto _ : state) {
        rt::Decimal r = v[i & (kN - 1)] / three;
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalDivideBySmall);

void BM_Int64Divide(benchmark::State& state) {
    auto v = amounts_units();
    size_t i = 0;
    for (auto _ : state) {
        // Only 4 decimals kept, against the Decimal's 31 digits.
        int64_t a = v[i & (kN - 1)] % 100000000, b = v[(i + 1) & (kN - 1)];
        // Scaling a by 10000 first keeps four decimals in the quotient: 10000 over 30000 units
        // gives 3333, which is 0.3333. With a below 10^8 the scaled value stays under 10^12.
        int64_t r = div_round(a * 10000, b);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_Int64Divide);

void BM_DecimalRescale(benchmark::State& state) {
    auto v = amounts();
    std::vector<rt::Decimal> wide;
    for (auto& d : v) wide.push_back(d * rt::Decimal::from_units(10725, 4));  // scale 8
    size_t i = 0;
    for (auto _ : state) {
        // Drops six decimals, from eight to two, while the int64_t counterpart drops two.
        rt::Decimal r = wide[i & (kN - 1)].rescale(2);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalRescale);

void BM_Int64Rescale(benchmark::State& state) {
    auto v = amounts_units();
    size_t i = 0;
    for (auto _ : state) {
        // Dividing by 100 goes from four decimals to two: 12350 gives 123 remainder 50, which
        // rounds to 124, or 1.24.
        int64_t r = div_round(v[i & (kN - 1)], 100);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_Int64Rescale);

void BM_DecimalParse(benchmark::State& state) {
    auto t = amount_texts();
    size_t i = 0;
    for (auto _ : state) {
        auto r = rt::Decimal::parse(t[i & (kN - 1)]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalParse);

void BM_Int64Parse(benchmark::State& state) {
    auto t = amount_texts();
    size_t i = 0;
    for (auto _ : state) {
        const std::string& s = t[i & (kN - 1)];
        int64_t whole = 0, frac = 0;
        auto dot = s.find('.');
        // Relies on the text having a point with exactly four digits after it, because frac is
        // added unscaled: "12.3456" gives 12 * 10000 + 3456 = 123456.
        std::from_chars(s.data(), s.data() + dot, whole);
        std::from_chars(s.data() + dot + 1, s.data() + s.size(), frac);
        int64_t r = whole * 10000 + frac;
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_Int64Parse);

void BM_DecimalToString(benchmark::State& state) {
    auto v = amounts();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = v[i & (kN - 1)].to_string();
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_DecimalToString);

void BM_DecimalAppendTo(benchmark::State& state) {
    auto v = amounts();
    std::string buf;
    buf.reserve(64);
    size_t i = 0;
    for (auto _ : state) {
        // Clearing keeps the reserved capacity, so the append is timed without a fresh allocation
        // as long as the text fits.
        buf.clear();
        v[i & (kN - 1)].append_to(buf);
        benchmark::DoNotOptimize(buf.data());
        ++i;
    }
}
BENCHMARK(BM_DecimalAppendTo);

void BM_Int64ToString(benchmark::State& state) {
    auto v = amounts_units();
    size_t i = 0;
    for (auto _ : state) {
        int64_t u = v[i & (kN - 1)];
        char buf[32];
        char* p = std::to_chars(buf, buf + 32, u / 10000).ptr;
        *p++ = '.';
        int64_t f = u % 10000;
        // Writes four digits from right to left, so leading zeros survive: f = 50 becomes "0050".
        // p itself does not move, which is why the string ends at p + 4.
        for (int k = 3; k >= 0; --k, f /= 10) p[k] = static_cast<char>('0' + f % 10);
        std::string s(buf, p + 4);
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_Int64ToString);

// A posting loop: a DECIMAL(19,4) total of amounts times a rate.
void BM_FieldRunningTotal(benchmark::State& state) {
    auto v = amounts();
    rt::Decimal rate = rt::Decimal::from_units(1075, 3);  // 1.075
    for (auto _ : state) {
        rt::DECIMAL<19, 4> total = 0;
        for (int k = 0; k < 64; ++k) total += v[k] * rate;
        benchmark::DoNotOptimize(total);
    }
    // Reports time per posted amount; the 64 must match the bound of the inner loop, which itself
    // may not exceed kN.
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_FieldRunningTotal);

}  // namespace

BENCHMARK_MAIN();
