// rights.cpp: the rights store's tables, password hashes, administration and
// the access-rights calls of the procedures (see rights.h).
#include "suite/rights.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/rights_list.h"

namespace suite {

// ---- tables -----------------------------------------------------------------------------

const af::TableDef& LOGINSITES_def() {
    using R = LOGINSITES_Record;
    // Building the definition inside a function-local static means it exists from the first call
    // onward, whichever static initializer asks first. The registration objects of this file call
    // these functions during start-up, so a plain namespace-level definition would depend on
    // initialization order.
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("LOGINSITES", "Log");
        d.field<&R::LoginID>("LoginID").field<&R::SiteID>("SiteID").key("LoginSites", {"LoginID", "SiteID"},
                                                                        af::kPrimary);
        return d;
    }();
    return def;
}
// Constructed during static initialization, before any code of main runs. LOGINSITES_def() and
// LOGINENTITIES_def() have external names because they are reachable from outside; the four rights
// tables below stay private to this file.
static const af::Register kRegisterLoginSites(LOGINSITES_def());

const af::TableDef& LOGINENTITIES_def() {
    using R = LOGINENTITIES_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("LOGINENTITIES", "LGE");
        // Both keys hold the same two columns in opposite order. The primary one serves "which
        // entities has this login", the second "which logins has this entity", and a pair that is
        // unique in one order is unique in the other.
        d.field<&R::LoginID>("LoginID")
            .field<&R::EntityID>("EntityID")
            .key("LoginEntities", {"LoginID", "EntityID"}, af::kPrimary)
            .key("ENTITYID_", {"EntityID", "LoginID"}, af::kUnique);
        return d;
    }();
    return def;
}
static const af::Register kRegisterLoginEntities(LOGINENTITIES_def());

using rights::Outcome;

