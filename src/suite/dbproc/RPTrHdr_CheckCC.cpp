// RPTrHdr_CheckCC.cpp: DBA.RPTrHdr_CheckCC(site, sys) answers 0 when the
// cost-centre split of an adjustment adds up: for every cost-centre number its
// contra account requires (GLCOACC), the amounts of the document's RPTRCCDTL
// rows of that number equal the header's taxable amount exactly. Else 1. A
// document that does not exist has nothing to check. Approval refuses a
// document for which it answers other than 0.
#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

constexpr const char* kSplitOff =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR h JOIN DBA.GLCOACC a ON a.COAID = h.COAID "
    "WHERE h.SiteID = ? AND h.Sys = ? AND COALESCE((SELECT SUM(c.Amount) FROM DBA.RPTRCCDTL c "
    "WHERE c.SiteID = h.SiteID AND c.Sys = h.Sys AND c.CC_No = a.CC_No), 0) <> h.Taxable) THEN 1 ELSE 0 END";

rt::Value check(db::Connection& conn, std::span<const rt::Value> args) {
    const rt::Value& site = arg(args, 0);
    const rt::Value& sys = arg(args, 1);
    auto v = conn.query_value(
        kSplitOff,
        {rt::Value::from_text(site.is_null() ? std::string() : std::string(rt::clip(site.as_text()))),
         rt::Value::from_int(sys.is_null() ? 0 : sys.as_int())});
    return rt::Value::from_int(v && !v->is_null() ? v->as_int() : 0);
}

constexpr const char* kPgCheckCC =
    "CREATE OR REPLACE FUNCTION dba.rptrhdr_checkcc(s text, n integer) RETURNS integer LANGUAGE plpgsql "
    "STABLE "
    "AS $$ BEGIN RETURN (SELECT CASE WHEN EXISTS (SELECT 1 FROM dba.rptranshdr h JOIN dba.glcoacc a ON "
    "a.coaid = h.coaid "
    "WHERE h.siteid = rtrim(s) AND h.sys = n AND COALESCE((SELECT SUM(c.amount) FROM dba.rptrccdtl c "
    "WHERE c.siteid = h.siteid AND c.sys = h.sys AND c.cc_no = a.cc_no), 0) <> h.taxable) THEN 1 ELSE 0 "
    "END); "
    "END $$";

}  // namespace

void register_RPTrHdr_CheckCC() {
    define("RPTrHdr_CheckCC",
           [](db::Connection& conn, std::span<const rt::Value> args) { return Reply{{check(conn, args)}}; });
    define_sql_function({"RPTrHdr_CheckCC", 2, check, kPgCheckCC});
}

}  // namespace suite::dbproc
