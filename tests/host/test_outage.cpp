// A PostgreSQL server that stops at once while sessions work and starts again:
// the form being entered keeps what was typed and says why it was not saved,
// a list scrolled keeps its window and rows, logins meanwhile are told the
// database cannot be reached, and once the server is back every request and
// login works at once. The cluster is the
// test's own, so that stopping it disturbs no other test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "host/session.h"
#include "test_windows.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

class Cluster {
  public:
    Cluster()
        : dir_((fs::temp_directory_path() / ("debko-outage-" + host::new_token().substr(0, 10))).string()) {}
    ~Cluster() { run("stop"); }
    bool start() { return run("start") && fs::exists(dir_ + "/data"); }
    bool crash() { return run("crash"); }
    bool resume() { return run("resume"); }
    std::string setting() const {
        return "postgresql:host=" + dir_ + " port=54329 user=postgres dbname=postgres";
    }
    // The demo host over this cluster.
    Harness::Options demo() const {
        Harness::Options o;
        o.demo = true;
        o.database = setting();
        return o;
    }

  private:
    bool run(const std::string& what) {
        std::string cmd =
            "bash " DEBKO_SOURCE_DIR "/scripts/pg-test-server.sh " + what + " " + dir_ + " >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
    std::string dir_;
};

// The statuses of every answer, for the figures of the run.
struct Tally {
    std::map<int, int> by_status;
    void add(int status) { ++by_status[status]; }
    int total() const {
        int n = 0;
        for (auto [s, c] : by_status) n += c;
        return n;
    }
    std::string text() const {
        std::string t;
        for (auto [s, c] : by_status)
            t += (t.empty() ? "" : ", ") + std::to_string(c) + " x " + std::to_string(s);
        return t;
    }
};

TEST(DatabaseOutage, TheFormKeepsItsValuesAndEveryRequestWorksOnceTheServerIsBack) {
    if (!std::getenv("DEBKO_TEST_PG")) GTEST_SKIP() << "needs the PostgreSQL server binaries (DEBKO_TEST_PG)";
    Cluster cluster;
    ASSERT_TRUE(cluster.start()) << "no throw-away cluster could start";
    Harness host(cluster.demo());
    Tally tally;
    auto count = [&](const Browser::Reply& r) {
        tally.add(r.status);
        return r;
    };

    Browser clerk(host), idle(host);
    clerk.login_ready("accountant");
    idle.login_ready("accountant");
    ASSERT_EQ(count(clerk.open("TRPTRType")).status, 200);
    ASSERT_EQ(count(idle.open("TRPTRType")).status, 200);
    auto form = count(clerk.event({{"action", "press"}, {"control", "?INSERT"}}));
    ASSERT_EQ(form.status, 200) << form.raw;
    for (auto [use, text] :
         {std::pair{"?RPT1:TrType", "OUT1"}, std::pair{"?RPT1:Description", "Typed before"},
          std::pair{"?RPT1:AppSetID", "AR1"}})
        ASSERT_EQ(count(clerk.event({{"action", "type"}, {"control", use}, {"text", text}})).status, 200)
            << use;
    size_t windows = clerk.get("/api/state").body["state"]["windows"].size();
    for (int i = 0; i < 20; ++i) count(idle.get("/api/state"));

    ASSERT_TRUE(cluster.crash());
    auto refused = count(clerk.event({{"action", "press"}, {"control", "?OK"}}));
    ASSERT_EQ(refused.status, 200) << refused.raw;
    ASSERT_FALSE(refused.body["state"]["messages"].empty()) << refused.raw;
    std::string shown = refused.body["state"]["messages"][0]["text"];
    EXPECT_NE(shown.find("The database cannot be reached"), std::string::npos) << shown;
    // Its default answer goes on with the form.
    auto answer = [&](const json& reply) {
        return count(
            clerk.event({{"action", "answer"}, {"button", reply["state"]["messages"][0]["default"]}}));
    };
    auto answered = answer(refused.body);
    ASSERT_EQ(answered.status, 200) << answered.raw;
    for (int i = 0; i < 5 && !answered.body["state"]["messages"].empty(); ++i)
        answered = answer(answered.body);
    EXPECT_EQ(answered.body["state"]["windows"].size(), windows);
    EXPECT_EQ(control(top_window(answered.body), "?RPT1:Description")["value"], "Typed before");
    // A login meanwhile is told why it cannot go on.
    for (int i = 0; i < 10; ++i) {
        Browser late(host);
        auto r = count(late.login("accountant"));
        EXPECT_EQ(r.status, 503) << r.raw;
        EXPECT_EQ(r.body.value("error", "").rfind("The database cannot be reached", 0), 0u) << r.raw;
    }
    for (int i = 0; i < 10; ++i) count(idle.get("/api/state"));

    ASSERT_TRUE(cluster.resume());
    auto saved = count(clerk.event({{"action", "press"}, {"control", "?OK"}}));
    ASSERT_EQ(saved.status, 200) << saved.raw;
    EXPECT_TRUE(saved.body["state"]["messages"].empty()) << saved.raw;
    EXPECT_EQ(saved.body["state"]["windows"].size(), windows - 1) << saved.raw;
    EXPECT_EQ(af::connection()
                  .query_value("SELECT Description FROM DBA.RPTRTYPE WHERE TrType = 'OUT1'")
                  .value_or(rt::Value(""))
                  .as_text(),
              "Typed before");
    // Every session's and every new login's first requests work.
    auto again = count(idle.event({{"action", "press"}, {"control", "?INSERT"}}));
    EXPECT_EQ(again.status, 200) << again.raw;
    EXPECT_EQ(top_window(again.body)["caption"].get<std::string>().empty(), false);
    while (tally.total() < 100) {
        Browser next(host);
        auto r = count(next.login("accountant"));
        EXPECT_EQ(r.status, 200) << r.raw;
        if (tally.total() < 100) count(clerk.get("/api/state"));
    }
    std::cout << "requests across the outage: " << tally.text() << std::endl;
    EXPECT_EQ(tally.by_status.count(500), 0u) << tally.text();
}

}  // namespace

