// process.h: the procedures of invoicing from shipments.
#pragma once

#include "db/connection.h"
#include "debko/dict/procedures.h"

namespace debko {

// The invoicing process window: a run of shipments, ticked and invoiced.
void Pre_InvoicetoProcess();
// The plain form over the work-table row in the RPINVOICETOPROCESS buffer.
void fARInvoicetoprocess();

// The demo shipments to invoice (demo_process.cpp).
void demo_process(db::Connection& conn);

}  // namespace debko
