// The arithmetic of call line prices: cascading discount percentages (each
// on what the ones before left, zeros skipped, typed amounts kept), and tax
// on top, included or none, each tax rounded to its step, with the invoice
// discount taken off the base.
#include <gtest/gtest.h>

#include "suite/call_pricing.h"

namespace {

using suite::pricing::Line;
using suite::pricing::TaxRow;

rt::Decimal d(const char* s) {
    return *rt::Decimal::parse(s);
}

TEST(CallPricing, DiscountPercentagesCascade) {
    struct Case {
        const char* pct[5];
        const char* expected;
    } cases[] = {
        {{"10", "10", "0", "0", "0"}, "19"}, {{"10", "0", "10", "0", "0"}, "19"},
        {{"0", "10", "0", "0", "0"}, "10"},  {{"50", "50", "50", "50", "50"}, "96.875"},
        {{"0", "0", "0", "0", "0"}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Line l;
        l.gross = d("100");
        for (int i = 0; i < 5; ++i) l.pct[i] = d(c.pct[i]);
        suite::pricing::discounts(l);
        EXPECT_EQ(l.disc_amt, d(c.expected));
    }
    Line typed;
    typed.gross = d("100");
    typed.use_pct = false;
    typed.disc_amt = d("7");
    typed.pct[0] = d("50");
    suite::pricing::discounts(typed);
    EXPECT_EQ(typed.disc_amt, d("7"));
}

TEST(CallPricing, TaxOnTopIncludedOrNone) {
    const std::vector<TaxRow> rates{{d("10"), d("0.01")}, {d("1"), d("0.01")}};
    struct Case {
        const char *rule, *gross, *disc, *inv_disc;
        const char *taxable, *tax, *net;
    } cases[] = {
        {"I", "111", "0", "0", "100", "11", "111"},
        {"E", "100", "0", "0", "100", "11", "111"},
        {"E", "100", "10", "5", "85", "9.35", "94.35"},
        {"N", "100", "10", "0", "90", "0", "90"},
        // Each tax rounds to its step on its own: 3.333 -> 3.33 and 0.333 -> 0.33.
        {"E", "33.33", "0", "0", "33.33", "3.66", "36.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + c.gross);
        Line l;
        l.use_pct = false;
        l.gross = d(c.gross);
        l.disc_amt = d(c.disc);
        l.inv_disc = d(c.inv_disc);
        suite::pricing::taxes(l, c.rule, rates);
        EXPECT_EQ(l.taxable, d(c.taxable));
        EXPECT_EQ(l.tax, d(c.tax));
        EXPECT_EQ(l.net, d(c.net));
    }
}

TEST(CallPricing, WithoutTaxRowsTaxedRulesKeepTheAmounts) {
    for (const char* rule : {"E", "I"}) {
        Line l;
        l.gross = d("100");
        l.taxable = d("1");
        l.tax = d("2");
        l.net = d("3");
        suite::pricing::taxes(l, rule, std::nullopt);
        EXPECT_EQ(l.net, d("3")) << rule;
        EXPECT_EQ(l.tax, d("2")) << rule;
    }
}

}  // namespace
