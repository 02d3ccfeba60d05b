// Close_Prd_ar.cpp: "AR Closing Accounting Period" closes the receivables side
// of the current period, as closed (Close) or closed permanently (Close
// Permanently). It refuses while documents or AR and cash system journals of
// the period are unposted or the neighbouring periods and inventory are not
// in the required state, runs the unrealised-difference calculation first when
// it is missing or out of date, and has DBA.ARCreate_ClosePeriod, which makes
// the same checks again under the period's lock, set the status.
#include <optional>
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/posting/periods.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/qz_login_tables.h"
#include "suite/tables/period_tables.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "Close_Prd_AR",
    "Access|Close|Close Permanent|||||||||||||||||||||||||||||",
    {suite::without("Close").hide("?CLOSE"), suite::without("Close Permanent").hide("?PERMANENT")}};

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "AR Closing Accounting Period",
    .controls = {
        rt::label("This process will set the status of current period to CLOSED or PERMANENTLY CLOSED."),
        rt::label("All transactions in CLOSED or PERMANENTLY CLOSED period wouldn't be able to update."),
        rt::prompt("Current Period :"),
        rt::string("?Glo:CurrentPeriod", "@n_4"),
        rt::label("Choose CLOSED status so it could be reopened again or"),
        rt::label("choose PERMANENTLY CLOSED status so it couldn't be reopen anymore."),
        rt::check("?RECUFX", "Include recalculate UFX."),
        rt::button("?CLOSE", "Close"),
        rt::button("?PERMANENT", "Close Permanently"),
        rt::button("?CANCELBUTTON", "Cancel"),
    }};

const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&DUMMYTOTALS, &QZPERIOD},
                                   .ok = "",
                                   .cancel = "?CANCELBUTTON",
                                   .rights = &kRights};

struct PeriodRow {
    int ar = 0, in = 0;
    rt::LONG end_date = 0, closing_rate = 0;
};

std::optional<PeriodRow> fetch_period(rt::LONG p) {
    QZP.PeriodID = p;
    if (!QZPERIOD.fetch("KEY1")) return std::nullopt;
    return PeriodRow{QZP.ARStatus, QZP.INStatus, QZP.EndDate, QZP.ClosingRateID};
}

// A yes/no query of the press: nullopt when the statement failed (its
// message shown).
std::optional<bool> any_row(const std::string& sql, rt::LONG p, int uses = 1) {
    suite::SqlReply q;
    if (!q.send(sql, std::vector<rt::Value>(uses, rt::Value::from_int(p)))) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return std::nullopt;
    }
    return q.next() && DUM.LongResult != 0;
}

}  // namespace

namespace posting::close_sql {

const char* const kUnpostedDocuments =
    "SELECT 1 FROM DBA.RPTRANSHDR WHERE PeriodID = ? AND Posted = 0 AND COALESCE(Void_, 0) = 0 AND TransCode IN "
    "(3, 13, 4, 14, 34) LIMIT 1";
const char* const kUnpostedJournals =
    "SELECT 1 FROM DBA.GLTRHDR a JOIN DBA.GLJOURNALTYPE b ON a.JournalType = b.JournalType WHERE a.PeriodID = ? "
    "AND b.SystemType IN ('AR', 'CA') AND COALESCE(b.UFX_, 0) = 0 AND a.Posted = 0 LIMIT 1";
const char* const kEntityWithoutRun =
    "SELECT 1 FROM DBA.QZENTITY a WHERE NOT EXISTS (SELECT 1 FROM DBA.QZCALCULATEUFXLOG z WHERE z.AppID = 'AR' AND "
    "z.PeriodID = ? AND z.EntityID = a.EntityID) LIMIT 1";
const char* const kEntityMarked =
    "SELECT 1 FROM DBA.QZCALCULATEUFXLOG z WHERE z.AppID = 'AR' AND z.PeriodID = ? AND z.Reprocess_ = 1 LIMIT 1";
// A system journal posted after its entity's last unrealised-difference
// journal: the last one per entity first, then per entity a range read of the
// journals' (period, type, posting time) index from that time on, so the
// period's earlier journals are never visited.
const char* const kJournalAfterRun =
    "SELECT 1 FROM (SELECT aa.EntityID, MAX(aa.PostDate) AS LastRun FROM DBA.GLTRHDR aa WHERE aa.PeriodID = ? AND "
    "aa.JournalType IN (SELECT bb.JournalType FROM DBA.GLJOURNALTYPE bb WHERE bb.UFX_ = 1 AND bb.SystemType = "
    "'AR') GROUP BY aa.EntityID) u WHERE EXISTS (SELECT 1 FROM DBA.GLTRHDR a WHERE a.PeriodID = ? AND "
    "a.JournalType IN (SELECT b.JournalType FROM DBA.GLJOURNALTYPE b WHERE b.SystemType IN ('AR', 'CA') AND "
    "COALESCE(b.UFX_, 0) = 0) AND a.PostDate > u.LastRun AND a.EntityID = u.EntityID) LIMIT 1";

}  // namespace posting::close_sql

