// config.cpp: the configuration tables and their services, and the choice
// between per-login values and the local INI file (see config.h).
#include "suite/config.h"

#include <optional>

#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/ini.h"
#include "runtime/numtext.h"

namespace suite {

// Defines three configuration tables, registers them, and reads and writes their values as text
// through SQL. The GET and SET services check the key widths and then go through read_one or
// write, which put a failed statement into the thread's error status and let only a lost
// connection escape. On top of them, remembered_text and store_remembered_text ask user_limited on
// every call whether a value lives in QZPreserved under the current login or in an INI file. Both
// must take the same branch for a stored value to be found again.
const af::TableDef& QZCONFIG_def() {
    using R = QZCONFIG_Record;
    // Built once, on the first call, and handed out by reference afterwards.
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZCONFIG", "QZCF");
        d.field<&R::ConfigKey>("ConfigKey")
            .field<&R::Code1>("Code1")
            .field<&R::Code2>("Code2")
            .field<&R::ConfigValue>("ConfigValue")
            .key("PK", {"ConfigKey", "Code1", "Code2"}, af::kPrimary);
        return d;
    }();
    return def;
}
// Runs during static initialisation. Going through the function makes sure the definition is built
// before it is registered.
static const af::Register kRegisterConfig(QZCONFIG_def());

const af::TableDef& QZPreserved_def() {
    using R = QZPreserved_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZPreserved", "QZPR");
        // The key has four parts, so the same name may be kept once per module, login and section.
        // SETPRESERVED names the same four columns in its ON CONFLICT clause, and the two must
        // agree.
        d.field<&R::Module>("Module")
            .field<&R::UserID>("UserID")
            .field<&R::Preserved>("Preserved")
            .field<&R::Section>("Section")
            .field<&R::PreservedValue>("PreservedValue")
            .key("PK", {"Module", "UserID", "Preserved", "Section"}, af::kPrimary);
        return d;
    }();
    return def;
}
static const af::Register kRegisterPreserved(QZPreserved_def());

const af::TableDef& QZENTCONFIG_def() {
    using R = QZENTCONFIG_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZENTCONFIG", "QZEC");
        d.field<&R::EntityID>("EntityID")
            .field<&R::ConfigKey>("ConfigKey")
            .field<&R::ConfigValue>("ConfigValue")
            .key("PK", {"EntityID", "ConfigKey"}, af::kPrimary);
        return d;
    }();
    return def;
}
static const af::Register kRegisterEntConfig(QZENTCONFIG_def());

// Brings a typed value to the text form in which it is stored and compared, so callers can pass
// values of any kind.
ConfigArg::ConfigArg(const rt::Value& v) : text_(remembered_form(v)) {}

namespace {

// Column widths of the tables above (a CSTRING(n) holds n-1 characters).
constexpr size_t kKeyMax = 60;
// Also the limit for EntityID in the entity services.
constexpr size_t kCodeMax = 10;
constexpr size_t kValueMax = 255;
constexpr size_t kModuleMax = 10;
constexpr size_t kLoginMax = 12;
constexpr size_t kNameMax = 100;
constexpr size_t kSectionMax = 50;

// A key part that does not fit its column can have no row: reads give the
// default and writes are refused rather than cut onto another key.
bool fits(const ConfigArg& a, size_t max) {
    // Measured after clipping, so trailing blanks do not make a key part too long.
    return rt::clip(a.text()).size() <= max;
}

// Values, unlike key parts, are shortened to 255 characters and still stored; the writer gets no
// sign of the cut.
std::string cut_value(const std::string& v) {
    return v.size() > kValueMax ? v.substr(0, kValueMax) : v;
}

void record_failure(const db::DbError& e) {
    af::ErrorStatusClass::current().set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
}

// Gives nullopt both for no row and for a failed statement; only the error status tells them
// apart. The status is not cleared here, so a caller that wants to check it must clear it first.
std::optional<std::string> read_one(std::string_view sql, std::initializer_list<rt::Value> params) {
    try {
        db::Statement& st = af::connection().cached(sql);
        int i = 1;
        for (const auto& p : params) st.bind(i++, p);
        std::optional<std::string> out;
        if (st.step()) out = st.column_as(0, rt::Value::Kind::Text).as_text();
        // The statement is cached and used again, so it is reset once its value has been copied
        // into out.
        st.reset();
        return out;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        record_failure(e);
        return std::nullopt;
    }
}

// Answers false only for a failed statement, whose details are then in the error status.
bool write(std::string_view sql, std::initializer_list<rt::Value> params) {
    try {
        af::connection().execute(sql, params);
        return true;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        record_failure(e);
        return false;
    }
}

rt::Value text(const ConfigArg& a) {
    return rt::Value::from_text(a.text());
}

}  // namespace

// A key that is too long, a missing row and a failed read all give the default.
std::string GETCONFIG(const ConfigArg& key, const ConfigArg& code1, const ConfigArg& code2,
                      const ConfigArg& default_value) {
    if (!fits(key, kKeyMax) || !fits(code1, kCodeMax) || !fits(code2, kCodeMax)) return default_value.text();
    auto v = read_one("SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = ? AND Code2 = ?",
                      {text(key), text(code1), text(code2)});
    return v ? *v : default_value.text();
}

// Tells a stored value from a default, which GETCONFIG cannot do when the two are equal. A failed
// read also answers false.
bool config_exists(const ConfigArg& key, const ConfigArg& code1, const ConfigArg& code2) {
    if (!fits(key, kKeyMax) || !fits(code1, kCodeMax) || !fits(code2, kCodeMax)) return false;
    return read_one("SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = ? AND Code2 = ?",
                    {text(key), text(code1), text(code2)})
        .has_value();
}

