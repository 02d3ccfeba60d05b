// customer.h: the customer master's procedures: the six customer pickers
// (customer_pickers.cpp holds the family as one table). Document forms,
// processes and route forms open the pickers; other folders reach them
// through debko/dict/procedures.h.
#pragma once

#include <string>
#include <string_view>

#include "debko/dict/procedures.h"

namespace debko {

// The condition a customer picker (by procedure name) puts on its list when it
// opens, the representative clause of SelectARCustomerNoBlocked apart: the
// member's own terms, the login's group-A range and the user limit, with the
// settings, login, entity and document customer as they stand now.
std::string customer_picker_condition(std::string_view procedure);

// The customers a login sees (the customer list's condition): group A within
// the login's range and the user limit, as they stand now.
std::string customer_visibility_condition();

}  // namespace debko
