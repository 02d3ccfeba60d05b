// Curr_Conv.cpp: DBA.Curr_Conv(rate period, from currency, to currency,
// amount, home currency) answers the amount in the other currency through the
// home currency's rates of the period (suite/exchange.h): first into the home
// currency, then out of it, each step held to 4 places, as GETCONVCURR does on
// the client. The caller names the home currency of the entity it works in:
// the rate rows of one period may serve several home currencies. Equal
// currencies give the amount; a missing rate gives 0. The collection windows
// and runs use it inside larger queries (totals of a run's paid lines in a
// receipt's currency).
#include <optional>
#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/curr_conv.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/exchange.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

}  // namespace

rt::Decimal curr_conv(db::Connection& conn, rt::LONG period, const std::string& home, const std::string& from,
                      const std::string& to, const rt::Decimal& amount) {
    return fx::convert(conn, period, home, from, to, amount).value_or(rt::Decimal());
}

std::string entity_home(db::Connection& conn, const std::string& entity) {
    auto v =
        conn.query_value("SELECT Ccy1 FROM DBA.QZENTITY WHERE EntityID = ?", {rt::Value::from_text(entity)});
    return v && !v->is_null() ? std::string(rt::clip(v->as_text())) : std::string();
}

namespace {

rt::Value convert(db::Connection& conn, std::span<const rt::Value> args) {
    const rt::Value& period = arg(args, 0);
    const rt::Value& amount = arg(args, 3);
    if (amount.is_null()) return rt::Value::from_decimal(rt::Decimal());
    return rt::Value::from_decimal(
        curr_conv(conn, period.is_null() ? 0 : static_cast<rt::LONG>(period.as_int()), text_of(args, 4),
                  text_of(args, 1), text_of(args, 2), amount.as_decimal()));
}

// The same steps in the server's numeric; the four-argument form of older
// databases took a home currency of its own and goes.
constexpr const char* kPgCurrConv =
    "DROP FUNCTION IF EXISTS dba.curr_conv(bigint, text, text, numeric); "
    "CREATE OR REPLACE FUNCTION dba.curr_conv(p bigint, f text, t text, a numeric, h text) RETURNS numeric "
    "LANGUAGE plpgsql STABLE AS $$ DECLARE home text; rf numeric; rt numeric; BEGIN "
    "IF a IS NULL THEN RETURN 0; END IF; "
    "IF rtrim(coalesce(f, '')) = rtrim(coalesce(t, '')) THEN RETURN round(a, 4); END IF; "
    "home := rtrim(coalesce(h, '')); "
    "IF rtrim(coalesce(f, '')) = home THEN rf := 1; ELSE "
    "SELECT rate::numeric INTO rf FROM dba.qzxrate WHERE xrperiod = p AND ccy1 = home AND ccy2 = rtrim(f); "
    "END IF; "
    "IF rtrim(coalesce(t, '')) = home THEN rt := 1; ELSE "
    "SELECT rate::numeric INTO rt FROM dba.qzxrate WHERE xrperiod = p AND ccy1 = home AND ccy2 = rtrim(t); "
    "END IF; "
    "IF rf IS NULL OR rt IS NULL OR rf <= 0 OR rt <= 0 THEN RETURN 0; END IF; "
    "RETURN round(round(a * rf, 4) / rt, 4); END $$";

}  // namespace

void register_Curr_Conv() {
    define("Curr_Conv", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{convert(conn, args)}};
    });
    define_sql_function({"Curr_Conv", 5, convert, kPgCurrConv});
}

}  // namespace suite::dbproc
