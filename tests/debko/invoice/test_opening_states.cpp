// The states an existing invoice's controls take when the form opens: the tax
// number in parts or as one text by its date and scheme, a cancelled number,
// the tax adjustment button, the locks of an order's or a posted invoice, and
// what every event tells the procedures the form opens.
#include <gtest/gtest.h>

#include <functional>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"
#include "support/posted_journal.h"

namespace {

using invoice_test::InvoiceRow;

// Adds nothing to the shared invoice fixture; it gives these tests a suite of their own. A test
// first writes settings and rows, then opens the form for a change on the row's Sys, answers
// messages where some may come, compares the controls' flags with its case and presses Cancel. The
// order matters, because the states compared are those the form takes while it opens.
class OpeningStates : public invoice_test::InvoiceTest {};

// Three inputs decide the layout together: the header's coaid, the tax date and
// AR_UseNewTaxNumbering. The code group appears with either the branch and sequence group or the
// serial group, and the plain text field stands in wherever no parts show.
TEST_P(OpeningStates, TheTaxNumberShowsInPartsOnceRegisteredAndFromTwoThousandSeven) {
    struct Case {
        const char* name;
        int coaid;
        rt::LONG tax_date;
        const char* use_new;
        const char* number;
        bool code_group, old_group, serial_group, plain, buttons;
        const char* sequence;  // "" when not checked
    };
    // "010.001-12.00000123" reads as code 01, status 0, branch 001, year 12 and sequence 00000123,
    // while "010.000000000000123" is code 01, status 0 and a serial of 15 digits. The last case
    // differs from the first only in its coaid of 0, and that alone turns the parts back into one
    // text.
    const Case cases[] = {
        {"a registered new-scheme number", 1, rt::make_date(2024, 3, 15), "1", "010.000000000000123", true,
         false, true, false, true, "000000000000123"},
        {"a registered number before the new scheme starts", 1, rt::make_date(2012, 3, 15), "1",
         "010.001-12.00000123", true, true, false, false, true, "00000123"},
        {"the new scheme switched off", 1, rt::make_date(2024, 3, 15), "0", "010.001-24.00000123", true, true,
         false, false, true, "00000123"},
        {"a fixed-prefix date", 1, rt::make_date(2006, 12, 31), "1", "010.000-06.00000123", false, false,
         false, true, false, ""},
        {"no tax date", 1, 0, "1", "", false, false, false, true, false, ""},
        {"a number the form did not register", 0, rt::make_date(2024, 3, 15), "1", "010.000000000000123",
         false, false, false, true, true, ""},
    };
    for (const auto& c : cases) {
        // Emptying the table leaves the header added below as the only one, so no earlier case's
        // number can play a part.
        sql("DELETE FROM DBA.RPTRANSHDR");
        config("AR_UseNewTaxNumbering", c.use_new);
        long sys = add_invoice({.tax_date = c.tax_date, .tax_no = c.number, .coaid = c.coaid});
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Controls carry a hidden flag while the table says what is shown, hence the negation here
        // and in the checks that follow.
        EXPECT_EQ(!ui.control("?TAXNOGROUP1").hidden, c.code_group) << c.name;
        EXPECT_EQ(!ui.control("?TAXNOGROUP2").hidden, c.old_group) << c.name;
        EXPECT_EQ(!ui.control("?TAXNOGROUP3").hidden, c.serial_group) << c.name;
        EXPECT_EQ(!ui.control("?RPT:TAXINVOICENO").hidden, c.plain) << c.name;
        // The two buttons do not follow the parts: an unregistered number of 2024 has them beside
        // its plain text, but the 2006 date and the missing date do not.
        EXPECT_EQ(!ui.control("?VOIDTAXNO").hidden, c.buttons) << c.name;
        EXPECT_EQ(!ui.control("?REMOVETAXNO").hidden, c.buttons) << c.name;
        // The parts are read only where their group shows. All numbers with a code group here
        // start with "010", so the code is 01 and the status 0 whatever the scheme.
        if (c.code_group) {
            EXPECT_EQ(ui.control("?TAXTRCODE_").value, "01") << c.name;
            EXPECT_EQ(ui.control("?TAXNUMBER_").value, "0") << c.name;
        }
        if (c.old_group) {
            EXPECT_EQ(ui.control("?BRANCHCODE_").value, "001") << c.name;
            EXPECT_EQ(ui.control("?TAXSEQUENCE_").value, c.sequence) << c.name;
        }
        if (c.serial_group) {
            EXPECT_EQ(ui.control("?TAX2SEQUENCE_").value, c.sequence) << c.name;
        }
        ui.press("?Cancel");
    }
}

// Runs the four combinations of approved and cancelled. Removing a number needs only that it is
// not cancelled; voiding it needs an approved invoice as well, so an open invoice offers removal
// alone.
TEST_P(OpeningStates, ACancelledTaxNumberOffersNoAction) {
    for (int approved : {0, 1})
        for (int cancelled : {0, 1}) {
            sql("DELETE FROM DBA.RPTRANSHDR");
            long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15),
                                    .tax_no = "010.000000000000123",
                                    .approved = approved,
                                    .coaid = 1});
            // The flag must be in the row before the form opens, since the prompt and the buttons
            // take their state from it then.
            sql("UPDATE DBA.RPTRANSHDR SET TaxCancelled = ? WHERE Sys = ?", {cancelled, sys});
            std::string name = std::string(approved ? "approved" : "open") + (cancelled ? ", cancelled" : "");
            headless::Ui ui;
            open(ui, suite::ChangeRecord, sys);
            while (ui.has_message()) ui.answer(rt::Button::Ok);
            EXPECT_EQ(!ui.control("?TAXCANCEL:PROMPT").hidden, cancelled == 1) << name;
            // The text is the same in all four combinations, also while the prompt is hidden.
            EXPECT_EQ(ui.control("?TAXCANCEL:PROMPT").text, "Tax number has been cancelled");
            EXPECT_EQ(!ui.control("?VOIDTAXNO").disabled, approved == 1 && cancelled == 0) << name;
            EXPECT_EQ(ui.control("?REMOVETAXNO").text, "&Remove Tax Invoice No") << name;
            EXPECT_EQ(!ui.control("?REMOVETAXNO").disabled, cancelled == 0) << name;
            ui.press("?Cancel");
        }
}

