// bench_list.cpp: the paging under the list class against the same reads written
// by hand on the same connection, over a table of 1,000,000 rows: the first page,
// the next page, the last page, a located value and the first page in another
// sort order. The list side converts each row as the list does and puts it
// into the record buffer (SQLite; PostgreSQL too when DEBKO_TEST_PG names a server).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "db/connection.h"

namespace {

struct Doc_Record {
    rt::LONG Id = 0;
    rt::CSTRING<13> Code;
    rt::CSTRING<21> Name;
    rt::LONG DocDate = 0;
    rt::DECIMAL<19, 4> Amount;
};

const af::TableDef& DOC_def() {
    using R = Doc_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("BENCHLIST", "BL");
        d.field<&R::Id>("Id")
            .field<&R::Code>("Code")
            .field<&R::Name>("Name")
            .date<&R::DocDate>("DocDate")
            .field<&R::Amount>("Amount")
            .key("PK", {"Id"}, af::kPrimary)
            .key("CodeKey", {"Code"})
            .key("NameKey", {"Name"});
        return d;
    }();
    return def;
}
const af::Register kReg(DOC_def());

}  // namespace

DEBKO_TABLE(BENCHLIST, Doc_Record, BL, DOC_def);

namespace {

constexpr int kRows = 1'000'000;
constexpr int kPage = 20;

std::string setting_for(const std::string& engine) {
    if (engine == "postgresql") {
        const char* pg = std::getenv("DEBKO_TEST_PG");
        return pg ? std::string("postgresql:") + pg : "";
    }
    auto dir = std::filesystem::temp_directory_path() / "debko-bench";
    std::filesystem::create_directories(dir);
    return "sqlite:" + (dir / "list.db").string();
}

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = setting_for(engine);
    if (setting.empty()) return false;
    af::set_database(setting);
    auto& conn = af::connection();
    if (conn.engine() == db::Engine::SQLite) conn.execute_script("PRAGMA cache_size = -262144");
    af::upgrade_schema(conn);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.BENCHLIST");
    if (!n || n->as_int() != kRows) {
        conn.execute("DELETE FROM DBA.BENCHLIST");
        conn.execute(
            "INSERT INTO DBA.BENCHLIST (Id, Code, Name, Amount) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "SELECT i, 'K' || (1000000 + i), 'name' || (i % 997), i % 1000 FROM n");
        if (conn.engine() == db::Engine::PostgreSQL) conn.execute("ANALYZE DBA.BENCHLIST");
    }
    ready = engine;
    return true;
}

std::string code_of(int id) {
    return "K" + std::to_string(1000000 + id);
}

// The columns the list reads, in the list's SQL.
constexpr const char* kColumns =
    "SELECT BL.Id, BL.Code, BL.Name, BL.DocDate, BL.Amount FROM DBA.BENCHLIST BL";

af::ListView code_view() {
    af::ListView v(BENCHLIST);
    for (auto f : {"BL:Code", "BL:Name", "BL:DocDate", "BL:Amount"}) v.add_field(f);
    v.set_sort({{v.find_field("BL:Code"), false}});
    return v;
}

void put_all(const af::ListView& v, const std::vector<af::ViewRow>& rows) {
    for (auto& r : rows) v.put(r);
    benchmark::DoNotOptimize(BL);
}

// A page read by hand: each row converted into the record.
void read_by_hand(db::Statement& st) {
    while (st.step()) {
        BL.Id = static_cast<rt::LONG>(st.column_as(0, rt::Value::Kind::Int).as_int());
        BL.Code = st.column_as(1, rt::Value::Kind::Text).as_text();
        BL.Name = st.column_as(2, rt::Value::Kind::Text).as_text();
        BL.DocDate = st.column_as(3, rt::Value::Kind::Date).as_date();
        BL.Amount = st.column_as(4, rt::Value::Kind::Decimal, 4).as_decimal();
    }
    st.reset();
    benchmark::DoNotOptimize(BL);
}

std::string nulls(const std::string& engine, bool first) {
    // The order of the indexes as the schema creates them on each engine.
    if (engine != "postgresql") return "";
    return first ? " NULLS FIRST" : " NULLS LAST";
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_FirstPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = code_view();
    for (auto _ : state) put_all(v, v.first(kPage));
}

void BM_FirstPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(std::string(kColumns) + " ORDER BY BL.Code ASC" + nulls(engine, true) +
                                       ", BL.Id ASC" + nulls(engine, true) + " LIMIT 20");
    for (auto _ : state) read_by_hand(st);
}

