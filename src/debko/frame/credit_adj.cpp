// credit_adj.cpp: the "Process Create AR Credit Adj" tab of the AR settings
// windows (ARSetDefault, ARSetDefault_Old) and the rules it applies.
#include "debko/frame/credit_adj.h"

#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Builds the credit-adjustment tab, binds its controls straight to the Glo settings and attaches
// the rules that run as fields are accepted. Choosing a type sets contra_entity, which both the
// picker and the validity check of the contra account then use. The rule functions take values or
// read the globals and need no window, while the tab's methods show messages, correct fields and
// move the cursor. The INRP, RPT1 and GLC7 buffers are shared, so a lookup overwrites what an
// earlier one left there.
constexpr const char* kMaxOS = "?Glo:ARMaxOS";
constexpr const char* kAdjValue = "?Glo:ARAdjValue";
constexpr const char* kCrType = "?Glo:ARCrType";
constexpr const char* kContra = "?Glo:ARCounterAcc";
constexpr const char* kContraLookup = "?CallLookup";
constexpr const char* kTypeFormat = "160L(2)|M~Description~@s40@";
// Blank-entity types pass only while Loc:ClearEntity is 1; others need an entity from Glo:Entity1
// to Glo:Entity2. The names are resolved through the window's name table, so each Glo: and Loc:
// name here needs its bind in setup().
constexpr const char* kCreditAdjTypes =
    "RPT1:TransCode=34 and RPU:LoginID=Glo:CurrentLogin and RPT1:SiteID=Glo:CurrentSiteID and "
    "RPT1:System_=0 and RPT1:Numbering<>1 and ((RPT1:EntityID>=Glo:Entity1 and RPT1:EntityID<=Glo:Entity2) "
    "or (Loc:ClearEntity=1 and RPT1:EntityID=''))";

// Some row of the contra-account lists names the code; that row (the first
// by the code's key) stays in the buffer.
bool contra_listed(std::string_view code) {
    // Clearing first keeps values of an earlier row out of the lookup; Code is then the only key
    // value set.
    INRP_CONTRAACCLIST.clear();
    INRP.Code = code;
    return INRP_CONTRAACCLIST.fetch("FK_to_GLCOA2");
}

}  // namespace

// ---- the shared rules --------------------------------------------------------------------------

std::string ar_contra_entity(rt::SHORT clear_entity) {
    // Reads the type through the shared RPT1 buffer, so a row the caller held there is lost when a
    // type is looked up.
    std::string type = Glo::ARCrType().str();
    if (type.empty() || clear_entity == 1) return Glo::CurrentEntityID().str();
    RPTRTYPE.clear();
    RPT1.TrType = type;
    // A type that has gone since it was chosen leaves the current entity.
    if (!RPTRTYPE.fetch("PK")) return Glo::CurrentEntityID().str();
    return std::string(RPT1.EntityID.trimmed());
}

// Checks the list first, then the ledger account, then the entity. Leaves the list row in INRP and
// the account in GLC7.
bool ar_contra_account_valid(std::string_view code, std::string_view contra_entity) {
    if (!contra_listed(code)) return false;
    // The list row the key found decides, not any other list holding the code.
    bool for_ar = INRP.Module_.trimmed().find("AR") != std::string_view::npos;
    GLCOA.clear();
    GLC7.Code = code;
    if (!GLCOA.fetch("CODE_") || GLC7.Blocked != 0 || GLC7.SystemAcc_ != 0) return false;
    if (!for_ar) return false;
    std::string entity(GLC7.EntityID.trimmed());
    // With setting 1 the account's entity must equal contra_entity; any other value but 0 refuses
    // the account. With 0 the entity is compared as text with the login's range: for a range from
    // "A" to "M", "DISTRIB" passes and "TRADING" does not.
    int filter =
        static_cast<int>(rt::text_to_int(suite::GETCONFIG("AR_FILTER_CONTRA_TO_HDR_ENTITY", "G", "G", "0")));
    if (filter == 1 && entity == rt::clip(contra_entity)) return true;
    if (filter != 0) return false;
    return entity >= Glo::Entity1().str() && entity <= Glo::Entity2().str();
}

