// menu.h: the host's menus as data. Each entry opens one of the module's
// entry procedures (the lists, forms and process windows a user starts from
// a menu) with the arguments or request its description gives. Each
// subsystem adds its entries, one line each, in its own menu_<subsystem>.cpp
// (menu_frame.cpp, menu_salesorg.cpp ...), which menu_entries.cpp calls:
//
//   Menu::add({kGroupFrame, "AR Transaction Type", "TRPTRType", [] { debko::TRPTRType(); }});
//   Menu::add(host_guarded({kGroupSalesOrg, "Update the Sales Rep File", "fSalesRep_Vesk",
//                           [] { debko::fSalesRep_Vesk(); }}));
//
// The browser can open nothing but these entries. An entry whose procedure
// checks no rights of its own is guarded by a host rights name (the
// procedure's name with "Access" and 31 empty items) checked before the call.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

// The subsystems, in the order the menus show them.
inline constexpr const char* kGroupFrame = "Module frame, AR settings and transaction setup";
inline constexpr const char* kGroupCustomer = "Customer master";
inline constexpr const char* kGroupInvoices = "AR sales invoices";
inline constexpr const char* kGroupLines = "Invoice lines, pricing and cost centres";
inline constexpr const char* kGroupPayments = "Payments, advances and allocation";
inline constexpr const char* kGroupOpenInvoices = "Open-invoice pickers";
inline constexpr const char* kGroupPosting = "Approval, posting and periods";
inline constexpr const char* kGroupReturns = "Sales returns";
inline constexpr const char* kGroupAdjustments = "Credit and debit adjustments";
inline constexpr const char* kGroupShipments = "Invoicing from shipments";
inline constexpr const char* kGroupTax = "Tax invoices and tax adjustments";
inline constexpr const char* kGroupCollections = "Collections";
inline constexpr const char* kGroupInquiries = "Statements and inquiries";
inline constexpr const char* kGroupReference = "Reference-data pickers";
inline constexpr const char* kGroupClassification = "Customer classification";
inline constexpr const char* kGroupSalesOrg = "Sales organisation and areas";
inline constexpr const char* kGroupRoutes = "Routes and call management";
const std::vector<std::string>& menu_groups();

struct MenuEntry {
    std::string group;
    std::string caption;
    std::string procedure;       // the entry's id in the protocol
    std::function<void()> open;  // runs on a new thread of the session
    // The rights name whose "Access" the entry needs: the procedure's own
    // when it checks its rights itself, else the host's guard name.
    std::string rights_name;
    bool host_guard = false;  // the host checks "Access" before the call
};

// The procedure checks no rights of its own: the host guards it under the
// procedure's name.
MenuEntry host_guarded(MenuEntry e);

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

// Registers the module's entry procedures (menu_entries.cpp).
void register_menu();

}  // namespace host
