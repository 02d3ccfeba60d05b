// vrptransdtlqtycalc.h: the quantity of each AR document line as its lists show
// it (view VRPTRANSDTLQTYCALC, prefix vRPDQ): the quantity in the line's own
// unit and that unit. The invoice form's line list joins it to the lines.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VRPTRANSDTLQTYCALC_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::DECIMAL<19, 4> QtyCalc;
    rt::CSTRING<6> UnitCalc;
};
const af::TableDef& VRPTRANSDTLQTYCALC_def();

}  // namespace debko

DEBKO_TABLE(VRPTRANSDTLQTYCALC, debko::VRPTRANSDTLQTYCALC_Record, vRPDQ, debko::VRPTRANSDTLQTYCALC_def);
