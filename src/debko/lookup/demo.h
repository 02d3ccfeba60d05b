// demo.h: the demo rows of the lookup tables for a new database (registered in
// register.cpp, run after the module's shared tables).
#pragma once

#include "db/connection.h"

namespace debko {

void demo_lookup(db::Connection& conn);

}  // namespace debko
