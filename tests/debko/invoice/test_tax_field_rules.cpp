// The invoice form's tax field rules: the latest tax invoice date a shipment
// allows, the question when a numbered invoice's tax date crosses a numbering
// boundary (No keeps the number, Yes removes it for good), the tax
// calculation's effect on the tax fields, a typed tax rate period, and the
// parts of the number the user types.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

// Extends the invoice fixture with numbering branches and two small helpers. The tests open a
// saved invoice, go to the second tab, type into a tax field, and then compare the message, the
// field and sometimes the row. The form applies its rules as a value is entered, so messages are
// answered before the field is read.
class TaxFieldRules : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // Branch '0' holds the prefix numbers and branch '000' the composed ones. The counter of
        // 1000 is the limit that the test of typed sequences runs into.
        sql("INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, PrefixStr, LastNo, TaxID) VALUES "
            "('TRADING', '0', 'TR-', 5, '01.234'), ('TRADING', '000', '', 1000, '01.234')");
        // Links type SI to both branches, so an invoice of that type can be numbered under either
        // scheme.
        sql("INSERT INTO DBA.QZTAXINVOICESET (TRType, EntityID, BranchCode) VALUES ('SI', 'TRADING', '0'), "
            "('SI', 'TRADING', '000')");
    }

    // Numeric fields may show leading blanks: "  107" becomes "107". Only the front is trimmed.
    static std::string trimmed(std::string v) {
        while (!v.empty() && v.front() == ' ') v.erase(v.begin());
        return v;
    }
    // The message shown, answered; "" for none.
    static std::string answered(headless::Ui& ui, rt::Button button = rt::Button::Ok) {
        // An empty result for no message lets a case table use "" for silence and compare both
        // outcomes in one line.
        if (!ui.has_message()) return "";
        // The text is copied before the answer, since answering takes the message away.
        std::string t = ui.message().text;
        ui.answer(button);
        return t;
    }
};

// The limit is the last day of the month after the first shipment, or after the invoice date if
// nothing was shipped. Shipments of 15-01 and 03-02-2024 give 29-02-2024; counting from the second
// would give 31-03-2024.
TEST_P(TaxFieldRules, TheTaxDateMayNotPassTheMonthAfterTheFirstShipmentOrTheInvoice) {
    struct Case {
        const char* name;
        bool shipped;
        const char* typed;
        std::string message;
        std::string date_after;
    };
    // A refused date goes back to 15-03-2024, even where that date itself lies past the shipment's
    // limit. An emptied date also comes back, but without a message.
    const Case cases[] = {
        {"after the month after the shipment", true, "01-03-2024",
         "Tax Invoice Date must be lower than or equal with 29-02-2024", "15-03-2024"},
        {"the last day allowed by the shipment", true, "29-02-2024", "", "29-02-2024"},
        {"without shipments the invoice date counts", false, "01-05-2024",
         "Tax Invoice Date must be lower than or equal with 30-04-2024", "15-03-2024"},
        {"emptied", false, "", "", "15-03-2024"},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        // Shipments of an earlier case must go, or they would set the limit in the cases that
        // count from the invoice date.
        sql("DELETE FROM DBA.INTRANSHDR");
        long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15)});
        if (c.shipped)
            sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, InvoiceNo) VALUES "
                "('HQ', 1, 'SHP-1', ?, 3, 'SI00001'), ('HQ', 2, 'SHP-2', ?, 3, 'SI00001')",
                {day(2024, 1, 15), day(2024, 2, 3)});
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        ui.tab("?SHEET1", 2);
        ui.tab("?SHEET1", 2);
        ui.type("?RPT:TAXINVOICEDATE", c.typed);
        if (!c.message.empty()) {
            ASSERT_TRUE(ui.has_message()) << c.name;
            EXPECT_EQ(ui.message().title, "Warning");
            EXPECT_EQ(ui.message().icon, "hand");
        }
        // Also proves silence: where the case expects "", a message of whatever text fails here.
        EXPECT_EQ(answered(ui), c.message) << c.name;
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?RPT:TAXINVOICEDATE").value, c.date_after) << c.name;
        ui.press("?Cancel");
    }
}

