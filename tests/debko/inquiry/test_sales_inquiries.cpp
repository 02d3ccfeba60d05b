// The open order lines and the sales history of a customer: which lines and
// documents are listed (sold-to only, approved, not void, open), the
// quantities in the line's unit and the share still to ship, newest first,
// the quantity and price pictures from the settings, the lines following the
// highlighted document across sites, and the rights that hide.
#include <gtest/gtest.h>

#include <string>

#include "../payment/payment_fixture.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/globals.h"
#include "support/db_fixture.h"

namespace {

using payment_test::column;
using payment_test::trimmed;

// Amounts go in as text and are parsed to a decimal, so a value such as 1.2345 is not rounded
// through binary floating point on its way to the database.
rt::Value dec(const char* text) { return rt::Value::from_decimal(rt::Decimal::parse(text).value()); }

// The helpers write straight into the tables. A header and its lines are tied only by SiteID and
// Sys, so a test must pass the same pair to both calls.
class SalesInquiries : public payment_test::PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // The apostrophe in O'K would end the string early in any SQL text that took the ID
        // unescaped. It is doubled in this literal but written plainly wherever it is bound as a
        // parameter. B1 differs from the others only in BlockSale_.
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, BlockAR_, BlockSale_) VALUES "
            "('O''K', 'Quote', 'USD', 0, 0), ('B1', 'Blocked', 'USD', 0, 1), ('X1', 'Other', 'USD', 0, 0)");
        sql("INSERT INTO DBA.INITEM (ItemID, Description) VALUES ('BOLT', 'Bolt M8'), ('NUT', 'Nut M8')");
    }
    // bill_to fills both CustID and CustBillTo, while sell_to fills CustSellTo alone. An order
    // sold to X1 and billed to O'K therefore carries O'K in CustID, which tells a sold-to filter
    // from one on CustID. By default an order is approved, not void and not closed.
    static void order(const char* site, int sys, const char* no, const char* date, const char* sell_to,
                      const char* bill_to, int approved = 1, int void_ = 0, int closed = 0, int code = 52) {
        sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, TrManualRef2, CustID, CustSellTo, "
            "CustBillTo, CurrencyID, EntityID, Approved, Void_, Closed_) VALUES (?, ?, ?, ?, ?, 'REF2', ?, ?, ?, "
            "'USD', 'A', ?, ?, ?)",
            {site, sys, no, date, code, bill_to, sell_to, bill_to, approved, void_, closed});
    }
    // QT in the line's unit; Qty and QtyShipped in the stock unit.
    static void order_line(const char* site, int sys, int line, const char* item, const char* qt, const char* unit,
                           const char* qty, const char* shipped, const char* net) {
        // No conversion factor is given; it is implied by qt and qty together, so 2 BOX with a qty
        // of 24 means 12 to the box. The two must describe the same amount.
        sql("INSERT INTO DBA.PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, Qty, QtyShipped, NetAmt) "
            "VALUES (?, ?, ?, 52, ?, ?, ?, ?, ?, ?)",
            {site, sys, line, item, dec(qt), unit, dec(qty), dec(shipped), dec(net)});
    }
    // Here sell_to fills both CustID and CustSellTo. from_invoice defaults to an empty string, not
    // to null.
    static void document(const char* site, int sys, const char* no, int code, const char* date, const char* sell_to,
                         int approved = 1, int void_ = 0, const char* from_invoice = "") {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CustSellTo, CurrencyID, EntityID, "
            "PeriodID, TrDate, NetAmt, Approved, Void_, OrderNo, TOP_ID, TrManualRef, FromInvoiceNo) VALUES (?, ?, ?, "
            "?, ?, ?, 'USD', 'A', 1, ?, 10, ?, ?, 'SO1', 'N30', 'MR', ?)",
            {site, sys, no, code, sell_to, sell_to, date, approved, void_, from_invoice});
    }
    // The line's TransCode is 3 even under a return, whose header has 4. Only the item and the
    // price vary; quantity and amounts are fixed.
    static void doc_line(const char* site, int sys, int line, const char* item, const char* price) {
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, UnitPrice, NetAmt, "
            "GrossAmt, TaxAmt) VALUES (?, ?, ?, 3, ?, 2, 'PCS', ?, 1, 1.1, 0.1)",
            {site, sys, line, item, dec(price)});
    }
};

