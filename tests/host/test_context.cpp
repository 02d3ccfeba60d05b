// The choice of site, entity and period after login, the administration
// page's guard, the demo data and the database setting of the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "appframe/filemanager.h"
#include "host/app.h"
#include "host/context.h"
#include "host/demo.h"
#include "host/login.h"
#include "runtime/thread.h"
#include "suite/globals.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::Harness;
using nlohmann::json;

// Keeps the order of the choices, so comparing the result with a vector checks which ids are
// offered, how many and in what order.
std::vector<std::string> ids(const std::vector<host::Choice>& v) {
    std::vector<std::string> out;
    for (const auto& c : v) out.push_back(c.id);
    return out;
}

// The user is built by hand so that lists and ranges disagree. A site is offered only if it is
// both listed and inside site1 to site2: HQ is in the range but not listed, SOUTH is listed but
// sorts after NORTH, so NORTH alone remains. For entities the range TRADING to TRADING drops
// DISTRIB in the same way.
TEST(Context, OffersTheLoginsRowsWithinItsRangesAndRemembersTheChoice) {
    Harness host;
    host::UserInfo u;
    u.login = "carol";
    u.site1 = "HQ";
    u.site2 = "NORTH";  // SOUTH lies outside the range although it is one of her sites
    u.entity1 = "TRADING";
    u.entity2 = "TRADING";
    u.sites = {"NORTH", "SOUTH"};
    u.entities = {"DISTRIB", "TRADING"};
    auto c = host::context_choices(u);
    EXPECT_EQ(ids(c.sites), (std::vector<std::string>{"NORTH"}));
    EXPECT_EQ(ids(c.entities), (std::vector<std::string>{"TRADING"}));
    // Nothing set on the user narrows the periods, so this number follows the rows the harness
    // puts in the database.
    EXPECT_EQ(c.periods.size(), 24u);

    std::string error;
    // Each refused call differs from the accepted one below in a single argument, so a refusal can
    // only come from that site, entity or period.
    EXPECT_FALSE(host::choose_context(u, "SOUTH", "TRADING", "3", &error));
    EXPECT_NE(error.find("SOUTH"), std::string::npos);
    EXPECT_FALSE(host::choose_context(u, "NORTH", "DISTRIB", "3", &error));
    EXPECT_FALSE(host::choose_context(u, "NORTH", "TRADING", "99", &error));
    auto v = host::choose_context(u, "NORTH", "TRADING", "3", &error);
    ASSERT_TRUE(v) << error;
    // The period goes in as the text "3", comes back here as a number, and is text again among the
    // choices.
    EXPECT_EQ(v->period, 3);
    EXPECT_EQ(v->ccy1, "USD");
    EXPECT_EQ(v->ccy2, "EUR");
    EXPECT_EQ(host::context_choices(u).period, "3") << "the last choice is offered first";
}

// Both checks go through the HTTP answers: login_ready leaves bob with a context already chosen,
// which is why the later post meets a conflict instead of setting period 2.
TEST(Context, SessionContextReachesTheSuiteGlobalsOfItsThreads) {
    Harness host;
    Browser bob(host);
    bob.login_ready("bob");
    auto r = bob.get("/api/session");
    EXPECT_EQ(r.body["context"]["entity"], "DISTRIB");
    EXPECT_EQ(r.body["context"]["period"], 13);
    auto again = bob.post("/api/context", {{"site", "HQ"}, {"entity", "DISTRIB"}, {"period", "2"}});
    EXPECT_EQ(again.status, 409) << "the context of a session is chosen once";
}