bool SETCONFIG(const ConfigArg& key, const ConfigArg& code1, const ConfigArg& code2, const ConfigArg& value) {
    // A blank key is refused, but the two codes may be blank. This refusal sets no error status,
    // unlike a failed statement.
    if (rt::clip(key.text()).empty() || !fits(key, kKeyMax) || !fits(code1, kCodeMax) ||
        !fits(code2, kCodeMax))
        return false;
    // Inserts or replaces in a single statement, so no look-up is needed first. The conflict
    // columns must match the table's primary key.
    return write(
        "INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (ConfigKey, Code1, Code2) DO UPDATE SET ConfigValue = excluded.ConfigValue",
        {text(key), text(code1), text(code2), rt::Value::from_text(cut_value(value.text()))});
}

std::string GETENTCONFIG(const ConfigArg& entity, const ConfigArg& key, const ConfigArg& default_value) {
    if (!fits(entity, kCodeMax) || !fits(key, kKeyMax)) return default_value.text();
    auto v = read_one("SELECT ConfigValue FROM DBA.QZENTCONFIG WHERE EntityID = ? AND ConfigKey = ?",
                      {text(entity), text(key)});
    return v ? *v : default_value.text();
}

bool SETENTCONFIG(const ConfigArg& entity, const ConfigArg& key, const ConfigArg& value) {
    // Only the key must be filled; a blank entity is accepted as a key part of its own.
    if (rt::clip(key.text()).empty() || !fits(entity, kCodeMax) || !fits(key, kKeyMax)) return false;
    return write(
        "INSERT INTO DBA.QZENTCONFIG (EntityID, ConfigKey, ConfigValue) VALUES (?, ?, ?) "
        "ON CONFLICT (EntityID, ConfigKey) DO UPDATE SET ConfigValue = excluded.ConfigValue",
        {text(entity), text(key), rt::Value::from_text(cut_value(value.text()))});
}

// The default comes before the section in the parameters, although the section belongs to the key.
// SETPRESERVED has its value in that same place.
std::string GETPRESERVED(const ConfigArg& module, const ConfigArg& login, const ConfigArg& name,
                         const ConfigArg& default_value, const ConfigArg& section) {
    if (!fits(module, kModuleMax) || !fits(login, kLoginMax) || !fits(name, kNameMax) ||
        !fits(section, kSectionMax))
        return default_value.text();
    auto v = read_one(
        "SELECT PreservedValue FROM DBA.QZPreserved WHERE Module = ? AND UserID = ? AND Preserved = ? AND "
        "Section = ?",
        {text(module), text(login), text(name), text(section)});
    return v ? *v : default_value.text();
}

bool SETPRESERVED(const ConfigArg& module, const ConfigArg& login, const ConfigArg& name,
                  const ConfigArg& value, const ConfigArg& section) {
    // Module, login and section may be blank, the name may not. As in SETCONFIG, a refusal leaves
    // the error status untouched.
    if (rt::clip(name.text()).empty() || !fits(module, kModuleMax) || !fits(login, kLoginMax) ||
        !fits(name, kNameMax) || !fits(section, kSectionMax))
        return false;
    return write(
        "INSERT INTO DBA.QZPreserved (Module, UserID, Preserved, Section, PreservedValue) VALUES (?, ?, ?, "
        "?, ?) "
        "ON CONFLICT (Module, UserID, Preserved, Section) DO UPDATE SET PreservedValue = "
        "excluded.PreservedValue",
        {text(module), text(login), text(name), text(section),
         rt::Value::from_text(cut_value(value.text()))});
}

bool switch_on(std::string_view t) {
    // Compared as a number, not as text, and every number other than 1 means off.
    return rt::text_to_decimal(t) == rt::Decimal(1);
}

bool user_limited() {
    // With no row or a failed read the default 0 applies, so the INI file is used.
    return switch_on(GETCONFIG("RVQ_UserLimited", kGlobalScope, kGlobalScope, 0));
}

std::string remembered_text(std::string_view name, std::string_view section, std::string_view current_text,
                            std::string_view ini_default, std::string_view file, std::string_view module) {
    // The fallbacks differ: a login without a stored value keeps the current text, while the INI
    // branch falls back to ini_default.
    if (user_limited()) return GETPRESERVED(module, Glo::CurrentLogin(), name, current_text, section);
    return rt::ini_get(file, section, name, ini_default);
}

bool store_remembered_text(std::string_view name, std::string_view section, std::string_view text,
                           std::string_view file, std::string_view module, std::string* error) {
    // On this branch the INI writer receives the error pointer, and the database error status
    // plays no part.
    if (!user_limited()) return rt::ini_put(file, section, name, text, error);
    auto& status = af::ErrorStatusClass::current();
    // Cleared after user_limited, whose own read may have failed, and before the write.
    // SETPRESERVED refuses an unfit key without setting a status, so an older error would
    // otherwise be reported as the reason.
    status.clear();
    if (SETPRESERVED(module, Glo::CurrentLogin(), name, text, section)) return true;
    // The caller may pass null when only the result matters. The driver's message is preferred,
    // then the general error text, then the sentence built here for a refusal that set neither.
    if (error) {
        // A refused statement names its driver's reason; a value the table cannot hold has none.
        *error = !status.fileerror().empty() ? status.fileerror()
                 : !status.error().empty()
                     ? status.error()
                     : "The value " + std::string(name) + " cannot be kept for this login.";
    }
    return false;
}

std::string remembered_form(const rt::Value& v) {
    std::string t = v.as_text();
    // Only text loses its trailing blanks; other kinds keep the form that as_text gives them.
    if (v.kind() == rt::Value::Kind::Text) return std::string(rt::clip(t));
    return t;
}

}  // namespace suite
