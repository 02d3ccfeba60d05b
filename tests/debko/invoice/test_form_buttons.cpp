// The invoice form's tax-number buttons: one press of save/remove runs only
// the action its caption showed, a saved hand-built number warns when few of
// the year's numbers are left, and deleting the tax adjustments refuses by
// the note the database names. Opened from the outstanding history the form
// writes nothing, whatever is pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

// Fixture for an invoice form whose type SI draws its tax numbers from entity TRADING, branch 000.
// pool fills that branch with serials, answered plays the user and hands back what was asked, and
// stored takes a picture of the tables for a before-and-after comparison.
class FormButtons : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        sql("INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, PrefixStr, LastNo, TaxID) VALUES "
            "('TRADING', '000', '', 1000, '01.234')");
        // Ties the invoice type to the same entity and branch that pool fills; serials under
        // another branch would not belong to it.
        sql("INSERT INTO DBA.QZTAXINVOICESET (TRType, EntityID, BranchCode) VALUES ('SI', 'TRADING', '000')");
    }
    void TearDown() override {
        // The test of the refusals replaces this procedure in the shared registry, so the real one
        // goes back before the next test.
        suite::dbproc::register_RP_DelTaxAdj();
        InvoiceTest::TearDown();
    }
    // `count` serials of 2024 for TRADING/000, the first `used` taken.
    static void pool(int count, int used) {
        sql("INSERT INTO DBA.QZTAXINVOICECODE (No_, EntityID, BranchCode, Year, Reference) VALUES (1, "
            "'TRADING', "
            "'000', 2024, 'r')");
        // Numbers run from 1 and the first `used` are marked: pool(5, 3) leaves 4 and 5 free.
        for (int n = 1; n <= count; ++n)
            sql("INSERT INTO DBA.QZNEWTAXINVOICENO (No_, EntityID, BranchCode, TaxInvNo, Used_) VALUES (1, "
                "'TRADING', '000', ?, ?)",
                {serial(n), n <= used ? 1 : 0});
    }
    static std::string serial(int n) {
        char s[24];
        // Gives 15 characters, "24" for the year and the number padded to 13 digits, so serial(4)
        // ends in twelve zeros and a 4. The buffer of 24 holds that with its terminator.
        std::snprintf(s, sizeof s, "24%013d", n);
        return s;
    }
    // Answers Yes where it is offered and Ok otherwise, and returns the texts in the order they
    // came. An empty result means that nothing was asked, which several tests check as such. The
    // limit of ten stops a message that keeps coming back.
    static std::vector<std::string> answered(headless::Ui& ui) {
        std::vector<std::string> seen;
        for (int n = 0; n < 10 && ui.has_message(); ++n) {
            // Copied before the answer, which may bring up another message in its place.
            seen.push_back(ui.message().text);
            const auto& b = ui.message().buttons;
            ui.answer(std::find(b.begin(), b.end(), "Yes") != b.end() ? rt::Button::Yes : rt::Button::Ok);
        }
        return seen;
    }
    static long log_lines(const char* like) {
        // The caller supplies the % signs, so one test can look for a phrase anywhere and another
        // for the start of the entry.
        return count("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG WHERE EventStr LIKE ?", {like});
    }
    // Approved SI00001 with a registered tax number and its tax adjustment,
    // credit note CN-TAX-1; returns the invoice's Sys.
    static long add_tax_adjusted_invoice() {
        long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15),
                                .tax_no = "010.24000000000001",
                                .approved = 1,
                                .coaid = 1,
                                .tax_adj_created = 1});
        long adj = add_invoice({.no = "CN-TAX-1", .type = "SI", .trans_code = 34});
        // The adjustment points back to its invoice through TrManualRef, which holds the invoice's
        // number, and carries the mark in Remarks.
        sql("UPDATE DBA.RPTRANSHDR SET TrManualRef = 'SI00001', Remarks = '*TaxAdj*' WHERE Sys = ?",
            {rt::Value::from_int(adj)});
        return sys;
    }
    // Every row of the tables an invoice form could write, as sorted text.
    static std::vector<std::string> stored() {
        std::vector<std::string> rows;
        for (const char* t :
             {"RPTRANSHDR", "RPTRANSDTL", "RPTRHDRAPPROVAL", "RPPMTSCH", "RPPMTALLOCATION", "RPADVALLOCATION",
              "QZADDITIONALREMARKS", "QZEXCEPTIONLOG", "QZTAXINVOICENO", "QZNEWTAXINVOICENO", "QZCONFIG"}) {
            // Whole rows are read, so a change in any column of these tables shows up, also in
            // columns no test names.
            auto st = conn().prepare(std::string("SELECT * FROM DBA.") + t);
            while (st->step()) {
                std::string row = t;
                for (int i = 0; i < st->column_count(); ++i) {
                    rt::Value v = st->column(i);
                    // Null gets a text of its own, so that a null overwritten with an empty string
                    // counts as a change.
                    row += "|" + (v.is_null() ? std::string("<null>") : v.as_text());
                }
                rows.push_back(row);
            }
        }
        // The queries name no order, so the rows are sorted to make two pictures comparable.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_P(FormButtons, ARemovalDoesNotGoOnToSaveInTheSamePress) {
    long sys = add_invoice(
        {.tax_date = rt::make_date(2024, 3, 15), .tax_no = "010.24000000000001", .approved = 1, .coaid = 1});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answered(ui);
    ui.tab("?SHEET1", 2);
    ASSERT_EQ(ui.control("?REMOVETAXNO").text, "&Remove Tax Invoice No");
    ASSERT_FALSE(ui.control("?REMOVETAXNO").disabled);
    ui.press("?REMOVETAXNO");
    // Exactly one question is expected; a second text would mean that the same press had gone on
    // into the save.
    EXPECT_EQ(answered(ui), std::vector<std::string>{
                                "\"Remove Tax Invoice No\" cannot be cancelled. Do you want to continue?"});
    EXPECT_EQ(text("SELECT COALESCE(TaxInvoiceNo, '') FROM DBA.RPTRANSHDR"), "");
    // The caption has already changed to the save action, so a handler that looked at it again
    // during the same press would run the save as well.
    EXPECT_EQ(ui.control("?REMOVETAXNO").text, "&Save Tax Invoice No");
    EXPECT_NE(ui.focused(), "?TAXTRCODE_") << "the save's first step did not run";
    EXPECT_EQ(log_lines("%set tax invoice no%"), 0);
    ui.press("?Cancel");
}

