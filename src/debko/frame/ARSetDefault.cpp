// ARSetDefault.cpp: the AR default settings window.
// Opened by the host's menu; opens Select_ContraAccList_AR.
// Writes the AR settings globals; OK stores them per login or in ".\ar.ini".
#include "appframe/filedrop.h"
#include "debko/dict/tables.h"
#include "debko/frame/credit_adj.h"
#include "debko/frame/settings.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// One left-justified column with an indent of 2, headed Description and showing up to 40
// characters.
constexpr const char* kTypeFormat = "160L(2)|M~Description~@s40@";

// Access is the only right named, and no control is tied to it, so it concerns the window as a
// whole.
const suite::RightsList kRights{"ARSetDefault", "Access|||||||||||||||||||||||||||||||"};

// Control names are plain strings and must match the bind calls in ARSetDefault letter for letter.
// In the price list the text before # is shown and the value after it is stored: picking "4
// decimal" gives 4.
const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "AR Set Default",
    .controls = {
        rt::sheet(
            "?Sheet1",
            {rt::tab("General",
                     {rt::prompt("Transaction Type:"), rt::drop_list("?Glo:DefaultJournalType", kTypeFormat),
                      rt::prompt("Price Format:"),
                      rt::drop_list("?Glo:ARPicturePrice", "40L(2)", "2 decimal|#2|4 decimal|#4"),
                      rt::prompt("From Customer Group:"), rt::entry("?Glo:FromCustGroup", "@n-14"),
                      rt::prompt("to"), rt::entry("?Glo:ToCustGroup", "@n-14"),
                      rt::check("?Glo:ARCACopyAllocation", " Copy allocation amount to payment"),
                      rt::check("?Glo:ARSiteIDLimited", " Limit Order To Current Site"),
                      rt::check("?Glo:ARImmediateApprove", " Immediate Approve"),
                      rt::check("?AR:ItemTrailerUsePL", " Limit Invoice Item Lookup from Price List"),
                      rt::check("?Glo:ARUseFormSet", " AR Use Form Set")}),
             CreditAdjTab::tab()}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// GLCOA is listed because the open handler looks the contra account up in it.
const suite::FormWindow kForm{.window = &kWindow,
                              .tables = {&GLCOA, &INRP_CONTRAACCLIST, &RPTRTYPE, &RPTRTYPEUSERS},
                              .rights = &kRights};

}  // namespace

void ARSetDefault() {
    suite::FormProcedure form(kForm, "ARSetDefault");
    rt::Window& w = form.window();
    // These controls edit the globals themselves; there is no local copy that could simply be
    // dropped.
    w.bind("?Glo:ARPicturePrice", Glo::ARPicturePrice().binding());
    w.bind("?Glo:FromCustGroup", Glo::FromCustGroup().binding());
    w.bind("?Glo:ToCustGroup", Glo::ToCustGroup().binding());
    w.bind("?Glo:ARCACopyAllocation", Glo::ARCACopyAllocation().binding());
    w.bind("?Glo:ARSiteIDLimited", Glo::ARSiteIDLimited().binding());
    w.bind("?Glo:ARImmediateApprove", Glo::ARImmediateApprove().binding());
    w.bind("?AR:ItemTrailerUsePL", AR::ItemTrailerUsePL().binding());
    w.bind("?Glo:ARUseFormSet", Glo::ARUseFormSet().binding());

    af::FileDropClass type;
    // Both conditions must hold, so a type whose System_ is not 0 is not offered.
    journal_type_list(form, type, "rpt1:rp_=1  AND RPT1:System_=0");
    // A local of the procedure, because the open handler refers to it while form.run() is running.
    CreditAdjTab credit_adj;
    credit_adj.setup(form);

    form.on_open([&](suite::FormProcedure&) {
        credit_adj.opened();
        // Must come before the account test below, which reads Glo::ARCounterAcc and may empty it.
        suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
        credit_adj.contra_entity = ar_contra_entity(credit_adj.ClearEntity);
        // A stored contra account the chart no longer holds goes without a word.
        GLCOA.clear();
        // Set after the clear, which would otherwise wipe the key value the fetch looks for.
        GLC7.Code = Glo::ARCounterAcc().get();
        // An empty account skips the fetch. A code such as "1200" stays if the chart has it; if
        // the fetch fails, the global becomes empty.
        if (Glo::ARCounterAcc().str().empty() || !GLCOA.fetch("CODE_")) Glo::ARCounterAcc() = "";
    });
    cancel_takes_choices(form);
    // A refused store keeps the window open with what was typed.
    form.before_write([] {
        std::string why;
        // The enum value must be the one used for loading, so that the same window's set of
        // settings is read and written. On failure the reason in why becomes the refusal text.
        if (!suite::store_ar_settings(suite::ArSettingsWindow::SetDefault, &why)) return Check::refuse(why);
        return Check::ok();
    });
    form.run();
}

}  // namespace debko
