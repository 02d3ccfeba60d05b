// rights.h: the rights store and the access-rights calls the procedures make
// (ds_SetAccess, ds_Allowed, ds_SecwinMessage, ds_CurrentLevel, ds_CurrentName,
// ds_UsersEx, ds_SetPath, ds_SetDefaultFont, ds_CloseTables). Users, rights
// names with their item lists, and grants live in tables of their own:
//
//   RIGHTSUSERS   one row per login (unique whatever its case): names, level,
//                 user group, enabled flag, site and entity ranges, and a
//                 libsodium crypto_pwhash_str hash; never a clear password
//   RIGHTSNAMES / RIGHTSITEMS   the registered rights names and item labels
//   RIGHTSGRANTS  granted items as bits per rights name (item k = 2^(k-1)), per
//                 login ("U") and per user group ("G"); a login's mask is its
//                 own grants OR its group's
//   LOGINSITES / LOGINENTITIES  the suite's tables of the sites and entities
//                 a login may work in
//
// The host logs users in through Store::authenticate and administers the store
// through the other Store calls; procedures use the ds_* calls, which run on
// the calling thread's connection for the thread's login (Glo:CurrentLogin).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/filemanager.h"
#include "runtime/queue.h"
#include "runtime/strings.h"
#include "runtime/types.h"

namespace db {
class Connection;
}

namespace suite {

struct LOGINSITES_Record {
    rt::CSTRING<13> LoginID;
    rt::CSTRING<11> SiteID;
};
const af::TableDef& LOGINSITES_def();

struct LOGINENTITIES_Record {
    rt::CSTRING<13> LoginID;
    rt::CSTRING<11> EntityID;
};
const af::TableDef& LOGINENTITIES_def();

}  // namespace suite

DEBKO_TABLE(LOGINSITES, suite::LOGINSITES_Record, Log, suite::LOGINSITES_def);
DEBKO_TABLE(LOGINENTITIES, suite::LOGINENTITIES_Record, LGE, suite::LOGINENTITIES_def);

namespace suite::rights {

inline constexpr int kItems = 32;
inline constexpr int kLoginMax = 12;
inline constexpr int kPrivilegedLevel = 3;
// The bit of item k (1..32) in a mask; 0 outside.
constexpr uint32_t item_bit(int k) {
    return k >= 1 && k <= kItems ? (1u << (k - 1)) : 0u;
}
inline constexpr uint32_t kAllItems = 0xFFFFFFFFu;

// The one answer to a refused login, whichever check refused it.
inline constexpr std::string_view kLoginRefused = "Login refused.|The login or the password is not right.";

struct User {
    std::string login;  // as stored
    std::string first_name, last_name;
    int level = 0;
    std::string group;
    bool enabled = true;
    std::string site1, site2;           // site range
    std::string entity1, entity2;       // entity range
    std::vector<std::string> sites;     // LOGINSITES rows, in order
    std::vector<std::string> entities;  // LOGINENTITIES rows, in order
};

struct RightsName {
    std::string name;                // as first registered
    std::vector<std::string> items;  // 32 labels, item 1 "Access"; "" for an empty place
};

// Who receives a grant: one login or a user group.
struct Grantee {
    enum class Kind { User, Group } kind = Kind::User;
    std::string name;
    static Grantee user(std::string_view login) { return {Kind::User, std::string(login)}; }
    static Grantee group(std::string_view group) { return {Kind::Group, std::string(group)}; }
};

// The outcome of an administration call: ok, or why not (nothing was changed).
struct Outcome {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Splits an item list at "|" into 32 places (missing places empty). nullopt,
// and the reason, for more than 32 places or a label too long to keep.
std::optional<std::vector<std::string>> split_items(std::string_view item_list, std::string* error = nullptr);
// A login is 1 to 12 characters: letters, digits, "_", "." and "-".
bool valid_login(std::string_view login);

// Password hashes. The cost is libsodium's interactive one; tests lower it.
std::string hash_password(std::string_view password);
bool verify_password(const std::string& hash, std::string_view password);
void set_password_cost(unsigned long long opslimit, size_t memlimit);
void reset_password_cost();

// The store over one connection (by default the calling thread's).
class Store {
  public:
    Store();
    explicit Store(db::Connection& conn);

    // The user on the right password of an enabled login; nullopt for every
    // refusal alike (show kLoginRefused). An unknown login is checked against a
    // dummy hash, so it takes as long as a wrong password.
    std::optional<User> authenticate(std::string_view login, std::string_view password);

    std::optional<User> user(std::string_view login);
    std::vector<User> users();  // by login

    // The login's mask under a rights name: its grants OR its group's; 0 for an
    // unknown or disabled login.
    uint32_t allowed(std::string_view login, std::string_view rights_name);
    int level(std::string_view login);  // 0 for an unknown login

