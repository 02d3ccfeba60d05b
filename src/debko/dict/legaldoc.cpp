// legaldoc.cpp: declarations of the legal-document code tables (see legaldoc.h).
#include "debko/dict/legaldoc.h"

namespace debko {

// Describes three tables to the framework, binding record fields to columns and naming the keys.
// Each definition is a function-local static, built on the first call and returned by reference
// afterwards, so the registrations at the end of the file and later callers share one object.
const af::TableDef& LS_DOCSTATUS_def() {
    using R = LS_DOCSTATUS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("LS_DOCSTATUS", "LSD");
        d.AF_FIELD(StatusID)
            .AF_FIELD(StatusDesc)
            .key("LS_DocStatus", {"StatusID"}, af::kPrimary)
            .sql_name("LS_DocStatus");
        return d;
    }();
    return def;
}

const af::TableDef& LS_LEGALDOCTYPE_def() {
    using R = LS_LEGALDOCTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("LS_LEGALDOCTYPE", "LS2");
        d.AF_FIELD(TypeID)
            .AF_FIELD(TypeDesc)
            .key("LS_LegalDocType", {"TypeID"}, af::kPrimary)
            .sql_name("LS_LegalDocType");
        return d;
    }();
    return def;
}

// Sys alone identifies a row. The document key takes FLSiteID and FLSys together, because the
// originating AR document is named by that pair and not by FLSys alone.
const af::TableDef& LS_LEGALDOCS_def() {
    using R = LS_LEGALDOCS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("LS_LEGALDOCS", "LSL");
        d.AF_FIELD(Sys)
            .AF_FIELD(DocNo)
            .AF_FIELD(TypeID)
            .AF_FIELD(CustID)
            .AF_FIELD(FLSiteID)
            .AF_FIELD(FLSys)
            .key("PK", {"Sys"}, af::kPrimary)
            .key("KEY_FromDocument", {"FLSiteID", "FLSys"})
            .key("KEY_Customer", {"CustID"})
            .sql_name("LS_LegalDocs");
        return d;
    }();
    return def;
}

namespace {
// These initialisers run at program start and call the functions above, which builds the
// definitions at that point.
const af::Register r_docs(LS_LEGALDOCS_def());
const af::Register r_status(LS_DOCSTATUS_def());
const af::Register r_type(LS_LEGALDOCTYPE_def());
}  // namespace

}  // namespace debko
