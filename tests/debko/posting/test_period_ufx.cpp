// Unrealised exchange differences: fARUFX and the run it shares with the
// period close, and the journals and log rows the database makes of it.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "debko/posting/periods.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/period_fixture.h"

namespace {

using posting_test::DocRow;

// Gives the period fixture what a revaluation needs: an unrealised account and USD rates for the
// booking (rate period 7) and for the closing of period 20 (rate period 8). Tests post documents
// with usd(), run the window with run_window(), and then compare the journals read back by
// ufx_lines() and ufx_journals().
class PeriodUfx : public period_test::PeriodTest {
  protected:
    void SetUp() override {
        PeriodTest::SetUp();
        // The update has no WHERE, so it reaches the group rows present at set-up. A row that a
        // test inserts later has to bring its own unrealised account, as DISTRIB's does with 961.
        sql("UPDATE DBA.ARGLGROUPDTL SET AP_UNREALIZED = 960");
        // Documents are booked at 10000 and revalued at 10500, so each open USD gains 500 in home
        // currency.
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'USD', 10000)");
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'IDR', 'USD', 10500)");
    }
    // A posted USD invoice (or payment) of TRADING at rate period 7.
    void usd(const std::string& no, const std::string& net, int code = 3) {
        long sys = add_doc(
            {.trno = no, .trans_code = code, .currency = "USD", .xrperiod = 7, .net = net, .tax = "0"});
        // A failed ASSERT leaves only this helper. The calling test goes on, so a later mismatch
        // there can stem from a posting that was refused here.
        ASSERT_EQ(post(sys), "");
    }
    // Collects the texts in the order shown: first those raised while the window opens, then those
    // that follow OK. The window is gone when it returns, so a test can call it repeatedly.
    std::vector<std::string> run_window() {
        headless::Ui ui;
        start(ui, [] { debko::fARUFX(); });
        std::vector<std::string> shown = messages(ui);
        // A run refused at opening has already finished, and there is no button left to press.
        if (!ui.finished() && ui.press("?OKBUTTON")) {
            while (ui.has_message()) {
                // Title and text are read before the answer, which takes the message away.
                title_ = ui.message().title;
                shown.push_back(ui.message().text);
                // Stop messages are answered with Ignore, others with OK. If an answer is not
                // accepted the loop ends, as it would otherwise meet the same message forever.
                if (!ui.answer(ui.message().stop ? rt::Button::Ignore : rt::Button::Ok)) break;
            }
        }
        // Noted before Cancel, since Cancel closes the window and the difference would be lost.
        stayed_open_ = !ui.finished();
        if (stayed_open_) ui.press("?CANCELBUTTON");
        return shown;
    }
    // Lines of the period's exchange-difference journals, "entity coaid debit credit".
    static std::vector<std::string> ufx_lines() {
        std::vector<std::string> out;
        // The inner join drops journals that have no lines, and the order by entity and line lets
        // tests compare the whole list exactly.
        auto st = conn().prepare(
            "SELECT h.EntityID, d.COAID, d.Debit, d.Credit FROM DBA.GLTRHDR h JOIN DBA.GLTRDTL d ON d.Sys = "
            "h.Sys "
            "WHERE h.JournalType = 'ARX' AND h.PeriodID = 20 ORDER BY h.EntityID, d.Line");
        while (st->step()) {
            std::string l = st->column_as(0, rt::Value::Kind::Text).as_text();
            // Account and amounts are read as decimals and trimmed, so that 30000.00 becomes
            // "30000" whatever scale the engine returns.
            for (int i = 1; i < 4; ++i)
                l += " " + st->column_as(i, rt::Value::Kind::Decimal, 2).as_decimal().trimmed().to_string();
            out.push_back(l);
        }
        return out;
    }
    static long ufx_journals() {
        // Counts headers without looking at their lines, so a journal with no lines counts here
        // although ufx_lines() shows nothing of it.
        return count(
            "SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalType = 'ARX' AND PeriodID = 20 AND Posted = 1");
    }
    // Title of the last message after OK. It is not reset between runs, so it means something only
    // when the latest run showed such a message.
    std::string title_;
    bool stayed_open_ = false;
};

