// advance_write_off.cpp: the advance rounding write-off settings (ARFixAdv_*
// of the suite configuration) and the controls both write-off windows show
// them in (see payment.h).
#include <string>

#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/tables/tables.h"

namespace debko::payment {

namespace {

// Text that is not a number counts as zero, which advance_write_off_complete then treats as a
// limit not filled in.
rt::Decimal number_of(const std::string& text) {
    return rt::is_numeric(text) ? rt::text_to_decimal(text) : rt::Decimal();
}

// Picks one key shared by all entities or one for each entity. With clear_entity 0 and entity AB
// the key is ARFixAdv_TrType_AB. Both fields must be set before this is called.
std::string type_key(const AdvanceWriteOff& s) {
    return s.clear_entity == 1 ? std::string("ARFixAdv_TrType")
                               : "ARFixAdv_TrType_" + std::string(rt::clip(s.entity));
}

}  // namespace

AdvanceWriteOff load_advance_write_off(const std::string& entity) {
    AdvanceWriteOff s;
    s.entity = entity;
    // Reduced to 0 or 1: a setting of 1 gives 1, any other value gives 0.
    s.clear_entity = static_cast<rt::SHORT>(
        number_of(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")) == rt::Decimal(1) ? 1 : 0);
    s.use_amount = suite::switch_on(suite::GETCONFIG("ARFixAdv_UseAmt", "G", "G", 1)) ? 1 : 0;
    s.limit_amount = number_of(suite::GETCONFIG("ARFixAdv_LimitAmt", "G", "G", 1000));
    s.use_percent = suite::switch_on(suite::GETCONFIG("ARFixAdv_UsePct", "G", "G", 1)) ? 1 : 0;
    s.limit_percent = number_of(suite::GETCONFIG("ARFixAdv_LimitPct", "G", "G", 10));
    // Has to follow the lines that set entity and clear_entity, because the key is built from
    // them.
    s.type = suite::GETCONFIG(type_key(s), "G", "G", "");
    s.item = suite::GETCONFIG("ARFixAdv_Item_", "G", "G", "");
    return s;
}

// The type goes back under the key built from s, so entity and clear_entity must still be as
// loaded. The switch behind clear_entity is only read, not stored.
void store_advance_write_off(const AdvanceWriteOff& s) {
    suite::SETCONFIG("ARFixAdv_UseAmt", "G", "G", static_cast<int>(s.use_amount));
    suite::SETCONFIG("ARFixAdv_LimitAmt", "G", "G", s.limit_amount);
    suite::SETCONFIG("ARFixAdv_UsePct", "G", "G", static_cast<int>(s.use_percent));
    suite::SETCONFIG("ARFixAdv_LimitPct", "G", "G", s.limit_percent);
    suite::SETCONFIG(type_key(s), "G", "G", s.type);
    suite::SETCONFIG("ARFixAdv_Item_", "G", "G", s.item);
}

// At least one limit must be in use, and each one in use must not be zero. An amount switched on
// with limit 0 fails even if the percentage is filled in.
bool advance_write_off_complete(const AdvanceWriteOff& s) {
    if (s.use_amount == 0 && s.use_percent == 0) return false;
    if (s.use_amount != 0 && s.limit_amount.is_zero()) return false;
    if (s.use_percent != 0 && s.limit_percent.is_zero()) return false;
    return !s.type.trimmed().empty() && !s.item.trimmed().empty();
}

// show_advance_limits and bind_advance_write_off find these controls by name, so the names must
// stay in step. The drop list ?TYPEDESC is not bound there and is left to the window.
std::vector<rt::ControlDef> advance_write_off_controls() {
    return {rt::group("?GROUPLIMIT", " Adjust discrepancy smaller than ",
                      {rt::check("?USEAMOUNT", "Amount"), rt::entry("?LIMITAMT", "@n-25.4"),
                       rt::check("?USEPCT", "Percentage (from net amount)"), rt::entry("?LIMITPCT", "@n-9.4"),
                       rt::label("%", "?STRING3")}),
            rt::prompt("AR Sales Invoice Type:", "?TYPEDESC:Prompt"),
            rt::drop_list("?TYPEDESC", "160L(2)|M~Description~@s40@"),
            rt::prompt("Item ID:", "?ITEMID:Prompt"),
            rt::entry("?ITEMID", "@s100"),
            rt::button("?CALLLOOKUP", "...")};
}

// Sets both states from the flags, so it can be called again after each change of a check box.
void show_advance_limits(rt::Window& w, const AdvanceWriteOff& s) {
    w["?LIMITAMT"].hide(s.use_amount == 0);
    w["?LIMITPCT"].hide(s.use_percent == 0);
    w["?STRING3"].hide(s.use_percent == 0);
}

// The window keeps pointers into s, so s must outlive it and stay in place.
void bind_advance_write_off(rt::Window& w, AdvanceWriteOff& s) {
    w.bind("?USEAMOUNT", &s.use_amount);
    w.bind("?LIMITAMT", &s.limit_amount);
    w.bind("?USEPCT", &s.use_percent);
    w.bind("?LIMITPCT", &s.limit_percent);
    w.bind("?ITEMID", &s.item);
}

bool item_exists(std::string_view item) {
    // Moves the INI26 buffer: after a true result it holds the item found. A blank item is false
    // without a read.
    INI26.ItemID = std::string(rt::clip(item));
    return !rt::clip(item).empty() && INITEM.fetch("KEY1");
}

}  // namespace debko::payment
