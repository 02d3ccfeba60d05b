// Pre_ReopenPeriod.cpp: "Reopen Period" reopens the current period for AR while
// the general ledger has it closed, without checks of its own; the database
// still refuses a permanently closed period.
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

const suite::RightsList kRights{"Pre_ReopenPeriod", "Access|||||||||||||||||||||||||||||||"};

const rt::WindowDef kWindow{.label = "P1$WINDOW",
                            .caption = "Reopen Period",
                            .controls = {
                                rt::label("This process will set the status of current period to OPENED."),
                                rt::label("It could be done only when current period hasn't permanently closed."),
                                rt::prompt("Current Period :"),
                                rt::string("?Glo:CurrentPeriod", "@n_4"),
                                rt::button("?OK", "OK"),
                                rt::button("?CANCELBUTTON", "Cancel"),
                            }};

// With no OK control named here, the button is handled by the on_accepted callback, which also
// closes the window itself.
const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&DUMMYTOTALS, &QZPERIOD},
                                   .ok = "",
                                   .cancel = "?CANCELBUTTON",
                                   .rights = &kRights};

}  // namespace

void Pre_ReopenPeriod() {
    // Copied once, so the number displayed, checked, sent to the database and named in the message
    // is the same one even if the global changes while the window is open.
    rt::LONG period = Glo::CurrentPeriod();
    suite::ProcessProcedure dlg(kDialog, "Pre_ReopenPeriod");
    rt::Window& w = dlg.window();
    w.bind("?Glo:CurrentPeriod", &period);

    dlg.on_open([&](suite::ProcessProcedure&) {
        // Set back to 0 in on_close; the two calls belong together.
        suite::SETCOUNTWINDOW(1);
        QZP.PeriodID = period;
        // OK is disabled only when the period row is found and GLClosed is 0 or 2. With GLClosed
        // 1, or with no row for the period, the button stays enabled and the decision is left to
        // the database procedure.
        if (QZPERIOD.fetch("KEY1") && (QZP.GLClosed == 0 || QZP.GLClosed == 2)) w["?OK"].disable();
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    dlg.on_accepted("?OK", [&] {
        suite::SqlReply q;
        if (q.call_no_result("DBA.ARCreate_ReopenPeriod", {rt::Value(std::to_string(period))}))
            rt::message("Success : Re-opening Accounting Period " + std::to_string(period), "Reopen Period",
                        rt::Icon::Information);
        else
            rt::message(af::FILEERROR());
        // Reached after success and failure alike, so each press of OK is a single attempt. The
        // close is posted as an event, which lets this handler return first.
        w.post(rt::event::CloseWindow);
        return suite::Check{};
    });
    dlg.run();
}

}  // namespace debko
