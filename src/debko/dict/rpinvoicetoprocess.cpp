// rpinvoicetoprocess.cpp: declarations of the invoicing work table and the
// record of failed returns (see rpinvoicetoprocess.h).
#include "debko/dict/rpinvoicetoprocess.h"

namespace debko {

const af::TableDef& RPINVOICETOPROCESS_def() {
    using R = RPINVOICETOPROCESS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPINVOICETOPROCESS", "RPI");
        d.AF_FIELD(SessionID)
            .AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TrNo)
            .AF_FIELD(CustID)
            .AF_FIELD(CustTaxTo)
            .AF_FIELD(CustSellTo)
            .AF_FIELD(Taxable)
            .AF_FIELD(Tax)
            .AF_FIELD(NetAmt)
            .AF_FIELD(CurrentyID)
            .AF_FIELD(TOP_ID)
            .AF_FIELD(TOP_Days)
            .AF_FIELD(SalesRepID)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(ProjectID)
            .AF_FIELD(TransCode)
            .AF_FIELD(Selected)
            // One row per document and run: a second placeholder of a run is refused.
            .key("RPInvoicetoProcess", {"SessionID", "TrNo"}, af::kUnique | af::kPrimary)
            .key("Session_", {"SessionID"})
            // The run's list in shipment order, its run set when the window opens.
            .key("TrNo_", {"TrNo"})
            .sql_name("RPInvoiceToProcess");
        return d;
    }();
    return def;
}

const af::TableDef& TEMPINVRETFAIL_def() {
    using R = TEMPINVRETFAIL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TEMPINVRETFAIL", "TIRF");
        d.AF_FIELD(SessionID)
            .AF_FIELD(Modul_)
            .AF_FIELD(TrNo)
            .AF_FIELD(Reason)
            .key("PK", {"SessionID", "Modul_", "TrNo"}, af::kUnique | af::kPrimary)
            .sql_name("TempInvRetFail");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_invoicetoprocess(RPINVOICETOPROCESS_def());
const af::Register r_tempinvretfail(TEMPINVRETFAIL_def());
}  // namespace

}  // namespace debko
