// registry.cpp: the folders' demo rows and test start-ups (see registry.h).
#include "suite/registry.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "suite/demo_phase.h"

namespace suite {

namespace {
// Holds the demo fills, test start-ups and reporting callbacks registered with it and runs them on
// request. One mutex guards them all; the demo size is an atomic beside it. Whoever calls a
// registered function copies it under the lock and calls the copy after unlocking, because a fill
// that reports through demo_progress() would otherwise lock the same non-recursive mutex again.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, std::function<void(db::Connection&)>>> demo;
    std::map<std::string, std::function<void(db::Connection&)>> tests;
    std::function<void(long, long)> progress;
    std::function<void(const std::string&)> phase;
};
Registry& registry() {
    // Built on first use, so static objects in other source files can register whatever the order
    // of static initialization.
    static Registry r;
    return r;
}
}  // namespace

DemoRows::DemoRows(int order, std::function<void(db::Connection&)> fill) {
    std::lock_guard lock(registry().mutex);
    registry().demo.emplace_back(order, std::move(fill));
}

void fill_registered_demo_rows(db::Connection& conn) {
    std::vector<std::pair<int, std::function<void(db::Connection&)>>> demo;
    {
        std::lock_guard lock(registry().mutex);
        demo = registry().demo;
    }
    // Stable, so fills with equal keys run in the order they were registered.
    std::stable_sort(demo.begin(), demo.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, fill] : demo) fill(conn);
}

namespace {
std::atomic<long> demo_documents{0};
}

void set_demo_size(long documents) {
    demo_documents = documents < 0 ? 0 : documents;
}
long demo_size() {
    return demo_documents;
}
long demo_share(long per) {
    // Read once, so the test and the division use the same value even if the size changes
    // meanwhile.
    const long n = demo_documents;
    if (n <= 0) return 0;
    // With per 10, a size of 25 gives 2 and a size of 5 gives 1 instead of 0; a per of 1 or less
    // gives the full size.
    return per <= 1 ? n : std::max(1L, n / per);
}

void set_demo_progress(std::function<void(long, long)> report) {
    std::lock_guard lock(registry().mutex);
    registry().progress = std::move(report);
}
void demo_progress(long done, long of) {
    std::function<void(long, long)> report;
    {
        std::lock_guard lock(registry().mutex);
        report = registry().progress;
    }
    // Without a registered callback the report is dropped.
    if (report) report(done, of);
}

void set_demo_phase(std::function<void(const std::string&)> report) {
    std::lock_guard lock(registry().mutex);
    registry().phase = std::move(report);
}
void demo_phase(const std::string& what) {
    std::function<void(const std::string&)> report;
    {
        std::lock_guard lock(registry().mutex);
        report = registry().phase;
    }
    if (report) report(what);
}

TestStartUp::TestStartUp(std::string folder, std::function<void(db::Connection&)> start) {
    std::lock_guard lock(registry().mutex);
    // A second start-up for the same folder replaces the first.
    registry().tests[std::move(folder)] = std::move(start);
}

bool run_test_start_up(const std::string& folder, db::Connection& conn) {
    std::function<void(db::Connection&)> start;
    {
        std::lock_guard lock(registry().mutex);
        auto it = registry().tests.find(folder);
        if (it == registry().tests.end()) return false;
        start = it->second;
    }
    start(conn);
    return true;
}

}  // namespace suite
