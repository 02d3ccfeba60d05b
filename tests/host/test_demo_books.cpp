// The demo a host's first run makes, with --demo-size, keeps sound books on
// both engines: every allocation within what its documents hold, every
// posted document with its journal, no side row without its document.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "db/connection.h"
#include "host/session.h"
#include "support/books_check.h"
#include "support/db_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The host program with its output in a file, ended with SIGTERM.
class HostRun {
  public:
    HostRun(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& out)
        : out_(out) {
        // This program is build/tests/test_host.
        const fs::path program =
            fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src/host/debko-host";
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
            if (!freopen("/dev/null", "r", stdin) || !freopen(out_.c_str(), "w", stdout) ||
                !freopen((out_.string() + ".err").c_str(), "w", stderr))
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~HostRun() { stop(); }

    std::string output() const { return read_file(out_) + read_file(out_.string() + ".err"); }

    // Whether it serves (the demo made) before it ends or the limit passes.
    bool serves(std::chrono::seconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (read_file(out_).find("DEBKO is ready") != std::string::npos) return true;
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Its exit status after SIGTERM.
    int stop() {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        int st = 0;
        waitpid(pid_, &st, 0);
        pid_ = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }

  private:
    fs::path out_;
    pid_t pid_ = -1;
};

class DemoBooks : public ::testing::TestWithParam<std::string> {
  protected:
    DemoBooks() : dir_(fs::temp_directory_path() / ("debko-demo-books-" + host::new_token().substr(0, 12))) {
        fs::create_directories(dir_);
    }
    ~DemoBooks() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_P(DemoBooks, AFirstRunsSizedDemoKeepsSoundBooks) {
    dbtest::TestDatabase db(GetParam());
    {
        HostRun host({"--workdir", (dir_ / "work").string(), "--port", "0", "--database-env",
                      "DEBKO_DEMO_BOOKS_DATABASE", "--demo-size", "1000"},
                     {"DEBKO_DEMO_BOOKS_DATABASE=" + db.setting(), "DEBKO_ADMIN_PASSWORD=first-run-pw"},
                     dir_ / "host.out");
        ASSERT_TRUE(host.serves(std::chrono::minutes(5))) << host.output();
        ASSERT_NE(host.output().find("Demo data added"), std::string::npos) << host.output();
        ASSERT_EQ(host.stop(), 0) << host.output();
    }
    auto conn = db.open();
    // The sized demo is there: its bulk invoices, some posted, some paid.
    auto count = [&](const char* sql) {
        return db::convert_for_field(*conn->query_value(sql), rt::Value::Kind::Int).as_int();
    };
    EXPECT_GE(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrType = 'SI'"), 1000);
    EXPECT_GT(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Posted = 1"), 300);
    EXPECT_GT(count("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION"), 100);
    auto findings = dbtest::check_books(*conn);
    EXPECT_TRUE(findings.empty()) << dbtest::describe(findings);
}

DEBKO_INSTANTIATE_ENGINES(DemoBooks);

}  // namespace
