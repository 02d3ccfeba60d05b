// Hosts as processes of their own: a second host on a taken port or on a
// working directory another host holds is refused with its message, a large
// demo stays inside its periods and a first run stopped half-way is made
// again, the administration commands keep the shortest password, and two
// hosts on one PostgreSQL database serve one set of data.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "db/connection.h"
#include "debko/frame/trtypes.h"
#include "host/session.h"
#include "runtime/window.h"
#include "support/books_check.h"
#include "test_windows.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

std::string read_file(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path build_dir() {
    // This program is build/tests/test_host.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// A program run with its output in files; ended with SIGTERM if it still runs at the end.
class Child {
  public:
    Child(const fs::path& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
          const fs::path& dir)
        : out_(dir / ("out-" + host::new_token().substr(0, 8))), err_(out_.string() + ".err") {
        std::vector<std::string> words = {program.string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<std::string> vars = env;
        for (char** e = environ; *e; ++e) vars.push_back(*e);  // the first of a name wins
        std::vector<char*> argv, envp;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        for (auto& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            // No terminal: a host asks nobody for a password.
            if (!freopen("/dev/null", "r", stdin) || !freopen(out_.c_str(), "w", stdout) ||
                !freopen(err_.c_str(), "w", stderr))
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~Child() {
        if (status_ < 0 && pid_ > 0) stop();
    }
    pid_t pid() const { return pid_; }
    std::string out() const { return read_file(out_); }
    std::string err() const { return read_file(err_); }

    // Its exit status once it ends; -1 when it still runs after the limit.
    int wait_exit(std::chrono::seconds limit = std::chrono::seconds(120)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (status_ < 0 && std::chrono::steady_clock::now() < deadline) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_;
    }
    int stop() {
        if (status_ < 0) kill(pid_, SIGTERM);
        int st = wait_exit();
        if (st < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        return st;
    }

    // Waits until `text` is in its output (or it ends first).
    bool wait_for(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(120)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (out().find(text) != std::string::npos) return true;
            int st = 0;
            if (status_ >= 0 || waitpid(pid_, &st, WNOHANG) == pid_)
                return out().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

  private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    int status_ = -1;
};

class HostProgram : public ::testing::Test {
  protected:
    HostProgram() : dir_(fs::temp_directory_path() / ("debko-proc-" + host::new_token().substr(0, 12))) {
        fs::create_directories(dir_);
    }
    ~HostProgram() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<Child> host(const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {}) {
        return std::make_unique<Child>(build_dir() / "src/host/debko-host", args, env, dir_);
    }
    std::string workdir(const std::string& name) const { return (dir_ / name).string(); }
    // The port of a host once it serves, 0 when it ended instead.
    static int serving_port(Child& c) {
        const std::string ready = "open http://127.0.0.1:";
        if (!c.wait_for(ready)) return 0;
        std::string out = c.out();
        return std::stoi(out.substr(out.find(ready) + ready.size()));
    }

    fs::path dir_;
};

constexpr const char* kAdminPassword = "DEBKO_ADMIN_PASSWORD=first-run-pw";

TEST_F(HostProgram, ASecondHostOnTheSamePortOrWorkingDirectoryExitsWithItsMessage) {
    auto first = host({"--workdir", workdir("first"), "--port", "0"}, {kAdminPassword});
    int port = serving_port(*first);
    ASSERT_GT(port, 0) << first->err();

    auto same_port = host({"--workdir", workdir("second"), "--port", std::to_string(port)}, {kAdminPassword});
    EXPECT_EQ(same_port->wait_exit(), 1);
    EXPECT_NE(same_port->err().find("port " + std::to_string(port) + ": the port is taken"),
              std::string::npos)
        << same_port->err();

    auto same_dir = host({"--workdir", workdir("first"), "--port", "0"});
    EXPECT_EQ(same_dir->wait_exit(), 1);
    EXPECT_NE(
        same_dir->err().find("Another host (pid " + std::to_string(first->pid()) + ") serves the working"),
        std::string::npos)
        << same_dir->err();

    // The first serves on, alone.
    Browser b(port);
    EXPECT_EQ(b.get("/api/session").body["stage"], "login");
    EXPECT_EQ(first->stop(), 0) << first->err();
    // Once it has stopped, its working directory and port are free again.
    auto after = host({"--workdir", workdir("first"), "--port", std::to_string(port)});
    EXPECT_EQ(serving_port(*after), port) << after->err();
}

TEST_F(HostProgram, AFirstRunWithOnlyAPortSetsUpTheAdministratorAndTheDemoData) {
    auto first = host({"--workdir", workdir("fresh"), "--port", "0"}, {kAdminPassword});
    int port = serving_port(*first);
    ASSERT_GT(port, 0) << first->out() << first->err();
    EXPECT_NE(first->out().find("Demo data added"), std::string::npos) << first->out();
    {
        Browser admin(port);
        auto r = admin.login("admin", "first-run-pw");
        ASSERT_EQ(r.status, 200) << r.raw;
        EXPECT_EQ(admin.get("/api/session").body["admin"], true);
        // The demo logins take the administrator's password, and the demo sites are offered.
        Browser clerk(port);
        ASSERT_EQ(clerk.login("clerk", "first-run-pw").status, 200);
        auto sites = clerk.get("/api/context").body;
        EXPECT_EQ(sites["site"], "HQ") << sites.dump();
    }
    EXPECT_EQ(first->stop(), 0) << first->err();

    // A later run serves the database as it stands, asking for nothing.
    auto later = host({"--workdir", workdir("fresh"), "--port", "0"});
    ASSERT_GT(serving_port(*later), 0) << later->err();
    EXPECT_EQ(later->out().find("First run"), std::string::npos) << later->out();
    EXPECT_EQ(later->out().find("Demo data added"), std::string::npos) << later->out();
}

// A host killed while a form stood open leaves the form's numbered header
// behind: its next start removes it, and only its own, never a row another
// host's session holds on the same database.
TEST_F(HostProgram, AKilledHostsUnsavedFormRowsGoAtItsNextStartAndOtherHostsRowsStay) {
    auto first = host({"--workdir", workdir("killed"), "--port", "0"}, {kAdminPassword});
    int port = serving_port(*first);
    ASSERT_GT(port, 0) << first->out() << first->err();
    auto db = db::Connection::open("sqlite:" + workdir("killed") + "/debko.db");
    auto count = [&](const std::string& sql) {
        return db::convert_for_field(*db->query_value(sql), rt::Value::Kind::Int).as_int();
    };
    const std::string blank = "SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE COALESCE(TrNo, '') = ''";
    int64_t before = count(blank);
    {
        Browser clerk(port);
        ASSERT_EQ(clerk.login("clerk", "first-run-pw").status, 200);
        auto c = clerk.get("/api/context");
        ASSERT_EQ(
            clerk
                .post("/api/context",
                      {{"site", c.body["site"]}, {"entity", c.body["entity"]}, {"period", c.body["period"]}})
                .status,
            200);
        ASSERT_EQ(clerk.open("TARInvoice").status, 200);
        auto form = clerk.event({{"action", "press"}, {"control", "?INSERT"}});
        ASSERT_EQ(form.status, 200) << form.raw;
    }
    ASSERT_EQ(count(blank), before + 1);
    db->execute(
        "INSERT INTO DBA.QZPROVISIONAL (TableName, RowKey, Holder) VALUES ('RPTRANSHDR', 'HQ|424242', "
        "'0123456789abcdef:1.1')");
    kill(first->pid(), SIGKILL);
    first->wait_exit();

    auto again = host({"--workdir", workdir("killed"), "--port", "0"});
    ASSERT_GT(serving_port(*again), 0) << again->err();
    EXPECT_EQ(count(blank), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZPROVISIONAL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZPROVISIONAL WHERE Holder = '0123456789abcdef:1.1'"), 1);
}

TEST_F(HostProgram, ADatabaseWithoutAnEnabledAdministratorIsNotServed) {
    const std::string program = (build_dir() / "src/host/debko-host").string();
    // A new database with nobody to give the password; and one whose administrator was disabled.
    auto fresh = host({"--workdir", workdir("new"), "--port", "0"});
    EXPECT_EQ(fresh->wait_exit(), 1);
    EXPECT_NE(fresh->err().find("has no enabled administrator"), std::string::npos) << fresh->err();
    EXPECT_NE(fresh->err().find("\n  " + program + " --workdir " + workdir("new") + " --admin admin\n"),
              std::string::npos)
        << fresh->err();

    auto first = host({"--workdir", workdir("old"), "--port", "0"}, {kAdminPassword});
    ASSERT_GT(serving_port(*first), 0) << first->err();
    ASSERT_EQ(first->stop(), 0);
    auto disable = host({"--workdir", workdir("old"), "user-disable", "admin"});
    ASSERT_EQ(disable->wait_exit(), 0) << disable->err();
    // Nobody may administer it any more: refused the same way.
    auto refused = host({"--workdir", workdir("old"), "--port", "0"});
    EXPECT_EQ(refused->wait_exit(), 1);
    EXPECT_NE(refused->err().find(program + " --workdir " + workdir("old") + " --admin admin"),
              std::string::npos)
        << refused->err();

    // The command it names serves again, with the administrator enabled.
    auto fixed = host({"--workdir", workdir("old"), "--admin", "admin", "--port", "0"},
                      {"DEBKO_ADMIN_PASSWORD=second-pw-1"});
    int port = serving_port(*fixed);
    ASSERT_GT(port, 0) << fixed->err();
    Browser admin(port);
    EXPECT_EQ(admin.login("admin", "second-pw-1").status, 200);
}

// The accountant's sales invoices of a period as the browser gets them: the
// rows in view of the list that opens.
std::vector<std::string> invoice_rows(int port, const std::string& password, int period) {
    Browser b(port);
    EXPECT_EQ(b.login("accountant", password).status, 200);
    b.get("/api/context");
    EXPECT_EQ(
        b.post("/api/context", {{"site", "HQ"}, {"entity", "TRADING"}, {"period", std::to_string(period)}})
            .status,
        200);
    auto r = b.open("TARInvoice");
    std::vector<std::string> rows;
    const json& list = control(top_window(r.body), "?LIST");
    if (list.contains("rows"))
        for (const json& row : list["rows"]) rows.push_back(row["cells"][0]);
    return rows;
}

// From 83,000 on, the demo used to date its collection runs before the
// runtime's first day (a day apart back from this month) and fail. Its books
// are as sound as the small demo's.
TEST_F(HostProgram, ALargeDemoKeepsItsDatesInsideItsPeriodsAndServes) {
    constexpr long kSize = 100000;
    auto first = host({"--workdir", workdir("large"), "--port", "0", "--demo-size", std::to_string(kSize)},
                      {kAdminPassword});
    int port = serving_port(*first);
    ASSERT_GT(port, 0) << first->out() << first->err();
    EXPECT_NE(first->out().find("demo: 100,000 of 100,000 invoices, 0:00 left"), std::string::npos)
        << first->out();
    // Every phase of the first run tells it starts and how long it took.
    for (const char* phase :
         {"the sites, periods and settings", "the shared tables and customers", "the other documents",
          "the posting of the marked documents", "the invoices", "the payments of the paid invoices",
          "the approvals", "the indexes", "the logins", "the commit", "the statistics"}) {
        SCOPED_TRACE(phase);
        EXPECT_NE(first->out().find(std::string("demo: ") + phase + " ..."), std::string::npos)
            << first->out();
        const std::string over = std::string("demo: ") + phase + ", ";
        const size_t at = first->out().find(over);
        ASSERT_NE(at, std::string::npos) << first->out();
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(first->out()[at + over.size()]))) << first->out();
    }
    {
        Browser admin(port);
        EXPECT_EQ(admin.login("admin", "first-run-pw").status, 200);
        EXPECT_EQ(admin.get("/api/context").body["site"], "HQ");
        // Every period holds invoices of the bulk, the first as the last.
        for (int period : {2, 23}) EXPECT_FALSE(invoice_rows(port, "first-run-pw", period).empty()) << period;
    }
    ASSERT_EQ(first->stop(), 0) << first->err();

    auto conn = db::Connection::open((fs::path(workdir("large")) / "debko.db").string());
    auto first_day = conn->query_value("SELECT MIN(StartDate) FROM DBA.QZPERIOD")->as_date();
    auto last_day = conn->query_value("SELECT MAX(EndDate) FROM DBA.QZPERIOD")->as_date();
    struct Dated {
        const char* table;
        const char* column;
    };
    for (const Dated& d :
         {Dated{"RPTRANSHDR", "TrDate"}, Dated{"ARCollection", "CollectionDate"},
          Dated{"ARSALESREPCALLHDR", "CallDate"}, Dated{"RPPMTALLOCATION", "DateAllocated"}}) {
        SCOPED_TRACE(d.table);
        const std::string from = std::string(" FROM DBA.") + d.table + " WHERE " + d.column + " IS NOT NULL";
        // The demo's fixed examples include a few old documents on purpose; the bulk has none.
        auto outside = conn->query_value(
            "SELECT COUNT(*)" + from + " AND (" + d.column + " < ? OR " + d.column + " > ?)",
            {rt::Value::from_date(first_day), rt::Value::from_date(last_day)});
        EXPECT_LT(outside->as_int(), 10);
    }
    auto invoices = conn->query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrType = 'SI'");
    EXPECT_GE(invoices->as_int(), kSize);
    // The posted ones have their journals, the paid ones their allocations.
    auto unjournaled = conn->query_value(
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE h.TrType = 'SI' AND h.Posted = 1 AND NOT EXISTS (SELECT "
        "1 "
        "FROM DBA.GLTRHDR j WHERE j.SourceModule = 'RP' AND j.SourceSiteID = h.SiteID AND j.SourceSys = "
        "h.Sys)");
    EXPECT_EQ(unjournaled->as_int(), 0);
    auto posted = conn->query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrType = 'SI' AND Posted = 1");
    EXPECT_GE(posted->as_int(), kSize / 3);
    auto paid = conn->query_value("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION");
    EXPECT_GE(paid->as_int(), kSize / 6);
    const auto findings = dbtest::check_books(*conn);
    EXPECT_TRUE(findings.empty()) << dbtest::describe(findings);
}

// Stopped half-way, the first run has committed nothing; the next start is a
// first run again and makes the demo whole.
TEST_F(HostProgram, AFirstRunStoppedHalfWayIsMadeAgainOnTheNextStart) {
    for (int signal : {SIGKILL, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string dir = workdir("stopped-" + std::to_string(signal));
        auto first = host({"--workdir", dir, "--port", "0", "--demo-size", "60000"}, {kAdminPassword});
        ASSERT_TRUE(first->wait_for("demo: ")) << first->out() << first->err();
        ASSERT_EQ(first->out().find("DEBKO is ready"), std::string::npos) << "the demo ended before the stop";
        kill(first->pid(), signal);
        EXPECT_NE(first->wait_exit(), 0);
        EXPECT_EQ(first->out().find("Demo data added"), std::string::npos) << first->out();

        auto again = host({"--workdir", dir, "--port", "0"}, {"DEBKO_ADMIN_PASSWORD=second-run-pw"});
        int port = serving_port(*again);
        ASSERT_GT(port, 0) << again->out() << again->err();
        EXPECT_NE(again->out().find("First run"), std::string::npos) << again->out();
        EXPECT_NE(again->out().find("Demo data added"), std::string::npos) << again->out();
        Browser admin(port);
        EXPECT_EQ(admin.login("admin", "second-run-pw").status, 200);
        EXPECT_EQ(admin.get("/api/context").body["site"], "HQ");
        Browser clerk(port);
        EXPECT_EQ(clerk.login("clerk", "second-run-pw").status, 200);
        EXPECT_EQ(again->stop(), 0) << again->err();
    }
}

TEST_F(HostProgram, CommandsSetNoPasswordShorterThanEight) {
    auto short_one = host({"--workdir", workdir("cmd"), "user-add", "dave"}, {"DEBKO_PASSWORD=seven77"});
    EXPECT_EQ(short_one->wait_exit(), 1);
    EXPECT_NE(short_one->err().find("A password has at least 8 characters."), std::string::npos)
        << short_one->err();
    auto listed = host({"--workdir", workdir("cmd"), "users"});
    EXPECT_EQ(listed->wait_exit(), 0) << listed->err();
    EXPECT_EQ(listed->out().find("DAVE"), std::string::npos) << listed->out();

    auto long_one = host({"--workdir", workdir("cmd"), "user-add", "dave"}, {"DEBKO_PASSWORD=eight888"});
    EXPECT_EQ(long_one->wait_exit(), 0) << long_one->err();
    auto again = host({"--workdir", workdir("cmd"), "user-password", "dave"}, {"DEBKO_PASSWORD=short"});
    EXPECT_EQ(again->wait_exit(), 1);
    EXPECT_NE(again->err().find("at least 8"), std::string::npos) << again->err();
}

// ---- two hosts, one PostgreSQL database ----

constexpr const char* kNumberType = "DPM";

// Takes a new number of one type at each press of Take.
void TestNumbers() {
    static const rt::WindowDef kDef{
        .label = "T$NUMBERS",
        .caption = "New Numbers",
        .controls = {rt::string("?Loc:Number", "@s20"), rt::button("?Take", "&Take"),
                     rt::button("?Close", "&Close")}};
    std::string number;
    rt::Window w(kDef);
    w.bind("?Loc:Number", &number);
    while (w.next_event()) {
        const rt::Event& e = w.event();
        if (e.code != rt::event::Accepted) continue;
        if (e.control == w.number_of("?Take")) number = debko::ARTRTYPEGETNEWTRNO(kNumberType, 13);
        if (e.control == w.number_of("?Close")) w.post(rt::event::CloseWindow);
    }
}

// Not a test on its own: one of the hosts of the test below, started by it
// as a process of its own with the database, the port file and the stop file.
TEST(ScaleOutHost, Serve) {
    const char* database = std::getenv("DEBKO_SCALEOUT_DATABASE");
    const char* port_file = std::getenv("DEBKO_SCALEOUT_PORT_FILE");
    const char* stop_file = std::getenv("DEBKO_SCALEOUT_STOP_FILE");
    if (!database || !port_file || !stop_file) GTEST_SKIP() << "serves only for the scale-out test";
    Harness::Options options;
    options.demo = true;
    options.database = database;
    options.menu = {{host::kGroupFrame, "New Numbers", "TestNumbers", [] { TestNumbers(); }}};
    Harness h(options);
    {
        std::ofstream out(std::string(port_file) + ".tmp");
        out << h.port() << "\n";
    }
    fs::rename(std::string(port_file) + ".tmp", port_file);
    for (int i = 0; i < 3000 && !fs::exists(stop_file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

std::vector<std::string> list_codes(const json& reply) {
    std::vector<std::string> codes;
    for (const json& w : reply["state"]["windows"]) {
        if (w.value("caption", "") != "AR Transaction Type") continue;
        const json& list = control(w, "?LIST");
        if (list.contains("rows"))
            for (const json& r : list["rows"]) codes.push_back(r["cells"][0]);
    }
    return codes;
}

bool has(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

class ScaleOut : public HostProgram {
  protected:
    // A host of this program on `database` with a working directory of its own; its port.
    int start_host(const std::string& database, const std::string& name) {
        std::string port_file = workdir(name + ".port");
        hosts_.push_back(std::make_unique<Child>(
            fs::read_symlink("/proc/self/exe"), std::vector<std::string>{"--gtest_filter=ScaleOutHost.Serve"},
            std::vector<std::string>{"DEBKO_SCALEOUT_DATABASE=" + database,
                                     "DEBKO_SCALEOUT_PORT_FILE=" + port_file,
                                     "DEBKO_SCALEOUT_STOP_FILE=" + workdir("stop")},
            dir_));
        for (int i = 0; i < 1200 && !fs::exists(port_file); ++i) {
            if (hosts_.back()->wait_exit(std::chrono::seconds(0)) >= 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return fs::exists(port_file) ? std::stoi(read_file(port_file)) : 0;
    }
    void TearDown() override {
        // The hosts end before their database is dropped.
        std::ofstream(workdir("stop")) << "\n";
        for (auto& h : hosts_) EXPECT_EQ(h->wait_exit(), 0) << h->out() << h->err();
        hosts_.clear();
    }
    std::unique_ptr<dbtest::TestDatabase> db_;
    std::vector<std::unique_ptr<Child>> hosts_;
};

TEST_F(ScaleOut, TwoHostsOnOneDatabaseServeOneSetOfData) {
    if (!std::getenv("DEBKO_TEST_PG")) GTEST_SKIP() << "needs a PostgreSQL server (DEBKO_TEST_PG)";
    db_ = std::make_unique<dbtest::TestDatabase>("postgresql");
    int port1 = start_host(db_->setting(), "one");
    ASSERT_GT(port1, 0) << hosts_.back()->out() << hosts_.back()->err();
    int port2 = start_host(db_->setting(), "two");
    ASSERT_GT(port2, 0) << hosts_.back()->out() << hosts_.back()->err();

    // A type saved through one host is listed by the other once its list reloads
    // (a code that sorts next to the first row, so that it stays on the page shown).
    Browser one(port1), two(port2);
    one.login_ready("accountant");
    two.login_ready("accountant");
    auto before = two.open("TRPTRType");
    ASSERT_EQ(before.status, 200) << before.raw;
    ASSERT_FALSE(has(list_codes(before.body), "CNA"));
    ASSERT_EQ(one.open("TRPTRType").status, 200);
    ASSERT_EQ(one.event({{"action", "press"}, {"control", "?INSERT"}}).status, 200);
    for (auto [use, text] :
         {std::pair{"?RPT1:TrType", "CNA"}, std::pair{"?RPT1:Description", "Scale-out Sales"},
          std::pair{"?RPT1:AppSetID", "AR1"}}) {
        auto typed = one.event({{"action", "type"}, {"control", use}, {"text", text}});
        ASSERT_EQ(typed.status, 200) << typed.raw;
    }
    auto saved = one.event({{"action", "press"}, {"control", "?OK"}});
    ASSERT_EQ(saved.status, 200) << saved.raw;
    ASSERT_TRUE(saved.body["state"]["messages"].empty()) << saved.raw;
    EXPECT_TRUE(has(list_codes(saved.body), "CNA")) << saved.raw.substr(0, 3000);
    auto reloaded = two.post("/api/reload", json::object());
    ASSERT_EQ(reloaded.status, 200) << reloaded.raw;
    EXPECT_TRUE(has(list_codes(reloaded.body), "CNA")) << reloaded.raw.substr(0, 3000);

    // Four sessions on each host take new numbers of one type at once.
    constexpr int kSessions = 4, kTakes = 10;
    std::vector<std::vector<std::string>> taken(2 * kSessions);
    std::vector<std::thread> workers;
    for (int i = 0; i < 2 * kSessions; ++i)
        workers.emplace_back([&, i] {
            Browser b(i % 2 == 0 ? port1 : port2);
            b.login_ready("alice");
            auto r = b.open("TestNumbers");
            if (r.status != 200) return;
            for (int k = 0; k < kTakes; ++k) {
                auto t = b.event({{"action", "press"}, {"control", "?Take"}});
                if (t.status != 200) return;
                taken[i].push_back(control(top_window(t.body), "?Loc:Number").value("value", ""));
            }
        });
    for (auto& w : workers) w.join();
    std::set<std::string> distinct;
    size_t all = 0;
    for (const auto& v : taken) {
        EXPECT_EQ(v.size(), static_cast<size_t>(kTakes));
        for (const std::string& n : v) {
            EXPECT_FALSE(n.empty());
            distinct.insert(n);
            ++all;
        }
    }
    EXPECT_EQ(all, static_cast<size_t>(2 * kSessions * kTakes));
    EXPECT_EQ(distinct.size(), all) << "no number was given twice";
}

}  // namespace
