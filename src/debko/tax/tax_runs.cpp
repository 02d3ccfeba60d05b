// tax_runs.cpp: drawing and ending the tax windows' runs (see tax_runs.h).
#include "debko/tax/tax_runs.h"

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "suite/dbproc/exception_log.h"
#include "suite/sqltext.h"

namespace debko::taxrun {

namespace {

void failed(const std::exception& e) {
    af::ErrorStatusClass::current().set(af::errc::kFileError, e.what(), e.what());
}

}  // namespace

std::optional<rt::LONG> draw_run() {
    db::Connection& conn = af::connection();
    for (int attempt = 0; attempt < 50; ++attempt) {
        try {
            auto top = conn.query_value("SELECT MAX(SessionID) FROM DBA.RPTAXTOPROCESS");
            rt::LONG run = static_cast<rt::LONG>((top && !top->is_null() ? top->as_int() : 0) + 1);
            conn.execute("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, Selected) VALUES (?, '0', 0)",
                         {rt::Value::from_int(run)});
            return run;
        } catch (const db::DbError& e) {
            if (e.kind() == db::ErrorKind::Constraint) continue;  // another window took it first
            failed(e);
            return std::nullopt;
        }
    }
    af::ErrorStatusClass::current().set(af::errc::kFileError, "no run number",
                                        "no run number could be drawn");
    return std::nullopt;
}

bool end_run(rt::LONG run) {
    suite::SqlReply q;
    return q.send("NoResultCall DELETE FROM DBA.RPTAXTOPROCESS WHERE SessionID = ?",
                  {rt::Value::from_int(run)});
}

std::optional<rt::LONG> draw_log_session() {
    db::Connection& conn = af::connection();
    try {
        db::Transaction tx(conn);
        rt::LONG session = suite::dbproc::new_temp_log_session(conn);
        tx.commit();
        return session;
    } catch (const std::exception& e) {
        failed(e);
        return std::nullopt;
    }
}

}  // namespace debko::taxrun
