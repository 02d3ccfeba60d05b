// The debit-adjustment form: a new document numbered by its type when it is
// saved and provisional until then, an abandoned one removed with its side
// rows, manual numbers refused when empty, provisional or taken, a read-only
// opening that writes nothing, the refused delete of an approved document,
// and the contra account's tests.
#include <gtest/gtest.h>

#include "adjustment_fixture.h"
#include "debko/adjustments/document_form.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace {

using adjustment_test::AdjustmentTest;
using adjustment_test::DebitRow;
namespace ui_ = debko::adjustments::ui;

// The day that fill() gives to new documents. The exchange rate of 7 expected in the first test is
// the rate found for this date.
std::string march_15() {
    return rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 15)), "@d6-");
}

class DebitForm : public AdjustmentTest {
  protected:
    // A new document filled in up to its contra account.
    void fill(headless::Ui& ui, const char* contra = "TR-6400") {
        // The date comes first, and a message at this point stops the helper. An ASSERT in a
        // helper returns from the helper alone, so the calling test runs on with the remaining
        // fields empty. OK is left to the caller.
        ui.type(ui_::kDate, march_15());
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ui.type(ui_::kCustomer, "C001");
        ui.type(ui_::kTaxable, "100");
        ui.type(ui_::kContra, contra);
    }
};

TEST_P(DebitForm, ANewDocumentIsProvisionalUntilSavedAndThenTakesItsTypesNumber) {
    // The counter holds the next number to give out: 7 becomes DN00007 on saving, and the counter
    // then stands at 8.
    sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('DN', '', 7)");
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    // Opening the form for an insert writes a header row at once, under a number that begins with
    // ':'. The text read has no WHERE clause because this is the one row in the table.
    EXPECT_EQ(text("SELECT SUBSTR(TrNo, 1, 1) FROM DBA.RPTRANSHDR"), ":");
    fill(ui);
    // std::stol reads the leading whole number and stops at a decimal point, so the check does not
    // depend on how many decimals the control shows.
    EXPECT_EQ(std::stol(ui.control(ui_::kRate).value), 7);
    EXPECT_EQ(ui.control(ui_::kCurrency).value, "USD");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().title << ": " << ui.message().text;
    EXPECT_TRUE(ui.finished());
    // Joining the columns with '|' checks the whole saved row in one comparison. The typed code
    // TR-6400 is stored as account id 6400, together with its list FREIGHT.
    EXPECT_EQ(text("SELECT TrNo || '|' || CAST(TransCode AS VARCHAR(3)) || '|' || CAST(COAID AS VARCHAR(9)) "
                   "|| '|' || "
                   "ContraListID || '|' || TaxCalc || '|' || Added_by FROM DBA.RPTRANSHDR"),
              "DN00007|13|6400|FREIGHT|N|ANN");
    EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'DN'"), 8);
}

TEST_P(DebitForm, ACancelledNewDocumentGoesWithItsSideRows) {
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    // The key is taken from the row that the opening wrote. The schedule, approver and remark rows
    // below are attached to it directly in the database, so Cancel has something to remove in each
    // side table.
    long sys = count("SELECT Sys FROM DBA.RPTRANSHDR");
    ASSERT_GT(sys, 0);
    add_schedule(sys, 1, "10");
    add_approver(sys, 1, "ANN");
    sql("INSERT INTO DBA.QZADDITIONALREMARKS (SiteID, Sys, App, Number, Remarks) VALUES ('HQ', ?, 'RP', 1, "
        "'x')",
        {sys});
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    for (const char* table : {"RPTRANSHDR", "RPPMTSCH", "RPTRHDRAPPROVAL", "QZADDITIONALREMARKS"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM DBA.") + table), 0);
    }
}

TEST_P(DebitForm, ACancelledNewDocumentWhoseSideRowsCannotGoKeepsItsHeaderToo) {
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    long sys = count("SELECT Sys FROM DBA.RPTRANSHDR");
    ASSERT_GT(sys, 0);
    add_schedule(sys, 1, "10");
    // The remarks cannot be deleted: nothing of the document may go.
    sql("ALTER TABLE DBA.QZADDITIONALREMARKS RENAME TO QZADDREM_AWAY");
    // With the remarks table renamed, the delete of its rows fails. The header and the schedule
    // line must then both survive, since a partial delete would leave side rows without their
    // document or a document without its schedule.
    ui.press("?Cancel");
    // A message is allowed but not required. If one appears it must be the file error, and it has
    // to be answered before the form can finish.
    if (ui.has_message()) {
        EXPECT_EQ(ui.message().title, "File Error");
        ui.answer(rt::Button::Ok);
    }
    EXPECT_TRUE(ui.finished());
    // The table gets its name back before the counts, so that the schema is whole again even when
    // one of the checks below fails.
    sql("ALTER TABLE DBA.QZADDREM_AWAY RENAME TO QZADDITIONALREMARKS");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTSCH WHERE Sys = ?", {sys}), 1);
}

TEST_P(DebitForm, AManualNumberMustBeGivenNotProvisionalAndFree) {
    // This document serves two purposes: its number is the duplicate in the last case, and it is
    // the one row that must remain after each Cancel.
    add_debit({.no = "TAKEN-1"});
    struct Case {
        const char* name;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{"no number", "", ""},
                          {"a provisional number", ":5", ""},
                          {"a number another document has", "TAKEN-1", "Transaction No already exists"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        open_form(ui, suite::InsertRecord);
        ui.choose(ui_::kType, "Manual Debit Note");
        // The server's date lies outside every rate period of the test.
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        fill(ui);
        ui.type(ui_::kNumber, c.typed);
        // A duplicate is reported as soon as it is typed. The empty and the provisional number
        // draw no message, and show as refused only through the state of the form after OK.
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
        }
        ui.press(ui_::kOK);
        EXPECT_FALSE(ui.finished());
        // All three cases end alike: the form stays open, the focus is on the number and the
        // control is blank. Even a typed ":5" is cleared, because a leading ':' is kept for
        // provisional numbers.
        EXPECT_EQ(ui.focused(), ui_::kNumber);
        EXPECT_EQ(ui.control(ui_::kNumber).value, "");
        ui.press("?Cancel");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 1) << "only the document there before";
    }
}

