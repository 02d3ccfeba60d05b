// The invoice form's Approve / Unapprove button: the schedule rule of the
// form (equal at the cent and within half a cent), the paid and processed
// checks of an unapprove with the documents they name, and the exception-log
// line of a withdrawn approval.
#include <gtest/gtest.h>

#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

// Keeps all decimals of the text, which the schedule cases need: 100.004 and 100.005 must arrive
// as different amounts.
rt::Value dec(std::string_view s) {
    return rt::Value::from_decimal(rt::Decimal::parse(s).value());
}

// The tests share one pattern: an invoice with a single line, usually one schedule row, and one
// approver row for ANN, then a press on the button. The helpers write the rows straight to the
// database, so a test can start from approved or unapproved as it likes.
class ApproveButton : public invoice_test::InvoiceTest {
  protected:
    // The line is added with its default amounts and then overwritten. Setting the header instead
    // would not last, because its totals are taken from the line.
    static long add(const InvoiceRow& r, const char* net) {
        long sys = add_invoice(r);
        add_line("HQ", sys, 1);
        // Untaxed, so that the header's totals (which follow the line) are `net`.
        sql("UPDATE DBA.RPTRANSDTL SET Taxable = ?, TaxAmt = 0, NetAmt = ? WHERE SiteID = 'HQ' AND Sys = ?",
            {dec(net), dec(net), sys});
        return sys;
    }
    // The amount is independent of the invoice's net, so a test can make the two disagree. The row
    // number is fixed at 1, which allows one schedule row per invoice.
    static void schedule(long sys, std::string_view amount) {
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', ?, 1, ?, ?)",
            {sys, day(2024, 4, 15), dec(amount)});
    }
    // Sets the flag of the approver row only. Tests that start from an approved invoice also set
    // the flag on the header.
    static void approver(long sys, int approved) {
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
            "('HQ', ?, 1, 1, 'ANN', ?)",
            {sys, approved});
    }
    // Opens the form on the invoice, selects the approver row and presses the button.
    void press(headless::Ui& ui, long sys) {
        // Messages that come up while the form opens are answered first, so that a message found
        // after the press belongs to the press.
        open(ui, suite::ChangeRecord, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // The approver list is on the sixth tab, and the button acts on the row chosen there.
        ui.tab("?SHEET1", 6);
        ui.pick_row("?LIST:2", 1);
        // The button has to be enabled at this point, so cases that expect it disabled cannot use
        // this helper. A failure ends only the helper; the calling test goes on.
        ASSERT_FALSE(ui.control("?APPROVE").disabled);
        ui.press("?APPROVE");
    }
};

// Both halves of the rule are needed. 100.004 rounds to 100.00 and is 0.004 off, so it passes.
// 100.005 is refused. 99.9951 and 100.0049 both round to 100.00 but lie 0.0098 apart, so they are
// refused by the half-cent limit alone. An invoice without any schedule is refused too.
TEST_P(ApproveButton, TheFormWantsTheScheduleEqualAtTheCentAndWithinHalfACent) {
    struct Case {
        const char* net;
        const char* scheduled;  // "" none
        bool approves;
    };
    const Case cases[] = {
        {"100.000", "100.004", true},
        {"100.000", "100.005", false},
        {"99.9951", "100.0049", false},
        {"100", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.net) + " / " + c.scheduled);
        // Each case starts from empty tables, the header's dependants deleted before the header.
        // The check below reads the approval flag without a condition, so there must be exactly
        // one approver row.
        for (const char* t : {"RPPMTSCH", "RPTRHDRAPPROVAL", "RPTRANSDTL", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = add({}, c.net);
        if (*c.scheduled) schedule(sys, c.scheduled);
        approver(sys, 0);
        headless::Ui ui;
        press(ui, sys);
        if (c.approves) {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(ui.control("?APPROVE").text, "Unapprove");
        } else {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "Access denied !|Amount is not fully scheduled.");
            ui.answer(rt::Button::Ok);
        }
        // The stored flag is checked besides the caption: a refused press must leave 0 in the
        // database.
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), c.approves ? 1 : 0);
        // Closing may raise a question about the open record; it is answered so that the next case
        // starts with no window left over.
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Yes);
    }
}

