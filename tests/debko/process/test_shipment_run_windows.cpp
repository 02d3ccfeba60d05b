// The older shipment invoicing: the parameters fill a run under a reserved
// random number, its list ticks shipments and totals them, and the creation
// window invoices the ticked ones, one per shipment or grouped; the checks of
// each window, and that no row of the run is left once the windows close.
#include <gtest/gtest.h>

#include "debko/process/process.h"
#include "process_fixture.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

using process_test::ProcessTest;

// Drives the parameter window, the run's list and the creation window over shipments of C001.
// shipments() supplies the data, parameters() fills the first window and to_creation() goes
// through all three. The tests that loop over cases share one database, so they either clear the
// documents or rely on a case leaving none.
class ShipmentRunWindows : public ProcessTest {
  protected:
    // C001's shipments of 4, 6 and 8 March, one of C003.
    void shipments() {
        add_shipment({.no = "SHP-1", .day = 4});
        add_shipment({.no = "SHP-2", .day = 6});
        add_shipment({.no = "SHP-3", .day = 8});
        // The shipment of another customer and currency must stay out of C001's runs.
        add_shipment({.no = "SHP-C3", .customer = "C003", .day = 8, .currency = "EUR"});
    }
    void open(headless::Ui& ui) {
        start(ui, [] { debko::Pre_InvoicetoProcess_Lama(); });
        ASSERT_EQ(ui.caption(), "Invoicing Process");
    }
    // Fills in the fields that the window does not propose itself and leaves the dates alone. With
    // returns set, it also presses the box that takes returns into the run.
    static void parameters(headless::Ui& ui, bool returns = false) {
        ui.choose("?FRTYPE", "SHP");
        ui.choose("?TOTYPE", "SHP");
        ui.type("?LOC:CUSTID", "C001");
        ui.choose("?LOC:TAXCALC", "Exclude");
        if (returns) ui.press("?LOC:INCLUDERETURN");
    }
    // From the parameters to the creation window, the first two rows ticked.
    void to_creation(headless::Ui& ui, bool returns = false) {
        // Needs shipments() loaded and the parameter window open.
        parameters(ui, returns);
        ui.press("?OK");
        ASSERT_EQ(ui.caption(), "Invoice To Process");
        // Rows count from 1, so this ticks the shipments of 4 and 6 March and leaves the one of 8
        // March. The latest ticked date is therefore the 6th, which the date check of the creation
        // window depends on.
        ui.double_click("?LIST", 1);
        ui.double_click("?LIST", 2);
        ui.press("?CreateInvoice");
        ASSERT_EQ(ui.caption(), "Create Invoice");
    }
    // Drops the leading blanks of a formatted number, so that totals can be compared as plain
    // text. A field of blanks alone gives an empty string.
    static std::string shown(headless::Ui& ui, const char* use) {
        std::string v = ui.control(use).value;
        v.erase(0, v.find_first_not_of(' '));
        return v;
    }
    // Empties the invoices and the shipments, but not the types, customers or rates of the
    // fixture. Call it before adding a case's shipments, since it deletes those too.
    void clear_documents() {
        for (const char* table :
             {"RPTRANSDTL", "RPTRANSHDR", "RPPMTSCH", "RPNUMBERING", "INTRANSDTL", "INTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + table);
    }
    // Takes in the rows of all runs, placeholders included, so 0 says that nothing is left behind.
    long run_rows() { return count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess"); }
};

TEST_P(ShipmentRunWindows, ShipmentsAreFilledTickedAndInvoicedOnePerShipmentOrGrouped) {
    struct Case {
        const char* name;
        const char* option;  // null: the window's default
        long made;
    };
    // The same two ticked shipments are invoiced in both cases: two invoices with the window's
    // default option, one when grouped.
    for (const Case& c :
         {Case{"one per shipment", nullptr, 2}, Case{"grouped", "Many Shipment  ->  1 Invoice", 1}}) {
        SCOPED_TRACE(c.name);
        clear_documents();
        shipments();
        headless::Ui ui;
        open(ui);
        EXPECT_EQ(ui.control("?TODATE").value,
                  rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 31)), "@d6-"));
        // Typing C001 also fills in the tax-to customer and the currency, as the next checks show.
        parameters(ui);
        EXPECT_EQ(ui.control("?LOC:CUSTTAXTO").value, "C001");
        EXPECT_EQ(ui.control("?CURRENCYID").value, "USD");
        ui.press("?OK");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.caption(), "Invoice To Process");
        // Three rows for C001's shipments; SHP-C3 belongs to C003.
        ASSERT_EQ(ui.rows("?LIST").size(), 3u);
        // The run is reserved by its placeholder, which the list never shows.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE TrNo = '0'"), 1);
        EXPECT_EQ(shown(ui, "?LOC:TOT_INV"), "0");
        EXPECT_TRUE(ui.control("?CreateInvoice").disabled);
        // Ticking the same row twice takes the tick away again, so the total has to return to 0.
        ui.double_click("?LIST", 1);
        ui.double_click("?LIST", 1);
        EXPECT_EQ(shown(ui, "?LOC:TOT_INV"), "0");
        ui.double_click("?LIST", 1);
        ui.double_click("?LIST", 2);
        EXPECT_EQ(shown(ui, "?LOC:TOT_INV"), "2");
        // Two shipments of 110.00 each. SHP-3 is in the list but not ticked and adds nothing.
        EXPECT_EQ(shown(ui, "?LOC:NETAMT"), "220.00");
        EXPECT_EQ(ui.control("?LOC:CURRENCYID").value, "USD");
        ui.press("?CreateInvoice");
        ASSERT_EQ(ui.caption(), "Create Invoice");
        EXPECT_TRUE(ui.control("?LOC:XRPERIOD").disabled) << "no period before a type";
        // The choice of a type opens the period field and fills it with 7.
        ui.choose("?LOC:RPTRTYPESTR", "Sales Invoice");
        EXPECT_FALSE(ui.control("?LOC:XRPERIOD").disabled);
        EXPECT_EQ(shown(ui, "?LOC:XRPERIOD"), "7");
        // Closing the lookup without a choice must neither raise a message nor lose the period
        // that was there.
        ui.press("?LookupXRPeriod");
        EXPECT_EQ(ui.caption(), "Select Exchange  Period");
        ui.close();
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(shown(ui, "?LOC:XRPERIOD"), "7");
        // "Sales Invoice" numbers by itself, so no number is asked for.
        EXPECT_TRUE(ui.control("?LOC:TRNO").hidden);
        if (c.option) ui.choose("?OPTIONSHIP", c.option);
        ui.press("?OK");
        EXPECT_EQ(ui.message().text, std::to_string(c.made) + " sales invoice(s) created successfully");
        EXPECT_EQ(ui.message().title, "Information");
        ui.answer(rt::Button::Ok);
        // The creation returned: the list closes, then the parameters, taking the run.
        EXPECT_TRUE(ui.finished()) << ui.caption();
        // One or two invoices for C001, as the option says.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND CustID = 'C001'"),
                  c.made);
        // Both ticked shipments are marked as invoiced, grouped or not, while SHP-3 keeps an empty
        // invoice number.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INTRANSHDR WHERE InvoiceNo <> ''"), 2);
        // The payment schedule gets one row per invoice, not one per shipment.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTSCH"), c.made);
        EXPECT_EQ(run_rows(), 0);
    }
}

