// register.cpp: what the sales returns add to the module: their list on the menu.
#include <vector>

#include "debko/returns/returns.h"
#include "suite/menu.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {suite::kGroupReturns, "AR Sales Return", "TSalesInvoiceReturn", [] { TSalesInvoiceReturn(); },
         "TSalesInvoiceReturn", false, 10},
    };
});

}  // namespace

}  // namespace debko
