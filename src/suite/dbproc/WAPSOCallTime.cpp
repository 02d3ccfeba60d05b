// WAPSOCallTime.cpp: DBA.WAPSOCallTime(call day) carries what the mobile side
// confirmed into the day's visits: a visit with a confirmed plan of its
// representative, customer and date takes the plan's time when it has none,
// and the status "Sales Call Created" (4), or "Sales Order Created" (5) when
// the plan has an order number. A status is never lowered. Called by the call
// day form when it opens a day and after "Process".
#include <string>
#include <vector>

#include "db/connection.h"
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

using namespace calls;

struct Visit {
    rt::Value rep, customer, date;
    int64_t status = 0;
};

Reply call_time(db::Connection& conn, std::span<const rt::Value> args) {
    rt::Value sys = rt::Value::from_int(number_arg(args, 0));
    std::vector<Visit> visits;
    {
        auto st = conn.prepare(
            "SELECT d.SalesRepID, d.CustomerID, COALESCE(d.Actual_CallDate, h.CallDate), d.CallStatus "
            "FROM DBA.ARSALESREPCALLDTL d JOIN DBA.ARSALESREPCALLHDR h ON h.Sys = d.Sys WHERE d.Sys = ?");
        st->bind(1, sys);
        while (st->step())
            if (!st->column(2).is_null())
                visits.push_back({st->column(0), st->column(1), rt::Value::from_date(st->column(2).as_date()),
                                  st->column(3).is_null() ? 0 : st->column(3).as_int()});
    }
    auto& plan = conn.cached(
        "SELECT EntryTime, SONumber FROM DBA.WAPSOPlan WHERE UserID = ? AND CustID = ? AND DATE(EntryTime) = "
        "? "
        "AND Confirm = 1 ORDER BY Sys");
    for (const auto& v : visits) {
        plan.reset();
        plan.clear_bindings();
        plan.bind_all({v.rep, v.customer, v.date});
        if (!plan.step()) continue;
        rt::Value entry = plan.column(0);
        bool ordered = !plan.column(1).is_null() && !rt::clip(plan.column(1).as_text()).empty();
        plan.reset();
        rt::LONG time = entry.is_null() ? 0 : entry.datetime().time;
        int64_t status = ordered ? 5 : 4;
        conn.execute(
            "UPDATE DBA.ARSALESREPCALLDTL SET Actual_CallTime = COALESCE(Actual_CallTime, ?), "
            "CallStatus = CASE WHEN COALESCE(CallStatus, 0) < ? THEN ? ELSE CallStatus END "
            "WHERE Sys = ? AND SalesRepID = ? AND CustomerID = ?",
            {rt::Value::from_time(time), rt::Value::from_int(status), rt::Value::from_int(status), sys, v.rep,
             v.customer});
    }
    return {};
}

}  // namespace

void register_WAPSOCallTime() {
    define("WAPSOCallTime", call_time);
}

}  // namespace suite::dbproc
