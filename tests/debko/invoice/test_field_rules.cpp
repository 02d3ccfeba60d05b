// The invoice form's header field rules: each refusal with its words, title
// and icon and the value put back, and what an accepted value fills in (the
// rate periods found, an order's header copied, the terms' days).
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

// Drives the invoice form without a screen against a real database. Each test prepares rows with
// sql() and the login with config() or context_, opens the form, types or picks as a user would,
// then reads messages and control values, and in places the saved row. Settings have to be in
// place before open(), because the form is opened on them. Tests that loop over cases clear what
// the previous case could leave behind, and cancel the form before the next one opens.
class FieldRules : public invoice_test::InvoiceTest {
  protected:
    // The Sys of the row a new invoice started.
    static long started() { return count("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'"); }
    // An approved order whose single line is fully shipped (Qty 1, QtyShipped 1). Its customer
    // C003 and its tax-to customer C001 differ on purpose: C003 chosen by hand gives itself as
    // tax-to customer, so C001 on the invoice can only have come from the order.
    static void shipped_order() {
        sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, EntityID, CustID, CustSellTo, "
            "CustTaxto, TOP_ID, TOP_days, TaxCalc, SalesRepID, CurrencyID, ProjectID, HeaderNote, "
            "FooterNote, "
            "String1, Numeric1, Approved, Void_, Closed_) VALUES ('HQ', 1, 'SO-1', ?, 52, 'TRADING', 'C003', "
            "'C003', 'C001', 'NET30', 30, 'I', 'SR01', 'EUR', '', 'H1', 'F1', 'SALES', 4, 1, 0, 0)",
            {day(2024, 3, 1)});
        // The line belongs to its header by SiteID and Sys, so a test that moves the order to
        // another site has to update both tables.
        sql("INSERT INTO DBA.PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, Qty, QtyShipped) VALUES "
            "('HQ', 1, 1, 52, 'SRV-INSTALL', 1, 1, 1)");
    }
};

// The cases fill this by position, so a field added or moved here shifts every case. The row is
// used only by ChangeRecord cases; an insert case leaves it empty and the form starts its own.
struct RuleCase {
    const char* name;
    rt::BYTE request;
    InvoiceRow row;                          // the invoice changed
    std::function<void()> data;              // more rows before the form opens
    std::function<void(headless::Ui&)> act;  // what the user does
    std::string message, title, icon;        // "" for none
    const char* control;                     // checked afterwards
    std::string value;
};

// The customer fills in terms, currency and representative, so the cases that change one of those
// choose the customer first.
void customer(headless::Ui& ui) {
    ui.type("?RPT:CUSTID", "C001");
}

