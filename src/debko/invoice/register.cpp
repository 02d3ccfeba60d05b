// register.cpp: what the invoice form adds to the module: its demo rows. It has
// no menu entry; the invoice list and the outstanding history open it.
#include "debko/invoice/demo.h"
#include "suite/registry.h"

namespace debko {

namespace {

const suite::DemoRows demo(60, demo_invoice);

}  // namespace

}  // namespace debko
