// demo_logins.cpp: demo logins: a sales clerk of two sites and one entity,
// an accountant of everything, and a trainee who may open nothing yet.
#include <stdexcept>

#include "host/demo.h"

namespace host {

namespace {

void must(const std::string& result) {
    if (!result.empty()) throw std::runtime_error("demo logins: " + result);
}

void add(Accounts& a, const DemoOptions& o, UserInfo u) {
    if (a.user(u.login)) return;
    must(a.add_user(u, o.password));
    must(a.set_ranges(u.login, u.site1, u.site2, u.entity1, u.entity2));
    must(a.set_sites(u.login, u.sites));
    must(a.set_entities(u.login, u.entities));
}

}  // namespace

void demo_logins(Accounts& accounts, const DemoOptions& options) {
    if (options.password.empty()) throw std::runtime_error("demo logins need a password");
    add(accounts, options,
        {"clerk",
         "Sam",
         "Clerk",
         1,
         "SALES",
         true,
         "HQ",
         "NORTH",
         "TRADING",
         "TRADING",
         {"HQ", "NORTH"},
         {"TRADING"}});
    add(accounts, options,
        {"accountant",
         "Alex",
         "Ledger",
         2,
         "ACCOUNTING",
         true,
         "HQ",
         "SOUTH",
         "DISTRIB",
         "TRADING",
         {"HQ", "NORTH", "SOUTH"},
         {"DISTRIB", "TRADING"}});
    add(accounts, options,
        {"trainee",
         "Kim",
         "Trainee",
         0,
         "TRAINEES",
         true,
         "HQ",
         "HQ",
         "TRADING",
         "TRADING",
         {"HQ"},
         {"TRADING"}});
    if (!options.admin_login.empty() && accounts.user(options.admin_login)) {
        const std::string& a = options.admin_login;
        must(accounts.set_ranges(a, "HQ", "SOUTH", "DISTRIB", "TRADING"));
        must(accounts.set_sites(a, {"HQ", "NORTH", "SOUTH"}));
        must(accounts.set_entities(a, {"DISTRIB", "TRADING"}));
    }
    // Accounting may do everything that is registered; sales may open every window.
    for (const RightsName& r : accounts.rights_names()) {
        if (r.name == "DEBKOHOST") continue;
        for (int item = 1; item <= 32; ++item)
            if (!r.items[item - 1].empty()) must(accounts.grant({true, "ACCOUNTING"}, r.name, item));
        must(accounts.grant({true, "SALES"}, r.name, 1));
    }
}

}  // namespace host