// An empty message means the form must stay silent, which covers both an accepted value and one
// dropped without a word, as with project PRJ-X. The final value tells the two apart. The case
// lambdas capture nothing, so whatever they call has to be static or free.
TEST_P(FieldRules, EachRuleRefusesWithItsWordsOrFillsIn) {
    const RuleCase cases[] = {
        {"a date outside the current period",
         suite::ChangeRecord,
         {},
         [] {},
         [](headless::Ui& ui) { ui.type("?RPT:TRDATE", "05-04-2024"); },
         "Transaction Date must be between 01-03-2024 and 31-03-2024 for this period",
         "Warning",
         "hand",
         "?RPT:TRDATE",
         "15-03-2024"},
        {"a date before a line's shipment",
         suite::ChangeRecord,
         {},
         [] {
             // Sys 1 is the invoice the loop has just added to the emptied table. The line names
             // shipment SHP-1, which is how the rule finds the shipment's date.
             add_line("HQ", 1, 1, "SRV-INSTALL", "SHP-1", 1);
             // The shipment is dated the 20th and the user types the 18th. Both lie in March, so
             // the period rule has nothing to object to and only the shipment can cause the
             // refusal.
             sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode) VALUES ('HQ', 7, "
                 "'SHP-1', ?, 3)",
                 {day(2024, 3, 20)});
         },
         [](headless::Ui& ui) { ui.type("?RPT:TRDATE", "18-03-2024"); },
         "Sales Invoice date must be later than maximum shipment date.|Maximum shipment date = 20-03-2024",
         "Warning",
         "exclamation",
         "?RPT:TRDATE",
         "15-03-2024"},
        {"another type once lines exist",
         suite::InsertRecord,
         {},
         [] {},
         [](headless::Ui& ui) {
             // The line can only be added once the form is open, since the new invoice's Sys is
             // not known earlier. It goes straight into the table, so the rule has to look there
             // for it.
             add_line("HQ", started(), 1);
             ui.choose("?LOC:TRTYPE", "Manual Invoice");
         },
         "Cannot change transaction type because this transaction has detail(s)",
         "Warning",
         "hand",
         "?LOC:TRTYPE",
         "Sales Invoice"},
        {"a currency without a rate in the period",
         suite::InsertRecord,
         {},
         [] {},
         [](headless::Ui& ui) {
             customer(ui);
             // GBP has no rate in period 7. The field ends up empty, and the loop also checks that
             // OK is disabled for this case.
             ui.choose("?RPT:CURRENCYID", "GBP");
         },
         "Commercial Currency Rate for Exchange Rate Period = 7 had not been set",
         "Warning",
         "information",
         "?RPT:CURRENCYID",
         ""},
        {"a number another site's document carries",
         suite::InsertRecord,
         {},
         [] {
             // The same number under another site and another type still counts as taken. The
             // quote in it shows that the number is looked up as typed.
             add_invoice({.site = "NORTH", .no = "O'K-1", .type = "XS"});
             login().DefaultJournalType = "SIM";
         },
         [](headless::Ui& ui) { ui.type("?RPT:TRNO", "O'K-1"); },
         "Transaction No already exists",
         "Warning",
         "hand",
         "?RPT:TRNO",
         ""},
        {"a blocked representative",
         suite::InsertRecord,
         {},
         [] {},
         [](headless::Ui& ui) {
             customer(ui);
             ui.type("?RPT:SALESREPID", "SR02");
         },
         "Sales Rep can not be chosen, because in blocked",
         "Warning",
         "exclamation",
         "?RPT:SALESREPID",
         ""},
        {"a project of a group outside the user's range",
         suite::InsertRecord,
         {},
         [] { login().DefaultJournalType = "SIP"; },
         [](headless::Ui& ui) { ui.type("?RPT:PROJECTID", "PRJ-X"); },
         "",
         "",
         "",
         "?RPT:PROJECTID",
         ""},
        {"a project within the range",
         suite::InsertRecord,
         {},
         [] { login().DefaultJournalType = "SIP"; },
         [](headless::Ui& ui) { ui.type("?RPT:PROJECTID", "PRJ-A"); },
         "",
         "",
         "",
         "?RPT:PROJECTID",
         "PRJ-A"},
        {"another term of payment",
         suite::InsertRecord,
         {},
         [] {},
         [](headless::Ui& ui) {
             // This message only informs: the new term is kept, unlike the refusals around it.
             customer(ui);
             ui.choose("?RPT:TOP_ID", "NET60");
         },
         "It will only changes TOP.|Items' price will not be changed.",
         "Information",
         "information",
         "?RPT:TOP_ID",
         "NET60"},
        {"a collection date before the invoice date",
         suite::ChangeRecord,
         {},
         [] { config("AR_CollectionDate4Inv", "1"); },
         [](headless::Ui& ui) { ui.type("?RPT:COLLECTIONDATE", "14-03-2024"); },
         "Collection date cannot less than Transaction Date.",
         "Warning",
         "hand",
         "?RPT:COLLECTIONDATE",
         "15-03-2024"},
    };
    for (const auto& c : cases) {
        // With both tables empty, the invoice added below is the one with Sys 1, and started()
        // finds the row of the form under test rather than a leftover.
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        // Set before c.data(), which may choose another journal type; without this the SIP of the
        // project cases would carry over into the cases after them.
        context_->DefaultJournalType = "SI";
        long sys = c.request == suite::ChangeRecord ? add_invoice(c.row) : 0;
        // Runs after the invoice is added, so its rows can refer to it, and before the form opens,
        // so the form finds them.
        c.data();
        headless::Ui ui;
        open(ui, c.request, sys);
        // A message already waiting here would be taken for the answer to what the user does next,
        // so the case stops at once.
        ASSERT_FALSE(ui.has_message()) << c.name << ": at opening " << ui.message().text;
        c.act(ui);
        if (c.message.empty()) {
            EXPECT_FALSE(ui.has_message()) << c.name << ": " << ui.message().text;
        } else {
            ASSERT_TRUE(ui.has_message()) << c.name;
            EXPECT_EQ(ui.message().text, c.message) << c.name;
            EXPECT_EQ(ui.message().title, c.title) << c.name;
            EXPECT_EQ(ui.message().icon, c.icon) << c.name;
            ui.answer(rt::Button::Ok);
        }
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Numbers can come padded with leading blanks, so these are stripped before comparing.
        std::string value = ui.control(c.control).value;
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        EXPECT_EQ(value, c.value) << c.name;
        // The case is recognised by its message, so a change to that text in the table has to be
        // made here too, or the check on OK no longer runs.
        if (c.message == "Commercial Currency Rate for Exchange Rate Period = 7 had not been set") {
            EXPECT_TRUE(ui.control("?OK").disabled) << c.name;
        }
        ui.press("?Cancel");
    }
}

