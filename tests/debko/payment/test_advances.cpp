// Advances, on each engine: allocating them from the invoice line and from
// the customer advance list (button states, caps, the project question, the
// checks on OK and on delete, the journal call), the advance picker and the
// order and item pickers, the customer advance list, the rounding write-off
// and its settings, and the database's guard against over-allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "appframe/errors.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "debko/payment/payment_fixture.h"
#include "runtime/event.h"
#include "suite/dbproc/advance_allocation.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"

namespace {

using payment_test::column;
using payment_test::dec;
using payment_test::trimmed;

// One document to insert, with the fields the tests vary. trno, sys and taxable have no default
// and must be given; the other defaults describe an approved document of customer C001 for item
// DP. Designated initializers have to follow the declaration order, so the place of a new field
// matters to the callers.
struct Line {
    const char* trno;
    int sys;
    // Kept as text so that dec() gets the exact digits, and because line() reads a leading minus
    // sign as the mark of a deduction.
    const char* taxable;
    const char* date = "2024-03-01";
    const char* item = "DP";
    const char* currency = "USD";
    const char* entity = "A";
    int approved = 1;
    const char* project = "";
    const char* order = "";
    int period = 1;
    const char* customer = "C001";
};

// Holds the item groups, items, periods, batch and customer that the lists and forms work on, and
// gives the tests short ways to insert documents and to open either list. The helpers are static,
// so the lambdas handed to start() can call them without holding the fixture.
class Advances : public payment_test::PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        sql("INSERT INTO DBA.INGLGROUP (ID, X) VALUES ('ADV', 2), ('WO', 6), ('OTH', 1)");
        // DP and DP2 share the group ADV, so the picker test can tell a filter on the item from
        // one on the group.
        sql("INSERT INTO DBA.INITEM (ItemID, Description, GL_GroupID, ItemType, Blocked) VALUES "
            "('DP', 'Down payment', 'ADV', 3, 0), ('DP2', 'Other down payment', 'ADV', 3, 0), "
            "('WOI', 'Write-off', 'WO', 3, 0), ('SVC', 'Service', 'OTH', 3, 0)");
        // Three open periods, ending on the 28th of March, April and May. The month is p + 2, and
        // the literal 0 before it fits one-digit months only.
        for (int p = 1; p <= 3; ++p)
            sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, EndDate, ARStatus, GLClosed, "
                "ClosingRateID) "
                "VALUES (?, ?, ?, 0, 0, 7)",
                {p, "Period " + std::to_string(p), "2024-0" + std::to_string(p + 2) + "-28"});
        sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('B1', 'Batch')");
        // The allocation form refuses OK without a batch, so the tests that save depend on this
        // value.
        Glo::BatchID() = "B1";
        Glo::CurrentPeriod() = 1;
        customer("C001", "One");
    }

    // A document with one advance-item line (line 1) of the given taxable amount.
    static void line(const Line& l) {
        // A leading minus makes the document a deduction, and its header then goes in unapproved
        // whatever l.approved says, because an approved invoice has its list buttons disabled. So
        // "-1000" is stored with Approved 0, and "1000" with Approved 1 unless the test asks for
        // something else.
        const bool deduction = l.taxable[0] == '-';
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
            "PeriodID, "
            "XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_, ProjectID, TrManualRef) VALUES ('S1', "
            "?, ?, "
            "3, ?, ?, ?, ?, 1, ?, ?, 0, ?, ?, 0, ?, 'MR')",
            {l.sys, l.trno, l.customer, l.currency, l.entity, l.period, l.date, dec(l.taxable),
             dec(l.taxable), deduction ? 0 : l.approved, l.project});
        // The detail repeats the header's amount, as tax is 0. Tests that need another amount
        // later update this row alone.
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, ItemID, Taxable, NetAmt, OrderNo) VALUES "
            "('S1', ?, "
            "1, ?, ?, ?, ?)",
            {l.sys, l.item, dec(l.taxable), dec(l.taxable), l.order});
    }
    static void allocate(int sys, const char* advance, const char* amount, int from_movt,
                         const char* journal = "") {
        sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, JournalNo, "
            "DateAllocated, FromMovt) VALUES ('S1', ?, 1, ?, 1, ?, ?, '2024-03-01', ?)",
            {sys, advance, dec(amount), journal, from_movt});
    }
    // The deduction line of INV (sys 1) current in RPT and RPT4.
    static void current_deduction(int sys = 1) {
        // The key fields are set before each fetch, which finds its row by them.
        RPT.SiteID = "S1";
        RPT.Sys = sys;
        RPTRANSHDR.fetch("PK");
        RPT4.SiteID = "S1";
        RPT4.Sys = sys;
        RPT4.LineNo = 1;
        RPTRANSDTL.fetch("RPTransDtl");
    }
    static void document_list(headless::Ui& ui, int sys = 1) {
        // sys is captured by value because the list stays open, and this lambda with it, after the
        // helper has returned.
        start(ui, [sys] {
            current_deduction(sys);
            debko::TRPAdvAllocation();
        });
    }
    static void advance_list(headless::Ui& ui, int sys = 1) {
        start(ui, [sys] {
            // The advance side starts from the invoice's VARADVANCE row rather than from its
            // header and detail, and is told the line through the arguments of TDPtopay.
            VARADV.SiteID = "S1";
            VARADV.Sys = sys;
            VARADVANCE.fetch("FK_vARAdvance_REF_RPTransHdr");
            debko::TDPtopay("S1", sys, 1);
        });
    }
    static std::string shown(headless::Ui& ui, const char* use) { return trimmed(ui.control(use).value); }
    // True means disabled, in the order add, change, delete: {false, true, false} is a list where
    // change alone is blocked.
    static std::vector<bool> buttons(headless::Ui& ui) {
        return {ui.control("?INSERT").disabled, ui.control("?CHANGE").disabled,
                ui.control("?DELETE").disabled};
    }
};

