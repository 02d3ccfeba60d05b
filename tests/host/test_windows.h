// test_windows.h: small windows that the host tests open through the host's
// menu, declared with the runtime's window API, and a host on loopback with
// a fresh SQLite database, reference data and three logins.
#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/accounts.h"
#include "host/menu.h"
#include "host/server.h"
#include "support/db_fixture.h"

namespace hosttest {

// What the test windows record for the tests to check.
struct Counters {
    std::atomic<int> kills{0};           // procedures that ran their tear-down
    std::atomic<int> locked_presses{0};  // presses of the disabled button that got through
    std::atomic<int> saves{0};           // "Yes" to saving the changes
};
Counters& counters();

// A PDF of one line of text per page, offsets computed as written.
std::string tiny_pdf(const std::vector<std::string>& pages);

// Adds the test procedures to the menu:
//   "TestNote"  "Customer Note" form (host-guarded): name, entity primed from the login,
//               amount "@n10.2", Greet, a disabled Locked, Print (a PDF handed to the host),
//               Preview (a preview of permission 1), View only (two pages of permission 0),
//               Direct (a direct print), Child (the same form over it), Close; event 1023
//               counts reloads.
//   "TestList"  a list of 250 numbered rows with an Open button that opens TestNote over it.
//   "TestAsk"   a form that asks "Save the changes?" (Yes, No, Cancel) before it closes.
void register_test_menu();

// A host serving the test menu on 127.0.0.1, any free port.
class Harness {
  public:
    struct Options {
        std::chrono::milliseconds session_timeout = std::chrono::minutes(5);
        std::chrono::milliseconds sweep_interval = std::chrono::seconds(5);
        // Further entries of a test's own procedures, guarded and granted as the test menu's.
        std::vector<host::MenuEntry> menu = {};
        // The module's own menu beside the test menu, over the demo data (its logins
        // clerk, accountant and trainee with the test password; the test's trainee
        // takes the demo's place).
        bool demo = false;
        // A database of the caller's ("sqlite:..." / "postgresql:..."), kept
        // when the host ends; demo data go in only while it is empty.
        std::string database = {};
        // Invoices beyond the demo's own (the host's --demo-size), their
        // statistics then taken as a first run takes them.
        long demo_size = 0;
    };
    Harness() : Harness(Options{}) {}
    explicit Harness(Options options);
    ~Harness();

    host::Accounts& accounts() { return *accounts_; }
    host::HostServer& server() { return *server_; }
    int port() const { return server_->port(); }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port()); }
    // The demo password of the logins alice (TRADING, every grant), bob
    // (DISTRIB, every grant) and trainee (no grants).
    static constexpr const char* kPassword = "s3cret-for-tests";

  private:
    std::filesystem::path dir_;
    std::unique_ptr<dbtest::TestDatabase> db_;
    std::unique_ptr<host::Accounts> accounts_;
    std::unique_ptr<host::HostServer> server_;
};

// One browser: a cookie jar over an HTTP client that sends JSON with this
// host's Origin.
class Browser {
  public:
    explicit Browser(const Harness& h);
    // A host on 127.0.0.1 at this port, of this process or another.
    explicit Browser(int port);
    struct Reply {
        int status = 0;
        nlohmann::json body;
        httplib::Headers headers;
        std::string raw;
    };
    Reply get(const std::string& path);
    Reply post(const std::string& path, const nlohmann::json& body);
    // Sends anything, for the tests of what the host refuses.
    Reply post_raw(const std::string& path, const std::string& body, const httplib::Headers& headers);

    // Logs in and chooses the login's first site and entity and the given period.
    Reply login(const std::string& login, const std::string& password = Harness::kPassword);
    void login_ready(const std::string& login);
    // Logs in and takes the context the host offers (the login's own site,
    // entity and current period).
    void login_offered(const std::string& login);
    Reply open(const std::string& procedure) { return post("/api/open", {{"procedure", procedure}}); }
    Reply event(nlohmann::json action) { return post("/api/event", action); }

    std::string cookie;

  private:
    Reply take(const httplib::Result& r);
    httplib::Client cli_;
    std::string origin_;
};

// A whole number the test's own connection reads (a COUNT(*), a MAX).
int64_t number(const std::string& sql);

// The top window of the state in a reply, and a control of it by use label.
const nlohmann::json& top_window(const nlohmann::json& reply);
const nlohmann::json& control(const nlohmann::json& window, const std::string& use);

}  // namespace hosttest
