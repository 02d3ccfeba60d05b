// fCreditNote.cpp: the update form of one AR credit adjustment (RPTRANSHDR,
// TransCode 34). Opened by TARCreditNote (flag 0) and by the outstanding
// history (flag 1, a viewer that writes nothing); opens TARPmtAllocation on
// the saved header. Writes the header, its approver list, its allocation rows'
// number when a new document is numbered and, on request, its immediate approval.
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_form.h"
#include "debko/adjustments/document_list.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace ui = adjustments::ui;
namespace cui = adjustments::credit_ui;
using suite::Check;
using suite::without;
using suite::dbproc::ApprovalRefusal;
using suite::dbproc::MaybeRefusal;

// Each without() entry states what happens to the controls when the login lacks that right:
// hidden, disabled or read-only. Its name must match one in the list above it. Code that enables a
// control again later has to respect the right itself, as allocation_lock does for TaxCalc.
const suite::RightsList kRights{
    "fCreditNote",
    "Access|InvToPay|ExtraField|Entity ID|Immediate|TrDate|Chg_Approve|Tax|ExtField1|ExtField2|ExtField3|"
    "ExtField4|ExtField5|Cost Center|Insert Remarks|Change Remarks|Delete "
    "Remarks|TaxCalc|ExtField6|Remarks||||"
    "||||||||",
    {without("InvToPay").hide(cui::kInvToPay), without("ExtraField").disable(ui::kExtraTab),
     without("Entity ID").hide(ui::kEntity).hide("?RPT:ENTITYID:Prompt").hide("?QZE:DESCRIPTION"),
     without("Immediate").hide(ui::kImmediate), without("TrDate").readonly(ui::kDate),
     without("Tax").disable(ui::kTaxGroup),
     without("ExtField1").hide(ui::kExtraEntry[0]).hide(ui::kExtraLookup[0]),
     without("ExtField2").hide(ui::kExtraEntry[1]).hide(ui::kExtraLookup[1]),
     without("ExtField3").hide(ui::kExtraEntry[2]).hide(ui::kExtraLookup[2]),
     without("ExtField4").hide(ui::kExtraEntry[3]).hide(ui::kExtraLookup[3]),
     without("ExtField5").hide(ui::kNumeric), without("Cost Center").hide(ui::kCostCentre),
     without("Insert Remarks").hide(ui::kRemarksInsert), without("Change Remarks").hide(ui::kRemarksChange),
     without("Delete Remarks").hide(ui::kRemarksDelete), without("TaxCalc").disable(ui::kTaxCalc),
     without("ExtField6").hide(ui::kDate1), without("Remarks").hide(ui::kRemarksTab)}};

// Adds the credit's own controls to the shared layout. The controls for the other customer and its
// debit type start hidden, and other_customer_shown reveals them as a set; their prompts carry
// explicit names for that reason.
rt::WindowDef window() {
    using namespace rt;
    return adjustments::adjustment_window(
        {.caption = "Update the Credit Adjusment File",
         .term = {entry(ui::kTerm, "@n-7").hidden(), check("?RPT:IC_", " Inter Entity")},
         .after_contra = {check(cui::kAdjust2Other, "Adjust to other customer"),
                          prompt("To Customer ID:", "?RPT:CUSTSELLTO:Prompt").hidden(),
                          entry(cui::kToCustomer, "@s10").hidden(),
                          button(cui::kToCustomerLookup, "...").hidden(),
                          string(cui::kCustDesc, "@s50").hidden(),
                          prompt("To DB Adjustment Type:", "?LOC:ToDBTypeStr:Prompt").hidden(),
                          drop_list(cui::kToType, "160L(2)|M~Description~@s40@").hidden()},
         .action = button(cui::kInvToPay, "Invoice to Pay...")});
}

// kForm keeps the address of this object, so it has to live as long as the program's forms do.
const rt::WindowDef kWindow = window();

