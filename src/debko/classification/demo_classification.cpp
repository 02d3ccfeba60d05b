// demo_classification.cpp: demo rows of the classification tables.
#include "debko/demo.h"

namespace debko {

void demo_classification(db::Connection&) {}

}  // namespace debko
