// vrpinvoice2return.cpp: declaration of the view of returnable invoices (see
// vrpinvoice2return.h).
#include "debko/dict/vrpinvoice2return.h"

namespace debko {

// Selects AR headers that are both approved and not void, straight from RPTRANSHDR without a join,
// and offers them by document, number or customer. A header with Approved 1 and Void_ 0 appears;
// with Void_ 1 it drops out. A null in either column also drops it, because the comparison is then
// not true. Transcode is not filtered, so other kinds than invoices come through.
const af::TableDef& VRPINVOICE2RETURN_def() {
    using R = VRPINVOICE2RETURN_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VRPINVOICE2RETURN", "VRP2");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TRNo)
            .AF_FIELD(EntityID)
            .AF_DATE(TRDate)
            .AF_FIELD(Transcode)
            .AF_FIELD(CustID)
            .AF_FIELD(CustTaxTo)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(NetAmt)
            .AF_FIELD(XRPeriodTax)
            .AF_FIELD(TaxCalc)
            .key("PK", {"SiteID", "Sys"}, af::kUnique | af::kPrimary)
            .key("TRNo_", {"TRNo"})
            .key("FK_CustID", {"CustID"})
            .view(
                "SELECT h.SiteID AS SiteID, h.Sys AS Sys, h.TrNo AS TRNo, h.EntityID AS EntityID, "
                "h.TrDate AS TRDate, h.TransCode AS Transcode, h.CustID AS CustID, h.CustTaxto AS CustTaxTo, "
                "h.CurrencyID AS CurrencyID, h.NetAmt AS NetAmt, h.XRPeriodTax AS XRPeriodTax, "
                "h.TaxCalc AS TaxCalc FROM DBA.RPTRANSHDR h WHERE h.Approved <> 0 AND h.Void_ = 0");
        return d;
    }();
    return def;
}

namespace {
// Holding the returned reference is sound because the static lives until program end.
const af::Register r_vrp2(VRPINVOICE2RETURN_def());
}  // namespace

}  // namespace debko
