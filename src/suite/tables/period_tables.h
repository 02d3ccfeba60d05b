// period_tables.h: what the period procedures keep: the log of unrealised
// exchange-difference runs per application, period and entity, and the AR
// balances a balance transfer carries into the next period.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite_tables {

// One row per application, period and entity that has had its run; Reprocess_
// 1 marks an entity whose figures changed since and wants a new run.
struct QZCALCULATEUFXLOG_Record {
    rt::CSTRING<3> AppID;
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> EntityID;
    rt::SHORT Reprocess_ = 0;
};
const af::TableDef& QZCALCULATEUFXLOG_def();

// A customer's opening AR balance of a period per entity and currency, as the
// balance transfer of the previous period wrote it (home and own currency).
struct ARPERIODBALANCE_Record {
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> CustID;
    rt::CSTRING<4> CurrencyID;
    rt::DECIMAL<19, 4> Amount;
    rt::DECIMAL<19, 4> HomeAmount;
};
const af::TableDef& ARPERIODBALANCE_def();

}  // namespace suite_tables

DEBKO_TABLE(QZCALCULATEUFXLOG, suite_tables::QZCALCULATEUFXLOG_Record, QZUL, suite_tables::QZCALCULATEUFXLOG_def);
DEBKO_TABLE(ARPERIODBALANCE, suite_tables::ARPERIODBALANCE_Record, ARPB, suite_tables::ARPERIODBALANCE_def);
