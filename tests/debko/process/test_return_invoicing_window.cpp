// The sales-return invoicing windows: a customer's returns filled into a run
// under a reserved random number, ticked and handed to the creation window;
// the customer and date checks of the parameters; and that no row of the
// run is left once the windows close.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/process/process.h"
#include "process_fixture.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

using process_test::ProcessTest;

// Adds sales-return types to what ProcessTest prepares and drives the windows through the headless
// ui by their control names. The usual path is returns() for the data, open() for the parameters,
// and to_creation() through the list to the creation window. run_rows() then tells whether the run
// has been taken away again.
class ReturnInvoicingWindow : public ProcessTest {
  protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // RET and RTX differ only in name and owner, so when RTX is missing from the window's
        // choices the login is the reason and not the code, site or entity.
        sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode, EntityID, "
            "UseProject, "
            "UsePriceList, XRType, TaxCalc) VALUES ('RET', 'HQ', 'Sales Return', '2', 4, 'TRADING', 0, 0, "
            "'COM', 'E'), ('RTX', 'HQ', 'Return of another login', '2', 4, 'TRADING', 0, 0, 'COM', 'E')");
        sql("INSERT INTO DBA.QZTRTYPEUSERS (TrType, LoginID) VALUES ('RET', 'ANN'), ('RTX', 'BOB')");
        // SR and SRM stand for the two ways of numbering a return invoice. With '2' the creation
        // window hides ?LOC:TRNO and the number is made for the user; with '1' it shows the field
        // and takes the typed number.
        for (auto [type, numbering] : {std::pair{"SR", "2"}, std::pair{"SRM", "1"}}) {
            // The rate types matter to later expectations: the creation window is expected to show
            // period 7, and a taxed invoice to carry 107 as its tax period.
            sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, "
                "AppSetID, System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES "
                "(?, "
                "'HQ', ?, ?, 4, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, 'TRADING')",
                {rt::Value::from_text(type),
                 rt::Value::from_text(std::string(type) == "SR" ? "Sales Return" : "Manual Return"),
                 rt::Value::from_text(numbering)});
            sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')",
                {rt::Value::from_text(type)});
        }
    }
    // Two returns of C001 (5 and 6 March), one of C003, a shipment.
    void returns() {
        // SHP-1 and RET-C3 are there to be left out: a run for C001's returns has to list two
        // rows, although four documents exist.
        add_shipment({.no = "SHP-1", .day = 4});
        add_shipment({.no = "RET-1", .day = 5, .code = 4});
        add_shipment({.no = "RET-2", .day = 6, .code = 4, .lines = {{.qt = "2"}}});
        add_shipment({.no = "RET-C3", .customer = "C003", .day = 6, .code = 4, .currency = "EUR"});
        // add_shipment is given no type above, so the three returns get theirs here. The tests
        // fill their runs from type RET to type RET.
        sql("UPDATE DBA.INTRANSHDR SET TrType = 'RET' WHERE TransCode = 4");
    }
    // From the parameters to the creation window, both returns of C001 ticked.
    void to_creation(headless::Ui& ui) {
        // Needs returns() loaded and the parameter window open. The dates stay as the window
        // proposes them, which takes in both 5 and 6 March.
        ui.choose("?FRTYPE", "RET");
        ui.choose("?TOTYPE", "RET");
        ui.type("?LOC:CUSTID", "C001");
        ui.choose("?LOC:TAXCALC", "Exclude");
        ui.press("?OK");
        ui.press("?SelectAll");
        ui.press("?CreateInvoice");
        // A gtest ASSERT can only stand in a function returning void, which is why the helpers
        // return nothing. When it fails it leaves the helper, not the test that called it.
        ASSERT_EQ(ui.caption(), "Create Sales Return Invoice");
    }
    void open(headless::Ui& ui) {
        start(ui, [] { debko::Pre_InvoicetoProcess_Ret(); });
        ASSERT_EQ(ui.caption(), "Sales Return Invoicing Process");
    }
    // Strips the blanks a number picture puts in front, so "   2" compares equal to "2". A value
    // of blanks alone becomes empty, because find_first_not_of then gives npos and erase removes
    // everything.
    static std::string shown(headless::Ui& ui, const char* use) {
        std::string v = ui.control(use).value;
        v.erase(0, v.find_first_not_of(' '));
        return v;
    }
    // Counts without a filter on the run number, so 0 means that no run at all is left, and a live
    // run counts its placeholder row too.
    long run_rows() { return count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess"); }
};

