// in_tax.h: the suite's tax types with their rounding step (QZTAXTYPE), which
// the call item prices round each tax of an item's tax group to; kept outside
// the module.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZTAXTYPE_Record {
    rt::CSTRING<11> TaxType;
    rt::CSTRING<41> Description;
    rt::DECIMAL<19, 4> RoundStep;  // the tax is rounded to a multiple of it; 0 not at all
};
const af::TableDef& QZTAXTYPE_def();

}  // namespace suite

DEBKO_TABLE(QZTAXTYPE, suite::QZTAXTYPE_Record, QZTT, suite::QZTAXTYPE_def);
