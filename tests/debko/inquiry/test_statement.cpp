// The customer statement: its figures from the database's replies, when the
// exchange part counts, the list condition; on each engine the movements, the
// opening balance and the unrealised difference hold together (the opening
// balance of a period is the ending of the one before, the ending at a
// closing rate is the open amount at it, a settled invoice and payment net to
// nothing with their realised difference), and the window shows them per tab.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../payment/payment_fixture.h"
#include "suite/crystalrpt.h"
#include "suite/tables/report_tables.h"
#include "suite/test_report_support.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "support/db_fixture.h"

namespace {

using payment_test::dec;
using payment_test::Doc;
using payment_test::trimmed;

// The text must parse as a decimal, since the parsed value is taken directly; it serves the
// literals of the case tables and the sums read back as text below.
rt::Decimal d(const char* t) { return rt::Decimal::parse(t).value(); }
// Amounts are compared as trimmed text, so an expected value can be written as "40" whatever
// number of decimals the engine's reply carries.
std::string str(const rt::Decimal& v) { return v.trimmed().to_string(); }

// Feeds the figures by hand, without a database. With the exchange part the ending is begin +
// debit - credit, plus both exchange pairs, plus the signed unrealised amount: 100 + 50 - 30 + 5 -
// 2 + 1 - 0 - 12.5 = 111.5.
TEST(StatementFigures, SplitTheUnrealisedAmountAndSumTheEnding) {
    struct Case {
        const char *begin, *db, *cr, *fx_db, *fx_cr, *unrealised, *rev_db, *rev_cr;
        bool exchange;
        const char *un_db, *un_cr, *ending;
    };
    // The sign of the unrealised amount picks its column: -12.5 shows as 12.5 on the credit side
    // with 0 on the debit side, and 12.5 the other way round. Neither column ever carries a minus
    // sign here. In the last row the same inputs must give 0 on both sides.
    const Case cases[] = {
        {"100", "50", "30", "5", "2", "-12.5", "1", "0", true, "0", "12.5", "111.5"},
        {"100", "50", "30", "5", "2", "12.5", "1", "0", true, "12.5", "0", "136.5"},
        {"100", "50", "30", "5", "2", "0", "1", "0", true, "0", "0", "124"},
        // Without the exchange part only the movement counts.
        {"100", "50", "30", "5", "2", "-12.5", "1", "0", false, "0", "0", "120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unrealised) + (c.exchange ? " exchange" : " movement only"));
        // The struct is filled by position, so this list has to keep the field order of Inputs:
        // the exchange flag stands fourth, between the movement totals and the exchange amounts.
        debko::statement::Inputs in{d(c.begin), d(c.db), d(c.cr), c.exchange, d(c.fx_db), d(c.fx_cr),
                                    d(c.unrealised), d(c.rev_db), d(c.rev_cr)};
        auto f = debko::statement::figures(in);
        EXPECT_EQ(str(f.unrealised_db), c.un_db);
        EXPECT_EQ(str(f.unrealised_cr), c.un_cr);
        EXPECT_EQ(str(f.ending), c.ending);
    }
}

// USD and EUR are passed as the first and second home currency. On tab 1 a USD customer gets the
// exchange part even with rate 0, a EUR customer only with a rate before (7 here), and a GBP
// customer not even then. Tabs 2 and 3 show it for GBP without any rate.
TEST(StatementFigures, TheFirstTabShowsExchangeOnlyInTheFirstHomeCurrencyOrTheSecondWithAClosingRateBefore) {
    struct Case {
        int tab;
        const char* customer;
        long rate_before;
        bool shown;
    };
    for (const Case& c : {Case{1, "USD", 0, true}, Case{1, "EUR", 0, false}, Case{1, "EUR", 7, true},
                          Case{1, "GBP", 7, false}, Case{2, "GBP", 0, true}, Case{3, "GBP", 0, true}}) {
        SCOPED_TRACE(std::to_string(c.tab) + " " + c.customer);
        EXPECT_EQ(debko::statement::exchange_on_tab(c.tab, c.customer, "USD", "EUR", c.rate_before), c.shown);
    }
}

// Entity A keeps USD and EUR. Customer E1 is billed in EUR: an invoice of 100
// in period 1 at 1.10, a payment of 60 in period 2 at 1.20 that pays it in
// part; the periods close at 1.15 and 1.25. Customer G1 is billed in GBP.
class Statement : public payment_test::PaymentTest {
  protected:
    // The base set-up runs first because the rows below go into the tables it prepares. The other
    // tests of this class compute from these amounts and rates, so changing one here changes the
    // expected figures in several of them.
    void SetUp() override {
        PaymentTest::SetUp();
        // The last column is the closing rate: 11 and 12 are rate periods filled below, and 0
        // leaves period 3 without one. Two tests lean on that 0: the rate warning, and the -6
        // asked for 2024-05-31, where the 6 that period 2 closed with (40 at 1.25 = 50 against 44
        // booked) is taken back.
        const char* periods[][4] = {{"1", "2024-03-01", "2024-03-31", "11"},
                                    {"2", "2024-04-01", "2024-04-30", "12"},
                                    {"3", "2024-05-01", "2024-05-31", "0"}};
        for (auto& p : periods)
            sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, StartDate, EndDate, ClosingRateID) VALUES (?, ?, ?, "
                "?, ?)",
                {std::stol(p[0]), std::string("Period ") + p[0], p[1], p[2], std::stol(p[3])});
        // Rates 1 and 2 are those the documents are booked at, 11 and 12 the closing ones. Each
        // rate values one unit of the second currency in the first, so 100 EUR at rate 1 is 110
        // USD. GBP stays at 1.3 USD throughout, which keeps exchange differences in USD away from
        // the GBP customer.
        for (auto [xr, r] : {std::pair{1, 1.10}, {2, 1.20}, {11, 1.15}, {12, 1.25}}) {
            rate(xr, "USD", "EUR", r);
            rate(xr, "EUR", "USD", 1 / r);
            rate(xr, "USD", "GBP", 1.3);
            rate(xr, "EUR", "GBP", 1.3 / r);
        }
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, BlockAR_, BlockSale_) VALUES ('E1', 'Euro "
            "Buyer', 'EUR', 0, 0)");
        // The address is needed by the print test alone, which looks for it on the document.
        sql("UPDATE DBA.ARCUSTOMER SET Address = 'Rue de la Gare 4', City = 'Lyon' WHERE CustID = 'E1'");
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, BlockAR_, BlockSale_) VALUES ('G1', 'Pound "
            "Buyer', 'GBP', 0, 0)");
        header({.sys = 1, .trno = "INV1", .customer = "E1", .currency = "EUR", .net = "100", .xr_period = 1});
        // The payment is allocated to this schedule row and not to the invoice header, so the row
        // has to exist under the same site, number and line that the allocation below names.
        schedule("S1", 1, 1, "100");
        header({.sys = 2, .trno = "PAY1", .trans = 14, .customer = "E1", .currency = "EUR", .net = "60",
                .xr_period = 2});
        // The rate period given above sets only the rate of the payment. Its accounting period is
        // moved here, so that the invoice falls in period 1 and the payment in period 2.
        sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 2 WHERE TrNo = 'PAY1'");
        // 60 of the 100 are paid, which leaves 40 EUR open: the figure behind the endings of 40
        // EUR and, at 1.25, 50 USD.
        allocation("PAY1", "S1", 1, 1, "60");
    }

    // Looks the procedure up in the registry and runs it on the test's own connection, not through
    // an SQL call. The reply is a table of values, and the figure is the first column of its first
    // row.
    static std::string call(const char* name, std::initializer_list<rt::Value> args) {
        const auto* proc = suite::dbproc::find(name);
        EXPECT_NE(proc, nullptr);
        auto reply = (*proc)(conn(), std::vector<rt::Value>(args));
        return str(reply.at(0).at(0).as_decimal());
    }
    // The column is joined into the text because a column name cannot be a bound parameter, so
    // pass only literals of this file. SUM over no rows is null, which becomes "0": a period
    // without movements then compares like any other amount.
    static std::string sum(const std::string& column, int period) {
        auto v = conn().query_value("SELECT SUM(" + column +
                                        ") FROM DBA.vARMov WHERE custid = 'E1' AND entityid = 'A' AND PeriodID = ?",
                                    {period});
        return v && !v->is_null() ? str(v->as_decimal()) : "0";
    }
};

