// period_tables.cpp: declarations of the period procedures' tables (see period_tables.h).
#include "suite/tables/period_tables.h"

namespace suite_tables {

// Describes the run log and the carried-forward customer balances to the table dictionary,
// building each definition on first call and registering both at start-up. The log's key allows
// one row per application, period and entity, so a repeated run has to update its row instead of
// adding one.
const af::TableDef& QZCALCULATEUFXLOG_def() {
    using R = QZCALCULATEUFXLOG_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCALCULATEUFXLOG", "QZUL");
        d.AF_FIELD(AppID)
            .AF_FIELD(PeriodID)
            .AF_FIELD(EntityID)
            .AF_FIELD(Reprocess_)
            .key("KEY1", {"AppID", "PeriodID", "EntityID"}, af::kPrimary);
        return d;
    }();
    return def;
}

// CurrencyID closes the key, so a customer with balances in two currencies has two rows for the
// same period and entity.
const af::TableDef& ARPERIODBALANCE_def() {
    using R = ARPERIODBALANCE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARPERIODBALANCE", "ARPB");
        d.AF_FIELD(PeriodID)
            .AF_FIELD(EntityID)
            .AF_FIELD(CustID)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Amount)
            .AF_FIELD(HomeAmount)
            .key("KEY1", {"PeriodID", "EntityID", "CustID", "CurrencyID"}, af::kPrimary)
            .key("KEY_Customer", {"CustID"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_ufx_log(QZCALCULATEUFXLOG_def());
const af::Register r_period_balance(ARPERIODBALANCE_def());
}  // namespace

}  // namespace suite_tables
