// returns.h: the AR sales returns (TransCode 4): the list of the current
// period's returns and the process window that turns inventory sales returns
// into AR returns. The host opens the list; the list opens the form
// (fSalesInvoiceReturn), the allocation and the invoicing process.
#pragma once

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "runtime/types.h"

namespace debko {

// The list "AR Sales Return" of the current period's returns.
void TSalesInvoiceReturn();
// The parameter window of the sales-return invoicing process.
void Pre_InvoicetoProcess_Ret();
// The demo returns (once; more with --demo-size).
void demo_returns(db::Connection& conn);

}  // namespace debko
