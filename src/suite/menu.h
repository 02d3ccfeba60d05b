// menu.h: the module's menu entries as data. Each subsystem folder declares
// its entries in its own registration file, with a static MenuRegistration,
// each entry with its group and an order key within that group:
//
//   const suite::MenuRegistration menu([] {
//       return std::vector<suite::MenuEntry>{
//           {suite::kGroupFrame, "AR Transaction Type", "TRPTRType", [] { TRPTRType(); }, {}, false, 10},
//           suite::host_guarded({suite::kGroupSalesOrg, "Update the Sales Rep File", "fSalesRep_Vesk",
//                                [] { fSalesRep_Vesk(); }, {}, false, 40}),
//       };
//   });
//
// The host serves them: it opens nothing else and checks the guard of an
// entry whose procedure checks no rights of its own (its rights name is then
// the procedure's name, with "Access" and 31 empty items).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace suite {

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
    int order = 0;            // place within its group, lowest first
};

// The procedure checks no rights of its own: the host guards it under the
// procedure's name.
MenuEntry host_guarded(MenuEntry e);

// A folder's entries, made when the menu is built (not at static start-up,
// so they may read the folder's own tables of rows).
struct MenuRegistration {
    explicit MenuRegistration(std::function<std::vector<MenuEntry>()> entries);
};

// Every registered entry, by group in the order of menu_groups(), then by
// order key.
std::vector<MenuEntry> declared_menu();

}  // namespace suite
