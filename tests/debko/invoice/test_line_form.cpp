// The invoice line form, headless: what a new line gets, the refusals of its
// fields and of OK with their words, the tax rows it keeps in step, the
// change log of "N" lines, and the rounding field by the rights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

// A control's value as shown, without the blanks of its picture.
std::string shown(headless::Ui& ui, std::string_view use) {
    // Works on a copy, so the control itself keeps its padded picture. A value of nothing but
    // blanks comes out empty: the first search finds no position, which makes the erase run to the
    // end.
    std::string v = ui.control(use).value;
    v.erase(0, v.find_first_not_of(' '));
    // On an emptied string the search returns npos, and npos + 1 wraps to 0, so this erases from 0
    // and stays valid.
    v.erase(v.find_last_not_of(' ') + 1);
    return v;
}

// Shared ground for the tests below: SetUp seeds items, taxes and stock, open_line starts the
// form, and the other helpers write rows past the form or read back what it stored. The expected
// amounts rest on the seeded prices and rates, so changing a figure in SetUp changes them too.
class InvoiceLineForm : public invoice_test::InvoiceTest {
  protected:
    // The base fixture goes first, because the UPDATE of SRV-INSTALL and SRV-ADV further down
    // needs those items to exist and context_ has to be ready.
    void SetUp() override {
        InvoiceTest::SetUp();
        sql("INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'VAT', 0.01), "
            "('LUX', 'Luxury', 0.01)");
        sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('VAT10', 'VAT'), ('VAT15', 'Two')");
        // VAT10 holds one tax of 10% and VAT15 holds two, so the group of an item decides whether
        // its line gets one tax row or two.
        sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('VAT10', 'VAT', 10), "
            "('VAT15', 'VAT', 10), ('VAT15', 'LUX', 5)");
        // SRV-TWO is the item with two taxes. STK-1 differs from it in ItemType, which is what
        // gets it refused on a "T" line; the "N" lines use it.
        sql("INSERT INTO DBA.INITEM (ItemID, Description, ItemType, GL_GroupID, Tax_GroupID, Inventory_Unit, "
            "UnitSetID, SalesUnit, SalesPrice, SalesCurrencyID) VALUES "
            "('SRV-TWO', 'Two taxes', 3, 'SERVICE', 'VAT15', 'HR', 'HR', 'HR', 20, 'USD'), "
            "('STK-1', 'Stock item', 0, 'SERVICE', 'VAT10', 'PCS', 'PCS', 'PCS', 10, 'USD')");
        // The price of 50 is behind most of the sums: 2 of SRV-INSTALL give 100 gross, and with
        // 10% tax 110 net.
        sql("UPDATE DBA.INITEM SET SalesUnit = Inventory_Unit, SalesPrice = 50, SalesCurrencyID = 'USD' "
            "WHERE "
            "ItemID IN ('SRV-INSTALL', 'SRV-ADV')");
        sql("INSERT INTO DBA.INWAREHOUSE (ID, Description, SiteID, EntityID) VALUES ('W1', 'Main', 'HQ', "
            "'TRADING')");
        sql("INSERT INTO DBA.INLOCATION (LocationID, WarehouseID, Description) VALUES ('L1', 'W1', 'Shelf "
            "1')");
        // Period 24 and location L1 are the ones n_line writes on its line, so the stock check of
        // such a line finds this balance of 2.
        sql("INSERT INTO DBA.INITEMBALANCE (ItemID, LocationID, PeriodID, Balance) VALUES ('STK-1', 'L1', "
            "24, 2)");
        // Without this right the rounding field is visible to ANN, the user the form runs under.
        // The rounding test sets the right again for each of its cases.
        suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"), "fInvoiceDtl",
                                        "Restrict Rounding");
        context_->DEFAULTPROJECTID = "PRJ-A";
        // The limit is a percentage of the line's base: 1 allows 0.93 either way on a base of 93.
        context_->ROUNDINGPROTECTIONLIMIT = rt::DECIMAL<19, 4>(rt::Decimal(1));
    }
    // fInvoiceDtl on the invoice `sys` and, for a change, its line 1.
    void open_line(headless::Ui& ui, rt::BYTE request, long sys, rt::SHORT use_order = 0) {
        // The form is still running when open_line returns, since the tests then type into it. The
        // arguments are therefore captured by value; references to the parameters would dangle.
        start(ui, [request, sys, use_order] {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            // The key fields of RPT have to be set before this fetch, which loads the header the
            // form works under.
            RPTRANSHDR.fetch("PK");
            // A new line has no row to load. For a change the line number is fixed at 1, so the
            // line a test wants to open must be stored under that number.
            if (request != suite::InsertRecord) {
                RPT4.SiteID = "HQ";
                RPT4.Sys = static_cast<rt::LONG>(sys);
                RPT4.LineNo = 1;
                RPTRANSDTL.fetch("RPTransDtl");
            }
            // The request travels through a global, not as an argument, so it is set directly
            // before the call.
            suite::GLOBALREQUEST() = request;
            debko::fInvoiceDtl(2, use_order, 0, "");
        });
    }
    // Counts over all lines of the invoice, including rows written while the form is still open
    // and nothing has been saved with OK.
    static long tax_rows(long sys) {
        return count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL WHERE Sys = ?", {rt::Value::from_int(sys)});
    }
    static std::string line_value(long sys, const char* column) {
        // A column name cannot be bound as a parameter, so it is joined into the statement, while
        // sys is bound. Callers pass literal column names.
        return text(std::string("SELECT ") + column +
                        " FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND Sys = ? AND "
                        "LineNo = 1",
                    {rt::Value::from_int(sys)});
    }
    static void n_line(long sys, const char* item = "STK-1") {
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, PeriodID, LocationID, QT, "
            "UnitID, "
            "Qty, UnitPrice, GrossAmt, Taxable, TaxAmt, NetAmt, LineType, OrderNo, OrderLineNo) VALUES "
            "('HQ', ?, 1, "
            "3, ?, 24, 'L1', 2, 'PCS', 2, 10, 20, 20, 2, 22, 'N', 'SO-1', 1)",
            {rt::Value::from_int(sys), rt::Value(item)});
    }
    // The price goes on the order's line, while the header's NetAmt stays 500 whatever the price.
    // Number SO-1 and Sys 1 are fixed, so a test that calls this more than once clears both order
    // tables in between.
    static void sales_order(const char* price) {
        sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, TransCode, EntityID, CustID, CustBillTo, "
            "CurrencyID, "
            "NetAmt, Void_, Closed_) VALUES ('HQ', 1, 'SO-1', 52, 'TRADING', 'C001', 'C001', 'USD', 500, 0, "
            "0)");
        sql("INSERT INTO DBA.PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, Qty, UnitPrice, "
            "DiscPct_) "
            "VALUES ('HQ', 1, 1, 52, 'STK-1', 2, 2, ?, 0)",
            {rt::Value(price)});
    }
};