TEST_P(FormButtons, SavingAHandBuiltNumberWarnsWhenFewerThanAFifthAreLeft) {
    struct Case {
        int pool, used;  // before the save takes one more
        bool warns;
    };
    // The share is taken after the save: 3 of 5 used becomes 4, which leaves 1 of 5, exactly 20%
    // and no warning. 8 of 10 becomes 9, which leaves 1 of 10 and warns. Counting before the save
    // would give 2 of 10, again 20%, and lose the warning.
    for (const Case& c : {Case{5, 3, false}, Case{10, 8, true}}) {
        SCOPED_TRACE(std::to_string(c.used) + " of " + std::to_string(c.pool) + " used");
        for (const char* t : {"QZNEWTAXINVOICENO", "QZTAXINVOICECODE", "QZEXCEPTIONLOG", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        pool(c.pool, c.used);
        long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15), .approved = 1});
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        answered(ui);
        ui.tab("?SHEET1", 2);
        ASSERT_FALSE(ui.control("?STANDARD_").disabled);
        ui.press("?STANDARD_");
        EXPECT_EQ(answered(ui), std::vector<std::string>{});
        EXPECT_EQ(ui.focused(), "?TAX2SEQUENCE_");
        // The lowest serial still free; for 3 used it is number 4.
        std::string free_serial = serial(c.used + 1);
        ui.type("?TAX2SEQUENCE_", free_serial);
        EXPECT_EQ(answered(ui), std::vector<std::string>{});
        // Typing the number stores nothing yet, and the button still offers to save it.
        ASSERT_EQ(ui.control("?REMOVETAXNO").text, "&Save Tax Invoice No");
        ui.press("?REMOVETAXNO");
        std::vector<std::string> warned;
        if (c.warns) warned.push_back("Less than 20% of remaining tax invoice numbers are available.");
        EXPECT_EQ(answered(ui), warned);
        // The saved number is the prefix 010. followed by the serial typed.
        EXPECT_EQ(text("SELECT TaxInvoiceNo || '|' || CAST(COAID AS VARCHAR(3)) FROM DBA.RPTRANSHDR"),
                  "010." + free_serial + "|1");
        EXPECT_EQ(log_lines("User ANN set tax invoice no : 010.%"), 1);
        EXPECT_EQ(ui.control("?REMOVETAXNO").text, "&Remove Tax Invoice No");
        ui.press("?Cancel");
    }
}

