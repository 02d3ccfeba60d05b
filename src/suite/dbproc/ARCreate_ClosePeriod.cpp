// ARCreate_ClosePeriod.cpp: DBA.ARCreate_ClosePeriod(period, mode, login) closes
// the receivables side of a period: mode 1 closed (ARStatus 1), mode 2 closed
// permanently (ARStatus 2). The period's row is locked first (posting and
// unposting read it under a share lock, so they wait), then the window's checks
// are made again inside the same transaction, so nothing posted, entered or
// unposted after the window looked can slip into a closed period.
// Close_Prd_ar calls it.
#include <optional>
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

struct PeriodState {
    int ar = 0;
    int in = 0;
};

std::optional<PeriodState> period_row(db::Connection& conn, rt::LONG p) {
    db::Statement& st = conn.cached(
        "SELECT COALESCE(ARStatus, 0), COALESCE(INStatus, 0) FROM DBA.QZPERIOD WHERE PeriodID = ?");
    st.bind(1, rt::Value::from_int(p));
    std::optional<PeriodState> s;
    if (st.step())
        s = PeriodState{static_cast<int>(st.column_as(0, rt::Value::Kind::Int).as_int()),
                        static_cast<int>(st.column_as(1, rt::Value::Kind::Int).as_int())};
    st.reset();
    return s;
}

rt::LONG period_arg(const rt::Value& v) {
    if (v.is_null()) throw Refusal("Accounting Period is not valid.");
    if (v.kind() == rt::Value::Kind::Int) return static_cast<rt::LONG>(v.as_int());
    std::string t(rt::clip(v.as_text()));
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
        throw Refusal("Accounting Period is not valid.");
    return static_cast<rt::LONG>(std::stol(t));
}

}  // namespace

void register_ARCreate_ClosePeriod() {
    define("ARCreate_ClosePeriod", [](db::Connection& conn, std::span<const rt::Value> args) {
        rt::LONG p = period_arg(arg(args, 0));
        const rt::Value& m = arg(args, 1);
        int mode = m.is_null()
                       ? 0
                       : static_cast<int>(m.kind() == rt::Value::Kind::Int
                                              ? m.as_int()
                                              : std::atoi(std::string(rt::clip(m.as_text())).c_str()));
        if (mode != 1 && mode != 2) throw Refusal("Closing mode must be 1 or 2.");

        // Takes the row's write lock on both engines before anything is read.
        if (conn.execute("UPDATE DBA.QZPERIOD SET ARStatus = ARStatus WHERE PeriodID = ?",
                         {rt::Value::from_int(p)}) == 0)
            throw Refusal("Accounting Period " + std::to_string(p) + " has not been set.");
        PeriodState cur = *period_row(conn, p);
        if (cur.ar == 2)
            throw Refusal("Accounting Period " + std::to_string(p) + " has been closed permanently.");
        if (cur.ar == 1 && mode == 1)
            throw Refusal("Accounting Period " + std::to_string(p) + " has been closed.");

        if (conn.query_value("SELECT 1 FROM DBA.RPTRANSHDR WHERE PeriodID = ? AND COALESCE(Posted, 0) = 0 "
                             "AND COALESCE(Void_, 0) = 0 AND TransCode IN (3, 13, 4, 14, 34) LIMIT 1",
                             {rt::Value::from_int(p)}))
            throw Refusal(
                "There are some transactions that have not been posted.|They should be posted before "
                "closing period");
        if (!period_row(conn, p + 1)) throw Refusal("Next Accounting Period has not been set.");
        if (auto prev = period_row(conn, p - 1)) {
            if (mode == 1 && prev->ar == 0) throw Refusal("Previous period has not been closed.");
            if (mode == 2 && prev->ar != 2) throw Refusal("Previous period has not been closed permanently.");
        }
        if (mode == 1 && cur.in == 0) throw Refusal("Inventory application has not been closed.");
        if (mode == 2 && cur.in != 2) throw Refusal("Inventory application has not been permanently closed.");

        conn.execute("UPDATE DBA.QZPERIOD SET ARStatus = ? WHERE PeriodID = ?",
                     {rt::Value::from_int(mode), rt::Value::from_int(p)});
        return Reply{};
    });
}

}  // namespace suite::dbproc
