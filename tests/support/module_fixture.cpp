// module_fixture.cpp: the module's base test fixture (see module_fixture.h).
#include "support/module_fixture.h"

#include <unistd.h>

#include "appframe/filemanager.h"
#include "appframe/windowmanager.h"
#include "debko/demo.h"
#include "debko/module.h"
#include "runtime/ini.h"
#include "suite/registry.h"
#include "suite/rights.h"
#include "support/books_check.h"
#include "support/db_fixture.h"

namespace dbtest {

namespace {
// Creates and removes what one module test needs: its database, the started module and a folder
// for INI files. SetUp makes the database before the module starts on it; TearDown checks the
// books while the database still exists, then closes the connection and drops it.
int g_counter = 0;
}  // namespace

void ModuleTest::SetUp() {
    // Cheap password hashes: the tests add logins by the dozen.
    suite::rights::set_password_cost(1, 8192);
    setting_ = make_database(GetParam());
    debko::start_module(setting_);
    if (!folder_.empty()) suite::run_test_start_up(folder_, af::connection());
    previous_ini_dir_ = rt::IniFiles::directory();
    // Gives names such as debko-lookup-4711-0: the process id separates parallel runs, the counter
    // the tests within one.
    ini_dir_ = std::filesystem::temp_directory_path() /
               ("debko-" + (folder_.empty() ? std::string("module") : folder_) + "-" +
                std::to_string(::getpid()) + "-" + std::to_string(g_counter++));
    std::filesystem::create_directories(ini_dir_);
    rt::IniFiles::set_directory(ini_dir_.string());
    ini_.INIT("debko.INI");
    ini_ptr_ = &ini_;
    // Passes the address of a member, so TearDown must clear the reference before the fixture is
    // destroyed.
    af::set_library_references({nullptr, &ini_ptr_, nullptr});
}

void ModuleTest::TearDown() {
    // What the test committed, read on a connection of the check's own.
    if (books_skipped_.empty() && !setting_.empty() && !IsSkipped()) {
        // An exception becomes a test failure here, so the clean-up below still runs.
        try {
            auto c = db::Connection::open(setting_);
            if (auto findings = check_books(*c); !findings.empty()) ADD_FAILURE() << describe(findings);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "The books could not be checked: " << e.what();
        }
    }
    af::set_library_references({});
    af::close_connection();
    rt::IniFiles::set_directory(previous_ini_dir_);
    // With an error code, a folder that cannot be removed does not throw.
    std::error_code ec;
    std::filesystem::remove_all(ini_dir_, ec);
    drop_database(setting_);
    suite::rights::reset_password_cost();
}

void ModuleTest::load_demo_rows() {
    debko::demo_all(conn());
}

db::Connection& ModuleTest::conn() {
    return af::connection();
}

}  // namespace dbtest
