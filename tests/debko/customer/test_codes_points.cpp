// A customer's loyalty points: the balances per period of the customer in
// ARC7, the history of one period with its opening and closing balance
// (rounded half away from zero to 2 places), another period chosen in the
// history, and customers whose codes hold a quote. The demo member's periods
// follow on from one another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "debko/customer/codes.h"
#include "debko/customer/text_range.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/demo.h"
#include "support/codes_fixture.h"
#include "support/db_fixture.h"

namespace {

using codes_test::column;
using ::testing::ElementsAre;

class LoyaltyPoints : public codes_test::CodesTest {};

// A shown value without the blanks its picture pads it with.
std::string shown(const headless::Ui& ui, std::string_view use) {
    // Leading blanks are cut by position and trailing ones by clip. A value of blanks alone has no
    // first character to cut at and gives an empty string; without that branch, substr would throw
    // on npos.
    const std::string& v = ui.control(use).value;
    size_t first = v.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : std::string(rt::clip(std::string_view(v).substr(first)));
}

// Goes through the controls of the open window, ignoring case in their names, so that a control
// that is not there gives a plain false a case can expect.
bool has_control(const headless::Ui& ui, std::string_view use) {
    for (const auto& c : ui.window().controls)
        if (rt::equal_nocase(c.use, use)) return true;
    return false;
}

TEST_P(LoyaltyPoints, TheHistoryShowsThePeriodsBalancesAndMovements) {
    add_customer("C8", "Lakeside Cafe");
    // The figures are opening balance, gained and used. The closing balance is worked out from
    // them: 100 + 25.5 - 40 = 85.5, which period 3 opens with, and 85.5 + 10 - 0 = 95.5.
    add_points("C8", 2, "100", "25.5", "40");
    add_points("C8", 3, "85.5", "10", "0");
    add_movement("C8", 2, 1, "INV-1", "25.5");
    add_movement("C8", 2, 2, "INV-2", "-40");
    add_movement("C8", 3, 1, "INV-3", "10");
    // Another customer's movement in the same period. A history that selected by period alone
    // would list it next to INV-1 and INV-2.
    add_movement("C9", 2, 1, "INV-9", "1");
    headless::Ui ui;
    start(ui, [] { debko::TPointHistory("C8", 2); });
    EXPECT_EQ(ui.caption(), "Point History");
    EXPECT_EQ(shown(ui, "?Loc:CustName"), "Lakeside Cafe");
    EXPECT_EQ(shown(ui, "?Loc:PointBegin"), "100.00");
    EXPECT_EQ(shown(ui, "?Loc:PointEnd"), "85.50");
    EXPECT_THAT(column(ui, "?SQL1"), ElementsAre("INV-1", "INV-2"));
    EXPECT_THAT(column(ui, "?SQL1", 3), ElementsAre("25.50", "-40.00"));
    EXPECT_EQ(ui.control("?Loc:PeriodID").value, "Month 2");

    // The new period replaces balances and movements within the same window, while the customer's
    // name stays.
    ui.choose("?Loc:PeriodID", "Month 3");
    EXPECT_EQ(shown(ui, "?Loc:PointBegin"), "85.50");
    EXPECT_EQ(shown(ui, "?Loc:PointEnd"), "95.50");
    EXPECT_THAT(column(ui, "?SQL1"), ElementsAre("INV-3"));
    EXPECT_EQ(shown(ui, "?Loc:CustName"), "Lakeside Cafe");

    // A period without a balance row shows 0 for both.
    ui.choose("?Loc:PeriodID", "Month 1");
    EXPECT_EQ(shown(ui, "?Loc:PointBegin"), "0.00");
    EXPECT_EQ(shown(ui, "?Loc:PointEnd"), "0.00");
    EXPECT_TRUE(ui.rows("?SQL1").empty());
    ui.press("?Exit");
    EXPECT_TRUE(ui.finished());
}

TEST_P(LoyaltyPoints, BalancesRoundHalfAwayFromZeroToTwoPlaces) {
    struct Case {
        const char *begin, *gained, *used;
        const char *shown_begin, *shown_end;
    };
    // The closing balance is rounded from the exact sum, not from a rounded opening one. In the
    // last row 0.0049 shows as 0.00, yet 0.0049 + 0.0001 = 0.005 shows as 0.01; starting from 0.00
    // it would stay 0.00. In the third, 1.2345 - 2.47 = -1.2355 shows as -1.24, away from zero.
    const Case cases[] = {
        {"100", "25.5", "40", "100.00", "85.50"},
        {"0.005", "0", "0", "0.01", "0.01"},
        {"1.2345", "0", "2.47", "1.23", "-1.24"},
        {"0.0049", "0.0001", "0", "0.00", "0.01"},
    };
    add_customer("C8", "Lakeside Cafe");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " + " + c.gained + " - " + c.used);
        // Each row uses customer C8 and period 2 again, so the balance of the row before has to go
        // first.
        sql("DELETE FROM DBA.POS_CustPoin");
        add_points("C8", 2, c.begin, c.gained, c.used);
        headless::Ui ui;
        start(ui, [] { debko::TPointHistory("C8", 2); });
        EXPECT_EQ(shown(ui, "?Loc:PointBegin"), c.shown_begin);
        EXPECT_EQ(shown(ui, "?Loc:PointEnd"), c.shown_end);
        ui.press("?Exit");
    }
}

