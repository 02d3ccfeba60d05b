// The invoicing demo: shipments of two customers, in two projects and from an
// order, a return that cannot be invoiced and one waiting for its return
// invoice, --demo-size shipments more, and nothing added twice.
#include <gtest/gtest.h>

#include "debko/process/process.h"
#include "process_fixture.h"
#include "suite/registry.h"
#include "suite/work_run.h"
#include "support/db_fixture.h"

namespace {

class ProcessDemo : public process_test::ProcessTest {};

TEST_P(ProcessDemo, TheDemoShipmentsInvoiceAndOneReturnFails) {
    sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CustBillTo, EntityID) VALUES "
        "('HQ', 1, "
        "'SO-1', 52, 'C001', 'C001', 'TRADING')");
    // One more for every hundred invoices of --demo-size.
    suite::set_demo_size(300);
    debko::demo_process(conn());
    suite::set_demo_size(0);
    debko::demo_process(conn());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INTRANSHDR WHERE Approved = 1"), 9);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT CustID) FROM DBA.INTRANSHDR"), 2);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ProjectID) FROM DBA.INTRANSHDR WHERE CustID = 'C001'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INTRANSHDR WHERE OrderNo = 'SO-1'"), 1);

    rt::LONG run = ticked_run(conn(), "C002");
    EXPECT_EQ(call(conn(), "AR_CreateInvoiceToProcess", create_args(run, 2)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.TempInvRetFail WHERE TrNo = 'SRT-INV-0001'"), 1);
}

DEBKO_INSTANTIATE_ENGINES(ProcessDemo);

}  // namespace
