// rptrtype.cpp: declarations of the transaction types, their users and their
// counters (see rptrtype.h).
#include "debko/dict/rptrtype.h"

namespace debko {

// What refers to a type decides whether it can be deleted: one document header with its TrType
// refuses the delete, while its user and counter rows are removed along with it. A type used by a
// single invoice therefore stays with its logins and counters, and an unused one goes together
// with both.
const af::TableDef& RPTRTYPE_def() {
    using R = RPTRTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRTYPE", "RPT1");
        d.AF_FIELD(TrType)
            .AF_FIELD(SiteID)
            .AF_FIELD(Description)
            .AF_FIELD(Numbering)
            .AF_FIELD(TransCode)
            .AF_FIELD(DC)
            .AF_FIELD(RP_)
            .AF_FIELD(AppSetID)
            .AF_FIELD(System_)
            .AF_FIELD(XRType)
            .AF_FIELD(XRTypeTax)
            .AF_FIELD(UseOrder)
            .AF_FIELD(CL)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(UseProject)
            .AF_FIELD(EntityID)
            .key("PK", {"TrType"}, af::kPrimary)
            .key("Code", {"TransCode"})
            .key("FK_EntityID", {"EntityID"})
            .key("KEY_Description", {"Description"})
            .key("KEY_AppSetID", {"AppSetID"})
            .key("KEY_System", {"System_"})
            .restrict_delete("RPTRANSHDR", {"TrType"},
                             {"document uses", "documents use", "this transaction type"})
            // Who may use the type and its counters mean nothing without it.
            .cascade_delete("RPTRTYPEUSERS", {"TrType"})
            .cascade_delete("RPNUMBERING", {"TrType"});
        return d;
    }();
    return def;
}

// The key over both columns admits a login once per type but under as many types as needed.
const af::TableDef& RPTRTYPEUSERS_def() {
    using R = RPTRTYPEUSERS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRTYPEUSERS", "RPU");
        d.AF_FIELD(TrType)
            .AF_FIELD(LoginID)
            .key("PK", {"TrType", "LoginID"}, af::kPrimary)
            .key("TRTYPE_", {"TrType"});
        return d;
    }();
    return def;
}

// NextNo runs separately for each pair of TrType and SeqSet: a type numbered by month has one row
// for "1708" and another for "1709", and advancing one leaves the other alone.
const af::TableDef& RPNUMBERING_def() {
    using R = RPNUMBERING_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPNUMBERING", "RPN");
        d.AF_FIELD(TrType).AF_FIELD(SeqSet).AF_FIELD(NextNo).key("PK", {"TrType", "SeqSet"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// These objects are initialized in this order at program start, and each calls its function, so
// the declaration exists by then.
const af::Register r_type(RPTRTYPE_def());
const af::Register r_type_users(RPTRTYPEUSERS_def());
const af::Register r_numbering(RPNUMBERING_def());
}  // namespace

}  // namespace debko
