// opening_fixture.h: what the opening-balance invoice tests share, on top of
// the invoice tests' database: the current period 24 made the opening-balance
// period, opening types OB (numbered, counter at 5), OBM (by hand), OBS
// (system) and OBX (a numbering that gives no number), all usable by ANN, OB
// the default type; customer C004 in GBP, which has no rate in period 7.
#pragma once

#include <string>

#include "support/invoice_fixture.h"

namespace opening_test {

struct OpeningRow {
    std::string no = "OB00001";
    std::string type = "OB";
    std::string customer = "C001";
    std::string currency = "USD";
    std::string tax_calc = "E";
    std::string taxable = "100";
    std::string tax = "10";
    long period = 24;
    int approved = 0;
    int posted = 0;
    int void_ = 0;
    int printed = 0;
};

class OpeningTest : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override;

    static long add_opening(const OpeningRow& r);
    static void add_schedule(long sys, long no, std::string_view amount);
    static void add_approver(long sys, long no, std::string_view login, int approved = 0, int group = 0,
                             long detail = 0);
    static void withdraw_item(std::string_view rights_name, std::string_view item);

    // fSales with a request on the header (site HQ, sys) read first.
    void open_form(headless::Ui& ui, rt::BYTE request, long sys = 0);
    void open_list(headless::Ui& ui);
};

}  // namespace opening_test
