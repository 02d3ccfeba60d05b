// The tax process through the headless UI: the parameter window, its session
// list and Create Tax, the entity check, a failed numbering run, the log
// shown afterwards, and two processes drawing their runs at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "appframe/filemanager.h"
#include "debko/dict/procedures.h"
#include "debko/tax/tax.h"
#include "debko/tax/tax_runs.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/rights.h"
#include "tax_fixture.h"

namespace {

// Every test here is a TEST_P, so its body runs once for each engine instantiated at the end,
// against the tables that the base fixture supplies.
class TaxProcess : public tax_test::TaxTest {
  protected:
    // Answers Ok to each open message until none is left and returns them in order as "title:
    // text". An empty title therefore gives a string that starts with ": ", and no message gives
    // an empty list. Draining matters as much as the result, because a message left open would
    // still be waiting at the next step of the test.
    static std::vector<std::string> answered(headless::Ui& ui) {
        std::vector<std::string> shown;
        while (ui.has_message()) {
            shown.push_back(ui.message().title + ": " + ui.message().text);
            ui.answer(rt::Button::Ok);
        }
        return shown;
    }
    // A session of the given invoices, listed by TRPTax2Process.
    void session_list(headless::Ui& ui, std::initializer_list<const char*> invoices) {
        // The rows carry session 9, the same number passed first to TRPTax2Process below; if the
        // two differed, the window would not list these invoices. An empty list inserts nothing
        // but still opens the window.
        for (const char* no : invoices)
            sql("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo) VALUES (9, ?)", {no});
        start(ui, [] {
            Glo::DATE() = rt::make_date(2024, 3, 20);
            debko::TRPTax2Process(9, 0, 0, 1, 0, 2);
        });
        // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper,
        // not the test that called it.
        ASSERT_EQ(ui.caption(), "Tax To Process");
    }
};

// Follows one run from the parameter window to the list and back. P1 to P3 are all listed, but
// only P1 and P2 get numbers; P3, of type SIM, ends up in the log instead.
TEST_P(TaxProcess, ARunNumbersTheChosenInvoicesAndShowsItsLog) {
    config("AR_UseNewTaxNumbering", "0");
    add_invoice({.no = "P1", .approved = 1});
    add_invoice({.no = "P2", .approved = 1});
    add_invoice({.no = "P3", .type = "SIM", .approved = 1});
    headless::Ui ui;
    start(ui, [] { debko::Pre_TaxtoProcess(); });
    ASSERT_EQ(ui.caption(), "Tax Process");
    EXPECT_EQ(ui.control("?GLO:DATE").value, "15-03-2024");
    EXPECT_FALSE(ui.control("?GLO:DATE").usable);
    EXPECT_FALSE(ui.control("?DAYS_").usable);
    EXPECT_FALSE(ui.control("?TabLog").usable);
    ui.type("?GLO:CUST1", "C001");
    ui.type("?GLO:CUST2", "C001");
    ui.type("?LOC:No1", "P1");
    ui.type("?LOC:No2", "P3");
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Tax To Process");
    EXPECT_EQ(ui.rows("?LIST").size(), 3u);
    ui.press("?CreateTax");
    EXPECT_EQ(answered(ui), std::vector<std::string>{"Information: 2 Tax invoice(s) created successfully"});
    ASSERT_EQ(ui.caption(), "Tax Process");
    // The two numbers are consecutive in invoice order, 00001000 and then 00001001 under the same
    // prefix.
    EXPECT_EQ(tax_no("P1"), "010.001-24.00001000");
    EXPECT_EQ(tax_no("P2"), "010.001-24.00001001");
    // A finished run removes its session rows, so nothing of it is left to list again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS"), 0);
    EXPECT_TRUE(ui.control("?TabLog").usable);
    EXPECT_FALSE(ui.control("?TabProcess").usable);
    EXPECT_TRUE(ui.control("?OK").disabled);
    EXPECT_EQ(ui.control("?Cancel").text, "Close");
    // The same control name now means the log list of the parameter window, no longer the invoice
    // list of the window that has closed.
    auto log = ui.rows("?LIST");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0], "ANN");
    EXPECT_NE(log[0][1].find("P3"), std::string::npos);
    ui.press("?Cancel");
    // The log rows live only as long as the window shows them, so this count has to come after
    // Cancel.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTEMPEXCEPTIONLOG"), 0);
}

