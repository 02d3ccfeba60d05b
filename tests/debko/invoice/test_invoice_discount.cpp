// The spread of an invoice's discount over its lines by the database: shares
// in proportion that add up to the discount exactly, lines worth nothing left
// out, the lines' taxes and the header's totals following, and the refusals
// that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "suite/dbproc/registry.h"
#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace {

using rt::Decimal;
using rt::Value;

// The text must be a valid decimal: the parse result is dereferenced without a check, so this
// helper suits literals written in the tests.
Decimal D(const char* s) {
    return *Decimal::parse(s);
}

// The helpers write rows directly and nothing is recalculated by them; shares, taxes and totals
// are checked after spread() has run the procedure. A test therefore adds lines, sets the header's
// discount, calls spread() and reads the stored values back.
class InvoiceDiscountSpread : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // line() repeats this rate of 10 and this step of 0.01 by hand, so a change here needs the
        // same change there and in the expected taxes.
        sql("INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'VAT', 0.01)");
        sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('VAT10', 'VAT')");
        sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('VAT10', 'VAT', 10)");
        // The site holds an apostrophe. Statements that spell it as an SQL literal double it,
        // while spread() passes the plain text as an argument; both must reach the same rows.
        sys_ = add_invoice({.site = "O'K", .tax_calc = "E"});
    }
    // A line worth `gross` with its 10 percent tax and its tax row.
    void line(long no, const char* gross, const char* item = "SRV-INSTALL") {
        Decimal g = D(gross);
        // Two decimals match the tax type's step: a gross of 200 gives a tax of 20.00 and a net of
        // 220.
        Decimal tax = (g / Decimal(10)).rescale(2);
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitPrice, GrossAmt, "
            "DiscAmt, InvDiscAmt, Rounding, Taxable, TaxAmt, NetAmt, OrderNo) "
            "VALUES ('O''K', ?, ?, 3, ?, 1, ?, ?, 0, 0, 0, ?, ?, ?, '')",
            {Value::from_int(sys_), Value::from_int(no), Value(item), Value::from_decimal(g),
             Value::from_decimal(g), Value::from_decimal(g), Value::from_decimal(tax),
             Value::from_decimal(g + tax)});
        // The tax is stored twice, on the line and in this row, and the tests check both copies
        // after a spread.
        sql("INSERT INTO DBA.RPTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES ('O''K', ?, ?, "
            "'VAT', ?)",
            {Value::from_int(sys_), Value::from_int(no), Value::from_decimal(tax)});
    }
    // Touches the header alone; the lines keep their old shares until spread() is called.
    void discount(const char* amount) {
        sql("UPDATE DBA.RPTRANSHDR SET DiscAmt = ? WHERE SiteID = 'O''K' AND Sys = ?",
            {Value::from_decimal(D(amount)), Value::from_int(sys_)});
    }
    // Runs the procedure; the refusal's text, or "" when it ran.
    std::string spread() {
        const auto* proc = suite::dbproc::find("DBA.RP_InvDisc");
        // A missing registration comes back as text, so a test expecting "" fails with the reason
        // instead of calling through a null pointer.
        if (!proc) return "not registered";
        std::vector<Value> args{Value("O'K"), Value::from_int(sys_)};
        try {
            (*proc)(conn(), args);
        } catch (const suite::dbproc::Refusal& e) {
            // A refusal alone becomes text. Another exception passes through and fails the test,
            // so it can't be mistaken for an expected refusal.
            return e.what();
        }
        return "";
    }
    // The column name is joined into the statement because a name can't be bound as a value, so
    // pass column names written in the tests.
    Decimal line_value(const char* field, long no) {
        auto v =
            conn().query_value(std::string("SELECT ") + field +
                                   " FROM DBA.RPTRANSDTL WHERE SiteID = 'O''K' AND Sys = ? AND LineNo = ?",
                               {Value::from_int(sys_), Value::from_int(no)});
        // A missing row and a NULL both give -999, a value no test expects, so the comparison
        // fails without dereferencing nothing.
        return v && !v->is_null() ? v->as_decimal() : D("-999");
    }
    Decimal header_value(const char* field) {
        auto v = conn().query_value(
            std::string("SELECT ") + field + " FROM DBA.RPTRANSHDR WHERE SiteID = 'O''K' AND Sys = ?",
            {Value::from_int(sys_)});
        return v && !v->is_null() ? v->as_decimal() : D("-999");
    }
    Decimal tax_row(long no) {
        auto v = conn().query_value(
            "SELECT TaxAmt FROM DBA.RPTRANSTAXDTL WHERE SiteID = 'O''K' AND Sys = ? AND LineNo = ? AND "
            "TypeID = "
            "'VAT'",
            {Value::from_int(sys_), Value::from_int(no)});
        return v && !v->is_null() ? v->as_decimal() : D("-999");
    }
    Decimal shares_sum() {
        Decimal s;
        for (long no = 1; no <= lines_; ++no) s += line_value("InvDiscAmt", no);
        return s;
    }
    void lines(std::initializer_list<const char*> gross) {
        for (const char* g : gross) line(++lines_, g);
    }

    long sys_ = 0;
    long lines_ = 0;
};

