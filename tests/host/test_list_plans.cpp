// Every order a list declares is read through an index: the first page of each
// list of every menu window and picker, in each of its sort orders, is planned
// by the database without a full scan sorted on the side. Tiny test tables make
// a scan cheapest, so PostgreSQL plans with sequential scans and sorts turned off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appframe/listpaging.h"
#include "debko/customer/codes.h"
#include "debko/customer/sides.h"
#include "debko/dict/procedures.h"
#include "debko/frame/settings.h"
#include "debko/frame/trtypes.h"
#include "debko/lookup/lookup.h"
#include "debko/posting/posting.h"
#include "debko/route/route.h"
#include "debko/salesorg/salesorg.h"
#include "host/context.h"
#include "host/login.h"
#include "host/menu.h"
#include "runtime/strings.h"
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "test_windows.h"

namespace {

using hosttest::Harness;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The plan's lines, as the engine explains them.
std::vector<std::string> plan_of(db::Connection& conn, const std::string& sql) {
    bool pg = conn.engine() == db::Engine::PostgreSQL;
    // Turned off, a scan or a sort is taken only where nothing else reads the order.
    if (pg) conn.execute("SET enable_seqscan = off");
    if (pg) conn.execute("SET enable_sort = off");
    auto st = conn.prepare((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql);
    std::vector<std::string> lines;
    while (st->step()) lines.push_back(st->column(st->column_count() - 1).as_text());
    if (pg) conn.execute("RESET enable_seqscan");
    if (pg) conn.execute("RESET enable_sort");
    return lines;
}

// A full scan of the table under `alias` sorted afterwards for the order.
bool scans_and_sorts(db::Connection& conn, const std::vector<std::string>& plan, const std::string& alias) {
    std::string a = lower(alias);
    if (conn.engine() == db::Engine::PostgreSQL) {
        for (const auto& l : plan)
            if (l.find("Sort Key:") != std::string::npos && lower(l).find(a + ".") != std::string::npos)
                return true;
        return false;
    }
    bool temp_sort = false, scan = false;
    for (const auto& l : plan) {
        std::string d = lower(l);
        if (d.find("use temp b-tree for order by") != std::string::npos) temp_sort = true;
        bool names = d.find(" " + a) != std::string::npos;
        if (d.rfind("scan", 0) == 0 && names && d.find("index") == std::string::npos) scan = true;
    }
    return temp_sort && scan;
}

void open_everything(const std::shared_ptr<const host::LoginValues>& ctx) {
    auto run = [&](const std::string& name, std::function<void()> open) {
        headless::Ui ui;
        ASSERT_TRUE(ui.start([ctx, open] {
            host::install_on_thread(ctx);
            open();
        })) << name;
    };
    for (const host::MenuEntry& e : host::Menu::entries())
        if (e.procedure.rfind("Test", 0) != 0) run(e.procedure, e.open);
    using P = void (*)();
    const std::vector<P> pickers = {debko::SelectDispatch,
                                    debko::SelectQZForwarder,
                                    debko::SelectARCABAnks,
                                    debko::TQZHeader1_AR,
                                    debko::TQZHeader2_AR,
                                    debko::TQZHeader3_AR,
                                    debko::TQZHeader4_AR,
                                    debko::TQZDetail1_AR,
                                    debko::ARTGLType,
                                    debko::SelectXPeriod,
                                    debko::SelectXPeriod2,
                                    debko::SelectXPeriodProcess,
                                    debko::SelectRPXRPeriodCom,
                                    debko::SelectARRPXRPeriodTax,
                                    debko::SelectServiceItem,
                                    debko::SelectServiceItem_ARAdv,
                                    debko::ARPriceMaster,
                                    debko::SelectINPriceMaster,
                                    debko::tglcost,
                                    debko::SelectQZCCTpl2,
                                    debko::SelectQZProjects,
                                    debko::SelectQZProjects_AR,
                                    debko::SelectRPLocation,
                                    debko::SelectLoginSites,
                                    debko::SelectLoginEntities,
                                    debko::SelectAREntity,
                                    debko::Select_SOBatchShip,
                                    debko::Select_SOBatchShipProject,
                                    debko::Select_SOBatchOutStanding,
                                    debko::SelectARSalesRep,
                                    debko::TARSalesRep,
                                    debko::SelectSPV,
                                    debko::SelectManager,
                                    debko::SelectCountrMgr,
                                    debko::SelectDirector,
                                    debko::TSalesH,
                                    debko::TARArea_A,
                                    debko::SelectARGLGroup,
                                    debko::TARGLGroupDtl,
                                    debko::TRPNumbering,
                                    suite::TQZDETAIL2P,
                                    suite::TQZDETAIL3P,
                                    suite::TQZDETAIL4P,
                                    suite::TQZFORMSET,
                                    debko::SelectCollector,
                                    debko::SelectARCustomer,
                                    debko::SelectARCustomerForARColl,
                                    debko::SelectARCustomer2_UnblockAR,
                                    debko::SelectTaxToCustomer,
                                    debko::SelectTaxToCustomer_Process,
                                    debko::TBalancePoint,
                                    debko::TCollateral,
                                    debko::TARTop,
                                    suite::TINITEM,
                                    suite::TINTAXGROUP,
                                    [] { debko::BrowseAR_QZEXceptionLog(1); },
                                    suite::TQZYEAR,
                                    [] { debko::SelectARSalesRepRoute("TRADING", 1); },
                                    [] { debko::TQZReason_Call(0); },
                                    [] { debko::TARSalesRepSubRoute("TRADING", 1); },
                                    [] { debko::fBHistorySalesRoute("TRADING", 1, "SR0001", "", ""); },
                                    debko::TINPriorityItem};

    for (P f : pickers)
        run("picker", [f] {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            f();
        });
}

class ListPlans : public ::testing::TestWithParam<std::string> {};

TEST_P(ListPlans, EveryDeclaredOrderIsReadThroughAnIndex) {
    dbtest::TestDatabase tdb(GetParam());
    Harness::Options options;
    options.demo = true;
    options.database = tdb.setting();
    Harness harness(options);
    auto user = harness.accounts().user("accountant");
    ASSERT_TRUE(user);
    host::ContextChoices choices = host::context_choices(*user);
    std::string error;
    auto values = host::choose_context(*user, choices.site, choices.entity, choices.period, &error);
    ASSERT_TRUE(values) << error;
    values->suite_context = host::make_suite_context(*values);
    open_everything(std::make_shared<const host::LoginValues>(*values));

    auto declared = suite::ListProcedure::declarations();
    ASSERT_FALSE(declared.empty());
    db::Connection& conn = af::connection();
    std::vector<std::string> unindexed;
    for (const suite::ListWindow& w : declared)
        for (size_t i = 0; i < w.lists.size(); ++i) {
            const suite::ListSpec& spec = w.lists[i];
            // A view's rows come through its tables' indexes, as the view reads them.
            if (spec.table->def().is_view()) continue;
            std::vector<std::string> orders;
            if (i == 0)
                for (const auto& s : w.sorts) orders.push_back(s.field);
            if (!spec.order.empty()) orders.push_back(spec.order);
            for (const std::string& order : orders) {
                af::ListView view(*spec.table);
                for (const auto& j : spec.joins) view.join(*j.table, j.on, j.inner);
                for (const auto& c : spec.columns) view.add_field(c.field);
                for (const auto& f : spec.carried) view.add_field(f);
                for (const auto& f : spec.selected) view.add_field(f);
                view.set_filter(spec.filter);
                view.set_where(spec.where);
                int field = view.find_field(order);
                if (field < 0) field = view.add_field(order);
                const af::ViewTable& table = view.tables()[view.fields()[field].table];
                // An outer-joined table's column orders through a snapshot instead.
                if (!table.on.empty() && !table.inner) continue;
                view.set_sort({{field, false}});
                std::string sql = view.first_page_sql(10);
                if (scans_and_sorts(conn, plan_of(conn, sql), table.alias))
                    unindexed.push_back(w.procedure + " list " + std::to_string(i + 1) + " by " + order);
            }
        }
    std::string listed;
    for (const auto& u : unindexed) listed += "\n  " + u;
    EXPECT_TRUE(unindexed.empty()) << "orders without an index:" << listed;
}

INSTANTIATE_TEST_SUITE_P(Engines, ListPlans, ::testing::ValuesIn(dbtest::test_engines()),
                         dbtest::engine_test_name);

}  // namespace