TEST_P(PeriodUfx, WithoutClosingRateTheWindowClosesAtOnce) {
    // A closing rate id of 0 counts as none.
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 20");
    EXPECT_EQ(run_window(),
              std::vector<std::string>{"Cannot process AR unrealized forex gain/loss calculation in "
                                       "period 20|because closing rate is not available"});
    // This refusal ends the window by itself, unlike the later refusals, which leave it open for
    // the user.
    EXPECT_FALSE(stayed_open_);
    EXPECT_EQ(window_count(), 0);
}

TEST_P(PeriodUfx, ARunBooksTheDifferencePerEntityAndASecondReplacesIt) {
    usd("SI0001", "100");
    // Code 14 makes this a payment, which brings the open balance from 100 down to 60 USD.
    usd("PM0001", "40", 14);
    EXPECT_EQ(run_window(),
              std::vector<std::string>{"UFX system generated journal is generated and posted."});
    EXPECT_EQ(title_, "UFX Result");
    // 60 USD open: 630000 at the closing rate against 600000 booked.
    EXPECT_EQ(ufx_lines(), (std::vector<std::string>{"TRADING 100 30000 0", "TRADING 960 0 30000"}));
    // One journal per entity, the fixture's earlier one replaced; each entity's run logged.
    EXPECT_EQ(ufx_journals(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo = 'UFX-TRADING'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZCALCULATEUFXLOG WHERE PeriodID = 20 AND Reprocess_ = 0"), 2);

    // The closing rate now lies below the booking rate: 60 at 9500 is 570000 against 600000, a
    // loss of 30000.
    sql("UPDATE DBA.QZXRATE SET Rate = 9500 WHERE XRPeriod = 8");
    EXPECT_EQ(run_window(),
              std::vector<std::string>{"UFX system generated journal is generated and posted."});
    // Debit and credit change sides. Had the first run's journal stayed, four lines would come
    // back instead of two.
    EXPECT_EQ(ufx_lines(), (std::vector<std::string>{"TRADING 100 0 30000", "TRADING 960 30000 0"}));
    EXPECT_EQ(ufx_journals(), 2);
    EXPECT_EQ(window_count(), 0);
}

TEST_P(PeriodUfx, ARunThatBooksNothingSaysSo) {
    usd("SI0001", "100");
    // Invoice and payment share one rate and one amount, so nothing is open and there is nothing
    // to revalue.
    usd("PM0001", "100", 14);
    EXPECT_EQ(run_window(), std::vector<std::string>{"There is no Gain/Loss Calculation."});
    EXPECT_TRUE(ufx_lines().empty());
    // Both entities still have a posted journal for the period. It merely has no lines, which is
    // why this count and the empty list above hold together.
    EXPECT_EQ(ufx_journals(), 2);
}

TEST_P(PeriodUfx, AFailedEntityCheckStopsWithTheDriversMessageAndWritesNothing) {
    usd("SI0001", "100");
    // With the column renamed, a statement that names BatchID fails in the database itself, which
    // yields a genuine driver message on each engine.
    sql("ALTER TABLE DBA.QZENTITY RENAME COLUMN BatchID TO BatchID_Away");
    {
        // The window is driven by hand here, because run_window() answers everything and would not
        // tell ordinary messages from the stop message.
        headless::Ui ui;
        start(ui, [] { debko::fARUFX(); });
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.press("?OKBUTTON");
        // The currency list reads the entities too; its failure is reported and the run goes on.
        while (ui.has_message() && !ui.message().stop) ui.answer(rt::Button::Ok);
        // The loop above ends at the first stop message or when none is left, so this tells the
        // two apart.
        ASSERT_TRUE(ui.has_message());
        EXPECT_TRUE(ui.message().stop);
        EXPECT_NE(ui.message().title, "File Error");
        EXPECT_FALSE(ui.message().text.empty());
        // Ignore returns to the window, which has to be open still and needs its own Cancel.
        ui.answer(rt::Button::Ignore);
        EXPECT_FALSE(ui.finished());
        ui.press("?CANCELBUTTON");
    }
    sql("ALTER TABLE DBA.QZENTITY RENAME COLUMN BatchID_Away TO BatchID");
    EXPECT_TRUE(ufx_lines().empty());
}

// Three refusals are met in turn on the same data. Each step first repairs the cause of the one
// before, so that the next check is reached.
TEST_P(PeriodUfx, RefusalsKeepTheWindowOpenAndWriteNothing) {
    usd("SI0001", "100");
    // EUR and GBP get a rate for the booking but none for the closing: the invoices can be posted,
    // yet not revalued.
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'EUR', 12000)");
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'GBP', 15000)");
    long eur = add_doc({.trno = "SI0002", .currency = "EUR", .xrperiod = 7, .net = "10", .tax = "0"});
    long gbp = add_doc({.trno = "SI0003", .currency = "GBP", .xrperiod = 7, .net = "10", .tax = "0"});
    ASSERT_EQ(post(eur), "");
    ASSERT_EQ(post(gbp), "");
    // The missing currencies are gathered into one message. USD is absent from it because it has a
    // rate in rate period 8.
    EXPECT_EQ(run_window(),
              std::vector<std::string>{"Failed creating AR Unrealized Forex Gain/Loss Journal with "
                                       "closing rate 8.|Rate is not available for the following "
                                       "currency: EUR, GBP"});
    EXPECT_EQ(title_, "Warning");
    EXPECT_TRUE(stayed_open_);

    // The other entity's gap is not asked by the window; the database still refuses it.
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'IDR', 'EUR', 12000)");
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'IDR', 'GBP', 15000)");
    sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, Sales_Acc, AP_UNREALIZED) VALUES ('G1', "
        "'DISTRIB', 101, 400, 961)");
    // JPY repeats the gap for DISTRIB: a rate at 7, none at 8.
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'JPY', 100)");
    long jpy = add_doc(
        {.trno = "SI0004", .entity = "DISTRIB", .currency = "JPY", .xrperiod = 7, .net = "10", .tax = "0"});
    ASSERT_EQ(post(jpy), "");
    auto shown = run_window();
    // Checked with ASSERT because the next line reads shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Rate is not available for the following currency: JPY"), std::string::npos);
    EXPECT_TRUE(stayed_open_);

    // The last rate gap is closed first, leaving the blank journal type as the only reason to
    // refuse.
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'IDR', 'JPY', 100)");
    sql("UPDATE DBA.QZENTITY SET AR_UFXType = '' WHERE EntityID = 'DISTRIB'");
    EXPECT_EQ(run_window(),
              std::vector<std::string>{"Failed creating AR Unrealized Forex Gain/Loss Journal with "
                                       "blank Journal Type or Batch ID in entity setting."});
    EXPECT_TRUE(stayed_open_);
    // Nothing written: the fixture's journal is still the only one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo = 'UFX-TRADING'"), 1);
    // TRADING's invoice alone would give 100 times 500, or 50000. One entity's faulty setting
    // holds back the journals of all.
    EXPECT_TRUE(ufx_lines().empty());
    EXPECT_EQ(window_count(), 0);
}