    // Takes a procedure's rights name and item list. A label given replaces the
    // one at its place; an empty place keeps what another procedure of the same
    // name gave; grants are never touched.
    Outcome register_rights(std::string_view rights_name, std::string_view item_list);
    std::optional<RightsName> rights_name(std::string_view name);
    std::vector<RightsName> rights_names();  // by name
    // Every rights list the procedures declare (suite/rights_list.h).
    Outcome register_declared();

    // Administration.
    Outcome add_user(const User& user, std::string_view password);
    Outcome set_password(std::string_view login, std::string_view password);
    Outcome enable(std::string_view login, bool on);
    Outcome set_level(std::string_view login, int level);
    Outcome set_group(std::string_view login, std::string_view group);
    Outcome set_names(std::string_view login, std::string_view first, std::string_view last);
    Outcome set_ranges(std::string_view login, std::string_view site1, std::string_view site2,
                       std::string_view entity1, std::string_view entity2);
    Outcome set_sites(std::string_view login, const std::vector<std::string>& sites);
    Outcome set_entities(std::string_view login, const std::vector<std::string>& entities);
    // By item number (1..32) or by the item's label under a registered name.
    Outcome grant(const Grantee& who, std::string_view rights_name, int item);
    Outcome grant(const Grantee& who, std::string_view rights_name, std::string_view item_label);
    Outcome withdraw(const Grantee& who, std::string_view rights_name, int item);
    Outcome withdraw(const Grantee& who, std::string_view rights_name, std::string_view item_label);
    uint32_t granted(const Grantee& who, std::string_view rights_name);
    // Every item of every registered rights name.
    Outcome grant_all(const Grantee& who);
    // The first administrator: made (or its password set and enabled) at level
    // 3, and granted every item of every registered name.
    Outcome ensure_admin(std::string_view login, std::string_view password);

  private:
    db::Connection& conn_;

    std::optional<std::string> canonical_login(std::string_view login);
    Outcome change_user(std::string_view login, std::string_view set_sql,
                        std::initializer_list<rt::Value> values);
    Outcome change_grant(const Grantee& who, std::string_view rights_name, uint32_t bits, bool add);
    std::optional<int> item_number(std::string_view rights_name, std::string_view label);
    std::vector<std::string> login_rows(std::string_view table, std::string_view column,
                                        const std::string& login);
    Outcome set_login_rows(std::string_view login, std::string_view table, std::string_view column,
                           const std::vector<std::string>& ids);
};

// A row of the queue ds_UsersEx fills.
struct UsersExRow {
    rt::STRING<40> FirstName;
    rt::STRING<40> LastName;
    rt::STRING<128> Login;
    rt::LONG Flag = 0;  // -1: leave the user out (disabled)
};
std::vector<UsersExRow> users_ex();

}  // namespace suite::rights

namespace suite {

// The access-rights calls, as the procedures make them. The rights name comes
// before the item list. Failures of the store are not reported to the caller
// (they leave error 90 in the thread's error status); ds_Allowed then gives 0.
void ds_SetAccess(rt::LONG app, std::string_view rights_name, std::string_view item_list);
rt::LONG ds_Allowed(rt::LONG app, std::string_view rights_name, rt::LONG = 0);
// Shows the message of a code; "AccessRestricted" is the only one.
void ds_SecwinMessage(std::string_view code);
rt::LONG ds_CurrentLevel(rt::LONG app);
// "First Last" of the login, or the login when it has no names.
std::string ds_CurrentName(rt::LONG app);

// Fills a queue of four fields (first name, last name, login, LONG) with the
// store's users by login; the LONG is -1 for a disabled user.
template <class Rec>
void ds_UsersEx(rt::LONG, rt::Queue<Rec>& queue) {
    for (const auto& u : rights::users_ex()) {
        auto& [first, last, login, flag] = queue.buffer();
        first = u.FirstName;
        last = u.LastName;
        login = u.Login;
        flag = u.Flag;
        queue.add();
    }
}

// Start-up and shut-down calls: the store keeps its data in the database, so
// these only record what they are given.
void ds_SetPath(std::string_view path, std::string_view second, std::string_view third);
void ds_SetDefaultFont(std::string_view typeface, rt::LONG size, rt::LONG weight, rt::LONG colour = 0,
                       rt::LONG style = 0, rt::LONG charset = 0);
void ds_CloseTables();
// Those calls as text, oldest first: "ds_SetPath(SEC,,)",
// "ds_SetDefaultFont(Ms Sans Serif,8,400,0,0,0)", "ds_CloseTables()".
std::vector<std::string> ds_calls();
void clear_ds_calls();

// The message ds_SecwinMessage shows for "AccessRestricted".
inline constexpr std::string_view kAccessRestrictedTitle = "Access Restricted";
inline constexpr std::string_view kAccessRestrictedText = "You have no access to this window.";

}  // namespace suite
