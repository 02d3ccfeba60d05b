// register.cpp: what the sales organisation adds to the module: its menu
// entries (the sales force and the customer areas) and its demo rows.
#include "debko/salesorg/demo.h"
#include "debko/salesorg/salesorg.h"
#include "suite/menu.h"
#include "suite/registry.h"
#include "suite/request.h"

namespace debko {

namespace {

using suite::host_guarded;
using suite::kGroupSalesOrg;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        // The sales force, with each entry's own rights name.
        {kGroupSalesOrg, "Salesperson Structure", "TARSalesDirector", [] { TARSalesDirector(); },
         "TARSalesDirector", false, 10},
        {kGroupSalesOrg, "Sales Directors", "TSalesH", [] { TSalesH(); }, "TSalesH", false, 20},
        {kGroupSalesOrg, "Sales Representatives", "TARSalesRep_Vesk", [] { TARSalesRep_Vesk(); },
         "TARSalesRep_Vesk", false, 30},
        // The form checks no rights of its own.
        host_guarded({kGroupSalesOrg,
                      "Update the Sales Rep File",
                      "fSalesRep_Vesk",
                      [] {
                          // The menu adds a representative: the one request the form serves without a row.
                          suite::GLOBALREQUEST() = suite::InsertRecord;
                          fSalesRep_Vesk();
                      },
                      {},
                      false,
                      40}),
        // Customer areas.
        {kGroupSalesOrg, "Customer Area Structure", "TARAreaA", [] { TARAreaA(); }, "TARArea_", false, 50},
        {kGroupSalesOrg, "Customer Areas E", "TARAreaE_Vesk", [] { TARAreaE_Vesk(); }, "TARArea_Vesk", false,
         60},
    };
});

const suite::DemoRows demo(40, demo_salesorg);

}  // namespace

}  // namespace debko
