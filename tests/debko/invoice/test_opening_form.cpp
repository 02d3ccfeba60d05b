// The opening-balance invoice form: typed totals by the tax calculation, the
// checks of OK on a new invoice, the period of the date, the rate period of
// the type, a blocked customer, the taxable amount of a changed invoice, the
// rights, numbering and approval from the approver list.
#include <gtest/gtest.h>

#include <algorithm>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/invoice/opening.h"
#include "opening_fixture.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace {

using opening_test::OpeningRow;
using opening_test::OpeningTest;

// Blanks are cut from both ends, so a right-aligned amount compares as plain text and a field of
// blanks alone compares as "".
std::string value(headless::Ui& ui, const char* use) {
    std::string v = ui.control(use).value;
    size_t from = v.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : std::string(rt::clip(v.substr(from)));
}

// The tab of the form that holds a control (0 outside the tabs).
int tab_of(std::string_view use) {
    // These controls sit on the second tab; the next list lies outside the sheet, and whatever is
    // in neither list counts as the first tab. A control that moves in the form has to move here
    // as well.
    for (const char* tax : {"?RPT:TAXCALC", "?RPT:TAXINVOICENO", "?RPT:TAXINVOICEDATE", "?RPT:XRPERIODTAX",
                            "?RPT:TAXSUBMITDATE", "?RPT:TAXDEDUCTIONSLIP", "?RPT:DEDUCTIONSLIPDATE"})
        if (use == tax) return 2;
    for (const char* outside :
         {"?RPT:TAXABLE", "?RPT:TAX", "?RPT:NETAMT", "?RPT:ENTITYID", "?PAYMENTSCHEDULE", "?OK"})
        if (use == outside) return 0;
    return 1;
}

// Brings the control's tab to the front before typing. Tab 0 means there is nothing to switch, so
// the sheet stays as it is.
void type(headless::Ui& ui, const char* use, const char* typed) {
    if (int t = tab_of(use)) ui.tab("?SHEET1", t);
    ui.type(use, typed);
}

void choose(headless::Ui& ui, const char* use, const char* entry) {
    if (int t = tab_of(use)) ui.tab("?SHEET1", t);
    ui.choose(use, entry);
}

// Cancels the form, confirming the abandon; any other message fails the test.
void cancel(headless::Ui& ui) {
    // A form that has closed by itself needs no cancel, so this can be called at the end of a case
    // whichever way the case went.
    if (ui.finished()) return;
    ui.press("?CANCEL");
    // At most three messages are answered, so a form that keeps asking cannot hang the test. A
    // message that offers Yes is taken as the abandon question; any other one is reported as a
    // failure and then closed with OK.
    for (int n = 0; n < 3 && ui.has_message(); ++n) {
        const auto& b = ui.message().buttons;
        bool ask = std::find(b.begin(), b.end(), "Yes") != b.end();
        if (!ask) ADD_FAILURE() << ui.message().text;
        ui.answer(ask ? rt::Button::Yes : rt::Button::Ok);
    }
}

class OpeningForm : public OpeningTest {};