// Window, header table and rights are held by pointer. The history list takes in kToCustomer but
// not kAdjust2Other or kToType, whose values are members of the form and not fields of the header.
const suite::FormWindow kForm{.window = &kWindow,
                              .table = &RPTRANSHDR,
                              .tables = {&GLCOA,
                                         &GLCOACC,
                                         &GLCOACCDTL,
                                         &INRP_CONTRAACCLIST,
                                         &INRP_CONTRAACCLISTUSERS,
                                         &QZADDITIONALREMARKS,
                                         &QZCURRENCY,
                                         &QZENTITY,
                                         &QZHEADER1,
                                         &QZHEADER2,
                                         &QZHEADER3,
                                         &QZHEADER4,
                                         &QZSETUP,
                                         &QZXRPERIOD,
                                         &RPTRHDRAPPROVAL,
                                         &RPTRTYPEUSERS,
                                         &RPTRTYPE,
                                         &ARCUSTOMER,
                                         &QZPERIOD,
                                         &RPPMTALLOCATION,
                                         &DUMMYTOTALS},
                              .history = {ui::kDate,
                                          ui::kNumber,
                                          ui::kManualRef,
                                          ui::kOtherRef,
                                          ui::kRate,
                                          ui::kTaxCalc,
                                          "?RPT:IC_",
                                          ui::kCustomer,
                                          ui::kCurrency,
                                          cui::kToCustomer,
                                          "?RPT:TAXINVOICENO",
                                          "?RPT:TAXINVOICEDATE",
                                          "?RPT:TAXSUBMITDATE",
                                          "?RPT:TAXDEDUCTIONSLIP",
                                          "?RPT:DEDUCTIONSLIPDATE",
                                          ui::kNote,
                                          ui::kExtraEntry[0],
                                          ui::kExtraEntry[1],
                                          ui::kExtraEntry[2],
                                          ui::kExtraEntry[3],
                                          ui::kNumeric,
                                          ui::kDate1,
                                          ui::kEntity,
                                          ui::kRemarks,
                                          ui::kTaxable,
                                          ui::kTax,
                                          ui::kNet},
                              .rights = &kRights};

// The procedure name is the same as in kRights, and kForm points to the same rights table; keep
// the three in step when one changes.
const adjustments::DocumentFormKind kKind{.procedure = "fCreditNote",
                                          .caption = "Update the Credit Adjusment File",
                                          .trans_code = 34,
                                          .rights = &kRights,
                                          .extra_field_kind = "AR Credit Adjustment",
                                          .quick_form_setting = "AR_QuickForm34",
                                          .schedule = false,
                                          .copy_allocation = true};

constexpr int kCustomerPicker = 2;

// Copies the characters, so the parameter does not depend on a record buffer that may change
// before the statement runs.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

db::Connection& conn() {
    return af::connection();
}

// Falls back to the exception's own text when the driver gave no message, so the user is not shown
// an empty box.
std::string driver_text(const db::DbError& e) {
    return e.driver_message().empty() ? std::string(e.what()) : e.driver_message();
}

// Adds two things to the shared adjustment form: passing the credit on to another customer, and
// allocating it to invoices. RPT.CustSellTo and RPT.PriceID store the other customer and the debit
// type; the public members mirror them on screen. The protected overrides are called by the base
// form, while the private rules answer this form's controls.
class CreditForm : public adjustments::AdjustmentForm {
  public:
    explicit CreditForm(rt::SHORT read_only) : AdjustmentForm(kKind, kForm, read_only) {
        rt::Window& w = window();
        w.bind(cui::kAdjust2Other, &Adjust2Other);
        w.bind(cui::kCustDesc, &CustDesc);
        w.bind(cui::kToType, &ToDBTypeStr);
        // The list runs over RPTRTYPEUSERS and joins RPTRTYPE by TrType, so a type appears through
        // its user rows and shows its description.
        debit_types_.INIT(number_of(cui::kToType), RPTRTYPEUSERS);
        debit_types_.ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
        debit_types_.SETORDER("PK");
        debit_types_.ADDFIELD("RPT1:Description");
        // A pick stores the type's code in RPT.PriceID, which in this form means the debit
        // adjustment type, and its description in ToDBTypeStr for display.
        debit_types_.ADDUPDATEFIELD("RPU:TrType", &RPT.PriceID);
        debit_types_.ADDUPDATEFIELD("RPT1:Description", &ToDBTypeStr);
        ADDITEM(debit_types_);
        using af::Phase;
        // Controls that this form adds are handled in Phase::After. The shared customer and entity
        // controls get their extra checks in Phase::Before, further down.
        add_rule(number_of(cui::kInvToPay), Phase::After, [this] { return invoice_to_pay(); });
        add_rule(number_of(cui::kAdjust2Other), Phase::After, [this] {
            tick();
            return int(af::ResultGoOn);
        });
        add_rule(number_of(cui::kToCustomer), Phase::After, [this] { return to_customer_rule(); });
        add_rule(number_of(cui::kToCustomerLookup), Phase::After, [this] { return to_customer_lookup(); });
        add_rule(number_of(ui::kCustomer), Phase::Before, [this] { return same_customer(); });
        add_rule(number_of(ui::kEntity), Phase::Before, [this] { return entity_kept(); });
        // An immediate approval may have coupled the new document: the save keeps the link.
        before_write([this] {
            // If the header has no row yet, read_links leaves the references in the record as they
            // were typed.
            if (request == suite::InsertRecord) read_links();
            return Check::ok();
        });
    }

