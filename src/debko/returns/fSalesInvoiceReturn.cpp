// fSalesInvoiceReturn.cpp: the update form of one AR sales return (RPTRANSHDR,
// TransCode 4) on the document form the adjustments share. Opened by
// TSalesInvoiceReturn (flag 0) and by the outstanding history (flag 1, a
// viewer that writes nothing); opens CHOOSE_SELECTARINVOICENO,
// SelectXPeriod, TSalesInvoiceReturnDtls and TARPmtAllocation. Writes the
// header, its approver list and, on request, deletes its tax adjustments
// (DBA.RP_DelTaxAdj). Amounts, customer and currency come with the return
// from its inventory return; the form does not edit them.
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/document_form.h"
#include "debko/dict/document_list.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/GETCONVCURR.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

// Gives the last day of the month after the one that holds base. Going back to the first of the
// month before adding two months keeps the day from running past the end of a shorter month. For
// 15 January 2024 the steps are 1 January, 1 March, then one day back to 29 February 2024.
rt::LONG returns::tax_invoice_date_limit(rt::LONG base) {
    rt::LONG first = rt::make_date(rt::date_year(base), rt::date_month(base), 1);
    return rt::add_months(first, 2) - 1;
}

namespace {

namespace ui = adjustments::ui;
namespace window_parts = adjustments::window_parts;
using suite::Check;
using suite::without;
using suite::dbproc::MaybeRefusal;

// These names must match the controls that window() creates, because the rules, the rights and the
// enabling code below find their controls by them.
constexpr const char* kTaxRate = "?RPT:XRPERIODTAX";
constexpr const char* kTaxRateLookup = "?CALLLOOKUP:TAXRATE";
constexpr const char* kTaxInvoiceNo = "?RPT:TAXINVOICENO";
constexpr const char* kTaxInvoiceDate = "?RPT:TAXINVOICEDATE";
constexpr const char* kTaxSubmitDate = "?RPT:TAXSUBMITDATE";
constexpr const char* kSlip = "?RPT:TAXDEDUCTIONSLIP";
constexpr const char* kSlipDate = "?RPT:DEDUCTIONSLIPDATE";
constexpr const char* kFromInvoice = "?RPT:FROMINVOICENO";
constexpr const char* kFromInvoiceLookup = "?CALLLOOKUP:FROMINVOICE";
constexpr const char* kInvTaxRate = "?LOC:InvXRPerTax";
constexpr const char* kDelTaxAdj = "?DELTAXADJ";
constexpr const char* kTaxAdjText = "?TAXADJCREATED";
constexpr const char* kSalesRep = "?RPT:SALESREPID";
constexpr const char* kDetails = "?DETAILS";
constexpr const char* kPayment = "?PAYMENT";

// Each number ties a picker registered in the constructor to the RUN call that opens it, so both
// places must use the same enumerator.
enum Picker { kTaxRatePicker = 8, kInvoicePicker = 9, kSalesRepPicker = 10 };

// What a return takes from its lines and its invoice: never edited in the form.
constexpr const char* kNotEdited[] = {
    ui::kDate,    ui::kCustomer,    ui::kCustomerLookup, ui::kTerm,   ui::kTaxCalc, ui::kOtherRef,
    ui::kTaxable, ui::kNet,         ui::kCurrency,       ui::kEntity, ui::kTax,     "?RPT:TAXPMT",
    kSalesRep,    "?RPT:PROJECTID", "?RPT:CUSTTAXTO"};

// Each without() entry names a right from the bar-separated string and says what happens to the
// controls when the user lacks it. The spelling in both places must agree, and a right that
// governs an entry with a lookup button has to hide both.
const suite::RightsList kRights{
    "fSalesInvoiceReturn",
    "Access|ExtraField||Tax|DelTaxAdj||ExtField1|ExtField2|ExtField3|ExtField4|ExtField5|TrDate|Details|"
    "Payment|"
    "Insert Remarks|Change Remarks|Delete Remarks|ExtField6|Remarks|||||||||||||",
    {without("ExtraField").disable(ui::kExtraTab), without("Tax").disable(ui::kTaxGroup),
     without("DelTaxAdj").hide(kDelTaxAdj),
     without("ExtField1").hide(ui::kExtraEntry[0]).hide(ui::kExtraLookup[0]),
     without("ExtField2").hide(ui::kExtraEntry[1]).hide(ui::kExtraLookup[1]),
     without("ExtField3").hide(ui::kExtraEntry[2]).hide(ui::kExtraLookup[2]),
     without("ExtField4").hide(ui::kExtraEntry[3]).hide(ui::kExtraLookup[3]),
     without("ExtField5").hide(ui::kNumeric), without("TrDate").readonly(ui::kDate),
     without("Details").hide(kDetails), without("Payment").hide(kPayment),
     without("Insert Remarks").hide(ui::kRemarksInsert), without("Change Remarks").hide(ui::kRemarksChange),
     without("Delete Remarks").hide(ui::kRemarksDelete), without("ExtField6").hide(ui::kDate1),
     without("Remarks").hide(ui::kRemarksTab)}};

// Builds the window layout once. Controls such as the contra account, cost centre and immediate
// approval are created hidden instead of being left out, so code that addresses them by name still
// finds a control.
rt::WindowDef window() {
    using namespace rt;
    WindowDef w;
    w.label = "P1$FORMWINDOW";
    w.caption = "Update the Sales Return File";
    const std::vector<ControlDef> extra = window_parts::extra_fields("@s25");
    w.controls = {
        sheet(
            "?SHEET1",
            {tab("General", {prompt("Date:"), entry(ui::kDate, "@d6-"), prompt("Type:"),
                             drop_list(ui::kType, "160L(2)|M~Description~@s40@"), prompt("No:"),
                             entry(ui::kNumber, "@s15"), prompt("Rate ID:"), entry(ui::kRate, "@n-14"),
                             button(ui::kRateLookup, "..."), string("?XRDate1_", "@d6-"), label(" to "),
                             string("?XRDate2_", "@d6-"), string("?XRType_", "@s5"), prompt("Manual Ref.:"),
                             entry(ui::kManualRef, "@s25"), prompt("Other Ref.:"),
                             entry(ui::kOtherRef, "@s25"), prompt("Term:"), entry(ui::kTerm, "@n-7"),
                             label("Days"), check("?RPT:IC_", " Inter Entity"), prompt("Customer ID:"),
                             entry(ui::kCustomer, "@s10"), button(ui::kCustomerLookup, "..."),
                             string("?ARC7:CUSTNAME", "@s50"), string("?ARC7:ADDRESS", "@s60"),
                             string("?ARC7:CITY", "@s25"), string("?ARC7:PHONES", "@s30"),
                             prompt("Curency ID:"), drop_list(ui::kCurrency, "20L(2)|M~Currency ID~@s3@"),
                             prompt("Sales Rep ID:"), entry(kSalesRep, "@s10"),
                             // A return books against its lines' accounts: no contra account.
                             entry(ui::kContra, "@s100").hidden(), button(ui::kContraLookup, "...").hidden(),
                             string("?GLC7:LONGDESC", "@s100").hidden()}),
             tab("Tax",
                 {prompt("Customer Tax To:"), entry("?RPT:CUSTTAXTO", "@s10"),
                  string("?ARC:CUSTNAME", "@s50"), prompt("Tax Calculation:"),
                  drop_list(ui::kTaxCalc, "", "Exclude|#E|Include|#I|No-tax calculation|#N"),
                  prompt("Tax Rate ID:"), entry(kTaxRate, "@n-14"), button(kTaxRateLookup, "..."),
                  window_parts::tax_invoice_group(), prompt("Project ID:"), entry("?RPT:PROJECTID", "@s10"),
                  prompt("From Invoice No:"), entry(kFromInvoice, "@s15"), button(kFromInvoiceLookup, "..."),
                  prompt("Tax Exc Rate:", "?LOC:InvXRPerTax:Prompt").hidden(),
                  string(kInvTaxRate, "@n-14").hidden(),
                  button(kDelTaxAdj, "&Delete Tax Adjustment").disabled(),
                  label("Tax Adjustments already created.", kTaxAdjText).hidden(),
                  check("?RPT:TAXPMT", "Separate Tax Receivable")}),
             tab("Note",
                 {prompt("Note:"), entry(ui::kNote, "@s255"), prompt("Added by:"),
                  string("?RPT:ADDED_BY", "@s12"), prompt("Changed by:"), string("?RPT:CHANGED_BY", "@s12")}),
             tab("Extra Fields", extra, ui::kExtraTab), window_parts::remarks_tab(),
             window_parts::approval_tab()}),
        prompt("Entity ID:", "?RPT:ENTITYID:Prompt"),
        drop_list(ui::kEntity, "40L(2)|M~Entity ID~@s10@"),
        string("?QZE:DESCRIPTION", "@s40"),
        entry(ui::kRemarks, "@s25").hidden(),
        prompt("Taxable:"),
        entry(ui::kTaxable, "@n-25.2"),
        prompt("Tax Amount:"),
        entry(ui::kTax, "@n-25.2"),
        prompt("Net Amount:"),
        entry(ui::kNet, "@n-25.2"),
        button(ui::kCostCentre, "Cost Center").hidden(),
        check(ui::kImmediate, "Immediate Approve").hidden(),
        button(kDetails, "Details...."),
        button(kPayment, "Payment"),
        button(ui::kOK, "OK"),
        button("?Cancel", "Cancel"),
    };
    return w;
}

// kForm keeps the address of this definition, so it has to live as long as the program can open
// the form.
const rt::WindowDef kWindow = window();

// Two tables appear twice under different names because each access has its own record buffer.
// RPTRANSHDR2 reads the invoice into RPT5 while RPT holds the return being edited. ARCUSTOMER
// fills ARC7 with the customer and ARCUSTOMER2 fills ARC with the tax-to customer, so the window
// can show both names at once.
const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &RPTRANSHDR,
    .tables = {&ARCUSTOMER2, &ARSALESREP, &GLCOA,           &QZADDITIONALREMARKS, &QZCURRENCY,
               &QZENTITY,    &QZHEADER1,  &QZHEADER2,       &QZHEADER3,           &QZHEADER4,
               &QZSETUP,     &QZXRPERIOD, &RPTRHDRAPPROVAL, &RPTRTYPEUSERS,       &RPTRTYPE,
               &ARCUSTOMER,  &QZPERIOD,   &RPTRANSHDR2,     &RPPMTALLOCATION,     &DUMMYTOTALS},
    .history = {ui::kDate,          ui::kNumber,
                ui::kRate,          ui::kManualRef,
                ui::kOtherRef,      ui::kTerm,
                "?RPT:IC_",         ui::kCustomer,
                ui::kCurrency,      kSalesRep,
                "?RPT:CUSTTAXTO",   ui::kTaxCalc,
                kTaxRate,           kSlip,
                kTaxInvoiceNo,      kTaxInvoiceDate,
                kTaxSubmitDate,     kSlipDate,
                "?RPT:PROJECTID",   kFromInvoice,
                "?RPT:TAXPMT",      ui::kNote,
                ui::kExtraEntry[0], ui::kExtraEntry[1],
                ui::kExtraEntry[2], ui::kExtraEntry[3],
                ui::kNumeric,       ui::kDate1,
                ui::kEntity,        ui::kTaxable,
                ui::kTax,           ui::kNet},
    .rights = &kRights};

