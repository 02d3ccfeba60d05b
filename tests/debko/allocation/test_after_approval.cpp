// Allocating an approved paying document, on each engine: the pick of a
// schedule row and its period checks, the proposed and capped amount, the
// checks on OK, the instalment split, which form the choosers open, the
// list's locks and delete guards (a posting committed meanwhile included),
// and the exchange-difference call after every completion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment_fixture.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using payment_test::column;
using payment_test::dec;
using payment_test::Doc;
using payment_test::trimmed;
using ::testing::ElementsAre;

// Allocates an approved payment to an invoice through the real windows and checks the stored rows.
// SetUp leaves one payment of 50 and one invoice of 80 in different open periods; form opens the
// allocation form through its chooser, list opens the list above it, and pick takes a schedule
// row. Tests then change periods, setup or competing rows by SQL at the moment that matters,
// before the pick, before OK or during a delete. The windows share global buffers such as RPT and
// PMA, so these are filled inside the started lambda just before the call.
class AfterApproval : public payment_test::PaymentTest {
  protected:
    // PAY1 (period 5, 50) pays INV1 (period 3), whose schedule row 1 has 80 open.
    void SetUp() override {
        PaymentTest::SetUp();
        // The invoice's net amount and its schedule row are both 80, so the row is fully open. The
        // payment of 50 is smaller, which makes it the limit in most tests.
        header({.sys = 1, .trno = "INV1", .net = "80"});
        schedule("S1", 1, 1, "80");
        header({.sys = 2, .trno = "PAY1", .trans = 14, .net = "50"});
        sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 3 WHERE TrNo = 'INV1'");
        sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 5 WHERE TrNo = 'PAY1'");
        // Periods 1 to 8 start open and with a closing rate, so that a test has to take away just
        // the one thing it is about.
        for (int p = 1; p <= 8; ++p)
            sql("INSERT INTO DBA.QZPERIOD (PeriodID, ARStatus, GLClosed, ClosingRateID) VALUES (?, 0, 0, 7)",
                {p});
        sql("INSERT INTO DBA.QZSETUP (ID, InstalmentMode) VALUES (1, '0')");
        sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('B1', 'Batch')");
        // The batch in the global must exist in GLBATCH, or OK refuses the allocation.
        Glo::BatchID() = "B1";
    }
    // fAR_Allocated2 through the list's chooser, on PAY1 in RPT.
    static void form(headless::Ui& ui, rt::BYTE request, int allocation_no = 0,
                     const char* unallocated = "50") {
        start(ui, [=] {
            RPT.TrNo = "PAY1";
            RPTRANSHDR.fetch("No_");
            // The list normally works out what the payment has left. Here the form is opened
            // without it, so the caller has to supply a figure that agrees with the stored rows;
            // the default 50 is the whole of PAY1.
            Glo::DISCREPANCYALLOCATION() = rt::Decimal::parse(unallocated).value();
            RPPMTALLOCATION.clear();
            if (allocation_no) {
                PMA.No_ = allocation_no;
                PMA.SiteID = "";
                RPPMTALLOCATION.fetch("KEY_No_");
            }
            suite::GLOBALREQUEST() = request;
            debko::CHOOSE_FAR_ALLOCATED2();
        });
    }
    static void list(headless::Ui& ui, const char* payer = "PAY1") {
        // A copy of the number goes into the lambda, so the pointer passed in need not stay valid.
        std::string p = payer;
        start(ui, [p] {
            RPT.TrNo = p;
            RPTRANSHDR.fetch("No_");
            debko::TAR_Allocated2();
        });
    }
    // Takes the first row offered, so a test using it must make sure that the wanted schedule row
    // is at the top.
    static void pick(headless::Ui& ui) {
        ui.press("?LookupSchedule");
        ui.double_click("?LIST", 1);
    }
    // Returns the amount as displayed, with two decimals and thousands separators, for example
    // 1,000.00.
    static std::string amount_shown(headless::Ui& ui) { return trimmed(ui.control("?PMA:Amount").value); }
};

TEST_P(AfterApproval, APickOfAnotherPeriodChecksTheLaterPeriodAndTheClosingRatesBetween) {
    struct Case {
        const char* name;
        const char* setup;
        std::vector<std::string> messages;
    } cases[] = {
        {"open periods with rates", "UPDATE DBA.QZPERIOD SET ARStatus = 0", {}},
        {"the later period closed",
         "UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 5",
         {"Cannot create allocation from closed period!"}},
        {"no closing rate in period 4",
         "UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 4",
         {"Closing rate for period 4 is not available. |You must supply the rate for correct calculation of "
          "unrealized forex reversal."}},
        {"the paying period itself needs no rate",
         "UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 5",
         {}},
        {"the earlier period needs one",
         "UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 3",
         {"Closing rate for period 3 is not available. |You must supply the rate for correct calculation of "
          "unrealized forex reversal."}},
    };
    // The invoice is of period 3 and the payment of period 5. Closing rates are needed from the
    // earlier period up to but not including the later one: missing in 3 or 4 they stop the pick,
    // missing in 5 they do not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the periods before the case's own change, so that one case does not carry over
        // into the next.
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 0, ClosingRateID = 7");
        sql(c.setup);
        headless::Ui ui;
        form(ui, suite::InsertRecord);
        pick(ui);
        for (const auto& m : c.messages) {
            ASSERT_EQ(ui.message().text, m);
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
        }
        // A refused pick leaves OK disabled and the amount at zero; an accepted one proposes the
        // 50 of the payment.
        EXPECT_EQ(ui.control("?OK").disabled, !c.messages.empty());
        EXPECT_EQ(amount_shown(ui), c.messages.empty() ? "50.00" : "0.00");
        ui.press("?Cancel");
    }
}

