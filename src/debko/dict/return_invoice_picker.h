// return_invoice_picker.h: the window the two invoice pickers of a sales
// return share: the invoices of VRPINVOICE2RETURN (VRP2) with their own
// header in RPT5, the return in RPT. The tax-adjustment picker also joins the
// customer (ARC7) to read its tax group.
#pragma once

#include <string>

#include "suite/list_procedure.h"

namespace debko {

suite::ListWindow return_invoice_picker(std::string procedure, bool with_customer);

}  // namespace debko