// What the press leaves on the form follows the approval the database derived:
// references and extra values locked and the tab captioned while approved,
// the tax-number buttons set again at once; unapproving gives them back.
TEST_P(ApproveButton, ThePressSetsTheReferencesTheTabAndTheTaxNumberButtons) {
    long sys = add({.tax_date = rt::make_date(2024, 3, 15)}, "100");
    schedule(sys, "100");
    approver(sys, 0);
    headless::Ui ui;
    press(ui, sys);
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.control("?APPROVE").text, "Unapprove");
    struct Case {
        const char* use;
        // The state expected while approved. After the second press the listed references and
        // extra values must all be open.
        bool approved_disabled;
    };
    const Case cases[] = {
        {"?RPT:TRMANUALREF", true}, {"?RPT:TRMANUALREF2", true}, {"?RPT:NUMERIC1", true},
        {"?RPT:DATE1", true},       {"?STANDARD_", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ui.control(c.use).disabled, c.approved_disabled) << c.use;
    EXPECT_EQ(ui.control("?TABAPPROVAL").text, "Approved");

    // The same button now withdraws the approval. The approver row is still selected, so it is not
    // picked again.
    ui.press("?APPROVE");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ASSERT_EQ(ui.control("?APPROVE").text, "Approve");
    for (const char* use : {"?RPT:TRMANUALREF", "?RPT:TRMANUALREF2", "?RPT:NUMERIC1", "?RPT:DATE1"})
        EXPECT_FALSE(ui.control(use).disabled) << use;
    EXPECT_EQ(ui.control("?TABAPPROVAL").text, "Approval");
    ui.press("?Cancel");
}

// Approved, the parties are closed; unapproved, they open again unless the
// invoice follows an order, whose currency the currency rule still decides.
TEST_P(ApproveButton, ThePartiesFollowTheApprovalAndAnOrdersInvoiceKeepsThemClosed) {
    // Runs the same approve and unapprove on a plain invoice type and on the order type SIO. Only
    // customer and sales representative differ between them afterwards.
    struct Case {
        const char* type;
        bool parties_open;  // once unapproved
    };
    const Case cases[] = {{"SI", true}, {"SIO", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        sql("DELETE FROM DBA.RPPMTSCH");
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add({.type = k.type, .tax_date = rt::make_date(2024, 3, 15)}, "100");
        schedule(sys, "100");
        approver(sys, 0);
        headless::Ui ui;
        press(ui, sys);
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.control("?APPROVE").text, "Unapprove");
        // While approved, all three are closed whatever the type.
        for (const char* use : {"?RPT:CUSTID", "?RPT:SALESREPID", "?RPT:CUSTTAXTO"})
            EXPECT_TRUE(ui.control(use).disabled) << use << " approved";
        ui.press("?APPROVE");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ASSERT_EQ(ui.control("?APPROVE").text, "Approve");
        for (const char* use : {"?RPT:CUSTID", "?RPT:SALESREPID"})
            EXPECT_EQ(ui.control(use).disabled, !k.parties_open) << use;
        // The tax customer opens again for both types, the order type included, and must be
        // neither disabled nor read-only.
        EXPECT_FALSE(ui.control("?RPT:CUSTTAXTO").disabled);
        EXPECT_FALSE(ui.control("?RPT:CUSTTAXTO").readonly);
        // No order number, no advance, no order lines: the currency rule opens the currency.
        EXPECT_FALSE(ui.control("?RPT:CURRENCYID").disabled);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
    }
}

// The invoice refers to D1 by its key, and the form shows the description beside it. The
// description is changed in the database while the form is open, so only a fresh read on the
// unapprove can bring up the new name.
TEST_P(ApproveButton, UnapprovedWithCostCentreExtraFieldsTheirDescriptionsAreReadAgain) {
    sql("UPDATE DBA.QZSETUP SET HdrCCMode = '2', Hdr1Name = 'Department', Hdr1Lookup = 1");
    sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Sales Invoice')");
    sql("INSERT INTO DBA.QZHEADER1 (ID, Description, Blocked) VALUES ('D1', 'Old name', 0)");
    long sys = add({.approved = 1}, "100");
    // String1 holds the first extra field's value, here the key of the QZHEADER1 row inserted
    // above.
    sql("UPDATE DBA.RPTRANSHDR SET String1 = 'D1' WHERE Sys = ?", {sys});
    schedule(sys, "100");
    approver(sys, 1);
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    // Proves that the old text was on the form before the change; without it, the last check could
    // pass on a description read late.
    EXPECT_EQ(rt::clip(ui.control("?EFDESC1_").value), "Old name");
    sql("UPDATE DBA.QZHEADER1 SET Description = 'New name' WHERE ID = 'D1'");
    // The steps of press() are written out here because the description has to change between
    // opening the form and pressing.
    ui.tab("?SHEET1", 6);
    ui.pick_row("?LIST:2", 1);
    ui.press("?APPROVE");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ASSERT_EQ(ui.control("?APPROVE").text, "Approve");
    EXPECT_EQ(rt::clip(ui.control("?EFDESC1_").value), "New name");
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::No);
}