// A known customer that may not be billed is refused in silence: the field is emptied and keeps
// the cursor. An unknown code behaves differently and has a test of its own.
TEST_P(ShipmentRunWindows, CustomersAreCheckedAndBringTheirValues) {
    struct Case {
        const char* name;
        const char* bill_to;
        const char* tax_to;  // typed after the bill-to customer; null: none typed
        rt::LONG to_group;   // of the login's customer groups (customers are in 5)
        const char* bill_kept;
        const char* tax_kept;
        const char* currency;
    };
    // The customers are in group 5, so an upper limit of 999 admits them and 4 shuts out C001,
    // which the first test accepts. C002 is refused as bill-to but accepted as tax-to, and the
    // currency stays that of the bill-to customer.
    for (const Case& c : {
             Case{"a customer brings its currency and itself as tax-to", "C003", nullptr, 999, "C003", "C003",
                  "EUR"},
             Case{"blocked for AR", "C002", nullptr, 999, "", "", ""},
             Case{"blocked is fine as tax-to", "C001", "C002", 999, "C001", "C002", "USD"},
             Case{"outside the login's groups", "C001", nullptr, 4, "", "", ""},
         }) {
        SCOPED_TRACE(c.name);
        // The limit is set on the login before the window opens.
        login().ToCustGroup = c.to_group;
        headless::Ui ui;
        open(ui);
        ui.type("?LOC:CUSTID", c.bill_to);
        // Typed second, because the bill-to customer puts itself into this field.
        if (c.tax_to) ui.type("?LOC:CUSTTAXTO", c.tax_to);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(ui.control("?LOC:CUSTID").value, c.bill_kept);
        EXPECT_EQ(ui.control("?LOC:CUSTTAXTO").value, c.tax_kept);
        EXPECT_EQ(ui.control("?CURRENCYID").value, c.currency);
        if (!*c.bill_kept) {
            EXPECT_EQ(ui.focused(), "?LOC:CUSTID");
        }
        ui.close();
    }
    // Nothing was filled, as OK was not pressed in any case.
    EXPECT_EQ(run_rows(), 0);
}

