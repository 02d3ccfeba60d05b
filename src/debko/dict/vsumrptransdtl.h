// vsumrptransdtl.h: the line totals of one AR document (view VSUMRPTRANSDTL,
// prefix VSUMRP): a row exists only for a document with lines. The invoice
// form shows them; approval reads whether a document has lines.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VSUMRPTRANSDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::DECIMAL<19, 4> GrossAmt;
    rt::DECIMAL<19, 4> DiscAmt;  // the lines' own discounts
    rt::DECIMAL<19, 4> DiscRnd;  // discount and rounding
    rt::DECIMAL<19, 4> NetAmt;
};
const af::TableDef& VSUMRPTRANSDTL_def();

}  // namespace debko

DEBKO_TABLE(VSUMRPTRANSDTL, debko::VSUMRPTRANSDTL_Record, VSUMRP, debko::VSUMRPTRANSDTL_def);
