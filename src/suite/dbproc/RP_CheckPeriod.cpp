// RP_CheckPeriod.cpp: DBA.RP_CheckPeriod(module, paying no, invoice no) answers 1
// when an allocation between the two documents falls into a closed period: the
// later of their periods is closed for AR or in the ledger. 0 otherwise (also
// when neither document or its period is found). The allocation forms and
// lists ask it before they save or delete an allocation.
#include <algorithm>
#include <string>

#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_RP_CheckPeriod() {
    define("RP_CheckPeriod", [](db::Connection& conn, std::span<const rt::Value> args) {
        auto text = [&](size_t i) {
            const rt::Value& v = arg(args, i);
            return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
        };
        db::Statement& st =
            conn.cached("SELECT MAX(PeriodID) FROM DBA.RPTRANSHDR WHERE TrNo = ? OR TrNo = ?");
        st.bind(1, rt::Value::from_text(text(1)));
        st.bind(2, rt::Value::from_text(text(2)));
        int64_t period = 0;
        if (st.step() && !st.column(0).is_null()) period = st.column_as(0, rt::Value::Kind::Int).as_int();
        st.reset();
        db::Statement& p = conn.cached(
            "SELECT COALESCE(ARStatus, 0), COALESCE(GLClosed, 0) FROM DBA.QZPERIOD WHERE PeriodID = ?");
        p.bind(1, rt::Value::from_int(period));
        int closed = 0;
        if (p.step())
            closed = p.column_as(0, rt::Value::Kind::Int).as_int() != 0 ||
                     p.column_as(1, rt::Value::Kind::Int).as_int() != 0;
        p.reset();
        return Reply{{rt::Value::from_int(closed)}};
    });
}

}  // namespace suite::dbproc
