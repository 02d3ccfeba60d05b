// menu_classification.cpp: menu entries of the module's classification procedures:
// the group structure, the four customer-group lists and the twenty level lists.
// Each checks its own rights; the group and level forms open only from their lists.
#include "debko/classification/classification.h"
#include "host/menu.h"

namespace host {

void register_menu_classification() {
    const char* g = kGroupClassification;
    Menu::add({g, "Group Structure", "fARTableNames", [] { debko::fARTableNames(); }, "GroupStructure"});
    Menu::add({g, "Customer Group A", "TARCustomerGroupA", [] { debko::TARCustomerGroupA(); },
               "TARCustomerGroupA"});
    Menu::add({g, "Customer Group B", "TARCustomerGroupB", [] { debko::TARCustomerGroupB(); },
               "TARCustomerGroupB"});
    Menu::add({g, "Customer Group C", "TARCustomerGroupC", [] { debko::TARCustomerGroupC(); },
               "TARCustomerGroupC"});
    Menu::add({g, "Customer Group D", "TARCustomerGroupD", [] { debko::TARCustomerGroupD(); },
               "TARCustomerGroupD"});
    Menu::add({g, "Group A1", "TARGroupA1", [] { debko::TARGroupA1(); }, "TARGroupA1"});
    Menu::add({g, "Group A2", "TARgroupA2", [] { debko::TARgroupA2(); }, "TARGroupA2"});
    Menu::add({g, "Group A3", "TARGroupA3", [] { debko::TARGroupA3(); }, "TARGroupA3"});
    Menu::add({g, "Group A4", "TARGroupA4", [] { debko::TARGroupA4(); }, "TARGroupA4"});
    Menu::add({g, "Group A5", "TARGroupA5", [] { debko::TARGroupA5(); }, "TARGroupA5"});
    Menu::add({g, "Group B1", "TARGroupB1", [] { debko::TARGroupB1(); }, "TARGroupB1"});
    Menu::add({g, "Group B2", "TARGroupB2", [] { debko::TARGroupB2(); }, "TARGroupB2"});
    Menu::add({g, "Group B3", "TARGroupB3", [] { debko::TARGroupB3(); }, "TARGroupB3"});
    Menu::add({g, "Group B4", "TARGroupB4", [] { debko::TARGroupB4(); }, "TARGroupB4"});
    Menu::add({g, "Group B5", "TARGroupB5", [] { debko::TARGroupB5(); }, "TARGroupB5"});
    Menu::add({g, "Group C1", "TARGroupC1", [] { debko::TARGroupC1(); }, "TARGroupC1"});
    Menu::add({g, "Group C2", "TARGroupC2", [] { debko::TARGroupC2(); }, "TARGroupC2"});
    Menu::add({g, "Group C3", "TARGroupC3", [] { debko::TARGroupC3(); }, "TARGroupC3"});
    Menu::add({g, "Group C4", "TARGroupC4", [] { debko::TARGroupC4(); }, "TARGroupC4"});
    Menu::add({g, "Group C5", "TARGroupC5", [] { debko::TARGroupC5(); }, "TARGroupC5"});
    Menu::add({g, "Group D1", "TARGroupD1", [] { debko::TARGroupD1(); }, "TARGroupD1"});
    Menu::add({g, "Group D2", "TARGroupD2", [] { debko::TARGroupD2(); }, "TARGroupD2"});
    Menu::add({g, "Group D3", "TARGroupD3", [] { debko::TARGroupD3(); }, "TARGroupD3"});
    Menu::add({g, "Group D4", "TARGroupD4", [] { debko::TARGroupD4(); }, "TARGroupD4"});
    Menu::add({g, "Group D5", "TARGroupD5", [] { debko::TARGroupD5(); }, "TARGroupD5"});
}

}  // namespace host
