// RPTaxToProcess.cpp: DBA.RPTaxToProcess(session, site from, site to, entity
// from, entity to, invoice from, invoice to, type, period, tax-to customer
// from, tax-to customer to) fills the tax process's session with the
// approved sales invoices of the period in the ranges that still wait for a
// tax invoice number. The type is "Standard No" (1) only.
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_numbering.h"

namespace suite::dbproc {

void register_RPTaxToProcess() {
    define("RPTaxToProcess", [](db::Connection& conn, std::span<const rt::Value> args) {
        std::vector<rt::Value> p{rt::Value::from_int(tax::number_arg(args, 0))};
        for (size_t i : {1, 2, 3, 4, 5, 6}) p.push_back(rt::Value::from_text(tax::text_arg(args, i)));
        p.push_back(rt::Value::from_int(tax::number_arg(args, 8)));
        p.push_back(rt::Value::from_text(tax::text_arg(args, 9)));
        p.push_back(rt::Value::from_text(tax::text_arg(args, 10)));
        conn.execute(
            std::string("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, CustID, CustTaxTo, Taxable, Tax, "
                        "CurrencyID, TaxCalc, XRPeriodTax, Selected) SELECT ?, h.TrNo, h.CustID, "
                        "h.CustTaxto, h.Taxable, h.Tax, h.CurrencyID, h.TaxCalc, h.XRPeriodTax, 0 FROM "
                        "DBA.RPTRANSHDR h WHERE h.SiteID >= ? AND h.SiteID <= ? AND h.EntityID >= ? AND "
                        "h.EntityID <= ? AND h.TrNo >= ? AND h.TrNo <= ? AND h.PeriodID = ? AND "
                        "h.CustTaxto >= ? AND h.CustTaxto <= ? AND ") +
                tax::kQualifies,
            p);
        return Reply{};
    });
}

}  // namespace suite::dbproc
