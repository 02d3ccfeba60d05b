// The allocation list of a paying document before approval, on each engine:
// the entry area proposes and caps the amount and saves through the
// database, the totals and the header amounts that follow them, the picker
// reopening for the rest, and the locks of an approved document.
#include <gtest/gtest.h>

#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment_fixture.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using payment_test::trimmed;

// Tests open the list on PAY1 and work in its entry area. A pick fills the invoice, schedule row
// and proposed amount, Save writes an RPPMTALLOCATION row, and the picker can open over the list
// again while something is left. Windows therefore close from the top: picker first, then list.
// The header amounts can be read only after the list has returned.
class DocumentAllocations : public payment_test::PaymentTest {
  protected:
    // PAY1 (period 3, 50, not approved) and INV1 (period 3) with 80 open.
    void SetUp() override {
        PaymentTest::SetUp();
        // The switch is a global that one test sets to 1, so it is put back here for the next test
        // to start with the capped amount.
        Glo::ARCACopyAllocation() = 0;
        header({.sys = 1, .trno = "INV1", .net = "80"});
        schedule("S1", 1, 1, "80");
        header({.sys = 2, .trno = "PAY1", .trans = 14, .net = "50", .approved = 0});
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, ARStatus, GLClosed, ClosingRateID) VALUES (1, 0, 0, 7)");
    }
    // The header as the list leaves it in the buffer.
    struct Header {
        // Amounts are kept as trimmed text, so tests compare them with plain strings such as "80".
        std::string net, taxable, tax;
    };
    // The header is copied out after the procedure returns, which happens once the list is closed.
    // A caller that passes out must keep it alive, close the list and call ui.wait() before
    // reading it; with null nothing is copied.
    static void open(headless::Ui& ui, Header* out = nullptr) {
        start(ui, [out] {
            RPT.TrNo = "PAY1";
            RPTRANSHDR.fetch("No_");
            debko::TARPmtAllocation();
            if (out)
                *out = {RPT.NetAmt.value().trimmed().to_string(), RPT.Taxable.value().trimmed().to_string(),
                        RPT.Tax.value().trimmed().to_string()};
        });
    }
    // The double click selects the first row and closes the picker, so the entry area is filled
    // when this returns.
    static void pick(headless::Ui& ui) {
        ui.press("?LookupSchedule");
        ui.double_click("?LIST", 1);
    }
    static std::string shown(headless::Ui& ui, const char* use) { return trimmed(ui.control(use).value); }
};

// The proposal is the smaller of the row's open amount and the payment's rest: of 80 and 50 it
// takes 50. A typed 70 is cut back to 50, while 30 stands and leaves 50 - 30 = 20.
TEST_P(DocumentAllocations, TheEntryAreaProposesTheRestCapsItAndSavesThroughTheDatabase) {
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.window().caption, "Invoice to Pay");
    EXPECT_EQ(shown(ui, "?LOC:Disc"), "50.00");
    pick(ui);
    EXPECT_EQ(shown(ui, "?LOC:TrNo"), "INV1");
    EXPECT_EQ(shown(ui, "?LOC:TAmount3"), "50.00");
    ui.type("?LOC:TAmount3", "70");
    EXPECT_EQ(shown(ui, "?LOC:TAmount3"), "50.00");
    ui.type("?LOC:TAmount3", "30");
    ui.press("?Save");
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND FromMovt = 0 AND Amount = 30"), 1);
    // Something is left: the picker is open again for the next allocation.
    ASSERT_EQ(ui.window_count(), 2);
    ui.press("?EXIT");
    EXPECT_EQ(shown(ui, "?LOC:TOTAL_ALOKASI"), "30.00");
    EXPECT_EQ(shown(ui, "?LOC:Disc"), "20.00");
    ui.press("?EXIT");
}

