// document_form.cpp: the update form of one AR adjustment header (see
// document_form.h): opening, the header field rules, the tax rule, OK's
// checks, the number of a new document and its immediate approval. Opened by
// the kinds' form procedures; writes RPTRANSHDR and the approver list.
#include "debko/adjustments/document_form.h"

#include <optional>
#include <string>

#include "appframe/abandon.h"
#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::adjustments {

using suite::Check;

namespace {

// Numbers under which the constructor registers the pickers and lookup() runs them. The four
// extra-field pickers follow on from kExtraPicker1, so they are 4 to 7, and a button's index 0 to
// 3 is added to reach its own. lookup() also tests number < kExtraPicker1, so a new picker placed
// before or after that value gets different treatment there.
enum Picker { kRatePicker = 1, kCustomerPicker, kContraPicker, kExtraPicker1 };

// Copies the characters into a value of its own, so a view into a record buffer may be passed even
// if that buffer is read again later.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

db::Connection& conn() {
    return af::connection();
}

// Rate between Glo::CCY1 and the given currency in one rate period. No row and a NULL rate both
// come back as nullopt, so callers need a single test for "not set".
std::optional<rt::REAL> rate_of(rt::LONG period, std::string_view ccy) {
    auto v = conn().query_value("SELECT Rate FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
                                {rt::Value::from_int(period), text(Glo::CCY1().str()), text(ccy)});
    if (!v || v->is_null()) return std::nullopt;
    return v->as_real();
}

// Gives the message and nothing more: the caller decides whether the currency is cleared, the rate
// set to 0 or the entry held.
void rate_missing(const char* what, rt::LONG period) {
    rt::message(std::string("Commercial ") + what +
                    " Rate for Exchange Rate Period = " + std::to_string(period) + " had not been set",
                "Warning", rt::Icon::Information);
}

}  // namespace

// Without a leading net amount, "E" works forward from the taxable amount.
TaxAmounts tax_rule(std::string_view tax_calc, const rt::Decimal& taxable, const rt::Decimal& net) {
    return tax_rule(tax_calc, taxable, net, false);
}

// Works out the three amounts to four decimals. "I" starts from the net: 110 gives taxable 110 /
// 1.1 = 100 and tax 10. "E" starts from the taxable: 100 gives tax 10 and net 110. Any other code
// has zero tax and a net equal to the taxable amount. With net_leads, "E" is worked backwards from
// the net just like "I".
TaxAmounts tax_rule(std::string_view tax_calc, const rt::Decimal& taxable, const rt::Decimal& net,
                    bool net_leads) {
    static const rt::Decimal kIncluded = rt::Decimal::parse("1.1").value();
    static const rt::Decimal kRate = rt::Decimal::parse("0.1").value();
    TaxAmounts t;
    if (tax_calc == "I" || (net_leads && tax_calc == "E")) {
        t.net = net.rescale(4);
        t.taxable = (t.net / kIncluded).rescale(4);
        // The tax is the remainder, not a second rounded product, so taxable plus tax gives back
        // the net exactly: net 100 gives 90.9091 and 9.0909. after_event() adds the two again and
        // relies on getting the same net.
        t.tax = t.net - t.taxable;
    } else if (tax_calc == "E") {
        t.taxable = taxable.rescale(4);
        t.tax = (t.taxable * kRate).rescale(4);
        t.net = t.taxable + t.tax;
    } else {
        t.taxable = taxable.rescale(4);
        t.tax = rt::Decimal().rescale(4);
        t.net = t.taxable;
    }
    return t;
}

// The icon of column 1 follows RPA.Approved, so the RPA buffer must hold the approver row that is
// being put in the list; an approver who has not approved gets an empty icon name.
void ApproverRows::UPDATEQUEUE() {
    VXMSQL1::UPDATEQUEUE();
    set_icon(1, RPA.Approved == 1 ? "~yes3.ico" : "");
}

// ---- construction ---------------------------------------------------------------------------------

AdjustmentForm::AdjustmentForm(const DocumentFormKind& k, const suite::FormWindow& form, rt::SHORT read_only)
    : FormProcedure(form, k.procedure), kind(k), ReadOnlyFlag(read_only) {
    // From here the window's controls and the filter names read and write the form's own members
    // and the global record buffers directly, so a change to one of those variables shows at the
    // next display without copying.
    rt::Window& w = window();
    w.bind(ui::kType, &TrTypeStr);
    w.bind("?XRDate1_", &XRDate1_);
    w.bind("?XRDate2_", &XRDate2_);
    w.bind("?XRType_", &XRType_);
    w.bind(ui::kContra, &LOC_Code);
    w.bind(ui::kImmediate, &ImmediateApprove);
    w.bind("?LOC:Sequential", &approval_order_);
    w.bind("?LOC:Partial", &approval_partial_);
    w.bind("?LOC:SetDescription", &approval_set_);
    rt::NameTable& names = w.names();
    // These names are what the filter strings built in opened() refer to; a name used there but
    // not bound here could not be resolved.
    names.bind("Glo:CurrentLogin", Glo::CurrentLogin().binding());
    names.bind("Glo:CurrentSiteID", Glo::CurrentSiteID().binding());
    names.bind("Glo:Entity1", Glo::Entity1().binding());
    names.bind("Glo:Entity2", Glo::Entity2().binding());
    names.bind("Loc:ClearEntity", &ClearEntity);
    // Read through a function each time, so a filter that uses Loc:TrType sees the type the header
    // has at that moment, not the one it had when the form was built.
    names.bind("Loc:TrType", rt::Binding::read_only([] { return text(RPT.TrType.view()); }));
    names.bind("Loc:TransCode",
               rt::Binding::read_only([this] { return rt::Value::from_int(kind.trans_code); }));

    currency_.INIT(number_of(ui::kCurrency), QZCURRENCY);
    currency_.SETORDER("KEY1");
    currency_.ADDFIELD("QZC:CurrencyID");
    currency_.ADDUPDATEFIELD("QZC:CurrencyID", &RPT.CurrencyID);
    ADDITEM(currency_);
    type_.INIT(number_of(ui::kType), RPTRTYPEUSERS);
    // The list runs over RPTRTYPEUSERS and joins each row to its type, which lets one filter test
    // both the user's login (RPU) and the type's own properties (RPT1).
    type_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
    type_.SETORDER("PK");
    type_.ADDFIELD("RPT1:Description");
    // A pick sets the type code in the header and its description on the form. Both matter: the
    // checks take a blank TrTypeStr to mean that no type was chosen.
    type_.ADDUPDATEFIELD("RPU:TrType", &RPT.TrType);
    type_.ADDUPDATEFIELD("RPT1:Description", &TrTypeStr);
    ADDITEM(type_);
    entity_.INIT(number_of(ui::kEntity), QZENTITY);
    entity_.SETORDER("KEY1");
    entity_.ADDFIELD("QZE:EntityID");
    entity_.ADDUPDATEFIELD("QZE:EntityID", &RPT.EntityID);
    ADDITEM(entity_);

    declare_side_lists();
    declare_rules();
    // The numbers must agree with the cases in lookup(), which reads the chosen key from the
    // buffer belonging to that picker.
    picker(kRatePicker, [] { suite::SELECTVIEWXRRATE(RPT.XRPeriod); });
    picker(kCustomerPicker, [] { SelectARCustomer(); });
    picker(kContraPicker, [] { Select_ContraAccList_AR_Filter(0, 1); });
    picker(kExtraPicker1, [] { TQZHeader1_AR(); });
    picker(kExtraPicker1 + 1, [] { TQZHeader2_AR(); });
    picker(kExtraPicker1 + 2, [] { TQZHeader3_AR(); });
    picker(kExtraPicker1 + 3, [] { TQZHeader4_AR(); });
    on_prime([this] { prime(); });
    on_request([this] { return refuse_delete(); });
    on_open([this](FormProcedure&) { opened(); });
    on_ok([this] { return ok_checks(); });
    // complete_insert() hangs on the step before the write, after ok_checks() has passed, so a
    // final number is drawn only for a document that met the checks.
    before_write([this] { return complete_insert(); });
    // The rights make the date read-only after every event; a new document's comes back.
    if (auto* r = declared_rights()) {
        r->on_apply([this](const suite::WindowRights&) { date_writable_for_insert(); });
    }
    af::remove_with_abandoned(*this, [this] { remove_abandoned(); });
}

