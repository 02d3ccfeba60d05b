// posloyalty.h: the loyalty points of customers, written by the suite's
// point-of-sale modules: one balance row per customer and period
// (POS_CUSTPOIN, prefix POSCP) and one row per movement (POS_POINTHISTORY,
// prefix POSPH). The module only shows them; the balance at the end of a
// period (PointBegin + PointAccm - PointUsed) is never stored.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct POS_CUSTPOIN_Record {
    rt::CSTRING<11> CustID;
    rt::LONG PeriodID = 0;  // QZPERIOD
    rt::DECIMAL<19, 4> PointBegin;
    rt::DECIMAL<19, 4> PointAccm;
    rt::DECIMAL<19, 4> PointUsed;
};
const af::TableDef& POS_CUSTPOIN_def();

struct POS_POINTHISTORY_Record {
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> CustID;
    rt::LONG No_ = 0;  // within customer and period
    rt::CSTRING<16> TrNo;
    rt::LONG Transcode = 0;
    rt::LONG TrDate = 0;
    rt::DECIMAL<19, 4> Points;
};
const af::TableDef& POS_POINTHISTORY_def();

}  // namespace debko

DEBKO_TABLE(POS_CUSTPOIN, debko::POS_CUSTPOIN_Record, POSCP, debko::POS_CUSTPOIN_def);
DEBKO_TABLE(POS_POINTHISTORY, debko::POS_POINTHISTORY_Record, POSPH, debko::POS_POINTHISTORY_def);