// With the switch on, the payment's 50 is no limit. The whole 80 is taken, and the header's net
// and taxable amounts rise to 80.
TEST_P(DocumentAllocations, CopyAllocationTakesTheWholeOpenAmountAndTheHeaderFollows) {
    Glo::ARCACopyAllocation() = 1;
    headless::Ui ui;
    Header h;
    open(ui, &h);
    EXPECT_TRUE(ui.control("?LOC:Disc").hidden);
    pick(ui);
    EXPECT_EQ(shown(ui, "?LOC:TAmount3"), "80.00");
    ui.press("?Save");
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND Amount = 80"), 1);
    // Either outcome of the save is accepted here; a reopened picker has to be closed before the
    // list can be.
    if (ui.window_count() == 2) ui.press("?EXIT");
    ui.press("?EXIT");
    // h is written by the callback, so it is read only after the callback has ended.
    ui.wait();
    EXPECT_EQ(h.net, "80");
    EXPECT_EQ(h.taxable, "80");
}

// INV1 carries 8 tax in 80, one tenth. Allocating 40 therefore gives 4 tax and 36 taxable, and the
// header's net falls from 80 to the 40 allocated.
TEST_P(DocumentAllocations, ASeparateTaxPaymentTakesTheTaxShareOfItsAllocations) {
    sql("UPDATE DBA.RPTRANSHDR SET Tax = 8, Taxable = 72 WHERE TrNo = 'INV1'");
    sql("UPDATE DBA.RPTRANSHDR SET TaxPmt = 1, NetAmt = 80 WHERE TrNo = 'PAY1'");
    headless::Ui ui;
    Header h;
    open(ui, &h);
    pick(ui);
    ui.type("?LOC:TAmount3", "40");
    ui.press("?Save");
    if (ui.window_count() == 2) ui.press("?EXIT");
    ui.press("?EXIT");
    ui.wait();
    EXPECT_EQ(h.tax, "4");
    EXPECT_EQ(h.taxable, "36");
    EXPECT_EQ(h.net, "40");
}

TEST_P(DocumentAllocations, AnApprovedDocumentRefusesSavesAndDeletes) {
    allocation("PAY1", "S1", 1, 1, "10");
    // Gives the row the FromMovt value that rows saved from this list carry.
    sql("UPDATE DBA.RPPMTALLOCATION SET FromMovt = 0");
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE TrNo = 'PAY1'");
    headless::Ui ui;
    open(ui);
    EXPECT_TRUE(ui.control("?Save").disabled);
    EXPECT_TRUE(ui.control("?Clear").disabled);
    EXPECT_TRUE(ui.control("?LOC:TAmount3").readonly);
    // Insert still opens the line form, which offers no pick.
    ui.press("?INSERT");
    ASSERT_EQ(ui.window_count(), 2);
    EXPECT_TRUE(ui.control("?LookupSchedule").disabled);
    ui.press("?OK");
    // With nothing picked, OK does not close the form; it takes Cancel to leave, and the one
    // existing row stays the only one.
    EXPECT_EQ(ui.window_count(), 2);
    ui.press("?Cancel");
    EXPECT_EQ(count("RPPMTALLOCATION"), 1);
    ui.press("?EXIT");
}

// A typed number is looked up within the invoice already picked, so what it does depends on an
// earlier pick. A match fills the entry area directly; otherwise the picker opens.
TEST_P(DocumentAllocations, ATypedScheduleNumberNamesARowOfThePickedInvoice) {
    schedule("S1", 1, 2, "30");
    headless::Ui ui;
    open(ui);
    // Nothing picked yet: a typed number opens the picker.
    ui.type("?PMA:SchNo_", "1");
    ASSERT_EQ(ui.window_count(), 2);
    ui.double_click("?LIST", 1);
    EXPECT_EQ(shown(ui, "?LOC:SchAmt"), "80.00");
    // Another row of the same invoice, typed: its amounts, and the save pays it.
    ui.type("?PMA:SchNo_", "2");
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(shown(ui, "?LOC:TrNo"), "INV1");
    EXPECT_EQ(shown(ui, "?LOC:SchAmt"), "30.00");
    // Row 2 has 30 open and the payment still has 50, so the row's own amount is the limit.
    EXPECT_EQ(shown(ui, "?LOC:TAmount3"), "30.00");
    ui.press("?Save");
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND SchNo_ = 2 AND Amount = 30"), 1);
    if (ui.window_count() == 2) ui.press("?EXIT");
    // A number the invoice does not have opens the picker; cancelled, nothing is picked.
    ui.type("?PMA:SchNo_", "9");
    ASSERT_EQ(ui.window_count(), 2);
    ui.press("?EXIT");
    EXPECT_EQ(ui.focused(), "?PMA:SchNo_");
    EXPECT_EQ(shown(ui, "?LOC:TrNo"), "");
    EXPECT_EQ(shown(ui, "?LOC:TAmount3"), "0.00");
    // Cancelling the picker has emptied the entry area, so this Save writes nothing and the count
    // stays at 1.
    ui.press("?Save");
    EXPECT_EQ(count("RPPMTALLOCATION"), 1);
    ui.press("?EXIT");
}

