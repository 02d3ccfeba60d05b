// The visit list of a route: a new visit primed from its route, the pair of
// representative and customer once per route, a representative that is not
// blocked, a customer the representative serves and the login may use under
// the three settings, the history of a representative on a route, and the
// picker of a route's representatives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/route.h"
#include "debko/dict/salesorg.h"
#include "debko/route/route.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/route_fixture.h"

namespace {

using route_test::cells;
using route_test::value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Entity A's route 1 and representatives of different standing are ready before each test. The
// tests go in through the visit form, by way of call(), or start the list or the picker directly.
// response_ stays at -1 until the form returns.
class SubRoutes : public route_test::RouteTest {
  protected:
    void SetUp() override {
        RouteTest::SetUp();
        add_director("D1", "North");
        add_country_mgr("CM1", "Country", "D1");
        add_mgr("M1", "Mgr", "CM1");
        add_spv("S1", "Spv", "M1");
        // RB has a detail row that is blocked, while RN, added below, has no detail row at all.
        // The two are refused for different reasons but with the same message.
        for (auto [rep, blocked] : {std::pair{"R1", 0}, std::pair{"R2", 0}, std::pair{"RB", 1}}) {
            add_rep(rep, std::string("Rep ") + rep, "S1");
            add_detail(rep, blocked);
        }
        add_rep("RN", "No detail", "S1");
        add_route("A", 1, "Harbour", "S2");
        // C1 belongs to R1 and C2 to R2, which decides who may visit them while the setting for
        // additional representatives is off.
        add_customer("C1", "R1");
        add_customer("C2", "R2");
    }
    // Calls the form as the list does: the route current, the row current on change.
    void call(headless::Ui& ui, rt::BYTE request, const char* rep = "", const char* customer = "") {
        response_ = -1;
        start(ui, [this, request, rep, customer] {
            // The form takes entity, route number and site from the current route row, so the
            // route is fetched before the call. A visit row is fetched only when a representative
            // is given; otherwise the cleared buffer goes in.
            ARSALESREPROUTE.open();
            ARR.EntityID = "A";
            ARR.RouteID = 1;
            ARSALESREPROUTE.fetch("ARSalesRepRoute");
            ARSALESSUBROUTE.open();
            ARSALESSUBROUTE.clear();
            if (*rep) {
                ARRS.EntityID = "A";
                ARRS.RouteID = 1;
                ARRS.SalesRepID = rep;
                ARRS.CustomerID = customer;
                ARSALESSUBROUTE.fetch("ARSalesSubRoute");
            }
            suite::GLOBALREQUEST() = request;
            debko::fARSalesRepSubRoute();
            response_ = suite::GLOBALRESPONSE();
            ARSALESSUBROUTE.close();
            ARSALESREPROUTE.close();
        });
    }
    std::atomic<int> response_{-1};
};

TEST_P(SubRoutes, ANewVisitTakesItsRoutesEntityNumberAndSite) {
    headless::Ui ui;
    call(ui, suite::InsertRecord);
    EXPECT_EQ(ui.control("?Loc:Entity").value, "A - Entity A");
    EXPECT_EQ(value(ui, "?ARRS:RouteID"), "1");
    EXPECT_EQ(value(ui, "?ARRS:SqNo"), "0");
    ui.type("?ARRS:SalesRepID", "R1");
    EXPECT_EQ(ui.control("?Loc:RepName").value, "Rep R1");
    ui.type("?ARRS:CustomerID", "C1");
    EXPECT_EQ(ui.control("?Loc:CustomerName").value, "Customer C1");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    // The site S2 was never typed: it comes from the route row. The visit order is saved as the 0
    // it started with.
    EXPECT_THAT(
        rows("SELECT EntityID, RouteID, SalesRepID, CustomerID, SqNo, SiteID FROM DBA.ARSALESSUBROUTE"),
        ElementsAre("A/1/R1/C1/0/S2"));
}

TEST_P(SubRoutes, APairIsRefusedOnInsertAndOnAChangeOntoAnotherRowButNotForAKeptPair) {
    add_customer("C3", "R1");
    add_subroute("A", 1, "R1", "C1", 1, "S2");
    add_subroute("A", 1, "R1", "C3", 2, "S2");
    add_subroute("B", 1, "R1", "C3", 1, "S2");  // another entity's route 1
    const std::string combination =
        "Combination of Sales Rep ID and Customer ID for this Sales Route already exists.";
    {
        SCOPED_TRACE("insert of a pair the route has");
        headless::Ui ui;
        call(ui, suite::InsertRecord);
        ui.type("?ARRS:SalesRepID", "R1");
        ui.type("?ARRS:CustomerID", "C1");
        // Unlike the sales call form, which checks the pair while typing, this form checks it at
        // OK and then stays open with the cursor on the representative.
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, combination);
        EXPECT_EQ(ui.message().title, "Error");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.focused(), "?ARRS:SalesRepID");
        ui.press("?Cancel");
    }
    {
        SCOPED_TRACE("a change onto another row's pair");
        headless::Ui ui;
        // The row opened is R1/C3, and typing C1 turns it into R1/C1, which is the first row's
        // pair. The check therefore has to run on a change as well as on an insert.
        call(ui, suite::ChangeRecord, "R1", "C3");
        ui.type("?ARRS:CustomerID", "C1");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, combination);
        ui.answer(rt::Button::Ok);
        ui.press("?Cancel");
    }
    {
        SCOPED_TRACE("a change that keeps its pair");
        headless::Ui ui;
        // The pair R1/C3 is in the table, but as this same row, so a plain test for existence
        // would refuse a save that must pass.
        call(ui, suite::ChangeRecord, "R1", "C3");
        ui.type("?ARRS:SqNo", "1");  // a repeated visit order is allowed
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(response_, suite::RequestCompleted);
    }
    // Both rows end with visit order 1: C1 kept its 1 and C3 went from 2 to 1. The insert and the
    // change refused above left no trace.
    EXPECT_THAT(
        rows("SELECT SalesRepID, CustomerID, SqNo FROM DBA.ARSALESSUBROUTE WHERE EntityID = 'A' ORDER BY "
             "CustomerID"),
        ElementsAre("R1/C1/1", "R1/C3/1"));
}

