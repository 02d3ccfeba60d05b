// varcollectiondtladd.cpp: declaration of the collectable-instalment view
// (see varcollectiondtladd.h). Each invoice is one instalment due on its date.
#include "debko/dict/varcollectiondtladd.h"

namespace debko {

const af::TableDef& VARCOLLECTIONDTLADD_def() {
    using R = VARCOLLECTIONDTLADD_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARCOLLECTIONDTLADD", "vARCA");
        d.AF_FIELD(CustID)
            .AF_FIELD(EntityID)
            .AF_FIELD(siteid)
            .AF_DATE(duedate)
            .AF_FIELD(TrNo)
            .AF_FIELD(No_)
            .AF_FIELD(CollectorName)
            .key("PK", {"TrNo", "No_"}, af::kPrimary)
            .view(
                "SELECT h.CustID AS CustID, h.EntityID AS EntityID, h.SiteID AS siteid, h.TrDate AS duedate, "
                "h.TrNo AS TrNo, 1 AS No_, c.Name_ AS CollectorName "
                "FROM DBA.RPTRANSHDR h LEFT JOIN DBA.ARCustomer cu ON cu.CustID = h.CustID "
                "LEFT JOIN DBA.ARCOLLECTOR c ON c.CollectorID = cu.CollectorID "
                "WHERE h.TransCode = 3 AND h.Approved = 1 AND h.Void_ = 0")
            .sql_name("vARCollectionDtlAdd");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_view(VARCOLLECTIONDTLADD_def());
}  // namespace

}  // namespace debko