namespace {

// One row per login. Each text size is one more than the longest value, for the terminator: 13
// holds a 12 character login, 41 a 40 character name. The limits checked before a write (kNameMax,
// kGroupMax, kIdMax) have to change together with these sizes.
struct RIGHTSUSERS_Record {
    rt::CSTRING<13> LoginKey;  // the login in upper case: unique whatever its case
    rt::CSTRING<13> Login;
    rt::CSTRING<41> FirstName;
    rt::CSTRING<41> LastName;
    rt::LONG UserLevel = 0;
    rt::CSTRING<21> UserGroup;
    rt::SHORT Enabled = 1;
    rt::CSTRING<11> SiteID1;
    rt::CSTRING<11> SiteID2;
    rt::CSTRING<11> EntityID1;
    rt::CSTRING<11> EntityID2;
    rt::CSTRING<129> PasswordHash;
};

// A rights name in two spellings: the key is what every lookup compares, the other is the spelling
// to show, as first registered. Items and grants refer to NameKey, so case differences between
// procedures end at the same row.
struct RIGHTSNAMES_Record {
    rt::CSTRING<41> NameKey;  // upper case
    rt::CSTRING<41> RightsName;
};

// One labelled place of a rights name. ItemNo counts from 1 to kItems, and places without a label
// have no row, so readers start from a list of empty strings and fill in what they find.
struct RIGHTSITEMS_Record {
    rt::CSTRING<41> NameKey;
    rt::SHORT ItemNo = 0;
    rt::CSTRING<61> Label;
};

// The items one grantee holds under one rights name, as one mask. For example items 1 and 3 give 1
// + 4 = 5. A login and a group of the same name stay apart because Kind is part of the primary
// key.
struct RIGHTSGRANTS_Record {
    rt::CSTRING<2> Kind;      // "U" a login, "G" a user group
    rt::CSTRING<21> Grantee;  // upper case
    rt::CSTRING<41> NameKey;
    rt::LONG Mask = 0;  // item k is bit 2^(k-1)
};

const af::TableDef& users_def() {
    using R = RIGHTSUSERS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RIGHTSUSERS", "RSU");
        d.field<&R::LoginKey>("LoginKey")
            .field<&R::Login>("Login")
            .field<&R::FirstName>("FirstName")
            .field<&R::LastName>("LastName")
            .field<&R::UserLevel>("UserLevel")
            .field<&R::UserGroup>("UserGroup")
            .field<&R::Enabled>("Enabled")
            .field<&R::SiteID1>("SiteID1")
            .field<&R::SiteID2>("SiteID2")
            .field<&R::EntityID1>("EntityID1")
            .field<&R::EntityID2>("EntityID2")
            .field<&R::PasswordHash>("PasswordHash")
            .key("PK", {"LoginKey"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& names_def() {
    using R = RIGHTSNAMES_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RIGHTSNAMES", "RSN");
        d.field<&R::NameKey>("NameKey")
            .field<&R::RightsName>("RightsName")
            .key("PK", {"NameKey"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& items_def() {
    using R = RIGHTSITEMS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RIGHTSITEMS", "RSI");
        d.field<&R::NameKey>("NameKey").field<&R::ItemNo>("ItemNo").field<&R::Label>("Label").key(
            "PK", {"NameKey", "ItemNo"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::TableDef& grants_def() {
    using R = RIGHTSGRANTS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RIGHTSGRANTS", "RSG");
        d.field<&R::Kind>("Kind")
            .field<&R::Grantee>("Grantee")
            .field<&R::NameKey>("NameKey")
            .field<&R::Mask>("Mask")
            .key("PK", {"Kind", "Grantee", "NameKey"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::Register kRegisterUsers(users_def());
const af::Register kRegisterNames(names_def());
const af::Register kRegisterItems(items_def());
const af::Register kRegisterGrants(grants_def());

// These limits apply to the text after clipping, so trailing blanks do not count against them.
// Some refusal texts further down spell the numbers out ("at most 40 characters") and need the
// same edit when a limit changes.
constexpr size_t kNameMax = 40;   // first and last names, rights names
constexpr size_t kLabelMax = 60;  // item labels
constexpr size_t kGroupMax = 20;
constexpr size_t kIdMax = 10;  // site and entity ids
constexpr size_t kPasswordMax = 1024;
constexpr int kLevelMax = 99;

// The form in which logins, groups and rights names are compared: clipped and in upper case. Rows
// are written and looked up through this function, so a change here would leave stored keys
// unreachable.
std::string key_of(std::string_view s) {
    return rt::upper(rt::clip(s));
}
std::string clipped(std::string_view s) {
    return std::string(rt::clip(s));
}
// Turns a string into a bound parameter without its trailing blanks. Password hashes go through
// Value::from_text directly instead, since they must be stored exactly as produced.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}
// The mask column is a signed LONG, so the bit pattern is kept and the sign is not meaningful.
// Item 32 is bit 2^31 and is stored as -2147483648; readers cast through rt::LONG back to uint32_t
// to get the same bits.
rt::Value mask_value(uint32_t bits) {
    return rt::Value::from_int(static_cast<rt::LONG>(bits));
}

std::string column_text(db::Statement& st, int i) {
    return st.column_as(i, rt::Value::Kind::Text).as_text();
}
int64_t column_int(db::Statement& st, int i) {
    return st.column_as(i, rt::Value::Kind::Int).as_int();
}

// An Outcome carrying a text is a refusal, a default one is success. Code here tests it with !o
// and reads the reason from o.error.
Outcome refuse(std::string why) {
    return Outcome{std::move(why)};
}

// Unlike names and ids, a password is not clipped: blanks in it count, both here and when it is
// hashed. The upper limit bounds the input handed to the hash.
Outcome check_password(std::string_view password) {
    if (password.empty()) return refuse("A password is needed.");
    if (password.size() > kPasswordMax) return refuse("The password is too long.");
    return {};
}

// An empty id passes, because the range ends of a user may be left blank. Lists of ids need a
// value, which set_login_rows checks separately.
Outcome check_id(std::string_view id, std::string_view what) {
    std::string_view c = rt::clip(id);
    if (c.size() > kIdMax)
        return refuse(std::string(what) + " \"" + std::string(c) + "\" is longer than " +
                      std::to_string(kIdMax) + " characters.");
    return {};
}

// ---- password cost and the dummy hash --------------------------------------------------

std::atomic<unsigned long long> g_opslimit{crypto_pwhash_OPSLIMIT_INTERACTIVE};
// The two cost settings are atomics because a password may be hashed on one thread while another
// changes the cost. They are read separately at each use, not as one pair.
std::atomic<size_t> g_memlimit{crypto_pwhash_MEMLIMIT_INTERACTIVE};

// sodium_init returns 1 when the library is already running and a negative value on failure, so
// calling this before each use is cheap and only a real failure throws.
void sodium_ready() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

// Made once per cost from random bytes, so no password can match it.
std::string dummy_hash() {
    // The mutex guards the three statics below, which remember the hash and the cost it was made
    // with. It stays locked while a new hash is computed, so threads arriving together wait for
    // one result rather than each computing their own.
    static std::mutex mutex;
    static std::string hash;
    static unsigned long long ops = 0;
    static size_t mem = 0;
    std::lock_guard lock(mutex);
    // The dummy has to cost as much to verify as a current real hash, because verification takes
    // its cost from the hash itself. After set_password_cost the remembered cost differs from the
    // current one and a new dummy is made.
    if (hash.empty() || ops != g_opslimit.load() || mem != g_memlimit.load()) {
        sodium_ready();
        unsigned char random[32];
        randombytes_buf(random, sizeof random);
        // Two hex digits per byte plus the terminator: 32 random bytes need 65 characters.
        char hex[2 * sizeof random + 1];
        sodium_bin2hex(hex, sizeof hex, random, sizeof random);
        ops = g_opslimit.load();
        mem = g_memlimit.load();
        hash = rights::hash_password(hex);
    }
    return hash;
}

// ---- the start-up calls' record ---------------------------------------------------------

struct CallLog {
    std::mutex mutex;
    std::vector<std::string> calls;
};

// A function-local static, so the log exists even when a call is recorded during another file's
// static initialization.
CallLog& call_log() {
    static CallLog log;
    return log;
}

void record_call(std::string call) {
    auto& log = call_log();
    std::lock_guard lock(log.mutex);
    log.calls.push_back(std::move(call));
}

// Puts a database failure into the current error status with its code and driver message. The ds_
// calls use it and return a plain value, so their callers see no exception for a DbError.
void record_failure(const db::DbError& e) {
    af::ErrorStatusClass::current().set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
}

}  // namespace

namespace rights {

// ---- helpers ------------------------------------------------------------------------------

std::optional<std::vector<std::string>> split_items(std::string_view list, std::string* error) {
    // Cuts the list at each bar and keeps the position of every label, since position k becomes
    // item k and its bit. "Add|Change||Delete" gives Add as item 1, Change as 2, an empty place 3
    // and Delete as 4. On success the result has exactly kItems entries; on failure it is nullopt,
    // with a reason if error is not null.
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        size_t bar = list.find('|', start);
        std::string_view label =
            list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        label = rt::clip(label);
        while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
        // Tested before the label is added, so a 33rd part is refused even when it is empty, as
        // after a bar that follows the 32nd label.
        if (items.size() == static_cast<size_t>(kItems)) {
            if (error) *error = "An item list holds at most 32 items.";
            return std::nullopt;
        }
        if (label.size() > kLabelMax) {
            if (error) *error = "The item \"" + std::string(label) + "\" is longer than 60 characters.";
            return std::nullopt;
        }
        items.emplace_back(label);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // Pads with empty labels, so callers can index items[k - 1] for any k from 1 to kItems without
    // checking the size.
    items.resize(kItems);
    return items;
}

bool valid_login(std::string_view login) {
    // The text is checked as given: a trailing blank makes it invalid. Callers that accept padded
    // input clip it first.
    if (login.empty() || login.size() > static_cast<size_t>(kLoginMax)) return false;
    // Plain ASCII ranges instead of isalnum, whose answer depends on the locale. It also means the
    // upper-case key differs from the login in nothing but the letters a to z.
    return std::all_of(login.begin(), login.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

// The result is one printable string that holds the salt and the cost next to the hash, so nothing
// else has to be stored. The salt is random: hashing the same password twice gives two different
// strings, and comparing needs verify_password.
std::string hash_password(std::string_view password) {
    sodium_ready();
    char out[crypto_pwhash_STRBYTES];
    // A non-zero result normally means that the memory asked for by g_memlimit could not be had.
    // It throws rather than returning an empty string, which authenticate would take for an
    // account without a password.
    if (crypto_pwhash_str(out, password.data(), password.size(), g_opslimit.load(), g_memlimit.load()) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

// Salt and cost are read from the stored string, so hashes made under an earlier cost still verify
// after set_password_cost.
bool verify_password(const std::string& hash, std::string_view password) {
    sodium_ready();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// Values below the library's minimum are raised to it, because crypto_pwhash_str fails for smaller
// ones. Existing hashes are untouched; authenticate renews each one at the next successful
// sign-in.
void set_password_cost(unsigned long long opslimit, size_t memlimit) {
    g_opslimit = std::max<unsigned long long>(opslimit, crypto_pwhash_OPSLIMIT_MIN);
    g_memlimit = std::max<size_t>(memlimit, crypto_pwhash_MEMLIMIT_MIN);
}

void reset_password_cost() {
    g_opslimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    g_memlimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

// ---- the store ------------------------------------------------------------------------------

Store::Store() : conn_(af::connection()) {}
Store::Store(db::Connection& conn) : conn_(conn) {}

namespace {
// The order of the columns is a contract with read_user, which reads them by position from 0 to 9.
// PasswordHash is left out, so a User never carries it.
constexpr std::string_view kUserColumns =
    "SELECT Login, FirstName, LastName, UserLevel, UserGroup, Enabled, SiteID1, SiteID2, EntityID1, "
    "EntityID2 "
    "FROM DBA.RIGHTSUSERS";

// Fills the fields of the user's own row. The lists of sites and entities live in other tables and
// are left empty for the caller to load.
User read_user(db::Statement& st) {
    User u;
    u.login = column_text(st, 0);
    u.first_name = column_text(st, 1);
    u.last_name = column_text(st, 2);
    u.level = static_cast<int>(column_int(st, 3));
    u.group = column_text(st, 4);
    u.enabled = column_int(st, 5) != 0;
    u.site1 = column_text(st, 6);
    u.site2 = column_text(st, 7);
    u.entity1 = column_text(st, 8);
    u.entity2 = column_text(st, 9);
    return u;
}
}  // namespace

// Table and column names cannot be bound as parameters, so they are joined into the statement;
// pass fixed names only, as the callers here do. The login is bound and must be in its stored
// spelling, since these tables hold that one and not the upper-case key.
std::vector<std::string> Store::login_rows(std::string_view table, std::string_view column,
                                           const std::string& login) {
    std::vector<std::string> out;
    auto st = conn_.prepare("SELECT " + std::string(column) + " FROM DBA." + std::string(table) +
                            " WHERE LoginID = ? ORDER BY " + std::string(column));
    st->bind(1, text(login));
    while (st->step()) out.push_back(column_text(*st, 0));
    return out;
}

std::optional<User> Store::user(std::string_view login) {
    if (!valid_login(rt::clip(login))) return std::nullopt;
    auto st = conn_.prepare(std::string(kUserColumns) + " WHERE LoginKey = ?");
    st->bind(1, text(key_of(login)));
    if (!st->step()) return std::nullopt;
    User u = read_user(*st);
    // Here st is the owning pointer, so reset() releases the statement before login_rows runs
    // further ones on the same connection.
    st.reset();
    u.sites = login_rows("LOGINSITES", "SiteID", u.login);
    u.entities = login_rows("LOGINENTITIES", "EntityID", u.login);
    return u;
}

std::vector<User> Store::users() {
    std::vector<User> out;
    {
        auto st = conn_.prepare(std::string(kUserColumns) + " ORDER BY LoginKey");
        while (st->step()) out.push_back(read_user(*st));
    }
    // The lists are loaded after the block above has closed its statement. This takes two more
    // queries per user, which suits administration screens better than frequent calls.
    for (auto& u : out) {
        u.sites = login_rows("LOGINSITES", "SiteID", u.login);
        u.entities = login_rows("LOGINENTITIES", "EntityID", u.login);
    }
    return out;
}

// Finds the login as it was first written, whatever the case of the argument. If "Anna" was added,
// "ANNA" returns "Anna". Methods that touch LOGINSITES or LOGINENTITIES need this spelling; an
// unknown or malformed login gives nullopt.
std::optional<std::string> Store::canonical_login(std::string_view login) {
    if (!valid_login(rt::clip(login))) return std::nullopt;
    auto v = conn_.query_value("SELECT Login FROM DBA.RIGHTSUSERS WHERE LoginKey = ?", {text(key_of(login))});
    if (!v) return std::nullopt;
    return v->as_text();
}

// Reads the hash and the enabled flag, verifies, and only then decides. Unknown login, wrong
// password, disabled account and empty password all give the same nullopt, so the caller cannot
// tell them apart.
std::optional<User> Store::authenticate(std::string_view login, std::string_view password) {
    std::string hash;
    bool found = false, enabled = false;
    if (valid_login(rt::clip(login))) {
        db::Statement& st =
            conn_.cached("SELECT PasswordHash, Enabled FROM DBA.RIGHTSUSERS WHERE LoginKey = ?");
        st.bind(1, text(key_of(login)));
        if (st.step()) {
            found = true;
            hash = column_text(st, 0);
            enabled = column_int(st, 1) != 0;
        }
        // This statement is a shared cached one, and reset() ends its run so the next user of the
        // same text can bind and step it again. The hash and flag were copied out before.
        st.reset();
    }
    // Every refusal costs one verification, so timing tells nothing.
    bool usable = found && !hash.empty();
    bool verified = verify_password(usable ? hash : dummy_hash(), password);
    if (!usable || !verified || !enabled || password.empty()) return std::nullopt;
    // True when the stored hash was made with another cost than the current one, lower or higher.
    // It is renewed here because this is where the verified clear password is at hand; the stored
    // string alone cannot be converted.
    if (crypto_pwhash_str_needs_rehash(hash.c_str(), g_opslimit.load(), g_memlimit.load()) != 0)
        conn_.execute("UPDATE DBA.RIGHTSUSERS SET PasswordHash = ? WHERE LoginKey = ?",
                      {rt::Value::from_text(hash_password(password)), text(key_of(login))});
    return user(login);
}

// The items a login may use: its own mask combined with that of its group. With 5 from the login
// and 2 from the group the answer is 7. Unknown, malformed and disabled logins get 0, and so does
// a rights name without grants.
uint32_t Store::allowed(std::string_view login, std::string_view rights_name) {
    if (!valid_login(rt::clip(login))) return 0;
    std::string group;
    {
        db::Statement& st = conn_.cached("SELECT Enabled, UserGroup FROM DBA.RIGHTSUSERS WHERE LoginKey = ?");
        st.bind(1, text(key_of(login)));
        bool found = st.step();
        bool enabled = found && column_int(st, 0) != 0;
        if (found) group = key_of(column_text(st, 1));
        st.reset();
        if (!enabled) return 0;
    }
    db::Statement& st = conn_.cached(
        "SELECT Mask FROM DBA.RIGHTSGRANTS WHERE NameKey = ? AND ((Kind = 'U' AND Grantee = ?) OR (Kind = "
        "'G' AND "
        "Grantee = ?))");
    st.bind(1, text(key_of(rights_name)));
    st.bind(2, text(key_of(login)));
    st.bind(3, text(group));  // no group has grants under ""
    // At most two rows match, one for the login and one for the group. They are joined with OR, so
    // a group can add items but cannot take away what the login holds itself.
    uint32_t mask = 0;
    while (st.step()) mask |= static_cast<uint32_t>(static_cast<rt::LONG>(column_int(st, 0)));
    st.reset();
    return mask;
}

// Returns 0 for an unknown login, the same as for a real level 0. The enabled flag is not looked
// at here, unlike in allowed().
int Store::level(std::string_view login) {
    if (!valid_login(rt::clip(login))) return 0;
    db::Statement& st = conn_.cached("SELECT UserLevel FROM DBA.RIGHTSUSERS WHERE LoginKey = ?");
    st.bind(1, text(key_of(login)));
    int level = st.step() ? static_cast<int>(column_int(st, 0)) : 0;
    st.reset();
    return level;
}

// Makes a rights name and its labels known, which must happen before anything can be granted under
// it. Calling it again is expected: the first spelling of the name stays, and non-empty labels
// replace older ones. After "Add|Change|Delete", a call with "Add||Remove" leaves Change at 2 and
// makes 3 Remove.
Outcome Store::register_rights(std::string_view rights_name, std::string_view item_list) {
    std::string name = clipped(rights_name);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    if (name.empty()) return refuse("A rights name is needed.");
    if (name.size() > kNameMax)
        return refuse("The rights name \"" + name + "\" is longer than 40 characters.");
    std::string why;
    // The list is parsed before the transaction opens, so a refused list writes nothing at all.
    auto items = split_items(item_list, &why);
    if (!items) return refuse(why);
    std::string key = key_of(name);
    db::Transaction tx(conn_);
    conn_.execute(
        "INSERT INTO DBA.RIGHTSNAMES (NameKey, RightsName) VALUES (?, ?) ON CONFLICT (NameKey) DO NOTHING",
        {text(key), text(name)});
    for (int k = 1; k <= kItems; ++k) {
        const std::string& label = (*items)[k - 1];
        if (label.empty()) continue;  // an empty place keeps another procedure's label
        conn_.execute(
            "INSERT INTO DBA.RIGHTSITEMS (NameKey, ItemNo, Label) VALUES (?, ?, ?) "
            "ON CONFLICT (NameKey, ItemNo) DO UPDATE SET Label = excluded.Label",
            {text(key), rt::Value::from_int(k), text(label)});
    }
    tx.commit();
    return {};
}

std::optional<RightsName> Store::rights_name(std::string_view name) {
    auto v =
        conn_.query_value("SELECT RightsName FROM DBA.RIGHTSNAMES WHERE NameKey = ?", {text(key_of(name))});
    if (!v) return std::nullopt;
    // Starts with kItems empty labels; numbers outside 1 to kItems in the table are passed over
    // instead of being written past the end of the list.
    RightsName r{v->as_text(), std::vector<std::string>(kItems)};
    auto st = conn_.prepare("SELECT ItemNo, Label FROM DBA.RIGHTSITEMS WHERE NameKey = ?");
    st->bind(1, text(key_of(name)));
    while (st->step()) {
        int64_t k = column_int(*st, 0);
        if (k >= 1 && k <= kItems) r.items[k - 1] = column_text(*st, 1);
    }
    return r;
}

std::vector<RightsName> Store::rights_names() {
    std::vector<std::pair<std::string, RightsName>> by_key;
    {
        auto st = conn_.prepare("SELECT NameKey, RightsName FROM DBA.RIGHTSNAMES ORDER BY NameKey");
        while (st->step())
            by_key.push_back(
                {column_text(*st, 0), RightsName{column_text(*st, 1), std::vector<std::string>(kItems)}});
    }
    auto st = conn_.prepare("SELECT NameKey, ItemNo, Label FROM DBA.RIGHTSITEMS");
    while (st->step()) {
        std::string key = column_text(*st, 0);
        int64_t k = column_int(*st, 1);
        // A binary search, so it relies on the ORDER BY above delivering keys in the order in
        // which std::string compares them. An item whose name has no row is skipped by the
        // equality test.
        auto it = std::lower_bound(by_key.begin(), by_key.end(), key,
                                   [](const auto& entry, const std::string& k2) { return entry.first < k2; });
        if (it != by_key.end() && it->first == key && k >= 1 && k <= kItems)
            it->second.items[k - 1] = column_text(*st, 2);
    }
    std::vector<RightsName> out;
    for (auto& e : by_key) out.push_back(std::move(e.second));
    return out;
}

// Registers the declared lists one after the other and stops at the first refusal. Each
// register_rights commits on its own, so the lists before the failing one stay registered.
Outcome Store::register_declared() {
    for (const RightsList* list : declared_rights()) {
        Outcome o = register_rights(list->name(), list->item_list());
        if (!o) return refuse(list->name() + ": " + o.error);
    }
    return {};
}

// Checks everything that needs no hashing first, then hashes, then writes. The password is hashed
// before the transaction opens, so this method's own slow step does not lengthen it.
Outcome Store::add_user(const User& u, std::string_view password) {
    std::string login = clipped(u.login);
    if (!valid_login(login))
        return refuse("A login is 1 to 12 characters: letters, digits, \"_\", \".\" and \"-\".");
    if (Outcome o = check_password(password); !o) return o;
    if (rt::clip(u.first_name).size() > kNameMax || rt::clip(u.last_name).size() > kNameMax)
        return refuse("A first or last name is at most 40 characters.");
    if (u.level < 0 || u.level > kLevelMax) return refuse("A level is 0 to 99.");
    if (rt::clip(u.group).size() > kGroupMax) return refuse("A user group is at most 20 characters.");
    for (auto* id : {&u.site1, &u.site2})
        if (Outcome o = check_id(*id, "The site"); !o) return o;
    for (auto* id : {&u.entity1, &u.entity2})
        if (Outcome o = check_id(*id, "The entity"); !o) return o;
    for (auto& id : u.sites)
        if (Outcome o = check_id(id, "The site"); !o) return o;
    for (auto& id : u.entities)
        if (Outcome o = check_id(id, "The entity"); !o) return o;
    if (canonical_login(login)) return refuse("The login \"" + login + "\" is taken.");
    std::string hash = hash_password(password);
    db::Transaction tx(conn_);
    conn_.execute(
        "INSERT INTO DBA.RIGHTSUSERS (LoginKey, Login, FirstName, LastName, UserLevel, UserGroup, Enabled, "
        "SiteID1, "
        "SiteID2, EntityID1, EntityID2, PasswordHash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {text(key_of(login)), text(login), text(u.first_name), text(u.last_name),
         rt::Value::from_int(u.level), text(u.group), rt::Value::from_int(u.enabled ? 1 : 0), text(u.site1),
         text(u.site2), text(u.entity1), text(u.entity2), rt::Value::from_text(hash)});
    // Uses the login exactly as inserted, because the site and entity rows are found by that
    // spelling. A refusal, for instance for a blank id in the list, returns before commit(), so
    // the new user is not committed here without its lists.
    if (Outcome o = set_login_rows(login, "LOGINSITES", "SiteID", u.sites); !o) return o;
    if (Outcome o = set_login_rows(login, "LOGINENTITIES", "EntityID", u.entities); !o) return o;
    tx.commit();
    return {};
}

// The common end of the single-row setters. set_sql is placed into the statement as text and must
// be a fixed fragment with as many ? marks as there are values; user input belongs in values.
Outcome Store::change_user(std::string_view login, std::string_view set_sql,
                           std::initializer_list<rt::Value> values) {
    auto canonical = canonical_login(login);
    if (!canonical) return refuse("There is no login \"" + clipped(login) + "\".");
    std::vector<rt::Value> params(values);
    // Goes last because the ? of the WHERE clause follows those of set_sql.
    params.push_back(text(key_of(*canonical)));
    conn_.execute("UPDATE DBA.RIGHTSUSERS SET " + std::string(set_sql) + " WHERE LoginKey = ?",
                  std::span<const rt::Value>(params));
    return {};
}

Outcome Store::set_password(std::string_view login, std::string_view password) {
    if (Outcome o = check_password(password); !o) return o;
    // Asked here although change_user asks again: the hash below is computed as an argument,
    // before change_user runs, and an unknown login should be refused without that cost.
    if (!canonical_login(login)) return refuse("There is no login \"" + clipped(login) + "\".");
    return change_user(login, "PasswordHash = ?", {rt::Value::from_text(hash_password(password))});
}

Outcome Store::enable(std::string_view login, bool on) {
    return change_user(login, "Enabled = ?", {rt::Value::from_int(on ? 1 : 0)});
}

Outcome Store::set_level(std::string_view login, int level) {
    if (level < 0 || level > kLevelMax) return refuse("A level is 0 to 99.");
    return change_user(login, "UserLevel = ?", {rt::Value::from_int(level)});
}

Outcome Store::set_group(std::string_view login, std::string_view group) {
    // An empty group is accepted and means that the user belongs to none. Groups have no table of
    // their own; the name on the user and the name on the grant just have to match, in any case.
    if (rt::clip(group).size() > kGroupMax) return refuse("A user group is at most 20 characters.");
    return change_user(login, "UserGroup = ?", {text(group)});
}

Outcome Store::set_names(std::string_view login, std::string_view first, std::string_view last) {
    if (rt::clip(first).size() > kNameMax || rt::clip(last).size() > kNameMax)
        return refuse("A first or last name is at most 40 characters.");
    return change_user(login, "FirstName = ?, LastName = ?", {text(first), text(last)});
}

Outcome Store::set_ranges(std::string_view login, std::string_view site1, std::string_view site2,
                          std::string_view entity1, std::string_view entity2) {
    for (auto id : {site1, site2})
        if (Outcome o = check_id(id, "The site"); !o) return o;
    for (auto id : {entity1, entity2})
        if (Outcome o = check_id(id, "The entity"); !o) return o;
    return change_user(login, "SiteID1 = ?, SiteID2 = ?, EntityID1 = ?, EntityID2 = ?",
                       {text(site1), text(site2), text(entity1), text(entity2)});
}

// Replaces the whole list of a login: old rows are deleted and the given ones inserted. An empty
// list therefore removes all rows. The login must already be in its stored spelling, as set_sites
// and set_entities arrange.
Outcome Store::set_login_rows(std::string_view login, std::string_view table, std::string_view column,
                              const std::vector<std::string>& ids) {
    std::vector<std::string> unique;
    for (auto& id : ids) {
        if (Outcome o = check_id(id, column == "SiteID" ? "The site" : "The entity"); !o) return o;
        std::string c = clipped(id);
        if (c.empty())
            return refuse(std::string(column == "SiteID" ? "A site" : "An entity") + " id is needed.");
        // Drops repeats, which would otherwise break the primary key. The comparison is made after
        // clipping and respects case: "A1" and "A1 " are one id, "A1" and "a1" are two.
        if (std::find(unique.begin(), unique.end(), c) == unique.end()) unique.push_back(c);
    }
    // All ids are checked by now, so a refused id leaves the old rows alone. Delete and inserts
    // share one transaction, so the list is not committed half replaced.
    db::Transaction tx(conn_);
    conn_.execute("DELETE FROM DBA." + std::string(table) + " WHERE LoginID = ?", {text(login)});
    for (auto& id : unique)
        conn_.execute(
            "INSERT INTO DBA." + std::string(table) + " (LoginID, " + std::string(column) + ") VALUES (?, ?)",
            {text(login), text(id)});
    tx.commit();
    return {};
}

Outcome Store::set_sites(std::string_view login, const std::vector<std::string>& sites) {
    auto canonical = canonical_login(login);
    if (!canonical) return refuse("There is no login \"" + clipped(login) + "\".");
    return set_login_rows(*canonical, "LOGINSITES", "SiteID", sites);
}

Outcome Store::set_entities(std::string_view login, const std::vector<std::string>& entities) {
    auto canonical = canonical_login(login);
    if (!canonical) return refuse("There is no login \"" + clipped(login) + "\".");
    return set_login_rows(*canonical, "LOGINENTITIES", "EntityID", entities);
}

// Adds or removes bits for one grantee and leaves the other bits as they are. A login must exist,
// a group only needs a usable name, and the rights name must have been registered, which catches
// misspelled names.
Outcome Store::change_grant(const Grantee& who, std::string_view rights_name, uint32_t bits, bool add) {
    std::string grantee;
    if (who.kind == Grantee::Kind::User) {
        auto canonical = canonical_login(who.name);
        if (!canonical) return refuse("There is no login \"" + clipped(who.name) + "\".");
        grantee = key_of(*canonical);
    } else {
        grantee = key_of(who.name);
        // Refusing an empty group keeps the rule on which allowed() depends: users without a group
        // look for grants under "" and must find none.
        if (grantee.empty() || grantee.size() > kGroupMax)
            return refuse("A user group is 1 to 20 characters.");
    }
    std::string name = key_of(rights_name);
    if (!conn_.query_value("SELECT 1 FROM DBA.RIGHTSNAMES WHERE NameKey = ?", {text(name)}))
        return refuse("No procedure has registered the rights name \"" + clipped(rights_name) + "\".");
    rt::Value kind = rt::Value::from_text(who.kind == Grantee::Kind::User ? "U" : "G");
    // The OR happens inside the statement, so no mask is read and written back by this code. A
    // stored 1 with item 3 added becomes 1 | 4 = 5; granting an item twice changes nothing.
    if (add)
        conn_.execute(
            "INSERT INTO DBA.RIGHTSGRANTS (Kind, Grantee, NameKey, Mask) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (Kind, Grantee, NameKey) DO UPDATE SET Mask = RIGHTSGRANTS.Mask | excluded.Mask",
            {kind, text(grantee), text(name), mask_value(bits)});
    else
        conn_.execute(
            "UPDATE DBA.RIGHTSGRANTS SET Mask = Mask & ? WHERE Kind = ? AND Grantee = ? AND NameKey = ?",
            {mask_value(~bits), kind, text(grantee), text(name)});
    return {};
}

// Finds an item by its label in any case and returns the lowest matching number. Empty places are
// skipped, so an empty label never matches one of them.
std::optional<int> Store::item_number(std::string_view rights_name, std::string_view label) {
    auto r = this->rights_name(rights_name);
    if (!r) return std::nullopt;
    for (int k = 1; k <= kItems; ++k)
        if (!r->items[k - 1].empty() && rt::equal_nocase(r->items[k - 1], rt::clip(label))) return k;
    return std::nullopt;
}

// The range is checked before item_bit, since a number outside 1 to 32 has no bit in the mask.
Outcome Store::grant(const Grantee& who, std::string_view rights_name, int item) {
    if (item < 1 || item > kItems) return refuse("An item is 1 to 32.");
    return change_grant(who, rights_name, item_bit(item), true);
}

Outcome Store::grant(const Grantee& who, std::string_view rights_name, std::string_view item_label) {
    auto k = item_number(rights_name, item_label);
    if (!k) return refuse("\"" + clipped(rights_name) + "\" has no item \"" + clipped(item_label) + "\".");
    return grant(who, rights_name, *k);
}

// Takes the item from this grantee alone. A login whose group also holds the item can still use
// it, because allowed() joins both masks.
Outcome Store::withdraw(const Grantee& who, std::string_view rights_name, int item) {
    if (item < 1 || item > kItems) return refuse("An item is 1 to 32.");
    return change_grant(who, rights_name, item_bit(item), false);
}

Outcome Store::withdraw(const Grantee& who, std::string_view rights_name, std::string_view item_label) {
    auto k = item_number(rights_name, item_label);
    if (!k) return refuse("\"" + clipped(rights_name) + "\" has no item \"" + clipped(item_label) + "\".");
    return withdraw(who, rights_name, *k);
}

// Reads the stored mask of exactly this grantee, for showing and editing grants. It neither adds
// the group's items nor looks at the enabled flag; allowed() answers what a login may really do.
uint32_t Store::granted(const Grantee& who, std::string_view rights_name) {
    std::string grantee = key_of(who.name);
    if (who.kind == Grantee::Kind::User) {
        auto canonical = canonical_login(who.name);
        if (!canonical) return 0;
        grantee = key_of(*canonical);
    }
    auto v =
        conn_.query_value("SELECT Mask FROM DBA.RIGHTSGRANTS WHERE Kind = ? AND Grantee = ? AND NameKey = ?",
                          {rt::Value::from_text(who.kind == Grantee::Kind::User ? "U" : "G"), text(grantee),
                           text(key_of(rights_name))});
    return v ? static_cast<uint32_t>(static_cast<rt::LONG>(v->as_int())) : 0;
}

// Covers the names registered at this moment. Names registered later are not included, so it has
// to run again after new ones appear.
Outcome Store::grant_all(const Grantee& who) {
    std::vector<std::string> names;
    {
        auto st = conn_.prepare("SELECT NameKey FROM DBA.RIGHTSNAMES ORDER BY NameKey");
        while (st->step()) names.push_back(column_text(*st, 0));
    }
    db::Transaction tx(conn_);
    for (auto& n : names)
        if (Outcome o = change_grant(who, n, kAllItems, true); !o) return o;
    tx.commit();
    return {};
}

// Creates the login with the privileged level or, if it exists, gives it this password, enables it
// and raises its level; names, group and ranges of an existing login are kept. Register the rights
// names beforehand, as the last step grants only those that are known.
Outcome Store::ensure_admin(std::string_view login, std::string_view password) {
    if (Outcome o = check_password(password); !o) return o;
    db::Transaction tx(conn_);
    if (canonical_login(login)) {
        if (Outcome o = set_password(login, password); !o) return o;
        if (Outcome o = enable(login, true); !o) return o;
        if (Outcome o = set_level(login, kPrivilegedLevel); !o) return o;
    } else {
        User u;
        u.login = clipped(login);
        u.level = kPrivilegedLevel;
        if (Outcome o = add_user(u, password); !o) return o;
    }
    if (Outcome o = grant_all(Grantee::user(login)); !o) return o;
    tx.commit();
    return {};
}

std::vector<UsersExRow> users_ex() {
    std::vector<UsersExRow> rows;
    for (const User& u : Store().users()) {
        UsersExRow r;
        r.FirstName = u.first_name;
        r.LastName = u.last_name;
        r.Login = u.login;
        // The flag is inverted in this row: 0 stands for an enabled login, -1 for a disabled one.
        r.Flag = u.enabled ? 0 : -1;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace rights

// ---- the calls of the procedures ------------------------------------------------------------

namespace {
std::string current_login() {
    return Glo::CurrentLogin().str();
}
}  // namespace

void ds_SetAccess(rt::LONG, std::string_view rights_name, std::string_view item_list) {
    try {
        rights::Store().register_rights(rights_name, item_list);
    } catch (const db::DbError& e) {
        record_failure(e);
    }
}

// Hands the procedures the whole mask for the current login. No login and a database failure both
// give 0, so nothing is allowed when the rights cannot be read. With item 32 granted the result is
// negative, so callers should test bits and not compare with greater than zero.
rt::LONG ds_Allowed(rt::LONG, std::string_view rights_name, rt::LONG) {
    std::string login = current_login();
    if (login.empty()) return 0;
    try {
        return static_cast<rt::LONG>(rights::Store().allowed(login, rights_name));
    } catch (const db::DbError& e) {
        record_failure(e);
        return 0;
    }
}

void ds_SecwinMessage(std::string_view code) {
    // Other codes show no message.
    if (rt::equal_nocase(rt::clip(code), "AccessRestricted"))
        rt::message(kAccessRestrictedText, kAccessRestrictedTitle, rt::Icon::Exclamation);
}

rt::LONG ds_CurrentLevel(rt::LONG) {
    std::string login = current_login();
    if (login.empty()) return 0;
    try {
        return rights::Store().level(login);
    } catch (const db::DbError& e) {
        record_failure(e);
        return 0;
    }
}

// Builds the name to display, with the login as fallback. First "Ann" and last "Lee" give "Ann
// Lee"; a single part is used without a blank; with neither, the login in its stored spelling is
// returned. An unknown login or a database failure gives the current login as it stands.
std::string ds_CurrentName(rt::LONG) {
    std::string login = current_login();
    if (login.empty()) return {};
    try {
        auto u = rights::Store().user(login);
        if (!u) return login;
        std::string name = u->first_name;
        if (!u->last_name.empty()) name += (name.empty() ? "" : " ") + u->last_name;
        return name.empty() ? u->login : name;
    } catch (const db::DbError& e) {
        record_failure(e);
        return login;
    }
}

// Like ds_SetDefaultFont and ds_CloseTables, it does nothing beyond noting the call and its
// arguments in the log.
void ds_SetPath(std::string_view path, std::string_view second, std::string_view third) {
    record_call("ds_SetPath(" + std::string(path) + "," + std::string(second) + "," + std::string(third) +
                ")");
}

void ds_SetDefaultFont(std::string_view typeface, rt::LONG size, rt::LONG weight, rt::LONG colour,
                       rt::LONG style, rt::LONG charset) {
    record_call("ds_SetDefaultFont(" + std::string(typeface) + "," + std::to_string(size) + "," +
                std::to_string(weight) + "," + std::to_string(colour) + "," + std::to_string(style) + "," +
                std::to_string(charset) + ")");
}

void ds_CloseTables() {
    record_call("ds_CloseTables()");
}

// Returns a copy taken under the lock, so the caller can go through it while other threads keep
// recording.
std::vector<std::string> ds_calls() {
    auto& log = call_log();
    std::lock_guard lock(log.mutex);
    return log.calls;
}

void clear_ds_calls() {
    auto& log = call_log();
    std::lock_guard lock(log.mutex);
    log.calls.clear();
}

}  // namespace suite
