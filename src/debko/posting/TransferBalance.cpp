// TransferBalance.cpp: "AR Transfer Balance" carries the current period's
// ending AR balances into the next period when the period allows it. It checks
// no rights of its own: the host guards its menu entry, its only route.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/posting/periods.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/sqltext.h"
#include "suite/tables/qz_login_tables.h"

namespace debko {

namespace {

// Shows the current period in a small window and, on OK, has the database carry its ending
// balances into the next one. Two lookups in QZPERIOD gate the call: the current period must exist
// with its TransferBalance flag at 1, and the period numbered one higher must exist. Both go
// through the shared QZP record, so the first answer is kept before the second fetch.
const rt::WindowDef kWindow{.label = "P1$WINDOW",
                            .caption = "AR Transfer Balance",
                            .controls = {
                                rt::label("Transfer Balance is a process for transfering"),
                                rt::label("ending balance from current period to the next period."),
                                rt::prompt("Current Period :"),
                                rt::string("?Glo:CurrentPeriod", "@n_4"),
                                rt::button("?OKBUTTON", "OK"),
                                rt::button("?CANCELBUTTON", "Cancel"),
                            }};

const suite::ProcessWindow kDialog{
    .window = &kWindow, .tables = {&DUMMYTOTALS, &QZPERIOD}, .ok = "", .cancel = "?CANCELBUTTON"};

}  // namespace

void TransferBalance() {
    rt::LONG period = Glo::CurrentPeriod();
    suite::ProcessProcedure dlg(kDialog, "TransferBalance");
    rt::Window& w = dlg.window();
    w.bind("?Glo:CurrentPeriod", &period);

    dlg.on_accepted("?OKBUTTON", [&] {
        QZP.PeriodID = period;
        // The flag counts only after a successful fetch, since QZP holds the period's row only
        // then; a missing period is treated as not allowed.
        bool allowed = QZPERIOD.fetch("KEY1") && QZP.TransferBalance == 1;
        // The key moves on only now, after allowed is settled. With period 7 the next fetch looks
        // for 8.
        QZP.PeriodID = period + 1;
        if (!allowed)
            rt::message("Balance Transfer for General Ledger isn't allowed for this period.", "Warning",
                        rt::Icon::Hand);
        else if (!QZPERIOD.fetch("KEY1"))
            rt::message("Next Accounting Period has not been set.", "Warning", rt::Icon::Hand);
        else {
            suite::SqlReply q;
            if (q.call_no_result("DBA.ARCreate_TransferBalance", {rt::Value(std::to_string(period))}))
                rt::message("Success : Balance Transfer from Period " + std::to_string(period) + " to Period " +
                                std::to_string(period + 1),
                            "Transfer Balance", rt::Icon::Information);
            else
                rt::message(af::FILEERROR());
        }
        // Refusal, failure and success all end here, so another try means opening the window
        // again.
        w.post(rt::event::CloseWindow);
        return suite::Check{};
    });
    dlg.run();
}

}  // namespace debko
