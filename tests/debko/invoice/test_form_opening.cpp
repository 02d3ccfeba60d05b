// The invoice form opening: titles by request, the viewer of the outstanding
// history that writes nothing, the locks of an existing invoice, the rights
// (Restrict items the other way round, level 3 never restricted, the date of
// a new invoice), a default type the login may not use, a login without
// "Access", and the refused deletes.
#include <gtest/gtest.h>

#include "db/database_clock.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

// The tests drive the form through a headless UI and then look at the tables, so what is checked
// is both what the controls show and what the form wrote. The fixture adds only row(), a snapshot
// taken before a session and compared after it.
class InvoiceOpening : public invoice_test::InvoiceTest {
  protected:
    // Every column of the header that a form could write, as one text.
    static std::string row(long sys) {
        // The seven columns are joined in SQL so that one string comparison covers them all.
        // Changed_by and TaxInvoiceNo go through COALESCE because joining a NULL would make the
        // whole text NULL and hide the other columns. The query is bound to site HQ, so it finds
        // an invoice of that site only.
        return text(
            "SELECT TrNo || '|' || CustID || '|' || TaxCalc || '|' || CAST(Void_ AS VARCHAR(3)) || '|' || "
            "CAST(Approved AS VARCHAR(3)) || '|' || COALESCE(Changed_by, '') || '|' || "
            "COALESCE(TaxInvoiceNo, '') FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?",
            {sys});
    }
};

