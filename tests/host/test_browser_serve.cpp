// Not a test on its own: serves the test host for the browser test
// (tests/host/browser/run.sh) when DEBKO_BROWSER_PORT_FILE names a file to
// write the port to; runs until the file DEBKO_BROWSER_STOP_FILE appears
// (at most ten minutes). It serves the module's own menu over the demo data
// beside the test menu. Skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "test_windows.h"

TEST(BrowserHost, Serve) {
    const char* port_file = std::getenv("DEBKO_BROWSER_PORT_FILE");
    const char* stop_file = std::getenv("DEBKO_BROWSER_STOP_FILE");
    if (!port_file || !stop_file) GTEST_SKIP() << "serves only for the browser test";
    hosttest::Harness::Options options;
    options.demo = true;
    // A database of the caller's, for a run on another engine (empty: a fresh SQLite one).
    if (const char* db = std::getenv("DEBKO_BROWSER_DATABASE")) options.database = db;
    hosttest::Harness host(options);
    {
        std::ofstream out(std::string(port_file) + ".tmp");
        out << host.port() << "\n";
    }
    std::filesystem::rename(std::string(port_file) + ".tmp", port_file);
    for (int i = 0; i < 6000 && !std::filesystem::exists(stop_file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
