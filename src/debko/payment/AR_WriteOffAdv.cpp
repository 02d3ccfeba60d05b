// AR_WriteOffAdv.cpp: "Write Off AR Advance Rounding", the run of the advance
// rounding write-off for the current period and entity, primed with the
// stored settings (changed for this run only, never stored). Refuses
// incomplete settings and a period without closing rate; DBA.RP_FixAdvance
// Discrepancy creates the invoices. Opened from the host's menu.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/qz_rates.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// Runs a dialog whose state lives in the local variables of one procedure: the settings, period,
// entity and closing rate are bound to controls and captured by reference in the hooks. Opening
// checks the settings and then the closing rate, and either refusal posts a close. While the
// dialog is up, the accepted hooks keep the limits and the item consistent. The work step passes
// the values to the database procedure and reports how many invoices it created.
const suite::RightsList kRights{"AR_WriteOffAdv", "Access|||||||||||||||||||||||||||||||"};

// Built by a lambda called on the spot, because the shared write-off controls have to be spliced
// in between the entity and the closing rate.
const rt::WindowDef kWindow = [] {
    std::vector<rt::ControlDef> c{
        rt::label("This process will create AR Sales Invoices to write-off advance rounding."),
        rt::prompt("Up to Period ID:"),
        rt::string("?LOC:Period", "@n_4"),
        rt::prompt("For Entity ID:"),
        rt::string("?LOC:EntityID", "@s10"),
    };
    for (auto& d : payment::advance_write_off_controls()) c.push_back(std::move(d));
    c.push_back(rt::prompt("Closing Rate ID:"));
    c.push_back(rt::string("?LOC:ClosingRateID", "@n-14"));
    c.push_back(rt::button("?OKBUTTON", "OK"));
    c.push_back(rt::button("?CANCELBUTTON", "Cancel"));
    return rt::WindowDef{
        .label = "P1$WINDOW", .caption = "Write Off AR Advance Rounding", .controls = std::move(c)};
}();

const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&DUMMYTOTALS, &INITEM, &QZXRPERIOD, &RPTRTYPE},
                                   .ok = "?OKBUTTON",
                                   .cancel = "?CANCELBUTTON",
                                   .rights = &kRights};

constexpr const char* kRefusalTitle = "Warning: Write-Off AR Advance Rounding";

// The request must be set before the call, since the picker only picks when opened with
// SelectRecord. On any answer but RequestCompleted the settings keep their item and the caller
// gets false.
bool pick_item(payment::AdvanceWriteOff& s) {
    suite::GLOBALREQUEST() = suite::SelectRecord;
    SelectServiceItem_ARAdv();
    if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return false;
    s.item = INI26.ItemID.str();
    return true;
}

}  // namespace

void AR_WriteOffAdv() {
    // These locals are bound by address, so they have to outlive the window. The entity's 11 bytes
    // are ten characters and the terminator, matching the @s10 picture.
    payment::AdvanceWriteOff s = payment::load_advance_write_off(Glo::CurrentEntityID().str());
    rt::LONG period = Glo::CurrentPeriod();
    rt::CSTRING<11> entity(s.entity);
    rt::LONG closing_rate = 0;
    suite::ProcessProcedure dlg(kDialog, "AR_WriteOffAdv");
    rt::Window& w = dlg.window();
    payment::bind_advance_write_off(w, s);
    w.bind("?LOC:Period", &period);
    w.bind("?LOC:EntityID", &entity);
    w.bind("?LOC:ClosingRateID", &closing_rate);

    // The list shows descriptions, while choosing one puts its TrType into the settings.
    af::FileDropClass types;
    types.INIT(w.number_of("?TYPEDESC"), RPTRTYPE);
    types.SETORDER("RPT1:PK");
    types.ADDFIELD("RPT1:Description");
    types.ADDUPDATEFIELD("RPT1:TrType", &s.type);
    types.SETFILTER("RPT1:Transcode=3 and RPT1:Numbering<>'1' and RPT1:System_=0");
    dlg.ADDITEM(types);

    dlg.on_open([&](suite::ProcessProcedure&) {
        suite::SETCOUNTWINDOW(1);
        w["?USEAMOUNT"].set_text("Amount (in " + Glo::CCY1().str() + ")");
        if (!payment::advance_write_off_complete(s)) {
            rt::message(
                "Cannot process write-off AR advance rounding.|Complete required write-off info first in "
                "Setup: "
                "Set Write-Off: Write Off AR Advance Rounding.",
                kRefusalTitle, rt::Icon::Exclamation);
            w.post(rt::event::CloseWindow);
            return;
        }
        // The COALESCE around the subselect gives one row even when the period is missing or its
        // rate is null, so both cases read as 0 and are refused below. A failed query also leaves
        // the rate at 0, so its error message is followed by the refusal.
        suite::SqlReply q;
        if (!q.send("SELECT COALESCE((SELECT ClosingRateID FROM DBA.QZPeriod WHERE PeriodID = ?), 0)",
                    {rt::Value::from_int(period)}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        else if (q.next())
            closing_rate = DUM.LongResult;
        if (closing_rate == 0) {
            rt::message("Closing rate for period " + std::to_string(period) +
                            " is not available. |This is needed to perform calculations for this process.",
                        kRefusalTitle, rt::Icon::Exclamation);
            w.post(rt::event::CloseWindow);
            return;
        }
        payment::show_advance_limits(w, s);
        w.display();
    });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    for (const char* use : {"?USEAMOUNT", "?USEPCT"})
        dlg.on_accepted(use, [&] {
            payment::show_advance_limits(w, s);
            return Check::ok();
        });
    // Any item that exists is taken here; its group plays no part.
    dlg.on_accepted("?ITEMID", [&] {
        // An empty entry passes without a lookup. An unknown one opens the picker, and cancelling
        // that returns to the entry with the typed text still in it.
        if (s.item.trimmed().empty() || payment::item_exists(s.item.view())) return Check::ok();
        if (!pick_item(s)) return Check::back_to("?ITEMID");
        w.display();
        return Check::ok();
    });
    dlg.on_accepted("?CALLLOOKUP", [&] {
        if (pick_item(s)) w.display();
        return Check::ok();
    });
    dlg.work([&] {
        suite::SqlReply q;
        std::string login = Glo::CurrentLogin().get().str();
        // Pads or cuts to exactly 12 characters: a five-letter login gets seven trailing spaces.
        login.resize(12, ' ');
        // Parameters are positional, and each use flag comes directly before its limit. The
        // closing rate is not passed; here it is only checked and shown.
        if (!q.call("DBA.RP_FixAdvanceDiscrepancy",
                    {rt::Value::from_int(1), rt::Value::from_int(period), rt::Value::from_text(entity.str()),
                     rt::Value::from_int(s.use_amount), rt::Value::from_decimal(s.limit_amount),
                     rt::Value::from_int(s.use_percent), rt::Value::from_decimal(s.limit_percent),
                     rt::Value::from_text(s.type.str()), rt::Value::from_text(login),
                     rt::Value::from_text(s.item.str())})) {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            return;
        }
        // No result row counts as 0 created, and the message still appears.
        const long created = q.next() ? DUM.LongResult : 0;
        rt::message(std::to_string(created) + " transaction(s) AR Sales Invoices created successfully.",
                    "Write-off AR Advance Rounding", rt::Icon::Information);
    });
    // Comes last, once the hooks are in place, while the captured locals are still alive.
    dlg.run();
}

}  // namespace debko
