// GetTaxGroupID2.cpp: DBA.GetTaxGroupID2(site, sys, line, shipment, shipment line,
// kind) answers the tax group of an AR document line invoiced from a sales
// order: the order line's own tax group, else the line item's. The line
// computation asks it for lines with an order reference.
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

constexpr const char* kGroup =
    "SELECT COALESCE(NULLIF((SELECT MIN(o.Tax_GroupID) FROM DBA.PSTRANSHDR h JOIN DBA.PSTRANSDTL o "
    "ON o.SiteID = h.SiteID AND o.Sys = h.Sys AND o.LineNo = l.OrderLineNo WHERE h.TrNo = l.OrderNo), ''), "
    "i.Tax_GroupID) FROM DBA.RPTRANSDTL l LEFT JOIN DBA.INITEM i ON i.ItemID = l.ItemID "
    "WHERE l.SiteID = ? AND l.Sys = ? AND l.LineNo = ?";

rt::Value group(db::Connection& conn, std::span<const rt::Value> args) {
    db::Statement& st = conn.cached(kGroup);
    st.bind(1, text_arg(args, 0));
    st.bind(2, int_arg(args, 1));
    st.bind(3, int_arg(args, 2));
    rt::Value v = rt::Value::from_text("");
    if (st.step() && !st.column(0).is_null()) v = rt::Value::from_text(st.column(0).as_text());
    st.reset();
    return v;
}

constexpr const char* kPgGroup =
    "CREATE OR REPLACE FUNCTION dba.gettaxgroupid2(s text, n integer, ln integer, sh text, shl integer, "
    "k integer) RETURNS text LANGUAGE plpgsql STABLE AS $$ BEGIN "
    "RETURN COALESCE((SELECT COALESCE(NULLIF((SELECT MIN(o.tax_groupid) FROM dba.pstranshdr h "
    "JOIN dba.pstransdtl o ON o.siteid = h.siteid AND o.sys = h.sys AND o.lineno = l.orderlineno "
    "WHERE h.trno = l.orderno), ''), i.tax_groupid) FROM dba.rptransdtl l LEFT JOIN dba.initem i "
    "ON i.itemid = l.itemid WHERE l.siteid = rtrim(s) AND l.sys = n AND l.lineno = ln), ''); END $$";

}  // namespace

void register_GetTaxGroupID2() {
    define("GetTaxGroupID2",
           [](db::Connection& conn, std::span<const rt::Value> args) { return Reply{{group(conn, args)}}; });
    define_sql_function({"GetTaxGroupID2", 6, group, kPgGroup});
}

}  // namespace suite::dbproc