// The button needs a tax invoice number, an adjustment marked as created, and either a foreign
// currency or tax group A2. Lacking one of these, it stays disabled and its notice hidden.
TEST_P(OpeningStates, ATaxAdjustmentCanBeDeletedOnlyWhereOneCanExist) {
    struct Case {
        const char* name;
        const char* currency;
        const char* tax_group;
        int created;
        const char* number;
        bool enabled, notice, status_enabled;
    };
    // USD is the home currency here. With group A1 and an adjustment marked as created, USD leaves
    // the button disabled and EUR enables it, so the group counts only for the home currency.
    const Case cases[] = {
        {"home currency, tax group A2, created", "USD", "A2", 1, "010.000000000000123", true, true, false},
        {"home currency, tax group A2, none created", "USD", "A2", 0, "010.000000000000123", false, false,
         true},
        {"home currency, another tax group", "USD", "A1", 1, "010.000000000000123", false, false, true},
        {"another currency, any tax group", "EUR", "A1", 1, "010.000000000000123", true, true, false},
        {"no tax invoice number", "USD", "A2", 1, "", false, false, true},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        // The tax group belongs to the customer and not to the invoice, so customer C001 is
        // changed before the form reads it.
        sql("UPDATE DBA.ARCUSTOMER SET TaxGroupID = ? WHERE CustID = 'C001'", {c.tax_group});
        long sys = add_invoice({.currency = c.currency,
                                .tax_date = rt::make_date(2024, 3, 15),
                                .tax_no = c.number,
                                .coaid = 1,
                                .tax_adj_created = c.created});
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(!ui.control("?DELTAXADJ").disabled, c.enabled) << c.name;
        EXPECT_EQ(!ui.control("?DELTAXADJ:PROMPT").hidden, c.notice) << c.name;
        // The status part is open exactly where the adjustment cannot be deleted; in each case
        // this flag is the reverse of the button's.
        EXPECT_EQ(!ui.control("?TAXNUMBER_").disabled, c.status_enabled) << c.name;
        ui.press("?Cancel");
    }
}

