// memory_accounts.cpp: the host's self-contained rights store (see
// memory_accounts.h).
#include "host/memory_accounts.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "runtime/strings.h"

namespace host {

namespace {

// Keeps users, rights names and grants in maps guarded by one mutex, and writes the whole store
// back to its file after a change. Public methods take the lock and then call the _locked helpers,
// which expect it held; std::mutex is not recursive, so a helper must not call a public method.
// Lookups go through the key made here, clipped and in upper case, and a grant key joins two such
// keys with a newline. Methods that change a user or a grant return an empty string on success and
// otherwise a message.
std::string key_of(std::string_view s) { return rt::upper(rt::clip(s)); }

// Gives exactly 32 labels, one per bit of a rights mask. "Access|Print" becomes those two and 30
// empty strings; text after the 32nd bar is dropped, because the loop stops at 32 items.
std::vector<std::string> split_items(std::string_view list) {
    std::vector<std::string> items;
    size_t start = 0;
    while (items.size() < 32) {
        size_t bar = list.find('|', start);
        items.emplace_back(list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    items.resize(32);
    return items;
}

}  // namespace

std::string access_only_items() { return "Access" + std::string(31, '|'); }

// The result is a text that carries the salt and cost settings with the hash, so verify_password
// needs nothing else, and the same password gives a different text on each call. Throws rather
// than return an unusable hash.
std::string hash_password(std::string_view password) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool verify_password(const std::string& hash, std::string_view password) {
    if (sodium_init() < 0) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// Compares against ASCII ranges, so the result does not depend on the locale, and accented letters
// fail. A newline cannot pass either, which keeps it free to separate the two halves of a grant
// key.
bool valid_login(std::string_view login) {
    if (login.empty() || login.size() > 12) return false;
    return std::all_of(login.begin(), login.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

MemoryAccounts::MemoryAccounts(std::string file) : file_(std::move(file)) {
    dummy_hash_ = hash_password("no such user");
    load();
}

// The caller holds mutex_ and uses the pointer only while it does. Null means no such login.
MemoryAccounts::User* MemoryAccounts::find_locked(std::string_view login) {
    auto it = users_.find(key_of(login));
    return it == users_.end() ? nullptr : &it->second;
}

// Copies the hash and the user record under the lock and checks the password after releasing it,
// since the hashing is slow by design and would hold up other calls.
std::optional<UserInfo> MemoryAccounts::authenticate(std::string_view login, std::string_view password) {
    std::string hash;
    bool usable = false;
    UserInfo info;
    {
        std::lock_guard lock(mutex_);
        User* u = find_locked(login);
        hash = u ? u->hash : dummy_hash_;
        if (u) {
            usable = u->info.enabled;
            info = u->info;
        }
    }
    // An unknown login costs as much as a wrong password.
    bool ok = verify_password(hash, password);
    // A disabled user is turned away only after the hash check, and with the same empty result as
    // a wrong password.
    if (!ok || !usable) return std::nullopt;
    return info;
}

std::optional<UserInfo> MemoryAccounts::user(std::string_view login) {
    std::lock_guard lock(mutex_);
    User* u = find_locked(login);
    if (!u) return std::nullopt;
    return u->info;
}

std::vector<UserInfo> MemoryAccounts::users() {
    std::lock_guard lock(mutex_);
    std::vector<UserInfo> out;
    for (auto& [k, u] : users_) out.push_back(u.info);
    return out;
}

// Joins the user's own mask with that of the group: own 0x1 and group 0x6 give 0x7. A user without
// a group takes nothing from group_grants_, and an unknown or disabled login gets 0.
uint32_t MemoryAccounts::allowed(std::string_view login, std::string_view rights_name) {
    std::lock_guard lock(mutex_);
    User* u = find_locked(login);
    if (!u || !u->info.enabled) return 0;
    uint32_t mask = 0;
    std::string name = key_of(rights_name);
    if (auto it = user_grants_.find(key_of(login) + "\n" + name); it != user_grants_.end()) mask |= it->second;
    if (!u->info.group.empty())
        if (auto it = group_grants_.find(key_of(u->info.group) + "\n" + name); it != group_grants_.end())
            mask |= it->second;
    return mask;
}

// The first registration fixes the spelling of the name; later ones fill only labels that are
// still empty. After "Access|", the list "View|Print" leaves item 1 as Access and sets item 2 to
// Print.
void MemoryAccounts::register_rights(std::string_view rights_name, std::string_view item_list) {
    std::lock_guard lock(mutex_);
    auto items = split_items(item_list);
    RightsName& r = names_[key_of(rights_name)];
    if (r.name.empty()) r.name = std::string(rt::clip(rights_name));
    if (r.items.size() != 32) r.items.resize(32);
    // Another procedure of the same name keeps the labels it gave.
    for (size_t i = 0; i < 32; ++i)
        if (r.items[i].empty()) r.items[i] = items[i];
    save_locked();
}

std::vector<RightsName> MemoryAccounts::rights_names() {
    std::lock_guard lock(mutex_);
    std::vector<RightsName> out;
    for (auto& [k, r] : names_) out.push_back(r);
    return out;
}

std::string MemoryAccounts::add_user(const UserInfo& info, std::string_view password) {
    if (!valid_login(info.login)) return "A login has 1 to 12 letters, digits or \"_.-\".";
    if (password.empty()) return "The password must not be empty.";
    // Hashed before the lock is taken so that other calls need not wait; whether the login exists
    // is settled afterwards, under the lock that also covers the insert.
    std::string hash = hash_password(password);
    std::lock_guard lock(mutex_);
    if (find_locked(info.login)) return "The login " + info.login + " exists already.";
    User u;
    u.info = info;
    u.hash = std::move(hash);
    users_[key_of(info.login)] = std::move(u);
    save_locked();
    return {};
}

std::string MemoryAccounts::change_locked(std::string_view login, const std::function<void(User&)>& change) {
    User* u = find_locked(login);
    if (!u) return "There is no login " + std::string(login) + ".";
    change(*u);
    save_locked();
    return {};
}

std::string MemoryAccounts::set_password(std::string_view login, std::string_view password) {
    if (password.empty()) return "The password must not be empty.";
    std::string hash = hash_password(password);
    std::lock_guard lock(mutex_);
    return change_locked(login, [&](User& u) { u.hash = hash; });
}

std::string MemoryAccounts::enable(std::string_view login, bool on) {
    std::lock_guard lock(mutex_);
    return change_locked(login, [&](User& u) { u.info.enabled = on; });
}

std::string MemoryAccounts::set_level(std::string_view login, int level) {
    if (level < 0 || level > 9) return "A level lies between 0 and 9.";
    std::lock_guard lock(mutex_);
    return change_locked(login, [&](User& u) { u.info.level = level; });
}

std::string MemoryAccounts::set_group(std::string_view login, std::string_view group) {
    std::lock_guard lock(mutex_);
    // Any group name is accepted, as this store keeps no list of groups, only their grants; an
    // empty name takes the user out of group rights.
    return change_locked(login, [&](User& u) { u.info.group = std::string(rt::clip(group)); });
}

std::string MemoryAccounts::set_names(std::string_view login, std::string_view first, std::string_view last) {
    std::lock_guard lock(mutex_);
    return change_locked(login, [&](User& u) {
        u.info.first_name = first;
        u.info.last_name = last;
    });
}

std::string MemoryAccounts::set_ranges(std::string_view login, std::string_view site1, std::string_view site2,
                                       std::string_view entity1, std::string_view entity2) {
    std::lock_guard lock(mutex_);
    return change_locked(login, [&](User& u) {
        u.info.site1 = site1;
        u.info.site2 = site2;
        u.info.entity1 = entity1;
        u.info.entity2 = entity2;
    });
}

std::string MemoryAccounts::set_sites(std::string_view login, const std::vector<std::string>& sites) {
    std::lock_guard lock(mutex_);
    return change_locked(login, [&](User& u) { u.info.sites = sites; });
}

std::string MemoryAccounts::set_entities(std::string_view login, const std::vector<std::string>& entities) {
    std::lock_guard lock(mutex_);
    return change_locked(login, [&](User& u) { u.info.entities = entities; });
}

// Only a user has to exist; a group may get rights before it has members. The index operator
// starts a missing mask at 0, so the new bit is simply added to it.
std::string MemoryAccounts::grant(const Grantee& who, std::string_view rights_name, int item) {
    if (item < 1 || item > 32) return "An item number lies between 1 and 32.";
    std::lock_guard lock(mutex_);
    if (!who.group && !find_locked(who.name)) return "There is no login " + who.name + ".";
    auto& grants = who.group ? group_grants_ : user_grants_;
    grants[key_of(who.name) + "\n" + key_of(rights_name)] |= item_bit(item);
    save_locked();
    return {};
}

std::string MemoryAccounts::withdraw(const Grantee& who, std::string_view rights_name, int item) {
    if (item < 1 || item > 32) return "An item number lies between 1 and 32.";
    std::lock_guard lock(mutex_);
    auto& grants = who.group ? group_grants_ : user_grants_;
    grants[key_of(who.name) + "\n" + key_of(rights_name)] &= ~item_bit(item);
    save_locked();
    return {};
}

// Reads the mask stored for this one grantee. Unlike allowed, it neither adds the group's rights
// to a user's nor looks at whether the login is enabled.
uint32_t MemoryAccounts::granted(const Grantee& who, std::string_view rights_name) {
    std::lock_guard lock(mutex_);
    auto& grants = who.group ? group_grants_ : user_grants_;
    auto it = grants.find(key_of(who.name) + "\n" + key_of(rights_name));
    return it == grants.end() ? 0 : it->second;
}

// For an existing login this resets the password, level and enabled state but keeps names, group
// and ranges.
std::string MemoryAccounts::ensure_admin(std::string_view login, std::string_view password) {
    if (!valid_login(login)) return "A login has 1 to 12 letters, digits or \"_.-\".";
    if (password.empty()) return "The password must not be empty.";
    std::string hash = hash_password(password);
    std::lock_guard lock(mutex_);
    User* u = find_locked(login);
    if (!u) {
        User fresh;
        fresh.info.login = std::string(login);
        fresh.info.first_name = "Administrator";
        u = &(users_[key_of(login)] = std::move(fresh));
    }
    u->hash = hash;
    u->info.level = 3;
    u->info.enabled = true;
    // Covers only the rights names known at this moment, so register_rights has to run first; a
    // name added later needs another call or a grant.
    for (auto& [k, r] : names_) user_grants_[key_of(login) + "\n" + k] = 0xFFFFFFFFu;
    save_locked();
    return {};
}

void MemoryAccounts::save_locked() {
    if (file_.empty()) return;
    nlohmann::json j;
    for (auto& [k, u] : users_) {
        j["users"].push_back({{"login", u.info.login},
                              {"first", u.info.first_name},
                              {"last", u.info.last_name},
                              {"level", u.info.level},
                              {"group", u.info.group},
                              {"enabled", u.info.enabled},
                              {"ranges", {u.info.site1, u.info.site2, u.info.entity1, u.info.entity2}},
                              {"sites", u.info.sites},
                              {"entities", u.info.entities},
                              {"hash", u.hash}});
    }
    for (auto& [k, r] : names_) j["names"].push_back({{"name", r.name}, {"items", r.items}});
    for (auto& [k, m] : user_grants_) j["user_grants"][k] = m;
    for (auto& [k, m] : group_grants_) j["group_grants"][k] = m;
    // The text goes to a second file first, so the existing accounts stay whole while it is
    // written. The inner scope closes the stream, which flushes what is still buffered, before the
    // rename.
    std::string tmp = file_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(1);
        if (!out) throw std::runtime_error("cannot write the accounts file");
    }
    std::rename(tmp.c_str(), file_.c_str());
}

void MemoryAccounts::load() {
    if (file_.empty()) return;
    std::ifstream in(file_);
    // A file that cannot be opened, as on a first start, leaves the store empty.
    if (!in) return;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("the accounts file " + file_ + " is damaged");
    try {
        const nlohmann::json users = j.value("users", nlohmann::json::array());
        const nlohmann::json names = j.value("names", nlohmann::json::array());
        for (auto& ju : users) {
            User u;
            // The login and the hash are required: at throws when one is missing, and the handler
            // below reports a damaged file. The other fields fall back to defaults.
            u.info.login = ju.at("login");
            u.info.first_name = ju.value("first", "");
            u.info.last_name = ju.value("last", "");
            u.info.level = ju.value("level", 0);
            u.info.group = ju.value("group", "");
            u.info.enabled = ju.value("enabled", true);
            // Positions follow save_locked: site1, site2, entity1, entity2. A shorter list is
            // padded with empty strings.
            auto r = ju.value("ranges", std::vector<std::string>{});
            r.resize(4);
            u.info.site1 = r[0], u.info.site2 = r[1], u.info.entity1 = r[2], u.info.entity2 = r[3];
            u.info.sites = ju.value("sites", std::vector<std::string>{});
            u.info.entities = ju.value("entities", std::vector<std::string>{});
            u.hash = ju.at("hash");
            users_[key_of(u.info.login)] = std::move(u);
        }
        for (auto& jn : names) {
            RightsName r{jn.at("name"), jn.value("items", std::vector<std::string>{})};
            r.items.resize(32);
            names_[key_of(r.name)] = std::move(r);
        }
        // Held in named copies because items() refers to the object it is called on, and a
        // temporary could be gone before the loop ran.
        const nlohmann::json ug = j.value("user_grants", nlohmann::json::object());
        const nlohmann::json gg = j.value("group_grants", nlohmann::json::object());
        for (auto& [k, m] : ug.items()) user_grants_[k] = m;
        for (auto& [k, m] : gg.items()) group_grants_[k] = m;
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("the accounts file " + file_ + " is damaged");
    }
}

}  // namespace host
