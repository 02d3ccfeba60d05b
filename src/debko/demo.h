// demo.h: demo rows of the module's own tables, one function per subsystem,
// for the host's --demo. Each runs once on a new database, after the suite's
// reference data.
#pragma once

#include "db/connection.h"

namespace debko {

void demo_frame(db::Connection& conn);
void demo_lookup(db::Connection& conn);
void demo_classification(db::Connection& conn);
void demo_salesorg(db::Connection& conn);

// Other modules' reference data and the module's shared tables (types,
// customers, documents) that every subsystem's rows stand on.
void demo_shared_tables(db::Connection& conn);

// The shared tables, then every subsystem's rows, in order.
void demo_all(db::Connection& conn);

}  // namespace debko