TEST_P(LoyaltyPoints, TheBalanceListShowsOnlyTheCurrentCustomerAndOpensItsHistory) {
    add_customer("C8", "Lakeside Cafe");
    add_customer("C9", "Other");
    add_points("C8", 1, "0", "100", "0");
    add_points("C8", 2, "100", "25.5", "40");
    add_points("C9", 2, "7", "0", "0");
    add_movement("C8", 2, 1, "INV-1", "25.5");
    headless::Ui ui;
    start(ui, [] {
        // The list takes its customer from the ARC7 buffer, so the row is fetched by its key
        // before the list is called.
        ARC7.CustID = "C8";
        ASSERT_TRUE(ARCUSTOMER.fetch("KEY1"));
        debko::TBalancePoint();
    });
    EXPECT_EQ(ui.caption(), "Customer Balance Point");
    EXPECT_EQ(shown(ui, "?ARC7:CustID"), "C8");
    EXPECT_EQ(shown(ui, "?ARC7:CustName"), "Lakeside Cafe");
    // The columns are the period, the opening balance, gained and used. The row of C9 for period
    // 2, opening with 7, must not appear.
    EXPECT_THAT(codes_test::cells(ui, "?LIST"), ElementsAre(ElementsAre("1", "0.00", "100.00", "0.00"),
                                                            ElementsAre("2", "100.00", "25.50", "40.00")));
    // The list only shows balances, so the buttons for editing and selecting and the locator must
    // be missing from the window, not merely disabled.
    for (const char* absent : {"?INSERT", "?CHANGE", "?DELETE", "?SELECT", "?LOCATOR"})
        EXPECT_FALSE(has_control(ui, absent)) << absent;
    // Row 2 is period 2, and the history must open on it: 100 + 25.5 - 40 = 85.50. Had it opened
    // on period 1, the closing balance would be 100.00 and the list empty.
    ui.pick_row("?LIST", 2);
    ui.press("?History");
    EXPECT_EQ(ui.caption(), "Point History");
    EXPECT_EQ(shown(ui, "?Loc:PointEnd"), "85.50");
    EXPECT_THAT(column(ui, "?SQL1"), ElementsAre("INV-1"));
    ui.press("?Exit");
    EXPECT_EQ(ui.caption(), "Customer Balance Point");
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

// Without a balance row the history opens on the same customer, not on a row
// another window left in the buffer.
TEST_P(LoyaltyPoints, ACustomerWithoutBalancesShowsAnEmptyListAndItsOwnHistory) {
    add_customer("C8", "Lakeside Cafe");
    add_customer("C5", "No Points Yet");
    add_points("C8", 2, "100", "0", "0");
    add_movement("C5", 2, 1, "INV-5", "3");
    headless::Ui ui;
    start(ui, [] {
        // Leaves the key of another customer's balance in the POSCP buffer. A history that trusted
        // it would show Lakeside Cafe opening with 100.00, and no movements.
        POSCP.CustID = "C8";
        POSCP.PeriodID = 2;
        ARC7.CustID = "C5";
        ASSERT_TRUE(ARCUSTOMER.fetch("KEY1"));
        debko::TBalancePoint();
    });
    EXPECT_TRUE(ui.rows("?LIST").empty());
    ui.press("?History");
    EXPECT_EQ(shown(ui, "?Loc:CustName"), "No Points Yet");
    EXPECT_EQ(shown(ui, "?Loc:PointBegin"), "0.00");
    // INV-5 belongs to period 2, so finding it also shows which period the history opened on
    // without a balance row to go by.
    EXPECT_THAT(column(ui, "?SQL1"), ElementsAre("INV-5"));
    ui.press("?Exit");
    ui.press("?EXIT");
}

// Customer codes travel into the balance filter and the name statement safely.
TEST_P(LoyaltyPoints, ACustomerCodeWithAQuoteIsShownAsAnyOther) {
    add_customer("O'K", "Quoted Cafe");
    // "O" is what remains of O'K when it is cut at the quote. Its balance of 99 would give such a
    // mix-up away in the list, where only 10.00 may stand.
    add_customer("O", "Prefix Only");
    add_points("O'K", 2, "10", "1", "0");
    add_points("O", 2, "99", "0", "0");
    add_movement("O'K", 2, 1, "INV-Q", "1");
    headless::Ui ui;
    start(ui, [] {
        ARC7.CustID = "O'K";
        ASSERT_TRUE(ARCUSTOMER.fetch("KEY1"));
        debko::TBalancePoint();
    });
    EXPECT_THAT(column(ui, "?LIST", 1), ElementsAre("10.00"));
    ui.press("?History");
    EXPECT_EQ(shown(ui, "?Loc:CustName"), "Quoted Cafe");
    // The opening 10 plus the 1 gained, so the quoted code also found its balance row from within
    // the history.
    EXPECT_EQ(shown(ui, "?Loc:PointEnd"), "11.00");
    EXPECT_THAT(column(ui, "?SQL1"), ElementsAre("INV-Q"));
    ui.press("?Exit");
    ui.press("?EXIT");
    EXPECT_FALSE(ui.has_message());
}

TEST_P(LoyaltyPoints, TheDemoMembersPeriodsFollowOnFromOneAnother) {
    suite::demo_suite(conn());
    debko::codes::demo_codes(conn());
    // A second run must leave the data as one run does: doubled rows would break the chain of
    // balances and the count of three periods below.
    debko::codes::demo_codes(conn());
    auto st = conn().prepare(
        "SELECT PointBegin, PointAccm, PointUsed FROM DBA.POS_CustPoin WHERE CustID = 'C008' ORDER BY "
        "PeriodID");
    // Carries the closing balance from one period to the next. The first period has to open with
    // the default value set here.
    rt::Decimal before;
    int periods = 0;
    while (st->step()) {
        // The amounts are read as decimals, so opening and closing balances are compared exactly
        // and not through floating point.
        rt::Decimal begin = st->column_as(0, rt::Value::Kind::Decimal).as_decimal();
        EXPECT_EQ(begin, before) << "period " << periods + 1;
        before = begin + st->column_as(1, rt::Value::Kind::Decimal).as_decimal() -
                 st->column_as(2, rt::Value::Kind::Decimal).as_decimal();
        ++periods;
    }
    // With no rows the loop would check nothing and pass, so the number of periods is checked as
    // well.
    EXPECT_EQ(periods, 3);
    // Each period's movements add up to what it gained less what it spent.
    EXPECT_EQ(count("POS_CustPoin b",
                    "b.PointAccm - b.PointUsed <> (SELECT SUM(h.Points) FROM DBA.POS_PointHistory h "
                    "WHERE h.CustID = b.CustID AND h.PeriodID = b.PeriodID)"),
              0);
    // The pickers offer every demo code where the entity keeps no range.
    auto codes = conn().prepare("SELECT ID FROM DBA.ARCUSTEXTFIELDS");
    while (codes->step()) {
        std::string id = codes->column_as(0, rt::Value::Kind::Text).as_text();
        EXPECT_TRUE((debko::codes::TextRange{"0", "9999999"}.holds(id))) << id;
    }
    // The keys run from AR_Cust1Name to AR_Cust4Name, and each must have a row in the
    // configuration.
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_NE(text("SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ?",
                       {"AR_Cust" + std::to_string(kind) + "Name"}),
                  "<none>");
}

// Runs every case above once per engine; a case added to this suite is picked up without a change
// here.
DEBKO_INSTANTIATE_ENGINES(LoyaltyPoints);

}  // namespace
