// work_run.cpp: the run protocol of the work tables (see work_run.h). The
// placeholder is written by a conditional insert that only succeeds while no
// row carries the number: on SQLite the one statement is atomic, on
// PostgreSQL two inserts racing past the condition meet the unique key on
// (SessionID, TrNo) and the loser draws again.
#include "suite/work_run.h"

#include <random>
#include <thread>

#include "db/error.h"
#include "runtime/value.h"

namespace suite {

namespace {

// Upper bound on the draws of one open_run call. A draw of zero or below uses one up as well, so a
// pick that keeps answering 0 ends in the throw and not in an endless loop.
constexpr int kAttempts = 1000;

rt::LONG random_run() {
    // Each thread seeds its own generator once, on its first draw, so drawing needs no lock. The
    // hashed thread id keeps the seeds of two threads apart even where random_device repeats
    // itself.
    thread_local std::mt19937 gen([] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(),
                          static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id()))};
        return std::mt19937(seq);
    }());
    std::uniform_int_distribution<rt::LONG> dist(1, kRandomRunLimit);
    return dist(gen);
}

rt::LONG next_run(db::Connection& conn, const WorkTable& t) {
    // MAX over an empty table is NULL, which becomes 0 and so run 1; a highest run of 12 gives 13.
    // Placeholders count here. Another window may take the number before the insert, which is why
    // open_run checks it again.
    auto top = conn.query_value("SELECT MAX(SessionID) FROM " + t.table);
    int64_t n = top && !top->is_null() ? top->as_int() : 0;
    return static_cast<rt::LONG>(n + 1);
}

rt::Value run_value(rt::LONG run) {
    return rt::Value::from_int(run);
}

}  // namespace

rt::LONG open_run(db::Connection& conn, const WorkTable& t, RunDraw draw,
                  const std::function<rt::LONG()>& pick) {
    // Tested through the SessionID key, never a scan: any row of the run, not
    // only a placeholder, keeps the number in use.
    const std::string insert =
        "INSERT INTO " + t.table +
        " (SessionID, TrNo, Selected) SELECT CAST(? AS INTEGER), '0', 0 WHERE NOT EXISTS (SELECT 1 FROM " +
        t.table + " WHERE SessionID = ?)";
    std::string last_refusal;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // pick stands in for the random draw only; with RunDraw::Next it is never asked.
        rt::LONG run = draw == RunDraw::Next ? next_run(conn, t) : (pick ? pick() : random_run());
        if (run <= 0) continue;
        try {
            // One transaction per attempt, inside the try: PostgreSQL accepts no further statement
            // in a transaction after a failed one, so the next draw must start afresh.
            db::Transaction tx(conn);
            int64_t written = conn.execute(insert, {run_value(run), run_value(run)});
            tx.commit();
            // 0 rows written means that the condition found the number in use, so the loop draws
            // again.
            if (written == 1) return run;
        } catch (const db::DbError& e) {
            // Only a constraint refusal is taken for a lost race. Its text is kept for the final
            // error, since a constraint that refuses every draw would otherwise look like a full
            // table.
            if (e.kind() != db::ErrorKind::Constraint) throw;
            last_refusal = e.driver_message();
        }
    }
    throw db::DbError(db::ErrorKind::Constraint,
                      "no free run number in " + t.table + (last_refusal.empty() ? "" : ": " + last_refusal));
}

bool tick(db::Connection& conn, const WorkTable& t, rt::LONG run, std::string_view trno) {
    if (trno == kPlaceholderTrNo) return false;
    // The switch is made in one statement, with no gap between reading and writing the tick.
    int64_t n = conn.execute("UPDATE " + t.table +
                                 " SET Selected = CASE WHEN Selected = 0 THEN 1 ELSE 0 END "
                                 "WHERE SessionID = ? AND TrNo = ? AND TrNo <> '0'",
                             {run_value(run), rt::Value::from_text(std::string(trno))});
    return n > 0;
}

// The conditions on Selected keep the answer to rows that really change: with 5 rows, 2 of them
// ticked, on answers 3.
int64_t tick_all(db::Connection& conn, const WorkTable& t, rt::LONG run, bool on) {
    // Rows whose Selected was never set (NULL) count as unticked.
    if (on)
        return conn.execute("UPDATE " + t.table +
                                " SET Selected = 1 WHERE SessionID = ? AND TrNo <> '0' "
                                "AND (Selected = 0 OR Selected IS NULL)",
                            {run_value(run)});
    return conn.execute(
        "UPDATE " + t.table + " SET Selected = 0 WHERE SessionID = ? AND TrNo <> '0' AND Selected = 1",
        {run_value(run)});
}

RunTotals ticked(db::Connection& conn, const WorkTable& t, rt::LONG run) {
    RunTotals out;
    out.total = rt::Decimal(0).rescale(4);
    // SUM over no rows is NULL, hence the COALESCE. A table without an amount column selects a
    // plain 0, so the reading below stays the same.
    std::string sum = t.amount.empty() ? std::string("0") : "COALESCE(SUM(" + t.amount + "), 0)";
    auto st = conn.prepare("SELECT COUNT(*), " + sum + " FROM " + t.table +
                           " WHERE SessionID = ? AND Selected = 1 AND TrNo <> '0'");
    st->bind(1, run_value(run));
    if (st->step()) {
        out.count = st->column_as(0, rt::Value::Kind::Int).as_int();
        out.total = st->column_as(1, rt::Value::Kind::Decimal, 4).as_decimal().rescale(4);
    }
    return out;
}

int64_t run_rows(db::Connection& conn, const WorkTable& t, rt::LONG run) {
    auto n = conn.query_value("SELECT COUNT(*) FROM " + t.table + " WHERE SessionID = ? AND TrNo <> '0'",
                              {run_value(run)});
    return n && !n->is_null() ? n->as_int() : 0;
}

// Once the placeholder is gone the number is free again: with runs 11 and 12 open, closing 12 lets
// Next draw 12 once more.
void close_run(db::Connection& conn, const WorkTable& t, rt::LONG run) {
    db::Transaction tx(conn);
    conn.execute("DELETE FROM " + t.table + " WHERE SessionID = ?", {run_value(run)});
    // Run numbers are drawn per work table, so two modules can hold the same one; the module keeps
    // the other's failure rows.
    if (!t.failures_module.empty())
        conn.execute("DELETE FROM DBA.TempInvRetFail WHERE SessionID = ? AND Modul_ = ?",
                     {run_value(run), rt::Value::from_text(t.failures_module)});
    tx.commit();
}

std::string run_filter(std::string_view prefix, rt::LONG run) {
    std::string p(prefix);
    return p + ".\"SessionID\"=" + std::to_string(run) + " and " + p + ".\"TrNo\" <> '0'";
}

}  // namespace suite