AdjustmentForm::~AdjustmentForm() = default;

// True for a document marked void and also while the form itself was opened as a void copy, which
// opened() decides. Until opened() has run, void_copy does not yet reflect the request.
bool AdjustmentForm::is_void() const {
    return RPT.Void_ == 1 || void_copy;
}

// Asks again at each call instead of keeping the answer, so an approval given to a detail while
// the form is open is noticed.
bool AdjustmentForm::detail_approved() const {
    return suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1;
}

// One test for "the amounts may no longer change": header approved, void, or a detail approved.
// after_event() stops recomputing the net on it, and the field rules use it before enabling
// amounts.
bool AdjustmentForm::locked() const {
    return RPT.Approved == 1 || is_void() || detail_approved();
}

// Brings the frame's copy of the stored row up to date without losing what the user typed. The
// fetch overwrites RPT, so the edits are saved first and put back after it. Approved is the
// exception: it is taken from the stored row, so an approval recorded there is not undone by the
// older value in the edited buffer. If the row cannot be read, the edits come back unchanged.
void AdjustmentForm::refresh_original() {
    auto edited = RPTRANSHDR.access().save_buffer();
    if (RPTRANSHDR.fetch("PK")) {
        rt::SHORT approved = RPT.Approved;
        RPTRANSHDR.access().restore_buffer(edited);
        RPT.Approved = approved;
    } else {
        RPTRANSHDR.access().restore_buffer(edited);
    }
}

// Stores the header in the middle of editing, so that steps working by SiteID and Sys find the
// current values. View mode and void copies report success without writing. On failure the user is
// told here, so callers need no message of their own, and the edits are still in RPT.
bool AdjustmentForm::write_header() {
    if (void_copy || request == suite::ViewRecord) return true;
    // The row as stored is what the frame's save compares with afterwards.
    auto edited = RPTRANSHDR.access().save_buffer();
    RPTRANSHDR.fetch("PK");
    RPTRANSHDR.access().restore_buffer(edited);
    if (RPTRANSHDR.try_update() != af::Level::Benign) {
        std::string why = af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR();
        notify(why, "File Error", rt::Icon::Hand);
        return false;
    }
    // Read once more after the update: the copy to compare with must now be the row just written,
    // not the one from before it. The edits are then laid over it again.
    RPTRANSHDR.fetch("PK");
    RPTRANSHDR.access().restore_buffer(edited);
    return true;
}

// Runs after the rights are applied, because they would otherwise leave the date of a new document
// read-only. Changes, and inserts with the server date enforced, keep what the rights set.
// opened() makes the same exception for the first display.
void AdjustmentForm::date_writable_for_insert() {
    if (request != suite::InsertRecord || enforce_server_date_) return;
    auto* r = declared_rights();
    if (r && !r->has(std::string_view("TrDate")))
        c(ui::kDate).clear_rights();  // the lacking right makes a new date writable
}

void AdjustmentForm::declare_rules() {
    using af::Phase;
    // Wraps a member function as a rule on a control. The rule keeps the form's pointer, so it
    // must not outlive the form.
    auto rule = [this](std::string_view use, Phase phase, int (AdjustmentForm::*fn)(),
                       af::InPass pass = af::InPass::No) {
        add_rule(
            number_of(use), phase, [this, fn] { return (this->*fn)(); }, pass);
    };
    rule(ui::kDate, Phase::After, &AdjustmentForm::date_rule);
    rule(ui::kType, Phase::After, &AdjustmentForm::type_rule);
    rule(ui::kRate, Phase::Before, &AdjustmentForm::rate_before);
    rule(ui::kRate, Phase::After, &AdjustmentForm::rate_after, af::InPass::Yes);
    // customer_rule() tests in_accept_all() itself and then stops after looking up the code, so
    // its later checks and the currency change belong to a single acceptance of the entry.
    rule(ui::kCustomer, Phase::After, &AdjustmentForm::customer_rule, af::InPass::Yes);
    rule(ui::kCurrency, Phase::After, &AdjustmentForm::currency_rule);
    rule(ui::kTaxCalc, Phase::After, &AdjustmentForm::taxcalc_rule);
    rule(ui::kTaxable, Phase::After, &AdjustmentForm::taxable_rule);
    rule(ui::kNet, Phase::After, &AdjustmentForm::net_rule);
    rule(ui::kNumber, Phase::After, &AdjustmentForm::number_rule);
    rule(ui::kEntity, Phase::After, &AdjustmentForm::entity_rule);
    rule(ui::kContra, Phase::After, &AdjustmentForm::contra_rule);
    add_rule(number_of(ui::kContraLookup), Phase::After, [this] { return contra_lookup_pressed(); });
    // When the whole form is accepted at once the button has not really been pressed; without this
    // test OK would open a picker for each lookup. The customer and extra-field buttons below do
    // the same.
    add_rule(number_of(ui::kRateLookup), Phase::After,
             [this] { return in_accept_all() ? int(af::ResultGoOn) : lookup(ui::kRate, kRatePicker); });
    add_rule(number_of(ui::kCustomerLookup), Phase::After, [this] {
        return in_accept_all() ? int(af::ResultGoOn) : lookup(ui::kCustomer, kCustomerPicker);
    });
    // The index is captured by value, so each of the four buttons keeps its own entry and picker:
    // n = 2 serves the third extra field with picker 6.
    for (int n = 0; n < 4; ++n)
        add_rule(number_of(ui::kExtraLookup[n]), Phase::After, [this, n] {
            return in_accept_all() ? int(af::ResultGoOn) : lookup(ui::kExtraEntry[n], kExtraPicker1 + n);
        });
    add_rule(number_of(ui::kCostCentre), Phase::After, [this] {
        cost_centre_pressed();
        return int(af::ResultGoOn);
    });
    // A window without this control gives number 0, and then no rule is declared for it.
    if (number_of(ui::kSchedule))
        add_rule(number_of(ui::kSchedule), Phase::After, [this] {
            schedule_pressed();
            return int(af::ResultGoOn);
        });
    add_rule(number_of(ui::kApprove), Phase::After, [this] { return approve_pressed(); });
    add_rule(number_of(ui::kRemarksInsert), Phase::After, [this] {
        remark(suite::InsertRecord);
        return int(af::ResultGoOn);
    });
    add_rule(number_of(ui::kRemarksChange), Phase::After, [this] {
        remark(suite::ChangeRecord);
        return int(af::ResultGoOn);
    });
    add_rule(number_of(ui::kRemarksDelete), Phase::After, [this] {
        remark(suite::DeleteRecord);
        return int(af::ResultGoOn);
    });
}

