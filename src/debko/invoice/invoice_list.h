// invoice_list.h: the fixed condition of the sales-invoice list TARInvoice
// (the current period's invoices in the login's ranges and types), as SQL
// text on the list's prefixes, built from the login's globals.
#pragma once

#include <string>

namespace debko::invoice {

std::string invoice_list_filter();

}  // namespace debko::invoice
