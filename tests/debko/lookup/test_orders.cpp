// The sales-order pickers of an invoice's order number: the shipped orders of
// the invoice's entity dated up to the invoice date, with or without a project
// as the invoice type asks, of the current site when orders are limited to it;
// the outstanding orders with their net amount; the chooser between the two
// shipped-order pickers. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// Seeds eight sales orders and opens the order pickers over them as an invoice would. A case puts
// the invoice's entity and date in the RPT buffer, sets the site limit where it matters, opens a
// picker through PickerCaller and reads the listed numbers from column 0. A new seeded order must
// be checked against the expected list of every picker below, because they all read the same rows.
class OrderPickers : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName) VALUES ('C1', 'Bill Co'), ('C2', 'Sell Co')");
        struct Order {
            int sys;
            const char* site;
            const char* entity;
            const char* no;
            const char* date;
            const char* project;  // SQL text
            bool shipped;
        };
        // O1 is the plain match, and each later order tests one condition against entity A, site
        // HQ and the invoice date 2024-03-15. O2 falls on the last day allowed, O3 a day too late.
        // O4 is at another site, O5 has a project, O6 is of another entity, O7 is not fully
        // shipped, and O'8 puts a quote in both entity and number.
        const Order orders[] = {
            {1, "HQ", "A", "O1", "2024-03-10", "NULL", true},
            {2, "HQ", "A", "O2", "2024-03-15", "''", true},
            {3, "HQ", "A", "O3", "2024-03-16", "NULL", true},
            {4, "N", "A", "O4", "2024-03-01", "NULL", true},
            {5, "HQ", "A", "O5", "2024-03-01", "'PRJ1'", true},
            {6, "HQ", "B", "O6", "2024-03-01", "NULL", true},
            {7, "HQ", "A", "O7", "2024-03-01", "NULL", false},
            {8, "HQ", "O'K", "O'8", "2024-03-02", "NULL", true},
        };
        for (const auto& o : orders) {
            // The project goes in as SQL text because a row needs either NULL or a quoted literal.
            // The other values are bound, so O'K and O'8 need no doubled quote here, while a
            // project with a quote would have to bring its own escaping.
            sql(std::string(
                    "INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, EntityID, TrNo, TrDate, TrType, TransCode, "
                    "TrManualRef, CustID, CustSellTo, CustBillTo, TOP_ID, CurrencyID, ProjectID, Approved, "
                    "Void_, Closed_) VALUES (?, ?, ?, ?, ?, 'SO', 52, ?, 'C1', 'C2', 'C1', 'NET30', "
                    "'USD', ") +
                    o.project + ", 1, 0, 0)",
                {o.site, o.sys, o.entity, o.no, day(o.date), std::string("ref ") + o.no});
            // One detail line per header, matched on site and Sys. A shipped order has 10 of 10
            // shipped and O7 only 4 of 10, which is what parts the shipped pickers from the
            // outstanding one.
            sql("INSERT INTO DBA.PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Qty, QtyShipped, "
                "NetAmt) "
                "VALUES (?, ?, 1, 52, 'S1', 10, ?, 125.5)",
                {o.site, o.sys, o.shipped ? 10 : 4});
        }
        std::string t =
            "INSERT INTO DBA.RPTRTYPE (TrType, Description, TransCode, UseProject, UseOrder) "
            "VALUES (?, '', 3, ?, 1)";
        // Two invoice types that differ only in UseProject. The chooser test also uses a type
        // GONE, which must stay without a row here.
        sql(t, {"PRJ", 1});
        sql(t, {"STD", 0});
        // O4 is at site N, so it drops out once orders are limited to this site.
        Glo::CurrentSiteID() = "HQ";
    }
    // Static, so that lambdas without a capture can call it as the step that prepares the buffers.
    static void invoice(const char* entity, const char* date) {
        RPT.EntityID = entity;
        RPT.TrDate = day(date).as_date();
    }
};