// A lookup beside an entry: in view mode none opens; a pick is copied back
// and the entry accepted again so that its own rule runs on the new value.
int AdjustmentForm::lookup(std::string_view entry, int number) {
    if (request == suite::ViewRecord) return af::ResultStay;
    UPDATE();
    int n = number_of(entry);
    // Puts the document's present key in the picker's buffer beforehand. The extra-field pickers
    // get no such start value.
    if (number == kRatePicker) QZX3.XRPeriod = RPT.XRPeriod;
    if (number == kCustomerPicker) ARC7.CustID = RPT.CustID;
    // The picked key is read from the picker's global record buffer, so it has to be copied into
    // the header before RESET() reads the related rows again.
    if (RUN(number, suite::SelectRecord) == suite::RequestCompleted) {
        switch (number) {
            case kRatePicker:
                RPT.XRPeriod = QZX3.XRPeriod;
                break;
            case kCustomerPicker:
                RPT.CustID = ARC7.CustID;
                break;
            case kExtraPicker1:
                RPT.String1 = QZH.ID;
                break;
            case kExtraPicker1 + 1:
                RPT.String2 = QZH2.ID;
                break;
            case kExtraPicker1 + 2:
                RPT.String3 = QZH3.ID;
                break;
            case kExtraPicker1 + 3:
                RPT.String4 = QZH4.ID;
                break;
        }
        RESET(1);
        // The acceptance is posted, not called, so the entry's rule runs as an event of its own
        // after this one ends. The extra fields (numbers 4 to 7) have no rule of their own here
        // and need none.
        if (!in_accept_all() && number < kExtraPicker1) window().post(rt::event::Accepted, n);
        return af::ResultGoOn;
    }
    // Nothing was picked: the header keeps its value and the cursor returns to the entry.
    RESET(1);
    window().select(n);
    return af::ResultStay;
}

// ---- opening --------------------------------------------------------------------------------------

void AdjustmentForm::prime() {
    RPT.TrDate = rt::today();
    RPT.SiteID = Glo::CurrentSiteID().get();
    RPT.PeriodID = Glo::CurrentPeriod();
    RPT.Added_by = Glo::CurrentLogin().get();
    RPT.TransCode = kind.trans_code;
    RPT.EntityID = Glo::CurrentEntityID().get();
    RPT.TrType = Glo::DefaultJournalType().get();
    RPT.TaxCalc = "N";
    RPT.EntryTime.date = rt::today();
    RPT.EntryTime.time = rt::clock_time();
}

// Stops a delete as soon as either the header or one of its details is approved; other requests
// pass straight through.
Check AdjustmentForm::refuse_delete() {
    if (request != suite::DeleteRecord) return Check::ok();
    if (RPT.Approved == 1 || detail_approved())
        return Check::refuse("Cannot delete Approved record", "Warning", {}, rt::Icon::Hand);
    return Check::ok();
}

// Loads the document's type into RPT1, replacing whatever that buffer held. Callers test the
// result before using RPT1, since after a failed read its fields do not describe this type.
bool AdjustmentForm::read_type() {
    RPT1.TrType = RPT.TrType;
    return RPTRTYPE.fetch("PK");
}

// On insert a type numbered by hand takes its number here; any other is numbered on saving.
void AdjustmentForm::type_number_state() {
    if (request != suite::InsertRecord) return;
    // Numbering "1" means numbered by hand. A type that is blank or cannot be read counts as
    // automatic, so the number field is then read-only and skipped.
    bool manual = read_type() && rt::clip(RPT1.Numbering.view()) == "1";
    rt::Control& no = c(ui::kNumber);
    no.set_readonly(!manual);
    no.set_skip(!manual);
    // The control does not insist on a number; manual_number_given() does so at OK, which lets the
    // user fill the fields in any order.
    no.set_required(false);
}

// Shows the dates and type of the chosen rate period and leaves that period in QZX3. Period 0 or
// one that no longer exists blanks the three fields, so the dates of an earlier choice do not stay
// on the screen.
void AdjustmentForm::read_rate_period_fields() {
    QZX3.XRPeriod = RPT.XRPeriod;
    if (RPT.XRPeriod != 0 && QZXRPERIOD.fetch("KEY1")) {
        XRDate1_ = QZX3.Date1;
        XRDate2_ = QZX3.Date2;
        XRType_ = QZX3.XRType.view();
    } else {
        XRDate1_ = XRDate2_ = 0;
        XRType_ = "";
    }
}

// The net amount converted at the document's rate, which is what the approver list is built on:
// rate 2 and net 150 give 300. It must be called after either factor changes, and a rate of 0
// gives 0.
void AdjustmentForm::recompute_amount() {
    approval_amount = document_rate * rt::Decimal(RPT.NetAmt).to_double();
}

