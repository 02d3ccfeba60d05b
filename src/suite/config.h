// config.h: the suite's configuration services. Suite-wide values by key
// (GETCONFIG / SETCONFIG over QZCONFIG), per-entity values (GETENTCONFIG over
// QZENTCONFIG), remembered values of one login (GETPRESERVED / SETPRESERVED over
// QZPreserved), the switch RVQ_UserLimited that chooses between those and the
// local file ".\ar.ini", and the loaders and storers of the AR settings globals.
// Every procedure that reads or keeps a setting uses these; they run on the
// calling thread's connection.
//
// The services report no errors to the module: a missing key, entity value,
// preserved value or INI entry gives the caller's default. A failed statement
// gives the default too (a write gives false), and leaves error 90 with the
// driver's message in the thread's error status.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "appframe/filemanager.h"
#include "runtime/binding.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "runtime/value.h"
#include "suite/globals.h"

namespace suite {

struct QZCONFIG_Record {
    rt::CSTRING<61> ConfigKey;
    rt::CSTRING<11> Code1;  // the two scope codes; the module always passes "G", "G"
    rt::CSTRING<11> Code2;
    rt::CSTRING<256> ConfigValue;
};
const af::TableDef& QZCONFIG_def();

struct QZPreserved_Record {
    rt::CSTRING<11> Module;      // "AR", "IN" ...
    rt::CSTRING<13> UserID;      // the login
    rt::CSTRING<101> Preserved;  // the value's name
    rt::CSTRING<51> Section;
    rt::CSTRING<256> PreservedValue;
};
const af::TableDef& QZPreserved_def();

struct QZENTCONFIG_Record {
    rt::CSTRING<11> EntityID;
    rt::CSTRING<61> ConfigKey;
    rt::CSTRING<256> ConfigValue;
};
const af::TableDef& QZENTCONFIG_def();

}  // namespace suite

DEBKO_TABLE(QZCONFIG, suite::QZCONFIG_Record, QZCF, suite::QZCONFIG_def);
DEBKO_TABLE(QZPRESERVED, suite::QZPreserved_Record, QZPR, suite::QZPreserved_def);
DEBKO_TABLE(QZENTCONFIG, suite::QZENTCONFIG_Record, QZEC, suite::QZENTCONFIG_def);