// The boundaries are 01-01-2007 and, only with the new numbering switched on, 01-04-2013. A date
// that stays on one side changes without a question.
TEST_P(TaxFieldRules, ANumberedInvoicesTaxDateAcrossABoundaryAsksFirst) {
    struct Case {
        const char* name;
        const char* use_new;
        rt::LONG from;
        const char* to;
        bool asks;
    };
    const Case cases[] = {
        {"from the prefix numbers to the old scheme", "1", rt::make_date(2006, 12, 31), "01-01-2007", true},
        {"into the new numbering", "1", rt::make_date(2013, 3, 31), "01-04-2013", true},
        {"without the new numbering", "0", rt::make_date(2013, 3, 31), "01-04-2013", false},
        {"within one scheme", "1", rt::make_date(2010, 3, 1), "02-03-2010", false},
    };
    // One tax rate period over all the years the cases use.
    for (const char* table : {"QZXRPERIOD", "QZXRPERIODTAX"})
        sql("INSERT INTO DBA." + std::string(table) +
                " (XRPeriod, Date1, Date2, XRType, Description) VALUES (200, ?, ?, 'TAX', 'wide')",
            {day(2000, 1, 1), day(2030, 12, 31)});
    for (const auto& c : cases) {
        for (rt::Button answer : {rt::Button::No, rt::Button::Yes}) {
            // Without a question the answer makes no difference, so such a case runs once, in the
            // Yes round.
            if (!c.asks && answer == rt::Button::No) continue;
            sql("DELETE FROM DBA.RPTRANSHDR");
            sql("DELETE FROM DBA.QZEXCEPTIONLOG");
            config("AR_UseNewTaxNumbering", c.use_new);
            // The invoice's date is where its tax date may go.
            rt::LONG date = rt::make_date(rt::date_year(c.from), rt::date_month(c.from) + 1, 1);
            login().CurrentPeriod = 0;
            long sys = add_invoice({.date = date, .tax_date = c.from, .tax_no = "TR-0000001"});
            headless::Ui ui;
            open(ui, suite::ChangeRecord, sys);
            ui.tab("?SHEET1", 2);
            ui.tab("?SHEET1", 2);
            ui.type("?RPT:TAXINVOICEDATE", c.to);
            std::string question = ui.has_message() ? ui.message().text : "";
            if (c.asks) {
                EXPECT_EQ(
                    question,
                    "Tax No for this invoice has been created with a different method, if you change the tax "
                    "invoice date,|it will be erased and you must create a new one.|Do you want to continue?")
                    << c.name;
                // With No as the default, a hasty Enter keeps the number.
                EXPECT_EQ(ui.message().default_button, "No");
                ui.answer(answer);
            } else {
                EXPECT_EQ(question, "") << c.name;
            }
            while (ui.has_message()) ui.answer(rt::Button::Ok);
            // The number goes only when the question was asked and answered with Yes; in the other
            // rounds form and row must both still hold it.
            bool removed = c.asks && answer == rt::Button::Yes;
            EXPECT_EQ(ui.control("?RPT:TAXINVOICENO").value, removed ? "" : "TR-0000001") << c.name;
            // The row is read before OK is pressed, which shows that the removal reaches the
            // database at once and does not wait for the form to be saved.
            EXPECT_EQ(text("SELECT TaxInvoiceNo FROM DBA.RPTRANSHDR"), removed ? "" : "TR-0000001") << c.name;
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), removed ? 1 : 0) << c.name;
            // After No, the row must keep its old tax date along with the number. A date that
            // cannot be parsed becomes 0 and fails the comparison.
            if (c.asks && answer == rt::Button::No) {
                EXPECT_EQ(
                    rt::parse_iso_date(text("SELECT CAST(TaxInvoiceDate AS VARCHAR(10)) FROM DBA.RPTRANSHDR"))
                        .value_or(0),
                    c.from);
            }
            // The form follows the row the database changed: OK saves.
            ui.press("?OK");
            // A message at this point is a failure, but it is still answered, so that the form can
            // end and the remaining rounds can run.
            while (ui.has_message()) {
                ADD_FAILURE() << c.name << ": " << ui.message().text;
                ui.answer(rt::Button::Ok);
            }
            EXPECT_TRUE(ui.finished()) << c.name;
        }
    }
}

