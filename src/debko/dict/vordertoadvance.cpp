// vordertoadvance.cpp: declaration of the orders open to advances (see vordertoadvance.h).
#include "debko/dict/vordertoadvance.h"

namespace debko {

const af::TableDef& VORDERTOADVANCE_def() {
    using R = VORDERTOADVANCE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VORDERTOADVANCE", "vOTA");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TRDate)
            .AF_FIELD(EntityID)
            .AF_FIELD(TrNo)
            .AF_FIELD(TRManualref)
            .AF_FIELD(CustBillTo)
            .AF_FIELD(CustBillToName)
            .AF_FIELD(TransCode)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(ProjectID)
            .key("PK", {"SiteID", "Sys"}, af::kPrimary)
            .key("PK_OrderNo", {"TrNo"})
            .view(
                "SELECT h.SiteID AS SiteID, h.Sys AS Sys, h.TrDate AS TRDate, h.EntityID AS EntityID, "
                "h.TrNo AS TrNo, h.TrManualRef AS TRManualref, h.CustBillTo AS CustBillTo, "
                "c.CustName AS CustBillToName, h.TransCode AS TransCode, h.CurrencyID AS CurrencyID, "
                "h.ProjectID AS ProjectID FROM DBA.PSTRANSHDR h LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = "
                "h.CustBillTo WHERE h.TransCode IN (52, 54) AND COALESCE(h.Void_, 0) = 0");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_orders(VORDERTOADVANCE_def());
}  // namespace

}  // namespace debko
