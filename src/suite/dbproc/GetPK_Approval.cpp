// GetPK_Approval.cpp: DBA.GetPK_Approval(site, sys, 'RP') names the approval-set
// detail (QZAPPROVALSETDTL PK_) that governs an AR document: the one its
// approver rows were built from, so it changes only when the rows are built
// anew; without rows, the band of its type's set for its net amount in the
// home currency; 0 when the type has no set. The inbox compares it between
// the highlight of a row and the press of "Appro&ve".
#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/exchange.h"
#include "suite/globals.h"

namespace suite::dbproc {

namespace {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

}  // namespace

std::optional<rt::Value> home_net_amount(db::Connection& conn, std::string_view site, rt::LONG sys,
                                         std::string* type) {
    auto& st = conn.cached(
        "SELECT h.NetAmt, h.TrType, h.CurrencyID, h.XRPeriod FROM DBA.RPTRANSHDR h WHERE h.SiteID = ? AND "
        "h.Sys = ?");
    std::string ccy1 = Glo::CCY1().str();
    st.bind(1, text(site));
    st.bind(2, rt::Value::from_int(sys));
    if (!st.step()) {
        st.reset();
        return std::nullopt;
    }
    rt::Decimal net = st.column_as(0, rt::Value::Kind::Decimal, 4).as_decimal();
    *type = rt::clip(st.column_as(1, rt::Value::Kind::Text).as_text());
    std::string ccy = std::string(rt::clip(st.column_as(2, rt::Value::Kind::Text).as_text()));
    auto xr = static_cast<rt::LONG>(st.column_as(3, rt::Value::Kind::Int).as_int());
    st.reset();
    // Without a rate the amount stays as it is in its own currency.
    if (!ccy.empty())
        if (auto rate = fx::home_rate(conn, xr, ccy1, ccy)) net = (net * *rate).rescale(4);
    return rt::Value::from_decimal(net);
}

rt::LONG band_for_amount(db::Connection& conn, std::string_view set, const rt::Value& amount) {
    if (rt::clip(set).empty()) return 0;
    auto v = conn.query_value(
        "SELECT PK_ FROM DBA.QZAPPROVALSETDTL WHERE AppSetID = ? AND AmountFrom <= ? "
        "ORDER BY AmountFrom DESC, PK_ LIMIT 1",
        {text(rt::clip(set)), amount});
    if (!v)
        v = conn.query_value(
            "SELECT PK_ FROM DBA.QZAPPROVALSETDTL WHERE AppSetID = ? ORDER BY AmountFrom, PK_ LIMIT 1",
            {text(rt::clip(set))});
    return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) : 0;
}

rt::LONG get_pk_approval(db::Connection& conn, std::string_view site, rt::LONG sys) {
    auto& rows = conn.cached(
        "SELECT DetailPK FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = ? AND Sys = ? ORDER BY ApproverNo LIMIT 1");
    rows.bind(1, text(site));
    rows.bind(2, rt::Value::from_int(sys));
    if (rows.step()) {
        auto pk = static_cast<rt::LONG>(rows.column_as(0, rt::Value::Kind::Int).as_int());
        rows.reset();
        return pk;
    }
    rows.reset();
    std::string type;
    auto amount = home_net_amount(conn, site, sys, &type);
    if (!amount) return 0;
    auto set = conn.query_value("SELECT AppSetID FROM DBA.RPTRTYPE WHERE TrType = ?", {text(type)});
    if (!set || set->is_null()) return 0;
    return band_for_amount(conn, set->as_text(), *amount);
}

void register_GetPK_Approval() {
    define("GetPK_Approval", [](db::Connection& conn, std::span<const rt::Value> args) {
        if (!rt::equal_nocase(clipped_arg(args, 2), "RP")) return Reply{{rt::Value::from_int(0)}};
        rt::LONG sys = static_cast<rt::LONG>(arg(args, 1).is_null() ? 0 : arg(args, 1).as_int());
        return Reply{{rt::Value::from_int(get_pk_approval(conn, clipped_arg(args, 0), sys))}};
    });
}

}  // namespace suite::dbproc