// Each case approves an invoice by hand, adds one document that may block the withdrawal, and
// presses. A payment, credit note or cash receipt blocks as paid and is named with its period. A
// credit adjustment whose manual reference is SI00001 blocks as processed. A void payment blocks
// nothing.
TEST_P(ApproveButton, APaidOrProcessedInvoiceKeepsItsApproval) {
    struct Case {
        const char* name;
        const char* setup;              // a statement that makes the invoice paid or processed
        const char* message;            // "" unapproves
        // Left null, the paying document follows from the case's name; an explicit "" means that
        // no AR document pays.
        const char* paid_by = nullptr;  // the paying AR document of the schedule row
        long cash_sys = 0;              // the paying cash document
    };
    const Case cases[] = {
        {"paid by a payment",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, PeriodID, Void_) VALUES ('HQ', 50, 'P1', "
         "14, "
         "5, 0)",
         "Error : Cannot unapprove paid invoice. |See AR Payment no. P1 (period 5)"},
        {"paid by a void payment",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, PeriodID, Void_) VALUES ('HQ', 50, 'P1', "
         "14, "
         "5, 1)",
         ""},
        {"a credit adjustment refers to it",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, PeriodID, Void_, TrManualRef) VALUES "
         "('HQ', 50, "
         "'CA1', 34, 24, 0, 'SI00001')",
         "Error : Cannot unapprove processed invoice. |See AR Credit Adjustment no. CA1"},
        {"paid by a cash receipt",
         "INSERT INTO DBA.CATRHDR (SiteID, CATRSys, TRNo, TrType, PeriodID, DocType, Void_) VALUES ('HQ', 7, "
         "'CR1', 'CR', 5, '1', 0)",
         "Error : Cannot unapprove paid invoice. |See CA Cash Receipt no. CR1 (period 5)", "", 7},
        {"paid by a credit adjustment",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, PeriodID, Void_) VALUES ('HQ', 50, "
         "'CN1', "
         "34, 6, 0)",
         "Error : Cannot unapprove paid invoice. |See AR Credit Note no. CN1 (period 6)", "CN1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t :
             {"RPPMTALLOCATION", "RPPMTSCH", "RPTRHDRAPPROVAL", "RPTRANSDTL", "RPTRANSHDR", "QZEXCEPTIONLOG"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = add({.approved = 1}, "100");
        schedule(sys, "100");
        approver(sys, 1);
        // The header's flag is written after the line, schedule and approver rows, so the press
        // starts from an approved invoice whatever those inserts did to the flag.
        sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Sys = ?", {sys});
        sql(c.setup);
        // The case's name decides here: one that starts with "paid" is paid by P1, any other gets
        // an empty document number. Renaming a case can therefore change its data. The cash
        // receipt gives "" and its cash number 7 instead.
        const char* paid_by = c.paid_by ? c.paid_by : std::string(c.name).starts_with("paid") ? "P1" : "";
        // Site and cash number are filled only for a cash document; an AR payment is found by its
        // number. For the credit adjustment that merely refers to the invoice, neither is filled,
        // so the row names no paying document and the invoice counts as processed, not paid.
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount) VALUES (?, ?, 0, 1, ?, 'HQ', ?, 1, 100)",
            {c.cash_sys ? "HQ" : "", c.cash_sys, paid_by, sys});
        headless::Ui ui;
        press(ui, sys);
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Unapprove Sales Invoicing");
            ui.answer(rt::Button::Ok);
            // Answering the message must change nothing: the approval is still there.
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 1);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
            // The log was emptied at the start of the case, so this is the line the press wrote.
            EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG"), "User ANN unapprove trno: SI00001");
        }
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Yes);
    }
}