// Three periods of one USD invoice, partly paid in the second: each run leaves
// receivables at the open amount times that period's closing rate, whatever the
// runs before booked and the payment realised.
class PeriodUfxOverPeriods : public PeriodUfx {
  protected:
    // Periods 20, 21 and 22 close at rate periods 8, 9 and 10, that is 10500, 11000 and 10800.
    // Rate period 11 is kept for the payment, at 10900. The parent's set-up comes first because it
    // supplies the USD rates for 7 and 8.
    void SetUp() override {
        PeriodUfx::SetUp();
        add_period(22, 2017, 10);
        // ARStatus 0 leaves the new period open; 1 and 2 are the closed states used further down.
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 0, ClosingRateID = 10, StartDate = ?, EndDate = ? WHERE "
            "PeriodID "
            "= 22",
            {rt::Value::from_date(rt::make_date(2017, 10, 1)),
             rt::Value::from_date(rt::make_date(2017, 10, 31))});
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (9, 'IDR', 'USD', 11000)");
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (10, 'IDR', 'USD', 10800)");
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (11, 'IDR', 'USD', 10900)");
        // Realised differences go to 970, so account 960 carries unrealised amounts alone and can
        // be checked by its balance.
        sql("UPDATE DBA.ARGLGROUPDTL SET AR_REALIZED = 970");
        sql("INSERT INTO DBA.ARTABLENAMES (ID, RealizedJournalType) VALUES (1, 'RJ')");
        sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, Description, CL, System_, Budget_, SystemType, "
            "UFX_) "
            "VALUES ('RJ', 'Realised', 4, 1, 0, 'CA', 0)");
    }
    // Calls the procedure without the window, so the database's own checks are tested. The answer
    // is empty on success and otherwise the error text.
    static std::string run(long period) {
        suite::SqlReply q;
        if (!q.call("DBA.Create_UFXAllEntity",
                    {rt::Value("HQ"), rt::Value::from_int(period), rt::Value("2017-10-31"), rt::Value("AR"),
                     rt::Value("ANN         ")}))
            return af::FILEERROR();
        return "";
    }
    // The home value on an account over the journals of periods up to `period`.
    static std::string on_account(long coaid, long period) {
        // The sum is cumulative and takes in journals of every type. Debits count positive, so a
        // gain on the unrealised account reads as a negative number. COALESCE turns an account
        // without lines into 0.
        return text(
            "SELECT COALESCE(SUM(d.Debit - d.Credit), 0) FROM DBA.GLTRDTL d JOIN DBA.GLTRHDR h ON h.Sys = "
            "d.Sys WHERE d.COAID = ? AND h.PeriodID <= ? AND h.EntityID = 'TRADING'",
            {coaid, period});
    }
    // Strips trailing zeros so that "1050000.0000" and "1050000" compare equal on every engine.
    static std::string plain(const std::string& t) {
        return rt::Decimal::parse(t).value().trimmed().to_string();
    }
    static std::string text(const std::string& q, std::vector<rt::Value> v = {}) {
        auto st = conn().prepare(q);
        // Parameters are numbered from 1, the vector from 0.
        for (size_t i = 0; i < v.size(); ++i) st->bind(static_cast<int>(i) + 1, v[i]);
        // No row gives an empty string, which cannot be mistaken for a balance of "0".
        return st->step() ? plain(st->column_as(0, rt::Value::Kind::Decimal, 4).as_decimal().to_string())
                          : "";
    }
    // Pays `amount` of SI0001's one schedule row with a USD payment at rate period 11, in `period`.
    void pay(const std::string& amount, long period) {
        // Needs invoice_ to hold the posted invoice. Payment number and schedule row are fixed, so
        // the helper is meant for one payment per test.
        long sys = add_doc({.trno = "PM0001",
                            .trans_code = 14,
                            .currency = "USD",
                            .xrperiod = 11,
                            .net = amount,
                            .tax = "0",
                            .period = period,
                            .day = 20});
        ASSERT_EQ(post(sys), "");
        // The schedule row carries the invoice's full 100, whatever part of it is paid.
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', ?, 1, '2017-09-30', "
            "100)",
            {invoice_});
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount, FromMovt, FormEntry) VALUES ('', 0, 0, 0, 'PM0001', 'HQ', ?, 1, ?, 1, 1)",
            {invoice_, rt::Value(*rt::Decimal::parse(amount))});
        // The allocation went in with number 0, so the number the table now holds is read back and
        // passed on to name the row to book.
        long no = count("SELECT MAX(No_) FROM DBA.RPPMTALLOCATION");
        suite::SqlReply q;
        // Books the realised difference between invoice and payment rate: 40 USD times (10900 -
        // 10000) is 36000.
        ASSERT_TRUE(q.call_no_result(
            "DBA.ARFXGLMovement",
            {rt::Value("HQ"), rt::Value(invoice_), rt::Value(1), rt::Value(no), rt::Value("TRADING"),
             rt::Value(period), rt::Value("ANN         "), rt::Value("B1")}))
            << af::FILEERROR();
    }
    // Set by the test before pay(), which ties schedule and allocation to it.
    long invoice_ = 0;
};

