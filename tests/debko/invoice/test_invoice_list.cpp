// The sales-invoice list: the approve checks in the list's order and its
// schedule rule, the button states by rights, period and invoice, voiding
// with and without the shipment of the same number, posting's refusals, the
// print variants and the edit log of a completed delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/ini.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/tables/report_tables.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

// Binds the amount as a decimal rather than as text, so cases such as 100.0049 keep all their
// decimals.
rt::Value dec(std::string_view s) {
    return rt::Value::from_decimal(rt::Decimal::parse(s).value());
}

// SetUp gives the login ANN the rights, types and print buttons the list needs. Tests then store
// invoices, schedules and approvers, and open the list last, because its rows and button states
// come from what is stored at that point. Rows changed by SQL while the list is open stand for
// another user's work.
class InvoiceList : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // Adds ANN to the transaction types she is not yet listed for; the NOT EXISTS keeps an
        // existing row from being inserted twice.
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) SELECT TrType, 'ANN' FROM DBA.RPTRTYPE WHERE "
            "NOT "
            "EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = DBA.RPTRTYPE.TrType AND u.LoginID = "
            "'ANN')");
        grant();
        // The captions are 15 characters long on purpose: buttons that cut at 12 show "Caption
        // 1500", the others the whole text.
        for (const char* id : {"1500001", "1500002", "1500006", "1500007"})
            sql("INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption, Permission) VALUES "
                "(?, "
                "?, ?, 1)",
                {id,
                 std::string(id) == "1500006" || std::string(id) == "1500007" ? "ar_taxinvoice.report"
                                                                              : "ar_document.report",
                 std::string("Caption ") + id});
        // Each button's parameter rows name the highlighted invoice.
        for (const char* id : {"1500001", "1500002", "1500006", "1500007"})
            for (auto [name, value] : {std::pair{"SiteID", "RPT:SiteID"}, std::pair{"Sys", "RPT:Sys"}})
                sql("INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, "
                    "ParamValue) "
                    "VALUES (?, ?, 'Text', 'E', ?)",
                    {id, name, value});
    }
    // Starts from every declared right and then takes some away, so a call also undoes what an
    // earlier case withdrew. Tests that vary rights call it again for each case.
    static void grant(std::initializer_list<const char*> withdrawn = {}, int level = 0) {
        suite::rights::Store store;
        ASSERT_TRUE(store.register_declared());
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
        // This item restricts its holder instead of permitting something: with it, the Change No
        // button stays hidden even for the changeno group. It therefore has to go for a login with
        // full rights.
        withdraw_item("Restrict ChangeNo");
        for (const char* item : withdrawn) withdraw_item(item);
        ASSERT_TRUE(store.set_level("ANN", level));
    }
    static void withdraw_item(std::string_view item) {
        auto outcome = suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"), "TARInvoice",
                                                       std::string(item));
        // The store's own error is printed, so a misspelt item name shows up here and not later as
        // a wrong button state.
        ASSERT_TRUE(outcome) << outcome.error;
    }
    // An invoice of net `net` with one line of quantity 2, untaxed, whose
    // amounts the header's totals follow.
    static long add(const InvoiceRow& r, const char* net = "100", bool line = true) {
        long sys = add_invoice(r);
        // With a line, the amounts go on the line and the header follows. Writing the header alone
        // would leave the two apart.
        if (line) {
            add_line(r.site, sys, 1);
            sql("UPDATE DBA.RPTRANSDTL SET Taxable = ?, TaxAmt = 0, NetAmt = ? WHERE SiteID = ? AND Sys = ?",
                {dec(net), dec(net), r.site, sys});
        } else {
            // There is no line for the totals to come from, so they are written on the header
            // directly.
            sql("UPDATE DBA.RPTRANSHDR SET NetAmt = ?, Taxable = ? WHERE SiteID = ? AND Sys = ?",
                {dec(net), dec(net), r.site, sys});
        }
        return sys;
    }
    // The site is fixed, so the invoice must be at HQ. Several instalments on one invoice need
    // different numbers.
    static void schedule(long sys, std::string_view amount, long no = 1) {
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', ?, ?, ?, ?)",
            {sys, no, day(2024, 4, 15), dec(amount)});
    }
    // Puts the approver in group 1 of an HQ invoice; tests that need another group or an approval
    // set insert their own rows.
    static void approver(long sys, long no, std::string_view login, int approved = 0) {
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
            "('HQ', ?, ?, 1, ?, ?)",
            {sys, no, std::string(login), approved});
    }
    // Call this once the data is in place.
    void open_list(headless::Ui& ui) {
        start(ui, [] { debko::TARInvoice(); });
    }
};

