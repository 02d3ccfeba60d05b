// menu.cpp: the registered menu entries (see menu.h).
#include "suite/menu.h"

#include <algorithm>
#include <iterator>
#include <mutex>

namespace suite {

namespace {
// Gathers functions that each return menu entries and, on request, runs them all and sorts the
// result into one menu. Registration and collection share one list under one mutex, which stays
// held while the functions run, so such a function must not register entries or ask for the menu
// itself.
struct Sources {
    std::mutex mutex;
    std::vector<std::function<std::vector<MenuEntry>()>> list;
};
// Built on first use, so a static registration in another file finds the list ready whatever the
// start-up order.
Sources& sources() {
    static Sources s;
    return s;
}
}  // namespace

const std::vector<std::string>& menu_groups() {
    static const std::vector<std::string> groups = {
        kGroupFrame,        kGroupCustomer,    kGroupInvoices,  kGroupLines,       kGroupPayments,
        kGroupOpenInvoices, kGroupPosting,     kGroupReturns,   kGroupAdjustments, kGroupShipments,
        kGroupTax,          kGroupCollections, kGroupInquiries, kGroupReference,   kGroupClassification,
        kGroupSalesOrg,     kGroupRoutes};
    return groups;
}

MenuEntry host_guarded(MenuEntry e) {
    e.host_guard = true;
    if (e.rights_name.empty()) e.rights_name = e.procedure;
    return e;
}

MenuRegistration::MenuRegistration(std::function<std::vector<MenuEntry>()> entries) {
    std::lock_guard lock(sources().mutex);
    sources().list.push_back(std::move(entries));
}

std::vector<MenuEntry> declared_menu() {
    std::vector<MenuEntry> out;
    {
        std::lock_guard lock(sources().mutex);
        for (const auto& source : sources().list) {
            std::vector<MenuEntry> part = source();
            out.insert(out.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
    }
    const auto& groups = menu_groups();
    // A group not among the 17 gets rank 17, so its entries come last.
    auto rank = [&](const MenuEntry& e) {
        return std::distance(groups.begin(), std::find(groups.begin(), groups.end(), e.group));
    };
    // Stable, so entries with equal group and order stay as collected.
    std::stable_sort(out.begin(), out.end(), [&](const MenuEntry& a, const MenuEntry& b) {
        auto ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a.order < b.order;
    });
    return out;
}

}  // namespace suite
