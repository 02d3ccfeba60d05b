// fSales.cpp: the update form of one opening-balance AR invoice (RPTRANSHDR,
// TransCode 3, typed totals, no lines). Opened by TSales for insert, change,
// delete and view. Writes the header, its approver list and, on a new invoice
// of an automatically numbered type, its number as OK saves it.
#include "appframe/abandon.h"
#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/classification.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "debko/invoice/opening.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace ui = opening_ui;
using suite::Check;
using suite::without;

// The names passed to without() repeat entries of the bar-separated list, so a renamed right has
// to change in both places. A missing Schedule or Entity ID right hides its controls, while a
// missing ExtraField right leaves the group visible but disabled. The entity's prompt and
// description are hidden with the field, or they would stay behind as loose text.
const suite::RightsList kRights{
    "fSales",
    "Access|Schedule|ExtraField|Entity ID||||||||||||||||||||||||||||",
    {without("Schedule").hide(ui::kSchedule), without("ExtraField").disable(ui::kExtraGroup),
     without("Entity ID").hide(ui::kEntity).hide("?RPT:ENTITYID:Prompt").hide("?QZE:DESCRIPTION")}};

// Ids that tie a picker registered in the constructor to the lookup() calls in declare_rules.
// kExtraPicker1 is 5 and must stay last: the four extra fields use kExtraPicker1 + n, that is 5 to
// 8, so a picker added after it would share the number 6.
enum Picker { kRatePicker = 1, kCustomerPicker, kSalesRepPicker, kTaxRatePicker, kExtraPicker1 };

// Turns a fixed-width record field into a query parameter, clipped first so that the field's
// padding does not become part of the compared value.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

db::Connection& conn() {
    return af::connection();
}

// Builds the whole layout as data. Controls are known by their use names, and the rights, rules
// and enable states elsewhere refer to the same names, so renaming a control here means changing
// it there too.
rt::WindowDef build_window() {
    using namespace rt;
    // The extra-field controls are collected first because the Extra Fields tab below takes them
    // as one finished list.
    std::vector<ControlDef> extra;
    for (int n = 0; n < 4; ++n) {
        // Use names count from 1 while the arrays count from 0: n = 0 gives ?QZS:HDR1NAME beside
        // kExtra[0], n = 3 gives ?QZS:HDR4NAME beside kExtra[3]. extra_field_states() builds the
        // same names when it hides them.
        std::string k = std::to_string(n + 1);
        extra.push_back(string("?QZS:HDR" + k + "NAME", "@s25"));
        extra.push_back(entry(ui::kExtra[n], "@s80"));
        extra.push_back(button(ui::kExtraLookup[n], "..."));
    }
    // The fifth extra field is a number and the sixth a date. Neither has a lookup button, which
    // is why they stand outside the loop.
    extra.push_back(string("?QZS:HDR5NAME", "@s25"));
    extra.push_back(entry(ui::kNumeric, "@n-21.4"));
    extra.push_back(string("?QZS:HDRDATE1", "@s25"));
    extra.push_back(entry(ui::kDate1, "@D6-"));
    WindowDef w;
    w.label = "P1$FORMWINDOW";
    w.caption = "Opening Balance AR Invoice";
    w.controls = {
        sheet(
            "?SHEET1",
            {tab("General",
                 {prompt("Date:"),
                  entry(ui::kDate, "@d6-"),
                  prompt("Type"),
                  drop_list(ui::kType, "160L(2)|M~Description~@s40@"),
                  prompt("No:"),
                  entry(ui::kNumber, "@s15"),
                  prompt("Rate ID:"),
                  entry(ui::kRate, "@n-14"),
                  button(ui::kRateLookup, "..."),
                  string("?QZX3:DATE1", "@d6-"),
                  label(" to "),
                  string("?QZX3:DATE2", "@d6-"),
                  string("?QZX3:XRTYPE", "@s5"),
                  prompt("Manual Ref:"),
                  entry(ui::kManualRef, "@s25"),
                  prompt("Manual Ref2:"),
                  entry(ui::kManualRef2, "@s25"),
                  prompt("Term:"),
                  entry(ui::kTerm, "@n-7"),
                  label("Days"),
                  group("?GROUP1", "",
                        {prompt("Customer ID:"), entry(ui::kCustomer, "@s10"),
                         button(ui::kCustomerLookup, "..."), string("?ARC7:CUSTNAME", "@s50"),
                         string("?ARC7:ADDRESS", "@s200"), string("?ARC7:CITY", "@s25"),
                         string("?ARC7:PHONES", "@s25")}),
                  prompt("Currency ID:"),
                  drop_list(ui::kCurrency, "20L(2)|M~Currency ID~@s3@"),
                  prompt("Sales Rep ID:"),
                  entry(ui::kSalesRep, "@s10"),
                  button(ui::kSalesRepLookup, "..."),
                  string("?ARS5:NAME_", "@s25")},
                 "?TAB:1"),
             tab("Tax",
                 {prompt("Tax Calculation:"),
                  drop_list(ui::kTaxCalc, "", "Exclude|#E|Include|#I|No-tax calculation|#N"),
                  prompt("Tax Invoice No:"), entry(ui::kTaxNo, "@s25"), prompt("Tax Invoice Date:"),
                  entry(ui::kTaxDate, "@d6-"), prompt("Tax Rate ID:"), entry(ui::kTaxRate, "@n-14"),
                  button(ui::kTaxRateLookup, "..."), prompt("Tax Submit Date:"),
                  entry(ui::kTaxSubmit, "@d6-"), prompt("Tax Deduction Slip:"), entry(ui::kSlip, "@s25"),
                  prompt("Deduction Slip Date:"), entry(ui::kSlipDate, "@d6-"),
                  check("?RPT:TAXPMT", "Separate Tax Receivable")},
                 "?TAB:2"),
             tab("Remarks",
                 {prompt("Note:"), entry(ui::kNote, "@s255"), prompt("Entry DATE:"),
                  string("?RPT:ENTRYTIME_DATE", "@d17"), prompt("Entry TIME:"),
                  string("?RPT:ENTRYTIME_TIME", "@t7"), prompt("Added_by:"), string("?RPT:ADDED_BY", "@s12"),
                  prompt("Changed_by:"), string("?RPT:CHANGED_BY", "@s12")},
                 "?TAB:4"),
             tab("Extra Fields", {group(ui::kExtraGroup, "", extra)}, ui::kExtraTab),
             tab("Approval",
                 {list(ui::kApprovers,
                       "20L(2)I|M~A~@n3@40R(2)|M~Group No~@n-7@60L(2)|M~Approver ID~@s12@"
                       "40R(2)|M~Approver No~@n-7@50L(2)|M~Approved Date~@d6-@")
                      .rows(5),
                  group(
                      ui::kApprovalGroup, " Approval Characteristics ",
                      {string("?STRING13", "@s60"), string("?STRING10", "@s40"), string("?STRING12", "@s40")})
                      .hidden(),
                  button(ui::kApprove, "Approve")},
                 ui::kApprovalTab)}),
        prompt("Entity ID:", "?RPT:ENTITYID:Prompt"),
        drop_list(ui::kEntity, "40L(2)|M~Entity ID~@s10@"),
        string("?QZE:DESCRIPTION", "@s50"),
        prompt("Taxable:"),
        entry(ui::kTaxable, "@n-25.4"),
        string("?RPT:CURRENCYID:2", "@s3"),
        prompt("Tax Amount:"),
        entry(ui::kTax, "@n-25.4"),
        prompt("Net Amount:"),
        entry(ui::kNet, "@n-25.4").disabled(),
        button(ui::kSchedule, "Payment Schedule"),
        button(ui::kOK, "OK"),
        button("?CANCEL", "Cancel"),
    };
    return w;
}

