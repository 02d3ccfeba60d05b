// POST_OR_UNPOST.cpp: posts the document in the RPTRANSHDR buffer through
// PostBatch, or unposts it when it is posted and approved, without checks of
// its own. Called by other modules with the document fetched.
#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko {

void POST_OR_UNPOST() {
    if (RPT.Posted == 0) {
        PostBatch();
        return;
    }
    if (RPT.Posted != 1 || RPT.Approved != 1) return;
    suite::SqlReply q;
    if (!q.call_no_result("DBA.RP_BatchUnPost_NO",
                          {rt::Value::from_text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys),
                           rt::Value::from_text(std::string(Glo::CurrentLogin().get().view()))}))
        rt::message(af::FILEERROR());
}

}  // namespace debko
