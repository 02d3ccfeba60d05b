// salesorg_fixture.h: what the sales-organisation and area tests share. A fresh
// database per test on the engine of the parameter, with the schema and the
// DBA objects; a login "SAM" of the process's login context (entities A..C,
// site S1, entity A current) granted every item of every declared rights
// list; INI files in a temporary directory; and small builders of the
// sales-force and area rows.
//
//   class RepForm : public salesorg_test::SalesorgTest {};
//   TEST_P(RepForm, ...) { add_spv("S1", "Coast", ""); headless::Ui ui; start(ui, [] { ... }); }
//   DEBKO_INSTANTIATE_ENGINES(RepForm);
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/iniclass.h"
#include "db/connection.h"
#include "runtime/value.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace salesorg_test {

inline constexpr const char* kLogin = "SAM";

class SalesorgTest : public dbtest::ModuleTest {
  protected:
    SalesorgTest() : ModuleTest("salesorg") {}
    void SetUp() override;
    void TearDown() override;

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view table, std::string_view where = "1 = 1",
                      std::initializer_list<rt::Value> params = {});
    // First column of the first row as text; "<none>" without a row, "<null>" for NULL.
    static std::string text(std::string_view query, std::initializer_list<rt::Value> params = {});
    static void config(std::string_view key, std::string_view value);
    // Takes one item of a rights name away from the login.
    static void withdraw(std::string_view rights_name, std::string_view item);
    static void grant(std::string_view rights_name, std::string_view item);

    // Rows of the sales force and the areas.
    static void add_director(std::string_view id, std::string_view name);
    static void add_country_mgr(std::string_view id, std::string_view name, std::string_view director);
    static void add_mgr(std::string_view id, std::string_view name, std::string_view country_mgr);
    static void add_spv(std::string_view id, std::string_view name, std::string_view mgr);
    static void add_rep(std::string_view id, std::string_view name, std::string_view spv);
    // A detail row; nullopt stores Blocked as NULL.
    static void add_detail(std::string_view rep, std::optional<int> blocked, std::string_view imei = "");
    static void add_area(char level, std::string_view id, std::string_view name, std::string_view parent);
    static void add_area_entity(std::string_view area, std::string_view entity);
    // Automatic numbering of representatives: on or off, with up to five segments.
    static void set_numbering(int autonumber, std::vector<std::pair<std::string, int>> segments = {});

    // Runs the procedure on a session thread of the UI.
    static headless::Outcome start(headless::Ui& ui, std::function<void()> procedure);
};

// The cells of one column of a list's visible rows.
std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c = 0);
// The first cell of a list's highlighted row ("" when none is).
std::string highlighted(const headless::Ui& ui, std::string_view list);

}  // namespace salesorg_test
