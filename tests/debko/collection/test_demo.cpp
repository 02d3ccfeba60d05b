// The collection demo: runs new, filled, confirmed (with a payment made from
// it) and voided, lines of each result and payment type, one downloaded, and
// --demo-size confirmed runs more; a confirmed one ready to pay; a second fill
// writes nothing.
#include <gtest/gtest.h>

#include "collection_fixture.h"
#include "debko/collection/demo.h"
#include "debko/demo.h"
#include "debko/payment/payment.h"
#include "suite/registry.h"
#include "support/db_fixture.h"

namespace {

class CollectionDemo : public collection_test::CollectionTest {};

TEST_P(CollectionDemo, TheDemoRunsShowEveryStateOfARun) {
    sql("DELETE FROM DBA.ARCOLLECTOR");
    sql("DELETE FROM DBA.ARCUSTOMER");
    debko::demo_shared_tables(conn());
    debko::demo_payment(conn());
    // One earlier run for every hundred invoices of --demo-size.
    suite::set_demo_size(500);
    debko::demo_collection(conn());
    suite::set_demo_size(0);
    EXPECT_EQ(count("ARCollection", "Confirm = 1 AND TrManualRef = 'Earlier run'"), 5);
    EXPECT_EQ(count("ARCollection", "Void_ = 1"), 1);
    EXPECT_GE(count("ARCollection a",
                    "Confirm = 0 AND Void_ = 0 AND NOT EXISTS (SELECT 1 FROM DBA.ARCollectionDtl d "
                    "WHERE d.SiteID = a.SiteID AND d.Sys = a.Sys)"),
              1);
    EXPECT_EQ(count("ARCollectionDtlHistory"), 1);
    for (int result = 0; result <= 5; ++result)
        EXPECT_GE(count("ARCollectionDtl", "ResultStatus = ?", {result}), 1) << result;
    for (int type = 1; type <= 3; ++type) EXPECT_GE(count("ARCollectionDtl", "Type_ = ?", {type}), 1) << type;
    EXPECT_EQ(count("ARCollectionDtl", "Selected = 2"), 1);
    // A confirmed run whose results wait for the payment step, with a control total.
    EXPECT_EQ(count("ARCollection a",
                    "Confirm = 1 AND ControlTotalAmt > 0 AND ControlTotalCcy <> '' AND EXISTS (SELECT 1 FROM "
                    "DBA.ARCollectionDtl d WHERE d.SiteID = a.SiteID AND d.Sys = a.Sys AND d.Type_ = ? AND "
                    "d.ResultStatus IN (3, 4) AND COALESCE(d.PaymentNo, '') = '')",
                    {1}),
              1);
    long runs = count("ARCollection"), lines = count("ARCollectionDtl");
    debko::demo_collection(conn());
    EXPECT_EQ(count("ARCollection"), runs);
    EXPECT_EQ(count("ARCollectionDtl"), lines);
}

DEBKO_INSTANTIATE_ENGINES(CollectionDemo);

}  // namespace