namespace {

std::string list_of(const json& window) {
    for (const json& c : window["controls"])
        if (c["kind"] == "list") return c["use"];
    return {};
}

// Answers the messages of a reply with their defaults; the last reply.
Browser::Reply answered(Browser& b, Browser::Reply r) {
    for (int i = 0; i < 5 && !r.body["state"]["messages"].empty(); ++i)
        r = b.event({{"action", "answer"}, {"button", r.body["state"]["messages"][0]["default"]}});
    return r;
}

// A list scrolled while the server is down says why it cannot read and keeps
// its rows; once the server is back it scrolls again. A new document
// cancelled meanwhile keeps its entry, and goes when its session ends.
TEST(DatabaseOutage, ListsKeepTheirWindowAndACancelledNewDocumentGoesOnceTheServerIsBack) {
    if (!std::getenv("DEBKO_TEST_PG")) GTEST_SKIP() << "needs the PostgreSQL server binaries (DEBKO_TEST_PG)";
    Cluster cluster;
    ASSERT_TRUE(cluster.start()) << "no throw-away cluster could start";
    Harness host(cluster.demo());
    Browser clerk(host);
    // The login's own period, whose documents the lists show and may add to.
    clerk.login_offered("accountant");
    auto entries = [] { return hosttest::number("SELECT COUNT(*) FROM DBA.QZPROVISIONAL"); };

    const char* lists[] = {"TARCustomer", "TARInvoice", "TARPayment"};
    std::vector<std::string> uses;
    for (const char* p : lists) {
        auto r = clerk.open(p);
        ASSERT_EQ(r.status, 200) << r.raw;
        uses.push_back(list_of(top_window(r.body)));
        ASSERT_FALSE(uses.back().empty()) << p;
    }
    // The form over the payment list, a new document.
    auto form = clerk.event({{"action", "press"}, {"control", "?INSERT"}});
    ASSERT_EQ(form.status, 200) << form.raw;
    ASSERT_EQ(entries(), 1);
    const size_t windows = form.body["state"]["windows"].size();

    ASSERT_TRUE(cluster.crash());
    auto cancelled = clerk.event({{"action", "press"}, {"control", "?Cancel"}});
    ASSERT_EQ(cancelled.status, 200) << cancelled.raw;
    cancelled = answered(clerk, cancelled);
    EXPECT_EQ(cancelled.body["state"]["windows"].size(), windows - 1) << cancelled.raw;
    // Each list on top in turn, every way of scrolling.
    for (int l = 2; l >= 0; --l) {
        auto state = clerk.get("/api/state");
        for (const char* how : {"down", "pagedown", "bottom", "top"}) {
            SCOPED_TRACE(std::string(lists[l]) + " " + how);
            auto r = clerk.event({{"action", "scroll"}, {"control", uses[l]}, {"scroll", how}});
            ASSERT_EQ(r.status, 200) << r.raw;
            EXPECT_EQ(r.body["state"]["windows"].size(), state.body["state"]["windows"].size()) << r.raw;
            ASSERT_FALSE(r.body["state"]["messages"].empty()) << r.raw;
            std::string shown = r.body["state"]["messages"][0]["text"];
            EXPECT_EQ(shown.rfind("The database cannot be reached", 0), 0u) << shown;
            r = answered(clerk, r);
            EXPECT_EQ(r.body["state"]["windows"].size(), state.body["state"]["windows"].size()) << r.raw;
            EXPECT_FALSE(control(top_window(r.body), uses[l])["rows"].empty()) << "the rows stay in view";
        }
        if (l > 0)
            answered(clerk, clerk.event({{"action", "close"}, {"window", top_window(state.body)["id"]}}));
    }

    ASSERT_TRUE(cluster.resume());
    auto again = clerk.event({{"action", "scroll"}, {"control", uses[0]}, {"scroll", "bottom"}});
    ASSERT_EQ(again.status, 200) << again.raw;
    EXPECT_TRUE(again.body["state"]["messages"].empty()) << again.raw;
    EXPECT_FALSE(control(top_window(again.body), uses[0])["rows"].empty());
    EXPECT_EQ(entries(), 1) << "the cancelled document's entry waits for the next try";
    const std::string blank = "SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo LIKE ':%'";
    EXPECT_EQ(hosttest::number(blank), 1);
    ASSERT_EQ(clerk.post("/api/logout", json::object()).status, 200);
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(hosttest::number(blank), 0);
}

}  // namespace
