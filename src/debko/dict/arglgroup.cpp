// arglgroup.cpp: declarations of the GL integration groups and their accounts
// (see arglgroup.h).
#include "debko/dict/arglgroup.h"

namespace debko {

const af::TableDef& ARGLGROUP_def() {
    using R = ARGLGROUP_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARGLGROUP", "ARG");
        d.field<&R::ID>("ID").field<&R::Description>("Description").key("KEY1", {"ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& ARGLGROUPDTL_def() {
    using R = ARGLGROUPDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARGLGROUPDTL", "ARG22");
        d.field<&R::ID>("ID")
            .field<&R::EntityID>("EntityID")
            .field<&R::AR_Acc>("AR_Acc")
            .field<&R::AR_TEMPACC>("AR_TEMPACC")
            .field<&R::AR_ADVANCE>("AR_ADVANCE")
            .field<&R::AR_DEFERREDPMT>("AR_DEFERREDPMT")
            .field<&R::Sales_Acc>("Sales_Acc")
            .field<&R::SALES_TEMPACC>("SALES_TEMPACC")
            .field<&R::SalesReturn_Acc>("SalesReturn_Acc")
            .field<&R::SALESRETURN_TEMPACC>("SALESRETURN_TEMPACC")
            .field<&R::VAT>("VAT")
            .field<&R::AP_PMTSUSPACC>("AP_PMTSUSPACC")
            .field<&R::ITEMDISC_ACC>("ITEMDISC_ACC")
            .field<&R::INVOICEDISC_ACC>("INVOICEDISC_ACC")
            .field<&R::ITEMDISC_TEMPACC>("ITEMDISC_TEMPACC")
            .field<&R::INVOICEDISC_TEMPACC>("INVOICEDISC_TEMPACC")
            .field<&R::AP_UNREALIZED>("AP_UNREALIZED")
            .field<&R::AR_REALIZED>("AR_REALIZED")
            .field<&R::CUSTOMERDIFFACC>("CUSTOMERDIFFACC")
            .key("KEY1", {"ID", "EntityID"}, af::kPrimary)
            // No cascade: a group still in use keeps its rows and cannot go.
            .references("FK_ARGLGROUPDTL_REF_ARGLGROUP", {"ID"}, "ARGLGROUP", {"ID"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_group(ARGLGROUP_def());
const af::Register r_group_dtl(ARGLGROUPDTL_def());
}  // namespace

}  // namespace debko
