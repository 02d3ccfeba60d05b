// The views over the payment schedules, on each engine: what is paid and open
// of each schedule row (void payments left out, unapproved ones told apart),
// when an invoice is closed for payment, the orders and shipments of an
// invoice in one text, the open amount in the entity's home currency, the
// open rows per paying document; and the numbers the database gives and the
// paid schedule rows it keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "payment_fixture.h"
#include "support/db_fixture.h"

namespace {

using payment_test::dec;
using payment_test::Doc;
using ::testing::ElementsAre;

// Each test builds its own documents with the base fixture's helpers and then reads a view or
// table back. A header given no number or amount of its own is Sys 1 with a net of 1000, which the
// schedule calls and expected values below rely on.
class OpenInvoiceView : public payment_test::PaymentTest {
  protected:
    // The cash receipt CASH/7 that allocation rows of a cash document name.
    static void cash_receipt(const char* amount) {
        // The key CASH/7 is fixed because the allocation rows inserted by hand repeat it as SiteID
        // 'CASH' and CATRSys 7; change them together.
        sql("INSERT INTO DBA.CATRHDR (SiteID, CATRSys, TRNo, TRDate, EntityID, PeriodID, CustID, CurrencyID, "
            "Amount, Void_) VALUES ('CASH', 7, 'CR-7', '2024-03-01', 'A', 1, 'C001', 'USD', ?, 0)",
            {dec(amount)});
    }
};

std::string str(const rt::Decimal& d) {
    // Trimming takes the column's scale out of the comparison, so 250.0000 and 250 both match the
    // expected text "250".
    return d.trimmed().to_string();
}

TEST_P(OpenInvoiceView, PaysEachScheduleRowFromItsAllocationsButNotFromVoidPayments) {
    header({.trno = "INV1"});
    schedule("S1", 1, 1, "600");
    schedule("S1", 1, 2, "400");
    header({.sys = 2, .trno = "PAY-OK", .trans = 14, .net = "250"});
    header({.sys = 3, .trno = "PAY-NEW", .trans = 14, .net = "100", .approved = 0});
    header({.sys = 4, .trno = "PAY-VOID", .trans = 14, .net = "50", .void_ = 1});
    allocation("PAY-OK", "S1", 1, 1, "250");
    allocation("PAY-NEW", "S1", 1, 2, "100");
    // Shares row 2 with PAY-NEW, so a void payment wrongly counted would show there as 150 paid
    // and 250 open.
    allocation("PAY-VOID", "S1", 1, 2, "50");
    struct Case {
        int no;
        const char *paid, *open, *unapproved;
    };
    // Row 1 is 600 - 250 = 350 open. Row 2 is 400 - 100 = 300 open, and its 100 appears both as
    // paid and as unapproved: a pending payment already lowers the open amount.
    for (const Case& c : {Case{1, "250", "350", "0"}, Case{2, "100", "300", "100"}}) {
        SCOPED_TRACE(c.no);
        auto row = to_pay("S1", 1, c.no);
        ASSERT_TRUE(row);
        EXPECT_EQ(str(row->AmtPaid.value()), c.paid);
        EXPECT_EQ(str(row->Discrepancy.value()), c.open);
        EXPECT_EQ(str(row->UnapprovePayment.value()), c.unapproved);
        // The net amount is the header's 1000, repeated on both rows, not the row's own 600 or
        // 400.
        EXPECT_EQ(row->NetAmt.value(), rt::Decimal(1000));
        EXPECT_EQ(row->TRNo.str(), "INV1");
    }
    EXPECT_EQ(
        text("SELECT PaymentCloseFlag FROM DBA.vInvoiceToPay WHERE SiteID = 'S1' AND Sys = 1 AND No_ = 1"),
        "0");
}

TEST_P(OpenInvoiceView, SumsPrincipalAndInterestExactlyAndCountsCashRowsAndAnyOrigin) {
    header({.trno = "INV1", .net = "100.3"});
    schedule("S1", 1, 1, "100.3", "90.1", "10.2");
    header({.sys = 2, .trno = "PAY", .trans = 14, .net = "100.3"});
    // The last three arguments are amount, principal and interest. Tenths are used because 0.1 +
    // 0.2 is not exactly 0.3 in binary floating point, so a sum made that way could leave a
    // residue.
    allocation("PAY", "S1", 1, 1, "0.1", "0.1", "0");
    allocation("PAY", "S1", 1, 1, "0.2", "0.1", "0.1");
    // A row of the database's own and one of a cash document.
    cash_receipt("100");
    // This row is tied to the receipt by SiteID and CATRSys instead of to the payment PAY, yet it
    // must count towards the same schedule row.
    sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, SchNo_, "
        "Amount, FromMovt, PrincipalAmt, InterestAmt) VALUES ('CASH', 7, 1, 0, '', 'S1', 1, 1, ?, 2, ?, ?)",
        {dec("100"), dec("89.9"), dec("10.1")});
    auto row = to_pay("S1", 1, 1);
    ASSERT_TRUE(row);
    // The three rows give 0.1 + 0.2 + 100 = 100.3, principal 0.1 + 0.1 + 89.9 = 90.1 and interest
    // 0 + 0.1 + 10.1 = 10.2, so all three differences must be exactly zero.
    EXPECT_EQ(str(row->AmtPaid.value()), "100.3");
    EXPECT_TRUE(row->Discrepancy.is_zero());
    EXPECT_EQ(str(row->PrincPaid.value()), "90.1");
    EXPECT_TRUE(row->PrincDiscrepancy.is_zero());
    EXPECT_EQ(str(row->IntPaid.value()), "10.2");
    EXPECT_TRUE(row->IntDiscrepancy.is_zero());
}

