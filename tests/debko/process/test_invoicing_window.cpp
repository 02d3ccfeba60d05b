// The invoicing process window: a customer's shipments processed into a run,
// ticked and invoiced; an empty run; the checks of its fields; and that the
// window leaves no row of its run behind.
#include <gtest/gtest.h>

#include "debko/process/process.h"
#include "process_fixture.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/shipment_invoicing.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

using process_test::ProcessTest;

// The window runs on a thread of its own while the test types, presses and reads through
// headless::Ui. Results are checked twice, in the controls and in the tables, and closing the
// window must leave the work table empty.
class InvoicingWindow : public ProcessTest {
  protected:
    // The assertion is fatal only for this helper: on a wrong caption it returns here and the
    // calling test goes on.
    void open(headless::Ui& ui) {
        start(ui, [] { debko::Pre_InvoicetoProcess(); });
        ASSERT_EQ(ui.caption(), "Invoicing Process");
    }
    // Type, customer and shipment types: what Process needs beside the defaults.
    static void parameters(headless::Ui& ui, const char* customer = "C001") {
        // Typing the customer also fills the tax-to customer and the currency, so those are not
        // set here.
        ui.type("?LOC:CUSTBILLTO", customer);
        ui.choose("?LOC:INVTYPEDESC", "Sales Invoice");
        ui.choose("?LOC:SHPTYPE1", "SHP");
        ui.choose("?LOC:SHPTYPE2", "SHP");
    }
    // A shown value without the blanks of its picture.
    static std::string shown(headless::Ui& ui, const char* use) {
        // A value of blanks alone becomes empty, because find_first_not_of then returns npos and
        // erase removes the whole string.
        std::string v = ui.control(use).value;
        v.erase(0, v.find_first_not_of(' '));
        return v;
    }
    // Counts rows of any run, placeholder included: 1 means an opened window without a list, 0
    // that nothing was left behind.
    long run_rows() { return count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess"); }
};

// Follows the normal path from parameters to invoices, with the state of the buttons checked at
// each stage.
TEST_P(InvoicingWindow, ProcessTickTwoAndCreateThem) {
    add_shipment({.no = "SHP-1", .day = 4});
    add_shipment({.no = "SHP-2", .day = 6});
    add_shipment({.no = "SHP-3", .day = 8});
    // Belongs to another customer, so only three rows may appear in the list.
    add_shipment({.no = "SHP-C3", .customer = "C003", .day = 8, .currency = "EUR"});
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(run_rows(), 1);  // the placeholder reserves the run
    parameters(ui);
    EXPECT_EQ(ui.control("?LOC:CUSTTAXTO").value, "C001");
    EXPECT_EQ(ui.control("?LOC:CCY").value, "USD");
    EXPECT_TRUE(ui.control("?CreateInvoice").disabled);
    ui.press("?Process");
    // Checked first, because a warning from Process would otherwise show up only as a puzzling row
    // count.
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.rows("?LIST").size(), 3u);
    // Once the list is filled its parameters are locked, so it cannot come to differ from the
    // fields above it. Creating stays disabled until a row is ticked.
    EXPECT_TRUE(ui.control("?Process").disabled);
    EXPECT_TRUE(ui.control("?LOC:CUSTBILLTO").disabled);
    EXPECT_TRUE(ui.control("?CreateInvoice").disabled);

    // Ticking twice unticks.
    ui.double_click("?LIST", 1);
    EXPECT_EQ(shown(ui, "?LOC:TOTINV"), "1");
    ui.double_click("?LIST", 1);
    EXPECT_EQ(shown(ui, "?LOC:TOTINV"), "0");
    EXPECT_TRUE(ui.control("?CreateInvoice").disabled);
    ui.double_click("?LIST", 1);
    ui.double_click("?LIST", 2);
    EXPECT_EQ(shown(ui, "?LOC:TOTINV"), "2");
    // Two shipments of 100 plus 10% tax each: 2 x 110.
    EXPECT_EQ(shown(ui, "?LOC:NETAMT"), "220.00");
    EXPECT_FALSE(ui.control("?CreateInvoice").disabled);