TEST_P(DebitForm, AReadOnlyOpeningWritesNothing) {
    long sys = add_debit({});
    headless::Ui ui;
    // The last argument asks for the read-only opening. The request is still ChangeRecord, so it
    // is this flag that disables OK and Approve.
    open_form(ui, suite::ChangeRecord, sys, 1);
    EXPECT_TRUE(ui.control(ui_::kOK).disabled);
    EXPECT_TRUE(ui.control(ui_::kApprove).disabled);
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    // COALESCE matters here: joining a NULL Changed_by would make the whole text NULL in standard
    // SQL. The expected "|0" means that no login was stamped and the document is not void.
    EXPECT_EQ(text("SELECT COALESCE(Changed_by, '') || '|' || CAST(Void_ AS VARCHAR(3)) FROM DBA.RPTRANSHDR"),
              "|0");
}

TEST_P(DebitForm, AnApprovedDocumentIsNotDeleted) {
    long sys = add_debit({.approved = 1});
    headless::Ui ui;
    open_form(ui, suite::DeleteRecord, sys);
    // The refusal comes on opening, before a button is pressed, and answering it ends the form.
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot delete Approved record");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 1);
}

TEST_P(DebitForm, TheContraAccountMustBeAnOpenARAccountOfTheEntity) {
    struct Case {
        const char* name;
        const char* code;
        const char* entity_setting;
        const char* limit_by_user;
        long coaid;  // after the code is accepted; 0 refused
    };
    // The entity setting has three outcomes. DS-6700 is accepted under "0" and refused under "1",
    // because the document belongs to another entity; TR-6400 passes under "1"; and "2" refuses
    // even TR-6400.
    const Case cases[] = {
        {"not found", "TR-9999", "0", "0", 0},
        {"blocked", "TR-6500", "0", "0", 0},
        {"a system account", "TR-6600", "0", "0", 0},
        {"of an inventory list only", "TR-6900", "0", "0", 0},
        {"another entity within the login's range", "DS-6700", "0", "0", 6700},
        {"another entity than the document's", "DS-6700", "1", "0", 0},
        {"the document's entity", "TR-6400", "1", "0", 6400},
        {"any other setting refuses every account", "TR-6400", "2", "0", 0},
        {"a login not listed for the list", "TR-6400", "0", "1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The header table is emptied because COAID is read back without a WHERE clause, so the
        // row of the new document has to be the only one.
        sql("DELETE FROM DBA.RPTRANSHDR");
        config("AR_FILTER_CONTRA_TO_HDR_ENTITY", c.entity_setting);
        config("LimitAdjCoaByUser", c.limit_by_user);
        // With the limit on, the login must not be listed. Otherwise the listing is put back if an
        // earlier case removed it, so the cases can be reordered without changing their results.
        if (std::string_view(c.limit_by_user) == "1")
            sql("DELETE FROM DBA.INRP_CONTRAACCLISTUSERS");
        else if (count("SELECT COUNT(*) FROM DBA.INRP_CONTRAACCLISTUSERS") == 0)
            sql("INSERT INTO DBA.INRP_CONTRAACCLISTUSERS (ListID, LoginID) VALUES ('FREIGHT', 'ANN')");
        headless::Ui ui;
        open_form(ui, suite::InsertRecord);
        fill(ui, c.code);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        // The account is read before OK is pressed: an accepted code is written to the provisional
        // row straight away, and a refused one leaves 0 there.
        EXPECT_EQ(count("SELECT COAID FROM DBA.RPTRANSHDR"), c.coaid);
        if (c.coaid == 0) {
            // A refused code shows no message. The sign of the refusal is that the focus stays on
            // the account.
            EXPECT_EQ(ui.focused(), ui_::kContra);
        }
        ui.press("?Cancel");
    }
}

TEST_P(DebitForm, AnAccountInOneCurrencySetsAndLocksTheDocumentsCurrency) {
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    fill(ui, "TR-6800");
    // An ordinary account leaves the currency at USD, as the first test shows. This account is
    // kept in EUR, so it replaces the currency and disables the control to keep the two in step.
    EXPECT_EQ(ui.control(ui_::kCurrency).value, "EUR");
    EXPECT_TRUE(ui.control(ui_::kCurrency).disabled);
    EXPECT_EQ(text("SELECT CurrencyID FROM DBA.RPTRANSHDR"), "EUR");
    ui.press("?Cancel");
}

TEST_P(DebitForm, ReplacingTheAccountAsksAndYesTakesTheCostCentreRowsAlong) {
    long sys = add_debit({.coaid = 6410});
    sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Pct, Amount) VALUES ('HQ', ?, 1, 'SALES', "
        "100, 100)",
        {sys});
    // No has to come first: it leaves account 6410 and its cost centre row in place for the second
    // round. Yes then stores 6400 and removes the row, leaving 0.
    for (auto [answer, coaid, rows] :
         {std::tuple{rt::Button::No, 6410L, 1L}, std::tuple{rt::Button::Yes, 6400L, 0L}}) {
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        ui.type(ui_::kContra, "TR-6400");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text,
                  "Changing Account code will automatically replace cost center details|and cannot be "
                  "cancelled. Do "
                  "you want to continue?");
        ui.answer(answer);
        // Cancel follows both answers. After Yes the new account and the removal of the rows stand
        // in spite of it, which is what the question warns of.
        ui.press("?Cancel");
        EXPECT_EQ(count("SELECT COAID FROM DBA.RPTRANSHDR"), coaid);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL"), rows);
    }
}

