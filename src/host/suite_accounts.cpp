// suite_accounts.cpp: the host's accounts over the suite's rights store. Each
// call makes its Store on the calling thread, so it runs on that thread's own
// database connection.
#include "host/suite_accounts.h"

#include "suite/rights.h"

namespace host {

namespace {

namespace sr = suite::rights;

// Turns the host's account calls into calls on a temporary rights Store and converts the records
// that cross between the two. Users read from the store pass through to_info, a user to be added
// through to_user, and the receiver of a grant through to_grantee. Changes to users and grants
// hand back the error text of the store's result; those that take a password run password_problem
// first and stop there if it objects. The class keeps nothing between calls.
UserInfo to_info(const sr::User& u) {
    // The braces fill UserInfo by position, so this order must follow its declaration; two swapped
    // entries of the same type would still compile.
    return {u.login, u.first_name, u.last_name, u.level,   u.group, u.enabled,
            u.site1, u.site2,      u.entity1,   u.entity2, u.sites, u.entities};
}

// Copies by name, so order is free here, but a field added to UserInfo must be added to both
// conversions or its value is lost on the way.
sr::User to_user(const UserInfo& u) {
    sr::User r;
    r.login = u.login;
    r.first_name = u.first_name;
    r.last_name = u.last_name;
    r.level = u.level;
    r.group = u.group;
    r.enabled = u.enabled;
    r.site1 = u.site1;
    r.site2 = u.site2;
    r.entity1 = u.entity1;
    r.entity2 = u.entity2;
    r.sites = u.sites;
    r.entities = u.entities;
    return r;
}

sr::Grantee to_grantee(const Grantee& g) {
    return g.group ? sr::Grantee::group(g.name) : sr::Grantee::user(g.name);
}

// An empty result stays empty. `*u` is a plain sr::User, so the inner call picks the overload
// above and does not recurse.
std::optional<UserInfo> to_info(const std::optional<sr::User>& u) {
    if (!u) return std::nullopt;
    return to_info(*u);
}

}  // namespace

std::optional<UserInfo> SuiteAccounts::authenticate(std::string_view login, std::string_view password) {
    return to_info(sr::Store().authenticate(login, password));
}
std::optional<UserInfo> SuiteAccounts::user(std::string_view login) {
    return to_info(sr::Store().user(login));
}
std::vector<UserInfo> SuiteAccounts::users() {
    std::vector<UserInfo> out;
    // Before C++23 the temporary Store is destroyed before the loop body runs, so users() must
    // return a list that does not live inside it.
    for (const sr::User& u : sr::Store().users()) out.push_back(to_info(u));
    return out;
}
uint32_t SuiteAccounts::allowed(std::string_view login, std::string_view rights_name) {
    return sr::Store().allowed(login, rights_name);
}
void SuiteAccounts::register_rights(std::string_view rights_name, std::string_view item_list) {
    sr::Store().register_rights(rights_name, item_list);
}
void SuiteAccounts::register_declared() {
    sr::Store().register_declared();
}
std::vector<RightsName> SuiteAccounts::rights_names() {
    std::vector<RightsName> out;
    for (const sr::RightsName& r : sr::Store().rights_names()) out.push_back({r.name, r.items});
    return out;
}
std::string SuiteAccounts::add_user(const UserInfo& user, std::string_view password) {
    // A refused password ends the call before a Store is made, so nothing is written; the reason
    // comes back in the same string as a store error would.
    if (std::string p = password_problem(password); !p.empty()) return p;
    return sr::Store().add_user(to_user(user), password).error;
}
std::string SuiteAccounts::set_password(std::string_view login, std::string_view password) {
    if (std::string p = password_problem(password); !p.empty()) return p;
    return sr::Store().set_password(login, password).error;
}
std::string SuiteAccounts::enable(std::string_view login, bool on) {
    return sr::Store().enable(login, on).error;
}
std::string SuiteAccounts::set_level(std::string_view login, int level) {
    return sr::Store().set_level(login, level).error;
}
std::string SuiteAccounts::set_group(std::string_view login, std::string_view group) {
    return sr::Store().set_group(login, group).error;
}
std::string SuiteAccounts::set_names(std::string_view login, std::string_view first, std::string_view last) {
    return sr::Store().set_names(login, first, last).error;
}
// All five arguments share one type, so the compiler cannot catch a site passed as an entity.
std::string SuiteAccounts::set_ranges(std::string_view login, std::string_view site1, std::string_view site2,
                                      std::string_view entity1, std::string_view entity2) {
    return sr::Store().set_ranges(login, site1, site2, entity1, entity2).error;
}
std::string SuiteAccounts::set_sites(std::string_view login, const std::vector<std::string>& sites) {
    return sr::Store().set_sites(login, sites).error;
}
std::string SuiteAccounts::set_entities(std::string_view login, const std::vector<std::string>& entities) {
    return sr::Store().set_entities(login, entities).error;
}
std::string SuiteAccounts::grant(const Grantee& who, std::string_view rights_name, int item) {
    return sr::Store().grant(to_grantee(who), rights_name, item).error;
}
std::string SuiteAccounts::withdraw(const Grantee& who, std::string_view rights_name, int item) {
    return sr::Store().withdraw(to_grantee(who), rights_name, item).error;
}
// Takes a Grantee, so it can also ask about a group, where allowed takes a login.
uint32_t SuiteAccounts::granted(const Grantee& who, std::string_view rights_name) {
    return sr::Store().granted(to_grantee(who), rights_name);
}
std::string SuiteAccounts::ensure_admin(std::string_view login, std::string_view password) {
    // Runs before the store is asked, so an unacceptable password is refused even if the login
    // already exists.
    if (std::string p = password_problem(password); !p.empty()) return p;
    return sr::Store().ensure_admin(login, password).error;
}

}  // namespace host
