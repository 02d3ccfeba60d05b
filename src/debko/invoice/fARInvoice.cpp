// fARInvoice.cpp: the update form of one AR sales invoice (RPTRANSHDR, TransCode 3).
// Opened by the invoice list for insert, change, delete and view, and by the outstanding
// history for a change with the read-only flag 1 (a viewer that writes nothing).
// Writes the header; on a new invoice of an automatically numbered type it takes the number.
#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace ui = invoice_ui;
using suite::Check;

// Carries one invoice from opening through editing to saving, with the header in the shared buffer
// RPT and the related rows read around it by read_shown(). The constructor hands its lists,
// pickers, rules and save steps to FormProcedure, which calls them back as the user works.
// opened() settles settings, filters and locks; Rights then puts the controls back to what the
// user may do after events, with the viewer's locks on top. On OK, ok_checks() comes first, and
// the before_write steps number the invoice, build its approvers and complete it. Steps that read
// RPT call UPDATE() first, so that what was typed is already in the record.
const suite::RightsList kRights{
    "fARInvoice",
    "Access|Insert|Change|Delete|ExtraField|Entity "
    "ID|Immediate|TrDate|DelTaxAdj|StdTax|Remarks|ChangeTaxCode|"
    "Void TaxInvoiceNo|InvDisc|SalesRep|Restrict TOP|ExtField1|ExtField2|ExtField3|ExtField4|ExtField5|"
    "Advance Allocation|Payment Schedule|Insert Remarks|Change Remarks|Delete Remarks|Restrict SaveTaxNo|"
    "Restrict OtherRef|Restrict Coll Date|RestrictTaxStatus|TaxCalc|"};

// Item numbers of the list above.
enum Item {
    // The values are positions in the kRights string, counted from 1. An item added to one has to
    // be added at the same place in the other, or the rights after it shift to the wrong controls.
    kAccess = 1,
    kInsert,
    kChange,
    kDelete,
    kExtraField,
    kEntityItem,
    kImmediateItem,
    kTrDate,
    kDelTaxAdj,
    kStdTax,
    kRemarksItem,
    kChangeTaxCode,
    kVoidTaxNo,
    kInvDiscItem,
    kSalesRepItem,
    kRestrictTop,
    kExtField1,
    // The second to fifth extra fields have no names of their own: kExtField1 is 17, they are 18
    // to 21, and this item is 22.
    kAdvanceAllocationItem = kExtField1 + 5,
    kPaymentScheduleItem,
    kInsertRemarks,
    kChangeRemarks,
    kDeleteRemarks,
    kRestrictSaveTaxNo,
    kRestrictOtherRef,
    kRestrictCollDate,
    kRestrictTaxStatus,
    kTaxCalcItem,
};

// Picker numbers of RUN(number, request).
enum Picker {
    kRatePicker = 1,
    kOrderPicker,
    kProjectPicker,
    kCustomerPicker,
    kSalesRepPicker,
    kTaxToPicker,
    kTaxRatePicker,
    // Stands for four numbers, 8 to 11, one for each extra field with a pick list. lookup()
    // subtracts it to get an index from 0 to 3, so a further picker would have to start at 12.
    kExtraPicker1,
};

rt::ControlDef date_entry(const char* use) {
    return rt::entry(use, "@d6-");
}

