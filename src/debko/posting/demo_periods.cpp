// demo_periods.cpp: demo rows of the period windows: the first period closed
// permanently everywhere, the second without closing rate, the previous one
// ready to close (inventory closed, every entity's exchange-difference run
// logged, a transfer allowed), the current one with an unposted AR system
// journal and an entity marked for a new run, and one entity without its
// exchange-difference settings. The previous period's approved documents are
// posted, their journals posted on by the ledger, so that it really closes.
#include <string>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "db/error.h"
#include "runtime/date.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/registry.h"
#include "suite/registry.h"

namespace debko::posting {

namespace {

void post_previous_period(db::Connection& conn, rt::LONG period) {
    std::vector<std::pair<std::string, rt::LONG>> waiting;
    auto st = conn.prepare(
        "SELECT SiteID, Sys FROM DBA.RPTRANSHDR WHERE PeriodID = ? AND Posted = 0 AND Approved = 1 AND "
        "COALESCE(Void_, 0) = 0 ORDER BY SiteID, Sys");
    st->bind(1, rt::Value::from_int(period));
    while (st->step()) waiting.emplace_back(st->column(0).as_text(), static_cast<rt::LONG>(st->column(1).as_int()));
    for (auto& [site, sys] : waiting) {
        try {
            db::Transaction tx(conn);
            suite::dbproc::gl::post_document(conn, site, sys, "ADMIN", "AR-MAIN");
            tx.commit();
        } catch (const suite::dbproc::Refusal&) {
        } catch (const db::DbError&) {
        }
    }
    conn.execute(
        "UPDATE DBA.GLTRHDR SET Posted = 1, PostedBy = 'accountant' WHERE PeriodID = ? AND SourceModule = 'RP' AND "
        "Posted = 0",
        {period});
}

void demo_periods(db::Connection& conn) {
    auto current = conn.query_value("SELECT PeriodID FROM DBA.QZPERIOD WHERE StartDate <= ? AND EndDate >= ?",
                                    {rt::Value::from_date(rt::today()), rt::Value::from_date(rt::today())});
    if (!current) return;
    rt::LONG cur = static_cast<rt::LONG>(current->as_int());
    // The previous period is the next to close: inventory closed, every entity's run logged.
    conn.execute("UPDATE DBA.QZPERIOD SET GLClosed = 2, ARStatus = 2, INStatus = 2 WHERE PeriodID = 1");
    conn.execute("UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 2");
    conn.execute("UPDATE DBA.QZPERIOD SET INStatus = 1, TransferBalance = 1 WHERE PeriodID = ?", {cur - 1});
    post_previous_period(conn, cur - 1);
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
}

// After posting's rows.
const suite::DemoRows demo(90, demo_periods);

}  // namespace

}  // namespace debko::posting
