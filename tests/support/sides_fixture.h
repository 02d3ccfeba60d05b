// sides_fixture.h: what the tests of the customer's side forms and the
// customer template share. A fresh database per test on the engine of the
// parameter, with the schema and the DBA objects; a login "KIM" of the
// process's login context (entity A current, home currency USD) granted every
// item of every declared rights list; INI files in a temporary directory;
// small builders of the rows the forms read; and a caller that opens a form
// as a customer form's child list does.
//
//   class BankForm : public sides_test::SidesTest {};
//   TEST_P(BankForm, ...) {
//       add_customer("C1", "First");
//       headless::Ui ui;
//       FormCaller call;
//       call.open(ui, debko::fARCustomerBank, suite::InsertRecord, "C1");
//       ...
//   }
//   DEBKO_INSTANTIATE_ENGINES(BankForm);
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/types.h"
#include "runtime/value.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace sides_test {

inline constexpr const char* kLogin = "KIM";

class SidesTest : public dbtest::ModuleTest {
  protected:
    void SetUp() override;

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view table, std::string_view where = "1 = 1",
                      std::initializer_list<rt::Value> params = {});
    // First column of the first row as text; "<none>" without a row, "<null>" for NULL.
    static std::string text(std::string_view query, std::initializer_list<rt::Value> params = {});
    // First column of the first row as an amount without trailing zeros ("250", "12.5").
    static std::string amount(std::string_view query, std::initializer_list<rt::Value> params = {});
    static void config(std::string_view key, std::string_view value);
    static void entity_config(std::string_view entity, std::string_view key, std::string_view value);
    static void withdraw(std::string_view rights_name, std::string_view item);
    static void grant(std::string_view rights_name, std::string_view item);
    static void set_level(int level);

    static void add_customer(std::string_view id, std::string_view name, std::string_view currency = "USD",
                             std::string_view rep = "");
    static void add_currency(std::string_view id);
    static void add_country(std::string_view id, std::string_view name);
    // A representative with a detail row (blocked or not); without one when `detail` is false.
    static void add_rep(std::string_view id, std::string_view name, bool blocked = false, bool detail = true);
    static void add_customer_rep(std::string_view rep, std::string_view customer);
    static void add_term(std::string_view id, std::string_view description, int days);
    static void add_customer_term(std::string_view term, std::string_view customer, std::string_view rep = "",
                                  std::string_view limit = "0");
    // A sales order billed to `customer` under `term`.
    static void add_order(std::string_view trno, std::string_view customer, std::string_view term);
    static void add_bank(std::string_view id, std::string_view name);
    static void add_account(std::string_view customer, int no, std::string_view bank,
                            std::string_view account, int status = 0, std::string_view currency = "USD");
    // A cheque line drawn on the customer's account.
    static void add_cheque(std::string_view customer, std::string_view bank, std::string_view account,
                           std::string_view cheque);
    static void add_item(std::string_view id, std::string_view description, bool blocked = false);
    static void add_tax_group(std::string_view id, std::string_view description);

    // Runs the procedure on a session thread of the UI.
    static headless::Outcome start(headless::Ui& ui, std::function<void()> procedure);
};

// Opens a form as a customer form's child list does: the customer current in
// ARC7, the list's row current in its table's buffer, the request set.
class FormCaller {
  public:
    // `customer` is fetched into ARC7 ("" leaves it clear); `row` makes the
    // list's row current (it runs on the session thread, the tables open).
    headless::Outcome open(headless::Ui& ui, void (*form)(), rt::BYTE request, std::string customer,
                           std::function<void()> row = {}, std::function<void()> after = {});
    // GLOBALRESPONSE when the form returned; 0 until then.
    rt::BYTE response() const { return static_cast<rt::BYTE>(response_.load()); }

  private:
    std::atomic<int> response_{0};
};

// A control's shown value without blanks around it.
std::string shown(const headless::Ui& ui, std::string_view control);
// The cells of one column of a list's visible rows, without blanks around them.
std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c = 0);
// The visible rows, each cell without blanks around it.
std::vector<std::vector<std::string>> cells(const headless::Ui& ui, std::string_view list);

}  // namespace sides_test
