// vsumrpccdtl.h: the totals of a document's cost-centre split per cost-centre
// number (view VSUMRPCCDTL, prefix VSU5): no row while the number has none.
// The split window shows them and decides by them whether a row may be added.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VSUMRPCCDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG CC_No = 0;
    rt::DECIMAL<9, 3> Pct;
    rt::DECIMAL<19, 4> Amount;
};
const af::TableDef& VSUMRPCCDTL_def();

}  // namespace debko

DEBKO_TABLE(VSUMRPCCDTL, debko::VSUMRPCCDTL_Record, VSU5, debko::VSUMRPCCDTL_def);
