// lines_run.cpp: the marker of a document whose lines a run writes, and the
// run's one setting of the header totals (see lines_run.h).
#include "debko/dict/lines_run.h"

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

namespace {

struct RPLINESRUN_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
};

const af::TableDef& RPLINESRUN_def() {
    using R = RPLINESRUN_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPLINESRUN", "RPLR");
        d.AF_FIELD(SiteID).AF_FIELD(Sys).key("PK", {"SiteID", "Sys"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::Register r_run(RPLINESRUN_def());

}  // namespace

LinesRun::LinesRun(db::Connection& conn, std::string_view site, rt::LONG sys)
    : conn_(conn), tx_(conn), site_(site), sys_(sys) {
    conn_.execute("INSERT INTO DBA.RPLINESRUN (SiteID, Sys) VALUES (?, ?)",
                  {rt::Value::from_text(site_), rt::Value::from_int(sys_)});
}

// Left to its end the run finishes; should that fail, its transaction rolls
// back (tx_) with the marker and the lines it wrote, so no marker is kept.
LinesRun::~LinesRun() {
    if (!tx_.active()) return;
    try {
        finish();
    } catch (const db::DbError&) {
    }
}

void LinesRun::finish() {
    const rt::Value s = rt::Value::from_text(site_), y = rt::Value::from_int(sys_);
    auto sum = [](const char* column) {
        return std::string("(SELECT ROUND(COALESCE(SUM(") + column +
               "), 0), 4) FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ?)";
    };
    conn_.execute("DELETE FROM DBA.RPLINESRUN WHERE SiteID = ? AND Sys = ?", {s, y});
    // A document left without lines has no totals, as a deleted last line leaves it.
    conn_.execute("UPDATE DBA.RPTRANSHDR SET Taxable = " + sum("Taxable") + ", Tax = " + sum("TaxAmt") +
                      ", NetAmt = " + sum("NetAmt") + " WHERE SiteID = ? AND Sys = ?",
                  {s, y, s, y, s, y, s, y});
    tx_.commit();
}

}  // namespace debko