TEST_P(SubRoutes, ARepresentativeBlockedOrWithoutDetailIsRefusedAndEmptied) {
    struct Case {
        const char* rep;
        // NOBODY has no representative row and is emptied without a message; the warning is for a
        // representative that exists but may not be used.
        bool warned;
    } cases[] = {{"RB", true}, {"RN", true}, {"NOBODY", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rep);
        headless::Ui ui;
        call(ui, suite::InsertRecord);
        ui.type("?ARRS:SalesRepID", c.rep);
        EXPECT_EQ(ui.has_message(), c.warned);
        if (c.warned) {
            EXPECT_EQ(ui.message().text, "Sales Rep can not be chosen, because in blocked");
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
        }
        EXPECT_EQ(ui.control("?ARRS:SalesRepID").value, "");
        EXPECT_EQ(ui.control("?Loc:RepName").value, "");
        EXPECT_EQ(ui.focused(), "?ARRS:SalesRepID");
        ui.press("?Cancel");
    }
}

TEST_P(SubRoutes, AnotherRepresentativeEmptiesTheCustomer) {
    sql("INSERT INTO DBA.ARCUSTSALESREP (SalesRepID, CustID) VALUES ('R1', 'C2'), ('R2', 'C2')");
    // With this setting at 1 the ARCUSTSALESREP rows decide, so C2 is open to R1 although its own
    // representative is R2.
    config("AR_UseMultiSalesRepCust", "1");
    headless::Ui ui;
    call(ui, suite::InsertRecord);
    ui.type("?ARRS:SalesRepID", "R1");
    ui.type("?ARRS:CustomerID", "C2");
    EXPECT_EQ(ui.control("?ARRS:CustomerID").value, "C2");
    // R2 serves C2 too; the customer goes all the same.
    ui.type("?ARRS:SalesRepID", "R2");
    EXPECT_EQ(ui.control("?ARRS:CustomerID").value, "");
    EXPECT_EQ(ui.control("?Loc:CustomerName").value, "");
    // The emptied customer has to be filled again: OK does not save the visit but puts the cursor
    // on the missing field.
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?ARRS:CustomerID");
    ui.press("?Cancel");
}

