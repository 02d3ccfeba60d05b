// ReopenPeriod_ar.cpp: "AR Reopen Accounting Period" sets the current period,
// closed but not permanently, back to open once the general ledger and the
// next period are open again; DBA.ARCreate_ReopenPeriod refuses a permanently
// closed period whatever the window saw.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/posting/periods.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/qz_login_tables.h"

namespace debko {

namespace {

const suite::RightsList kRights{"ReopenPeriod_AR", "Access|||||||||||||||||||||||||||||||"};

const rt::WindowDef kWindow{.label = "P1$WINDOW",
                            .caption = "AR Reopen Accounting Period",
                            .controls = {
                                rt::label("This process will set the status of current period to OPENED."),
                                rt::label("It could be done only when current period hasn't permanently closed."),
                                rt::prompt("Current Period :"),
                                rt::string("?Glo:CurrentPeriod", "@n_4"),
                                rt::button("?OK", "OK"),
                                rt::button("?CANCELBUTTON", "Cancel"),
                            }};

const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&DUMMYTOTALS, &QZPERIOD},
                                   .ok = "",
                                   .cancel = "?CANCELBUTTON",
                                   .rights = &kRights};

}  // namespace

// The conditions are tested in two stages. Opening the window looks only at the AR status of the
// current period; pressing OK looks at the general ledger and the next period, and only then calls
// the database.
void ReopenPeriod_ar() {
    rt::LONG period = Glo::CurrentPeriod();
    suite::ProcessProcedure dlg(kDialog, "ReopenPeriod_ar");
    rt::Window& w = dlg.window();
    w.bind("?Glo:CurrentPeriod", &period);

    dlg.on_open([&](suite::ProcessProcedure&) {
        suite::SETCOUNTWINDOW(1);
        QZP.PeriodID = period;
        // Unlike Pre_ReopenPeriod, this looks at ARStatus and not GLClosed. A period row that
        // cannot be fetched leaves OK enabled.
        if (QZPERIOD.fetch("KEY1") && (QZP.ARStatus == 0 || QZP.ARStatus == 2)) w["?OK"].disable();
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    dlg.on_accepted("?OK", [&] {
        // Shared exit for the checks below: it shows the reason and closes the window. It runs
        // before the procedure call, so a refusal leaves the database unchanged.
        auto refuse = [&](const char* text) {
            rt::message(text, "Failed", rt::Icon::Hand);
            w.post(rt::event::CloseWindow);
            return suite::Check{};
        };
        // The row is fetched again because its state may have changed since the window opened, and
        // because QZP is a shared buffer whose key must be set before each fetch.
        QZP.PeriodID = period;
        if (QZPERIOD.fetch("KEY1") && QZP.GLClosed != 0)
            return refuse("General Ledger application has to be reopened first.");
        // Relies on period IDs being consecutive. If the current period is 24, a row 25 with
        // ARStatus 1 refuses, while a missing row 25 does not. From here on the buffer holds the
        // next period, so the call and the message below must use the local period and not
        // QZP.PeriodID.
        QZP.PeriodID = period + 1;
        if (QZPERIOD.fetch("KEY1") && QZP.ARStatus != 0) return refuse("Next period has to be reopened first.");
        suite::SqlReply q;
        if (q.call_no_result("DBA.ARCreate_ReopenPeriod",
                             {rt::Value(std::to_string(period)),
                              rt::Value(std::string(Glo::CurrentLogin().get().view()))}))
            rt::message("Success : Re-opening Accounting Period " + std::to_string(period), "Reopen Period",
                        rt::Icon::Information);
        else
            rt::message(af::FILEERROR());
        w.post(rt::event::CloseWindow);
        return suite::Check{};
    });
    dlg.run();
}

}  // namespace debko
