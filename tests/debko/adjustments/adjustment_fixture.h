// adjustment_fixture.h: what the debit-adjustment tests share, on top of the
// invoice tests' database (engine, clock, login ANN, periods, rates,
// customers): debit-adjustment types DN (numbered), DNM (by hand) and DNS
// (system), each with a counter; contra accounts of TRADING (6400 usable,
// 6410 usable with a cost-centre number, 6500 blocked, 6600 system), of
// DISTRIB (6700) and one held in EUR only (6800), all in the AR list
// "FREIGHT" except 6900 of the inventory list "STOCK".
#pragma once

#include <string>

#include "support/invoice_fixture.h"

namespace adjustment_test {

struct DebitRow {
    std::string no = "DN00001";
    std::string type = "DN";
    std::string customer = "C001";
    std::string net = "110";
    std::string taxable = "100";
    std::string tax_calc = "E";
    long coaid = 6400;
    int approved = 0;
    int posted = 0;
    int void_ = 0;
    int printed = 0;
    long period = 24;
};

class AdjustmentTest : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override;

    static long add_debit(const DebitRow& r);
    static void add_schedule(long sys, long no, std::string_view amount);
    static void add_approver(long sys, long no, std::string_view login, int approved = 0, int group = 1);
    static void withdraw_item(std::string_view rights_name, std::string_view item);

    // fDebitNote with a request on the header (site HQ, sys) read first.
    void open_form(headless::Ui& ui, rt::BYTE request, long sys = 0, rt::SHORT read_only = 0);
    void open_list(headless::Ui& ui);
};

}  // namespace adjustment_test
