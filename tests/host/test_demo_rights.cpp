// The demo's logins hold what a business would give them: the clerk enters
// and changes documents and customers but neither posts, unposts, approves
// nor closes; the accountant does all of it; the trainee looks. The demo's
// approval set is completed by the demo's own logins, and its rows leave no
// instalment paid beyond its amount.
#include <gtest/gtest.h>

#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

// Logs in with the context the host offers (the current period).
void log_in(Browser& b, const std::string& login) {
    ASSERT_EQ(b.login(login).status, 200);
    auto c = b.get("/api/context");
    ASSERT_EQ(c.status, 200) << c.raw;
    auto r = b.post("/api/context",
                    {{"site", c.body["site"]}, {"entity", c.body["entity"]}, {"period", c.body["period"]}});
    ASSERT_EQ(r.status, 200) << r.raw;
}

class DemoRights : public ::testing::Test {
  protected:
    static Harness* host;
    static void SetUpTestSuite() {
        Harness::Options o;
        o.demo = true;
        host = new Harness(o);
    }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
    }
    // Whether the login's opening of the procedure shows a window (else the refusal).
    static bool opens(const std::string& login, const std::string& procedure) {
        Browser b(*host);
        log_in(b, login);
        auto r = b.open(procedure);
        EXPECT_EQ(r.status, 200) << r.raw;
        const json& messages = r.body["state"]["messages"];
        bool refused = !messages.empty() && messages[0]["text"] == "You have no access to this window.";
        EXPECT_TRUE(refused || !r.body["state"]["windows"].empty()) << login << " " << procedure << r.raw;
        return !refused;
    }
};
Harness* DemoRights::host = nullptr;

TEST_F(DemoRights, OnlyTheAccountantPostsUnpostsApprovesAndCloses) {
    struct Case {
        const char* procedure;
        bool clerk, accountant, trainee;
    };
    const Case cases[] = {
        {"ARPre_BatchPost", false, true, false},
        {"ARPre_BatchUnPost", false, true, false},
        {"Close_Prd_ar", false, true, false},
        {"TRPApproval", false, true, false},
        {"TARInvoice", true, true, true},
        {"TARCustomer", true, true, true},
        {"Pre_InvoicetoProcess", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        EXPECT_EQ(opens("clerk", c.procedure), c.clerk);
        EXPECT_EQ(opens("accountant", c.procedure), c.accountant);
        EXPECT_EQ(opens("trainee", c.procedure), c.trainee);
    }
}

TEST_F(DemoRights, TheClerkEntersWhereTheTraineeOnlyLooks) {
    for (auto [login, may] : {std::pair{"clerk", true}, std::pair{"trainee", false}}) {
        SCOPED_TRACE(login);
        Browser b(*host);
        log_in(b, login);
        auto list = b.open("TARInvoice");
        ASSERT_EQ(list.status, 200) << list.raw;
        const json& w = top_window(list.body);
        for (const char* use : {"?INSERT", "?CHANGE"}) {
            const json& c = control(w, use);
            ASSERT_FALSE(c.empty()) << use << list.raw.substr(0, 2000);
            bool usable = !c.value("disabled", false) && !c.value("hidden", false);
            EXPECT_EQ(usable, may) << use;
        }
        const json& del = control(w, "?DELETE");
        if (!del.empty()) {
            EXPECT_TRUE(del.value("disabled", false) || del.value("hidden", false));
        }
    }
    // Ledger batches are the accountant's: the clerk can post into none.
    EXPECT_EQ(af::connection()
                  .query_value("SELECT COUNT(*) FROM DBA.GLBATCHUSERS WHERE LoginID = 'clerk'")
                  ->as_int(),
              0);
    EXPECT_GT(af::connection()
                  .query_value("SELECT COUNT(*) FROM DBA.GLBATCHUSERS WHERE LoginID = 'accountant'")
                  ->as_int(),
              0);
}

TEST_F(DemoRights, TheDemoApprovalSetsNeedOnlyTheDemosLoginsAndNoInstalmentIsOverpaid) {
    // Every approver of the standard set is a demo login that may approve.
    auto approvers = af::connection().query_value(
        "SELECT COUNT(*) FROM DBA.QZAPPROVALSETUSER u JOIN DBA.QZAPPROVALSETDTL d ON d.PK_ = u.DetailPK "
        "WHERE d.AppSetID = 'AR1' AND u.LoginID <> 'accountant'");
    EXPECT_EQ(approvers->as_int(), 0);
    auto overpaid = af::connection().query_value(
        "SELECT COUNT(*) FROM DBA.RPPMTSCH s JOIN DBA.RPTRANSHDR h ON h.SiteID = s.SiteID AND h.Sys = s.Sys WHERE "
        "h.TrNo LIKE 'DN-DEMO-%' AND s.Amount > 0 AND (SELECT COALESCE(SUM(a.Amount), 0) FROM "
        "DBA.RPPMTALLOCATION a WHERE a.SchSiteID = s.SiteID AND a.SchSys = s.Sys AND a.SchNo_ = s.No_) > "
        "s.Amount");
    EXPECT_EQ(db::convert_for_field(*overpaid, rt::Value::Kind::Int).as_int(), 0);
}

}  // namespace
