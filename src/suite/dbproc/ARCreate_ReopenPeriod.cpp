// ARCreate_ReopenPeriod.cpp: DBA.ARCreate_ReopenPeriod(period[, login]) sets a
// closed period's AR status back to open under the period's lock. A
// permanently closed period is final: it is refused whichever window calls.
// ReopenPeriod_ar and Pre_ReopenPeriod call it.
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_ARCreate_ReopenPeriod() {
    define("ARCreate_ReopenPeriod", [](db::Connection& conn, std::span<const rt::Value> args) {
        const rt::Value& v = arg(args, 0);
        std::string t = v.is_null() ? "" : std::string(rt::clip(v.as_text()));
        if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
            throw Refusal("Accounting Period is not valid.");
        rt::Value p = rt::Value::from_int(std::stol(t));
        if (conn.execute("UPDATE DBA.QZPERIOD SET ARStatus = ARStatus WHERE PeriodID = ?", {p}) == 0)
            throw Refusal("Accounting Period " + t + " has not been set.");
        auto status =
            conn.query_value("SELECT COALESCE(ARStatus, 0) FROM DBA.QZPERIOD WHERE PeriodID = ?", {p});
        if (status && status->as_int() == 2)
            throw Refusal("Accounting Period " + t + " has been closed permanently and cannot be reopened.");
        conn.execute("UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = ?", {p});
        return Reply{};
    });
}

}  // namespace suite::dbproc
