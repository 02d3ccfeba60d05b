// document_form.h: the one update form of an AR adjustment header that debit
// and credit adjustments share (and sales returns after them): date, type and
// number, rate period, customer and currency, the fixed 10 % tax, entity, tax
// fields, note, extra fields, the contra account with its cost-centre split
// (contra_account.cpp), the approval tab with remarks and payment schedule
// (approval_tab.cpp), OK's checks, numbering and immediate approval. What
// differs between the kinds is the data of a DocumentFormKind.
// Declared with the dictionary so each document folder may use it; built in
// adjustments/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "appframe/filedrop.h"
#include "debko/dict/approval_model.h"
#include "runtime/types.h"
#include "runtime/window.h"
#include "suite/dbproc/approval.h"
#include "suite/form_procedure.h"
#include "suite/rights_list.h"
#include "suite/vxmsql1.h"

namespace debko::adjustments {

struct DocumentFormKind {
    std::string procedure;  // "fDebitNote"
    std::string caption;    // "Update the Debit Adjusment File"
    rt::SHORT trans_code = 0;
    const suite::RightsList* rights = nullptr;
    std::string extra_field_kind;    // "AR Debit Adjustment"
    std::string quick_form_setting;  // "AR_QuickForm13"; none: no quick entry
    bool schedule = true;            // approval needs a full payment schedule
    // With Glo:ARCACopyAllocation on, the allocated total becomes the amount:
    // "E" is computed from the net amount as "I" is, and no amount is typed.
    bool copy_allocation = false;
    // The kind books against a contra account chosen in the form (a return's
    // accounts come from its lines).
    bool contra = true;
    // A failed approver-list call on OK: false stops the save under "File
    // Error"; true shows the driver's code untitled and stops, except the
    // driver's "no reply" code, which lets the save go on.
    bool approver_code_message = false;
    // Unapproving is refused by the kind's guard before the order is checked.
    bool unapprove_guard_first = false;
};

// The use labels the rules and the tests name.
namespace ui {
inline constexpr const char* kDate = "?RPT:TRDATE";
inline constexpr const char* kType = "?TrTypeStr";
inline constexpr const char* kNumber = "?RPT:TRNO";
inline constexpr const char* kManualRef = "?RPT:TRMANUALREF";
inline constexpr const char* kOtherRef = "?RPT:TRMANUALREF2";
inline constexpr const char* kTerm = "?RPT:TOP_DAYS";
inline constexpr const char* kRate = "?RPT:XRPERIOD";
inline constexpr const char* kRateLookup = "?CALLLOOKUP:RATE";
inline constexpr const char* kTaxCalc = "?RPT:TAXCALC";
inline constexpr const char* kCustomer = "?RPT:CUSTID";
inline constexpr const char* kCustomerLookup = "?CALLLOOKUP:CUSTOMER";
inline constexpr const char* kCurrency = "?RPT:CURRENCYID";
inline constexpr const char* kContra = "?LOC:Code";
inline constexpr const char* kContraLookup = "?CALLLOOKUP:CONTRA";
inline constexpr const char* kTaxGroup = "?GROUPTAX";
inline constexpr const char* kNote = "?RPT:NOTE";
inline constexpr const char* kExtraTab = "?TABEXTRA";
inline constexpr const char* kExtraEntry[] = {"?RPT:STRING1", "?RPT:STRING2", "?RPT:STRING3", "?RPT:STRING4"};
inline constexpr const char* kExtraLookup[] = {"?CALLLOOKUP:EXTRA1", "?CALLLOOKUP:EXTRA2",
                                               "?CALLLOOKUP:EXTRA3", "?CALLLOOKUP:EXTRA4"};
inline constexpr const char* kNumeric = "?RPT:NUMERIC1";
inline constexpr const char* kDate1 = "?RPT:DATE1";
inline constexpr const char* kRemarksTab = "?TABREMARKS";
inline constexpr const char* kRemarksList = "?LISTREMARKS";
inline constexpr const char* kRemarksInsert = "?INSERTREMARKS";
inline constexpr const char* kRemarksChange = "?CHANGEREMARKS";
inline constexpr const char* kRemarksDelete = "?DELETEREMARKS";
inline constexpr const char* kApprovalTab = "?TABAPPROVAL";
inline constexpr const char* kApprovers = "?LISTAPPROVAL";
inline constexpr const char* kApprove = "?APPROVE";
inline constexpr const char* kEntity = "?RPT:ENTITYID";
inline constexpr const char* kRemarks = "?RPT:REMARKS";
inline constexpr const char* kTaxable = "?RPT:TAXABLE";
inline constexpr const char* kTax = "?RPT:TAX";
inline constexpr const char* kNet = "?RPT:NETAMT";
inline constexpr const char* kSchedule = "?PAYMENTSCHEDULE";
inline constexpr const char* kCostCentre = "?COSTCENTER";
inline constexpr const char* kImmediate = "?LOC:ImmediateApprove";
inline constexpr const char* kOK = "?OK";
}  // namespace ui

// The parts of the window the kinds share (document_window.cpp).
namespace window_parts {
// The "Extra Fields" tab's controls: four header fields of `picture` with their
// pickers and descriptions, the numeric and the date field.
std::vector<rt::ControlDef> extra_fields(const char* picture);
// The group of tax invoice fields that the "Tax" right disables.
rt::ControlDef tax_invoice_group();
rt::ControlDef remarks_tab();
rt::ControlDef approval_tab();
}  // namespace window_parts

class ApproverRows : public suite::VXMSQL1 {
  public:
    void UPDATEQUEUE() override;
};

class AdjustmentForm : public suite::FormProcedure {
  public:
    AdjustmentForm(const DocumentFormKind& kind, const suite::FormWindow& form, rt::SHORT read_only);
    ~AdjustmentForm() override;