// The hidden, disabled and read-only marks here are just starting states; apply_rights() sets many
// of them again. Rules, lists and settings find the controls by their use names, including literal
// ones such as ?RPT:TAX in read_settings(), so a renamed control has to be renamed there too.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Invoice",
    .controls = {
        rt::sheet(
            "?SHEET1",
            {rt::tab("ID",
                     {rt::prompt("Date:", "?RPT:TRDATE:Prompt"),
                      date_entry(ui::kDate),
                      rt::prompt("Type:", "?LOC:TRTYPE:Prompt"),
                      rt::drop_list(ui::kType, "160L(2)|M~Type~@s40@"),
                      rt::prompt("Rate ID:", "?RPT:XRPERIOD:Prompt"),
                      rt::entry(ui::kRate, "@n_10").disabled(),
                      rt::button(ui::kRateLookup, "..."),
                      rt::string("?QZX3:DATE1", "@d6-"),
                      rt::string("?QZX3:DATE2", "@d6-"),
                      rt::string("?QZX3:XRTYPE", "@s5"),
                      rt::prompt("Order No:", ui::kOrderPrompt),
                      rt::entry(ui::kOrder, "@s15"),
                      rt::button(ui::kOrderLookup, "..."),
                      rt::prompt("Project ID:", ui::kProjectPrompt),
                      rt::entry(ui::kProject, "@s10"),
                      rt::button(ui::kProjectLookup, "..."),
                      rt::prompt("No:", "?RPT:TRNO:Prompt"),
                      rt::entry(ui::kNumber, "@s15").disabled(),
                      rt::prompt("Customer:", "?RPT:CUSTID:Prompt"),
                      rt::entry(ui::kCustomer, "@s10"),
                      rt::button(ui::kCustomerLookup, "..."),
                      rt::string("?ARC7:CUSTNAME", "@s60"),
                      rt::string("?ARC7:ADDRESS", "@s60"),
                      rt::string("?ARC7:CITY", "@s25"),
                      rt::prompt("Collection Date:", ui::kCollectionPrompt),
                      date_entry(ui::kCollectionDate),
                      rt::prompt("Currency:", "?RPT:CURRENCYID:Prompt"),
                      rt::drop_list(ui::kCurrency, "20L(2)|M~Currency~@s3@"),
                      rt::group(ui::kSalesRepGroup, "",
                                {rt::prompt("Sales Rep.:", "?RPT:SALESREPID:Prompt"),
                                 rt::entry(ui::kSalesRep, "@s10"), rt::button(ui::kSalesRepLookup, "..."),
                                 rt::string(ui::kSalesRepName, "@s25")}),
                      rt::prompt("TOP ID:", "?RPT:TOP_ID:Prompt"),
                      rt::drop_list(ui::kTerms, "40L(2)|M~TOP ID~@s10@"),
                      rt::group(ui::kTermsGroup, "", {}),
                      rt::check(ui::kSeparateTax, "Separate Tax Payment").hidden()},
                     "?TABID"),
             rt::tab(
                 "Tax",
                 {rt::prompt("Customer Tax To:", "?RPT:CUSTTAXTO:Prompt"),
                  rt::entry(ui::kTaxTo, "@s10"),
                  rt::button(ui::kTaxToLookup, "..."),
                  rt::string("?ARC:CUSTNAME", "@s60"),
                  rt::group(ui::kTaxCalcGroup, "",
                            {rt::prompt("Tax Calculation:", "?RPT:TAXCALC:Prompt"),
                             rt::drop_list(ui::kTaxCalc, "", "Exclude|#E|Include|#I|No-tax calculation|#N")}),
                  rt::prompt("Tax Invoice Date:", "?RPT:TAXINVOICEDATE:Prompt"),
                  date_entry(ui::kTaxDate),
                  rt::prompt("Tax Rate ID:", "?RPT:XRPERIODTAX:Prompt"),
                  rt::entry(ui::kTaxRate, "@n_10").disabled(),
                  rt::button(ui::kTaxRateLookup, "...").disabled(),
                  rt::string(ui::kTaxRateDate1, "@d6-"),
                  rt::string(ui::kTaxRateDate2, "@d6-"),
                  rt::string(ui::kTaxRateType, "@s5"),
                  rt::group(ui::kTaxPartGroup1, "",
                            {rt::entry(ui::kTaxCode, "@s2"), rt::entry(ui::kTaxStatus, "@s1")}),
                  rt::group(
                      ui::kTaxPartGroup2, "",
                      {rt::entry(ui::kTaxBranch, "@s3").readonly(), rt::entry(ui::kTaxYear, "@s2").readonly(),
                       rt::entry(ui::kTaxSequence, "@s8").readonly()}),
                  rt::group(ui::kTaxPartGroup3, "", {rt::entry(ui::kTaxSerial, "@s15").readonly()}),
                  rt::group(ui::kVoidGroup, "", {rt::button(ui::kVoid, "&Void Tax Invoice No")}),
                  rt::group(ui::kSaveRemoveGroup, "", {rt::button(ui::kSaveRemove, ui::kSaveCaption)}),
                  rt::prompt("Tax Invoice No:", "?RPT:TAXINVOICENO:Prompt"),
                  rt::entry(ui::kTaxNumber, "@s50").disabled(),
                  rt::label("Tax number has been cancelled", ui::kTaxCancelled),
                  rt::check(ui::kStandard, "Get Standard Tax InvoiceNo"),
                  rt::check(ui::kSimple, "Get Simple Tax InvoiceNo").hidden().disabled(),
                  rt::button(ui::kStandardButton, "Get Stan&dard Tax Invoice No").hidden(),
                  rt::button(ui::kSimpleButton, "Get &Simple Tax Invoice No").hidden(),
                  rt::prompt("Tax Submit Date:", "?RPT:TAXSUBMITDATE:Prompt"),
                  date_entry(ui::kSubmitDate),
                  rt::button(ui::kDeleteTaxAdj, "&Delete Tax Adjustment"),
                  rt::label("Tax Adjustments already created.", ui::kTaxAdjNotice).hidden(),
                  rt::prompt("Tax Deduction Slip:", "?RPT:TAXDEDUCTIONSLIP:Prompt"),
                  rt::entry(ui::kDeductionSlip, "@s50"),
                  rt::prompt("Deduction Slip Date:", "?RPT:DEDUCTIONSLIPDATE:Prompt"),
                  date_entry(ui::kDeductionDate)},
                 "?TABTAX"),
             rt::tab(
                 "Note",
                 {rt::prompt("Note:", "?RPT:NOTE:Prompt"), rt::text(ui::kNote, "@s500"),
                  rt::prompt("Remarks:", "?RPT:REMARKS:Prompt"), rt::entry(ui::kRemarks, "@s25").disabled()},
                 "?TABNOTE"),
             rt::tab("Extra Fields",
                     {rt::group(ui::kExtraGroup, "",
                                {rt::group(ui::kExtraFieldGroup[0], "",
                                           {rt::string(ui::kExtraCaption[0], "@s25").hidden(),
                                            rt::entry(ui::kExtraEntry[0], "@s80").hidden(),
                                            rt::button(ui::kExtraLookup[0], "...").hidden(),
                                            rt::string(ui::kExtraDesc[0], "@s255").hidden()}),
                                 rt::group(ui::kExtraFieldGroup[1], "",
                                           {rt::string(ui::kExtraCaption[1], "@s25").hidden(),
                                            rt::entry(ui::kExtraEntry[1], "@s80").hidden(),
                                            rt::button(ui::kExtraLookup[1], "...").hidden(),
                                            rt::string(ui::kExtraDesc[1], "@s255").hidden()}),
                                 rt::group(ui::kExtraFieldGroup[2], "",
                                           {rt::string(ui::kExtraCaption[2], "@s25").hidden(),
                                            rt::entry(ui::kExtraEntry[2], "@s80").hidden(),
                                            rt::button(ui::kExtraLookup[2], "...").hidden(),
                                            rt::string(ui::kExtraDesc[2], "@s255").hidden()}),
                                 rt::group(ui::kExtraFieldGroup[3], "",
                                           {rt::string(ui::kExtraCaption[3], "@s25").hidden(),
                                            rt::entry(ui::kExtraEntry[3], "@s80").hidden(),
                                            rt::button(ui::kExtraLookup[3], "...").hidden(),
                                            rt::string(ui::kExtraDesc[3], "@s255").hidden()}),
                                 rt::group(ui::kExtraFieldGroup[4], "",
                                           {rt::string(ui::kExtraCaption[4], "@s25").hidden(),
                                            rt::entry(ui::kExtraEntry[4], "@n-15.4").hidden()}),
                                 rt::group(ui::kExtraFieldGroup[5], "",
                                           {rt::string(ui::kExtraCaption[5], "@s25"),
                                            date_entry(ui::kExtraEntry[5])})})},
                     ui::kExtraTab)
                 .hidden(),
             rt::tab("Remarks",
                     {rt::list(ui::kRemarksList, "30R(2)|M~No~@n_6@200L(2)|M~Remarks~@s100@").rows(6),
                      rt::button(ui::kRemarksInsert, "&Insert"), rt::button(ui::kRemarksChange, "&Change"),
                      rt::button(ui::kRemarksDelete, "&Delete")},
                     ui::kRemarksTab),
             rt::tab(
                 "Approval",
                 {rt::list(ui::kApprovers,
                           "12L(5)|FI~A~L(2)@n3@30R(2)|M~Group No~@n3@40R(2)|M~Approver No~@n5@"
                           "60L(2)|M~Approver ID~@s12@50R(2)|M~Approved Date~@d6-@")
                      .rows(6),
                  rt::group(ui::kApprovalGroup, " Approval Characteristics ",
                            {rt::string(ui::kApprovalSet, "@s40"), rt::string(ui::kApprovalOrder, "@s40"),
                             rt::string(ui::kApprovalPartial, "@s40")}),
                  rt::button(ui::kApprove, "Approve").disabled(), rt::prompt("Entity ID:", ui::kEntityPrompt),
                  rt::drop_list(ui::kEntity, "40L(2)|M~Entity ID~@s10@").disabled(),
                  rt::string(ui::kEntityName, "@s50")},
                 "?TABAPPROVAL")}),
        rt::list(ui::kLines,
                 "30R(2)|M~No~@n_6@70L(2)|M~Item ID~@s30@140L(2)|M~Description~@s100@"
                 "60R(2)|M~Qty~@n-25.2@30L(2)|M~Unit~@s5@70R(2)|M~Unit Price~@n-25.2@"
                 "70R(2)|M~Gross Amt~@n-25.2@70R(2)|M~Discount Amt~@n-25.2@")
            .rows(8)
            .disabled(),
        rt::button(ui::kLineInsert, "&Insert").disabled(),
        rt::button(ui::kLineChange, "&Change").disabled(),
        rt::button(ui::kLineDelete, "&Delete").disabled(),
        rt::group(ui::kInvDiscGroup, "", {rt::button(ui::kInvDisc, "Invoice Discount")}),
        rt::prompt("Gross:", "?VSUMRP:GROSSAMT:Prompt"),
        rt::string("?VSUMRP:GROSSAMT", "@n-25.2"),
        rt::prompt("Discount & Rounding:", "?VSUMRP:DISCRND:Prompt"),
        rt::string("?VSUMRP:DISCRND", "@n-25.2"),
        rt::prompt("Tax Amount:", "?RPT:TAX:Prompt"),
        rt::string("?RPT:TAX", "@n-25.2"),
        rt::prompt("Net Amount:", "?RPT:NETAMT:Prompt"),
        rt::string("?RPT:NETAMT", "@n-25.2"),
        rt::button(ui::kPaymentSchedule, "PaymentSchedule"),
        rt::button(ui::kAdvanceAllocation, "Advance Allocation").disabled(),
        rt::prompt("Manual Ref.:", "?RPT:TRMANUALREF:Prompt"),
        rt::entry(ui::kManualRef, "@s25"),
        rt::prompt("Other Ref.:", "?RPT:TRMANUALREF2:Prompt"),
        rt::entry(ui::kOtherRef, "@s25"),
        rt::check(ui::kImmediate, "Immediate Approve"),
        rt::button(ui::kOK, "OK"),
        rt::button(ui::kCancel, "Cancel")}};

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &RPTRANSHDR,
    .tables = {&ARCUSTTOPID, &ARSALESREP, &ARSALESREPDTL, &QZADDITIONALREMARKS, &QZCURRENCY, &QZENTITY,
               &QZHEADER1, &QZHEADER2, &QZHEADER3, &QZHEADER4, &QZPROJECTS, &QZSETUP, &QZTAXINVOICENO,
               &RPTRHDRAPPROVAL, &RPTRTYPEUSERS, &RPTRANSDTL, &VSO_BATCH_SHIPPEDCOMPLETED,
               &VRPTRANSDTLQTYCALC, &DUMMYTOTALS},
    .history = {ui::kDate,          ui::kRate,          ui::kOrder,          ui::kProject,
                ui::kNumber,        ui::kCustomer,      ui::kCollectionDate, ui::kCurrency,
                ui::kSalesRep,      ui::kTerms,         ui::kSeparateTax,    ui::kTaxTo,
                ui::kTaxCalc,       ui::kTaxDate,       ui::kTaxRate,        ui::kTaxNumber,
                ui::kSubmitDate,    ui::kDeductionSlip, ui::kDeductionDate,  ui::kNote,
                ui::kRemarks,       ui::kExtraEntry[0], ui::kExtraEntry[1],  ui::kExtraEntry[2],
                ui::kExtraEntry[3], ui::kExtraEntry[4], ui::kExtraEntry[5],  ui::kEntity,
                "?RPT:TAX",         "?RPT:NETAMT",      ui::kManualRef,      ui::kOtherRef},
    .first_field = ui::kDate};

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// Reads a related row for the window; a missing one leaves its buffer empty
// but for the key, so nothing of an earlier row shows.
void read_or_clear(const af::TableBase& table, std::string_view key) {
    if (table.fetch(key)) return;
    const af::KeyDef& k = table.def().key_named(key);
    void* buffer = table.access().buffer();
    std::vector<rt::Value> keys;
    // The key values are copied out before clear() wipes the buffer and put back after it. A
    // customer X99 that is not on file thus still shows as X99, with an empty name and address.
    for (const auto& part : k.components) keys.push_back(table.def().field_at(part.field).get(buffer));
    table.clear();
    for (size_t i = 0; i < keys.size(); ++i) table.def().field_at(k.components[i].field).set(buffer, keys[i]);
}

}  // namespace

