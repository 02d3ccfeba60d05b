// ARSetDefault.cpp: the AR default settings window and the credit-adjustment tab it shares.
// Opened by the host's menu; opens Select_ContraAccList_AR.
// Writes the AR settings globals; OK stores them per login or in ".\ar.ini".
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/frame_rights.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

constexpr const char* kMaxOS = "?Glo:ARMaxOS";
constexpr const char* kAdjValue = "?Glo:ARAdjValue";
constexpr const char* kCrType = "?Glo:ARCrType";
constexpr const char* kContra = "?Glo:ARCounterAcc";
constexpr const char* kContraLookup = "?CallLookup";
constexpr const char* kTypeFormat = "160L(2)|M~Description~@s40@";
constexpr const char* kCreditAdjTypes =
    "RPT1:TransCode=34 and RPU:LoginID=Glo:CurrentLogin and RPT1:SiteID=Glo:CurrentSiteID and "
    "RPT1:System_=0 and RPT1:Numbering<>1 and ((RPT1:EntityID>=Glo:Entity1 and RPT1:EntityID<=Glo:Entity2) "
    "or (Loc:ClearEntity=1 and RPT1:EntityID=''))";

// Some row of the contra-account lists names the code; that row (the first
// by the code's key) stays in the buffer.
bool contra_listed(std::string_view code) {
    INRP_CONTRAACCLIST.clear();
    INRP.Code = code;
    return INRP_CONTRAACCLIST.fetch("FK_to_GLCOA2");
}

}  // namespace

// ---- the shared rules --------------------------------------------------------------------------

std::string ar_contra_entity(rt::SHORT clear_entity) {
    std::string type = Glo::ARCrType().str();
    if (type.empty() || clear_entity == 1) return Glo::CurrentEntityID().str();
    RPTRTYPE.clear();
    RPT1.TrType = type;
    // A type that has gone since it was chosen leaves the current entity.
    if (!RPTRTYPE.fetch("PK")) return Glo::CurrentEntityID().str();
    return std::string(RPT1.EntityID.trimmed());
}

bool ar_contra_account_valid(std::string_view code, std::string_view contra_entity) {
    if (!contra_listed(code)) return false;
    // The list row the key found decides, not any other list holding the code.
    bool for_ar = INRP.Module_.trimmed().find("AR") != std::string_view::npos;
    GLCOA.clear();
    GLC7.Code = code;
    if (!GLCOA.fetch("CODE_") || GLC7.Blocked != 0 || GLC7.SystemAcc_ != 0) return false;
    if (!for_ar) return false;
    std::string entity(GLC7.EntityID.trimmed());
    int filter =
        static_cast<int>(rt::text_to_int(suite::GETCONFIG("AR_FILTER_CONTRA_TO_HDR_ENTITY", "G", "G", "0")));
    if (filter == 1 && entity == rt::clip(contra_entity)) return true;
    if (filter != 0) return false;
    return entity >= Glo::Entity1().str() && entity <= Glo::Entity2().str();
}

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

void CreditAdjTab::setup(af::WindowManager& wm) {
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
    names.bind("Loc:ClearEntity", &ClearEntity);

    cr_type_.INIT(w.number_of(kCrType), RPTRTYPEUSERS);
    cr_type_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
    cr_type_.SETORDER("RPU:PK");
    cr_type_.ADDFIELD("RPT1:Description");
    cr_type_.ADDUPDATEFIELD("RPU:TrType", Glo::ARCrType().binding());
    cr_type_.SETFILTER(kCreditAdjTypes);
    wm.ADDITEM(cr_type_);

    wm.add_picker(kContraPicker, [this] { Select_ContraAccList_AR(contra_entity); });
}

void CreditAdjTab::opened() {
    ClearEntity =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
}

int CreditAdjTab::take_accepted(af::WindowManager& wm) {
    rt::Window& w = wm.window();
    int ctl = wm.field();
    bool pass = wm.in_accept_all();
    if (ctl == w.number_of(kMaxOS) && !pass) {
        if (auto text = ar_max_os_refusal(Glo::ARMaxOS().get(), Glo::ARAdjValue().get())) {
            rt::message(*text, "Warning", rt::Icon::Information);
            Glo::ARMaxOS() = Glo::ARAdjValue().get();
            w.select(ctl);
            return af::ResultStay;
        }
    } else if (ctl == w.number_of(kAdjValue) && !pass) {
        if (auto text = ar_adj_value_refusal(Glo::ARMaxOS().get(), Glo::ARAdjValue().get())) {
            rt::message(*text, "Warning", rt::Icon::Information);
            Glo::ARAdjValue() = Glo::ARMaxOS().get();
            w.select(ctl);
            return af::ResultStay;
        }
    } else if (ctl == w.number_of(kCrType) && !pass) {
        contra_entity = ar_contra_entity(ClearEntity);
    } else if (ctl == w.number_of(kContra)) {
        return contra_accepted(wm);
    } else if (ctl == w.number_of(kContraLookup)) {
        return lookup_pressed(wm);
    }
    return af::ResultGoOn;
}