TEST_P(ReturnInvoicingWindow, ReturnsAreFilledTickedAndHandedToTheCreation) {
    returns();
    headless::Ui ui;
    open(ui);
    // The window proposes the first of March by itself. Formatting the expected date with the same
    // picture keeps the test from spelling out the layout.
    EXPECT_EQ(ui.control("?FRDATE").value,
              rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 1)), "@d6-"));
    EXPECT_EQ(ui.control("?LOC:TAXCALC").value, "No Tax Calculation");
    ui.choose("?FRTYPE", "RET");
    ui.choose("?TOTYPE", "RET");
    // Entering the bill-to customer also brings the name, the tax-to customer and the currency,
    // which the next three checks read.
    ui.type("?LOC:CUSTID", "C001");
    // rfind with position 0 can match only at the start, so this is a "begins with" test on the
    // customer's name.
    EXPECT_EQ(ui.control("?LOC:CUST1").value.rfind("Alder", 0), 0u) << ui.control("?LOC:CUST1").value;
    EXPECT_EQ(ui.control("?LOC:CUSTTAXTO").value, "C001");
    EXPECT_EQ(ui.control("?CURRENCYID").value, "USD");
    ui.choose("?LOC:TAXCALC", "Exclude");
    ui.press("?OK");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.caption(), "Sales Return Invoice To Process");
    ASSERT_EQ(ui.rows("?LIST").size(), 2u);
    // The run is reserved by its placeholder, which the list never shows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE TrNo = '0'"), 1);
    // RET-1 and RET-2 plus the placeholder make three.
    EXPECT_EQ(run_rows(), 3);
    // The return list keeps the net amount hidden, and invoices cannot be created while no row is
    // ticked.
    EXPECT_TRUE(ui.control("?LOC:NETAMT").hidden);
    EXPECT_TRUE(ui.control("?CreateInvoice").disabled);
    // A double click toggles the tick of a row: the total goes from 0 to 1 here and back to 0 with
    // the second one, which also has to leave the create button disabled.
    ui.double_click("?LIST", 1);
    EXPECT_EQ(shown(ui, "?LOC:TOT_INV"), "1");
    ui.double_click("?LIST", 1);
    EXPECT_EQ(shown(ui, "?LOC:TOT_INV"), "0");
    EXPECT_TRUE(ui.control("?CreateInvoice").disabled);
    ui.press("?SelectAll");
    EXPECT_EQ(shown(ui, "?LOC:TOT_INV"), "2");
    ui.press("?CreateInvoice");
    EXPECT_EQ(ui.caption(), "Create Sales Return Invoice");
    ui.press("?Cancel");
    // The creation returned: the list closes, then the parameters, taking the run.
    EXPECT_TRUE(ui.finished()) << ui.caption();
    EXPECT_EQ(run_rows(), 0);
}

