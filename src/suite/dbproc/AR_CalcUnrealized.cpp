// AR_CalcUnrealized.cpp: DBA.AR_CalcUnrealized('yyyy-mm-dd', entity,
// customer, currency), the unrealised exchange difference a customer's
// statement adds in the period that ends on the date: what the revaluation
// at the period's closing rate gives less what the period before had
// revalued (a period without closing rate revalues nothing).
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/statement.h"

namespace suite::dbproc {

void register_AR_CalcUnrealized() {
    define("AR_CalcUnrealized", [](db::Connection& conn, std::span<const rt::Value> args) {
        auto text = [&](size_t i) {
            const rt::Value& v = arg(args, i);
            return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
        };
        // The period the date lies in; none (or no date) gives no difference.
        const std::string day = text(0);
        auto well_formed = [&] {
            if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
            for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
                if (day[i] < '0' || day[i] > '9') return false;
            return true;
        };
        if (!well_formed()) return Reply{{rt::Value(rt::Decimal())}};
        auto p =
            conn.query_value("SELECT MIN(PeriodID) FROM DBA.QZPERIOD WHERE StartDate <= ? AND EndDate >= ?",
                             {rt::Value::from_text(day), rt::Value::from_text(day)});
        if (!p || p->is_null()) return Reply{{rt::Value(rt::Decimal())}};
        const auto period = static_cast<rt::LONG>(p->as_int());
        auto s = statement::scope_for_currency(conn, text(1), text(2), text(3));
        rt::Decimal now = statement::unrealised_to(conn, s, period);
        rt::Decimal before = statement::unrealised_to(conn, s, period - 1);
        return Reply{{rt::Value(now - before)}};
    });
}

}  // namespace suite::dbproc
