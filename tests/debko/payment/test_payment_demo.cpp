// The demo schedules and allocations hold together: every demo invoice and
// debit adjustment is scheduled in full (however many --demo-size adds), the
// customer's part-paid invoice
// shows what the approved, the pending and the void payment did, one customer
// owes in two entities, an invoice is held on a collection sheet, and a
// second fill writes nothing.
#include <gtest/gtest.h>

#include "debko/demo.h"
#include "debko/payment/payment.h"
#include "payment_fixture.h"
#include "suite/registry.h"
#include "support/db_fixture.h"

namespace {

class PaymentDemo : public payment_test::PaymentTest {};

TEST_P(PaymentDemo, TheDemoSchedulesAndAllocationsHoldTogether) {
    suite::set_demo_size(12);
    debko::demo_shared_tables(conn());
    suite::set_demo_size(0);
    debko::demo_payment(conn());
    const long schedules = count("RPPMTSCH"), allocations = count("RPPMTALLOCATION");
    EXPECT_GT(schedules, 0);
    // Every invoice and debit adjustment, its rows adding up to its amount.
    EXPECT_EQ(
        count("RPTRANSHDR h",
              "h.TransCode IN (3, 13) AND h.NetAmt <> (SELECT COALESCE(SUM(s.Amount), 0) FROM DBA.RPPMTSCH s "
              "WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys)"),
        0);
    // Principal and interest add up where they are given.
    EXPECT_EQ(count("RPPMTSCH",
                    "PrincipalAmt + InterestAmt <> 0 AND ROUND(PrincipalAmt + InterestAmt - Amount, 4) <> 0"),
              0);
    EXPECT_EQ(count("RPPMTSCH", "PrincipalAmt <> 0"), 3);
    // Part paid: what the pending payment put on it is told apart; the void one does not count.
    EXPECT_EQ(count("vInvoiceToPay", "UnapprovePayment <> 0 AND AmtPaid = UnapprovePayment"), 1);
    EXPECT_GE(count("vInvoiceToPay", "AmtPaid <> 0 AND Discrepancy <> 0"), 2);
    EXPECT_GE(count("vInvoiceToPay", "AmtPaid <> 0 AND Discrepancy = 0"), 1);
    EXPECT_EQ(count("RPPMTALLOCATION a",
                    "EXISTS (SELECT 1 FROM DBA.RPTRANSHDR p WHERE p.TrNo = a.TrNo AND p.Void_ = 1)"),
              1);
    // One customer in two entities, an invoice held on a sheet.
    EXPECT_GE(count("vInvoiceToPay v",
                    "v.CustID = 'C001' AND v.PaymentCloseFlag = 0 AND v.Discrepancy <> 0 AND "
                    "v.EntityID <> 'TRADING'"),
              1);
    EXPECT_EQ(count("ARCollectionDtl", "Selected = 2"), 1);
    debko::demo_payment(conn());
    EXPECT_EQ(count("RPPMTSCH"), schedules);
    EXPECT_EQ(count("RPPMTALLOCATION"), allocations);
}

TEST_P(PaymentDemo, DemoSizeAddsAdvancesEachLeftWithAFewCentsToWriteOff) {
    // One more advance for every hundred invoices of --demo-size.
    suite::set_demo_size(300);
    load_demo_rows();
    suite::set_demo_size(0);
    // The fixed advance's 0.30 and one remainder per added advance.
    EXPECT_EQ(count("vARAdvance", "NetAmt > 0 AND Approved = 1 AND Discrepancy > 0 AND Discrepancy < 1"), 4);
    EXPECT_EQ(count("vARAdvance", "NetAmt < 0 AND Discrepancy <> 0"), 0);
}

DEBKO_INSTANTIATE_ENGINES(PaymentDemo);

}  // namespace