TEST_P(OpeningForm, TheTotalsAreTypedAndTheNetIsTheirSum) {
    struct Case {
        const char* name;
        const char* calc;  // chosen after the amounts were typed; "" keeps "E"
        const char* tax;
        const char* net;
    };
    // With 100 and 10 typed, Exclude and Include both give 110: Include does not take the tax out
    // of the 100. The no-tax calculation sets the tax to 0, which leaves 100.
    const Case cases[] = {
        {"exclude", "", "10.0000", "110.0000"},
        {"include adds the typed tax as well", "Include", "10.0000", "110.0000"},
        {"no-tax calculation drops the typed tax", "No-tax calculation", "0.0000", "100.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        open_form(ui, suite::InsertRecord);
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        // The rate period is already filled in on a new invoice, before anything is typed.
        EXPECT_EQ(value(ui, "?RPT:XRPERIOD"), "7");
        ui.type("?RPT:CUSTID", "C001");
        ui.type("?RPT:TAXABLE", "100");
        ui.type("?RPT:TAX", "10");
        // The calculation is chosen last, so the totals have to be worked out again from amounts
        // that are already there.
        if (*c.calc) choose(ui, "?RPT:TAXCALC", c.calc);
        EXPECT_EQ(value(ui, "?RPT:TAX"), c.tax);
        EXPECT_EQ(value(ui, "?RPT:NETAMT"), c.net);
        cancel(ui);
        EXPECT_TRUE(ui.finished());
    }
    // None of the three cancelled forms may leave its new row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
}

TEST_P(OpeningForm, LeavingTheTaxCalculationClearsTheTaxDataForGood) {
    long sys = add_opening({});
    // The tax fields are filled directly in the table, so the form opens with something to lose.
    sql("UPDATE DBA.RPTRANSHDR SET TaxInvoiceNo = 'FP-1', TaxSubmitDate = ?, TaxDeductionSlip = 'DS-1', "
        "DeductionSlipDate = ? WHERE Sys = ?",
        {day(2024, 3, 16), day(2024, 3, 17), sys});
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ASSERT_EQ(value(ui, "?RPT:TAXINVOICENO"), "FP-1");
    choose(ui, "?RPT:TAXCALC", "No-tax calculation");
    // The fields must be both emptied and locked. The tax rate id is checked apart because an
    // empty number shows as "0" and not as blank.
    for (const char* use : {"?RPT:TAXINVOICENO", "?RPT:TAXINVOICEDATE", "?RPT:TAXSUBMITDATE",
                            "?RPT:TAXDEDUCTIONSLIP", "?RPT:DEDUCTIONSLIPDATE"}) {
        EXPECT_EQ(value(ui, use), "") << use;
        EXPECT_TRUE(ui.control(use).disabled) << use;
    }
    EXPECT_EQ(value(ui, "?RPT:XRPERIODTAX"), "0");
    // Going back to Exclude unlocks the fields but must not bring the old values back: FP-1 stays
    // gone.
    choose(ui, "?RPT:TAXCALC", "Exclude");
    for (const char* use : {"?RPT:TAXINVOICENO", "?RPT:TAXINVOICEDATE", "?RPT:TAXSUBMITDATE",
                            "?RPT:TAXDEDUCTIONSLIP", "?RPT:DEDUCTIONSLIPDATE"}) {
        EXPECT_EQ(value(ui, use), "") << use;
        EXPECT_FALSE(ui.control(use).disabled) << use;
    }
    cancel(ui);
}

TEST_P(OpeningForm, OKOnANewInvoicePutsTheCursorOnTheFirstMissingField) {
    struct Case {
        const char* name;
        const char* type;  // the default type
        std::vector<std::pair<const char*, const char*>> typed;
        const char* focus;
    };
    // The cases follow the order of the checks. The customer and currency cases leave the tax rate
    // id empty as well, just as the fifth case does, yet the cursor goes to the earlier field; so
    // they fix the order and not only the checks themselves.
    const Case cases[] = {
        {"no usable type", "OBS", {{"?RPT:CUSTID", "C001"}, {"?RPT:TAXABLE", "100"}}, "?TRTYPESTR"},
        {"a manual type without its number",
         "OBM",
         {{"?RPT:CUSTID", "C001"}, {"?RPT:TAXABLE", "100"}},
         "?RPT:TRNO"},
        {"no customer", "OB", {{"?RPT:TAXABLE", "100"}}, "?RPT:CUSTID"},
        {"a currency without a rate",
         "OB",
         {{"?RPT:CUSTID", "C004"}, {"?RPT:TAXABLE", "100"}},
         "?RPT:CURRENCYID"},
        {"no tax rate id while taxed",
         "OB",
         {{"?RPT:CUSTID", "C001"}, {"?RPT:TAXABLE", "100"}},
         "?RPT:XRPERIODTAX"},
        {"taxable 0", "OB", {{"?RPT:CUSTID", "C001"}, {"?RPT:XRPERIODTAX", "107"}}, "?RPT:TAXABLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default type has to be set before the form opens, since the new invoice takes its
        // type from it.
        context_->DefaultJournalType = c.type;
        headless::Ui ui;
        open_form(ui, suite::InsertRecord);
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        for (auto [use, typed] : c.typed) type(ui, use, typed);
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ui.press("?OK");
        // These refusals are silent: no message appears, the form stays open, and the cursor alone
        // shows what is missing.
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_FALSE(ui.finished());
        EXPECT_EQ(ui.focused(), c.focus);
        cancel(ui);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
}

TEST_P(OpeningForm, ANumberIsTypedForAManualTypeAndTakenAfterOKOtherwise) {
    struct Case {
        const char* type;
        const char* typed;  // into the number
        const char* stored;
        long next_no;
    };
    // The counter stands at 5 for both cases. OBM uses the typed number and leaves the counter at
    // 5; OB then takes 5, stores OB00005 and moves the counter to 6. The order matters, because
    // the second case relies on the first not having touched the counter.
    for (const Case& c : {Case{"OBM", "OBM-77", "OBM-77", 5}, Case{"OB", "", "OB00005", 6}}) {
        SCOPED_TRACE(c.type);
        // The row saved by the case before is removed, since the text query further down expects a
        // single invoice.
        sql("DELETE FROM DBA.RPTRANSHDR");
        context_->DefaultJournalType = c.type;
        headless::Ui ui;
        open_form(ui, suite::InsertRecord);
        // The number can be typed for the manual type alone; for the counted type the field is
        // read-only and stays empty until OK.
        EXPECT_EQ(ui.control("?RPT:TRNO").readonly, !*c.typed);
        if (*c.typed) ui.type("?RPT:TRNO", c.typed);
        ui.type("?RPT:CUSTID", "C001");
        EXPECT_EQ(value(ui, "?RPT:TRNO"), *c.typed ? c.typed : "");
        type(ui, "?RPT:XRPERIODTAX", "107");
        ui.type("?RPT:TAXABLE", "100");
        // Opening and filling the form must not use up a number, so the counter is read once more
        // just before OK.
        EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'OB'"), 5);
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_TRUE(ui.finished());
        // Read as one string: number, type, customer, transaction code 3, period 24 and the login
        // that added the invoice.
        EXPECT_EQ(text("SELECT TrNo || '|' || TrType || '|' || CustID || '|' || CAST(TransCode AS "
                       "VARCHAR(3)) || '|' "
                       "|| CAST(PeriodID AS VARCHAR(5)) || '|' || Added_by FROM DBA.RPTRANSHDR"),
                  std::string(c.stored) + "|" + c.type + "|C001|3|24|ANN");
        EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'OB'"), c.next_no);
    }
}

// The number is taken once the invoice is written: a write the database
// refuses leaves the counter where it was, and the next OK takes its number.
TEST_P(OpeningForm, ARefusedSaveTakesNoNumber) {
    // Both engines get a trigger that refuses a taxable amount of 100. It fires on UPDATE, not on
    // INSERT, because the row of a new invoice is already in the table while the form is open and
    // OK writes the typed values over it.
    if (is_postgres()) {
        sql("CREATE FUNCTION dba.refuse_hundred() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.taxable = 100 THEN RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$");
        sql("CREATE TRIGGER refuse_hundred BEFORE UPDATE ON dba.rptranshdr FOR EACH ROW EXECUTE FUNCTION "
            "dba.refuse_hundred()");
    } else {
        sql("CREATE TRIGGER DBA.refuse_hundred BEFORE UPDATE ON RPTRANSHDR WHEN NEW.Taxable = 100 BEGIN "
            "SELECT RAISE(ABORT, 'disk full'); END");
    }
    context_->DefaultJournalType = "OB";
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    ui.type("?RPT:CUSTID", "C001");
    type(ui, "?RPT:XRPERIODTAX", "107");
    ui.type("?RPT:TAXABLE", "100");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    // The engines wrap the text of the error differently, so only the part raised by the trigger
    // is looked for.
    EXPECT_NE(ui.message().text.find("disk full"), std::string::npos) << ui.message().text;
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    // The failed save must leave the counter at 5; had the number been taken before the write, it
    // would stand at 6 and OB00005 would be lost.
    EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'OB'"), 5);
    // With the trigger gone, OK is pressed again on the same form and nothing is retyped, so the
    // refused save must also have kept the typed values.
    sql(is_postgres() ? "DROP TRIGGER refuse_hundred ON dba.rptranshdr" : "DROP TRIGGER DBA.refuse_hundred");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_TRUE(ui.finished());
    // The second OK gets the number the first one did not use, and the counter moves just once,
    // from 5 to 6.
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR"), "OB00005");
    EXPECT_EQ(count("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'OB'"), 6);
}

// A type that gives no number keeps the form open: no invoice without a number.
TEST_P(OpeningForm, NoNumberFromTheCounterKeepsTheFormOpen) {
    // OBX is the type whose counter yields no number; everything else is filled in properly, so
    // nothing but the number can stop the save.
    context_->DefaultJournalType = "OBX";
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    ui.type("?RPT:CUSTID", "C001");
    type(ui, "?RPT:XRPERIODTAX", "107");
    ui.type("?RPT:TAXABLE", "100");
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    // While the form is open its unfinished row may exist without a number, so only a row that
    // also carries an amount counts as wrongly saved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE COALESCE(TrNo, '') = '' AND Taxable <> 0"), 0);
    cancel(ui);
    // Cancelling takes the unfinished row away as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
}

TEST_P(OpeningForm, ADateOutsideTheCurrentPeriodIsRefusedAsTheFormOpens) {
    // Period 23 does not cover the date a new invoice starts with, so the check fails before the
    // user has typed anything.
    context_->CurrentPeriod = 23;
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    ASSERT_TRUE(ui.has_message());
    // The two dates inside the message are not compared, only the words before and after them.
    EXPECT_EQ(ui.message().text.rfind("Transaction Date must be between ", 0), 0u) << ui.message().text;
    EXPECT_NE(ui.message().text.find(" for this period"), std::string::npos);
    ui.answer(rt::Button::Ok);
    // The refused date is emptied, not moved to the nearest day of the period.
    EXPECT_EQ(value(ui, "?RPT:TRDATE"), "");
    cancel(ui);
}

TEST_P(OpeningForm, ATypeWithoutARatePeriodForTheDateClearsTheRateIds) {
    // OBR takes both its commercial and its tax rates from rate type TAX, so one missing TAX
    // period leaves both ids without a value.
    sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, "
        "XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES ('OBR', 'HQ', 'Other rates', "
        "'2', "
        "3, 'D', 1, '', 0, 'TAX', 'TAX', 0, 5, 'E', 0, 'TRADING')");
    // The login must be listed for the type before it can use it on the form.
    sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('OBR', 'ANN')");
    // A period of another rate type covers the date; it is never taken.
    sql("UPDATE DBA.QZXRPERIOD SET Date1 = ?, Date2 = ? WHERE XRPeriod = 106",
        {day(2024, 1, 1), day(2024, 1, 31)});
    // Period 106 now covers January and 107 April, so neither reaches the invoice date.
    sql("UPDATE DBA.QZXRPERIOD SET Date1 = ?, Date2 = ? WHERE XRPeriod = 107",
        {day(2024, 4, 1), day(2024, 4, 30)});
    context_->DefaultJournalType = "OBR";
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "There is no appropriate Exchange Rate ID for this type.");
    ui.answer(rt::Button::Ok);
    // Both ids fall back to 0, and OK is locked, so the invoice cannot be saved without rates.
    EXPECT_EQ(value(ui, "?RPT:XRPERIOD"), "0");
    EXPECT_EQ(value(ui, "?RPT:XRPERIODTAX"), "0");
    EXPECT_TRUE(ui.control("?OK").disabled);
    cancel(ui);
}

TEST_P(OpeningForm, ABlockedCustomerGivesWayToThePreviousOneButLeavesItsCurrencyAndRep) {
    // C002 gets a currency and a sales rep of its own, so that what remains of it after the
    // refusal can be told from the data of C001.
    sql("UPDATE DBA.ARCUSTOMER SET CurrencyID = 'EUR', SalesRepID = 'SR02' WHERE CustID = 'C002'");
    long sys = add_opening({});
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ui.type("?RPT:CUSTID", "C002");
    // The blocked customer is turned away without a message. The customer field returns to C001
    // while EUR and SR02 from C002 stay, so the invoice ends up with a mix of the two.
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(value(ui, "?RPT:CUSTID"), "C001");
    EXPECT_EQ(value(ui, "?RPT:CURRENCYID"), "EUR");
    EXPECT_EQ(value(ui, "?RPT:SALESREPID"), "SR02");
    cancel(ui);
}

TEST_P(OpeningForm, AChangedOpenInvoiceKeepsItsTaxableEditableUnderItsRateId) {
    struct Case {
        const char* name;
        OpeningRow row;
        bool editable;
    };
    // The empty row is an open invoice; approval and voiding each lock the amount by themselves.
    const Case cases[] = {
        {"open", {}, true},
        {"approved", {.approved = 1}, false},
        {"void", {.void_ = 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add_opening(c.row);
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        EXPECT_EQ(ui.control("?RPT:TAXABLE").disabled, !c.editable);
        if (c.editable) {
            // Typing the rate period again, even with the same value 7, runs its check, and that
            // must not lock the taxable amount.
            ui.type("?RPT:XRPERIOD", "7");
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_FALSE(ui.control("?RPT:TAXABLE").disabled);
            ui.type("?RPT:TAXABLE", "250");
            ui.press("?OK");
            EXPECT_TRUE(ui.finished());
            // The new 250 plus the tax of 10 already on the invoice makes 260. The cast to INTEGER
            // drops the decimals, so both engines return the same text.
            EXPECT_EQ(text("SELECT CAST(CAST(NetAmt AS INTEGER) AS VARCHAR(9)) || '|' || Changed_by FROM "
                           "DBA.RPTRANSHDR"),
                      "260|ANN");
        } else {
            // A locked invoice has its rate period locked along with its amount.
            EXPECT_TRUE(ui.control("?RPT:XRPERIOD").disabled);
            cancel(ui);
        }
    }
}

TEST_P(OpeningForm, ACurrencyWithoutARateInTheRatePeriodIsRefused) {
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    ui.type("?RPT:CUSTID", "C001");
    // GBP has no rate in period 7, the rate period the form fills in.
    ui.choose("?RPT:CURRENCYID", "GBP");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Commercial Currency Rate for Exchange Rate Period = 7 had not been set");
    EXPECT_EQ(ui.message().title, "Warning");
    ui.answer(rt::Button::Ok);
    // The refused currency is emptied, unlike a blocked customer, which gives way to the previous
    // value.
    EXPECT_EQ(value(ui, "?RPT:CURRENCYID"), "");
    cancel(ui);
}

TEST_P(OpeningForm, ExtraFieldsMustNameCostCentresWhenTheSetupSaysSo) {
    // The names given here matter: the message calls the field by its name from the setup,
    // "Region", and not by its column.
    sql("UPDATE DBA.QZSETUP SET HdrCCMode = '2', Hdr1Name = 'Department', Hdr2Name = 'Region', Hdr3Name = "
        "'Season', "
        "Hdr4Name = 'Channel' WHERE ID = 1");
    // Cost centres exist for the first, third and fourth fields. NOWHERE in the second is the only
    // value without one, so the check has to go past a good field to find it.
    sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (1, 'SALES', 'Sales', 0), "
        "(3, 'SPRING', 'Spring', 0), (4, 'SHOP', 'Shop', 0)");
    long sys = add_opening({});
    sql("UPDATE DBA.RPTRANSHDR SET String1 = 'SALES', String2 = 'NOWHERE', String3 = 'SPRING', String4 = "
        "'SHOP'");
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Extra Field : Region must be in Cost Center Details");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    // Only the field at fault is emptied and gets the cursor; SALES in the first field is kept.
    EXPECT_EQ(value(ui, "?RPT:STRING2"), "");
    EXPECT_EQ(value(ui, "?RPT:STRING1"), "SALES");
    EXPECT_EQ(ui.focused(), "?RPT:STRING2");
    EXPECT_EQ(text("SELECT String2 FROM DBA.RPTRANSHDR"), "NOWHERE") << "nothing saved";
    cancel(ui);
}

TEST_P(OpeningForm, AWithdrawnItemTakesItsControlAway) {
    struct Case {
        const char* item;
        const char* use;
        bool hidden;  // else disabled
    };
    sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department' WHERE ID = 1");
    for (const Case& c :
         {Case{"Schedule", "?PAYMENTSCHEDULE", true}, Case{"Entity ID", "?RPT:ENTITYID", true},
          Case{"ExtraField", "?GROUPEXTRA", false}}) {
        SCOPED_TRACE(c.item);
        // The invoices of earlier rounds stay in the table, so each round needs a number of its
        // own.
        long sys = add_opening({.no = std::string("OB-") + c.item});
        suite::rights::Store store;
        // Granting everything again undoes the withdrawal of the round before, so a single item is
        // missing at a time.
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
        {
            // The form is first opened with all rights, to show that the control is there and
            // usable; without this a control that is hidden for some other reason would pass. The
            // block ends this form before the next one opens.
            headless::Ui ui;
            open_form(ui, suite::ChangeRecord, sys);
            if (c.hidden)
                EXPECT_FALSE(ui.control(c.use).hidden);
            else
                EXPECT_FALSE(ui.control(c.use).disabled);
            cancel(ui);
        }
        // The right is withdrawn between two openings, and the second form must show its effect.
        withdraw_item("fSales", c.item);
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        if (c.hidden)
            EXPECT_TRUE(ui.control(c.use).hidden);
        else
            EXPECT_TRUE(ui.control(c.use).disabled);
        cancel(ui);
    }
}

TEST_P(OpeningForm, WithoutAccessANewInvoiceLeavesNoRow) {
    withdraw_item("fSales", "Access");
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    // Refusing access also has to clear away the row of the new invoice.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
}

// A plain TEST: the totals are worked out from their arguments alone, so no database or form is
// needed and it runs once, not per engine.
TEST(OpeningTotals, NoTaxWithoutATaxCalculation) {
    auto d = [](const char* s) { return rt::Decimal::parse(s).value(); };
    struct Case {
        const char* calc;
        const char* tax;
        const char* net;
    };
    for (const Case& c :
         {Case{"E", "10", "110"}, Case{"I", "10", "110"}, Case{"N", "0", "100"}, Case{"", "0", "100"}}) {
        SCOPED_TRACE(c.calc);
        auto t = debko::invoice::opening_totals(c.calc, d("100"), d("10"));
        EXPECT_EQ(t.tax.to_string(), d(c.tax).to_string());
        EXPECT_EQ(t.net.to_string(), d(c.net).to_string());
    }
}

// TEST_P bodies run only when instantiated, here once for each database engine.
DEBKO_INSTANTIATE_ENGINES(OpeningForm);

}  // namespace
