// tax_runs.cpp: drawing and ending the tax windows' runs (see tax_runs.h).
#include "debko/tax/tax_runs.h"

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "suite/dbproc/exception_log.h"
#include "suite/sqltext.h"
#include "suite/work_run.h"

namespace debko::taxrun {

namespace {

// Wraps the suite's run and log-session calls for the tax windows, turning exceptions into return
// values. Each wrapper catches what its call throws, files the text through failed() as the
// current file error and returns nullopt or false, so a caller must test the result before using
// it. Drawing and ending a run go through the same work_table().
void failed(const std::exception& e) {
    af::ErrorStatusClass::current().set(af::errc::kFileError, e.what(), e.what());
}

}  // namespace

const suite::WorkTable& work_table() {
    static const suite::WorkTable t{"DBA.RPTaxToProcess", "Tax", ""};
    return t;
}

std::optional<rt::LONG> draw_run() {
    try {
        return suite::open_run(af::connection(), work_table(), suite::RunDraw::Next);
    } catch (const std::exception& e) {
        failed(e);
        return std::nullopt;
    }
}

bool end_run(rt::LONG run) {
    try {
        suite::close_run(af::connection(), work_table(), run);
        return true;
    } catch (const std::exception& e) {
        failed(e);
        return false;
    }
}

std::optional<rt::LONG> draw_log_session() {
    db::Connection& conn = af::connection();
    try {
        db::Transaction tx(conn);
        rt::LONG session = suite::dbproc::new_temp_log_session(conn);
        // The session number is returned only once the commit has succeeded.
        tx.commit();
        return session;
    } catch (const std::exception& e) {
        failed(e);
        return std::nullopt;
    }
}

}  // namespace debko::taxrun