TEST_P(InvoiceOpening, TheTitleTellsTheRequest) {
    long sys = add_invoice({});
    struct Case {
        rt::BYTE request;
        const char* title;
    };
    // Each request gets its own Ui and is cancelled to the end before the next one opens, so no
    // case inherits a window from the one before.
    for (const Case& c : {Case{suite::InsertRecord, "Invoice - Record Will Be Added"},
                          Case{suite::ChangeRecord, "Invoice - Record Will Be Changed"},
                          Case{suite::ViewRecord, "View Record"}}) {
        headless::Ui ui;
        open(ui, c.request, sys);
        EXPECT_EQ(ui.caption(), c.title);
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(InvoiceOpening, OpenedToViewOKOnlyCloses) {
    long sys = add_invoice({});
    // Taken before the form opens, so that a write during the opening counts as well as one made
    // by OK.
    std::string before = row(sys);
    headless::Ui ui;
    open(ui, suite::ViewRecord, sys);
    EXPECT_TRUE(ui.control("?APPROVE").disabled);
    ui.press("?CALLLOOKUP");  // a view opens no picker
    // The one window is the form itself; a picker would make it two.
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(row(sys), before);
}

TEST_P(InvoiceOpening, FromTheOutstandingHistoryTheInvoiceIsShownLockedAndNothingIsWritten) {
    long sys = add_invoice({});
    std::string before = row(sys);
    headless::Ui ui;
    // The request is still ChangeRecord and only the extra argument makes the session read-only.
    // That is why the title below speaks of a change while the fields are locked.
    open(ui, suite::ChangeRecord, sys, /*read_only=*/1);
    EXPECT_EQ(ui.caption(), "Invoice - Record Will Be Changed");
    EXPECT_TRUE(ui.control("?OK").disabled);
    for (const char* use : {"?RPT:TRDATE", "?RPT:CUSTID", "?CALLLOOKUP", "?RPT:CURRENCYID", "?RPT:STRING1",
                            "?RPT:DATE1", "?RPT:TAXCALC", "?RPT:TRMANUALREF"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    EXPECT_FALSE(ui.control("?CHANGE").disabled) << "the lines can be looked at";
    // refused() is used where a press is expected to fail: it hands back the error text for
    // comparison. OK has to be unusable here, so Cancel is the way out.
    EXPECT_EQ(ui.refused().press("?OK").error, "?OK is disabled");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(row(sys), before);
    // row() already holds Void_, but it only proves that nothing changed. This states the value
    // itself: the invoice is not void.
    EXPECT_EQ(text("SELECT CAST(Void_ AS VARCHAR(3)) FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "0");
}

TEST_P(InvoiceOpening, ALockedInvoiceKeepsItsHeaderButShowsItsLines) {
    // The state that should lock the invoice comes from row, the header as inserted, or from more,
    // which runs afterwards with the new Sys and changes other tables. locked is the expected
    // result.
    struct Case {
        const char* name;
        InvoiceRow row;
        std::function<void(long)> more;
        bool locked;
    };
    // Only the first case expects an open header. The other four each give a single reason for the
    // lock, so a failure names the reason that was lost.
    const Case cases[] = {
        {"open", {}, [](long) {}, false},
        {"approved", {.approved = 1}, [](long) {}, true},
        {"approvals given",
         {},
         [](long sys) {
             // The header row is the same as in the open case; one approver's given approval is
             // enough to lock it.
             sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) "
                 "VALUES "
                 "('HQ', ?, 1, 'ANN', 1, 0)",
                 {sys});
         },
         true},
        {"void", {.void_ = 1}, [](long) {}, true},
        {"closed period",
         {},
         [](long) { sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 24"); },
         true},
    };
    for (const auto& c : cases) {
        // Invoices are cleared and all periods reopened before each case, so the case that closes
        // a period cannot lock another one, whatever order they stand in.
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 0");
        long sys = add_invoice(c.row);
        // Needs the Sys that add_invoice returned, and must run before the form opens so that the
        // opening meets the changed state.
        c.more(sys);
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        // Comparing with c.locked checks both directions: the fields are disabled on a locked
        // invoice and enabled on the open one.
        for (const char* use : {"?RPT:TRDATE", "?RPT:CUSTID", "?CALLLOOKUP", "?RPT:SALESREPID", "?RPT:TOP_ID",
                                "?RPT:TAXCALC", "?RPT:CUSTTAXTO", "?RPT:TRMANUALREF2", "?RPT:COLLECTIONDATE"})
            EXPECT_EQ(ui.control(use).disabled, c.locked) << c.name << " " << use;
        EXPECT_FALSE(ui.control("?LIST").disabled) << c.name;
        // The list and the Change button stay usable in every case, so the lines can still be
        // looked at; only Insert follows the lock.
        EXPECT_FALSE(ui.control("?CHANGE").disabled) << c.name;
        EXPECT_EQ(ui.control("?INSERT").disabled, c.locked) << c.name;
        ui.press("?Cancel");
    }
}

TEST_P(InvoiceOpening, RestrictItemsRestrictWhenHeldButNeverAtLevelThree) {
    // restricts names the items granted to the login, and the four flags say what must remain
    // usable in the form. These items work in reverse: holding one takes something away.
    struct Case {
        const char* login;
        int level;
        std::vector<const char*> restricts;
        bool other_ref_writable, collection_writable, terms_enabled, save_group_shown;
    };
    // LEV3 holds all five items and still expects everything usable, which shows the level
    // outweighing them. At level 1, LEV1 loses only the other reference, PLAIN holds none and
    // loses nothing, and TERMS loses the three things its three items cover.
    const Case cases[] = {
        {"LEV3",
         3,
         {"Restrict TOP", "Restrict SaveTaxNo", "Restrict OtherRef", "Restrict Coll Date",
          "RestrictTaxStatus"},
         true,
         true,
         true,
         true},
        {"LEV1", 1, {"Restrict OtherRef"}, false, true, true, true},
        {"PLAIN", 1, {}, true, true, true, true},
        {"TERMS", 1, {"Restrict TOP", "Restrict SaveTaxNo", "Restrict Coll Date"}, true, false, false, false},
    };
    config("AR_CollectionDate4Inv", "1");
    long sys = add_invoice({});
    for (const auto& c : cases) {
        add_login(c.login, c.level);
        suite::rights::Store store;
        // The order of the three steps matters: grant everything, withdraw the five Restrict
        // items, then give back those of the case. PLAIN thus ends with none of the five, LEV1
        // with one, and ordinary rights are never the reason that a field is locked.
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user(c.login)));
        for (const char* item : {"Restrict TOP", "Restrict SaveTaxNo", "Restrict OtherRef",
                                 "Restrict Coll Date", "RestrictTaxStatus"})
            withdraw(c.login, item);
        for (const char* item : c.restricts)
            ASSERT_TRUE(store.grant(suite::rights::Grantee::user(c.login), "fARInvoice", std::string(item)));
        // The login is switched before the opening, so the form is opened under the rights just
        // set up.
        context_->CurrentLogin = c.login;
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        // A restriction shows in different ways: the other reference becomes read-only and is also
        // skipped, the collection date becomes read-only, the terms are disabled and the tax
        // number group is hidden. Each line therefore tests another property.
        EXPECT_EQ(!ui.control("?RPT:TRMANUALREF2").readonly, c.other_ref_writable) << c.login;
        EXPECT_EQ(ui.control("?RPT:TRMANUALREF2").skip, !c.other_ref_writable) << c.login;
        EXPECT_EQ(!ui.control("?RPT:COLLECTIONDATE").readonly, c.collection_writable) << c.login;
        EXPECT_EQ(!ui.control("?RPT:TOP_ID").disabled, c.terms_enabled) << c.login;
        EXPECT_EQ(!ui.control("?GROUPREMOVETAXNO").hidden, c.save_group_shown) << c.login;
        if (!c.other_ref_writable) {
            // Checks that typing is really turned away, not just that the property is set.
            EXPECT_EQ(ui.refused().type("?RPT:TRMANUALREF2", "X").error, "?RPT:TRMANUALREF2 is read-only");
        }
        ui.press("?Cancel");
    }
}

// A new invoice is dated by the database server's clock, not the program's,
// whether or not the server's date is enforced.
TEST_P(InvoiceOpening, ANewInvoiceTakesTheDatabasesDate) {
    // The two clocks are 90 minutes apart but on either side of midnight: the program has 14 March
    // 23:00, the database 15 March 00:30. A form that used the program's clock would show
    // 14-03-2024 and fail.
    rt::Clock::set_for_test(rt::make_date(2024, 3, 14), rt::make_time(23, 0, 0));
    db::pin_database_clock_for_test(conn(), rt::make_date(2024, 3, 15), rt::make_time(0, 30, 0));
    for (const char* enforce : {"0", "1"}) {
        config("AR_ENFORCE_SERVER_DATE", enforce);
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        EXPECT_EQ(ui.control("?RPT:TRDATE").value, "15-03-2024") << "enforced " << enforce;
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Yes);
    }
}

TEST_P(InvoiceOpening,
       WithoutTheDateRightOnlyANewInvoicesDateMayChangeAndOnlyWhileTheServerDateIsNotEnforced) {
    long sys = add_invoice({});
    withdraw("ANN", "TrDate");
    struct Case {
        rt::BYTE request;
        const char* enforce;
        bool writable;
    };
    // Of the four combinations only an insert with the server date not enforced leaves the date
    // writable. For a change the setting makes no difference.
    for (const Case& c : {Case{suite::InsertRecord, "0", true}, Case{suite::InsertRecord, "1", false},
                          Case{suite::ChangeRecord, "0", false}, Case{suite::ChangeRecord, "1", false}}) {
        config("AR_ENFORCE_SERVER_DATE", c.enforce);
        headless::Ui ui;
        open(ui, c.request, sys);
        EXPECT_EQ(!ui.control("?RPT:TRDATE").readonly, c.writable)
            << (c.request == suite::InsertRecord ? "insert" : "change") << ", enforced " << c.enforce;
        if (c.writable) {
            // Typing raises events on the form, which could set the locks anew; the field must
            // still be writable afterwards.
            ui.type("?RPT:TRDATE", "20-03-2024");
            EXPECT_EQ(ui.control("?RPT:TRDATE").readonly, false) << "after an event too";
        }
        ui.press("?Cancel");
    }
}

TEST_P(InvoiceOpening, ANewInvoiceOfADefaultTypeTheLoginMayNotUseStaysClosedUntilATypeIsChosen) {
    // The type is set as the session's default before the form opens. The form must not take it
    // over, so the type field below is expected empty.
    context_->DefaultJournalType = "XS";
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    EXPECT_EQ(ui.caption(), "Invoice - Record Will Be Added");
    EXPECT_EQ(ui.control("?LOC:TRTYPE").value, "");
    // Until a type is chosen the customer and the sales representative are read-only, while the
    // currency and OK are disabled.
    EXPECT_TRUE(ui.control("?RPT:CUSTID").readonly);
    EXPECT_TRUE(ui.control("?RPT:SALESREPID").readonly);
    EXPECT_TRUE(ui.control("?RPT:CURRENCYID").disabled);
    EXPECT_TRUE(ui.control("?OK").disabled);
    EXPECT_TRUE(ui.control("?INVDISC").disabled == false) << "the rights give Invoice Discount back";
    // Choosing a permitted type must release the fields without any message.
    ui.choose("?LOC:TRTYPE", "Sales Invoice");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_FALSE(ui.control("?RPT:CUSTID").readonly);
    EXPECT_FALSE(ui.control("?RPT:SALESREPID").readonly);
    EXPECT_FALSE(ui.control("?RPT:CURRENCYID").disabled);
    // OK is looked at only after a customer has been entered, so this checks type and customer
    // together, not the type alone.
    ui.type("?RPT:CUSTID", "C001");
    EXPECT_FALSE(ui.control("?OK").disabled);
    ui.press("?Cancel");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0) << "the cancelled insert's row is gone";
}

TEST_P(InvoiceOpening, WithoutAccessNoInvoiceIsStarted) {
    withdraw("ANN", "Access");
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ASSERT_TRUE(ui.has_message());
    // The refusal comes before any window opens. The procedure ends once the message has been
    // answered, so finished() is asked only after that.
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
}

TEST_P(InvoiceOpening, ADeleteIsRefusedForAnApprovedInvoiceFirstThenForOneWithATaxNumber) {
    // approvals adds a given approval in its own table, leaving the header as row describes it;
    // message is the full text expected.
    struct Case {
        const char* name;
        InvoiceRow row;
        bool approvals;
        const char* message;
    };
    // The first case meets both reasons for a refusal and expects the approval message, which pins
    // the order of the two checks.
    const Case cases[] = {
        {"approved and numbered",
         {.tax_no = "010.000-24.00000001", .approved = 1},
         false,
         "It cannot be deleted."},
        {"approvals given", {}, true, "It cannot be deleted."},
        {"a tax invoice number",
         {.tax_no = "010.000-24.00000001"},
         false,
         "Cannot delete Sales Invoice!|It already has Tax Invoice No."},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add_invoice(c.row);
        if (c.approvals)
            sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) "
                "VALUES "
                "('HQ', ?, 1, 'BEN', 1, 0)",
                {sys});
        headless::Ui ui;
        open(ui, suite::DeleteRecord, sys);
        ASSERT_TRUE(ui.has_message()) << c.name;
        EXPECT_EQ(ui.message().text, c.message) << c.name;
        EXPECT_EQ(ui.message().title, "Delete Sales Invoice") << c.name;
        EXPECT_EQ(ui.message().icon, "hand") << c.name;
        // The refusal stands in place of the form: there is a message but no window, and the
        // invoice is still in the table after the answer.
        EXPECT_EQ(ui.window_count(), 0) << c.name;
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 1) << c.name;
    }
    // Neither: the frame asks and deletes.
    sql("DELETE FROM DBA.RPTRANSHDR");
    long sys = add_invoice({});
    headless::Ui ui;
    open(ui, suite::DeleteRecord, sys);
    ASSERT_TRUE(ui.has_message());
    // Here the message is a question, and Yes carries out the delete, so the table ends up empty.
    ui.answer(rt::Button::Yes);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
}