TEST_P(SubRoutes, TheCustomerMustBeUsableAndServedByTheRepresentativeUnderTheSettings) {
    add_customer("C3", "R2");
    add_customer("C4", "R1", 1, 1);        // blocked for sales
    add_customer("C5", "R1", 200);         // outside the customer-group range
    add_customer("C6", "R1", 1, 0, "G2");  // its GL group serves only entity C, not the login's
    add_customer("C7", "R1", 1, 0, "G1");  // its GL group serves entity A
    // R1 is tied to C2 only through this row and to C3 only through the payment-term row below, so
    // these two customers show which table the form went by.
    sql("INSERT INTO DBA.ARCUSTSALESREP (SalesRepID, CustID) VALUES ('R1', 'C2')");
    sql("INSERT INTO DBA.ARCUSTTOPID (TOP_ID, CustID, SalesRepID, CreditLimit) VALUES ('T30', 'C3', 'R1', "
        "0)");
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Home'), ('G2', 'Abroad')");
    sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID) VALUES ('G1', 'A'), ('G2', 'C')");
    struct Case {
        const char *multi, *by_term, *limited, *customer;
        bool kept;
    };
    // The sources replace one another and do not add up. With 1 and 0, C1 is refused although R1
    // is its own representative, because it has no ARCUSTSALESREP row. With 1 and 1, C2 is refused
    // although it has such a row, because it has no payment-term row. With 2 and 1 the additional
    // representatives decide again, so the term rows count only when the first setting is exactly
    // 1.
    const Case cases[] = {
        // Only the customer's own representative counts.
        {"0", "0", "0", "C1", true},
        {"0", "0", "0", "C2", false},
        {"0", "1", "0", "C1", true},  // the term switch is read only with the first at 1
        {"0", "1", "0", "C3", false},
        // The additional representatives decide.
        {"1", "0", "0", "C2", true},
        {"1", "0", "0", "C1", false},
        {"1", "0", "0", "C3", false},
        {"2", "1", "0", "C2", true},
        // The payment-term rows decide.
        {"1", "1", "0", "C3", true},
        {"1", "1", "0", "C2", false},
        // Blocked or out of range, whatever the settings.
        {"0", "0", "0", "C4", false},
        {"0", "0", "0", "C5", false},
        {"0", "0", "0", "NONE", false},
        // The GL group must serve an entity of the login (the login goes without its padding).
        {"0", "0", "1", "C6", false},
        {"0", "0", "1", "C7", true},
        {"0", "0", "0", "C6", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.multi) + c.by_term + c.limited + " " + c.customer);
        // All three settings are written in every case, before the form opens, so nothing carries
        // over from the case before.
        config("AR_UseMultiSalesRepCust", c.multi);
        config("AR_UseSalesRepCustTOP", c.by_term);
        config("RVQ_Customer_UserLimited", c.limited);
        headless::Ui ui;
        call(ui, suite::InsertRecord);
        ui.type("?ARRS:SalesRepID", "R1");
        ui.type("?ARRS:CustomerID", c.customer);
        EXPECT_FALSE(ui.has_message());
        // A refusal is silent. The field ends up empty because no customer had been accepted
        // earlier in this form; the next test covers the case where one had.
        EXPECT_EQ(ui.control("?ARRS:CustomerID").value, c.kept ? c.customer : "");
        if (!c.kept) EXPECT_EQ(ui.focused(), "?ARRS:CustomerID");
        ui.press("?Cancel");
    }
}

TEST_P(SubRoutes, ARefusedCustomerGivesWayToTheLastAccepted) {
    headless::Ui ui;
    call(ui, suite::InsertRecord);
    ui.type("?ARRS:SalesRepID", "R1");
    ui.type("?ARRS:CustomerID", "C1");
    // C2 belongs to R2 and is refused. The field goes back to C1 and not to empty, because C1 was
    // accepted before it under the same representative, and OK then saves C1.
    ui.type("?ARRS:CustomerID", "C2");
    EXPECT_EQ(ui.control("?ARRS:CustomerID").value, "C1");
    EXPECT_EQ(ui.control("?Loc:CustomerName").value, "Customer C1");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT CustomerID FROM DBA.ARSALESSUBROUTE"), ElementsAre("C1"));
}

