// qztempccid.h: scratch rows of the cost-centre choice window (QZTEMPCCID,
// prefix QZTCC): one row per cost-centre id offered for one cost-centre number
// of a document, filled by DBA.QZ_InsCCIDTemp and removed when the window
// closes; DBA.QZ_CopyCCID hands the selected rows to RPTRCCDTL.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct QZTEMPCCID_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;    // 0: the whole document
    rt::CSTRING<4> Module;  // "RP"
    rt::LONG CC_No = 0;
    rt::CSTRING<11> CC_ID;
    rt::DECIMAL<7, 3> Pct;
    rt::DECIMAL<19, 4> Amount;   // document currency
    rt::DECIMAL<19, 4> Amount1;  // GLO:CCY1
    rt::DECIMAL<19, 4> Amount2;  // GLO:CCY2
    rt::SHORT Selected = 0;      // 1: the id takes part
};
const af::TableDef& QZTEMPCCID_def();

}  // namespace debko

DEBKO_TABLE(QZTEMPCCID, debko::QZTEMPCCID_Record, QZTCC, debko::QZTEMPCCID_def);
