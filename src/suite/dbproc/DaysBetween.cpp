// DaysBetween.cpp: DBA.DaysBetween(from date, to date) answers the number of
// days from the first date to the second (negative when the second is earlier),
// NULL when either is missing. Date arithmetic differs between the engines, so
// statements that count days (a cheque's effective-date tolerance) use this.
#include "db/connection.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value days_between(db::Connection&, std::span<const rt::Value> args) {
    const rt::Value& from = arg(args, 0);
    const rt::Value& to = arg(args, 1);
    if (from.is_null() || to.is_null()) return rt::Value();
    rt::LONG a = from.as_date(), b = to.as_date();
    if (a == 0 || b == 0) return rt::Value();
    return rt::Value::from_int(b - a);
}

constexpr const char* kPgDaysBetween =
    "CREATE OR REPLACE FUNCTION dba.daysbetween(a date, b date) RETURNS integer "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT b - a $$";

}  // namespace

void register_DaysBetween() {
    define("DaysBetween", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{days_between(conn, args)}};
    });
    define_sql_function({"DaysBetween", 2, days_between, kPgDaysBetween});
}

}  // namespace suite::dbproc