TEST_P(AfterApproval, NoRateIsAskedForInOnePeriodOrForTheCurrencyOfBothHomes) {
    // Takes away the rate of every period, so a rate query made in either half would bring up a
    // warning and keep OK disabled.
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0");
    // Both home currencies USD: no query even across periods.
    Glo::CCY2() = "USD";
    headless::Ui ui;
    form(ui, suite::InsertRecord);
    pick(ui);
    EXPECT_FALSE(ui.control("?OK").disabled);
    ui.press("?Cancel");
    // One period: no query whatever the currency.
    Glo::CCY2() = "EUR";
    // Moves the invoice and the payment into one period; the home currencies differ again by now.
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 5");
    headless::Ui same;
    form(same, suite::InsertRecord);
    pick(same);
    EXPECT_FALSE(same.control("?OK").disabled);
    same.press("?Cancel");
}

TEST_P(AfterApproval, TheStatementFormReadsItsMovementAfreshBeforeItChecksAPick) {
    // USD is both home currencies: PAY1's pick needs no closing rate.
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0");
    Glo::CCY2() = "USD";
    headless::Ui ui;
    // The movement is fetched and then given a wrong currency in the buffer. If the form trusted
    // it, EUR would not match the home currencies, the rate query would run and the pick would be
    // refused, since the rates are gone.
    start(ui, [] {
        vAR5.trno = "PAY1";
        VARMOV.fetch("No_");
        vAR5.NetCcy = "EUR";  // what another window left in the buffer
        Glo::DISCREPANCYALLOCATION() = rt::Decimal(50);
        RPPMTALLOCATION.clear();
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fAR_Allocated("A", 5);
    });
    pick(ui);
    EXPECT_FALSE(ui.has_message());
    EXPECT_FALSE(ui.control("?OK").disabled);
    EXPECT_EQ(amount_shown(ui), "50.00");
    ui.press("?Cancel");
}

// The proposal is the smaller of 50 left and 80 open. The 70 typed would still fit the invoice but
// not the payment, so it falls back to 50.
TEST_P(AfterApproval, TheAmountIsTheSmallerOfWhatIsLeftAndWhatIsOpenAndIsCappedToIt) {
    headless::Ui ui;
    form(ui, suite::InsertRecord);
    pick(ui);
    EXPECT_EQ(trimmed(ui.control("?LOC:TrNo").value), "INV1");
    EXPECT_EQ(amount_shown(ui), "50.00");
    ui.type("?PMA:Amount", "70");
    EXPECT_EQ(amount_shown(ui), "50.00");
    ui.press("?OK");
    // FromMovt 1 marks a row made after approval. Rows with 0 come from the document's own form
    // and lock the list, as a later test shows.
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND FromMovt = 1 AND FormEntry = 1 AND Amount = 50"),
              1);
}

TEST_P(AfterApproval, OkRefusesANothingAmountAMissingBatchAndAClosedPeriod) {
    {
        headless::Ui ui;
        form(ui, suite::InsertRecord);
        pick(ui);
        // A zero amount is refused without a message; the cursor goes back to the field.
        ui.type("?PMA:Amount", "0");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.focused(), "?PMA:Amount");
        // The batch is changed while the form is open, so this also shows that OK looks at it
        // anew. The valid amount typed next gets past the zero check and leaves the batch as the
        // reason to stop.
        Glo::BatchID() = "NONE";
        ui.type("?PMA:Amount", "10");
        ui.press("?OK");
        EXPECT_EQ(ui.message().text, "Batch ID not found");
        EXPECT_EQ(ui.message().title, "Error");
        ui.answer(rt::Button::Ok);
        ui.press("?Cancel");
    }
    Glo::BatchID() = "B1";
    {
        headless::Ui ui;
        form(ui, suite::InsertRecord);
        pick(ui);
        // The period is closed after the pick has passed its own check, so OK has to test it
        // again. After this refusal OK is disabled, and Cancel is the way out.
        sql("UPDATE DBA.QZPERIOD SET GLClosed = 1 WHERE PeriodID = 5");
        ui.press("?OK");
        EXPECT_EQ(ui.message().text, "Error : Cannot save because this period is closed.");
        EXPECT_EQ(ui.message().title, "Delete Allocation");
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.control("?OK").disabled);
        ui.press("?Cancel");
    }
    // None of the three refusals may have stored a row.
    EXPECT_EQ(count("RPPMTALLOCATION"), 0);
}

