// collection_views.cpp: declarations of the collection history rows and the two
// views of collection lines (see collection_views.h).
#include "debko/dict/collection_views.h"

#include <string>

#include "debko/dict/arcollection.h"
#include "debko/dict/arcollectiondtl.h"
#include "debko/dict/open_invoices.h"

namespace debko {

namespace {

// The index is the code stored in CollStatus, so the order of the texts is fixed; 0 is a blank
// placeholder that the views' CASE never reaches. "To Collect" is 10 characters and with its
// terminator just fills CSTRING<11> in VCOLLECTHISTORY_Record: a longer text needs a wider field
// there.
const char* const kCollTexts[] = {"", "To Submit", "To Collect"};
// Indexed by ResultStatus, where 0 is a real code. The longest text, "Rejected Submission", has 19
// characters and just fills CSTRING<20> in VCOLLECTHISTORY_Record. A text added here also needs
// the upper bound 5 raised in both views and in result_status_text.
const char* const kResultTexts[] = {"Open", "Rejected Submission", "Collection Receipt",
                                    "Paid", "Partial Paid",        "Unpaid"};

// Builds the CASE from the same arrays the C++ lookups use, so SQL and program show the same
// words. For d.CollStatus with 1 and 2 it gives CASE d.CollStatus WHEN 1 THEN 'To Submit' WHEN 2
// THEN 'To Collect' ELSE '' END. Both bounds are inclusive, and the texts go in unescaped, so none
// may hold an apostrophe.
std::string case_of(const std::string& column, const char* const* texts, int first, int last) {
    std::string s = "CASE " + column;
    for (int i = first; i <= last; ++i) s += " WHEN " + std::to_string(i) + " THEN '" + texts[i] + "'";
    // A null code or one outside the range gives a blank text, not a null.
    return s + " ELSE '' END";
}

// The invoice is found by number alone and by an inner join, so a line whose number has no
// RPTRANSHDR row is left out. The collector is outer-joined: a line without one stays, with Name_
// null.
std::string history_sql() {
    return "SELECT d.SiteID AS siteId, d.Sys AS sys, d.InvoiceNo AS invoiceNo, d.SchNo AS SchNo, "
           "r.CollectionDate AS CollectionDate, d.ReceiptNo AS ReceiptNo, d.Remarks AS Remarks, "
           "d.ReturnDate AS ReturnDate, c.Name_ AS Name_, " +
           case_of("d.CollStatus", kCollTexts, 1, 2) + " AS CollStatusDesc, " +
           case_of("d.ResultStatus", kResultTexts, 0, 5) +
           " AS ResultStatusDesc, h.SiteID AS SCHSITEID, h.Sys AS SCHSYS "
           "FROM DBA.ARCollectionDtl d "
           "JOIN DBA.ARCollection r ON r.SiteID = d.SiteID AND r.Sys = d.Sys "
           "JOIN DBA.RPTRANSHDR h ON h.TrNo = d.InvoiceNo "
           "LEFT JOIN DBA.ARCOLLECTOR c ON c.CollectorID = d.CollectorID";
}

// The instalment's figure from the open invoices, none when it is not one.
std::string open_figure(const std::string& column) {
    // The subselect refers to d, so it works only inside a statement that gives ARCollectionDtl
    // that alias. LIMIT 1 keeps it to a single value and the ORDER BY makes the pick repeatable.
    return "(SELECT v." + column +
           " FROM DBA.vInvoiceToPay v WHERE v.TRNo = d.InvoiceNo AND v.No_ = d.SchNo ORDER BY v.SiteID, v.Sys "
           "LIMIT 1)";
}

// The lines alone in FROM, the invoice's figures read per line: a list that
// outer-joins this view then reads just its own lines through the key (a
// joined view on the outer side would be built whole first).
std::string lines_sql() {
    // As nothing is joined in the outer FROM, there is exactly one row per collection line: an
    // invoice number that is not found leaves the figures null but keeps the line, unlike in
    // history_sql.
    return "SELECT d.SiteID AS siteId, d.Sys AS sys, d.InvoiceNo AS InvoiceNo, d.SchNo AS SchNo, "
           "(SELECT h.CurrencyID FROM DBA.RPTRANSHDR h WHERE h.TrNo = d.InvoiceNo "
           "ORDER BY h.SiteID, h.Sys LIMIT 1) AS CurrencyID, "
           "(SELECT s.Amount FROM DBA.RPTRANSHDR h JOIN DBA.RPPMTSCH s ON s.SiteID = h.SiteID AND "
           "s.Sys = h.Sys AND s.No_ = d.SchNo WHERE h.TrNo = d.InvoiceNo ORDER BY h.SiteID, h.Sys LIMIT 1) "
           "AS Amount, " + open_figure("Discrepancy") + " AS Discrepancy, " + open_figure("UnapprovePayment") +
           " AS UnapprovePayment, " +
           case_of("d.ResultStatus", kResultTexts, 0, 5) + " AS ResultStatusDesc, " +
           case_of("d.CollStatus", kCollTexts, 1, 2) +
           " AS CollStatusDesc "
           "FROM DBA.ARCollectionDtl d";
}

}  // namespace

// The range is checked before the array is read; 0, 3 or a negative code gives "", as in the
// views.
const char* coll_status_text(long code) {
    return code >= 1 && code <= 2 ? kCollTexts[code] : "";
}

// Code 0 gives "Open" here, while coll_status_text(0) is blank.
const char* result_status_text(long code) {
    return code >= 0 && code <= 5 ? kResultTexts[code] : "";
}

const af::TableDef& ARCOLLECTIONDTLHISTORY_def() {
    using R = ARCOLLECTIONDTLHISTORY_Record;
    // Built once, on the first call, so the definition is ready even when that call comes from a
    // static initialiser such as the registrations below.
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCOLLECTIONDTLHISTORY", "ARCDH");
        // The first four key columns name the collection line, the last two the payment line, so
        // an instalment paid in parts can have several rows. Invoice_ finds an instalment's
        // payments across runs.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(InvoiceNo)
            .AF_FIELD(SchNo)
            .AF_FIELD(Status)
            .AF_FIELD(CATRNo)
            .AF_FIELD(CADetSys)
            .key("PK", {"SiteID", "Sys", "InvoiceNo", "SchNo", "CATRNo", "CADetSys"}, af::kPrimary)
            .key("Invoice_", {"InvoiceNo", "SchNo"})
            .sql_name("ARCollectionDtlHistory");
        return d;
    }();
    return def;
}

