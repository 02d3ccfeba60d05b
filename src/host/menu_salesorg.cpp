// menu_salesorg.cpp: menu entries of the module's salesorg procedures.
#include "host/menu.h"

#include "debko/salesorg/salesorg.h"

namespace host {

void register_menu_salesorg() {
    // The sales force, with each entry's own rights name.
    Menu::add({kGroupSalesOrg, "Salesperson Structure", "TARSalesDirector", [] { debko::TARSalesDirector(); },
               "TARSalesDirector"});
    Menu::add({kGroupSalesOrg, "Sales Directors", "TSalesH", [] { debko::TSalesH(); }, "TSalesH"});
    Menu::add({kGroupSalesOrg, "Sales Representatives", "TARSalesRep_Vesk", [] { debko::TARSalesRep_Vesk(); },
               "TARSalesRep_Vesk"});
    // The form checks no rights of its own.
    Menu::add(host_guarded(
        {kGroupSalesOrg, "Update the Sales Rep File", "fSalesRep_Vesk", [] { debko::fSalesRep_Vesk(); }}));
    // Customer areas.
    Menu::add({kGroupSalesOrg, "Customer Area Structure", "TARAreaA", [] { debko::TARAreaA(); }, "TARArea_"});
    Menu::add({kGroupSalesOrg, "Customer Areas E", "TARAreaE_Vesk", [] { debko::TARAreaE_Vesk(); },
               "TARArea_Vesk"});
}

}  // namespace host
