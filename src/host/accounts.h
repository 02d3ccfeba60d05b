// accounts.h: what the host needs of the rights store: logins and their
// password check, the user's level, group, ranges, sites and entities, the
// granted items per rights name, and the administration of all of it. The
// host, its administration page and its command line talk only to this
// interface; the store behind it is swapped in one place (make_accounts).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct UserInfo {
    std::string login;
    std::string first_name, last_name;
    int level = 0;
    std::string group;
    bool enabled = true;
    std::string site1, site2;           // site range
    std::string entity1, entity2;       // entity range
    std::vector<std::string> sites;     // the login's LOGINSITES rows
    std::vector<std::string> entities;  // the login's LOGINENTITIES rows
};

struct RightsName {
    std::string name;
    std::vector<std::string> items;  // 32 labels, item 1 is "Access"
};

// Who receives a grant: one login or a user group.
struct Grantee {
    bool group = false;
    std::string name;
};

// The item list of a rights name that checks nothing but "Access".
std::string access_only_items();
// Bit of item k (from 1) in a mask.
constexpr uint32_t item_bit(int k) {
    return k >= 1 && k <= 32 ? (1u << (k - 1)) : 0u;
}

// Passwords set through the host (its administration page and commands)
// have at least this many characters.
inline constexpr int kMinPasswordLength = 8;
// Why the password may not be set, or "" when it may.
std::string password_problem(std::string_view password);

class Accounts {
  public:
    virtual ~Accounts() = default;

    // The user on the right password of an enabled login; nullopt for every
    // refusal alike (unknown login, wrong password, disabled user).
    virtual std::optional<UserInfo> authenticate(std::string_view login, std::string_view password) = 0;
    virtual std::optional<UserInfo> user(std::string_view login) = 0;
    virtual std::vector<UserInfo> users() = 0;

    // Granted items of a login under a rights name (user's grants OR group's).
    virtual uint32_t allowed(std::string_view login, std::string_view rights_name) = 0;
    // Takes a procedure's rights name and item list ("Access|Insert|...").
    virtual void register_rights(std::string_view rights_name, std::string_view item_list) = 0;
    // Takes every rights list the procedures declare (at each start).
    virtual void register_declared() = 0;
    virtual std::vector<RightsName> rights_names() = 0;

    // Administration. Each returns an empty text on success, else why not.
    virtual std::string add_user(const UserInfo& user, std::string_view password) = 0;
    virtual std::string set_password(std::string_view login, std::string_view password) = 0;
    virtual std::string enable(std::string_view login, bool on) = 0;
    virtual std::string set_level(std::string_view login, int level) = 0;
    virtual std::string set_group(std::string_view login, std::string_view group) = 0;
    virtual std::string set_names(std::string_view login, std::string_view first, std::string_view last) = 0;
    virtual std::string set_ranges(std::string_view login, std::string_view site1, std::string_view site2,
                                   std::string_view entity1, std::string_view entity2) = 0;
    virtual std::string set_sites(std::string_view login, const std::vector<std::string>& sites) = 0;
    virtual std::string set_entities(std::string_view login, const std::vector<std::string>& entities) = 0;
    virtual std::string grant(const Grantee& who, std::string_view rights_name, int item) = 0;
    virtual std::string withdraw(const Grantee& who, std::string_view rights_name, int item) = 0;
    virtual uint32_t granted(const Grantee& who, std::string_view rights_name) = 0;
    // The first administrator: created (or its password set) with level 3
    // and every item of every registered rights name.
    virtual std::string ensure_admin(std::string_view login, std::string_view password) = 0;
};

// An administrator: enabled, at level 3 and granted "Users" of the host's
// own rights name (the administration page).
bool is_administrator(Accounts& accounts, const UserInfo& user);
// True when at least one login is an administrator.
bool has_administrator(Accounts& accounts);

// The store of this build: the suite's rights store, on the calling
// thread's database connection at each call.
std::unique_ptr<Accounts> make_accounts();

}  // namespace host

namespace host {
// The rights library's message for a refused "Access" ("AccessRestricted"),
// shown in the calling thread's UI.
void access_restricted_message();
}  // namespace host
