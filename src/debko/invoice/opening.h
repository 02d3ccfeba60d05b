// opening.h: the opening-balance AR invoices: the list TSales, its fixed
// condition, and the window manager of the form fSales (one invoice with
// typed totals and no lines). fSales.cpp holds the form's window, rights,
// opening, pickers, completion and delete refusals; opening_rules.cpp the
// field rules, the rates, the totals and the approval. The values the form
// keeps while it is open are its members.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "appframe/filedrop.h"
#include "debko/dict/procedures.h"
#include "runtime/decimal.h"
#include "runtime/types.h"
#include "suite/dbproc/approval.h"
#include "suite/form_procedure.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace invoice {
// The list's fixed condition for the login's globals as they stand.
std::string opening_list_filter();
// NetAmt of the typed totals: no tax without a tax calculation.
struct OpeningTotals {
    rt::Decimal tax, net;
};
OpeningTotals opening_totals(std::string_view tax_calc, const rt::Decimal& taxable, const rt::Decimal& tax);
}  // namespace invoice

// The use labels the rules and the tests name.
namespace opening_ui {
inline constexpr const char* kDate = "?RPT:TRDATE";
inline constexpr const char* kType = "?TRTYPESTR";
inline constexpr const char* kNumber = "?RPT:TRNO";
inline constexpr const char* kRate = "?RPT:XRPERIOD";
inline constexpr const char* kRateLookup = "?CALLLOOKUP:2";
inline constexpr const char* kManualRef = "?RPT:TRMANUALREF";
inline constexpr const char* kManualRef2 = "?RPT:TRMANUALREF2";
inline constexpr const char* kTerm = "?RPT:TOP_DAYS";
inline constexpr const char* kCustomer = "?RPT:CUSTID";
inline constexpr const char* kCustomerLookup = "?CALLLOOKUP";
inline constexpr const char* kCurrency = "?RPT:CURRENCYID";
inline constexpr const char* kSalesRep = "?RPT:SALESREPID";
inline constexpr const char* kSalesRepLookup = "?CALLLOOKUP:4";
inline constexpr const char* kTaxCalc = "?RPT:TAXCALC";
inline constexpr const char* kTaxNo = "?RPT:TAXINVOICENO";
inline constexpr const char* kTaxDate = "?RPT:TAXINVOICEDATE";
inline constexpr const char* kTaxRate = "?RPT:XRPERIODTAX";
inline constexpr const char* kTaxRateLookup = "?CALLLOOKUP:3";
inline constexpr const char* kTaxSubmit = "?RPT:TAXSUBMITDATE";
inline constexpr const char* kSlip = "?RPT:TAXDEDUCTIONSLIP";
inline constexpr const char* kSlipDate = "?RPT:DEDUCTIONSLIPDATE";
inline constexpr const char* kNote = "?RPT:NOTE";
inline constexpr const char* kExtraTab = "?TAB5";
inline constexpr const char* kExtraGroup = "?GROUPEXTRA";
inline constexpr const char* kExtra[] = {"?RPT:STRING1", "?RPT:STRING2", "?RPT:STRING3", "?RPT:STRING4"};
inline constexpr const char* kExtraLookup[] = {"?CALLLOOKUP:5", "?CALLLOOKUP:6", "?CALLLOOKUP:7",
                                               "?CALLLOOKUP:8"};
inline constexpr const char* kNumeric = "?RPT:NUMERIC1";
inline constexpr const char* kDate1 = "?RPT:DATE1";
inline constexpr const char* kApprovalTab = "?TAB:5";
inline constexpr const char* kApprovers = "?LIST";
inline constexpr const char* kApprovalGroup = "?APPROVALGROUP";
inline constexpr const char* kApprove = "?APPROVE";
inline constexpr const char* kEntity = "?RPT:ENTITYID";
inline constexpr const char* kTaxable = "?RPT:TAXABLE";
inline constexpr const char* kTax = "?RPT:TAX";
inline constexpr const char* kNet = "?RPT:NETAMT";
inline constexpr const char* kSchedule = "?PAYMENTSCHEDULE";
inline constexpr const char* kOK = "?OK";
}  // namespace opening_ui

class OpeningApprovers : public suite::VXMSQL1 {
  public:
    void UPDATEQUEUE() override;
};

class OpeningForm : public suite::FormProcedure {
  public:
    OpeningForm();
    ~OpeningForm() override;

    // ---- values the form keeps while it is open ----
    rt::CSTRING<41> TrTypeStr;
    rt::SHORT ClearEntity = 0;  // Loc:ClearEntity
    rt::CSTRING<11> remembered_customer;
    rt::LONG remembered_date = 0;
    rt::REAL CurrRate = 0;
    rt::REAL approval_amount = 0;
    rt::SHORT SelApproverNo = 0;
    rt::BYTE SelGroupNo = 0;
    rt::SHORT SetSequential = 0, SetGroup = 0, SetPartial = 0, SetMinimal = 0;
    bool extra_check_failed = false;
    rt::CSTRING<61> approval_description;
    rt::CSTRING<41> approval_order, approval_partial;
    rt::SHORT get_tax_date = 1;  // AR_GetTaxDateFrInv

  protected:
    void RESET(rt::BYTE force = 0) override;
    void OPEN() override;
    int TAKEEVENT() override;
    int TAKESELECTED() override;
    int TAKENEWSELECTION() override;
    int TAKEWINDOWEVENT() override;

  private:
    // fSales.cpp
    void declare_lists();
    void declare_rules();
    void prime();
    void opened();
    suite::Check refuse_delete();
    suite::Check ok_checks();
    suite::Check number_new_invoice();
    void extra_field_states();
    void lock_header_fields(bool lock);

    // opening_rules.cpp
    int lookup(std::string_view entry, int picker);
    int lookup_rule(std::string_view entry, int picker);
    int date_rule();
    int type_rule();
    int rate_rule();
    int customer_rule();
    int currency_rule();
    int salesrep_rule();
    int taxcalc_rule();
    int taxdate_rule();
    int taxrate_rule();
    int extra_rule(int n);
    int entity_rule();
    int taxable_rule();
    int tax_rule();
    void ApplyTaxCalc();
    void tax_fields(bool on);
    bool rate_period_search(bool by_type);
    std::optional<rt::REAL> rate_of(rt::LONG period, std::string_view ccy) const;
    void recompute_amount();
    bool read_type();
    void type_number_state();
    void read_entity();
    bool extra_fields_are_cost_centres();
    void approver_selected();
    int approve_pressed();
    bool unapprove_row();
    void after_approval_change();
    bool approved() const;
    bool is_void() const;
    void write_header();

    rt::Control& c(std::string_view use) { return window()[use]; }

    af::FileDropClass type_, currency_, entity_;
    OpeningApprovers approvers_;
};

}  // namespace debko