// ---- rights -----------------------------------------------------------------------------------

// The form's rights, applied in two steps after every event (Restrict items
// the other way round, level 3 never restricted), then the term rule.
class InvoiceForm::Rights : public af::WindowRights {
  public:
    explicit Rights(InvoiceForm& form) : form_(form), rights_(kRights) {}

    bool allow_open(af::WindowManager&) override { return rights_.check_open(); }
    void apply(af::WindowManager&) override {
        // The order counts: read() fetches the rights that apply_rights() asks about, and
        // viewer_states() goes last so that nothing the rights have just enabled stays usable in a
        // viewer.
        rights_.read();
        form_.apply_rights();
        form_.viewer_states();
    }
    int take_event(af::WindowManager&) override {
        // The document's key sits in globals that other windows can move, so it is published again
        // with each event. The remarks form fills a new remark from these same globals.
        form_.publish_document();
        rights_.take_rights_key(form_.window());
        return af::ResultGoOn;
    }
    void reread(af::WindowManager&) override {
        rights_.read();
        form_.apply_rights();
        form_.viewer_states();
    }
    void set_alerts(af::WindowManager& wm) override { wm.window().alert(rt::key::CtrlF8); }

    bool has(int item) const { return rights_.has(item); }
    int level() const { return rights_.level(); }

  private:
    // The form owns this object through its rights_ member, so the reference holds for as long as
    // the object exists.
    InvoiceForm& form_;
    suite::WindowRights rights_;
};

// Builds the states afresh on each call instead of adjusting what the last call left, so a right
// that was gained or lost in the meantime takes effect in both directions. Rules that need a
// control closed for another reason have to run after this or be asked from here.
void InvoiceForm::apply_rights() {
    rt::Window& w = window();
    // The three helpers look the control up with find() and pass over one that is not in the
    // window.
    auto shown = [&](std::string_view use, bool on) {
        if (rt::Control* x = w.find(use)) x->hide(!on);
    };
    auto enabled = [&](std::string_view use, bool on) {
        if (rt::Control* x = w.find(use)) x->disable(!on);
    };
    auto writable = [&](std::string_view use, bool on) {
        if (rt::Control* x = w.find(use)) x->set_readonly(!on);
    };
    const Rights& r = *rights_;
    level_ = r.level();
    bool level3 = level_ == suite::rights::kPrivilegedLevel;
    auto held = [&](int item) { return r.has(item); };
    // A Restrict item restricts when held, unless the user is at level 3.
    auto restricts = [&](int item) { return held(item) && !level3; };

    // Step 1: every governed control unrestricted, the Restrict ones restricted.
    for (const char* use : {ui::kLineInsert, ui::kLineChange, ui::kLineDelete, ui::kEntityPrompt, ui::kEntity,
                            ui::kEntityName, ui::kImmediate, ui::kDeleteTaxAdj, ui::kStandard,
                            ui::kRemarksTab, ui::kVoidGroup, ui::kInvDiscGroup, ui::kAdvanceAllocation,
                            ui::kPaymentSchedule, ui::kRemarksInsert, ui::kRemarksChange, ui::kRemarksDelete})
        shown(use, true);
    for (int n = 0; n < 5; ++n) shown(ui::kExtraFieldGroup[n], true);
    enabled(ui::kExtraGroup, true);
    enabled(ui::kSalesRepGroup, true);
    enabled(ui::kTaxCalcGroup, true);
    enabled(ui::kInvDisc, true);
    writable(ui::kDate, true);
    writable(ui::kTaxCode, true);
    // Starts restricted like the other Restrict items and is lifted at the end of step 2. OPEN()
    // reads it as well, to disable the terms list.
    TopRestricted = 1;
    shown(ui::kSaveRemoveGroup, false);
    writable(ui::kTaxSequence, false);
    writable(ui::kTaxSerial, false);
    writable(ui::kOtherRef, false);
    // Read-only alone would leave the entry a stop for the Tab key, so skip is set with it. Step 2
    // has to lift both together.
    c(ui::kOtherRef).set_skip(true);
    writable(ui::kCollectionDate, false);
    writable(ui::kTaxStatus, false);

    // Step 2: what the missing items take, and the restrictions lifted.
    if (!held(kInsert)) shown(ui::kLineInsert, false);
    if (!held(kChange)) shown(ui::kLineChange, false);
    if (!held(kDelete)) shown(ui::kLineDelete, false);
    if (!held(kExtraField)) enabled(ui::kExtraGroup, false);
    if (!held(kEntityItem))
        for (const char* use : {ui::kEntityPrompt, ui::kEntity, ui::kEntityName}) shown(use, false);
    if (!held(kImmediateItem)) shown(ui::kImmediate, false);
    // Without the right the date stays open in one case: a new invoice while
    // AR_ENFORCE_SERVER_DATE is 0. A change, or a new invoice with the setting at 1, gets a
    // read-only date.
    if (!held(kTrDate) && !(request == suite::InsertRecord && enforce_server_date_ == 0))
        writable(ui::kDate, false);
    if (!held(kDelTaxAdj)) shown(ui::kDeleteTaxAdj, false);
    if (!held(kStdTax)) shown(ui::kStandard, false);
    if (!held(kRemarksItem)) shown(ui::kRemarksTab, false);
    if (!held(kChangeTaxCode)) writable(ui::kTaxCode, false);
    if (!held(kVoidTaxNo)) shown(ui::kVoidGroup, false);
    if (!held(kInvDiscItem)) shown(ui::kInvDiscGroup, false);
    if (!held(kSalesRepItem)) enabled(ui::kSalesRepGroup, false);
    // Items 17 to 21 govern groups 0 to 4. The window's sixth extra field, a date, has no item
    // here and follows the ExtraField right, which switches the whole group.
    for (int n = 0; n < 5; ++n)
        if (!held(kExtField1 + n)) shown(ui::kExtraFieldGroup[n], false);
    if (!held(kAdvanceAllocationItem)) shown(ui::kAdvanceAllocation, false);
    if (!held(kPaymentScheduleItem)) shown(ui::kPaymentSchedule, false);
    if (!held(kInsertRemarks)) shown(ui::kRemarksInsert, false);
    if (!held(kChangeRemarks)) shown(ui::kRemarksChange, false);
    if (!held(kDeleteRemarks)) shown(ui::kRemarksDelete, false);
    if (!held(kTaxCalcItem)) enabled(ui::kTaxCalcGroup, false);
    // Keeps the item as held, without the exemption for level 3 that restricts() applies in the
    // next test. The two can differ: a level 3 user who holds the item has this set and still sees
    // the group.
    restrict_save_tax_ = held(kRestrictSaveTaxNo);
    if (!restricts(kRestrictSaveTaxNo)) {
        shown(ui::kSaveRemoveGroup, true);
        // Sequence and serial become writable only while the standard tax number is ticked;
        // otherwise the read-only state of step 1 stands, even for a user who is not restricted.
        if (tax_.STANDARD_ == 1) {
            writable(ui::kTaxSequence, true);
            writable(ui::kTaxSerial, true);
        }
    }
    if (!restricts(kRestrictOtherRef)) {
        writable(ui::kOtherRef, true);
        c(ui::kOtherRef).set_skip(false);
    }
    if (!restricts(kRestrictCollDate)) writable(ui::kCollectionDate, true);
    if (!restricts(kRestrictTaxStatus) && tax_.STANDARD_ == 1) writable(ui::kTaxStatus, true);
    if (!restricts(kRestrictTop)) TopRestricted = 0;
    // Left to the end because TopRestricted has its final value only now.
    TermOfPaymentRule();
}