TEST_P(AfterApproval, TheDatabaseRefusesWhatAnotherSessionAllocatedMeanwhile) {
    headless::Ui ui;
    // The form reads 50 left and proposes it before the other allocation is written.
    form(ui, suite::InsertRecord);
    pick(ui);
    // Another session allocates 40 of PAY1 to another invoice while the form is open.
    header({.sys = 3, .trno = "INV2", .net = "40"});
    schedule("S1", 3, 1, "40");
    allocation("PAY1", "S1", 3, 1, "40");
    // Of PAY1's 50 the other session has taken 40, so the database reports 10.00 open and refuses
    // the 50 still on screen.
    ui.press("?OK");
    EXPECT_EQ(ui.message().text, "Amount exceeds the open amount (10.00).");
    EXPECT_EQ(ui.message().title, "Warning");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?PMA:Amount");
    // The one row found is that of the other session.
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1'"), 1);
    ui.type("?PMA:Amount", "10");
    ui.press("?OK");
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND SchSys = 1 AND Amount = 10"), 1);
}

// Two users at once: each window has read 1000 open before either saves.
// The entry area's save is held by the database; the form's OK takes what
// is left by then (its cap does not stop OK).
TEST_P(AfterApproval, AnApprovedAndAnUnapprovedPaymentCannotOverpayOneRowTogether) {
    // The invoice is raised to 1000 so that either payment of 600 fits by itself while the two
    // together, 1200, do not.
    sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 1000 WHERE TrNo = 'INV1'");
    sql("UPDATE DBA.RPPMTSCH SET Amount = 1000");
    header({.sys = 3, .trno = "PAY2", .trans = 14, .net = "600"});
    header({.sys = 4, .trno = "PAY3", .trans = 14, .net = "600", .approved = 0});
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 5 WHERE TrNo IN ('PAY2', 'PAY3')");
    // If PAY2 saves first, 400 stay open and the 600 of PAY3 are refused. If PAY3 saves first,
    // PAY2 gets the remaining 400 of its 600 and the row is fully paid at 1000.
    struct Case {
        const char* name;
        bool approved_first;
        const char* pay2;  // what the approved payment PAY2 holds afterwards
        const char* pay3;  // and the unapproved PAY3
        const char* paid;
    } cases[] = {{"the approved payment saves first: the entry area is refused", true, "600", "0", "600"},
                 {"the entry area saves first: the form takes the rest", false, "400", "600", "1000"}};
    // The sum is trimmed of trailing zeros, so that 600 and 600.00 give the same text whatever
    // scale the database returns. A payment without rows gives 0.
    auto held = [](const char* payer) {
        return rt::Decimal::parse(
                   text("SELECT COALESCE(SUM(Amount), 0) FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", {payer}))
            .value()
            .trimmed()
            .to_string();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both orders start from an unpaid row.
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        headless::Ui approved, entry;
        start(approved, [] {
            RPT.TrNo = "PAY2";
            RPTRANSHDR.fetch("No_");
            Glo::DISCREPANCYALLOCATION() = rt::Decimal(600);
            RPPMTALLOCATION.clear();
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::CHOOSE_FAR_ALLOCATED2();
        });
        start(entry, [] {
            RPT.TrNo = "PAY3";
            RPTRANSHDR.fetch("No_");
            debko::TARPmtAllocation();
        });
        // Both windows pick before either saves, and the two checks that follow prove that each
        // still proposes its full 600.
        pick(approved);
        pick(entry);
        ASSERT_EQ(amount_shown(approved), "600.00");
        ASSERT_EQ(trimmed(entry.control("?LOC:TAmount3").value), "600.00");
        if (c.approved_first) {
            approved.press("?OK");
            entry.press("?Save");
            ASSERT_TRUE(entry.has_message());
            EXPECT_EQ(entry.message().text, "Amount exceeds the open amount (400.00).");
            EXPECT_EQ(entry.message().title, "Warning");
            entry.answer(rt::Button::Ok);
        } else {
            entry.press("?Save");
            approved.press("?OK");
            // The form saves without a message although it showed 600, and the amounts stored are
            // checked below.
            EXPECT_FALSE(approved.has_message());
        }
        EXPECT_EQ(approved.window_count(), 0);
        EXPECT_EQ(held("PAY2"), c.pay2);
        EXPECT_EQ(held("PAY3"), c.pay3);
        // The view adds up what both payments hold on the invoice, so an overpayment would show
        // here even if each payment looked right by itself.
        EXPECT_EQ(rt::Decimal::parse(text("SELECT AmtPaid FROM DBA.vInvoiceToPay WHERE TRNo = 'INV1'"))
                      .value()
                      .trimmed()
                      .to_string(),
                  c.paid);
        while (entry.window_count() > 0) entry.press("?EXIT");
    }
}