TEST_P(InvoiceLineForm, ANewLineIsATrailerOfItsHeader) {
    long sys = add_invoice({});
    headless::Ui ui;
    open_line(ui, suite::InsertRecord, sys);
    ASSERT_TRUE(ui.type("?RPT4:ItemID", "SRV-INSTALL"));
    EXPECT_EQ(shown(ui, "?RPT4:QT"), "1.00");
    // The type of a new line is set by the form and cannot be changed by the user; the row stored
    // below shows it to be "T".
    EXPECT_TRUE(ui.control("?RPT4:LineType").disabled);
    ASSERT_TRUE(ui.type("?RPT4:QT", "2"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_EQ(line_value(sys, "LineType"), "T");
    EXPECT_EQ(line_value(sys, "TransCode"), "3");
    EXPECT_EQ(line_value(sys, "ProjectID"), "PRJ-A");
    // The period is compared with the header's own value, not with a literal, because the line has
    // to follow its header.
    EXPECT_EQ(line_value(sys, "PeriodID"),
              text("SELECT PeriodID FROM DBA.RPTRANSHDR WHERE Sys = ?", {rt::Value::from_int(sys)}));
    // 2 at 50 is 100, and 10% tax makes 110.
    EXPECT_EQ(rt::Decimal::parse(line_value(sys, "NetAmt")), rt::Decimal(110));
    EXPECT_EQ(tax_rows(sys), 1);
}

// The quantity the item fills in counts as one typed: the amounts follow it.
TEST_P(InvoiceLineForm, TheQuantityAnItemFillsInGivesTheLineItsAmount) {
    long sys = add_invoice({});
    headless::Ui ui;
    open_line(ui, suite::InsertRecord, sys);
    ASSERT_TRUE(ui.type("?RPT4:ItemID", "SRV-INSTALL"));
    EXPECT_EQ(shown(ui, "?RPT4:QT"), "1.00");
    EXPECT_EQ(shown(ui, "?RPT4:Qty"), "1.00");
    // No quantity has been typed, so the 1.00 filled in has to set off the same calculation as
    // typing would: 1 at 50 is 50.00.
    EXPECT_EQ(shown(ui, "?RPT4:GrossAmt"), "50.00");
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_EQ(rt::Decimal::parse(line_value(sys, "GrossAmt")), rt::Decimal(50));
    // 50 plus 10% tax is 55. The quantity field is never touched, so OK must store the amounts
    // already worked out.
    EXPECT_EQ(rt::Decimal::parse(line_value(sys, "NetAmt")), rt::Decimal(55));
}

// Each case prepares its rows, opens the form, brings on a refusal, and then compares the stored
// lines with a snapshot taken before the form was opened.
TEST_P(InvoiceLineForm, OkRefusesWithItsWordsAndWritesNothing) {
    struct Case {
        const char* name;
        // Prepares the rows and returns the Sys of the invoice to open. It runs before the
        // snapshot, so what it writes counts as the starting state.
        std::function<long()> data;
        std::function<void(headless::Ui&)> act;
        rt::BYTE request;
        std::string message;
    };
    const Case cases[] = {
        {"a stock item on a trailer line", [] { return add_invoice({}); },
         [](headless::Ui& ui) {
             ui.type("?RPT4:ItemID", "STK-1");
             ui.press("?OK");
         },
         suite::InsertRecord, "Item ID is not available for Trailer Type"},
        {"an approved invoice",
         [] {
             // The header is unapproved again before the form opens, so the approval made in the
             // next step is the one that causes the refusal.
             long sys = add_invoice({.approved = 1});
             add_line("HQ", sys, 1);
             sql("UPDATE DBA.RPTRANSHDR SET Approved = 0 WHERE Sys = ?", {rt::Value::from_int(sys)});
             return sys;
         },
         [](headless::Ui& ui) {
             // Approved by someone else while the line is open.
             InvoiceTest::sql("UPDATE DBA.RPTRANSHDR SET Approved = 1");
             // The form loaded the header while it was still unapproved, so the refusal depends on
             // OK looking at the stored header again.
             ui.press("?OK");
         },
         suite::ChangeRecord, "Cannot insert/update detail to approved transaction."},
        {"a rounding beyond the limit",
         [] {
             // Here the line is stored unchanged and OK alone brings the refusal: 1% of 93 is
             // 0.93, and the rounding of 1 lies above it.
             long sys = add_invoice({.tax_calc = "N"});
             add_line("HQ", sys, 1);
             return sys;
         },
         // The stored rounding of 1 is beyond 1% of the base of 93.
         [](headless::Ui& ui) { ui.press("?OK"); }, suite::ChangeRecord,
         "Rounding value must be >= -0.93 or =< 0.93."},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        long sys = c.data();
        // Row count and highest net amount in one string, so an added line or a changed amount
        // shows up. COALESCE covers the first case, which has no lines: MAX would be NULL there
        // and turn the whole string into NULL.
        std::string before = text("SELECT COUNT(*) || '/' || COALESCE(MAX(NetAmt), 0) FROM DBA.RPTRANSDTL");
        headless::Ui ui;
        open_line(ui, c.request, sys);
        c.act(ui);
        if (!c.message.empty()) {
            ASSERT_TRUE(ui.has_message()) << c.name;
            EXPECT_EQ(ui.message().text, c.message) << c.name;
            // The message has to be answered before the form takes further input, such as the
            // Cancel below.
            ui.answer(rt::Button::Ok);
        }
        EXPECT_FALSE(ui.finished()) << c.name << ": the form stays";
        ui.press("?Cancel");
        EXPECT_EQ(text("SELECT COUNT(*) || '/' || COALESCE(MAX(NetAmt), 0) FROM DBA.RPTRANSDTL"), before)
            << c.name;
    }
}

// The limit of 4 is the location's balance of 2 plus the 2 the stored line already holds, which a
// change may use again. 7 is beyond that.
TEST_P(InvoiceLineForm, AnNLineTakesNoMoreThanTheStockOfItsLocation) {
    long sys = add_invoice({});
    n_line(sys);
    headless::Ui ui;
    open_line(ui, suite::ChangeRecord, sys);
    ui.type("?RPT4:QT", "7");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Item's quantity in this location is not enough.|Maximum available quantity = 4 PCS");
    ui.answer(rt::Button::Ok);
    // A refused quantity becomes zero; it does not return to the 2 that was stored.
    EXPECT_EQ(shown(ui, "?RPT4:QT"), "0.00");
}

TEST_P(InvoiceLineForm, APriceBelowTheOrdersIsPutBack) {
    long sys = add_invoice({});
    sales_order("10");
    n_line(sys);
    headless::Ui ui;
    // The last argument is passed on as the form's use_order, which ties the price check to the
    // order line.
    open_line(ui, suite::ChangeRecord, sys, 1);
    ui.type("?RPT4:UnitPrice", "9");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Use \"Change Price\" button to change unit price");
    ui.answer(rt::Button::Ok);
    // The check runs on leaving the field, before OK, and brings back the order's price of 10.
    EXPECT_EQ(shown(ui, "?RPT4:UnitPrice"), "10.00");
}

TEST_P(InvoiceLineForm, AChangedPriceOfAnOrderLineIsLogged) {
    struct Case {
        const char* price;
        long logged;
    };
    // 12 lies above the order's price, so it is accepted and logged. 10 equals the stored price,
    // so OK goes through without a log entry.
    const Case cases[] = {{"12", 1}, {"10", 0}};
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.PSTRANSHDR");
        sql("DELETE FROM DBA.PSTRANSDTL");
        // The log is emptied too, so the count below belongs to the current case alone.
        sql("DELETE FROM DBA.QZEXCEPTIONLOG");
        // The invoice number is given explicitly because the log text quotes it.
        long sys = add_invoice({.no = "SI0001"});
        sales_order("10");
        n_line(sys);
        headless::Ui ui;
        open_line(ui, suite::ChangeRecord, sys, 1);
        ui.type("?RPT4:UnitPrice", c.price);
        ui.press("?OK");
        ASSERT_TRUE(ui.finished()) << c.price;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), c.logged) << c.price;
        if (c.logged) {
            EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG"),
                      "User ANN changes RPTransDtl (No=SI0001 ItemID=STK-1) UnitPrice:10 to 12");
        }
        // Checked in both cases: OK marks the header with the user even when the price has not
        // changed. TRIM removes padding from the stored name.
        EXPECT_EQ(text("SELECT TRIM(Changed_by) FROM DBA.RPTRANSHDR"), "ANN");
    }
}

