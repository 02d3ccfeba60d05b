// register.cpp: what the routes add to the module: their menu entries (routes,
// route calendars, focus items and the eight call code lists) and their demo rows.
#include <string>
#include <vector>

#include "debko/route/demo.h"
#include "debko/route/route.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::host_guarded;
using suite::kGroupRoutes;

const suite::MenuRegistration menu([] {
    std::vector<suite::MenuEntry> entries{
        {kGroupRoutes, "AR Sales Rep Route", "TARSalesRepRoute", [] { TARSalesRepRoute(); },
         "TARSalesRepRoute", false, 10},
        {kGroupRoutes, "Sales Route Calendar", "TARSalesRepRouteCal", [] { TARSalesRepRouteCal(); },
         "TARSalesRepRouteCal", false, 20},
        {kGroupRoutes, "Focus Item Master for Call Management", "TINPriorityMaster",
         [] { TINPriorityMaster(); }, "TINPriorityMaster", false, 30},
        {kGroupRoutes, "Call Management Records", "TARSalesRepCall", [] { TARSalesRepCall(); },
         "TARSalesRepCall", false, 35},
    };
    // The code lists check no rights of their own.
    void (*const lists[])() = {THeader1_Call, THeader2_Call, THeader3_Call, THeader4_Call,
                               THeader5_Call, THeader6_Call, THeader7_Call, THeader8_Call};
    for (int n = 0; n < 8; ++n) {
        std::string name = "THeader" + std::to_string(n + 1) + "_Call";
        auto open = lists[n];
        entries.push_back(host_guarded({kGroupRoutes,
                                        "Call Header Codes " + std::to_string(n + 1),
                                        name,
                                        [open] { open(); },
                                        {},
                                        false,
                                        40 + n}));
    }
    return entries;
});

const suite::DemoRows demo(50, demo_route);
const suite::DemoRows demo_call_rows(51, demo_calls);

}  // namespace

}  // namespace debko
