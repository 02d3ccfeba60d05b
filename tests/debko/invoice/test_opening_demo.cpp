// The demo's opening-balance invoices: in the opening-balance period, kept
// open in AR, three currencies, each scheduled in full, one approved, one
// posted, one void and one printed; --demo-size adds more; a second fill
// writes nothing.
#include <gtest/gtest.h>

#include "debko/demo.h"
#include "debko/invoice/demo.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

class OpeningDemo : public dbtest::ModuleTest {
  protected:
    // A query with no row or a NULL result gives -1, so a missing value never passes for an
    // expected 0.
    static long count(std::string_view sql) {
        auto v = conn().query_value(sql);
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : -1;
    }
    // The demo size outlives the test object, so it goes back to 0 here; otherwise the 300 set
    // below would reach the next test.
    void TearDown() override {
        suite::set_demo_size(0);
        ModuleTest::TearDown();
    }
};

TEST_P(OpeningDemo, TheOpeningPeriodHoldsInvoicesInEveryState) {
    int year = rt::date_year(rt::today()) - 1;
    // Day 0 of month m + 1 stands for the last day of month m, so period 1 runs to 31 January.
    // Both periods start with ARStatus 1, and period 1 alone is the opening period.
    for (int m = 1; m <= 2; ++m)
        conn().execute(
            "INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, StartDate, EndDate, "
            "ARStatus, "
            "OpeningPeriod) VALUES (?, 'p', ?, ?, ?, ?, 1, ?)",
            {m, year, m, rt::Value::from_date(rt::make_date(year, m, 1)),
             rt::Value::from_date(rt::make_date(year, m + 1, 0)), m == 1 ? 1 : 0});
    // One more for every hundred invoices of --demo-size.
    suite::set_demo_size(300);
    load_demo_rows();
    const std::string opening =
        "FROM DBA.RPTRANSHDR h WHERE h.TransCode = 3 AND h.TrType = 'OBI' AND h.PeriodID = 1";
    // Each condition passed in is appended to the same FROM and WHERE, so it must begin with "
    // AND" and use the alias h.
    auto n = [&](std::string also) { return count("SELECT COUNT(*) " + opening + also); };
    // 300 at one per hundred gives 3 invoices on top of the 5 written without a demo size.
    EXPECT_EQ(n(""), 8);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT CurrencyID) " + opening), 3);
    // An invoice with no schedule rows forms no group and is counted too, so 0 rules out both a
    // missing schedule and a wrong sum.
    EXPECT_EQ(n(" AND NOT EXISTS (SELECT 1 FROM DBA.RPPMTSCH s WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys "
                "GROUP BY "
                "s.SiteID, s.Sys HAVING SUM(s.Amount) = h.NetAmt)"),
              0)
        << "every invoice is scheduled in full";
    EXPECT_EQ(n(" AND h.Approved = 1 AND h.Posted = 0"), 1);
    EXPECT_EQ(n(" AND h.Posted = 1"), 1);
    EXPECT_EQ(n(" AND h.Void_ = 1"), 1);
    EXPECT_EQ(n(" AND h.Printed <> 0 AND h.Posted = 0"), 1);
    // The insert above set 1, so the 0 comes from the demo; period 2 must keep its 1.
    EXPECT_EQ(count("SELECT ARStatus FROM DBA.QZPERIOD WHERE PeriodID = 1"), 0)
        << "opening balances are entered";
    EXPECT_EQ(count("SELECT ARStatus FROM DBA.QZPERIOD WHERE PeriodID = 2"), 1);
    debko::demo_opening(conn());
    EXPECT_EQ(n(""), 8);
}

DEBKO_INSTANTIATE_ENGINES(OpeningDemo);

}  // namespace
