// invoice_form.h: the window manager of fARInvoice, the update form of one AR
// sales invoice. fARInvoice.cpp holds its window, rights, opening, pickers,
// delete refusals and completion; opening_states.cpp the control states the
// opening gives; header_rules.cpp the rules of the commercial header fields
// with the rate periods; tax_field_rules.cpp the rules of the tax fields. The
// values the form keeps while it is open are its members.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "appframe/filedrop.h"
#include "debko/dict/procedures.h"
#include "debko/dict/salesorg.h"
#include "debko/invoice/tax_numbers.h"
#include "runtime/strings.h"
#include "runtime/types.h"
#include "suite/form_procedure.h"
#include "suite/rights_list.h"
#include "suite/vxmsql1.h"

namespace debko {

// The approvers of the invoice, each approved row with the approved icon.
class ApproverList : public suite::VXMSQL1 {
  public:
    void UPDATEQUEUE() override;
};

class InvoiceForm;

// The invoice's lines and remarks, whose buttons follow the form's rights
// items and, for lines, the approval begun.
class InvoiceLines : public suite::VXMSQL1 {
  public:
    explicit InvoiceLines(InvoiceForm& form) : form_(form) {}
    void INSERT() override;
    void CHANGE() override;
    void DELETE() override;
    rt::BYTE CALLUPDATE(rt::BYTE request) override;

  private:
    InvoiceForm& form_;
};

class InvoiceRemarks : public suite::VXMSQL1 {
  public:
    explicit InvoiceRemarks(InvoiceForm& form) : form_(form) {}
    void INSERT() override;
    void CHANGE() override;
    void DELETE() override;

  private:
    InvoiceForm& form_;
};

class InvoiceForm : public suite::FormProcedure {
  public:
    // Rights items the list buttons ask.
    static constexpr int kInsertItem = 2, kChangeItem = 3, kDeleteItem = 4, kInsertRemarksItem = 24,
                         kChangeRemarksItem = 25, kDeleteRemarksItem = 26;

    explicit InvoiceForm(rt::SHORT read_only);
    ~InvoiceForm() override;

    // ---- values the form keeps while it is open ----
    rt::SHORT ReadOnlyFlag = 0;
    rt::SHORT ClearEntity = 0;
    rt::SHORT UseOrder = 0;
    rt::SHORT UseProject = 0;
    rt::SHORT ShipmentLines = 0;
    rt::SHORT TopRestricted = 0;
    rt::SHORT ImmediateApprove = 0;  // LOC:ImmediateApprove
    rt::SHORT SIMPLE_ = 0;
    rt::CSTRING<41> LOC_TRTYPE;
    rt::CSTRING<26> SALESREP_;
    rt::CSTRING<256> EFDESC_[4];
    rt::CSTRING<11> CustPriceID;
    rt::CSTRING<41> approval_order_, approval_partial_;
    rt::REAL StdRate = 0, CurrRate = 0, TaxStdRate = 0, TaxCurrRate = 0;
    // The selected approver row and the order of the invoice's approval set.
    rt::SHORT SelApproverNo = 0;
    rt::BYTE SelGroupNo = 0;
    rt::SHORT SetSequential = 0, SetGroup = 0;
    // The values of the fields with consequences as the form last accepted
    // them (XRPeriodTax's is the tax numbering's).
    struct Remembered {
        rt::LONG TrDate = 0;
        rt::STRING<5> TrType;
        rt::LONG XRPeriod = 0;
        rt::CSTRING<16> OrderNo;
        rt::CSTRING<11> ProjectID;
        rt::CSTRING<11> CustID;
        rt::CSTRING<4> CurrencyID;
        rt::CSTRING<11> TOP_ID;
        rt::CSTRING<11> EntityID;
        rt::CSTRING<2> TaxCalc;
        rt::LONG TaxInvoiceDate = 0;
        rt::LONG CollectionDate = 0;  // once, when the form opens
    } remembered;
    TaxNumbering tax_;

    // Opened for a change from the outstanding history: locked as if void, writes nothing.
    bool viewer() const { return viewer_; }

    // ---- routines the rules share (header_rules.cpp) ----
    void SetTaxRatePeriod();
    void TermOfPaymentRule();
    void CurrencyRule();
    void ShipmentLock();
    // Returns false when the rule must stay (the currency's rate is missing).
    bool FindRatePeriod(bool& changed);
    // The form's approval of the row SelApproverNo (its checks, the order,
    // the write); false when it refused or wrote nothing.
    bool ApproveInvoice();
    void FindTaxRatePeriod(rt::LONG date, bool& changed);
    enum class Ready { Plain, NoInsertClause, WithProject };
    void ReadyRule(Ready form = Ready::Plain);
    bool ready_conditions(bool with_project = false) const;