// Settings that make the shared form behave as a return. The code 4 here is the same one the SQL
// below uses to sum returns, while 3 selects invoices. With contra off, the contra controls in the
// window stay hidden.
const adjustments::DocumentFormKind kKind{.procedure = "fSalesInvoiceReturn",
                                          .caption = "Update the Sales Return File",
                                          .trans_code = 4,
                                          .rights = &kRights,
                                          .extra_field_kind = "Sales Return Invoice",
                                          .schedule = false,
                                          .contra = false,
                                          .approver_code_message = true};

// Builds a query parameter from its own copy of the characters, so that it does not depend on the
// record buffer the view points into.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

db::Connection& conn() {
    return af::connection();
}

// Prefers the driver's message and falls back to the exception's own text when the driver gave
// none, so the user does not get an empty message box.
std::string driver_text(const db::DbError& e) {
    return e.driver_message().empty() ? std::string(e.what()) : e.driver_message();
}

// Clips and upper-cases a field so that invoice numbers and customer IDs compare equal whatever
// their case or padding. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string upper(std::string_view s) {
    std::string u(rt::clip(s));
    for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return u;
}

// The return being edited lives in the global buffer RPT, which the overridden hooks, the control
// rules and the queries share. The hooks adapt opening, checking and approving to a return; the
// rules run when a control is accepted and answer ResultGoOn to continue or ResultStay to keep the
// user there. The private fields remember what the buffer cannot tell, such as the last accepted
// tax invoice date.
class ReturnForm : public adjustments::AdjustmentForm {
  public:
    explicit ReturnForm(rt::SHORT read_only) : AdjustmentForm(kKind, kForm, read_only) {
        // InvXRPerTax is no column of the header, so it is bound by hand; after a change to it,
        // display() brings the new value to the screen.
        window().bind(kInvTaxRate, &InvXRPerTax);
        using af::Phase;
        // Wraps a member function as a rule that runs after the control is accepted. The lambda
        // captures this, so the rules must not outlive the form.
        auto rule = [this](const char* use, int (ReturnForm::*fn)()) {
            add_rule(number_of(use), Phase::After, [this, fn] { return (this->*fn)(); });
        };
        rule(kTaxInvoiceDate, &ReturnForm::tax_invoice_date_rule);
        rule(kFromInvoice, &ReturnForm::from_invoice_rule);
        rule(kFromInvoiceLookup, &ReturnForm::from_invoice_lookup);
        rule(kTaxRate, &ReturnForm::tax_rate_rule);
        rule(kTaxRateLookup, &ReturnForm::tax_rate_lookup);
        rule(kDelTaxAdj, &ReturnForm::delete_tax_adjustment);
        rule(kDetails, &ReturnForm::details);
        rule(kPayment, &ReturnForm::payment);
        // This rule also has to run in the pass in which OK accepts the fields, hence InPass::Yes.
        // The rules above return at once in that pass by testing in_accept_all().
        add_rule(
            number_of(kSalesRep), Phase::After, [this] { return sales_rep_rule(); }, af::InPass::Yes);
        // A picker hands its choice back through a record buffer: QZX3 for the rate period, VRP2
        // for the invoice and ARS5 for the sales representative. The rule that called RUN copies
        // it from there into RPT.
        picker(kTaxRatePicker, [] { SelectXPeriod(); });
        picker(kInvoicePicker, [] { CHOOSE_SELECTARINVOICENO(); });
        picker(kSalesRepPicker, [] { SelectARSalesRep(); });
    }