TEST_P(TaxFieldRules, NoTaxCalculationEmptiesTheTaxDatesAndTheTaxRatePeriod) {
    long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15)});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 2);
    EXPECT_FALSE(ui.control("?RPT:TAXSUBMITDATE").disabled);
    // The choice acts at once and silently: dates are emptied, the period becomes 0 and the
    // period's own fields are blanked, all without leaving the tab.
    ui.choose("?RPT:TAXCALC", "No-tax calculation");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.control("?RPT:TAXINVOICEDATE").value, "");
    EXPECT_EQ(trimmed(ui.control("?RPT:XRPERIODTAX").value), "0");
    EXPECT_EQ(ui.control("?PTAX:DATE1").value, "");
    for (const char* use :
         {"?RPT:TAXINVOICEDATE", "?RPT:TAXSUBMITDATE", "?RPT:TAXDEDUCTIONSLIP", "?CALLLOOKUP:8"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    // Back to a tax calculation, the tax fields take input again.
    ui.choose("?RPT:TAXCALC", "Include");
    for (const char* use : {"?RPT:TAXINVOICEDATE", "?RPT:TAXSUBMITDATE", "?RPT:TAXDEDUCTIONSLIP"})
        EXPECT_FALSE(ui.control(use).disabled) << use;
    ui.press("?Cancel");
}

// The form opens while nothing is approved and the approval arrives afterwards, so the refusal has
// to come from a fresh look at the approval table and not from the state at opening.
TEST_P(TaxFieldRules, TheTaxCalculationOfAnApprovedInvoiceStays) {
    long sys = add_invoice({});
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) VALUES "
        "('HQ', ?, 1, 'BEN', 1, 0)",
        {sys});
    // Opened for a change before anyone approved: the list and field still open.
    sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 0");
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 2);
    // Must come after the form is open; set earlier, it would test the opening state and not the
    // check made on the change.
    sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 1");
    ui.choose("?RPT:TAXCALC", "Include");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot change tax calculation from approved transaction.");
    EXPECT_EQ(ui.message().icon, "exclamation");
    ui.answer(rt::Button::Ok);
    // The old choice is back, and OK is now closed as well, since the invoice turned out to be
    // approved.
    EXPECT_EQ(ui.control("?RPT:TAXCALC").value, "Exclude");
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

// Period 106 does not cover 15-03-2024: it is replaced by 0 and its type is blanked, with no
// message. Period 107 covers the date and stays, and its type TAX is filled in.
TEST_P(TaxFieldRules, ATypedTaxRatePeriodStaysOnlyWhenItCoversTheTaxDate) {
    long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15)});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 2);
    ui.type("?RPT:XRPERIODTAX", "106");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(trimmed(ui.control("?RPT:XRPERIODTAX").value), "0");
    EXPECT_EQ(ui.control("?PTAX:XRTYPE").value, "");
    ui.type("?RPT:XRPERIODTAX", "107");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(trimmed(ui.control("?RPT:XRPERIODTAX").value), "107");
    EXPECT_EQ(ui.control("?PTAX:XRTYPE").value, "TAX");
    ui.press("?Cancel");
}