// Sets the form up for the document in hand. The order counts: common settings, then insert or
// change state, then the locks that override them, then rates, extra fields and list filters, and
// the kind's own changes at the end.
void AdjustmentForm::opened() {
    // These three globals name the current document. TAKEACCEPTED() sets them again before each
    // acceptance, and next_record_primed() for the next new document.
    Glo::SITEID() = RPT.SiteID;
    Glo::SYS() = RPT.Sys;
    Glo::APP() = "RP";
    ClearEntity =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
    enforce_server_date_ = suite::switch_on(suite::GETCONFIG("AR_ENFORCE_SERVER_DATE", "G", "G", "0"));
    customer_limited_ = suite::switch_on(suite::GETCONFIG("RVQ_Customer_UserLimited", "G", "G", "0"));
    // With the kind's quick-entry setting on, saving leads on to another new document instead of
    // closing; next_record_primed() then clears the form for it.
    if (request == suite::InsertRecord && !kind.quick_form_setting.empty() &&
        suite::switch_on(suite::GETCONFIG(kind.quick_form_setting, "G", "G", "0")))
        insert_action = af::InsertAction::Batch;
    // The setting changes only how many decimals are shown, two or four; tax_rule() works with
    // four in either case.
    const char* price = Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2";
    for (const char* use : {ui::kTaxable, ui::kTax, ui::kNet}) c(use).set_picture(price);
    c(ui::kTax).disable();

    // A change request combined with the read-only flag opens a void copy. From here on it counts
    // as void, write_header() skips it and ok_checks() lets it pass unchecked.
    void_copy = request == suite::ChangeRecord && ReadOnlyFlag == 1;
    if (void_copy) {
        c(ui::kOK).disable();
        for (int n = 0; n < 4; ++n) {
            c(ui::kExtraEntry[n]).disable();
            c(ui::kExtraLookup[n]).disable();
        }
        c(ui::kNumeric).disable();
        c(ui::kDate1).disable();
    }

    std::string type_filter;
    if (request == suite::InsertRecord) {
        ImmediateApprove = Glo::ARImmediateApprove();
        c(ui::kImmediate).disable(ImmediateApprove == 0);
        remembered = {};
        // The proposed default type is kept only if it belongs to this kind, is not a system type
        // and is granted to this login. Otherwise it is blanked and the user has to choose one
        // from the list.
        if (read_type() && RPT1.TransCode == kind.trans_code && RPT1.System_ == 0 &&
            conn().query_value("SELECT 1 FROM DBA.RPTRTYPEUSERS WHERE TrType = ? AND LoginID = ?",
                               {text(RPT.TrType.view()), text(Glo::CurrentLogin().str())})) {
            // The type's entity takes over when it has one, except with ClearEntity at 1, where
            // the entity is the user's to choose.
            if (ClearEntity != 1 && !RPT1.EntityID.trimmed().empty()) RPT.EntityID = RPT1.EntityID;
            remembered.TrType = RPT.TrType;
            TrTypeStr = RPT1.Description.view();
        } else {
            RPT.TrType = "";
        }
        type_number_state();
        rate_at_open = RPT.XRPeriod;
        c(ui::kOK).disable();
        c(ui::kCostCentre).disable();
        c(ui::kTaxable).disable(false);
        c(ui::kNet).disable();
        // A zero date means the server did not answer: the error is shown and the date from
        // prime() stays.
        if (rt::LONG today = suite::server_today())
            RPT.TrDate = today;
        else
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        // From here the header is stored under a provisional number, before the user has typed
        // anything. If the form is then abandoned, remove_abandoned() deletes the rows that hang
        // on it.
        provisional_number();
        if (!enforce_server_date_ && declared_rights() &&
            !declared_rights()->has(std::string_view("TrDate"))) {
            c(ui::kDate).clear_rights();  // the lacking right makes a new date writable
            // Accepts the proposed date as if the user had entered it, so that date_rule() checks
            // it against the period and, when a type is set, looks for its rate period.
            window().post(rt::event::Accepted, number_of(ui::kDate));
        }
        // Offers the user's own non-system types of this kind and site whose entity lies within
        // the user's range; with ClearEntity at 1, types with no entity are offered too.
        type_filter =
            "RPT1:TransCode=Loc:TransCode and RPU:LoginID=Glo:CurrentLogin and "
            "RPT1:SiteID=Glo:CurrentSiteID and RPT1:System_=0 and ((RPT1:EntityID>=Glo:Entity1 and "
            "RPT1:EntityID<=Glo:Entity2) or (Loc:ClearEntity=1 and RPT1:EntityID=''))";
    } else {
        read_rate_period_fields();
        ImmediateApprove = 0;
        c(ui::kImmediate).disable();
        // The stored values become the ones the field rules compare with and return to when an
        // entry is refused.
        remembered.CustID = RPT.CustID;
        remembered.TrDate = RPT.TrDate;
        if (read_type()) {
            remembered.TrType = RPT.TrType;
            TrTypeStr = RPT1.Description.view();
        }
        if (request == suite::ChangeRecord && !void_copy) RPT.Changed_by = Glo::CurrentLogin().get();
        c(ui::kNumber).disable();
        c(ui::kType).disable();
        show_approval_set();
        // A locked document keeps its amounts as stored. An open one has them worked out again at
        // once, which also enables the amount field that suits its tax code.
        if (locked()) {
            for (const char* use : {ui::kTaxable, ui::kTax, ui::kNet}) c(use).disable();
        } else {
            apply_tax_rule();
        }
        // The type of an existing document cannot be changed here, so the list is narrowed to that
        // one type.
        type_filter =
            "RPT1:TransCode=Loc:TransCode and RPU:LoginID=Glo:CurrentLogin and RPT1:TRType = Loc:TrType";
    }
    contra_at_open();
    c(ui::kEntity).disable(ClearEntity != 1);
    c(ui::kApprovalTab).set_text(RPT.Approved == 1 ? "Approve" : "Approval");
    rate_at_open = RPT.XRPeriod;
    // Has to come after the tax rule and the entity line above, which may have enabled some of
    // these fields; for a locked document they end up disabled. OK stays available unless this is
    // a void copy.
    if (locked()) {
        for (const char* use :
             {ui::kDate, ui::kCustomer, ui::kCustomerLookup, ui::kTerm, ui::kManualRef, ui::kOtherRef,
              ui::kTaxable, ui::kCurrency, ui::kEntity, ui::kTaxCalc, ui::kNumeric, ui::kDate1})
            c(use).disable();
        for (int n = 0; n < 4; ++n) {
            c(ui::kExtraEntry[n]).disable();
            c(ui::kExtraLookup[n]).disable();
        }
        if (!void_copy) c(ui::kOK).disable(false);
    }
    // The period whose status the remark buttons follow: the current one.
    QZP.PeriodID = Glo::CurrentPeriod();
    // A period that cannot be read counts as closed, which disables inserting and deleting
    // remarks.
    bool period_open = QZPERIOD.fetch("KEY1") && QZP.ARStatus == 0;
    if (RPT.Posted == 1 || is_void() || !period_open) {
        c(ui::kRemarksInsert).disable();
        c(ui::kRemarksDelete).disable();
        c(ui::kNote).disable();
    }
    // Without a rate period, or without a rate for the currency in it, document_rate is left as it
    // was and a document that is not new goes without this step's changes to OK and the taxable
    // amount.
    if (auto r = rate_of(RPT.XRPeriod, RPT.CurrencyID.view()); r && RPT.XRPeriod != 0) {
        document_rate = *r;
        recompute_amount();
        if (request == suite::ChangeRecord && RPT.Approved != 1 && !void_copy) {
            c(ui::kOK).disable(false);
            window().select(number_of(ui::kRate));
        } else if (request != suite::InsertRecord) {
            c(ui::kTaxable).disable();
        }
    }
    // Taken only now, because the insert branch may have replaced the entity by the type's.
    // entity_rule() returns to this value.
    remembered.EntityID = RPT.EntityID;
    // Extra fields: the tab and each field by the setup and the kind's assignments.
    QZS.ID = 1;
    bool setup = QZSETUP.fetch("KEY1");
    bool any = setup && (!QZS.Hdr1Name.trimmed().empty() || !QZS.Hdr2Name.trimmed().empty() ||
                         !QZS.Hdr3Name.trimmed().empty() || !QZS.Hdr4Name.trimmed().empty() ||
                         !QZS.Hdr5Name.trimmed().empty() || !QZS.HdrDate1.trimmed().empty());
    c(ui::kExtraTab).hide(!any);
    const std::string_view names[] = {QZS.Hdr1Name.trimmed(), QZS.Hdr2Name.trimmed(), QZS.Hdr3Name.trimmed(),
                                      QZS.Hdr4Name.trimmed()};
    // A field needs both a name in the setup and an assignment to this kind. The four text fields
    // are looked up as HT1 to HT4, so n = 0 asks for HT1; the numeric and date fields use NHT and
    // DHT.
    for (int n = 0; n < 4; ++n)
        extra_used_[n] = setup && !names[n].empty() && extra_field_applies("HT" + std::to_string(n + 1));
    extra_used_[4] = setup && !QZS.Hdr5Name.trimmed().empty() && extra_field_applies("NHT");
    extra_used_[5] = setup && !QZS.HdrDate1.trimmed().empty() && extra_field_applies("DHT");
    extra_lookup_[0] = QZS.Hdr1Lookup == 1;
    extra_lookup_[1] = QZS.Hdr2Lookup == 1;
    extra_lookup_[2] = QZS.Hdr3Lookup == 1;
    extra_lookup_[3] = QZS.Hdr4Lookup == 1;
    extra_fields_shown();
    type_.SETFILTER(type_filter);
    std::string column = entity_.view().sql_name("QZE:EntityID");
    // The bounds are inclusive and are quoted because they go into the SQL text itself, unlike the
    // type filter, whose names are resolved through the window's bindings.
    entity_.SETSQLFILTER(column + " >= " + db::quote(Glo::Entity1().str()) + " AND " + column +
                         " <= " + db::quote(Glo::Entity2().str()));
    set_side_filters();
    // Runs last so that what the kind enables, hides or filters is not overwritten by the common
    // settings above.
    kind_opened();
}

// Each extra field used by the kind shows with its caption, its lookup and
// description only when it takes its values from a list; a field not used
// hides whole.
void AdjustmentForm::extra_fields_shown() {
    static const char* const kDescriptions[] = {"?QZH:DESCRIPTION", "?QZH2:DESCRIPTION", "?QZH3:DESCRIPTION",
                                                "?QZH4:DESCRIPTION"};
    rt::Window& w = window();
    // Looks the control up first and passes over one that this window does not have.
    auto hide = [&](std::string_view use, bool hidden) {
        if (rt::Control* ctl = w.find(use)) ctl->hide(hidden);
    };
    for (int n = 0; n < 4; ++n) {
        bool used = extra_used_[n];
        hide("?QZS:HDR" + std::to_string(n + 1) + "NAME", !used);
        hide(ui::kExtraEntry[n], !used);
        // Whether this button is hidden also decides the check at OK: ok_checks() demands a value
        // only where the lookup is visible.
        hide(ui::kExtraLookup[n], !(used && extra_lookup_[n]));
        hide(kDescriptions[n], !(used && extra_lookup_[n]));
    }
    hide("?QZS:HDR5NAME", !extra_used_[4]);
    hide(ui::kNumeric, !extra_used_[4]);
    hide("?QZS:HDRDATE1", !extra_used_[5]);
    hide(ui::kDate1, !extra_used_[5]);
}

