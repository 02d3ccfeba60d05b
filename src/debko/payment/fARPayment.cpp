// fARPayment.cpp: the update form of one customer payment (RPTRANSHDR, TransCode 14).
// Opened by the payment lists for insert, change and delete, and with the read-only
// flag 1 for a change that only shows the payment. Writes the header (from the insert's
// start, with a provisional number until OK), its approver rows and its approvals.
#include <memory>
#include <string>

#include "appframe/abandon.h"
#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

using suite::Check;
using suite::without;

// Use labels of the controls the rules name.
namespace ui {
constexpr const char* kDate = "?RPT:TrDate";
constexpr const char* kType = "?TRTYPESTR";
constexpr const char* kTypeCode = "?TRTYPESTR2";
constexpr const char* kNumber = "?RPT:TrNo";
constexpr const char* kRate = "?RPT:XRPeriod";
constexpr const char* kRateLookup = "?LookupRate";
constexpr const char* kTaxRate = "?RPT:XRPeriodTax";
constexpr const char* kTaxRateLookup = "?LookupTaxRate";
// The order counts: the constructor binds entries 0 to 2 to the two dates and the type, the window
// places entry 3 as the word between the dates, and show_tax_period hides or shows the whole array
// as one.
constexpr const char* kTaxDates[] = {"?XRTAXDATE1_", "?XRTAXDATE2_", "?XRTAXTYPE_", "?XRTAXTO"};
constexpr const char* kSeparateTax = "?RPT:TaxPmt";
constexpr const char* kCustomer = "?RPT:CustID";
constexpr const char* kCustomerLookup = "?LookupCustomer";
constexpr const char* kCurrency = "?RPT:CurrencyID";
constexpr const char* kManualRef = "?RPT:TrManualRef";
constexpr const char* kOtherRef = "?RPT:TrManualRef2";
constexpr const char* kInterEntity = "?RPT:IC_";
constexpr const char* kNote = "?RPT:Note";
constexpr const char* kApprovalTab = "?ApprovalTab";
constexpr const char* kApprovers = "?Approvers";
constexpr const char* kApprovalGroup = "?ApprovalGroup";
constexpr const char* kApprove = "?Approve";
constexpr const char* kEntity = "?RPT:EntityID";
constexpr const char* kTaxable = "?RPT:Taxable";
constexpr const char* kTax = "?RPT:Tax";
constexpr const char* kNet = "?RPT:NetAmt";
constexpr const char* kInvoiceToPay = "?InvoiceToPay";
constexpr const char* kImmediate = "?LOC:ImmediateApprove";
constexpr const char* kOK = "?OK";
}  // namespace ui

// Seven named items followed by 25 bars give 32 places in the list. The rights that simply hide a
// control are declared here; "Invoice to Pay" and "TrDate" are tested in apply_locks instead,
// because their effect depends on the request, the settings and the state of the payment.
const suite::RightsList kRights{
    "fARPayment",
    "Access|Invoice to Pay|TrDate|Immediate Approve|EntityID|Separate Tax|Inter Entity" +
        std::string(25, '|'),
    {without("Immediate Approve").hide(ui::kImmediate), without("EntityID").hide(ui::kEntity),
     without("Separate Tax").hide(ui::kSeparateTax), without("Inter Entity").hide(ui::kInterEntity)}};

// These numbers tie the picker() registrations in the constructor to the RUN calls in lookup and
// customer_rule, so a new picker needs both a number here and a registration there.
enum Picker { kRatePicker = 1, kTaxRatePicker, kCustomerPicker };

