// register.cpp: what the inquiry folder adds to the module: the customer
// picker of the inquiries in the host's menu.
#include "debko/inquiry/inquiry.h"
#include "suite/menu.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        // The picker checks no rights of its own.
        suite::host_guarded({suite::kGroupInquiries, "Customer Inquiries", "SelectCustomerTSales",
                             [] { SelectCustomerTSales(); }, {}, false, 100}),
    };
});

}  // namespace

}  // namespace debko
