// AR_FixDiscrepancy.cpp: "Write Off AR Rounding", the run of the rounding
// write-off for the current period and entity with the stored settings: it
// refuses incomplete settings and a period without closing rate, and has
// DBA.RP_FixDiscrepancy create the adjustments. Opened from the host's menu.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/dict/tables.h"
#include "debko/posting/posting.h"
#include "debko/posting/write_off.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

const suite::RightsList kRights{"AR_FixDiscrepancy", "Access|||||||||||||||||||||||||||||||"};

const rt::WindowDef kWindow = [] {
    std::vector<rt::ControlDef> c{
        rt::label("This process will create AR adjustments to write-off payment rounding."),
        rt::prompt("Up to Period ID:"),
        rt::string("?LOC:Period", "@n_4"),
        rt::prompt("For Entity ID:"),
        rt::string("?LOC:EntityID", "@s10"),
    };
    // Each definition is moved out of the temporary vector, which the loop keeps alive until it
    // ends. The closing rate and the buttons are added afterwards and so follow the shared
    // controls.
    for (auto& d : posting::write_off_controls()) c.push_back(std::move(d));
    c.push_back(rt::prompt("Closing Rate ID:"));
    c.push_back(rt::string("?LOC:ClosingRateID", "@n_9"));
    c.push_back(rt::button("?OKBUTTON", "OK"));
    c.push_back(rt::button("?CANCELBUTTON", "Cancel"));
    return rt::WindowDef{.label = "P1$WINDOW", .caption = "Write Off AR Rounding", .controls = std::move(c)};
}();

// GLCOA is not among the tables, unlike in the settings window, because the account is only
// displayed here.
const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&DUMMYTOTALS, &RPTRTYPE},
                                   .ok = "?OKBUTTON",
                                   .cancel = "?CANCELBUTTON",
                                   .rights = &kRights};

constexpr const char* kRefusalTitle = "Warning: Write-off AR Rounding";

// Applies the same limit and type rules as the OK button of ARSetFixDiscrepancy, but without
// messages, and tests the text of the contra account code. With the amount switched on and its
// limit at 0 the result is false, even if the percentage is filled in.
bool complete(const posting::WriteOffSettings& s) {
    if (s.use_amount == 0 && s.use_percent == 0) return false;
    if (s.use_amount != 0 && s.limit_amount.is_zero()) return false;
    if (s.use_percent != 0 && s.limit_percent.is_zero()) return false;
    return !s.debit_type.trimmed().empty() && !s.credit_type.trimmed().empty() && !s.code.trimmed().empty();
}

}  // namespace

void AR_FixDiscrepancy() {
    posting::WriteOffSettings s = posting::load_write_off(Glo::CurrentEntityID().str());
    rt::LONG period = Glo::CurrentPeriod();
    rt::CSTRING<11> entity(s.entity);
    // Zero stands for "no closing rate" and is what the opening handler tests, so a rate that was
    // never read counts as missing.
    rt::LONG closing_rate = 0;
    suite::ProcessProcedure dlg(kDialog, "AR_FixDiscrepancy");
    rt::Window& w = dlg.window();
    posting::bind_write_off(w, s);
    w.bind("?LOC:Period", &period);
    w.bind("?LOC:EntityID", &entity);
    w.bind("?LOC:ClosingRateID", &closing_rate);

    af::FileDropClass debit_types, credit_types;
    // The drops remain although their controls are disabled below, with the stored types as their
    // targets. This filter has no entity condition, unlike the one in the settings window.
    for (auto [drop, use, target, code] : {std::tuple{&debit_types, "?DBTYPEDESC", &s.debit_type, "13"},
                                           std::tuple{&credit_types, "?CRTYPEDESC", &s.credit_type, "34"}}) {
        drop->INIT(w.number_of(use), RPTRTYPE);
        drop->SETORDER("RPT1:PK");
        drop->ADDFIELD("RPT1:Description");
        drop->ADDUPDATEFIELD("RPT1:TrType", target);
        drop->SETFILTER(std::string("RPT1:Transcode=") + code +
                        " and RPT1:Numbering<>'1' and RPT1:System_=0");
        dlg.ADDITEM(*drop);
    }

    // Shown, not edited.
    for (const char* use : {"?USEAMOUNT", "?LIMITAMT", "?USEPCT", "?LIMITPCT", "?DBTYPEDESC", "?CRTYPEDESC",
                            "?CODE_", "?CALLLOOKUP", "?INCUNPAIDINV_"})
        w[use].disable();

    // Everything that can refuse the run is checked on opening, before the user can press OK:
    // first the stored settings, then the closing rate.
    dlg.on_open([&](suite::ProcessProcedure&) {
        suite::SETCOUNTWINDOW(1);
        w["?USEAMOUNT"].set_text("Amount (in " + Glo::CCY1().str() + ")");
        w["?CODE_:Prompt"].set_text("Contra Account:");
        if (!complete(s)) {
            rt::message(
                "Cannot process write-off AR rounding.|Complete required write-off info first in Setup: Set "
                "Write-off: Write Off AR Rounding.",
                kRefusalTitle, rt::Icon::Exclamation);
            // Posting the event only queues the close, so the return is needed to keep the rest of
            // the handler from running, including a second message about the closing rate.
            w.post(rt::event::CloseWindow);
            return;
        }
        suite::SqlReply q;
        // The subquery sits inside COALESCE, so a period without a row gives 0 just like a period
        // whose rate is null. If the query itself fails, closing_rate keeps its initial 0 and the
        // run is refused as well.
        if (q.send("SELECT COALESCE((SELECT ClosingRateID FROM DBA.QZPERIOD WHERE PeriodID = ?), 0)",
                   {rt::Value::from_int(period)}) &&
            q.next())
            closing_rate = DUM.LongResult;
        if (closing_rate == 0) {
            rt::message("Closing rate for period " + std::to_string(period) +
                            " is not available. |This is needed to perform calculations for this process.",
                        kRefusalTitle, rt::Icon::Exclamation);
            w.post(rt::event::CloseWindow);
            return;
        }
        // Reached only when both checks have passed; the display then brings the closing rate just
        // read onto the window.
        posting::show_limits(w, s);
        w.display();
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    // Works with the settings loaded when the procedure started, as the controls that could change
    // them are disabled.
    dlg.work([&] {
        suite::SqlReply q;
        // The twelve values are matched by position, with each switch directly before its limit,
        // so the order must follow the procedure's parameters. The closing rate is not passed:
        // here it only decides whether the window may go on.
        if (!q.call("DBA.RP_FixDiscrepancy",
                    {rt::Value::from_int(1), rt::Value::from_int(period), rt::Value::from_text(entity.str()),
                     rt::Value::from_int(s.use_amount), rt::Value::from_decimal(s.limit_amount),
                     rt::Value::from_int(s.use_percent), rt::Value::from_decimal(s.limit_percent),
                     rt::Value::from_text(s.debit_type.str()), rt::Value::from_text(s.credit_type.str()),
                     rt::Value::from_int(s.coaid),
                     rt::Value::from_text(std::string(Glo::CurrentLogin().get().view())),
                     rt::Value::from_int(s.include_unpaid)})) {
            // Returning here keeps the success message from following the error.
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            return;
        }
        // The procedure's reply is the number of adjustments created. A reply without a row counts
        // as 0, and the message then reports 0 transactions.
        long created = q.next() ? DUM.LongResult : 0;
        rt::message(std::to_string(created) + " transaction(s) AR Adjustment created successfully.",
                    "Write-off AR Rounding", rt::Icon::Information);
    });
    dlg.run();
}

}  // namespace debko
