// qz_codes.h: the value lists of the documents' extra fields: QZHEADER1 ..
// QZHEADER4 for the four extra header texts, QZDETAIL1 for the first extra line
// text. The document forms check a typed value against them and the header and
// detail pickers offer their unblocked values; the suite keeps them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

// One layout for every list.
struct QZCODE_Record {
    rt::CSTRING<81> ID;
    rt::CSTRING<256> Description;
    rt::BYTE Blocked = 0;  // not 0: no longer offered
};
const af::TableDef& QZHEADER1_def();
const af::TableDef& QZHEADER2_def();
const af::TableDef& QZHEADER3_def();
const af::TableDef& QZHEADER4_def();
const af::TableDef& QZDETAIL1_def();
// The value lists of a line's second to fourth extra text fields, captioned by
// Dtl3Name .. Dtl5Name of the setup row (QZD2 names the dispatch codes, hence QZDL2 ..).
const af::TableDef& QZDETAIL2_def();
const af::TableDef& QZDETAIL3_def();
const af::TableDef& QZDETAIL4_def();

}  // namespace suite

DEBKO_TABLE(QZHEADER1, suite::QZCODE_Record, QZH, suite::QZHEADER1_def);
DEBKO_TABLE(QZHEADER2, suite::QZCODE_Record, QZH2, suite::QZHEADER2_def);
DEBKO_TABLE(QZHEADER3, suite::QZCODE_Record, QZH3, suite::QZHEADER3_def);
DEBKO_TABLE(QZHEADER4, suite::QZCODE_Record, QZH4, suite::QZHEADER4_def);
DEBKO_TABLE(QZDETAIL1, suite::QZCODE_Record, QZD1, suite::QZDETAIL1_def);
DEBKO_TABLE(QZDETAIL2, suite::QZCODE_Record, QZDL2, suite::QZDETAIL2_def);
DEBKO_TABLE(QZDETAIL3, suite::QZCODE_Record, QZDL3, suite::QZDETAIL3_def);
DEBKO_TABLE(QZDETAIL4, suite::QZCODE_Record, QZDL4, suite::QZDETAIL4_def);
