// QZ_AllowedToApprove.cpp: DBA.QZ_AllowedToApprove(site, sys, 'RP', approver,
// group) answers 1 when the approver of an AR document may approve now: the
// set is not sequential, or every lower approver has approved (without
// groups), or every row of a lower group has (with groups). Also a function
// inside statements: the inbox lists only the rows it admits. Each call
// reads by the rows' key, never scanning.
#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

// A row with no open row before it (by number or by group) may approve
// whatever the set says, so the set is read only for the others.
constexpr const char* kAllowed =
    "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM DBA.RPTRHDRAPPROVAL c WHERE c.SiteID = ? AND c.Sys = ? AND "
    "c.Approved = 0 AND (c.ApproverNo < ? OR c.GroupNo < ?)) THEN 1 ELSE COALESCE(("
    "SELECT CASE WHEN COALESCE(d.Sequential, 0) <> 1 THEN 1 "
    "WHEN COALESCE(d.Group_, 0) = 0 THEN CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRHDRAPPROVAL b WHERE "
    "b.SiteID = a.SiteID AND b.Sys = a.Sys AND b.ApproverNo < ? AND b.Approved = 0) THEN 0 ELSE 1 END "
    "ELSE CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRHDRAPPROVAL b WHERE b.SiteID = a.SiteID AND b.Sys = a.Sys "
    "AND b.GroupNo < ? AND b.Approved = 0) THEN 0 ELSE 1 END END "
    "FROM DBA.RPTRHDRAPPROVAL a LEFT JOIN DBA.QZAPPROVALSETDTL d ON d.PK_ = a.DetailPK "
    "WHERE a.SiteID = ? AND a.Sys = ? ORDER BY a.ApproverNo LIMIT 1), 1) END";

int64_t int_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? 0 : v.as_int();
}

rt::Value allowed_value(db::Connection& conn, std::span<const rt::Value> args) {
    if (!rt::equal_nocase(clipped_arg(args, 2), "RP")) return rt::Value::from_int(1);
    return rt::Value::from_int(
        allowed_to_approve(conn, clipped_arg(args, 0), static_cast<rt::LONG>(int_arg(args, 1)),
                           static_cast<int>(int_arg(args, 3)), static_cast<int>(int_arg(args, 4))));
}

constexpr const char* kPgAllowed =
    "CREATE OR REPLACE FUNCTION dba.qz_allowedtoapprove(s text, n integer, m text, approver integer, grp "
    "integer) RETURNS integer LANGUAGE plpgsql STABLE AS $$ DECLARE seq integer; grouped integer; BEGIN "
    "IF upper(rtrim(m)) <> 'RP' THEN RETURN 1; END IF; "
    "IF NOT EXISTS (SELECT 1 FROM dba.rptrhdrapproval c WHERE c.siteid = rtrim(s) AND c.sys = n AND "
    "c.approved = 0 AND (c.approverno < approver OR c.groupno < grp)) THEN RETURN 1; END IF; "
    "SELECT COALESCE(d.sequential, 0), COALESCE(d.group_, 0) INTO seq, grouped FROM dba.rptrhdrapproval a "
    "LEFT JOIN dba.qzapprovalsetdtl d ON d.pk_ = a.detailpk WHERE a.siteid = rtrim(s) AND a.sys = n "
    "ORDER BY a.approverno LIMIT 1; "
    "IF NOT FOUND OR seq <> 1 THEN RETURN 1; END IF; "
    "IF grouped = 0 THEN "
    "IF EXISTS (SELECT 1 FROM dba.rptrhdrapproval b WHERE b.siteid = rtrim(s) AND b.sys = n AND b.approverno "
    "< "
    "approver AND b.approved = 0) THEN RETURN 0; END IF; "
    "ELSIF EXISTS (SELECT 1 FROM dba.rptrhdrapproval b WHERE b.siteid = rtrim(s) AND b.sys = n AND b.groupno "
    "< grp "
    "AND b.approved = 0) THEN RETURN 0; END IF; "
    "RETURN 1; END $$";

}  // namespace

int allowed_to_approve(db::Connection& conn, std::string_view site, rt::LONG sys, int approver, int group) {
    auto& st = conn.cached(kAllowed);
    rt::Value s = rt::Value::from_text(std::string(rt::clip(site)));
    rt::Value n = rt::Value::from_int(sys);
    rt::Value no = rt::Value::from_int(approver);
    rt::Value g = rt::Value::from_int(group);
    st.bind_all({s, n, no, g, no, g, s, n});
    int answer = 1;
    if (st.step()) answer = static_cast<int>(st.column_as(0, rt::Value::Kind::Int).as_int());
    st.reset();
    return answer;
}

void register_QZ_AllowedToApprove() {
    define("QZ_AllowedToApprove", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{allowed_value(conn, args)}};
    });
    define_sql_function({"QZ_AllowedToApprove", 5, allowed_value, kPgAllowed});
}

}  // namespace suite::dbproc
