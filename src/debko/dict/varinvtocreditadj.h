// varinvtocreditadj.h: the documents a credit adjustment may be created for
// (view VAR_INVTOCREDITADJ, prefix VAR7): approved sales invoices and AR debit
// adjustments that are not void and still have something outstanding, with the
// outstanding amount (OSValue) and its percentage of the original (OSPctValue,
// 6 places). What is paid counts the allocations of paying documents that are
// not void. Read by the credit adjustment for an open invoice and its picker.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VAR_INVTOCREDITADJ_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TRNo;
    rt::LONG TRDate = 0;
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> CustID;
    rt::CSTRING<4> CurrencyID;
    rt::DECIMAL<19, 4> NetAmt;
    rt::DECIMAL<19, 4> OSValue;
    rt::DECIMAL<19, 6> OSPctValue;
};
const af::TableDef& VAR_INVTOCREDITADJ_def();

}  // namespace debko

DEBKO_TABLE(VAR_INVTOCREDITADJ, debko::VAR_INVTOCREDITADJ_Record, VAR7, debko::VAR_INVTOCREDITADJ_def);