TEST_P(TaxProcess, TheOtherDateMustLieInThePeriodAndTheRateChoiceFollowsTheOption) {
    add_invoice({.no = "P1", .approved = 1});
    headless::Ui ui;
    start(ui, [] { debko::Pre_TaxtoProcess(); });
    ui.choose("?LOC:UseTaxDate", "Use other date");
    EXPECT_TRUE(ui.control("?GLO:DATE").usable);
    EXPECT_TRUE(ui.control("?LOC:UseTaxRate").usable);
    EXPECT_FALSE(ui.control("?LOC:XRPeriodTax").usable);
    // The first of April is one day past the end of the period, 31-03-2024, so it tests the upper
    // bound. The entry is refused and the field emptied, which the later press of OK relies on.
    ui.type("?GLO:DATE", "01-04-2024");
    EXPECT_EQ(answered(ui),
              std::vector<std::string>{
                  "Warning: Tax Invoice Date must be between 01-03-2024 and 31-03-2024 for this period"});
    EXPECT_EQ(ui.control("?GLO:DATE").value, "");
    ui.type("?GLO:CUST1", "C001");
    ui.type("?GLO:CUST2", "C001");
    ui.type("?LOC:No1", "P1");
    ui.type("?LOC:No2", "P1");
    // Clears whatever messages the typing raised, so that OK meets no open box; their text is not
    // under test here.
    answered(ui);
    ui.press("?OK");
    // With the date still empty, OK opens no list: the focus goes to the date and the parameter
    // window stays.
    EXPECT_EQ(ui.focused(), "?GLO:DATE");
    EXPECT_EQ(ui.caption(), "Tax Process");
    ui.choose("?LOC:UseTaxDate", "Use invoice date");
    EXPECT_FALSE(ui.control("?GLO:DATE").usable);
    EXPECT_FALSE(ui.control("?LOC:UseTaxRate").usable);
    ui.press("?Cancel");
}

TEST_P(TaxProcess, TheEntityCheckNamesAnEntityWithoutItsNumberingEvenBesideInvoicesOfNoSet) {
    sql("INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, LastNo) VALUES ('DISTRIB', '0', 1)");
    sql("INSERT INTO DBA.QZTAXINVOICESET (EntityID, BranchCode, TrType) VALUES ('DISTRIB', '0', 'SIO')");
    add_invoice({.no = "E1", .type = "SIO", .approved = 1});
    add_invoice({.no = "E2", .type = "SIM", .approved = 1});  // its type is in no set
    headless::Ui ui;
    session_list(ui, {"E1", "E2"});
    ui.press("?CreateTax");
    EXPECT_EQ(answered(ui),
              std::vector<std::string>{"Warning: Tax Invoice No for EntityID= DISTRIB had not been set"});
    EXPECT_EQ(ui.caption(), "Tax To Process");
    // The check comes before any numbering, so a refused run leaves E1 without a number.
    EXPECT_EQ(tax_no("E1"), "");
    // Without that invoice the run may go on.
    ui.pick_row("?LIST", 1);
    ui.press("?DeleteRow");
    EXPECT_EQ(ui.rows("?LIST").size(), 1u);
    // Only E2 remains, and its type is in no set. The entity check passes and the run ends
    // normally with a count of 0.
    ui.press("?CreateTax");
    EXPECT_EQ(answered(ui), std::vector<std::string>{"Information: 0 Tax invoice(s) created successfully"});
}