TEST_P(AfterApproval, AChangeRequestShowsTheRowWithOkDisabled) {
    allocation("PAY1", "S1", 1, 1, "30");
    // Works because the test has stored a single allocation.
    int no = std::stoi(text("SELECT No_ FROM DBA.RPPMTALLOCATION"));
    headless::Ui ui;
    form(ui, suite::ChangeRecord, no);
    EXPECT_EQ(trimmed(ui.control("?LOC:TrNo").value), "INV1");
    // The document's form shows an existing row for reading: neither OK nor the choice of another
    // schedule row is open. The statement's form differs in this and lets a row be moved.
    EXPECT_TRUE(ui.control("?OK").disabled);
    EXPECT_TRUE(ui.control("?LookupSchedule").disabled);
    ui.press("?Cancel");
}

TEST_P(AfterApproval, TheChooserOpensTheInstalmentFormOnlyInInstalmentMode) {
    // The case that deletes the setup row must stay last, because the updates of the others need a
    // row to change. Without that row no form opens.
    struct Case {
        const char* setup;
        int windows;
        bool instalment;
    } cases[] = {{"UPDATE DBA.QZSETUP SET InstalmentMode = '1'", 1, true},
                 {"UPDATE DBA.QZSETUP SET InstalmentMode = '2'", 1, false},
                 {"DELETE FROM DBA.QZSETUP", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        sql(c.setup);
        headless::Ui ui;
        form(ui, suite::InsertRecord);
        ASSERT_EQ(ui.window_count(), c.windows);
        if (!c.windows) continue;
        EXPECT_EQ(ui.window().caption, "Record Will Be Added");
        // Both forms have the same caption, so the presence of a principal field tells which one
        // was opened.
        bool split = false;
        for (const auto& ctl : ui.window().controls) split |= ctl.use == "?PMA:PrincipalAmt";
        EXPECT_EQ(split, c.instalment);
        ui.press("?Cancel");
    }
}

TEST_P(AfterApproval, TheInstalmentSplitTakesThePrincipalFirst) {
    struct Case {
        const char* available;
        const char* principal;
        const char* interest;
    } cases[] = {{"1000", "900", "100"}, {"500", "500", "0"}, {"1500", "900", "300"}};
    // Of 1200 open, 900 are principal and 300 interest. With 1000 available the principal takes
    // 900 and interest 100; with 500 it is all principal; with 1500 both parts are filled and 300
    // are left over.
    for (const auto& c : cases) {
        auto s = debko::allocation::split_principal_first(*rt::Decimal::parse(c.available), rt::Decimal(1200),
                                                          rt::Decimal(900), rt::Decimal(300));
        EXPECT_EQ(s.principal.trimmed().to_string(), c.principal) << c.available;
        EXPECT_EQ(s.interest.trimmed().to_string(), c.interest) << c.available;
    }
    // The form proposes the split and keeps the amount their sum.
    sql("UPDATE DBA.QZSETUP SET InstalmentMode = '1'");
    // Replaces the fixture's row of 80 by one that carries a principal and an interest part, 900
    // and 300, adding up to 1200.
    sql("DELETE FROM DBA.RPPMTSCH");
    sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 1200 WHERE TrNo = 'INV1'");
    sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 1000 WHERE TrNo = 'PAY1'");
    schedule("S1", 1, 1, "1200", "900", "300");
    headless::Ui ui;
    // The amount left is passed explicitly, because the default of 50 would no longer agree with
    // the payment, which is now 1000.
    form(ui, suite::InsertRecord, 0, "1000");
    pick(ui);
    EXPECT_EQ(trimmed(ui.control("?PMA:PrincipalAmt").value), "900.00");
    EXPECT_EQ(trimmed(ui.control("?PMA:InterestAmt").value), "100.00");
    EXPECT_EQ(amount_shown(ui), "1,000.00");
    // The amount follows from the two parts and cannot be typed itself.
    EXPECT_TRUE(ui.control("?PMA:Amount").readonly);
    // An interest above its open part is cut back to it; both zeroed beyond what is left.
    ui.type("?PMA:InterestAmt", "400");
    EXPECT_EQ(trimmed(ui.control("?PMA:InterestAmt").value), "0.00");
    EXPECT_EQ(trimmed(ui.control("?PMA:PrincipalAmt").value), "0.00");
    // With 600 principal, the 350 typed as interest are cut to the open 300. The sum of 900 stays
    // within the 1000 left, so nothing is zeroed this time, unlike the 900 and 300 before it,
    // which made 1200.
    ui.type("?PMA:PrincipalAmt", "600");
    ui.type("?PMA:InterestAmt", "350");
    EXPECT_EQ(trimmed(ui.control("?PMA:InterestAmt").value), "300.00");
    EXPECT_EQ(amount_shown(ui), "900.00");
    ui.press("?OK");
    EXPECT_EQ(count("RPPMTALLOCATION", "Amount = 900 AND PrincipalAmt = 600 AND InterestAmt = 300"), 1);
}

TEST_P(AfterApproval, RowsOfTheDocumentsOwnFormLockTheListEvenAfterAFocusChange) {
    header({.sys = 4, .trno = "PAY3", .trans = 14, .net = "40"});
    allocation("PAY3", "S1", 1, 1, "10");
    // Turns the row into one made by the document's own form, which is what locks the list.
    sql("UPDATE DBA.RPPMTALLOCATION SET FromMovt = 0");
    headless::Ui ui;
    list(ui, "PAY3");
    // The first round checks the list as opened and ends by sending the focus event; the second
    // checks that the refresh has not enabled the buttons again.
    for (int round = 0; round < 2; ++round) {
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"})
            EXPECT_TRUE(ui.control(use).disabled) << use;
        ui.post_from_outside(rt::event::GainFocus);
    }
    ui.press("?EXIT");
    // PAY1 has no such rows, so Insert is free and its full 50 are left. Change stays off in this
    // list in any case.
    headless::Ui free;
    list(free);
    EXPECT_FALSE(free.control("?INSERT").disabled);
    EXPECT_TRUE(free.control("?CHANGE").disabled);
    EXPECT_EQ(trimmed(free.control("?GLO:DISCREPANCYALLOCATION").value), "50.00");
    free.press("?EXIT");
}

TEST_P(AfterApproval, DeleteIsRefusedForAPostedJournalAClosedPeriodAndASystemRow) {
    allocation("PAY1", "S1", 1, 1, "10");
    sql("UPDATE DBA.RPPMTALLOCATION SET GLJournalNo = 'RJ0009'");
    sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, Posted) "
        "VALUES (1, 'RJ0009', 'RJ', 5, 'A', 'B1', 1)");
    // The cases build on each other: each script first lifts the guard of the case before it and
    // then sets its own. Their order matters, since otherwise an earlier refusal would hide the
    // one being tested.
    struct Case {
        const char* name;
        const char* setup;
        const char* message;
        const char* title;
    } cases[] = {
        {"posted journal", "UPDATE DBA.GLTRHDR SET Posted = 1",
         "Error : Cannot delete because paid invoice computer generated journal in G/L no. RJ0009|has been "
         "posted.",
         "Delete Allocation"},
        {"closed period",
         "UPDATE DBA.GLTRHDR SET Posted = 0; UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 5",
         "Error : Cannot delete because this period is closed.", "Delete Allocation"},
        {"system row", "UPDATE DBA.QZPERIOD SET ARStatus = 0; UPDATE DBA.RPPMTALLOCATION SET FromMovt = 2",
         "Cannot delete system generated minor AR Allocation discrepancies", "Warning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A setup may hold two statements separated by a semicolon, so it is run as a script.
        conn().execute_script(c.setup);
        headless::Ui ui;
        list(ui);
        ui.pick_row("?LIST", 1);
        ui.press("?DELETE");
        EXPECT_EQ(ui.message().text, c.message);
        EXPECT_EQ(ui.message().title, c.title);
        ui.answer(rt::Button::Ok);
        ui.press("?EXIT");
        // Checked after each refusal, as the next case needs the same row.
        EXPECT_EQ(count("RPPMTALLOCATION"), 1);
    }
}