TEST_P(OpenInvoiceView, AnInvoiceIsOpenForPaymentOnlyWhileApprovedAndNotVoid) {
    struct Case {
        int approved, void_;
        const char* flag;
    };
    int sys = 0;
    // The four cases cover both flags in full: approved and not void gives "0", and the other
    // three give "1".
    for (const Case& c : {Case{1, 0, "0"}, Case{0, 0, "1"}, Case{1, 1, "1"}, Case{0, 1, "1"}}) {
        ++sys;
        SCOPED_TRACE(sys);
        std::string no = "INV" + std::to_string(sys);
        header({.sys = sys, .trno = no.c_str(), .approved = c.approved, .void_ = c.void_});
        // The view lists schedule rows, so the header needs one before its flag can be read.
        schedule("S1", sys, 1, "10");
        EXPECT_EQ(
            text("SELECT PaymentCloseFlag FROM DBA.vInvoiceToPay WHERE SiteID = 'S1' AND Sys = ?", {sys}),
            c.flag);
    }
}

TEST_P(OpenInvoiceView, ListsTheSchedulesOfInvoicesAndDebitAdjustmentsOnly) {
    int sys = 0;
    for (int kind : {3, 4, 13, 14, 34}) {
        ++sys;
        std::string no = "D" + std::to_string(kind);
        header({.sys = sys, .trno = no.c_str(), .trans = kind});
        // Every kind gets a schedule row, so a document missing from the result was left out for
        // its kind and not for lack of a schedule.
        schedule("S1", sys, 1, "10");
    }
    auto st = conn().prepare("SELECT TRNo FROM DBA.vInvoiceToPay ORDER BY TRNo");
    std::vector<std::string> numbers;
    while (st->step()) numbers.push_back(st->column_as(0, rt::Value::Kind::Text).as_text());
    // The order is that of text, which puts "D13" before "D3".
    EXPECT_THAT(numbers, ElementsAre("D13", "D3"));
}

