// route_codes.h: the code lists of the eight extra text fields of a sales
// call (ARSALESREPHEADER1 .. ARSALESREPHEADER8, one record shape): each code
// with its description and a blocked flag that keeps it out of the pickers.
// Kept by the code-list forms of route/; the sales call form stores the code.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARSALESREPHEADER_Record {
    rt::CSTRING<81> ID;
    rt::CSTRING<256> Description;
    rt::BYTE Blocked = 0;  // NULL in the database counts as 0
};
const af::TableDef& ARSALESREPHEADER1_def();
const af::TableDef& ARSALESREPHEADER2_def();
const af::TableDef& ARSALESREPHEADER3_def();
const af::TableDef& ARSALESREPHEADER4_def();
const af::TableDef& ARSALESREPHEADER5_def();
const af::TableDef& ARSALESREPHEADER6_def();
const af::TableDef& ARSALESREPHEADER7_def();
const af::TableDef& ARSALESREPHEADER8_def();

}  // namespace debko

DEBKO_TABLE(ARSALESREPHEADER1, debko::ARSALESREPHEADER_Record, ARSH1, debko::ARSALESREPHEADER1_def);
DEBKO_TABLE(ARSALESREPHEADER2, debko::ARSALESREPHEADER_Record, ARSH2, debko::ARSALESREPHEADER2_def);
DEBKO_TABLE(ARSALESREPHEADER3, debko::ARSALESREPHEADER_Record, ARSH3, debko::ARSALESREPHEADER3_def);
DEBKO_TABLE(ARSALESREPHEADER4, debko::ARSALESREPHEADER_Record, ARSH4, debko::ARSALESREPHEADER4_def);
DEBKO_TABLE(ARSALESREPHEADER5, debko::ARSALESREPHEADER_Record, ARSH5, debko::ARSALESREPHEADER5_def);
DEBKO_TABLE(ARSALESREPHEADER6, debko::ARSALESREPHEADER_Record, ARSH6, debko::ARSALESREPHEADER6_def);
DEBKO_TABLE(ARSALESREPHEADER7, debko::ARSALESREPHEADER_Record, ARSH7, debko::ARSALESREPHEADER7_def);
DEBKO_TABLE(ARSALESREPHEADER8, debko::ARSALESREPHEADER_Record, ARSH8, debko::ARSALESREPHEADER8_def);