TEST_P(TaxProcess, AFailedNumberingRunShowsTheDriversMessageAndNoSuccess) {
    add_invoice({.no = "E2", .type = "SIM", .approved = 1});
    // The trigger makes each insert into the exception log fail. E2 is of a type that cannot be
    // numbered, so the run has to write a log row and hits the trigger. PostgreSQL needs a
    // separate function for this, while the other engine raises the error inside the trigger
    // itself.
    if (is_postgres()) {
        sql("CREATE FUNCTION dba.no_log() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'log "
            "is "
            "full'; END $$");
        sql("CREATE TRIGGER no_log BEFORE INSERT ON dba.qztempexceptionlog FOR EACH ROW EXECUTE FUNCTION "
            "dba.no_log()");
    } else {
        sql("CREATE TRIGGER DBA.no_log BEFORE INSERT ON QZTEMPEXCEPTIONLOG BEGIN SELECT RAISE(ABORT, 'log is "
            "full'); END");
    }
    headless::Ui ui;
    session_list(ui, {"E2"});
    ui.press("?CreateTax");
    auto shown = answered(ui);
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 matches only at the start, so this is a prefix test. The
    // text after the prefix differs between engines, hence the looser search for the trigger's own
    // words below.
    EXPECT_EQ(shown[0].rfind(": RPCreateTaxToProcess =", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("log is full"), std::string::npos);
    EXPECT_EQ(ui.caption(), "Tax To Process");
}

TEST_P(TaxProcess, WithoutTheCreateTaxRightTheButtonIsHiddenAndAnEmptySessionDisablesIt) {
    // The right is withdrawn before the window opens. The hidden button comes from the missing
    // right, the disabled DeleteRow from the empty session.
    auto withdrawn =
        suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"), "TRPTax2Process", "Create Tax");
    ASSERT_TRUE(withdrawn) << withdrawn.error;
    headless::Ui ui;
    session_list(ui, {});
    EXPECT_TRUE(ui.control("?CreateTax").hidden);
    EXPECT_TRUE(ui.control("?DeleteRow").disabled);
    EXPECT_EQ(ui.control("?LOC:Tot_TaxInv").value.back(), '0');
}

TEST_P(TaxProcess, TwoProcessesOpenedAtOnceDrawDistinctRunsAndLogSessions) {
    std::mutex m;
    std::set<rt::LONG> runs, logs;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            // Both draws happen before the lock is taken, so that the threads can overlap in them;
            // the mutex guards only the two sets.
            auto run = debko::taxrun::draw_run();
            auto log = debko::taxrun::draw_log_session();
            std::lock_guard<std::mutex> lock(m);
            if (run) runs.insert(*run);
            if (log) logs.insert(*log);
            af::close_connection();
        });
    for (auto& t : threads) t.join();
    // A set drops duplicates and a failed draw inserts nothing, so a size of 4 shows both that
    // each draw succeeded and that no two were equal.
    EXPECT_EQ(runs.size(), 4u);
    EXPECT_EQ(logs.size(), 4u);
}

// Eight users starting their runs at the same moment: each run waits for the
// others' writes and numbers its own invoices; none is told the database is locked.
// Each user is a session of the host, with login globals of its own (the
// process keeps its customer range there).
TEST_P(TaxProcess, EightRunsStartedAtOnceAllNumberTheirInvoices) {
    config("AR_UseNewTaxNumbering", "0");
    constexpr int kSessions = 8;
    for (int i = 0; i < kSessions; ++i)
        for (const char* part : {"a", "b"})
            add_invoice({.no = "Q" + std::to_string(i) + part, .approved = 1});
    // Copies the login values of the fixture's context into a new one. The customer range is left
    // out, since each user types it into a window of its own.
    auto session = [&] {
        auto c = suite::new_login_context();
        c->CurrentLogin = context_->CurrentLogin.get();
        c->CurrentSiteID = context_->CurrentSiteID.get();
        c->CurrentEntityID = context_->CurrentEntityID.get();
        c->SiteID1 = context_->SiteID1.get();
        c->SiteID2 = context_->SiteID2.get();
        c->Entity1 = context_->Entity1.get();
        c->Entity2 = context_->Entity2.get();
        c->CurrentPeriod = context_->CurrentPeriod.get();
        c->CCY1 = context_->CCY1.get();
        c->CCY2 = context_->CCY2.get();
        c->DefaultJournalType = context_->DefaultJournalType.get();
        c->FromCustGroup = context_->FromCustGroup.get();
        c->ToCustGroup = context_->ToCustGroup.get();
        return c;
    };
    // Sized before the threads start, so each user writes its own element without a lock and the
    // vector never reallocates.
    std::vector<std::vector<std::string>> shown(kSessions);
    std::vector<std::thread> users;
    // The index is captured by value because the loop goes on changing it, and session() runs here
    // on the test's thread, before the new thread starts.
    for (int i = 0; i < kSessions; ++i)
        users.emplace_back([&, i, ctx = session()] {
            suite::LoginContextScope own(ctx);
            auto run = suite::in_this_context([] { debko::Pre_TaxtoProcess(); });
            headless::Ui ui(std::chrono::seconds(120));
            ui.start(run);
            ui.type("?GLO:CUST1", "C001");
            ui.type("?GLO:CUST2", "C001");
            ui.type("?LOC:No1", "Q" + std::to_string(i) + "a");
            ui.type("?LOC:No2", "Q" + std::to_string(i) + "b");
            ui.press("?OK");
            // If the list did not open, the messages shown instead are collected and fail the
            // comparison after the join.
            if (ui.caption() == "Tax To Process") ui.press("?CreateTax");
            shown[i] = answered(ui);
            while (!ui.finished() && ui.window_count() > 0) ui.close();
        });
    for (auto& t : users) t.join();
    for (const auto& s : shown)
        EXPECT_EQ(s, std::vector<std::string>{"Information: 2 Tax invoice(s) created successfully"});
    // Counting distinct numbers catches two runs sharing one: 8 users with 2 invoices each must
    // give 16.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT TaxInvoiceNo) FROM DBA.RPTRANSHDR WHERE TrNo LIKE 'Q%' AND "
                    "TaxInvoiceNo <> ''"),
              2 * kSessions);
}

