// The demo's logins hold what a business would give them: the clerk enters
// and changes documents and customers but neither posts, unposts, approves
// nor closes; the accountant does all of it; the trainee looks. The demo's
// approval set is completed by the demo's own logins, and its rows leave no
// instalment paid beyond its amount.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "host/login.h"
#include "host/menu.h"
#include "suite/globals.h"
#include "support/books_check.h"
#include "support/db_fixture.h"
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

// One demo host per engine, made by the first test on it.
class DemoRights : public ::testing::TestWithParam<std::string> {
  protected:
    static Harness* host;
    static dbtest::TestDatabase* database;
    static std::string engine;
    void SetUp() override {
        if (host && engine == GetParam()) return;
        TearDownTestSuite();
        database = new dbtest::TestDatabase(GetParam());
        Harness::Options o;
        o.demo = true;
        o.database = database->setting();
        host = new Harness(o);
        engine = GetParam();
    }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
        delete database;
        database = nullptr;
        engine.clear();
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
dbtest::TestDatabase* DemoRights::database = nullptr;
std::string DemoRights::engine;

// One demo login clicking through the windows; `now` is the newest reply.
class Clicks {
  public:
    // A login that is not `sure` to get through may meet refused clicks.
    Clicks(Harness& h, const std::string& login, bool sure = true) : sure_(sure), b_(h) { log_in(b_, login); }
    void open(const std::string& procedure) { take(b_.open(procedure)); }
    void press(const std::string& use) { take(b_.event({{"action", "press"}, {"control", use}})); }
    void pick(const std::string& use, int row) {
        take(b_.event({{"action", "pickrow"}, {"control", use}, {"row", row}}));
    }
    void tab(const std::string& use, int tab) {
        take(b_.event({{"action", "tab"}, {"control", use}, {"tab", tab}}));
    }
    void type(const std::string& use, const std::string& text) {
        take(b_.event({{"action", "type"}, {"control", use}, {"text", text}}));
    }
    // Picks the row of the list whose cell `column` (from 0) reads `text`.
    void pick_cell(const std::string& use, int column, const std::string& text) {
        const json& rows = find(use)["rows"];
        for (size_t i = 0; i < rows.size(); ++i) {
            std::string cell = rows[i]["cells"][column];
            cell.erase(0, cell.find_first_not_of(' '));
            if (cell == text) return pick(use, static_cast<int>(i) + 1);
        }
        if (sure_) ADD_FAILURE() << "no row " << text << " in " << use;
    }
    std::string caption() const { return top_window(now).value("caption", ""); }
    bool refused() const {
        const json& m = now["state"]["messages"];
        return !m.empty() && m[0]["text"] == "You have no access to this window.";
    }
    // The control of the top window by use label, whatever its case.
    const json& find(const std::string& use) const {
        static const json kNone = json::object();
        const json& w = top_window(now);
        if (!w.contains("controls")) return kNone;
        auto up = [](std::string t) {
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
            return t;
        };
        for (const json& c : w["controls"])
            if (up(c.value("use", "")) == up(use)) return c;
        return kNone;
    }
    json now;