// The payment type has two lists in the same place: an insert shows the descriptions, and
// change_opening swaps to the codes. The net amount is disabled from the start because recompute
// derives it, and the approval group stays hidden until change_opening shows it.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Payment",
    .controls = {
        rt::sheet(
            "?SHEET1",
            {rt::tab("&General", {rt::prompt("Date:"),
                                  rt::entry(ui::kDate, "@d6-"),
                                  rt::prompt("Type:"),
                                  rt::drop_list(ui::kType, "160L(2)|M~Description~@s40@"),
                                  rt::drop_list(ui::kTypeCode, "40L(2)|M~TrType~@s5@").hidden(),
                                  rt::prompt("No:"),
                                  rt::entry(ui::kNumber, "@s15"),
                                  rt::prompt("Rate ID:"),
                                  rt::entry(ui::kRate, "@n_6"),
                                  rt::button(ui::kRateLookup, "..."),
                                  rt::string("?XRDATE1_", "@d6-"),
                                  rt::string("?XRTO", " to "),
                                  rt::string("?XRDATE2_", "@d6-"),
                                  rt::string("?XRTYPE_", "@s5"),
                                  rt::prompt("Tax Rate ID:"),
                                  rt::entry(ui::kTaxRate, "@n_6"),
                                  rt::button(ui::kTaxRateLookup, "..."),
                                  rt::string(ui::kTaxDates[0], "@d6-"),
                                  rt::string(ui::kTaxDates[3], "to"),
                                  rt::string(ui::kTaxDates[1], "@d6-"),
                                  rt::string(ui::kTaxDates[2], "@s5"),
                                  rt::check(ui::kSeparateTax, " Separate Tax Payment"),
                                  rt::prompt("Customer ID:"),
                                  rt::entry(ui::kCustomer, "@s10"),
                                  rt::button(ui::kCustomerLookup, "..."),
                                  rt::string("?ARC7:CustName", "@s50"),
                                  rt::string("?ARC7:Address", "@s200"),
                                  rt::string("?ARC7:City", "@s25"),
                                  rt::prompt("Currency ID:"),
                                  rt::drop_list(ui::kCurrency, "20L(2)|M~Currency ID~@s3@"),
                                  rt::prompt("Manual Ref.:"),
                                  rt::entry(ui::kManualRef, "@s25"),
                                  rt::prompt("Other Ref.:"),
                                  rt::entry(ui::kOtherRef, "@s25"),
                                  rt::check(ui::kInterEntity, " Inter Entity")}),
             rt::tab("&Remarks", {rt::prompt("Note:"), rt::text(ui::kNote, "@s500"), rt::prompt("Added by:"),
                                  rt::string("?RPT:Added_by", "@s12"), rt::prompt("Changed by:"),
                                  rt::string("?RPT:Changed_by", "@s12")}),
             rt::tab("&Approval",
                     {rt::list(ui::kApprovers,
                               "12L(5)|FI~A~L(2)@n3@30R(2)|M~Group No~@n3@40R(2)|M~Approver No~@n-7@"
                               "60L(2)|M~Approver ID~@s12@50R(2)|M~Approved Date~@d6-@"),
                      rt::group(ui::kApprovalGroup, "Approval Characteristics",
                                {rt::string("?ApprovalSet", "@s40"), rt::string("?ApprovalOrder", "@s40"),
                                 rt::string("?ApprovalPartial", "@s40"), rt::button(ui::kApprove, "Approve")})
                          .hidden()},
                     ui::kApprovalTab)}),
        rt::prompt("Entity ID:"), rt::drop_list(ui::kEntity, "40L(2)|M~Entity ID~@s10@"),
        rt::string("?QZE:Description", "@s50"), rt::prompt("Taxable:"), rt::entry(ui::kTaxable, "@n-25.2"),
        rt::string("?PaymentCurrency", "@s3"), rt::prompt("Tax Amount:"), rt::entry(ui::kTax, "@n-25.2"),
        rt::prompt("Net Amount:"), rt::entry(ui::kNet, "@n-25.2").disabled(),
        rt::button(ui::kInvoiceToPay, "Invoice to Pay..."), rt::check(ui::kImmediate, "Immediate Approve"),
        rt::button(ui::kOK, "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &RPTRANSHDR,
    .tables = {&ARCUSTOMER, &QZCURRENCY, &QZENTITY, &QZPERIOD, &QZXRPERIOD, &QZXRPERIODTAX, &QZXRATE,
               &RPTRTYPE, &RPTRTYPEUSERS, &RPTRHDRAPPROVAL, &DUMMYTOTALS},
    .history = {ui::kDate, ui::kNumber, ui::kRate, ui::kTaxRate, ui::kSeparateTax, ui::kCustomer,
                ui::kManualRef, ui::kOtherRef, ui::kInterEntity, ui::kNote, ui::kTaxable},
    .first_field = ui::kDate,
    .rights = &kRights};

// Clips the trailing blanks, so that a fixed-length field is bound to a query or handed to a
// filter without its padding.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// Uses the same picture as the date entry, so that a date in a message reads exactly as it does in
// the field.
std::string date_text(rt::LONG d) {
    return rt::format_picture(rt::Value::from_int(d), "@d6-");
}

// Reads a related row for the window; a missing one leaves the buffer empty but for the key.
void read_or_clear(const af::TableBase& table, std::string_view key) {
    if (table.fetch(key)) return;
    const af::KeyDef& k = table.def().key_named(key);
    void* buffer = table.access().buffer();
    // The key values have to be copied before clear(), which empties the whole buffer with the key
    // in it. Callers can then still compare the key field with what they asked for.
    std::vector<rt::Value> keys;
    for (const auto& part : k.components) keys.push_back(table.def().field_at(part.field).get(buffer));
    table.clear();
    for (size_t i = 0; i < keys.size(); ++i) table.def().field_at(k.components[i].field).set(buffer, keys[i]);
}

// The approver list with a tick in its first column for a row already approved. The icon is chosen
// from RPA, the buffer of the row being put into the queue, so it has to be set inside
// UPDATEQUEUE.
class ApproverRows : public suite::VXMSQL1 {
  public:
    void UPDATEQUEUE() override {
        VXMSQL1::UPDATEQUEUE();
        set_icon(1, RPA.Approved == 1 ? "~yes3.ico" : "");
    }
};

// The form works directly in RPT, the shared record buffer of the header, so a fetch of RPTRANSHDR
// replaces what the user has entered unless UPDATE and write_header, or a saved buffer, come
// first. Field rules check one value when it is accepted, TAKEEVENT derives the amounts and locks
// again after each event, ok_checks looks for what is still missing, and before_save and
// TAKECOMPLETED write the approvers and the final number.
class PaymentForm : public suite::FormProcedure {
  public:
    explicit PaymentForm(rt::SHORT read_only);

  protected:
    int PRIMEUPDATE() override;
    int TAKEEVENT() override;
    int TAKENEWSELECTION() override;
    int TAKESELECTED() override;
    int TAKECOMPLETED() override;
    void RESET(rt::BYTE force = 0) override;

  private:
    // ---- working values ----
    rt::SHORT read_only_ = 0;
    bool viewer_ = false;  // a change with the read-only flag: shown, never written
    // With 1 the user chooses the entity and the type leaves it alone. With another value the
    // entity is taken from the type and its list is closed.
    rt::SHORT ClearEntity = 0;
    // With 0, a user without the "TrDate" right may still set the date of a new payment. With
    // another value the date stays read-only for that user.
    rt::SHORT EnforceServerDate = 0;
    // Description of the chosen type. Its being non-empty also serves as the sign that a type was
    // chosen: date_rule, apply_locks and ok_checks test this text and not the code in RPT.TrType.
    rt::CSTRING<41> TRTYPESTR;
    // Display copies of the two rate periods. The header keeps just the period numbers,
    // RPT.XRPeriod and RPT.XRPeriodTax, so code that clears a number must clear its dates and type
    // here as well.
    rt::LONG XRDATE1_ = 0, XRDATE2_ = 0, XRTAXDATE1_ = 0, XRTAXDATE2_ = 0;
    rt::STRING<5> XRTYPE_, XRTAXTYPE_;
    rt::CSTRING<11> EntityDescription;
    rt::CSTRING<41> approval_set_, approval_order_, approval_partial_;
    rt::SHORT ImmediateApprove = 0;  // shown by its right; nothing reads it
    // Last accepted values, which the rules put back when they refuse a new one. OldTrDate of 0
    // also means that the date was not checked yet, and OldXRPeriod names the period that
    // search_rate_period passes over.
    rt::LONG OldTrDate = 0, OldXRPeriod = 0;
    rt::CSTRING<11> OldEntityID, OldCustID;
    // CurrencyRate is the rate of the payment's currency in its period, with 0 for none.
    // HomeAmount is the net amount at that rate, and before_save hands it to the approval list to
    // select the approvers.
    rt::REAL CurrencyRate = 0, HomeAmount = 0;
    approval::Mode mode_;
    // Approver and group of the highlighted row. TAKENEWSELECTION sets them and approve() acts on
    // them, so they must follow the highlight.
    int approver_no_ = 0, group_no_ = 0;
    bool opening_ = false;
    bool completed_ = false;
    std::string stored_trno_;  // the number the header row holds before OK's write

    af::FileDropClass type_, type_code_, entity_, currency_;
    ApproverRows approvers_;

    rt::Control& c(std::string_view use) { return window()[use]; }
    bool has_right(std::string_view item) { return declared_rights() && declared_rights()->has(item); }
    bool void_or_view() const { return RPT.Void_ != 0 || viewer_; }
    // The states in which the fields are closed: approved, void or only shown. Posted is not among
    // them; the places that care about it test it themselves.
    bool locked_by_state() const { return RPT.Approved == 1 || void_or_view(); }

    void prime();
    void opened();
    void change_opening();
    void apply_locks();
    void allocation_locks();
    void state_locks();
    bool allocated();
    bool read_type();
    void show_rate_period();
    void show_tax_period(bool shown);
    void clear_rate_period();
    std::optional<rt::REAL> rate_of(rt::LONG period, std::string_view ccy) const;
    void recompute();
    bool write_header();
    void refresh_approvers();

    int date_rule();
    int type_rule();
    int number_rule();
    int rate_rule();
    int tax_rate_rule();
    int separate_tax_rule();
    int customer_rule();
    int currency_rule();
    int entity_rule();
    int taxable_rule();
    int invoice_to_pay();
    int approve();
    int lookup(std::string_view entry, int picker);
    void search_rate_period(bool after_type);

    Check ok_checks();
    Check before_save();
};

// Only sets up bindings, lists, pickers and rules. Whatever depends on the payment or on the
// settings, such as the list filters and the locks, waits for opened().
PaymentForm::PaymentForm(rt::SHORT read_only) : FormProcedure(kForm, "fARPayment"), read_only_(read_only) {
    rt::Window& w = window();
    w.bind(ui::kType, &TRTYPESTR);
    w.bind(ui::kTypeCode, &RPT.TrType);
    w.bind("?XRDATE1_", &XRDATE1_);
    w.bind("?XRDATE2_", &XRDATE2_);
    w.bind("?XRTYPE_", &XRTYPE_);
    w.bind(ui::kTaxDates[0], &XRTAXDATE1_);
    w.bind(ui::kTaxDates[1], &XRTAXDATE2_);
    w.bind(ui::kTaxDates[2], &XRTAXTYPE_);
    w.bind("?QZE:Description", &EntityDescription);
    w.bind("?PaymentCurrency", &RPT.CurrencyID);
    w.bind("?ApprovalSet", &approval_set_);
    w.bind("?ApprovalOrder", &approval_order_);
    w.bind("?ApprovalPartial", &approval_partial_);
    w.bind(ui::kImmediate, &ImmediateApprove);
    // The filter texts in opened and change_opening refer to these names, so a name used there
    // must be bound here first.
    rt::NameTable& names = w.names();
    names.bind("Glo:CurrentLogin", Glo::CurrentLogin().binding());
    names.bind("Glo:CurrentSiteID", Glo::CurrentSiteID().binding());
    names.bind("Glo:Entity1", Glo::Entity1().binding());
    names.bind("Glo:Entity2", Glo::Entity2().binding());
    names.bind("Loc:ClearEntity", &ClearEntity);
    names.bind("RPT:TRType", rt::Binding::read_only([] { return text(RPT.TrType.view()); }));

    // The list runs over the user rows of the types and joins the type to each, so it can offer a
    // type only where a login has a row for it. A choice fills both the code in the record and the
    // description on the window.
    type_.INIT(number_of(ui::kType), RPTRTYPEUSERS);
    type_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
    type_.SETORDER("PK");
    type_.ADDFIELD("RPT1:Description");
    type_.ADDUPDATEFIELD("RPU:TrType", &RPT.TrType);
    type_.ADDUPDATEFIELD("RPT1:Description", &TRTYPESTR);
    ADDITEM(type_);
    type_code_.INIT(number_of(ui::kTypeCode), RPTRTYPEUSERS);
    type_code_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
    type_code_.SETORDER("PK");
    type_code_.ADDFIELD("RPT1:TrType");
    type_code_.ADDUPDATEFIELD("RPU:TrType", &RPT.TrType);
    ADDITEM(type_code_);
    entity_.INIT(number_of(ui::kEntity), QZENTITY);
    entity_.SETORDER("KEY1");
    entity_.ADDFIELD("QZE:EntityID");
    entity_.ADDUPDATEFIELD("QZE:EntityID", &RPT.EntityID);
    ADDITEM(entity_);
    currency_.INIT(number_of(ui::kCurrency), QZCURRENCY);
    currency_.SETORDER("KEY1");
    currency_.ADDFIELD("QZC:CurrencyID");
    currency_.ADDUPDATEFIELD("QZC:CurrencyID", &RPT.CurrencyID);
    ADDITEM(currency_);

    approvers_.INIT("SQL16", "fARPayment");
    approvers_.SETVIEW(RPTRHDRAPPROVAL);
    approvers_.SETLIST(number_of(ui::kApprovers));
    approvers_.ADDQUEUEFIELD(1, "RPA:Approved");
    // Columns 1 to 5 must keep the order of the list's format string. The two fields with column 0
    // are not displayed; they are the key that the filter set in opened() compares with the
    // header.
    approvers_.ADDQUEUEFIELD(2, "RPA:GroupNo");
    approvers_.ADDQUEUEFIELD(3, "RPA:ApproverNo");
    approvers_.ADDQUEUEFIELD(4, "RPA:ApproverID");
    approvers_.ADDQUEUEFIELD(5, "RPA:ApprovedDate");
    approvers_.ADDQUEUEFIELD(0, "RPA:SiteID");
    approvers_.ADDQUEUEFIELD(0, "RPA:Sys");
    approvers_.SAVEBROWSEFORMAT(0);
    ADDITEM(approvers_);

    picker(kRatePicker, [] { suite::SELECTVIEWXRRATE(RPT.XRPeriod); });
    picker(kTaxRatePicker, [] { SelectXPeriod(); });
    picker(kCustomerPicker, [] { SelectARCustomer(); });

    // The wrapper skips a field rule during the accept-all pass, where its messages, pickers and
    // changes of focus would interrupt the completion of the form. What has to be present at that
    // point is tested by ok_checks.
    auto rule = [this](std::string_view use, af::Phase phase, int (PaymentForm::*fn)()) {
        add_rule(number_of(use), phase,
                 [this, fn] { return in_accept_all() ? int(af::ResultGoOn) : (this->*fn)(); });
    };
    using af::Phase;
    rule(ui::kDate, Phase::After, &PaymentForm::date_rule);
    rule(ui::kType, Phase::After, &PaymentForm::type_rule);
    rule(ui::kNumber, Phase::After, &PaymentForm::number_rule);
    rule(ui::kRate, Phase::After, &PaymentForm::rate_rule);
    rule(ui::kTaxRate, Phase::After, &PaymentForm::tax_rate_rule);
    rule(ui::kSeparateTax, Phase::After, &PaymentForm::separate_tax_rule);
    rule(ui::kCustomer, Phase::After, &PaymentForm::customer_rule);
    rule(ui::kCurrency, Phase::After, &PaymentForm::currency_rule);
    rule(ui::kEntity, Phase::After, &PaymentForm::entity_rule);
    rule(ui::kTaxable, Phase::After, &PaymentForm::taxable_rule);
    rule(ui::kInvoiceToPay, Phase::After, &PaymentForm::invoice_to_pay);
    rule(ui::kApprove, Phase::After, &PaymentForm::approve);
    add_rule(number_of(ui::kRateLookup), Phase::After, [this] { return lookup(ui::kRate, kRatePicker); });
    add_rule(number_of(ui::kTaxRateLookup), Phase::After,
             [this] { return lookup(ui::kTaxRate, kTaxRatePicker); });
    add_rule(number_of(ui::kCustomerLookup), Phase::After,
             [this] { return lookup(ui::kCustomer, kCustomerPicker); });
    // With the read-only flag OK only closes the form.
    add_rule(number_of(ui::kOK), Phase::Before, [this] {
        if (!viewer_) return int(af::ResultGoOn);
        end_window(suite::RequestCancelled);
        return int(af::ResultStay);
    });

    on_prime([this] { prime(); });
    // Refuses only the deletion of an approved payment. A change of one is let through, and
    // state_locks then closes its fields.
    on_request([this] {
        if (request != suite::DeleteRecord || RPT.Approved != 1) return Check::ok();
        return Check::refuse("Cannot delete Approved record", "Warning", {}, rt::Icon::Hand);
    });
    on_open([this](FormProcedure&) { opened(); });
    on_ok([this] { return ok_checks(); });
    before_write([this] { return before_save(); });
}

// ---- opening ----------------------------------------------------------------------------------

void PaymentForm::prime() {
    // A first value from the workstation's clock. For an insert, opened() replaces it with the
    // date of the database server when that gives one.
    RPT.TrDate = rt::today();
    RPT.SiteID = Glo::CurrentSiteID().get();
    RPT.PeriodID = Glo::CurrentPeriod();
    RPT.Added_by = Glo::CurrentLogin().get();
    RPT.EntityID = Glo::CurrentEntityID().get();
    RPT.TrType = Glo::DefaultJournalType().get();
    RPT.TOP_days = 0;
    // 14 marks the header as a customer payment; the filters of the type lists ask for types of
    // the same code.
    RPT.TransCode = 14;
    RPT.EntryTime.date = rt::today();
    RPT.EntryTime.time = rt::clock_time();
}

int PaymentForm::PRIMEUPDATE() {
    int r = FormProcedure::PRIMEUPDATE();
    if (r != af::ResultGoOn || request != suite::InsertRecord) return r;
    // The row exists from now on; until OK it carries a provisional number.
    // The allocation rows made under it go with the header at Cancel; the
    // frame removes the header and its entry in one transaction.
    af::remove_with_abandoned(
        *this, [site = RPT.SiteID.str(), sys = RPT.Sys] { remove_new_allocations(site, sys); });
    // Without a provisional number the insert cannot go on, so the form ends as cancelled.
    if (!give_provisional_number()) {
        response = suite::RequestCancelled;
        return af::ResultStay;
    }
    // Kept apart from RPT.TrNo because the user may type a number over it when the type is
    // numbered by hand. TAKECOMPLETED needs the earlier number to complete the document's
    // numbering.
    stored_trno_ = RPT.TrNo.str();
    return r;
}

// Loads the type of the payment into RPT1. A type that is not found leaves RPT1 empty, so callers
// that ignore the result see blank numbering and rate type and not those of the type read before.
bool PaymentForm::read_type() {
    RPT1.TrType = RPT.TrType;
    if (RPTRTYPE.fetch("PK")) return true;
    RPTRTYPE.clear();
    return false;
}

// The settings come first because the filters and locks below depend on them. Then an insert or a
// change is set up, the rate periods and the entity are read for display, and the locks of an
// approved or void payment are laid over the result.
void PaymentForm::opened() {
    for (const char* use : {ui::kTaxable, ui::kTax, ui::kNet}) c(use).set_picture(payment::money_picture());
    ClearEntity =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
    EnforceServerDate =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_ENFORCE_SERVER_DATE", "G", "G", "0")));
    opening_ = payment::opening_period();
    if (opening_) c(ui::kInvoiceToPay).hide();
    // The flag counts only together with a change request; an insert or a deletion called with 1
    // behaves as usual.
    viewer_ = request == suite::ChangeRecord && read_only_ == 1;

    std::string entity = entity_.view().sql_name("QZE:EntityID");
    // Offers the entities from Entity1 to Entity2, both ends included, which is the range the type
    // filter of an insert uses too.
    entity_.SETSQLFILTER(entity + " >= " + db::quote(Glo::Entity1().str()) + " AND " + entity +
                         " <= " + db::quote(Glo::Entity2().str()));
    std::string site = db::quote(RPT.SiteID.trimmed());
    approvers_.SETGLOBALFILTER(approvers_.GETFIELDSQLNAME("RPA:SiteID") + " = " + site + " AND " +
                               approvers_.GETFIELDSQLNAME("RPA:Sys") + " = " + std::to_string(RPT.Sys));

    if (request == suite::InsertRecord) {
        // A type is offered when it is a payment type of this site, not a system type, assigned to
        // the login, and its entity lies in the login's range. A type with a blank entity is added
        // only when ClearEntity is 1, since otherwise the entity would have to come from the type.
        type_.SETFILTER(
            "RPT1:TransCode=14 and RPU:LoginID=Glo:CurrentLogin and RPT1:SiteID=Glo:CurrentSiteID and "
            "RPT1:System_=0 and ((RPT1:EntityID>=Glo:Entity1 and RPT1:EntityID<=Glo:Entity2) or "
            "(Loc:ClearEntity=1 and RPT1:EntityID=''))");
        type_code_.SETFILTER(
            "rpt1:TransCode=14 and rpu:loginid=glo:currentlogin and rpt1:siteid=glo:CurrentSiteID");
        // The default type is taken over only if it exists, the login has a user row for it and
        // its code is 14. Failing that, no description is filled in, so the payment counts as
        // having no type until the user chooses one.
        RPU.TrType = RPT.TrType;
        RPU.LoginID = Glo::CurrentLogin().get();
        if (read_type() && RPTRTYPEUSERS.fetch("PK") && RPT1.TransCode == 14) {
            if (ClearEntity != 1 && !RPT1.EntityID.trimmed().empty()) RPT.EntityID = RPT1.EntityID;
            TRTYPESTR = RPT1.Description;
            // Numbering "1" means that the user types the number. For other values the field is
            // read-only and skipped by the Tab order, as the number is given on completion.
            bool manual = rt::clip(RPT1.Numbering.view()) == "1";
            c(ui::kNumber).set_readonly(!manual);
            c(ui::kNumber).set_skip(!manual);
        } else {
            c(ui::kNumber).set_readonly(true);
        }
        c(ui::kEntity).disable(ClearEntity != 1);
        // 0 marks the date as not checked yet, which makes TAKESELECTED post it to date_rule.
        OldTrDate = 0;
        OldEntityID = "";
        OldCustID = "";
        // No name of a customer not chosen yet (the list's row left it in the buffer).
        if (RPT.CustID.trimmed().empty()) ARCUSTOMER.clear();
        OldXRPeriod = RPT.XRPeriod;
        for (const char* use : {ui::kTax, ui::kTaxRate, ui::kTaxRateLookup, ui::kOK, ui::kInvoiceToPay})
            c(use).disable();
        c(ui::kTypeCode).hide();
        // The database server's date.
        if (rt::LONG today = suite::server_today()) RPT.TrDate = today;
        c(ui::kTaxable).enable();
    } else {
        change_opening();
    }
    QZX3.XRPeriod = RPT.XRPeriod;
    // The key survives in the buffer even if the period is missing, so the comparison below still
    // holds and the window then shows empty dates. Period 0 is kept out by its own test.
    read_or_clear(QZXRPERIOD, "KEY1");
    if (RPT.XRPeriod != 0 && QZX3.XRPeriod == RPT.XRPeriod) {
        XRDATE1_ = QZX3.Date1;
        XRDATE2_ = QZX3.Date2;
        XRTYPE_ = QZX3.XRType;
    }
    show_tax_period(RPT.XRPeriodTax != 0);
    if (RPT.XRPeriodTax != 0) {
        // The tax period is read through a second buffer, PTAX, so that QZX3 keeps the row of the
        // payment's own period.
        PTAX.XRPeriod = RPT.XRPeriodTax;
        if (QZXRPERIODTAX.fetch("KEY1")) {
            XRTAXDATE1_ = PTAX.Date1;
            XRTAXDATE2_ = PTAX.Date2;
            XRTAXTYPE_ = PTAX.XRType;
        }
    }
    QZE.EntityID = RPT.EntityID;
    EntityDescription = QZENTITY.fetch("KEY1") ? QZE.Description.str() : std::string();
    c(ui::kEntity).disable(ClearEntity != 1);
    if (RPT.Posted == 1) {
        c(ui::kInvoiceToPay).disable();
        c(ui::kApprove).disable();
    }
    state_locks();
    // The rate must be in place before recompute below, which multiplies by it. On a change that
    // may still be edited, a rate found also opens OK and puts the cursor on the rate field.
    if (auto rate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view())) {
        CurrencyRate = *rate;
        if (request == suite::ChangeRecord && RPT.Approved != 1 && !viewer_) {
            c(ui::kOK).enable();
            window().select(number_of(ui::kRate));
        }
    }
    recompute();
    if (viewer_) {
        c(ui::kInvoiceToPay).disable();
        c(ui::kApprove).disable();
    }
    // A date given by the opening is validated once, as the user's would be.
    if (request == suite::InsertRecord && !has_right("TrDate") && EnforceServerDate == 0) {
        c(ui::kDate).set_readonly(false);
        window().post(rt::event::Accepted, number_of(ui::kDate));
    }
}

