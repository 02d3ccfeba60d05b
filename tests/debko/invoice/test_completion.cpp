// OK of the invoice form: the checks that send the cursor to what is missing
// (without a message), the number a new invoice of an automatically numbered
// type takes just before it is written, the login stamped on a change, and a
// numbering that gives no number keeping the form open with nothing saved.
#include <gtest/gtest.h>

#include <functional>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

// Adds nothing to the shared invoice fixture. Its own name groups these tests and lets them be
// instantiated as one suite at the end of the file.
class Completion : public invoice_test::InvoiceTest {};

// The counter is seeded at 41, so the saved invoice must be SI00041 and the counter must then
// stand at 42. Reading it both before and after OK shows that the number is taken by the save and
// not by opening the form or typing in it.
TEST_P(Completion, ANewInvoiceTakesTheNextNumberOfItsTypeWhenItIsSaved) {
    sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('SI', '', 41)");
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    EXPECT_EQ(ui.control("?RPT:TRNO").value, "");
    ui.type("?RPT:CUSTID", "C001");
    EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'SI'"), 41)
        << "nothing taken before OK";
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    // One joined string checks seven columns of the new row at once. The query has no WHERE, so it
    // relies on this test storing a single invoice.
    EXPECT_EQ(text("SELECT TrNo || '|' || CustID || '|' || Added_by || '|' || CAST(TransCode AS VARCHAR(3)) "
                   "|| '|' || "
                   "SiteID || '|' || CAST(PeriodID AS VARCHAR(5)) || '|' || TaxCalc FROM DBA.RPTRANSHDR"),
              "SI00041|C001|ANN|3|HQ|24|E");
    EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'SI'"), 42);
}

TEST_P(Completion, AChangeKeepsTheNumberAndStampsTheLogin) {
    // The stored number differs from anything the form could have typed in, so finding SI00007
    // again after OK shows that a change does not renumber the invoice.
    long sys = add_invoice({.no = "SI00007"});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.type("?RPT:TRMANUALREF", "PO 12");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT TrNo || '|' || TrManualRef || '|' || Changed_by FROM DBA.RPTRANSHDR"),
              "SI00007|PO 12|ANN");
}

// One refused OK. type becomes the login's default journal type before the form opens. row is
// stored first and used only when insert is false. act runs on the open form just before OK, and
// focus is the control that must hold the cursor afterwards.
struct MissingCase {
    const char* name;
    const char* type;
    InvoiceRow row;
    bool insert;
    std::function<void(headless::Ui&)> act;
    const char* focus;
};

TEST_P(Completion, OKSendsTheCursorToWhatIsMissingAndSavesNothing) {
    const MissingCase cases[] = {
        {"a manual number not given", "SIM", {}, true, [](headless::Ui&) {}, "?RPT:TRNO"},
        {"a provisional number",
         "SIM",
         {},
         true,
         [](headless::Ui& ui) { ui.type("?RPT:TRNO", ":17"); },
         "?RPT:TRNO"},
        {"no rate period", "SI", {.xr_period = 0}, false, [](headless::Ui&) {}, "?RPT:XRPERIOD"},
        {"a project the type needs", "SIP", {.type = "SIP"}, false, [](headless::Ui&) {}, "?RPT:PROJECTID"},
        {"a tax date without its tax rate period",
         "SI",
         {.tax_date = rt::make_date(2024, 3, 15), .xr_period_tax = 0},
         false,
         [](headless::Ui&) {},
         "?RPT:XRPERIODTAX"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty table, because the queries below read RPTRANSHDR without
        // a WHERE and must see only this case's invoice.
        sql("DELETE FROM DBA.RPTRANSHDR");
        login().DefaultJournalType = c.type;
        long sys = c.insert ? 0 : add_invoice(c.row);
        std::string before = text("SELECT TrNo || '|' || COALESCE(Changed_by, '') FROM DBA.RPTRANSHDR");
        headless::Ui ui;
        open(ui, c.insert ? suite::InsertRecord : suite::ChangeRecord, sys);
        // A new invoice gets its customer here, so that the field under test is what OK finds
        // missing and not the customer.
        if (c.insert) ui.type("?RPT:CUSTID", "C001");
        c.act(ui);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Messages raised by typing were answered just above, so a message seen after this press
        // can only come from OK, which must move the cursor silently.
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << c.name << ": " << ui.message().text;
        EXPECT_FALSE(ui.finished()) << c.name;
        EXPECT_EQ(ui.focused(), c.focus) << c.name;
        // Comparing Changed_by as well as the number shows that a refused OK has not stamped the
        // login on the stored row either.
        if (!c.insert) {
            EXPECT_EQ(text("SELECT TrNo || '|' || COALESCE(Changed_by, '') FROM DBA.RPTRANSHDR"), before)
                << c.name;
        }
        // The refused form must still be closable. For an insert the table must then be empty, so
        // no row is left behind by the refused OK.
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
        if (c.insert) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0) << c.name;
        }
    }
}

// The date is emptied directly in the table, then OK is pressed with nothing typed. The 2024-03-15
// found afterwards must therefore have been filled in on the way to the save.
TEST_P(Completion, AnEmptyCollectionDateTakesTheInvoiceDate) {
    long sys = add_invoice({});
    sql("UPDATE DBA.RPTRANSHDR SET CollectionDate = NULL");
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT CAST(CollectionDate AS VARCHAR(10)) FROM DBA.RPTRANSHDR"), "2024-03-15");
}

TEST_P(Completion, ANumberingThatGivesNoNumberKeepsTheFormOpenAndSavesNoInvoiceWithoutOne) {
    // A year-month type in a period the suite does not have.
    sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, "
        "XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES ('SYM', 'HQ', 'By Month', "
        "'4', 3, "
        "'D', 1, '', 0, 'COM', 'TAX', 0, 4, 'E', 0, 'TRADING')");
    sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SYM', 'ANN')");
    login().DefaultJournalType = "SYM";
    // No QZPERIOD row exists for 99 yet, which is what makes the first OK fail with the message
    // checked below.
    login().CurrentPeriod = 99;
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ui.type("?RPT:CUSTID", "C001");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Period record:99 not found");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished()) << "the form stays open for another OK";
    // The number must still be empty after the failure, so that the next OK asks the numbering
    // again. Once period 99 exists as March 2024, the result is SYM, then 2403 for year and month,
    // then 0001 as the first number.
    EXPECT_EQ(ui.control("?RPT:TRNO").value, "");
    // The period comes: the next OK numbers the invoice.
    sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth) VALUES (99, 'P99', 2024, "
        "3)");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR"), "SYM24030001");
}

// Same failing numbering as in the test before, but the user gives up instead of trying again.
// Cancel after the failed OK must leave no row in RPTRANSHDR.
TEST_P(Completion, AnInvoiceLeftWithoutANumberIsNotKept) {
    sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, "
        "XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES ('SYM', 'HQ', 'By Month', "
        "'4', 3, "
        "'D', 1, '', 0, 'COM', 'TAX', 0, 4, 'E', 0, 'TRADING')");
    sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SYM', 'ANN')");
    login().DefaultJournalType = "SYM";
    login().CurrentPeriod = 99;
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ui.type("?RPT:CUSTID", "C001");
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
}

// TEST_P bodies run only through an instantiation, so this line has to stay for the tests above to
// run at all.
DEBKO_INSTANTIATE_ENGINES(Completion);

}  // namespace
