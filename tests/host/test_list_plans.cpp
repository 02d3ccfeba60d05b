// Every order a list declares is read through an index: the first page of each
// list of every menu window and picker, in each of its sort orders and both
// directions, with the condition its window sets as it opens, is planned by the
// database without sorting the list's own table. The demo is made with enough
// invoices, its statistics taken as a first run takes them, that the planner
// chooses as it does on a large database.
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

// The plan's lines, as the engine explains them; on PostgreSQL `sorting` off
// makes it take a sort only where no index gives the order.
std::vector<std::string> plan_of(db::Connection& conn, const std::string& sql, bool sorting = true) {
    bool pg = conn.engine() == db::Engine::PostgreSQL;
    if (pg && !sorting) conn.execute("SET enable_sort = off");
    auto st = conn.prepare((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql);
    std::vector<std::string> lines;
    while (st->step()) lines.push_back(st->column(st->column_count() - 1).as_text());
    st.reset();
    if (pg && !sorting) conn.execute("RESET enable_sort");
    return lines;
}

// The rows PostgreSQL expects to sort (the first sort of the plan), -1 without.
long sorted_rows(const std::vector<std::string>& plan) {
    for (const auto& l : plan) {
        size_t at = l.find("Sort  (cost=");
        if (at == std::string::npos) continue;
        size_t rows = l.find("rows=", at);
        if (rows != std::string::npos) return std::stol(l.substr(rows + 5));
    }
    return -1;
}

// The rows of the table under `alias` sorted for the order, whatever index
// found them: the whole of the filter's rows read before the first is shown.
bool sorts(db::Connection& conn, const std::vector<std::string>& plan, const std::string& alias) {
    std::string a = lower(alias);
    for (const auto& l : plan) {
        std::string d = lower(l);
        if (conn.engine() == db::Engine::PostgreSQL) {
            if (d.find("sort key:") != std::string::npos && d.find(a + ".") != std::string::npos) return true;
        } else if (d.find("use temp b-tree for") != std::string::npos &&
                   d.find("order by") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Orders still sorted, and why: the planner starts from what else the
// filter narrows best.
struct Sorted {
    const char* procedure;
    const char* order;
};
const Sorted kStillSorted[] = {
    // The approver's inbox rows lead (their own index); a period's documents by date follow.
    {"TRPApproval", "RPT:TrDate"},
    // The period's date range of the site's runs leads; their entities are sorted.
    {"TCollection", "ARC1:EntityID"},
};

bool still_sorted(const std::string& procedure, const std::string& order) {
    return std::any_of(std::begin(kStillSorted), std::end(kStillSorted),
                       [&](const Sorted& s) { return procedure == s.procedure && order == s.order; });
}

// The demo's reference data (sites, routes, locations, terms) stay this small
// however many documents it makes: the planner sorts them as it finds cheapest.
constexpr long kFew = 100;

long rows_of(db::Connection& conn, const af::TableBase& table) {
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA." + table.def().sql_name());
    return n ? static_cast<long>(n->as_int()) : 0;
}

std::string joined_plan(const std::vector<std::string>& plan) {
    std::string s;
    for (const auto& l : plan) s += "\n      " + l;
    return s;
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
    // A period of the demo then holds about a thousand invoices of the table's
    // twenty thousand and more.
    options.demo_size = 20000;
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
            // Without the sort controls only the first sort choice is offered.
            if (i == 0)
                for (const auto& s : w.sorts)
                    if (w.sort || orders.empty()) orders.push_back(s.field);
            if (!spec.order.empty()) orders.push_back(spec.order);
            for (const std::string& order : orders) {
                if (still_sorted(w.procedure, order)) continue;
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
                for (bool descending : {false, true}) {
                    view.set_sort({{field, descending}});
                    const std::string sql = view.first_page_sql(10);
                    auto plan = plan_of(conn, sql);
                    // A kind the demo makes only a few of (a period's credit notes)
                    // PostgreSQL sorts for its handful of rows: there an index
                    // must give the order once sorts are turned off.
                    if (sorts(conn, plan, table.alias) && sorted_rows(plan) >= 0 &&
                        sorted_rows(plan) < kFew && !sorts(conn, plan_of(conn, sql, false), table.alias))
                        continue;
                    if (sorts(conn, plan, table.alias) && rows_of(conn, *spec.table) >= kFew)
                        unindexed.push_back(w.procedure + " list " + std::to_string(i + 1) + " by " + order +
                                            (descending ? " descending" : "") + "\n    " + sql +
                                            joined_plan(plan));
                }
            }
        }
    std::string listed;
    for (const auto& u : unindexed) listed += "\n  " + u;
    EXPECT_TRUE(unindexed.empty()) << "orders read with a sort:" << listed;
}

INSTANTIATE_TEST_SUITE_P(Engines, ListPlans, ::testing::ValuesIn(dbtest::test_engines()),
                         dbtest::engine_test_name);

}  // namespace
