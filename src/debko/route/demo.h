// demo.h: the demo rows of the route tables for a new database (registered in
// register.cpp, run after the sales organisation's).
#pragma once

#include "db/connection.h"

namespace debko {

void demo_route(db::Connection& conn);
// Call days with visits, items and an order, mobile plans and a login (after demo_route).
void demo_calls(db::Connection& conn);

}  // namespace debko