TEST_P(FormButtons, DeletingTheTaxAdjustmentsRefusesByTheNoteTheDatabaseNames) {
    // code and number are what the replaced procedure answers; message is what the form should
    // make of them.
    struct Case {
        long code;
        const char* number;
        const char* message;  // "" deletes
    };
    // Code 34 names a credit note and 13 a debit note, each with its own wording, and 0 means that
    // the adjustments are gone.
    const Case cases[] = {
        {34, "CN001", "Error: Cannot delete Tax Adjustment.|AR Credit Note no. CN001 has been posted"},
        {13, "DN001",
         "Error: Cannot delete Tax Adjustment.|AR Debit Note no. DN001 has been posted or allocated"},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        sql("DELETE FROM DBA.RPTRANSHDR");
        std::string asked;
        // c and asked are captured by reference and live for one pass; the next pass defines the
        // procedure anew, and TearDown restores the real one after the last.
        suite::dbproc::define("RP_DelTaxAdj", [&c, &asked](db::Connection&, std::span<const rt::Value> args) {
            asked = args[0].as_text() + "/" + args[1].as_text();
            return suite::dbproc::Reply{{rt::Value::from_int(c.code), rt::Value(c.number)}};
        });
        long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15),
                                .tax_no = "010.24000000000001",
                                .approved = 1,
                                .coaid = 1,
                                .tax_adj_created = 1});
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        answered(ui);
        ui.tab("?SHEET1", 2);
        ASSERT_FALSE(ui.control("?DELTAXADJ").disabled);
        ui.press("?DELTAXADJ");
        EXPECT_EQ(asked, "SI00001/1");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Delete Tax Adjustment");
            ui.answer(rt::Button::Ok);
            // After a refusal the adjustments still exist, so the button has to stay available for
            // another try.
            EXPECT_FALSE(ui.control("?DELTAXADJ").disabled);
        } else {
            EXPECT_EQ(answered(ui), std::vector<std::string>{});
            // The replaced procedure deletes nothing, so the form takes this state from the reply
            // alone.
            EXPECT_TRUE(ui.control("?DELTAXADJ").disabled);
            EXPECT_TRUE(ui.control("?DELTAXADJ:PROMPT").hidden);
        }
        ui.press("?Cancel");
    }
}

// The database removes the adjustments and the invoice's mark together: the
// tax rate is then enabled, and a cancelled form leaves no mark behind.
TEST_P(FormButtons, DeletedTaxAdjustmentsTakeTheInvoicesMarkWithThemEvenWhenTheFormIsCancelled) {
    long sys = add_tax_adjusted_invoice();
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    answered(ui);
    ui.tab("?SHEET1", 2);
    // The real procedure is registered here, so the deletion happens in the database and is not up
    // to the form's own save.
    ui.press("?DELTAXADJ");
    EXPECT_EQ(answered(ui), std::vector<std::string>{});
    EXPECT_FALSE(ui.control("?RPT:XRPERIODTAX").disabled);
    EXPECT_FALSE(ui.control("?RPT:XRPERIODTAX").readonly);
    ui.press("?Cancel");
    answered(ui);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'CN-TAX-1'"), 0);
    // Still 0 after Cancel: the mark went with the procedure's work and did not wait for the form
    // to be saved.
    EXPECT_EQ(count("SELECT TaxAdjCreated FROM DBA.RPTRANSHDR WHERE Sys = ?", {rt::Value::from_int(sys)}), 0);
}