TEST_P(PeriodUfxOverPeriods, EachRunLeavesReceivablesAtTheClosingRateAndARerunChangesNothing) {
    invoice_ = add_doc({.trno = "SI0001", .currency = "USD", .xrperiod = 7, .net = "100", .tax = "0"});
    ASSERT_EQ(post(invoice_), "");
    struct Step {
        long period;
        const char* receivables;  // open USD times the period's closing rate
        const char* unrealised;   // the period's own journal, on the unrealised account
    };
    // On 20 the gain is 100 x 500. On 21 the receivables stand at 1000000 + 50000 - 436000 + 36000
    // = 650000, so 10000 is missing to 660000. On 22 the rate falls by 200, and 60 x 200 = 12000
    // goes back.
    const Step steps[] = {
        {20, "1050000", "-50000"},  // 100 at 10,500
        {21, "660000", "-10000"},   // 60 at 11,000, after 40 paid at 10,900 realised 36,000
        {22, "648000", "12000"},    // 60 at 10,800
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.period);
        // The payment has to be booked before the run of 21, which is to see only 60 USD open.
        if (s.period == 21) pay("40", 21);
        ASSERT_EQ(run(s.period), "");
        EXPECT_EQ(on_account(100, s.period), s.receivables);
        EXPECT_EQ(text("SELECT COALESCE(SUM(d.Debit - d.Credit), 0) FROM DBA.GLTRDTL d JOIN DBA.GLTRHDR h ON "
                       "h.Sys = "
                       "d.Sys WHERE d.COAID = 960 AND h.PeriodID = ? AND h.JournalType = 'ARX'",
                       {s.period}),
                  s.unrealised);
        // A second run of the period replaces its journal with the same one.
        ASSERT_EQ(run(s.period), "");
        // Had the second run added to the first, period 20 would show 1100000 here.
        EXPECT_EQ(on_account(100, s.period), s.receivables);
    }
    // The three journals together: the 60 still open, 10,000 to 10,800.
    EXPECT_EQ(on_account(960, 22), "-48000");
    // Rerunning an earlier period leaves every period where it was.
    ASSERT_EQ(run(21), "");
    // Period 22's journal exists already and must not count for 21. If it did, the rerun would
    // start from 638000 and book 22000 instead of 10000.
    EXPECT_EQ(on_account(100, 21), "660000");
    EXPECT_EQ(on_account(100, 22), "648000");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalType = 'ARX' AND EntityID = 'TRADING'"),
              3);
    EXPECT_TRUE(ledger_is_sound());
}