TEST_P(AfterApproval, ADeletedRowTakesItsUnpostedJournal) {
    allocation("PAY1", "S1", 1, 1, "10");
    // The row refers to its journal by number, and that is the link the delete follows to remove
    // the header and its lines.
    sql("UPDATE DBA.RPPMTALLOCATION SET GLJournalNo = 'RJ0009'");
    sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, Posted) "
        "VALUES (1, 'RJ0009', 'RJ', 5, 'A', 'B1', 0)");
    sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID) VALUES (1, 1, 11, 1, "
        "0, 0, 'USD')");
    headless::Ui ui;
    list(ui);
    ui.pick_row("?LIST", 1);
    ui.press("?DELETE");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(count("RPPMTALLOCATION"), 0);
    EXPECT_EQ(count("GLTRHDR"), 0);
    EXPECT_EQ(count("GLTRDTL"), 0);
    // The list must read its total again after the delete, not just drop the line.
    EXPECT_EQ(trimmed(ui.control("?LOC:TOTAL_ALOKASI").value), "0.00");
    ui.press("?EXIT");
}

// A posting of the row's journal that commits while the delete waits for it
// keeps the row and the journal, with the refusal shown.
TEST_P(AfterApproval, ADeleteWaitingOnThePostingOfItsJournalKeepsBoth) {
    allocation("PAY1", "S1", 1, 1, "10");
    sql("UPDATE DBA.RPPMTALLOCATION SET GLJournalNo = 'RJ0009'");
    sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, Posted) "
        "VALUES (1, 'RJ0009', 'RJ', 5, 'A', 'B1', 0)");
    // Debit and credit of the two lines balance, 1 against -1. Both lines must still be there at
    // the end.
    sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID) VALUES (1, 1, 11, 1, "
        "0, 1, 'USD'), (1, 2, 77, 0, 1, -1, 'USD')");
    headless::Ui ui;
    list(ui);
    ui.pick_row("?LIST", 1);
    ui.press("?DELETE");
    ASSERT_EQ(ui.message().title, "Confirm Delete");
    // Tells the test that the posting has changed the journal but not yet committed. Answering Yes
    // before that could let the delete go through unopposed.
    std::promise<void> begun;
    std::thread posting([&] {
        // The posting needs a connection of its own, so that its transaction is separate from the
        // one the list deletes in.
        auto c = db::Connection::open(setting_);
        db::Transaction t(*c);
        c->execute("UPDATE DBA.GLTRHDR SET Posted = 1 WHERE JournalNo = 'RJ0009'");
        begun.set_value();
        // Keeps the change uncommitted while the delete starts and runs into it. The commit then
        // releases the delete, which must notice that the journal is now posted.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.commit();
    });
    begun.get_future().wait();
    ui.answer(rt::Button::Yes);
    // The posting has committed once the thread is joined; waiting for the window after that lets
    // the delete come to its end before the message is read.
    posting.join();
    ui.wait();
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(
        ui.message().text,
        "Error : Cannot delete because paid invoice computer generated journal in G/L no. RJ0009|has been "
        "posted.");
    ui.answer(rt::Button::Ok);
    ui.press("?EXIT");
    EXPECT_EQ(count("RPPMTALLOCATION"), 1);
    EXPECT_EQ(count("GLTRHDR", "Posted = 1"), 1);
    EXPECT_EQ(count("GLTRDTL"), 2);
}