// The state of the invoice and the origin of its rows decide the buttons together. Approval of the
// header or of the details, or a void invoice, blocks everything; so does a row made by the
// advance list. With rows of its own already there at opening, an open invoice still allows add
// and delete but no change.
TEST_P(Advances, TheInvoiceSideListOffersChangesOnlyOnItsOwnLinesOfAnOpenInvoice) {
    struct Case {
        const char* name;
        const char* setup;
        int from_movt;  // -1: no row
        std::vector<bool> disabled;
    } cases[] = {
        {"no rows, open invoice", "", -1, {false, false, false}},
        {"no rows, approved", "UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Sys = 1", -1, {true, true, true}},
        {"no rows, void", "UPDATE DBA.RPTRANSHDR SET Void_ = 1 WHERE Sys = 1", -1, {true, true, true}},
        {"no rows, details approved",
         "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) VALUES "
         "('S1', 1, "
         "1, 'X', 1, 0)",
         -1,
         {true, true, true}},
        {"only rows of the advance list", "", 1, {true, true, true}},
        {"own rows", "", 0, {false, true, false}},
        {"own rows, approved", "UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Sys = 1", 0, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts by emptying what the one before it left,
        // approvals included.
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPADVALLOCATION");
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        line({.trno = "INV", .sys = 1, .taxable = "-1000"});
        line({.trno = "ADV", .sys = 2, .taxable = "1000"});
        // The setup comes after the documents because its UPDATEs address the invoice of sys 1,
        // which must exist by then.
        if (c.setup[0]) sql(c.setup);
        if (c.from_movt >= 0) allocate(1, "ADV", "100", c.from_movt);
        headless::Ui ui;
        document_list(ui);
        EXPECT_EQ(buttons(ui), c.disabled);
        // This is the full amount of the line with its sign, not what is left of it: it reads the
        // same in the cases where 100 is already allocated.
        EXPECT_EQ(shown(ui, "?LOC:AllocationAmount"), "-1,000.00");
        // Gaining focus makes the list work out its buttons again, and that must not give back
        // what the invoice's state took away.
        ui.post_from_outside(rt::event::GainFocus);
        EXPECT_EQ(buttons(ui), c.disabled);
        ui.press("?EXIT");
    }
}

// The smaller of two limits wins. With 400 of the 1000 already taken the line accepts 600, so 700
// is cut to 600 although the advance has 800 open, and 500 passes unchanged. With nothing taken,
// an advance of 300 cuts 1000 to 300.
TEST_P(Advances, TheAmountIsCappedByWhatTheLineTakesAndTheAdvanceHasOpen) {
    struct Case {
        const char* name;
        const char* allocated;  // already on the line from another advance
        const char* advance;    // the advance's amount (its open amount)
        const char* entered;
        const char* kept;
    } cases[] = {
        {"above what the line takes", "400", "800", "700", "600.00"},
        {"within both", "400", "800", "500", "500.00"},
        {"above the advance's open amount", "0", "300", "1000", "300.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPADVALLOCATION");
        line({.trno = "INV", .sys = 1, .taxable = "-1000"});
        line({.trno = "ADV", .sys = 2, .taxable = c.advance});
        line({.trno = "OLD", .sys = 3, .taxable = "400"});
        // OLD is worth exactly 400, so the cases that allocate 400 use it up. In the third case it
        // stays open beside ADV, and the test counts on ADV being the first row of the picker.
        if (std::string(c.allocated) != "0") allocate(1, "OLD", c.allocated, 0);
        headless::Ui ui;
        document_list(ui);
        ui.press("?INSERT");
        // The lookup opens the picker over the form, and the double click carries the chosen
        // advance back into it. The caption is asserted first because the following steps would
        // otherwise act on the wrong window.
        ui.press("?LookupAdvance");
        ASSERT_EQ(ui.caption(), "Select A/R Advance");
        ui.double_click("?LIST", 1);
        ui.type("?RPA1:Amount", c.entered);
        // The cut happens on entry, so the field shows the amount that will be saved before OK is
        // pressed.
        EXPECT_EQ(shown(ui, "?RPA1:Amount"), c.kept);
        ui.press("?OK");
        EXPECT_EQ(count("RPADVALLOCATION", "AdvTrNo = 'ADV' AND FromMovt = 0 AND Amount = ?", {dec(c.kept)}),
                  1);
        ui.press("?EXIT");
    }
}

// When a row is changed, its own amount counts as available again. After 600 is saved the advance
// has 200 open and the line takes 400 more, yet the row may rise to 200 + 600 = 800, which is
// below the line's 400 + 600 = 1000. The entered 900 therefore becomes 800.
TEST_P(Advances, ARowAddedWhileTheListIsOpenCanBeChangedUpToItsOwnAmountMore) {
    line({.trno = "INV", .sys = 1, .taxable = "-1000"});
    line({.trno = "ADV", .sys = 2, .taxable = "800"});
    headless::Ui ui;
    document_list(ui);
    ui.press("?INSERT");
    ui.press("?LookupAdvance");
    ui.double_click("?LIST", 1);
    ui.type("?RPA1:Amount", "600");
    ui.press("?OK");
    // The remainder keeps the sign of the deduction: -1000 with 600 allocated leaves -400.
    EXPECT_EQ(shown(ui, "?LOC:Unallocated"), "-400.00");
    // Change is available here because the row was added during this opening; a list opened over
    // existing rows of its own starts with it disabled.
    EXPECT_FALSE(ui.control("?CHANGE").disabled);
    ui.pick_row("?LIST", 1);
    ui.press("?CHANGE");
    ui.type("?RPA1:Amount", "900");
    EXPECT_EQ(shown(ui, "?RPA1:Amount"), "800.00");
    ui.press("?OK");
    EXPECT_EQ(count("RPADVALLOCATION", "Amount = 800"), 1);
}

// Site, document, line and advance line are the same for both rows, so just the row number No_
// tells them apart. A change that found its row by the line pair could hit the wrong row or both.
TEST_P(Advances, OneAdvanceLinePaysTheSameLineInSeveralRowsEachChangedOnItsOwn) {
    line({.trno = "INV", .sys = 1, .taxable = "-1000"});
    line({.trno = "ADV", .sys = 2, .taxable = "800"});
    headless::Ui ui;
    document_list(ui);
    for (const char* amount : {"300", "200"}) {
        ui.press("?INSERT");
        ui.press("?LookupAdvance");
        ui.double_click("?LIST", 1);
        ui.type("?RPA1:Amount", amount);
        ui.press("?OK");
    }
    EXPECT_EQ(count("RPADVALLOCATION", "AdvTrNo = 'ADV' AND AdvLineNo = 1 AND Sys = 1 AND LineNo = 1"), 2);
    // A row saved through the form must have received a real number; two rows left at 0 could not
    // be told apart.
    EXPECT_EQ(count("RPADVALLOCATION", "No_ = 0"), 0);
    // The second row may grow by what the advance still has open (300), no more.
    ui.pick_row("?LIST", 2);
    ui.press("?CHANGE");
    ui.type("?RPA1:Amount", "900");
    // Of the advance's 800, 300 + 200 are used and 300 remain open, so the second row can reach
    // 200 + 300 = 500. The line would allow more, 200 + 500 = 700, so here the advance sets the
    // limit.
    EXPECT_EQ(shown(ui, "?RPA1:Amount"), "500.00");
    ui.press("?OK");
    // The first row must still hold its 300 after the second was changed.
    EXPECT_EQ(count("RPADVALLOCATION", "Amount = 300"), 1);
    EXPECT_EQ(count("RPADVALLOCATION", "Amount = 500"), 1);
    ui.press("?EXIT");
}

// Rebuilds the allocation table in a shape without No_, keyed by the line pair, and runs the
// schema upgrade over it. The rows already there must be numbered, a second row for an existing
// pair must be accepted, and the view must add up old and new rows.
TEST_P(Advances, ADatabaseKeyedByTheLinePairGetsItsRowsNumberedAndTakesRepeatedPairs) {
    const bool pg = conn().engine() == db::Engine::PostgreSQL;
    // PostgreSQL refuses to drop a table that views depend on unless CASCADE is given, and CASCADE
    // drops those views as well.
    sql(pg ? "DROP TABLE DBA.RPADVALLOCATION CASCADE" : "DROP TABLE DBA.RPADVALLOCATION");
    sql("CREATE TABLE DBA.RPADVALLOCATION (SiteID VARCHAR(10) NOT NULL, Sys INTEGER NOT NULL, LineNo INTEGER "
        "NOT NULL, AdvTrNo VARCHAR(15) NOT NULL, AdvLineNo INTEGER NOT NULL, Amount NUMERIC(19,4), JournalNo "
        "VARCHAR(15), DateAllocated DATE, FromMovt SMALLINT, PRIMARY KEY (SiteID, Sys, LineNo, AdvTrNo, "
        "AdvLineNo))");
    line({.trno = "INV", .sys = 1, .taxable = "-1000"});
    line({.trno = "ADV", .sys = 2, .taxable = "800"});
    line({.trno = "INV9", .sys = 9, .taxable = "-50"});
    // Two different pairs, as the old key demands, both drawing on the same advance line.
    sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, FromMovt) VALUES "
        "('S1', 1, 1, 'ADV', 1, 100, 0), ('S1', 9, 1, 'ADV', 1, 50, 0)");
    // With its record removed, the upgrade step counts as not yet applied, and upgrade_schema runs
    // it on the rebuilt table.
    sql("DELETE FROM DBA.DEBKO_SCHEMA WHERE Number = 2026122901");
    af::upgrade_schema(conn());
    EXPECT_EQ(count("RPADVALLOCATION", "No_ IN (1, 2)"), 2);
    // This repeats the pair of the 100 row, which the old primary key would reject. It must get
    // number 3, following the 1 and 2 given to the existing rows.
    allocate(1, "ADV", "25", 0);
    EXPECT_EQ(count("RPADVALLOCATION", "Sys = 1 AND AdvTrNo = 'ADV' AND No_ = 3"), 1);
    // The advance's paid total takes in the rows of both invoices and the new one: 100 + 50 + 25 =
    // 175.
    EXPECT_EQ(count("vARAdvance", "TRNo = 'ADV' AND Paid = 175"), 1);
}

