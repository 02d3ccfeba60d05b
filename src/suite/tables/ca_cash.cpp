// ca_cash.cpp: declarations of the cash module's tables (see ca_cash.h).
#include "suite/tables/ca_cash.h"

namespace suite {

const af::TableDef& CABANKS_def() {
    using R = CABANKS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("CABANKS", "CAB");
        d.field<&R::BankID>("BankID")
            .field<&R::Description>("Description")
            .key("KEY1", {"BankID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& CACONTRAACCLIST_def() {
    using R = CACONTRAACCLIST_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("CACONTRAACCLIST", "CAC5");
        d.field<&R::ListID>("ListID")
            .field<&R::COAID>("COAID")
            .field<&R::Description>("Description")
            .field<&R::ConnType>("ConnType")
            .field<&R::PmtAlloc_>("PmtAlloc_")
            .field<&R::Blocked_>("Blocked_")
            .field<&R::AR_TypeID>("AR_TypeID")
            .key("KEY1", {"ListID", "COAID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& CATRTYPE_def() {
    using R = CATRTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("CATRTYPE", "CAT1");
        d.field<&R::TrType>("TrType")
            .field<&R::SiteID>("SiteID")
            .field<&R::Description>("Description")
            .field<&R::DocType>("DocType")
            .field<&R::Numbering>("Numbering")
            .field<&R::COAID>("COAID")
            .field<&R::XRType>("XRType")
            .field<&R::System_>("System_")
            .field<&R::EntityID>("EntityID")
            .key("KEY1", {"TrType"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_banks(CABANKS_def());
const af::Register r_contra(CACONTRAACCLIST_def());
const af::Register r_trtype(CATRTYPE_def());
}  // namespace

}  // namespace suite
