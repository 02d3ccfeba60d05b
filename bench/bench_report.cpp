// bench_report.cpp: a 10,000-row report with a group and totals rendered to a
// PDF, against the time of its query alone (every row stepped and read) on
// the same SQLite connection, so the cost of laying out and drawing the rows
// shows on its own. A batch of documents, each a page of its own, printed into
// one PDF: the time per document stays the same from 100 to 1,000 documents.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "suite/report_render.h"
#include "suite/report_template.h"

namespace {

// Seeds a scratch SQLite database once and times three jobs on it: stepping through a report's
// query, rendering that whole report to a PDF, and rendering many one-document reports into one
// PDF. All three share one lazily built fixture, so the first to run builds the data before its
// timed loop starts. The first two use the same query text and insist on the full row count, which
// makes the difference between their times the cost of layout and drawing.
constexpr int kRows = 10000;

// Ordering by Kind first keeps the rows of a group together. Every seeded amount is positive, so
// the default MinAmount of 0 lets all rows through.
constexpr const char* kTemplate = R"([report]
title = Open documents
[parameters]
MinAmount = number 0
[query]
SELECT TrNo, TrDate, CustID, Description, NetAmt, Kind FROM DBA.BREPORT WHERE NetAmt >= :MinAmount
ORDER BY Kind, TrNo
[columns]
TrNo        | Number      | @s15    | 30
TrDate      | Date        | @d6-    | 22
CustID      | Customer    | @s10    | 22
Description | Description | @s60    | 70
NetAmt      | Net         | @n-20.2 | 30 | right | sum
[group Kind]
header = Kind {Kind}
footer = Kind {Kind}: {count} documents
[totals]
caption = All documents
)";

struct Fixture {
    // The process id keeps runs at the same time out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("debko-bench-report-" + std::to_string(getpid()));
    std::unique_ptr<db::Connection> conn;
    suite::ReportTemplate report;

    Fixture() {
        std::filesystem::create_directories(dir);
        conn = db::Connection::open("sqlite:" + (dir / "bench.db").string());
        conn->execute_script(
            "CREATE TABLE DBA.BREPORT (TrNo VARCHAR(15) PRIMARY KEY, TrDate DATE, CustID VARCHAR(10), "
            "Description VARCHAR(60), NetAmt NUMERIC(19,4), Kind INTEGER)");
        // One transaction around all the inserts; otherwise SQLite would commit each row on its
        // own.
        db::Transaction t(*conn);
        auto st = conn->prepare("INSERT INTO DBA.BREPORT VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < kRows; ++i) {
            st->reset();
            // Row 9999 becomes SI109999, date 77099, customer C249, Kind 3. All numbers have six
            // digits, so their text order is also their numeric order.
            st->bind_all({"SI" + std::to_string(100000 + i), rt::Value::from_date(77000 + i % 300),
                          "C" + std::to_string(i % 250), "Goods delivered, order " + std::to_string(i),
                          rt::Decimal::from_units(123456 + i * 37, 4), i % 7});
            st->step();
        }
        t.commit();
        report = *suite::parse_report_template(kTemplate).report;
    }
    // This body runs before the members are destroyed, so the database file is unlinked while conn
    // still holds it open, which POSIX allows.
    ~Fixture() { std::filesystem::remove_all(dir); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_QueryAlone(benchmark::State& state) {
    auto& f = fixture();
    auto st = f.conn->prepare(f.report.query_sql);
    for (auto _ : state) {
        st->reset();
        // Binds MinAmount to the template's default, as the PDF benchmark passes no parameters and
        // must read the same rows.
        st->bind(1, rt::Value::from_int(0));
        long rows = 0;
        while (st->step()) {
            // Without DoNotOptimize the compiler could drop column reads whose results go unused.
            for (int i = 0; i < st->column_count(); ++i) benchmark::DoNotOptimize(st->column(i));
            ++rows;
        }
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QueryAlone)->Unit(benchmark::kMillisecond);

void BM_ReportToPdf(benchmark::State& state) {
    auto& f = fixture();
    suite::RenderOptions o;
    o.title = "Open documents";
    std::filesystem::path pdf = f.dir / "out.pdf";
    int pages = 0;
    for (auto _ : state) {
        auto r = suite::render_report(*f.conn, f.report, {}, o, pdf);
        if (!r.ok || r.rows != kRows) state.SkipWithError(r.error.c_str());
        pages = r.pages;
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1024;
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

constexpr const char* kDocument = R"([report]
title = Document
[parameters]
TrNo = text
[query]
SELECT TrNo, TrDate, CustID, Description, NetAmt FROM DBA.BREPORT WHERE TrNo = :TrNo
[header]
left = Document {TrNo}
[columns]
TrNo        | Number      | @s15    | 30
TrDate      | Date        | @d6-    | 22
CustID      | Customer    | @s10    | 22
Description | Description | @s60    | 70
NetAmt      | Net         | @n-20.2 | 30 | right
)";

void BM_DocumentsInOnePdf(benchmark::State& state) {
    auto& f = fixture();
    // Must outlive parts, which hold its address.
    const auto document = *suite::parse_report_template(kDocument).report;
    const int n = static_cast<int>(state.range(0));
    std::vector<suite::ReportPart> parts;
    // Steps of 7 spread the documents over the table. With 1,000 parts the last is SI106993;
    // beyond 1,429 parts the numbers would run past the seeded rows.
    for (int i = 0; i < n; ++i)
        parts.push_back({&document,
                         {{"TrNo", rt::Value::from_text("SI" + std::to_string(100000 + i * 7))}},
                         "document.report"});
    std::filesystem::path pdf = f.dir / "batch.pdf";
    for (auto _ : state) {
        auto r = suite::render_reports(*f.conn, parts, "Batch", pdf);
        if (!r.ok || r.parts.back().rows != 1) state.SkipWithError(r.error.c_str());
    }
    // Counts documents, not passes, so the rates for 100 and 1,000 can be compared directly.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DocumentsInOnePdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
