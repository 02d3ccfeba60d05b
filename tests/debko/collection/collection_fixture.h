// collection_fixture.h: what the collection tests share: the payment fixture
// (login "PAY" with every right, entities A, B and H, site S1) with the
// current period March 2024 open for AR, invoices with one instalment each,
// collection runs and lines, and the collectors C1 and C2.
#pragma once

#include <string>
#include <vector>

#include "debko/payment/payment_fixture.h"
#include "runtime/date.h"

namespace collection_test {

using payment_test::column;
using payment_test::dec;

inline rt::LONG day(int m, int d) {
    return rt::make_date(2024, m, d);
}

class CollectionTest : public payment_test::PaymentTest {
  protected:
    void SetUp() override;

    // An approved invoice of customer C001 in entity A (unless given) with one
    // instalment of `amount` due on `due`.
    static void invoice(const char* trno, int sys, const char* amount, rt::LONG due, const char* entity = "A",
                        const char* customer = "C001", int approved = 1);
    static void run(const char* site, int sys, const char* entity, rt::LONG date, int days = 0,
                    int confirm = 0, int void_ = 0);
    static void line(const char* site, int sys, const char* invoice, int sch, int result = 0,
                     int selected = 1, const char* collector = "C1");
    // The lines of a run as "invoice/sch/collstatus/selected" texts, in invoice order.
    static std::vector<std::string> lines(const char* site, int sys);
    static std::string order_no(const char* site, int sys);
    // The newest exception-log text.
    static std::string last_log();
};

}  // namespace collection_test
