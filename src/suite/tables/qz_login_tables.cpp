// qz_login_tables.cpp: declarations of the suite's site, entity, period and
// currency tables (see qz_login_tables.h).
#include "suite/tables/qz_login_tables.h"

namespace suite_tables {

const af::TableDef& QZSITE_def() {
    using R = QZSITE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZSITE", "QZS1");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Description>("Description")
            .key("QZSite", {"SiteID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZENTITY_def() {
    using R = QZENTITY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZENTITY", "QZE");
        d.field<&R::EntityID>("EntityID")
            .field<&R::Description>("Description")
            .field<&R::SysErrorAccount>("SysErrorAccount")
            .field<&R::Ccy1>("Ccy1")
            .field<&R::Ccy2>("Ccy2")
            .field<&R::RoundingAccount>("RoundingAccount")
            .key("KEY1", {"EntityID"}, af::kPrimary)
            .key("KEY_Description", {"Description"});
        return d;
    }();
    return def;
}

const af::TableDef& QZPERIOD_def() {
    using R = QZPERIOD_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZPERIOD", "QZP");
        d.field<&R::PeriodID>("PeriodID")
            .field<&R::Description>("Description")
            .field<&R::PeriodYear>("PeriodYear")
            .field<&R::PeriodMonth>("PeriodMonth")
            .date<&R::StartDate>("StartDate")
            .date<&R::EndDate>("EndDate")
            .field<&R::GLClosed>("GLClosed")
            .field<&R::ARStatus>("ARStatus")
            .field<&R::INStatus>("INStatus")
            .field<&R::OpeningPeriod>("OpeningPeriod")
            .field<&R::TransferBalance>("TransferBalance")
            .field<&R::ClosingRateID>("ClosingRateID")
            .key("KEY1", {"PeriodID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZCURRENCY_def() {
    using R = QZCURRENCY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCURRENCY", "QZC");
        d.field<&R::CurrencyID>("CurrencyID")
            .field<&R::Description>("Description")
            .key("KEY1", {"CurrencyID"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_site(QZSITE_def());
const af::Register r_entity(QZENTITY_def());
const af::Register r_period(QZPERIOD_def());
const af::Register r_currency(QZCURRENCY_def());
}  // namespace

void declare() {}

}  // namespace suite_tables