    ui.press("?CreateInvoice");
    EXPECT_EQ(ui.message().text, "2 invoice(s) created successfully.");
    EXPECT_EQ(ui.message().title, "Create Invoice");
    ui.answer(rt::Button::Ok);
    // Nothing ticked is left: the window closes and takes its run with it.
    EXPECT_TRUE(ui.finished());
    // Two of the three shipments were ticked; the third stays uninvoiced and can be collected by a
    // later run.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND CustID = 'C001'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INTRANSHDR WHERE InvoiceNo <> ''"), 2);
    // The unticked row and the placeholder go too, not just the rows that were invoiced.
    EXPECT_EQ(run_rows(), 0);
}

// A refusal during creation must reach the user as its own message, with the list and its ticks
// kept for another attempt.
TEST_P(InvoicingWindow, AFailedCreationIsReportedAndNotFollowedBySuccess) {
    add_shipment({.no = "SHP-1", .day = 4});
    headless::Ui ui;
    // The fault belongs to the window's thread, where the creation runs.
    start(ui, [] {
        // Throws whatever the count is, so the very first call stops the creation before an
        // invoice is kept.
        suite::dbproc::shipments::set_fault(
            [](int64_t) { throw suite::dbproc::Refusal("The disk is full."); });
        debko::Pre_InvoicetoProcess();
    });
    parameters(ui);
    ui.press("?Process");
    ui.press("?SelectAll");
    ui.press("?CreateInvoice");
    EXPECT_TRUE(ui.message().stop);
    EXPECT_EQ(ui.message().text, "The disk is full.");
    ui.answer(rt::Button::Ignore);
    // After the error is answered nothing more may come up, above all no message about created
    // invoices.
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3"), 0);
    // The shipment is still ticked, since the failed creation did not take it out of the run.
    EXPECT_EQ(shown(ui, "?LOC:TOTINV"), "1");
    ui.close();
    EXPECT_EQ(run_rows(), 0);
}

// C001 has no shipments here, so Process finds nothing and the user must be able to change the
// parameters and try again.
TEST_P(InvoicingWindow, AnEmptyRunKeepsTheParametersOpen) {
    headless::Ui ui;
    open(ui);
    parameters(ui);
    ui.press("?Process");
    EXPECT_EQ(ui.message().text, "No Shipment/Sales Return will be proceed!");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.rows("?LIST").empty());
    EXPECT_EQ(shown(ui, "?LOC:TOTINV"), "0");
    EXPECT_TRUE(ui.control("?CreateInvoice").disabled);
    // Unlike after a filled list, Process stays enabled.
    EXPECT_FALSE(ui.control("?Process").disabled);
    ui.close();
    EXPECT_EQ(run_rows(), 0);
}

TEST_P(InvoicingWindow, OpeningOutsideThePeriodClearsTheDate) {
    // The period is March 2024, so a clock on 2 April makes the default invoice date fall outside
    // it.
    rt::Clock::set_for_test(rt::make_date(2024, 4, 2), rt::make_time(9, 0, 0));
    headless::Ui ui;
    start(ui, [] { debko::Pre_InvoicetoProcess(); });
    // rfind with position 0 tests only how the text begins; what follows the prefix is left open.
    EXPECT_EQ(ui.message().text.rfind("Invoice date must be within ", 0), 0u) << ui.message().text;
    EXPECT_EQ(ui.message().title, "Warning");
    ui.answer(rt::Button::Ok);
    // The date is emptied, not moved to the nearest day of the period, so the user has to enter
    // one.
    EXPECT_EQ(ui.control("?LOC:INVDATE").value, "");
}