TEST(Admin, OnlyLevelThreeWithUsersAdministers) {
    Harness host;
    Browser alice(host);
    alice.login_ready("alice");
    EXPECT_EQ(alice.get("/api/admin").status, 403);
    EXPECT_EQ(alice.post("/api/admin", {{"op", "level"}, {"login", "alice"}, {"level", 3}}).status, 403);
    // The 403 alone would not show that nothing was written, so the stored level is read back as
    // well.
    EXPECT_EQ(host.accounts().user("alice")->level, 1);

    // The account calls return an error text that is empty on success; comparing with "" prints
    // the reason when one fails. The account must exist before root can log in.
    ASSERT_EQ(host.accounts().ensure_admin("root", Harness::kPassword), "");
    Browser root(host);
    ASSERT_EQ(root.login("root").status, 200);
    auto page = root.get("/api/admin");
    ASSERT_EQ(page.status, 200) << page.raw;
    // A lower bound, so further accounts in the harness do not break the test.
    EXPECT_GE(page.body["users"].size(), 4u);
    auto added = root.post(
        "/api/admin",
        {{"op", "add"}, {"login", "dave"}, {"password", "dave-pass-1"}, {"level", 1}, {"group", "SALES"}});
    ASSERT_EQ(added.status, 200) << added.raw;
    ASSERT_EQ(
        root.post("/api/admin", {{"op", "grant"}, {"login", "dave"}, {"rightsName", "TestNote"}, {"item", 1}})
            .status,
        200);
    // Masked, because only the bit granted through the page matters here.
    EXPECT_EQ(host.accounts().allowed("dave", "TestNote") & 1u, 1u);
    // The page shows what a login has through its group apart from its own grants.
    ASSERT_EQ(host.accounts().grant({true, "SALES"}, "TestNote", 2), "");
    // Fetched again, since the earlier page was made before dave and the grants existed. Dave was
    // added to SALES, so the group's grant reaches him too.
    auto grants = root.get("/api/admin");
    for (const auto& r : grants.body["rights"])
        if (r["name"] == "TestNote") {
            // Compared whole, not masked: if the group's 2 were mixed into dave's own grants this
            // would be 3.
            EXPECT_EQ(r["grants"]["dave"], 1u);
            EXPECT_EQ(r["groupGrants"]["dave"].get<uint32_t>() & 2u, 2u);
        }
    // The password is of acceptable length, so the refusal is down to the 22-character login. It
    // is 422 and not 403 because root may add users but this one is not valid.
    auto bad = root.post("/api/admin",
                         {{"op", "add"}, {"login", "this-login-is-too-long"}, {"password", "long-enough-1"}});
    EXPECT_EQ(bad.status, 422);
    EXPECT_FALSE(host.accounts().user("this-login-is-too-long"));
}

TEST(Demo, FillsANewDatabaseOnceWithLoginsThatCanWork) {
    Harness host;
    // The harness has already put rows in these four tables; they have to go before the database
    // counts as empty, which the assertion below confirms before the demo is filled in.
    db::Connection& conn = af::connection();
    conn.execute("DELETE FROM DBA.QZPERIOD");
    conn.execute("DELETE FROM DBA.QZENTITY");
    conn.execute("DELETE FROM DBA.QZSITE");
    conn.execute("DELETE FROM DBA.QZCURRENCY");
    ASSERT_TRUE(host::database_is_empty(conn));
    host::DemoOptions o;
    o.password = Harness::kPassword;
    host::fill_demo(conn, host.accounts(), o);
    EXPECT_FALSE(host::database_is_empty(conn));
    EXPECT_EQ(conn.query_value("SELECT COUNT(*) FROM DBA.QZPERIOD")->as_int(), 24);
    EXPECT_EQ(conn.query_value("SELECT COUNT(*) FROM DBA.QZPERIOD WHERE OpeningPeriod = 1")->as_int(), 1);
    auto clerk = host.accounts().authenticate("clerk", Harness::kPassword);
    ASSERT_TRUE(clerk);
    auto c = host::context_choices(*clerk);
    EXPECT_EQ(ids(c.sites), (std::vector<std::string>{"HQ", "NORTH"}));
    EXPECT_EQ(ids(c.entities), (std::vector<std::string>{"TRADING"}));
    // Which period is preselected depends on the date the test runs, so only its presence is
    // checked.
    EXPECT_FALSE(c.period.empty()) << "the period of today is offered";
    auto accountant = host.accounts().authenticate("accountant", Harness::kPassword);
    ASSERT_TRUE(accountant);
    EXPECT_EQ(ids(host::context_choices(*accountant).entities),
              (std::vector<std::string>{"DISTRIB", "TRADING"}));
    // DISTRIB comes first in the list, so this shows that the preselected entity is not simply the
    // first one.
    EXPECT_EQ(host::context_choices(*accountant).entity, "TRADING") << "the entity of most documents";
    Browser b(host);
    b.login_ready("accountant");
    EXPECT_EQ(b.open("TestNote").status, 200);
}