    // Tax rate period of the invoice in FromInvoiceNo, shown for information. It is 0 without an
    // invoice, so code that clears the number must clear this too.
    rt::LONG InvXRPerTax = 0;

  protected:
    // Also used by approve_checks_pass(), where a refusal stops the approval before the header is
    // written.
    MaybeRefusal amount_covered() override { return returns::fully_allocated(); }
    MaybeRefusal unapprove_guard() override;
    Check kind_checks() override;
    Check entry_checks() override;
    bool approve_checks_pass() override;
    void approval_locks(bool locked) override;
    void kind_opened() override;
    void kind_after_event() override;
    void rate_search(bool by_type) override;
    bool extra_field_applies(const std::string& id) override;

  private:
    bool foreign_or_a2();
    void tax_field_rule();
    void tax_adjustment_state();
    bool invoice_valid();
    Check cost_centres_checked();
    Check invoice_checked();
    int tax_invoice_date_rule();
    int from_invoice_rule();
    int from_invoice_lookup();
    int tax_rate_rule();
    int tax_rate_lookup();
    int delete_tax_adjustment();
    int details();
    int payment();
    int clear_invoice();
    int sales_rep_rule();

    // Once set it stays set for the life of the form, so later extra fields are not queried again.
    bool extra_query_failed_ = false;
    // Last tax invoice date that passed its limit, or the stored one at opening.
    // tax_invoice_date_rule() puts it back when a new date is refused.
    rt::LONG remembered_tax_date_ = 0;
    // Upper-cased invoice number as it was when the form opened. from_invoice_rule() skips the
    // comparison of tax amounts while the number is still this one.
    std::string invoice_at_open_;
    // Outcome of the last tax_adjustment_state(). delete_tax_adjustment() tests it before it calls
    // the database and clears it after a successful delete.
    bool tax_adj_button_ = false;
};

// A return in a foreign currency, or whose tax-to customer is in group "A2",
// is tied to its invoice's tax.
bool ReturnForm::foreign_or_a2() {
    // A foreign currency settles the answer without a read, and ARC is then left as it was.
    // Otherwise the tax-to customer is loaded into ARC, and one that is not on file counts as
    // outside the group.
    if (RPT.CurrencyID.trimmed() != Glo::CCY1().str()) return true;
    ARC.CustID = RPT.CustTaxto;
    return ARCUSTOMER2.fetch("KEY1") && rt::clip(ARC.TaxGroupID.view()) == "A2";
}