void Close_Prd_ar() {
    using namespace posting::close_sql;
    rt::LONG period = Glo::CurrentPeriod();
    rt::SHORT recalc = 0;  // shown; the recalculation is decided by the period's state alone
    rt::LONG closing_rate = 0;
    suite::ProcessProcedure dlg(kDialog, "Close_Prd_ar");
    rt::Window& w = dlg.window();
    w.bind("?Glo:CurrentPeriod", &period);
    w.bind("?RECUFX", &recalc);

    dlg.on_open([&](suite::ProcessProcedure&) {
        suite::SETCOUNTWINDOW(1);
        if (auto row = fetch_period(period)) {
            Glo::DATE() = row->end_date;
            closing_rate = row->closing_rate;
            if (row->ar == 1) w["?CLOSE"].disable();
            if (row->ar == 2) {
                w["?CLOSE"].disable();
                w["?PERMANENT"].disable();
            }
            if (row->closing_rate == 0) {
                rt::message("Cannot reprocess AR unrealized forex gain/loss calculation in period " +
                                std::to_string(period) + "|because closing rate is not available",
                            "Warning", rt::Icon::Hand);
                w["?CLOSE"].disable();
                w["?PERMANENT"].disable();
            }
        }
        recalc = 1;
        w.display();
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });

    auto press = [&](int mode) {
        const rt::LONG p = period;
        auto refuse = [&](const std::string& text) {
            rt::message(text, "Failed", rt::Icon::Exclamation);
            w.post(rt::event::CloseWindow);
        };
        auto end_press = [&] { w.post(rt::event::CloseWindow); };

        std::optional<PeriodRow> cur = fetch_period(p);
        std::optional<bool> unposted = any_row(kUnpostedDocuments, p);
        if (!unposted) return end_press();
        if (*unposted)
            return refuse(
                "There are some transactions that have not been posted.|They should be posted before closing "
                "period");
        if (!fetch_period(p + 1)) return refuse("Next Accounting Period has not been set.");
        if (auto prev = fetch_period(p - 1)) {
            if (mode == 1 && prev->ar == 0) return refuse("Previous period has not been closed.");
            if (mode == 2 && prev->ar != 2) return refuse("Previous period has not been closed permanently.");
        }
        int in = cur ? cur->in : 0;
        if (mode == 1 && in == 0) return refuse("Inventory application has not been closed.");
        if (mode == 2 && in != 2) return refuse("Inventory application has not been permanently closed.");
        std::optional<bool> journals = any_row(kUnpostedJournals, p);
        if (!journals) return end_press();
        if (*journals)
            return refuse(
                "There are some transactions in system generated journal that have not been posted.|They should "
                "be posted before closing period");

        // A query that fails counts as needing the run: closing on a stale calculation is worse.
        bool needed = any_row(kEntityWithoutRun, p).value_or(true);
        needed = any_row(kEntityMarked, p).value_or(true) || needed;
        if (!needed) needed = any_row(kJournalAfterRun, p, 2).value_or(true);
        if (needed && posting::ufx_run(p, Glo::DATE(), closing_rate, true).refused) return;

        suite::SqlReply q;
        if (q.call_no_result("DBA.ARCreate_ClosePeriod",
                             {rt::Value(std::to_string(p)), rt::Value::from_int(mode),
                              rt::Value(std::string(Glo::CurrentLogin().get().view()))}))
            rt::message("Success : Closing Accounting Period " + std::to_string(p), "Close Period",
                        rt::Icon::Information);
        else
            rt::message(af::FILEERROR());
        w.post(rt::event::CloseWindow);
    };
    dlg.on_accepted("?CLOSE", [&] {
        press(1);
        return suite::Check{};
    });
    dlg.on_accepted("?PERMANENT", [&] {
        press(2);
        return suite::Check{};
    });
    dlg.run();
}

}  // namespace debko
