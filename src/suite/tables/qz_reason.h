// qz_reason.h: the suite's reasons (QZREASON), shared by several kinds of
// transaction: Trans names the kind (call management is 3), ReasonType the
// kind of reason within it. Read by the call reason picker; kept by the suite.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZREASON_Record {
    rt::LONG ReasonID = 0;
    rt::CSTRING<101> Description;
    rt::SHORT Trans = 0;
    rt::SHORT ReasonType = 0;  // for calls: 2 an unvisited call, 4 a call of another status
};
const af::TableDef& QZREASON_def();

}  // namespace suite

DEBKO_TABLE(QZREASON, suite::QZREASON_Record, QZRS, suite::QZREASON_def);