void PaymentForm::change_opening() {
    c(ui::kApprovalGroup).hide(false);
    // Allocations were made for this customer, currency and amount, so those fields are closed as
    // long as one exists. The allocation list stays open, since that is where they can be removed.
    if (allocated()) {
        c(ui::kInvoiceToPay).enable();
        for (const char* use : {ui::kTaxable, ui::kCustomer, ui::kCustomerLookup, ui::kCurrency, ui::kTaxRate,
                                ui::kTaxRateLookup, ui::kSeparateTax})
            c(use).disable();
    } else {
        for (const char* use : {ui::kTaxable, ui::kCustomer, ui::kCustomerLookup, ui::kCurrency})
            c(use).enable();
        c(ui::kTaxRate).disable();
    }
    // The values the payment was opened with become the ones to return to when entity_rule,
    // customer_rule or date_rule refuses a change.
    OldEntityID = RPT.EntityID;
    OldCustID = RPT.CustID;
    OldTrDate = RPT.TrDate;
    OldXRPeriod = RPT.XRPeriod;
    read_type();
    TRTYPESTR = RPT1.Description;
    c(ui::kNumber).disable();
    c(ui::kType).disable();
    c(ui::kTypeCode).disable();
    // The number and type of an existing payment are fixed. The description list gives way to the
    // code list, and the filters below narrow both to the payment's own type.
    c(ui::kType).hide();
    c(ui::kTypeCode).hide(false);
    type_.SETFILTER("RPT1:TransCode=14 and RPU:LoginID=Glo:CurrentLogin and RPT1:TRType = RPT:TRType");
    type_code_.SETFILTER("RPT1:TransCode=14 and RPU:LoginID=Glo:CurrentLogin and RPT1:TRType = RPT:TRType");
    // A blank set and "0" both count as a type without approvals. If the type names a set but the
    // payment has no approval key, the user is warned and the form opens all the same.
    rt::LONG key = approval::approval_key(RPT.SiteID.view(), RPT.Sys);
    if (rt::clip(RPT1.AppSetID.view()) != "0" && !RPT1.AppSetID.trimmed().empty() && key == 0)
        rt::message("Approvalset not valid", "Warning", rt::Icon::Hand);
    // The mode holds the rules of order that approve() checks against. With a pk of 0 there is
    // none, and the three lines describing it stay empty.
    mode_ = approval::read_mode(RPT.SiteID.view(), RPT.Sys);
    if (mode_.pk != 0) {
        approval_order_ = mode_.order_text();
        approval_partial_ = mode_.partial_text();
        approval_set_ = mode_.description;
    }
}