// The demo's lists of users (who may use a type, a batch, a contra list) name
// only logins there are: its administrator's rows belong to the login that set it up.
TEST(Demo, ItsListsOfUsersNameOnlyLoginsThereAre) {
    Harness host;
    db::Connection& conn = af::connection();
    for (const char* t : {"QZPERIOD", "QZENTITY", "QZSITE", "QZCURRENCY"})
        conn.execute(std::string("DELETE FROM DBA.") + t);
    host::UserInfo admin;
    admin.login = "admin";
    admin.level = 3;
    // The login is created before fill_demo, which is given its name in admin_login and writes
    // rows for it.
    ASSERT_EQ(host.accounts().add_user(admin, "long-enough-1"), "");
    host::DemoOptions o;
    o.password = Harness::kPassword;
    o.admin_login = "admin";
    host::fill_demo(conn, host.accounts(), o);
    // Collected after fill_demo, so the logins the demo itself adds are included.
    std::set<std::string> logins;
    for (const auto& u : host.accounts().users()) logins.insert(u.login);
    // The column is paired with its table because QZPreserved calls it UserID where the others say
    // LoginID.
    const std::pair<const char*, const char*> lists[] = {
        {"RPTRTYPEUSERS", "LoginID"}, {"QZTRTYPEUSERS", "LoginID"},           {"CATRTYPEUSERS", "LoginID"},
        {"GLBATCHUSERS", "LoginID"},  {"INRP_CONTRAACCLISTUSERS", "LoginID"}, {"QZPreserved", "UserID"}};
    for (const auto& [table, column] : lists) {
        SCOPED_TRACE(table);
        auto st = conn.prepare(std::string("SELECT DISTINCT ") + column + " FROM DBA." + table);
        while (st->step()) {
            std::string login = st->column_as(0, rt::Value::Kind::Text).as_text();
            EXPECT_TRUE(logins.count(login)) << login;
        }
    }
    // The administrator is a user of every type.
    EXPECT_EQ(conn.query_value("SELECT COUNT(*) FROM DBA.RPTRTYPE t WHERE NOT EXISTS (SELECT 1 FROM "
                               "DBA.RPTRTYPEUSERS u WHERE u.TrType = t.TrType AND u.LoginID = 'admin')")
                  ->as_int(),
              0);
}

// One row of the table below: what is given as the option, the name (not the value) of an
// environment variable, and the expected setting.
struct SettingCase {
    const char* option;
    const char* env_name;
    const char* want;  // "" = refused
};

class DatabaseSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(DatabaseSetting, ComesFromOptionEnvironmentOrWorkdir) {
    const SettingCase& c = GetParam();
    // Set for every case, but it has an effect only where env_name names it.
    setenv("DEBKO_TEST_DB_SETTING", "postgresql:host=/tmp dbname=debko", 1);
    std::string error;
    std::string got = host::database_setting(c.option, c.env_name, "/var/debko", &error);
    EXPECT_EQ(got, c.want) << error;
    // A refusal is an empty result together with an error text; callers need both to tell why.
    if (std::string(c.want).empty()) {
        EXPECT_FALSE(error.empty());
    }
}

// A bare file name gets the sqlite: prefix and is not placed under the workdir, while a
// postgresql: setting passes unchanged. A password in the option is refused, and so is naming a
// variable that is not set: it does not fall back to the workdir database.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseSetting,
    ::testing::Values(SettingCase{"", "", "sqlite:/var/debko/debko.db"},
                      SettingCase{"books.db", "", "sqlite:books.db"},
                      SettingCase{"postgresql:host=db dbname=debko", "", "postgresql:host=db dbname=debko"},
                      SettingCase{"postgresql:host=db password=hunter2", "", ""},
                      SettingCase{"", "DEBKO_TEST_DB_SETTING", "postgresql:host=/tmp dbname=debko"},
                      SettingCase{"", "DEBKO_TEST_NOT_SET", ""}));

}  // namespace

namespace {

TEST(LoginValues, ThreadsWithTheSuiteContextFindTheirSession) {
    auto values = std::make_shared<host::LoginValues>();
    values->entity = "TRADING";
    values->suite_context = suite::new_login_context();
    std::string offered;
    // Runs on the thread that calls offer_pdf and writes to a local of this test; the join() comes
    // before offered is read, so the two never overlap.
    values->offer_pdf = [&](const std::string& path, const std::string&) { offered = path; };
    host::install_on_thread(values);
    // A thread that module code starts carries the suite's context only.
    std::thread([ctx = values->suite_context] {
        // Only the suite context is installed here, never the LoginValues, so current_login() has
        // to find the session by way of that context.
        rt::ThreadScope scope;
        suite::install_login_context(ctx);
        ASSERT_TRUE(host::current_login());
        EXPECT_EQ(host::current_login()->entity, "TRADING");
        EXPECT_TRUE(host::offer_pdf("/tmp/x.pdf", "X"));
    }).join();
    EXPECT_EQ(offered, "/tmp/x.pdf");
    // Started while the login is still installed on the test's own thread, which shows that a new
    // thread does not inherit it.
    std::thread([] {
        rt::ThreadScope scope;
        EXPECT_FALSE(host::current_login());
        EXPECT_FALSE(host::offer_pdf("/tmp/y.pdf", "Y")) << "no session, no print";
    }).join();
    // Takes the login off the test's thread, so later tests do not find it and nothing can call
    // the offer_pdf lambda after offered, which it holds by reference, is gone.
    host::install_on_thread(nullptr);
}

}  // namespace
