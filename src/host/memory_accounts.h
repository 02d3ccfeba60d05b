// memory_accounts.h: a self-contained rights store for the host: users with
// libsodium password hashes, rights names and grants, kept in memory and, when
// given a file, saved there as JSON after every change. The tests use it, and
// the host uses it until the suite's rights store is wired in (accounts.cpp).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "host/accounts.h"

namespace host {

class MemoryAccounts : public Accounts {
public:
    // file: where the store is kept ("" for memory only).
    explicit MemoryAccounts(std::string file = "");

    std::optional<UserInfo> authenticate(std::string_view login, std::string_view password) override;
    std::optional<UserInfo> user(std::string_view login) override;
    std::vector<UserInfo> users() override;
    uint32_t allowed(std::string_view login, std::string_view rights_name) override;
    void register_rights(std::string_view rights_name, std::string_view item_list) override;
    std::vector<RightsName> rights_names() override;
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

private:
    struct User {
        UserInfo info;
        std::string hash;
    };
    User* find_locked(std::string_view login);
    std::string change_locked(std::string_view login, const std::function<void(User&)>& change);
    void save_locked();
    void load();

    std::mutex mutex_;
    std::string file_;
    std::map<std::string, User> users_;                 // by upper-case login
    std::map<std::string, RightsName> names_;           // by upper-case rights name
    std::map<std::string, uint32_t> user_grants_;       // "LOGIN\nNAME"
    std::map<std::string, uint32_t> group_grants_;      // "GROUP\nNAME"
    std::string dummy_hash_;
};

// Password hashing shared by the stores: libsodium's crypto_pwhash_str.
std::string hash_password(std::string_view password);
bool verify_password(const std::string& hash, std::string_view password);
// A login is 1 to 12 characters, letters, digits and "_.-".
bool valid_login(std::string_view login);

}  // namespace host