// INV1 is in period 3 and PAY1 in period 5. The closed status is tested on period 5, while closing
// rates are needed for periods 3 and 4: the earlier period counts, the later one does not. No rate
// is needed for USD or when both documents share a period.
TEST_P(DocumentAllocations, APickOfAnotherPeriodChecksTheLaterPeriodAndTheClosingRatesBetween) {
    // SetUp has already inserted period 1, so the loop starts at 2.
    for (int p = 2; p <= 8; ++p)
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, ARStatus, GLClosed, ClosingRateID) VALUES (?, 0, 0, 7)",
            {p});
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 3 WHERE TrNo = 'INV1'");
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 5 WHERE TrNo = 'PAY1'");
    struct Case {
        const char* name;
        // SQL run after the common reset; an empty string leaves the reset state as it is.
        const char* setup;
        const char* ccy2;
        const char* message;  // none: the row is taken
    } cases[] = {
        {"open periods with rates", "", "EUR", nullptr},
        {"the later period closed", "UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 5", "EUR",
         "Cannot create allocation from closed period!"},
        {"no closing rate in period 4", "UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 4", "EUR",
         "Closing rate for period 4 is not available. |You must supply the rate for correct calculation of "
         "unrealized forex reversal."},
        {"the earlier period needs one", "UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 3",
         "EUR",
         "Closing rate for period 3 is not available. |You must supply the rate for correct calculation of "
         "unrealized forex reversal."},
        {"the paying period itself needs none",
         "UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 5", "EUR", nullptr},
        {"the currency of both homes needs none", "UPDATE DBA.QZPERIOD SET ClosingRateID = 0", "USD",
         nullptr},
        {"one period needs none",
         "UPDATE DBA.QZPERIOD SET ClosingRateID = 0; UPDATE DBA.RPTRANSHDR SET PeriodID = 5", "EUR", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one database, so each starts by undoing what an earlier setup may have
        // changed. INV1's period is reset too because one setup moves both documents to period 5.
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 0, ClosingRateID = 7");
        sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 3 WHERE TrNo = 'INV1'");
        // A setup may hold two statements separated by a semicolon, so it is run as a script,
        // before the window opens.
        if (*c.setup) conn().execute_script(c.setup);
        Glo::CCY2() = c.ccy2;
        headless::Ui ui;
        open(ui);
        pick(ui);
        if (c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
        }
        // A refused pick gives a single warning, with no second one waiting after Ok.
        EXPECT_FALSE(ui.has_message());
        // A refused pick leaves the entry area empty, down to schedule number 0. An accepted one
        // proposes 50.00, the payment's rest, out of the 80 open.
        EXPECT_EQ(shown(ui, "?LOC:TrNo"), c.message ? "" : "INV1");
        EXPECT_EQ(shown(ui, "?LOC:TAmount3"), c.message ? "0.00" : "50.00");
        EXPECT_EQ(trimmed(ui.control("?PMA:SchNo_").value), c.message ? "0" : "1");
        ui.press("?EXIT");
    }
}

DEBKO_INSTANTIATE_ENGINES(DocumentAllocations);

}  // namespace
