// register.cpp: what the customer master adds to the module: the demo rows of
// the customers' side tables. Its pickers open from their callers only.
#include "debko/customer/demo.h"
#include "suite/registry.h"

namespace debko {

namespace {

const suite::DemoRows demo(45, demo_customer_sides);

}  // namespace

}  // namespace debko
