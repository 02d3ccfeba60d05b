// RP_CalcAdvAmt.cpp: DBA.RP_CalcAdvAmt(site, sys, line, order, module, kind)
// answers what a sales order may still take as advance: the order's net amount
// less the advance lines of other AR documents for it (not void, the line
// itself left out). An advance line is one whose item's GL group is of kind 2.
#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value text_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return rt::Value::from_text(v.is_null() ? std::string() : std::string(rt::clip(v.as_text())));
}

rt::Value int_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return rt::Value::from_int(v.is_null() ? 0 : v.as_int());
}

constexpr const char* kOrder = "SELECT COALESCE(SUM(NetAmt), 0) FROM DBA.PSTRANSHDR WHERE TrNo = ?";
constexpr const char* kTaken =
    "SELECT COALESCE(SUM(l.NetAmt), 0) FROM DBA.RPTRANSDTL l "
    "JOIN DBA.RPTRANSHDR h ON h.SiteID = l.SiteID AND h.Sys = l.Sys "
    "JOIN DBA.INITEM i ON i.ItemID = l.ItemID JOIN DBA.INGLGROUP g ON g.ID = i.GL_GroupID "
    "WHERE l.OrderNo = ? AND g.X = 2 AND COALESCE(h.Void_, 0) = 0 "
    "AND NOT (l.SiteID = ? AND l.Sys = ? AND l.LineNo = ?)";

rt::Decimal sum(db::Connection& conn, const char* sql, std::initializer_list<rt::Value> params) {
    auto v = conn.query_value(sql, params);
    return v && !v->is_null() ? v->as_decimal() : rt::Decimal();
}

rt::Value available(db::Connection& conn, std::span<const rt::Value> args) {
    rt::Value order = text_arg(args, 3);
    rt::Decimal left = sum(conn, kOrder, {order}) -
                       sum(conn, kTaken, {order, text_arg(args, 0), int_arg(args, 1), int_arg(args, 2)});
    return rt::Value::from_decimal(left.rescale(4));
}

constexpr const char* kPgAvailable =
    "CREATE OR REPLACE FUNCTION dba.rp_calcadvamt(s text, n integer, ln integer, o text, m text, k integer) "
    "RETURNS numeric LANGUAGE plpgsql STABLE AS $$ BEGIN "
    "RETURN (SELECT COALESCE(SUM(netamt), 0) FROM dba.pstranshdr WHERE trno = rtrim(o)) - "
    "(SELECT COALESCE(SUM(l.netamt), 0) FROM dba.rptransdtl l "
    "JOIN dba.rptranshdr h ON h.siteid = l.siteid AND h.sys = l.sys "
    "JOIN dba.initem i ON i.itemid = l.itemid JOIN dba.inglgroup g ON g.id = i.gl_groupid "
    "WHERE l.orderno = rtrim(o) AND g.x = 2 AND COALESCE(h.void_, 0) = 0 "
    "AND NOT (l.siteid = rtrim(s) AND l.sys = n AND l.lineno = ln)); END $$";

}  // namespace

void register_RP_CalcAdvAmt() {
    define("RP_CalcAdvAmt", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{available(conn, args)}};
    });
    define_sql_function({"RP_CalcAdvAmt", 6, available, kPgAvailable});
}

}  // namespace suite::dbproc
