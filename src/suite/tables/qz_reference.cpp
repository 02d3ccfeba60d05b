// qz_reference.cpp: declarations of the suite's reference tables (see
// qz_reference.h).
#include "suite/tables/qz_reference.h"

namespace suite {

// The definitions of the suite's small lookup tables are built and registered here. Each function
// keeps its definition in a local static, filled by a lambda on the first call and returned by
// reference from then on. The registration objects at the end make those first calls during static
// initialisation. The name and prefix passed to the builder repeat those given to DEBKO_TABLE in
// the header, so a change must be made in both places.
const af::TableDef& QZCOUNTRY_def() {
    using R = QZCOUNTRY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCOUNTRY", "QZC2");
        d.AF_FIELD(CountryID).AF_FIELD(Name_).key("KEY1", {"CountryID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZDISPATCH_def() {
    using R = QZDISPATCH_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZDISPATCH", "QZD2");
        d.AF_FIELD(DispatchID).AF_FIELD(Description).key("QZDispatch", {"DispatchID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZFORWARDER_def() {
    using R = QZFORWARDER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZFORWARDER", "QZF");
        d.AF_FIELD(ForwarderID)
            .AF_FIELD(Description)
            .AF_FIELD(Address)
            .AF_FIELD(Phones)
            .AF_FIELD(Fax)
            .AF_FIELD(Attention)
            .key("KEY1", {"ForwarderID"}, af::kPrimary);
        return d;
    }();
    return def;
}

// Besides the project code, projects can be read by group, by cost centre and by description. A
// cost centre is named by CC_No and CC_ID together, so its key holds both, number first. These
// three keys carry no unique flag, as many projects can share a group or a cost centre.
const af::TableDef& QZPROJECTS_def() {
    using R = QZPROJECTS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZPROJECTS", "QZP2");
        d.AF_FIELD(ProjectID)
            .AF_FIELD(Description)
            .AF_FIELD(GroupID)
            .AF_FIELD(Closed)
            .AF_FIELD(CC_No)
            .AF_FIELD(CC_ID)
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
        d.AF_FIELD(FormSetID).AF_FIELD(Description).key("QZFORMSET", {"FormSetID"}, af::kPrimary);
        return d;
    }();
    return def;
}

// Active_ is only a column here: the key covers active and inactive sets alike, so a reader that
// wants active sets has to test it.
const af::TableDef& QZAPPROVALSET_def() {
    using R = QZAPPROVALSET_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZAPPROVALSET", "QZA");
        d.AF_FIELD(AppSetID).AF_FIELD(Description).AF_FIELD(Active_).key("KEY1", {"AppSetID"}, af::kPrimary);
        return d;
    }();
    return def;
}

// The band key sorts a set's bands by their lower limit, so the band of a document is the last one
// whose AmountFrom does not exceed its amount. With bands from 0, 1000 and 5000, a document of
// 3000 falls in the band from 1000. PK_ is numbered automatically and is what the approver rows
// point to.
const af::TableDef& QZAPPROVALSETDTL_def() {
    using R = QZAPPROVALSETDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZAPPROVALSETDTL", "QZA2");
        d.AF_FIELD(PK_)
            .AF_FIELD(AppSetID)
            .AF_FIELD(AmountFrom)
            .AF_FIELD(Sequential)
            .AF_FIELD(Partial)
            .AF_FIELD(Minimal)
            .AF_FIELD(Group_)
            .key("PK_", {"PK_"}, af::kPrimary | af::kAutoNumber)
            .key("KEY_Band", {"AppSetID", "AmountFrom"});
        return d;
    }();
    return def;
}

// DetailPK leads the key, so the approvers of one band lie together in ApproverNo order. The key
// keeps a number from occurring twice in a band, but does not stop the same LoginID from appearing
// under two numbers.
const af::TableDef& QZAPPROVALSETUSER_def() {
    using R = QZAPPROVALSETUSER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZAPPROVALSETUSER", "QZA3");
        d.AF_FIELD(DetailPK)
            .AF_FIELD(ApproverNo)
            .AF_FIELD(LoginID)
            .AF_FIELD(GroupNo)
            .key("PK", {"DetailPK", "ApproverNo"}, af::kPrimary);
        return d;
    }();
    return def;
}

// TrType alone is the primary key, so a code can exist once across all sites and entities,
// although each row carries both. TransCode has a plain key because several types may be of one
// kind, for example two sales order types that both hold 52.
const af::TableDef& QZTRTYPE_def() {
    using R = QZTRTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTRTYPE", "QZT");
        d.AF_FIELD(TrType)
            .AF_FIELD(SiteID)
            .AF_FIELD(Description)
            .AF_FIELD(Numbering)
            .AF_FIELD(TransCode)
            .AF_FIELD(EntityID)
            .AF_FIELD(UseProject)
            .AF_FIELD(UsePriceList)
            .AF_FIELD(XRType)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(SameInvoiceNo_)
            .AF_FIELD(UseDropshipment)
            .key("KEY1", {"TrType"}, af::kPrimary)
            .key("Code", {"TransCode"});
        return d;
    }();
    return def;
}

// The row is nothing but its key: a login either has a row for the type or has none, and the same
// pair cannot be stored twice.
const af::TableDef& QZTRTYPEUSERS_def() {
    using R = QZTRTYPEUSERS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTRTYPEUSERS", "QZTU");
        d.AF_FIELD(TrType).AF_FIELD(LoginID).key("PK", {"TrType", "LoginID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZTOPID_def() {
    using R = QZTOPID_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTOPID", "QZTP");
        d.AF_FIELD(TOP_ID).AF_FIELD(Description).AF_FIELD(Days).key("QZTOPID", {"TOP_ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZDELIVERYMTD_def() {
    using R = QZDELIVERYMTD_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZDELIVERYMTD", "QZD");
        d.AF_FIELD(DeliveryMtdID).AF_FIELD(Description).key("QZDELIVERYMTD", {"DeliveryMtdID"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
// These objects have no other user in this file; constructing them is their whole purpose. A new
// table needs its own line here as well as its definition function.
const af::Register r_country(QZCOUNTRY_def());
const af::Register r_dispatch(QZDISPATCH_def());
const af::Register r_forwarder(QZFORWARDER_def());
const af::Register r_projects(QZPROJECTS_def());
const af::Register r_formset(QZFORMSET_def());
const af::Register r_approvalset(QZAPPROVALSET_def());
const af::Register r_approvalset_dtl(QZAPPROVALSETDTL_def());
const af::Register r_approvalset_user(QZAPPROVALSETUSER_def());
const af::Register r_trtype(QZTRTYPE_def());
const af::Register r_trtypeusers(QZTRTYPEUSERS_def());
const af::Register r_topid(QZTOPID_def());
const af::Register r_deliverymtd(QZDELIVERYMTD_def());
}  // namespace

}  // namespace suite
