/*
 * Marks one document as posted by writing directly to the tables, with no posting routine
 * involved. It reads the document's net amount, adds a journal header copied from the document,
 * gives it one debit and one credit line of that amount, and last sets the document's flag and its
 * link to the journal. The document must already exist.
 */
#include "support/posted_journal.h"

#include <gtest/gtest.h>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "runtime/decimal.h"

namespace dbtest {

void post_with_journal(long sys, const std::string& site) {
    db::Connection& c = af::connection();
    rt::Value net = rt::Value(rt::Decimal(0));
    {
        auto st = c.prepare("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?");
        st->bind(1, rt::Value(site));
        st->bind(2, rt::Value::from_int(sys));
        // A missing document ends this function before anything is written, but the calling test
        // runs on.
        ASSERT_TRUE(st->step()) << "no document " << site << "/" << sys;
        // A NULL net amount leaves net at 0, so the journal still gets two equal lines.
        if (rt::Value v = st->column_as(0, rt::Value::Kind::Decimal); !v.is_null()) net = v;
    }
    long journal =
        static_cast<long>(c.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR")->as_int());
    c.execute(
        "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, Posted, SourceModule, "
        "SourceSiteID, SourceSys) SELECT ?, TrNo, 'ARJ', PeriodID, EntityID, 0, 'RP', SiteID, Sys FROM "
        "DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?",
        {rt::Value::from_int(journal), rt::Value(site), rt::Value::from_int(sys)});
    c.execute(
        "INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit) VALUES (?, 1, 1, ?, 0), (?, 2, 2, 0, ?)",
        {rt::Value::from_int(journal), net, rt::Value::from_int(journal), net});
    c.execute("UPDATE DBA.RPTRANSHDR SET Posted = 1, GLTrSys = ? WHERE SiteID = ? AND Sys = ?",
              {rt::Value::from_int(journal), rt::Value(site), rt::Value::from_int(sys)});
}

}  // namespace dbtest
