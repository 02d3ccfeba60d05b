// payment_list.h: the one body of the payment list (TARPayment) and of the
// opening-balance payment list (TARPayment2); what they differ in is the
// data of PaymentListKind. Each procedure's own file declares its window,
// rights and printing.
#pragma once

#include <string>
#include <vector>

#include "suite/list_procedure.h"
#include "suite/rights_list.h"

namespace debko::payment {

struct ListIcon {
    int column;
    std::string field;  // "RPT:Void_"
    std::string icon;
};

struct PaymentListKind {
    std::string procedure, caption;
    bool opening_list = false;  // the opening-balance list's rules
    std::string format;
    std::vector<suite::ListColumnSpec> columns;
    std::vector<ListIcon> icons;
    std::vector<suite::ListSort> sorts;
    std::vector<suite::ListButton> buttons;
    const suite::RightsList* rights = nullptr;
    std::vector<std::string> further_prints;  // Print2 to Print5
};

suite::ListWindow list_window(const PaymentListKind& kind);

class PaymentList {
  public:
    PaymentList(const PaymentListKind& kind, const suite::ListWindow& window);
    rt::BYTE run();
    suite::ListProcedure& list() { return list_; }

    // The highlighted payment read again into RPT; false without one.
    bool current(suite::ListProcedure& l);
    void row_states(suite::ListProcedure& l);
    void approve(suite::ListProcedure& l);
    void void_payment(suite::ListProcedure& l);
    void post(suite::ListProcedure& l, bool unpost_button);
    rt::SHORT report_setting() const { return report_setting_; }

  private:
    void opened(suite::ListProcedure& l);
    void period_rule(suite::ListProcedure& l);
    void print_rule(suite::ListProcedure& l);
    void further_prints(suite::ListProcedure& l, bool usable);
    void read_type_of_row();
    rt::BYTE call_form(suite::ListProcedure& l, rt::BYTE request);

    const PaymentListKind& kind_;
    suite::ListProcedure list_;
    int tab_ = 0;
    int approver_no_ = 0, group_no_ = 0;
    int sequential_ = 0;
    rt::SHORT report_setting_ = 0;
    std::string print_caption_, reprint_caption_;
};

}  // namespace debko::payment
