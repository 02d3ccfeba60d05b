// runs.cpp: the run list's actions on one run (see runs.h).
#include "debko/collection/runs.h"

#include <functional>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/picture.h"
#include "suite/sqltext.h"

namespace debko::runs {

namespace {

// The subquery names ARCollection without an alias, so this and the two conditions below work only
// in a statement whose FROM or UPDATE target is DBA.ARCollection. One line with ResultStatus 3
// among ten at 0 is enough to make it hold.
constexpr const char* kLineNotOpen =
    "EXISTS (SELECT 1 FROM DBA.ARCollectionDtl d WHERE d.SiteID = ARCollection.SiteID AND d.Sys = "
    "ARCollection.Sys AND d.ResultStatus <> 0)";
// COALESCE reads a null CATRNo or CADetSys as none, so a history row counts only when both are
// filled and its Status is 0.
constexpr const char* kPaymentFromRun =
    "EXISTS (SELECT 1 FROM DBA.ARCollectionDtlHistory x WHERE x.SiteID = ARCollection.SiteID AND x.Sys = "
    "ARCollection.Sys AND x.Status = 0 AND COALESCE(x.CATRNo, '') <> '' AND COALESCE(x.CADetSys, 0) <> 0)";
constexpr const char* kHasLine =
    "EXISTS (SELECT 1 FROM DBA.ARCollectionDtl d WHERE d.SiteID = ARCollection.SiteID AND d.Sys = "
    "ARCollection.Sys)";

std::string where_run() {
    return " FROM DBA.ARCollection WHERE SiteID = ? AND Sys = ?";
}

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

Outcome failed(const db::DbError& e) {
    af::ErrorStatusClass::current().set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
    return Outcome::Failed;
}

// Runs a test-and-write in one transaction of this thread's connection.
Outcome in_transaction(const std::function<Outcome(db::Connection&)>& work) {
    auto& conn = af::connection();
    try {
        db::Transaction tx(conn);
        Outcome o = work(conn);
        // A refusal rolls back like a failure does, so an action may refuse at any step without
        // undoing anything itself.
        if (o == Outcome::Done)
            tx.commit();
        else
            tx.rollback();
        return o;
    } catch (const db::DbError& e) {
        return failed(e);
    }
}

bool holds(db::Connection& conn, const std::string& condition, std::string_view site, rt::LONG sys) {
    auto v = conn.query_value("SELECT 1" + where_run() + " AND " + condition,
                              {text(site), rt::Value::from_int(sys)});
    return v.has_value();
}

// The guarded write: 1 row when the run still was in the state it names.
Outcome guarded(db::Connection& conn, const std::string& set, const std::string& state, std::string_view site,
                rt::LONG sys) {
    // The state is tested in the UPDATE's own WHERE, not read beforehand. If another user confirms
    // the run first, a void's "Confirm = 0" matches no row, n is 0 and the answer is Changed.
    int64_t n =
        conn.execute("UPDATE DBA.ARCollection SET " + set + " WHERE SiteID = ? AND Sys = ? AND " + state,
                     {text(site), rt::Value::from_int(sys)});
    return n == 1 ? Outcome::Done : Outcome::Changed;
}

}  // namespace

Outcome void_check(std::string_view site, rt::LONG sys) {
    try {
        // Done here means only that the void may be offered. Nothing is written or held, so
        // void_run tests again.
        return holds(af::connection(), kLineNotOpen, site, sys) ? Outcome::NotOpen : Outcome::Done;
    } catch (const db::DbError& e) {
        return failed(e);
    }
}

Outcome void_run(std::string_view site, rt::LONG sys) {
    return in_transaction([&](db::Connection& conn) {
        // This test exists to give the specific answer NotOpen; the same condition in the UPDATE
        // still stops a line that changes in between, which then answers Changed.
        if (holds(conn, kLineNotOpen, site, sys)) return Outcome::NotOpen;
        return guarded(conn, "Void_ = 1", std::string("Void_ = 0 AND Confirm = 0 AND NOT ") + kLineNotOpen,
                       site, sys);
    });
}

Outcome confirm_run(std::string_view site, rt::LONG sys) {
    return in_transaction([&](db::Connection& conn) {
        // A run without lines also matches no row, so it answers Changed, just as a run already
        // confirmed or voided does.
        return guarded(conn, "Confirm = 1", std::string("Confirm = 0 AND Void_ = 0 AND ") + kHasLine, site,
                       sys);
    });
}

Outcome unconfirm_run(std::string_view site, rt::LONG sys) {
    return in_transaction([&](db::Connection& conn) {
        // As in void_run, the first test names the reason and the guarded write repeats it.
        if (holds(conn, kPaymentFromRun, site, sys)) return Outcome::PaymentMade;
        return guarded(conn, "Confirm = 0", std::string("Confirm = 1 AND NOT ") + kPaymentFromRun, site, sys);
    });
}

Outcome fill_run(rt::LONG date, std::string_view site, rt::LONG sys, std::string_view entity) {
    suite::SqlReply q;
    if (!q.call_no_result("DBA.ARCollectionSheet",
                          {text(rt::format_picture(rt::Value::from_date(date), "@D10-")), text(site),
                           rt::Value::from_int(sys), text(entity)}))
        return Outcome::Failed;
    try {
        auto v =
            af::connection().query_value("SELECT 1 FROM DBA.ARCollectionDtl WHERE SiteID = ? AND Sys = ?",
                                         {text(site), rt::Value::from_int(sys)});
        // Any line on the run gives Done, including one that was there before the call, so Done
        // does not prove that the call added something. Changed here stands for a run with no line
        // at all.
        return v ? Outcome::Done : Outcome::Changed;
    } catch (const db::DbError& e) {
        return failed(e);
    }
}

}  // namespace debko::runs