void BM_PageDown_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = code_view();
    std::mt19937 rng(1);
    for (auto _ : state) {
        int id = 1 + static_cast<int>(rng() % (kRows - 100));
        put_all(v, v.after({rt::Value(code_of(id)), rt::Value(id)}, kPage));
    }
}

void BM_PageDown_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(
        std::string(kColumns) + " WHERE BL.Code >= ? AND (BL.Code, BL.Id) > (?, ?)" +
        " ORDER BY BL.Code ASC" + nulls(engine, true) + ", BL.Id ASC" + nulls(engine, true) + " LIMIT 20");
    std::mt19937 rng(1);
    for (auto _ : state) {
        int id = 1 + static_cast<int>(rng() % (kRows - 100));
        st.bind_all({code_of(id), code_of(id), id});
        read_by_hand(st);
    }
}

void BM_LastPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = code_view();
    for (auto _ : state) put_all(v, v.last(kPage));
}

void BM_LastPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st =
        af::connection().cached(std::string(kColumns) + " ORDER BY BL.Code DESC" + nulls(engine, false) +
                                ", BL.Id DESC" + nulls(engine, false) + " LIMIT 20");
    for (auto _ : state) read_by_hand(st);
}

void BM_Locate_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = code_view();
    std::mt19937 rng(2);
    int anchor = 0;
    for (auto _ : state) {
        int id = 1 + static_cast<int>(rng() % (kRows - 100));
        put_all(v, v.around({rt::Value(code_of(id))}, 0, kPage, &anchor));
    }
}

void BM_Locate_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st =
        af::connection().cached(std::string(kColumns) + " WHERE BL.Code >= ? ORDER BY BL.Code ASC" +
                                nulls(engine, true) + ", BL.Id ASC" + nulls(engine, true) + " LIMIT 20");
    std::mt19937 rng(2);
    for (auto _ : state) {
        int id = 1 + static_cast<int>(rng() % (kRows - 100));
        st.bind(1, code_of(id));
        read_by_hand(st);
    }
}

// Sorted by another indexed column, whose values repeat (997 names).
void BM_SortByName_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = code_view();
    v.set_sort({{v.find_field("BL:Name"), false}});
    for (auto _ : state) put_all(v, v.first(kPage));
}

void BM_SortByName_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(std::string(kColumns) + " ORDER BY BL.Name ASC" + nulls(engine, true) +
                                       ", BL.Id ASC" + nulls(engine, true) + " LIMIT 20");
    for (auto _ : state) read_by_hand(st);
}

}  // namespace

#define LIST_BENCH(name)                                                   \
    BENCHMARK_CAPTURE(name##_List, sqlite, std::string("sqlite"));         \
    BENCHMARK_CAPTURE(name##_Hand, sqlite, std::string("sqlite"));         \
    BENCHMARK_CAPTURE(name##_List, postgresql, std::string("postgresql")); \
    BENCHMARK_CAPTURE(name##_Hand, postgresql, std::string("postgresql"))

LIST_BENCH(BM_FirstPage);
LIST_BENCH(BM_PageDown);
LIST_BENCH(BM_LastPage);
LIST_BENCH(BM_Locate);
LIST_BENCH(BM_SortByName);

BENCHMARK_MAIN();
