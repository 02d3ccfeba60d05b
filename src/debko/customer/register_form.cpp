// register_form.cpp: what the customer form and list add to the module: the
// menu entry of the customer list (the form opens only from it), the form,
// the list and the customer pickers exported, and the demo rows that let
// every tab of the form and the list's panel be tried.
#include "debko/customer/custform.h"
#include "debko/dict/procedures.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {suite::kGroupCustomer, "Customers", "TARCustomer", [] { TARCustomer(); }, "TARCustomer", false, 10},
    };
});

const suite::ExportRegistration exports({
    {"FARCustomer", [] { FARCustomer(); }},
    {"TARCustomer", [] { TARCustomer(); }},
    {"SelectARCustomer", [] { SelectARCustomer(); }},
    {.name = "SelectARCustomerNoBlocked",
     .codes = "sbss",
     .invoke =
         [](std::span<const rt::Value> a) {
             SelectARCustomerNoBlocked(suite::export_text(a, 0),
                                       static_cast<rt::SHORT>(suite::export_long(a, 1)),
                                       static_cast<rt::SHORT>(suite::export_long(a, 2)));
             return rt::Value();
         }},
    {"SelectARCustomerForARColl", [] { SelectARCustomerForARColl(); }},
    {"SelectARCustomer2_UnblockAR", [] { SelectARCustomer2_UnblockAR(); }},
    {"SelectTaxToCustomer", [] { SelectTaxToCustomer(); }},
    {"SelectTaxToCustomer_Process", [] { SelectTaxToCustomer_Process(); }},
});

const suite::DemoRows demo(46, custform::demo_form);

}  // namespace

}  // namespace debko
