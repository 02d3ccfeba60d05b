// codes_fixture.h: what the tests of the customer master's code lists and
// points share. A fresh database per test on the engine of the parameter,
// with the schema and the DBA objects; a login "KIM" of the process's login
// context (entities A and B, A current, period 2 current) granted every item
// of every declared rights list; three periods; INI files in a temporary
// directory; and small builders of the rows these windows show.
//
//   class ExtraFields : public codes_test::CodesTest {};
//   TEST_P(ExtraFields, ...) { add_code(1, "100", "Retail"); headless::Ui ui; start(ui, [] { ... }); }
//   DEBKO_INSTANTIATE_ENGINES(ExtraFields);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace codes_test {

inline constexpr const char* kLogin = "KIM";

class CodesTest : public dbtest::ModuleTest {
  protected:
    void SetUp() override;

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view table, std::string_view where = "1 = 1",
                      std::initializer_list<rt::Value> params = {});
    // First column of the first row as text; "<none>" without a row.
    static std::string text(std::string_view query, std::initializer_list<rt::Value> params = {});
    static void entity_config(std::string_view entity, std::string_view key, std::string_view value);
    static void withdraw(std::string_view rights_name, std::string_view item);

    static void add_code(int kind, std::string_view id, std::string_view description);
    static void add_customer(std::string_view id, std::string_view name);
    // A balance row; amounts as exact texts ("25.5").
    static void add_points(std::string_view customer, int period, std::string_view begin,
                           std::string_view gained, std::string_view used);
    static void add_movement(std::string_view customer, int period, int no, std::string_view trno,
                             std::string_view points);

    // Runs the procedure on a session thread of the UI.
    static headless::Outcome start(headless::Ui& ui, std::function<void()> procedure);
};

// The cells of one column of a list's visible rows, without blanks around them.
std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c = 0);
// The visible rows, each cell without blanks around it.
std::vector<std::vector<std::string>> cells(const headless::Ui& ui, std::string_view list);

}  // namespace codes_test
