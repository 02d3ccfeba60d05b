// demo_periods.cpp: demo rows of the period windows: the first period closed
// permanently everywhere, the second without closing rate, the previous one
// ready to close (inventory closed, every entity's exchange-difference run
// logged, a transfer allowed), the current one with an unposted AR system
// journal and an entity marked for a new run, and one entity without its
// exchange-difference settings.
#include "db/connection.h"
#include "runtime/date.h"
#include "suite/registry.h"

namespace debko::posting {

namespace {

void demo_periods(db::Connection& conn) {
    auto current = conn.query_value("SELECT PeriodID FROM DBA.QZPERIOD WHERE StartDate <= ? AND EndDate >= ?",
                                    {rt::Value::from_date(rt::today()), rt::Value::from_date(rt::today())});
    if (!current) return;
    rt::LONG cur = static_cast<rt::LONG>(current->as_int());
    // The previous period is the next to close: inventory closed, every entity's run logged.
    conn.execute("UPDATE DBA.QZPERIOD SET GLClosed = 2, ARStatus = 2, INStatus = 2 WHERE PeriodID = 1");
    conn.execute("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 2");
    conn.execute("UPDATE DBA.QZPERIOD SET INStatus = 1, TransferBalance = 1 WHERE PeriodID = ?", {cur - 1});
    conn.execute(
        "INSERT INTO DBA.QZCALCULATEUFXLOG (AppID, PeriodID, EntityID, Reprocess_) SELECT 'AR', ?, EntityID, 0 FROM "
        "DBA.QZENTITY",
        {cur - 1});
    conn.execute(
        "INSERT INTO DBA.QZCALCULATEUFXLOG (AppID, PeriodID, EntityID, Reprocess_) SELECT 'AR', ?, EntityID, 1 FROM "
        "DBA.QZENTITY WHERE EntityID = 'DISTRIB'",
        {cur});
    // A journal made by the system and left unposted in the ledger.
    auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
    conn.execute(
        "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, Posted) VALUES "
        "(?, 'ARSYS-1', 'ARJ', ?, 'TRADING', 'AR-MONTH', ?, 0)",
        {next ? next->as_int() : 1, cur, rt::Value::from_datetime(rt::today(), rt::clock_time())});
    conn.execute("UPDATE DBA.QZENTITY SET AR_UFXType = '' WHERE EntityID = 'DISTRIB'");
}

// After posting's rows.
const suite::DemoRows demo(90, demo_periods);

}  // namespace

}  // namespace debko::posting
