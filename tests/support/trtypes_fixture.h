// trtypes_fixture.h: what the transaction type tests share. A fresh database
// per test on the engine of the parameter, with the schema, the DBA objects,
// the reference rows the type windows read (entities, rate types, approval
// sets, periods), a login "ANN" of site HQ and entity TRADING holding every
// declared right, in a login context of the test's own that the session
// threads of the headless UI run in.
//
//   add_type({.code = "SI", .numbering = "2", .cl = 5});
//   headless::Ui ui;
//   start(ui, [] { debko::TRPTRType(); });
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/iniclass.h"
#include "db/connection.h"
#include "runtime/value.h"
#include "suite/globals.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace trtypes_test {

struct TypeRow {
    std::string code = "SI";
    std::string site = "HQ";
    std::string entity = "TRADING";
    std::string description = "Sales Invoice";
    std::string numbering = "2";
    int cl = 5;
    int trans_code = 3;
    int system = 0;
    std::string app_set = "AR1";
    int rp = 1;
};

struct LoginRow {
    std::string login;
    std::string first, last;
    std::vector<std::string> sites, entities;
    bool enabled = true;
};

class TrTypesTest : public dbtest::ModuleTest {
  protected:
    TrTypesTest() : ModuleTest("frame") {}
    void SetUp() override;
    void TearDown() override;

    bool is_postgres() const { return GetParam() == "postgresql"; }
    const std::string& setting() const { return setting_; }

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view text, std::initializer_list<rt::Value> params = {});
    // The first column of the first row as text, "" when there is none.
    static std::string text(std::string_view sql, std::initializer_list<rt::Value> params = {});
    static void config(std::string_view key, std::string_view value);

    static void add_type(const TypeRow& t);
    static void add_type_user(std::string_view type, std::string_view login);
    static void add_counter(std::string_view type, std::string_view seq_set, long next_no);
    static void add_period(long id, int year, int month);
    // A login of the rights store with its LoginSites and LoginEntities rows.
    static void add_login(const LoginRow& l);
    // Every item of every declared rights list, or every item but some of one list.
    static void grant_all(std::string_view login);
    static void withdraw(std::string_view login, std::string_view rights_name, std::string_view item);
    // The users of a type, by login.
    static std::vector<std::string> users_of(std::string_view type);
    static long next_no(std::string_view type, std::string_view seq_set);

    // Runs the procedure on a session thread in the test's login context.
    void start(headless::Ui& ui, std::function<void()> body);

    std::shared_ptr<suite::LoginContext> context_;

  private:
    std::unique_ptr<suite::LoginContextScope> scope_;
};

}  // namespace trtypes_test
