// test_rights_fixture.h: a fresh database per test on each engine, with the
// suite's tables and DBA objects, a login context of its own on the test's
// thread, INI files in a temporary directory, and cheap password hashes.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "runtime/ini.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace rightstest {

class SuiteDbTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        suite::dbproc::register_all();
        suite::rights::set_password_cost(1, 8192);
        setting_ = dbtest::make_database(GetParam());
        af::set_database(setting_);
        af::upgrade_schema(af::connection());
        previous_ini_dir_ = rt::IniFiles::directory();
        std::string pattern = (std::filesystem::temp_directory_path() / "debko-ini-XXXXXX").string();
        ini_dir_ = mkdtemp(pattern.data());
        rt::IniFiles::set_directory(ini_dir_.string());
        context_ = suite::new_login_context();
        scope_ = std::make_unique<suite::LoginContextScope>(context_);
    }
    void TearDown() override {
        scope_.reset();
        af::close_connection();
        rt::IniFiles::set_directory(previous_ini_dir_);
        std::filesystem::remove_all(ini_dir_);
        dbtest::drop_database(setting_);
        suite::rights::reset_password_cost();
    }

    std::shared_ptr<suite::LoginContext> context_;
    std::unique_ptr<suite::LoginContextScope> scope_;
    std::string setting_;
    std::filesystem::path ini_dir_;

  private:
    std::string previous_ini_dir_;
};

}  // namespace rightstest
