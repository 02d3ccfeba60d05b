// rptrtype.cpp: declarations of the transaction types, their users and their
// counters (see rptrtype.h).
#include "debko/dict/rptrtype.h"

namespace debko {

const af::TableDef& RPTRTYPE_def() {
    using R = RPTRTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRTYPE", "RPT1");
        d.field<&R::TrType>("TrType")
            .field<&R::SiteID>("SiteID")
            .field<&R::Description>("Description")
            .field<&R::Numbering>("Numbering")
            .field<&R::TransCode>("TransCode")
            .field<&R::DC>("DC")
            .field<&R::RP_>("RP_")
            .field<&R::AppSetID>("AppSetID")
            .field<&R::System_>("System_")
            .field<&R::XRType>("XRType")
            .field<&R::XRTypeTax>("XRTypeTax")
            .field<&R::UseOrder>("UseOrder")
            .field<&R::CL>("CL")
            .field<&R::TaxCalc>("TaxCalc")
            .field<&R::UseProject>("UseProject")
            .field<&R::EntityID>("EntityID")
            .key("PK", {"TrType"}, af::kPrimary)
            .key("Code", {"TransCode"})
            .key("FK_EntityID", {"EntityID"})
            .restrict_delete("RPTRANSHDR", {"TrType"},
                             {"document uses", "documents use", "this transaction type"})
            // Who may use the type and its counters mean nothing without it.
            .cascade_delete("RPTRTYPEUSERS", {"TrType"})
            .cascade_delete("RPNUMBERING", {"TrType"});
        return d;
    }();
    return def;
}

const af::TableDef& RPTRTYPEUSERS_def() {
    using R = RPTRTYPEUSERS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRTYPEUSERS", "RPU");
        d.field<&R::TrType>("TrType")
            .field<&R::LoginID>("LoginID")
            .key("PK", {"TrType", "LoginID"}, af::kPrimary)
            .key("TRTYPE_", {"TrType"});
        return d;
    }();
    return def;
}

const af::TableDef& RPNUMBERING_def() {
    using R = RPNUMBERING_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPNUMBERING", "RPN");
        d.field<&R::TrType>("TrType").field<&R::SeqSet>("SeqSet").field<&R::NextNo>("NextNo").key(
            "PK", {"TrType", "SeqSet"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_type(RPTRTYPE_def());
const af::Register r_type_users(RPTRTYPEUSERS_def());
const af::Register r_numbering(RPNUMBERING_def());
}  // namespace

}  // namespace debko
