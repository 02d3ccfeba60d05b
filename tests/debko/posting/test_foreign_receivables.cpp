// Foreign-currency receivables in home currency, step by step: an invoice
// posted, revalued at the close of its period, paid in part in the next period
// at another rate (its realised difference), revalued again and the run
// repeated. After each step the customer's receivable account holds the
// figure worked by hand, and the statement's home tab ends at it once the
// period's run has booked. The rates are read one way whether the database
// holds only the home currency's rows or every pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/decimal.h"
#include "suite/GETCONVCURR.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "support/books_check.h"
#include "support/db_fixture.h"
#include "support/period_fixture.h"

namespace {

// Home IDR. Rate periods: 7 the invoice's, 8 the close of period 20, 11 the
// payment's in period 21, 9 the close of period 21.
struct Case {
    const char* currency;
    const char* customer;
    long receivable;  // the customer's group's own account
    double rate7, rate8, rate11, rate9;
    const char* invoice;
    const char* payment;
    // The receivable account after each step, worked by hand.
    const char* posted;        // invoice x rate 7
    const char* run20;         // invoice x rate 8
    const char* paid;          // less payment x rate 11, plus payment x (rate 11 - rate 7) realised
    const char* run21;         // the rest x rate 9
    const char* unrealised20;  // what the statement shows before the run of 20: run20 - posted
    const char* unrealised21;  // before the run of 21: run21 - paid
};

const Case kCases[] = {
    // 100 x 15,000; 100 x 15,500; - 40 x 15,200 + 40 x 200; 60 x 14,800.
    {"USD", "CU", 101, 15000, 15500, 15200, 14800, "100", "40", "1500000", "1550000", "950000", "888000",
     "50000", "-62000"},
    // 1,000,000 x 0.6; x 0.65; - 400,000 x 0.62 + 400,000 x 0.02; 600,000 x 0.55.
    {"VND", "CV", 102, 0.6, 0.65, 0.62, 0.55, "1000000", "400000", "600000", "650000", "410000", "330000",
     "50000", "-80000"},
};

class ForeignReceivables : public period_test::PeriodTest {
  protected:
    void SetUp() override {
        PeriodTest::SetUp();
        sql("UPDATE DBA.ARGLGROUPDTL SET AP_UNREALIZED = 960, AR_REALIZED = 970");
        sql("INSERT INTO DBA.ARTABLENAMES (ID, RealizedJournalType) VALUES (1, 'RJ')");
        sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, Description, CL, System_, Budget_, SystemType, "
            "UFX_) "
            "VALUES ('RJ', 'Realised', 4, 1, 0, 'CA', 0)");
        for (const Case& c : kCases) {
            const std::string group = std::string("G") + c.customer;
            sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES (?, ?)", {group, group});
            sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, Sales_Acc, SalesReturn_Acc, VAT, "
                "AP_UNREALIZED, AR_REALIZED) VALUES (?, 'TRADING', ?, 400, 410, 200, 960, 970)",
                {group, c.receivable});
            sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, GL_GroupID, CurrencyID, BlockAR_, BlockSale_) "
                "VALUES (?, ?, ?, ?, 0, 0)",
                {c.customer, std::string("Buyer in ") + c.currency, group, c.currency});
        }
    }

    // The rows of the home currency only, or every pair as the demo keeps them.
    void rates(bool every_pair) {
        for (const Case& c : kCases)
            for (auto [xr, r] : {std::pair{7L, c.rate7}, {8L, c.rate8}, {11L, c.rate11}, {9L, c.rate9}}) {
                rate(xr, "IDR", c.currency, r);
                if (every_pair) rate(xr, c.currency, "IDR", 1 / r);
            }
        if (!every_pair) return;
        for (long xr : {7L, 8L, 11L, 9L}) {
            rate(xr, "IDR", "IDR", 1);
            double usd = 0, vnd = 0;
            for (const Case& c : kCases) {
                double r = xr == 7 ? c.rate7 : xr == 8 ? c.rate8 : xr == 11 ? c.rate11 : c.rate9;
                (std::string(c.currency) == "USD" ? usd : vnd) = r;
            }
            rate(xr, "USD", "VND", vnd / usd);
            rate(xr, "VND", "USD", usd / vnd);
        }
    }
    static void rate(long xr, const char* ccy1, const char* ccy2, double r) {
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (?, ?, ?, ?)", {xr, ccy1, ccy2, r});
    }

    static std::string plain(const rt::Decimal& d) { return d.trimmed().to_string(); }
    static std::string figure(const std::string& q, std::vector<rt::Value> v = {}) {
        auto st = conn().prepare(q);
        for (size_t i = 0; i < v.size(); ++i) st->bind(static_cast<int>(i) + 1, v[i]);
        return st->step() ? plain(st->column_as(0, rt::Value::Kind::Decimal, 4).as_decimal()) : "";
    }
    // The customer's receivable account over the journals up to the period.
    static std::string receivable(const Case& c, long period) {
        return figure(
            "SELECT COALESCE(SUM(d.Debit), 0) - COALESCE(SUM(d.Credit), 0) FROM DBA.GLTRDTL d JOIN "
            "DBA.GLTRHDR h "
            "ON h.Sys = d.Sys WHERE d.COAID = ? AND h.PeriodID <= ?",
            {c.receivable, period});
    }
    static std::string run(long period) {
        suite::SqlReply q;
        if (!q.call("DBA.Create_UFXAllEntity", {rt::Value("HQ"), rt::Value::from_int(period),
                                                rt::Value("2017-09-30"), rt::Value("AR"), rt::Value("ANN")}))
            return af::FILEERROR();
        return "";
    }
    // The home tab's Ending and unrealised difference of the statement window in the period.
    struct Shown {
        std::string ending, unrealised;
    };
    Shown statement(const Case& c, long period) {
        Glo::CurrentPeriod() = static_cast<rt::LONG>(period);
        Glo::CCY1() = "IDR";
        Glo::CCY2() = "IDR";
        Shown out;
        headless::Ui ui;
        start(ui, [&c] {
            ARC7.CustID = c.customer;
            debko::TCustStatement();
        });
        EXPECT_EQ(ui.caption(), "Customer statement");
        ui.tab("?Sheet", 2);
        EXPECT_EQ(ui.control("?Tab2").text, "IDR");
        auto amount = [&](const char* use) {
            std::string v = ui.control(use).value;
            std::string digits;
            for (char ch : v)
                if (ch != ',' && ch != ' ') digits += ch;
            auto d = rt::Decimal::parse(digits);
            return d ? plain(*d) : "<" + v + ">";
        };
        out.ending = amount("?Ending");
        out.unrealised = plain(*rt::Decimal::parse(amount("?UNREALIZED_DB")) -
                               *rt::Decimal::parse(amount("?UNREALIZED_CR")));
        ui.press("?EXIT");
        return out;
    }
    void books(const char* after) {
        auto findings = dbtest::check_books(conn());
        EXPECT_TRUE(findings.empty()) << "after " << after << ":\n" << dbtest::describe(findings);
    }

    void story(const Case& c) {
        SCOPED_TRACE(c.currency);
        const std::string no = std::string("SI-") + c.currency;
        long invoice = add_doc({.trno = no,
                                .customer = c.customer,
                                .currency = c.currency,
                                .xrperiod = 7,
                                .net = c.invoice,
                                .tax = "0"});
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', ?, 1, '2017-09-30', "
            "?)",
            {invoice, rt::Value(*rt::Decimal::parse(c.invoice))});
        ASSERT_EQ(post(invoice), "");
        EXPECT_EQ(receivable(c, 20), c.posted);
        books("the invoice's posting");
        // Before the run the statement already shows the closing rate's difference.
        Shown s = statement(c, 20);
        EXPECT_EQ(s.unrealised, c.unrealised20);
        EXPECT_EQ(plain(*rt::Decimal::parse(s.ending) - *rt::Decimal::parse(s.unrealised)), c.posted);

        ASSERT_EQ(run(20), "");
        EXPECT_EQ(receivable(c, 20), c.run20);
        EXPECT_EQ(statement(c, 20).ending, c.run20);
        books("the run of 20");

        const std::string pay_no = std::string("PM-") + c.currency;
        long payment = add_doc({.trno = pay_no,
                                .trans_code = 14,
                                .customer = c.customer,
                                .currency = c.currency,
                                .xrperiod = 11,
                                .net = c.payment,
                                .tax = "0",
                                .period = 21,
                                .day = 20});
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount, FromMovt, FormEntry) VALUES ('', 0, 0, 0, ?, 'HQ', ?, 1, ?, 1, 1)",
            {pay_no, invoice, rt::Value(*rt::Decimal::parse(c.payment))});
        ASSERT_EQ(post(payment), "");
        long allocation = count("SELECT MAX(No_) FROM DBA.RPPMTALLOCATION");
        suite::SqlReply q;
        ASSERT_TRUE(q.call_no_result(
            "DBA.ARFXGLMovement", {rt::Value("HQ"), rt::Value(invoice), rt::Value(1), rt::Value(allocation),
                                   rt::Value("TRADING"), rt::Value(21L), rt::Value("ANN"), rt::Value("B1")}))
            << af::FILEERROR();
        EXPECT_EQ(receivable(c, 21), c.paid);
        books("the payment");
        s = statement(c, 21);
        EXPECT_EQ(s.unrealised, c.unrealised21);
        EXPECT_EQ(plain(*rt::Decimal::parse(s.ending) - *rt::Decimal::parse(s.unrealised)), c.paid);

        for (int again = 0; again < 2; ++again) {
            SCOPED_TRACE(again ? "run again" : "first run");
            ASSERT_EQ(run(21), "");
            EXPECT_EQ(receivable(c, 21), c.run21);
            EXPECT_EQ(statement(c, 21).ending, c.run21);
        }
        books("the run of 21");
    }
};