// Both customer fields open a picker of their own for a code that is not found. Cancelling it
// leaves the typed code and the cursor where they were, so the user can correct the entry.
TEST_P(ShipmentRunWindows, AnUnknownCodeOpensThePickerAndACancelKeepsTheCursor) {
    struct Case {
        const char* field;
        const char* caption;
    };
    for (const Case& c :
         {Case{"?LOC:CUSTID", "Select Customer"}, Case{"?LOC:CUSTTAXTO", "Select CustomerTaxTo"}}) {
        SCOPED_TRACE(c.field);
        headless::Ui ui;
        open(ui);
        ui.type(c.field, "NOPE");
        ASSERT_EQ(ui.caption(), c.caption);
        // Closes the picker, not the parameter window, whose caption must be showing again.
        ui.close();
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(ui.caption(), "Invoicing Process");
        EXPECT_EQ(ui.focused(), c.field);
        EXPECT_EQ(ui.control(c.field).value, "NOPE") << "nothing else happens";
        // A known code opens none.
        ui.type(c.field, "C001");
        // A known code is taken as typed, with the parameter window still on top.
        EXPECT_EQ(ui.caption(), "Invoicing Process");
        EXPECT_EQ(ui.control(c.field).value, "C001");
        ui.close();
    }
}

// Types are offered for shipments and for returns, as a run can include both.
TEST_P(ShipmentRunWindows, OnlyTheLoginsShipmentTypesAreOffered) {
    // Each new type tests one condition. SRT is a return type of the login's site, SHN a shipment
    // type of site NORTH, and SO has TransCode 52.
    sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode, EntityID, UseProject, "
        "UsePriceList, XRType, TaxCalc) VALUES ('SRT', 'HQ', 'Return', '2', 4, 'TRADING', 0, 0, 'COM', 'E'), "
        "('SHN', 'NORTH', 'North Shipment', '2', 3, 'TRADING', 0, 0, 'COM', 'E'), ('SO', 'HQ', 'Order', '2', "
        "52, 'TRADING', 0, 0, 'COM', 'E')");
    // All three are granted to ANN, so SHN and SO can be missing from the choices only because of
    // their site and their code.
    sql("INSERT INTO DBA.QZTRTYPEUSERS (TrType, LoginID) VALUES ('SRT', 'ANN'), ('SHN', 'ANN'), ('SO', "
        "'ANN')");
    headless::Ui ui;
    open(ui);
    // Not another login's type, nor another site's, nor an order type.
    EXPECT_EQ(ui.control("?FRTYPE").choices, (std::vector<std::string>{"SHP", "SRT"}));
    EXPECT_EQ(ui.control("?TOTYPE").choices, (std::vector<std::string>{"SHP", "SRT"}));
    ui.close();
}