// The two removals add up, so the order of the cases matters. First the separate tax period table
// is emptied and 107 is still found among the commercial periods; then the TAX periods go from
// there as well, leaving 0 and a warning.
TEST_P(FieldRules, TheTaxRatePeriodIsSoughtAmongTheCommercialPeriodsOfTheTaxRateType) {
    struct Case {
        const char* name;
        const char* removed;
        std::string message, value;
    };
    const Case cases[] = {
        {"a tax period only among the commercial periods", "DELETE FROM DBA.QZXRPERIODTAX", "", "107"},
        {"no period of the tax rate type", "DELETE FROM DBA.QZXRPERIOD WHERE XRType = 'TAX'",
         "There is no appropriate Exchange Rate Tax ID for this type.", "0"},
    };
    for (const auto& c : cases) {
        sql(c.removed);
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        // The new invoice's date is validated at once, its tax date following it.
        EXPECT_EQ(ui.has_message() ? ui.message().text : "", c.message) << c.name;
        if (ui.has_message()) {
            EXPECT_EQ(ui.message().title, "Warning");
            EXPECT_EQ(ui.message().icon, "information");
            ui.answer(rt::Button::Ok);
        }
        std::string value = ui.control("?RPT:XRPERIODTAX").value;
        // Expects at least one character that is not a blank: for a blank value find_first_not_of
        // gives npos and substr throws.
        EXPECT_EQ(value.substr(value.find_first_not_of(' ')), c.value) << c.name;
        ui.press("?Cancel");
    }
}

// The three cases differ in whether the date moves to another period and whether lines exist; only
// both together give the message and lock the lines.
TEST_P(FieldRules, ADateOfAnotherRatePeriodWaitsForAReopeningOnceTheInvoiceHasLines) {
    // March splits into two commercial periods: 7 until the 19th, 8 from the 20th.
    sql("UPDATE DBA.QZXRPERIOD SET Date2 = ? WHERE XRPeriod = 7", {day(2024, 3, 19)});
    // Starts the day after period 7 now ends, so every day of March falls in exactly one of the
    // two.
    sql("INSERT INTO DBA.QZXRPERIOD (XRPeriod, Date1, Date2, XRType, Description) VALUES (8, ?, ?, 'COM', "
        "'p')",
        {day(2024, 3, 20), day(2024, 3, 31)});
    // Period 8 needs rates of its own, since a currency without a rate in the period is refused.
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'USD', 'USD', 1), (8, 'USD', 'EUR', "
        "1.2)");
    config("AR_CollectionDate4Inv", "1");
    struct Case {
        const char* name;
        bool lines;
        const char* typed;
        std::string message;
        const char *period, *collection;
        bool lines_open;
    };
    // The 25th falls in period 8 and the 18th in period 7. When the form asks for reopening, the
    // period has already moved to 8 but the collection date stays at the 15th; in the other cases
    // it follows the invoice date.
    const Case cases[] = {
        {"another period, with lines", true, "25-03-2024",
         "Changes will be refreshed after window is reopened", "8", "15-03-2024", false},
        {"another period, no lines", false, "25-03-2024", "", "8", "25-03-2024", true},
        {"the same period, with lines", true, "18-03-2024", "", "7", "18-03-2024", true},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        long sys = add_invoice({});
        if (c.lines) add_line("HQ", sys, 1);
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        ui.type("?RPT:TRDATE", c.typed);
        if (c.message.empty()) {
            EXPECT_FALSE(ui.has_message()) << c.name << ": " << ui.message().text;
        } else {
            ASSERT_TRUE(ui.has_message()) << c.name;
            EXPECT_EQ(ui.message().text, c.message) << c.name;
            EXPECT_EQ(ui.message().title, "Information") << c.name;
            EXPECT_EQ(ui.message().icon, "information") << c.name;
        }
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        std::string period = ui.control("?RPT:XRPERIOD").value;
        while (!period.empty() && period.front() == ' ') period.erase(period.begin());
        EXPECT_EQ(period, c.period) << c.name;
        EXPECT_EQ(ui.control("?RPT:COLLECTIONDATE").value, c.collection) << c.name;
        // The list and the Insert button open and close together, so no line can be added under
        // the new period before the reopening.
        EXPECT_EQ(!ui.control("?LIST").disabled, c.lines_open) << c.name;
        EXPECT_EQ(!ui.control("?INSERT").disabled, c.lines_open) << c.name;
        ui.press("?Cancel");
    }
}

