// register_form.cpp: what the customer form and list add to the module: the
// menu entry of the customer list (the form opens only from it) and the demo
// rows that let every tab of the form and the list's panel be tried.
#include "debko/customer/custform.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {suite::kGroupCustomer, "Customers", "TARCustomer", [] { TARCustomer(); }, "TARCustomer", false, 10},
    };
});

const suite::DemoRows demo(46, custform::demo_form);

}  // namespace

}  // namespace debko
