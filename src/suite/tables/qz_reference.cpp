// qz_reference.cpp: declarations of the suite's reference tables (see
// qz_reference.h).
#include "suite/tables/qz_reference.h"

namespace suite {

const af::TableDef& QZCOUNTRY_def() {
    using R = QZCOUNTRY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCOUNTRY", "QZC2");
        d.field<&R::CountryID>("CountryID")
            .field<&R::Name_>("Name_")
            .key("KEY1", {"CountryID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZDISPATCH_def() {
    using R = QZDISPATCH_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZDISPATCH", "QZD2");
        d.field<&R::DispatchID>("DispatchID")
            .field<&R::Description>("Description")
            .key("QZDispatch", {"DispatchID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZFORWARDER_def() {
    using R = QZFORWARDER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZFORWARDER", "QZF");
        d.field<&R::ForwarderID>("ForwarderID")
            .field<&R::Description>("Description")
            .field<&R::Address>("Address")
            .field<&R::Phones>("Phones")
            .field<&R::Fax>("Fax")
            .field<&R::Attention>("Attention")
            .key("KEY1", {"ForwarderID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZPROJECTS_def() {
    using R = QZPROJECTS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZPROJECTS", "QZP2");
        d.field<&R::ProjectID>("ProjectID")
            .field<&R::Description>("Description")
            .field<&R::GroupID>("GroupID")
            .field<&R::Closed>("Closed")
            .field<&R::CC_No>("CC_No")
            .field<&R::CC_ID>("CC_ID")
            .key("KEY1", {"ProjectID"}, af::kPrimary)
            .key("FK_QZPROJECTS_REF_QZPROJECTSGROUP", {"GroupID"})
            .key("FK_QZPROJECTS_REF_GLCOSTCENTER", {"CC_No", "CC_ID"})
            .key("KEY_Description", {"Description"});
        return d;
    }();
    return def;
}

const af::TableDef& QZFORMSET_def() {
    using R = QZFORMSET_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZFORMSET", "QZFS");
        d.field<&R::FormSetID>("FormSetID")
            .field<&R::Description>("Description")
            .key("QZFORMSET", {"FormSetID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZAPPROVALSET_def() {
    using R = QZAPPROVALSET_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZAPPROVALSET", "QZA");
        d.field<&R::AppSetID>("AppSetID")
            .field<&R::Description>("Description")
            .field<&R::Active_>("Active_")
            .key("KEY1", {"AppSetID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZTRTYPE_def() {
    using R = QZTRTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTRTYPE", "QZT");
        d.field<&R::TrType>("TrType")
            .field<&R::SiteID>("SiteID")
            .field<&R::Description>("Description")
            .field<&R::Numbering>("Numbering")
            .field<&R::TransCode>("TransCode")
            .field<&R::EntityID>("EntityID")
            .field<&R::UseProject>("UseProject")
            .field<&R::UsePriceList>("UsePriceList")
            .field<&R::XRType>("XRType")
            .field<&R::TaxCalc>("TaxCalc")
            .key("KEY1", {"TrType"}, af::kPrimary)
            .key("Code", {"TransCode"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_country(QZCOUNTRY_def());
const af::Register r_dispatch(QZDISPATCH_def());
const af::Register r_forwarder(QZFORWARDER_def());
const af::Register r_projects(QZPROJECTS_def());
const af::Register r_formset(QZFORMSET_def());
const af::Register r_approvalset(QZAPPROVALSET_def());
const af::Register r_trtype(QZTRTYPE_def());
}  // namespace

}  // namespace suite