// Covers two stops on OK. A missing batch gives a message even when the form was opened just to
// view a row; an amount of 0 gives no message but puts the focus back on the amount and saves
// nothing.
TEST_P(Advances, OkNeedsABatchInEveryModeAndAnAmount) {
    line({.trno = "INV", .sys = 1, .taxable = "-1000"});
    line({.trno = "ADV", .sys = 2, .taxable = "800"});
    allocate(1, "ADV", "100", 0);
    Glo::BatchID() = "";
    headless::Ui ui;
    // Opens the form directly rather than through the list, so the test must load the allocation
    // row and set the request itself. The last argument is what the line has left: -1000 with 100
    // allocated is -900.
    start(ui, [] {
        current_deduction();
        RPA1.SiteID = "S1";
        RPA1.Sys = 1;
        RPA1.LineNo = 1;
        RPA1.AdvTrNo = "ADV";
        RPA1.AdvLineNo = 1;
        RPADVALLOCATION.fetch("RPAdvAllocation");
        suite::GLOBALREQUEST() = suite::ViewRecord;
        debko::fTDPtopay_Transc("S1", 1, 1, -900);
    });
    ui.press("?OK");
    EXPECT_EQ(ui.message().text, "BatchID not found");
    EXPECT_EQ(ui.message().title, "Error");
    ui.answer(rt::Button::Ok);
    // The form is still open after the refusal, so it has to be cancelled before the batch is put
    // back and a second window is used.
    ui.press("?Cancel");
    Glo::BatchID() = "B1";
    headless::Ui insert;
    document_list(insert);
    insert.press("?INSERT");
    insert.press("?LookupAdvance");
    insert.double_click("?LIST", 1);
    insert.type("?RPA1:Amount", "0");
    insert.press("?OK");
    EXPECT_FALSE(insert.has_message());
    EXPECT_EQ(insert.focused(), "?RPA1:Amount");
    // The one row is the 100 inserted at the start; the refused insert added none.
    EXPECT_EQ(count("RPADVALLOCATION"), 1);
}