TEST_P(SalesInquiries, TheOrderViewKeepsOpenLinesInTheirOwnUnit) {
    // SO1: a box of 12 ordered twice (24 in stock), 6 shipped; a line shipped in full.
    order("S1", 1, "SO1", "2024-03-01", "O'K", "X1");
    order_line("S1", 1, 1, "BOLT", "2", "BOX", "24", "6", "100");
    // Shipped 5 of 5: the line must drop out although its order is still open.
    order_line("S1", 1, 2, "NUT", "5", "PCS", "5", "5", "50");
    order("S1", 2, "SO2", "2024-03-02", "O'K", "O'K", 0);      // not approved
    order("S1", 3, "SO3", "2024-03-03", "O'K", "O'K", 1, 1);   // void
    order("S1", 4, "SO4", "2024-03-04", "O'K", "O'K", 1, 0, 1);  // closed
    // Each of these orders gets an unshipped line, so only the flag on its header can keep it out.
    for (int sys : {2, 3, 4}) order_line("S1", sys, 1, "BOLT", "1", "PCS", "1", "0", "10");
    // Counted over the whole view. With exactly one row, the queries below that have no WHERE are
    // unambiguous.
    EXPECT_EQ(count("VSO_OUTSTANDING"), 1);
    EXPECT_EQ(text("SELECT TRNo FROM DBA.VSO_OUTSTANDING WHERE LineNo = 1 AND CustSellTo = 'O''K'"), "SO1");
    EXPECT_EQ(text("SELECT UnitCalc FROM DBA.VSO_OUTSTANDING"), "BOX");
    struct Case {
        const char* column;
        const char* value;
    };
    // 24 in stock units for 2 boxes gives 12 to the box, so 6 shipped is 0.5 box and 1.5 remain.
    // The open amount is the same share of the net: 100 * 1.5 / 2 = 75.
    for (const Case& c : {Case{"QtyCalc", "2"}, Case{"QtyShippedCalc", "0.5"}, Case{"QtyOutstandingCalc", "1.5"},
                          Case{"NetAmtOS", "75"}}) {
        SCOPED_TRACE(c.column);
        auto v = conn().query_value(std::string("SELECT ") + c.column + " FROM DBA.VSO_OUTSTANDING");
        ASSERT_TRUE(v && !v->is_null());
        // Trailing zeros are trimmed so that the comparison does not depend on the scale the
        // database returns.
        EXPECT_EQ(v->as_decimal().trimmed().to_string(), c.value);
    }
}

