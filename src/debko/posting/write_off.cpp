// write_off.cpp: the rounding write-off settings and their controls (see write_off.h).
#include "debko/posting/write_off.h"

#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/sqltext.h"

namespace debko::posting {

namespace {

// Moves the write-off settings between the suite configuration, a WriteOffSettings and the
// controls of a window. A caller loads the struct, binds it to the window, has the limits shown or
// hidden by its switches and stores it again. The limits and their switches are kept once for all
// entities, while the contra account and the unpaid flag carry the entity in their keys; the
// adjustment types go either way. Text that is not numeric reads as 0.
rt::Decimal number_of(const std::string& text) {
    return rt::is_numeric(text) ? rt::text_to_decimal(text) : rt::Decimal();
}

// For entity "E1" the key ARFix_DBType becomes ARFix_DBType_E1, and with clear_entity at 1 it
// stays as it is. Both fields must be set before the call.
std::string type_key(const char* key, const WriteOffSettings& s) {
    return s.clear_entity == 1 ? std::string(key) : std::string(key) + "_" + s.entity;
}

}  // namespace

// Number 0 returns before a query is sent. A failed query and an unknown account give "" as well,
// so the caller cannot tell the cases apart.
std::string account_code(rt::LONG coaid) {
    suite::SqlReply q({"TextResult"});
    if (coaid == 0 || !q.send("SELECT Code FROM DBA.GLCOA WHERE COAID = ?", {rt::Value::from_int(coaid)}) ||
        !q.next())
        return {};
    return DUM.TextResult.str();
}

WriteOffSettings load_write_off(const std::string& entity) {
    WriteOffSettings s;
    s.entity = entity;
    // Read before the types, whose keys depend on it. The result is 0 or 1 and nothing else, which
    // keeps the test for 1 in type_key() and the test for not 0 in store_write_off() in agreement.
    s.clear_entity = static_cast<rt::SHORT>(
        number_of(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")) == rt::Decimal(1) ? 1 : 0);
    s.use_amount = suite::switch_on(suite::GETCONFIG("ARFix_UseAmt", "G", "G", 1)) ? 1 : 0;
    s.limit_amount = number_of(suite::GETCONFIG("ARFix_LimitAmt", "G", "G", 1000));
    s.use_percent = suite::switch_on(suite::GETCONFIG("ARFix_UsePct", "G", "G", 1)) ? 1 : 0;
    s.limit_percent = number_of(suite::GETCONFIG("ARFix_LimitPct", "G", "G", 10));
    s.debit_type = suite::GETCONFIG(type_key("ARFix_DBType", s), "G", "G", "");
    s.credit_type = suite::GETCONFIG(type_key("ARFix_CRType", s), "G", "G", "");
    s.coaid = static_cast<rt::LONG>(rt::text_to_int(suite::GETCONFIG("ARFix_COAID_" + entity, "G", "G", 0)));
    // Looked up from the number at each load, so a renamed account shows its present code.
    s.code = account_code(s.coaid);
    s.include_unpaid =
        suite::switch_on(suite::GETCONFIG("ARFix_IncUnpaidInv_" + entity, "G", "G", 0)) ? 1 : 0;
    return s;
}

void store_write_off(const WriteOffSettings& s) {
    suite::SETCONFIG("ARFix_UseAmt", "G", "G", static_cast<int>(s.use_amount));
    suite::SETCONFIG("ARFix_LimitAmt", "G", "G", s.limit_amount);
    suite::SETCONFIG("ARFix_UsePct", "G", "G", static_cast<int>(s.use_percent));
    suite::SETCONFIG("ARFix_LimitPct", "G", "G", s.limit_percent);
    // The types go without suffix whenever the switch is not 0.
    bool shared = s.clear_entity != 0;
    suite::SETCONFIG(shared ? std::string("ARFix_DBType") : "ARFix_DBType_" + s.entity, "G", "G",
                     s.debit_type);
    suite::SETCONFIG(shared ? std::string("ARFix_CRType") : "ARFix_CRType_" + s.entity, "G", "G",
                     s.credit_type);
    // Only the number is stored. A new text in `code` has no effect unless coaid is changed with
    // it.
    suite::SETCONFIG("ARFix_COAID_" + s.entity, "G", "G", s.coaid);
    suite::SETCONFIG("ARFix_IncUnpaidInv_" + s.entity, "G", "G", s.include_unpaid);
}

// The names here must match those in show_limits() and bind_write_off(). The two type lists are
// not bound there, so the window itself has to carry their choice to debit_type and credit_type.
std::vector<rt::ControlDef> write_off_controls() {
    return {rt::group("?GROUPLIMIT", " Adjust discrepancy smaller than ",
                      {rt::check("?USEAMOUNT", "Amount"), rt::entry("?LIMITAMT", "@n-25.4"),
                       rt::check("?USEPCT", "Percentage (from net amount)"), rt::entry("?LIMITPCT", "@n-9.4"),
                       rt::label("%", "?STRING3")}),
            rt::prompt("AR Debit Adjustment Type:", "?DBTYPEDESC:Prompt"),
            rt::drop_list("?DBTYPEDESC", "160L(2)|M~Description~@s40@"),
            rt::prompt("AR Credit Adjustment Type:", "?CRTYPEDESC:Prompt"),
            rt::drop_list("?CRTYPEDESC", "160L(2)|M~Description~@s40@"),
            rt::prompt("Contra Account:", "?CODE_:Prompt"),
            rt::entry("?CODE_", "@s100"),
            rt::button("?CALLLOOKUP", "..."),
            rt::check("?INCUNPAIDINV_", "Include Unpaid Invoices")};
}

// Only reads the switches, so it has to run again after one changes. A hidden limit keeps its
// value.
void show_limits(rt::Window& w, const WriteOffSettings& s) {
    w["?LIMITAMT"].hide(s.use_amount == 0);
    w["?LIMITPCT"].hide(s.use_percent == 0);
    w["?STRING3"].hide(s.use_percent == 0);
}

// The window works on these fields directly, so the settings must outlive it.
void bind_write_off(rt::Window& w, WriteOffSettings& s) {
    w.bind("?USEAMOUNT", &s.use_amount);
    w.bind("?LIMITAMT", &s.limit_amount);
    w.bind("?USEPCT", &s.use_percent);
    w.bind("?LIMITPCT", &s.limit_percent);
    w.bind("?CODE_", &s.code);
    w.bind("?INCUNPAIDINV_", &s.include_unpaid);
}

}  // namespace debko::posting
