// process.h: the procedures of invoicing from shipments.
#pragma once

#include "debko/dict/procedures.h"

namespace debko {

// The invoicing process window: a run of shipments, ticked and invoiced.
void Pre_InvoicetoProcess();

}  // namespace debko
