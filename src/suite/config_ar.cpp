// config_ar.cpp: loading and storing the AR settings globals, as the two
// settings windows and the document lists do (see config.h). Each global is
// kept under its own name ("Glo:DefaultJournalType") in section "Preserved".
#include <array>
#include <span>

#include "runtime/ini.h"
#include "suite/config.h"

namespace suite {

namespace {

// One row per AR setting global. The two function pointers read and write the global as an
// rt::Value, so loading and storing need not know its type. They carry no state of their own: each
// call works on whatever login_context() returns at that moment.
struct ArSetting {
    std::string_view name;
    rt::Value (*get)();
    void (*set)(const rt::Value&);
    bool in_ini;  // kept in ".\ar.ini" when the switch is off
};

// The member is a template argument, not a captured variable. That keeps the two lambdas free of
// captures, which is what lets them convert to the plain function pointers of ArSetting.
template <auto Member>
ArSetting setting(std::string_view name, bool in_ini = true) {
    return {name, [] { return (login_context().*Member).value(); },
            [](const rt::Value& v) { (login_context().*Member).set_value(v); }, in_ini};
}

using C = LoginContext;
// The name in a row is both the look-up name and the key under which the value is kept. Every name
// in the order lists below needs a row here, because load_list and store_list use the look-up
// result without testing it. The last four rows pass false, so load_ar_setting and
// store_ar_setting refuse them while the switch is off.
const ArSetting kSettings[] = {
    setting<&C::DefaultJournalType>("Glo:DefaultJournalType"),
    setting<&C::ARPicturePrice>("Glo:ARPicturePrice"),
    setting<&C::FromCustGroup>("Glo:FromCustGroup"),
    setting<&C::ToCustGroup>("Glo:ToCustGroup"),
    setting<&C::ARCACopyAllocation>("Glo:ARCACopyAllocation"),
    setting<&C::ARSiteIDLimited>("Glo:ARSiteIDLimited"),
    setting<&C::ARImmediateApprove>("Glo:ARImmediateApprove"),
    setting<&C::ItemTrailerUsePL>("AR:ItemTrailerUsePL"),
    setting<&C::ARUseFormSet>("Glo:ARUseFormSet"),
    setting<&C::ARMaxOS>("Glo:ARMaxOS"),
    setting<&C::ARAdjValue>("Glo:ARAdjValue"),
    setting<&C::ARCrType>("Glo:ARCrType"),
    setting<&C::ARCounterAcc>("Glo:ARCounterAcc"),
    setting<&C::DefaultTaxRate>("Glo:DefaultTaxRate", false),
    setting<&C::ARMustAllocatePmt>("Glo:ARMustAllocatePmt", false),
    setting<&C::ARMustAllocateRet>("Glo:ARMustAllocateRet", false),
    setting<&C::ARMustAllocateAdj>("Glo:ARMustAllocateAdj", false),
};

// Upper and lower case count as equal. The pointer leads into the static table and stays valid; an
// unknown name gives null.
const ArSetting* find_setting(std::string_view name) {
    for (const auto& s : kSettings)
        if (rt::equal_nocase(s.name, name)) return &s;
    return nullptr;
}

// Looks at the kind of the global's present value, which decides whether a missing INI entry
// becomes an empty text or 0.
bool is_text(const ArSetting& s) {
    return s.get().kind() == rt::Value::Kind::Text;
}

// The caller passes the mode, so a whole list loads under one reading of the switch. A number now
// holding 5 with nothing kept for it stays 5 per login, since its own text is the default, but
// becomes 0 in INI mode.
void load_one(const ArSetting& s, bool per_login) {
    rt::Value current = s.get();
    std::string text = per_login ? GETPRESERVED(kModuleAR, Glo::CurrentLogin(), s.name,
                                                remembered_form(current), kPreservedSection)
                                 : rt::ini_get(kArIni, kPreservedSection, s.name, is_text(s) ? "" : "0");
    s.set(rt::Value::from_text(text));
}

// Takes no mode: store_remembered_text reads the switch itself at each call.
bool store_one(const ArSetting& s, std::string* error) {
    return store_remembered_text(s.name, kPreservedSection, remembered_form(s.get()), kArIni, kModuleAR,
                                 error);
}

// The windows' orders. ARSetDefault swaps the credit-adjustment type and the
// contra account between the two modes.
constexpr std::array<std::string_view, 13> kSetDefaultPerLogin = {
    "Glo:DefaultJournalType", "Glo:ARPicturePrice",     "Glo:FromCustGroup",
    "Glo:ToCustGroup",        "Glo:ARCACopyAllocation", "Glo:ARSiteIDLimited",
    "Glo:ARImmediateApprove", "AR:ItemTrailerUsePL",    "Glo:ARMaxOS",
    "Glo:ARAdjValue",         "Glo:ARCounterAcc",       "Glo:ARCrType",
    "Glo:ARUseFormSet"};
// The array size must equal the number of names. A size too large would leave empty names at the
// end, for which find_setting returns null.
constexpr std::array<std::string_view, 13> kSetDefaultIni = {
    "Glo:DefaultJournalType", "Glo:ARPicturePrice",     "Glo:FromCustGroup",
    "Glo:ToCustGroup",        "Glo:ARCACopyAllocation", "Glo:ARSiteIDLimited",
    "Glo:ARImmediateApprove", "AR:ItemTrailerUsePL",    "Glo:ARMaxOS",
    "Glo:ARAdjValue",         "Glo:ARCrType",           "Glo:ARCounterAcc",
    "Glo:ARUseFormSet"};
// The order matters when storing: the first failure ends the run, so it decides which settings are
// already kept by then.
constexpr std::array<std::string_view, 17> kSetDefaultOldPerLogin = {"Glo:DefaultJournalType",
                                                                     "Glo:DefaultTaxRate",
                                                                     "Glo:ARCACopyAllocation",
                                                                     "Glo:ARSiteIDLimited",
                                                                     "Glo:ARMustAllocatePmt",
                                                                     "Glo:ARMustAllocateRet",
                                                                     "Glo:ARMustAllocateAdj",
                                                                     "Glo:FromCustGroup",
                                                                     "Glo:ToCustGroup",
                                                                     "AR:ItemTrailerUsePL",
                                                                     "Glo:ARImmediateApprove",
                                                                     "Glo:ARPicturePrice",
                                                                     "Glo:ARUseFormSet",
                                                                     "Glo:ARMaxOS",
                                                                     "Glo:ARAdjValue",
                                                                     "Glo:ARCounterAcc",
                                                                     "Glo:ARCrType"};
constexpr std::string_view kItemTrailer = "AR:ItemTrailerUsePL";
// The larger window names the file in upper case; it is the same file.
constexpr std::string_view kArIniUpper = ".\\AR.INI";

void load_list(std::span<const std::string_view> names, bool per_login) {
    for (auto n : names) load_one(*find_setting(n), per_login);
}

// Settings stored before the failing one stay stored; nothing here takes them back.
bool store_list(std::span<const std::string_view> names, std::string* error) {
    for (auto n : names)
        if (!store_one(*find_setting(n), error)) return false;
    return true;
}

}  // namespace

// The switch is read once, so the list chosen and the place the values come from always agree.
void load_ar_settings(ArSettingsWindow window) {
    bool per_login = user_limited();
    if (window == ArSettingsWindow::SetDefault) {
        load_list(per_login ? std::span<const std::string_view>(kSetDefaultPerLogin) : kSetDefaultIni,
                  per_login);
        return;
    }
    if (per_login) {
        load_list(kSetDefaultOldPerLogin, true);
        return;
    }
    // INIT names the file that the TRYFETCH below reads, so it has to come first. The other
    // sixteen globals of this window keep their values in INI mode.
    INIMGR2().INIT(kArIniUpper);
    find_setting(kItemTrailer)
        ->set(rt::Value::from_text(INIMGR2().TRYFETCH(kPreservedSection, kItemTrailer)));
}

bool store_ar_settings(ArSettingsWindow window, std::string* error) {
    bool per_login = user_limited();
    if (window == ArSettingsWindow::SetDefault)
        return store_list(per_login ? std::span<const std::string_view>(kSetDefaultPerLogin) : kSetDefaultIni,
                          error);
    if (per_login) return store_list(kSetDefaultOldPerLogin, error);
    // In INI mode the larger window writes this single entry, and its result is the result of the
    // whole store.
    return rt::ini_put(kArIniUpper, kPreservedSection, kItemTrailer,
                       remembered_form(find_setting(kItemTrailer)->get()), error);
}

bool load_ar_setting(std::string_view name) {
    const ArSetting* s = find_setting(name);
    if (!s) return false;
    bool per_login = user_limited();
    // Returns before load_one, which would otherwise overwrite the global with the INI default.
    if (!per_login && !s->in_ini) return false;
    load_one(*s, per_login);
    return true;
}

bool store_ar_setting(std::string_view name, std::string* error) {
    const ArSetting* s = find_setting(name);
    if (!s) return false;
    // Refused here without touching error, so a caller can tell this case from a failed store.
    if (!user_limited() && !s->in_ini) return false;
    return store_one(*s, error);
}

}  // namespace suite