TEST_P(FieldRules, AnOrderChosenGivesTheInvoiceItsHeader) {
    shipped_order();
    context_->DefaultJournalType = "SIO";
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    EXPECT_FALSE(ui.control("?RPT:ORDERNO").hidden);
    // With this journal type the customer comes from the order and cannot be typed.
    EXPECT_TRUE(ui.control("?RPT:CUSTID").readonly);
    ui.type("?RPT:ORDERNO", "SO-1");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.control("?RPT:CUSTID").value, "C003");
    EXPECT_EQ(ui.control("?RPT:CUSTTAXTO").value, "C001");
    EXPECT_EQ(ui.control("?RPT:CURRENCYID").value, "EUR");
    // The order stores 'I'; the control shows the word for it.
    EXPECT_EQ(ui.control("?RPT:TAXCALC").value, "Include");
    EXPECT_EQ(ui.control("?SALESREP_").value, "Sam Reed");
    // The order's two notes are joined into the invoice's single one, each marked with where it
    // came from.
    EXPECT_EQ(ui.control("?RPT:NOTE").value, "H1 (header), F1 (footer)");
    EXPECT_EQ(ui.control("?RPT:STRING1").value, "SALES");
    EXPECT_FALSE(ui.control("?RPT:CUSTTAXTO").disabled);
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    // Reads the saved row rather than the form, to show that the copied header was stored. No
    // condition is needed, as this is the only invoice.
    EXPECT_EQ(text("SELECT OrderNo || '|' || CustID || '|' || Note FROM DBA.RPTRANSHDR"),
              "SO-1|C003|H1 (header), F1 (footer)");
}

TEST_P(FieldRules, AnOrderWithAnAdvanceDatedAfterTheInvoiceIsRefused) {
    // The order's number is asked about as it stands, a quote in it included.
    for (const char* order : {"SO-1", "O'K"}) {
        sql("DELETE FROM DBA.PSTRANSHDR");
        sql("DELETE FROM DBA.PSTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        shipped_order();
        // Gives the order the number under test; the advance's line below must carry the same one,
        // as that is what ties the two together.
        sql("UPDATE DBA.PSTRANSHDR SET TrNo = ?", {order});
        // An approved advance of the order, dated after the invoice, not yet used.
        long adv = add_invoice({.no = "ADV-1", .date = rt::make_date(2024, 3, 20), .approved = 1});
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Taxable, NetAmt, OrderNo) "
            "VALUES ('HQ', ?, 1, 3, 'SRV-ADV', 50, 50, ?)",
            {adv, order});
        context_->DefaultJournalType = "SIO";
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        ui.type("?RPT:ORDERNO", order);
        ASSERT_TRUE(ui.has_message()) << order;
        EXPECT_EQ(ui.message().text,
                  "Access denied !|Advance allocation date is bigger than transaction date.")
            << order;
        ui.answer(rt::Button::Ok);
        // The refusal takes back the whole choice: neither the order number nor the customer
        // stays.
        EXPECT_EQ(ui.control("?RPT:ORDERNO").value, "") << order;
        EXPECT_EQ(ui.control("?RPT:CUSTID").value, "") << order;
        ui.press("?Cancel");
    }
}