// The invoice is worth 100 x 1.10 = 110 USD, the payment 60 x 1.20 = 72. What stays open keeps the
// invoice's rate: 40 x 1.10 = 44. The realised difference, 60 x (1.20 - 1.10) = 6, belongs to the
// payment in period 2 and exists only in USD, so the column in the customer's currency gives 0.
TEST_P(Statement, MovementsCarryTheirAmountsInEachCurrencyAndTheirRealisedDifference) {
    struct Case {
        const char* column;
        int period;
        const char* value;
    };
    for (const Case& c : {Case{"debet", 1, "100"}, Case{"Debet1", 1, "110"}, Case{"Debet2", 1, "100"},
                          Case{"amt_paid", 1, "60"}, Case{"Discrepancy_", 1, "40"}, Case{"Discrepancy1_", 1, "44"},
                          Case{"Credit1", 2, "72"}, Case{"Amt_paid1", 2, "72"}, Case{"Debet_FXGL1", 2, "6"},
                          Case{"Credit_FXGL1", 2, "0"}, Case{"Debet_FXGL", 2, "0"}, Case{"Discrepancy_", 2, "0"}}) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.period));
        EXPECT_EQ(sum(c.column, c.period), c.value);
    }
    // An unapproved or void document is no movement.
    header({.sys = 3, .trno = "PAY2", .trans = 14, .customer = "E1", .currency = "EUR", .net = "5", .approved = 0});
    header({.sys = 4, .trno = "INV2", .customer = "E1", .currency = "EUR", .net = "7", .void_ = 1});
    // Still INV1 and PAY1 alone; the count has no period condition, so a new document would show
    // up in whichever period it fell.
    EXPECT_EQ(count("vARMov", "custid = 'E1'"), 2);
}