    // Not stored as such: kind_opened works it out from RPT.PriceID and RPT.CustSellTo, and 1
    // needs both to be filled.
    rt::SHORT Adjust2Other = 0;
    rt::CSTRING<51> CustDesc;
    rt::CSTRING<41> ToDBTypeStr;

  protected:
    MaybeRefusal amount_covered() override { return adjustments::allocated_in_full(); }
    MaybeRefusal unapprove_guard() override;
    Check kind_checks() override;
    void kind_opened() override;
    void kind_next_record() override;
    void kind_after_event() override;
    void approval_locks(bool locked) override;
    void numbered() override;
    void abandoned() override;
    bool contra_by_login() const override { return false; }
    bool needs_both_amounts() const override { return true; }
    bool allocated() override { return has_allocation(); }
    // Passed on to another customer, an approved credit keeps the account its couple took.
    bool contra_held() override { return Adjust2Other == 1 && RPT.Approved == 1; }

  private:
    bool has_allocation();
    void read_links();
    void allocation_lock();
    void other_customer_shown(bool on);
    void tick();
    int to_customer_rule();
    int to_customer_lookup();
    int same_customer();
    int entity_kept();
    int invoice_to_pay();

    af::FileDropClass debit_types_;
    // Set by invoice_to_pay, moved on by numbered and emptied for the next document. Empty means
    // that the allocation list has not been opened for this one.
    std::string allocated_under_;  // the number the allocation rows were made under
};

// Asks the database on every call instead of keeping a flag, because the allocation list and the
// numbering change the rows. A blank number returns false at once, so stray rows with a blank TrNo
// cannot count as this document's.
bool CreditForm::has_allocation() {
    if (RPT.TrNo.trimmed().empty()) return false;
    return conn()
        .query_value("SELECT 1 FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", {text(RPT.TrNo.trimmed())})
        .has_value();
}

// Once allocated, the amounts, customer, currency and tax calculation stay as allocated.
void CreditForm::allocation_lock() {
    // Tested ahead of locked() because this branch does nothing but disable, which cannot undo
    // another lock.
    if (has_allocation()) {
        for (const char* use :
             {ui::kTaxable, ui::kCustomer, ui::kCustomerLookup, ui::kCurrency, ui::kTaxCalc})
            c(use).disable();
        return;
    }
    // The lines below also enable controls, so on a locked form they would reopen fields that must
    // stay shut.
    if (locked()) return;
    bool copied = Glo::ARCACopyAllocation() != 0;
    // The tax calculation decides which amount is typed: the net with "I", the taxable otherwise.
    // With copy allocation on, neither is, since invoice_to_pay fills it from the allocated total.
    // For "E" with copying off, Taxable is open and Net is disabled.
    if (rt::clip(RPT.TaxCalc.view()) == "I") {
        c(ui::kTaxable).disable();
        c(ui::kNet).disable(copied);
    } else {
        c(ui::kTaxable).disable(copied);
        c(ui::kNet).disable();
    }
    c(ui::kCustomer).disable(false);
    c(ui::kCustomerLookup).disable(false);
    // The key field has to be set before the fetch. An account with a fixed currency locks the
    // currency; with no account, or one that is not found, the list stays open.
    GLC7.COAID = RPT.COAID;
    c(ui::kCurrency).disable(RPT.COAID != 0 && GLCOA.fetch("KEY1") && GLC7.FixedCcy != 0);
    // The enable below would override the rights rule, so the TaxCalc right is tested again here.
    // A form with no declared rights counts as having it.
    bool tax_calc_right = !declared_rights() || declared_rights()->has("TaxCalc");
    c(ui::kTaxCalc).disable(!tax_calc_right);
}

