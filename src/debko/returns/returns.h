// returns.h: the AR sales returns (TransCode 4): the list of the current
// period's returns and the process window that turns inventory sales returns
// into AR returns. The host opens the list; the list opens the form
// (fSalesInvoiceReturn), the allocation and the invoicing process.
#pragma once

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "runtime/types.h"
#include "suite/dbproc/approval.h"

namespace debko {

// The list "AR Sales Return" of the current period's returns.
void TSalesInvoiceReturn();
// The picker of the invoice a return returns.
void CHOOSE_SELECTARINVOICENO();
// The invoices a home-currency return outside tax group "A2" may return.
void Select_ARInvoiceNo();
// The lines of the return in RPT.
void TSalesInvoiceReturnDtls();

namespace returns {
// The return in RPT picks its invoice in Select_ARInvoiceNo (else in Select_ARInvoiceNo_TaxAdj).
bool home_invoice_picker();
// Approval checks the list and the form share, on the return in RPT.
suite::dbproc::MaybeRefusal fully_allocated();
// `failed`, when given, receives the first failing field (0 to 3).
suite::dbproc::MaybeRefusal header_cost_centres(int* failed = nullptr);
// The last day of the month after the month of `base`.
rt::LONG tax_invoice_date_limit(rt::LONG base);
}  // namespace returns

// The demo returns (once; a share more with --demo-size).
void demo_returns(db::Connection& conn);

}  // namespace debko