// The outstanding history opens an approved, tax-numbered invoice with a tax
// adjustment read-only: every control that could write is off, a line opens
// only to be looked at, and nothing stored changes.
TEST_P(FormButtons, TheViewerOfTheOutstandingHistoryWritesNothing) {
    config("AR_PrevNoPrefix", "OLD");
    long sys = add_tax_adjusted_invoice();
    add_line("HQ", sys, 1);
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
        "('HQ', ?, 1, 1, 'ANN', 1)",
        {rt::Value::from_int(sys)});
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', ?, 1, ?, 100)",
        {rt::Value::from_int(sys), day(2024, 4, 15)});
    sql("INSERT INTO DBA.QZADDITIONALREMARKS (SiteID, Sys, App, Number, Remarks) VALUES ('HQ', ?, 'RP', 1, "
        "'seen')",
        {rt::Value::from_int(sys)});
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Sys = ?", {rt::Value::from_int(sys)});
    // Taken before the form opens, so that a write made merely by opening it counts too.
    const std::vector<std::string> before = stored();

    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys, /*read_only=*/1);
    answered(ui);
    ASSERT_EQ(ui.window_count(), 1);
    // A line can still be looked at: its form opens to be viewed. The window
    // regains the focus after it, and the writers below stay off.
    ASSERT_FALSE(ui.control("?CHANGE").disabled);
    ui.pick_row("?LIST", 1);
    ui.press("?CHANGE");
    answered(ui);
    // The second window is the line form; the checks up to its Cancel are about that form and not
    // the invoice.
    ASSERT_EQ(ui.window_count(), 2);
    EXPECT_FALSE(ui.control("?EditExtraFields").usable);
    ui.tab("?SHEET1", 4);
    for (const char* use : {"?InsertRemark", "?ChangeRemark", "?DeleteRemark"})
        EXPECT_FALSE(ui.control(use).usable) << use;
    EXPECT_EQ(ui.caption(), "View Record");
    ui.press("?Cancel");
    answered(ui);
    EXPECT_EQ(ui.window_count(), 1);
    struct Writer {
        const char* use;
        int tab;                      // of ?SHEET1; 0 below the sheet
        const char* typed = nullptr;  // an entry's text; a button is pressed
    };
    // The entries with a text are typed into and the others pressed; the tab is switched first
    // where one is given.
    const Writer writers[] = {
        {"?VOIDTAXNO", 2},
        {"?REMOVETAXNO", 2},
        {"?DELTAXADJ", 2},
        {"?STANDARD_", 2},
        {"?RPT:TAXINVOICEDATE", 2, "31-12-2006"},  // another numbering scheme: the number would go
        {"?RPT:XRPERIODTAX", 2, "107"},
        {"?RPT:TAXSUBMITDATE", 2, "01-05-2024"},
        {"?RPT:TAXDEDUCTIONSLIP", 2, "DS-1"},
        {"?RPT:NOTE", 3, "typed"},
        {"?INSERT:2", 5},
        {"?CHANGE:2", 5},
        {"?DELETE:2", 5},
        {"?APPROVE", 6},
        {"?INSERT", 0},
        {"?DELETE", 0},
        {"?INVDISC", 0},
        {"?PAYMENTSCHEDULE", 0},
        {"?ADVALLOC", 0},
        {"?OK", 0},
    };
    auto act = [&ui](const Writer& w) { return w.typed ? ui.type(w.use, w.typed) : ui.press(w.use); };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.use);
        if (w.tab) ui.tab("?SHEET1", w.tab);
        EXPECT_FALSE(ui.control(w.use).usable);
        // An unusable control is tried all the same, to show that the attempt itself is refused
        // and not just that the control looks switched off.
        if (!ui.control(w.use).usable) {
            ui.refused();
            EXPECT_FALSE(act(w).ok);
            continue;
        }
        // What it does, answered yes and closed again.
        act(w);
        // Reached when a control is usable after all. Messages are answered before windows are
        // closed, up to ten steps, so the remaining writers still get their turn and the final
        // comparison shows what was written.
        for (int n = 0; n < 10; ++n) {
            if (ui.has_message())
                answered(ui);
            else if (ui.window_count() > 1)
                ui.close();
            else
                break;
        }
    }
    ui.press("?Cancel");
    answered(ui);
    EXPECT_TRUE(ui.finished());
    // Compares every stored row after all attempts and the final Cancel, which also catches a
    // write that gave no sign on the screen.
    EXPECT_EQ(stored(), before);
}

// As a TEST_P fixture this one needs its instantiation too, or its tests would not run.
DEBKO_INSTANTIATE_ENGINES(FormButtons);

}  // namespace
