// arglgroup.cpp: declarations of the GL integration groups and their accounts
// (see arglgroup.h).
#include "debko/dict/arglgroup.h"

namespace debko {

// Describes the posting groups and, in a second table, the accounts each group uses in each
// entity. A detail row points to its group through the foreign key on ID. Both descriptions are
// built on first use and registered during static initialization.
const af::TableDef& ARGLGROUP_def() {
    using R = ARGLGROUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARGLGROUP", "ARG");
        d.AF_FIELD(ID)
            .AF_FIELD(Description)
            .key("KEY1", {"ID"}, af::kPrimary)
            .key("KEY_Description", {"Description"});
        return d;
    }();
    return def;
}

const af::TableDef& ARGLGROUPDTL_def() {
    using R = ARGLGROUPDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARGLGROUPDTL", "ARG22");
        // A group used by two entities has two rows here with the same ID, each with its own set
        // of accounts.
        d.AF_FIELD(ID)
            .AF_FIELD(EntityID)
            .AF_FIELD(AR_Acc)
            .AF_FIELD(AR_TEMPACC)
            .AF_FIELD(AR_ADVANCE)
            .AF_FIELD(AR_DEFERREDPMT)
            .AF_FIELD(Sales_Acc)
            .AF_FIELD(SALES_TEMPACC)
            .AF_FIELD(SalesReturn_Acc)
            .AF_FIELD(SALESRETURN_TEMPACC)
            .AF_FIELD(VAT)
            .AF_FIELD(AP_PMTSUSPACC)
            .AF_FIELD(ITEMDISC_ACC)
            .AF_FIELD(INVOICEDISC_ACC)
            .AF_FIELD(ITEMDISC_TEMPACC)
            .AF_FIELD(INVOICEDISC_TEMPACC)
            .AF_FIELD(AP_UNREALIZED)
            .AF_FIELD(AR_REALIZED)
            .AF_FIELD(CUSTOMERDIFFACC)
            .key("KEY1", {"ID", "EntityID"}, af::kPrimary)
            // No cascade: a group still in use keeps its rows and cannot go.
            .references("FK_ARGLGROUPDTL_REF_ARGLGROUP", {"ID"}, "ARGLGROUP", {"ID"});
        return d;
    }();
    return def;
}

namespace {
// Objects in one source file are constructed in the order they are written, so the group table is
// registered before the detail table that refers to it.
const af::Register r_group(ARGLGROUP_def());
const af::Register r_group_dtl(ARGLGROUPDTL_def());
}  // namespace

}  // namespace debko