// Shows or hides the six controls as one set. The manual and other references are disabled while
// they show, because those two fields then hold the link to the couple; on a locked form they are
// left alone.
void CreditForm::other_customer_shown(bool on) {
    for (const char* use : {"?RPT:CUSTSELLTO:Prompt", cui::kToCustomer, cui::kToCustomerLookup,
                            cui::kCustDesc, "?LOC:ToDBTypeStr:Prompt", cui::kToType})
        c(use).hide(!on);
    if (!locked()) {
        c(ui::kManualRef).disable(on);
        c(ui::kOtherRef).disable(on);
    }
}

void CreditForm::kind_opened() {
    if (request == suite::InsertRecord) c(cui::kInvToPay).disable();
    // Both fields are needed: a customer without a debit type opens with the box unticked and the
    // extra controls hidden.
    Adjust2Other = !RPT.PriceID.trimmed().empty() && !RPT.CustSellTo.trimmed().empty() ? 1 : 0;
    if (Adjust2Other == 1) {
        // The names are not in the header, so they are looked up from the stored codes. A code
        // that is no longer found shows a blank name and does not stop the form.
        ARC7.CustID = RPT.CustSellTo;
        CustDesc = ARCUSTOMER.fetch("KEY1") ? ARC7.CustName.view() : std::string_view{};
        RPT1.TrType = RPT.PriceID.view();
        ToDBTypeStr = RPTRTYPE.fetch("PK") ? RPT1.Description.view() : std::string_view{};
    }
    other_customer_shown(Adjust2Other == 1);
    if (RPT.Posted == 1) c(cui::kInvToPay).disable();
    if (locked()) {
        for (const char* use :
             {cui::kInvToPay, cui::kAdjust2Other, cui::kToCustomer, cui::kToCustomerLookup, cui::kToType})
            c(use).disable();
    }
    // A new document is passed over here; approval_locks and invoice_to_pay run the lock for it
    // later.
    if (request != suite::InsertRecord) allocation_lock();
    contra_editable_rule();
    // Offers debit types of TransCode 13, the code unapprove_guard looks for in the couple, for
    // the current login and site. The entity must lie between Glo:Entity1 and Glo:Entity2, ends
    // included, or be blank when Loc:ClearEntity is 1. The RESET after it rebuilds the list with
    // this filter.
    debit_types_.SETFILTER(
        "RPT1:Numbering <> '1' and RPT1:TransCode=13 and RPU:LoginID=Glo:CurrentLogin and "
        "RPT1:SiteID=Glo:CurrentSiteID and RPT1:System_=0 and ((RPT1:EntityID>=Glo:Entity1 and "
        "RPT1:EntityID<=Glo:Entity2) or (Loc:ClearEntity=1 and RPT1:EntityID=''))");
    RESET(1);
}

// The next document of a quick entry adjusts nobody else and has no allocations yet.
void CreditForm::kind_next_record() {
    Adjust2Other = 0;
    CustDesc = "";
    ToDBTypeStr = "";
    // Must be forgotten here: otherwise numbered would move the previous document's allocation
    // rows to the new number, and abandoned would delete them.
    allocated_under_.clear();
    other_customer_shown(false);
    allocation_lock();
    c(cui::kInvToPay).disable();
}

// "Invoice to Pay..." once the document can be allocated.
void CreditForm::kind_after_event() {
    // Date, type, rate period, customer and currency must be filled. An amount is needed too,
    // unless copy allocation is 1: taxable and net both 0 are then accepted, because the amount
    // will come from the allocations.
    bool ready = RPT.TrDate != 0 && !TrTypeStr.trimmed().empty() && RPT.XRPeriod != 0 &&
                 !RPT.CustID.trimmed().empty() && !RPT.CurrencyID.trimmed().empty() &&
                 (Glo::ARCACopyAllocation() == 1 || !rt::Decimal(RPT.Taxable).is_zero() ||
                  !rt::Decimal(RPT.NetAmt).is_zero());
    bool usable = !locked() && RPT.Posted != 1 && request != suite::ViewRecord;
    c(cui::kInvToPay).disable(!(ready && usable));
}