// Several fields steer each other: the kind of terms decides which due field shows, and the
// invoice type decides whether an advance and its order are possible.
TEST_P(InvoicingWindow, OptionsReturnsAndAdvanceGoTogether) {
    headless::Ui ui;
    open(ui);
    // Option 1 allows no returns: ticking them moves to option 2.
    EXPECT_TRUE(ui.control("?LOC:INCLUDERETURN").disabled);
    ui.choose("?LOC:TOPTYPE", "TOP Days");
    EXPECT_FALSE(ui.control("?LOC:DAYS").hidden);
    EXPECT_TRUE(ui.control("?LOC:DUEDATE").hidden);
    // -1 is the nearest refused value, as the message allows 0.
    ui.type("?LOC:DAYS", "-1");
    EXPECT_EQ(ui.message().text, "TOP Days must be equal or greater than 0");
    ui.answer(rt::Button::Ok);

    // A type that uses no order cannot allocate an advance.
    ui.type("?LOC:CUSTBILLTO", "C001");
    ui.choose("?LOC:INVTYPEDESC", "Sales Invoice");
    ui.press("?LOC:INCLUDEADV");
    EXPECT_EQ(ui.message().text, "Transaction type that not using order cannot be use for Advance.");
    ui.answer(rt::Button::Ok);
    // The refusal also takes the tick back, so the box never stays ticked for a type without
    // orders.
    EXPECT_FALSE(ui.control("?LOC:INCLUDEADV").checked);
    EXPECT_TRUE(ui.control("?OrderGroup").hidden);
    // One that does ticks the box and shows the order.
    ui.choose("?LOC:INVTYPEDESC", "Invoice from Orders");
    EXPECT_TRUE(ui.control("?LOC:INCLUDEADV").checked);
    EXPECT_FALSE(ui.control("?OrderGroup").hidden);
}

// Returns may be ticked together with shipments, but their total must not fall below zero.
TEST_P(InvoicingWindow, ReturnsIncludedRefuseANegativeTotal) {
    add_shipment({.no = "SHP-1", .day = 4});
    // Quantity 2 makes the return 200 plus 10% tax, so the total is 110 - 220 = -110.
    add_shipment({.no = "RET-1", .day = 5, .code = 4, .lines = {{.qt = "2"}}});
    headless::Ui ui;
    open(ui);
    parameters(ui);
    // Returns need a grouping option, because they are deducted from shipments on the same
    // invoice.
    ui.choose("?LOC:OPTIONSHP", "Many Shipment");
    EXPECT_FALSE(ui.control("?LOC:INCLUDERETURN").disabled);
    ui.press("?LOC:INCLUDERETURN");
    ui.press("?Process");
    ASSERT_EQ(ui.rows("?LIST").size(), 2u);
    ui.press("?SelectAll");
    EXPECT_EQ(shown(ui, "?LOC:TOTINV"), "2");
    EXPECT_EQ(shown(ui, "?LOC:NETAMT"), "-110.00");
    // The button can be pressed despite the negative total; the check comes with the press and
    // leaves the ticks as they were.
    ui.press("?CreateInvoice");
    EXPECT_EQ(ui.message().text, "Cannot create invoice from negative amount");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3"), 0);
    ui.press("?DeselectAll");
    EXPECT_EQ(shown(ui, "?LOC:TOTINV"), "0");
    ui.close();
    EXPECT_EQ(run_rows(), 0);
}

TEST_P(InvoicingWindow, TaxToCustomerMustBeAChildWhenParentsAreUsed) {
    struct Case {
        const char* setting;
        const char* tax_to;
        const char* kept;
    };
    // With the setting at "0" C002 is accepted for C001. At "1" only a child customer is, so C003
    // stays and C002 is cleared to an empty field.
    for (const Case& c : {Case{"0", "C002", "C002"}, Case{"1", "C003", "C003"}, Case{"1", "C002", ""}}) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.tax_to);
        config("AR_UseParentCustomer", c.setting);
        headless::Ui ui;
        open(ui);
        ui.type("?LOC:CUSTBILLTO", "C001");
        ui.type("?LOC:CUSTTAXTO", c.tax_to);
        EXPECT_EQ(ui.control("?LOC:CUSTTAXTO").value, c.kept);
        ui.close();
        // Removes the setting, so the next case finds only the one it writes itself.
        sql("DELETE FROM DBA.QZCONFIG");
    }
}