// ---- every event ------------------------------------------------------------------------------

bool PaymentForm::allocated() {
    // The answer is optional: empty means that the query gave none, which is reported when the
    // error code says file error. The caller then gets false, the same as for a payment without
    // allocations.
    auto has = payment::has_allocations(RPT.TrNo.view());
    if (!has && af::ERRORCODE() == af::errc::kFileError)
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    return has.value_or(false);
}

// Looks up the rate from Glo::CCY1 to the given currency in one period. Period 0, a blank currency
// and a missing row give no value, while a stored rate of 0 comes back as 0, so a caller that
// needs a usable rate must test for both, as ok_checks does. The call overwrites the QZX4 buffer.
std::optional<rt::REAL> PaymentForm::rate_of(rt::LONG period, std::string_view ccy) const {
    QZX4.XRPeriod = period;
    QZX4.Ccy1 = Glo::CCY1().get();
    QZX4.Ccy2 = std::string(ccy);
    if (period == 0 || rt::clip(ccy).empty() || !QZXRATE.fetch("KEY1")) return std::nullopt;
    return QZX4.Rate;
}

// Derives both totals, so neither is to be set by hand. A taxable amount of 100.00 with tax of
// 10.00 gives a net amount of 110.00, and at a rate of 1.5 a home amount of 165.
void PaymentForm::recompute() {
    RPT.NetAmt = RPT.Taxable.value() + RPT.Tax.value();
    HomeAmount = CurrencyRate * RPT.NetAmt.value().to_double();
}