TEST_P(ForeignReceivables, OnlyTheHomeCurrencysRowsGiveTheHandWorkedFigures) {
    rates(false);
    for (const Case& c : kCases) story(c);
}

TEST_P(ForeignReceivables, EveryPairGivesTheSameFigures) {
    rates(true);
    for (const Case& c : kCases) story(c);
}

TEST_P(ForeignReceivables, CurrConvConvertsAsTheClientDoesThroughTheNamedHomeCurrency) {
    struct Conversion {
        const char *from, *to, *amount;
    };
    const Conversion conversions[] = {{"USD", "VND", "12.5"},    {"VND", "USD", "1000000"},
                                      {"USD", "IDR", "3.3333"},  {"IDR", "VND", "100"},
                                      {"VND", "VND", "7.77777"}, {"GBP", "USD", "1"}};
    for (bool every_pair : {false, true}) {
        sql("DELETE FROM DBA.QZXRATE");
        rates(every_pair);
        Glo::CCY1() = "IDR";
        for (const Conversion& v : conversions) {
            SCOPED_TRACE(std::string(v.from) + "->" + v.to + (every_pair ? " every pair" : " home rows"));
            std::string server = figure("SELECT DBA.Curr_Conv(7, ?, ?, ?, 'IDR')",
                                        {v.from, v.to, rt::Value(*rt::Decimal::parse(v.amount))});
            double client = suite::GETCONVCURR(7, v.from, v.to, std::stod(v.amount));
            EXPECT_EQ(server, plain(rt::Decimal::from_double(client, 4)));
        }
        // 12.5 USD is 187,500 IDR, that is 312,500 VND.
        EXPECT_EQ(figure("SELECT DBA.Curr_Conv(7, 'USD', 'VND', 12.5, 'IDR')"), "312500");
    }
}