// The order is outside the invoice's site. With the limit on, its number is cleared without a
// message and nothing is copied; with it off, the same order fills in the customer.
TEST_P(FieldRules, AnOrderOfAnotherSiteIsPassedOverWhileOrdersAreLimitedToTheSite) {
    shipped_order();
    sql("UPDATE DBA.PSTRANSHDR SET SiteID = 'NORTH'");
    sql("UPDATE DBA.PSTRANSDTL SET SiteID = 'NORTH'");
    for (int limited : {1, 0}) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        context_->ARSiteIDLimited = limited;
        context_->DefaultJournalType = "SIO";
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        ui.type("?RPT:ORDERNO", "SO-1");
        EXPECT_FALSE(ui.has_message()) << limited << ": " << ui.message().text;
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?RPT:ORDERNO").value, limited ? "" : "SO-1") << limited;
        EXPECT_EQ(ui.control("?RPT:CUSTID").value, limited ? "" : "C003") << limited;
        ui.press("?Cancel");
    }
}

TEST_P(FieldRules, WithParentCustomersTheTaxToCustomerMustBeAChildOfTheCustomer) {
    struct Case {
        const char* name;
        const char* use_parent;
        const char* customer;
        const char* tax_to_filled;  // what the customer gives
        const char* typed;          // then typed as tax-to customer
        const char* tax_to_after;
    };
    // C001 is its own parent and C003 is its child, so C003 is accepted under C001. C001 is not a
    // child of C003, so there the field starts empty and stays so. C002 is accepted only while the
    // setting is off.
    const Case cases[] = {
        {"off: the customer itself, then any", "0", "C003", "C003", "C002", "C002"},
        {"on: a customer its own parent", "1", "C001", "C001", "C003", "C003"},
        {"on: a customer that has a parent", "1", "C003", "", "C001", ""},
        {"on: a tax-to customer of another parent", "1", "C001", "C001", "C002", ""},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        config("AR_UseParentCustomer", c.use_parent);
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        ui.type("?RPT:CUSTID", c.customer);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?RPT:CUSTTAXTO").value, c.tax_to_filled) << c.name;
        ui.tab("?SHEET1", 2);
        ui.type("?RPT:CUSTTAXTO", c.typed);
        // A tax-to customer that does not fit is cleared silently, so only the value shows the
        // refusal.
        EXPECT_FALSE(ui.has_message()) << c.name << ": " << ui.message().text;
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?RPT:CUSTTAXTO").value, c.tax_to_after) << c.name;
        ui.press("?Cancel");
    }
}

TEST_P(FieldRules, ACustomerTheTableDoesNotHoldOrIsBlockedOpensThePicker) {
    for (const char* typed : {"C002", "C404"}) {
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        // A good customer goes in first, so that there is something to return to when the next one
        // is refused.
        ui.type("?RPT:CUSTID", "C001");
        ui.type("?RPT:CUSTID", typed);
        // The customer picker instead of a message; closed, nothing picked.
        EXPECT_FALSE(ui.has_message()) << typed;
        // Stops here if the picker is not open, since the close that follows would then act on the
        // invoice form itself.
        ASSERT_EQ(ui.caption(), "Select Customer") << typed;
        ui.close();
        EXPECT_EQ(ui.caption(), "Invoice - Record Will Be Added");
        EXPECT_EQ(ui.focused(), "?RPT:CUSTID") << typed;
        EXPECT_EQ(ui.control("?RPT:CUSTID").value, "C001") << typed << ": the refused customer is not kept";
        EXPECT_EQ(ui.control("?ARC7:CUSTNAME").value, "Alder Office Supplies") << typed;
        ui.press("?Cancel");
    }
}

TEST_P(FieldRules, ACustomerFillsTheTermsCurrencyRepresentativeAndTaxToCustomer) {
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ui.type("?RPT:CUSTID", "C003");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.control("?ARC7:CUSTNAME").value, "Cedar Euro GmbH");
    EXPECT_EQ(ui.control("?RPT:TOP_ID").value, "NET30");
    EXPECT_EQ(ui.control("?RPT:CURRENCYID").value, "EUR");
    EXPECT_EQ(ui.control("?SALESREP_").value, "Sam Reed");
    EXPECT_EQ(ui.control("?RPT:CUSTTAXTO").value, "C003");
    // EUR has a rate in the period, so OK stays usable, unlike after the currency without one.
    EXPECT_FALSE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