// The link to a coupled debit adjustment is the database's: approving makes
// it, unapproving may clear it.
void CreditForm::read_links() {
    // Finds the row by SiteID and Sys, which stay the same when the document is given a new
    // number. COALESCE turns a null reference into an empty text.
    auto st = conn().prepare(
        "SELECT COALESCE(TrManualRef, ''), COALESCE(TrManualRef2, '') FROM DBA.RPTRANSHDR WHERE SiteID = ? "
        "AND "
        "Sys = ?");
    st->bind(1, text(RPT.SiteID.trimmed()));
    st->bind(2, rt::Value::from_int(RPT.Sys));
    // With no row found, the record keeps its references.
    if (!st->step()) return;
    RPT.TrManualRef = st->column_as(0, rt::Value::Kind::Text).as_text();
    RPT.TrManualRef2 = st->column_as(1, rt::Value::Kind::Text).as_text();
}

void CreditForm::approval_locks(bool lock) {
    // For a passed-on credit the links are read first, so that refresh_original and the display
    // work with the references the approval has just set or cleared.
    if (Adjust2Other == 1) {
        read_links();
        refresh_original();
        window().display();
    }
    for (const char* use : {cui::kAdjust2Other, cui::kToCustomer, cui::kToCustomerLookup, cui::kToType})
        c(use).disable(lock);
    // Unlocking goes through both helpers again, since enabling everything would ignore existing
    // allocations and the disabled references.
    if (lock) return;
    other_customer_shown(Adjust2Other == 1);
    allocation_lock();
}

// Both fields are required once the box is ticked, and the user is sent to the first one missing.
// A header saved with just one would reopen unticked. Whether the customer is acceptable is tested
// in to_customer_rule, not here.
Check CreditForm::kind_checks() {
    if (Adjust2Other != 1) return Check::ok();
    if (RPT.CustSellTo.trimmed().empty()) return Check::back_to(cui::kToCustomer);
    if (RPT.PriceID.trimmed().empty()) return Check::back_to(cui::kToType);
    return Check::ok();
}

// Rows allocated before the document had its number follow it to the new one.
void CreditForm::numbered() {
    std::string now(RPT.TrNo.trimmed());
    // Nothing to move if no allocation was made or the number is unchanged. If rows were made
    // under A1 and the document is now A2, the update turns A1 into A2 on those rows.
    if (allocated_under_.empty() || allocated_under_ == now) return;
    conn().execute("UPDATE DBA.RPPMTALLOCATION SET TrNo = ? WHERE TrNo = ?",
                   {text(now), text(allocated_under_)});
    // Remembering the new number makes a second call do nothing and lets abandoned find the rows.
    allocated_under_ = now;
}

// Clears the rows under both the remembered and the present number, as the two may differ. Blank
// numbers are skipped so that rows without a number are not deleted; when both are equal, the
// second delete finds nothing.
void CreditForm::abandoned() {
    for (const std::string& no : {allocated_under_, std::string(RPT.TrNo.trimmed())})
        if (!no.empty()) conn().execute("DELETE FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", {text(no)});
}

MaybeRefusal CreditForm::unapprove_guard() {
    if (auto r = adjustments::no_statement_allocation()) return r;
    // A credit without this mark created no couple, so there is nothing more to check.
    if (rt::clip(RPT.TrManualRef2.view()) != "Create Couple") return std::nullopt;
    // The link runs both ways. If credit C1 made debit D7, C1 has TrManualRef D7 with "Create
    // Couple", and D7 has TrManualRef C1 with "Couple Transaction". The queries test D7's side, so
    // a row that merely shares the number does not match.
    rt::Value couple = text(RPT.TrManualRef.trimmed()), self = text(RPT.TrNo.trimmed());
    if (conn().query_value(
            "SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ? AND TrManualRef = ? AND TrManualRef2 = "
            "'Couple Transaction' AND Posted = 1 AND TransCode = 13",
            {couple, self}))
        return ApprovalRefusal{"Cannot unapprove transaction with posted couple", "Warning",
                               rt::Icon::Exclamation};
    try {
        // Allocation rows point to the couple through SchSiteID and SchSys, not by number, so the
        // inner query first turns the couple's number into its Sys. One such row is enough to
        // refuse.
        auto n = conn().query_value(
            "SELECT COUNT(*) FROM DBA.RPPMTALLOCATION WHERE SchSiteID = ? AND SchSys IN (SELECT Sys FROM "
            "DBA.RPTRANSHDR WHERE SiteID = ? AND TrNo = ? AND TrManualRef = ? AND TrManualRef2 = 'Couple "
            "Transaction')",
            {text(RPT.SiteID.trimmed()), text(RPT.SiteID.trimmed()), couple, self});
        if (n && !n->is_null() && n->as_int() >= 1)
            return ApprovalRefusal{"Cannot unapprove transaction with allocated couple", "Warning",
                                   rt::Icon::Exclamation};
    } catch (const db::DbError& e) {
        // Unknown whether the couple is paid: the approval stays.
        return ApprovalRefusal{"Check whether Couple Transaction allocated =" + driver_text(e), "Warning",
                               rt::Icon::Hand};
    }
    return std::nullopt;
}