// The viewer writes nothing, whatever the rules and the rights gave back: after
// every event all that takes input or acts is off, but Cancel, the lists and
// the lines' Change, which opens a line only to be looked at.
void InvoiceForm::viewer_states() {
    if (!viewer_) return;
    rt::Window& w = window();
    // Control numbers run from 1 to count(), both ends included.
    for (int n = 1; n <= w.count(); ++n) {
        rt::Control& x = w.control(n);
        switch (x.kind()) {
            case rt::ControlKind::Entry:
            case rt::ControlKind::Text:
            case rt::ControlKind::Spin:
            case rt::ControlKind::Button:
            case rt::ControlKind::Check:
            case rt::ControlKind::Option:
            case rt::ControlKind::Radio:
            case rt::ControlKind::DropList:
            case rt::ControlKind::DropCombo:
            case rt::ControlKind::Combo:
                // The two exceptions are left as they are, not enabled. A Change button that the
                // rights have hidden therefore stays hidden in the viewer too.
                if (x.use() != ui::kCancel && x.use() != ui::kLineChange) x.disable();
                break;
            default:
                break;
        }
    }
}

// Gives the item as held, so a caller asking about a Restrict item has to allow for level 3
// itself.
bool InvoiceForm::holds(int item) const {
    return rights_->has(item);
}

// ---- construction -----------------------------------------------------------------------------

InvoiceForm::InvoiceForm(rt::SHORT read_only)
    : FormProcedure(kForm, "fARInvoice"), ReadOnlyFlag(read_only), tax_(&window()) {
    // The base class is built before the members, so window() already exists for tax_ and for the
    // rights object made here. set_rights() receives a bare pointer; the ownership stays with
    // rights_.
    rights_ = std::make_unique<Rights>(*this);
    set_rights(rights_.get());

    rt::Window& w = window();
    // These controls are bound by address to members of the form and of tax_, so the members must
    // not move while the window is in use.
    w.bind(ui::kSalesRepName, &SALESREP_);
    // Just the first four extra fields have a description, as they are the ones picked from a
    // list; the fifth is a number and the sixth a date.
    for (int n = 0; n < 4; ++n) w.bind(ui::kExtraDesc[n], &EFDESC_[n]);
    w.bind(ui::kImmediate, &ImmediateApprove);
    w.bind(ui::kSimple, &SIMPLE_);
    w.bind(ui::kStandard, &tax_.STANDARD_);
    w.bind(ui::kTaxCode, &tax_.TAXTRCODE_);
    w.bind(ui::kTaxStatus, &tax_.TAXNUMBER_);
    w.bind(ui::kTaxBranch, &tax_.BRANCHCODE_);
    w.bind(ui::kTaxYear, &tax_.TAXYEAR_);
    w.bind(ui::kTaxSequence, &tax_.TAXSEQUENCE_);
    w.bind(ui::kTaxSerial, &tax_.TAX2SEQUENCE_);
    w.bind(ui::kApprovalOrder, &approval_order_);
    w.bind(ui::kApprovalPartial, &approval_partial_);
    // The rate period comes from its look-up only; the look-up's accepted
    // event reaches the entry's rule although the entry stays closed.
    c(ui::kRate).set_prop(rt::prop::Gate, 1);
    // The names the type list's filter reads.
    rt::NameTable& names = w.names();
    // The spellings must match the text of the filters in set_type_filter(), which name these
    // values inside strings where the compiler cannot check them.
    names.bind("Glo:CurrentLogin", Glo::CurrentLogin().binding());
    names.bind("Glo:CurrentSiteID", Glo::CurrentSiteID().binding());
    names.bind("Glo:Entity1", Glo::Entity1().binding());
    names.bind("Glo:Entity2", Glo::Entity2().binding());
    names.bind("Loc:ClearEntity", &ClearEntity);
    // Worked out anew at each read, so the filter follows the type that RPT holds at that moment.
    names.bind("Loc:InvoiceType", rt::Binding::read_only([] { return text(RPT.TrType.view()); }));

    // In these drop lists ADDFIELD names the column shown and ADDUPDATEFIELD names where the
    // picked row's value goes, so a pick lands directly in the header.
    currency_.INIT(number_of(ui::kCurrency), QZCURRENCY);
    currency_.SETORDER("KEY1");
    currency_.ADDFIELD("QZC:CurrencyID");
    currency_.ADDUPDATEFIELD("QZC:CurrencyID", &RPT.CurrencyID);
    ADDITEM(currency_);
    // The list runs over the users' type rows and reaches the type itself through the relation.
    // That lets the filter offer a login just the types it has a row for.
    type_.INIT(number_of(ui::kType), RPTRTYPEUSERS);
    type_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
    type_.SETORDER("PK");
    type_.ADDFIELD("RPT1:Description");
    type_.ADDUPDATEFIELD("RPU:TrType", &RPT.TrType);
    // The code goes to the header and the description to LOC_TRTYPE, since the list shows the
    // description while the record needs the code.
    type_.ADDUPDATEFIELD("RPT1:Description", &LOC_TRTYPE);
    ADDITEM(type_);
    // Runs over the terms allowed to customers, not over all terms; set_terms_filter() narrows it
    // to the customer of this invoice.
    terms_.INIT(number_of(ui::kTerms), ARCUSTTOPID);
    terms_.ADDRELATION(QZTOPID, {{"QZTP:TOP_ID", "ARC17:TOP_ID"}});
    terms_.SETORDER("CUST");
    terms_.ADDFIELD("ARC17:TOP_ID");
    terms_.ADDUPDATEFIELD("ARC17:TOP_ID", &RPT.TOP_ID);
    ADDITEM(terms_);
    entity_.INIT(number_of(ui::kEntity), QZENTITY);
    entity_.SETORDER("KEY1");
    entity_.ADDFIELD("QZE:EntityID");
    entity_.ADDUPDATEFIELD("QZE:EntityID", &RPT.EntityID);
    ADDITEM(entity_);

    declare_lists();
    declare_pickers();
    declare_rules();
    on_prime([this] { prime(); });
    on_request([this] { return refuse_delete(); });
    on_open([this](FormProcedure&) { opened(); });
    on_ok([this] { return ok_checks(); });
    // Numbering stands first because it can still send the user back to the type list, which
    // should happen before the approvers are built and the invoice completed.
    before_write([this] { return number_new_invoice(); });
    before_write([this] { return build_approvers(); });
    before_write([this] { return complete_invoice(); });
    after_write([this] { return schedule_hint(); });
}

