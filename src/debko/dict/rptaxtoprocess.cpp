// rptaxtoprocess.cpp: declaration of the tax runs' work table (see rptaxtoprocess.h).
#include "debko/dict/rptaxtoprocess.h"

namespace debko {

// Builds the work table's description once, on the first call, and hands every caller a reference
// to that same object, which the registration at the end of the file triggers at program start.
const af::TableDef& RPTAXTOPROCESS_def() {
    using R = RPTAXTOPROCESS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTAXTOPROCESS", "RPT2");
        // SessionID and TrNo together are unique: a document appears once in a run, but runs 7 and
        // 8 may both hold it.
        d.AF_FIELD(SessionID)
            .AF_FIELD(TrNo)
            .AF_FIELD(CustID)
            .AF_FIELD(CustTaxTo)
            .AF_FIELD(Taxable)
            .AF_FIELD(Tax)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(XRPeriodTax)
            .AF_FIELD(Selected)
            .key("RPTaxtoProcess", {"SessionID", "TrNo"}, af::kPrimary | af::kUnique)
            .key("Session_", {"SessionID"})
            // The run lists' sort orders.
            .key("KEY_CustTaxTo", {"SessionID", "CustTaxTo"})
            .key("KEY_TrNo", {"TrNo"})
            .sql_name("RPTaxToProcess");
        return d;
    }();
    return def;
}

namespace {
// Calling the function here builds the definition before it is registered, whatever order the
// source files' statics are initialised in.
const af::Register r_runs(RPTAXTOPROCESS_def());
}  // namespace

}  // namespace debko
