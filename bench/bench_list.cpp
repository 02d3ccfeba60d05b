// bench_list.cpp: the paging under the list class against the same reads written
// by hand on the same connection, over a table of 1,000,000 rows: the first page,
// the next page, the last page, a located value and the first page in another
// sort order; then the same in an order no index gives (by amount), where the
// list pages through a snapshot of its keys and the hand-written read sorts the
// table each time (on PostgreSQL the snapshot is taken aside while the first
// pages sort for themselves: the first page is timed as it shows, the order
// taken whole on its own, later pages once it is there); and the list window
// itself (open, page, last, locate, a header click on the amount) driven through
// the session channel as the browser drives it. The list side converts each row as the list does and puts it
// into the record buffer (SQLite; PostgreSQL too when DEBKO_TEST_PG names a server). Each pair runs in turn
// with its baseline first, then its list side first; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "runtime/ini.h"
#include "runtime/ui.h"
#include "suite/list_procedure.h"
#include "suite/request.h"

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

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "list.db");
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
    for (auto _ : state) bench::put_all(v, v.first(kPage));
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
        bench::put_all(v, v.after({rt::Value(code_of(id)), rt::Value(id)}, kPage));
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
    for (auto _ : state) bench::put_all(v, v.last(kPage));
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
        bench::put_all(v, v.around({rt::Value(code_of(id))}, 0, kPage, &anchor));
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
    for (auto _ : state) bench::put_all(v, v.first(kPage));
}

void BM_SortByName_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(std::string(kColumns) + " ORDER BY BL.Name ASC" + nulls(engine, true) +
                                       ", BL.Id ASC" + nulls(engine, true) + " LIMIT 20");
    for (auto _ : state) read_by_hand(st);
}

// A page down in the order of the name index, whose rows lie as scattered over
// the table as those of one amount: the indexed page to hold the amount's against.
void BM_NamePageDown(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = code_view();
    v.set_sort({{v.find_field("BL:Name"), false}});
    std::mt19937 rng(3);
    std::vector<std::vector<rt::Value>> positions;
    for (int i = 0; i < 64; ++i) {
        auto at = v.around({rt::Value("name" + std::to_string(rng() % 997))}, 0, 1);
        positions.push_back(at.front().position);
    }
    size_t i = 0;
    for (auto _ : state) bench::put_all(v, v.after(positions[i++ % positions.size()], kPage));
}

// The last page by name, whose rows lie scattered as the amount's do (the last
// page by code lies on the table's last page).
void BM_NameLast(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = code_view();
    v.set_sort({{v.find_field("BL:Name"), false}});
    for (auto _ : state) bench::put_all(v, v.last(kPage));
}

// ---- an order without an index: by amount (1,000 values, the key after them) ----------------

af::ListView amount_view() {
    auto v = code_view();
    v.set_snapshots(true);
    v.set_sort({{v.find_field("BL:Amount"), false}});
    return v;
}

std::string by_amount(const std::string& engine, bool backward) {
    return backward
               ? " ORDER BY BL.Amount DESC" + nulls(engine, false) + ", BL.Id DESC" + nulls(engine, false)
               : " ORDER BY BL.Amount ASC" + nulls(engine, true) + ", BL.Id ASC" + nulls(engine, true);
}

// The first page after the sort changed, as it shows.
void BM_AmountFirst_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = amount_view();
    for (auto _ : state) {
        v.refresh();
        bench::put_all(v, v.first(kPage));
    }
}

// The order taken whole, from the sort change until pages read the snapshot.
void BM_AmountTaken(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = amount_view();
    for (auto _ : state) {
        v.refresh();
        bench::put_all(v, v.first(kPage));
        if (!v.await_snapshot()) return state.SkipWithError("no snapshot");
    }
}

void BM_AmountFirst_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(std::string(kColumns) + by_amount(engine, false) + " LIMIT 20");
    for (auto _ : state) read_by_hand(st);
}

// A page down anywhere in the amount order.
void BM_AmountPageDown_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = amount_view();
    auto page = v.first(kPage);
    v.await_snapshot();
    std::mt19937 rng(3);
    std::vector<std::vector<rt::Value>> positions;
    for (int i = 0; i < 64; ++i) {
        auto at = v.around({rt::Value(static_cast<int>(rng() % 1000))}, 0, 1);
        positions.push_back(at.front().position);
    }
    size_t i = 0;
    for (auto _ : state) bench::put_all(v, v.after(positions[i++ % positions.size()], kPage));
}

void BM_AmountPageDown_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(std::string(kColumns) +
                                       " WHERE BL.Amount >= ? AND (BL.Amount, BL.Id) > (?, ?)" +
                                       by_amount(engine, false) + " LIMIT 20");
    std::mt19937 rng(3);
    for (auto _ : state) {
        int amount = static_cast<int>(rng() % 1000);
        st.bind_all({amount, amount, amount + 1});
        read_by_hand(st);
    }
}