    void run_form();

    // ---- values the form keeps while it is open ----
    const DocumentFormKind& kind;
    rt::SHORT ReadOnlyFlag = 0;
    rt::SHORT ClearEntity = 0;
    rt::SHORT ImmediateApprove = 0;
    rt::CSTRING<41> TrTypeStr;
    rt::LONG XRDate1_ = 0, XRDate2_ = 0;
    rt::CSTRING<6> XRType_;
    rt::CSTRING<101> LOC_Code;
    rt::CSTRING<41> approval_order_, approval_partial_, approval_set_;
    rt::REAL document_rate = 0;
    rt::REAL approval_amount = 0;
    rt::LONG rate_at_open = 0;
    bool void_copy = false;  // read-only opening: void in the form's copy only
    struct Remembered {
        rt::LONG TrDate = 0;
        rt::STRING<5> TrType;
        rt::CSTRING<11> EntityID;
        rt::CSTRING<11> CustID;
        rt::LONG COAID = 0;
        rt::CSTRING<11> ContraListID;
    } remembered;
    rt::SHORT contra_editable = 0;
    bool contra_lookup = false;
    int approver_no = 0, approver_group = 0;
    approval::Mode mode;

    bool detail_approved() const;
    bool is_void() const;
    bool locked() const;  // approved, void or detail-approved

    rt::Control& c(std::string_view use) { return window()[use]; }
    // The header as it stands on the screen, written now.
    // False (the message shown) when the row was not written.
    bool write_header();
    // The stored row becomes what the frame compares with, the screen's values kept
    // (after the database changed the header: approver list, approval).
    void refresh_original();

    // contra_account.cpp
    void contra_at_open();
    void contra_editable_rule();
    int contra_rule();
    int contra_lookup_pressed();
    bool contra_entity_ok(std::string_view entity, bool report);
    void cost_centre_pressed();

    // approval_tab.cpp
    void declare_side_lists();
    void set_side_filters();
    void show_approval_set();
    void approver_selected();
    int approve_pressed();
    void lock_by_approval();
    void immediate_approval();
    void remark(rt::BYTE request);
    void schedule_pressed();

