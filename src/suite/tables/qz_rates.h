// qz_rates.h: the suite's exchange rates: rate types (QZXRTYPE), commercial and
// tax rate periods (QZXRPERIOD, QZXRPERIODTAX), each valid from Date1 to Date2
// for one rate type, and the rates of a period per currency pair (QZXRATE). The
// document forms find their periods and rates here and the rate-period pickers
// list them; the suite keeps them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZXRTYPE_Record {
    rt::STRING<5> XRType;
    rt::CSTRING<26> Description;
};
const af::TableDef& QZXRTYPE_def();

// Commercial and tax periods share the layout.
struct QZXRPERIOD_Record {
    rt::LONG XRPeriod = 0;
    rt::LONG Date1 = 0;  // first day valid
    rt::LONG Date2 = 0;  // last day valid
    rt::STRING<5> XRType;
    rt::CSTRING<41> Description;
};
const af::TableDef& QZXRPERIOD_def();
const af::TableDef& QZXRPERIODTAX_def();

// One unit of Ccy2 is worth Rate units of Ccy1 in the period.
struct QZXRATE_Record {
    rt::LONG XRPeriod = 0;
    rt::STRING<3> Ccy1;
    rt::STRING<3> Ccy2;
    rt::REAL Rate = 0;
};
const af::TableDef& QZXRATE_def();

}  // namespace suite

DEBKO_TABLE(QZXRTYPE, suite::QZXRTYPE_Record, QZX2, suite::QZXRTYPE_def);
DEBKO_TABLE(QZXRPERIOD, suite::QZXRPERIOD_Record, QZX3, suite::QZXRPERIOD_def);
DEBKO_TABLE(QZXRPERIODTAX, suite::QZXRPERIOD_Record, PTAX, suite::QZXRPERIODTAX_def);
DEBKO_TABLE(QZXRATE, suite::QZXRATE_Record, QZX4, suite::QZXRATE_def);