// A run with returns may not add up to a negative invoice, and it may not be invoiced shipment by
// shipment, even when no return is ticked in the end.
TEST_P(ShipmentRunWindows, ReturnsIncludedRefuseANegativeTotalAndForceGrouping) {
    add_shipment({.no = "SHP-1", .day = 4});
    add_shipment({.no = "RET-1", .day = 5, .code = 4, .lines = {{.qt = "2"}}});
    // Both passes use the same two documents. That works because the first one ends in a cancel
    // and leaves them without an invoice.
    for (bool returns : {true, false}) {
        SCOPED_TRACE(returns ? "returns included" : "returns left out");
        headless::Ui ui;
        open(ui);
        parameters(ui, returns);
        ui.press("?OK");
        ui.press("?SelectAll");
        if (returns) {
            ASSERT_EQ(ui.rows("?LIST").size(), 2u);
            // The shipment counts 110.00 and the return of two pieces -220.00, which makes
            // -110.00.
            EXPECT_EQ(shown(ui, "?LOC:NETAMT"), "-110.00");
            ui.press("?CreateInvoice");
            EXPECT_EQ(ui.message().text, "Cannot create invoice from negative amount");
            EXPECT_EQ(ui.message().icon, "hand");
            ui.answer(rt::Button::Ok);
            // The refusal keeps the list open with its ticks, so the run can be corrected and
            // tried again.
            EXPECT_EQ(ui.caption(), "Invoice To Process");
            // Without the return the same run goes on, grouped only.
            ui.double_click("?LIST", 2);
            // With the return unticked the total is the shipment's 110.00, and the creation window
            // opens.
            ui.press("?CreateInvoice");
            ASSERT_EQ(ui.caption(), "Create Invoice");
            // Only the shipment is ticked now, yet one invoice per shipment stays barred: what
            // decides is that the run was filled with returns included.
            EXPECT_TRUE(ui.control("?OPTIONSHIP:Radio1").disabled);
            EXPECT_TRUE(ui.control("?OPTIONTOP:Radio1").disabled);
            EXPECT_FALSE(ui.control("?DaysGroup").hidden) << "grouped invoices take TOP days";
        } else {
            // Without the box the return is not even listed, and the options of the creation
            // window are free.
            ASSERT_EQ(ui.rows("?LIST").size(), 1u);
            ui.press("?CreateInvoice");
            ASSERT_EQ(ui.caption(), "Create Invoice");
            EXPECT_FALSE(ui.control("?OPTIONSHIP:Radio1").disabled);
            EXPECT_FALSE(ui.control("?OPTIONTOP:Radio1").disabled);
        }
        ui.press("?Cancel");
        // Closing the creation without invoices still closes the list and the run.
        EXPECT_TRUE(ui.finished()) << ui.caption();
        // No invoice of any kind was made, so the count needs no filter on the type or the code.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
        EXPECT_EQ(run_rows(), 0);
    }
}

// One window is taken through its refusals in turn and then succeeds. Each step relies on the
// state left by the one before, so their order matters.
TEST_P(ShipmentRunWindows, TheCreationRefusesWhatCannotBeCreated) {
    shipments();
    headless::Ui ui;
    open(ui);
    to_creation(ui);
    // Before the latest ticked shipment.
    ui.type("?GLO:DATE", rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 5)), "@d6-"));
    EXPECT_EQ(ui.message().text,
              "Invoice Date must be greater than or equal with maximum Shipment Date : " +
                  rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 6)), "@d6-"));
    ui.answer(rt::Button::Ok);
    // The refused date falls back to 31 March, the to date that the parameters proposed.
    EXPECT_EQ(ui.control("?GLO:DATE").value,
              rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 31)), "@d6-"));

    // An advance only goes with one shipment per invoice.
    ui.choose("?LOC:RPTRTYPESTR", "Sales Invoice");
    // Presses the advance box. The conflict with grouping is not reported when the option is
    // chosen but at OK, which then clears the box and stays in the window.
    ui.press("?LOC:INCLUDEITEMADV");
    ui.choose("?OPTIONSHIP", "Many Shipment  ->  1 Invoice");
    ui.press("?OK");
    EXPECT_EQ(ui.message().text,
              "Include Advance Allocation option must be use with One Shipment to One Invoice option");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.control("?LOC:INCLUDEITEMADV").checked);
    EXPECT_EQ(ui.caption(), "Create Invoice");

    // A type numbered by hand groups, under a number not yet taken.
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, CustID) VALUES ('HQ', 900, "
        "'TAKEN', ?, 3, 'C001')",
        {day(2024, 3, 1)});
    // Goes back to one invoice per shipment on purpose, so that the manual type can be seen to
    // take that option away: its button ends up disabled and no longer checked.
    ui.choose("?OPTIONSHIP", "1 Shipment        -> 1 Invoice");
    ui.choose("?LOC:RPTRTYPESTR", "Manual Invoice");
    EXPECT_FALSE(ui.control("?LOC:TRNO").hidden);
    EXPECT_TRUE(ui.control("?OPTIONSHIP:Radio1").disabled);
    EXPECT_FALSE(ui.control("?OPTIONSHIP:Radio1").checked);
    // The inserted invoice already holds this number. The field is emptied after the refusal, so a
    // new number has to be typed.
    ui.type("?LOC:TRNO", "TAKEN");
    EXPECT_EQ(ui.message().text, "Transaction No already exists");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.control("?LOC:TRNO").value, "");
    // Two projects' groups cannot share one number.
    sql("UPDATE DBA.RPInvoiceToProcess SET ProjectID = 'PRJ-A' WHERE TrNo = 'SHP-2'");
    // Typed once and kept through the refusal below, so the second OK uses it. The apostrophe also
    // has to pass into the database as it is.
    ui.type("?LOC:TRNO", "O'K");
    ui.press("?OK");
    EXPECT_EQ(ui.message().text, "Cannot create 2 manual numbering invoices.|Must use the same ProjectID!");
    ui.answer(rt::Button::Ok);
    // Row 900 is the one inserted above and has the same TransCode, so it has to be left out of
    // the count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND Sys <> 900"), 0);
    // One group takes the number.
    sql("UPDATE DBA.RPInvoiceToProcess SET ProjectID = '' WHERE TrNo = 'SHP-2'");
    // With the project emptied in the run's row, both shipments form one group and a single number
    // is enough.
    ui.press("?OK");
    EXPECT_EQ(ui.message().text, "1 sales invoice(s) created successfully");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    // Reads the one invoice that was made, again passing over row 900.
    EXPECT_EQ(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND Sys <> 900"), "O'K");
}