// The invoice belongs to P1 and the advance to P2, so the pick raises a question. No must undo the
// pick completely: number, line and both amounts are cleared, the project fields stay hidden and
// the focus returns to the advance line. Yes keeps the advance and shows the project fields.
TEST_P(Advances, AnAdvanceOfAnotherProjectIsTakenOnlyWhenTheUserSaysSo) {
    line({.trno = "INV", .sys = 1, .taxable = "-1000", .project = "P1"});
    line({.trno = "ADV", .sys = 2, .taxable = "800", .project = "P2"});
    headless::Ui ui;
    document_list(ui);
    ui.press("?INSERT");
    ui.press("?LookupAdvance");
    ui.double_click("?LIST", 1);
    ASSERT_EQ(ui.message().text, "Project ID is not the same. Do you want to continue?");
    EXPECT_EQ(ui.message().title, "Advance to pay");
    ui.answer(rt::Button::No);
    EXPECT_EQ(shown(ui, "?RPA1:AdvTrNo"), "");
    EXPECT_EQ(shown(ui, "?RPA1:AdvLineNo"), "0");
    EXPECT_EQ(shown(ui, "?RPA1:Amount"), "0.00");
    EXPECT_EQ(shown(ui, "?LOC:AdvanceAmount"), "0.00");
    EXPECT_TRUE(ui.control("?ProjectGroup").hidden);
    EXPECT_EQ(ui.focused(), "?RPA1:AdvLineNo");
    // A refusal is not remembered: picking the same advance again asks again, and this time it is
    // accepted.
    ui.press("?LookupAdvance");
    ui.double_click("?LIST", 1);
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(shown(ui, "?RPA1:AdvTrNo"), "ADV");
    EXPECT_FALSE(ui.control("?ProjectGroup").hidden);
}

