// demo_posted.cpp: the journals of the demo documents written as posted (see demo.h).
#include <string>
#include <utility>
#include <vector>

#include "debko/dict/demo.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/registry.h"

namespace debko {

void demo_post_marked(db::Connection& conn) {
    std::vector<std::pair<std::string, rt::LONG>> marked;
    {
        auto st = conn.prepare(
            "SELECT h.SiteID, h.Sys FROM DBA.RPTRANSHDR h WHERE h.Posted = 1 AND NOT EXISTS (SELECT 1 FROM "
            "DBA.GLTRHDR j WHERE j.SourceModule = 'RP' AND j.SourceSiteID = h.SiteID AND j.SourceSys = "
            "h.Sys) "
            "ORDER BY h.SiteID, h.Sys");
        while (st->step())
            marked.emplace_back(st->column(0).as_text(), static_cast<rt::LONG>(st->column(1).as_int()));
    }
    if (marked.empty()) return;
    // Posted when their periods were open.
    DemoPeriodsOpened open(conn);
    for (const auto& [site, sys] : marked) {
        conn.execute("UPDATE DBA.RPTRANSHDR SET Posted = 0 WHERE SiteID = ? AND Sys = ?", {site, sys});
        try {
            db::Transaction tx(conn);
            suite::dbproc::gl::post_document(conn, site, sys, "ADMIN", "AR-MAIN");
            tx.commit();
        } catch (const suite::dbproc::Refusal&) {
            // Left as written, so that the books check names it.
            conn.execute("UPDATE DBA.RPTRANSHDR SET Posted = 1 WHERE SiteID = ? AND Sys = ?", {site, sys});
        }
    }
}

DemoPeriodsOpened::DemoPeriodsOpened(db::Connection& conn) : conn_(conn) {
    auto st = conn.prepare("SELECT PeriodID, ARStatus FROM DBA.QZPERIOD WHERE ARStatus <> 0");
    while (st->step())
        closed_.emplace_back(static_cast<rt::LONG>(st->column(0).as_int()),
                             static_cast<rt::LONG>(st->column(1).as_int()));
    st.reset();
    conn.execute("UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE ARStatus <> 0");
}

DemoPeriodsOpened::~DemoPeriodsOpened() {
    // Never thrown out of: a failure here fails the demo's transaction anyway.
    try {
        for (const auto& [period, status] : closed_)
            conn_.execute("UPDATE DBA.QZPERIOD SET ARStatus = ? WHERE PeriodID = ?",
                          {rt::Value::from_int(status), rt::Value::from_int(period)});
    } catch (...) {
    }
}

}  // namespace debko
