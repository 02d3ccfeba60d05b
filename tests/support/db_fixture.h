// db_fixture.h: fresh, empty databases for tests, on every engine under test.
//
// SQLite always; PostgreSQL too when DEBKO_TEST_PG holds a libpq conninfo of a
// server where the user may create databases (scripts/pg-test-server.sh starts
// one). Each database is new and is dropped again by its owner.
//
// Value-parameterised over engines:
//
//   class InvoiceTest : public dbtest::EngineTest {};
//   TEST_P(InvoiceTest, SavesHeader) { conn().execute("INSERT INTO DBA.X ..."); }
//   DEBKO_INSTANTIATE_ENGINES(InvoiceTest);
//
// By hand:
//
//   dbtest::TestDatabase tdb("sqlite");              // dropped at scope end
//   auto conn = db::Connection::open(tdb.setting());
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"

namespace dbtest {

// "sqlite", and "postgresql" when DEBKO_TEST_PG is set.
std::vector<std::string> test_engines();

// A fresh empty database; returns its setting for db::Connection::open
// ("sqlite:<file in a new temp dir>" or "postgresql:<conninfo>").
std::string make_database(const std::string& engine);
// Removes a database made by make_database (closing what still uses it).
void drop_database(const std::string& setting);

// One fresh database for the life of the object.
class TestDatabase {
  public:
    explicit TestDatabase(const std::string& engine) : setting_(make_database(engine)) {}
    ~TestDatabase() { drop_database(setting_); }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& setting() const { return setting_; }
    std::unique_ptr<db::Connection> open() const { return db::Connection::open(setting_); }

  private:
    std::string setting_;
};

// A test on one engine (the parameter) with a fresh database and an open
// connection to it.
class EngineTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& conn() { return *conn_; }
    db::Engine engine() const { return conn_->engine(); }
    bool is_postgres() const { return GetParam() == "postgresql"; }
    const std::string& setting() const { return db_->setting(); }
    // A second connection to the same database (another thread's).
    std::unique_ptr<db::Connection> open_another() const { return db_->open(); }

  private:
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<db::Connection> conn_;
};

// Test names "sqlite" / "postgresql".
std::string engine_test_name(const ::testing::TestParamInfo<std::string>& info);

}  // namespace dbtest

#define DEBKO_INSTANTIATE_ENGINES(Suite)                                                    \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(::dbtest::test_engines()), \
                             ::dbtest::engine_test_name)