TEST_P(InvoicingWindow, TheTypeShowsItsRateTypeAndCurrencyAndTheEntityAndSiteTheirDescriptions) {
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.control("?GLO:CURRENTSITEID").value, "HQ");
    EXPECT_EQ(ui.control("?LOC:SITEDESC").value, "Head Office");
    struct Shown {
        // Filled by position in the calls below: rate type, rate currency, period, entity and its
        // description.
        const char *rate_type, *rate_ccy, *period, *entity, *entity_desc;
    };
    auto expect = [&](const Shown& e) {
        EXPECT_EQ(shown(ui, "?LOC:XRRATE"), e.rate_type);
        EXPECT_EQ(shown(ui, "?LOC:CCYRATE"), e.rate_ccy);
        EXPECT_EQ(shown(ui, "?LOC:XRPERIOD"), e.period);
        EXPECT_EQ(shown(ui, "?LOC:ENTITYID"), e.entity);
        EXPECT_EQ(shown(ui, "?LOC:ENTITYDESC"), e.entity_desc);
    };
    // Before a type is chosen the period shows "0" and not a blank, unlike the text fields around
    // it.
    expect({"", "", "0", "", ""});
    ui.type("?LOC:CUSTBILLTO", "C001");
    ui.choose("?LOC:INVTYPEDESC", "Sales Invoice");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    expect({"COM", "USD", "7", "TRADING", "Harbour Trading"});
    // The type no longer fits "Use Project": it goes with its rate values and entity.
    ui.press("?LOC:USEPROJECT");
    expect({"", "", "0", "", ""});
    ui.choose("?LOC:INVTYPEDESC", "Project Invoice");
    expect({"COM", "USD", "7", "TRADING", "Harbour Trading"});
    ui.close();
}

TEST_P(InvoicingWindow, SitesAndShipmentTypesAreTheLoginsOwnAndFollowTheProjectBox) {
    // One type differs by site (SHN in NORTH), one by project use (SHPP) and one by code (SRT, a
    // return), so each filter has something to leave out or let through.
    sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode, EntityID, UseProject, "
        "UsePriceList, XRType, TaxCalc) VALUES ('SHN', 'NORTH', 'North Shipment', '2', 3, 'TRADING', 0, 0, "
        "'COM', 'E'), ('SHPP', 'HQ', 'Project Shipment', '2', 3, 'TRADING', 1, 0, 'COM', 'E'), ('SRT', 'HQ', "
        "'Return', '2', 4, 'TRADING', 0, 0, 'COM', 'E')");
    // ANN gets all three, so what is missing from her lists is missing because of the site or the
    // project box, not for want of a right to it.
    sql("INSERT INTO DBA.QZTRTYPEUSERS (TrType, LoginID) VALUES ('SHN', 'ANN'), ('SHPP', 'ANN'), ('SRT', "
        "'ANN')");
    headless::Ui ui;
    open(ui);
    // The login works in HQ only; BOB's type and the project type stay out.
    EXPECT_EQ(ui.control("?SITEID1DESC").choices, (std::vector<std::string>{"Head Office"}));
    EXPECT_EQ(ui.control("?SITEID2DESC").choices, (std::vector<std::string>{"Head Office"}));
    // SRT is offered beside SHP, as return types count as shipment types here. SHN drops out by
    // its site and SHPP by its project flag.
    EXPECT_EQ(ui.control("?LOC:SHPTYPE1").choices, (std::vector<std::string>{"SHP", "SRT"}));
    ui.choose("?LOC:SHPTYPE1", "SHP");
    ui.type("?LOC:CUSTBILLTO", "C001");
    ui.choose("?LOC:INVTYPEDESC", "Sales Invoice");
    // Ticking "Use Project" drops the types of the other setting.
    ui.press("?LOC:USEPROJECT");
    EXPECT_EQ(ui.control("?LOC:SHPTYPE2").choices, (std::vector<std::string>{"SHPP"}));
    // A chosen type that is no longer in the list must not stay in the field, where it would still
    // be used as a filter.
    EXPECT_EQ(ui.control("?LOC:SHPTYPE1").value, "");
    EXPECT_EQ(ui.control("?LOC:INVTYPEDESC").value, "");
    EXPECT_EQ(ui.control("?LOC:INVTYPEDESC").choices, (std::vector<std::string>{"Project Invoice"}));
    ui.close();
}

