// demo.h: the demo rows of the collections for a new database (registered in
// register.cpp, run after the payment schedules').
#pragma once

#include "db/connection.h"

namespace debko {

void demo_collection(db::Connection& conn);

}  // namespace debko