TEST_P(DebitForm, AnEntityChangeIsRefusedWhileTheAccountsCostCentreRowsStand) {
    config("AR_FILTER_CONTRA_TO_HDR_ENTITY", "1");
    config("UseClearEntityOnTRType_", "1");  // the entity is the user's to choose
    for (bool split : {true, false}) {
        SCOPED_TRACE(split ? "split" : "not split");
        // Each round needs its own document, and the cost centre rows go before the header they
        // belong to. The loop then differs in one thing only: whether the account's amount is
        // split over a cost centre.
        sql("DELETE FROM DBA.RPTRCCDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add_debit({.coaid = 6410});
        if (split)
            sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Pct, Amount) VALUES ('HQ', ?, 1, "
                "'SALES', 100, 100)",
                {sys});
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        ui.choose(ui_::kEntity, "DISTRIB");
        if (!split) {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            // Account 6410 belongs to TRADING. With the entity filter on, it cannot stay under
            // DISTRIB, so the control is blanked. The change lives in the form alone until OK, and
            // Cancel leaves 6410 stored.
            EXPECT_EQ(ui.control(ui_::kContra).value, "") << "the account of the other entity goes";
            ui.press("?Cancel");
            EXPECT_EQ(count("SELECT COAID FROM DBA.RPTRANSHDR"), 6410)
                << "nothing written by the cancelled change";
            continue;
        }
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Cannot change entity. This transaction has cost center details");
        ui.answer(rt::Button::Ok);
        // After the refusal the account is still shown, and OK can save at once without another
        // message. The stored entity must be TRADING, or the cost centre row would belong to an
        // account of a different entity.
        EXPECT_EQ(ui.control(ui_::kContra).value, "TR-6410");
        ui.press(ui_::kOK);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(text("SELECT EntityID || '|' || CAST(COAID AS VARCHAR(9)) FROM DBA.RPTRANSHDR"),
                  "TRADING|6410")
            << "the refused entity is not saved";
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL"), 1);
    }
}

DEBKO_INSTANTIATE_ENGINES(DebitForm);

}  // namespace
