// demo_salesorg.cpp: demo rows of the salesorg tables.
#include "debko/demo.h"

namespace debko {

void demo_salesorg(db::Connection&) {}

}  // namespace debko
