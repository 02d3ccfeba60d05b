// register.cpp: what the sales organisation adds to the module: its menu
// entries (the sales force and the customer areas), its exported lists,
// forms and pickers, and its demo rows.
#include <span>

#include "debko/salesorg/demo.h"
#include "debko/salesorg/salesorg.h"
#include "suite/exports.h"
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

const suite::ExportRegistration exports({
    {"TARSalesDirector", [] { TARSalesDirector(); }},
    {"fTARSalesDirector", [] { fTARSalesDirector(); }},
    {"fTARSalesCountryMgr", [] { fTARSalesCountryMgr(); }},
    {"fSalesMgr", [] { fSalesMgr(); }},
    {"fSalesSpv", [] { fSalesSpv(); }},
    {"fSalesRep", [] { fSalesRep(); }},
    {"fSalRepDetail", [] { fSalRepDetail(); }},
    {"fSalesHist", [] { fSalesHist(); }},
    {"SelectARSalesRep", [] { SelectARSalesRep(); }},
    {"TARSalesRep", [] { TARSalesRep(); }},
    {"SelectSPV", [] { SelectSPV(); }},
    {"SelectManager", [] { SelectManager(); }},
    {"SelectCountrMgr", [] { SelectCountrMgr(); }},
    {"SelectDirector", [] { SelectDirector(); }},
    {"TSalesH", [] { TSalesH(); }},
    {"fDirector", [] { fDirector(); }},
    {"TARSalesRep_Vesk", [] { TARSalesRep_Vesk(); }},
    {"fSalesRep_Vesk", [] { fSalesRep_Vesk(); }},
    {"TARAreaA", [] { TARAreaA(); }},
    {"fTARAreaA", [] { fTARAreaA(); }},
    {"fTARAreaB", [] { fTARAreaB(); }},
    {"fTARAreaC", [] { fTARAreaC(); }},
    {"fTARAreaD", [] { fTARAreaD(); }},
    {"fTARAreaE", [] { fTARAreaE(); }},
    {"fTARAreaB1", [] { fTARAreaB1(); }},
    {.name = "FEntityAreaE",
     .codes = "sb",
     .invoke =
         [](std::span<const rt::Value> a) {
             FEntityAreaE(suite::export_text(a, 0));
             return rt::Value();
         }},
    {"TARArea_A", [] { TARArea_A(); }},
    {"TARAreaE_Vesk", [] { TARAreaE_Vesk(); }},
});

const suite::DemoRows demo(40, demo_salesorg);

}  // namespace

}  // namespace debko