// Sets the tax controls from the calculation, the tax invoice date and the adjustment flag. It can
// be called again whenever one of these changes; for a locked, void or viewed return it touches
// nothing.
void ReturnForm::tax_field_rule() {
    if (locked() || void_copy || request == suite::ViewRecord) return;
    // Without tax the tax invoice number, its two dates and the rate period have no meaning, so
    // they are emptied as well as disabled. Otherwise old values would be saved with an untaxed
    // return.
    if (rt::clip(RPT.TaxCalc.view()) == "N") {
        RPT.TaxInvoiceNo = "";
        RPT.TaxInvoiceDate = 0;
        RPT.TaxSubmitDate = 0;
        RPT.XRPeriodTax = 0;
        for (const char* use :
             {kTaxRate, kTaxRateLookup, kTaxInvoiceNo, kTaxInvoiceDate, kTaxSubmitDate, kSlip, kSlipDate})
            c(use).disable();
        window().display();
        return;
    }
    // Once tax adjustments exist for a foreign return with a tax invoice number, its date and rate
    // must stay as they were when the adjustments were made. A return in the local currency is not
    // locked here.
    bool adj_locked = RPT.CurrencyID.trimmed() != Glo::CCY1().str() && !RPT.TaxInvoiceNo.trimmed().empty() &&
                      RPT.TaxAdjCreated == 1;
    c(kTaxInvoiceNo).disable(false);
    // The rate is open for entry only after a tax invoice date is given. With date 0 the rate
    // field turns read-only and its lookup is disabled; with a date and no adjustments both are
    // usable.
    bool rate_fixed = RPT.TaxInvoiceDate == 0 || adj_locked;
    c(kTaxRate).disable(false);
    c(kTaxRate).set_readonly(rate_fixed);
    c(kTaxRateLookup).disable(rate_fixed);
    c(kTaxInvoiceDate).disable(adj_locked);
    for (const char* use : {kTaxSubmitDate, kSlip, kSlipDate}) c(use).disable(false);
}

// Decides whether the tax adjustments may be deleted, and shows the button and its text to match.
// Call it after tax_field_rule(), which enables the tax invoice number that this method may have
// to disable again.
void ReturnForm::tax_adjustment_state() {
    QZP.PeriodID = Glo::CurrentPeriod();
    // The current period must be on file with AR status 0; a period that is not found counts as
    // closed.
    bool period_open = QZPERIOD.fetch("KEY1") && QZP.ARStatus == 0;
    // All the conditions must hold together. A return with adjustments in a closed period, for
    // example, keeps the button disabled and the text hidden.
    tax_adj_button_ = foreign_or_a2() && rt::clip(RPT.TaxCalc.view()) != "N" &&
                      !RPT.TaxInvoiceNo.trimmed().empty() && RPT.TaxAdjCreated == 1 && period_open &&
                      !void_copy && request != suite::ViewRecord;
    c(kDelTaxAdj).disable(!tax_adj_button_);
    c(kTaxAdjText).hide(!tax_adj_button_);
    // The number identifies the tax invoice the adjustments were made for, so it is frozen while
    // they can still be deleted.
    if (tax_adj_button_) c(kTaxInvoiceNo).disable();
}

// A failed statement is reported once; the fields it would have shown stay hidden.
bool ReturnForm::extra_field_applies(const std::string& id) {
    if (extra_query_failed_) return false;
    try {
        return AdjustmentForm::extra_field_applies(id);
    } catch (const db::DbError& e) {
        extra_query_failed_ = true;
        rt::message(driver_text(e), "File Error", rt::Icon::Exclamation);
        return false;
    }
}

// Prepares the controls once the record is loaded. The order matters: general states come first,
// then those of a stored return, then the stricter ones for a void or viewed return, which must
// override what was enabled before.
void ReturnForm::kind_opened() {
    for (const char* use : kNotEdited) c(use).disable();
    if (!void_copy && request != suite::ViewRecord) c(ui::kOK).disable(false);
    ARC.CustID = RPT.CustTaxto;
    // Clearing the buffer on a miss keeps the name of a customer read earlier from showing as the
    // tax-to customer.
    if (!ARCUSTOMER2.fetch("KEY1")) ARCUSTOMER2.clear();
    if (request == suite::InsertRecord) {
        remembered_tax_date_ = 0;
        invoice_at_open_.clear();
    } else {
        remembered_tax_date_ = RPT.TaxInvoiceDate;
        // Stored in upper case because from_invoice_rule() compares it with an upper-cased number.
        invoice_at_open_ = upper(RPT.FromInvoiceNo.view());
        RPT5.TrNo = RPT.FromInvoiceNo;
        // The invoice is read through RPTRANSHDR2 into RPT5 so that the return in RPT stays
        // intact. A blank number skips the read and gives 0, as does an invoice that is not found.
        InvXRPerTax = !RPT.FromInvoiceNo.trimmed().empty() && RPTRANSHDR2.fetch("No_") ? RPT5.XRPeriodTax : 0;
        // The invoice's rate matters where the return is tied to its invoice's tax. A
        // local-currency return outside group A2 and without adjustments, for example, does not
        // show it.
        bool shown = RPT.TaxAdjCreated == 1 || (rt::clip(RPT.TaxCalc.view()) != "N" && foreign_or_a2());
        c(kInvTaxRate).hide(!shown);
        c("?LOC:InvXRPerTax:Prompt").hide(!shown);
        // The invoice cannot be changed while tax adjustments made for the return exist; deleting
        // them enables both controls again.
        c(kFromInvoice).disable(RPT.TaxAdjCreated == 1);
        c(kFromInvoiceLookup).disable(RPT.TaxAdjCreated == 1);
        tax_field_rule();
    }
    // The lines above may have enabled the invoice controls, and tax_field_rule() returns early in
    // these cases, so they are disabled here.
    if (void_copy || request == suite::ViewRecord) {
        for (const char* use : {kFromInvoice, kFromInvoiceLookup, kTaxRate, kTaxRateLookup}) c(use).disable();
    }
    // Has to follow tax_field_rule(), or the tax invoice number would be enabled again after being
    // frozen.
    tax_adjustment_state();
    window().display();
}

