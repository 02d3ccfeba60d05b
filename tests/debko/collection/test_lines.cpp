// The record rules of a collection line: the paid amount against the
// instalment's open amount, the paid / partly paid result that follows it,
// and which instalments a run may take by hand.
#include <gtest/gtest.h>

#include "collection_fixture.h"
#include "debko/collection/line_rules.h"
#include "support/db_fixture.h"

namespace {

using collection_test::day;
namespace rules = debko::line_rules;

// Takes the value of the parse result unchecked, so test literals have to be well-formed decimals.
rt::Decimal d(const char* s) {
    return rt::Decimal::parse(s).value();
}

TEST(CollectionLineRules, PaidAndPartlyPaidFollowTheAmountToTheCent) {
    struct Case {
        const char* amount;
        rt::LONG result, expected;
        bool above;
    };
    // Results 3 and 4 are corrected to fit the amount, while 5 and 0 pass through unchanged. The
    // comparison is made in cents: 100.004 against 100.00 counts as equal, so 4 becomes 3 and
    // nothing is above, whereas 100.01 is above and gets 4.
    const Case cases[] = {
        {"100.00", 4, 3, false}, {"40.00", 3, 4, false}, {"100.004", 4, 3, false},
        {"100.01", 3, 4, true},  {"40.00", 5, 5, false}, {"100.00", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(rules::result_for(c.result, d(c.amount), d("100.00")), c.expected);
        EXPECT_EQ(rules::above_open(d(c.amount), d("100.00")), c.above);
    }
}

class CollectionLines : public collection_test::CollectionTest {};

TEST_P(CollectionLines, TheOpenAmountIsTheViewsAndZeroWithoutARow) {
    invoice("I1", 1, "100", day(3, 1));
    // An allocation of 60 against the invoice of 100 leaves 40. Instalment 2 and the invoice NONE
    // match no row and must give zero, not an error.
    header({.sys = 2, .trno = "P1", .trans = 14, .net = "60"});
    allocation("P1", "S1", 1, 1, "60");
    EXPECT_EQ(rules::open_amount("I1", 1), d("40"));
    EXPECT_EQ(rules::open_amount("I1", 2), d("0"));
    EXPECT_EQ(rules::open_amount("NONE", 1), d("0"));
}

TEST_P(CollectionLines, ARunTakesByHandOnlyOpenInstalmentsOfItsEntityAndCustomer) {
    invoice("I1", 1, "100", day(3, 1));
    invoice("I2", 2, "100", day(3, 1), "B");
    invoice("I3", 3, "100", day(3, 1), "A", "C002");
    invoice("I4", 4, "100", day(3, 1));
    run("S1", 1, "A", day(3, 10));
    run("S1", 2, "A", day(3, 11));
    line("S1", 2, "I4", 1);
    struct Case {
        const char* invoice;
        const char* customer;
        bool allowed;
    };
    // Each refused invoice fails for one reason: I2 belongs to entity B, I3 to customer C002, I4
    // is already on run 2, and I9 does not exist. An empty customer places no restriction.
    const Case cases[] = {{"I1", "C001", true},  {"I1", "", true},      {"I2", "C001", false},
                          {"I3", "C001", false}, {"I4", "C001", false}, {"I9", "C001", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.invoice) + " " + c.customer);
        EXPECT_EQ(rules::refusal("S1", 1, c.invoice, 1, c.customer).empty(), c.allowed);
    }
    // Has to come after the loop, because the same call for I1 was expected to be allowed there.
    line("S1", 1, "I1", 1);
    EXPECT_EQ(rules::refusal("S1", 1, "I1", 1, "C001"),
              "Invoice I1 schedule 1 is on this collection run already.");
}

DEBKO_INSTANTIATE_ENGINES(CollectionLines);

}  // namespace