// Opened without a to date nothing has passed yet: the date is checked each
// time the cursor comes back to it, the date it was reset to included, but a
// refused date is not checked again, and once one passes the checks stop.
TEST_P(ShipmentRunWindows, TheCreationDateIsCheckedAgainWhenTheCursorReturnsUntilOnePasses) {
    // The later shipment, of 20 March, sets the limit for the invoice date.
    add_shipment({.no = "SHP-1", .day = 4});
    add_shipment({.no = "SHP-L", .day = 20});
    // The creation window is opened directly on a run prepared beforehand, without the parameters
    // and the list.
    const rt::LONG run = ticked_run(conn());
    const std::string refusal = "Invoice Date must be greater than or equal with maximum Shipment Date : " +
                                rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 20)), "@d6-");
    auto d6 = [](int day) {
        return rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, day)), "@d6-");
    };
    headless::Ui ui;
    start(ui, [run] { debko::CreateInvoice(run, 0, 0, "USD", 0, "E"); });
    ASSERT_EQ(ui.caption(), "Create Invoice");
    // The cursor starts in the date: today is refused, then the period's
    // start it was reset to, once.
    for (const char* step : {"today", "the reset date"}) {
        // Two messages wait in a row. The first refuses today's date and resets it to 1 March;
        // that is before the 20th as well and is refused once, after which the date remains 1
        // March.
        SCOPED_TRACE(step);
        ASSERT_EQ(ui.message().text, refusal);
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?GLO:DATE").value, d6(1));
    }
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    // Moves the cursor out of the date and back, which is what would set off another check.
    ui.focus("?LOC:RPTRTYPESTR");
    ui.focus("?GLO:DATE");
    EXPECT_FALSE(ui.has_message()) << "a refused date is not checked again";
    // The 25th lies after the latest shipment and passes, so leaving and returning again brings no
    // message and keeps the date.
    ui.type("?GLO:DATE", d6(25));
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ui.focus("?LOC:RPTRTYPESTR");
    ui.focus("?GLO:DATE");
    EXPECT_FALSE(ui.has_message()) << "a date has passed";
    EXPECT_EQ(ui.control("?GLO:DATE").value, d6(25));
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

TEST_P(ShipmentRunWindows, AFailedCreationIsReportedAndTheWindowStays) {
    shipments();
    headless::Ui ui;
    // The fault is put in place in the same callable that opens the window, so that it is there
    // when the creation is reached; open() would start the window without it.
    start(ui, [] {
        suite::dbproc::shipments::set_fault(
            [](int64_t) { throw suite::dbproc::Refusal("The disk is full."); });
        debko::Pre_InvoicetoProcess_Lama();
    });
    to_creation(ui);
    ui.choose("?LOC:RPTRTYPESTR", "Sales Invoice");
    ui.press("?OK");
    // The text given to the Refusal is what the user reads.
    EXPECT_EQ(ui.message().text, "The disk is full.");
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    // The error is the only message, with no report of success after it.
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.caption(), "Create Invoice");
    // The failed creation leaves no invoice, and the window remains until it is cancelled.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(run_rows(), 0);
}

