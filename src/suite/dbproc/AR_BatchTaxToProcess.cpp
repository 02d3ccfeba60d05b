// AR_BatchTaxToProcess.cpp: DBA.AR_BatchTaxToProcess(run, site, entity, from
// date, to date, tax-to customer, currency) puts into the batch run the
// tax-to customer's approved sales invoices of the site, entity, dates and
// currency that still wait for a tax invoice number, unticked, and answers
// how many it put.
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_numbering.h"

namespace suite::dbproc {

void register_AR_BatchTaxToProcess() {
    define("AR_BatchTaxToProcess", [](db::Connection& conn, std::span<const rt::Value> args) {
        rt::LONG from = tax::date_arg(args, 3), to = tax::date_arg(args, 4);
        int64_t n = conn.execute(
            std::string(
                "INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, CustID, CustTaxTo, Taxable, Tax, "
                "CurrencyID, TaxCalc, XRPeriodTax, Selected) SELECT ?, h.TrNo, h.CustID, h.CustTaxto, "
                "h.Taxable, h.Tax, h.CurrencyID, h.TaxCalc, h.XRPeriodTax, 0 FROM DBA.RPTRANSHDR h WHERE "
                "h.SiteID = ? AND h.EntityID = ? AND h.TrDate >= ? AND h.TrDate <= ? AND h.CustTaxto = ? "
                "AND h.CurrencyID = ? AND h.TrNo <> '0' AND NOT EXISTS (SELECT 1 FROM DBA.RPTAXTOPROCESS "
                "r WHERE r.SessionID = ? AND r.TrNo = h.TrNo) AND ") +
                tax::kQualifies,
            {rt::Value::from_int(tax::number_arg(args, 0)), rt::Value::from_text(tax::text_arg(args, 1)),
             rt::Value::from_text(tax::text_arg(args, 2)), rt::Value::from_date(from),
             rt::Value::from_date(to), rt::Value::from_text(tax::text_arg(args, 5)),
             rt::Value::from_text(tax::text_arg(args, 6)), rt::Value::from_int(tax::number_arg(args, 0))});
        return Reply{{rt::Value::from_int(n)}};
    });
}

}  // namespace suite::dbproc
