// fARUFX.cpp: "AR Unrealized Forex Gain/Loss Calculation" runs the
// unrealised-difference calculation for the current period at its closing
// rate; a period without closing rate closes the window at once.
#include <string>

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

const suite::RightsList kRights{"fARUFX", "Access|||||||||||||||||||||||||||||||"};

const rt::WindowDef kWindow{.label = "P1$WINDOW",
                            .caption = "AR Unrealized Forex Gain/Loss Calculation",
                            .controls = {
                                rt::label("This process will calculate unrealized forex for periodID"),
                                rt::string("?Glo:CurrentPeriod", "@n_4"),
                                rt::label("with posted system generated journals."),
                                rt::button("?OKBUTTON", "OK"),
                                rt::button("?CANCELBUTTON", "Cancel"),
                            }};

const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&DUMMYTOTALS, &QZPERIOD},
                                   .ok = "",
                                   .cancel = "?CANCELBUTTON",
                                   .rights = &kRights};

}  // namespace

// The period is copied once here and shown from that copy, so a later change of the global does
// not reach the run. The date and closing rate stay 0 until the open handler fills them; the
// handlers capture these locals by reference, which holds because dlg.run() returns before they go
// out of scope.
void fARUFX() {
    rt::LONG period = Glo::CurrentPeriod();
    rt::LONG date = 0, closing_rate = 0;
    suite::ProcessProcedure dlg(kDialog, "fARUFX");
    rt::Window& w = dlg.window();
    w.bind("?Glo:CurrentPeriod", &period);

    dlg.on_open([&](suite::ProcessProcedure&) {
        suite::SETCOUNTWINDOW(1);
        QZP.PeriodID = period;
        // Without a period row the window stays open but OK is disabled, so the run is never
        // started with the zero date and rate.
        if (!QZPERIOD.fetch("KEY1")) {
            w["?OKBUTTON"].disable();
            return;
        }
        date = QZP.EndDate;
        closing_rate = QZP.ClosingRateID;
        // A ClosingRateID of 0 means no rate. OK is disabled before the message and the posted
        // close, so the calculation cannot start while the window is still going away.
        if (closing_rate == 0) {
            w["?OKBUTTON"].disable();
            rt::message("Cannot process AR unrealized forex gain/loss calculation in period " +
                            std::to_string(period) + "|because closing rate is not available",
                        "Warning", rt::Icon::Hand);
            w.post(rt::event::CloseWindow);
        }
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    dlg.on_accepted("?OKBUTTON", [&] {
        // The last argument says that the run does not come from the period close.
        posting::UfxOutcome r = posting::ufx_run(period, date, closing_rate, false);
        // ufx_run has already shown its message; returning without posting CloseWindow leaves the
        // window open.
        if (r.refused) return suite::Check{};
        // Only journals with an amount are counted, so 0 here is a completed run that found no
        // difference, not a failure.
        rt::message(r.journals == 0 ? "There is no Gain/Loss Calculation."
                                    : "UFX system generated journal is generated and posted.",
                    "UFX Result", rt::Icon::Information);
        w.post(rt::event::CloseWindow);
        return suite::Check{};
    });
    dlg.run();
}

}  // namespace debko
