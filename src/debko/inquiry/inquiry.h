// inquiry.h: the statements and inquiries of a customer's account. They only
// read; the customer is the current ARC7 record as the caller left it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/types.h"
#include "runtime/value.h"

namespace debko {

void TCustStatement();
// The payments that paid the statement movement in vAR5.
void WithPay();
void SelectCustomerTSales();
// The picker's condition for a RVQ_Customer_UserLimited reply and a login.
std::string inquiry_customer_condition(std::string_view setting, std::string_view login);

// The outstanding schedule rows and documents of the customer, and what moved
// the highlighted one (vAR8).
void TAR_OutStanding();
void TAR_OutstandingHistory();
// The document form the history opens read-only on the document in RPT
// (the sales return's is declared with the dictionary).
void fCreditNote(rt::SHORT read_only);

// The open order lines sold to the customer, and the sales history of its
// invoices and returns with the lines of the highlighted one.
void Tm_SOOutstanding();
void Tm_SOHistory();
// "@n-25.4" for the quantity setting "4", else "@n-25.2".
std::string quantity_picture(std::string_view setting);
// PREFIX.CustSellTo equal to the customer, quoted.
std::string sold_to_condition(std::string_view prefix, std::string_view customer);

// "AR Batch Print" + the button's place (1..5) + " " + the kind's name.
std::string batch_print_title(rt::LONG kind, rt::LONG print_no);

// The outstanding list's condition; lines below half a cent hidden unless amounts show 4 places.
std::string outstanding_filter(std::string_view customer, std::string_view entity, rt::LONG period, int picture);

// A database reply read as one amount: the first column of the first row (0
// without one), the values bound in order.
using AskAmount = std::function<rt::Decimal(const std::string& sql, const std::vector<rt::Value>& params)>;

// The outstanding window's totals of tab 1 (the customer's currency), 2, 3 (the home currencies).
struct OutstandingTotals {
    rt::Decimal payment, invoice, total;
};
OutstandingTotals outstanding_totals(const AskAmount& ask, std::string_view customer, std::string_view entity,
                                     rt::LONG period, int tab);
// The history's condition for the line S, Y, N (N 0: the whole document).
std::string history_filter(std::string_view site, rt::LONG sys, rt::LONG no);

// The statement's figures of one tab, from the database's replies.
namespace statement {

struct Inputs {
    rt::Decimal begin, total_db, total_cr;
    bool exchange = false;  // the exchange part counts on this tab
    rt::Decimal fx_db, fx_cr, unrealised, rev_db, rev_cr;
};

struct Figures {
    rt::Decimal begin, total_db, total_cr, fx_db, fx_cr, rev_db, rev_cr, unrealised_db, unrealised_cr, ending;
};

// Splits the unrealised amount (a loss to the credit side) and sums the ending balance.
Figures figures(const Inputs& in);
// Tab 1 shows exchange differences only in the first home currency, or in
// the second while the period before has a closing rate.
bool exchange_on_tab(int tab, std::string_view customer_ccy, std::string_view ccy1, std::string_view ccy2,
                     rt::LONG rate_before);
// What one tab's figures are read for; `tab_currency` is the tab's currency,
// `end_date` the period's last day.
struct Scope {
    std::string customer, entity, customer_currency, ccy1, ccy2, tab_currency;
    rt::LONG period = 0, rate_before = 0, end_date = 0;
};
// A database reply read as amounts: the first column of each row, in order.
using AskAmounts =
    std::function<std::vector<rt::Decimal>(const std::string& sql, const std::vector<rt::Value>& params)>;
// The tab's inputs: the opening balance and the unrealised difference from
// the database functions (`call` asks "DBA.<name>" with its arguments), the
// period's sums from the movements in one reply of a row each (`ask`).
Inputs read_inputs(const AskAmount& call, const AskAmounts& ask, const Scope& scope, int tab);

// The list's condition: the customer's movements of the period and entity;
// `hide_zero` 1 leaves out those without net amount, other than 0 or 1 all.
std::string filter(std::string_view customer, rt::LONG period, std::string_view entity, long hide_zero);

}  // namespace statement

}  // namespace debko