// The two locks are separate: an order closes customer, representative and currency but leaves
// remarks and note open, and posting does the reverse.
TEST_P(OpeningStates, AnInvoiceOfAnOrderKeepsItsPartiesAndAPostedOneItsRemarksAndNote) {
    struct Case {
        const char* name;
        InvoiceRow row;
        bool parties_open, order_shown, remarks_open;
    };
    const Case cases[] = {
        {"plain", {}, true, false, true},
        {"of an order", {.type = "SIO", .order = "SO-1"}, false, true, true},
        {"posted", {.posted = 1}, true, false, false},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        InvoiceRow row = c.row;
        // The case's row is const, so a copy is changed. It goes in unposted, and the helper below
        // posts it, so that the posted header does not stand there without a journal.
        row.posted = 0;
        long sys = add_invoice(row);
        if (c.row.posted) dbtest::post_with_journal(sys);
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Customer and representative are locked by being read-only, the currency by being
        // disabled, so the checks look at different flags.
        EXPECT_EQ(!ui.control("?RPT:CUSTID").readonly, c.parties_open) << c.name;
        EXPECT_EQ(!ui.control("?RPT:SALESREPID").readonly, c.parties_open) << c.name;
        EXPECT_EQ(!ui.control("?RPT:CURRENCYID").disabled, c.parties_open) << c.name;
        EXPECT_EQ(!ui.control("?RPT:ORDERNO").hidden, c.order_shown) << c.name;
        // These look-ups pick the order and the representative. With the fields read-only, an
        // enabled look-up would still be a way to replace their values.
        if (c.order_shown) {
            EXPECT_TRUE(ui.control("?RPT:ORDERNO").readonly) << c.name;
            EXPECT_TRUE(ui.control("?CALLLOOKUP:3").disabled) << c.name;
            EXPECT_TRUE(ui.control("?CALLLOOKUP:5").disabled) << c.name;
        }
        EXPECT_EQ(!ui.control("?INSERT:2").disabled, c.remarks_open) << c.name;
        EXPECT_EQ(!ui.control("?DELETE:2").disabled, c.remarks_open) << c.name;
        EXPECT_EQ(!ui.control("?RPT:NOTE").disabled, c.remarks_open) << c.name;
        EXPECT_TRUE(ui.control("?LOC:TRTYPE").disabled) << c.name << ": the type of a saved invoice stays";
        ui.press("?Cancel");
    }
}

TEST_P(OpeningStates, TheCurrencyStaysWhileAnAdvanceOrAnOrderHoldsIt) {
    struct Case {
        const char* name;
        // Takes the new invoice's Sys, because the rows that hold the currency must point at a
        // header that exists only once the case runs.
        std::function<void(long)> data;
        bool currency_open;
    };
    const Case cases[] = {
        {"nothing holds it", [](long) {}, true},
        {"an advance allocated",
         [](long sys) {
             sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount) VALUES "
                 "('HQ', ?, 1, 'ADV-1', 1, 10)",
                 {sys});
         },
         false},
        {"a line of a sales order",
         [](long sys) {
             // The order number is added to the line afterwards. The last case adds the same line
             // without it and keeps the currency open, which shows that the order holds the
             // currency and not the line.
             add_line("HQ", sys, 1);
             sql("UPDATE DBA.RPTRANSDTL SET OrderNo = 'SO-9' WHERE Sys = ?", {sys});
         },
         false},
        {"a line without an order", [](long sys) { add_line("HQ", sys, 1); }, true},
    };
    for (const auto& c : cases) {
        // Lines and allocations are cleared along with the header, since one left by an earlier
        // case could close the currency for the next.
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPADVALLOCATION");
        long sys = add_invoice({});
        c.data(sys);
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        EXPECT_EQ(!ui.control("?RPT:CURRENCYID").disabled, c.currency_open) << c.name;
        ui.press("?Cancel");
    }
}