InvoiceForm::~InvoiceForm() {
    // Members are destroyed before the base class, so the base would otherwise be left holding a
    // pointer to a rights object that is gone.
    set_rights(nullptr);
}

void ApproverList::UPDATEQUEUE() {
    // The base fills the row first; the icon is then set on column 1, the one the list format
    // declares with an icon. An unapproved row gets an empty name and so shows none.
    VXMSQL1::UPDATEQUEUE();
    set_icon(1, RPA.Approved == 1 ? "~yes3.ico" : "");
}

void InvoiceForm::declare_lists() {
    lines_.INIT("SQL6", "fARInvoice");
    lines_.SETVIEW(RPTRANSDTL);
    lines_.SETLIST(number_of(ui::kLines));
    // The quantity and unit shown come from this related view, matched to the line by its full key
    // of site, invoice and line number.
    lines_.ADDRELATION(
        VRPTRANSDTLQTYCALC,
        {{"vRPDQ:SiteID", "RPT4:SiteID"}, {"vRPDQ:Sys", "RPT4:Sys"}, {"vRPDQ:LineNo", "RPT4:LineNo"}});
    // Column numbers follow the order of the columns in the list's format. read_settings() sets
    // the pictures of columns 4 and 6 by number, so a column moved here has to be moved there as
    // well.
    lines_.ADDQUEUEFIELD(1, "RPT4:LineNo");
    lines_.ADDQUEUEFIELD(2, "RPT4:ItemID");
    lines_.ADDQUEUEFIELD(3, "RPT4:Description");
    lines_.ADDQUEUEFIELD(4, "vRPDQ:QtyCalc");
    lines_.ADDQUEUEFIELD(5, "vRPDQ:UnitCalc");
    lines_.ADDQUEUEFIELD(6, "RPT4:UnitPrice");
    lines_.ADDQUEUEFIELD(7, "RPT4:GrossAmt");
    lines_.ADDQUEUEFIELD(8, "RPT4:DiscAmt");
    // Column 0 carries a field in the row without showing it. The advance allocation code reads
    // site, invoice number and net amount back through value(), so these must stay even though the
    // user does not see them.
    lines_.ADDQUEUEFIELD(0, "RPT4:SiteID");
    lines_.ADDQUEUEFIELD(0, "RPT4:Sys");
    lines_.ADDQUEUEFIELD(0, "RPT4:NetAmt");
    lines_.ADDQUEUEFIELD(0, "RPT4:Taxable");
    lines_.SAVEBROWSEFORMAT(0);
    lines_.set_form([this] { open_line_form(); });
    ADDITEM(lines_);

    approvers_.INIT("SQL16", "fARInvoice");
    approvers_.SETVIEW(RPTRHDRAPPROVAL);
    approvers_.SETLIST(number_of(ui::kApprovers));
    approvers_.ADDQUEUEFIELD(1, "RPA:Approved");
    approvers_.ADDQUEUEFIELD(2, "RPA:GroupNo");
    approvers_.ADDQUEUEFIELD(3, "RPA:ApproverNo");
    approvers_.ADDQUEUEFIELD(4, "RPA:ApproverID");
    approvers_.ADDQUEUEFIELD(5, "RPA:ApprovedDate");
    approvers_.ADDQUEUEFIELD(0, "RPA:SiteID");
    approvers_.ADDQUEUEFIELD(0, "RPA:Sys");
    approvers_.SAVEBROWSEFORMAT(0);
    ADDITEM(approvers_);

    remarks_.INIT("SQL13", "fARInvoice");
    remarks_.SETVIEW(QZADDITIONALREMARKS);
    remarks_.SETLIST(number_of(ui::kRemarksList));
    remarks_.ADDQUEUEFIELD(1, "QZAR:Number");
    remarks_.ADDQUEUEFIELD(2, "QZAR:Remarks");
    remarks_.ADDQUEUEFIELD(0, "QZAR:SiteID");
    remarks_.ADDQUEUEFIELD(0, "QZAR:Sys");
    remarks_.ADDQUEUEFIELD(0, "QZAR:App");
    remarks_.SAVEBROWSEFORMAT(0);
    // The remarks form takes no arguments; it finds its document through the globals that
    // publish_document() sets.
    remarks_.set_form([] { fARAddRemarks(); });
    ADDITEM(remarks_);
}

void InvoiceForm::declare_pickers() {
    picker(kRatePicker, [] { suite::SELECTVIEWXRRATE(RPT.XRPeriod); });
    // This chooser serves the order number despite its name: lookup() gives it vSO3.TRNo and
    // copies that back to RPT.OrderNo. Projects have their own picker on the next line.
    picker(kOrderPicker, [] { SELECTARPROJECT(); });
    picker(kProjectPicker, [] { SelectQZProjects_AR(); });
    picker(kCustomerPicker, [] { SelectARCustomer(); });
    picker(kSalesRepPicker, [] { TARSalesRep(); });
    picker(kTaxToPicker, [] { SelectTaxToCustomer(); });
    picker(kTaxRatePicker, [] { SelectARRPXRPeriodTax(); });
    picker(kExtraPicker1, [] { TQZHeader1_AR(); });
    picker(kExtraPicker1 + 1, [] { TQZHeader2_AR(); });
    picker(kExtraPicker1 + 2, [] { TQZHeader3_AR(); });
    picker(kExtraPicker1 + 3, [] { TQZHeader4_AR(); });
}

