// AR_CheckCollectionRunRounding.cpp: DBA.AR_CheckCollectionRunRounding(site,
// sys, kind, rate period, currency, rounding) answers 1 when the rounding of a
// payment from a collection run lies beyond the limits of the AR rounding
// write-off (ARFix_UseAmt / ARFix_LimitAmt: an amount; ARFix_UsePct /
// ARFix_LimitPct: a percentage of what the run's paid lines of the kind come
// to in the currency), else 0. The rounding is given as its absolute value.
#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
int64_t int_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    return v.kind() == rt::Value::Kind::Text ? rt::text_to_int(v.as_text()) : v.as_int();
}

std::string setting(db::Connection& conn, const char* key, const char* fallback) {
    auto v = conn.query_value(
        "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = 'G' AND Code2 = 'G'",
        {rt::Value::from_text(key)});
    if (!v || v->is_null()) return fallback;
    return std::string(rt::clip(v->as_text()));
}

rt::Decimal number_setting(db::Connection& conn, const char* key, const char* fallback) {
    const std::string t = setting(conn, key, fallback);
    return rt::Value::from_text(t.empty() ? "0" : t).as_decimal();
}

Reply check_rounding(db::Connection& conn, std::span<const rt::Value> args) {
    const rt::Value site = rt::Value::from_text(text_of(args, 0));
    const rt::Value sys = rt::Value::from_int(int_of(args, 1));
    const rt::Value kind = rt::Value::from_int(int_of(args, 2));
    const rt::Value period = rt::Value::from_int(int_of(args, 3));
    const rt::Value ccy = rt::Value::from_text(text_of(args, 4));
    const rt::Value& r = arg(args, 5);
    rt::Decimal rounding = r.is_null() ? rt::Decimal() : r.as_decimal();
    rounding = rounding.abs();

    bool beyond = false;
    if (setting(conn, "ARFix_UseAmt", "1") == "1" &&
        rounding > number_setting(conn, "ARFix_LimitAmt", "1000"))
        beyond = true;
    if (!beyond && setting(conn, "ARFix_UsePct", "1") == "1") {
        auto total = conn.query_value(
            "SELECT COALESCE(SUM(DBA.Curr_Conv(?, h.CurrencyID, ?, d.Amount, e.Ccy1)), 0) FROM "
            "DBA.ARCollectionDtl d JOIN DBA.RPTRANSHDR h ON h.TrNo = d.InvoiceNo "
            "LEFT JOIN DBA.QZENTITY e ON e.EntityID = h.EntityID WHERE d.SiteID = ? AND d.Sys = ? AND "
            "d.Selected = "
            "1 "
            "AND d.ResultStatus IN (3, 4) AND d.Amount > 0 AND d.Type_ = ? AND COALESCE(d.PaymentNo, '') = "
            "''",
            {period, ccy, site, sys, kind});
        rt::Decimal base = total && !total->is_null() ? total->as_decimal() : rt::Decimal();
        rt::Decimal limit = base * number_setting(conn, "ARFix_LimitPct", "10") / rt::Decimal(100);
        if (rounding > limit) beyond = true;
    }
    return Reply{{rt::Value::from_int(beyond ? 1 : 0)}};
}

}  // namespace

void register_AR_CheckCollectionRunRounding() {
    define("AR_CheckCollectionRunRounding", check_rounding);
}

}  // namespace suite::dbproc