// Must stay above kForm, which keeps its address. Both are constants of the file, so the
// definition outlives each form opened on it.
const rt::WindowDef kWindow = build_window();

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &RPTRANSHDR,
    .tables = {&ARCUSTTOPID,     &ARCUSTOMERGROUPA, &ARSALESREP,       &CATRHDR,       &DUMMYTOTALS,
               &GLCOSTCENTER,    &QZAPPROVALSET,    &QZAPPROVALSETDTL, &QZCURRENCY,    &QZENTITY,
               &QZHEADER1,       &QZHEADER2,        &QZHEADER3,        &QZHEADER4,     &QZPERIOD,
               &QZSETUP,         &QZTAXTYPE,        &QZXRPERIOD,       &QZXRPERIODTAX, &QZXRATE,
               &RPPMTALLOCATION, &RPPMTSCH,         &RPTRHDRAPPROVAL,  &RPTRTYPEUSERS, &RPTRTYPE,
               &ARCUSTOMER},
    .cancel = "?CANCEL",
    .history_key = 734,
    .history =
        {ui::kDate,       ui::kNumber,       ui::kRate,     ui::kManualRef,        ui::kManualRef2,
         ui::kTerm,       ui::kCustomer,     ui::kCurrency, ui::kSalesRep,         ui::kTaxCalc,
         ui::kTaxNo,      ui::kTaxDate,      ui::kTaxRate,  ui::kTaxSubmit,        ui::kSlip,
         ui::kSlipDate,   "?RPT:TAXPMT",     ui::kNote,     "?RPT:ENTRYTIME_DATE", "?RPT:ENTRYTIME_TIME",
         "?RPT:ADDED_BY", "?RPT:CHANGED_BY", ui::kExtra[0], ui::kExtra[1],         ui::kExtra[2],
         ui::kExtra[3],   ui::kNumeric,      ui::kDate1,    ui::kEntity,           ui::kTaxable,
         ui::kTax,        ui::kNet},
    .first_field = ui::kDate,
    .rights = &kRights};

}  // namespace