TEST_P(TaxFieldRules, TheCodePartTakesOnlyZeroOneToZeroNine) {
    // With the new numbering off, a date in 2024 still uses the old composed layout, so code,
    // branch and sequence show as separate parts.
    config("AR_UseNewTaxNumbering", "0");
    long sys =
        add_invoice({.tax_date = rt::make_date(2024, 3, 15), .tax_no = "010.000-24.00000005", .coaid = 1});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 2);
    EXPECT_FALSE(ui.control("?TAXNOGROUP1").hidden);
    EXPECT_FALSE(ui.control("?TAXNOGROUP2").hidden);
    EXPECT_TRUE(ui.control("?RPT:TAXINVOICENO").hidden);
    EXPECT_EQ(ui.control("?TAXSEQUENCE_").value, "00000005");
    struct Case {
        const char* control;
        const char* typed;
        std::string message;
        std::string after;
    };
    // The cases share one open form and run in this order. "1" is refused like "10", because two
    // digits are wanted, and a refusal restores 01; the last case leaves 09 for the composed
    // number checked below.
    const Case cases[] = {
        {"?TAXTRCODE_", "10", "Must be between '01' and '09'", "01"},
        {"?TAXTRCODE_", "1", "Must be between '01' and '09'", "01"},
        {"?TAXTRCODE_", "09", "", "09"},
    };
    for (const auto& c : cases) {
        ui.type(c.control, c.typed);
        if (!c.message.empty()) {
            EXPECT_EQ(ui.message().icon, "exclamation");
        }
        EXPECT_EQ(answered(ui), c.message) << c.control << " " << c.typed;
        EXPECT_EQ(ui.control(c.control).value, c.after) << c.control << " " << c.typed;
    }
    // Every part given: the number is composed from them.
    EXPECT_EQ(ui.control("?RPT:TAXINVOICENO").value, "090.000-24.00000005");
    // The status part is typed only while a standard number is built.
    EXPECT_TRUE(ui.control("?TAXNUMBER_").readonly);
    ui.press("?Cancel");
}

TEST_P(TaxFieldRules, ACodeAnotherInvoiceUsesIsRefused) {
    config("AR_UseNewTaxNumbering", "0");
    // Differs from the number below only in its code, so typing 02 there composes exactly this
    // one.
    add_invoice({.no = "SI00007", .tax_no = "020.000-24.00000005"});
    long sys =
        add_invoice({.tax_date = rt::make_date(2024, 3, 15), .tax_no = "010.000-24.00000005", .coaid = 1});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 2);
    ui.type("?TAXTRCODE_", "02");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "TaxInvoiceNo already exists");
    EXPECT_EQ(ui.message().icon, "hand");
    ui.answer(rt::Button::Ok);
    // The refused code is replaced by the old one and the cursor stays in the field for another
    // try.
    EXPECT_EQ(ui.control("?TAXTRCODE_").value, "01");
    EXPECT_EQ(ui.focused(), "?TAXTRCODE_");
    ui.press("?Cancel");
}

// The counter of branch '000' stands at 1000, and only sequences below it may be typed: 1000 is
// refused and the field emptied, 999 is accepted and padded to the eight digits 00000999.
TEST_P(TaxFieldRules, ATypedSequenceMustBeBelowTheBranchCounter) {
    config("AR_UseNewTaxNumbering", "0");
    long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15), .approved = 1, .coaid = 1});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 2);
    EXPECT_TRUE(ui.control("?TAXSEQUENCE_").readonly);
    // Opens the sequence for typing; until this press the field is read-only.
    ui.press("?STANDARD_");
    EXPECT_FALSE(ui.control("?TAXSEQUENCE_").readonly) << "typed while the standard number is built";
    ui.type("?TAXSEQUENCE_", "1000");
    EXPECT_EQ(answered(ui),
              "Cannot use tax sequence: Tax sequence must be lower than tax invoice last no (1000)");
    EXPECT_EQ(ui.control("?TAXSEQUENCE_").value, "");
    ui.type("?TAXSEQUENCE_", "999");
    EXPECT_EQ(answered(ui), "");
    EXPECT_EQ(ui.control("?TAXSEQUENCE_").value, "00000999");
    ui.press("?Cancel");
}

// Has to name the suite, or its TEST_P bodies are not run.
DEBKO_INSTANTIATE_ENGINES(TaxFieldRules);

}  // namespace