TEST_P(SubRoutes, TheListShowsItsRoutesVisitsAndTheHistoryOfTheRepresentativeThere) {
    add_route("B", 1, "Other entity");
    // The visit orders run against the names, 2 for R1 and 1 for R2, so the expected R1, R2 shows
    // that the list is not sorted by visit order.
    add_subroute("A", 1, "R1", "C1", 2, "S2");
    add_subroute("A", 1, "R2", "C2", 1, "S2");
    add_subroute("B", 1, "R1", "C2", 1, "S1");
    int no = 0;
    // Event 1 fits the highlighted R1 visit. Event 2 differs from it in the site, 3 in the
    // representative, 4 in the route and 5 in the entity. The history keeps 2 and leaves out 3, 4
    // and 5, so the site is no part of its filter.
    for (auto [entity, route, rep, site, text] :
         {std::tuple{"A", 1, "R1", "S2", "R1 joined"}, std::tuple{"A", 1, "R1", "S3", "R1 on another site"},
          std::tuple{"A", 1, "R2", "S2", "R2 joined"}, std::tuple{"A", 2, "R1", "S2", "R1 on route 2"},
          std::tuple{"B", 1, "R1", "S1", "R1 in entity B"}})
        sql("INSERT INTO DBA.ARSALESSUBROUTEHIST (No_, EntityID, RouteID, SalesRepID, SiteID, EventStr) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {++no, entity, route, rep, site, text});
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepSubRoute("A", 1); });
    EXPECT_EQ(ui.caption(), "AR Sales Rep Sub Route");
    EXPECT_EQ(ui.control("?Loc:RouteText").value, "1 - Harbour");
    EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("R1", "R2"));
    EXPECT_EQ(route_test::row(ui, "?LIST", 0),
              (std::vector<std::string>{"R1", "Rep R1", "2", "C1", "Customer C1"}));
    ui.press("?History");
    EXPECT_EQ(ui.caption(), "History AR Sales Rep Sub Route");
    EXPECT_EQ(ui.control("?Loc:EntityText").value, "A - Entity A");
    EXPECT_EQ(ui.control("?Loc:RouteText").value, "1 - Harbour");
    EXPECT_THAT(cells(ui, "?LIST", 2), ElementsAre("R1 joined", "R1 on another site"));
    EXPECT_TRUE(ui.control("?INSERT").hidden);
    EXPECT_TRUE(ui.control("?INSERT").disabled);
    ui.press("?EXIT");
    // The history follows the highlighted row, which was the first one, R1, until this pick.
    // pick_row counts rows from 1, while the row helper used above counts from 0.
    ui.pick_row("?LIST", 2);
    ui.press("?History");
    EXPECT_THAT(cells(ui, "?LIST", 2), ElementsAre("R2 joined"));
    ui.press("?EXIT");
    // A new visit from the list is primed from the list's route.
    ui.press("?INSERT");
    EXPECT_EQ(value(ui, "?ARRS:RouteID"), "1");
    EXPECT_EQ(ui.control("?Loc:Entity").value, "A - Entity A");
    ui.press("?Cancel");
    ui.press("?EXIT");
}

TEST_P(SubRoutes, TheRoutesPickerOffersEachWorkingRepresentativeOnce) {
    add_rep("R3", "Rep R3", "S1");
    add_detail("R3", 0);
    add_customer("C3", "R1");
    // R1 has three visits on this route, so a picker that listed visit rows without folding them
    // would offer it three times.
    for (const char* customer : {"C1", "C2", "C3"}) add_subroute("A", 1, "R1", customer);
    add_subroute("A", 1, "RB", "C1");  // blocked
    add_subroute("A", 1, "RN", "C1");  // no detail row
    add_subroute("B", 1, "R3", "C1");  // the same route number of another entity
    add_subroute("A", 2, "R2", "C1");  // another route
    struct Case {
        int route;
        std::vector<std::string> reps;
    } cases[] = {{1, {"R1"}}, {2, {"R2"}}, {3, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // The lambda writes to these two by reference, so they are declared before ui and are
        // destroyed after it.
        std::atomic<int> response{-1};
        std::string picked;
        headless::Ui ui;
        start(ui, [&, route = c.route] {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::SelectARSalesRepRoute("A", route);
            response = suite::GLOBALRESPONSE();
            // The picker hands its choice back in the ARS5 buffer, which is read here once it has
            // returned.
            picked = ARS5.SalesRepID.str();
        });
        EXPECT_EQ(ui.caption(), "Sales Rep by Route");
        EXPECT_EQ(cells(ui, "?LIST", 0), c.reps);
        // Route 3 has no visits, so there is nothing to select, and leaving the picker must count
        // as cancelled.
        if (c.reps.empty()) {
            ui.press("?EXIT");
            EXPECT_EQ(response, suite::RequestCancelled);
            continue;
        }
        ui.press("?SELECT");
        EXPECT_EQ(response, suite::RequestCompleted);
        EXPECT_EQ(picked, c.reps.front());
    }
}

TEST_P(SubRoutes, TheListsRightsTakeItsButtonsOrKeepItClosed) {
    withdraw("TARSalesRepSubRoute", "Delete");
    {
        headless::Ui ui;
        start(ui, [] { debko::TARSalesRepSubRoute("A", 1); });
        EXPECT_TRUE(ui.control("?DELETE").disabled);
        EXPECT_FALSE(ui.control("?History").disabled);
        ui.press("?EXIT");
    }
    // Without Access the list does not open: answering the message ends the call. Delete is still
    // withdrawn at this point, which makes no difference here.
    withdraw("TARSalesRepSubRoute", "Access");
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepSubRoute("A", 1); });
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
}

DEBKO_INSTANTIATE_ENGINES(SubRoutes);

}  // namespace
