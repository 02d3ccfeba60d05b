// Curr_Conv.cpp: DBA.Curr_Conv(rate period, from currency, to currency,
// amount) answers the amount in the other currency through the rates of the
// period (QZXRATE, each currency against the period's home currency): first
// into the home currency, then out of it, each step held to 4 places, as
// GETCONVCURR does on the client. Equal currencies give the amount; a missing
// rate gives 0. Statements use it inside larger queries (totals of a run's
// paid lines in a receipt's currency).
#include <optional>
#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/curr_conv.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// The rate of a currency against the period's home currency: 1 for the home
// currency itself, nullopt without a row.
std::optional<rt::Decimal> rate_of(db::Connection& conn, const rt::Value& period, const std::string& ccy) {
    db::Statement& st = conn.cached(
        "SELECT CASE WHEN MIN(Ccy1) = ? THEN 1 ELSE MAX(CASE WHEN Ccy2 = ? THEN Rate END) END, COUNT(*) "
        "FROM DBA.QZXRATE WHERE XRPeriod = ?");
    st.bind(1, rt::Value::from_text(ccy));
    st.bind(2, rt::Value::from_text(ccy));
    st.bind(3, period);
    std::optional<rt::Decimal> out;
    if (st.step() && !st.column(0).is_null() && st.column(1).as_int() > 0)
        out = rt::Decimal::from_double(st.column(0).as_real());
    st.reset();
    return out;
}

}  // namespace

rt::Decimal curr_conv(db::Connection& conn, rt::LONG period, const std::string& from, const std::string& to,
                      const rt::Decimal& amount) {
    if (rt::clip(from) == rt::clip(to)) return amount.rescale(4);
    const rt::Value p = rt::Value::from_int(period);
    auto from_rate = rate_of(conn, p, std::string(rt::clip(from)));
    auto to_rate = rate_of(conn, p, std::string(rt::clip(to)));
    if (!from_rate || !to_rate || to_rate->is_zero()) return rt::Decimal();
    rt::Decimal home = (amount * *from_rate).rescale(4);
    return (home / *to_rate).rescale(4);
}

namespace {

rt::Value convert(db::Connection& conn, std::span<const rt::Value> args) {
    const rt::Value& period = arg(args, 0);
    const rt::Value& amount = arg(args, 3);
    if (amount.is_null()) return rt::Value::from_decimal(rt::Decimal());
    return rt::Value::from_decimal(curr_conv(conn,
                                             period.is_null() ? 0 : static_cast<rt::LONG>(period.as_int()),
                                             text_of(args, 1), text_of(args, 2), amount.as_decimal()));
}

constexpr const char* kPgCurrConv =
    "CREATE OR REPLACE FUNCTION dba.curr_conv(p bigint, f text, t text, a numeric) RETURNS numeric "
    "LANGUAGE plpgsql STABLE AS $$ DECLARE home text; rf numeric; rt numeric; BEGIN "
    "IF a IS NULL THEN RETURN 0; END IF; "
    "IF rtrim(coalesce(f, '')) = rtrim(coalesce(t, '')) THEN RETURN round(a, 4); END IF; "
    "SELECT min(ccy1) INTO home FROM dba.qzxrate WHERE xrperiod = p; "
    "IF home IS NULL THEN RETURN 0; END IF; "
    "IF rtrim(f) = home THEN rf := 1; ELSE "
    "SELECT rate::numeric INTO rf FROM dba.qzxrate WHERE xrperiod = p AND ccy2 = rtrim(f) LIMIT 1; END IF; "
    "IF rtrim(t) = home THEN rt := 1; ELSE "
    "SELECT rate::numeric INTO rt FROM dba.qzxrate WHERE xrperiod = p AND ccy2 = rtrim(t) LIMIT 1; END IF; "
    "IF rf IS NULL OR rt IS NULL OR rt = 0 THEN RETURN 0; END IF; "
    "RETURN round(round(a * rf, 4) / rt, 4); END $$";

}  // namespace

void register_Curr_Conv() {
    define("Curr_Conv", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{convert(conn, args)}};
    });
    define_sql_function({"Curr_Conv", 4, convert, kPgCurrConv});
}

}  // namespace suite::dbproc