// True when the field id is assigned to this kind's transaction code; the existence of a row is
// the whole answer.
bool AdjustmentForm::extra_field_applies(const std::string& id) {
    return conn()
        .query_value("SELECT 1 FROM DBA.QZHEADERTRANSACTION WHERE ID = ? AND Transcode = ?",
                     {text(id), text(kind.extra_field_kind)})
        .has_value();
}

// ---- every event ----------------------------------------------------------------------------------

void AdjustmentForm::RESET(rt::BYTE force) {
    if (!in_accept_all()) {
        ARC7.CustID = RPT.CustID;
        if (!ARCUSTOMER.fetch("KEY1")) {
            // A failed read must not leave the previous customer's name on display. The buffer is
            // emptied and the key put back, so it still matches the header. The account below is
            // handled alike.
            ARCUSTOMER.clear();
            ARC7.CustID = RPT.CustID;
        }
        GLC7.COAID = RPT.COAID;
        if (!GLCOA.fetch("KEY1")) {
            GLCOA.clear();
            GLC7.COAID = RPT.COAID;
        }
    }
    FormProcedure::RESET(force);
}

void AdjustmentForm::OPEN() {
    FormProcedure::OPEN();
    RESET(1);
    // The Approve button follows the approver row first highlighted.
    approver_selected();
}

int AdjustmentForm::TAKENEWSELECTION() {
    int r = FormProcedure::TAKENEWSELECTION();
    if (field() == number_of(ui::kApprovers)) approver_selected();
    return r;
}

// The globals are set before the field rules run and after_event() follows whatever the rules
// answered, so the totals and buttons are right even after a refused entry.
int AdjustmentForm::TAKEACCEPTED() {
    Glo::SITEID() = RPT.SiteID;
    Glo::SYS() = RPT.Sys;
    Glo::APP() = "RP";
    int r = FormProcedure::TAKEACCEPTED();
    after_event();
    return r;
}

int AdjustmentForm::TAKEWINDOWEVENT() {
    Glo::TRANSCODE() = kind.trans_code;
    Glo::RPTRTYPE() = Glo::DefaultJournalType();
    int r = FormProcedure::TAKEWINDOWEVENT();
    if (event() == rt::event::GainFocus)
        c(ui::kEntity).disable(!(RPT.Approved != 1 && !is_void() && ClearEntity == 1 && !detail_approved()));
    if (event() == 1023) {
        approvers_.RESET(1);
        remarks_.RESET(1);
    }
    after_event();
    return r;
}

// The common follow-up to accepted entries and window events. While the whole form is being
// accepted only the tab's text is set; totals, buttons and the kind's step wait until that pass is
// over.
void AdjustmentForm::after_event() {
    c(ui::kApprovalTab).set_text(RPT.Approved == 1 ? "Approve" : "Approval");
    if (in_accept_all()) return;
    if (!locked()) {
        // The field rules have already run, and tax_rule() guarantees that the two parts add up to
        // the net, so an amount typed as net under "I" is not disturbed here.
        RPT.NetAmt = rt::Decimal(RPT.Taxable) + rt::Decimal(RPT.Tax);
        recompute_amount();
    }
    if (!void_copy && request != suite::ViewRecord) c(ui::kOK).disable(false);
    // Account 0 means none chosen and saves the query. The cost centre button needs an account
    // found in GLCOACC; with a zero taxable amount it is left in whatever state it had.
    bool split = RPT.COAID != 0 && conn().query_value("SELECT 1 FROM DBA.GLCOACC WHERE COAID = ?",
                                                      {rt::Value::from_int(RPT.COAID)});
    if (!split)
        c(ui::kCostCentre).disable();
    else if (!rt::Decimal(RPT.Taxable).is_zero())
        c(ui::kCostCentre).disable(false);
    kind_after_event();
    window().display();
}

// ---- field rules ----------------------------------------------------------------------------------

int AdjustmentForm::date_rule() {
    QZP.PeriodID = Glo::CurrentPeriod();
    if (QZPERIOD.fetch("KEY1") && (RPT.TrDate < QZP.StartDate || RPT.TrDate > QZP.EndDate)) {
        rt::message("Transaction Date must be between " +
                        rt::format_picture(rt::Value::from_date(QZP.StartDate), "@d6-") + " and " +
                        rt::format_picture(rt::Value::from_date(QZP.EndDate), "@d6-") + " for this period",
                    "Warning", rt::Icon::Hand);
        RPT.TrDate = remembered.TrDate;
        window().display();
        window().select(number_of(ui::kDate));
        return af::ResultStay;
    }
    remembered.TrDate = RPT.TrDate;
    // The rate period depends on the type's rate type, so without a chosen type there is nothing
    // to search for yet; type_rule() searches once it is picked.
    if (!TrTypeStr.trimmed().empty()) rate_search(false);
    return af::ResultGoOn;
}

// Once details exist the type is fixed; accepting the same type again is still allowed. On refusal
// both the code and its description go back, since they are held in two separate variables.
int AdjustmentForm::type_rule() {
    if (ARDETAILSEXIST(RPT.SiteID.view(), RPT.Sys) == 1 && RPT.TrType != remembered.TrType) {
        rt::message("Cannot change transaction type because this transaction has detail(s)", "Warning",
                    rt::Icon::Hand);
        RPT.TrType = remembered.TrType;
        if (read_type()) TrTypeStr = RPT1.Description.view();
        window().display();
        window().select(number_of(ui::kType));
        return af::ResultStay;
    }
    // The type's entity replaces the document's: an account of another entity
    // is cleared with no message, whatever split it has.
    if (read_type() && ClearEntity != 1) {
        RPT.EntityID = RPT1.EntityID;
        contra_entity_ok(RPT.EntityID.view(), false);
    }
    type_number_state();
    remembered.TrType = RPT.TrType;
    // The search needs a date, so with none entered it is left to date_rule().
    if (RPT.TrDate != 0) rate_search(true);
    return af::ResultGoOn;
}

// The commercial rate period of the type's rate type that holds the date.
void AdjustmentForm::rate_search(bool by_type) {
    // Loads RPT1 so that the query below has the rate type of the document's present type.
    read_type();
    // Both end dates belong to the period. If several periods of this rate type hold the date, the
    // order puts the lowest XRPeriod first.
    auto v = conn().query_value(
        "SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? ORDER BY XRType, "
        "XRPeriod",
        {text(RPT1.XRType.view()), rt::Value::from_date(RPT.TrDate), rt::Value::from_date(RPT.TrDate)});
    if (!v || v->is_null()) {
        RPT.XRPeriod = 0;
        rate_at_open = 0;
        read_rate_period_fields();
        rt::message("There is no appropriate Exchange Rate ID for this type.", "Warning",
                    rt::Icon::Information);
        c(ui::kOK).disable();
        if (by_type) {
            RPT.XRPeriodTax = 0;
            c(ui::kTaxable).disable();
        }
        window().display();
        return;
    }
    auto period = static_cast<rt::LONG>(v->as_int());
    // A new date inside the period the document already had changes nothing, so the rates are not
    // read again. A search after a change of type does go on, even if it finds the same period.
    if (!by_type && period == rate_at_open && RPT.XRPeriod == period) return;
    RPT.XRPeriod = period;
    read_rate_period_fields();
    // A new document found its period: its amount can be typed again.
    if (request == suite::InsertRecord && !locked()) {
        // Only the amount the user is meant to type is opened: the net under "I", otherwise the
        // taxable amount.
        bool included = rt::clip(RPT.TaxCalc.view()) == "I";
        c(ui::kTaxable).disable(included);
        c(ui::kNet).disable(!included);
    }
    // Called without clear_currency, so the currency is blanked here and only where the user can
    // pick another or the document is approved. Otherwise the cursor returns to the date or type
    // that led to this period.
    if (!read_rates(period, false)) {
        bool to_currency = !c(ui::kCurrency).disabled() || RPT.Approved == 1;
        if (to_currency) {
            RPT.CurrencyID = "";
            window().select(number_of(ui::kCurrency));
        } else {
            window().select(number_of(by_type ? ui::kType : ui::kDate));
        }
    }
    window().display();
}

