// module_fixture.h: the base of the module's test fixtures. A fresh database
// per test on the engine of the parameter, the module started on it as the
// host starts it (debko::start_module), the start-up the folder under test
// registered (suite/registry.h), and INI files in a temporary directory of
// the test's own. A fixture derived from it adds only its own rows:
//
//   class SalesorgTest : public dbtest::ModuleTest {
//     protected:
//       void SetUp() override { ModuleTest::SetUp(); /* rows */ }
//   };
//
// After every test the books are checked (support/books_check.h) on the
// test's own connection: a finding fails the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "appframe/iniclass.h"
#include "db/connection.h"

namespace dbtest {

class ModuleTest : public ::testing::TestWithParam<std::string> {
  protected:
    // `folder` names the subsystem folder whose test start-up runs, if any.
    explicit ModuleTest(std::string folder = {}) : folder_(std::move(folder)) {}

    void SetUp() override;
    void TearDown() override;

    static db::Connection& conn();

    // After the test the books are checked (support/books_check.h); a test
    // that leaves them broken on purpose says so here, with its reason.
    void skip_books_check(std::string reason) { books_skipped_ = std::move(reason); }

    // Every folder's demo rows (debko::demo_all) on the test's database.
    void load_demo_rows();

    std::string setting_;
    std::filesystem::path ini_dir_;
    af::INIClass ini_;
    af::INIClass* ini_ptr_ = nullptr;

  private:
    std::string folder_;
    std::string previous_ini_dir_;
    std::string books_skipped_;
};

}  // namespace dbtest
