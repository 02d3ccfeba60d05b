// suite_accounts.h: the host's Accounts over the suite's rights store (its
// own tables in the module's database).
#pragma once

#include "host/accounts.h"

namespace host {

// Implements the Accounts interface by forwarding each override to a store object made for that
// one call. It has no data members, so an instance carries nothing from one call to the next, and
// the order of calls matters only through what the store has kept. Lookups return an optional, a
// list or a number, while changes to users and grants return a string with the error text.
class SuiteAccounts : public Accounts {
  public:
    std::optional<UserInfo> authenticate(std::string_view login, std::string_view password) override;
    // Empty when the store has no user to return for the login.
    std::optional<UserInfo> user(std::string_view login) override;
    std::vector<UserInfo> users() override;
    uint32_t allowed(std::string_view login, std::string_view rights_name) override;
    void register_rights(std::string_view rights_name, std::string_view item_list) override;
    void register_declared() override;
    std::vector<RightsName> rights_names() override;
    // Returns the objection of password_problem, without reaching the store, when the password is
    // refused.
    std::string add_user(const UserInfo& user, std::string_view password) override;
    std::string set_password(std::string_view login, std::string_view password) override;
    std::string enable(std::string_view login, bool on) override;
    std::string set_level(std::string_view login, int level) override;
    std::string set_group(std::string_view login, std::string_view group) override;
    std::string set_names(std::string_view login, std::string_view first, std::string_view last) override;
    std::string set_ranges(std::string_view login, std::string_view site1, std::string_view site2,
                           std::string_view entity1, std::string_view entity2) override;
    std::string set_sites(std::string_view login, const std::vector<std::string>& sites) override;
    std::string set_entities(std::string_view login, const std::vector<std::string>& entities) override;
    std::string grant(const Grantee& who, std::string_view rights_name, int item) override;
    std::string withdraw(const Grantee& who, std::string_view rights_name, int item) override;
    uint32_t granted(const Grantee& who, std::string_view rights_name) override;
    std::string ensure_admin(std::string_view login, std::string_view password) override;
};

}  // namespace host