// Each state clears the fields of the other. Ticking empties the references, which approval will
// use for the link. Unticking empties the customer and debit type, or the document would open as
// passed on next time.
void CreditForm::tick() {
    if (Adjust2Other == 1) {
        RPT.TrManualRef = "";
        RPT.TrManualRef2 = "";
    } else {
        RPT.CustSellTo = "";
        RPT.PriceID = "";
        ToDBTypeStr = "";
        CustDesc = "";
    }
    other_customer_shown(Adjust2Other == 1);
    window().display();
}

int CreditForm::to_customer_rule() {
    // Shared way out for a refused customer: empties the code and name, puts the cursor back and
    // keeps the user on the field. The reset flag asks for one more RESET before the display.
    auto clear = [this](bool reset) {
        RPT.CustSellTo = "";
        CustDesc = "";
        if (reset) RESET(1);
        window().display();
        window().select(number_of(cui::kToCustomer));
        return int(af::ResultStay);
    };
    // Blank is accepted here so that the user can leave the field; kind_checks refuses it on
    // saving while the box is ticked.
    if (RPT.CustSellTo.trimmed().empty()) {
        CustDesc = "";
        return af::ResultGoOn;
    }
    if (RPT.CustSellTo.trimmed() == RPT.CustID.trimmed()) {
        rt::message("Cannot adjust to same customer", "Warning", rt::Icon::Exclamation);
        return clear(false);
    }
    ARC7.CustID = RPT.CustSellTo;
    // The customer must exist, belong to a group within the login's range, ends included, and not
    // be blocked for AR.
    bool ok = ARCUSTOMER.fetch("KEY1") && ARC7.GroupA_ID >= Glo::FromCustGroup() &&
              ARC7.GroupA_ID <= Glo::ToCustGroup() && ARC7.BlockAR_ != 1;
    // The name is copied out of ARC7 before RESET, so the text shown does not depend on what the
    // reset leaves in that buffer.
    std::string name(ok ? ARC7.CustName.trimmed() : "");
    RESET(1);
    if (!ok) return clear(false);
    // With this setting on, the customer's GL group must include at least one entity that the
    // current login may use. The setting defaults to "0", which skips the query.
    if (suite::switch_on(suite::GETCONFIG("RVQ_Customer_UserLimited", "G", "G", "0"))) {
        try {
            bool allowed = conn()
                               .query_value(
                                   "SELECT 1 FROM DBA.ARGLGROUPDTL a JOIN DBA.ARCUSTOMER b ON a.ID = "
                                   "b.GL_GroupID AND b.CustID = ? WHERE EXISTS (SELECT 1 FROM "
                                   "DBA.LOGINENTITIES e WHERE e.EntityID = a.EntityID AND e.LoginID = ?)",
                                   {text(RPT.CustSellTo.trimmed()), text(Glo::CurrentLogin().get().view())})
                               .has_value();
            if (!allowed) return clear(true);
        } catch (const db::DbError& e) {
            rt::message(driver_text(e), "File Error", rt::Icon::Hand);
        }
    }
    CustDesc = name;
    window().display();
    return af::ResultGoOn;
}

int CreditForm::to_customer_lookup() {
    // No picker may open while the whole form is being validated, and a viewer cannot pick at all.
    if (in_accept_all()) return af::ResultGoOn;
    if (request == suite::ViewRecord) return af::ResultStay;
    UPDATE();
    ARC7.CustID = RPT.CustSellTo;
    bool picked = RUN(kCustomerPicker, suite::SelectRecord) == suite::RequestCompleted;
    // Taken from ARC7 before RESET, for the same reason as the name in to_customer_rule.
    if (picked) RPT.CustSellTo = ARC7.CustID;
    RESET(1);
    // Posting Accepted sends a picked customer through to_customer_rule, so it meets the same
    // tests as a typed one.
    if (picked)
        window().post(rt::event::Accepted, number_of(cui::kToCustomer));
    else
        window().select(number_of(cui::kToCustomer));
    return picked ? af::ResultGoOn : af::ResultStay;
}

