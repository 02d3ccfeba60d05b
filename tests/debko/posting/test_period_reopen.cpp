// Reopening a period and carrying its balances into the next one: the two
// reopen windows, the transfer window and their database procedures.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "debko/posting/periods.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/period_fixture.h"

namespace {

using posting_test::DocRow;

// Works the two reopen windows and the transfer window through one helper, press(), which takes
// the window as a function pointer, and compares the messages with what the database holds
// afterwards. Reopening takes the AR status of period 20 from 1 back to 0, and the windows differ
// in what they ask of the ledger: one wants it open, the other wants it closed but not
// permanently. The transfer writes balance rows for period 21, which balances() returns as lines
// of text. Period 20 is the working period throughout.
class PeriodReopen : public period_test::PeriodTest {
  protected:
    // Opens the window, presses `button` when it is usable; the messages shown.
    std::vector<std::string> press(void (*window)(), const char* button, bool* usable = nullptr) {
        headless::Ui ui;
        start(ui, [window] { window(); });
        std::vector<std::string> shown = messages(ui);
        // A window that closed itself during opening is finished and has no button to ask about,
        // so that is tested first.
        bool can = !ui.finished() && !ui.control(button).disabled;
        if (usable) *usable = can;
        // The messages of the press replace those shown at opening. If the button could not be
        // used, the caller gets the opening messages.
        if (can && ui.press(button)) shown = messages(ui);
        // A window still open after the press is cancelled, so that it does not stay in the window
        // count.
        if (!ui.finished()) ui.press("?CANCELBUTTON");
        return shown;
    }
    // One line for each row, such as "TRADING C1 IDR 60 60": entity, customer, currency, amount,
    // home amount. The query sorts by the first three, so the result can be compared as a list.
    static std::vector<std::string> balances(long period) {
        std::vector<std::string> out;
        auto st = conn().prepare(
            "SELECT EntityID, CustID, CurrencyID, Amount, HomeAmount FROM DBA.ARPERIODBALANCE WHERE PeriodID = ? ORDER "
            "BY EntityID, CustID, CurrencyID");
        st->bind(1, rt::Value(period));
        while (st->step()) {
            std::string l;
            for (int i = 0; i < 3; ++i) l += st->column_as(i, rt::Value::Kind::Text).as_text() + " ";
            // Read as a decimal and trimmed, so that 60.00 and 60 give the same text.
            l += st->column_as(3, rt::Value::Kind::Decimal, 2).as_decimal().trimmed().to_string() + " ";
            l += st->column_as(4, rt::Value::Kind::Decimal, 2).as_decimal().trimmed().to_string();
            out.push_back(l);
        }
        return out;
    }
};

TEST_P(PeriodReopen, ReopenChecksTheLedgerAndTheNextPeriod) {
    // usable tells whether the OK button is enabled. A period that is open or permanently closed
    // is stopped there, with no message. The ledger and the next period are looked at only when
    // the button is pressed, so those cases are usable and still end at status 1. A missing next
    // period is no obstacle.
    struct Case {
        const char* name;
        const char* setup;
        bool usable;
        const char* shown;
        int status_after;
    } cases[] = {
        {"closed", "", true, "Success : Re-opening Accounting Period 20", 0},
        {"open", "UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = 20", false, "", 0},
        {"closed permanently", "UPDATE DBA.QZPERIOD SET ARStatus = 2 WHERE PeriodID = 20", false, "", 2},
        {"ledger closed", "UPDATE DBA.QZPERIOD SET GLClosed = 1 WHERE PeriodID = 20", true,
         "General Ledger application has to be reopened first.", 1},
        {"ledger closed permanently", "UPDATE DBA.QZPERIOD SET GLClosed = 2 WHERE PeriodID = 20", true,
         "General Ledger application has to be reopened first.", 1},
        {"next closed", "UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 21", true,
         "Next period has to be reopened first.", 1},
        {"no next period", "DELETE FROM DBA.QZPERIOD WHERE PeriodID = 21", true,
         "Success : Re-opening Accounting Period 20", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_periods();
        // The starting point of every case is a closed period; a setup may then change it.
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20");
        if (*c.setup) sql(c.setup);
        bool usable = false;
        auto shown = press(debko::ReopenPeriod_ar, "?OK", &usable);
        EXPECT_EQ(usable, c.usable);
        EXPECT_EQ(shown, *c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
        EXPECT_EQ(ar_status(20), c.status_after);
        EXPECT_EQ(window_count(), 0);
    }
}

TEST_P(PeriodReopen, EarlyReopenNeedsTheLedgerClosedAndNeverReopensAPermanentClose) {
    // The button is enabled only for ledger status 1: an open ledger (0) and a permanently closed
    // one (2) both disable it. A permanently closed AR period is not caught at opening, so its
    // button works and the press is what fails.
    struct Case {
        const char* name;
        int gl, ar;
        bool usable;
        int status_after;
    } cases[] = {
        {"ledger open", 0, 1, false, 1},
        {"ledger closed", 1, 1, true, 0},
        {"ledger closed permanently", 2, 1, false, 1},
        {"AR closed permanently", 1, 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_periods();
        sql("UPDATE DBA.QZPERIOD SET GLClosed = ?, ARStatus = ? WHERE PeriodID = 20", {c.gl, c.ar});
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 21");  // not looked at
        bool usable = false;
        auto shown = press(debko::Pre_ReopenPeriod, "?OK", &usable);
        EXPECT_EQ(usable, c.usable);
        if (c.usable) {
            ASSERT_EQ(shown.size(), 1u);
            // The success text must appear exactly when the status drops to 0; the failure text is
            // left open and printed if the comparison fails.
            EXPECT_EQ(shown[0] == "Success : Re-opening Accounting Period 20", c.status_after == 0) << shown[0];
        }
        EXPECT_EQ(ar_status(20), c.status_after);
        EXPECT_EQ(window_count(), 0);
    }
}

TEST_P(PeriodReopen, APermanentCloseIsFinalForTheDatabaseToo) {
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 2 WHERE PeriodID = 20");
    // The procedure can be called with the period alone or with a user as well, and both forms
    // must refuse.
    for (std::vector<rt::Value> args :
         {std::vector<rt::Value>{rt::Value("20")}, std::vector<rt::Value>{rt::Value("20"), rt::Value("ANN")}}) {
        suite::SqlReply q;
        EXPECT_FALSE(q.call_no_result("DBA.ARCreate_ReopenPeriod", args));
        EXPECT_EQ(af::FILEERROR(), "Accounting Period 20 has been closed permanently and cannot be reopened.");
    }
    // An ordinary close must not lower the status from 2 to 1 either.
    suite::SqlReply q;
    EXPECT_FALSE(q.call_no_result("DBA.ARCreate_ClosePeriod", {rt::Value("20"), rt::Value(1), rt::Value("ANN")}));
    EXPECT_EQ(ar_status(20), 2);
}

TEST_P(PeriodReopen, TransferCarriesTheClosingBalancesOnceWhateverTheRepeats) {
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'USD', 10000)");
    // Code 3 adds to the customer's balance and code 14 takes away from it: 110 - 50 = 60 in IDR.
    // The 10 USD are valued at the rate of 10000 inserted above, which gives 100000 in home
    // currency.
    for (auto [no, code, ccy, net] : {std::tuple{"SI0001", 3, "IDR", "110"}, std::tuple{"PM0001", 14, "IDR", "50"},
                                      std::tuple{"SI0002", 3, "USD", "10"}}) {
        long sys = add_doc({.trno = no, .trans_code = code, .currency = ccy, .xrperiod = 7, .net = net, .tax = "0"});
        ASSERT_EQ(post(sys), "");
    }
    // This document and the next two carry 999, an amount that would stand out in the totals if
    // one of them were counted.
    add_doc({.trno = "SI0003", .net = "999"});  // not posted
    // Posted, then voided; and posted in the next period.
    long voided = add_doc({.trno = "SI0004", .net = "999"});
    ASSERT_EQ(post(voided), "");
    sql("UPDATE DBA.RPTRANSHDR SET Void_ = 1 WHERE Sys = ?", {voided});
    ASSERT_EQ(post(add_doc({.trno = "SI0005", .net = "999", .period = 21})), "");

    // The flag decides: 0 and 2 refuse, 1 allows. The refusing cases come first, because they
    // expect period 21 to have no balances yet. The repeated transfer must leave 60 and not 120,
    // so it replaces the earlier rows and does not add to them.
    struct Case {
        const char* name;
        int flag;
        const char* shown;
    } cases[] = {
        {"not allowed", 0, "Balance Transfer for General Ledger isn't allowed for this period."},
        {"done", 2, "Balance Transfer for General Ledger isn't allowed for this period."},
        {"allowed", 1, "Success : Balance Transfer from Period 20 to Period 21"},
        {"allowed again", 1, "Success : Balance Transfer from Period 20 to Period 21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before every press, so that no case depends on what the transfer before it did
        // to the flag.
        sql("UPDATE DBA.QZPERIOD SET TransferBalance = ? WHERE PeriodID = 20", {c.flag});
        EXPECT_EQ(press(debko::TransferBalance, "?OKBUTTON"), std::vector<std::string>{c.shown});
        if (c.flag == 1)
            EXPECT_EQ(balances(21), (std::vector<std::string>{"TRADING C1 IDR 60 60", "TRADING C1 USD 10 100000"}));
        else
            EXPECT_TRUE(balances(21).empty());
    }
    // The flag was last set to 1 for the final case, and now the missing period 21 is what
    // refuses.
    sql("DELETE FROM DBA.QZPERIOD WHERE PeriodID = 21");
    EXPECT_EQ(press(debko::TransferBalance, "?OKBUTTON"),
              std::vector<std::string>{"Next Accounting Period has not been set."});
    // The transfer window keeps no window count of its own.
    EXPECT_EQ(window_count(), 0);
}

TEST_P(PeriodReopen, WithoutAccessTheReopenWindowsStayShut) {
    withdraw("ANN", "ReopenPeriod_AR", "Access");
    withdraw("ANN", "Pre_ReopenPeriod", "Access");
    // With these values both windows would open with a usable button, so only the withdrawn rights
    // can keep them shut.
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1, GLClosed = 1 WHERE PeriodID = 20");
    for (auto window : {debko::ReopenPeriod_ar, debko::Pre_ReopenPeriod}) {
        headless::Ui ui;
        start(ui, [window] { window(); });
        EXPECT_TRUE(ui.has_message());
        messages(ui);
        EXPECT_TRUE(ui.finished());
    }
    // Neither window touched the period before the access check turned it away.
    EXPECT_EQ(ar_status(20), 1);
    EXPECT_EQ(window_count(), 0);
}

DEBKO_INSTANTIATE_ENGINES(PeriodReopen);

}  // namespace
