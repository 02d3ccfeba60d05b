// qz_login_tables.cpp: declarations of the suite's site, entity, period and
// currency tables (see qz_login_tables.h).
#include "suite/tables/qz_login_tables.h"

namespace suite_tables {

// Builds the definitions of the site, entity, period and currency tables, each once on the first
// call, and registers all four during static initialization. Each table has a single-field primary
// key, its own ID.
const af::TableDef& QZSITE_def() {
    using R = QZSITE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZSITE", "QZS1");
        d.AF_FIELD(SiteID).AF_FIELD(Description).key("QZSite", {"SiteID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZENTITY_def() {
    using R = QZENTITY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZENTITY", "QZE");
        // The second key orders entities by description; the other three tables have a primary key
        // only.
        d.AF_FIELD(EntityID)
            .AF_FIELD(Description)
            .AF_FIELD(SysErrorAccount)
            .AF_FIELD(Ccy1)
            .AF_FIELD(Ccy2)
            .AF_FIELD(RoundingAccount)
            .AF_FIELD(AR_UFXType)
            .AF_FIELD(BatchID)
            .AF_FIELD(Address)
            .AF_FIELD(City)
            .AF_FIELD(Phones)
            .AF_FIELD(TaxID)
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
        // StartDate and EndDate are declared as dates, not plain fields. No key covers them or the
        // year and month, so only PeriodID has a key to find a period by.
        d.AF_FIELD(PeriodID)
            .AF_FIELD(Description)
            .AF_FIELD(PeriodYear)
            .AF_FIELD(PeriodMonth)
            .AF_DATE(StartDate)
            .AF_DATE(EndDate)
            .AF_FIELD(GLClosed)
            .AF_FIELD(ARStatus)
            .AF_FIELD(INStatus)
            .AF_FIELD(OpeningPeriod)
            .AF_FIELD(TransferBalance)
            .AF_FIELD(ClosingRateID)
            .key("KEY1", {"PeriodID"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& QZCURRENCY_def() {
    using R = QZCURRENCY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCURRENCY", "QZC");
        // KEY1 is also the primary key's name in QZENTITY and QZPERIOD, so a key name identifies a
        // key only together with its table.
        d.AF_FIELD(CurrencyID).AF_FIELD(Description).key("KEY1", {"CurrencyID"}, af::kPrimary);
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

// The empty body still has an effect at link time: a call to it makes the linker take this object
// file from a static library, and the registrations above come with it.
void declare() {}

}  // namespace suite_tables