// The bill-to and tax-to customers are checked by different rules, and AR_UseParentCustomer
// decides which tax-to customers go with a bill-to. A refusal is silent in this window: the field
// is emptied and no message appears.
TEST_P(ReturnInvoicingWindow, CustomersAreCheckedAsTheSettingsSay) {
    struct Case {
        const char* name;
        const char* parent_setting;
        const char* bill_to;
        const char* tax_to;  // typed after the bill-to customer; null: none typed
        const char* bill_kept;
        const char* tax_kept;
    };
    // The pairs are chosen to show the setting at work. C001 with C002 is accepted under "0" and
    // loses its tax-to under "1"; C001 with C003 passes under "1" and loses it under "2".
    for (const Case& c : {
             Case{"unknown customer", "0", "NOPE", nullptr, "", ""},
             Case{"blocked for AR", "0", "C002", nullptr, "", ""},
             Case{"bill-to is its own tax-to", "0", "C001", nullptr, "C001", "C001"},
             Case{"blocked is fine as tax-to", "0", "C001", "C002", "C001", "C002"},
             Case{"parents: bill-to recorded as its own parent", "1", "C001", nullptr, "C001", "C001"},
             Case{"parents: a bill-to without parent", "1", "C003", nullptr, "C003", ""},
             Case{"parents: a child is accepted", "1", "C001", "C003", "C001", "C003"},
             Case{"parents: another customer is not", "1", "C001", "C002", "C001", ""},
             Case{"unknown parent setting refuses", "2", "C001", "C003", "C001", ""},
         }) {
        SCOPED_TRACE(c.name);
        // The setting is written before the window opens, so the window meets it from its start.
        config("AR_UseParentCustomer", c.parent_setting);
        headless::Ui ui;
        open(ui);
        ui.type("?LOC:CUSTID", c.bill_to);
        // The tax-to has to come second, because entering the bill-to customer fills this field
        // itself: C001 brings C001.
        if (c.tax_to) ui.type("?LOC:CUSTTAXTO", c.tax_to);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(ui.control("?LOC:CUSTID").value, c.bill_kept);
        EXPECT_EQ(ui.control("?LOC:CUSTTAXTO").value, c.tax_kept);
        // When no tax-to customer is kept, the name shown beside it must be gone as well.
        if (!*c.tax_kept) EXPECT_EQ(ui.control("?LOC:CUST2").value, "");
        ui.close();
        // Removes the setting again, so that the next case starts from its own value alone.
        sql("DELETE FROM DBA.QZCONFIG");
    }
    // OK was not pressed in any case, so no run may have been reserved.
    EXPECT_EQ(run_rows(), 0);
}

TEST_P(ReturnInvoicingWindow, DatesAndRequiredFieldsAreChecked) {
    const std::string end = rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 31)), "@d6-");
    auto d6 = [](int m, int d) {
        return rt::format_picture(rt::Value::from_date(rt::make_date(2024, m, d)), "@d6-");
    };
    // The texts are std::string because they are put together at run time from the formatted
    // dates, and each Case has to own them.
    struct Case {
        const char* field;
        std::string typed;
        std::string message;
    };
    // The window opens with 1 March as its from date. 1 April is one day past the end of March, 20
    // February lies before the from date, and 2 April lies after the to date, so each entry breaks
    // one rule against values the test did not type.
    for (const Case& c : {
             Case{"?TODATE", d6(4, 1), "To Date must be less than or equal with " + end},
             Case{"?TODATE", d6(2, 20), "To Date must be greater than or equal with From Date"},
             Case{"?FRDATE", d6(4, 2), "From Date must be less than or equal with To Date"},
         }) {
        SCOPED_TRACE(c.field + std::string(" ") + c.typed);
        headless::Ui ui;
        open(ui);
        ui.type(c.field, c.typed);
        EXPECT_EQ(ui.message().text, c.message);
        EXPECT_EQ(ui.message().title, "Warning");
        EXPECT_EQ(ui.message().icon, "hand");
        ui.answer(rt::Button::Ok);
        // A refused date is emptied, not put back to the proposed one, and the cursor stays in the
        // field.
        EXPECT_EQ(ui.control(c.field).value, "");
        EXPECT_EQ(ui.focused(), c.field);
        ui.close();
    }
    // OK goes to the first empty field, without a message or a run.
    headless::Ui ui;
    open(ui);
    // The customer is filled in and the from date is proposed by the window, which leaves the from
    // type as the first field still empty.
    ui.type("?LOC:CUSTID", "C001");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.focused(), "?FRTYPE");
    EXPECT_EQ(run_rows(), 0);
    ui.close();
}

