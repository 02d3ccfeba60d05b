// demo_lookup.cpp: demo rows of the lookup tables.
#include "debko/demo.h"

namespace debko {

void demo_lookup(db::Connection&) {}

}  // namespace debko