// The "..." beside an entry: the screen into the record, the key primed, the
// picker run, the pick copied back and shown, and the entry accepted again
// (before the pick for some of them) so that its rule runs.
int InvoiceForm::lookup(std::string_view entry, int number, bool post_first) {
    // Brings the typed values into RPT first, as the picker's starting key is copied from there.
    UPDATE();
    int n = number_of(entry);
    if (post_first && !in_accept_all()) window().post(rt::event::Accepted, n);
    bool copy_back = true;
    switch (number) {
        case kRatePicker:
            QZX3.XRPeriod = RPT.XRPeriod;
            break;
        case kOrderPicker:
            read_type();  // the chooser reads the invoice's type from its buffer
            vSO3.TRNo = RPT.OrderNo;
            break;
        case kProjectPicker:
            QZP2.ProjectID = RPT.ProjectID;
            break;
        case kCustomerPicker:
            ARC7.CustID = RPT.CustID;
            break;
        case kSalesRepPicker:
            ARS5.SalesRepID = RPT.SalesRepID;
            break;
        case kTaxToPicker:
            ARC.CustID = RPT.CustTaxto;
            break;
        case kTaxRatePicker:
            PTAX.XRPeriod = RPT.XRPeriodTax;
            break;
        default:
            // The extra-field pickers, 8 to 11, are given no starting key but do copy a pick back.
            // Any other number would run its picker and leave the header as it was.
            copy_back = number >= kExtraPicker1 && number < kExtraPicker1 + 4;
            break;
    }
    // A picker that was left without a choice skips this block, so RPT keeps the value it had.
    if (RUN(number, suite::SelectRecord) == suite::RequestCompleted && copy_back) {
        switch (number) {
            case kRatePicker:
                RPT.XRPeriod = QZX3.XRPeriod;
                break;
            case kOrderPicker:
                RPT.OrderNo = vSO3.TRNo;
                break;
            case kProjectPicker:
                RPT.ProjectID = QZP2.ProjectID;
                break;
            case kCustomerPicker:
                RPT.CustID = ARC7.CustID;
                break;
            case kSalesRepPicker:
                RPT.SalesRepID = ARS5.SalesRepID;
                break;
            case kTaxToPicker:
                RPT.CustTaxto = ARC.CustID;
                break;
            case kTaxRatePicker:
                RPT.XRPeriodTax = PTAX.XRPeriod;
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
        // The pick was written straight into RPT, so the related rows are read again for the names
        // beside the entry to match it.
        RESET(1);
        bool uses_list = true;
        if (number >= kExtraPicker1) {
            QZS.ID = 1;
            QZSETUP.fetch("KEY1");
            // Picker 10, for example, gives index 2 and so the setting for the third header field.
            // The index stays within 0 to 3, since copy_back has already kept higher numbers out.
            const rt::SHORT flags[] = {QZS.Hdr1Lookup, QZS.Hdr2Lookup, QZS.Hdr3Lookup, QZS.Hdr4Lookup};
            uses_list = flags[number - kExtraPicker1] == 1;
        }
        // Makes the entry's own rule run on the picked value. It is left out when the event was
        // already posted above, or when an extra field is not set to use its list.
        if (!post_first && uses_list && !in_accept_all()) window().post(rt::event::Accepted, n);
        return af::ResultGoOn;
    }
    RESET(1);
    window().select(n);
    // Nothing was picked, so the cursor goes back to the entry and the event ends here.
    return af::ResultStay;
}

void InvoiceForm::declare_rules() {
    // Looks the control's number up once and ties a member function to it. A rule stays out of the
    // pass over all controls unless it asks for af::InPass::Yes, as salesrep_after does.
    auto rule = [this](std::string_view use, af::Phase phase, int (InvoiceForm::*fn)(),
                       af::InPass pass = af::InPass::No) {
        add_rule(
            number_of(use), phase, [this, fn] { return (this->*fn)(); }, pass);
    };
    using af::Phase;
    rule(ui::kDate, Phase::After, &InvoiceForm::date_rule);
    rule(ui::kType, Phase::After, &InvoiceForm::type_rule);
    rule(ui::kRate, Phase::After, &InvoiceForm::rate_rule);
    rule(ui::kOrder, Phase::After, &InvoiceForm::order_rule);
    rule(ui::kProject, Phase::After, &InvoiceForm::project_rule);
    rule(ui::kNumber, Phase::Before, &InvoiceForm::number_rule);
    rule(ui::kCustomer, Phase::After, &InvoiceForm::customer_rule);
    rule(ui::kCollectionDate, Phase::After, &InvoiceForm::collection_rule);
    rule(ui::kCurrency, Phase::After, &InvoiceForm::currency_rule);
    rule(ui::kSalesRep, Phase::Before, &InvoiceForm::salesrep_before);
    rule(ui::kSalesRep, Phase::After, &InvoiceForm::salesrep_after, af::InPass::Yes);
    rule(ui::kTerms, Phase::After, &InvoiceForm::terms_rule);
    rule(ui::kTaxTo, Phase::After, &InvoiceForm::taxto_rule);
    rule(ui::kEntity, Phase::Before, &InvoiceForm::entity_rule);
    // The rule counts the fields from 1 to 4 and the array from 0 to 3. The fifth and sixth extra
    // fields have no pick list and get no rule here.
    for (int n = 1; n <= 4; ++n)
        add_rule(number_of(ui::kExtraEntry[n - 1]), Phase::After, [this, n] { return extra_rule(n); });
    rule(ui::kTaxCalc, Phase::After, &InvoiceForm::taxcalc_rule);
    rule(ui::kTaxDate, Phase::Before, &InvoiceForm::taxdate_rule);
    rule(ui::kTaxRate, Phase::After, &InvoiceForm::taxrate_rule);
    rule(ui::kTaxCode, Phase::Before, &InvoiceForm::taxcode_rule);
    rule(ui::kTaxStatus, Phase::Before, &InvoiceForm::taxstatus_rule);
    rule(ui::kTaxSequence, Phase::Before, &InvoiceForm::taxsequence_rule);
    rule(ui::kTaxSerial, Phase::Before, &InvoiceForm::taxserial_rule);

    // The look-ups; the sales representative's and the tax rate's post their
    // entry's accepted event before the picker opens.
    struct Button {
        const char* button;
        const char* entry;
        int picker;
        bool post_first;
    };
    const Button buttons[] = {
        {ui::kRateLookup, ui::kRate, kRatePicker, false},
        {ui::kOrderLookup, ui::kOrder, kOrderPicker, false},
        {ui::kProjectLookup, ui::kProject, kProjectPicker, false},
        {ui::kCustomerLookup, ui::kCustomer, kCustomerPicker, false},
        {ui::kSalesRepLookup, ui::kSalesRep, kSalesRepPicker, true},
        {ui::kTaxToLookup, ui::kTaxTo, kTaxToPicker, false},
        {ui::kTaxRateLookup, ui::kTaxRate, kTaxRatePicker, true},
        {ui::kExtraLookup[0], ui::kExtraEntry[0], kExtraPicker1, false},
        {ui::kExtraLookup[1], ui::kExtraEntry[1], kExtraPicker1 + 1, false},
        {ui::kExtraLookup[2], ui::kExtraEntry[2], kExtraPicker1 + 2, false},
        {ui::kExtraLookup[3], ui::kExtraEntry[3], kExtraPicker1 + 3, false},
    };
    // The row is captured by value because the array is local and is gone by the time a button is
    // pressed.
    for (const Button& b : buttons)
        add_rule(number_of(b.button), Phase::After, [this, b] {
            // Without this test the pass over all controls at OK would open every picker in turn.
            // The int() gives both returns the same type, which a lambda with no stated result
            // needs.
            if (in_accept_all()) return int(af::ResultGoOn);
            return lookup(b.entry, b.picker, b.post_first);
        });

    // A deduction line is allocated against the header as it stands on screen.
    add_rule(number_of(ui::kAdvanceAllocation), Phase::Before, [this] {
        // Runs in the Before phase, so the header is stored by the time advance_allocation() opens
        // its window in the After phase.
        write_header();
        return int(af::ResultGoOn);
    });
    rule(ui::kAdvanceAllocation, Phase::After, &InvoiceForm::advance_allocation);
    rule(ui::kApprove, Phase::After, &InvoiceForm::approve_pressed);
    declare_buttons();
    // The list buttons keep the states the opening and the locks give them.
    struct ListButton {
        const char* use;
        suite::VXMSQL1* list;
        // A pointer to a member of the lists' common base, which lets one rule serve insert,
        // change and delete for both the lines and the remarks.
        void (suite::VXMSQL1::*op)();
    };
    const ListButton list_buttons[] = {
        {ui::kLineInsert, &lines_, &suite::VXMSQL1::INSERT},
        {ui::kLineChange, &lines_, &suite::VXMSQL1::CHANGE},
        {ui::kLineDelete, &lines_, &suite::VXMSQL1::DELETE},
        {ui::kRemarksInsert, &remarks_, &suite::VXMSQL1::INSERT},
        {ui::kRemarksChange, &remarks_, &suite::VXMSQL1::CHANGE},
        {ui::kRemarksDelete, &remarks_, &suite::VXMSQL1::DELETE},
    };
    for (const ListButton& b : list_buttons)
        add_rule(number_of(b.use), Phase::After, [this, b] {
            if (in_accept_all()) return int(af::ResultGoOn);
            // The list's form works with the header, so the typed values have to be in RPT before
            // it opens.
            UPDATE();
            (b.list->*b.op)();
            return int(af::ResultGoOn);
        });

    // Covers accepting a row in the list; TAKENEWSELECTION() does the same when the highlight
    // moves.
    add_rule(number_of(ui::kLines), Phase::After, [this] {
        advance_allocation_state();
        return int(af::ResultGoOn);
    });
}

// Offered on a line of an advance item that deducts (a negative net amount).
void InvoiceForm::advance_allocation_state() {
    // Starts from no and needs the whole chain to hold: a selected line, its item, the item's
    // group with X equal to 2, and a net amount below 0. With such an item a line of -500 enables
    // the button and one of 500 does not; any row that cannot be read leaves it off.
    bool deduction = false;
    if (lines_.selected() > 0) {
        INI26.ItemID = lines_.value("RPT4:ItemID").as_text();
        if (INITEM.fetch("KEY1")) {
            ING.ID = INI26.GL_GroupID;
            deduction = INGLGROUP.fetch("KEY1") && ING.X == 2 &&
                        lines_.value("RPT4:NetAmt").as_decimal() < rt::Decimal{};
        }
    }
    c(ui::kAdvanceAllocation).disable(!deduction);
}

int InvoiceForm::advance_allocation() {
    if (in_accept_all()) return af::ResultGoOn;
    UPDATE();
    // The list carries only some of the line's fields; the allocation windows read it whole.
    RPT4.SiteID = lines_.value("RPT4:SiteID").as_text();
    // Site, invoice and line number together make the key for the fetch below, which fills the
    // rest of the RPT4 buffer.
    RPT4.Sys = static_cast<rt::LONG>(lines_.value("RPT4:Sys").as_int());
    RPT4.LineNo = static_cast<rt::LONG>(lines_.value("RPT4:LineNo").as_int());
    RPTRANSDTL.fetch("RPTransDtl");
    TRPAdvAllocation();
    window().display();
    CurrencyRule();
    return af::ResultGoOn;
}

// ---- opening ----------------------------------------------------------------------------------

void InvoiceForm::prime() {
    // Gives a new invoice its session defaults before the user sees it. No document number is
    // taken here; number_new_invoice() does that when the invoice is saved.
    RPT.SiteID = Glo::CurrentSiteID().get();
    RPT.PeriodID = Glo::CurrentPeriod();
    RPT.EntityID = Glo::CurrentEntityID().get();
    RPT.TrType = Glo::DefaultJournalType().get();
    RPT.TaxCalc = "N";
    // Set together with the header's value, so that the default does not later look like a change
    // made by the user.
    remembered.TaxCalc = "N";
    // The type filter asks for this same code, which keeps the types offered and the invoices
    // written of one kind.
    RPT.TransCode = 3;
    RPT.Added_by = Glo::CurrentLogin().get();
}

Check InvoiceForm::refuse_delete() {
    // Other requests pass straight through. On a delete the first reason found is the one shown,
    // so an approved invoice that also has a tax number gets the approval message.
    if (request != suite::DeleteRecord) return Check::ok();
    // The approval test comes first.
    if (RPT.Approved == 1 || suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1)
        return Check::refuse("It cannot be deleted.", "Delete Sales Invoice", {}, rt::Icon::Hand);
    // A tax invoice number blocks the delete on its own, even when nothing has been approved.
    if (!RPT.TaxInvoiceNo.trimmed().empty())
        return Check::refuse("Cannot delete Sales Invoice!|It already has Tax Invoice No.",
                             "Delete Sales Invoice", {}, rt::Icon::Hand);
    return Check::ok();
}

void InvoiceForm::publish_document() {
    // Has to run before set_up_lists(), which reads the application code back from Glo::APP() for
    // the remarks filter.
    Glo::SITEID() = RPT.SiteID;
    Glo::SYS() = RPT.Sys;
    Glo::APP() = "RP";
}

void InvoiceForm::set_type_filter() {
    // A new invoice is offered the types of the current site whose entity lies between Entity1 and
    // Entity2, plus those with a blank entity when ClearEntity is 1. With both limits at TRADING,
    // a type of DISTRIB is left out. An existing invoice is offered just its own type.
    if (request == suite::InsertRecord)
        type_.SETFILTER(
            "RPT1:TransCode=3 and RPU:LoginID=Glo:CurrentLogin and RPT1:SiteID=Glo:CurrentSiteID and "
            "((RPT1:EntityID>=Glo:Entity1 and RPT1:EntityID<=Glo:Entity2) or (Loc:ClearEntity=1 and "
            "RPT1:EntityID=''))");
    else
        type_.SETFILTER("RPT1:TransCode=3 and RPU:LoginID=Glo:CurrentLogin and RPU:TrType=Loc:InvoiceType");
}

void InvoiceForm::set_terms_filter() {
    // The customer goes into the SQL text as a quoted literal, so the filter does not follow RPT
    // by itself. read_shown() sets it again whenever the related rows are read.
    terms_.SETSQLFILTER(terms_.view().sql_name("ARC17:CustID") + " = " + db::quote(RPT.CustID.trimmed()));
}

void InvoiceForm::set_entity_filter() {
    // Both limits are included, so equal limits leave exactly one entity to choose.
    std::string column = entity_.view().sql_name("QZE:EntityID");
    entity_.SETSQLFILTER(column + " >= " + db::quote(Glo::Entity1().str()) + " AND " + column +
                         " <= " + db::quote(Glo::Entity2().str()));
}

void InvoiceForm::opened() {
    publish_document();
    // A change from the outstanding history only shows the invoice.
    viewer_ = request == suite::ChangeRecord && ReadOnlyFlag == 1;
    if (viewer_) {
        c(ui::kOK).disable();
        for (const char* use : ui::kExtraEntry) c(use).disable();
        for (const char* use : ui::kExtraLookup) c(use).disable();
    }
    // The settings come before the filters and states because they fill members those depend on,
    // such as ClearEntity.
    read_settings();
    set_type_filter();
    set_terms_filter();
    set_entity_filter();
    set_up_lists();
    opening_states();
    // The batch action applies to a new invoice only; other requests keep the action they had,
    // whatever AR_QuickForm3 says.
    if (request == suite::InsertRecord && suite::GETCONFIG("AR_QuickForm3", "G", "G", "0") == "1")
        insert_action = af::InsertAction::Batch;
}

// The three lists show the rows of the invoice as it stands now.
void InvoiceForm::set_up_lists() {
    // Site and number are written into the filters as literals. If either changed in RPT later,
    // the lists would go on showing the old document until this ran again.
    std::string site = db::quote(RPT.SiteID.trimmed()), sys = std::to_string(RPT.Sys);
    lines_.SETGLOBALFILTER(lines_.GETFIELDSQLNAME("RPT4:SiteID") + " = " + site + " AND " +
                           lines_.GETFIELDSQLNAME("RPT4:Sys") + " = " + sys);
    approvers_.SETGLOBALFILTER(approvers_.GETFIELDSQLNAME("RPA:SiteID") + " = " + site + " AND " +
                               approvers_.GETFIELDSQLNAME("RPA:Sys") + " = " + sys);
    // The remarks also need the application code, since their key holds it and another kind of
    // document could share the same site and number.
    remarks_.SETGLOBALFILTER(remarks_.GETFIELDSQLNAME("QZAR:SiteID") + " = " + site + " AND " +
                             remarks_.GETFIELDSQLNAME("QZAR:Sys") + " = " + sys + " AND " +
                             remarks_.GETFIELDSQLNAME("QZAR:App") + " = " + db::quote(Glo::APP().str()));
}

void InvoiceForm::read_settings() {
    tax_.read_settings();
    // Four decimals are used when the setting is exactly 4 and two for any other value. The
    // picture goes to the unit price column and to the four totals below the list.
    const char* price = Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2";
    rt::Control& lines = c(ui::kLines);
    lines.set_column_picture(6, price);
    for (const char* use : {"?VSUMRP:GROSSAMT", "?VSUMRP:DISCRND", "?RPT:TAX", "?RPT:NETAMT"})
        c(use).set_picture(price);
    bool qty4 = suite::GETCONFIG("AR_QtyFormat4", "G", "G", "2") == "4";
    // Column 4 is the quantity, which has a setting of its own and so can show four decimals while
    // the prices show two.
    lines.set_column_picture(4, qty4 ? "@n-25.4" : "@n-25.2");
    bool collection = suite::switch_on(suite::GETCONFIG("AR_CollectionDate4Inv", "G", "G", "0"));
    c(ui::kCollectionPrompt).hide(!collection);
    c(ui::kCollectionDate).hide(!collection);
    ClearEntity =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
    enforce_server_date_ =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_ENFORCE_SERVER_DATE", "G", "G", "0")));
    // Unlike its neighbours this setting defaults to 1, so the behaviour is on unless the
    // configuration turns it off.
    get_tax_date_from_invoice_ =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_GetTaxDateFrInv", "G", "G", "1")));
    use_parent_customer_ =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_UseParentCustomer", "G", "G", "0")));
    customer_user_limited_ =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("RVQ_Customer_UserLimited", "G", "G", "0")));
}