// Both returns are ticked in each case; what varies is how they are gathered into invoices. Two
// returns give two invoices one by one, one when grouped, and one under a typed number.
TEST_P(ReturnInvoicingWindow, TheCreationMakesReturnInvoicesOnePerReturnOrUnderOneNumber) {
    struct Case {
        const char* name;
        const char* type;
        const char* option;  // null: as the type leaves it
        // Null for a type that numbers by itself. A typed number also tells the test that the type
        // is SRM, and its apostrophe has to reach the database unharmed.
        const char* number;
        long made;
    };
    for (const Case& c : {
             Case{"one per return", "Sales Return", nullptr, nullptr, 2},
             Case{"grouped", "Sales Return", "Many Sales Return ->  1 Sales Return Invoice", nullptr, 1},
             Case{"by hand, grouped under its number", "Manual Return", nullptr, "O'K", 1},
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the documents of the case before are removed, lines
        // ahead of their headers. Otherwise the counts below would add up over the cases.
        for (const char* table :
             {"RPTRANSDTL", "RPTRANSHDR", "RPPMTSCH", "RPNUMBERING", "INTRANSDTL", "INTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + table);
        // Must follow the deletes, since INTRANSHDR and INTRANSDTL, where the returns are kept,
        // are among the emptied tables.
        returns();
        headless::Ui ui;
        open(ui);
        to_creation(ui);
        ui.choose("?LOC:RPTRTYPESTR", c.type);
        // Choosing the type brings its exchange rate period along.
        EXPECT_EQ(shown(ui, "?LOC:XRPERIOD"), "7");
        const bool manual = c.number != nullptr;
        // One typed number cannot serve two invoices, so a manual type shows the number field and
        // disables the first option, one invoice per return.
        EXPECT_EQ(ui.control("?LOC:TRNO").hidden, !manual);
        EXPECT_EQ(ui.control("?OPTIONSR:Radio1").disabled, manual);
        if (c.option) ui.choose("?OPTIONSR", c.option);
        if (c.number) ui.type("?LOC:TRNO", c.number);
        ui.press("?OK");
        EXPECT_EQ(ui.message().text,
                  std::to_string(c.made) + " sales return invoice(s) created successfully");
        EXPECT_EQ(ui.message().title, "Information");
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished()) << ui.caption();
        // Counting by type as well shows that the invoices were made under the chosen type:
        // "Manual Return" is SRM and "Sales Return" is SR.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4 AND TrType = ?",
                        {rt::Value::from_text(manual ? "SRM" : "SR")}),
                  c.made);
        if (c.number) EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 4"), c.number);
        // Both returns are marked with an invoice however they were grouped, so this is 2 even
        // where a single invoice was made.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INTRANSHDR WHERE InvoiceNo <> ''"), 2);
        EXPECT_EQ(run_rows(), 0);
    }
}

// A taxed return invoice takes the tax rate period of its date (107 for
// March), however it is grouped, and the return form then saves it; an
// untaxed one has none.
TEST_P(ReturnInvoicingWindow, ATaxedReturnInvoiceCarriesTheTaxRatePeriodOfItsDate) {
    struct Case {
        const char* name;
        const char* tax_calc;  // of the returns and the run
        const char* option;    // null: one per return
        // How many invoices come out, and the XRPeriodTax they must all carry, with 0 for no tax
        // period.
        long made, period;
    };
    for (const Case& c : {
             Case{"one per return", "E", nullptr, 2, 107},
             Case{"grouped", "E", "Many Sales Return ->  1 Sales Return Invoice", 1, 107},
             Case{"untaxed", "N", nullptr, 2, 0},
         }) {
        SCOPED_TRACE(c.name);
        for (const char* table :
             {"RPTRANSDTL", "RPTRANSHDR", "RPPMTSCH", "RPNUMBERING", "INTRANSDTL", "INTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + table);
        returns();
        // The documents and the run have to agree on the tax calculation, so the returns are
        // changed to the letter that matches the choice made in the parameters below.
        sql("UPDATE DBA.INTRANSHDR SET TaxCalc = ?", {rt::Value::from_text(c.tax_calc)});
        {
            // The block ends this ui before a second one is started for the return form.
            headless::Ui ui;
            open(ui);
            ui.choose("?FRTYPE", "RET");
            ui.choose("?TOTYPE", "RET");
            ui.type("?LOC:CUSTID", "C001");
            // to_creation() is not used here because it always chooses "Exclude", while the last
            // case needs an untaxed run.
            ui.choose("?LOC:TAXCALC", *c.tax_calc == 'E' ? "Exclude" : "No Tax Calculation");
            ui.press("?OK");
            ui.press("?SelectAll");
            ui.press("?CreateInvoice");
            ASSERT_EQ(ui.caption(), "Create Sales Return Invoice");
            ui.choose("?LOC:RPTRTYPESTR", "Sales Return");
            if (c.option) ui.choose("?OPTIONSR", c.option);
            ui.press("?OK");
            EXPECT_EQ(ui.message().text,
                      std::to_string(c.made) + " sales return invoice(s) created successfully");
            ui.answer(rt::Button::Ok);
            EXPECT_TRUE(ui.finished()) << ui.caption();
        }
        // Comparing with the number of invoices made demands the period on every one of them, not
        // just on one.
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4 AND XRPeriodTax = ?", {c.period}),
            c.made);
        // The return form takes the invoice as it was made: OK saves and closes.
        const long sys = count("SELECT MIN(Sys) FROM DBA.RPTRANSHDR WHERE TransCode = 4");
        context_->DefaultJournalType = "SR";
        headless::Ui ui;
        // The form works on the current record: the key fields are set, fetch loads the invoice by
        // them, and the request for a change is in place before the form is called.
        start(ui, [sys] {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
            suite::GLOBALREQUEST() = suite::ChangeRecord;
            debko::fSalesInvoiceReturn(0);
        });
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Messages before and after the save are answered with OK whatever they say. What counts
        // is that the form closes and the record is written.
        ui.press("?OK");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished()) << ui.focused();
        // Changed_by shows that the form really saved the invoice and did not merely close.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Sys = ? AND Changed_by = 'ANN'", {sys}),
                  1);
    }
}