// A level-3 user withdraws another login's approval; the log names him as supervisor.
TEST_P(ApproveButton, ASupervisorWithdrawsAnotherLoginsApproval) {
    // The approver row stays ANN's, since the helper always writes that login, while BOSS is the
    // one who presses.
    long sys = add({.approved = 1}, "100");
    schedule(sys, "100");
    approver(sys, 1);
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Sys = ?", {sys});
    add_login("BOSS", 3);
    // BOSS gets every right, so a refusal could not come from a missing right on the form.
    ASSERT_TRUE(suite::rights::Store().grant_all(suite::rights::Grantee::user("BOSS")));
    // The login is switched after the rows are written and before the form opens, so the whole run
    // of the form belongs to BOSS.
    login().CurrentLogin = "BOSS";
    headless::Ui ui;
    press(ui, sys);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG"), "Supervisor (BOSS) unapprove trno: SI00001");
    ui.close();
    while (ui.has_message()) ui.answer(rt::Button::Yes);
}

// In a closed current period (AR status 1 or 2) the form, opened for a change
// as the list's Change opens it, neither approves nor withdraws an approval,
// also when the period closes after the row was chosen.
TEST_P(ApproveButton, InAClosedPeriodTheFormNeitherApprovesNorUnapproves) {
    // Each status is tried in both directions, approve and unapprove. The two rows with status 0
    // are the control: there the same press must take effect.
    struct Case {
        int ar_status;
        bool approved;              // the row and the invoice before the press
        bool closes_after = false;  // the period closes once the row is chosen
    };
    const Case cases[] = {{0, false}, {0, true}, {1, false},       {1, true},
                          {2, false}, {2, true}, {1, false, true}, {2, true, true}};
    for (const Case& c : cases) {
        bool closed = c.ar_status != 0;
        SCOPED_TRACE("ARStatus " + std::to_string(c.ar_status) + (c.approved ? ", unapprove" : ", approve") +
                     (c.closes_after ? ", closed after the choice" : ""));
        for (const char* t : {"RPPMTSCH", "RPTRHDRAPPROVAL", "RPTRANSDTL", "RPTRANSHDR", "QZEXCEPTIONLOG"})
            sql(std::string("DELETE FROM DBA.") + t);
        // The period is opened before the invoice is built, because the round before may have left
        // it closed.
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = 24");
        long sys = add({.approved = c.approved ? 1 : 0}, "100");
        schedule(sys, "100");
        approver(sys, c.approved ? 1 : 0);
        sql("UPDATE DBA.RPTRANSHDR SET Approved = ? WHERE Sys = ?", {c.approved ? 1 : 0, sys});
        // When the period is to close later, this step is left out and the form opens in an open
        // period.
        if (!c.closes_after) sql("UPDATE DBA.QZPERIOD SET ARStatus = ? WHERE PeriodID = 24", {c.ar_status});
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.tab("?SHEET1", 6);
        // The form is opened by hand and not by press(), which insists on an enabled button.
        ui.pick_row("?LIST:2", 1);
        EXPECT_EQ(ui.control("?APPROVE").text, c.approved ? "Unapprove" : "Approve");
        // In a period closed from the start the button is disabled as soon as the row is chosen.
        // If it closes later, the button is still enabled, as nothing has told the form yet.
        EXPECT_EQ(ui.control("?APPROVE").disabled, closed && !c.closes_after);
        if (c.closes_after) {
            sql("UPDATE DBA.QZPERIOD SET ARStatus = ? WHERE PeriodID = 24", {c.ar_status});
            // The press reaches the form, which must look at the period again, do nothing and
            // disable the button. With status 2 on an approved invoice, both stored flags stay 1.
            ui.press("?APPROVE");
            EXPECT_TRUE(ui.control("?APPROVE").disabled);
        } else if (closed) {
            // A disabled button cannot be pressed; refused() hands back the reason as text, so the
            // refusal itself can be checked.
            EXPECT_EQ(ui.refused().press("?APPROVE").error, "?APPROVE is disabled");
        } else {
            ui.press("?APPROVE");
        }
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        // In a closed period the flag keeps its first value; in an open one the press turns it
        // round.
        bool now_approved = closed ? c.approved : !c.approved;
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), now_approved ? 1 : 0);
        // The invoice's own flag has to agree with the approver row, so neither may change alone.
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), now_approved ? 1 : 0);
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Yes);
    }
    // The last case leaves period 24 closed with status 2, so it is opened again at the end.
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = 24");
}

DEBKO_INSTANTIATE_ENGINES(ApproveButton);

}  // namespace
