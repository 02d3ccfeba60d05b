// QZ_CopyCCID.cpp: DBA.QZ_CopyCCID(site, sys, line, module, cc_no) replaces
// the document's cost-centre split rows (RPTRCCDTL) of the number by its
// selected scratch rows, entered as percentages (PCT_ 1). Rows of other
// numbers stay. One transaction: the split is never left half replaced.
#include <string>

#include "db/connection.h"
#include "suite/dbproc/cost_centre_scratch.h"
#include "suite/dbproc/objects.h"

namespace suite::dbproc {

namespace {

Reply copy(db::Connection& conn, std::span<const rt::Value> args) {
    const ScratchKey k = ScratchKey::of(args);
    conn.execute("DELETE FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = ? AND CC_No = ?",
                 {rt::Value::from_text(k.site), rt::Value::from_int(k.sys), rt::Value::from_int(k.cc_no)});
    conn.execute(
        std::string("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, "
                    "Amount2) SELECT SiteID, Sys, CC_No, CC_ID, 1, Pct, Amount, Amount1, Amount2 "
                    "FROM DBA.QZTEMPCCID WHERE ") +
            kScratchWhere + " AND Selected = 1",
        k.values());
    return {};
}

}  // namespace

void register_QZ_CopyCCID() {
    define("QZ_CopyCCID", copy);
}

}  // namespace suite::dbproc