// False when the document's currency has no rate in the period (message shown).
bool AdjustmentForm::read_rates(rt::LONG period, bool clear_currency) {
    bool ok = true;
    // A period without a rate for Glo::CCY2 gives a message in either mode, but makes the answer
    // false only when clear_currency is set; the document's currency is then blanked as well.
    if (!rate_of(period, Glo::CCY2().str())) {
        rate_missing("Standard", period);
        if (clear_currency) ok = false;
    }
    if (!RPT.CurrencyID.trimmed().empty()) {
        if (auto r = rate_of(period, RPT.CurrencyID.view())) {
            document_rate = *r;
        } else {
            // Zero, so that the amount for approval is not worked out with the rate of an earlier
            // currency.
            document_rate = 0;
            rate_missing("Currency", period);
            ok = false;
        }
    }
    if (!ok && clear_currency) RPT.CurrencyID = "";
    return ok;
}

// Checks the period already in the header before the user works on the field. A period that no
// longer exists is reset to 0. One that does not hold the document's date is also reset, with OK
// and the taxable amount disabled, and the cursor stays on the field.
int AdjustmentForm::rate_before() {
    if (in_accept_all()) return af::ResultGoOn;
    QZX3.XRPeriod = RPT.XRPeriod;
    if (RPT.XRPeriod == 0 || !QZXRPERIOD.fetch("KEY1")) {
        RPT.XRPeriod = 0;
        read_rate_period_fields();
        if (request == suite::ChangeRecord && rate_at_open != 0) c(ui::kTaxable).disable();
        return af::ResultGoOn;
    }
    if (RPT.TrDate < QZX3.Date1 || RPT.TrDate > QZX3.Date2) {
        c(ui::kTaxable).disable();
        c(ui::kOK).disable();
        RPT.XRPeriod = 0;
        read_rate_period_fields();
        window().display();
        window().select(number_of(ui::kRate));
        return af::ResultStay;
    }
    // In a change, the amount can be edited only under the period the document had when opened or
    // last lost, and only while it is not locked.
    if (request == suite::ChangeRecord) c(ui::kTaxable).disable(RPT.XRPeriod != rate_at_open || locked());
    if (!void_copy) c(ui::kOK).disable(false);
    read_rate_period_fields();
    if (!read_rates(RPT.XRPeriod, true)) {
        window().display();
        return af::ResultStay;
    }
    return af::ResultGoOn;
}

// An unknown period opens the picker. Period 0 is let through here, and entry_checks() sends the
// user back for it at OK.
int AdjustmentForm::rate_after() {
    if (RPT.XRPeriod == 0) return af::ResultGoOn;
    QZX3.XRPeriod = RPT.XRPeriod;
    if (QZXRPERIOD.fetch("KEY1")) return af::ResultGoOn;
    return lookup(ui::kRate, kRatePicker);
}

// Finds the customer, then checks whether this user may use it, then takes over its currency and
// rate. remembered.CustID is the last accepted customer: equal to it, the entry is not checked
// again; refused, the entry returns to it.
int AdjustmentForm::customer_rule() {
    if (!RPT.CustID.trimmed().empty()) {
        ARC7.CustID = RPT.CustID;
        if (!ARCUSTOMER.fetch_code("KEY1")) {
            if (request == suite::ViewRecord) return af::ResultStay;
            return lookup(ui::kCustomer, kCustomerPicker);
        }
        RPT.CustID = ARC7.CustID;  // as stored, however it was typed
    }
    if (in_accept_all() || RPT.CustID == remembered.CustID) return af::ResultGoOn;
    auto back = [this] {
        RPT.CustID = remembered.CustID;
        window().display();
        window().select(number_of(ui::kCustomer));
        return int(af::ResultStay);
    };
    ARC7.CustID = RPT.CustID;
    // A blank entry that replaces an accepted customer also gets here, is normally not found, and
    // the earlier customer returns.
    if (!ARCUSTOMER.fetch("KEY1")) return back();
    // The group limits are inclusive: with groups A to C, a customer of group C passes and one of
    // group D goes back. A customer blocked for AR goes back as well.
    if (ARC7.GroupA_ID < Glo::FromCustGroup() || ARC7.GroupA_ID > Glo::ToCustGroup() || ARC7.BlockAR_ == 1)
        return back();
    if (customer_limited_) {
        suite::SqlReply q;
        // The customer's GL group must include at least one entity that this login may use; the
        // query answers 1 or 0, which next() brings into DUM.LongResult.
        bool sent = q.send(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARGLGROUPDTL a JOIN DBA.ARCUSTOMER b ON a.ID = "
            "b.GL_GroupID "
            "AND b.CustID = ? WHERE EXISTS (SELECT 1 FROM DBA.LOGINENTITIES e WHERE e.EntityID = a.EntityID "
            "AND "
            "e.LoginID = ?)) THEN 1 ELSE 0 END",
            {text(RPT.CustID.trimmed()), text(Glo::CurrentLogin().get().view())});
        if (!sent) {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        } else if (q.next() && DUM.LongResult == 0) {
            RPT.CustID = "";
            window().select(number_of(ui::kCustomer));
            RESET(1);
            return af::ResultStay;
        }
    }
    if (!c(ui::kCurrency).disabled() && RPT.Approved != 1) RPT.CurrencyID = ARC7.CurrencyID.view();
    if (RPT.XRPeriod != 0) {
        if (auto r = rate_of(RPT.XRPeriod, RPT.CurrencyID.view())) {
            document_rate = *r;
        } else {
            document_rate = 0;
            rate_missing("Currency", RPT.XRPeriod);
            if (!c(ui::kCurrency).disabled() && RPT.Approved != 1) {
                RPT.CurrencyID = "";
                window().select(number_of(ui::kCurrency));
            }
            // The customer itself is accepted although its currency has no rate, so it is not
            // checked again on the next pass; what remains open is the currency.
            remembered.CustID = RPT.CustID;
            window().display();
            return af::ResultGoOn;
        }
    }
    remembered.CustID = RPT.CustID;
    recompute_amount();
    RESET(1);
    return af::ResultGoOn;
}

// With no rate period yet any currency is accepted, as there is nothing to test it against.
// Otherwise a currency without a rate is blanked and the cursor stays.
int AdjustmentForm::currency_rule() {
    if (RPT.XRPeriod == 0) return af::ResultGoOn;
    if (auto r = rate_of(RPT.XRPeriod, RPT.CurrencyID.view())) {
        document_rate = *r;
        recompute_amount();
        return af::ResultGoOn;
    }
    document_rate = 0;
    rate_missing("Currency", RPT.XRPeriod);
    RPT.CurrencyID = "";
    window().display();
    return af::ResultStay;
}