// The base call comes first because it fills the queue row that the icon belongs to. Column 1 is
// the one fed from RPA:Approved in declare_lists(). An unapproved row gets an explicit empty icon.
void OpeningApprovers::UPDATEQUEUE() {
    VXMSQL1::UPDATEQUEUE();
    set_icon(1, RPA.Approved != 0 ? "~yes3.ico" : "");
}

// Wires the form before it opens: screen bindings, names for filter texts, lists, field rules,
// pickers, then the hooks. No invoice is read here; values that depend on the record or the
// configuration are set later, in prime() and opened().
OpeningForm::OpeningForm() : FormProcedure(kForm, "fSales") {
    // Texts shown when the invoice has no approval mode of its own; opened() replaces them if
    // read_mode() finds one.
    approval_description = "Approval Description";
    approval_order = "Sequential";
    approval_partial = "Partial";
    rt::Window& w = window();
    // The type list displays the description held in TrTypeStr, not the code in RPT.TrType. The
    // two must therefore be set or blanked together, as opened() does.
    w.bind(ui::kType, &TrTypeStr);
    w.bind("?RPT:ENTRYTIME_DATE", &RPT.EntryTime.date);
    w.bind("?RPT:ENTRYTIME_TIME", &RPT.EntryTime.time);
    w.bind("?RPT:CURRENCYID:2", &RPT.CurrencyID);
    w.bind("?STRING13", &approval_description);
    w.bind("?STRING10", &approval_order);
    w.bind("?STRING12", &approval_partial);
    // The type filter set in opened() is a text that mentions Glo:CurrentLogin, Glo:CurrentSiteID,
    // Glo:Entity1, Glo:Entity2 and Loc:ClearEntity, so these names have to be bound before that
    // filter is used.
    rt::NameTable& names = w.names();
    names.bind("Glo:CurrentLogin", Glo::CurrentLogin().binding());
    names.bind("Glo:CurrentSiteID", Glo::CurrentSiteID().binding());
    names.bind("Glo:Entity1", Glo::Entity1().binding());
    names.bind("Glo:Entity2", Glo::Entity2().binding());
    names.bind("Glo:CurrentEntityID", Glo::CurrentEntityID().binding());
    // Bound by address: ClearEntity gets its configured value in opened(), after this line has
    // run.
    names.bind("Loc:ClearEntity", &ClearEntity);
    declare_lists();
    declare_rules();
    picker(kRatePicker, [] { SelectXPeriod(); });
    picker(kCustomerPicker, [] { SelectARCustomer(); });
    picker(kSalesRepPicker, [] { SelectARSalesRep(); });
    picker(kTaxRatePicker, [] { SelectARRPXRPeriodTax(); });
    // The four extra pickers are registered in field order, so that kExtraPicker1 + n opens the
    // picker for kExtra[n].
    picker(kExtraPicker1, [] { TQZHeader1_AR(); });
    picker(kExtraPicker1 + 1, [] { TQZHeader2_AR(); });
    picker(kExtraPicker1 + 2, [] { TQZHeader3_AR(); });
    picker(kExtraPicker1 + 3, [] { TQZHeader4_AR(); });
    on_prime([this] { prime(); });
    on_request([this] { return refuse_delete(); });
    on_open([this](FormProcedure&) { opened(); });
    on_ok([this] { return ok_checks(); });
    // In the save's transaction, the number too: a type that gives no number
    // refuses before anything is written, and a write the database refuses
    // gives the number back.
    before_write([this] { return number_new_invoice(); });
    // A new invoice abandoned takes its approver rows with it.
    af::remove_with_abandoned(*this, [] {
        // With Sys still 0 there is no invoice key to match approver rows on, so nothing is
        // deleted. Otherwise both SiteID and Sys are needed to name the invoice.
        if (RPT.Sys == 0) return;
        conn().execute("DELETE FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = ? AND Sys = ?",
                       {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
    });
}

OpeningForm::~OpeningForm() = default;

void OpeningForm::declare_lists() {
    // The list runs over the rows that grant types to users and joins the type itself. That is
    // what lets the filter in opened() test the login on one table and the type's TransCode, site
    // and entity on the other.
    type_.INIT(number_of(ui::kType), RPTRTYPEUSERS);
    type_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
    type_.SETORDER("PK");
    type_.ADDFIELD("RPT1:Description");
    // One pick updates two places: the code goes to the record to be saved, the description to the
    // text on screen. ok_checks() tests that text to see whether a type was chosen.
    type_.ADDUPDATEFIELD("RPU:TrType", &RPT.TrType);
    type_.ADDUPDATEFIELD("RPT1:Description", &TrTypeStr);
    ADDITEM(type_);
    currency_.INIT(number_of(ui::kCurrency), QZCURRENCY);
    currency_.SETORDER("KEY1");
    currency_.ADDFIELD("QZC:CurrencyID");
    currency_.ADDUPDATEFIELD("QZC:CurrencyID", &RPT.CurrencyID);
    ADDITEM(currency_);
    entity_.INIT(number_of(ui::kEntity), QZENTITY);
    entity_.SETORDER("KEY1");
    entity_.ADDFIELD("QZE:EntityID");
    entity_.ADDUPDATEFIELD("QZE:EntityID", &RPT.EntityID);
    ADDITEM(entity_);

    approvers_.INIT("SQL12", "fSales");
    approvers_.SETVIEW(RPTRHDRAPPROVAL);
    approvers_.SETLIST(number_of(ui::kApprovers));
    // Columns 1 to 5 must follow the order of the five columns in the kApprovers list format.
    approvers_.ADDQUEUEFIELD(1, "RPA:Approved");
    approvers_.ADDQUEUEFIELD(2, "RPA:GroupNo");
    approvers_.ADDQUEUEFIELD(3, "RPA:ApproverID");
    approvers_.ADDQUEUEFIELD(4, "RPA:ApproverNo");
    approvers_.ADDQUEUEFIELD(5, "RPA:ApprovedDate");
    // Column 0 marks a field that has no place in the list format. SiteID and Sys are carried this
    // way because opened() asks the list for their SQL names to confine it to this invoice.
    approvers_.ADDQUEUEFIELD(0, "RPA:SiteID");
    approvers_.ADDQUEUEFIELD(0, "RPA:Sys");
    approvers_.SAVEBROWSEFORMAT(0);
    ADDITEM(approvers_);
}

// Attaches the field rules and button actions to their controls. What differs between them is
// whether they also run in the pass that accepts all fields at once, so choose that deliberately
// for a new rule.
void OpeningForm::declare_rules() {
    using af::InPass;
    using af::Phase;
    // Unless InPass::Yes is given, a rule is left out of the accept-all pass and runs just when
    // its own field is accepted.
    auto rule = [this](std::string_view use, int (OpeningForm::*fn)(), InPass pass = InPass::No) {
        add_rule(
            number_of(use), Phase::After, [this, fn] { return (this->*fn)(); }, pass);
    };
    // A button does nothing during the accept-all pass. Without this test, accepting the whole
    // form could open a lookup window or trigger the approval.
    auto button = [this](std::string_view use, std::function<int()> fn) {
        add_rule(number_of(use), Phase::After,
                 [this, fn] { return in_accept_all() ? int(af::ResultGoOn) : fn(); });
    };
    rule(ui::kDate, &OpeningForm::date_rule);
    rule(ui::kType, &OpeningForm::type_rule);
    rule(ui::kRate, &OpeningForm::rate_rule, InPass::Yes);
    rule(ui::kCustomer, &OpeningForm::customer_rule, InPass::Yes);
    rule(ui::kCurrency, &OpeningForm::currency_rule);
    rule(ui::kSalesRep, &OpeningForm::salesrep_rule, InPass::Yes);
    rule(ui::kTaxCalc, &OpeningForm::taxcalc_rule, InPass::Yes);
    rule(ui::kTaxDate, &OpeningForm::taxdate_rule);
    rule(ui::kTaxRate, &OpeningForm::taxrate_rule, InPass::Yes);
    rule(ui::kEntity, &OpeningForm::entity_rule);
    rule(ui::kTaxable, &OpeningForm::taxable_rule);
    rule(ui::kTax, &OpeningForm::tax_rule, InPass::Yes);
    // n is captured by value, since the rule runs long after the loop has ended.
    for (int n = 0; n < 4; ++n)
        add_rule(
            number_of(ui::kExtra[n]), Phase::After, [this, n] { return extra_rule(n); }, InPass::Yes);
    button(ui::kRateLookup, [this] { return lookup(ui::kRate, kRatePicker); });
    button(ui::kCustomerLookup, [this] { return lookup(ui::kCustomer, kCustomerPicker); });
    button(ui::kSalesRepLookup, [this] { return lookup(ui::kSalesRep, kSalesRepPicker); });
    button(ui::kTaxRateLookup, [this] { return lookup(ui::kTaxRate, kTaxRatePicker); });
    for (int n = 0; n < 4; ++n)
        button(ui::kExtraLookup[n], [this, n] { return lookup(ui::kExtra[n], kExtraPicker1 + n); });
    // UPDATE() comes before the schedule window opens and RESET() after it closes, which re-reads
    // the customer, sales rep, type and approver list shown on this form.
    button(ui::kSchedule, [this] {
        UPDATE();
        TARPmtSch();
        RESET();
        return int(af::ResultGoOn);
    });
    button(ui::kApprove, [this] { return approve_pressed(); });
    add_rule(number_of(ui::kApprovers), Phase::After, [this] {
        approver_selected();
        return int(af::ResultGoOn);
    });
}

// ---- opening --------------------------------------------------------------------------------------

void OpeningForm::prime() {
    // Starting values of a new invoice. The zero in remembered_date, together with today's date in
    // TrDate, is what makes OPEN() post the date for checking; setting it here would skip that
    // check.
    remembered_customer = "";
    remembered_date = 0;
    RPT.TrDate = rt::today();
    RPT.SiteID = Glo::CurrentSiteID().get();
    RPT.PeriodID = Glo::CurrentPeriod();
    RPT.Added_by = Glo::CurrentLogin().get();
    // Has to agree with the types this form offers: opened() accepts a default type with TransCode
    // 3 and filters the type list on the same value.
    RPT.TransCode = 3;
    RPT.TaxCalc = "E";
    RPT.EntityID = Glo::CurrentEntityID().get();
    // Just a proposal. opened() blanks it if the type is missing, of another kind, a system type
    // or not granted to this login.
    RPT.TrType = Glo::DefaultJournalType().get();
    RPT.EntryTime.date = rt::today();
    RPT.EntryTime.time = rt::clock_time();
}

// Tests for exactly 1, whereas is_void() below takes whatever is not zero as void.
bool OpeningForm::approved() const {
    return RPT.Approved == 1;
}

bool OpeningForm::is_void() const {
    return RPT.Void_ != 0;
}

// Loads the invoice's type into RPT1, where the callers then read Numbering, Description and
// EntityID. It does no clearing of its own when the type is not found, so test the result before
// relying on those fields.
bool OpeningForm::read_type() {
    RPT1.TrType = RPT.TrType;
    return RPTRTYPE.fetch("PK");
}

// A type numbered by hand takes its number here; any other is numbered after the write.
void OpeningForm::type_number_state() {
    // With Numbering "1" the number field can be edited and is a tab stop; with another value it
    // is read-only and skipped. The field is not marked as required even when typed by hand:
    // ok_checks() catches the blank number.
    bool manual = rt::clip(RPT1.Numbering.view()) == "1";
    rt::Control& no = c(ui::kNumber);
    no.set_readonly(!manual);
    no.set_skip(!manual);
    no.set_required(false);
}

// When the entity is not found, the record is cleared so that no description of an earlier entity
// stays on screen, and the id is put back because clearing wiped it too.
void OpeningForm::read_entity() {
    QZE.EntityID = RPT.EntityID;
    if (!QZENTITY.fetch("KEY1")) {
        QZENTITY.clear();
        QZE.EntityID = RPT.EntityID;
    }
}

Check OpeningForm::refuse_delete() {
    // The hook is called for other requests as well; those pass without touching the database.
    if (request != suite::DeleteRecord) return Check::ok();
    rt::Value site = text(RPT.SiteID.view()), sys = rt::Value::from_int(RPT.Sys);
    // Neither an approval given nor a posting may lose its invoice.
    bool given =
        conn()
            .query_value("SELECT 1 FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = ? AND Sys = ? AND Approved = 1",
                         {site, sys})
            .has_value();
    // The approver rows count on their own: with one row at Approved = 1, the delete is refused
    // even while the header's Approved is still 0. Posting blocks it whether or not there is an
    // approval.
    if (approved() || RPT.Posted != 0 || given)
        return Check::refuse("Cannot delete Approved record", "Warning", {}, rt::Icon::Hand);
    // No allocation may point at a deleted invoice, whichever schedule row it pays.
    if (conn().query_value(
            "SELECT 1 FROM DBA.RPPMTSCH s JOIN DBA.RPPMTALLOCATION p ON p.SchSiteID = s.SiteID "
            "AND p.SchSys = s.Sys AND p.SchNo_ = s.No_ WHERE s.SiteID = ? AND s.Sys = ?",
            {site, sys}))
        return Check::refuse("Cannot delete Schedule record", "Warning", {}, rt::Icon::Hand);
    return Check::ok();
}

void OpeningForm::extra_field_states() {
    // The captions come from the setup record with ID 1. If it cannot be read, setup is false and
    // the tab and its controls are hidden, whatever the QZS fields hold.
    QZS.ID = 1;
    bool setup = QZSETUP.fetch("KEY1");
    auto named = [](std::string_view v) { return !rt::clip(v).empty(); };
    // One caption is enough to show the tab. A caption of blanks counts as none.
    bool any =
        setup && (named(QZS.Hdr1Name.view()) || named(QZS.Hdr2Name.view()) || named(QZS.Hdr3Name.view()) ||
                  named(QZS.Hdr4Name.view()) || named(QZS.Hdr5Name.view()) || named(QZS.HdrDate1.view()));
    c(ui::kExtraTab).hide(!any);
    const std::string_view names[] = {QZS.Hdr1Name.view(), QZS.Hdr2Name.view(), QZS.Hdr3Name.view(),
                                      QZS.Hdr4Name.view()};
    const rt::SHORT flags[] = {QZS.Hdr1Lookup, QZS.Hdr2Lookup, QZS.Hdr3Lookup, QZS.Hdr4Lookup};
    for (int n = 0; n < 4; ++n) {
        bool shown = setup && named(names[n]);
        std::string k = std::to_string(n + 1);
        c("?QZS:HDR" + k + "NAME").hide(!shown);
        c(ui::kExtra[n]).hide(!shown);
        // The button needs both a caption and a lookup flag of 1. With Hdr2Name blank and
        // Hdr2Lookup 1, for example, the field and its button both stay hidden.
        c(ui::kExtraLookup[n]).hide(!(shown && flags[n] == 1));
    }
    bool numeric = setup && named(QZS.Hdr5Name.view());
    c("?QZS:HDR5NAME").hide(!numeric);
    c(ui::kNumeric).hide(!numeric);
    bool date = setup && named(QZS.HdrDate1.view());
    c("?QZS:HDRDATE1").hide(!date);
    c(ui::kDate1).hide(!date);
}

// The header fields an approved or void invoice keeps as they are.
void OpeningForm::lock_header_fields(bool lock) {
    for (const char* use :
         {ui::kDate, ui::kCustomer, ui::kCustomerLookup, ui::kTerm, ui::kTaxCalc, ui::kManualRef,
          ui::kManualRef2, ui::kRate, ui::kRateLookup, ui::kTaxRate, ui::kTaxRateLookup, ui::kTaxNo,
          ui::kTaxDate, ui::kTaxSubmit, ui::kSlip, ui::kSlipDate, ui::kCurrency, ui::kNote, ui::kSalesRep})
        c(use).disable(lock);
    if (lock) {
        c(ui::kTaxable).disable();
        c(ui::kTax).disable();
        c(ui::kEntity).disable();
        c(ui::kSalesRepLookup).disable(false);
    } else {
        // The loop above has just enabled the tax fields whatever the calculation, so the state
        // that belongs to TaxCalc must be applied after it; for N, tax_fields() is called with
        // false. The entity opens again just where ClearEntity is 1.
        ApplyTaxCalc();
        tax_fields(rt::clip(RPT.TaxCalc.view()) != "N");
        c(ui::kEntity).disable(ClearEntity != 1);
    }
}

// Brings the controls in line with the request and the stored state. The order matters: settings
// first, then the new or existing branch, then the lock for approved or void invoices, which has
// to come after the branch because that one enables Taxable and Tax.
void OpeningForm::opened() {
    ClearEntity =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
    get_tax_date =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_GetTaxDateFrInv", "G", "G", "1")));
    extra_field_states();
    if (request == suite::InsertRecord) {
        // The default type has to pass the same kind of tests as the list: it exists, has
        // TransCode 3, is not a system type and is granted to this login. read_type() stands first
        // since the next tests read RPT1.
        bool usable = read_type() && RPT1.TransCode == 3 && RPT1.System_ != 1 &&
                      conn().query_value("SELECT 1 FROM DBA.RPTRTYPEUSERS WHERE TrType = ? AND LoginID = ?",
                                         {text(RPT.TrType.view()), text(Glo::CurrentLogin().str())});
        if (usable) {
            // With ClearEntity 1 the invoice takes the current entity whatever the type says.
            // Otherwise the type's own entity wins, and the current one fills in when the type has
            // none: a type of entity B gives B, a type with a blank entity gives the current
            // entity.
            if (ClearEntity == 1)
                RPT.EntityID = Glo::CurrentEntityID().get();
            else
                RPT.EntityID = rt::clip(RPT1.EntityID.view()).empty() ? Glo::CurrentEntityID().get().str()
                                                                      : RPT1.EntityID.str();
            TrTypeStr = RPT1.Description.view();
            type_number_state();
        } else {
            // Code and description are blanked together, so ok_checks() sends the user to the type
            // field until one is picked.
            RPT.TrType = "";
            TrTypeStr = "";
        }
        // A new invoice starts with the rates, approval, schedule and OK disabled. The rate step
        // further down does not enable them for an insert.
        for (const char* use : {ui::kRate, ui::kRateLookup, ui::kTaxRate, ui::kTaxRateLookup, ui::kApprove,
                                ui::kSchedule, ui::kOK})
            c(use).disable();
        c(ui::kTaxRate).set_required(true);
    } else {
        if (rt::clip(RPT.TaxCalc.view()) != "I" && rt::clip(RPT.TaxCalc.view()) != "E") {
            c(ui::kTaxable).disable(false);
            c(ui::kTax).disable();
            tax_fields(false);
        } else {
            c(ui::kTaxable).disable(false);
            c(ui::kTax).disable(false);
        }
        c(ui::kApprovalGroup).hide(false);
        // Taken from the stored record, so that its customer and date count as already known. A
        // remembered date that is not zero also keeps OPEN() from posting the date field.
        remembered_customer = RPT.CustID;
        remembered_date = RPT.TrDate;
        if (read_type()) TrTypeStr = RPT1.Description.view();
        // Viewing or deleting leaves the last changer's name as it was.
        if (request == suite::ChangeRecord) RPT.Changed_by = Glo::CurrentLogin().get();
        c(ui::kNumber).disable();
        c(ui::kType).disable();
        approval::Mode mode = approval::read_mode(RPT.SiteID.view(), RPT.Sys);
        // A pk of 0 means no mode was found; the members and the texts from the constructor then
        // stay as they are.
        if (mode.pk != 0) {
            SetSequential = static_cast<rt::SHORT>(mode.sequential);
            SetGroup = static_cast<rt::SHORT>(mode.group);
            SetPartial = static_cast<rt::SHORT>(mode.partial);
            SetMinimal = static_cast<rt::SHORT>(mode.minimal);
            approval_order = mode.order_text();
            approval_partial = mode.partial_text();
            approval_description = mode.description;
        }
    }
    // Comes after the branch above, since that may have just set another EntityID on a new
    // invoice.
    read_entity();
    c(ui::kEntity).disable(ClearEntity != 1);
    if (request != suite::InsertRecord && RPT.Posted != 0) c(ui::kApprove).disable();
    // The extra fields are not part of lock_header_fields(), so they are disabled here with their
    // lookups.
    if (approved() || is_void()) {
        lock_header_fields(true);
        c(ui::kOK).disable(false);
        for (int n = 0; n < 4; ++n) {
            c(ui::kExtra[n]).disable();
            c(ui::kExtraLookup[n]).disable();
        }
        c(ui::kNumeric).disable();
        c(ui::kDate1).disable();
    }
    c(ui::kApprovalTab).set_text(approved() ? "Approved" : "Approval");
    // Needs both a rate period on the invoice and a rate found for its currency. A change to an
    // open invoice then gets Taxable and OK enabled; a view, a delete or a locked invoice gets
    // Taxable disabled and the focus on the rate. An insert gets neither.
    if (auto r = rate_of(RPT.XRPeriod, RPT.CurrencyID.view()); r && RPT.XRPeriod != 0) {
        CurrRate = *r;
        recompute_amount();
        if (request == suite::ChangeRecord && !approved() && !is_void()) {
            c(ui::kTaxable).disable(false);
            c(ui::kOK).disable(false);
        } else if (request != suite::InsertRecord) {
            c(ui::kTaxable).disable();
            window().select(number_of(ui::kRate));
        }
    }
    // For a new invoice, offers this login's types of the current site whose entity lies in the
    // range. With Entity1 A and Entity2 C, a type of entity B is listed and one of D is not; a
    // type with a blank entity is listed just when ClearEntity is 0. An existing invoice needs no
    // filter, as its type field is disabled.
    type_.SETFILTER(
        request == suite::InsertRecord
            ? "RPT1:TransCode=3 and RPU:LoginID=Glo:CurrentLogin and RPT1:SiteID=Glo:CurrentSiteID and "
              "((RPT1:EntityID>=Glo:Entity1 and RPT1:EntityID<=Glo:Entity2) or (Loc:ClearEntity=0 and "
              "RPT1:EntityID='')) and RPT1:System_=0"
            : "");
    // This filter is plain SQL, so the bound names cannot stand in it: the column's SQL name and
    // the quoted values are put into the text instead.
    std::string column = entity_.view().sql_name("QZE:EntityID");
    entity_.SETSQLFILTER(column + " >= " + db::quote(Glo::Entity1().str()) + " AND " + column +
                         " <= " + db::quote(Glo::Entity2().str()));
    std::string site = db::quote(std::string(rt::clip(RPT.SiteID.view()))), sys = std::to_string(RPT.Sys);
    approvers_.SETGLOBALFILTER(approvers_.GETFIELDSQLNAME("RPA:SiteID") + " = " + site + " AND " +
                               approvers_.GETFIELDSQLNAME("RPA:Sys") + " = " + sys);
}

// The forced RESET() fills the lookups and the approver list before the first approver is looked
// at. The order also matters for Approve: on a new invoice it is disabled last, after the steps
// that might change it.
void OpeningForm::OPEN() {
    FormProcedure::OPEN();
    RESET(1);
    if (request != suite::InsertRecord) approver_selected();
    if (request == suite::InsertRecord) c(ui::kApprove).disable();
    // The date is the first field: a new invoice's date is checked at once.
    if (RPT.TrDate != 0 && remembered_date == 0 && request != suite::ViewRecord)
        window().post(rt::event::Accepted, number_of(ui::kDate));
}

void OpeningForm::RESET(rt::BYTE force) {
    // Skipped during the accept-all pass, so the lookup records are not re-read and the approver
    // list is not reloaded in the middle of it.
    if (!in_accept_all()) {
        ARC7.CustID = RPT.CustID;
        if (!ARCUSTOMER.fetch("KEY1")) {
            // An unknown customer must not keep the name and address of the one before. Clearing
            // also wipes the id, so it is put back from the invoice; the sales rep below is
            // handled the same way.
            ARCUSTOMER.clear();
            ARC7.CustID = RPT.CustID;
        }
        ARS5.SalesRepID = RPT.SalesRepID;
        if (!ARSALESREP.fetch("KEY1")) {
            ARSALESREP.clear();
            ARS5.SalesRepID = RPT.SalesRepID;
        }
        read_type();
        approvers_.RESET(1);
    }
    FormProcedure::RESET(force);
}

// ---- OK and completion ----------------------------------------------------------------------------

Check OpeningForm::ok_checks() {
    if (request == suite::ViewRecord) return Check::ok();
    // The required fields are tested for a new invoice alone, in the order given, and the first
    // one missing gets the focus.
    if (request == suite::InsertRecord) {
        if (TrTypeStr.trimmed().empty()) return Check::back_to(ui::kType);
        if (read_type() && rt::clip(RPT1.Numbering.view()) == "1" && RPT.TrNo.trimmed().empty())
            return Check::back_to(ui::kNumber);
        if (RPT.CustID.trimmed().empty()) return Check::back_to(ui::kCustomer);
        if (RPT.CurrencyID.trimmed().empty()) return Check::back_to(ui::kCurrency);
        std::string calc(rt::clip(RPT.TaxCalc.view()));
        // With N there is no tax to convert, so a missing tax rate period is accepted.
        if ((calc == "E" || calc == "I") && RPT.XRPeriodTax == 0) return Check::back_to(ui::kTaxRate);
        // Tests for zero and nothing else, so a negative opening balance passes.
        if (rt::Decimal(RPT.Taxable).is_zero()) return Check::back_to(ui::kTaxable);
    }
    if (!extra_fields_are_cost_centres()) return Check::back_to({});
    recompute_amount();
    // An approved invoice keeps its approver list; for the others the list is built anew at each
    // OK, from the type and approval_amount.
    if (!approved()) {
        std::string error;
        if (!approval::build_list(RPT.SiteID.view(), RPT.Sys, RPT.TrType.view(), approval_amount, &error)) {
            // Only the driver's "no result" code lets the save go on; anything
            // else would save the invoice as if its approvers stood. Another
            // user's writes are told in words.
            std::string code = af::FILEERRORCODE();
            // Decides just the wording: without a code, or on a conflict, the message is the text
            // in error, otherwise the bare code. Whether the save stops depends on the test below.
            bool words = code.empty() || af::ErrorStatusClass::current().conflict();
            if (code != "24000") return Check::refuse(words ? error : code, "", {}, rt::Icon::Hand);
        }
        // The database may have changed the header; the frame compares with it as stored now.
        auto edited = RPTRANSHDR.access().save_buffer();
        // The fetch overwrites the record in memory, which is why the edits were put aside before
        // it. Approved is picked out, the edits are restored, and that one field is carried over.
        // With an edited note and a stored Approved of 1, the result is the edited note with
        // Approved 1. If the fetch fails, Approved stays as edited.
        bool stored = RPTRANSHDR.fetch("PK");
        rt::SHORT now = RPT.Approved;
        RPTRANSHDR.access().restore_buffer(edited);
        if (stored) RPT.Approved = now;
    }
    // Shows the approver list as just built, along with the lookups.
    RESET(1);
    return Check::ok();
}

Check OpeningForm::number_new_invoice() {
    // An existing invoice keeps its number, and one numbered by hand already had it checked in
    // ok_checks().
    if (request != suite::InsertRecord || !read_type() || rt::clip(RPT1.Numbering.view()) == "1")
        return Check::ok();
    // Drops an earlier error, so that the test for a file error below speaks of this attempt to
    // get a number.
    af::ErrorStatusClass::current().clear();
    std::string no = new_number_with_save(RPT.TrType.view(), Glo::CurrentPeriod());
    // No number, no invoice: the form stays open and OK tries again.
    if (rt::clip(no).empty()) {
        // The message appears just for a file error; an empty number from another cause returns to
        // the type field without one.
        if (af::ERRORCODE() == af::errc::kFileError) notify(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return Check::back_to(ui::kType);
    }
    // Set before the header is written, so the number is stored with it, and then displayed
    // because the field still shows the old value.
    RPT.TrNo = no;
    window().display();
    return Check::ok();
}

// The form lives for this one call: its members and list objects are gone when run() returns,
// while the invoice itself is held in the shared RPT record.
void fSales() {
    OpeningForm form;
    form.run();
}

}  // namespace debko