// Locks 1 to 4 and 6, recomputed at every event.
void PaymentForm::apply_locks() {
    bool view = request == suite::ViewRecord;
    // For a separate tax payment both amounts come from the allocations in invoice_to_pay, so they
    // are closed to typing and the tax rate becomes required instead.
    if (RPT.TaxPmt == 1) {
        c(ui::kTaxRate).disable(!(!locked_by_state() && !view));
        c(ui::kTaxRateLookup).disable(!(!locked_by_state() && !view));
        c(ui::kTaxRate).set_required(true);
        c(ui::kTaxable).disable();
        c(ui::kTax).disable();
    } else {
        c(ui::kTaxRate).disable();
        c(ui::kTaxRateLookup).disable();
        c(ui::kTaxRate).set_required(false);
        // Without a separate tax payment no tax period may remain in the record, so number, dates
        // and type are emptied together.
        if (RPT.XRPeriodTax != 0) {
            RPT.XRPeriodTax = 0;
            XRTAXDATE1_ = XRTAXDATE2_ = 0;
            XRTAXTYPE_ = "";
        }
        // With this setting at 1 the amount is copied from the allocation total. It is open to
        // typing only in the opening period, where the button to the allocation list is hidden and
        // no total could come from there.
        if (Glo::ARCACopyAllocation() == 1) {
            c(ui::kTaxable).disable(!(opening_ && !locked_by_state()));
        } else if (locked_by_state()) {
            c(ui::kTaxable).disable();
        } else {
            // A provisional number begins with a colon, as in ":12", and does not count as
            // numbered. The test for an empty number has to stand first, because front() needs a
            // character, and the database is asked about allocations only when the number is a
            // final one.
            bool numbered = !RPT.TrNo.trimmed().empty() && RPT.TrNo.view().front() != ':';
            c(ui::kTaxable).disable(numbered && allocated());
        }
        c(ui::kTax).disable();
    }
    // What the payment must have before it can be allocated. With a separate tax payment the tax
    // period is part of it: date, type, rate, customer and currency alone are not enough while
    // XRPeriodTax is 0.
    bool ready = RPT.TrDate != 0 && !TRTYPESTR.trimmed().empty() && RPT.XRPeriod != 0 &&
                 !RPT.CustID.trimmed().empty() && !RPT.CurrencyID.trimmed().empty() &&
                 (RPT.TaxPmt != 1 || RPT.XRPeriodTax != 0);
    // A posted payment's allocations are not reached from its form.
    c(ui::kInvoiceToPay).disable(!(ready && !viewer_ && RPT.Posted != 1 && !view));
    if (opening_) c(ui::kInvoiceToPay).hide();
    // Concerns only users without the "TrDate" right: they may set the date on an insert when the
    // server date is not enforced, and otherwise see it read-only. With the right, the field is
    // left as it is.
    if (request == suite::InsertRecord && !has_right("TrDate") && EnforceServerDate == 0)
        c(ui::kDate).set_readonly(false);
    else if (!has_right("TrDate"))
        c(ui::kDate).set_readonly(true);
    if (!has_right("Invoice to Pay")) c(ui::kInvoiceToPay).hide();
}

// Lock 5: after the allocation list and after an unapproval.
void PaymentForm::allocation_locks() {
    const char* governed[] = {ui::kTaxable, ui::kCustomer, ui::kCustomerLookup, ui::kCurrency,
                              ui::kSeparateTax};
    // An approved payment without allocations matches neither branch, so nothing is opened on it.
    // The tax rate is closed here but not opened again, because apply_locks decides that from the
    // separate tax flag.
    if (allocated()) {
        for (const char* use : governed) c(use).disable();
        c(ui::kTaxRate).disable();
        c(ui::kTaxRateLookup).disable();
    } else if (RPT.Approved != 1) {
        for (const char* use : governed) c(use).enable();
    }
}

// An approved or void payment (or one only shown) is locked but for OK.
void PaymentForm::state_locks() {
    // This method only closes fields. Opening them again after an unapproval is the work of
    // approve().
    if (!locked_by_state()) return;
    for (const char* use :
         {ui::kDate, ui::kCustomer, ui::kCustomerLookup, ui::kManualRef, ui::kOtherRef, ui::kTaxRate,
          ui::kTaxRateLookup, ui::kTaxable, ui::kTax, ui::kNet, ui::kCurrency, ui::kNote, ui::kEntity,
          ui::kSeparateTax, ui::kInterEntity, ui::kRate, ui::kRateLookup})
        c(use).disable();
    c(ui::kApprovalTab).set_text(RPT.Approved == 1 ? "Approve" : "Approval");
}

int PaymentForm::TAKEEVENT() {
    // Both globals are set before the base class handles the event, so that the rules run from
    // there find the payment's code and the default type in them.
    Glo::TRANSCODE() = 14;
    Glo::RPTRTYPE() = Glo::DefaultJournalType();
    int r = FormProcedure::TAKEEVENT();
    // Handling the event may have closed the window, and then there are no controls left to lock.
    // The accept-all pass is left out as well.
    if (!in_accept_all() && window().is_open()) {
        recompute();
        // OK is open whenever the payment may be written; what is still missing is found by
        // ok_checks when it is pressed.
        if (!viewer_ && request != suite::ViewRecord && event() != rt::event::OpenWindow) c(ui::kOK).enable();
        // The order matters: apply_locks may open fields again, and state_locks must come after it
        // so that an approved or void payment ends up closed.
        apply_locks();
        state_locks();
        if (event() == rt::event::GainFocus)
            c(ui::kEntity).disable(!(ClearEntity == 1 && !locked_by_state()));
    }
    return r;
}

void PaymentForm::RESET(rt::BYTE force) {
    // Type and customer are read again before the base class resets the window, so that name,
    // address and city belong to the customer now in the record. A customer not found shows as
    // blank lines.
    if (!in_accept_all()) {
        read_type();
        ARC7.CustID = RPT.CustID;
        read_or_clear(ARCUSTOMER, "KEY1");
    }
    FormProcedure::RESET(force);
}

void PaymentForm::refresh_approvers() {
    approvers_.RESET(1);
}

// The posting ends by itself: date_rule stores an accepted date in OldTrDate, and a refused first
// date is put back to 0, which fails the test for a given date.
int PaymentForm::TAKESELECTED() {
    // A date given by the opening is checked once, before the user moves on.
    if (field() == number_of(ui::kDate) && !in_accept_all() && OldTrDate == 0 && RPT.TrDate != 0)
        window().post(rt::event::Accepted, number_of(ui::kDate));
    return FormProcedure::TAKESELECTED();
}

int PaymentForm::TAKENEWSELECTION() {
    int r = FormProcedure::TAKENEWSELECTION();
    // The highlighted approver decides what the button says and whether it can be pressed. The
    // button is closed when no matching row was found or the payment is only shown.
    if (field() == number_of(ui::kApprovers) && approvers_.records() > 0) {
        approver_no_ = static_cast<int>(approvers_.value("RPA:ApproverNo").as_int());
        auto b = approval::form_button(RPT, approver_no_);
        group_no_ = b.group;
        c(ui::kApprove).set_text(b.text);
        c(ui::kApprove).disable(b.disabled || viewer_ || !b.found);
    }
    return r;
}

// ---- field rules ------------------------------------------------------------------------------

int PaymentForm::date_rule() {
    QZP.PeriodID = Glo::CurrentPeriod();
    // If the current period is missing, both of its dates are 0 and the test below refuses a real
    // date. Otherwise the first and the last day of the period are both accepted.
    read_or_clear(QZPERIOD, "KEY1");
    if (RPT.TrDate < QZP.StartDate || RPT.TrDate > QZP.EndDate) {
        rt::message("Transaction Date must be between " + date_text(QZP.StartDate) + " and " +
                        date_text(QZP.EndDate) + " for this period",
                    "Warning", rt::Icon::Hand);
        RPT.TrDate = OldTrDate;
        window().display();
        window().select(number_of(ui::kDate));
        return af::ResultStay;
    }
    OldTrDate = RPT.TrDate;
    // The rate period depends on the rate type of the payment type, so without a type there is
    // nothing to search yet; type_rule makes the search later.
    if (!TRTYPESTR.trimmed().empty()) search_rate_period(false);
    return af::ResultGoOn;
}

