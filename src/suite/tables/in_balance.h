// in_balance.h: stock balances per item, location and period (INITEMBALANCE,
// kept by the inventory module; VINITEMBALANCE the balance as documents read
// it) and the open sales-order lines with their prices (VSO_OUTSTANDING2).
// The invoice line form checks the stock an "N" line may take and the price
// it may not go below.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct INITEMBALANCE_Record {
    rt::CSTRING<31> ItemID;
    rt::CSTRING<11> LocationID;
    rt::LONG PeriodID = 0;
    rt::DECIMAL<19, 4> Balance;  // in the stock unit
};
const af::TableDef& INITEMBALANCE_def();

struct VINITEMBALANCE_Record {
    rt::CSTRING<31> ItemID;
    rt::CSTRING<11> LocationID;
    rt::LONG PeriodID = 0;
    rt::DECIMAL<19, 4> Balance;
};
const af::TableDef& VINITEMBALANCE_def();

struct VSO_OUTSTANDING2_Record {
    rt::CSTRING<16> TRNo;
    rt::LONG LineNo = 0;
    rt::SHORT TransCode = 0;
    rt::DECIMAL<19, 4> UnitPrice;
    rt::SHORT DiscPct_ = 0;
    rt::DECIMAL<7, 4> DiscPct;
    rt::DECIMAL<19, 4> DiscPct2;
    rt::DECIMAL<19, 4> DiscPct3;
    rt::DECIMAL<19, 4> DiscPct4;
    rt::DECIMAL<19, 4> DiscPct5;
    rt::DECIMAL<19, 4> DiscAmt;
};
const af::TableDef& VSO_OUTSTANDING2_def();

}  // namespace suite

DEBKO_TABLE(INITEMBALANCE, suite::INITEMBALANCE_Record, INB, suite::INITEMBALANCE_def);
DEBKO_TABLE(VINITEMBALANCE, suite::VINITEMBALANCE_Record, VIN, suite::VINITEMBALANCE_def);
DEBKO_TABLE(VSO_OUTSTANDING2, suite::VSO_OUTSTANDING2_Record, VSO2, suite::VSO_OUTSTANDING2_def);
