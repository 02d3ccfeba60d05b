// vreturndtl.h: the item lines of the inventory returns an AR return was made
// from (view VRETURNDTL, prefix VRE2): one row per line of an inventory sales
// return, with the AR return's number in RETURNNO and the inventory
// transaction's number, date and manual reference. Read by the return details list.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VRETURNDTL_Record {
    rt::CSTRING<16> RETURNNO;
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> trno;
    rt::LONG TrDate = 0;
    rt::CSTRING<26> TrManualRef;
    rt::LONG LineNo = 0;
    rt::CSTRING<31> ItemID;
    rt::CSTRING<11> LocationID;
    rt::DECIMAL<19, 4> QT;
    rt::CSTRING<256> Description;
    rt::DECIMAL<19, 4> UnitPrice;
    rt::DECIMAL<19, 4> GrossAmt;
    rt::CSTRING<6> UnitCalc;
};
const af::TableDef& VRETURNDTL_def();

}  // namespace debko

DEBKO_TABLE(VRETURNDTL, debko::VRETURNDTL_Record, VRE2, debko::VRETURNDTL_def);