int PaymentForm::type_rule() {
    read_type();
    // The entity follows the type, so its description has to be read again as well.
    if (ClearEntity != 1) {
        RPT.EntityID = RPT1.EntityID;
        QZE.EntityID = RPT.EntityID;
        EntityDescription = QZENTITY.fetch("KEY1") ? QZE.Description.str() : std::string();
    }
    // The number can be typed only on an insert. A type numbered by hand makes it required, and
    // another type closes the field.
    if (request == suite::InsertRecord) {
        bool manual = rt::clip(RPT1.Numbering.view()) == "1";
        c(ui::kNumber).set_readonly(!manual);
        c(ui::kNumber).set_skip(!manual);
        c(ui::kNumber).set_required(manual);
    }
    if (RPT.TrDate != 0) search_rate_period(true);
    window().display();
    return af::ResultGoOn;
}

int PaymentForm::number_rule() {
    read_type();
    // Only a number typed by hand is tested for duplicates, and an empty one is left to ok_checks.
    if (rt::clip(RPT1.Numbering.view()) != "1" || RPT.TrNo.trimmed().empty()) return af::ResultGoOn;
    suite::SqlReply q;
    // The payment's own row is excluded by site and Sys, because the header is in the table from
    // the start of the insert and would otherwise be found as its own duplicate. The CASE returns
    // a row in both cases, with 1 for a duplicate.
    if (!q.send(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ? AND NOT (SiteID = ? AND "
            "Sys = ?)) THEN 1 ELSE 0 END",
            {text(RPT.TrNo.view()), text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return af::ResultGoOn;
    }
    q.next();
    if (DUM.LongResult != 1) return af::ResultGoOn;
    rt::message("Transaction No already exists.", "Warning", rt::Icon::Hand);
    RPT.TrNo = "";
    window().display();
    window().select(number_of(ui::kNumber));
    return af::ResultStay;
}

void PaymentForm::clear_rate_period() {
    RPT.XRPeriod = 0;
    XRDATE1_ = XRDATE2_ = 0;
    XRTYPE_ = "";
}

void PaymentForm::show_tax_period(bool shown) {
    for (const char* use : ui::kTaxDates) c(use).hide(!shown);
}

// Takes the first period of the type's rate type whose dates include the payment's date, both ends
// counted. If the payment was opened with period 7, that period is passed over; when no other
// fits, the not-found branch sets OldXRPeriod to 0, so that a later search can return 7 again.
void PaymentForm::search_rate_period(bool after_type) {
    read_type();
    QZX3.XRType = RPT1.XRType;
    QZX3.XRPeriod = 0;
    QZXRPERIOD.set("FK_QZXRPERIOD_REF_QZXRTYPE", 1);
    bool found = false;
    while (QZXRPERIOD.next()) {
        // The payment's own period is skipped: re-dating inside it asks again.
        if (QZX3.Date1 <= RPT.TrDate && RPT.TrDate <= QZX3.Date2 && QZX3.XRPeriod != OldXRPeriod) {
            found = true;
            break;
        }
    }
    // Without a period there is no rate, so the tax period is emptied too. The amount is closed
    // only when the search came from a choice of type, not from a new date.
    if (!found) {
        clear_rate_period();
        OldXRPeriod = 0;
        RPT.XRPeriodTax = 0;
        XRTAXDATE1_ = XRTAXDATE2_ = 0;
        XRTAXTYPE_ = "";
        rt::message("There is no appropriate Exchange Rate ID for this type.", "Warning",
                    rt::Icon::Information);
        c(ui::kOK).disable();
        if (after_type) c(ui::kTaxable).disable();
        window().display();
        return;
    }
    RPT.XRPeriod = QZX3.XRPeriod;
    XRDATE1_ = QZX3.Date1;
    XRDATE2_ = QZX3.Date2;
    XRTYPE_ = QZX3.XRType;
    if (!rate_of(RPT.XRPeriod, Glo::CCY2().str()))
        rt::message("Commercial Standard Rate for Exchange Rate Period = " + std::to_string(RPT.XRPeriod) +
                        " had not been set",
                    "Warning", rt::Icon::Information);
    // A missing currency rate is only reported here: the currency stays and the rate becomes 0,
    // which ok_checks refuses later. rate_rule is stricter and empties the currency.
    if (!RPT.CurrencyID.trimmed().empty()) {
        auto rate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
        CurrencyRate = rate.value_or(0);
        if (!rate)
            rt::message("Commercial Currency Rate for Exchange Rate Period = " +
                            std::to_string(RPT.XRPeriod) + " had not been set",
                        "Warning", rt::Icon::Information);
    }
    window().display();
}

int PaymentForm::rate_rule() {
    QZX3.XRPeriod = RPT.XRPeriod;
    // An unknown period opens the picker. A period picked there is posted to the rate field as
    // accepted, so it passes through this rule once more and gets its dates checked.
    if (!QZXRPERIOD.fetch("KEY1")) {
        clear_rate_period();
        window().display();
        if (lookup(ui::kRate, kRatePicker) != af::ResultGoOn) return af::ResultStay;
        return af::ResultGoOn;
    }
    // A period that does not include the payment's date is emptied rather than kept, and the
    // cursor returns to the field. The first and the last day of the period both count as inside.
    if (RPT.TrDate < QZX3.Date1 || RPT.TrDate > QZX3.Date2) {
        c(ui::kTaxable).disable();
        c(ui::kOK).disable();
        clear_rate_period();
        window().display();
        window().select(number_of(ui::kRate));
        return af::ResultStay;
    }
    c(ui::kTaxable).enable();
    c(ui::kOK).enable();
    XRDATE1_ = QZX3.Date1;
    XRDATE2_ = QZX3.Date2;
    XRTYPE_ = QZX3.XRType;
    if (!rate_of(RPT.XRPeriod, Glo::CCY2().str()))
        rt::message("Commercial Standard Rate for Exchange Rate Period = " + std::to_string(RPT.XRPeriod) +
                        " had not been set",
                    "Warning", rt::Icon::Information);
    if (!RPT.CurrencyID.trimmed().empty()) {
        auto rate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
        // The period is kept but the currency is emptied, since no home amount can be worked out
        // for it; ready in apply_locks then stays false until a currency is chosen.
        if (!rate) {
            CurrencyRate = 0;
            rt::message("Commercial Currency Rate for Exchange Rate Period = " +
                            std::to_string(RPT.XRPeriod) + " had not been set",
                        "Warning", rt::Icon::Information);
            RPT.CurrencyID = "";
            window().display();
            window().select(number_of(ui::kRate));
            return af::ResultStay;
        }
        CurrencyRate = *rate;
    }
    if (request == suite::ChangeRecord) c(ui::kTaxable).disable(RPT.XRPeriod != OldXRPeriod);
    window().display();
    return af::ResultGoOn;
}

int PaymentForm::tax_rate_rule() {
    if (RPT.TaxPmt != 1) {
        c(ui::kOK).enable();
        return af::ResultGoOn;
    }
    QZX3.XRPeriod = RPT.XRPeriodTax;
    // An unknown tax period is emptied without a message. The user may move on, but ok_checks
    // sends a separate tax payment without a tax period back to this field.
    if (!QZXRPERIOD.fetch("KEY1")) {
        RPT.XRPeriodTax = 0;
        XRTAXDATE1_ = XRTAXDATE2_ = 0;
        XRTAXTYPE_ = "";
        window().display();
        return af::ResultGoOn;
    }
    if (RPT.TrDate < QZX3.Date1 || RPT.TrDate > QZX3.Date2) {
        show_tax_period(false);
        XRTAXDATE1_ = XRTAXDATE2_ = 0;
        XRTAXTYPE_ = "";
        RPT.XRPeriodTax = 0;
        c(ui::kOK).disable();
        window().display();
        window().select(number_of(ui::kTaxRate));
        return af::ResultStay;
    }
    show_tax_period(true);
    XRTAXDATE1_ = QZX3.Date1;
    XRTAXDATE2_ = QZX3.Date2;
    XRTAXTYPE_ = QZX3.XRType;
    c(ui::kOK).enable();
    window().display();
    return af::ResultGoOn;
}

int PaymentForm::separate_tax_rule() {
    // Switching the flag on empties the taxable amount, which invoice_to_pay fills from the
    // allocations. Switching it off removes the tax period and the tax, so that the net amount
    // equals the taxable amount again.
    if (RPT.TaxPmt == 1) {
        c(ui::kTaxRate).enable();
        c(ui::kTaxRateLookup).enable();
        c(ui::kTaxRate).set_required(true);
        RPT.Taxable = 0;
    } else {
        c(ui::kTaxRate).disable();
        c(ui::kTaxRateLookup).disable();
        c(ui::kTaxRate).set_required(false);
        RPT.XRPeriodTax = 0;
        XRTAXDATE1_ = XRTAXDATE2_ = 0;
        XRTAXTYPE_ = "";
        RPT.Tax = 0;
        c(ui::kTax).disable();
    }
    recompute();
    window().display();
    return af::ResultGoOn;
}

int PaymentForm::customer_rule() {
    // A customer outside the login's group range gets one more chance: the first pass opens the
    // picker and the second checks what was picked. If that one is out of range too, the previous
    // customer is put back. A blocked customer is refused without a picker.
    for (int pass = 0; pass < 2; ++pass) {
        ARC7.CustID = RPT.CustID;
        if (RPT.CustID.trimmed().empty()) {
            // A field that was already empty can be left without the picker. When a customer has
            // just been erased, the picker opens once, and the emptied OldCustID lets the user
            // leave the field the next time.
            if (rt::clip(RPT.CustID.view()) == rt::clip(OldCustID.view())) return af::ResultGoOn;
            OldCustID = "";
            if (RUN(kCustomerPicker, suite::SelectRecord) != suite::RequestCompleted) {
                window().select(number_of(ui::kCustomer));
                return af::ResultStay;
            }
            RPT.CustID = ARC7.CustID;
        } else if (ARCUSTOMER.fetch_code("KEY1")) {
            RPT.CustID = ARC7.CustID;  // as stored, however it was typed
        } else {
            if (RUN(kCustomerPicker, suite::SelectRecord) != suite::RequestCompleted) {
                window().select(number_of(ui::kCustomer));
                return af::ResultStay;
            }
            RPT.CustID = ARC7.CustID;
        }
        if (ARC7.GroupA_ID < Glo::FromCustGroup() || ARC7.GroupA_ID > Glo::ToCustGroup()) {
            if (pass == 0 && RUN(kCustomerPicker, suite::SelectRecord) == suite::RequestCompleted) {
                RPT.CustID = ARC7.CustID;
                continue;  // the picked customer goes through the steps again
            }
            RPT.CustID = OldCustID;
        } else if (ARC7.BlockAR_ == 1) {
            RPT.CustID = OldCustID;
        } else {
            // An accepted customer brings its currency and sales representative, overwriting what
            // the payment had, and becomes the one a later refusal returns to.
            RPT.CurrencyID = ARC7.CurrencyID;
            RPT.SalesRepID = ARC7.SalesRepID;
            OldCustID = RPT.CustID;
        }
        break;
    }
    // A refused customer leaves the restored customer's currency and representative.
    if (rt::clip(RPT.CustID.view()) != rt::clip(ARC7.CustID.view()) || ARC7.BlockAR_ == 1) {
        ARC7.CustID = RPT.CustID;
        if (!RPT.CustID.trimmed().empty() && ARCUSTOMER.fetch("KEY1")) {
            RPT.CurrencyID = ARC7.CurrencyID;
            RPT.SalesRepID = ARC7.SalesRepID;
        }
    }
    RESET(1);
    // The currency was set by code and not by the user, so its acceptance is posted to make
    // currency_rule look up the new rate.
    if (!RPT.CurrencyID.trimmed().empty()) window().post(rt::event::Accepted, number_of(ui::kCurrency));
    window().select(number_of(ui::kCustomerLookup));
    return af::ResultGoOn;
}

int PaymentForm::currency_rule() {
    // Without a period there is no rate to look for; rate_rule or the period search checks the
    // currency once a period is set.
    if (RPT.XRPeriod == 0) return af::ResultGoOn;
    auto rate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
    if (rate) {
        CurrencyRate = *rate;
        recompute();
        return af::ResultGoOn;
    }
    CurrencyRate = 0;
    rt::message("Commercial currCurrency Rate for Exchange Rate Period = " + std::to_string(RPT.XRPeriod) +
                    " had not been set",
                "Warning", rt::Icon::Information);
    // A currency without a rate is not kept, because the home amount could not be worked out from
    // it.
    RPT.CurrencyID = "";
    window().display();
    window().select(number_of(ui::kCurrency));
    return af::ResultStay;
}

int PaymentForm::entity_rule() {
    if (rt::clip(RPT.EntityID.view()) != rt::clip(OldEntityID.view())) {
        // The entity is fixed once allocations exist. The check runs only when the entity really
        // changed, so accepting the same one again causes no query about them.
        if (allocated()) {
            RPT.EntityID = OldEntityID;
            rt::message("Cannot change entity. This transaction has allocation(s).", "Warning",
                        rt::Icon::Hand);
            // The list shows the entity kept, not the one chosen.
            entity_.RESETQUEUE(0);
            window().display();
            window().select(number_of(ui::kEntity));
            return af::ResultStay;
        }
        OldEntityID = RPT.EntityID;
    }
    QZE.EntityID = RPT.EntityID;
    EntityDescription = QZENTITY.fetch("KEY1") ? QZE.Description.str() : std::string();
    window().display();
    return af::ResultGoOn;
}

int PaymentForm::taxable_rule() {
    recompute();
    c(ui::kOK).enable();
    window().display();
    return af::ResultGoOn;
}

int PaymentForm::lookup(std::string_view entry, int number) {
    // Brings the typed text into the record first, so that the picker gets the value now on the
    // window as its key.
    UPDATE();
    switch (number) {
        case kRatePicker:
            QZX3.XRPeriod = RPT.XRPeriod;
            break;
        case kTaxRatePicker:
            QZX3.XRPeriod = RPT.XRPeriodTax;
            break;
        default:
            ARC7.CustID = RPT.CustID;
            break;
    }
    // Cancelling the picker leaves the record as it was and returns the cursor to the entry that
    // belongs to the button.
    if (RUN(number, suite::SelectRecord) != suite::RequestCompleted) {
        window().select(number_of(entry));
        return af::ResultStay;
    }
    switch (number) {
        case kRatePicker:
            RPT.XRPeriod = QZX3.XRPeriod;
            break;
        case kTaxRatePicker:
            RPT.XRPeriodTax = QZX3.XRPeriod;
            break;
        default:
            RPT.CustID = ARC7.CustID;
            break;
    }
    RESET(1);
    // The picked value is not checked here. Posting the entry as accepted runs its own rule, the
    // same as if the value had been typed.
    window().post(rt::event::Accepted, number_of(entry));
    return af::ResultGoOn;
}

// ---- Invoice to Pay and Approve ---------------------------------------------------------------

bool PaymentForm::write_header() {
    // The window's values must be in the record before it is written. After the update the row is
    // read back, so the form goes on with what the database holds.
    UPDATE();
    if (RPTRANSHDR.access().try_update() != af::Level::Benign) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return false;
    }
    RPTRANSHDR.fetch("PK");
    return true;
}

int PaymentForm::invoice_to_pay() {
    // The amount must be known before it is allocated, except where it results from the
    // allocations: for a separate tax payment and when the allocation total is copied.
    if (RPT.TaxPmt != 1 && Glo::ARCACopyAllocation() != 1 && RPT.Taxable.value().is_zero()) {
        window().select(number_of(ui::kTaxable));
        return af::ResultStay;
    }
    // The allocation list works on the stored payment, so the header is written before it opens
    // and read again after it closes.
    if (!write_header()) return af::ResultStay;
    TARPmtAllocation();
    RPTRANSHDR.fetch("PK");
    RESET(1);
    allocation_locks();
    auto total = payment::total_allocated(RPT.TrNo.view()).value_or(rt::Decimal());
    auto tax = payment::tax_share(RPT.TrNo.view()).value_or(rt::Decimal());
    // The total includes the tax. An allocated total of 110.00 with a tax share of 10.00 gives a
    // taxable amount of 100.00 and tax of 10.00, and recompute brings the net amount back to
    // 110.00.
    if (RPT.TaxPmt == 1) {
        RPT.Taxable = total - tax;
        RPT.Tax = tax;
    }
    if (RPT.TaxPmt == 1 || Glo::ARCACopyAllocation() == 1) {
        // With copying and no separate tax the whole total becomes the taxable amount, and the
        // header is written again to store it.
        if (Glo::ARCACopyAllocation() == 1 && RPT.TaxPmt != 1) RPT.Taxable = total;
        recompute();
        write_header();
    }
    recompute();
    window().display();
    return af::ResultGoOn;
}

int PaymentForm::approve() {
    UPDATE();
    if (RPT.Posted == 1) return af::ResultGoOn;
    // The direction is worked out again from the approver row at the moment of the click, because
    // the button's text was set when the row was highlighted.
    auto b = approval::form_button(RPT, approver_no_);
    bool unapprove = b.found && b.text == "Unapprove";
    if (unapprove) {
        if (auto r =
                approval::check_unapprove_order(RPT.SiteID.view(), RPT.Sys, mode_, approver_no_, group_no_)) {
            // A refusal can come without a message; the approval is stopped all the same.
            if (!r->message.empty()) approval::show(*r);
            return af::ResultStay;
        }
    } else {
        // Another user's save may have rebuilt the approver list since the row was highlighted.
        if (!approval::row_still_valid(RPT.SiteID.trimmed(), RPT.Sys, approver_no_, group_no_)) {
            approval::show(approval::list_changed());
            RPTRANSHDR.fetch("PK");
            refresh_approvers();
            RESET(1);
            return af::ResultStay;
        }
        if (auto r =
                approval::check_approve_order(RPT.SiteID.view(), RPT.Sys, mode_, approver_no_, group_no_)) {
            if (!r->message.empty()) approval::show(*r);
            return af::ResultStay;
        }
        // The current values have to be in the database before the approver row is marked, since
        // that step gets only the key of the payment and not the form's record.
        if (!write_header()) return af::ResultStay;
        // With the setting at 1 a payment must be fully allocated, except in the opening period.
        // With 0 that holds only once something is allocated: a net amount of 500 with nothing
        // allocated passes, with 300 allocated it is refused. Other values ask for no allocation.
        bool must =
            (Glo::ARMustAllocatePmt() == 1 && !opening_) || (Glo::ARMustAllocatePmt() == 0 && allocated());
        if (must) {
            auto total = payment::total_allocated(RPT.TrNo.view()).value_or(rt::Decimal());
            if (!payment::fully_allocated(RPT.NetAmt.value(), total)) {
                rt::message("Access denied !|Amount is not fully allocated.", "Warning", rt::Icon::Hand);
                return af::ResultStay;
            }
        }
        // A leading colon marks a provisional number, and a payment must have its final one before
        // it is approved.
        if (!RPT.TrNo.view().empty() && RPT.TrNo.view().front() == ':') {
            rt::message("Cannot approve document with malformed transaction number (:nnn...).", "Warning",
                        rt::Icon::Hand);
            return af::ResultStay;
        }
    }
    // Allocations made from the customer statement rest on the approved payment, so they have to
    // be deleted before the approval can be taken back.
    if (unapprove && RPT.Approved == 1 && payment::has_allocations_from(RPT.TrNo.view(), 1).value_or(false)) {
        rt::message(
            "Cannot unapprove because this transaction has been allocated from customer statement.|Please "
            "delete the allocation(s) first.",
            "Warning", rt::Icon::Hand);
        return af::ResultStay;
    }
    if (!b.found) {
        c(ui::kApprove).disable();
        return af::ResultStay;
    }
    auto written = unapprove
                       ? approval::unapprove_row(RPT.SiteID.view(), RPT.Sys, approver_no_, RPT.TrNo.view())
                       : approval::approve_row(RPT.SiteID.view(), RPT.Sys, approver_no_, false);
    approval::show_failure(written);
    // RPA holds the approver row after the write, so the label follows what was stored and also
    // stays right when the write failed.
    c(ui::kApprove).set_text(RPA.Approved == 1 ? "Unapprove" : "Approve");
    // The header's flag is the database's, from the approver rows.
    RPTRANSHDR.fetch("PK");
    if (RPT.Approved == 1) {
        c(ui::kApprovalTab).set_text("Approve");
        state_locks();
    } else {
        c(ui::kEntity).disable(ClearEntity != 1);
        c(ui::kApprovalTab).set_text("Approval");
        // Taking back an approval opens these fields first, and allocation_locks then closes the
        // ones that allocations govern. In the reverse order an allocated payment would be left
        // with its amount open.
        for (const char* use : {ui::kTaxable, ui::kDate, ui::kCustomerLookup, ui::kSeparateTax})
            c(use).enable();
        allocation_locks();
    }
    refresh_approvers();
    RESET(1);
    return af::ResultGoOn;
}

// ---- OK and completion ------------------------------------------------------------------------

Check PaymentForm::ok_checks() {
    if (RPT.TrDate == 0) return Check::back_to(ui::kDate);
    if (TRTYPESTR.trimmed().empty()) return Check::back_to(ui::kType);
    if (request == suite::InsertRecord && read_type() && rt::clip(RPT1.Numbering.view()) == "1") {
        // For a type numbered by hand the provisional number cannot be kept, so it is removed and
        // the empty field then sends the user back to type one.
        if (!RPT.TrNo.view().empty() && RPT.TrNo.view().front() == ':') {
            RPT.TrNo = "";
            window().display();
        }
        if (RPT.TrNo.trimmed().empty()) return Check::back_to(ui::kNumber);
    }
    if (RPT.XRPeriod == 0) return Check::back_to(ui::kRate);
    if (RPT.TaxPmt == 1) {
        if (RPT.XRPeriodTax == 0) return Check::back_to(ui::kTaxRate);
        // The tax of a separate tax payment comes from its allocations, so a zero here means that
        // no tax has been allocated yet.
        if (RPT.Tax.value().is_zero()) return Check::back_to(ui::kTax);
    }
    if (RPT.CustID.trimmed().empty()) return Check::back_to(ui::kCustomer);
    if (RPT.CurrencyID.trimmed().empty()) return Check::back_to(ui::kCurrency);
    if (RPT.Taxable.value().is_zero()) return Check::back_to(ui::kTaxable);
    // Without a rate the home amount would be 0 and pick the wrong approvers.
    auto rate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
    CurrencyRate = rate.value_or(0);
    if (CurrencyRate == 0)
        return Check::refuse("Commercial Currency Rate for Exchange Rate Period = " +
                                 std::to_string(RPT.XRPeriod) + " had not been set",
                             "Warning", ui::kCurrency, rt::Icon::Information);
    return Check::ok();
}

Check PaymentForm::before_save() {
    // HomeAmount must be current before build_list, which selects the approvers by it.
    recompute();
    // An approved payment keeps the approver rows it was approved with; the list is built only
    // while the payment is open.
    if (RPT.Approved != 1) {
        std::string error;
        if (!approval::build_list(RPT.SiteID.view(), RPT.Sys, RPT.TrType.view(), HomeAmount, &error))
            return Check::refuse(error, "File Error", {}, rt::Icon::Hand);
        // The database keeps the header's approval flag with the rows it built:
        // the stored row is read again under the form's values.
        auto edits = RPTRANSHDR.access().save_buffer();
        if (RPTRANSHDR.fetch("PK")) {
            // Fetching overwrites the form's values with the stored row. Only the approval flag is
            // taken from it; the saved buffer then brings back the user's entries, and the flag is
            // laid over them.
            rt::SHORT approved = RPT.Approved;
            RPTRANSHDR.access().restore_buffer(edits);
            RPT.Approved = approved;
        }
    }
    if (read_type() && RPT1.System_ == 0 && opening_) RPT.Changed_by = Glo::CurrentLogin().get();
    return Check::ok();
}

int PaymentForm::TAKECOMPLETED() {
    auto& conn = af::connection();
    // The write of the header, the approver rows built just before it and the final number belong
    // to one transaction, so a failure in one of them leaves none of the others behind.
    db::Transaction t(conn);
    int r = FormProcedure::TAKECOMPLETED();
    // A completion that did not go through is undone here, and the base class's result decides
    // what the window does next.
    if (r != af::ResultGoOn) {
        t.rollback();
        return r;
    }
    if (request == suite::InsertRecord) {
        // For a type numbered by hand the typed number is kept; for another type this asks for an
        // automatic one. A failure undoes the write and keeps the form open.
        bool automatic = read_type() && rt::clip(RPT1.Numbering.view()) != "1";
        if (!complete_document_number(stored_trno_, automatic)) {
            t.rollback();
            return af::ResultStay;
        }
    }
    t.commit();
    completed_ = true;
    // Read again after the commit, so that the caller finds the stored row in the buffer with its
    // final number.
    RPTRANSHDR.fetch("PK");
    return r;
}

}  // namespace

// The flag matters only when the request is a change: with 1 the payment is shown and OK just
// closes the form.
void fARPayment(rt::SHORT read_only) {
    PaymentForm form(read_only);
    form.run();
}

}  // namespace debko
