// RP_CheckTaxNumberChange.cpp: DBA.RP_CheckTaxNumberChange(site, sys, entity,
// taxno) tells whether an invoice's tax invoice number may change to taxno:
// the number of sales returns made from the invoice and tax adjustments of
// it (they name it in TrManualRef)
// while taxno differs from its stored number (they carry the stored one),
// 0 otherwise. Reads only.
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_RP_CheckTaxNumberChange() {
    define("RP_CheckTaxNumberChange", [](db::Connection& conn, std::span<const rt::Value> args) {
        rt::LONG sys = arg(args, 1).is_null() ? 0 : static_cast<rt::LONG>(arg(args, 1).as_int());
        auto v = conn.query_value(
            "SELECT COUNT(*) FROM DBA.RPTRANSHDR h JOIN DBA.RPTRANSHDR d ON d.Void_ = 0 AND ((d.TransCode = 4 "
            "AND d.FromInvoiceNo = h.TrNo) OR (d.TransCode IN (13, 34) AND d.Remarks = '*TaxAdj*' AND "
            "d.TrManualRef = h.TrNo)) WHERE h.SiteID = ? AND h.Sys = ? AND COALESCE(h.TaxInvoiceNo, '') <> ?",
            {rt::Value::from_text(clipped_arg(args, 0)), rt::Value::from_int(sys),
             rt::Value::from_text(clipped_arg(args, 3))});
        return Reply{{rt::Value::from_int(v && !v->is_null() ? v->as_int() : 0)}};
    });
}

}  // namespace suite::dbproc
