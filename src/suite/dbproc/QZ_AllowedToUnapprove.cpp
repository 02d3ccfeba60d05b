// QZ_AllowedToUnapprove.cpp: DBA.QZ_AllowedToUnapprove(site, sys, 'RP', group)
// answers 1 when the approvers of a group may withdraw their approval of an
// AR document now: the set is not sequential, or no row of a higher group has
// approved. The document forms ask it before an unapproval in a group set.
#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

int allowed_to_unapprove(db::Connection& conn, std::string_view site, rt::LONG sys, int group) {
    auto v = conn.query_value(
        "SELECT CASE WHEN COALESCE(d.Sequential, 0) <> 1 THEN 1 "
        "WHEN EXISTS (SELECT 1 FROM DBA.RPTRHDRAPPROVAL b WHERE b.SiteID = a.SiteID AND b.Sys = a.Sys AND "
        "b.GroupNo > ? AND b.Approved = 1) THEN 0 ELSE 1 END "
        "FROM DBA.RPTRHDRAPPROVAL a LEFT JOIN DBA.QZAPPROVALSETDTL d ON d.PK_ = a.DetailPK "
        "WHERE a.SiteID = ? AND a.Sys = ? ORDER BY a.ApproverNo LIMIT 1",
        {rt::Value::from_int(group), rt::Value::from_text(std::string(rt::clip(site))),
         rt::Value::from_int(sys)});
    return v && !v->is_null() ? static_cast<int>(v->as_int()) : 1;
}

void register_QZ_AllowedToUnapprove() {
    define("QZ_AllowedToUnapprove", [](db::Connection& conn, std::span<const rt::Value> args) {
        if (!rt::equal_nocase(clipped_arg(args, 2), "RP")) return Reply{{rt::Value::from_int(1)}};
        const rt::Value& sys = arg(args, 1);
        const rt::Value& group = arg(args, 3);
        return Reply{{rt::Value::from_int(allowed_to_unapprove(
            conn, clipped_arg(args, 0), static_cast<rt::LONG>(sys.is_null() ? 0 : sys.as_int()),
            static_cast<int>(group.is_null() ? 0 : group.as_int())))}};
    });
}

}  // namespace suite::dbproc
