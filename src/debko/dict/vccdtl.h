// vccdtl.h: the cost-centre numbers an account must be split over, with the
// number's name (view VCCDTL, prefix VCC, over the ledger's GLCOACC). The
// cost-centre split of an adjustment lists them; the choice window shows the
// ids of the current row's number.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VCCDTL_Record {
    rt::LONG coaid = 0;
    rt::LONG cc_no = 0;
    rt::CSTRING<26> description;
};
const af::TableDef& VCCDTL_def();

}  // namespace debko

DEBKO_TABLE(VCCDTL, debko::VCCDTL_Record, VCC, debko::VCCDTL_def);