TEST_P(FieldRules, TheExtraFieldsShowWhatSalesInvoicesUseAndTakeOnlyListedValues) {
    // Three kinds of field: the first takes values from a list, the second is free text, and the
    // third has a list but is tied below to return invoices only, so it must stay hidden.
    sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Department', Hdr1Lookup = 1, Hdr2Name = 'Region', Hdr2Lookup = "
        "0, "
        "Hdr3Name = 'Campaign', Hdr3Lookup = 1");
    sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Sales Invoice'), ('HT2', 'Sales "
        "Invoice'), ('HT3', 'Sales Return Invoice')");
    // OLD is listed but blocked, and has to be refused just like NONE, which is not listed at all.
    sql("INSERT INTO DBA.QZHEADER1 (ID, Description, Blocked) VALUES ('SALES', 'Sales department', 0), "
        "('OLD', 'Closed department', 1)");
    long sys = add_invoice({});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    EXPECT_FALSE(ui.control("?TABEXTRA").hidden);
    ui.tab("?SHEET1", 4);
    EXPECT_EQ(ui.control("?QZS:HDR1NAME").value, "Department");
    EXPECT_FALSE(ui.control("?RPT:STRING1").hidden);
    EXPECT_FALSE(ui.control("?CALLLOOKUP:6").hidden) << "a field with a value list has its look-up";
    EXPECT_FALSE(ui.control("?RPT:STRING2").hidden);
    EXPECT_TRUE(ui.control("?CALLLOOKUP:9").hidden) << "free text";
    EXPECT_TRUE(ui.control("?RPT:STRING3").hidden) << "not used by sales invoices";
    struct Case {
        const char* control;
        const char* typed;
        std::string value, description;
    };
    // All entries go into the same open form, so typing OLD after SALES also shows that the
    // earlier value and its description are cleared.
    for (const Case& c :
         {Case{"?RPT:STRING1", "SALES", "SALES", "Sales department"}, Case{"?RPT:STRING1", "OLD", "", ""},
          Case{"?RPT:STRING1", "NONE", "", ""}, Case{"?RPT:STRING2", "anything", "anything", ""}}) {
        ui.type(c.control, c.typed);
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.control(c.control).value, c.value) << c.typed;
        // Compared as a string_view, since == on two char pointers would compare addresses instead
        // of text.
        if (std::string_view(c.control) == "?RPT:STRING1") {
            EXPECT_EQ(ui.control("?EFDESC1_").value, c.description) << c.typed;
        }
    }
    ui.press("?Cancel");
}

TEST_P(FieldRules, ARatePeriodPickedIsCheckedLikeATypedOne) {
    long sys = add_invoice({.xr_period = 0});
    struct Case {
        const char* pick;
        std::string after;
    };
    // February's period does not cover the invoice's date; March's does.
    for (const Case& c : {Case{"6", "0"}, Case{"7", "7"}}) {
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        ui.press("?CALLLOOKUP:7");
        ASSERT_EQ(ui.caption(), "Exchange Rate Periods");
        auto rows = ui.rows("?LIST");
        // pick_row counts from 1, so 0 is free to mean that the period was not in the list.
        long row = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].empty() && rows[i][0].substr(rows[i][0].find_first_not_of(' ')) == c.pick)
                row = static_cast<long>(i) + 1;
        ASSERT_NE(row, 0) << c.pick;
        ui.pick_row("?LIST", row);
        ui.press("?SELECT");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        std::string value = ui.control("?RPT:XRPERIOD").value;
        EXPECT_EQ(value.substr(value.find_first_not_of(' ')), c.after) << "picked " << c.pick;
        // With the period still 0 the form refuses to finish and has to be cancelled; with 7 it
        // saves and closes.
        ui.press("?OK");
        bool saved = c.after != "0";
        EXPECT_EQ(ui.finished(), saved) << "picked " << c.pick;
        if (!saved) ui.press("?Cancel");
        // After the refused pick the stored row must still hold 0, showing that neither the pick
        // nor OK wrote anything.
        EXPECT_EQ(count("SELECT XRPeriod FROM DBA.RPTRANSHDR"), saved ? 7 : 0);
    }
}

// Tests written with TEST_P run only for the parameters their suite is instantiated with, so the
// tests above depend on this line.
DEBKO_INSTANTIATE_ENGINES(FieldRules);

}  // namespace
