// varadvance.h: the advance lines of AR documents (view VARADVANCE, prefix
// VARADV): one row per line of an advance item (item GL group kind 2) of a
// document that is not void, with what has been allocated of it. An advance
// line (NetAmt, the line's taxable amount, 0 or more) counts the allocations made
// from it to documents that are not void, a deduction
// line (negative NetAmt) those made to it; Discrepancy is what is still open.
// Read by the advance allocation windows, the advance list and the invoice
// form's order rule.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VARADVANCE_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TRNo;
    rt::LONG TRDate = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> CustID;
    rt::LONG LineNo = 0;
    rt::DECIMAL<19, 4> NetAmt;
    rt::CSTRING<101> Remarks;
    rt::DECIMAL<19, 4> Paid;
    rt::DECIMAL<19, 4> Discrepancy;
    rt::CSTRING<26> TrManualRef;
    rt::CSTRING<4> CurrencyID;
    rt::CSTRING<16> OrderNo;
    rt::CSTRING<2> TaxCalc;
    rt::CSTRING<11> ProjectID;
    rt::LONG PeriodID = 0;
    rt::SHORT Approved = 0;
    rt::CSTRING<31> ItemID;
};
const af::TableDef& VARADVANCE_def();

}  // namespace debko

DEBKO_TABLE(VARADVANCE, debko::VARADVANCE_Record, VARADV, debko::VARADVANCE_def);