  protected:
    void RESET(rt::BYTE force = 0) override;
    // Quick entry: the form is set up again for the next invoice.
    void next_record_primed() override;
    void OPEN() override;
    int TAKESELECTED() override;
    int TAKENEWSELECTION() override;
    int TAKEWINDOWEVENT() override;

  private:
    class Rights;
    friend class Rights;
    friend class InvoiceLines;
    friend class InvoiceRemarks;

    // form_lists.cpp
    bool holds(int item) const;
    bool write_header();
    void line_changed();
    void open_line_form();

    // fARInvoice.cpp
    void declare_lists();
    void declare_pickers();
    void declare_rules();
    void opened();
    void set_up_lists();
    void read_shown();
    void prime();
    suite::Check refuse_delete();
    suite::Check ok_checks();
    suite::Check number_new_invoice();
    int lookup(std::string_view entry, int picker, bool post_first);
    void advance_allocation_state();
    int advance_allocation();
    void apply_rights();
    void viewer_states();
    void publish_document();
    void set_type_filter();
    void set_terms_filter();
    void set_entity_filter();

    // form_completion.cpp
    suite::Check ok_extra_fields();
    bool cost_centres_valid();
    suite::Check build_approvers();
    // RPCreate_RPTransHdr_Approval for the header and its line totals; false
    // when the call failed (FILEERROR holds the driver's message).
    bool send_approver_build();
    suite::Check complete_invoice();
    // The status line's note at save: an invoice without a full schedule
    // cannot be approved or paid yet.
    suite::Check schedule_hint();

    // form_buttons.cpp
    void declare_buttons();
    int void_pressed();
    int save_remove_pressed();
    int remove_tax_number();
    int save_tax_number();
    void stock_warning();
    int standard_ticked();
    int simple_ticked();
    int delete_tax_adjustment();
    int invoice_discount();
    int payment_schedule();
    int immediate_ticked();

    // approve_button.cpp
    void approver_selected();
    void lock_by_approval();
    void reread_extra_values();
    int approve_pressed();

    // opening_states.cpp
    void opening_states();
    void insert_states();
    void change_states();
    void extra_field_states();
    void read_settings();
    void show_approval_set();
    rt::SHORT period_status() const;

    // header_rules.cpp
    int date_rule();
    int type_rule();
    int rate_rule();
    int order_rule();
    int project_rule();
    int number_rule();
    int customer_rule();
    int collection_rule();
    int currency_rule();
    bool take_currency_rates(rt::BYTE reset);
    int salesrep_before();
    int salesrep_after();
    int terms_rule();
    int taxto_rule();
    int entity_rule();
    int extra_rule(int n);
    bool has_lines();
    void disable_lines(bool off = true);
    bool read_type();
    void type_shown();
    void read_rates(bool commercial, bool tax);
    std::optional<rt::REAL> rate_of(rt::LONG period, std::string_view ccy) const;
    void read_salesrep();
    void copy_order();
    void rate_changed_with_lines();
    void order_fields(bool uses_order);

    // tax_field_rules.cpp
    int taxcalc_rule();
    int taxdate_rule();
    int taxrate_rule();
    int taxcode_rule();
    int taxstatus_rule();
    int taxsequence_rule();
    int taxserial_rule();
    void tax_number_visibility();
    bool parts_complete() const;
    void clear_tax_period_shown();
    bool current_numbering_row();

    // helpers
    rt::Control& c(std::string_view use) { return window()[use]; }
    void say(std::string_view text, std::string_view title, rt::Icon icon) { notify(text, title, icon); }
    bool approvals_given() const;
    bool locked_by_approval() const { return approved() || approvals_given(); }
    bool approved() const;

    bool viewer_ = false;
    // Void, in a closed period or the viewer: locked like an approved invoice.
    bool locked_ = false;
    rt::SHORT enforce_server_date_ = 0;
    rt::SHORT get_tax_date_from_invoice_ = 1;
    rt::SHORT use_parent_customer_ = 0;
    rt::SHORT customer_user_limited_ = 0;
    std::string project_from_, project_to_;
    // The rights as last read, and whether the form holds an item.
    std::unique_ptr<Rights> rights_;
    bool restrict_save_tax_ = false;
    rt::SHORT extra_field_failed_ = 0;  // the last cost-centre check of the extra fields failed
    int level_ = 0;

    af::FileDropClass currency_, type_, terms_, entity_;
    InvoiceLines lines_{*this};
    InvoiceRemarks remarks_{*this};
    ApproverList approvers_;
};

}  // namespace debko
