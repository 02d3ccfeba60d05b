// register_periods.cpp: the menu entries and the exports of the period windows.
#include "debko/posting/periods.h"
#include "suite/exports.h"
#include "suite/menu.h"

namespace debko {

namespace {

using suite::kGroupPosting;

// Ties the period windows to the host in two ways: one object describes their entries in the
// posting menu group, the other makes them callable by export name. Both objects are constructed
// during static initialisation; the menu hands over a function that builds its list when called,
// the exports hand over a finished list.
const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {kGroupPosting, "AR Unrealized Forex Gain/Loss Calculation", "fARUFX", [] { fARUFX(); }, "fARUFX", false,
         110},
        {kGroupPosting, "AR Closing Accounting Period", "Close_Prd_ar", [] { Close_Prd_ar(); }, "Close_Prd_AR",
         false, 120},
        {kGroupPosting, "AR Reopen Accounting Period", "ReopenPeriod_ar", [] { ReopenPeriod_ar(); },
         "ReopenPeriod_AR", false, 130},
        {kGroupPosting, "Reopen Period", "Pre_ReopenPeriod", [] { Pre_ReopenPeriod(); }, "Pre_ReopenPeriod", false,
         140},
        // Moves balances and checks no rights of its own.
        suite::host_guarded({kGroupPosting, "AR Transfer Balance", "TransferBalance", [] { TransferBalance(); }, {},
                             false, 150}),
    };
});

// Covers the same five windows as the menu. The keys follow the third menu field, so it is
// "Close_Prd_ar" here and not "Close_Prd_AR".
const suite::ExportRegistration exports({
    {"Close_Prd_ar", [] { Close_Prd_ar(); }},
    {"ReopenPeriod_ar", [] { ReopenPeriod_ar(); }},
    {"Pre_ReopenPeriod", [] { Pre_ReopenPeriod(); }},
    {"TransferBalance", [] { TransferBalance(); }},
    {"fARUFX", [] { fARUFX(); }},
});

}  // namespace

}  // namespace debko
