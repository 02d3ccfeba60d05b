// demo.h: demo rows of the module for the host's --demo, on a new database.
// Each subsystem folder registers its own rows (suite/registry.h) in its
// registration file; they run after the shared tables, in their order.
#pragma once

#include "db/connection.h"

namespace debko {

// Other modules' reference data and the module's shared tables (types,
// customers, documents) that every subsystem's rows stand on.
void demo_shared_tables(db::Connection& conn);

// The shared tables, every folder's registered rows in order, then the
// bulk of --demo-size.
void demo_all(db::Connection& conn);

}  // namespace debko