void ReturnForm::kind_after_event() {
    // Without a taxed calculation there is no tax rate period.
    std::string calc(rt::clip(RPT.TaxCalc.view()));
    // A blank calculation counts as untaxed here too, not just N. The required mark is dropped
    // along with the rate, because the user could not fill a disabled field.
    if (calc != "E" && calc != "I") {
        c(kTaxRate).disable();
        c(kTaxRateLookup).disable();
        c(kTaxRate).set_required(false);
        // A locked, void or viewed return keeps its stored tax and rate period. Otherwise both are
        // set to zero again, the tax as a decimal with four places.
        if (!locked() && !void_copy && request != suite::ViewRecord) {
            RPT.XRPeriodTax = 0;
            RPT.Tax = rt::Decimal().rescale(4);
        }
    } else {
        c(kTaxRate).set_required(true);
    }
}

// A statement's allocation is refused first, then one made by a tax adjustment.
MaybeRefusal ReturnForm::unapprove_guard() {
    if (auto r = adjustments::no_statement_allocation()) return r;
    // The second test concerns approved returns alone, so a return in another state does not reach
    // the query.
    if (RPT.Approved != 1) return std::nullopt;
    try {
        // FromMovt 2 marks an allocation that came from a tax adjustment. One such row is enough
        // to refuse, and the user is told to delete the adjustments first.
        if (conn().query_value("SELECT 1 FROM DBA.RPPMTALLOCATION WHERE TrNo = ? AND FromMovt = 2",
                               {text(RPT.TrNo.trimmed())}))
            return suite::dbproc::ApprovalRefusal{
                "Cannot unapprove because this transaction has been allocated from tax adjustment.|Please "
                "delete "
                "tax adjustment(s) first.",
                "Warning", rt::Icon::Hand};
    } catch (const db::DbError& e) {
        rt::message(driver_text(e), "File Error", rt::Icon::Exclamation);
    }
    return std::nullopt;
}

// Tells whether FromInvoiceNo names an approved invoice that is not void and that a return may
// refer to. A failed query is reported and counts as not valid.
bool ReturnForm::invoice_valid() {
    try {
        // The invoice must be in the local currency, or else be taxed and carry a tax invoice
        // number. A foreign invoice with calculation E and no tax invoice number therefore gives
        // 0, while the same invoice in local currency gives 1. COALESCE makes nulls count as not
        // void, untaxed or without a number.
        auto v = conn().query_value(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ? AND TransCode = 3 AND "
            "Approved = 1 AND COALESCE(Void_, 0) = 0 AND (CurrencyID = ? OR (COALESCE(TaxCalc, 'N') <> 'N' "
            "AND "
            "COALESCE(TaxInvoiceNo, '') <> ''))) THEN 1 ELSE 0 END",
            {text(RPT.FromInvoiceNo.trimmed()), text(Glo::CCY1().str())});
        return v && !v->is_null() && v->as_int() == 1;
    } catch (const db::DbError& e) {
        rt::message("Check Validity of From Invoice No : " + driver_text(e));
        return false;
    }
}

// A return's amounts, customer and currency come from its lines: only a new
// one is checked for what it is entered by.
Check ReturnForm::entry_checks() {
    // The tests go in a fixed order, and the first one that fails decides which control the user
    // is sent back to.
    if (request != suite::InsertRecord) return Check::ok();
    if (TrTypeStr.trimmed().empty()) return Check::back_to(ui::kType);
    if (Check k = manual_number_given(); !k.passed) return k;
    if (RPT.XRPeriod == 0) return Check::back_to(ui::kRate);
    if (RPT.CustID.trimmed().empty()) return Check::back_to(ui::kCustomer);
    std::string calc(rt::clip(RPT.TaxCalc.view()));
    // A rate period is demanded just for the taxed calculations E and I; an untaxed return has 0
    // there by rule.
    if ((calc == "E" || calc == "I") && RPT.XRPeriodTax == 0) return Check::back_to(kTaxRate);
    if (rt::Decimal(RPT.Taxable).is_zero()) return Check::back_to(ui::kTaxable);
    return Check::ok();
}

// The first extra field that is no open cost centre is cleared, with its description.
Check ReturnForm::cost_centres_checked() {
    if (is_void()) return Check::ok();
    int k = 0;
    // On a refusal, k receives the position of the failing extra field, counted from 0.
    auto r = returns::header_cost_centres(&k);
    if (!r) return Check::ok();
    // Both arrays must keep the order of kExtraEntry, because k indexes all three. With k = 2,
    // String3 and the description in QZH3 are cleared and the cursor goes to the third extra
    // field.
    rt::CSTRING<256>* const descriptions[] = {&QZH.Description, &QZH2.Description, &QZH3.Description,
                                              &QZH4.Description};
    rt::CSTRING<81>* const values[] = {&RPT.String1, &RPT.String2, &RPT.String3, &RPT.String4};
    *values[k] = "";
    *descriptions[k] = "";
    window().display();
    return Check::refuse(r->message, r->title, ui::kExtraEntry[k], r->icon);
}

// Stops at the first failure, so the user sees one refusal at a time. The invoice is tested last.
Check ReturnForm::kind_checks() {
    if (Check k = cost_centres_checked(); !k.passed) return k;
    return invoice_checked();
}

Check ReturnForm::invoice_checked() {
    // A blank number passes, since a return need not name an invoice. One that is not valid is
    // removed together with its rate, so the two never disagree on screen.
    if (!RPT.FromInvoiceNo.trimmed().empty() && !invoice_valid()) {
        RPT.FromInvoiceNo = "";
        InvXRPerTax = 0;
        window().display();
        return Check::refuse("\"From Invoice No\" is not valid", "Warning", kFromInvoice, rt::Icon::Hand);
    }
    return Check::ok();
}

