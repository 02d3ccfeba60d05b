// vordertoadvance.h: the sales orders an advance line may be for (view
// VORDERTOADVANCE, prefix vOTA): orders and their bill-to customer's name.
// The invoice line form checks a typed order number against it; the order
// picker of advance lines lists it.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VORDERTOADVANCE_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG TRDate = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<16> TrNo;
    rt::CSTRING<26> TRManualref;
    rt::CSTRING<11> CustBillTo;
    rt::CSTRING<201> CustBillToName;
    rt::SHORT TransCode = 0;
    rt::STRING<3> CurrencyID;
    rt::CSTRING<11> ProjectID;
};
const af::TableDef& VORDERTOADVANCE_def();

}  // namespace debko

DEBKO_TABLE(VORDERTOADVANCE, debko::VORDERTOADVANCE_Record, vOTA, debko::VORDERTOADVANCE_def);