TEST_P(OpenInvoiceView, JoinsTheInvoicesOrdersAndShipmentsHeaderOrderFirst) {
    header({.trno = "INV1", .order = "SO-9"});
    schedule("S1", 1, 1, "10");
    struct Line {
        const char *order, *shipment;
    };
    int no = 0;
    // The lines are out of order, repeat SO-3 with SH-2 and name the header's SO-9 again, to show
    // that the lists are sorted and free of duplicates.
    for (Line l : {Line{"SO-3", "SH-2"}, Line{"SO-9", "SH-1"}, Line{"SO-3", "SH-2"}, Line{"", ""},
                   Line{"SO-1", "SH-1"}})
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, OrderNo, ShipmentTRNo) VALUES ('S1', 1, ?, ?, "
            "?)",
            {++no, l.order, l.shipment});
    header({.sys = 2, .trno = "INV2"});
    schedule("S1", 2, 1, "10");
    std::string many;
    for (int i = 0; i < 40; ++i) {
        char order[16];
        // Zero padding makes text order equal to counting order, so the expected list can be built
        // in the same loop.
        std::snprintf(order, sizeof order, "SO-%05d", i);
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, OrderNo) VALUES ('S1', 2, ?, ?)",
            {i + 1, order});
        many += (many.empty() ? "" : ", ") + std::string(order);
    }
    auto first = to_pay("S1", 1, 1);
    ASSERT_TRUE(first);
    // SO-9 leads because the header names it, although it sorts last; the orders of the lines
    // follow in ascending order.
    EXPECT_EQ(first->OrderNo.str(), "SO-9, SO-1, SO-3");
    EXPECT_EQ(first->ShipNo.str(), "SH-1, SH-2");
    auto second = to_pay("S1", 2, 1);
    ASSERT_TRUE(second);
    // Forty orders of 8 characters with 39 separators of 2 make 398 characters. The view's text
    // stops at 255, which is 25 whole entries and the first five characters of the next, so a long
    // list can end inside a number.
    EXPECT_EQ(second->OrderNo.str(), many.substr(0, 255));
    EXPECT_TRUE(second->ShipNo.str().empty());
}

TEST_P(OpenInvoiceView, TellsTheOpenAmountInTheEntitysHomeCurrency) {
    header({.trno = "USD1", .currency = "USD", .entity = "H", .net = "100", .xr_period = 7});
    schedule("S1", 1, 1, "100");
    header({.sys = 2, .trno = "IDR1", .currency = "IDR", .entity = "H", .net = "2500.5", .xr_period = 7});
    schedule("S1", 2, 1, "2500.5");
    header({.sys = 3, .trno = "EUR1", .currency = "EUR", .entity = "H", .net = "40", .xr_period = 7});
    schedule("S1", 3, 1, "40");
    header({.sys = 4, .trno = "PAID", .currency = "USD", .entity = "H", .net = "10", .xr_period = 7});
    schedule("S1", 4, 1, "10");
    header({.sys = 5, .trno = "PAY", .trans = 14, .net = "10"});
    allocation("PAY", "S1", 4, 1, "10");
    // The arguments are period, home currency, foreign currency and the home units for one foreign
    // unit: USD1 becomes 100 * 15000 = 1500000.
    rate(7, "IDR", "USD", 15000);
    rate(8, "IDR", "EUR", 17000);  // another period: no rate for EUR1
    struct Case {
        const char *trno, *home;
    };
    // IDR1 is already in the home currency and keeps its amount without a rate row. EUR1 has no
    // rate in its period 7 and gives null, not zero or the unconverted 40.
    for (const Case& c : {Case{"USD1", "1500000"}, Case{"IDR1", "2500.5"}, Case{"EUR1", "<null>"}}) {
        SCOPED_TRACE(c.trno);
        std::string v = text("SELECT Discrepancy1 FROM DBA.vInvoiceToPay_Ccy1 WHERE TRNo = ?", {c.trno});
        // Null has no number to parse, so it is compared as the marker text; other values lose
        // their trailing zeros first.
        if (v != "<null>") v = rt::Decimal::parse(v).value().trimmed().to_string();
        EXPECT_EQ(v, c.home);
    }
    // PAID was settled by the allocation of 10, and a row with nothing open is absent from this
    // view.
    EXPECT_EQ(count("vInvoiceToPay_Ccy1", "TRNo = 'PAID'"), 0);
}

TEST_P(OpenInvoiceView, ListsAnOpenRowOncePerPayingDocumentWithItsAmount) {
    header({.trno = "INV1"});
    schedule("S1", 1, 1, "600");
    schedule("S1", 1, 2, "400");
    header({.sys = 2, .trno = "PAY1", .trans = 14, .net = "650"});
    header({.sys = 3, .trno = "PAY2", .trans = 14, .net = "50"});
    allocation("PAY1", "S1", 1, 1, "200");
    // A second allocation of PAY1 to the same row, which must be added to the first and not listed
    // on a line of its own.
    allocation("PAY1", "S1", 1, 1, "50");
    allocation("PAY2", "S1", 1, 1, "50");
    allocation("PAY1", "S1", 1, 2, "400");  // pays row 2 in full
    auto st = conn().prepare(
        "SELECT PmtNo, No_, amt_in_ccy, Discrepancy FROM DBA.vAR_Outstanding WHERE CUSTID = 'C001' ORDER BY "
        "PmtNo, No_");
    std::vector<std::string> rows;
    while (st->step())
        rows.push_back(st->column_as(0, rt::Value::Kind::Text).as_text() + " " +
                       st->column_as(1, rt::Value::Kind::Text).as_text() + " " +
                       str(st->column_as(2, rt::Value::Kind::Decimal).as_decimal()) + " " +
                       str(st->column_as(3, rt::Value::Kind::Decimal).as_decimal()));
    // Row 1 has 600 - 250 - 50 = 300 open. Both lines show that whole remainder, so adding up
    // Discrepancy over the lines would count it twice. Row 2 has nothing open and is missing.
    EXPECT_THAT(rows, ElementsAre("PAY1 1 250 300", "PAY2 1 50 300"));
}