// Each case changes one property of an otherwise acceptable advance. The smallest open amount
// offered is 0.005, which rounds to 0.01 at two places, while 0.004 rounds to nothing. An advance
// dated on the invoice's day is offered, one dated a day later is not. The argument matters for
// the entity alone: 1 keeps to the invoice's entity, 0 accepts another.
TEST_P(Advances, ThePickerOffersOpenApprovedAdvancesOfTheLinesCustomerCurrencyAndItem) {
    struct Case {
        const char* name;
        Line advance;
        bool restricted, unrestricted;
    } cases[] = {
        {"open 0.005", {.trno = "ADV", .sys = 2, .taxable = "0.005"}, true, true},
        {"open 0.004", {.trno = "ADV", .sys = 2, .taxable = "0.004"}, false, false},
        {"on the invoice date", {.trno = "ADV", .sys = 2, .taxable = "10", .date = "2024-03-01"}, true, true},
        {"a day later", {.trno = "ADV", .sys = 2, .taxable = "10", .date = "2024-03-02"}, false, false},
        {"another currency", {.trno = "ADV", .sys = 2, .taxable = "10", .currency = "EUR"}, false, false},
        {"another advance item", {.trno = "ADV", .sys = 2, .taxable = "10", .item = "DP2"}, false, false},
        {"not approved", {.trno = "ADV", .sys = 2, .taxable = "10", .approved = 0}, false, false},
        {"another entity", {.trno = "ADV", .sys = 2, .taxable = "10", .entity = "B"}, false, true},
        {"a quote in the customer",
         {.trno = "ADV", .sys = 2, .taxable = "10", .customer = "O'K"},
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        // The invoice takes the customer of the case, so the customer matches in every case and
        // the one with a quote tests how the code travels into the query.
        line({.trno = "INV", .sys = 1, .taxable = "-1000", .customer = c.advance.customer});
        // A second deduction of the same customer, which must not be offered as an advance under
        // either argument.
        line({.trno = "DED", .sys = 3, .taxable = "-5", .customer = c.advance.customer});
        line(c.advance);
        for (rt::SHORT restrict : {1, 0}) {
            headless::Ui ui;
            start(ui, [restrict] {
                current_deduction();
                suite::GLOBALREQUEST() = suite::SelectRecord;
                debko::SelectARAdvance(restrict);
            });
            // The whole column is compared, so the test also fails when INV or DED turns up in the
            // list.
            EXPECT_EQ(column(ui, "?LIST", 1), (restrict == 1 ? c.restricted : c.unrestricted)
                                                  ? std::vector<std::string>{"ADV"}
                                                  : std::vector<std::string>{})
                << "argument " << restrict;
            ui.press("?EXIT");
        }
    }
}

DEBKO_INSTANTIATE_ENGINES(Advances);

// The advance side: TDPtopay over the deduction line's VARADVANCE row.
class AdvanceSide : public Advances {
  protected:
    // The journal type RJ is named as the realized type and is a system, non-budget type, which is
    // what adding a row requires. The advance of 5000 far exceeds the line's 1000, so the line is
    // the limit unless a test lowers the advance.
    void SetUp() override {
        Advances::SetUp();
        sql("INSERT INTO DBA.ARTABLENAMES (ID, RealizedJournalType) VALUES (1, 'RJ')");
        sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, CL, System_, Budget_) VALUES ('RJ', 4, 1, 0)");
        line({.trno = "INV", .sys = 1, .taxable = "-1000"});
        line({.trno = "ADV", .sys = 2, .taxable = "5000"});
    }
};

