// register_sides.cpp: what the customers' side forms add to the module: the
// customer template on the menu (the host guards it, it checks no rights of
// its own; the side forms and lists open only from their callers) and their
// demo rows; the template and the two lists of one customer's rows exported.
#include "debko/customer/sides.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{suite::host_guarded({suite::kGroupCustomer,
                                                              "Set Customer Template",
                                                              "AR_CustTemplate",
                                                              [] { AR_CustTemplate(); },
                                                              {},
                                                              false,
                                                              300})};
});

// The lists of one customer's terms and collateral, for the other modules.
const suite::ExportRegistration exports({{"TARTop", [] { TARTop(); }},
                                         {"TCollateral", [] { TCollateral(); }},
                                         {"AR_CustTemplate", [] { AR_CustTemplate(); }}});

const suite::DemoRows demo(50, sides::demo_sides);

}  // namespace

}  // namespace debko