// Rebuilds the window's calculation from its parts, for each kind and two periods in a row. The
// chain holds because begin2 of the table equals ending1: the procedure must open period 2 with
// what the figures gave for period 1.
TEST_P(Statement, EachPeriodOpensWithTheEndingOfTheOneBeforeAndEndsAtTheOpenAmountAtItsClosingRate) {
    struct Case {
        int kind;
        const char* currency;
        const char *begin1, *ending1, *begin2, *ending2;
    };
    // USD: 110 + (115 - 110) = 115; then 115 - 72 + 6 + (6 - 5) = 50 = 40 at 1.25.
    for (const Case& c : {Case{1, "USD", "0", "115", "115", "50"}, Case{2, "EUR", "0", "100", "100", "40"},
                          Case{3, "EUR", "0", "100", "100", "40"}}) {
        SCOPED_TRACE(c.kind);
        std::string ending[2];
        for (int p = 1; p <= 2; ++p) {
            std::string begin = call("ARBeginning", {p, "A", c.kind, "E1"});
            EXPECT_EQ(begin, p == 1 ? c.begin1 : c.begin2);
            // Kind 1 reads the columns of the first home currency, kind 2 those of the second, and
            // kind 3 the unsuffixed ones in the customer's currency.
            const std::string sx = c.kind == 1 ? "1" : c.kind == 2 ? "2" : "";
            debko::statement::Inputs in;
            in.begin = d(begin.c_str());
            in.total_db = d(sum("Debet" + (sx.empty() ? std::string("") : sx), p).c_str());
            if (sx.empty()) in.total_db = d(sum("debet", p).c_str());
            in.total_cr = d(sum("Credit" + sx, p).c_str());
            // The exchange part can stay on for all three kinds: the EUR ones have no difference
            // to add, so their endings remain 100 and 40.
            in.exchange = true;
            in.fx_db = d(sum("Debet_FXGL" + sx, p).c_str());
            in.fx_cr = d(sum("Credit_FXGL" + sx, p).c_str());
            // The procedure is asked by the period's end date and returns only the change within
            // the period. Period 1 gives 115 - 110 = 5, and period 2 gives (50 - 44) - 5 = 1.
            in.unrealised =
                d(call("AR_CalcUnrealized", {p == 1 ? "2024-03-31" : "2024-04-30", "A", "E1", c.currency}).c_str());
            ending[p - 1] = str(debko::statement::figures(in).ending);
        }
        EXPECT_EQ(ending[0], c.ending1);
        EXPECT_EQ(ending[1], c.ending2);
    }
    // A period after one without closing rate revalues from nothing.
    EXPECT_EQ(call("AR_CalcUnrealized", {"2024-05-31", "A", "E1", "USD"}), "-6");
}

