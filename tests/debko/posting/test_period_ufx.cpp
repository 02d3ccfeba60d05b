// Unrealised exchange differences: fARUFX and the run it shares with the
// period close, and the journals and log rows the database makes of it.
#include <gtest/gtest.h>

#include "debko/posting/periods.h"
#include "support/db_fixture.h"
#include "support/period_fixture.h"

namespace {

using posting_test::DocRow;

class PeriodUfx : public period_test::PeriodTest {
  protected:
    void SetUp() override {
        PeriodTest::SetUp();
        sql("UPDATE DBA.ARGLGROUPDTL SET AP_UNREALIZED = 960");
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'USD', 'IDR', 10000)");
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'USD', 'IDR', 10500)");
    }
    // A posted USD invoice (or payment) of TRADING at rate period 7.
    void usd(const std::string& no, const std::string& net, int code = 3) {
        long sys = add_doc({.trno = no, .trans_code = code, .currency = "USD", .xrperiod = 7, .net = net, .tax = "0"});
        ASSERT_EQ(post(sys), "");
    }
    std::vector<std::string> run_window() {
        headless::Ui ui;
        start(ui, [] { debko::fARUFX(); });
        std::vector<std::string> shown = messages(ui);
        if (!ui.finished() && ui.press("?OKBUTTON")) {
            while (ui.has_message()) {
                title_ = ui.message().title;
                shown.push_back(ui.message().text);
                if (!ui.answer(rt::Button::Ok)) break;
            }
        }
        stayed_open_ = !ui.finished();
        if (stayed_open_) ui.press("?CANCELBUTTON");
        return shown;
    }
    // Lines of the period's exchange-difference journals, "entity coaid debit credit".
    static std::vector<std::string> ufx_lines() {
        std::vector<std::string> out;
        auto st = conn().prepare(
            "SELECT h.EntityID, d.COAID, d.Debit, d.Credit FROM DBA.GLTRHDR h JOIN DBA.GLTRDTL d ON d.Sys = h.Sys "
            "WHERE h.JournalType = 'ARX' AND h.PeriodID = 20 ORDER BY h.EntityID, d.Line");
        while (st->step()) {
            std::string l = st->column_as(0, rt::Value::Kind::Text).as_text();
            for (int i = 1; i < 4; ++i)
                l += " " + st->column_as(i, rt::Value::Kind::Decimal, 2).as_decimal().trimmed().to_string();
            out.push_back(l);
        }
        return out;
    }
    static long ufx_journals() {
        return count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalType = 'ARX' AND PeriodID = 20 AND Posted = 1");
    }
    std::string title_;
    bool stayed_open_ = false;
};

TEST_P(PeriodUfx, WithoutClosingRateTheWindowClosesAtOnce) {
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 20");
    EXPECT_EQ(run_window(), std::vector<std::string>{"Cannot process AR unrealized forex gain/loss calculation in "
                                                     "period 20|because closing rate is not available"});
    EXPECT_FALSE(stayed_open_);
    EXPECT_EQ(window_count(), 0);
}

TEST_P(PeriodUfx, ARunBooksTheDifferencePerEntityAndASecondReplacesIt) {
    usd("SI0001", "100");
    usd("PM0001", "40", 14);
    EXPECT_EQ(run_window(), std::vector<std::string>{"UFX system generated journal is generated and posted."});
    EXPECT_EQ(title_, "UFX Result");
    // 60 USD open: 630000 at the closing rate against 600000 booked.
    EXPECT_EQ(ufx_lines(), (std::vector<std::string>{"TRADING 100 30000 0", "TRADING 960 0 30000"}));
    // One journal per entity, the fixture's earlier one replaced; each entity's run logged.
    EXPECT_EQ(ufx_journals(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo = 'UFX-TRADING'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZCALCULATEUFXLOG WHERE PeriodID = 20 AND Reprocess_ = 0"), 2);

    sql("UPDATE DBA.QZXRATE SET Rate = 9500 WHERE XRPeriod = 8");
    EXPECT_EQ(run_window(), std::vector<std::string>{"UFX system generated journal is generated and posted."});
    EXPECT_EQ(ufx_lines(), (std::vector<std::string>{"TRADING 960 30000 0", "TRADING 100 0 30000"}));
    EXPECT_EQ(ufx_journals(), 2);
    EXPECT_EQ(window_count(), 0);
}

TEST_P(PeriodUfx, ARunThatBooksNothingSaysSo) {
    usd("SI0001", "100");
    usd("PM0001", "100", 14);
    EXPECT_EQ(run_window(), std::vector<std::string>{"There is no Gain/Loss Calculation."});
    EXPECT_TRUE(ufx_lines().empty());
    EXPECT_EQ(ufx_journals(), 2);
}

TEST_P(PeriodUfx, RefusalsKeepTheWindowOpenAndWriteNothing) {
    skip_books_check("it marks documents posted without their journals");
    usd("SI0001", "100");
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'EUR', 'IDR', 12000)");
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'GBP', 'IDR', 15000)");
    long eur = add_doc({.trno = "SI0002", .currency = "EUR", .xrperiod = 7, .net = "10", .tax = "0"});
    long gbp = add_doc({.trno = "SI0003", .currency = "GBP", .xrperiod = 7, .net = "10", .tax = "0"});
    ASSERT_EQ(post(eur), "");
    ASSERT_EQ(post(gbp), "");
    EXPECT_EQ(run_window(), std::vector<std::string>{"Failed creating AR Unrealized Forex Gain/Loss Journal with "
                                                     "closing rate 8.|Rate is not available for the following "
                                                     "currency: EUR, GBP"});
    EXPECT_EQ(title_, "Warning");
    EXPECT_TRUE(stayed_open_);

    // The other entity's gap is not asked by the window; the database still refuses it.
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'EUR', 'IDR', 12000)");
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'GBP', 'IDR', 15000)");
    sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, AP_UNREALIZED) VALUES ('G1', 'DISTRIB', 101, 961)");
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'JPY', 'IDR', 100)");
    long jpy = add_doc({.trno = "SI0004", .entity = "DISTRIB", .currency = "JPY", .xrperiod = 7, .net = "10", .tax = "0"});
    sql("UPDATE DBA.RPTRANSHDR SET Posted = 1 WHERE Sys = ?", {jpy});
    auto shown = run_window();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Rate is not available for the following currency: JPY"), std::string::npos);
    EXPECT_TRUE(stayed_open_);

    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'JPY', 'IDR', 100)");
    sql("UPDATE DBA.QZENTITY SET AR_UFXType = '' WHERE EntityID = 'DISTRIB'");
    EXPECT_EQ(run_window(), std::vector<std::string>{"Failed creating AR Unrealized Forex Gain/Loss Journal with "
                                                     "blank Journal Type or Batch ID in entity setting."});
    EXPECT_TRUE(stayed_open_);
    // Nothing written: the fixture's journal is still the only one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo = 'UFX-TRADING'"), 1);
    EXPECT_TRUE(ufx_lines().empty());
    EXPECT_EQ(window_count(), 0);
}

DEBKO_INSTANTIATE_ENGINES(PeriodUfx);

}  // namespace