// Every check runs before the header is written: a refused approval leaves it as stored.
bool ReturnForm::approve_checks_pass() {
    // The result is the position of the first missing extra field, or negative when none is
    // missing. The cursor then goes to that field.
    if (int n = missing_extra_field(); n >= 0) {
        window().select(number_of(ui::kExtraEntry[n]));
        return false;
    }
    // The chain stops at the first refusal, so later checks neither query nor show their messages.
    // A new check belongs in this chain, ahead of write_header().
    if (refused(cost_centres_checked()) || refused(adjustments::no_default_cost_centre()) ||
        refused(adjustments::cost_centre_total()) || refused(amount_given()) || refused(invoice_checked()) ||
        refused(amount_covered()) || refused(adjustments::number_not_provisional()))
        return false;
    write_header();
    return true;
}

// Approval locks and frees only the reference and the extra fields.
void ReturnForm::approval_locks(bool lock) {
    // The fields that are not edited are disabled whichever way the lock goes, so freeing a return
    // does not open its amounts or customer to change.
    for (const char* use : kNotEdited) c(use).disable();
    c(ui::kManualRef).disable(lock);
}

// Refuses a tax invoice date after the limit that tax_invoice_date_limit() derives from the goods
// movement. With a first movement on 20 March the limit is 30 April, so 30 April passes and 1 May
// is refused.
int ReturnForm::tax_invoice_date_rule() {
    if (in_accept_all()) return af::ResultGoOn;
    rt::LONG base = 0;
    try {
        // The earliest inventory movement that carries this return's number sets the base date.
        // MIN over no rows gives null, which leaves base at 0.
        auto v = conn().query_value("SELECT MIN(TrDate) FROM DBA.INTRANSHDR WHERE InvoiceNo = ?",
                                    {text(RPT.TrNo.trimmed())});
        if (v && !v->is_null()) base = db::convert_for_field(*v, rt::Value::Kind::Date, 0).as_date();
    } catch (const db::DbError& e) {
        rt::message(driver_text(e), "File Error", rt::Icon::Exclamation);
        return af::ResultGoOn;
    }
    // Without a movement the return's own date takes its place.
    if (base == 0) base = RPT.TrDate;
    rt::LONG limit = returns::tax_invoice_date_limit(base);
    if (RPT.TaxInvoiceDate > limit) {
        rt::message("Tax Invoice Date must be lower than or equal with " +
                        rt::format_picture(rt::Value::from_date(limit), "@d6-"),
                    "Warning", rt::Icon::Hand);
        // The last accepted date goes back before tax_field_rule() runs, because that method
        // derives the state of the rate controls from it.
        RPT.TaxInvoiceDate = remembered_tax_date_;
        tax_field_rule();
        window().display();
        window().select(number_of(kTaxInvoiceDate));
        return af::ResultStay;
    }
    // Remember the date before moving on, as it is now the one to fall back to. Posting Accepted
    // for the rate makes tax_rate_rule() test the rate next.
    remembered_tax_date_ = RPT.TaxInvoiceDate;
    tax_field_rule();
    window().post(rt::event::Accepted, number_of(kTaxRate));
    return af::ResultGoOn;
}

// Common way out for from_invoice_rule() when the number cannot be used. It shows no message of
// its own, and its ResultStay lets the caller return it directly.
int ReturnForm::clear_invoice() {
    RPT.FromInvoiceNo = "";
    InvXRPerTax = 0;
    window().display();
    window().select(number_of(kFromInvoice));
    return af::ResultStay;
}

// Checks a typed or picked invoice number in two steps: first that the invoice belongs with this
// return, then, for a changed number, that enough of its tax is still open. A blank number is
// accepted as it is.
int ReturnForm::from_invoice_rule() {
    if (in_accept_all() || RPT.FromInvoiceNo.trimmed().empty()) return af::ResultGoOn;
    auto st = conn().prepare(
        "SELECT Transcode, COALESCE(SiteID, ''), COALESCE(EntityID, ''), COALESCE(CustID, ''), "
        "COALESCE(TaxCalc, ''), COALESCE(CurrencyID, ''), COALESCE(CustTaxTo, ''), COALESCE(XRPeriodTax, 0), "
        "TRNo "
        "FROM DBA.VRPINVOICE2RETURN WHERE TRNo = ?");
    st->bind(1, text(RPT.FromInvoiceNo.trimmed()));
    if (!st->step()) return clear_invoice();
    // Reads a column, counted from 0 in the order of the SELECT, as clipped text. A change to the
    // column list must be carried over to the numbers used below.
    auto col = [&](int n) {
        return std::string(rt::clip(st->column_as(n, rt::Value::Kind::Text).as_text()));
    };
    // The row must be an invoice (code 3) and agree with the return in site, entity, customer, tax
    // calculation and currency. The customer alone is compared without regard to case.
    if (st->column_as(0, rt::Value::Kind::Int).as_int() != 3 || col(1) != RPT.SiteID.trimmed() ||
        col(2) != RPT.EntityID.trimmed() || upper(col(3)) != upper(RPT.CustID.view()) ||
        col(4) != rt::clip(RPT.TaxCalc.view()) || col(5) != RPT.CurrencyID.trimmed())
        return clear_invoice();
    // This looks at the group of the customer in CustID, not of the tax-to customer that
    // foreign_or_a2() reads. In a foreign currency or group A2, the invoice must have the same
    // tax-to customer as well.
    ARC7.CustID = RPT.CustID;
    bool a2 = ARCUSTOMER.fetch("KEY1") && rt::clip(ARC7.TaxGroupID.view()) == "A2";
    if ((RPT.CurrencyID.trimmed() != Glo::CCY1().str() || a2) && upper(col(6)) != upper(RPT.CustTaxto.view()))
        return clear_invoice();
    // The last values are copied out before the statement is released, since col() reads from it.
    // The number as stored in the database then replaces what the user typed.
    std::string no = col(8);
    rt::LONG tax_period = static_cast<rt::LONG>(st->column_as(7, rt::Value::Kind::Int).as_int());
    st.reset();
    RPT.FromInvoiceNo = no;
    InvXRPerTax = tax_period;
    // An invoice that was already on the return when the form opened is not compared again.
    if (upper(no) != invoice_at_open_) {
        rt::Decimal invoice_tax, returned;
        try {
            auto t = conn().query_value(
                "SELECT Tax FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND Void_ = 0 AND TrNo = ? AND SiteID = "
                "? AND "
                "EntityID = ? AND CustID = ? AND TaxCalc = ? AND CurrencyID = ?",
                {text(no), text(RPT.SiteID.trimmed()), text(RPT.EntityID.trimmed()),
                 text(RPT.CustID.trimmed()), text(rt::clip(RPT.TaxCalc.view())),
                 text(RPT.CurrencyID.trimmed())});
            if (t && !t->is_null())
                invoice_tax = db::convert_for_field(*t, rt::Value::Kind::Decimal, 4).as_decimal();
            // Sums the tax of the other returns against this invoice that are not void. Site and
            // Sys leave out this return itself; otherwise its stored tax would be counted and then
            // compared once more.
            auto r = conn().query_value(
                "SELECT SUM(Tax) FROM DBA.RPTRANSHDR WHERE TransCode = 4 AND Void_ = 0 AND FromInvoiceNo = ? "
                "AND "
                "NOT (SiteID = ? AND Sys = ?)",
                {text(no), text(RPT.SiteID.trimmed()), rt::Value::from_int(RPT.Sys)});
            if (r && !r->is_null())
                returned = db::convert_for_field(*r, rt::Value::Kind::Decimal, 4).as_decimal();
        } catch (const db::DbError& e) {
            rt::stop(driver_text(e));
            return clear_invoice();
        }
        // One unit of the local currency, converted to the return's currency, is allowed as a
        // difference. With invoice tax 100, earlier returns 60 and a tolerance of 1, open is 41: a
        // return tax of 41 passes and 41.50 is refused.
        rt::REAL tolerance = suite::GETCONVCURR(RPT.XRPeriod, Glo::CCY1().str(), RPT.CurrencyID.view(), 1.0);
        double open = tolerance + invoice_tax.to_double() - returned.to_double();
        if (open < rt::Decimal(RPT.Tax).to_double()) {
            rt::message(
                "Tax amount from Return Invoice greater than total tax amount from Invoice.|Invoice No : " +
                    no,
                "Warning", rt::Icon::Hand);
            return clear_invoice();
        }
    }
    window().display();
    return af::ResultGoOn;
}