namespace suite {

// An argument of the configuration services: texts as they stand (runtime
// texts without their trailing blanks), numbers as their decimal text.
class ConfigArg {
  public:
    ConfigArg(std::string_view s) : text_(s) {}
    ConfigArg(const std::string& s) : text_(s) {}
    ConfigArg(const char* s) : text_(s ? s : "") {}
    template <class T>
    requires rt::is_rt_text_v<T> ConfigArg(const T& s) : text_(s.trimmed()) {}
    template <std::integral T>
    ConfigArg(T v) : text_(std::to_string(v)) {}
    ConfigArg(const rt::Decimal& d) : text_(d.to_string()) {}
    template <int P, int S>
    ConfigArg(const rt::DECIMAL<P, S>& d) : text_(d.to_string()) {}
    ConfigArg(const rt::Value& v);
    template <class T>
    ConfigArg(const Guarded<T>& g) : ConfigArg(g.get()) {}

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// The two scope codes every call of the module passes.
inline constexpr std::string_view kGlobalScope = "G";

std::string GETCONFIG(const ConfigArg& key, const ConfigArg& code1, const ConfigArg& code2,
                      const ConfigArg& default_value);
bool SETCONFIG(const ConfigArg& key, const ConfigArg& code1, const ConfigArg& code2, const ConfigArg& value);
// Whether a key has a row (some procedures read QZCONFIG directly and test that).
bool config_exists(const ConfigArg& key, const ConfigArg& code1, const ConfigArg& code2);

std::string GETENTCONFIG(const ConfigArg& entity, const ConfigArg& key, const ConfigArg& default_value);
bool SETENTCONFIG(const ConfigArg& entity, const ConfigArg& key, const ConfigArg& value);

std::string GETPRESERVED(const ConfigArg& module, const ConfigArg& login, const ConfigArg& name,
                         const ConfigArg& default_value, const ConfigArg& section);
bool SETPRESERVED(const ConfigArg& module, const ConfigArg& login, const ConfigArg& name,
                  const ConfigArg& value, const ConfigArg& section);

// A switch is on when its text's numeric value is 1.
bool switch_on(std::string_view text);

// ---- remembered values: per login, or in the local INI file ---------------------------

inline constexpr std::string_view kArIni = ".\\ar.ini";
inline constexpr std::string_view kPreservedSection = "Preserved";
inline constexpr std::string_view kModuleAR = "AR";

// GETCONFIG("RVQ_UserLimited", "G", "G", 0) is 1: remembered values are kept per login.
bool user_limited();

// The text to load for a remembered value, by the switch read now: the login's
// preserved value (default: the target's current text) or the INI entry
// (default: ini_default).
std::string remembered_text(std::string_view name, std::string_view section, std::string_view current_text,
                            std::string_view ini_default, std::string_view file = kArIni,
                            std::string_view module = kModuleAR);
// Stores a remembered value by the switch read now. False when it was not
// stored; error, when given, then says why in words a user can act on.
bool store_remembered_text(std::string_view name, std::string_view section, std::string_view text,
                           std::string_view file = kArIni, std::string_view module = kModuleAR,
                           std::string* error = nullptr);

// The text a value is kept as: numbers as their decimal text (a decimal with its
// scale's places), texts without trailing blanks.
std::string remembered_form(const rt::Value& v);

namespace detail {
template <class V>
rt::Value read_target(const V& v) {
    if constexpr (is_guarded_v<V>)
        return v.value();
    else
        return rt::Binding::read(v);
}
template <class V>
void write_target(V& v, const rt::Value& x) {
    if constexpr (is_guarded_v<V>)
        v.set_value(x);
    else
        rt::Binding::write(v, x, nullptr);
}
}  // namespace detail

// Loads a global or a variable: in per-login mode a missing value leaves it as
// it is; in INI mode a missing entry makes it 0 or empty. The text converts to
// the target's type (numbers by their numeric value, texts cut to its length).
template <class V>
void load_remembered(V& target, std::string_view name, std::string_view section = kPreservedSection,
                     std::string_view file = kArIni, std::string_view module = kModuleAR) {
    rt::Value current = detail::read_target(target);
    bool text = current.kind() == rt::Value::Kind::Text;
    std::string loaded =
        remembered_text(name, section, remembered_form(current), text ? "" : "0", file, module);
    detail::write_target(target, rt::Value::from_text(loaded));
}

template <class V>
bool store_remembered(const V& source, std::string_view name, std::string_view section = kPreservedSection,
                      std::string_view file = kArIni, std::string_view module = kModuleAR,
                      std::string* error = nullptr) {
    return store_remembered_text(name, section, remembered_form(detail::read_target(source)), file, module,
                                 error);
}

// ---- the AR settings globals ------------------------------------------------------------

// The two settings windows, which load and store different sets in different orders.
enum class ArSettingsWindow {
    SetDefault,     // ARSetDefault: thirteen settings, per login or in ".\ar.ini"
    SetDefaultOld,  // ARSetDefault_Old: seventeen per login; in INI mode only AR:ItemTrailerUsePL
};
void load_ar_settings(ArSettingsWindow window);
// Stops at the first setting that cannot be stored: false, and error says why.
bool store_ar_settings(ArSettingsWindow window, std::string* error = nullptr);

// One AR setting by its name ("Glo:ARUseFormSet"), as a document list loads it
// when it opens. False for a name that is not an AR setting, and for a setting
// not kept in INI mode while the switch is off (the global is left as it is).
bool load_ar_setting(std::string_view name);
// False also when the store fails; error then says why (and stays empty for a
// name that is not stored at all).
bool store_ar_setting(std::string_view name, std::string* error = nullptr);

}  // namespace suite
