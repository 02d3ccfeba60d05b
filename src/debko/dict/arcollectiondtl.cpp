// arcollectiondtl.cpp: declaration of the collection-run lines (see arcollectiondtl.h).
#include "debko/dict/arcollectiondtl.h"

namespace debko {

// Builds the description of the collection-run lines on the first call and returns the same object
// from then on. The registration object at the end makes that call during static initialization,
// unless other startup code has asked for the table earlier.
const af::TableDef& ARCOLLECTIONDTL_def() {
    using R = ARCOLLECTIONDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCOLLECTIONDTL", "ARC14");
        // SiteID and Sys lead the primary key, so the same schedule row may stand on two runs, but
        // only once within each of them.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(InvoiceNo)
            .AF_FIELD(SchNo)
            .AF_FIELD(CollStatus)
            .AF_FIELD(ResultStatus)
            .AF_FIELD(ReceiptNo)
            .AF_FIELD(ReceivedBy)
            .AF_FIELD(Remarks)
            .AF_DATE(ReturnDate)
            .AF_FIELD(CollectorID)
            .AF_FIELD(Type_)
            .AF_FIELD(ListID)
            .AF_FIELD(ChkNo)
            .AF_FIELD(BankID)
            .AF_FIELD(BankIDAcc)
            .AF_DATE(Date_Effective)
            .AF_FIELD(Amount)
            .AF_FIELD(PaymentNo)
            .AF_FIELD(Selected)
            .AF_FIELD(EntryTime)
            .key("PK", {"SiteID", "Sys", "InvoiceNo", "SchNo"}, af::kPrimary)
            .key("Site_", {"SiteID", "Sys"})
            // The pickers ask whether an invoice has a line held on a sheet.
            .key("KEY_InvoiceSelected", {"InvoiceNo", "Selected"})
            .sql_name("ARCollectionDtl");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_line(ARCOLLECTIONDTL_def());
}  // namespace

}  // namespace debko