// Each X- invoice differs from IN-C001 in a single respect, such as approval, site or period, so
// one that is offered points at the condition that let it through.
TEST_P(TaxProcess, TheInvoicePickerOffersApprovedTaxedUnnumberedInvoicesOfTheRange) {
    add_invoice({.no = "IN-C001", .approved = 1});
    // The quote in the customer code checks that it survives as data when the picker selects its
    // rows.
    add_invoice({.no = "IN-OK", .customer = "O'K", .approved = 1, .tax_to = "O'K"});
    add_invoice({.no = "X-DRAFT"});
    add_invoice({.no = "X-NUMBERED", .tax_no = "TR-9", .approved = 1});
    add_invoice({.no = "X-NOTAX", .tax_calc = "N", .approved = 1});
    add_invoice({.site = "NORTH", .no = "X-SITE", .approved = 1});
    add_invoice({.no = "X-RETURN", .approved = 1, .trans_code = 4});
    add_invoice({.no = "X-FEB", .approved = 1});
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 23 WHERE TrNo = 'X-FEB'");
    context_->SiteID1 = "HQ";
    context_->SiteID2 = "HQ";
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> offered;
    } cases[] = {{"C001", "C001", {"IN-C001"}}, {"O'K", "O'K", {"IN-OK"}}, {"A", "Z", {"IN-C001", "IN-OK"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        context_->CUST1 = c.from;
        context_->CUST2 = c.to;
        headless::Ui ui;
        start(ui, [] { debko::TSalestoTax2(); });
        ASSERT_EQ(ui.caption(), "Select Invoice");
        std::vector<std::string> offered;
        // Looks for the invoice number by its prefix in every cell, so the test does not depend on
        // the column order.
        for (const auto& r : ui.rows("?LIST"))
            for (const auto& cell : r)
                if (cell.rfind("IN-", 0) == 0 || cell.rfind("X-", 0) == 0) offered.push_back(cell);
        // Sorted because the picker's row order is not under test, while the expected lists are
        // alphabetical.
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, c.offered);
        ASSERT_TRUE(ui.press("?EXIT"));
    }
}

TEST_P(TaxProcess, TheWindowsCountThemselvesOpenUntilTheyClose) {
    struct Case {
        const char* caption;
        std::function<void()> open;
        rt::LONG windows, windows3;
    } cases[] = {
        {"Tax Process", [] { debko::Pre_TaxtoProcess(); }, 1, 0},
        {"Batch Tax Invoice No", [] { debko::Pre_BatchTaxInv(); }, 1, 1},
        {"Print Tax Invoice", [] { debko::TTaxReport(); }, 1, 0},
        {"Process Create AR Sales Tax Adjustment", [] { debko::Pre_CreateARTaxAdj(); }, 1, 0},
    };
    // Reads both counters in one call to with, so the pair belongs to a single moment.
    auto counted = [&] {
        return context_->Activity.with([](suite::WindowActivity& a) {
            return std::pair{a.windows, a.windows3};
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        headless::Ui ui;
        start(ui, c.open);
        ASSERT_EQ(ui.caption(), c.caption);
        EXPECT_EQ(counted(), (std::pair{c.windows, c.windows3}));
        ASSERT_TRUE(ui.close());
        EXPECT_TRUE(ui.finished());
        // Back to zero shows that closing undoes exactly what opening added, and gives the next
        // case a clean start.
        EXPECT_EQ(counted(), (std::pair<rt::LONG, rt::LONG>{0, 0}));
    }
}

// A TEST_P suite yields no runnable tests until it is instantiated, so this line is what makes
// those above run.
DEBKO_INSTANTIATE_ENGINES(TaxProcess);

}  // namespace
