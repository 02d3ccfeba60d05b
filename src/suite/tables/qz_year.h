// qz_year.h: the suite's years (QZYEAR), one row per year a calendar may be
// kept for. Read by the route calendars and their year picker TQZYEAR; kept
// by the suite.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZYEAR_Record {
    rt::SHORT YearID = 0;  // 2017
    rt::CSTRING<31> Description;
};
const af::TableDef& QZYEAR_def();

}  // namespace suite

DEBKO_TABLE(QZYEAR, suite::QZYEAR_Record, QZY, suite::QZYEAR_def);