int CreditAdjTab::contra_accepted(af::WindowManager& wm) {
    rt::Window& w = wm.window();
    int ctl = w.number_of(kContra);
    std::string code = Glo::ARCounterAcc().str();
    if (!wm.in_accept_all() && !code.empty() && !ar_contra_account_valid(code, contra_entity)) {
        rt::message("Default Contra Account no longer valid.", "Error", rt::Icon::Hand);
        Glo::ARCounterAcc() = "";
        w.select(ctl);
        return af::ResultStay;
    }
    if ((!code.empty() || w.control(ctl).required()) && !contra_listed(code)) {
        if (wm.RUN(kContraPicker, suite::SelectRecord) != suite::RequestCompleted) {
            w.select(ctl);
            return af::ResultStay;
        }
        Glo::ARCounterAcc() = INRP.Code;
    }
    w.display();
    return af::ResultGoOn;
}

int CreditAdjTab::lookup_pressed(af::WindowManager& wm) {
    rt::Window& w = wm.window();
    wm.UPDATE();
    // The checks then run on what was picked.
    if (!wm.in_accept_all()) w.post(rt::event::Accepted, w.number_of(kContra));
    if (wm.RUN(kContraPicker, suite::SelectRecord) == suite::RequestCompleted)
        Glo::ARCounterAcc() = INRP.Code;
    w.display();
    return af::ResultGoOn;
}

// ---- the window --------------------------------------------------------------------------------

namespace {

const suite::RightsList kRights{"ARSetDefault", "Access|||||||||||||||||||||||||||||||"};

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

class SetDefaultWindow : public af::WindowManager {
  public:
    explicit SetDefaultWindow(rt::Window& w) : WindowManager(w, "ARSetDefault") {
        w.bind("?Glo:ARPicturePrice", Glo::ARPicturePrice().binding());
        w.bind("?Glo:FromCustGroup", Glo::FromCustGroup().binding());
        w.bind("?Glo:ToCustGroup", Glo::ToCustGroup().binding());
        w.bind("?Glo:ARCACopyAllocation", Glo::ARCACopyAllocation().binding());
        w.bind("?Glo:ARSiteIDLimited", Glo::ARSiteIDLimited().binding());
        w.bind("?Glo:ARImmediateApprove", Glo::ARImmediateApprove().binding());
        w.bind("?AR:ItemTrailerUsePL", AR::ItemTrailerUsePL().binding());
        w.bind("?Glo:ARUseFormSet", Glo::ARUseFormSet().binding());
        use_table(GLCOA);
        use_table(INRP_CONTRAACCLIST);
        use_table(RPTRTYPE);
        use_table(RPTRTYPEUSERS);

        type_.INIT(w.number_of("?Glo:DefaultJournalType"), RPTRTYPE);
        type_.SETORDER("RPT1:PK");
        type_.ADDFIELD("RPT1:Description");
        type_.ADDUPDATEFIELD("RPT1:TrType", Glo::DefaultJournalType().binding());
        type_.SETFILTER("rpt1:rp_=1  AND RPT1:System_=0");
        ADDITEM(type_);
        credit_adj_.setup(*this);
    }

  protected:
    void window_opened() override {
        credit_adj_.opened();
        suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
        credit_adj_.contra_entity = ar_contra_entity(credit_adj_.ClearEntity);
        // A stored contra account the chart no longer holds goes without a word.
        GLCOA.clear();
        GLC7.Code = Glo::ARCounterAcc().get();
        if (Glo::ARCounterAcc().str().empty() || !GLCOA.fetch("CODE_")) Glo::ARCounterAcc() = "";
    }

    int TAKEACCEPTED() override {
        int r = WindowManager::TAKEACCEPTED();
        if (r != af::ResultGoOn) return r;
        rt::Window& w = window();
        int ctl = field();
        if (ctl == w.number_of("?OK")) {
            UPDATE();
            suite::store_ar_settings(suite::ArSettingsWindow::SetDefault);
            end_window(suite::RequestCompleted);
            return af::ResultGoOn;
        }
        if (ctl == w.number_of("?Cancel")) {
            UPDATE();
            end_window(suite::RequestCancelled);
            return af::ResultGoOn;
        }
        return credit_adj_.take_accepted(*this);
    }

  private:
    af::FileDropClass type_;
    CreditAdjTab credit_adj_;
};

}  // namespace

void ARSetDefault() {
    suite::use_suite_request_globals();
    rt::Window w(kWindow);
    SetDefaultWindow wm(w);
    auto rights = suite::use_rights(wm, kRights);
    suite::GLOBALRESPONSE() = wm.RUN();
}

}  // namespace debko