// ---- every event ------------------------------------------------------------------------------

bool InvoiceForm::approved() const {
    // Looks at the header's own flag. Approvals recorded in the detail are a separate matter, see
    // approvals_given(), and refuse_delete() tests both.
    return RPT.Approved == 1;
}

bool InvoiceForm::approvals_given() const {
    return suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1;
}

void InvoiceForm::RESET(rt::BYTE force) {
    // Does nothing during the pass over all controls, where reading the related rows would
    // overwrite shared buffers while the rules are still using them.
    if (in_accept_all()) return;
    // Goes before the base call, so that what is redrawn comes from the rows just read.
    read_shown();
    FormProcedure::RESET(force);
}

// The rows the window shows beside the header, as the header stands.
void InvoiceForm::read_shown() {
    // From here on each step sets the key in a related buffer from RPT and reads that row over it.
    // read_or_clear() empties the buffer when the row is missing, so the window does not mix two
    // invoices.
    RPT1.TrType = RPT.TrType;
    read_or_clear(RPTRTYPE, "PK");
    RPP.SiteID = RPT.SiteID;
    RPP.Sys = RPT.Sys;
    // Starting from number 0 within this site and invoice brings next() to the first schedule row,
    // whose key is then used to look for an allocation.
    RPP.No_ = 0;
    RPPMTSCH.set("TOPK", 2);
    if (RPPMTSCH.next()) {
        PMA.SchSiteID = RPP.SiteID;
        PMA.SchSys = RPP.Sys;
        PMA.SchNo_ = RPP.No_;
        read_or_clear(RPPMTALLOCATION, "FK_Inv");
    }
    VSUMRP.SiteID = RPT.SiteID;
    VSUMRP.Sys = RPT.Sys;
    read_or_clear(VSUMRPTRANSDTL, "PK_");
    // ARC holds the customer the tax goes to and ARC7 the customer of the invoice. They are
    // separate buffers because the window shows both names at once and the two may differ.
    ARC.CustID = RPT.CustTaxto;
    read_or_clear(ARCUSTOMER2, "KEY1");
    // The tax rate period and the invoice's rate period further down are likewise kept in two
    // buffers.
    PTAX.XRPeriod = RPT.XRPeriodTax;
    read_or_clear(QZXRPERIODTAX, "KEY1");
    QZX3.XRPeriod = RPT.XRPeriod;
    read_or_clear(QZXRPERIOD, "KEY1");
    ARC7.CustID = RPT.CustID;
    read_or_clear(ARCUSTOMER, "KEY1");
    // Done here because the customer may have changed since the filter was last set.
    set_terms_filter();
}