DEBKO_INSTANTIATE_ENGINES(AfterApproval);

}  // namespace

namespace {

// The exchange difference booked after a completion, in a EUR world.
class AfterApprovalJournal : public AfterApproval {
  protected:
    // Puts the documents into EUR and gives invoice and payment different rate periods, 1.10 and
    // 1.20, from which the exchange difference arises. Without the customer's account group or the
    // journal type below, there would be no accounts or type to book it with.
    void SetUp() override {
        AfterApproval::SetUp();
        sql("UPDATE DBA.RPTRANSHDR SET CurrencyID = 'EUR', CustID = 'C001'");
        sql("UPDATE DBA.RPTRANSHDR SET XRPeriod = 1 WHERE TrNo = 'INV1'");
        sql("UPDATE DBA.RPTRANSHDR SET XRPeriod = 2 WHERE TrNo = 'PAY1'");
        rate(1, "USD", "EUR", 1.10);
        rate(2, "USD", "EUR", 1.20);
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, GL_GroupID) VALUES ('C001', 'One', 'G1')");
        sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Group')");
        // Both entities get the accounts, because the document's form books in A and the
        // statement's in E2.
        for (const char* e : {"A", "E2"})
            sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, AR_REALIZED) VALUES ('G1', ?, 11, 77)",
                {e});
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES ('E2', "
            "'Two', 0, "
            "'USD', 'EUR')");
        sql("INSERT INTO DBA.ARTABLENAMES (ID, RealizedJournalType) VALUES (1, 'RJ')");
        sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, CL, System_, Budget_) VALUES ('RJ', 4, 1, 0)");
    }
    // The statement's list of the movement PAY1, with the statement's entity and period.
    static void statement_list(headless::Ui& ui) {
        // E2 and 7 differ on purpose from the payment's own entity A and period 5, so a journal
        // shows which of the two sources the booking has used.
        start(ui, [] {
            vAR5.trno = "PAY1";
            VARMOV.fetch("No_");
            debko::TAR_Allocated("E2", 7);
        });
    }
    // Joins entity, period, batch and poster into one text. It reads a single row, so it suits
    // tests with one journal.
    static std::string journal_at() {
        return text(
            "SELECT EntityID || '/' || PeriodID || '/' || BatchID || '/' || TRIM(PostedBy) FROM DBA.GLTRHDR");
    }
};

TEST_P(AfterApprovalJournal, TheDocumentFormBooksAtTheDocumentsEntityAndPeriod) {
    headless::Ui ui;
    form(ui, suite::InsertRecord);
    pick(ui);
    ui.press("?OK");
    EXPECT_EQ(count("GLTRHDR"), 1);
    // Entity and period are those of PAY1, and the batch comes from the global set in SetUp.
    EXPECT_EQ(journal_at(), "A/5/B1/PAY");
    EXPECT_EQ(text("SELECT GLJournalNo FROM DBA.RPPMTALLOCATION"), "RJ0001");
    // Opened again and cancelled: the journal stays as it is.
    int no = std::stoi(text("SELECT No_ FROM DBA.RPPMTALLOCATION"));
    headless::Ui again;
    // Cancelling a change must neither add a second journal nor give the row a new number.
    form(again, suite::ChangeRecord, no);
    again.press("?Cancel");
    EXPECT_EQ(count("GLTRHDR"), 1);
    EXPECT_EQ(text("SELECT GLJournalNo FROM DBA.RPPMTALLOCATION"), "RJ0001");
}

TEST_P(AfterApprovalJournal, TheStatementFormBooksAtTheStatementsEntityAndPeriod) {
    headless::Ui ui;
    start(ui, [] {
        vAR5.trno = "PAY1";
        VARMOV.fetch("No_");
        Glo::DISCREPANCYALLOCATION() = rt::Decimal(50);
        RPPMTALLOCATION.clear();
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::CHOOSE_FAR_ALLOCATED("E2", 7);
    });
    pick(ui);
    ui.press("?OK");
    // The same payment and pick as in the document's form, yet booked at the entity and period
    // handed to the chooser.
    EXPECT_EQ(journal_at(), "E2/7/B1/PAY");
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND FromMovt = 1"), 1);
}