// ---- what the database keeps ------------------------------------------------------------------

TEST_P(OpenInvoiceView, NumbersEveryAllocationUniquelyAndPutsTheNumberBackIntoTheBuffer) {
    header({.trno = "INV1"});
    schedule("S1", 1, 1, "100");
    header({.sys = 2, .trno = "PAY", .trans = 14, .net = "10"});
    cash_receipt("1");
    // Inserted with No_ 0, and the database puts its own number in place. Cash rows and payment
    // rows draw on one series, so this row takes 1 and the next allocation 2.
    sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, SchNo_, "
        "Amount) VALUES ('CASH', 7, 1, 0, '', 'S1', 1, 1, 1)");
    allocation("PAY", "S1", 1, 1, "2");
    {
        db::Transaction tx(conn());
        // Clearing the buffer leaves No_ at zero, so the 3 expected after the insert can only come
        // from the read-back.
        PMA = {};
        PMA.TrNo = "PAY";
        PMA.SchSiteID = "S1";
        PMA.SchSys = 1;
        PMA.SchNo_ = 1;
        PMA.Amount = rt::Decimal(3);
        ASSERT_EQ(RPPMTALLOCATION.try_insert(), af::Level::Benign) << af::FILEERROR();
        // The number is fetched inside the transaction of the insert, before the commit.
        ASSERT_TRUE(debko::read_back_allocation_no());
        tx.commit();
    }
    EXPECT_EQ(PMA.No_, 3);
    PMA.Amount = rt::Decimal(4);
    // The update relies on the No_ just read back to reach row 3; with the number still zero it
    // would not address the new row.
    ASSERT_EQ(RPPMTALLOCATION.try_update(), af::Level::Benign) << af::FILEERROR();
    // The first character is enough here and avoids depending on how many decimals the engine
    // prints.
    EXPECT_EQ(text("SELECT Amount FROM DBA.RPPMTALLOCATION WHERE No_ = 3").substr(0, 1), "4");
    auto st = conn().prepare("SELECT No_ FROM DBA.RPPMTALLOCATION ORDER BY No_");
    std::vector<int64_t> numbers;
    while (st->step()) numbers.push_back(st->column_as(0, rt::Value::Kind::Int).as_int());
    // Still three rows: the update changed the third one and added none.
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
}

TEST_P(OpenInvoiceView, KeepsAScheduleRowThatAnAllocationPays) {
    header({.trno = "INV1"});
    schedule("S1", 1, 1, "60");
    schedule("S1", 1, 2, "40");
    header({.sys = 2, .trno = "PAY", .trans = 14, .net = "10"});
    allocation("PAY", "S1", 1, 1, "10");
    // Row 1 is paid by an allocation, so the database itself refuses the delete, even for plain
    // SQL that bypasses the program.
    EXPECT_THROW(conn().execute("DELETE FROM DBA.RPPMTSCH WHERE SiteID = 'S1' AND Sys = 1 AND No_ = 1"),
                 db::DbError);
    // Row 2 of the same invoice has no allocation and can go, which shows that the protection
    // works per schedule row and not per invoice.
    conn().execute("DELETE FROM DBA.RPPMTSCH WHERE SiteID = 'S1' AND Sys = 1 AND No_ = 2");
    EXPECT_EQ(count("RPPMTSCH"), 1);
}

// TEST_P only defines the test bodies; they run once the suite is instantiated with its engines.
DEBKO_INSTANTIATE_ENGINES(OpenInvoiceView);

}  // namespace
