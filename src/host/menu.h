// menu.h: the menus the host serves. The entries are the module's, declared
// by each subsystem folder in its own registration file (suite/menu.h);
// register_menu() puts them on the menu in their groups' order. The browser
// can open nothing but these entries, and the host checks the "Access" of an
// entry it guards before the call.
#pragma once

#include <string>
#include <vector>

#include "suite/menu.h"

namespace host {

using suite::host_guarded;
using suite::kGroupAdjustments;
using suite::kGroupClassification;
using suite::kGroupCollections;
using suite::kGroupCustomer;
using suite::kGroupFrame;
using suite::kGroupInquiries;
using suite::kGroupInvoices;
using suite::kGroupLines;
using suite::kGroupOpenInvoices;
using suite::kGroupPayments;
using suite::kGroupPosting;
using suite::kGroupReference;
using suite::kGroupReturns;
using suite::kGroupRoutes;
using suite::kGroupSalesOrg;
using suite::kGroupShipments;
using suite::kGroupTax;
using suite::menu_groups;
using suite::MenuEntry;

// The process-wide menu registry.
class Menu {
  public:
    // Adds an entry (an entry of the same procedure replaces the earlier one).
    static void add(MenuEntry e);
    static std::vector<MenuEntry> entries();
    static bool find(const std::string& procedure, MenuEntry* out);
    // Tests start from an empty menu.
    static void clear();
};

// Puts the module's declared entries on the menu.
void register_menu();

}  // namespace host
