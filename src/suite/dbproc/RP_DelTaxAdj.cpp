// RP_DelTaxAdj.cpp: DBA.RP_DelTaxAdj(trno, mode) removes the tax adjustment
// of an invoice: its credit and debit adjustments ("*TaxAdj*", made from the
// invoice) with their lines, schedules and approver rows, in one transaction.
// Answers (34, number) while such a credit note is posted or allocated and
// (13, number) while such a debit note is posted or allocated, and removes
// nothing then; (0, "") once removed. Mode 1 removes; any other mode only checks.
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

constexpr const char* kAdjustments =
    "FROM DBA.RPTRANSHDR a WHERE a.FromInvoiceNo = ? AND a.Remarks = '*TaxAdj*' AND a.Void_ = 0";

// The first adjustment of a kind that is posted or allocated: a credit note
// allocates as the paying document, a debit note is allocated through its schedule.
std::string held(db::Connection& conn, const std::string& trno, int kind) {
    std::string sql =
        std::string("SELECT a.TrNo ") + kAdjustments + " AND a.TransCode = ? AND (a.Posted = 1 OR " +
        (kind == 34 ? "EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p WHERE p.TrNo = a.TrNo)"
                    : "EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p WHERE p.SchSiteID = a.SiteID AND "
                      "p.SchSys = a.Sys)") +
        ") ORDER BY a.TrNo";
    auto v = conn.query_value(sql, {rt::Value::from_text(trno), rt::Value::from_int(kind)});
    return v && !v->is_null() ? std::string(rt::clip(v->as_text())) : std::string();
}

}  // namespace

void register_RP_DelTaxAdj() {
    define("RP_DelTaxAdj", [](db::Connection& conn, std::span<const rt::Value> args) {
        std::string trno = clipped_arg(args, 0);
        int mode = arg(args, 1).is_null() ? 0 : static_cast<int>(arg(args, 1).as_int());
        for (int kind : {34, 13}) {
            std::string no = held(conn, trno, kind);
            if (!no.empty()) return Reply{{rt::Value::from_int(kind), rt::Value::from_text(no)}};
        }
        if (mode == 1 && !trno.empty()) {
            db::Transaction tx(conn);
            rt::Value t = rt::Value::from_text(trno);
            std::string docs =
                std::string("SELECT a.SiteID, a.Sys ") + kAdjustments + " AND a.TransCode IN (13, 34)";
            for (const char* table : {"RPPMTSCH", "RPTRHDRAPPROVAL", "RPTRANSDTL"})
                conn.execute(std::string("DELETE FROM DBA.") + table + " WHERE EXISTS (SELECT 1 FROM (" +
                                 docs + ") d WHERE d.SiteID = DBA." + table + ".SiteID AND d.Sys = DBA." +
                                 table + ".Sys)",
                             {t});
            conn.execute(
                std::string("DELETE FROM DBA.RPTRANSHDR WHERE TransCode IN (13, 34) AND FromInvoiceNo = ? "
                            "AND Remarks = '*TaxAdj*' AND Void_ = 0"),
                {t});
            tx.commit();
        }
        return Reply{{rt::Value::from_int(0), rt::Value::from_text("")}};
    });
}

}  // namespace suite::dbproc