// Lets the user pick an invoice from a list. When viewing, the list does not open.
int ReturnForm::from_invoice_lookup() {
    if (in_accept_all()) return af::ResultGoOn;
    if (request == suite::ViewRecord) return af::ResultStay;
    UPDATE();
    bool picked = RUN(kInvoicePicker, suite::SelectRecord) == suite::RequestCompleted;
    if (picked) {
        RPT.FromInvoiceNo = VRP2.TRNo;
        InvXRPerTax = VRP2.XRPeriodTax;
    }
    RESET(1);
    // Posting Accepted sends a picked invoice through from_invoice_rule(), so it meets the same
    // checks as a typed one. When nothing was picked the cursor returns to the number.
    if (picked)
        window().post(rt::event::Accepted, number_of(kFromInvoice));
    else
        window().select(number_of(kFromInvoice));
    return picked ? af::ResultGoOn : af::ResultStay;
}

// A representative that is not on file is picked (also when OK accepts every field).
int ReturnForm::sales_rep_rule() {
    // The representative is optional, so a blank field passes without a lookup.
    if (RPT.SalesRepID.trimmed().empty()) return af::ResultGoOn;
    ARS5.SalesRepID = RPT.SalesRepID;
    if (ARSALESREP.fetch("KEY1")) return af::ResultGoOn;
    // A viewer cannot change the field, so an unknown representative does not open the list there.
    if (request == suite::ViewRecord) return af::ResultStay;
    UPDATE();
    bool picked = RUN(kSalesRepPicker, suite::SelectRecord) == suite::RequestCompleted;
    if (picked) RPT.SalesRepID = ARS5.SalesRepID;
    RESET(1);
    if (!picked) window().select(number_of(kSalesRep));
    return picked ? af::ResultGoOn : af::ResultStay;
}

// The type's rate period that holds the date becomes the return's commercial
// and tax rate period; the second currency's rate is only looked for.
void ReturnForm::rate_search(bool by_type) {
    // Finds the rate period in two steps: the transaction type gives the rate type, then the query
    // looks for a period of that type that contains the return's date.
    RPT1.TrType = RPT.TrType;
    if (!RPTRTYPE.fetch("PK")) RPT1.XRType = "";
    // Both end dates count as inside the period. Should periods overlap, the order makes the
    // lowest period number win.
    auto v = conn().query_value(
        "SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? ORDER BY XRType, "
        "XRPeriod",
        {text(RPT1.XRType.view()), rt::Value::from_date(RPT.TrDate), rt::Value::from_date(RPT.TrDate)});
    // Without a period both rate fields and the shown dates are emptied, and OK is disabled so the
    // return cannot be saved without a rate. The taxable amount is disabled as well when the
    // search was started by the type.
    if (!v || v->is_null()) {
        RPT.XRPeriod = 0;
        RPT.XRPeriodTax = 0;
        XRDate1_ = XRDate2_ = 0;
        XRType_ = "";
        window().display();
        rt::message("There is no appropriate Exchange Rate ID for this type.", "Warning",
                    rt::Icon::Information);
        c(ui::kOK).disable();
        if (by_type) c(ui::kTaxable).disable();
        window().display();
        return;
    }
    auto period = static_cast<rt::LONG>(v->as_int());
    RPT.XRPeriod = period;
    RPT.XRPeriodTax = period;
    QZX3.XRPeriod = period;
    // This read serves the display: it fills the dates and rate type shown beside the rate ID.
    if (QZXRPERIOD.fetch("KEY1")) {
        XRDate1_ = QZX3.Date1;
        XRDate2_ = QZX3.Date2;
        XRType_ = QZX3.XRType.view();
    }
    c(ui::kTaxable).disable(false);
    // A period alone is not enough to save; OK stays disabled while the taxable amount is zero.
    c(ui::kOK).disable(rt::Decimal(RPT.Taxable).is_zero());
    window().display();
    auto rate =
        conn().query_value("SELECT Rate FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
                           {rt::Value::from_int(period), text(Glo::CCY1().str()), text(Glo::CCY2().str())});
    if (!rate || rate->is_null())
        rt::message("WARNING: 2nd currency rate for period " + std::to_string(period) + " unavailable.");
}