TEST_P(ReturnInvoicingWindow, TheCreationRefusesWhatCannotBeCreated) {
    returns();
    headless::Ui ui;
    open(ui);
    to_creation(ui);
    // Before the latest ticked return.
    ui.type("?GLO:DATE", rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 5)), "@d6-"));
    // The ticked returns are of 5 and 6 March. The 5th suits RET-1 but not RET-2, so the later
    // date sets the limit.
    EXPECT_EQ(ui.message().text,
              "Invoice Date must be greater than or equal with maximum Shipment Date : " +
                  rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 6)), "@d6-"));
    ui.answer(rt::Button::Ok);
    // Unlike the dates of the parameters, a refused invoice date is replaced and not left empty.
    EXPECT_NE(ui.control("?GLO:DATE").value, "");

    // A manual number already taken.
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, CustID) VALUES ('HQ', 900, "
        "'TAKEN', ?, "
        "3, 'C001')",
        {day(2024, 3, 1)});
    // The manual type is chosen first because the number field is hidden for a type that numbers
    // by itself. The number TAKEN belongs to a document of TransCode 3, and a return is refused it
    // all the same.
    ui.choose("?LOC:RPTRTYPESTR", "Manual Return");
    ui.type("?LOC:TRNO", "TAKEN");
    EXPECT_EQ(ui.message().text, "Transaction No already exists");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.control("?LOC:TRNO").value, "");

    // Two customers' groups cannot share one number.
    sql("UPDATE DBA.RPInvoiceToProcess SET ProjectID = 'PRJ-A' WHERE TrNo = 'RET-2'");
    // The project was changed in the run's row while the window was open, so RET-1 and RET-2 now
    // fall into two groups, which would need two numbers.
    ui.type("?LOC:TRNO", "R-1");
    ui.press("?OK");
    EXPECT_EQ(ui.message().text, "Cannot create 2 manual numbering invoices.|Must use the same ProjectID!");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Create Sales Return Invoice");
    // The refusal comes before anything is written. The row inserted above has TransCode 3 and
    // does not count here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4"), 0);
    ui.press("?Cancel");
}

// A rate of 0.004 would be 0.00 at two decimals and look as if it had not been set. It has to
// pass, so the check must use the stored value and not a rounded one.
TEST_P(ReturnInvoicingWindow, RatesAreTestedAsStored) {
    struct Case {
        const char* rate;  // of the second currency in period 7; null: none
        bool refused;
    };
    for (const Case& c : {Case{"0.004", false}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.rate ? c.rate : "none");
        for (const char* table :
             {"RPTRANSDTL", "RPTRANSHDR", "RPPMTSCH", "RPNUMBERING", "INTRANSDTL", "INTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + table);
        // Clears any rate already there for period 7, so the null case truly has none and the
        // insert of the other case meets no earlier row.
        sql("DELETE FROM DBA.QZXRATE WHERE XRPeriod = 7 AND Ccy2 = 'EUR'");
        if (c.rate)
            sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'USD', 'EUR', ?)",
                {rt::Value::from_decimal(*rt::Decimal::parse(c.rate))});
        returns();
        headless::Ui ui;
        open(ui);
        to_creation(ui);
        // The type brings period 7, so a missing rate is reported at this choice already.
        ui.choose("?LOC:RPTRTYPESTR", "Sales Return");
        const std::string warning =
            "WARNING: 2nd Currency Rate for Exchange Rate Period = 7 had not been set";
        if (c.refused) {
            EXPECT_EQ(ui.message().text, warning);
            ui.answer(rt::Button::Ok);
        }
        // The warning does not settle the matter: OK tests the rate again and refuses to create
        // while it is missing.
        ui.press("?OK");
        if (c.refused) {
            EXPECT_EQ(ui.message().text, warning);
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.caption(), "Create Sales Return Invoice");
            ui.press("?Cancel");
        } else {
            EXPECT_EQ(ui.message().text, "2 sales return invoice(s) created successfully");
            ui.answer(rt::Button::Ok);
        }
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4"), c.refused ? 0 : 2);
    }
}