TEST_P(AfterApprovalJournal, BothListsShowEachRowsInvoiceScheduleAndJournal) {
    sql("UPDATE DBA.RPTRANSHDR SET TrManualRef = 'REF-1' WHERE TrNo = 'INV1'");
    allocation("PAY1", "S1", 1, 1, "10");
    sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, Posted) VALUES (9, 'RJ0009', 0)");
    // The journal below is a bare header without lines, so the fixture's check of the books would
    // not hold for this test.
    skip_books_check("the allocation names a journal written by hand without its exchange difference");
    sql("UPDATE DBA.RPPMTALLOCATION SET GLJournalNo = 'RJ0009'");
    struct Case {
        const char* name;
        bool statement;
        const char* currency;  // the paying amount's
    } cases[] = {{"the statement's list", true, "?vAR5:TransCcy"},
                 {"the document's list", false, "?RPT:CurrencyID"}};
    // The same columns are read from both lists. Of the payment's 50, the 10 allocated leave 40 to
    // allocate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        if (c.statement)
            statement_list(ui);
        else
            list(ui);
        EXPECT_EQ(column(ui, "?LIST", 0), std::vector<std::string>{"INV1"});
        EXPECT_EQ(column(ui, "?LIST", 1), std::vector<std::string>{"1"});
        EXPECT_EQ(column(ui, "?LIST", 3), std::vector<std::string>{"REF-1"});
        EXPECT_EQ(column(ui, "?LIST", 4), std::vector<std::string>{"EUR"});
        EXPECT_EQ(column(ui, "?LIST", 5), std::vector<std::string>{"10.00"});
        EXPECT_EQ(column(ui, "?LIST", 6), std::vector<std::string>{"RJ0009"});
        EXPECT_EQ(trimmed(ui.control(c.currency).value), "EUR");
        EXPECT_EQ(trimmed(ui.control("?LOC:TOTAL_ALOKASI").value), "10.00");
        EXPECT_EQ(trimmed(ui.control("?GLO:DISCREPANCYALLOCATION").value), "40.00");
        ui.press("?EXIT");
    }
}

TEST_P(AfterApprovalJournal, TheStatementListOpensNoFormWithoutAValidRealisedJournalType) {
    struct Case {
        const char* name;
        const char* setup;
    } cases[] = {{"no setup row", "DELETE FROM DBA.ARTABLENAMES"},
                 {"a blank type", "UPDATE DBA.ARTABLENAMES SET RealizedJournalType = ''"},
                 {"no such type", "UPDATE DBA.ARTABLENAMES SET RealizedJournalType = 'XX'"},
                 {"not a system type", "UPDATE DBA.GLJOURNALTYPE SET System_ = 0"},
                 {"a budget type", "UPDATE DBA.GLJOURNALTYPE SET Budget_ = 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setup row is deleted and inserted again, because the first case removes it and an
        // update would then find nothing to restore.
        sql("DELETE FROM DBA.ARTABLENAMES");
        sql("INSERT INTO DBA.ARTABLENAMES (ID, RealizedJournalType) VALUES (1, 'RJ')");
        sql("UPDATE DBA.GLJOURNALTYPE SET System_ = 1, Budget_ = 0");
        sql(c.setup);
        headless::Ui ui;
        statement_list(ui);
        // The list tests the journal type on Insert, before a form opens, so the window count
        // afterwards is still 1.
        ui.press("?INSERT");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Cannot allocate invoice because AR Realized Journal Type is not valid");
        EXPECT_EQ(ui.message().title, "Error");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.window_count(), 1);
        ui.press("?EXIT");
    }
    EXPECT_EQ(count("RPPMTALLOCATION"), 0);
}

TEST_P(AfterApprovalJournal, AnInsertFromTheStatementListBooksThereAndReadsTheTotalAgain) {
    headless::Ui ui;
    statement_list(ui);
    EXPECT_EQ(trimmed(ui.control("?GLO:DISCREPANCYALLOCATION").value), "50.00");
    ui.press("?INSERT");
    // The list and the form on top of it.
    ASSERT_EQ(ui.window_count(), 2);
    pick(ui);
    ui.press("?OK");
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(journal_at(), "E2/7/B1/PAY");
    EXPECT_EQ(column(ui, "?LIST", 0), std::vector<std::string>{"INV1"});
    EXPECT_EQ(trimmed(ui.control("?LOC:TOTAL_ALOKASI").value), "50.00");
    // The whole 50 are allocated, so nothing is left. The list has read this anew after the form
    // closed.
    EXPECT_EQ(trimmed(ui.control("?GLO:DISCREPANCYALLOCATION").value), "0.00");
    // Deleted again from the list: the row and its unposted journal go, the total follows.
    ui.pick_row("?LIST", 1);
    ui.press("?DELETE");
    ASSERT_EQ(ui.message().title, "Confirm Delete");
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(count("RPPMTALLOCATION"), 0);
    EXPECT_EQ(count("GLTRHDR"), 0);
    EXPECT_EQ(trimmed(ui.control("?GLO:DISCREPANCYALLOCATION").value), "50.00");
    ui.press("?EXIT");
}