    // ---- what a kind adds (the defaults are the debit adjustment's) ----
    // The approval test that the amount is covered (schedule or allocation).
    virtual suite::dbproc::MaybeRefusal amount_covered();
    // The refusals of unapproving.
    virtual suite::dbproc::MaybeRefusal unapprove_guard();
    // Approve's checks after the order check, each refusal shown (or the
    // cursor moved); false when one refused.
    virtual bool approve_checks_pass();
    // The first empty extra text field in use that takes a listed value (0 to
    // 3), -1 for none; only while the document is neither detail-approved nor void.
    int missing_extra_field();
    // The cursor on Taxable or Net Amount when the amount entered is 0.
    suite::Check amount_given();
    // Shows a refusal (message, cursor); false when there is none.
    bool refused(const suite::Check& k);
    bool refused(const suite::dbproc::MaybeRefusal& r);
    // Fields the kind requires on OK and before approval (no message).
    virtual suite::Check kind_checks() { return suite::Check::ok(); }
    virtual void kind_opened() {}
    // Quick entry: the next document has been primed after the last was saved.
    virtual void kind_next_record() {}
    // OK's first checks, of the fields a document is entered by (no message).
    virtual suite::Check entry_checks();
    // A manually numbered type's new document needs its own number.
    suite::Check manual_number_given();
    virtual void kind_after_event() {}
    // After an approval or unapproval changed the locks.
    virtual void approval_locks(bool /*locked*/) {}
    // In the save's transaction, once a new document has its final number
    // (before its immediate approval).
    virtual void numbered() {}
    // A new document abandoned, in the transaction that removes its side rows.
    virtual void abandoned() {}
    // The contra account: whether the typed code's list must be one the
    // login may use, whether the document is allocated, and whether the
    // kind holds the account beyond the common rules.
    virtual bool contra_by_login() const { return true; }
    virtual bool allocated() { return false; }
    virtual bool contra_held() { return false; }
    // OK asks for both the taxable and the net amount, not only the one the
    // tax calculation is entered by.
    virtual bool needs_both_amounts() const { return false; }
    // Whether extra field `id` ("HT1".."HT4") is assigned to the kind's documents.
    virtual bool extra_field_applies(const std::string& id);
    // The form's tax rule on the amounts as they stand.
    void apply_tax_rule();
    int lookup(std::string_view entry, int picker);
    void rebuild_approvers();

  protected:
    void RESET(rt::BYTE force = 0) override;
    void OPEN() override;
    void next_record_primed() override;
    int TAKENEWSELECTION() override;
    int TAKEWINDOWEVENT() override;
    int TAKEACCEPTED() override;

  private:
    void declare_rules();
    void prime();
    void opened();
    suite::Check refuse_delete();
    suite::Check ok_checks();
    suite::Check complete_insert();
    void after_event();
    void read_rate_period_fields();
    bool read_type();
    void type_number_state();
    void recompute_amount();
    void remove_abandoned();
    void provisional_number();
    void extra_fields_shown();

    int date_rule();
    int type_rule();
    int rate_before();
    int rate_after();
    int customer_rule();
    int currency_rule();
    int taxcalc_rule();
    int taxable_rule();
    int net_rule();
    int number_rule();
    int entity_rule();
    // The rate period search after the date or the type; a kind may search its own way.
    virtual void rate_search(bool by_type);
    bool read_rates(rt::LONG period, bool clear_currency);

    af::FileDropClass currency_, type_, entity_;
    ApproverRows approvers_;
    suite::VXMSQL1 remarks_;
    bool completed_once_ = false;
    bool enforce_server_date_ = false;
    // A new document's date stays writable without the right "TrDate" unless
    // the server's date is enforced.
    void date_writable_for_insert();
    bool customer_limited_ = false;
    // Which extra fields (four texts, the numeric, the date) the kind's documents
    // use, and which texts take their values from a list.
    bool extra_used_[6] = {};
    bool extra_lookup_[4] = {};
};

}  // namespace debko::adjustments
