// payment_fixture.h: what the schedule, open-invoice view and picker tests
// share. A fresh database per test on the engine of the parameter with the
// module started; entities A and B (home currency USD) and H (home IDR); a
// login "PAY" holding every item of every declared rights list; small
// builders of documents, schedule rows, allocations, customers, collection
// lines and rates; and a way to run a procedure on a session thread after
// filling that thread's buffers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debko/dict/tables.h"
#include "runtime/value.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace payment_test {

inline constexpr const char* kLogin = "PAY";

// A document header; what is not given is left as a new header has it.
struct Doc {
    const char* site = "S1";
    int sys = 1;
    const char* trno = "INV1";
    int trans = 3;
    const char* customer = "C001";
    const char* currency = "USD";
    const char* entity = "A";
    const char* net = "1000";
    int approved = 1;
    int void_ = 0;
    int tax_pmt = 0;
    int ic = 0;
    const char* order = "";
    int xr_period = 1;
};

class PaymentTest : public dbtest::ModuleTest {
  protected:
    void SetUp() override;

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view table, std::string_view where = "1 = 1",
                      std::initializer_list<rt::Value> params = {});
    // First column of the first row as text; "<none>" without a row, "<null>" for NULL.
    static std::string text(std::string_view query, std::initializer_list<rt::Value> params = {});
    static void config(std::string_view key, std::string_view value);
    static void withdraw(std::string_view rights_name, std::string_view item);
    static void grant(std::string_view rights_name, std::string_view item);

    static void header(const Doc& d);
    static void schedule(const char* site, int sys, int no, const char* amount, const char* principal = "0",
                         const char* interest = "0");
    // An allocation of the paying document `payer` to a schedule row; the
    // database numbers it.
    static void allocation(const char* payer, const char* site, int sys, int no, const char* amount,
                           const char* principal = "0", const char* interest = "0");
    static void customer(const char* id, const char* name);
    static void collection_line(const char* invoice, int schedule_no, int selected);
    static void rate(int period, const char* home, const char* currency, double rate);

    // The view row of a schedule row, read on this thread; nullopt when the view has none.
    static std::optional<debko::VINVOICETOPAY_Record> to_pay(const char* site, int sys, int no);

    // Runs the procedure on a session thread of the UI.
    static headless::Outcome start(headless::Ui& ui, std::function<void()> procedure);
};

// The cells of one column of a list's visible rows, without surrounding blanks.
std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c);
// A text without its surrounding blanks.
std::string trimmed(std::string_view s);
// A decimal from its text.
rt::Value dec(const char* text);

}  // namespace payment_test
