// RPCreate_RPTransHdr_Approval.cpp: DBA.RPCreate_RPTransHdr_Approval(site, sys,
// type, amount) builds the approver rows of an AR document from the band of
// the type's approval set that its net amount in the home currency falls in
// (the header's own amount, so a caller's rounding or currency cannot pick
// another band than GetPK_Approval). While no row has approved the rows are
// replaced; once one has, nothing changes. A type without a set (or a band
// without approvers) builds no rows and approves the document at once.
// A login is an approver of a document once: its first place in the band counts.
#include <set>
#include <string>

#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}
}  // namespace

void create_approval(db::Connection& conn, std::string_view site_in, rt::LONG sys, std::string_view type_in) {
    std::string site(rt::clip(site_in)), type(rt::clip(type_in));
    db::Transaction tx(conn);
    lock_header(conn, site, sys);
    auto was = conn.query_value("SELECT Approved FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?",
                                {text(site), rt::Value::from_int(sys)});
    if (!was) throw Refusal("Transaction " + site + "/" + std::to_string(sys) + " not found");
    auto approved = conn.query_value(
        "SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = ? AND Sys = ? AND Approved = 1",
        {text(site), rt::Value::from_int(sys)});
    if (approved && approved->as_int() > 0) {
        tx.commit();
        return;
    }
    std::string doc_type;
    auto amount = home_net_amount(conn, site, sys, &doc_type);
    if (type.empty()) type = doc_type;
    rt::LONG band = 0;
    auto set = conn.query_value("SELECT AppSetID FROM DBA.RPTRTYPE WHERE TrType = ?", {text(type)});
    if (set && !set->is_null() && amount) band = band_for_amount(conn, set->as_text(), *amount);

    conn.execute("DELETE FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = ? AND Sys = ?",
                 {text(site), rt::Value::from_int(sys)});
    int built = 0;
    if (band != 0) {
        struct Approver {
            int64_t no;
            std::string login;
            int64_t group;
        };
        std::vector<Approver> approvers;
        auto st = conn.prepare(
            "SELECT ApproverNo, LoginID, GroupNo FROM DBA.QZAPPROVALSETUSER WHERE DetailPK = ? ORDER BY "
            "ApproverNo");
        st->bind(1, rt::Value::from_int(band));
        std::set<std::string> seen;
        while (st->step()) {
            std::string login(rt::clip(st->column_as(1, rt::Value::Kind::Text).as_text()));
            if (login.empty() || !seen.insert(rt::upper(login)).second) continue;
            approvers.push_back({st->column_as(0, rt::Value::Kind::Int).as_int(), login,
                                 st->column_as(2, rt::Value::Kind::Int).as_int()});
        }
        for (const auto& a : approvers) {
            conn.execute(
                "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo, "
                "ApprovedDate, DetailPK) VALUES (?, ?, ?, ?, 0, ?, NULL, ?)",
                {text(site), rt::Value::from_int(sys), rt::Value::from_int(a.no), text(a.login),
                 rt::Value::from_int(a.group), rt::Value::from_int(band)});
            ++built;
        }
    }
    if (built == 0) {
        conn.execute("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE SiteID = ? AND Sys = ?",
                     {text(site), rt::Value::from_int(sys)});
        after_approval(conn, site, sys, static_cast<int>(was->is_null() ? 0 : was->as_int()));
    }
    tx.commit();
}

void register_RPCreate_RPTransHdr_Approval() {
    define("RPCreate_RPTransHdr_Approval", [](db::Connection& conn, std::span<const rt::Value> args) {
        const rt::Value& sys = arg(args, 1);
        create_approval(conn, clipped_arg(args, 0), static_cast<rt::LONG>(sys.is_null() ? 0 : sys.as_int()),
                        clipped_arg(args, 2));
        return Reply{};
    });
}

}  // namespace suite::dbproc
