// demo.h: the customer master's demo rows: every demo customer's main sales
// representative mirrored in ARCUSTSALESREP, further representatives of a few
// customers, and their permitted terms of payment (per representative).
#pragma once

#include "db/connection.h"

namespace debko {

void demo_customer_sides(db::Connection& conn);

}  // namespace debko