const af::TableDef& VARCOLLECTIONDTL_def() {
    using R = VARCOLLECTIONDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARCOLLECTIONDTL", "vAR6");
        d.AF_FIELD(siteId)
            .AF_FIELD(sys)
            .AF_FIELD(InvoiceNo)
            .AF_FIELD(SchNo)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Amount)
            .AF_FIELD(Discrepancy)
            .AF_FIELD(UnapprovePayment)
            .AF_FIELD(ResultStatusDesc)
            .AF_FIELD(CollStatusDesc)
            // One row per line, so a list of lines joins it one to one.
            .key("Site_", {"siteId", "sys", "InvoiceNo", "SchNo"}, af::kPrimary)
            .view(lines_sql())
            .sql_name("vARCollectionDtl");
        return d;
    }();
    return def;
}

const af::TableDef& VCOLLECTHISTORY_def() {
    using R = VCOLLECTHISTORY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VCOLLECTHISTORY", "vCo");
        // The record holds both dates as plain LONGs; AF_DATE is what declares them as dates.
        d.AF_FIELD(siteId)
            .AF_FIELD(sys)
            .AF_FIELD(invoiceNo)
            .AF_FIELD(SchNo)
            .AF_DATE(CollectionDate)
            .AF_FIELD(ReceiptNo)
            .AF_FIELD(Remarks)
            .AF_DATE(ReturnDate)
            .AF_FIELD(Name_)
            .AF_FIELD(CollStatusDesc)
            .AF_FIELD(ResultStatusDesc)
            .AF_FIELD(SCHSITEID)
            .AF_FIELD(SCHSYS)
            .key("PK", {"siteId", "sys", "invoiceNo", "SchNo"}, af::kPrimary)
            .view(history_sql())
            .sql_name("vCollectHistory");
        return d;
    }();
    return def;
}

const af::TableDef& VARCOLLECTIONCHECKCUSTID_def() {
    using R = VARCOLLECTIONCHECKCUSTID_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARCOLLECTIONCHECKCUSTID", "vACC");
        // DISTINCT is what makes the primary key hold: three invoices of one customer in a run
        // give one row.
        d.AF_FIELD(CustID)
            .AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .key("PK", {"SiteID", "Sys", "CustID"}, af::kPrimary)
            .view(
                "SELECT DISTINCT h.CustID AS CustID, d.SiteID AS SiteID, d.Sys AS Sys FROM "
                "DBA.ARCollectionDtl d "
                "JOIN DBA.RPTRANSHDR h ON h.TrNo = d.InvoiceNo")
            .sql_name("vARCollectionCheckCustID");
        return d;
    }();
    return def;
}

namespace {
// The views read the runs and their lines: those are made first.
const af::Register r_runs(ARCOLLECTION_def());
// Objects in one source file are initialised from top to bottom, so moving these lines changes the
// order of registration.
const af::Register r_lines(ARCOLLECTIONDTL_def());
const af::Register r_history(ARCOLLECTIONDTLHISTORY_def());
// Has to precede r_lines_view, whose SQL selects from vInvoiceToPay.
const af::Register r_open_invoices(VINVOICETOPAY_def());
const af::Register r_lines_view(VARCOLLECTIONDTL_def());
const af::Register r_history_view(VCOLLECTHISTORY_def());
const af::Register r_customers_view(VARCOLLECTIONCHECKCUSTID_def());
}  // namespace

}  // namespace debko
