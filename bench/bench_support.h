// bench_support.h: what the benchmark programs share: where each keeps its
// database, the statements that fill it, and putting a list's page into the
// buffers. Each benchmark runs on SQLite, and on PostgreSQL too when
// DEBKO_TEST_PG names a server.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace bench {

inline const char* server() {
    const char* pg = std::getenv("DEBKO_TEST_PG");
    return pg && *pg ? pg : nullptr;
}

inline std::filesystem::path folder() {
    auto dir = std::filesystem::temp_directory_path() / "debko-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

// A database kept between runs, so a large fill is paid once: the file
// `file` in the benchmarks' temp folder, or the server itself. "" when the
// engine has no server to run on.
inline std::string kept_database(const std::string& engine, const std::string& file) {
    if (engine == "postgresql") return server() ? std::string("postgresql:") + server() : "";
    return "sqlite:" + (folder() / file).string();
}

// A database made anew for each run: the SQLite file `name`.db removed, on
// the server a database debko_bench_`name` dropped and created.
inline std::string fresh_database(const std::string& engine, const std::string& name) {
    if (engine == "postgresql") {
        if (!server()) return "";
        auto admin = db::Connection::open(std::string("postgresql:") + server());
        admin->execute("DROP DATABASE IF EXISTS debko_bench_" + name);
        admin->execute("CREATE DATABASE debko_bench_" + name);
        return std::string("postgresql:") + server() + " dbname=debko_bench_" + name;
    }
    auto file = folder() / (name + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return "sqlite:" + file.string();
}

// Makes `setting` the program's database, with the suite's tables and
// procedures and its schema brought up to date.
inline db::Connection& open_database(const std::string& setting) {
    suite::declare_suite_tables();
    suite::dbproc::register_all();
    af::close_connection();
    af::set_database(setting);
    auto& conn = af::connection();
    if (conn.engine() == db::Engine::SQLite) conn.execute_script("PRAGMA cache_size = -262144");
    af::upgrade_schema(conn);
    return conn;
}

// The numbers 1..n as rows of one column i, to fill a table in one statement.
inline std::string series(long n) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
           ") ";
}

// `prefix` and i padded with zeros to `width` digits, in the engine's SQL.
inline std::string padded(db::Connection& conn, const std::string& prefix, int width) {
    if (conn.engine() == db::Engine::SQLite)
        return "printf('" + prefix + "%0" + std::to_string(width) + "d', i)";
    return "'" + prefix + "' || lpad(i::text, " + std::to_string(width) + ", '0')";
}

// The date `days` (an SQL expression) after the ISO date `from`, in the engine's SQL.
inline std::string days_after(db::Connection& conn, const std::string& from, const std::string& days) {
    if (conn.engine() == db::Engine::SQLite) return "date('" + from + "', '+' || (" + days + ") || ' days')";
    return "DATE '" + from + "' + (" + days + ")";
}

inline void clear(db::Connection& conn, std::initializer_list<const char*> tables) {
    for (auto t : tables) conn.execute(std::string("DELETE FROM DBA.") + t);
}

// A document type of site HQ that `login` may use.
inline void add_type(db::Connection& conn, const std::string& type, const std::string& description,
                     int transcode, const std::string& dc, int cl, const std::string& numbering,
                     const std::string& login) {
    conn.execute(
        "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, System_, CL) "
        "VALUES (?, 'HQ', ?, ?, ?, ?, 1, 0, ?)",
        {rt::Value(type), rt::Value(description), rt::Value(numbering), rt::Value::from_int(transcode),
         rt::Value(dc), rt::Value::from_int(cl)});
    conn.execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, ?)",
                 {rt::Value(type), rt::Value(login)});
}

// Customers C1..Cn named "Customer i".
inline void add_customers(db::Connection& conn, long n) {
    conn.execute("INSERT INTO DBA.ARCustomer (CustID, CustName) " + series(n) +
                 "SELECT 'C' || i, 'Customer ' || i FROM n");
}

// The login's ranges open on every site and entity, in `period`.
inline void log_in_everywhere(const std::string& login, long period) {
    Glo::CurrentLogin() = login;
    Glo::SiteID1() = "A";
    Glo::SiteID2() = "Z";
    Glo::Entity1() = "A";
    Glo::Entity2() = "Z";
    Glo::CurrentPeriod() = period;
}

// Fresh statistics after a fill, so the server plans as it would on live data.
inline void analyze(db::Connection& conn, std::initializer_list<const char*> tables) {
    if (conn.engine() != db::Engine::PostgreSQL) return;
    for (auto t : tables) conn.execute(std::string("ANALYZE DBA.") + t);
}

// Puts each row of a page into the buffers, as the list does when it shows it.
inline void put_all(const af::ListView& v, const std::vector<af::ViewRow>& rows) {
    for (auto& r : rows) v.put(r);
    benchmark::ClobberMemory();
}

// Opens a list's first page and the two after it, as a user scrolling does.
inline void open_three_pages(af::ListView v, int page) {
    auto rows = v.first(page);
    put_all(v, rows);
    for (int p = 0; p < 2 && !rows.empty(); ++p) {
        rows = v.after(rows.back().position, page);
        put_all(v, rows);
    }
}

}  // namespace bench