// Carries the header's amounts through tax_rule() and opens the one field the user may type in.
// When the kind copies its allocation and the setting is on, the net is the given amount for "E"
// too and both fields are closed. A locked document keeps its fields as they are.
void AdjustmentForm::apply_tax_rule() {
    std::string calc(rt::clip(RPT.TaxCalc.view()));
    bool copied = kind.copy_allocation && Glo::ARCACopyAllocation() != 0;
    TaxAmounts t = tax_rule(calc, rt::Decimal(RPT.Taxable), rt::Decimal(RPT.NetAmt), copied);
    RPT.Taxable = t.taxable;
    RPT.Tax = t.tax;
    RPT.NetAmt = t.net;
    bool included = calc == "I";
    if (!locked()) {
        c(ui::kNet).disable(!included || copied);
        c(ui::kTaxable).disable(included || copied);
    }
    window().display();
}

// Applies to an open existing document; for a new one the list is built at OK. It uses
// approval_amount, so recompute_amount() has to come first after a change of amount. The stored
// row is then read again, so Approved reflects what it holds now.
void AdjustmentForm::rebuild_approvers() {
    if (request != suite::ChangeRecord || RPT.Approved == 1 || detail_approved() || void_copy) return;
    std::string error;
    if (!approval::build_list(RPT.SiteID.trimmed(), RPT.Sys, RPT.TrType.view(), approval_amount, &error))
        rt::message(error, "File Error", rt::Icon::Hand);
    refresh_original();
    approvers_.RESET(1);
}

int AdjustmentForm::taxcalc_rule() {
    apply_tax_rule();
    // A change of tax code is followed by accepting the amount it starts from, so taxable_rule()
    // also recomputes the approval amount and stores the header.
    window().post(rt::event::Accepted,
                  number_of(rt::clip(RPT.TaxCalc.view()) == "I" ? ui::kNet : ui::kTaxable));
    rebuild_approvers();
    return af::ResultGoOn;
}

int AdjustmentForm::taxable_rule() {
    apply_tax_rule();
    // Goes by the last remembered account, not by one still being entered. Without cost centre
    // rows for it, or with a zero taxable amount, there is nothing to divide and the button is
    // disabled.
    bool allowed = remembered.COAID != 0 && conn().query_value("SELECT 1 FROM DBA.GLCOACCDTL WHERE COAID = ?",
                                                               {rt::Value::from_int(remembered.COAID)});
    c(ui::kCostCentre).disable(!allowed || rt::Decimal(RPT.Taxable).is_zero());
    recompute_amount();
    if (!void_copy) c(ui::kOK).disable(false);
    // Stored after the amounts are final and before the approvers are rebuilt, so the row read
    // back by refresh_original() already has them.
    write_header();
    rebuild_approvers();
    return af::ResultGoOn;
}

// The net is an input under "I" only; then it goes through the same steps as a typed taxable
// amount.
int AdjustmentForm::net_rule() {
    if (rt::clip(RPT.TaxCalc.view()) != "I") return af::ResultGoOn;
    return taxable_rule();
}

// Concerns hand-numbered types with a number typed in; a blank one is dealt with at OK.
int AdjustmentForm::number_rule() {
    if (!read_type() || rt::clip(RPT1.Numbering.view()) != "1" || RPT.TrNo.trimmed().empty())
        return af::ResultGoOn;
    suite::SqlReply q;
    // The document's own row is left out by SiteID and Sys: its header is already stored, so
    // accepting the same number a second time would otherwise report itself as a duplicate.
    if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ? AND NOT (SiteID = ? "
                "AND Sys = "
                "?)) THEN 1 ELSE 0 END",
                {text(RPT.TrNo.trimmed()), text(RPT.SiteID.trimmed()), rt::Value::from_int(RPT.Sys)})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return af::ResultGoOn;
    }
    if (q.next() && DUM.LongResult == 1) {
        rt::message("Transaction No already exists", "Warning", rt::Icon::Hand);
        RPT.TrNo = "";
        window().display();
        window().select(number_of(ui::kNumber));
        return af::ResultStay;
    }
    return af::ResultGoOn;
}

// If the contra account does not agree with the new entity, the entity goes back to the last
// accepted one. Passing true allows a message, unlike the silent call in type_rule().
int AdjustmentForm::entity_rule() {
    if (!contra_entity_ok(RPT.EntityID.view(), true)) {
        RPT.EntityID = remembered.EntityID;
        window().display();
        return af::ResultStay;
    }
    remembered.EntityID = RPT.EntityID;
    return af::ResultGoOn;
}

// ---- OK and completion ----------------------------------------------------------------------------

Check AdjustmentForm::manual_number_given() {
    if (request == suite::InsertRecord && read_type() && rt::clip(RPT1.Numbering.view()) == "1") {
        // A leading colon marks the provisional number. For a hand-numbered type it does not count
        // as given: ":1042" is cleared and the cursor goes to the number field.
        if (RPT.TrNo.view().substr(0, 1) == ":") {
            RPT.TrNo = "";
            window().display();
        }
        if (RPT.TrNo.trimmed().empty()) return Check::back_to(ui::kNumber);
    }
    return Check::ok();
}

// The first failure decides where the cursor goes, so the order here is the order in which the
// user is led through the form. The type comes first because the number check depends on it.
Check AdjustmentForm::entry_checks() {
    if (TrTypeStr.trimmed().empty()) return Check::back_to(ui::kType);
    if (Check k = manual_number_given(); !k.passed) return k;
    if (RPT.XRPeriod == 0) return Check::back_to(ui::kRate);
    if (RPT.CustID.trimmed().empty()) return Check::back_to(ui::kCustomer);
    if (RPT.CurrencyID.trimmed().empty()) return Check::back_to(ui::kCurrency);
    std::string calc(rt::clip(RPT.TaxCalc.view()));
    if (calc.empty()) return Check::back_to(ui::kTaxCalc);
    if (needs_both_amounts()) {
        if (rt::Decimal(RPT.Taxable).is_zero()) return Check::back_to(ui::kTaxable);
        if (rt::Decimal(RPT.NetAmt).is_zero()) return Check::back_to(ui::kNet);
    } else if (calc == "I" ? rt::Decimal(RPT.NetAmt).is_zero() : rt::Decimal(RPT.Taxable).is_zero()) {
        return Check::back_to(calc == "I" ? ui::kNet : ui::kTaxable);
    }
    if (kind.contra && LOC_Code.trimmed().empty()) return Check::back_to(ui::kContra);
    return Check::ok();
}

// Runs the cheap field checks first, then the ones that ask the database, and writes only after
// those and the kind's checks pass. View mode and void copies are accepted without any of it.
Check AdjustmentForm::ok_checks() {
    if (request == suite::ViewRecord || void_copy) return Check::ok();
    if (Check k = entry_checks(); !k.passed) return k;
    if (!detail_approved() && !is_void()) {
        QZS.ID = 1;
        if (QZSETUP.fetch("KEY1")) {
            const rt::SHORT flags[] = {QZS.Hdr1Lookup, QZS.Hdr2Lookup, QZS.Hdr3Lookup, QZS.Hdr4Lookup};
            const std::string_view values[] = {RPT.String1.trimmed(), RPT.String2.trimmed(),
                                               RPT.String3.trimmed(), RPT.String4.trimmed()};
            for (int n = 0; n < 4; ++n)
                if (values[n].empty() && flags[n] == 1 && !c(ui::kExtraLookup[n]).hidden())
                    return Check::back_to(ui::kExtraEntry[n]);
        }
    }
    if (!locked()) {
        auto v = conn().query_value("SELECT DBA.RPTrHdr_CheckCC(?, ?)",
                                    {text(RPT.SiteID.trimmed()), rt::Value::from_int(RPT.Sys)});
        // Any result other than zero means the cost centre split does not match; zero, NULL or no
        // answer lets the document pass.
        if (v && !v->is_null() && v->as_int() != 0)
            return Check::refuse("Cost Center total must be same with taxable", "Warning", ui::kCostCentre,
                                 rt::Icon::Exclamation);
    }
    if (Check k = kind_checks(); !k.passed) return k;
    // Stored and read back, so that the amount for approval is worked out from the values the
    // database kept.
    write_header();
    RPTRANSHDR.fetch("PK");
    recompute_amount();
    if (RPT.Approved != 1 && !detail_approved()) {
        std::string error;
        // The approver list must stand before the document is saved.
        if (!approval::build_list(RPT.SiteID.trimmed(), RPT.Sys, RPT.TrType.view(), approval_amount,
                                  &error)) {
            // Kinds without this setting show the error text as it is. The others show the text
            // when there is no code or the error is a conflict, and the bare code otherwise; the
            // state kNoReplyState does not stop the document.
            if (!kind.approver_code_message) return Check::refuse(error, "File Error", {}, rt::Icon::Hand);
            const std::string& code = af::FILEERRORCODE();
            bool words = code.empty() || af::ErrorStatusClass::current().conflict();
            if (code != suite::kNoReplyState)
                return Check::refuse(words ? error : code, "", {}, rt::Icon::Hand);
        }
        refresh_original();
    }
    RESET(1);
    return Check::ok();
}