TEST_P(AdvanceSide, RowsOfTheInvoiceSideDisableEverythingAndInsertNeedsAUsableJournalType) {
    {
        // A row of the invoice side blocks this list entirely, just as rows of the advance list
        // block the invoice side.
        allocate(1, "ADV", "100", 0);
        headless::Ui ui;
        advance_list(ui);
        EXPECT_EQ(buttons(ui), (std::vector<bool>{true, true, true}));
        ui.press("?EXIT");
    }
    sql("DELETE FROM DBA.RPADVALLOCATION");
    struct Case {
        const char* name;
        const char* setup;
        bool refused;
    } cases[] = {
        {"a system type", "", false},
        {"a budget type", "UPDATE DBA.GLJOURNALTYPE SET Budget_ = 1", true},
        {"not a system type", "UPDATE DBA.GLJOURNALTYPE SET System_ = 0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the type back to usable before each case. Otherwise the budget mark of the second
        // case would still stand in the third and could cause its refusal.
        sql("UPDATE DBA.GLJOURNALTYPE SET System_ = 1, Budget_ = 0");
        if (c.setup[0]) sql(c.setup);
        headless::Ui ui;
        advance_list(ui);
        // The buttons look the same in all three cases: the journal type is judged when add is
        // pressed, not when the list opens.
        EXPECT_EQ(buttons(ui), (std::vector<bool>{false, true, false}));
        ui.press("?INSERT");
        if (c.refused) {
            EXPECT_EQ(ui.message().text,
                      "Cannot allocate invoice because AR Realized Journal Type is not valid");
            EXPECT_EQ(ui.message().title, "Error");
            ui.answer(rt::Button::Ok);
            // The list is in front again, so the form was not opened.
            EXPECT_EQ(ui.caption(), "DP to pay...");
        } else {
            EXPECT_EQ(ui.caption(), "Record will be Added");
            ui.press("?Cancel");
        }
        ui.press("?EXIT");
    }
}

// Rights withdrawn while a list is open take effect when it next gains focus, and so do rights
// given back. Such a right does not override the list's own rule: on the advance side change was
// disabled at opening, and it stays disabled after the right returns.
TEST_P(AdvanceSide, BothListsReadTheirRightsAgainOnFocusAndKeepWhatTheLineDisabled) {
    struct Case {
        const char* rights;
        bool advance_side;
        std::vector<bool> at_opening;
    } cases[] = {
        {"TRPAdvAllocation", false, {false, false, false}},
        {"TDPtopay", true, {false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        headless::Ui ui;
        if (c.advance_side)
            advance_list(ui);
        else
            document_list(ui);
        EXPECT_EQ(ui.control("?INSERT").text, "ADD");
        EXPECT_EQ(ui.control("?CHANGE").text, "Edit");
        EXPECT_EQ(ui.control("?DELETE").text, "Delete");
        EXPECT_EQ(buttons(ui), c.at_opening);
        withdraw(c.rights, "Delete");
        withdraw(c.rights, "Change");
        ui.post_from_outside(rt::event::GainFocus);
        EXPECT_EQ(buttons(ui), (std::vector<bool>{false, true, true}));
        grant(c.rights, "Delete");
        grant(c.rights, "Change");
        ui.post_from_outside(rt::event::GainFocus);
        EXPECT_EQ(buttons(ui), c.at_opening);
        ui.press("?EXIT");
    }
}

// The line's -1000.1234 is held as -1000.12, and the form caps at that figure, so 2000 becomes
// 1,000.12. The advance of 5000 plays no part.
TEST_P(AdvanceSide, TheListHoldsTwoPlacesAndTheFormCapsAtThem) {
    sql("UPDATE DBA.RPTRANSDTL SET Taxable = -1000.1234 WHERE Sys = 1");
    headless::Ui ui;
    advance_list(ui);
    EXPECT_EQ(shown(ui, "?LOC:Unallocated"), "-1,000.12");
    ui.press("?INSERT");
    ui.press("?LookupAdvance");
    ui.double_click("?LIST", 1);
    ui.type("?RPA1:Amount", "2000");
    EXPECT_EQ(shown(ui, "?RPA1:Amount"), "1,000.12");
}

// A posted journal is reported before a closed period, as the first case has both. A period closed
// in the ledger blocks the delete even with the journal unposted; a period closed in AR alone does
// not.
TEST_P(AdvanceSide, DeleteIsRefusedForAPostedJournalAndAPeriodClosedInTheLedger) {
    struct Case {
        const char* name;
        const char* setup;
        const char* message;
    } cases[] = {
        {"posted journal and closed period", "UPDATE DBA.QZPERIOD SET GLClosed = 1 WHERE PeriodID = 1",
         "Error : Cannot delete because allocated advance computer generated journal in G/L no. RJ1          "
         "  "
         "|has been posted."},
        {"closed in the ledger", "UPDATE DBA.GLTRHDR SET Posted = 0; UPDATE DBA.QZPERIOD SET GLClosed = 1",
         "Error : Cannot delete because this period is closed."},
        {"closed in AR only",
         "UPDATE DBA.GLTRHDR SET Posted = 0; UPDATE DBA.QZPERIOD SET GLClosed = 0, ARStatus = 1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.GLTRHDR");
        sql("DELETE FROM DBA.RPADVALLOCATION");
        allocate(1, "ADV", "100", 1, "RJ1");
        // The journal starts out posted and goes in before the setup runs, since two of the setups
        // update it to unposted.
        sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, Posted) VALUES (1, 'RJ1', 1)");
        std::string setup = c.setup;
        // A setup may hold several statements separated by "; ". The loop runs and cuts off one at
        // a time, and the last, which has no separator after it, is run below.
        for (size_t at; (at = setup.find("; ")) != std::string::npos; setup.erase(0, at + 2))
            sql(setup.substr(0, at));
        sql(setup);
        headless::Ui ui;
        advance_list(ui);
        ui.pick_row("?LIST", 1);
        ui.press("?DELETE");
        if (c.message) {
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Delete Advance Allocation");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(count("RPADVALLOCATION"), 1);
        } else {
            ASSERT_TRUE(ui.has_message());
            ui.answer(rt::Button::Yes);
            EXPECT_EQ(count("RPADVALLOCATION"), 0);
            // Its unposted journal goes with it, not to be posted with the batch.
            EXPECT_EQ(count("GLTRHDR", "JournalNo = 'RJ1'"), 0);
        }
        ui.press("?EXIT");
    }
}

// Replaces the journal procedure with one that records its arguments and can refuse. Saving must
// call it exactly once, and a refusal is shown to the user while the allocation row stays.
TEST_P(AdvanceSide, ASaveAsksForTheJournalWithTheAdvanceListsPeriodAndAFailureKeepsTheRow) {
    const suite::dbproc::Proc real = *suite::dbproc::find("ARFXGLAdvAllocation");
    std::vector<std::string> seen;
    bool fail = false;
    suite::dbproc::define("ARFXGLAdvAllocation", [&](db::Connection&, std::span<const rt::Value> args) {
        std::string s;
        // Nulls are written out as a word, so that a null argument cannot pass for an empty one.
        for (const auto& a : args) s += (a.is_null() ? "<null>" : a.as_text()) + "|";
        seen.push_back(s);
        if (fail) throw suite::dbproc::Refusal("no journal today");
        return suite::dbproc::Reply{};
    });
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "booked");
        fail = failing;
        seen.clear();
        sql("DELETE FROM DBA.RPADVALLOCATION");
        headless::Ui ui;
        start(ui, [] {
            // Set to 3 while the current period is 1, so the recorded call shows which of the two
            // was passed on.
            Glo::AdvancePeriodID() = 3;
            VARADV.SiteID = "S1";
            VARADV.Sys = 1;
            VARADVANCE.fetch("FK_vARAdvance_REF_RPTransHdr");
            debko::TDPtopay("S1", 1, 1);
        });
        ui.press("?INSERT");
        ui.press("?LookupAdvance");
        ui.double_click("?LIST", 1);
        ui.type("?RPA1:Amount", "300");
        ui.press("?OK");
        if (failing) {
            EXPECT_EQ(ui.message().text, "no journal today");
            ui.answer(rt::Button::Ok);
        }
        ASSERT_EQ(seen.size(), 1u);
        // The seventh value is the advance list's period. PAY arrives padded with blanks, and the
        // comparison counts them.
        EXPECT_EQ(seen[0], "S1|1|1|1|ADV|A|3|PAY         |B1|");
        EXPECT_EQ(count("RPADVALLOCATION", "FromMovt = 1 AND Amount = 300"), 1);
        ui.press("?EXIT");
    }
    suite::dbproc::define("ARFXGLAdvAllocation", real);
}

