// plan_lines.cpp: numbering of a new plan line (see plan_lines.h).
#include "debko/route/plan_lines.h"

#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/message.h"

namespace debko::route {

// Takes the next numbers as MAX + 1 and inserts the zeroed row in the same transaction: with
// DtlSys up to 812 over all plans and LineNo up to 3 in this plan, the new row gets 813 and 4. If
// another user took a number first, the insert fails with a constraint error and the numbers are
// read afresh, up to five attempts in all. Any other error ends the loop at once. Callers must
// treat 0 as no line written.
rt::LONG add_plan_line(rt::LONG plan) {
    db::Connection& conn = af::connection();
    std::string last_error;
    for (int attempt = 0; attempt < 5; ++attempt) {
        try {
            db::Transaction tx(conn);
            auto dtl = conn.query_value("SELECT COALESCE(MAX(DtlSys), 0) + 1 FROM DBA.WAPSOPlanDtl");
            auto line =
                conn.query_value("SELECT COALESCE(MAX(LineNo), 0) + 1 FROM DBA.WAPSOPlanDtl WHERE Sys = ?",
                                 {rt::Value::from_int(plan)});
            rt::LONG sys = static_cast<rt::LONG>(dtl ? dtl->as_int() : 1);
            conn.execute(
                "INSERT INTO DBA.WAPSOPlanDtl (DtlSys, Sys, LineNo, QT, UnitPrice, Amount, InvDiscAmt, "
                "UseDiscPct, "
                "DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5, DiscAmt, Taxable, TaxAmt, NetAmt) VALUES "
                "(?, ?, ?, 0, "
                "0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                {rt::Value::from_int(sys), rt::Value::from_int(plan),
                 rt::Value::from_int(line ? line->as_int() : 1)});
            tx.commit();
            return sys;
        } catch (const db::DbError& e) {
            last_error = e.what();
            if (e.kind() != db::ErrorKind::Constraint) break;
        }
    }
    rt::message(last_error, "File Error", rt::Icon::Hand);
    return 0;
}

}  // namespace debko::route