// Equal percentages pass, because only a maximum below the adjustment is refused: 40 against 60 is
// refused, 60 against 60 is not.
std::optional<std::string> ar_max_os_refusal(const rt::Decimal& max_os, const rt::Decimal& adj_value) {
    if (max_os > rt::Decimal(100)) return "Maximum Outstanding cannot higher than 100%.";
    if (max_os < adj_value) return "Maximum Outstanding must be more than Adjustment Value.";
    return std::nullopt;
}

std::optional<std::string> ar_adj_value_refusal(const rt::Decimal& max_os, const rt::Decimal& adj_value) {
    if (adj_value > rt::Decimal(100)) return "Adjustment Value cannot higher than 100%";
    if (max_os < adj_value) return "Maximum Outstanding must be more than Adjustment Value.";
    return std::nullopt;
}

// ---- the credit-adjustment tab -----------------------------------------------------------------

rt::ControlDef CreditAdjTab::tab() {
    return rt::tab(
        "Process Create AR Credit Adj",
        {rt::prompt("Maximum Outstanding:"), rt::entry(kMaxOS, "@N8.4"), rt::prompt("%"),
         rt::prompt("Adjustment Value:"), rt::entry(kAdjValue, "@n8.4"), rt::prompt("%"),
         rt::prompt("AR Credit Adj Type:"), rt::drop_list(kCrType, kTypeFormat),
         rt::prompt("Contra Account:"), rt::entry(kContra, "@s100"), rt::button(kContraLookup, "...")});
}

// Looks controls up by name, so the window must already contain those of tab(). The handlers keep
// this object's address, so it must stay in place and outlive the window's run.
void CreditAdjTab::setup(suite::FormProcedure& wm) {
    rt::Window& w = wm.window();
    w.bind(kMaxOS, Glo::ARMaxOS().binding());
    w.bind(kAdjValue, Glo::ARAdjValue().binding());
    w.bind(kContra, Glo::ARCounterAcc().binding());
    // The names the type list's filter reads.
    rt::NameTable& names = w.names();
    names.bind("Glo:CurrentLogin", Glo::CurrentLogin().binding());
    names.bind("Glo:CurrentSiteID", Glo::CurrentSiteID().binding());
    names.bind("Glo:Entity1", Glo::Entity1().binding());
    names.bind("Glo:Entity2", Glo::Entity2().binding());
    // Bound by address, so a value that opened() sets later is the one the filter sees.
    names.bind("Loc:ClearEntity", &ClearEntity);

    // Runs over the user permissions and joins the type to each, which lets the filter test the
    // login. The picked row's TrType goes to Glo:ARCrType, though the list shows the description.
    cr_type_.INIT(w.number_of(kCrType), RPTRTYPEUSERS);
    cr_type_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
    cr_type_.SETORDER("RPU:PK");
    cr_type_.ADDFIELD("RPT1:Description");
    cr_type_.ADDUPDATEFIELD("RPU:TrType", Glo::ARCrType().binding());
    cr_type_.SETFILTER(kCreditAdjTypes);
    wm.ADDITEM(cr_type_);

    // Reads contra_entity when the picker is opened, so it follows the type chosen last.
    wm.add_picker(kContraPicker, [this] { Select_ContraAccList_AR(contra_entity); });

    // The percentages: a refused value takes the other one's place.
    wm.add_rule(w.number_of(kMaxOS), af::Phase::After, [&wm] {
        if (auto text = ar_max_os_refusal(Glo::ARMaxOS().get(), Glo::ARAdjValue().get())) {
            rt::message(*text, "Warning", rt::Icon::Information);
            // Copying the other value makes the two equal, and equal values pass the comparison
            // when the field is accepted again. For 40 against 60 the maximum becomes 60.
            Glo::ARMaxOS() = Glo::ARAdjValue().get();
            wm.window().select(kMaxOS);
            return int(af::ResultStay);
        }
        return int(af::ResultGoOn);
    });
    wm.add_rule(w.number_of(kAdjValue), af::Phase::After, [&wm] {
        if (auto text = ar_adj_value_refusal(Glo::ARMaxOS().get(), Glo::ARAdjValue().get())) {
            rt::message(*text, "Warning", rt::Icon::Information);
            Glo::ARAdjValue() = Glo::ARMaxOS().get();
            wm.window().select(kAdjValue);
            return int(af::ResultStay);
        }
        return int(af::ResultGoOn);
    });
    wm.add_rule(w.number_of(kCrType), af::Phase::After, [this] {
        // Has to be renewed with each chosen type, since the picker and the validity check use
        // this stored value.
        contra_entity = ar_contra_entity(ClearEntity);
        return int(af::ResultGoOn);
    });
    wm.add_rule(w.number_of(kContra), af::Phase::After, [this, &wm] { return contra_accepted(wm); });
    // The windows' OK takes no accept-all pass: an unlisted account is picked
    // here before anything is stored, its validity check waits for the user.
    wm.on_ok([this, &wm] {
        return pick_unlisted(wm) == af::ResultGoOn ? suite::Check::ok() : suite::Check::back_to(kContra);
    });
    wm.add_rule(w.number_of(kContraLookup), af::Phase::After, [this, &wm] { return lookup_pressed(wm); });
}