  private:
    void take(const Browser::Reply& r) {
        if (sure_) {
            EXPECT_EQ(r.status, 200) << r.raw.substr(0, 500);
        }
        if (r.status == 200) now = r.body;
    }
    bool sure_;
    Browser b_;
};

// How a right takes a control away.
enum class Taken { Hidden, Disabled, ReadOnly };

bool taken(const json& c, Taken how) {
    switch (how) {
        case Taken::Hidden:
            return c.value("hidden", false);
        case Taken::Disabled:
            return c.value("disabled", false);
        case Taken::ReadOnly:
            return c.value("readonly", false);
    }
    return false;
}

// The way to a window from the menu.
using Way = void (*)(Clicks&);

void invoice_form(Clicks& c) {
    c.open("TARInvoice");
    c.type("?LOCATOR", "SIP000001");
    c.pick_cell("?LIST", 7, "SIP000001");
    c.press("?CHANGE");
}
void invoice_line(Clicks& c) {
    invoice_form(c);
    c.pick("?LIST", 1);
    c.press("?CHANGE");
}
void customer_bank(Clicks& c) {
    c.open("TARCustomer");
    c.press("?CHANGE");
    c.tab("?CURRENTTAB", 10);
    c.press("?INSERT:4");
}
void route_day(Clicks& c) {
    c.open("TARSalesRepRouteCal");
    c.press("?ChangeDtl");
}
void call_day(Clicks& c) {
    c.open("TARSalesRepCall");
    c.press("?CHANGE");
}
void create_order(Clicks& c) {
    call_day(c);
    c.pick("?VisitList", 2);
    c.press("?CreateOrder");
}

// Items that take a control away are the clerk's, never the accountant's; items
// named "Restrict" that give a control the usual way are both of theirs. The
// trainee reaches none of these windows (no Change on the lists, and the call
// and calendar windows write).
TEST_P(DemoRights, RestrictItemsTakeTheClerksControlsAndLeaveTheAccountantsAll) {
    struct Case {
        const char* item;
        Way way;
        const char* caption;
        const char* use;
        Taken how;
        bool clerk_loses;
    };
    const Case cases[] = {
        {"Restrict TOP", invoice_form, "Invoice - Record Will Be Changed", "?RPT:TOP_ID", Taken::Disabled,
         true},
        {"Restrict SaveTaxNo", invoice_form, "Invoice - Record Will Be Changed", "?GROUPREMOVETAXNO",
         Taken::Hidden, true},
        {"Restrict OtherRef", invoice_form, "Invoice - Record Will Be Changed", "?RPT:TRMANUALREF2",
         Taken::ReadOnly, true},
        {"Restrict Coll Date", invoice_form, "Invoice - Record Will Be Changed", "?RPT:COLLECTIONDATE",
         Taken::ReadOnly, true},
        {"Restrict Rounding", invoice_line, "Record Will Be Changed", "?RPT4:Rounding", Taken::Hidden, true},
        {"Restrict Status (bank account)", customer_bank, "Record Will Be Added", "?ARCB:Blocked",
         Taken::Disabled, true},
        {"Restrict Status (calendar day)", route_day, "Route Calendar Day", "?ARRC2:CloseStatus",
         Taken::Disabled, true},
        {"Restrict CallDate", call_day, "Record Will Be Changed", "?CallDateGroup", Taken::Disabled, false},
        {"Restrict Type", create_order, "Create SO", "?TypeGroup", Taken::Disabled, false},
        {"Restirct Location", create_order, "Create SO", "?LocationGroup", Taken::Disabled, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        for (auto [login, loses] : {std::pair{"clerk", k.clerk_loses}, std::pair{"accountant", false}}) {
            SCOPED_TRACE(login);
            Clicks c(*host, login);
            k.way(c);
            ASSERT_EQ(c.caption(), k.caption) << c.now.dump().substr(0, 800);
            const json& control = c.find(k.use);
            ASSERT_FALSE(control.empty()) << k.use;
            EXPECT_EQ(taken(control, k.how), loses) << control.dump();
        }
        Clicks trainee(*host, "trainee", false);
        k.way(trainee);
        EXPECT_NE(trainee.caption(), k.caption);
    }
}

// Every entry the host guards under its own name: the trainee opens those that
// only show or print, not the accountant's nor those that write with "Access".
TEST_P(DemoRights, HostGuardedEntriesOpenAsTheLoginsTableSays) {
    struct Case {
        const char* procedure;
        bool clerk, accountant, trainee;
    };
    std::vector<Case> cases = {
        {"SelectCustomerTSales", true, true, true},
        {"SelectINPriceMaster", true, true, true},
        {"SelectDispatch", true, true, true},
        {"SelectQZForwarder", true, true, true},
        {"SelectARCABAnks", true, true, true},
        {"SelectQZProjects", true, true, true},
        {"Select_SOBatchOutStanding", true, true, true},
        {"SelectLoginSites", true, true, true},
        {"SelectLoginEntities", true, true, true},
        {"SelectAREntity", true, true, true},
        {"AR_ExceptionLog", true, true, true},
        {"TTaxReport", true, true, true},
        {"AddCollectionLine", true, true, false},
        {"fSalesRep_Vesk", true, true, false},
        {"NumberOfCopy", true, true, false},
        {"AR_CustTemplate", false, true, false},
        {"TransferBalance", false, true, false},
        {"Pre_TaxtoProcess", false, true, false},
        {"Pre_InvoicetoProcess_Lama", true, true, false},
        {"Pre_InvoicetoProcess_Ret", true, true, false},
    };
    static const std::string kCalls[] = {"THeader1_Call", "THeader2_Call", "THeader3_Call", "THeader4_Call",
                                         "THeader5_Call", "THeader6_Call", "THeader7_Call", "THeader8_Call"};
    for (const std::string& name : kCalls) cases.push_back({name.c_str(), true, true, false});
    std::set<std::string> covered;
    for (const Case& c : cases) covered.insert(c.procedure);
    for (const host::MenuEntry& e : host::Menu::entries()) {
        if (e.host_guard && e.procedure.rfind("Test", 0) != 0) {
            EXPECT_TRUE(covered.count(e.procedure))
                << e.procedure << " is guarded by the host but not in the table";
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        EXPECT_EQ(opens("clerk", c.procedure), c.clerk);
        EXPECT_EQ(opens("accountant", c.procedure), c.accountant);
        EXPECT_EQ(opens("trainee", c.procedure), c.trainee);
    }
}

TEST_P(DemoRights, TheTraineeSeesTheCustomerListsInquiryButtons) {
    Clicks c(*host, "trainee");
    c.open("TARCustomer");
    ASSERT_EQ(c.caption(), "Customers");
    for (const char* use :
         {"?CustStatement", "?Advance", "?Outstanding", "?SalesHistory", "?OutstandingOrder"}) {
        const json& b = c.find(use);
        ASSERT_FALSE(b.empty()) << use;
        EXPECT_FALSE(b.value("hidden", false)) << use;
    }
    for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"})
        EXPECT_TRUE(c.find(use).value("disabled", false) || c.find(use).value("hidden", false)) << use;
}

// What each login may do with a document list's buttons. The payment list's
// Insert and Delete are no rights items (they follow the period), so the clerk
// deletes there and the trainee's Insert opens; on every other list Delete is the
// accountant's. Returns come from the return invoicing run, not Insert.
TEST_P(DemoRights, DocumentListButtonsAreTheLoginsTablesOnEveryList) {
    struct Case {
        const char* list;
        const char* login;
        bool insert, change, remove;
    };
    const Case cases[] = {
        {"TARInvoice", "clerk", true, true, false},
        {"TARInvoice", "accountant", true, true, true},
        {"TARInvoice", "trainee", false, false, false},
        {"TSalesInvoiceReturn", "clerk", false, true, false},
        {"TSalesInvoiceReturn", "accountant", false, true, true},
        {"TSalesInvoiceReturn", "trainee", false, false, false},
        {"TARCreditNote", "clerk", true, true, false},
        {"TARCreditNote", "accountant", true, true, true},
        {"TARCreditNote", "trainee", false, false, false},
        {"TARDebitNote", "clerk", true, true, false},
        {"TARDebitNote", "accountant", true, true, true},
        {"TARDebitNote", "trainee", false, false, false},
        {"TARPayment", "clerk", true, true, true},
        {"TARPayment", "accountant", true, true, true},
        {"TARPayment", "trainee", true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.login) + " " + k.list);
        Clicks c(*host, k.login);
        c.open(k.list);
        ASSERT_FALSE(c.refused());
        for (auto [use, may] : {std::pair{"?INSERT", k.insert}, std::pair{"?CHANGE", k.change},
                                std::pair{"?DELETE", k.remove}}) {
            const json& b = c.find(use);
            ASSERT_FALSE(b.empty()) << use;
            EXPECT_EQ(!b.value("disabled", false) && !b.value("hidden", false), may) << use;
        }
        // The clerk and the accountant see the documents of the types they enter.
        if (std::string(k.login) != "trainee") {
            EXPECT_FALSE(c.find("?LIST")["rows"].empty());
        }
    }
}

TEST_P(DemoRights, OnlyTheAccountantPostsUnpostsApprovesAndCloses) {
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

TEST_P(DemoRights, TheClerkEntersWhereTheTraineeOnlyLooks) {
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

TEST_P(DemoRights, TheDemoApprovalSetsNeedOnlyTheDemosLoginsAndNoInstalmentIsOverpaid) {
    // Every approver of the standard set is a demo login that may approve.
    auto approvers = af::connection().query_value(
        "SELECT COUNT(*) FROM DBA.QZAPPROVALSETUSER u JOIN DBA.QZAPPROVALSETDTL d ON d.PK_ = u.DetailPK "
        "WHERE d.AppSetID = 'AR1' AND u.LoginID <> 'accountant'");
    EXPECT_EQ(approvers->as_int(), 0);
    auto overpaid = af::connection().query_value(
        "SELECT COUNT(*) FROM DBA.RPPMTSCH s JOIN DBA.RPTRANSHDR h ON h.SiteID = s.SiteID AND h.Sys = s.Sys "
        "WHERE "
        "h.TrNo LIKE 'DN-DEMO-%' AND s.Amount > 0 AND (SELECT COALESCE(SUM(a.Amount), 0) FROM "
        "DBA.RPPMTALLOCATION a WHERE a.SchSiteID = s.SiteID AND a.SchSys = s.Sys AND a.SchNo_ = s.No_) > "
        "s.Amount");
    EXPECT_EQ(db::convert_for_field(*overpaid, rt::Value::Kind::Int).as_int(), 0);
}

// The allocation forms test that Glo:BatchID names a batch: every login starts
// with the demo's default batch, not only one that opened the settings window.
TEST_P(DemoRights, EveryLoginStartsWithTheDefaultBatch) {
    for (const char* login : {"clerk", "accountant", "trainee"}) {
        SCOPED_TRACE(login);
        host::LoginValues v;
        v.login = login;
        v.site = "HQ";
        v.entity = "TRADING";
        auto ctx = host::make_suite_context(v);
        suite::LoginContextScope scope(ctx);
        EXPECT_EQ(rt::clip(Glo::BatchID().get().str()), "AR-MAIN");
    }
}

// The unrealised exchange run refuses an entity without its journal type or
// batch: every demo entity has both, so it runs for each.
TEST_P(DemoRights, EveryDemoEntityCanRunTheUnrealisedExchange) {
    auto blank = af::connection().query_value(
        "SELECT COUNT(*) FROM DBA.QZENTITY WHERE TRIM(COALESCE(AR_UFXType, '')) = '' OR "
        "TRIM(COALESCE(BatchID, "
        "'')) = ''");
    EXPECT_EQ(db::convert_for_field(*blank, rt::Value::Kind::Int).as_int(), 0);
}

// A return's type takes its totals from its lines: the demo's returns carry
// lines that give them, and the demo's books are sound.
TEST_P(DemoRights, TheDemoReturnsCarryTheLinesTheirTotalsComeFrom) {
    auto bare = af::connection().query_value(
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE h.TrNo LIKE 'SR-DEMO-%' AND NOT EXISTS (SELECT 1 FROM "
        "DBA.RPTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys)");
    EXPECT_EQ(db::convert_for_field(*bare, rt::Value::Kind::Int).as_int(), 0);
    auto findings = dbtest::check_books(af::connection());
    EXPECT_TRUE(findings.empty()) << dbtest::describe(findings);
}

DEBKO_INSTANTIATE_ENGINES(DemoRights);

}  // namespace