TEST_P(InvoicingWindow, LookupsOpenTheirPickersAndAnUnknownCustomerOpensOne) {
    struct Case {
        // In each case exactly one of button and field is set: a lookup is opened either by its
        // button or by typing an unknown code.
        const char* button;  // null: typed into the field
        const char* field;
        const char* caption;
    };
    for (const Case& c : {Case{"?LookupCustomer", nullptr, "Select Customer"},
                          Case{nullptr, "?LOC:CUSTBILLTO", "Select Customer"},
                          Case{"?LookupTaxTo", nullptr, "Select CustomerTaxTo"},
                          Case{nullptr, "?LOC:CUSTTAXTO", "Select CustomerTaxTo"},
                          Case{"?LookupOrder", nullptr, "Select Order No"},
                          Case{"?LookupXRPeriod", nullptr, "Exchange Rate Periods"}}) {
        SCOPED_TRACE(c.button ? c.button : c.field);
        headless::Ui ui;
        open(ui);
        // A valid customer comes first, so that the unknown code typed later is the only reason
        // for a picker to open.
        ui.type("?LOC:CUSTBILLTO", "C001");
        ui.choose("?LOC:INVTYPEDESC", "Invoice from Orders");  // shows the order
        if (c.button)
            ui.press(c.button);
        else
            ui.type(c.field, "NOPE");
        ASSERT_EQ(ui.caption(), c.caption);
        // Closes the picker, which is the window in front; the second close further down ends the
        // process window.
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.caption(), "Invoicing Process");
        if (c.field) {
            EXPECT_EQ(ui.focused(), c.field) << "a cancelled pick puts the cursor back";
        }
        ui.close();
    }
}

// In view mode a lookup counts as cancelled at once, so the values must stay and the cursor must
// return as after a cancelled pick.
TEST_P(InvoicingWindow, OpenedToViewItsLookupsAnswerCancelledWithoutAPicker) {
    struct Case {
        const char* button;  // null: typed into the field
        const char* field;
    };
    for (const Case& c :
         {Case{"?LookupCustomer", nullptr}, Case{nullptr, "?LOC:CUSTBILLTO"}, Case{"?LookupTaxTo", nullptr},
          Case{nullptr, "?LOC:CUSTTAXTO"}, Case{"?LookupOrder", nullptr}, Case{"?LookupXRPeriod", nullptr}}) {
        SCOPED_TRACE(c.button ? c.button : c.field);
        headless::Ui ui;
        // The request is set in the same function that opens the window, just before the call, so
        // the window starts with it.
        start(ui, [] {
            suite::GLOBALREQUEST() = suite::ViewRecord;
            debko::Pre_InvoicetoProcess();
        });
        ASSERT_EQ(ui.caption(), "Invoicing Process");
        ui.type("?LOC:CUSTBILLTO", "C001");
        ui.choose("?LOC:INVTYPEDESC", "Invoice from Orders");
        // Read after the type is chosen, because the type fills the period; read earlier it would
        // not match the later value.
        const std::string period = ui.control("?LOC:XRPERIOD").value;
        if (c.button)
            ui.press(c.button);
        else
            ui.type(c.field, "NOPE");
        EXPECT_EQ(ui.window_count(), 1) << "no picker opens";
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        // Text typed into the customer field stays there, as no picker replaces it. In the other
        // cases the customer entered above is untouched.
        EXPECT_EQ(ui.control("?LOC:CUSTBILLTO").value,
                  c.field && std::string(c.field) == "?LOC:CUSTBILLTO" ? "NOPE" : "C001");
        EXPECT_EQ(ui.control("?LOC:XRPERIOD").value, period);
        if (c.field) {
            EXPECT_EQ(ui.focused(), c.field) << "the cancelled pick puts the cursor back";
        }
        ui.close();
    }
}

