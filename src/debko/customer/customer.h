// customer.h: the customer master's procedures: the six customer pickers
// (customer_pickers.cpp holds the family as one table). Document forms,
// processes and route forms open the pickers; other folders reach them
// through debko/dict/procedures.h.
#pragma once

#include "debko/dict/procedures.h"
