// classification_fixture.h: what the customer-classification tests share. A
// fresh database per test on the engine of the parameter, with the schema, the
// DBA objects and the report catalogue; the login "ANN" holding every item of
// every declared rights name (until a test takes some away); INI files in a
// temporary directory; and small writers and readers of the classification rows.
//
//   class LevelForms : public classification_test::ClassificationTest {};
//   TEST_P(LevelForms, ...) {
//       names({{"A1", "Region"}, {"A1CCNO", 3}});
//       cost_centre(3, "N01", "North");
//       headless::Ui ui;
//       ui.start([] { debko::TARGroupA1(); });
//   }
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appframe/iniclass.h"
#include "db/connection.h"
#include "runtime/value.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace classification_test {

class ClassificationTest : public dbtest::ModuleTest {
  protected:
    ClassificationTest() : ModuleTest("classification") {}
    void SetUp() override;
    void TearDown() override;

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view text, std::initializer_list<rt::Value> params = {});
    // One value of a row, "" / 0 as the column holds it; nullopt without the row.
    static std::optional<rt::Value> value(std::string_view text,
                                          std::initializer_list<rt::Value> params = {});

    // The group structure row (ID 1) with these fields set, the others blank or 0.
    static void names(std::initializer_list<std::pair<std::string, rt::Value>> fields);
    static void cost_centre_name(rt::LONG no, std::string_view description);
    static void cost_centre(rt::LONG no, std::string_view id, std::string_view description, int closed = 0);
    // A value of a level table ("ARGROUPA1" ...).
    static void level_value(std::string_view table, std::string_view id, std::string_view description,
                            rt::LONG cc_no = 0, std::string_view cc_id = "");
    // A group of a group table ("ARCUSTOMERGROUPA" ...), number column "GroupA_ID" ...
    static void group(std::string_view table, rt::LONG number, std::string_view description,
                      std::vector<std::string> segments = {});
    // A row of the automatic master numbers: segment names and lengths 1 to 5.
    static void master_numbering(std::string_view master, std::vector<std::pair<std::string, int>> segments);

    // The login keeps only these items (by number) of a rights name.
    static void grant_only(std::string_view rights_name, std::vector<int> items);

    // The column of one list's visible rows.
    static std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c);
};

// Runs a procedure with a request as its list would, and keeps its answer.
// Use from ui.start: ui.start(caller.call(suite::InsertRecord, [] { debko::fTARGroupA1(3); })).
class FormCaller {
  public:
    std::function<void()> call(rt::BYTE request, std::function<void()> form,
                               std::function<void()> before = {});
    int response() const { return response_.load(); }

  private:
    std::atomic<int> response_{-1};
};

}  // namespace classification_test