void BM_AmountLast_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = amount_view();
    v.first(1);
    v.await_snapshot();
    for (auto _ : state) bench::put_all(v, v.last(kPage));
}

void BM_AmountLast_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(std::string(kColumns) + by_amount(engine, true) + " LIMIT 20");
    for (auto _ : state) read_by_hand(st);
}

void BM_AmountLocate_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = amount_view();
    v.first(1);
    v.await_snapshot();
    std::mt19937 rng(4);
    int anchor = 0;
    for (auto _ : state)
        bench::put_all(v, v.around({rt::Value(static_cast<int>(rng() % 1000))}, 0, kPage, &anchor));
}

void BM_AmountLocate_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(std::string(kColumns) + " WHERE BL.Amount >= ?" +
                                       by_amount(engine, false) + " LIMIT 20");
    std::mt19937 rng(4);
    for (auto _ : state) {
        st.bind(1, static_cast<int>(rng() % 1000));
        read_by_hand(st);
    }
}

// ---- the list window ------------------------------------------------------------------------------

suite::ListWindow list_window() {
    suite::ListWindow w;
    w.procedure = "BenchList";
    w.caption = "Documents";
    w.first().table = &BENCHLIST;
    w.first().format = "60L(2)|M~Code~@s12@80L(2)|M~Name~@s20@60R(2)|M~Amount~@n-15.4@";
    w.first().columns = {{"BL:Code"}, {"BL:Name"}, {"BL:Amount"}};
    w.sorts = {{"Code", "BL:Code"}, {"Name", "BL:Name"}};
    w.first().rows = kPage;
    return w;
}

void window_setup() {
    static bool done = false;
    if (done) return;
    done = true;
    af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
    af::TableBase::install_field_resolver();
    auto dir = std::filesystem::temp_directory_path() / "debko-bench" / "ini";
    std::filesystem::create_directories(dir);
    rt::IniFiles::set_directory(dir.string());
}

rt::UiAction action(rt::UiAct act, std::string control = {}, long number = 0, std::string text = {}) {
    rt::UiAction a;
    a.act = act;
    a.control = std::move(control);
    a.number = number;
    a.text = std::move(text);
    return a;
}

// A list window open on its own session thread, as a browser session has it.
struct OpenList {
    rt::UiChannel channel;
    explicit OpenList(benchmark::State& state) {
        window_setup();
        channel.start([] { suite::ListProcedure(list_window()).run(); });
        ok(state, channel.wait(std::chrono::seconds(60)));
    }
    ~OpenList() { channel.send(action(rt::UiAct::Close), std::chrono::seconds(60)); }
    bool ok(benchmark::State& state, const rt::UiReply& r) {
        if (r.ok && !r.busy) return true;
        state.SkipWithError(r.busy ? "the window did not answer" : r.error.c_str());
        return false;
    }
    bool send(benchmark::State& state, const rt::UiAction& a) {
        return ok(state, channel.send(a, std::chrono::seconds(60)));
    }
};

void BM_WindowOpen(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) OpenList w(state);
}

void BM_WindowPageDown(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    OpenList w(state);
    for (auto _ : state)
        if (!w.send(state, action(rt::UiAct::Scroll, "?LIST", rt::event::PageDown))) break;
}

void BM_WindowLast(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    OpenList w(state);
    bool bottom = false;
    for (auto _ : state) {
        bottom = !bottom;
        if (!w.send(state, action(rt::UiAct::Scroll, "?LIST",
                                  bottom ? rt::event::ScrollBottom : rt::event::ScrollTop)))
            break;
    }
}

void BM_WindowLocate(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    OpenList w(state);
    std::mt19937 rng(2);
    for (auto _ : state) {
        int id = 1 + static_cast<int>(rng() % (kRows - 100));
        if (!w.send(state, action(rt::UiAct::Type, "?LOCATOR", 0, code_of(id)))) break;
    }
}

// A header click on the amount, which no index gives: each click reverses the
// order and takes it anew.
void BM_WindowSortByAmount(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    OpenList w(state);
    for (auto _ : state)
        if (!w.send(state, action(rt::UiAct::HeaderClick, "?LIST", 3))) break;
}