TEST_P(OrderPickers, ShippedOrdersOfTheInvoiceUpToItsDate) {
    struct Case {
        const char* name;
        const char* entity;
        int site_limited;
        std::function<void()> picker;
        std::vector<std::string> orders;
    };
    // The first two cases differ only in the site limit, which removes O4. The outstanding case
    // asks for entity B with the limit on and still gets O7, an order of entity A, which shows
    // that the invoice's entity plays no part there.
    const Case cases[] = {
        {"without a project (null or empty), every site",
         "A",
         0,
         [] { debko::Select_SOBatchShip(); },
         {"O1", "O2", "O4"}},
        {"limited to the current site", "A", 1, [] { debko::Select_SOBatchShip(); }, {"O1", "O2"}},
        {"with a project", "A", 0, [] { debko::Select_SOBatchShipProject(); }, {"O5"}},
        {"with a project, site limited", "A", 1, [] { debko::Select_SOBatchShipProject(); }, {"O5"}},
        {"an entity with a quote", "O'K", 0, [] { debko::Select_SOBatchShip(); }, {"O'8"}},
        {"outstanding: no entity, date or site condition",
         "B",
         1,
         [] { debko::Select_SOBatchOutStanding(); },
         {"O7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A global that outlives the case, so each case sets it before its picker opens.
        Glo::ARSiteIDLimited() = static_cast<rt::BYTE>(c.site_limited);
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui, [&] { invoice(c.entity, "2024-03-15"); }, c.picker);
        EXPECT_EQ(ui.caption(), "Select Order No");
        EXPECT_EQ(column(ui, 0), c.orders);
        ui.press("?EXIT");
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    // The last case leaves the limit on, and the reset keeps it from reaching whatever runs next.
    Glo::ARSiteIDLimited() = 0;
}

TEST_P(OrderPickers, TheChooserFollowsTheTypesProjectBox) {
    struct Case {
        const char* type;
        std::vector<std::string> orders;
        size_t columns;
    };
    // The lists alone would tell the two pickers apart, and the column count confirms it: 7 with a
    // project, 6 without. A type that has no stored row falls back to the picker without a
    // project.
    for (const Case& c :
         {Case{"PRJ", {"O5"}, 7}, Case{"STD", {"O1", "O2", "O4"}, 6}, Case{"GONE", {"O1", "O2", "O4"}, 6}}) {
        SCOPED_TRACE(c.type);
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui,
            [&] {
                invoice("A", "2024-03-15");
                RPT1.TrType = c.type;
                // The buffer says "no project" for all three types, so the O5 listed for PRJ can
                // only come from the stored type row.
                RPT1.UseProject = 0;
            },
            [] { debko::SELECTARPROJECT(); });
        EXPECT_EQ(column(ui, 0), c.orders);
        EXPECT_EQ(ui.control("?LIST").columns.size(), c.columns);
        ui.press("?EXIT");
    }
}

TEST_P(OrderPickers, APickLeavesTheOrderNumberAndShowsItsCustomers) {
    std::string number;
    PickerCaller call;
    headless::Ui ui;
    // The last callback copies the number out of the vSO3 buffer, so that it can be checked once
    // the picker has finished.
    call.open(
        ui, [] { invoice("A", "2024-03-15"); }, [] { debko::Select_SOBatchShip(); },
        [&] { number = vSO3.TRNo.trimmed(); });
    // rows() counts from 0 and double_click() from 1, so index 1 here and row 2 below are the same
    // order, O2. The names come from two customer fields of the header: bill-to C1 gives Bill Co
    // and sell-to C2 gives Sell Co.
    EXPECT_EQ(ui.rows("?LIST")[1],
              (std::vector<std::string>{"O2", "ref O2", "Bill Co", "Sell Co", "NET30", "USD"}));
    ui.double_click("?LIST", 2);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(number, "O2");
}

TEST_P(OrderPickers, TheOutstandingOrdersShowTheirNetAmount) {
    PickerCaller call;
    headless::Ui ui;
    // No buffers are prepared, since this picker needs nothing from the invoice. O7 is the single
    // row, and its 125.5 is shown with two decimals.
    call.open(ui, nullptr, [] { debko::Select_SOBatchOutStanding(); });
    EXPECT_THAT(column(ui, 5), ElementsAre("125.50"));
    ui.press("?EXIT");
}

// TEST_P cases run only through an instantiation of their suite, and this one supplies the engines
// as the parameter.
DEBKO_INSTANTIATE_ENGINES(OrderPickers);

}  // namespace
