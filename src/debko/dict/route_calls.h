// route_calls.h: the visits of a call day (ARSALESREPCALLDTL), their item
// lines (ARSALESREPCALLDTLITEM), the mobile sales-order plans with their lines
// (WAPSOPLAN, WAPSOPLANDTL), the mobile logins (WAPUser), and the views the
// call day form and the plan tests read (VARSALESREPCALLDTL, vWAPSO). Kept by
// the call windows of route/ and the call procedures of the database.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

// Status of a visit: 0 unvisited, 3 no sales call, 4 sales call made, 5 order made.
struct ARSALESREPCALLDTL_Record {
    rt::LONG Sys = 0;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<11> CustomerID;
    rt::LONG Actual_CallDate = 0;
    rt::LONG Actual_CallTime = 0;
    rt::BYTE CreateSO_ = 0;
    rt::LONG SqNo = 0;
    rt::SHORT CallStatus = 0;
    rt::LONG ReasonID = 0;
    rt::CSTRING<256> ExtString1;
    rt::CSTRING<256> ExtString2;
    rt::CSTRING<256> ExtString3;
    rt::CSTRING<256> ExtString4;
    rt::CSTRING<256> ExtString5;
    rt::CSTRING<256> ExtString6;
    rt::CSTRING<256> ExtString7;
    rt::CSTRING<256> ExtString8;
    rt::REAL ExtNumeric1 = 0;
    rt::LONG ExtDate1 = 0;
};
const af::TableDef& ARSALESREPCALLDTL_def();

// One item ordered or counted on a visit, priced from the customer's list.
struct ARSALESREPCALLDTLITEM_Record {
    rt::LONG Sys = 0;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<11> CustomerID;
    rt::LONG LineNo = 0;
    rt::CSTRING<7> TrType;
    rt::LONG XRPeriod = 0;
    rt::CSTRING<3> TaxCalc;  // "E", "I" or "N"
    rt::CSTRING<11> TOPID;
    rt::CSTRING<31> ItemID;
    rt::CSTRING<31> Description;
    rt::CSTRING<31> LocationID;
    rt::DECIMAL<19, 4> QT;
    rt::CSTRING<11> UnitID;
    rt::DECIMAL<19, 4> Qty;
    rt::DECIMAL<19, 4> UnitPrice;
    rt::DECIMAL<19, 4> InvDiscAmt;
    rt::BYTE UseDiscPct = 0;
    rt::DECIMAL<19, 4> DiscPct;
    rt::DECIMAL<19, 4> DiscPct2;
    rt::DECIMAL<19, 4> DiscPct3;
    rt::DECIMAL<19, 4> DiscPct4;
    rt::DECIMAL<19, 4> DiscPct5;
    rt::DECIMAL<19, 4> GrossAmt;
    rt::DECIMAL<19, 4> DiscAmt;
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> TaxAmt;
    rt::DECIMAL<19, 4> NetAmt;
    rt::DECIMAL<19, 4> CustStock;
    rt::CSTRING<11> PriceID;
};
const af::TableDef& ARSALESREPCALLDTLITEM_def();

// A mobile sales-order plan of a representative and customer for a day.
struct WAPSOPLAN_Record {
    rt::LONG Sys = 0;
    rt::CSTRING<11> UserID;
    rt::CSTRING<11> CustID;
    rt::DateTimePair EntryTime;
    rt::CSTRING<16> SONumber;  // empty while no order was made from it
    rt::CSTRING<11> TopID;
    rt::CSTRING<11> PriceID;
    rt::LONG VersionNo = 0;
    rt::CSTRING<2> TaxCalc;
    rt::CSTRING<4> CurrencyID;
    rt::SHORT Confirm = 0;  // 1: confirmed on the mobile side
};
const af::TableDef& WAPSOPLAN_def();

struct WAPSOPLANDTL_Record {
    rt::LONG DtlSys = 0;  // unique over all plans
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::CSTRING<31> ItemID;
    rt::DECIMAL<19, 4> QT;
    rt::CSTRING<11> UnitID;
    rt::DECIMAL<19, 4> UnitPrice;
    rt::DECIMAL<19, 4> Amount;
    rt::DECIMAL<19, 4> InvDiscAmt;
    rt::BYTE UseDiscPct = 0;
    rt::DECIMAL<19, 4> DiscPct;
    rt::DECIMAL<19, 4> DiscPct2;
    rt::DECIMAL<19, 4> DiscPct3;
    rt::DECIMAL<19, 4> DiscPct4;
    rt::DECIMAL<19, 4> DiscPct5;
    rt::DECIMAL<19, 4> DiscAmt;
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> TaxAmt;
    rt::DECIMAL<19, 4> NetAmt;
};
const af::TableDef& WAPSOPLANDTL_def();

// A mobile login; the password is the text DBA.WAPEncrypt gives.
struct WAPUSER_Record {
    rt::CSTRING<11> UserID;
    rt::CSTRING<26> FirstName;
    rt::CSTRING<26> LastName;
    rt::CSTRING<256> Password;
    rt::SHORT Administrator = 0;
};
const af::TableDef& WAPUSER_def();

// A visit with the names of its representative and customer and its texts.
struct VARSALESREPCALLDTL_Record {
    rt::LONG SYS = 0;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<26> SalesName;
    rt::CSTRING<11> CustID;
    rt::CSTRING<51> CustName;
    rt::LONG Actual_CallDate = 0;
    rt::LONG Actual_CallTime = 0;
    rt::CSTRING<26> TrDateTimeRelease;
    rt::CSTRING<6> StatusCallMgmnt;
};
const af::TableDef& VARSALESREPCALLDTL_def();

struct VWAPSO_Record {
    rt::LONG Sys = 0;
    rt::CSTRING<11> UserID;
    rt::CSTRING<11> CustID;
    rt::LONG DateWAP = 0;
    rt::CSTRING<11> TopID;
    rt::CSTRING<16> SONumber;
};
const af::TableDef& VWAPSO_def();

}  // namespace debko

DEBKO_TABLE(ARSALESREPCALLDTL, debko::ARSALESREPCALLDTL_Record, ARCD, debko::ARSALESREPCALLDTL_def);
DEBKO_TABLE(ARSALESREPCALLDTLITEM, debko::ARSALESREPCALLDTLITEM_Record, ARCDI,
            debko::ARSALESREPCALLDTLITEM_def);
DEBKO_TABLE(WAPSOPLAN, debko::WAPSOPLAN_Record, WAP, debko::WAPSOPLAN_def);
DEBKO_TABLE(WAPSOPLANDTL, debko::WAPSOPLANDTL_Record, WAPD, debko::WAPSOPLANDTL_def);
DEBKO_TABLE(WAPUSER, debko::WAPUSER_Record, WAPU, debko::WAPUSER_def);
DEBKO_TABLE(VARSALESREPCALLDTL, debko::VARSALESREPCALLDTL_Record, vARC, debko::VARSALESREPCALLDTL_def);
DEBKO_TABLE(VWAPSO, debko::VWAPSO_Record, vWAP, debko::VWAPSO_def);
