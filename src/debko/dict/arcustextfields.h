// arcustextfields.h: the code lists of the customers' four extra fields
// (ARCUSTEXTFIELDS, prefix ARCC1), one row per code, told apart by the kind
// ExtFieldsType (1 to 4, the number of the extra field that takes the code).
// Kept by the four extra-field lists and their form; the customer form and
// the customer template look a typed code up by kind and ID.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARCUSTEXTFIELDS_Record {
    rt::CSTRING<11> ID;  // as stored in ARC7:ExtraField1 .. ExtraField4
    rt::CSTRING<41> Description;
    rt::SHORT ExtFieldsType = 0;  // 1 .. 4
};
const af::TableDef& ARCUSTEXTFIELDS_def();

}  // namespace debko

DEBKO_TABLE(ARCUSTEXTFIELDS, debko::ARCUSTEXTFIELDS_Record, ARCC1, debko::ARCUSTEXTFIELDS_def);
