// qz_editdeletelog.h: the suite's edit log (QZEDITDELETELOG): one line per
// document deleted from a list, with its module, kind, type, number, the
// deleting login and when. Written by DBA.QZ_EditDeleteLog; kept by the suite.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZEDITDELETELOG_Record {
    rt::LONG Sys = 0;
    rt::CSTRING<4> App;  // "RP" for AR documents
    rt::SHORT TransCode = 0;
    rt::STRING<5> TrType;
    rt::CSTRING<16> TrNo;
    rt::CSTRING<13> LoginID;
    rt::LONG LogDate_DATE = 0;
    rt::LONG LogDate_TIME = 0;
};
const af::TableDef& QZEDITDELETELOG_def();

}  // namespace suite

DEBKO_TABLE(QZEDITDELETELOG, suite::QZEDITDELETELOG_Record, QZED, suite::QZEDITDELETELOG_def);
