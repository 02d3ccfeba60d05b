// detail_codes.h: the value lists of the second to fourth extra text fields of
// a document line (QZDETAIL2 .. QZDETAIL4, captioned by Dtl3Name .. Dtl5Name of
// the setup row), laid out as the other extra-field lists. The line forms
// check a typed value against them and the suite's pickers TQZDETAIL2P ..
// TQZDETAIL4P offer their unblocked values; the suite keeps them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "suite/tables/qz_codes.h"

namespace suite {

const af::TableDef& QZDETAIL2_def();
const af::TableDef& QZDETAIL3_def();
const af::TableDef& QZDETAIL4_def();

// Makes sure the three lists are in the dictionary before the schema is built.
void declare_detail_code_tables();

}  // namespace suite

DEBKO_TABLE(QZDETAIL2, suite::QZCODE_Record, QZDL2, suite::QZDETAIL2_def);
DEBKO_TABLE(QZDETAIL3, suite::QZCODE_Record, QZDL3, suite::QZDETAIL3_def);
DEBKO_TABLE(QZDETAIL4, suite::QZCODE_Record, QZDL4, suite::QZDETAIL4_def);
