// The allocation row form of a paying document before approval, on each
// engine: one pick proposes the amount an insert saves, copy
// allocation and separate tax take the whole open amount, a locked document
// offers no pick, and rows made elsewhere are not deleted here.
#include <gtest/gtest.h>

#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment_fixture.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using payment_test::trimmed;

class LineForm : public payment_test::PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        header({.sys = 1, .trno = "INV1", .net = "80"});
        schedule("S1", 1, 1, "80");
        header({.sys = 2, .trno = "PAY1", .trans = 14, .net = "50", .approved = 0});
    }
    static void form(headless::Ui& ui, rt::BYTE request, int no = 0) {
        start(ui, [=] {
            RPT.TrNo = "PAY1";
            RPTRANSHDR.fetch("No_");
            Glo::DISCREPANCYALLOCATION() = rt::Decimal(50);
            RPPMTALLOCATION.clear();
            if (no) {
                PMA.No_ = no;
                RPPMTALLOCATION.fetch("KEY_No_");
            }
            suite::GLOBALREQUEST() = request;
            debko::fARPmtAllocation();
        });
    }
};

TEST_P(LineForm, APickProposesTheAmountTheInsertSaves) {
    struct Case {
        const char* name;
        int copy;
        int tax_pmt;
        const char* saved;
    } cases[] = {{"the unallocated rest", 0, 0, "50"},
                 {"copy allocation takes the row's open amount", 1, 0, "80"},
                 {"a separate tax payment too", 0, 1, "80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("UPDATE DBA.RPTRANSHDR SET TaxPmt = ? WHERE TrNo = 'PAY1'", {c.tax_pmt});
        Glo::ARCACopyAllocation() = static_cast<rt::SHORT>(c.copy);
        headless::Ui ui;
        form(ui, suite::InsertRecord);
        // The picker is open at once.
        ASSERT_EQ(ui.window_count(), 2);
        // The pick alone completes the form.
        ui.double_click("?LIST", 1);
        EXPECT_EQ(ui.window_count(), 0);
        EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND FromMovt = 0 AND FormEntry = 1 AND Amount = ?",
                        {payment_test::dec(c.saved)}),
                  1);
    }
}

TEST_P(LineForm, ALockedDocumentOffersNoPickAndRefusesAnEmptyAmount) {
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE TrNo = 'PAY1'");
    headless::Ui ui;
    form(ui, suite::InsertRecord);
    ASSERT_EQ(ui.window_count(), 1);
    EXPECT_TRUE(ui.control("?LookupSchedule").disabled);
    EXPECT_TRUE(ui.control("?PMA:Amount").readonly);
    ui.press("?OK");
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_FALSE(ui.has_message());
    ui.press("?Cancel");
    EXPECT_EQ(count("RPPMTALLOCATION"), 0);
}

// Changed, a row keeps the schedule row it pays: the number cannot be typed
// and the row is saved where it was, so row 2 (paid in full by
// another payment) is never paid again.
TEST_P(LineForm, AChangedRowKeepsItsScheduleRow) {
    sql("UPDATE DBA.RPPMTSCH SET Amount = 40 WHERE Sys = 1");
    schedule("S1", 1, 2, "40");
    header({.sys = 3, .trno = "PAY2", .trans = 14, .net = "40"});
    allocation("PAY2", "S1", 1, 2, "40");
    sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, SchNo_, "
        "Amount, FromMovt, FormEntry) VALUES ('', 0, 0, 0, 'PAY1', 'S1', 1, 1, 30, 0, 1)");
    int no = std::stoi(text("SELECT No_ FROM DBA.RPPMTALLOCATION WHERE TrNo = 'PAY1'"));
    headless::Ui ui;
    form(ui, suite::ChangeRecord, no);
    ASSERT_EQ(ui.window_count(), 1);
    EXPECT_TRUE(ui.control("?PMA:SchNo_").readonly);
    EXPECT_TRUE(ui.control("?LookupSchedule").disabled);
    ui.refused().type("?PMA:SchNo_", "2");
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    if (ui.window_count() > 0) ui.press("?Cancel");
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND SchNo_ = 1"), 1);
    EXPECT_EQ(count("RPPMTALLOCATION", "SchNo_ = 2"), 1);
}

// The history key does not bring back the schedule row of the row saved
// before: on Change the row stays where it was.
TEST_P(LineForm, TheHistoryKeyDoesNotMoveAChangedRow) {
    sql("UPDATE DBA.RPPMTSCH SET Amount = 40 WHERE Sys = 1");
    schedule("S1", 1, 2, "40");
    sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 80 WHERE TrNo = 'INV1'");
    sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, SchNo_, "
        "Amount, FromMovt, FormEntry) VALUES ('', 0, 0, 0, 'PAY1', 'S1', 1, 1, 30, 0, 1)");
    int first = std::stoi(text("SELECT No_ FROM DBA.RPPMTALLOCATION WHERE TrNo = 'PAY1'"));
    headless::Ui ui;
    start(ui, [=] {
        RPT.TrNo = "PAY1";
        RPTRANSHDR.fetch("No_");
        Glo::DISCREPANCYALLOCATION() = rt::Decimal(10);
        RPPMTALLOCATION.clear();
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fARPmtAllocation();
        PMA.No_ = first;
        RPPMTALLOCATION.fetch("KEY_No_");
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        debko::fARPmtAllocation();
    });
    ASSERT_EQ(ui.window_count(), 2);  // the picker of the new row
    ui.double_click("?LIST", 2);
    ASSERT_EQ(ui.window_count(), 1);
    ASSERT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND SchNo_ = 2"), 1);
    EXPECT_EQ(trimmed(ui.control("?PMA:SchNo_").value), "1");
    ui.key("?PMA:SchNo_", rt::key::History);
    EXPECT_EQ(trimmed(ui.control("?PMA:SchNo_").value), "1");
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    if (ui.window_count() > 0) ui.press("?Cancel");
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND No_ = ? AND SchNo_ = 1", {first}), 1);
}

TEST_P(LineForm, RowsMadeAfterApprovalAreNotDeletedHere) {
    allocation("PAY1", "S1", 1, 1, "10");
    int no = std::stoi(text("SELECT No_ FROM DBA.RPPMTALLOCATION"));
    headless::Ui ui;
    form(ui, suite::DeleteRecord, no);
    EXPECT_EQ(ui.message().text, "Cannot delete payment record because allocation not from come here");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPPMTALLOCATION"), 1);
}

DEBKO_INSTANTIATE_ENGINES(LineForm);

}  // namespace
