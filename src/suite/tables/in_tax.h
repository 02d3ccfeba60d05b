// in_tax.h: the units of an item's unit set (INUNITSETDTL, with their factor
// to the stock unit), the tax rows of an item tax group (INTAXDETAIL) and the
// suite's tax types with their rounding step (QZTAXTYPE). Read by the call
// item prices and the sales orders made from calls; kept outside the module.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct INUNITSETDTL_Record {
    rt::CSTRING<11> UnitSetID;
    rt::SHORT No_ = 0;
    rt::CSTRING<6> UnitID;
    rt::DECIMAL<19, 4> Factor;  // stock units in one of this unit; 0 counts as 1
};
const af::TableDef& INUNITSETDTL_def();

// One tax of a tax group, in percent.
struct INTAXDETAIL_Record {
    rt::CSTRING<11> TaxGroupID;
    rt::SHORT No_ = 0;
    rt::CSTRING<11> TaxType;
    rt::DECIMAL<7, 4> TaxPct;
};
const af::TableDef& INTAXDETAIL_def();

struct QZTAXTYPE_Record {
    rt::CSTRING<11> TaxType;
    rt::CSTRING<41> Description;
    rt::DECIMAL<19, 4> RoundStep;  // the tax is rounded to a multiple of it; 0 not at all
};
const af::TableDef& QZTAXTYPE_def();

}  // namespace suite

DEBKO_TABLE(INUNITSETDTL, suite::INUNITSETDTL_Record, INU3, suite::INUNITSETDTL_def);
DEBKO_TABLE(INTAXDETAIL, suite::INTAXDETAIL_Record, INT4, suite::INTAXDETAIL_def);
DEBKO_TABLE(QZTAXTYPE, suite::QZTAXTYPE_Record, QZTT, suite::QZTAXTYPE_def);