// Compares two ways to the same balance. INV1 has 40 open, RET1 is an unallocated credit of 15,
// and PAY1 is fully allocated and adds nothing, so both must give 25. INV3 has a schedule of 30
// but no approval and must stay out.
TEST_P(Statement, TheClosingBalanceIsTheOpenInvoicesLessTheUnallocatedCredits) {
    header({.sys = 5, .trno = "RET1", .trans = 4, .customer = "E1", .currency = "EUR", .net = "15"});
    // The return has to lie before period 3, whose opening balance is asked for at the end.
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 2 WHERE TrNo = 'RET1'");
    header({.sys = 6, .trno = "INV3", .customer = "E1", .currency = "EUR", .net = "30", .approved = 0});
    schedule("S1", 6, 1, "30");
    auto open = conn().query_value(
        "SELECT SUM(Discrepancy) FROM DBA.vInvoiceToPay WHERE CustID = 'E1' AND EntityID = 'A' AND PaymentCloseFlag "
        "= 0");
    auto credits = conn().query_value(
        "SELECT SUM(Discrepancy_) FROM DBA.vARMov WHERE custid = 'E1' AND entityid = 'A' AND transcode IN (4, 14, "
        "34)");
    ASSERT_TRUE(open && credits);
    // Credits carry a negative open amount in the view, so the two sums are added: 40 + (-15) =
    // 25.
    rt::Decimal closing = open->as_decimal() + credits->as_decimal();
    EXPECT_EQ(str(closing), "25");
    EXPECT_EQ(call("ARBeginning", {3, "A", 3, "E1"}), "25");
}

// Period 1 holds two rows for E1, INV1 and the document of amount 0. Option 0 keeps both, 1 leaves
// one and 2 leaves none, so the option selects among three conditions and is no plain yes or no.
TEST_P(Statement, TheListConditionQuotesItsTextsAndFollowsTheHideZeroOption) {
    header({.sys = 7, .trno = "ZERO", .trans = 13, .customer = "E1", .currency = "EUR", .net = "0"});
    struct Case {
        long hide;
        long rows;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.hide);
        EXPECT_EQ(count("vARMov vAR5", debko::statement::filter("E1", 1, "A", c.hide)), c.rows);
    }
    // A quote in a value is only a character of it.
    EXPECT_EQ(count("vARMov vAR5", debko::statement::filter("O'K", 1, "O'K", 0)), 0);
}