// The access rights of the list and the creation window are checked as each one opens, by which
// time the run already exists. A refusal must therefore still take the run away and close the
// windows beneath.
TEST_P(ShipmentRunWindows, TheListAndTheCreationNeedTheirRights) {
    shipments();
    struct Case {
        const char* rights;
        const char* item;
    };
    for (const Case& c : {Case{"TROInvoice2Process", "Access"}, Case{"CreateInvoice", "Access"},
                          Case{"CreateInvoice", "Date"}}) {
        SCOPED_TRACE(std::string(c.rights) + " " + c.item);
        // Takes away one right of ANN, the login the windows run under, before they are opened.
        auto outcome = suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"), c.rights,
                                                       std::string(c.item));
        ASSERT_TRUE(outcome) << outcome.error;
        headless::Ui ui;
        open(ui);
        parameters(ui);
        ui.press("?OK");
        // The list is refused right after OK in the parameters, while the creation is refused only
        // once rows are ticked and the button is pressed.
        if (std::string_view(c.rights) == "TROInvoice2Process") {
            EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
            ui.answer(rt::Button::Ok);
        } else {
            ui.press("?SelectAll");
            ui.press("?CreateInvoice");
            if (std::string_view(c.item) == "Access") {
                EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
                ui.answer(rt::Button::Ok);
            } else {
                ASSERT_EQ(ui.caption(), "Create Invoice");
                // Without the right to the date the window still opens, but the date cannot be
                // changed.
                EXPECT_TRUE(ui.control("?GLO:DATE").readonly);
                ui.press("?Cancel");
            }
        }
        // The list (or the creation) refused: every window closes and the run goes.
        EXPECT_TRUE(ui.finished()) << ui.caption();
        EXPECT_EQ(run_rows(), 0);
        // Gives the rights back. Otherwise the next case would still be stopped at the list by the
        // right withdrawn in the first.
        ASSERT_TRUE(suite::rights::Store().grant_all(suite::rights::Grantee::user("ANN")));
    }
}

// An untaxed run passes no tax period. A taxed one takes the period of the type's tax rate type,
// or the ordinary period of the invoice when there is none.
TEST_P(ShipmentRunWindows, TheTaxPeriodFollowsTheRunsTaxCalculation) {
    struct Case {
        const char* tax_calc;
        const char* shown;
        bool tax_type_period;  // the type's tax rate type has a period in March
        long passed;
    };
    // The case that deletes period 107 has to come last, because the deletion is not undone and
    // the case before it needs that period. It then expects 7, the period the creation window
    // proposes for the type.
    for (const Case& c : {Case{"N", "No Tax Calculation", true, 0}, Case{"E", "Exclude", true, 107},
                          Case{"E", "Exclude", false, 7}}) {
        SCOPED_TRACE(std::string(c.shown) + (c.tax_type_period ? "" : ", no tax period"));
        clear_documents();
        if (!c.tax_type_period) {
            // The rates go first, then the period they belong to.
            sql("DELETE FROM DBA.QZXRATE WHERE XRPeriod = 107");
            sql("DELETE FROM DBA.QZXRPERIOD WHERE XRPeriod = 107");
        }
        // The shipment gets the same tax calculation as the run chosen below, so that it is
        // listed.
        add_shipment({.no = "SHP-1", .day = 4, .tax_calc = c.tax_calc});
        headless::Ui ui;
        open(ui);
        ui.choose("?FRTYPE", "SHP");
        ui.choose("?TOTYPE", "SHP");
        ui.type("?LOC:CUSTID", "C001");
        ui.choose("?LOC:TAXCALC", c.shown);
        ui.press("?OK");
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        ui.press("?SelectAll");
        ui.press("?CreateInvoice");
        ui.choose("?LOC:RPTRTYPESTR", "Sales Invoice");
        ui.press("?OK");
        EXPECT_EQ(ui.message().text, "1 sales invoice(s) created successfully");
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        // count() reads a single number from the query, here the tax period itself. One invoice
        // exists, so there is one value to read.
        EXPECT_EQ(count("SELECT XRPeriodTax FROM DBA.RPTRANSHDR WHERE TransCode = 3"), c.passed);
    }
}

// Without this the tests above would be defined but not run, as TEST_P needs parameters to run
// with.
DEBKO_INSTANTIATE_ENGINES(ShipmentRunWindows);

}  // namespace