TEST_P(AfterApprovalJournal, TheStatementListRefusesToDeleteInAClosedPeriod) {
    allocation("PAY1", "S1", 1, 1, "10");
    // Closes the payment's period 5 while the list itself is opened for period 7, which stays
    // open. The refusal therefore follows from the payment's period.
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 5");
    headless::Ui ui;
    statement_list(ui);
    ui.pick_row("?LIST", 1);
    ui.press("?DELETE");
    EXPECT_EQ(ui.message().text, "Error : Cannot delete because this period is closed.");
    EXPECT_EQ(ui.message().title, "Delete Allocation");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPPMTALLOCATION"), 1);
    ui.press("?EXIT");
}

TEST_P(AfterApprovalJournal, AFailedBookingShowsTheDriversMessageAndKeepsTheRow) {
    // The document's form does not test the journal type beforehand, so the allocation is saved
    // first and the booking fails afterwards. The message then comes with an empty title, the row
    // remains and no journal is made.
    sql("DELETE FROM DBA.ARTABLENAMES");
    headless::Ui ui;
    form(ui, suite::InsertRecord);
    pick(ui);
    ui.press("?OK");
    EXPECT_EQ(ui.message().text, "Cannot allocate invoice because AR Realized Journal Type is not valid");
    EXPECT_EQ(ui.message().title, "");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1'"), 1);
    EXPECT_EQ(count("GLTRHDR"), 0);
}

// A row moved on Change to another schedule row is capped by what that row
// has open alone, not by the old amount it carried on its first row.
TEST_P(AfterApprovalJournal, ARowMovedOnChangeTakesOnlyWhatItsNewRowHasOpen) {
    allocation("PAY1", "S1", 1, 1, "30");
    // INV2's row of 40 has 10 left: PAY9 pays it 30.
    header({.sys = 3, .trno = "INV2", .customer = "C001", .currency = "EUR", .net = "40"});
    // Of these 40, PAY9 takes 30 below, which leaves 10 open for the row being moved.
    schedule("S1", 3, 1, "40");
    header({.sys = 4, .trno = "PAY9", .trans = 14, .customer = "C001", .currency = "EUR", .net = "30"});
    allocation("PAY9", "S1", 3, 1, "30");
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 3, XRPeriod = 1 WHERE TrNo = 'INV2'");
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 5, XRPeriod = 2 WHERE TrNo = 'PAY9'");
    const int no = std::stoi(text("SELECT No_ FROM DBA.RPPMTALLOCATION WHERE TrNo = 'PAY1'"));
    // The statement's list keeps Change off; the form is opened as its update step would.
    headless::Ui ui;
    start(ui, [no] {
        vAR5.trno = "PAY1";
        VARMOV.fetch("No_");
        // PAY1 has 20 left besides the 30 this row already carries.
        Glo::DISCREPANCYALLOCATION() = rt::Decimal(20);
        RPPMTALLOCATION.clear();
        PMA.No_ = no;
        PMA.SiteID = "";
        RPPMTALLOCATION.fetch("KEY_No_");
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        debko::CHOOSE_FAR_ALLOCATED("E2", 7);
    });
    ASSERT_EQ(trimmed(ui.control("?LOC:TrNo").value), "INV1");
    ASSERT_FALSE(ui.control("?LookupSchedule").disabled);
    ui.press("?LookupSchedule");
    // The row is found by its invoice number, because its place in the list is not fixed by the
    // test. The list counts from 1, so 1 is added to the offset when it is clicked.
    const auto picked = column(ui, "?LIST", 2);  // the invoice numbers
    const auto at = std::find(picked.begin(), picked.end(), "INV2");
    ASSERT_NE(at, picked.end());
    ui.double_click("?LIST", static_cast<long>(at - picked.begin()) + 1);
    EXPECT_EQ(trimmed(ui.control("?LOC:TrNo").value), "INV2");
    EXPECT_EQ(amount_shown(ui), "10.00");
    // If the row's old 30 were added to the 10 open here, the cap would be 40 and the typed 30
    // would stay.
    ui.type("?PMA:Amount", "30");
    EXPECT_EQ(amount_shown(ui), "10.00");
    ui.press("?OK");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.window_count(), 0);
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND SchSys = 3 AND Amount = 10"), 1);
    // The allocation has been moved and not copied: nothing remains on the first invoice.
    EXPECT_EQ(count("RPPMTALLOCATION", "SchSys = 1"), 0);
}

// The derived fixture needs its own instantiation. The tests defined on AfterApproval are not
// inherited by it and run under their own line above.
DEBKO_INSTANTIATE_ENGINES(AfterApprovalJournal);

}  // namespace