TEST_P(InvoiceOpening, TheHistoryKeyRestoresAFieldAsTheFormLastSavedIt) {
    // A type with an approver, so the saved invoice stays open to changes.
    sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'SET' WHERE TrType = 'SI'");
    // The approval set has one step, starting at amount 0, with ANN as its approver.
    sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, Group_) "
        "VALUES (1, 'SET', 0, 0, 0, 0, 0)");
    sql("INSERT INTO DBA.QZAPPROVALSETUSER (DetailPK, ApproverNo, LoginID, GroupNo) VALUES (1, 1, 'ANN', 1)");
    long sys = add_invoice({});
    headless::Ui ui;
    // Two openings on the session's one thread, as from the invoice list.
    start(ui, [sys] {
        // Both openings run inside one start(), since the second must find what the first one
        // saved. The form takes its record and request from shared state, so each pass fetches the
        // invoice and sets the request just before the call.
        for (int i = 0; i < 2; ++i) {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
            suite::GLOBALREQUEST() = suite::ChangeRecord;
            debko::fARInvoice(0);
        }
    });
    ui.type("?RPT:TRMANUALREF", "first");
    ui.press("?OK");
    // OK ends the first opening and the loop begins the second. A message left standing would mean
    // that the next typing reaches the wrong opening, so the test stops here.
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ui.type("?RPT:TRMANUALREF", "second");
    // The key replaces the unsaved "second" with "first", the value from the last save.
    ui.key("?RPT:TRMANUALREF", rt::key::History);
    EXPECT_EQ(ui.control("?RPT:TRMANUALREF").value, "first");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

