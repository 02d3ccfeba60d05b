// The read-only schedule and allocation windows of a document, on each engine:
// which buttons the schedule list offers, the allocation lists' totals and the
// unallocated amount they leave in GLO:DISCREPANCYALLOCATION.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment_fixture.h"
#include "suite/globals.h"
#include "support/db_fixture.h"

namespace {

using payment_test::column;
using payment_test::Doc;
using payment_test::trimmed;
using ::testing::ElementsAre;

// Tests write their rows first, then open one window procedure through open() and read its
// controls by their use names. The procedures take their document from the global RPTRANSHDR
// buffer, so the header has to be in the database before open() runs. After a change of approval
// or rights the window is opened again with a second Ui.
class AllocationViews : public payment_test::PaymentTest {
  protected:
    // The header is fetched inside the callback, so the procedure finds it in the buffer. sys and
    // procedure are captured by value, so the callback holds nothing of this function's own frame.
    static void open(headless::Ui& ui, int sys, void (*procedure)()) {
        start(ui, [sys, procedure] {
            RPT.SiteID = "S1";
            RPT.Sys = sys;
            RPTRANSHDR.fetch("PK");
            procedure();
        });
    }
};

// The test is for inequality, not for a shortfall: 600 + 400 makes 1000 and switches Insert off,
// while 600 (too little) and 600 + 500 = 1100 (too much) both leave it on.
TEST_P(AllocationViews, ScheduleInsertIsOfferedExactlyWhileTheRowsDoNotMakeTheNetAmount) {
    struct Case {
        std::vector<const char*> rows;
        bool insert;
    } cases[] = {{{"600", "400"}, false}, {{"600"}, true}, {{"600", "500"}, true}};
    int sys = 0;
    for (const auto& c : cases) {
        // Rows of earlier cases stay in the database, so each case gets its own document: sys 1 to
        // 3, INV1 to INV3.
        ++sys;
        std::string no = "INV" + std::to_string(sys);
        header({.sys = sys, .trno = no.c_str(), .net = "1000", .approved = 0});
        int n = 0;
        for (const char* amount : c.rows) schedule("S1", sys, ++n, amount);
        headless::Ui ui;
        open(ui, sys, debko::TARPmtSch2);
        EXPECT_EQ(ui.window().caption, "Payment Schedule");
        EXPECT_EQ(ui.control("?INSERT").disabled, !c.insert) << c.rows.size();
        EXPECT_FALSE(ui.control("?DELETE").disabled);
        ui.press("?EXIT");
    }
}

// A part payment is enough to lock a row: PAY1 allocates only 100 of the 600 in row 1. Row 2 has
// no allocation and can still be changed until the document is approved.
TEST_P(AllocationViews, ScheduleOfAnApprovedDocumentOrAPaidRowOffersNoChange) {
    header({.sys = 1, .trno = "INV1", .net = "1000", .approved = 0});
    schedule("S1", 1, 1, "600");
    schedule("S1", 1, 2, "400");
    header({.sys = 2, .trno = "PAY1", .trans = 14, .net = "100"});
    allocation("PAY1", "S1", 1, 1, "100");
    headless::Ui ui;
    open(ui, 1, debko::TARPmtSch2);
    // Change follows the selected row, so each row is picked before the button is read.
    ui.pick_row("?LIST", 1);
    EXPECT_TRUE(ui.control("?CHANGE").disabled);
    ui.pick_row("?LIST", 2);
    EXPECT_FALSE(ui.control("?CHANGE").disabled);
    ui.press("?EXIT");
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE TrNo = 'INV1'");
    headless::Ui approved;
    open(approved, 1, debko::TARPmtSch2);
    for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"})
        EXPECT_TRUE(approved.control(use).disabled) << use;
    approved.press("?EXIT");
}

// The rights are withdrawn under the name TRPPmtSch although the window is opened by TARPmtSch2.
// INV1 has no schedule rows, so its sum differs from 1000 and Insert stays offered when only
// Delete is withdrawn.
TEST_P(AllocationViews, ScheduleRightsAreThoseOfTheScheduleList) {
    header({.sys = 1, .trno = "INV1", .net = "1000", .approved = 0});
    withdraw("TRPPmtSch", "Delete");
    headless::Ui ui;
    open(ui, 1, debko::TARPmtSch2);
    EXPECT_TRUE(ui.control("?DELETE").disabled);
    EXPECT_FALSE(ui.control("?INSERT").disabled);
    ui.press("?EXIT");
    withdraw("TRPPmtSch", "Access");
    headless::Ui none;
    open(none, 1, debko::TARPmtSch2);
    // Without Access the procedure opens no window at all, so there is nothing to close here.
    EXPECT_EQ(none.window_count(), 0);
}

// The total is 200 + 150 = 350, which leaves 500 - 350 = 150 of PAY1. Both allocations pay INV1,
// so its number appears twice.
TEST_P(AllocationViews, AllocationListShowsTheRowsTotalAndWhatIsLeftToAllocate) {
    header({.sys = 1, .trno = "INV1", .net = "1000"});
    schedule("S1", 1, 1, "600");
    schedule("S1", 1, 2, "400");
    header({.sys = 2, .trno = "PAY1", .trans = 14, .net = "500", .approved = 0});
    allocation("PAY1", "S1", 1, 1, "200");
    allocation("PAY1", "S1", 1, 2, "150");
    headless::Ui ui;
    open(ui, 2, debko::TARPmtAllocation2);
    EXPECT_EQ(ui.window().caption, "Invoice to pay");
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("INV1", "INV1"));
    EXPECT_THAT(column(ui, "?LIST", 1), ElementsAre("1", "2"));
    EXPECT_EQ(trimmed(ui.control("?LOC:TOTAL_ALOKASI").value), "350.00");
    EXPECT_EQ(trimmed(ui.control("?GLO:DISCREPANCYALLOCATION").value), "150.00");
    EXPECT_FALSE(ui.control("?INSERT").disabled);
    // A row allocated elsewhere shows at the next event.
    allocation("PAY1", "S1", 1, 2, "50");
    // The pick is the event that refreshes the totals. The second allocation to schedule row 2 is
    // added to the first: 350 + 50 = 400, leaving 100.
    ui.pick_row("?LIST", 2);
    EXPECT_EQ(trimmed(ui.control("?LOC:TOTAL_ALOKASI").value), "400.00");
    EXPECT_EQ(trimmed(ui.control("?GLO:DISCREPANCYALLOCATION").value), "100.00");
    ui.press("?EXIT");
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE TrNo = 'PAY1'");
    headless::Ui approved;
    open(approved, 2, debko::TARPmtAllocation2);
    // Insert is refused for the approval alone, since 100 is still unallocated.
    for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"})
        EXPECT_TRUE(approved.control(use).disabled) << use;
    approved.press("?EXIT");
}

// PAY1 pays a row of its own schedule, so one document is enough. 500 - 120.5 leaves 379.50, and
// both amounts show two decimals.
TEST_P(AllocationViews, TotalsViewListTakesItsTotalFromTheDatabaseView) {
    header({.sys = 1, .trno = "PAY1", .trans = 3, .net = "500"});
    schedule("S1", 1, 1, "500");
    allocation("PAY1", "S1", 1, 1, "120.5");
    headless::Ui ui;
    open(ui, 1, debko::TRPPmtAllocation);
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("PAY1"));
    EXPECT_EQ(trimmed(ui.control("?LOC:TOTAL_ALOKASI").value), "120.50");
    EXPECT_EQ(trimmed(ui.control("?GLO:DISCREPANCYALLOCATION").value), "379.50");
    ui.press("?EXIT");
}

// TEST_P only defines the tests; they run for the engines instantiated here.
DEBKO_INSTANTIATE_ENGINES(AllocationViews);

}  // namespace
