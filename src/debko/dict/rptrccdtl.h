// rptrccdtl.h: the cost-centre split of an adjustment (RPTRCCDTL, prefix RPT3):
// per cost-centre number of the contra account, the shares of the document's
// taxable amount. DBA.RPTrHdr_CheckCC tests that every number adds up before
// the document is approved.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct RPTRCCDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG CC_No = 0;
    rt::CSTRING<11> CC_ID;  // "0": the default cost centre, never approved
    rt::SHORT PCT_ = 0;     // 1: entered as a percentage
    rt::DECIMAL<7, 3> Pct;
    rt::DECIMAL<19, 4> Amount;   // document currency
    rt::DECIMAL<19, 4> Amount1;  // GLO:CCY1
    rt::DECIMAL<19, 4> Amount2;  // GLO:CCY2
};
const af::TableDef& RPTRCCDTL_def();

}  // namespace debko

DEBKO_TABLE(RPTRCCDTL, debko::RPTRCCDTL_Record, RPT3, debko::RPTRCCDTL_def);
