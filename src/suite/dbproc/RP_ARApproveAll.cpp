// RP_ARApproveAll.cpp: DBA.RP_ARApproveAll(site from, site to, entity from,
// entity to, period, login, must-allocate payments, adjustments, returns,
// date, locator, sort column) approves, for the login, every document its
// approval inbox lists that the locator picks (none: all; sort column 1: the
// documents of that date; 2 and 3: numbers or manual references LIKE the
// text) and that passes its kind's checks. Each document is approved whole or
// not at all; those refused stay in the inbox.
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

int64_t int_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    if (v.kind() == rt::Value::Kind::Text) {
        std::string s(rt::clip(v.as_text()));
        return s.empty() ? 0 : std::stoll(s);
    }
    return v.as_int();
}

rt::LONG date_arg(const rt::Value& v) {
    if (v.kind() == rt::Value::Kind::Date) return v.as_date();
    if (v.is_null()) return 0;
    return rt::parse_iso_date(rt::clip(v.as_text())).value_or(0);
}

// The rows the inbox lists for the login, as its fixed filter has them.
constexpr const char* kInbox =
    "SELECT RPT.SiteID, RPT.Sys, RPT.TransCode, RPA.ApproverNo FROM DBA.RPTRANSHDR RPT "
    "JOIN DBA.RPTRHDRAPPROVAL RPA ON RPA.SiteID = RPT.SiteID AND RPA.Sys = RPT.Sys "
    "WHERE RPT.SiteID >= ? AND RPT.SiteID <= ? AND RPT.EntityID >= ? AND RPT.EntityID <= ? AND RPT.PeriodID "
    "= ? "
    "AND RPA.ApproverID = ? AND RPA.Approved = 0 AND RPT.TransCode IN (3, 4, 14, 34, 13) AND RPT.Void_ = 0 "
    "AND RPT.Approved = 0 AND DBA.QZ_AllowedToApprove(RPT.SiteID, RPT.Sys, 'RP', RPA.ApproverNo, "
    "RPA.GroupNo) = 1";

Reply approve_all(db::Connection& conn, std::span<const rt::Value> args) {
    std::string login = clipped_arg(args, 5);
    ApprovalContext ctx;
    ctx.period = static_cast<rt::LONG>(int_arg(args, 4));
    ctx.must_allocate_pmt = static_cast<int>(int_arg(args, 6));
    ctx.must_allocate_adj = static_cast<int>(int_arg(args, 7));
    ctx.must_allocate_ret = static_cast<int>(int_arg(args, 8));
    rt::LONG date = date_arg(arg(args, 9));
    std::string locator = clipped_arg(args, 10);
    int column = static_cast<int>(int_arg(args, 11));

    std::string sql = kInbox;
    std::vector<rt::Value> params{text(clipped_arg(args, 0)),      text(clipped_arg(args, 1)),
                                  text(clipped_arg(args, 2)),      text(clipped_arg(args, 3)),
                                  rt::Value::from_int(ctx.period), text(login)};
    if (!locator.empty()) {
        if (column == 1) {
            sql += " AND RPT.TrDate = ?";
            params.push_back(rt::Value::from_date(date));
        } else if (column == 2 || column == 3) {
            sql += column == 2 ? " AND UPPER(RPT.TrNo) LIKE UPPER(?)"
                               : " AND UPPER(RPT.TrManualRef) LIKE UPPER(?)";
            params.push_back(text(locator));
        }
    }
    sql += " ORDER BY RPT.SiteID, RPT.Sys";
    struct Row {
        std::string site;
        rt::LONG sys;
        int code;
        int approver;
    };
    std::vector<Row> rows;
    {
        auto st = conn.prepare(sql);
        for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
        while (st->step())
            rows.push_back({std::string(rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text())),
                            static_cast<rt::LONG>(st->column_as(1, rt::Value::Kind::Int).as_int()),
                            static_cast<int>(st->column_as(2, rt::Value::Kind::Int).as_int()),
                            static_cast<int>(st->column_as(3, rt::Value::Kind::Int).as_int())});
    }
    int64_t approved = 0;
    for (const Row& r : rows) {
        if (first_refusal(conn, {r.site, r.sys, r.code}, ctx)) continue;
        auto failed = approval_write(conn, r.site, r.sys, [&] {
            conn.execute(
                "UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 1, ApprovedDate = ? WHERE SiteID = ? AND Sys = ? "
                "AND "
                "ApproverNo = ? AND ApproverID = ? AND Approved = 0",
                {rt::Value::from_date(rt::today()), text(r.site), rt::Value::from_int(r.sys),
                 rt::Value::from_int(r.approver), text(login)});
        });
        if (!failed) ++approved;
    }
    return Reply{{rt::Value::from_int(approved)}};
}

}  // namespace

void register_RP_ARApproveAll() {
    define("RP_ARApproveAll", approve_all);
}

}  // namespace suite::dbproc