void InvoiceForm::OPEN() {
    // The base opens the window first; the reads and states below work on controls that must
    // already be there.
    FormProcedure::OPEN();
    // What the window shows beside the header, read once it is open.
    RESET(1);
    if (TopRestricted == 1) c(ui::kTerms).disable();
    // The Approve button follows the approver row first highlighted.
    approver_selected();
}

int InvoiceForm::TAKESELECTED() {
    // A date given by the opening is validated once, as the user's would be.
    if (field() == number_of(ui::kDate) && !in_accept_all() && remembered.TrDate == 0 && RPT.TrDate != 0)
        window().post(rt::event::Accepted, number_of(ui::kDate));
    return FormProcedure::TAKESELECTED();
}

int InvoiceForm::TAKENEWSELECTION() {
    // The base goes first so that the highlighted row is up to date when the two methods below
    // read it.
    int r = FormProcedure::TAKENEWSELECTION();
    if (field() == number_of(ui::kLines)) advance_allocation_state();
    if (field() == number_of(ui::kApprovers)) approver_selected();
    return r;
}

int InvoiceForm::TAKEWINDOWEVENT() {
    // Set again with each window event, as other windows use the same globals and may have changed
    // them while this one was in the background.
    Glo::TRANSCODE() = 3;
    Glo::RPTRTYPE() = Glo::DefaultJournalType();
    int r = FormProcedure::TAKEWINDOWEVENT();
    // Read the double negation as: the entity list is open only when there is no approval lock,
    // the invoice is not void, this is not the viewer and ClearEntity is 1. One condition failing
    // is enough to close it.
    if (event() == rt::event::GainFocus)
        c(ui::kEntity).disable(!(!locked_by_approval() && RPT.Void_ == 0 && !viewer_ && ClearEntity == 1));
    return r;
}

// ---- OK and completion ------------------------------------------------------------------------

Check InvoiceForm::ok_checks() {
    // Numbering "1" marks a type whose numbers are typed by hand; other types get theirs in
    // number_new_invoice(). A type that cannot be read does not count as manual.
    bool manual = read_type() && rt::clip(RPT1.Numbering.view()) == "1";
    if (request == suite::InsertRecord && manual) {
        if (RPT.TrNo.trimmed().empty()) return Check::back_to(ui::kNumber);
        // The blank test above makes sure there is a first character to look at. A number such as
        // ":12" is cleared and the user sent back to type another.
        if (RPT.TrNo.view().front() == ':') {
            RPT.TrNo = "";
            window().display();
            return Check::back_to(ui::kNumber);
        }
    }
    if (request == suite::ChangeRecord) RPT.Changed_by = Glo::CurrentLogin().get();
    // The checks stop at the first one that fails, so the user is led to one field at a time and
    // the later defaults are not yet filled in.
    if (Check extra = ok_extra_fields(); !extra.passed) return extra;
    if (RPT.XRPeriod == 0) return Check::back_to(ui::kRate);
    if (read_type() && RPT1.UseProject == 1 && RPT.ProjectID.trimmed().empty())
        return Check::back_to(ui::kProject);
    // Filled in even when the collection date is hidden by the settings, so the record is saved
    // with a date in either case.
    if (RPT.CollectionDate == 0) RPT.CollectionDate = RPT.TrDate;
    std::string_view calc = RPT.TaxCalc.trimmed();
    // The tax rate is needed only once there is a tax date and the tax is calculated. With E and a
    // tax date but rate 0 the user goes back to the rate; with N, or without a tax date, the check
    // passes.
    if ((calc == "E" || calc == "I") && RPT.TaxInvoiceDate != 0 && RPT.XRPeriodTax == 0)
        return Check::back_to(ui::kTaxRate);
    return Check::ok();
}

// The number of a new invoice is taken just before it is written; a type
// numbered automatically that gives none keeps the form open.
Check InvoiceForm::number_new_invoice() {
    // Numbers typed by hand were checked in ok_checks() and are kept. If the type cannot be read,
    // this step also passes without drawing a number.
    if (request != suite::InsertRecord || !read_type() || rt::clip(RPT1.Numbering.view()) == "1")
        return Check::ok();
    // Clears what an earlier call may have left, so that the error test below speaks only of
    // drawing this number.
    af::ErrorStatusClass::current().clear();
    RPT.TrNo = ARTRTYPEGETNEWTRNO(RPT.TrType.view(), RPT.PeriodID);
    if (!RPT.TrNo.trimmed().empty()) return Check::ok();
    // A failed statement is shown with the driver's message. A blank number without such an error
    // just returns the user to the type list, since the number is drawn by type.
    if (af::ERRORCODE() == af::errc::kFileError) say(af::FILEERROR(), "File Error", rt::Icon::Hand);
    return Check::back_to(ui::kType);
}

// ---- the procedure ----------------------------------------------------------------------------

void fARInvoice(rt::SHORT read_only) {
    // The flag makes a viewer only together with a change request, see opened(); an insert or a
    // delete does not become one through it.
    InvoiceForm form(read_only);
    form.caption_view = "View Record";
    form.caption_insert = "Invoice - Record Will Be Added";
    form.caption_change = "Invoice - Record Will Be Changed";
    form.run();
}

}  // namespace debko
