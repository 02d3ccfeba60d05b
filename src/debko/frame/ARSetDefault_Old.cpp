// ARSetDefault_Old.cpp: the AR configuration window (suite-wide AR configuration values and the AR settings).
// Opened by the host's menu; opens Select_ContraAccList_AR.
// Writes configuration values through SETCONFIG, the AR settings globals per login, and ".\AR.INI" entries.
#include <string>

#include "appframe/filedrop.h"
#include "debko/dict/tables.h"
#include "debko/frame/credit_adj.h"
#include "debko/frame/settings.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// The window writes settings every login shares: only logins granted it open it.
const suite::RightsList kRights{"ARSetDefault_Old", "Access|||||||||||||||||||||||||||||||"};

constexpr const char* kTypeFormat = "160L(2)|M~Description~@s40@";
// Used by both the price and the quantity list: the text is shown and the value after # is stored,
// so the choices give 2 or 4.
constexpr const char* kFormats = "2 decimal|#2|4 decimal|#4";
// Controls addressed in more than one place have their names here, so that the window, the
// bindings and the checks cannot drift apart.
constexpr const char* kMultiEntity = "?Loc:MultiEntityTax";
// This prompt needs a name of its own because show_entity_tax hides it together with its list.
constexpr const char* kEntityPrompt = "?DefaultEntityTax:Prompt";
constexpr const char* kEntityTax = "?Loc:DefaultEntityTax";
constexpr const char* kPrefixCL = "?Loc:PrevNoCL";
// Holds the number of tax report copies, the one local value of this window that does not go
// through SETCONFIG.
constexpr std::string_view kArIni = ".\\AR.INI";

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "AR Set Default",
    .controls = {
        rt::sheet(
            "?Sheet1",
            {rt::tab("General",
                     {rt::prompt("Transaction Type:"),
                      rt::drop_list("?Glo:DefaultJournalType", kTypeFormat),
                      rt::prompt("Price Format:"),
                      rt::drop_list("?Glo:ARPicturePrice", "40L(2)", kFormats),
                      rt::prompt("Batch ID:"),
                      rt::drop_list("?Glo:BatchID", "200L(2)|M~Description~@s50@"),
                      rt::prompt("From Customer Group:"),
                      rt::entry("?Glo:FromCustGroup", "@n-14"),
                      rt::prompt("to"),
                      rt::entry("?Glo:ToCustGroup", "@n-14"),
                      rt::prompt("Quantity Format:"),
                      rt::drop_list("?Loc:QtyFormat", "40L(2)", kFormats),
                      rt::prompt("Collection Days Ahead:"),
                      rt::entry("?Loc:DaysAhead", "@n-7"),
                      rt::prompt("Days"),
                      rt::check("?Glo:ARCACopyAllocation", " Copy allocation amount to payment"),
                      rt::check("?Glo:ARSiteIDLimited", " Limit Order To Current Site"),
                      rt::check("?Glo:ARUseFormSet", " Use Form Set"),
                      rt::check("?Glo:ARImmediateApprove", " Immediate Approve"),
                      rt::check("?AR:ItemTrailerUsePL", " Limit Invoice Item Lookup from Price List"),
                      rt::check("?Loc:HideValue", " Hide 0 value Invoice in Customer Statement"),
                      rt::check("?Loc:FilterContra",
                                " Filter Contra Account List to header Entity in Adjustment Transaction"),
                      rt::check("?Loc:EnforceServerDate",
                                " Always get transaction date from server date for restricted users"),
                      rt::check("?Loc:DisplaySecQty", " Display secondary quantity on transaction")}),
             rt::tab(
                 "Tax",
                 {rt::prompt("Tax Rate:"), rt::entry("?Glo:DefaultTaxRate", "@n-10.2"), rt::prompt(" %  "),
                  rt::prompt("Number Of Copy (Tax report):"), rt::entry("?Loc:Copies", "@n-7"),
                  rt::prompt("pcs"), rt::prompt("Invoice Prefix for changed Tax No Invoice:"),
                  rt::entry("?Loc:PrevNoPrefix", "@s15"), rt::prompt("Counter Length for Invoice Prefix:"),
                  rt::entry(kPrefixCL, "@n-14"), rt::prompt("Next No from Invoice Prefix:"),
                  rt::entry("?Loc:PrevNoNextNo", "@n-14"),
                  rt::check(kMultiEntity, " Multiple Entity in Tax Invoices"),
                  rt::prompt("Default Entity Tax:", kEntityPrompt),
                  rt::drop_list(kEntityTax, "40L(2)|M~Entity ID~@s10@"),
                  rt::check("?Loc:GetTaxDateFrInv",
                            " Get Tax Invoice Date and Tax Submit Date from Invoice Date")}),
             rt::tab("Allocation",
                     {rt::check("?Glo:ARMustAllocatePmt", "Must Allocate Payment before approval"),
                      rt::check("?Glo:ARMustAllocateAdj", "Must Allocate Adjusment before approval"),
                      rt::check("?Glo:ARMustAllocateRet", "Must Allocate Return before approval")}),
             CreditAdjTab::tab()}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// Contra accounts are checked against the chart too.
const suite::FormWindow kForm{
    .window = &kWindow,
    .tables = {&GLBATCHUSERS, &INRP_CONTRAACCLIST, &QZENTITY, &RPTRTYPE, &RPTRTYPEUSERS, &GLCOA},
    .rights = &kRights};

// The configuration values the window edits, as their controls hold them.
struct Config {
    // Holds 2 or 4 once picked from kFormats; 2 is the default when loading.
    rt::SHORT QtyFormat = 0;
    rt::SHORT DaysAhead = 0;
    // A flag, as are the other SHORT fields behind check boxes; 0 means off.
    rt::SHORT HideValue = 0;
    rt::SHORT FilterContra = 0;
    rt::SHORT EnforceServerDate = 0;
    rt::SHORT GetTaxDateFrInv = 0;
    rt::SHORT DisplaySecQty = 0;
    // Comes from the INI entry; the open handler turns 0 into 1.
    rt::SHORT Copies = 0;
    // Room for 15 characters and the terminator, matching the entry's @s15.
    rt::CSTRING<16> PrevNoPrefix;
    // May be 0 only while PrevNoPrefix is blank; the second store step checks this.
    rt::LONG PrevNoCL = 0;
    rt::LONG PrevNoNextNo = 0;
    rt::SHORT MultiEntityTax = 0;
    // Ten characters and the terminator, matching the list's @s10. Required when MultiEntityTax is
    // on, and emptied on storing when it is off.
    rt::CSTRING<11> DefaultEntityTax;
};

// Configuration values are read as text, so the number is parsed and then cast to the field's
// type. The cast checks no range, so T must be wide enough for the key's values; "2" read for a
// SHORT gives 2.
template <class T>
T config_number(std::string_view key, std::string_view default_value) {
    return static_cast<T>(rt::text_to_int(suite::GETCONFIG(key, "G", "G", default_value)));
}

// Called on opening and after each change of the check box. It only hides the prompt and the list:
// an entity already chosen stays in the Config until the store step empties it.
void show_entity_tax(rt::Window& w, const Config& c) {
    bool hide = c.MultiEntityTax == 0;
    w[kEntityPrompt].hide(hide);
    w[kEntityTax].hide(hide);
}

}  // namespace

void ARSetDefault_Old() {
    suite::FormProcedure form(kForm, "ARSetDefault_Old");
    rt::Window& w = form.window();
    // The bindings hold addresses into this object and the handlers capture it by reference, so it
    // must live until form.run() returns.
    Config c;
    af::FileDropClass type, batch, entity;
    CreditAdjTab credit_adj;
    // Two kinds of binding follow: the Glo and AR controls edit the globals directly, while the
    // Loc controls edit the Config, whose values reach the configuration only in the store steps.
    w.bind("?Glo:ARPicturePrice", Glo::ARPicturePrice().binding());
    w.bind("?Glo:FromCustGroup", Glo::FromCustGroup().binding());
    w.bind("?Glo:ToCustGroup", Glo::ToCustGroup().binding());
    w.bind("?Glo:ARCACopyAllocation", Glo::ARCACopyAllocation().binding());
    w.bind("?Glo:ARSiteIDLimited", Glo::ARSiteIDLimited().binding());
    w.bind("?Glo:ARUseFormSet", Glo::ARUseFormSet().binding());
    w.bind("?Glo:ARImmediateApprove", Glo::ARImmediateApprove().binding());
    w.bind("?AR:ItemTrailerUsePL", AR::ItemTrailerUsePL().binding());
    w.bind("?Glo:DefaultTaxRate", Glo::DefaultTaxRate().binding());
    w.bind("?Glo:ARMustAllocatePmt", Glo::ARMustAllocatePmt().binding());
    w.bind("?Glo:ARMustAllocateAdj", Glo::ARMustAllocateAdj().binding());
    w.bind("?Glo:ARMustAllocateRet", Glo::ARMustAllocateRet().binding());
    w.bind("?Loc:QtyFormat", &c.QtyFormat);
    w.bind("?Loc:DaysAhead", &c.DaysAhead);
    w.bind("?Loc:HideValue", &c.HideValue);
    w.bind("?Loc:FilterContra", &c.FilterContra);
    w.bind("?Loc:EnforceServerDate", &c.EnforceServerDate);
    w.bind("?Loc:DisplaySecQty", &c.DisplaySecQty);
    w.bind("?Loc:Copies", &c.Copies);
    w.bind("?Loc:PrevNoPrefix", &c.PrevNoPrefix);
    w.bind(kPrefixCL, &c.PrevNoCL);
    w.bind("?Loc:PrevNoNextNo", &c.PrevNoNextNo);
    w.bind(kMultiEntity, &c.MultiEntityTax);
    w.bind("?Loc:GetTaxDateFrInv", &c.GetTaxDateFrInv);

    // The only condition is rp_=1, so types are offered whatever their System_ value, unlike in
    // ARSetDefault.
    journal_type_list(form, type, "rpt1:rp_=1");

    // The batch filter below refers to this name as text, so it has to be bound before the list is
    // filled.
    w.names().bind("Glo:currentlogin", Glo::CurrentLogin().binding());
    // The list runs over GLBATCHUSERS, limited to the current login's rows, and reaches GLBATCH by
    // BatchID for the description. The user sees descriptions while the BatchID goes to the
    // global: a login with two rows there gets two batches to choose from.
    batch.INIT(w.number_of("?Glo:BatchID"), GLBATCHUSERS);
    batch.ADDRELATION(GLBATCH, {{"GLB2:BatchID", "GLBU:BatchID"}});
    batch.SETORDER("GLBU:KEY1");
    batch.ADDFIELD("GLB2:Description");
    batch.ADDUPDATEFIELD("GLBU:BatchID", Glo::BatchID().binding());
    batch.SETFILTER("GLBU:loginID=Glo:currentlogin");
    form.ADDITEM(batch);

    // No filter is set, so the entities are not narrowed by login or site. The choice goes to the
    // Config, not to a global.
    entity.INIT(w.number_of(kEntityTax), QZENTITY);
    entity.SETORDER("QZE:KEY1");
    entity.ADDFIELD("QZE:EntityID");
    entity.ADDUPDATEFIELD("QZE:EntityID", &c.DefaultEntityTax);
    form.ADDITEM(entity);

    credit_adj.setup(form);

    form.on_open([&](suite::FormProcedure&) {
        credit_adj.opened();
        // Runs before the single values are read, so that a later assignment to the same global
        // wins.
        suite::load_ar_settings(suite::ArSettingsWindow::SetDefaultOld);
        c.HideValue = config_number<rt::SHORT>("AR_HideValue", "0");
        // This one goes into a global rather than the Config, and the configuration value replaces
        // whatever the global held before. The last store step writes it back under the same key.
        Glo::ARMustAllocatePmt() = config_number<rt::SHORT>("AR_MustAllocate", "0");
        c.QtyFormat = config_number<rt::SHORT>("AR_QtyFormat", "2");
        c.DaysAhead = config_number<rt::SHORT>("AR_DaysAhead", "0");
        c.FilterContra = config_number<rt::SHORT>("AR_FILTER_CONTRA_TO_HDR_ENTITY", "0");
        c.EnforceServerDate = config_number<rt::SHORT>("AR_ENFORCE_SERVER_DATE", "0");
        // The only flag here that defaults to on: until a value is stored, the tax dates follow
        // the invoice date.
        c.GetTaxDateFrInv = config_number<rt::SHORT>("AR_GetTaxDateFrInv", "1");
        c.DisplaySecQty = config_number<rt::SHORT>("AR_DisplaySecQty", "0");
        c.PrevNoPrefix = suite::GETCONFIG("AR_PrevNoPrefix", "G", "G", "");
        c.PrevNoCL = config_number<rt::LONG>("AR_PrevNoCL", "0");
        // Numbering for the prefix starts at 1 when nothing is stored.
        c.PrevNoNextNo = config_number<rt::LONG>("AR_PrevNoNextNo", "1");
        c.MultiEntityTax = config_number<rt::SHORT>("AR_MultiEntityTax", "0");
        c.DefaultEntityTax = suite::GETCONFIG("AR_DefaultEntityTax", "G", "G", "");
        Glo::BatchID() = suite::GETCONFIG("AR_DefaultBatchID", "G", "G", "");
        credit_adj.contra_entity = ar_contra_entity(credit_adj.ClearEntity);
        suite::load_remembered(c.Copies, "NumberOfCopy_Tax", "Info_Print", kArIni);
        // Zero counts as not set, since the field starts at 0; a stored 3 stays 3.
        if (c.Copies == 0) c.Copies = 1;
        // Comes after the load because it depends on MultiEntityTax; earlier it would see the
        // initial 0 and hide the list even for a stored 1.
        show_entity_tax(w, c);
    });
    form.on_accepted(kMultiEntity, [&] {
        // The binding has already put the new state into the Config, so the handler only has to
        // adjust the controls and redraw.
        show_entity_tax(w, c);
        w.display();
        return Check::ok();
    });
    cancel_takes_choices(form);
    // Each step runs only when the ones before did not stop; what they stored stays.
    // A refused store keeps the window open with what was typed.
    form.before_write([&] {
        std::string why;
        // The || stops at the first failure: if the settings are refused, the copy count is not
        // written, and why holds the reason of the call that failed.
        if (!suite::store_ar_settings(suite::ArSettingsWindow::SetDefaultOld, &why) ||
            !suite::store_remembered(c.Copies, "NumberOfCopy_Tax", "Info_Print", kArIni, suite::kModuleAR,
                                     &why))
            return Check::refuse(why);
        suite::SETCONFIG("AR_MultiEntityTax", "G", "G", c.MultiEntityTax);
        // With the flag on and the entity blank, the user is sent to the entity list. The later
        // steps do not run, so the AR_DefaultEntityTax stored earlier is left as it was.
        if (c.MultiEntityTax != 0 && c.DefaultEntityTax.trimmed().empty()) return Check::back_to(kEntityTax);
        return Check::ok();
    });
    form.before_write([&] {
        // The hidden list may still hold an earlier choice; emptying it first keeps a stale entity
        // from being stored while the flag is off.
        if (c.MultiEntityTax == 0) c.DefaultEntityTax = "";
        suite::SETCONFIG("AR_DefaultEntityTax", "G", "G", c.DefaultEntityTax);
        // A prefix needs a counter length: "INV" with length 0 sends the user back to the length,
        // while a blank prefix with 0 passes. The prefix and its numbers are written only in the
        // next step, so a rejected pair is not stored.
        if (c.PrevNoCL == 0 && !c.PrevNoPrefix.trimmed().empty()) return Check::back_to(kPrefixCL);
        return Check::ok();
    });
    form.before_write([&] {
        // Reached only after both checks have passed. Each key must match the one read in the open
        // handler, or the value would come back as its default the next time the window opens.
        suite::SETCONFIG("AR_MustAllocate", "G", "G", Glo::ARMustAllocatePmt());
        suite::SETCONFIG("AR_HideValue", "G", "G", c.HideValue);
        suite::SETCONFIG("AR_QtyFormat", "G", "G", c.QtyFormat);
        suite::SETCONFIG("AR_DaysAhead", "G", "G", c.DaysAhead);
        suite::SETCONFIG("AR_FILTER_CONTRA_TO_HDR_ENTITY", "G", "G", c.FilterContra);
        suite::SETCONFIG("AR_ENFORCE_SERVER_DATE", "G", "G", c.EnforceServerDate);
        suite::SETCONFIG("AR_GetTaxDateFrInv", "G", "G", c.GetTaxDateFrInv);
        suite::SETCONFIG("AR_DisplaySecQty", "G", "G", c.DisplaySecQty);
        suite::SETCONFIG("AR_PrevNoPrefix", "G", "G", c.PrevNoPrefix);
        suite::SETCONFIG("AR_PrevNoNextNo", "G", "G", c.PrevNoNextNo);
        suite::SETCONFIG("AR_PrevNoCL", "G", "G", c.PrevNoCL);
        // The batch list writes to the global, so the default batch is taken from there and not
        // from the Config.
        suite::SETCONFIG("AR_DefaultBatchID", "G", "G", Glo::BatchID());
        return Check::ok();
    });
    // Comes last: the lists, handlers and store steps must all be registered before the window
    // runs.
    form.run();
}

}  // namespace debko