TEST_P(InvoiceList, ApprovingChecksInTheListsOrderWithTheScheduleEqualAtTheCent) {
    // An empty message means that the approval must succeed; `lines` decides whether add() gives
    // the invoice a line.
    struct Case {
        const char* name;
        InvoiceRow row;
        const char* net;
        std::vector<const char*> schedule;
        bool lines = true;
        const char* message;  // "" approves
    };
    const char* kScheduled = "Access denied !|Amount is not fully scheduled.";
    // Both sides are rounded to cents before they are compared. 60 + 40.004 rounds to 100.00 and
    // matches, 60 + 40.005 rounds to 100.01 and doesn't, while 100.0049 and 99.9951 both round to
    // 100.00. The provisional number also lacks a schedule, so its message shows which check runs
    // first.
    const Case cases[] = {
        {"100.004 against 100.000", {}, "100.000", {"60", "40.004"}, true, ""},
        {"100.005 against 100.000", {}, "100.000", {"60", "40.005"}, true, kScheduled},
        {"100.0049 against 99.9951 rounds alike", {}, "99.9951", {"100.0049"}, true, ""},
        {"no schedule", {}, "100", {}, true, kScheduled},
        {"a provisional number comes first",
         {.no = ":12"},
         "100",
         {},
         true,
         "Cannot approve document with malformed transaction number (:nnn...)."},
        {"no lines", {}, "100", {"100"}, false, "Access denied !|Transaction detail is empty."},
        {"no lines in the type the setting names",
         {.no = "SIO0001", .type = "SIO"},
         "100",
         {"100"},
         false,
         ""},
    };
    // Names the type that may be approved without lines; the last case uses it, and the one before
    // shows that SI is still refused.
    config("TRVOS_InvoiceType", "SIO");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Details are deleted before the header they belong to.
        for (const char* t : {"RPPMTSCH", "RPTRHDRAPPROVAL", "RPTRANSDTL", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = add(c.row, c.net, c.lines);
        long no = 0;
        for (const char* amount : c.schedule) schedule(sys, amount, ++no);
        // The approval row makes ANN an approver of this invoice, which is what enables the
        // button.
        approver(sys, 1, "ANN");
        headless::Ui ui;
        open_list(ui);
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        // The button is enabled even for invoices that will be refused: number, lines and schedule
        // are checked on the press and not shown as a state.
        ASSERT_FALSE(ui.control("?APPROVE").disabled);
        ui.press("?APPROVE");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
            // Reads the flag of the one approval row, so 0 means that the refused press recorded
            // nothing.
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 1);
            // ANN has nothing left to approve on this invoice, so the button goes off after the
            // refresh.
            EXPECT_TRUE(ui.control("?APPROVE").disabled);
        }
        ui.press("?EXIT");
    }
}

TEST_P(InvoiceList, ALineWithoutQuantityIsRefused) {
    long sys = add({});
    // Set after add() has stored a line with a quantity. The full schedule and the approver are in
    // place, so the quantity is the one thing left to refuse.
    sql("UPDATE DBA.RPTRANSDTL SET QT = 0");
    schedule(sys, "100");
    approver(sys, 1, "ANN");
    headless::Ui ui;
    open_list(ui);
    ui.press("?APPROVE");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Access denied !|One or more item(s) has no quantity.");
    EXPECT_EQ(ui.message().title, "Warning");
    ui.answer(rt::Button::Ok);
    ui.press("?EXIT");
}