// Each session wants 600 of an advance of 800, for lines that could take 1000 each. One may save;
// the other must find 800 - 600 = 200 open and be refused with that figure.
TEST_P(AdvanceSide, TwoSessionsAllocatingOneAdvanceAtOnceCannotOverAllocateIt) {
    sql("UPDATE DBA.RPTRANSDTL SET Taxable = 800 WHERE Sys = 2");
    line({.trno = "INV2", .sys = 3, .taxable = "-1000"});
    std::atomic<int> saved{0}, refused{0};
    std::barrier together(2);
    std::vector<std::thread> threads;
    for (int sys : {1, 3})
        threads.emplace_back([&, sys] {
            // Each thread works on a connection of its own, and the SQL functions are registered
            // on each. The barrier then lets both go on together, so that their checks compete.
            auto c = db::Connection::open(setting_);
            for (const auto& f : suite::dbproc::sql_functions()) c->register_function(f);
            together.arrive_and_wait();
            // The transaction starts before the check and lasts until after the insert. The second
            // session has to see the first one's committed row, or both would find 800 open and
            // save 1200 between them.
            db::Transaction tx(*c);
            suite::dbproc::advance::Row row{.key = {"S1", sys, 1, "ADV", 1}, .amount = rt::Decimal(600)};
            if (auto refusal = suite::dbproc::advance::check(*c, row)) {
                EXPECT_EQ(*refusal, "Amount exceeds the open amount (200.00).");
                ++refused;
                return;
            }
            c->execute(
                "INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, FromMovt) "
                "VALUES ('S1', ?, 1, 'ADV', 1, 600, 1)",
                {sys});
            tx.commit();
            ++saved;
        });
    // Both threads must end before the counters are read, and before the locals they refer to go
    // away.
    for (auto& t : threads) t.join();
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(count("RPADVALLOCATION"), 1);
}