// Pages once the order is taken (on PostgreSQL: once the table taken aside stands).
void BM_WindowAmountPageDown(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    OpenList w(state);
    w.send(state, action(rt::UiAct::HeaderClick, "?LIST", 3));
    auto& conn = af::connection();
    if (conn.engine() == db::Engine::PostgreSQL)
        while (
            conn.query_value("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = 'dba' AND c.relname LIKE 'list\\_rows\\_%\\_pos'")
                ->as_int() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The page that finds the snapshot there and seeks its place in it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    w.send(state, action(rt::UiAct::Scroll, "?LIST", rt::event::PageDown));
    for (auto _ : state)
        if (!w.send(state, action(rt::UiAct::Scroll, "?LIST", rt::event::PageDown))) break;
}

// The ratio of each list side to its baseline, after the figures.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs) {
            if (r.error_occurred) continue;
            // Repeated, each pair is told by the medians of its repetitions.
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            auto& [sum, n] = (median ? medians_ : times_)[r.run_name.str()];
            sum += r.GetAdjustedRealTime();
            ++n;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_FirstPage_List", "BM_FirstPage_Hand"},
            {"BM_PageDown_List", "BM_PageDown_Hand"},
            {"BM_LastPage_List", "BM_LastPage_Hand"},
            {"BM_Locate_List", "BM_Locate_Hand"},
            {"BM_SortByName_List", "BM_SortByName_Hand"},
            {"BM_AmountFirst_List", "BM_AmountFirst_Hand"},
            {"BM_AmountPageDown_List", "BM_AmountPageDown_Hand"},
            {"BM_AmountLast_List", "BM_AmountLast_Hand"},
            {"BM_AmountLocate_List", "BM_AmountLocate_Hand"},
            // Unindexed order against the indexed one, both through the list.
            {"BM_AmountPageDown_List", "BM_PageDown_List"},
            {"BM_AmountPageDown_List", "BM_NamePageDown"},
            {"BM_AmountLast_List", "BM_LastPage_List"},
            {"BM_AmountLast_List", "BM_NameLast"},
            // The window against the paging layer under it.
            {"BM_WindowPageDown", "BM_PageDown_List"},
            {"BM_WindowLast", "BM_LastPage_List"},
            {"BM_WindowLocate", "BM_Locate_List"},
            {"BM_WindowAmountPageDown", "BM_AmountPageDown_List"},
            {"BM_WindowAmountPageDown", "BM_WindowPageDown"},
        };
        std::ostream& out = GetOutputStream();
        out << "\nratios (left / right, real time):\n";
        for (const char* engine : {"sqlite", "postgresql"})
            for (auto& [a, b] : pairs) {
                auto x = find(std::string(a) + "/" + engine);
                auto y = find(std::string(b) + "/" + engine);
                const auto& times = medians_.empty() ? times_ : medians_;
                if (x == times.end() || y == times.end() || y->second.first <= 0) continue;
                double ratio = (x->second.first / x->second.second) / (y->second.first / y->second.second);
                out << "  " << engine << "  " << a << " / " << b << " = " << ratio << "\n";
            }
    }

  private:
    // The window's benchmarks are named with their "/real_time".
    std::map<std::string, std::pair<double, int>>::const_iterator find(const std::string& name) const {
        const auto& times = medians_.empty() ? times_ : medians_;
        auto it = times.find(name);
        return it != times.end() ? it : times.find(name + "/real_time");
    }
    std::map<std::string, std::pair<double, int>> times_;    // sum of the runs, their number
    std::map<std::string, std::pair<double, int>> medians_;  // the same of the medians
};

}  // namespace

// Each pair runs twice: once with the hand-written read first, once with the list first.
#define LIST_BENCH_ON(name, engine)                               \
    BENCHMARK_CAPTURE(name##_Hand, engine, std::string(#engine)); \
    BENCHMARK_CAPTURE(name##_List, engine, std::string(#engine)); \
    BENCHMARK_CAPTURE(name##_List, engine, std::string(#engine)); \
    BENCHMARK_CAPTURE(name##_Hand, engine, std::string(#engine))
#define LIST_BENCH(name)         \
    LIST_BENCH_ON(name, sqlite); \
    LIST_BENCH_ON(name, postgresql)
#define WINDOW_BENCH(name)                                                 \
    BENCHMARK_CAPTURE(name, sqlite, std::string("sqlite"))->UseRealTime(); \
    BENCHMARK_CAPTURE(name, postgresql, std::string("postgresql"))->UseRealTime()

LIST_BENCH(BM_FirstPage);
LIST_BENCH(BM_PageDown);
LIST_BENCH(BM_LastPage);
LIST_BENCH(BM_Locate);
LIST_BENCH(BM_SortByName);
LIST_BENCH(BM_AmountFirst);
BENCHMARK_CAPTURE(BM_AmountTaken, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_AmountTaken, postgresql, std::string("postgresql"));
LIST_BENCH(BM_AmountPageDown);
LIST_BENCH(BM_AmountLast);
LIST_BENCH(BM_AmountLocate);
BENCHMARK_CAPTURE(BM_NamePageDown, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_NamePageDown, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_NameLast, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_NameLast, postgresql, std::string("postgresql"));
WINDOW_BENCH(BM_WindowOpen);
WINDOW_BENCH(BM_WindowPageDown);
WINDOW_BENCH(BM_WindowLast);
WINDOW_BENCH(BM_WindowLocate);
WINDOW_BENCH(BM_WindowSortByAmount);
WINDOW_BENCH(BM_WindowAmountPageDown);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