Check AdjustmentForm::complete_insert() {
    if (request != suite::InsertRecord) return Check::ok();
    // The number, the header under it and the rows that follow it to the new
    // number are one step: a failure leaves all of them under the provisional one.
    const std::string provisional(RPT.TrNo.trimmed());
    {
        db::Transaction tx(conn());
        auto back = [&] {
            tx.rollback();
            RPT.TrNo = provisional;
            window().display();
        };
        if (read_type() && rt::clip(RPT1.Numbering.view()) != "1") {
            // Clears an earlier error, so that the test after the call speaks of this call alone.
            af::ErrorStatusClass::current().clear();
            std::string no = ARTRTYPEGETNEWTRNO(RPT.TrType.view(), Glo::CurrentPeriod());
            // A type numbered automatically that gives no number keeps the form open, nothing saved.
            if (rt::clip(no).empty()) {
                if (af::ERRORCODE() == af::errc::kFileError)
                    notify(af::FILEERROR(), "File Error", rt::Icon::Hand);
                back();
                return Check::back_to(ui::kType);
            }
            RPT.TrNo = no;
            window().display();
            if (!write_header()) {
                // write_header() has already shown the reason, so the form is held open without a
                // second message.
                back();
                return Check::back_to({});
            }
        }
        try {
            // The kind moves its dependent rows to the new number inside the same transaction; a
            // database error here undoes the number and the header as well.
            numbered();
        } catch (const db::DbError& e) {
            back();
            return Check::refuse(e.driver_message().empty() ? std::string(e.what()) : e.driver_message(),
                                 "File Error", {}, rt::Icon::Hand);
        }
        tx.commit();
    }
    // Comes after the commit, so an approval works on a document that has its final number. KEY2
    // is looked up by document and login: a user who is not among the approvers finds no row, and
    // the document stays unapproved even with the box ticked.
    RPA.SiteID = RPT.SiteID;
    RPA.Sys = RPT.Sys;
    RPA.ApproverID = Glo::CurrentLogin().get();
    if (ImmediateApprove == 1 && !c(ui::kImmediate).hidden() && RPTRHDRAPPROVAL.fetch("KEY2")) {
        approver_no = RPA.ApproverNo;
        approver_group = RPA.GroupNo;
        immediate_approval();
    }
    // If the contra account is still the remembered one but its list id has changed, the
    // remembered id is put back and stored, so account and list id stay together.
    if (RPT.COAID == remembered.COAID && !remembered.ContraListID.trimmed().empty() &&
        remembered.ContraListID != RPT.ContraListID) {
        RPT.ContraListID = remembered.ContraListID;
        write_header();
    }
    completed_once_ = true;
    return Check::ok();
}

// A provisional number until the document is saved, unique over the table.
void AdjustmentForm::provisional_number() {
    // With Sys 1042 the first attempt is ":1042"; if that is taken, ":1042-1", then ":1042-2" and
    // so on. The leading colon is what manual_number_given() recognises.
    std::string no = ":" + std::to_string(RPT.Sys);
    for (int k = 1; conn().query_value("SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ?", {text(no)}); ++k)
        no = ":" + std::to_string(RPT.Sys) + "-" + std::to_string(k);
    RPT.TrNo = no;
    write_header();
}

// Quick entry: the frame saved the document and primed the next one. It starts
// as the form left the first: no type, contra account or customer chosen.
void AdjustmentForm::next_record_primed() {
    Glo::SITEID() = RPT.SiteID;
    Glo::SYS() = RPT.Sys;
    Glo::APP() = "RP";
    remembered = {};
    remembered.CustID = "0";
    remembered.EntityID = RPT.EntityID;
    rate_at_open = 0;
    document_rate = 0;
    approval_amount = 0;
    LOC_Code = "";
    TrTypeStr = "";
    RPT.TrType = "";
    RPT.TaxCalc = "N";
    XRType_ = "";
    XRDate1_ = XRDate2_ = 0;
    // Emptied so that names and descriptions of the last document do not show beside the blank
    // fields of the new one.
    ARCUSTOMER.clear();
    QZXRPERIOD.clear();
    VSUMRPTRANSDTL.clear();
    QZHEADER1.clear();
    QZHEADER2.clear();
    QZHEADER3.clear();
    QZHEADER4.clear();
    // What the last document's account and amounts locked is free again.
    for (const char* use : {ui::kManualRef, ui::kOtherRef, ui::kCustomer, ui::kCustomerLookup, ui::kCurrency})
        c(use).disable(false);
    c(ui::kTaxable).disable();
    c(ui::kNet).disable();
    c(ui::kCostCentre).disable();
    RPT.EntryTime.date = rt::today();
    RPT.EntryTime.time = rt::clock_time();
    RPT.Added_by = Glo::CurrentLogin().get();
    // Must follow the clearing of the type: with none chosen the number field becomes read-only
    // again before the provisional number is put in it.
    type_number_state();
    provisional_number();
    contra_editable_rule();
    set_side_filters();
    approvers_.RESET(1);
    remarks_.RESET(1);
    kind_next_record();
    // Repeated because the contra rule and the kind's step above may have enabled the amounts.
    // rate_search() opens the right one when a rate period is found.
    c(ui::kTaxable).disable();
    c(ui::kNet).disable();
    // The drop lists show the entries of the new header.
    for (af::FileDropClass* drop : {&type_, &currency_, &entity_}) drop->RESETQUEUE(0);
    window().display();
}

// A new document abandoned: its side rows go in the frame's transaction that
// removes its header; a failure leaves both.
void AdjustmentForm::remove_abandoned() {
    // Sys 0 means the header never got its key, so no rows can hang on it.
    if (RPT.Sys == 0) return;
    rt::Value site = text(RPT.SiteID.trimmed()), sys = rt::Value::from_int(RPT.Sys);
    for (const char* table : {"RPPMTSCH", "RPTRCCDTL", "RPTRHDRAPPROVAL"})
        conn().execute(std::string("DELETE FROM DBA.") + table + " WHERE SiteID = ? AND Sys = ?",
                       {site, sys});
    // Remarks carry an application code besides the document's keys, so the delete is limited to
    // 'RP' and leaves rows of other applications with the same SiteID and Sys alone.
    conn().execute("DELETE FROM DBA.QZADDITIONALREMARKS WHERE SiteID = ? AND Sys = ? AND App = 'RP'",
                   {site, sys});
    abandoned();
}

// The captions have to be in place before run(), which carries the form through to its end.
void AdjustmentForm::run_form() {
    caption_view = "View Record";
    caption_insert = "Record Will Be Added";
    caption_change = "Record Will Be Changed";
    run();
}

}  // namespace debko::adjustments
