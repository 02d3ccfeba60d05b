// db_fixture.cpp: makes and drops the test databases of db_fixture.h. PostgreSQL
// databases are made through plain libpq on the server's own database, so the
// layer under test does not touch it.
#include "support/db_fixture.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace dbtest {
namespace {

// Creates a database for one test, describes it in a setting text and later removes it from that
// text alone. The prefix of the setting tells the engine, and the prefix of the directory or
// database name marks it as made here. Dropping checks that second prefix before it deletes
// anything, so making and dropping must use the same constants. The fixture opens its connection
// after creating the database and closes it before the drop.
constexpr const char* kSqlitePrefix = "sqlite:";
constexpr const char* kPgPrefix = "postgresql:";
constexpr const char* kSqliteDirPrefix = "debko-db-";
constexpr const char* kPgNamePrefix = "debko_t_";

const char* pg_server() {
    const char* s = std::getenv("DEBKO_TEST_PG");
    // A variable that is set but empty counts as not set, so PostgreSQL is then left out.
    return (s && *s) ? s : nullptr;
}

std::string conninfo_value(std::string_view v) {
    std::string out = "'";
    for (char c : v) {
        // Inside a quoted conninfo value, a quote or backslash needs a backslash before it: it's
        // becomes 'it\'s'.
        if (c == '\'' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "'";
}

// The conninfo with its dbname replaced (or read, when `dbname` is null).
std::string with_dbname(const std::string& conninfo, const std::string* dbname,
                        std::string* found = nullptr) {
    char* err = nullptr;
    // Parsing with libpq avoids handling its syntax by hand. On failure the result is null and the
    // error text has to be freed here.
    PQconninfoOption* opts = PQconninfoParse(conninfo.c_str(), &err);
    if (!opts) {
        PQfreemem(err);
        throw std::runtime_error("DEBKO_TEST_PG is not a valid conninfo");
    }
    std::string out;
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        std::string key = o->keyword;
        if (key == "dbname") {
            // The old dbname never enters the output, so a new one can be added at the end without
            // a duplicate. For "host=h dbname=x" and the new name debko_t_7_1 the result is
            // host='h' dbname='debko_t_7_1'.
            if (found && o->val) *found = o->val;
            continue;
        }
        // The parser lists every option it knows, and those absent from the conninfo have no
        // value.
        if (!o->val) continue;
        out += key + "=" + conninfo_value(o->val) + " ";
    }
    PQconninfoFree(opts);
    if (dbname) out += "dbname=" + conninfo_value(*dbname);
    return out;
}

void admin(const std::string& sql) {
    PGconn* pg = PQconnectdb(pg_server());
    if (PQstatus(pg) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        std::string msg = PQerrorMessage(pg);
        PQfinish(pg);
        throw std::runtime_error("cannot reach the test server: " + msg);
    }
    // Notices would otherwise be printed to stderr, for example when DROP DATABASE IF EXISTS finds
    // nothing.
    PQsetNoticeProcessor(
        pg, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(pg, sql.c_str());
    // Only commands without a result set count as success; a SELECT would be reported as an error.
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    std::string msg = ok ? "" : PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(pg);
    if (!ok) throw std::runtime_error(sql + ": " + msg);
}

}  // namespace

std::vector<std::string> test_engines() {
    std::vector<std::string> engines{"sqlite"};
    if (pg_server()) engines.push_back("postgresql");
    return engines;
}

std::string make_database(const std::string& engine) {
    static std::atomic<int> counter{0};
    if (engine == "sqlite") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(kSqliteDirPrefix) + "XXXXXX"));
        // mkdtemp writes the real directory name over the X characters, so the text used below is
        // the final path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        return kSqlitePrefix + pattern + "/test.db";
    }
    if (engine == "postgresql") {
        if (!pg_server()) throw std::runtime_error("DEBKO_TEST_PG is not set");
        // The process ID separates test runs on one server, and the counter separates databases
        // within a run: the second one of process 4711 is debko_t_4711_2.
        std::string name = kPgNamePrefix + std::to_string(getpid()) + "_" + std::to_string(++counter);
        admin("CREATE DATABASE " + name);
        return kPgPrefix + with_dbname(pg_server(), &name);
    }
    throw std::runtime_error("unknown engine " + engine);
}

void drop_database(const std::string& setting) {
    std::string_view s = setting;
    if (s.rfind(kSqlitePrefix, 0) == 0) {
        // The 7 skips "sqlite:" and must follow the length of that prefix. The whole directory
        // goes, with any side files next to the database.
        std::filesystem::path dir = std::filesystem::path(std::string(s.substr(7))).parent_path();
        if (dir.filename().string().rfind(kSqliteDirPrefix, 0) == 0) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
        return;
    }
    if (s.rfind(kPgPrefix, 0) == 0 && pg_server()) {
        std::string name;
        // A null name makes this a read only: the 11 skips "postgresql:", and the database name
        // lands in the last argument.
        with_dbname(std::string(s.substr(11)), nullptr, &name);
        // The destructor of TestDatabase calls this function, and an exception leaving a
        // destructor would end the process. A failed drop is therefore recorded as a test failure.
        try {
            // FORCE ends sessions still connected to the database, which would otherwise block the
            // drop.
            if (name.rfind(kPgNamePrefix, 0) == 0) admin("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "dropping the test database: " << e.what();
        }
    }
}

void EngineTest::SetUp() {
    db_ = std::make_unique<TestDatabase>(GetParam());
    conn_ = db_->open();
}

void EngineTest::TearDown() {
    // The connection closes before its database is removed.
    conn_.reset();
    db_.reset();
}

std::string engine_test_name(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace dbtest
