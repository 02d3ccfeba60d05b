// test_form_fixture.h: what the customer form and list tests share: the demo
// database on the engine of the parameter, the login ANA (entity TRADING,
// site HQ, home currency USD, every customer group) with every right of the
// form, the list and the pickers they open, and a caller that opens the form
// with a request on a customer as the list does.
#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/types.h"
#include "support/headless_ui.h"
#include "support/lookups_fixture.h"

namespace custform_test {

class FormTest : public lookups_test::LookupTest {
  protected:
    void SetUp() override;

    // Opens FARCustomer with the request on the customer (none for an insert).
    headless::Outcome open_form(headless::Ui& ui, rt::BYTE request, std::string customer = {});
    // Opens TARCustomer from the menu.
    headless::Outcome open_list(headless::Ui& ui);
    // The form's answer once it closed; 0 while it is open.
    rt::BYTE response() const { return static_cast<rt::BYTE>(response_.load()); }

    // Replaces the login's items of a rights name by these.
    static void only(std::string_view rights_name, std::initializer_list<int> items);
    // A value of ".\AR.INI", "" when absent; whether the entry is there.
    std::string ini(std::string_view section, std::string_view key) const;
    bool ini_has(std::string_view section, std::string_view key) const;
    // A login's preserved value of the customer defaults.
    static std::string preserved(std::string_view section, std::string_view key);
    // One value of a customer's row.
    static std::string field(std::string_view customer, std::string_view column);
    static void sql_both(std::string_view sql) { sql_text(sql); }
    static void sql_text(std::string_view sql);

  private:
    std::atomic<int> response_{0};
};

}  // namespace custform_test