// The counterpart of the test in to_customer_rule, for when the document's own customer is changed
// to match the other one. The customer held in remembered is put back, and the user stays on the
// field.
int CreditForm::same_customer() {
    if (in_accept_all() || Adjust2Other != 1 || RPT.CustSellTo.trimmed().empty() ||
        RPT.CustID.trimmed() != RPT.CustSellTo.trimmed())
        return af::ResultGoOn;
    rt::message("Cannot adjust to same customer", "Warning", rt::Icon::Exclamation);
    RPT.CustID = remembered.CustID;
    window().display();
    window().select(number_of(ui::kCustomer));
    return af::ResultStay;
}

// The entity of an allocated document stays.
int CreditForm::entity_kept() {
    // The database is asked last, and just when the entity has really changed. The old entity is
    // restored before the message appears.
    if (in_accept_all() || RPT.EntityID == remembered.EntityID || !has_allocation()) return af::ResultGoOn;
    RPT.EntityID = remembered.EntityID;
    rt::message("Cannot change entity. This transaction has allocation(s)", "Warning", rt::Icon::Hand);
    RESET(1);
    return af::ResultStay;
}

// The allocation list works on the saved header; with copy allocation the
// allocated total becomes the document's amount.
int CreditForm::invoice_to_pay() {
    if (in_accept_all() || void_copy || request == suite::ViewRecord) return af::ResultGoOn;
    UPDATE();
    bool copied = Glo::ARCACopyAllocation() != 0;
    // Without copy allocation the user has to give the amount first, so a zero taxable sends the
    // cursor there and nothing is written.
    if (!copied && rt::Decimal(RPT.Taxable).is_zero()) {
        window().select(number_of(ui::kTaxable));
        return af::ResultStay;
    }
    // The header must be saved before the list opens. It is read back so that allocated_under_
    // takes the number as stored, which numbered later compares with the final one.
    write_header();
    RPTRANSHDR.fetch("PK");
    allocated_under_ = RPT.TrNo.trimmed();
    TARPmtAllocation();
    // Read again because the list worked on the saved header, and the buffer must match it before
    // anything more is written.
    RPTRANSHDR.fetch("PK");
    RESET(1);
    if (copied && !locked()) {
        try {
            auto v = conn().query_value("SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION WHERE TrNo = ?",
                                        {text(RPT.TrNo.trimmed())});
            // SUM over no rows gives null, which counts as zero here: with nothing allocated, the
            // document's amount becomes 0.
            rt::Decimal total = v && !v->is_null()
                                    ? db::convert_for_field(*v, rt::Value::Kind::Decimal, 4).as_decimal()
                                    : rt::Decimal();
            std::string calc(rt::clip(RPT.TaxCalc.view()));
            // Allocations of 100 and 50 put 150 in NetAmt for "I" or "E", and in Taxable for other
            // codes. apply_tax_rule then runs on that amount.
            if (calc == "I" || calc == "E")
                RPT.NetAmt = total;
            else
                RPT.Taxable = total;
            apply_tax_rule();
            // The order matters: the header is saved with its new amount and read back before the
            // approver list is rebuilt for it.
            write_header();
            RPTRANSHDR.fetch("PK");
            rebuild_approvers();
        } catch (const db::DbError& e) {
            rt::stop(driver_text(e));
        }
    }
    // The user may have added or removed allocations, so the locks are worked out afresh.
    allocation_lock();
    // Cost Center is of use just for an account with rows in GLCOACCDTL. For such an account the
    // button is enabled once Taxable is not zero; at zero it keeps its present state.
    bool split = remembered.COAID != 0 && conn().query_value("SELECT 1 FROM DBA.GLCOACCDTL WHERE COAID = ?",
                                                             {rt::Value::from_int(remembered.COAID)});
    if (!split)
        c(ui::kCostCentre).disable();
    else if (!rt::Decimal(RPT.Taxable).is_zero())
        c(ui::kCostCentre).disable(false);
    window().display();
    return af::ResultGoOn;
}

}  // namespace

// The form object lives for this one call, so the tick, the names and allocated_under_ do not
// carry over to the next opening.
void fCreditNote(rt::SHORT read_only) {
    CreditForm form(read_only);
    form.run_form();
}

}  // namespace debko
