// order_batches.h: what the sales-order pickers share: the window "Select Order
// No" over one order view with its order header and the bill-to and sell-to
// customers joined, and the condition of the shipped orders of the invoice's
// entity dated up to the invoice date (of its site when orders are limited to
// the current site). Used by Select_SOBatchShip, Select_SOBatchShipProject
// and Select_SOBatchOutStanding.
#pragma once

#include <string>
#include <vector>

#include "suite/list_procedure.h"

namespace debko::lookup {

// The window over `view` (prefix `prefix`) with the given columns.
suite::ListWindow order_window(std::string procedure, const af::TableBase& view, const std::string& prefix,
                               std::string format, std::vector<suite::ListColumnSpec> columns,
                               std::vector<suite::ListSort> sorts);
// The shipped orders of the invoice in the RPTRANSHDR buffer; `project` is
// the project term ("... IS NULL OR ... = ''" or "... <> ''").
std::string shipped_orders(const std::string& project);

}  // namespace debko::lookup