// Two rows of one line pair share one journal for their sum (an EUR advance
// at 1.20 deducted at 1.10 in a USD entity, booked by the real procedure);
// deleting one row from the list books the journal again for the other.
TEST_P(AdvanceSide, DeletingOneRowOfAPairLeavesTheJournalOfTheRowsThatRemain) {
    sql("UPDATE DBA.RPTRANSHDR SET CurrencyID = 'EUR'");
    sql("UPDATE DBA.RPTRANSHDR SET XRPeriod = 11 WHERE TrNo = 'ADV'");
    sql("UPDATE DBA.RPTRANSHDR SET XRPeriod = 12 WHERE TrNo = 'INV'");
    rate(11, "USD", "EUR", 1.20);
    rate(12, "USD", "EUR", 1.10);
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Group')");
    sql("UPDATE DBA.ARCUSTOMER SET GL_GroupID = 'G1'");
    sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, AR_REALIZED) VALUES ('G1', 'A', 11, 77)");
    allocate(1, "ADV", "300", 1);
    allocate(1, "ADV", "200", 1);
    suite::SqlReply q;
    // One call books the pair. Both rows count: 300 + 200 = 500 EUR, at a difference of 1.20 -
    // 1.10 = 0.10, makes 50 USD on the receivable account.
    ASSERT_TRUE(q.call_no_result(
        "DBA.ARFXGLAdvAllocation",
        {rt::Value("S1"), rt::Value::from_int(1), rt::Value::from_int(1), rt::Value::from_int(1),
         rt::Value("ADV"), rt::Value("A"), rt::Value::from_int(1), rt::Value("PAY"), rt::Value("B1")}))
        << af::FILEERROR();
    auto receivable = [] {
        return text(
            "SELECT CAST(COALESCE(SUM(Debit - Credit), 0) AS DECIMAL(19, 2)) FROM DBA.GLTRDTL WHERE "
            "COAID = 11");
    };
    // Counts the rows whose journal really exists, so a row still carrying the number of a removed
    // journal is not counted.
    auto journal_of_rows = [] {
        return count("RPADVALLOCATION a",
                     "EXISTS (SELECT 1 FROM DBA.GLTRHDR j WHERE j.JournalNo = a.JournalNo)");
    };
    EXPECT_EQ(rt::Decimal::parse(receivable()).value(), rt::Decimal(50));
    EXPECT_EQ(text("SELECT COUNT(DISTINCT JournalNo) FROM DBA.RPADVALLOCATION"), "1");
    EXPECT_EQ(journal_of_rows(), 2);
    headless::Ui ui;
    advance_list(ui);
    const auto amounts = column(ui, "?LIST", 2);
    ASSERT_EQ(amounts.size(), 2u);
    // The order of the two rows is not taken for granted: the row whose amount starts with 200 is
    // chosen.
    int row = trimmed(amounts[0]).rfind("200", 0) == 0 ? 1 : 2;
    ui.pick_row("?LIST", row);
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Yes);
    // A message at this point would mean that booking the journal again had failed.
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ui.press("?EXIT");
    EXPECT_EQ(count("RPADVALLOCATION"), 1);
    EXPECT_EQ(journal_of_rows(), 1);
    // The remaining 300 EUR at a difference of 0.10 gives 30. With one header in the table, the
    // new journal has replaced the old one instead of joining it.
    EXPECT_EQ(rt::Decimal::parse(receivable()).value(), rt::Decimal(30));
    EXPECT_EQ(count("GLTRHDR"), 1);
}

// The derived fixture is a test suite of its own, so it needs its own instantiation besides that
// of Advances.
DEBKO_INSTANTIATE_ENGINES(AdvanceSide);

}  // namespace