TEST_P(InvoiceList, ButtonStatesFollowPeriodRightsAndInvoice) {
    // Members are filled by position, and lists left off the end are empty. A case names the
    // controls it is about; others are not checked, so a missing name proves nothing about that
    // button.
    struct Case {
        const char* name;
        InvoiceRow row;
        int opening = 0, ar_status = 0;
        std::vector<const char*> withdrawn = {};
        int level = 0;
        std::string group = "";
        int printed = 0;
        std::vector<const char*> disabled = {};
        std::vector<const char*> enabled = {};
        std::vector<const char*> hidden = {};
        std::vector<const char*> shown = {};
    };
    // The closed-period case is approved, so ?POST is off because of the period and not for want
    // of approval. A closed period still leaves ?CHANGE on, while an opening period turns it off.
    // Without the Reprint right, ?PRINT disappears for an invoice printed once but stays for an
    // unprinted one.
    const Case cases[] = {
        {"open period, unapproved",
         {},
         0,
         0,
         {},
         0,
         "",
         0,
         {"?POST", "?PRINTTAX", "?PRINTCOPY", "?PRINT2_"},
         {"?INSERT", "?CHANGE", "?DELETE", "?VOID", "?CHANGETRNO", "?CREATEINV", "?PREVIEW"}},
        {"closed period",
         {.approved = 1},
         0,
         1,
         {},
         0,
         "",
         0,
         {"?INSERT", "?DELETE", "?POST", "?CREATEINV", "?CREATETAXINV", "?VOID", "?CHANGETRNO"},
         {"?CHANGE", "?PRINT"}},
        {"opening period",
         {},
         1,
         0,
         {},
         0,
         "",
         0,
         {"?INSERT", "?CHANGE", "?DELETE", "?CREATEINV", "?CREATETAXINV"}},
        {"approved", {.approved = 1}, 0, 0, {}, 0, "", 0, {"?VOID", "?CHANGETRNO"}, {"?POST"}},
        {"void", {.void_ = 1}, 0, 0, {}, 0, "", 0, {"?VOID", "?CHANGETRNO", "?PRINT", "?POST"}},
        {"tax numbered",
         {.tax_no = "010.000-24.00000001"},
         0,
         0,
         {},
         0,
         "",
         0,
         {},
         {"?PRINTTAX", "?PRINTCOPY"}},
        {"printed needs Reprint", {}, 0, 0, {"Reprint"}, 0, "", 1, {}, {}, {"?PRINT"}},
        {"unprinted needs Print only", {}, 0, 0, {"Reprint"}, 0, "", 0, {}, {}, {}, {"?PRINT"}},
        {"Change No by group changeno", {}, 0, 0, {}, 0, "changeno", 0, {}, {}, {}, {"?CHANGETRNO"}},
        {"Change No hidden without the group", {}, 0, 0, {}, 0, "", 0, {}, {}, {"?CHANGETRNO"}},
        {"Change No at level 3", {}, 0, 0, {}, 3, "", 0, {}, {}, {}, {"?CHANGETRNO"}},
        {"withdrawn items hide",
         {},
         0,
         0,
         {"Void", "Print2", "Preview", "Create Inv", "Batch TaxInv"},
         0,
         "",
         0,
         {},
         {},
         {"?VOID", "?PRINT2_", "?PREVIEW", "?CREATEINV", "?CREATEBATCHTAXINV"},
         {"?PRINT3_"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        // Withdrawn rights stay in the store, so the full set is restored before the case takes
        // its own away.
        grant({}, c.level);
        for (const char* item : c.withdrawn) withdraw_item(item);
        // The group is matched without regard to case: the tests use changeno, ChangeNo and
        // CHANGENO. It is set before the list opens.
        login().CurrentUserGroup = c.group;
        // Both switches are written for every case, so none inherits a closed or opening period
        // from the one before.
        sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = ?, ARStatus = ? WHERE PeriodID = 24",
            {c.opening, c.ar_status});
        long sys = add(c.row);
        sql("UPDATE DBA.RPTRANSHDR SET Printed = ? WHERE Sys = ?", {c.printed, sys});
        headless::Ui ui;
        // Messages raised while opening are answered in the loop below, so that the list itself is
        // in front when its states are read.
        open_list(ui);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // The states follow the highlighted invoice, so a single row leaves no doubt which one
        // they describe.
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        for (const char* use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        for (const char* use : c.enabled) EXPECT_FALSE(ui.control(use).disabled) << use;
        for (const char* use : c.hidden) EXPECT_TRUE(ui.control(use).hidden) << use;
        for (const char* use : c.shown) EXPECT_FALSE(ui.control(use).hidden) << use;
        ui.press("?EXIT");
    }
    // Puts the period back to normal so that the last part depends on the right alone.
    sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = 0, ARStatus = 0 WHERE PeriodID = 24");
    // With "Restrict ChangeNo" granted the group no longer shows it.
    grant();
    // grant() has just withdrawn this item, so it has to be given back explicitly.
    ASSERT_TRUE(
        suite::rights::Store().grant(suite::rights::Grantee::user("ANN"), "TARInvoice", "Restrict ChangeNo"));
    // The group that would otherwise show the button, which leaves the restriction as the reason
    // it is hidden.
    login().CurrentUserGroup = "ChangeNo";
    headless::Ui ui;
    open_list(ui);
    EXPECT_TRUE(ui.control("?CHANGETRNO").hidden);
    ui.press("?EXIT");
}

// A button the invoice's state disables says that state; an enabled one says nothing.
TEST_P(InvoiceList, AButtonTheStateDisablesSaysTheState) {
    // Each pair is a control and its exact tip; an empty tip is expected on a button that is
    // enabled.
    struct Case {
        const char* name;
        InvoiceRow row;
        int ar_status;
        std::vector<std::pair<const char*, const char*>> tips;
    };
    // The void invoice is also unapproved, yet ?POST names the void, so that reason comes first.
    // The closed-period case is approved, leaving the period as the one obstacle to posting.
    const Case cases[] = {
        {"unapproved", {}, 0, {{"?POST", "The invoice is not approved"}, {"?VOID", ""}}},
        {"approved", {.approved = 1}, 0, {{"?VOID", "The invoice is approved"}, {"?POST", ""}}},
        {"void", {.void_ = 1}, 0, {{"?VOID", "The invoice is void"}, {"?POST", "The invoice is void"}}},
        {"closed period", {.approved = 1}, 1, {{"?POST", "The period is closed"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        grant();
        sql("UPDATE DBA.QZPERIOD SET ARStatus = ? WHERE PeriodID = 24", {c.ar_status});
        add(c.row);
        headless::Ui ui;
        open_list(ui);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        for (const auto& [use, tip] : c.tips) EXPECT_EQ(ui.control(use).tip, tip) << use;
        ui.press("?EXIT");
    }
    // The last case closed the period; this opens it again.
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = 24");
}

// Saved from the list without a full schedule, the invoice says in the list's
// status line, the form gone, why it cannot be approved yet; a save that fills
// the schedule takes the note away.
TEST_P(InvoiceList, AnInvoiceSavedWithoutAFullScheduleSaysSoInTheListsStatusLine) {
    // The text contains the number the fixture gives an invoice by default, SI00001, since the
    // cases don't set one.
    const char* kHint = "Invoice SI00001 cannot be approved or paid until its payment schedule is filled.";
    const struct {
        const char* name;
        InvoiceRow row;
        std::vector<const char*> schedule;
        const char* status;
    } cases[] = {
        {"no schedule", {}, {}, kHint},
        {"part scheduled", {}, {"60"}, kHint},
        {"scheduled in full", {}, {"60", "40"}, ""},
        {"void", {.void_ = 1}, {}, ""},
    };
    // The list's caption tells whether a form is in front: it must change after ?CHANGE and return
    // after ?OK. A failed assertion leaves the lambda, not the test.
    auto save_highlighted = [](headless::Ui& ui) {
        ui.press("?CHANGE");
        ASSERT_NE(ui.caption(), "AR Sales Invoice") << "the form opens";
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.caption(), "AR Sales Invoice") << "the form closes on save";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"RPPMTSCH", "RPTRHDRAPPROVAL", "RPTRANSDTL", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = add(c.row);
        long no = 0;
        for (const char* amount : c.schedule) schedule(sys, amount, ++no);
        headless::Ui ui;
        open_list(ui);
        // Opening the list alone gives no note; it has to come from the save.
        EXPECT_EQ(ui.status(), "");
        save_highlighted(ui);
        EXPECT_EQ(ui.status(), c.status);
        // For the cases that showed the note, the same invoice is filled and saved once more. The
        // void invoice has no schedule either but gets no note.
        if (*c.status) {
            // Filled in meanwhile and saved again: the note goes.
            schedule(sys, "100", 9);
            // Leaves instalment 9 as the whole schedule, so the total is 100 in both cases; with
            // the earlier 60 still there it would be 160.
            sql("DELETE FROM DBA.RPPMTSCH WHERE No_ <> 9");
            save_highlighted(ui);
            EXPECT_EQ(ui.status(), "");
        }
        ui.press("?EXIT");
    }
}

// A new invoice saved from the list is the highlighted row, with the number
// it took at save, wherever it falls among the others.
TEST_P(InvoiceList, ANewInvoiceSavedFromTheListIsHighlightedWithItsNumber) {
    // The next number is 41, and the loop below makes multiples of 3, so SI00041 falls between
    // SI00039 and SI00042 and not at either end of the list.
    sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('SI', '', 41)");
    for (int i = 1; i <= 30; ++i) {
        char no[16];
        std::snprintf(no, sizeof no, "SI%05d", i * 3);
        add({.no = no});
    }
    headless::Ui ui;
    open_list(ui);
    ui.press("?INSERT");
    ASSERT_NE(ui.caption(), "AR Sales Invoice");
    ui.type("?RPT:CUSTID", "C001");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.caption(), "AR Sales Invoice");
    // The selection counts from 1 and 0 means no row, hence the check before it and the minus one
    // in the index.
    const int selected = ui.control("?LIST").selected;
    ASSERT_GT(selected, 0);
    const auto rows = ui.rows("?LIST");
    // Guards the index below: a selection past the rows read must fail here and not read beyond
    // the vector.
    ASSERT_LE(selected, static_cast<int>(rows.size()));
    const auto row = rows[selected - 1];
    // Searches the row's cells for the number, so the test doesn't depend on the column order.
    EXPECT_NE(std::find(row.begin(), row.end(), "SI00041"), row.end()) << ::testing::PrintToString(row);
    ui.press("?EXIT");
}

TEST_P(InvoiceList, AnEmptyListLeavesOnlyInsertTheProcessesAndExit) {
    headless::Ui ui;
    open_list(ui);
    ASSERT_TRUE(ui.rows("?LIST").empty());
    // These buttons act on the highlighted invoice, and an empty list has none.
    for (const char* use : {"?PREVIEW", "?APPROVE", "?PRINT", "?POST", "?PRINT2_", "?VOID", "?CHANGETRNO",
                            "?PRINTTAX", "?PRINTCOPY"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    // Inserting and the three processes need no highlighted row, so they stay available.
    for (const char* use : {"?INSERT", "?CREATEINV", "?CREATETAXINV", "?CREATEBATCHTAXINV", "?EXIT"})
        EXPECT_FALSE(ui.control(use).disabled) << use;
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

TEST_P(InvoiceList, DetailApprovalsAloneBlockVoidRenumberAndPost) {
    long sys = add({});
    // BOB has approved and ANN has not, so the approval is under way but not complete.
    approver(sys, 1, "BOB", 1);
    approver(sys, 2, "ANN", 0);
    // The header's flag is set to 0 after the approvers are stored. What disables the three
    // buttons is then the approval row and not the header.
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 0 WHERE Sys = ?", {sys});
    headless::Ui ui;
    open_list(ui);
    for (const char* use : {"?VOID", "?CHANGETRNO", "?POST"}) EXPECT_TRUE(ui.control(use).disabled) << use;
    ui.press("?EXIT");
}

TEST_P(InvoiceList, VoidingAsksByTaxNumberAndStopsOnTheShipment) {
    // The defaults describe a void that leaves the shipment alone and stamps ANN; cases that
    // refuse or skip the stamp give "" for changed_by.
    struct Case {
        const char* name;
        int same_inv;        // AR_VoidSameInv
        int shipment;        // 0 none, 1 unposted same-number, 2 posted same-number, 3 posted POS, 4 dropship
        const char* tax_no;  // "" none
        int load_sheet = 0;
        const char* message;  // the first message
        rt::Button answer;
        int void_after;
        int shipment_void_after = 0;
        const char* changed_by = "ANN";
    };
    const char* kPlain = "Are you sure you want to void this record ?|Voided records can not be restored.";
    const char* kTax = "Void Sales Invoice automatically Void Tax Invoice No. Do you want to continue?";
    // With the setting off, even a posted shipment of the same number doesn't stop the void, but a
    // posted point-of-sale one does. The tax-numbered case has the setting on and an unposted
    // shipment, yet the shipment stays and Changed_by is not stamped.
    const Case cases[] = {
        {"plain, yes", 0, 0, "", 0, kPlain, rt::Button::Yes, 1},
        {"plain, no", 0, 0, "", 0, kPlain, rt::Button::No, 0, 0, ""},
        {"same number ignored by the setting", 0, 2, "", 0, kPlain, rt::Button::Yes, 1},
        {"same number voids the shipment", 1, 1, "", 0, kPlain, rt::Button::Yes, 1, 1},
        {"same number posted", 1, 2, "", 0,
         "Error: Cannot void invoice from shipment with same invoice#, because shipment had been posted",
         rt::Button::Ok, 0, 0, ""},
        {"same number on a load sheet", 1, 1, "", 1,
         "Error: Cannot void invoice from shipment with same invoice#, because shipment already on load "
         "sheet",
         rt::Button::Ok, 0, 0, ""},
        {"point of sale posted", 0, 3, "", 0, "Error: Cannot void invoice!|Shipment has been posted",
         rt::Button::Ok, 0, 0, ""},
        {"drop shipment receiving posted", 1, 4, "", 0,
         "Error: Cannot void invoice from dropshipment with same invoice#, because receiving had been posted",
         rt::Button::Ok, 0, 0, ""},
        {"tax numbered sets only the flag", 1, 1, "010.000-24.00000001", 0, kTax, rt::Button::Yes, 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Load sheet lines go before their sheet and invoice lines before their header.
        for (const char* t :
             {"INLOADSHEETDTL", "INLOADSHEET", "INTRANSHDR", "QZTRTYPE", "RPTRANSDTL", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        config("AR_VoidSameInv", std::to_string(c.same_inv));
        long sys = add({.tax_no = c.tax_no});
        // Emptied first, so that a stamp found afterwards must have been written by the void.
        sql("UPDATE DBA.RPTRANSHDR SET Changed_by = '' WHERE Sys = ?", {sys});
        // The shipment's type says that it shares the invoice's number, and the drop-shipment
        // switch is on for case 4 alone.
        sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, TransCode, SameInvoiceNo_, "
            "UseDropshipment) "
            "VALUES ('SH', 'HQ', 'Shipment', 3, 1, ?)",
            {c.shipment == 4 ? 1 : 0});
        // The shipment has SI00001 both as its own number and as its invoice number. It is posted
        // in cases 2 and 3 and a point-of-sale one in case 3; in case 4 it is itself unposted.
        if (c.shipment)
            sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TransCode, InvoiceNo, TRType, Posted, POS_, "
                "Void_, "
                "OrderNo) VALUES ('HQ', 1, 'SI00001', 3, 'SI00001', 'SH', ?, ?, 0, 'SO1')",
                {c.shipment == 2 || c.shipment == 3 ? 1 : 0, c.shipment == 3 ? 1 : 0});
        // The receiving has a number of its own and is tied to the shipment by the order SO1. Its
        // posting is what blocks the void in this case.
        if (c.shipment == 4)
            sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TransCode, InvoiceNo, TRType, Posted, POS_, "
                "Void_, "
                "OrderNo) VALUES ('HQ', 2, 'RC00001', 1, '', 'RC', 1, 0, 0, 'SO1')");
        // The sheet's line refers to the shipment by number, which is how the void finds it
        // already loaded.
        if (c.load_sheet) {
            sql("INSERT INTO DBA.INLOADSHEET (SiteID, Sys, LoadNo, Void_, Status) VALUES ('HQ', 1, 'L1', 0, "
                "1)");
            sql("INSERT INTO DBA.INLOADSHEETDTL (SiteID, Sys, LineNo, ShipmentNo) VALUES ('HQ', 1, 1, "
                "'SI00001')");
        }
        headless::Ui ui;
        open_list(ui);
        ui.press("?VOID");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.message);
        ui.answer(c.answer);
        // One answer settles it: neither a second question nor an error may follow.
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        // The count helper returns the number the query selects, here the flag itself and not a
        // count of rows.
        EXPECT_EQ(count("SELECT Void_ FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), c.void_after);
        EXPECT_EQ(text("SELECT Changed_by FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), c.changed_by);
        if (c.shipment) {
            // Checks the shipment with Sys 1; the receiving of case 4 is Sys 2 and is left out.
            EXPECT_EQ(count("SELECT Void_ FROM DBA.INTRANSHDR WHERE Sys = 1"), c.shipment_void_after);
        }
        ui.press("?EXIT");
    }
}

// Another user approves the invoice while the tax question is open: the
// void must not go through.
TEST_P(InvoiceList, ATaxNumberedInvoiceApprovedMeanwhileIsNotVoided) {
    long sys = add({.tax_no = "010.000-24.00000001"});
    headless::Ui ui;
    open_list(ui);
    ui.press("?VOID");
    ASSERT_TRUE(ui.has_message());
    // The list read the row while it was unapproved, so the answer has to be checked against the
    // stored row for the void to stop.
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Sys = ?", {sys});
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(count("SELECT Void_ FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
    ui.press("?EXIT");
}

TEST_P(InvoiceList, PostingRefusesAnUnpostedShipmentAndAMissingClosingRate) {
    // The account is created before the entity refers to it.
    sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc) VALUES (9900, 'ERR', 'TRADING', 'System "
        "error')");
    sql("UPDATE DBA.QZENTITY SET SysErrorAccount = 9900");
    // Approved, because ?POST is disabled otherwise and the checks behind it would not run.
    long sys = add({.approved = 1});
    // Ties the invoice's line to the shipment inserted next, which is not yet posted.
    sql("UPDATE DBA.RPTRANSDTL SET ShipmentTRNo = 'SH0001' WHERE Sys = ?", {sys});
    sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TransCode, InvoiceNo, Posted) VALUES ('HQ', 1, "
        "'SH0001', 3, "
        "'SI00001', 0)");
    {
        headless::Ui ui;
        open_list(ui);
        ASSERT_FALSE(ui.control("?POST").disabled);
        ui.press("?POST");
        ASSERT_TRUE(ui.has_message());
        // The two checks have an order: if the closing rate is reported first, the rate is
        // supplied and the posting tried again, so the shipment's message can be reached.
        if (ui.message().text == "There is no closing rate in previous period.") {
            // The fixture's February has no closing rate: that check comes first.
            ui.answer(rt::Button::Ok);
            sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 1 WHERE PeriodID = 23");
            ui.press("?POST");
            ASSERT_TRUE(ui.has_message());
        }
        EXPECT_EQ(ui.message().text, "IN Shipment or Sales Return must be posted first");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(count("SELECT Posted FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
        ui.press("?EXIT");
    }
    // Now the reverse: the shipment is posted and the rate removed, so the closing rate is the one
    // thing left to refuse.
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 23");
    sql("UPDATE DBA.INTRANSHDR SET Posted = 1");
    headless::Ui ui;
    open_list(ui);
    ui.press("?POST");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "There is no closing rate in previous period.");
    ui.answer(rt::Button::Ok);
    ui.press("?EXIT");
}

TEST_P(InvoiceList, ADeleteStampsTheLoginAndACompletedOneWritesTheEditLog) {
    // The apostrophe in the number has to pass through the delete and the log unchanged.
    add({.no = "O'K-1"});
    {
        headless::Ui ui;
        open_list(ui);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::No);
        ui.press("?EXIT");
    }
    // The stamp stays on a delete that was not done.
    EXPECT_EQ(text("SELECT Changed_by FROM DBA.RPTRANSHDR"), "ANN");
    // The log is written for a completed delete, so answering No must leave it empty although the
    // stamp was made.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEDITDELETELOG"), 0);
    headless::Ui ui;
    open_list(ui);
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Yes);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
    // The columns are joined into one text, so a single comparison covers them all and names the
    // wrong one on failure; the number is cast to text for the joining.
    EXPECT_EQ(
        text("SELECT App || '|' || CAST(TransCode AS VARCHAR(3)) || '|' || TrType || '|' || TrNo || '|' || "
             "LoginID FROM DBA.QZEDITDELETELOG"),
        "RP|3|SI|O'K-1|ANN");
    ui.press("?EXIT");
}

// The first Delete deletes, whoever changed the invoice last.
TEST_P(InvoiceList, TheFirstDeleteDeletesAnInvoiceLastChangedBySomeoneElse) {
    // The delete stamps the login into Changed_by beforehand. Each starting value makes that stamp
    // a real change to the stored row, down to ann against ANN, and the delete must still succeed
    // on the first try.
    const std::pair<const char*, rt::Value> cases[] = {
        {"NULL", rt::Value()},
        {"empty", rt::Value::from_text("")},
        {"another login", rt::Value::from_text("BOB")},
        {"the login in another case", rt::Value::from_text("ann")},
    };
    for (const auto& [name, changed_by] : cases) {
        SCOPED_TRACE(name);
        long sys = add({.no = "SI00009"});
        sql("UPDATE DBA.RPTRANSHDR SET Changed_by = ? WHERE Sys = ?", {changed_by, sys});
        headless::Ui ui;
        open_list(ui);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Yes);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
        // The invoice's lines must go with it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL"), 0);
        // Answers an unexpected message so that ?EXIT can still close the list after a failed
        // case.
        if (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.press("?EXIT");
        // Removes what a failed case left, since the next one stores the same number again.
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
    }
}

// The Print button holds 12 bytes of its caption, cut between characters.
TEST_P(InvoiceList, APrintCaptionIsCutAtAWholeCharacter) {
    // "Facture n", the two-byte sign and the 1 make 9 + 2 + 1 = 12 bytes and fit. "Rechnungsdr"
    // has 11, so a two-byte character would end at 13 and is dropped whole. The literals are split
    // after the escapes because a following 1 or c would be read as another hex digit.
    const std::pair<const char*, const char*> cases[] = {
        {"Facture n\xC2\xB0"
         "1",
         "Facture n\xC2\xB0"
         "1"},  // 12 bytes: whole
        {"Rechnungsdr\xC3\xBC"
         "ck",
         "Rechnungsdr"},  // the two-byte character would pass the 12th byte
        {"Print Invoice", "Print Invoic"},
    };
    for (const auto& [caption, shown] : cases) {
        SCOPED_TRACE(shown);
        // Changed before the list opens, as the caption is expected on the button right away.
        sql("UPDATE DBA.QZ_PRINTBUTTONREPORTFILE SET Caption = ? WHERE ReportID = '1500001'", {caption});
        headless::Ui ui;
        open_list(ui);
        EXPECT_EQ(ui.control("?PRINT").text, shown);
        ui.press("?EXIT");
    }
}

TEST_P(InvoiceList, PrintsByButtonWithTheirPermissionsAndTaxValues) {
    // The last day of 2006 gives OldNew as 1; the end of the test moves the date one day on, to
    // the first of 2007, and expects 0.
    long sys = add({.tax_date = rt::make_date(2006, 12, 31), .tax_no = "010.000-24.00000001"});
    // The number of copies expected from ?PRINTCOPY further down.
    config("NumberOfCopy_Tax", "3");
    // TAXB is stored before TAXA, yet TAXA is expected, so the choice must not depend on the order
    // of insertion.
    sql("INSERT INTO DBA.QZTAXINVOICESET (TRType, EntityID, BranchCode) VALUES ('SI', 'TAXB', '0')");
    sql("INSERT INTO DBA.QZTAXINVOICESET (TRType, EntityID, BranchCode) VALUES ('SI', 'TAXA', '0')");
    // The parameter's value is an expression naming a value of the list, which makes the chosen
    // entity visible in the document's parameters.
    sql("INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, ParamValue) "
        "VALUES "
        "('1500006', 'Entity', 'Text', 'E', 'Loc:Entity')");
    sql("INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, ParamValue) "
        "VALUES "
        "('1500006', 'OldNew', 'Text', 'E', 'Loc:OldNew')");
    // The same report id with an R added holds the reprint variant; its caption appears on ?PRINT
    // once the invoice has been printed.
    sql("INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption, Permission) VALUES "
        "('1500001R', "
        "'ar_document.report', 'Reprint', 1)");
    headless::Ui ui;
    open_list(ui);
    ASSERT_EQ(ui.rows("?LIST").size(), 1u);
    // Captions the list switches are kept to 12 characters, the others whole.
    EXPECT_EQ(ui.control("?PRINT").text, "Caption 1500");
    EXPECT_EQ(ui.control("?PRINT2_").text, "Caption 1500002");
    EXPECT_EQ(ui.control("?PRINTTAX").text, "Caption 1500");
    ui.press("?PRINT");
    // Printing sets the flag, and the button changes its caption without the list being opened
    // again.
    EXPECT_EQ(count("SELECT Printed FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 1);
    EXPECT_EQ(ui.control("?PRINT").text, "Reprint");
    ui.press("?PRINTTAX");
    ui.press("?PRINTCOPY");
    const auto& docs = ui.documents();
    // The documents are counted from the end: the invoice, the tax invoice, then the copy, in the
    // order the buttons were pressed.
    ASSERT_GE(docs.size(), 3u);
    EXPECT_EQ(docs[docs.size() - 3].title, "AR Sales Invoice");
    const auto& tax = docs[docs.size() - 2];
    // Returns "(none)" for a missing parameter, so that it can be told from one passed empty.
    auto param = [](const rt::DocumentState& d, const char* name) {
        for (const auto& [n, v] : d.parameters)
            if (n == name) return v;
        return std::string("(none)");
    };
    EXPECT_EQ(param(tax, "Entity"), "TAXA");
    EXPECT_EQ(param(tax, "OldNew"), "1");
    const auto& copy = docs.back();
    // The copy goes straight to the printer, in the number the setting gives.
    EXPECT_TRUE(copy.direct);
    EXPECT_EQ(copy.copies, 3);
    ui.press("?EXIT");
    sql("UPDATE DBA.RPTRANSHDR SET TaxInvoiceDate = ? WHERE Sys = ?", {day(2007, 1, 1), sys});
    // A second list is opened because the first one read the invoice before its tax date was
    // changed.
    headless::Ui again;
    open_list(again);
    again.press("?PRINTTAX");
    ASSERT_FALSE(again.documents().empty());
    EXPECT_EQ(param(again.documents().back(), "OldNew"), "0");
    again.press("?EXIT");
}

// The invoice as it goes to the customer: the customer and the entity by
// name, its lines, and every amount whole however long it is.
TEST_P(InvoiceList, ThePrintedInvoiceNamesItsCustomerAndPrintsItsLinesAndAmountsWhole) {
    // The demo data supplies the customer and the entity whose names and address are looked for in
    // the print.
    suite::fill_report_demo(conn());
    // The net equals the line set below: 2 * 61,728,394,506.17 = 123,456,789,012.34, long enough
    // to test the width of the amount columns.
    long sys = add({.no = "SI00077"}, "123456789012.34");
    sql("UPDATE DBA.RPTRANSHDR SET EntityID = 'TRADING', Tax = 0 WHERE Sys = ?", {sys});
    sql("UPDATE DBA.RPTRANSDTL SET Qty = 2, UnitPrice = 61728394506.17, Taxable = 123456789012.34, TaxAmt = "
        "0, "
        "NetAmt = 123456789012.34 WHERE Sys = ?",
        {sys});
    headless::Ui ui;
    open_list(ui);
    ui.press("?PRINT");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_FALSE(ui.documents().empty());
    // Reads the text back from the finished PDF, so the check covers what is on the page and not
    // just the values passed to it.
    std::string text = reporttest::pdf_text(ui.documents().back().path);
    // Amounts are searched with their thousands separators, as printed; a cut or reformatted one
    // would not be found.
    for (const char* shown : {"Alder Office Supplies", "Harbour Road 1", "Harbour Trading", "SI00077", "2.00",
                              "61,728,394,506.17", "123,456,789,012.34", "Page 1 of 1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // A text may end cut at its column; an amount never does.
    EXPECT_FALSE(std::regex_search(text, std::regex("(^|[ \n])[-0-9.,]+\u2026"))) << text;
    ui.press("?EXIT");
}

TEST_P(InvoiceList, TheTaxEntityFollowsTheMultiEntityStartDate) {
    struct Case {
        rt::LONG date;
        const char* entity;
    };
    // The two dates are neighbours: up to 31 March 2013 the entity comes from the tax set, and
    // from 1 April 2013 it is the default named in the setting.
    const Case cases[] = {{rt::make_date(2013, 3, 31), "TAXA"}, {rt::make_date(2013, 4, 1), "TAXDEF"}};
    // Both settings stay the same throughout, so the date alone makes the difference.
    config("AR_MultiEntityTax", "1");
    config("AR_DefaultEntityTax", "TAXDEF");
    sql("INSERT INTO DBA.QZTAXINVOICESET (TRType, EntityID, BranchCode) VALUES ('SI', 'TAXA', '0')");
    sql("INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, ParamValue) "
        "VALUES "
        "('1500006', 'Entity', 'Text', 'E', 'Loc:Entity')");
    long sys = add({.tax_no = "010.000-24.00000001"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        sql("UPDATE DBA.RPTRANSHDR SET TaxInvoiceDate = ? WHERE Sys = ?",
            {rt::Value::from_date(c.date), sys});
        headless::Ui ui;
        open_list(ui);
        ui.press("?PRINTTAX");
        ASSERT_FALSE(ui.documents().empty());
        // Stays empty when the document has no such parameter, and the comparison then fails.
        std::string got;
        for (const auto& [n, v] : ui.documents().back().parameters)
            if (n == "Entity") got = v;
        EXPECT_EQ(got, c.entity);
        ui.press("?EXIT");
    }
}

TEST_P(InvoiceList, ARightClickOnPrint2BatchPrintsWithItsNumberAndANetworkPath) {
    // An update followed by an insert for a missing row leaves the button with this file whether
    // or not it existed before. The C++ text stands for a path that begins with two backslashes.
    sql("UPDATE DBA.QZ_PRINTBUTTONREPORTFILE SET ReportFile = ? WHERE ReportID = '1510063'",
        {std::string("\\\\srv\\forms\\si2.rpt")});
    sql("INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption, Permission) SELECT "
        "'1510063', ?, "
        "'Batch 2', 1 WHERE NOT EXISTS (SELECT 1 FROM DBA.QZ_PRINTBUTTONREPORTFILE WHERE ReportID = "
        "'1510063')",
        {std::string("\\\\srv\\forms\\si2.rpt")});
    // Form sets are switched on in the ini file before the list opens.
    ASSERT_TRUE(rt::ini_put(".\\ar.ini", "Preserved", "Glo:ARUseFormSet", "1"));
    add({.no = "SI00042"});
    headless::Ui ui;
    open_list(ui);
    ui.right_click("?PRINT2_");
    // Another caption shows that the right click opened the batch window in front of the list.
    EXPECT_NE(ui.caption(), "AR Sales Invoice");
    // The window takes over the highlighted invoice's number as the start of its range.
    EXPECT_EQ(std::string(rt::clip(ui.control("?FROMNO").value)), "SI00042");
    ui.press("?CANCELBUTTON");
    ui.press("?EXIT");
}

TEST_P(InvoiceList, ASequentialSetHoldsBackTheSecondApproverOrGroup) {
    struct Case {
        const char* name;
        int group;  // the set's group switch
        int first_approved;
        const char* message;  // "" approves
        const char* title;
    };
    // BOB comes first and ANN second, by approver number or, in the last case, by group. Without
    // BOB's approval she is refused, with a different text and title for a group than for a user.
    const Case cases[] = {
        {"approver 2 before 1", 0, 0, "Access denied !|Another user must approve first.", "Error"},
        {"approver 2 after 1", 0, 1, "", ""},
        {"group 2 before group 1", 1, 0, "Access denied !|Another group must approve first.", "Warning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"RPPMTSCH", "RPTRHDRAPPROVAL", "QZAPPROVALSETDTL", "RPTRANSDTL", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        // The set is sequential and has the key 1, to which the approval rows below refer through
        // DetailPK.
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) "
            "VALUES (1, 'AR1', 0, 1, 0, 0, ?)",
            {c.group});
        long sys = add({});
        schedule(sys, "100");
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved, "
            "DetailPK) "
            "VALUES ('HQ', ?, 1, 1, 'BOB', ?, 1), ('HQ', ?, 2, ?, 'ANN', 0, 1)",
            {sys, c.first_approved, sys, c.group ? 2 : 1});
        headless::Ui ui;
        open_list(ui);
        // The button is on even when it isn't ANN's turn; the order is checked on the press.
        ASSERT_FALSE(ui.control("?APPROVE").disabled);
        ui.press("?APPROVE");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, c.title);
            ui.answer(rt::Button::Ok);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        // Reads ANN's own row, as BOB's may already be approved from the start.
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE ApproverNo = 2"), *c.message ? 0 : 1);
        ui.press("?EXIT");
    }
}

// What the batch print is told: the kind, the form set of the button, the
// file with one more backslash before a network path, and the batch report id.
TEST_P(InvoiceList, ARightClickOnPrint2TellsTheBatchPrintItsKindFormFileAndReport) {
    // Deleted and inserted anew, so the file and caption are known whatever was stored before.
    sql("DELETE FROM DBA.QZ_PRINTBUTTONREPORTFILE WHERE ReportID = '1510063'");
    sql("INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption, Permission) VALUES "
        "('1510063', ?, 'Batch 2', 1)",
        {std::string("\\\\srv\\forms\\si2.rpt")});
    ASSERT_TRUE(rt::ini_put(".\\ar.ini", "Preserved", "Glo:ARUseFormSet", "1"));
    add({.no = "SI00042"});
    std::vector<std::string> told;
    // Takes the place of the real procedure and records four of its arguments by position, so at
    // least 16 must be passed. They are copied as text, because they are looked at after the call
    // has ended.
    suite::dbproc::define("RP_BatchPrint", [&told](db::Connection&, std::span<const rt::Value> args) {
        for (size_t k : {7u, 13u, 14u, 15u}) told.push_back(args[k].as_text());
        return suite::dbproc::Reply{};
    });
    headless::Ui ui;
    open_list(ui);
    ui.right_click("?PRINT2_");
    EXPECT_EQ(ui.caption(), "AR Batch Print2 Sales Invoice");
    ui.press("?OKBUTTON");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    // The real procedure is registered again before the first assertion that could end the test.
    // Otherwise the recorder, which refers to the local `told`, could stay registered after that
    // list is gone.
    suite::dbproc::register_RP_BatchPrint();
    // Four entries mean that the procedure was called exactly once.
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0], "3");
    EXPECT_EQ(told[1], "42");
    // The stored path begins with two backslashes and is passed on with three; the rest is
    // unchanged.
    EXPECT_EQ(told[2], "\\\\\\srv\\forms\\si2.rpt");
    EXPECT_EQ(told[3], "1510063");
    // The batch window may have closed itself after ?OKBUTTON, so it is cancelled only if it is
    // still in front.
    if (ui.caption() != "AR Sales Invoice") ui.press("?CANCELBUTTON");
    ui.press("?EXIT");
}

TEST_P(InvoiceList, ChangeNoRenamesTheHighlightedInvoice) {
    add({});
    // In capitals, as another form of the group name that shows the button.
    login().CurrentUserGroup = "CHANGENO";
    headless::Ui ui;
    open_list(ui);
    ASSERT_FALSE(ui.control("?CHANGETRNO").hidden);
    ui.press("?CHANGETRNO");
    ASSERT_EQ(ui.caption(), "Change No");
    ui.type("?LOC:NewTrNo", "SI09999");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.caption(), "AR Sales Invoice");
    // The new number must be in the database and, without opening the list again, in its row.
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR"), "SI09999");
    ASSERT_EQ(ui.rows("?LIST").size(), 1u);
    // Index 7 is the eighth column; a change in the list's column order has to be followed here.
    EXPECT_EQ(ui.rows("?LIST")[0][7], "SI09999");
    ui.press("?EXIT");
}

TEST_P(InvoiceList, TheProcessButtonsOpenTheirWindows) {
    struct Case {
        const char *use, *caption, *close;
    };
    // The windows close by different controls, so each case names its own.
    const Case cases[] = {{"?CREATEINV", "Invoicing Process", "?EXIT"},
                          {"?CREATETAXINV", "Tax Process", "?Cancel"},
                          {"?CREATEBATCHTAXINV", "Batch Tax Invoice No", "?EXIT"}};
    // No invoice is stored: the process buttons work on an empty list.
    headless::Ui ui;
    open_list(ui);
    for (auto [use, caption, close] : cases) {
        SCOPED_TRACE(use);
        ui.press(use);
        EXPECT_EQ(ui.caption(), caption);
        ui.press(close);
        // The list must be in front again before the next button can be pressed.
        EXPECT_EQ(ui.caption(), "AR Sales Invoice");
    }
    ui.press("?EXIT");
}

DEBKO_INSTANTIATE_ENGINES(InvoiceList);

}  // namespace