TEST_P(ReturnInvoicingWindow, AFailedCreationIsReportedAndTheWindowStays) {
    returns();
    headless::Ui ui;
    // open() is not used because the fault has to be installed before the window procedure runs,
    // in the same callable. It throws a Refusal in place of a normal creation.
    start(ui, [] {
        suite::dbproc::shipments::set_fault(
            [](int64_t) { throw suite::dbproc::Refusal("The disk is full."); });
        debko::Pre_InvoicetoProcess_Ret();
    });
    to_creation(ui);
    ui.choose("?LOC:RPTRTYPESTR", "Sales Return");
    ui.press("?OK");
    // The text of the Refusal reaches the user unchanged, under the title for file errors.
    EXPECT_EQ(ui.message().text, "The disk is full.");
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    // No second message follows, in particular none that reports invoices as created.
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.caption(), "Create Sales Return Invoice");
    // A failure part of the way leaves no return invoice behind, and the window stays open until
    // it is cancelled.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4"), 0);
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(run_rows(), 0);
}

// Two limits on what a login may use: the return types are those granted to it, and with
// RVQ_Customer_UserLimited at "1" a customer must belong to an entity the login holds.
TEST_P(ReturnInvoicingWindow, TypesAreTheLoginsAndCustomersMayBeHeldToItsEntities) {
    {
        headless::Ui ui;
        open(ui);
        // Not another login's return type, nor the shipment type.
        EXPECT_EQ(ui.control("?FRTYPE").choices, (std::vector<std::string>{"RET"}));
        EXPECT_EQ(ui.control("?TOTYPE").choices, (std::vector<std::string>{"RET"}));
        ui.close();
    }
    // The customers' GL group is DOMESTIC; the login holds TRADING.
    struct Case {
        const char* setting;
        const char* group_entity;  // of DOMESTIC's accounts; null: none
        const char* kept;
    };
    // With "0" a group without any entity is accepted. With "1" the group needs TRADING: another
    // entity, DISTRIB, is refused, and so is no entity at all.
    for (const Case& c : {Case{"0", nullptr, "C001"}, Case{"1", "TRADING", "C001"}, Case{"1", "DISTRIB", ""},
                          Case{"1", nullptr, ""}}) {
        SCOPED_TRACE(std::string(c.setting) + " " + (c.group_entity ? c.group_entity : "none"));
        // Starts each case without group entities, so that the null cases really have none.
        sql("DELETE FROM DBA.ARGLGROUPDTL");
        if (c.group_entity)
            sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID) VALUES ('DOMESTIC', ?)",
                {rt::Value::from_text(c.group_entity)});
        config("RVQ_Customer_UserLimited", c.setting);
        headless::Ui ui;
        open(ui);
        ui.type("?LOC:CUSTID", "C001");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(ui.control("?LOC:CUSTID").value, c.kept);
        // A customer outside the entities is refused without a message; its name is cleared and
        // the cursor stays in the field.
        if (!*c.kept) {
            EXPECT_EQ(ui.control("?LOC:CUST1").value, "");
            EXPECT_EQ(ui.focused(), "?LOC:CUSTID");
        }
        ui.close();
        sql("DELETE FROM DBA.QZCONFIG");
    }
}

// A TEST_P body does not run until its suite is instantiated with parameters, which this line does
// for the fixture above.
DEBKO_INSTANTIATE_ENGINES(ReturnInvoicingWindow);

}  // namespace
