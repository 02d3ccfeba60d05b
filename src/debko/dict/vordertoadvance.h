// vordertoadvance.h: the sales orders that can receive an advance (view
// VORDERTOADVANCE, prefix vOTA): the order documents of PSTRANSHDR with the
// bill-to customer's name. Read by the order picker of the invoice lines.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VORDERTOADVANCE_Record {
    rt::LONG TRDate = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<16> TrNo;
    rt::CSTRING<26> TRManualref;
    rt::CSTRING<11> CustBillTo;
    rt::CSTRING<51> CustBillToName;
    rt::SHORT TransCode = 0;
    rt::CSTRING<4> CurrencyID;
    rt::CSTRING<11> ProjectID;
};
const af::TableDef& VORDERTOADVANCE_def();

}  // namespace debko

DEBKO_TABLE(VORDERTOADVANCE, debko::VORDERTOADVANCE_Record, vOTA, debko::VORDERTOADVANCE_def);