TEST_P(PeriodUfxOverPeriods, ASettledBalanceTakesBackWhatEarlierRunsBooked) {
    invoice_ = add_doc({.trno = "SI0001", .currency = "USD", .xrperiod = 7, .net = "100", .tax = "0"});
    ASSERT_EQ(post(invoice_), "");
    // Books a gain of 50000, which later has nothing open to stand for.
    ASSERT_EQ(run(20), "");
    pay("100", 21);
    // Paid in full at 10,900: the revaluation of 20 goes back, receivables are 0.
    sql("DELETE FROM DBA.QZXRATE WHERE XRPeriod = 9");
    // The closing rate of 21 has just been deleted. The run must succeed all the same, since a
    // currency with nothing open needs no rate.
    ASSERT_EQ(run(21), "");
    EXPECT_EQ(on_account(100, 21), "0");
    EXPECT_EQ(on_account(960, 21), "0");
}

TEST_P(PeriodUfxOverPeriods, AClosedPeriodIsRefusedAndNothingWritten) {
    usd("SI0001", "100");
    ASSERT_EQ(run(20), "");
    const std::string before = on_account(960, 22);
    // With this rate a run that got through would move account 960 from -50000 to -200000, so the
    // balance check below would notice it.
    sql("UPDATE DBA.QZXRATE SET Rate = 12000 WHERE XRPeriod = 8 AND Ccy2 = 'USD'");
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20");
    EXPECT_EQ(run_window(),
              std::vector<std::string>{"Cannot process AR unrealized forex gain/loss calculation in "
                                       "period 20|because the period is closed"});
    EXPECT_TRUE(stayed_open_);
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 2 WHERE PeriodID = 20");
    EXPECT_EQ(run_window().size(), 1u);
    // The procedure refuses on its own as well, with a text of its own, so the protection does not
    // rest on the window.
    EXPECT_EQ(run(20), "Period 20 is closed permanently for AR.");
    EXPECT_EQ(on_account(960, 22), before);
    // One journal per entity, both from the run made while the period was open.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalType = 'ARX' AND PeriodID = 20"), 2);
}

DEBKO_INSTANTIATE_ENGINES(PeriodUfx);
// The derived fixture is a suite of its own, and its TEST_P cases run only if it is instantiated
// too.
DEBKO_INSTANTIATE_ENGINES(PeriodUfxOverPeriods);

}  // namespace