// The right "Restrict TOP" closes only the terms, while approval or shipped lines close the
// customer look-up too. With the right and approval together the look-up must stay closed: the
// restriction may not reopen what the lock closed.
TEST_P(OpeningStates, TheTermsFollowTheRestrictionShipmentsAndApproval) {
    struct Case {
        const char* name;
        bool restrict_top;
        int approved;
        bool shipped;
        bool terms_open, customer_lookup_open;
    };
    const Case cases[] = {
        {"nothing closes them", false, 0, false, true, true},
        {"restricted", true, 0, false, false, true},
        {"restricted and approved: the look-up as the lock left it", true, 1, false, false, false},
        {"lines from a shipment", false, 0, true, false, false},
        {"approved", false, 1, false, false, false},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        suite::rights::Store store;
        // Both branches set the right explicitly. The third case grants it and the fourth must run
        // without it, so leaving it alone when not restricted would carry the grant over.
        if (c.restrict_top)
            ASSERT_TRUE(store.grant(suite::rights::Grantee::user("ANN"), "fARInvoice", "Restrict TOP"));
        else
            withdraw("ANN", "Restrict TOP");
        long sys = add_invoice({.approved = c.approved});
        if (c.shipped) add_line("HQ", sys, 1, "SRV-INSTALL", "SHP-1", 1);
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        EXPECT_EQ(!ui.control("?RPT:TOP_ID").disabled, c.terms_open) << c.name;
        EXPECT_EQ(!ui.control("?CALLLOOKUP").disabled, c.customer_lookup_open) << c.name;
        ui.press("?Cancel");
    }
}

// Price places come from the context and quantity places from the configuration. The third case, 4
// and "2", sets them apart, so a form that used one setting for both would fail there.
TEST_P(OpeningStates, PricesAndQuantitiesShowTheDecimalsTheSettingsAsk) {
    struct Case {
        rt::BYTE price_places;
        const char* qty_format;
        const char *price, *qty;
    };
    // One invoice serves the three cases, because they change settings only and leave the form by
    // Cancel.
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    for (const Case& c : {Case{2, "2", "@n-25.2", "@n-25.2"}, Case{4, "4", "@n-25.4", "@n-25.4"},
                          Case{4, "2", "@n-25.4", "@n-25.2"}}) {
        context_->ARPicturePrice = c.price_places;
        config("AR_QtyFormat4", c.qty_format);
        headless::Ui ui;
        open(ui, suite::ChangeRecord, sys);
        const auto& lines = ui.control("?LIST");
        // An assertion and not an expectation: columns 3 and 5 are indexed below, and a shorter
        // list would be read past its end.
        ASSERT_GE(lines.columns.size(), 6u);
        EXPECT_EQ(lines.columns[3].header, "Qty");
        EXPECT_EQ(lines.columns[3].picture, c.qty) << c.qty_format;
        EXPECT_EQ(lines.columns[5].header, "Unit Price");
        EXPECT_EQ(lines.columns[5].picture, c.price) << int(c.price_places);
        // The totals are amounts and follow the price places, also where the quantity has fewer.
        for (const char* total : {"?VSUMRP:GROSSAMT", "?VSUMRP:DISCRND", "?RPT:TAX", "?RPT:NETAMT"})
            EXPECT_EQ(ui.control(total).picture, c.price) << total;
        ui.press("?Cancel");
    }
}

TEST_P(OpeningStates, EveryEventTellsTheOpenedProceduresWhichInvoiceAndKind) {
    // A first invoice is there so that the opened one is not the only row, and the Sys found later
    // has to be the right one.
    add_invoice({});
    long sys = add_invoice({.no = "SI00002"});
    // The shared values are emptied after the rows are added and before the form opens, so what is
    // found in them afterwards was put there by the form.
    context_->SITEID = "";
    context_->SYS = 0;
    context_->TRANSCODE = 0;
    context_->DefaultJournalType = "SIM";
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    // Typing in an unrelated field is the event: it changes nothing about site, Sys or kind, yet
    // they must be filled in afterwards.
    ui.type("?RPT:TRMANUALREF", "REF-1");
    EXPECT_EQ(context_->SITEID.get().str(), "HQ");
    EXPECT_EQ(context_->SYS.get(), sys);
    EXPECT_EQ(context_->APP.get().str(), "RP");
    EXPECT_EQ(context_->TRANSCODE.get(), 3);
    EXPECT_EQ(context_->RPTRTYPE.get().trimmed(), "SIM");
    ui.press("?Cancel");
}

// TEST_P bodies run only for an instantiated suite, so the suite has to be named here to run on
// the engines.
DEBKO_INSTANTIATE_ENGINES(OpeningStates);

}  // namespace