void CreditAdjTab::opened() {
    // A value of 1 both admits blank-entity types to the list and makes ar_contra_entity answer
    // the current entity; an unset option counts as 0.
    ClearEntity =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
}

int CreditAdjTab::contra_accepted(af::WindowManager& wm) {
    rt::Window& w = wm.window();
    std::string code = Glo::ARCounterAcc().str();
    // The full validity check is left out during an accept-all pass and for an empty field;
    // pick_unlisted still runs in both cases. A refused code is cleared, so it cannot stay in the
    // setting.
    if (!wm.in_accept_all() && !code.empty() && !ar_contra_account_valid(code, contra_entity)) {
        rt::message("Default Contra Account no longer valid.", "Error", rt::Icon::Hand);
        Glo::ARCounterAcc() = "";
        w.select(w.number_of(kContra));
        return af::ResultStay;
    }
    return pick_unlisted(wm);
}

// An account on no contra-account list is replaced by one picked from them;
// a cancelled pick keeps the cursor on the field.
int CreditAdjTab::pick_unlisted(af::WindowManager& wm) {
    rt::Window& w = wm.window();
    int ctl = w.number_of(kContra);
    std::string code = Glo::ARCounterAcc().str();
    // An empty field passes unless the control is required. Only the listing is tested here, not
    // whether the account is blocked or which entity it has.
    if ((!code.empty() || w.control(ctl).required()) && !contra_listed(code)) {
        if (wm.RUN(kContraPicker, suite::SelectRecord) != suite::RequestCompleted) {
            w.select(ctl);
            return af::ResultStay;
        }
        // The picker leaves its chosen row in the INRP buffer, so the code must be taken before
        // another lookup clears it.
        Glo::ARCounterAcc() = INRP.Code;
    }
    w.display();
    return af::ResultGoOn;
}

int CreditAdjTab::lookup_pressed(af::WindowManager& wm) {
    rt::Window& w = wm.window();
    // Brings what was typed into the globals first, so a cancelled pick does not lose it.
    wm.UPDATE();
    // The checks then run on what was picked.
    if (!wm.in_accept_all()) w.post(rt::event::Accepted, w.number_of(kContra));
    if (wm.RUN(kContraPicker, suite::SelectRecord) == suite::RequestCompleted)
        Glo::ARCounterAcc() = INRP.Code;
    w.display();
    return af::ResultGoOn;
}

// ---- what both settings windows do besides the tab ----------------------------------------

void journal_type_list(af::WindowManager& wm, af::FileDropClass& list, const char* filter) {
    // Unlike the credit-adjustment list, this one reads the types directly, so any limit by login
    // has to come from the caller's filter. The list object is the caller's and must last as long
    // as the window.
    list.INIT(wm.window().number_of("?Glo:DefaultJournalType"), RPTRTYPE);
    list.SETORDER("RPT1:PK");
    list.ADDFIELD("RPT1:Description");
    list.ADDUPDATEFIELD("RPT1:TrType", Glo::DefaultJournalType().binding());
    list.SETFILTER(filter);
    wm.ADDITEM(list);
}

void cancel_takes_choices(af::WindowManager& wm) {
    // Runs before Cancel's own handling, while the controls can still be read into their bound
    // variables.
    wm.add_rule(wm.window().number_of("?Cancel"), af::Phase::Before, [&wm] {
        wm.UPDATE();
        return int(af::ResultGoOn);
    });
}

}  // namespace debko
