// menu.cpp: the menu registry (see menu.h).
#include "host/menu.h"

#include <algorithm>
#include <mutex>

namespace host {

namespace {
// Keeps the menu as one process-wide list that each Menu call reads or changes under g_mutex.
// Callers get copies, not references into the list.
std::mutex g_mutex;
std::vector<MenuEntry>& registry() {
    static std::vector<MenuEntry> entries;
    return entries;
}
}  // namespace

void register_menu() {
    for (MenuEntry& e : suite::declared_menu()) Menu::add(std::move(e));
}

void Menu::add(MenuEntry e) {
    if (e.rights_name.empty()) e.rights_name = e.procedure;
    std::lock_guard lock(g_mutex);
    auto& r = registry();
    auto it =
        std::find_if(r.begin(), r.end(), [&](const MenuEntry& x) { return x.procedure == e.procedure; });
    // A replaced entry keeps its position, so adding a procedure twice does not move it on the
    // menu.
    if (it != r.end())
        *it = std::move(e);
    else
        r.push_back(std::move(e));
}

std::vector<MenuEntry> Menu::entries() {
    std::lock_guard lock(g_mutex);
    return registry();
}

bool Menu::find(const std::string& procedure, MenuEntry* out) {
    std::lock_guard lock(g_mutex);
    for (const MenuEntry& e : registry())
        if (e.procedure == procedure) {
            // out may be null to ask only whether the entry exists; it is left alone when nothing
            // matches.
            if (out) *out = e;
            return true;
        }
    return false;
}

void Menu::clear() {
    std::lock_guard lock(g_mutex);
    registry().clear();
}

}  // namespace host