TEST_P(ForeignReceivables, TheBooksCheckReportsAJournalBookedAtTheInverseRate) {
    rates(true);
    const Case& c = kCases[0];
    long invoice = add_doc({.trno = "SI-INV",
                            .customer = c.customer,
                            .currency = c.currency,
                            .xrperiod = 7,
                            .net = "100",
                            .tax = "0"});
    ASSERT_EQ(post(invoice), "");
    EXPECT_TRUE(dbtest::check_books(conn()).empty());
    // 100 USD at 1 / 15,000 on both sides: the journal balances, the receivable is wrong.
    sql("UPDATE DBA.GLTRDTL SET Debit = CASE WHEN Debit <> 0 THEN 0.01 ELSE 0 END, Credit = CASE WHEN Credit "
        "<> 0 "
        "THEN 0.01 ELSE 0 END WHERE Sys = (SELECT Sys FROM DBA.GLTRHDR WHERE JournalNo = 'SI-INV')");
    auto findings = dbtest::check_books(conn());
    ASSERT_EQ(findings.size(), 1u) << dbtest::describe(findings);
    EXPECT_EQ(findings[0].rule, "receivable line differs from the document at its rate");
    EXPECT_NE(findings[0].rows.find("SI-INV"), std::string::npos) << findings[0].rows;
    skip_books_check("the journal is broken on purpose");
}

DEBKO_INSTANTIATE_ENGINES(ForeignReceivables);

}  // namespace