// Accepts a tax rate period only if its dates contain the return's date. For a period from 1 to 31
// March, a return of 31 March passes, while one of 1 April sets the period back to 0 and keeps the
// cursor on the field.
int ReturnForm::tax_rate_rule() {
    if (in_accept_all()) return af::ResultGoOn;
    if (rt::clip(RPT.TaxCalc.view()) == "N") {
        if (!void_copy) c(ui::kOK).disable(false);
        return af::ResultGoOn;
    }
    QZX3.XRPeriod = RPT.XRPeriodTax;
    // With no period, or one not on file, there are no dates to test, so the rule ends without
    // enabling OK.
    if (RPT.XRPeriodTax == 0 || !QZXRPERIOD.fetch("KEY1")) return af::ResultGoOn;
    if (RPT.TrDate >= QZX3.Date1 && RPT.TrDate <= QZX3.Date2) {
        if (!void_copy) c(ui::kOK).disable(false);
        return af::ResultGoOn;
    }
    RPT.XRPeriodTax = 0;
    window().display();
    window().select(number_of(kTaxRate));
    return af::ResultStay;
}

int ReturnForm::tax_rate_lookup() {
    if (in_accept_all()) return af::ResultGoOn;
    if (request == suite::ViewRecord) return af::ResultStay;
    UPDATE();
    // QZX3 carries the period both ways: the current one is placed in it before the picker opens,
    // and the choice is read from it afterwards.
    QZX3.XRPeriod = RPT.XRPeriodTax;
    bool picked = RUN(kTaxRatePicker, suite::SelectRecord) == suite::RequestCompleted;
    if (picked) RPT.XRPeriodTax = QZX3.XRPeriod;
    RESET(1);
    // A picked period goes through tax_rate_rule() by way of the posted event, so its dates are
    // tested like those of a typed one.
    if (picked)
        window().post(rt::event::Accepted, number_of(kTaxRate));
    else
        window().select(number_of(kTaxRate));
    return picked ? af::ResultGoOn : af::ResultStay;
}

// Has the database delete the adjustments, then brings the form into line with the result. The
// stored procedure does the deleting and answers with one row.
int ReturnForm::delete_tax_adjustment() {
    if (in_accept_all() || !tax_adj_button_) return af::ResultGoOn;
    // The two names tell which fields of DUM receive the columns of the reply: a result code, and
    // the number of the note that stood in the way.
    suite::SqlReply q({"LongResult", "TextResult"});
    if (!q.call("DBA.RP_DelTaxAdj", {text(RPT.TrNo.trimmed()), rt::Value::from_int(1)})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Exclamation);
        return af::ResultGoOn;
    }
    if (!q.next()) return af::ResultGoOn;
    std::string no(rt::clip(DUM.TextResult.view()));
    // Codes 34 and 13 mean that a credit or debit note blocks the deletion; the form then stays as
    // it was. Code 0 means the adjustments are gone.
    switch (DUM.LongResult) {
        case 34:
            rt::message("Error: Cannot delete Tax Adjustment.|AR Credit Note no. " + no +
                            " has been posted or allocated",
                        "Delete Tax Adjustment", rt::Icon::Hand);
            break;
        case 13:
            rt::message("Error: Cannot delete Tax Adjustment.|AR Debit Note no. " + no + " has been posted",
                        "Delete Tax Adjustment", rt::Icon::Hand);
            break;
        case 0:
            // The database cleared the stored flag with the adjustments; the buffer follows.
            RPT.TaxAdjCreated = 0;
            // The flag goes with the button, so a further press does not call the procedure again.
            tax_adj_button_ = false;
            c(kDelTaxAdj).disable();
            c(kTaxAdjText).hide();
            c(kTaxInvoiceDate).disable(false);
            c(kTaxRate).disable(false);
            c(kTaxRate).set_readonly(false);
            c(kTaxRateLookup).disable(false);
            c(kFromInvoice).disable(false);
            c(kFromInvoiceLookup).disable(false);
            // Runs after TaxAdjCreated is cleared, because it reads that flag, and after the lines
            // above, so that it has the last word. If the tax invoice date is 0, for example, it
            // makes the rate read-only again.
            tax_field_rule();
            window().display();
            break;
        default:
            break;
    }
    return af::ResultGoOn;
}

int ReturnForm::details() {
    if (in_accept_all()) return af::ResultGoOn;
    TSalesInvoiceReturnDtls();
    return af::ResultGoOn;
}

int ReturnForm::payment() {
    if (in_accept_all()) return af::ResultGoOn;
    // The allocation window may use the same header buffer, so the unsaved entries are set aside
    // first and put back afterwards. RESET comes last so that the window is refreshed from the
    // restored values.
    auto edited = RPTRANSHDR.access().save_buffer();
    TARPmtAllocation();
    RPTRANSHDR.access().restore_buffer(edited);
    RESET(1);
    return af::ResultGoOn;
}

}  // namespace

// The form object lives just for this call, and with it the rules and the bound InvXRPerTax, so
// nothing may keep a pointer to them after run_form() returns.
void fSalesInvoiceReturn(rt::SHORT read_only) {
    ReturnForm form(read_only);
    form.run_form();
}

}  // namespace debko