TEST_P(InvoiceLineForm, PercentagesAboveOneHundredAreRefused) {
    struct Case {
        const char* value;
        bool refused;
    };
    // The limit itself is allowed; the second value is the smallest step above it at two decimals.
    const Case cases[] = {{"100", false}, {"100.01", true}};
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        long sys = add_invoice({});
        add_line("HQ", sys, 1);
        // The flag is set in the stored row before the form opens, so that the line comes up with
        // its discounts given as percentages.
        sql("UPDATE DBA.RPTRANSDTL SET DiscPct_ = 1");
        headless::Ui ui;
        open_line(ui, suite::ChangeRecord, sys);
        ui.type("?RPT4:DiscPct5", c.value);
        EXPECT_EQ(ui.has_message(), c.refused) << c.value;
        if (c.refused) {
            EXPECT_EQ(ui.message().text, "Discount cannot higher than 100");
            ui.answer(rt::Button::Ok);
            // As with a quantity beyond the stock, the refused entry is replaced by zero.
            EXPECT_EQ(shown(ui, "?RPT4:DiscPct5"), "0.00");
        }
        ui.press("?Cancel");
    }
}

TEST_P(InvoiceLineForm, TaxRowsFollowTheItemAndACancelledChange) {
    long sys = add_invoice({});
    add_line("HQ", sys, 1, "SRV-INSTALL");
    // OLD is no tax type of the item's group. The row is there to show that recalculating leaves
    // it alone.
    sql("INSERT INTO DBA.RPTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES ('HQ', ?, 1, 'OLD', 3)",
        {rt::Value::from_int(sys)});
    {
        headless::Ui ui;
        open_line(ui, suite::ChangeRecord, sys);
        ui.type("?RPT4:QT", "4");
        // The row is rewritten as soon as the quantity changes, ahead of OK: 4 at 50 is 200, less
        // 7 discount is 193, and 10% of that is 19.3.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL WHERE TypeID = 'VAT' AND TaxAmt = 19.3"), 1);
        // As the tax row has already been changed in the database, Cancel must put it back to suit
        // the stored line: 10% of 93 is 9.3.
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        // The stored line: 2 at 50 less 5 and 2.
        EXPECT_EQ(rt::Decimal::parse(text("SELECT TaxAmt FROM DBA.RPTRANSTAXDTL WHERE TypeID = 'VAT'")),
                  rt::Decimal::parse("9.3"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL WHERE TypeID = 'OLD'"), 1)
        << "rows of types no longer in the group stay";
}

TEST_P(InvoiceLineForm, AnotherItemRemovesTheOldTaxRowsFirst) {
    long sys = add_invoice({});
    headless::Ui ui;
    open_line(ui, suite::InsertRecord, sys);
    ui.type("?RPT4:ItemID", "SRV-TWO");
    ui.type("?RPT4:QT", "1");
    // One row each for VAT and LUX, written although the line itself has not been saved yet.
    EXPECT_EQ(tax_rows(sys), 2);
    // The new item's quantity of one is taken at once: its one tax row, none of the old.
    ui.type("?RPT4:ItemID", "SRV-INSTALL");
    EXPECT_EQ(tax_rows(sys), 1);
    // LUX exists only in the old item's group. A leftover row would add a tax the new item does
    // not have.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL WHERE TypeID = 'LUX'"), 0);
    ui.type("?RPT4:QT", "1");
    // Typing the quantity again updates the existing row; a second VAT row would count the tax
    // twice.
    EXPECT_EQ(tax_rows(sys), 1);
    ui.press("?Cancel");
}

TEST_P(InvoiceLineForm, AnAdvanceAllocatedLineOpensWithOkDisabled) {
    long sys = add_invoice({});
    add_line("HQ", sys, 1, "SRV-ADV");
    // The inner call creates a second invoice, AD1, and its Sys goes straight to add_line; sys
    // remains that of the invoice under test.
    add_line("HQ", add_invoice({.no = "AD1"}), 1, "SRV-ADV");  // the advance it is allocated from
    sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo) VALUES ('HQ', ?, 1, "
        "'AD1', 1)",
        {rt::Value::from_int(sys)});
    headless::Ui ui;
    open_line(ui, suite::ChangeRecord, sys);
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

TEST_P(InvoiceLineForm, AnAdvanceMayNotExceedWhatTheOrderLeaves) {
    long sys = add_invoice({});
    sales_order("10");
    // The line is stored already too high, 600 against an order of 500, so OK refuses it without
    // any typing. It names the order but no order line, so the order's total is the measure.
    sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, Qty, UnitPrice, "
        "GrossAmt, "
        "Taxable, NetAmt, LineType, OrderNo) VALUES ('HQ', ?, 1, 3, 'SRV-ADV', 1, 'LOT', 1, 600, 600, 600, "
        "660, "
        "'T', 'SO-1')",
        {rt::Value::from_int(sys)});
    headless::Ui ui;
    open_line(ui, suite::ChangeRecord, sys);
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Advance amount is greater than SO amount. Must be less than or equal 500");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    ui.press("?Cancel");
}

// The field is hidden when the user holds the right, unless the level is 3. The cases cover levels
// 1 and 3.
TEST_P(InvoiceLineForm, TheRoundingFieldFollowsRestrictRoundingAndLevel3) {
    struct Case {
        const char* name;
        bool restricted;
        int level;
        bool hidden;
    };
    const Case cases[] = {
        {"without the item", false, 1, false},
        {"with it", true, 1, true},
        {"with it at level 3", true, 3, false},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        suite::rights::Store store;
        auto ann = suite::rights::Grantee::user("ANN");
        // Level and right are both set in every round, since they stay in the store from one case
        // to the next.
        ASSERT_TRUE(store.set_level("ANN", c.level));
        if (c.restricted)
            ASSERT_TRUE(store.grant(ann, "fInvoiceDtl", "Restrict Rounding"));
        else
            ASSERT_TRUE(store.withdraw(ann, "fInvoiceDtl", "Restrict Rounding"));
        long sys = add_invoice({});
        add_line("HQ", sys, 1);
        headless::Ui ui;
        open_line(ui, suite::ChangeRecord, sys);
        EXPECT_EQ(ui.control("?RPT4:Rounding").hidden, c.hidden) << c.name;
        ui.press("?Cancel");
    }
}

TEST_P(InvoiceLineForm, TheUnitListOffersTheUnitsOfTheItemsSetInTheirOrder) {
    // Factors within a set relate its units: 12 PCS equal 1 DOZ. PCS comes first by No_ although
    // DOZ is first by name, so a list sorted by name would fail. BOX belongs to another set and
    // must not be offered.
    sql("INSERT INTO DBA.INUNITSETDTL (UnitSetID, No_, UnitID, Factor) VALUES ('SET2', 1, 'PCS', 12), "
        "('SET2', 2, 'DOZ', 1), ('OTHER', 1, 'BOX', 1), ('HR', 1, 'HR', 1)");
    sql("INSERT INTO DBA.INITEM (ItemID, Description, ItemType, GL_GroupID, Tax_GroupID, Inventory_Unit, "
        "UnitSetID, SalesUnit, SalesPrice, SalesCurrencyID) VALUES ('SRV-SET', 'By the dozen', 3, 'SERVICE', "
        "'VAT10', 'PCS', 'SET2', 'PCS', 1, 'USD')");
    using Units = std::vector<std::string>;
    long sys = add_invoice({});
    {
        headless::Ui ui;
        open_line(ui, suite::InsertRecord, sys);
        EXPECT_EQ(ui.control("?RPT4:UnitID").choices, Units{}) << "no item yet";
        ASSERT_TRUE(ui.type("?RPT4:ItemID", "SRV-INSTALL"));
        EXPECT_EQ(ui.control("?RPT4:UnitID").choices, Units{"HR"});
        // Changing the item must replace the list; HR from the first item may not remain in it.
        ASSERT_TRUE(ui.type("?RPT4:ItemID", "SRV-SET"));
        EXPECT_EQ(ui.control("?RPT4:UnitID").choices, (Units{"PCS", "DOZ"})) << "another item's set";
        EXPECT_EQ(shown(ui, "?RPT4:UnitID"), "PCS") << "the item's sales unit";
        ASSERT_TRUE(ui.type("?RPT4:QT", "2"));
        ASSERT_TRUE(ui.choose("?RPT4:UnitID", "DOZ"));
        // Qty is kept in the item's inventory unit: 2 DOZ at 12 PCS each are 24. Choosing the unit
        // recalculates it without the quantity being typed again.
        EXPECT_EQ(shown(ui, "?RPT4:Qty"), "24.00");
        ASSERT_TRUE(ui.press("?OK"));
    }
    EXPECT_EQ(line_value(sys, "UnitID"), "DOZ");
    EXPECT_EQ(rt::Decimal::parse(line_value(sys, "Qty")), rt::Decimal(24));
    headless::Ui ui;
    open_line(ui, suite::ChangeRecord, sys);
    // No item is typed this time, so the list has to be filled when the form opens, from the item
    // of the stored line.
    EXPECT_EQ(ui.control("?RPT4:UnitID").choices, (Units{"PCS", "DOZ"})) << "a stored line";
    EXPECT_EQ(shown(ui, "?RPT4:UnitID"), "DOZ");
    ui.press("?Cancel");
}

TEST_P(InvoiceLineForm, QuickEntryKeepsTheFormOpenForTheNextLine) {
    struct Case {
        const char* setting;
        bool stays;
    };
    // Both settings share the steps up to the first OK; what follows the `continue` applies to the
    // form that stays open.
    for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.QZADDITIONALREMARKSDETAIL");
        // Set before the form is opened. Each round also creates its own invoice, so the line
        // numbers start at 1 again.
        config("AR_QuickForm3", c.setting);
        long sys = add_invoice({});
        // A remark already waiting for line 2 shows once that line is primed.
        sql("INSERT INTO DBA.QZADDITIONALREMARKSDETAIL (SiteID, Sys, LineNo, App, Number, Remarks) VALUES "
            "('HQ', ?, 2, 'RP', 1, 'Second line')",
            {rt::Value::from_int(sys)});
        headless::Ui ui;
        open_line(ui, suite::InsertRecord, sys);
        ASSERT_TRUE(ui.type("?RPT4:ItemID", "SRV-INSTALL"));
        ASSERT_TRUE(ui.type("?RPT4:QT", "2"));
        EXPECT_TRUE(ui.rows("?RemarksList").empty()) << c.setting;
        ASSERT_TRUE(ui.press("?OK"));
        EXPECT_EQ(ui.finished(), !c.stays) << c.setting;
        EXPECT_EQ(rt::Decimal::parse(line_value(sys, "NetAmt")), rt::Decimal(110)) << c.setting;
        if (!c.stays) continue;
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(shown(ui, "?RPT4:ItemID"), "");
        EXPECT_EQ(shown(ui, "?LOC:QtyUnit"), "");
        // A primed line takes its discount as an amount, so the percentage fields are closed and
        // the amount field is open.
        EXPECT_TRUE(ui.control("?PctGroup").disabled);
        EXPECT_FALSE(ui.control("?RPT4:DiscAmt").disabled);
        // An assertion that stops the test, because the next line reads row 0 and must not run on
        // an empty list.
        ASSERT_EQ(ui.rows("?RemarksList").size(), 1u);
        EXPECT_EQ(ui.rows("?RemarksList")[0][1], "Second line");
        // The same item again is a new line of its own, priced again.
        ASSERT_TRUE(ui.type("?RPT4:ItemID", "SRV-INSTALL"));
        ASSERT_TRUE(ui.type("?RPT4:QT", "3"));
        ASSERT_TRUE(ui.press("?OK"));
        EXPECT_FALSE(ui.finished());
        // Drops the third line, which was primed but never filled in. The two lines saved before
        // it stay, as the count of 2 at the end shows.
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(text("SELECT LineType FROM DBA.RPTRANSDTL WHERE Sys = ? AND LineNo = 2",
                       {rt::Value::from_int(sys)}),
                  "T");
        // 3 at 50 is 150, plus 10% tax is 165.
        EXPECT_EQ(rt::Decimal::parse(text("SELECT NetAmt FROM DBA.RPTRANSDTL WHERE Sys = ? AND LineNo = 2",
                                          {rt::Value::from_int(sys)})),
                  rt::Decimal(165));
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE Sys = ?", {rt::Value::from_int(sys)}), 2);
    }
}

// The tests are parameterised, and GoogleTest runs such a suite only for the parameters
// instantiated here.
DEBKO_INSTANTIATE_ENGINES(InvoiceLineForm);

}  // namespace