// Moving through the closed list must have the same effects as choosing an entry, including the
// order group and the advance check.
TEST_P(InvoicingWindow, ScrollingTheTypeListChoosesTheType) {
    headless::Ui ui;
    open(ui);
    ui.type("?LOC:CUSTBILLTO", "C001");
    ui.choose("?LOC:INVTYPEDESC", "Sales Invoice");
    ASSERT_FALSE(ui.control("?LOC:INCLUDEADV").checked);
    // The next type uses orders: it ticks the advance and shows the order.
    ui.scroll("?LOC:INVTYPEDESC", rt::event::ScrollDown);
    EXPECT_EQ(ui.control("?LOC:INVTYPEDESC").value, "Invoice from Orders");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.control("?LOC:INCLUDEADV").checked);
    EXPECT_FALSE(ui.control("?OrderGroup").hidden);
    // Back to one without orders: the advance cannot stay.
    ui.scroll("?LOC:INVTYPEDESC", rt::event::ScrollUp);
    EXPECT_EQ(ui.control("?LOC:INVTYPEDESC").value, "Sales Invoice");
    // The tick was set by the type and not by the user, yet leaving that type still gives the
    // warning and removes it.
    EXPECT_EQ(ui.message().text, "Transaction type that not using order cannot be use for Advance.");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.control("?LOC:INCLUDEADV").checked);
    EXPECT_TRUE(ui.control("?OrderGroup").hidden);
    ui.close();
}

// Two links to the world outside the window: the login's count of open windows, and a reload on
// request when another window has changed the run.
TEST_P(InvoicingWindow, TheWindowIsCountedWhileOpenAndReloadsFromOutside) {
    add_shipment({.no = "SHP-1", .day = 4});
    add_shipment({.no = "SHP-2", .day = 6});
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(suite::login_context().Activity.get().windows, 1);
    EXPECT_EQ(suite::login_context().Activity.get().windows3, 1);
    parameters(ui);
    ui.press("?Process");
    ASSERT_EQ(ui.rows("?LIST").size(), 2u);
    // Another window ticks a row: the list shows it after event 1023.
    sql("UPDATE DBA.RPInvoiceToProcess SET Selected = 1 WHERE TrNo = 'SHP-2'");
    ui.post_from_outside(1023);
    bool ticked = false;
    // Looks through the whole list, so the check does not depend on the position of SHP-2. A row
    // without icons is skipped before its first icon is read.
    for (const auto& row : ui.control("?LIST").rows)
        if (!row.icons.empty() && row.icons[0] == "~yes3.ico") ticked = true;
    EXPECT_TRUE(ticked);
    ui.close();
    // Both counters must fall back when the window closes, or the login would seem to have a
    // window open for good.
    EXPECT_EQ(suite::login_context().Activity.get().windows, 0);
    EXPECT_EQ(suite::login_context().Activity.get().windows3, 0);
}

// As in any TEST_P suite, the tests above run only through this instantiation.
DEBKO_INSTANTIATE_ENGINES(InvoicingWindow);

}  // namespace
