// settings_fixture.h: what the tests of the AR settings windows and the GL
// groups share. A fresh database per test on the engine of the parameter, with
// the schema, the DBA objects, the declared rights, INI files in a directory of
// their own, two entities ("TRADING", "DISTRIB") and the logins "ANN" and "BOB".
// Each session is a login context of its own, as a new host run of that login
// would have it, and procedures run in it on the UI's session thread:
//
//   auto ann = session("ANN");
//   grant("ANN", "ARSetDefault", {1});
//   ui.start(in(ann, [] { debko::ARSetDefault(); }));
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "appframe/iniclass.h"
#include "db/connection.h"
#include "runtime/value.h"
#include "suite/globals.h"
#include "support/module_fixture.h"

namespace settings_test {

class SettingsTest : public dbtest::ModuleTest {
  protected:
    SettingsTest() : ModuleTest("frame") {}
    void SetUp() override;
    void TearDown() override;

    // A new context for the login, at site "HQ", entity "TRADING", entities
    // "DISTRIB".."TRADING". The test's own thread runs in the latest one.
    std::shared_ptr<suite::LoginContext> session(std::string_view login);
    // The procedure on the session thread, in the context.
    static std::function<void()> in(std::shared_ptr<suite::LoginContext> ctx,
                                    std::function<void()> procedure);

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view text, std::initializer_list<rt::Value> params = {});
    // The first column of the first row as text, "<none>" without a row.
    static std::string text(std::string_view sql, std::initializer_list<rt::Value> params = {});
    static void config(std::string_view key, std::string_view value);
    // The configuration value, "<none>" when it is not set.
    static std::string config_value(std::string_view key);

    // Items (numbers from 1) of a rights name for a login.
    static void grant(std::string_view login, std::string_view rights_name, std::initializer_list<int> items);

    // Reference rows.
    static void add_account(int coaid, std::string_view code, std::string_view entity, short system = 2,
                            short blocked = 0, std::string_view description = "");
    static void add_contra(std::string_view list, std::string_view code, std::string_view modules = "AR");
    static void add_type(std::string_view type, std::string_view description, int transcode,
                         std::string_view entity = "TRADING", short system = 0,
                         std::string_view numbering = "2", std::string_view site = "HQ");
    static void add_type_user(std::string_view type, std::string_view login);
    static void add_batch(std::string_view batch, std::string_view description, std::string_view login);
    static void add_group(std::string_view id, std::string_view description);
    static void setup_row(short no_sales_accounts);

    std::shared_ptr<suite::LoginContext> context_;
    std::unique_ptr<suite::LoginContextScope> scope_;

  private:
};

}  // namespace settings_test
