// credit_fixture.h: what the credit-adjustment tests share on top of the
// adjustment tests' rows: credit types CN (numbered, counter at 7) and CNS
// (system), the debit types of the fixture as the other customer's types,
// and one open debit adjustment DN-OPEN of C001 with 200 scheduled that
// allocations pay.
#pragma once

#include <string>

#include "adjustment_fixture.h"

namespace adjustment_test {

class CreditTest : public AdjustmentTest {
  protected:
    void SetUp() override;

    // A credit adjustment (TransCode 34) of the row's values, type CN unless given.
    static long add_credit(DebitRow r);
    // An allocation of the number against DN-OPEN's schedule row.
    static void allocate(std::string_view trno, std::string_view amount, int from_movt = 0,
                         std::string_view journal = "");

    void open_credit_form(headless::Ui& ui, rt::BYTE request, long sys = 0);
    void open_credit_list(headless::Ui& ui);

    static long open_sys_;
};

}  // namespace adjustment_test
