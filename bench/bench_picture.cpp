// Cost of formatting and deformatting the pictures lists and reports use most:
// amounts, dates, texts and zero-filled counters. Formatting reuses one
// output string, as a list or report loop does.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "runtime/value.h"

namespace {

// Times turning values into text through a picture and typed text back again. The letter after the
// @ selects a fixed sample, here for formatting and in typed_sample for deformatting, so a new
// picture whose kind is not covered falls to the amount sample. The benchmarks parse their picture
// before the loop, except the one that passes it as text.
rt::Value sample_value(const char* pic) {
    switch (pic[1]) {
        case 'd':
            return rt::Value::from_date(77000);
        case 's':
            return rt::Value(std::string("Customer name of some length"));
        default:
            if (std::string_view(pic) == "@n05") return rt::Value(12);
            return rt::Value(*rt::Decimal::parse("-1234567.5"));
    }
}

// Gives text as it would be typed for the picture: the amount has its grouping commas and four
// decimals, the counter its leading zeros.
const char* typed_sample(const char* pic) {
    switch (pic[1]) {
        case 'd':
            return "23-10-2011";
        case 's':
            return "Customer name of some length";
        default:
            return std::string_view(pic) == "@n05" ? "00012" : "-1,234,567.5000";
    }
}

void BM_Format(benchmark::State& state, const char* pic) {
    auto p = rt::Picture::parse(pic);
    rt::Value v = sample_value(pic);
    std::string out;
    // Room is reserved up front and clear keeps it in practice, so the loop measures formatting
    // rather than allocation of the output.
    out.reserve(64);
    for (auto _ : state) {
        out.clear();
        p->format_to(out, v);
        benchmark::DoNotOptimize(out.data());
    }
}

// Same picture and number as the amount case of BM_Format, but without the rt::Value around it;
// the difference between the two is the cost of that wrapping.
void BM_FormatDecimal(benchmark::State& state) {
    auto p = rt::Picture::parse("@n-25.4");
    rt::Decimal d = *rt::Decimal::parse("-1234567.5");
    std::string out;
    out.reserve(64);
    for (auto _ : state) {
        out.clear();
        p->format_decimal_to(out, d);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Deformat(benchmark::State& state, const char* pic) {
    auto p = rt::Picture::parse(pic);
    const char* typed = typed_sample(pic);
    for (auto _ : state) {
        rt::DeformatResult r = p->deformat(typed);
        benchmark::DoNotOptimize(r);
    }
}

// Same date and picture as BM_Format's date case, with the picture handed over as text on each
// call, so whatever it takes to interpret that text is timed too.
void BM_FormatByText(benchmark::State& state) {
    rt::Value v = rt::Value::from_date(77000);
    std::string out;
    out.reserve(64);
    for (auto _ : state) {
        out.clear();
        rt::format_picture_to(out, v, "@d6-");
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_Format, amount, "@n-25.4");
BENCHMARK_CAPTURE(BM_Format, date, "@d6-");
BENCHMARK_CAPTURE(BM_Format, text, "@s25");
BENCHMARK_CAPTURE(BM_Format, counter, "@n05");
BENCHMARK(BM_FormatDecimal);
BENCHMARK(BM_FormatByText);
BENCHMARK_CAPTURE(BM_Deformat, amount, "@n-25.4");
BENCHMARK_CAPTURE(BM_Deformat, date, "@d6-");
BENCHMARK_CAPTURE(BM_Deformat, text, "@s25");
BENCHMARK_CAPTURE(BM_Deformat, counter, "@n05");

BENCHMARK_MAIN();
