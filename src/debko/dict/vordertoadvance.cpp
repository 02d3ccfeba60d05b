// vordertoadvance.cpp: declaration of the order view of advances (see vordertoadvance.h).
#include "debko/dict/vordertoadvance.h"

namespace debko {

// Gives one row per PSTRANSHDR header, with the bill-to customer's name looked up through a left
// join, so an order whose CustBillTo matches no customer still appears, with a null name. The
// select has no condition on the kind of document; TransCode is carried along for readers to
// narrow by.
const af::TableDef& VORDERTOADVANCE_def() {
    using R = VORDERTOADVANCE_Record;
    // A function-local static is built on the first call, so it exists whichever source file's
    // initializers run first.
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VORDERTOADVANCE", "vOTA");
        d.AF_DATE(TRDate)
            .AF_FIELD(EntityID)
            .AF_FIELD(TrNo)
            .AF_FIELD(TRManualref)
            .AF_FIELD(CustBillTo)
            .AF_FIELD(CustBillToName)
            .AF_FIELD(TransCode)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(ProjectID)
            .key("PK_OrderNo", {"TrNo"}, af::kPrimary)
            .view(
                "SELECT o.TrDate AS TRDate, o.EntityID AS EntityID, o.TrNo AS TrNo, o.TrManualRef AS "
                "TRManualref, "
                "o.CustBillTo AS CustBillTo, c.CustName AS CustBillToName, o.TransCode AS TransCode, "
                "o.CurrencyID AS CurrencyID, o.ProjectID AS ProjectID FROM DBA.PSTRANSHDR o "
                "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = o.CustBillTo");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_orders(VORDERTOADVANCE_def());
}  // namespace

}  // namespace debko
