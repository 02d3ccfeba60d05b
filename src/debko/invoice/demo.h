// demo.h: demo rows of the invoice form's numbering: the tax invoice numbering
// rows of both demo entities (branch "0" for the fixed-prefix numbers and one
// branch for the composed ones), the types that draw on them, pools of serials
// for this year (and last year for the trading entity), and the extra header
// fields that sales invoices use.
#pragma once

#include "db/connection.h"

namespace debko {

void demo_invoice(db::Connection& conn);
// The list's approver rows, schedules, printout forms and a long print caption.
void demo_invoice_list(db::Connection& conn);
// Opening-balance invoices in the opening-balance period: three currencies,
// each with its schedule, one approved, one posted, one void, one printed.
void demo_opening(db::Connection& conn);

}  // namespace debko