TEST_P(InvoiceOpening, TheListsShowTheRowsOfTheInvoiceAlone) {
    long sys = add_invoice({});
    // A second invoice with its own line, approver and remark, none of which may appear in the
    // lists of the first.
    long other = add_invoice({.no = "SI00002"});
    add_line("HQ", sys, 1);
    add_line("HQ", sys, 2, "SRV-ADV");
    add_line("HQ", other, 1);
    // Two approvers belong to the opened invoice, ANN who has approved and BEN who has not; CAL
    // belongs to the other invoice.
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo, "
        "ApprovedDate) "
        "VALUES ('HQ', ?, 1, 'ANN', 1, 0, ?), ('HQ', ?, 2, 'BEN', 0, 0, NULL), ('HQ', ?, 1, 'CAL', 0, 0, "
        "NULL)",
        {sys, day(2024, 3, 16), sys, other});
    // Only the first remark qualifies. The second has the same Sys but another App, the third the
    // same App but another Sys, so the list must filter on both.
    sql("INSERT INTO DBA.QZADDITIONALREMARKS (SiteID, Sys, App, Number, Remarks) VALUES ('HQ', ?, 'RP', 1, "
        "'Deliver by noon'), ('HQ', ?, 'IN', 1, 'Another module''s'), ('HQ', ?, 'RP', 1, 'Other invoice')",
        {sys, sys, other});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    auto lines = ui.rows("?LIST");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][1], "SRV-INSTALL");
    EXPECT_EQ(lines[1][1], "SRV-ADV");
    EXPECT_EQ(lines[0][4], "HR") << "the unit of the line's quantity";
    ui.tab("?SHEET1", 6);
    const auto& approvers = ui.control("?LIST:2").rows;
    ASSERT_EQ(approvers.size(), 2u);
    // A row may have no icons at all, so emptiness is tested before the first one is read. The
    // approved row carries the icon and the other must not.
    EXPECT_EQ(approvers[0].icons.empty() ? "" : approvers[0].icons[0], "~yes3.ico");
    EXPECT_EQ(approvers[1].icons.empty() ? "" : approvers[1].icons[0], "");
    EXPECT_EQ(approvers[1].cells[3], "BEN");
    ui.tab("?SHEET1", 5);
    auto remarks = ui.rows("?LIST:3");
    ASSERT_EQ(remarks.size(), 1u);
    EXPECT_EQ(remarks[0][1], "Deliver by noon");
    // The totals of the lines: their discounts and shares of the invoice discount, less rounding.
    EXPECT_EQ(ui.control("?VSUMRP:GROSSAMT")
                  .value.substr(ui.control("?VSUMRP:GROSSAMT").value.find_first_not_of(' ')),
              "200.00");
    EXPECT_EQ(ui.control("?VSUMRP:DISCRND")
                  .value.substr(ui.control("?VSUMRP:DISCRND").value.find_first_not_of(' ')),
              "12.00");
    ui.press("?Cancel");
}

// TEST_P bodies run only through an instantiation, so this line must stay for the tests above to
// run.
DEBKO_INSTANTIATE_ENGINES(InvoiceOpening);

}  // namespace
