// RP_DelTaxAdj.cpp: DBA.RP_DelTaxAdj(number, flag) removes the tax
// adjustments made for a sales return: the credit (34) and debit (13)
// adjustments whose TrManualRef is the return's number and whose Remarks read
// "*TaxAdj*". It answers (LongResult, TextResult): 34 and the number of a
// credit adjustment that is posted or allocated; else 13 and the number of a
// debit adjustment that is posted or allocated (removing an allocated one
// would leave its allocations behind); else 0 once all of them are gone with
// their side rows and the document's TaxAdjCreated is 0, in the caller's one
// transaction, so that a form cancelled afterwards leaves no flag without
// adjustments. Every value reaches the database bound.
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

struct Adjustment {
    std::string site, trno;
    rt::LONG sys = 0;
    int code = 0;
    bool held = false;  // posted or allocated
};

std::vector<Adjustment> adjustments_of(db::Connection& conn, const std::string& trno) {
    auto st = conn.prepare(
        "SELECT h.SiteID, h.Sys, h.TrNo, h.TransCode, CASE WHEN h.Posted = 1 OR EXISTS (SELECT 1 FROM "
        "DBA.RPPMTALLOCATION p WHERE p.TrNo = h.TrNo OR (p.SchSiteID = h.SiteID AND p.SchSys = h.Sys)) THEN "
        "1 "
        "ELSE 0 END FROM DBA.RPTRANSHDR h WHERE h.TransCode IN (34, 13) AND h.TrManualRef = ? AND h.Remarks "
        "= "
        "'*TaxAdj*' ORDER BY h.SiteID, h.Sys");
    st->bind(1, text(trno));
    std::vector<Adjustment> found;
    while (st->step()) {
        Adjustment a;
        a.site = st->column_as(0, rt::Value::Kind::Text).as_text();
        a.sys = static_cast<rt::LONG>(st->column_as(1, rt::Value::Kind::Int).as_int());
        a.trno = rt::clip(st->column_as(2, rt::Value::Kind::Text).as_text());
        a.code = static_cast<int>(st->column_as(3, rt::Value::Kind::Int).as_int());
        a.held = st->column_as(4, rt::Value::Kind::Int).as_int() == 1;
        found.push_back(std::move(a));
    }
    return found;
}

Reply delete_tax_adjustments(db::Connection& conn, std::span<const rt::Value> args) {
    const rt::Value& no = arg(args, 0);
    std::string trno = no.is_null() ? std::string() : std::string(rt::clip(no.as_text()));
    std::vector<Adjustment> found = adjustments_of(conn, trno);
    for (int code : {34, 13})
        for (const Adjustment& a : found)
            if (a.code == code && a.held) return Reply{{rt::Value::from_int(code), text(a.trno)}};
    for (const Adjustment& a : found) {
        rt::Value site = text(a.site), sys = rt::Value::from_int(a.sys);
        for (const char* table : {"RPTRANSDTL", "RPPMTSCH", "RPTRCCDTL", "RPTRHDRAPPROVAL"})
            conn.execute(std::string("DELETE FROM DBA.") + table + " WHERE SiteID = ? AND Sys = ?",
                         {site, sys});
        conn.execute("DELETE FROM DBA.QZADDITIONALREMARKS WHERE SiteID = ? AND Sys = ? AND App = 'RP'",
                     {site, sys});
        conn.execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {site, sys});
    }
    conn.execute("UPDATE DBA.RPTRANSHDR SET TaxAdjCreated = 0 WHERE TrNo = ? AND TransCode NOT IN (34, 13)",
                 {text(trno)});
    return Reply{{rt::Value::from_int(0), text("")}};
}

}  // namespace

void register_RP_DelTaxAdj() {
    define("RP_DelTaxAdj", delete_tax_adjustments);
}

}  // namespace suite::dbproc