TEST_P(SalesInquiries, OpenOrdersListOnlyTheSoldToCustomersLinesNewestFirst) {
    order("S1", 1, "SO1", "2024-03-01", "O'K", "X1");
    order_line("S1", 1, 1, "BOLT", "2", "BOX", "24", "6", "100");
    order_line("S1", 1, 2, "NUT", "4", "PCS", "4", "0", "40");
    order("S1", 2, "SO2", "2024-03-05", "O'K", "O'K");
    order_line("S1", 2, 1, "NUT", "1", "PCS", "1", "0", "10");
    order("S1", 3, "SO3", "2024-03-09", "X1", "O'K");  // billed to O'K only
    order_line("S1", 3, 1, "NUT", "1", "PCS", "1", "0", "10");
    struct Case {
        const char* setting;  // nullptr: none stored
        const char* picture;
    };
    // The case without a setting must come first: config() stores the value and nothing in the
    // loop removes it again.
    for (const Case& c : {Case{nullptr, "@n-25.4"}, Case{"2", "@n-25.2"}}) {
        SCOPED_TRACE(c.setting ? c.setting : "none");
        if (c.setting) config("IN_QtyFormat", c.setting);
        headless::Ui ui;
        start(ui, [] {
            // The window takes its customer from this shared record, so it has to be set before
            // the procedure runs.
            ARC7.CustID = "O'K";
            debko::Tm_SOOutstanding();
        });
        ASSERT_EQ(ui.caption(), "Outstanding Order");
        EXPECT_EQ(ui.control("?Tab1").text, "General");
        EXPECT_NE(ui.control("?LIST").parent, 0);
        // SO1 appears twice because the list has a row per open line, not per order.
        EXPECT_EQ(column(ui, "?LIST", 1), (std::vector<std::string>{"SO2", "SO1", "SO1"}));
        const auto& cols = ui.control("?LIST").columns;
        // Stops the test here if columns are missing, before the indexes up to 11 are used.
        ASSERT_GE(cols.size(), 12u);
        for (int i : {5, 8, 10, 11}) EXPECT_EQ(cols[i].picture, c.picture) << cols[i].header;
        // The amount keeps two decimals under both settings; only the four quantity columns above
        // follow IN_QtyFormat.
        EXPECT_EQ(cols[7].picture, "@n-21.2");
        EXPECT_EQ(cols[7].width, 70);
        EXPECT_FALSE(ui.control("?SORTBUTTON").hidden);
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(SalesInquiries, WithoutPriceTheAmountAndSortControlsGoAndWithoutAccessNeitherOpens) {
    order("S1", 1, "SO1", "2024-03-01", "O'K", "O'K");
    order_line("S1", 1, 1, "NUT", "1", "PCS", "1", "0", "10");
    order("S1", 2, "SO2", "2024-03-05", "O'K", "O'K");
    order_line("S1", 2, 1, "NUT", "1", "PCS", "1", "0", "10");
    // The right is held under TOutstandingSO, not under the name of the procedure that opens the
    // window.
    withdraw("TOutstandingSO", "Price");
    {
        headless::Ui ui;
        start(ui, [] {
            ARC7.CustID = "O'K";
            debko::Tm_SOOutstanding();
        });
        // The column stays in the list at width 0, so the indexes of the columns after it do not
        // shift.
        EXPECT_EQ(ui.control("?LIST").columns.at(7).width, 0);
        for (const char* use : {"?VXMSORTPROMPT", "?SORTLIST", "?SORTBUTTON"}) EXPECT_TRUE(ui.control(use).hidden);
        EXPECT_EQ(column(ui, "?LIST", 1), (std::vector<std::string>{"SO2", "SO1"}));
        ui.press("?EXIT");
    }
    using Procedure = void (*)();
    for (auto [rights, procedure] : {std::pair<const char*, Procedure>{"TOutstandingSO", debko::Tm_SOOutstanding},
                                     std::pair<const char*, Procedure>{"Tm_SOHistory", debko::Tm_SOHistory}}) {
        SCOPED_TRACE(rights);
        withdraw(rights, "Access");
        headless::Ui ui;
        start(ui, procedure);
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(SalesInquiries, TheHistoryListsApprovedInvoicesAndReturnsWithTheLinesOfTheHighlightedOne) {
    document("S1", 7, "INV1", 3, "2024-03-01", "O'K");
    doc_line("S1", 7, 1, "BOLT", "1.2345");
    // Lines must be matched on site and Sys together. By Sys 7 alone, RET1 would show three lines
    // instead of its two.
    document("S2", 7, "RET1", 4, "2024-03-08", "O'K", 1, 0, "INV1");  // same Sys on another site
    doc_line("S2", 7, 1, "NUT", "3");
    doc_line("S2", 7, 2, "BOLT", "4");
    // The four documents from here on each fail one condition. They are dated after RET1, so one
    // that slipped through would head the list.
    document("S1", 8, "INV2", 3, "2024-03-09", "O'K", 0);     // not approved
    document("S1", 9, "INV3", 3, "2024-03-09", "O'K", 1, 1);  // void
    document("S1", 10, "DN1", 13, "2024-03-09", "O'K");       // another kind
    document("S1", 11, "INV4", 3, "2024-03-09", "X1");
    struct Case {
        const char* setting;  // nullptr: none stored
        const char* price;
        rt::SHORT global;
    };
    for (const Case& c : {Case{nullptr, "@n-25.2", 2}, Case{"4", "@n-25.4", 4}}) {
        SCOPED_TRACE(c.setting ? c.setting : "none");
        if (c.setting) config("Glo:PicturePrice", c.setting);
        headless::Ui ui;
        rt::SHORT seen = 0;
        start(ui, [&seen] {
            ARC7.CustID = "O'K";
            debko::Tm_SOHistory();
            // Read after the procedure returns, which happens only once the window is closed;
            // hence the check on it follows the press of ?EXIT.
            seen = Glo::PICTUREPRICE();
        });
        ASSERT_EQ(ui.caption(), "Sales History");
        EXPECT_EQ(ui.control("?Tab1").text, "General");
        for (const char* list : {"?LIST", "?LIST2"}) EXPECT_NE(ui.control(list).parent, 0) << list;
        EXPECT_EQ(column(ui, "?LIST", 1), (std::vector<std::string>{"RET1", "INV1"}));
        // RET1 shows the invoice it came from. INV1 has an empty FromInvoiceNo and shows its own
        // number.
        EXPECT_EQ(column(ui, "?LIST", 7), (std::vector<std::string>{"INV1", "INV1"}));
        // The newest document, RET1, is highlighted on opening, so its lines show before any row
        // is picked.
        EXPECT_EQ(column(ui, "?LIST2", 1), (std::vector<std::string>{"NUT", "BOLT"}));
        EXPECT_EQ(ui.control("?LIST2").columns.at(5).picture, c.price);
        // Rows are counted from 1, so this is INV1.
        ui.pick_row("?LIST", 2);
        EXPECT_EQ(column(ui, "?LIST2", 1), (std::vector<std::string>{"BOLT"}));
        EXPECT_EQ(column(ui, "?LIST2", 2), (std::vector<std::string>{"Bolt M8"}));
        EXPECT_FALSE(ui.control("?Print").hidden);
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(seen, c.global);
    }
}

TEST_P(SalesInquiries, ABlockedCustomerHasNoHistoryAndWithoutPrintTheButtonIsHidden) {
    // Approved and not void, with a line: it would be listed for a customer who is not blocked, so
    // the empty lists below come from the block.
    document("S1", 1, "INV1", 3, "2024-03-01", "B1");
    doc_line("S1", 1, 1, "BOLT", "1");
    withdraw("Tm_SOHistory", "Print");
    headless::Ui ui;
    start(ui, [] {
        ARC7.CustID = "B1";
        debko::Tm_SOHistory();
    });
    EXPECT_TRUE(ui.rows("?LIST").empty());
    EXPECT_TRUE(ui.rows("?LIST2").empty());
    EXPECT_TRUE(ui.control("?Print").hidden);
    ui.press("?EXIT");
}

// TEST_P cases run only when their suite is instantiated, so this line is needed for any test
// above to execute.
DEBKO_INSTANTIATE_ENGINES(SalesInquiries);

}  // namespace