TEST_P(InvoiceDiscountSpread, SharesAddUpToTheDiscountExactly) {
    struct Case {
        std::vector<const char*> gross;
        const char* discount;
        std::vector<const char*> shares;
    };
    // The shares fit cutting at four decimals with the remainder moving to later lines. For 10
    // over 400, 100 and 100, the first share is 6.66666..., cut to 6.6666; the 3.3334 left gives
    // 1.6667 twice. A discount of 0.0001 can't be divided and lands whole on the last line.
    const std::vector<Case> cases = {
        {{"100", "200", "700"}, "145", {"14.5", "29", "101.5"}},
        {{"100", "100", "100"}, "100", {"33.3333", "33.3333", "33.3334"}},
        {{"400", "100", "100"}, "10", {"6.6666", "1.6667", "1.6667"}},
        {{"100", "100", "100"}, "0.0001", {"0", "0", "0.0001"}},
        {{"1000"}, "1000", {"1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discount);
        sql("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = 'O''K'");
        // Shares are looked up by line number, so numbering starts over for each case. The invoice
        // itself is kept and gets a new discount.
        lines_ = 0;
        for (const char* g : c.gross) line(++lines_, g);
        discount(c.discount);
        ASSERT_EQ(spread(), "");
        for (size_t i = 0; i < c.shares.size(); ++i)
            EXPECT_EQ(line_value("InvDiscAmt", static_cast<long>(i) + 1), D(c.shares[i])) << "line " << i + 1;
        // Exact comparison on decimals, with no tolerance: a ten-thousandth lost in the division
        // would fail here.
        EXPECT_EQ(shares_sum(), D(c.discount));
    }
}

TEST_P(InvoiceDiscountSpread, LinesTaxesAndHeaderTotalsFollowTheShares) {
    lines({"100", "200", "700"});
    discount("145");
    ASSERT_EQ(spread(), "");
    // Line 3: 700 - 101.5 = 598.5, its tax 59.85.
    EXPECT_EQ(line_value("Taxable", 3), D("598.5"));
    EXPECT_EQ(line_value("TaxAmt", 3), D("59.85"));
    EXPECT_EQ(line_value("NetAmt", 3), D("658.35"));
    EXPECT_EQ(tax_row(3), D("59.85"));
    EXPECT_EQ(tax_row(1), D("8.55"));
    // The header sums the lines: 85.5 + 171 + 598.5 = 855 taxable, 8.55 + 17.1 + 59.85 = 85.5 tax,
    // together 940.5.
    EXPECT_EQ(header_value("Taxable"), D("855"));
    EXPECT_EQ(header_value("Tax"), D("85.5"));
    EXPECT_EQ(header_value("NetAmt"), D("940.5"));

    // A discount of 0 takes every share back and the taxes with it.
    discount("0");
    ASSERT_EQ(spread(), "");
    EXPECT_EQ(shares_sum(), Decimal());
    EXPECT_EQ(line_value("TaxAmt", 3), D("70"));
    EXPECT_EQ(tax_row(1), D("10"));
    EXPECT_EQ(header_value("Taxable"), D("1000"));
    EXPECT_EQ(header_value("NetAmt"), D("1100"));
}

TEST_P(InvoiceDiscountSpread, AnAdvanceLineTakesNoShare) {
    line(1, "1000");
    line(2, "-100", "SRV-ADV");
    // The advance is stored as -100 with a tax of -10, so its net is -110; it is read before the
    // spread to prove it stays as it was.
    const Decimal advance_net = line_value("NetAmt", 2);
    discount("90");
    ASSERT_EQ(spread(), "");
    EXPECT_EQ(line_value("InvDiscAmt", 1), D("90"));
    EXPECT_EQ(line_value("InvDiscAmt", 2), Decimal());
    EXPECT_EQ(line_value("NetAmt", 2), advance_net);
    EXPECT_EQ(line_value("Taxable", 1), D("910"));
}

TEST_P(InvoiceDiscountSpread, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        const char* update;  // of the header
        const char* discount;
        const char* message;
    };
    // The first case exceeds the lines' 400 + 600 by 0.0001, the smallest step the shares use. Its
    // empty update leaves the header's state alone.
    const std::vector<Case> cases = {
        {"above the lines", "", "1000.0001", "Invoice discount is greater than the invoice amount."},
        {"approved", "Approved = 1", "10", "The invoice is approved; its discount cannot change."},
        {"void", "Void_ = 1", "10", "The invoice is void; its discount cannot change."},
    };
    lines({"400", "600"});
    // A spread that succeeds first leaves shares of 40 and 60, so unchanged values can be told
    // from the zeros the lines began with.
    discount("100");
    ASSERT_EQ(spread(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the state of the case before, so that one condition at a time causes the refusal.
        sql("UPDATE DBA.RPTRANSHDR SET Approved = 0, Void_ = 0 WHERE SiteID = 'O''K'");
        if (*c.update) sql(std::string("UPDATE DBA.RPTRANSHDR SET ") + c.update + " WHERE SiteID = 'O''K'");
        discount(c.discount);
        EXPECT_EQ(spread(), c.message);
        EXPECT_EQ(line_value("InvDiscAmt", 1), D("40"));
        EXPECT_EQ(line_value("InvDiscAmt", 2), D("60"));
        EXPECT_EQ(line_value("Taxable", 2), D("540"));
    }

    sql("UPDATE DBA.RPTRANSHDR SET Approved = 0, Void_ = 0 WHERE SiteID = 'O''K'");
    // One approval is given and one still waits, so the refusal has to come from these rows and
    // not from the header's flag.
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo, DetailPK) "
        "VALUES ('O''K', ?, 1, 'ANN', 1, 1, 1), ('O''K', ?, 2, 'BEN', 0, 1, 1)",
        {Value::from_int(sys_), Value::from_int(sys_)});
    // Written again after the approval rows, so the header is unapproved whatever their insert did
    // to it.
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 0 WHERE SiteID = 'O''K'");
    discount("10");
    EXPECT_EQ(spread(), "The invoice has approvals; its discount cannot change.");
    EXPECT_EQ(line_value("InvDiscAmt", 2), D("60"));
}

// Without lines the invoice is worth 0: a discount of 50 is above that, while 0 is not and passes.
TEST_P(InvoiceDiscountSpread, NoLinesTakeNothingButZero) {
    discount("50");
    EXPECT_EQ(spread(), "Invoice discount is greater than the invoice amount.");
    discount("0");
    EXPECT_EQ(spread(), "");
}

}  // namespace

// The tests are parameterised and run through this instantiation; without it the fixture would
// have no cases.
DEBKO_INSTANTIATE_ENGINES(InvoiceDiscountSpread);