// The tabs run customer's currency, first home currency, second home currency, while the kinds of
// ARBeginning number the home currencies first. Tab 2 therefore shows the figures of kind 1: 115
// at the start, 6 realised and 50 at the end of period 2.
TEST_P(Statement, TheWindowShowsEachTabsFiguresAndWarnsWithoutClosingRate) {
    Glo::CurrentPeriod() = 2;
    headless::Ui ui;
    start(ui, [] {
        ARC7.CustID = "E1";
        debko::TCustStatement();
    });
    ASSERT_EQ(ui.caption(), "Customer statement");
    EXPECT_EQ(ui.control("?Tab1").text, "EUR");
    EXPECT_EQ(ui.control("?Tab2").text, "USD");
    EXPECT_EQ(ui.control("?Tab3").text, "EUR");
    EXPECT_EQ(trimmed(ui.control("?Begin_").value), "100.00");
    EXPECT_EQ(trimmed(ui.control("?Ending").value), "40.00");
    // Period 2 has closing rate 12, so nothing is to be warned about; the GBP test below covers
    // the shown warning in period 3.
    EXPECT_TRUE(ui.control("?RateWarning").hidden);
    ui.tab("?Sheet", 2);
    EXPECT_EQ(trimmed(ui.control("?Begin_").value), "115.00");
    EXPECT_EQ(trimmed(ui.control("?TOTALDB_FXGL").value), "6.00");
    EXPECT_EQ(trimmed(ui.control("?Ending").value), "50.00");
    EXPECT_EQ(trimmed(ui.control("?Loc:ShownCurrency").value), "USD");
    // The payment row: its allocations, not the payments of an invoice.
    EXPECT_TRUE(ui.control("?PaidWith").disabled);
    EXPECT_FALSE(ui.control("?InvoicesToPay").disabled);
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

// Tab 1 leaves the exchange part out because GBP is neither home currency. The warning appears
// because period 3 has no closing rate, and the currency rate field is hidden with it.
TEST_P(Statement, AGbpCustomerGetsNoExchangeFiguresOnItsOwnTab) {
    header({.sys = 8, .trno = "INVG", .customer = "G1", .currency = "GBP", .net = "50"});
    Glo::CurrentPeriod() = 3;
    headless::Ui ui;
    start(ui, [] {
        ARC7.CustID = "G1";
        debko::TCustStatement();
    });
    EXPECT_EQ(trimmed(ui.control("?Begin_").value), "50.00");
    EXPECT_EQ(trimmed(ui.control("?UNREALIZED_DB").value), "0.00");
    EXPECT_FALSE(ui.control("?RateWarning").hidden);
    EXPECT_TRUE(ui.control("?LOC:CURRENCTXRPERIOD").hidden);
    ui.tab("?Sheet", 2);
    // 50 GBP booked at 1.3 and revalued at 1.3: no difference, but asked.
    EXPECT_EQ(trimmed(ui.control("?Begin_").value), "65.00");
    ui.press("?EXIT");
}

// Prints from the USD tab, reads the text back from the PDF, then opens the window once for each
// right that is taken away.
TEST_P(Statement, PrintsTheTabsMovementsAndHidesWhatTheRightsLack) {
    suite::fill_report_demo(conn());
    // mkdtemp writes the folder's final name over the X characters, so the pattern must be a
    // string that can be changed. A folder of its own keeps the run's documents apart from others.
    std::string pattern = (std::filesystem::temp_directory_path() / "debko-statement-docs-XXXXXX").string();
    std::filesystem::path documents = mkdtemp(pattern.data());
    suite::set_reports_folder(std::filesystem::path(DEBKO_SOURCE_DIR) / "reports");
    suite::set_documents_folder(documents);
    Glo::CurrentPeriod() = 2;
    {
        // The window lives in this inner block, so it is gone before the folder with its documents
        // is deleted below.
        headless::Ui ui;
        start(ui, [] {
            ARC7.CustID = "E1";
            debko::TCustStatement();
        });
        ui.tab("?Sheet", 2);
        ui.press("?Print");
        EXPECT_FALSE(ui.has_message());
        // An assertion that stops the test, since the lines below read the first document.
        ASSERT_EQ(ui.documents().size(), 1u);
        EXPECT_EQ(ui.documents()[0].report, "1510030.report");
        std::string text = reporttest::pdf_text(ui.documents()[0].path);
        EXPECT_NE(text.find("PAY1"), std::string::npos) << text;
        // 72.00 is the payment in USD. Its own amount is 60 EUR, so this proves that the report
        // follows the chosen tab.
        EXPECT_NE(text.find("72.00"), std::string::npos) << text;
        // Sent to the customer: named with its address, the balances as the window shows them, pages counted.
        EXPECT_NE(text.find("Euro Buyer"), std::string::npos) << text;
        EXPECT_NE(text.find("Rue de la Gare 4"), std::string::npos) << text;
        for (const char* figure : {"?Begin_", "?Ending"}) {
            // The expected balance is read from the window and not written as a literal, so paper
            // and screen are held to each other.
            std::string shown = trimmed(ui.control(figure).value);
            EXPECT_NE(text.find("balance " + shown), std::string::npos) << figure << " " << shown << "\n" << text;
        }
        EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
        EXPECT_EQ(text.find("1510030.report"), std::string::npos) << text;
        ui.press("?EXIT");
    }
    // The documents folder is a global setting, so it is pointed elsewhere before the temporary
    // folder disappears; a later test that prints would otherwise aim at a deleted path.
    suite::set_documents_folder(std::filesystem::temp_directory_path() / "debko-documents");
    std::filesystem::remove_all(documents);
    struct Case {
        const char* item;
        const char* button;
    };
    for (const Case& c : {Case{"Print", "?Print"}, Case{"Invoice to Pay", "?InvoicesToPay"},
                          Case{"Paid With", "?PaidWith"}}) {
        SCOPED_TRACE(c.item);
        // One right at a time: it is granted again at the end of the round, so each button is seen
        // hidden for lack of its own right alone.
        withdraw("TCustStatement", c.item);
        headless::Ui ui;
        start(ui, [] {
            ARC7.CustID = "E1";
            debko::TCustStatement();
        });
        EXPECT_TRUE(ui.control(c.button).hidden);
        ui.press("?EXIT");
        grant("TCustStatement", c.item);
    }
}

DEBKO_INSTANTIATE_ENGINES(Statement);

}  // namespace
