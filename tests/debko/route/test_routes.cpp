// The sales routes: the number a new route takes, the warehouse that must be
// of the route's entity and site, the route a call day names that stays, and
// the list of the login's entity range that opens a route's visit list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/route.h"
#include "debko/route/route.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/report_tables.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"
#include "support/route_fixture.h"

namespace {

using route_test::column;
using route_test::row;
using route_test::value;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds to the route fixture three warehouses and a way to run the form with a given request and
// keep its response.
class Routes : public route_test::RouteTest {
  protected:
    // The base set-up comes first, since the warehouses are added on top of it. For entity A at
    // site S1 only W1 fits: W2 differs in site and W3 in entity.
    void SetUp() override {
        RouteTest::SetUp();
        add_warehouse("W1", "S1", "A", "Main store");
        add_warehouse("W2", "S2", "A", "Other site");
        add_warehouse("W3", "S1", "B", "Other entity");
    }
    // Calls the form as the list does: the route current, the request set.
    void call(headless::Ui& ui, rt::BYTE request, int route = 0) {
        // Reset before every call, so that a result left by an earlier form cannot satisfy a check
        // on this one.
        response_ = -1;
        start(ui, [this, request, route] {
            ARSALESREPROUTE.open();
            ARSALESREPROUTE.clear();
            // Route 0 means no current record, as an insert needs; any other number is fetched
            // under entity A, so routes of other entities cannot be opened through this helper.
            if (route) {
                ARR.EntityID = "A";
                ARR.RouteID = static_cast<rt::SHORT>(route);
                ARSALESREPROUTE.fetch("ARSalesRepRoute");
            }
            suite::GLOBALREQUEST() = request;
            debko::fARSalesRepRoute();
            // Taken as soon as the form returns. Until the form is closed by a button or an
            // answer, response_ stays at -1.
            response_ = suite::GLOBALRESPONSE();
            ARSALESREPROUTE.close();
        });
    }
    // Atomic because the lambda given to start() writes it while the test body, which drives the
    // form, reads it.
    std::atomic<int> response_{-1};
};

TEST_P(Routes, ANewRouteTakesTheEntitysHighestNumberPlusOne) {
    struct Step {
        const char* what;
        const char* entity;  // the login's current entity
        const char* before;  // SQL run first
        const char* number;
    };
    // The steps build on each other's rows, so their order matters. The first saves route 1; the
    // second adds 2 and 4, making the highest 4 and the new number 5, not the free 3. The third
    // deletes that 5, so 4 is the highest again and 5 comes back. The last finds no route of B and
    // starts at 1.
    const Step steps[] = {
        {"first route of the entity", "A", "", "1"},
        {"gaps are not filled", "A",
         "INSERT INTO DBA.ARSALESREPROUTE (EntityID, RouteID, Desciption, WarehouseID, "
         "SiteID) VALUES ('A', 2, 'x', 'W1', 'S1'), ('A', 4, 'x', 'W1', 'S1')",
         "5"},
        {"the highest deleted, its number again", "A",
         "DELETE FROM DBA.ARSALESREPROUTE WHERE EntityID = 'A' AND RouteID = 5", "5"},
        {"another entity's routes do not count", "B", "", "1"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Set before the form opens, since both the number and the entity text shown come from it.
        Glo::CurrentEntityID() = s.entity;
        if (*s.before) sql(s.before);
        headless::Ui ui;
        call(ui, suite::InsertRecord);
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(value(ui, "?ARR:RouteID"), s.number);
        EXPECT_TRUE(ui.control("?ARR:RouteID").disabled);
        EXPECT_EQ(ui.control("?Loc:Entity").value, std::string(s.entity) + " - Entity " + s.entity);
        EXPECT_EQ(ui.control("?ARR:SiteID").value, "S1");
        EXPECT_EQ(ui.control("?Loc:SiteDescription").value, "Site S1");
        ui.type("?ARR:Desciption", "New round");
        // The form proposes site S1 for both entities, so the warehouse must be the one at S1
        // belonging to the current entity: W1 for A, W3 for B.
        ui.type("?ARR:WarehouseID", *s.entity == 'A' ? "W1" : "W3");
        // A filled description shows that the warehouse was accepted; a refused one is cleared
        // together with its description.
        EXPECT_NE(ui.control("?Loc:WarehouseDescription").value, "");
        ui.press("?OK");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response_, suite::RequestCompleted);
        EXPECT_EQ(text("SELECT Desciption FROM DBA.ARSALESREPROUTE WHERE EntityID = ? AND RouteID = ?",
                       {s.entity, std::stoi(s.number)}),
                  "New round");
    }
}

TEST_P(Routes, ACancelledInsertLeavesNoTraceAndTheNextFormNumbersAfresh) {
    add_route("A", 3, "Route");
    {
        headless::Ui ui;
        call(ui, suite::InsertRecord);
        EXPECT_EQ(value(ui, "?ARR:RouteID"), "4");
        ui.press("?Cancel");
        EXPECT_EQ(response_, suite::RequestCancelled);
    }
    // Showing number 4 reserved nothing: after the cancel the table still holds just route 3.
    EXPECT_EQ(count("ARSALESREPROUTE"), 1);
    add_route("A", 9, "Meanwhile");
    headless::Ui ui;
    call(ui, suite::InsertRecord);
    // The number is worked out anew from the table at each opening: with 9 added meanwhile it is
    // 10, not 5 or a repeated 4.
    EXPECT_EQ(value(ui, "?ARR:RouteID"), "10");
    ui.press("?Cancel");
}

TEST_P(Routes, AWarehouseOfAnotherSiteOrEntityIsClearedAndOkStopsThere) {
    // Each refused entry fails for one reason: W2 lies at site S2, W3 belongs to entity B, and
    // NONE does not exist. An empty kept value means the form clears what was typed.
    struct Case {
        const char* typed;
        const char* kept;
        const char* description;
    } cases[] = {{"W1", "W1", "Main store"}, {"W2", "", ""}, {"W3", "", ""}, {"NONE", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        headless::Ui ui;
        call(ui, suite::InsertRecord);
        ui.type("?ARR:Desciption", "Round");
        ui.type("?ARR:WarehouseID", c.typed);
        EXPECT_EQ(ui.control("?ARR:WarehouseID").value, c.kept);
        EXPECT_EQ(ui.control("?Loc:WarehouseDescription").value, c.description);
        // The accepted warehouse ends its case here; the OK check below is about a field that has
        // been emptied.
        if (*c.kept) {
            ui.press("?Cancel");
            continue;
        }
        // With the required warehouse empty, OK saves nothing and shows no message; it only moves
        // the focus back to that field.
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.focused(), "?ARR:WarehouseID");
        ui.press("?Cancel");
    }
    EXPECT_EQ(count("ARSALESREPROUTE"), 0);
}

TEST_P(Routes, OkAsksForTheDescriptionAndACurrentEntityThatExists) {
    {
        headless::Ui ui;
        call(ui, suite::InsertRecord);
        // A valid warehouse is entered so that the missing description is the one thing left to
        // stop OK.
        ui.type("?ARR:WarehouseID", "W1");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.focused(), "?ARR:Desciption");
        ui.press("?Cancel");
    }
    Glo::CurrentEntityID() = "Q";
    // Entity Q gets a warehouse at S1 but no entity record. The warehouse check therefore passes,
    // and OK gets as far as the check of the entity itself.
    add_warehouse("WQ", "S1", "Q");
    headless::Ui ui;
    call(ui, suite::InsertRecord);
    EXPECT_EQ(ui.control("?Loc:Entity").value, "");
    ui.type("?ARR:Desciption", "Round");
    ui.type("?ARR:WarehouseID", "WQ");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Please select current EntityID");
    EXPECT_EQ(ui.message().title, "Warning");
    ui.answer(rt::Button::Ok);
    // The warning does not end the form: one window is still open and has to be cancelled.
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?Cancel");
    EXPECT_EQ(count("ARSALESREPROUTE"), 0);
}

TEST_P(Routes, ARouteACallDayNamesStaysButCanStillBeChanged) {
    add_route("A", 1, "Harbour");
    add_subroute("A", 1, "R1", "C1");
    // The call day names route 1 of entity A, which is what blocks the delete below.
    add_call_day(1, "A", 1, "S1", day(2017, 3, 1));
    {
        headless::Ui ui;
        call(ui, suite::DeleteRecord, 1);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Access Denied | RouteID allready exists in AR Sales Call Management.");
        EXPECT_EQ(ui.message().title, "Warning");
        ui.answer(rt::Button::Ok);
        // The refusal comes in place of the delete question: once it is answered the procedure is
        // over, with the request cancelled and the visit list untouched.
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response_, suite::RequestCancelled);
    }
    EXPECT_EQ(count("ARSALESREPROUTE"), 1);
    EXPECT_EQ(count("ARSALESSUBROUTE"), 1);
    headless::Ui ui;
    call(ui, suite::ChangeRecord, 1);
    // On a change the site can be altered neither by typing nor through its picker, while the
    // description stays open to editing.
    EXPECT_TRUE(ui.control("?ARR:SiteID").disabled);
    EXPECT_TRUE(ui.control("?LookupSite").disabled);
    ui.type("?ARR:Desciption", "Harbour and quay");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(text("SELECT Desciption FROM DBA.ARSALESREPROUTE WHERE RouteID = 1"), "Harbour and quay");
}

TEST_P(Routes, ADeletedRouteTakesItsVisitListWithIt) {
    add_route("A", 1, "Harbour");
    // Route 1 of B shares its number with the route being deleted. Its call day must not block the
    // delete and its visit must survive, which holds only if entity and number are both compared.
    add_route("B", 1, "Other entity", "S1", "W3");
    add_subroute("A", 1, "R1", "C1");
    add_subroute("B", 1, "R1", "C1");
    add_call_day(1, "B", 1, "S1", day(2017, 3, 1));
    headless::Ui ui;
    call(ui, suite::DeleteRecord, 1);
    ASSERT_TRUE(ui.has_message());
    // With no call day in the way the form asks for confirmation, and Yes carries out the delete.
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT EntityID, RouteID FROM DBA.ARSALESREPROUTE"), ElementsAre("B/1"));
    EXPECT_THAT(rows("SELECT EntityID, RouteID FROM DBA.ARSALESSUBROUTE"), ElementsAre("B/1"));
}

// A failed test of the numbering or of the call days is no permission.
TEST_P(Routes, FailedStatementsKeepTheInsertFormShutAndTheRoute) {
    add_route("A", 1, "Harbour");
    // Renaming the column makes the statement that looks for call days fail, although no call day
    // exists.
    sql("ALTER TABLE DBA.ARSALESREPCALLHDR RENAME COLUMN RouteID TO RouteID_Gone");
    {
        headless::Ui ui;
        call(ui, suite::DeleteRecord, 1);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().title, "File Error");
        ui.answer(rt::Button::Ok);
        // Two messages follow one another: first the database error, then the same refusal as for
        // a route in use. A check that could not be made counts as a route that must stay.
        ASSERT_TRUE(ui.has_message());
        EXPECT_THAT(ui.message().text, HasSubstr("RouteID allready exists"));
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(response_, suite::RequestCancelled);
    }
    EXPECT_EQ(count("ARSALESREPROUTE"), 1);
    // Done only after the delete part, which still needs RouteID to fetch its route. From here on
    // the search for the highest number fails, and the insert form ends with an error instead of
    // proposing a number.
    sql("ALTER TABLE DBA.ARSALESREPROUTE RENAME COLUMN RouteID TO RouteID_Gone");
    headless::Ui ui;
    call(ui, suite::InsertRecord);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_FALSE(ui.message().text.empty());
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCancelled);
}

TEST_P(Routes, PastTheLastRouteNumberTheInsertFormRefusesToOpen) {
    // 32767 is the largest signed 16-bit value, so the highest number plus one, 32768, would not
    // fit. The form refuses rather than wrapping round or looking for a gap.
    add_route("A", 32767, "Last");
    headless::Ui ui;
    call(ui, suite::InsertRecord);
    ASSERT_TRUE(ui.has_message());
    EXPECT_THAT(ui.message().text, HasSubstr("32767"));
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCancelled);
    EXPECT_EQ(count("ARSALESREPROUTE"), 1);
}

// Both forms take route 1 when they open; the key refuses the second save.
TEST_P(Routes, OfTwoInsertsGivenOneNumberTheSecondIsRefusedAndTheFirstKept) {
    headless::Ui first, second;
    // Each form gets a result of its own, because call() writes to the one response_ and two open
    // forms would overwrite each other there.
    std::atomic<int> r1{-1}, r2{-1};
    auto open = [](headless::Ui& ui, std::atomic<int>& r) {
        start(ui, [&r] {
            ARSALESREPROUTE.open();
            ARSALESREPROUTE.clear();
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fARSalesRepRoute();
            r = suite::GLOBALRESPONSE();
            ARSALESREPROUTE.close();
        });
    };
    open(first, r1);
    // The second form must open before the first is saved. Both then read an empty table and
    // arrive at 1; opened later, it would get 2 and no clash would arise.
    open(second, r2);
    EXPECT_EQ(value(first, "?ARR:RouteID"), "1");
    EXPECT_EQ(value(second, "?ARR:RouteID"), "1");
    for (auto* ui : {&first, &second}) ui->type("?ARR:WarehouseID", "W1");
    first.type("?ARR:Desciption", "First");
    second.type("?ARR:Desciption", "Second");
    first.press("?OK");
    EXPECT_EQ(r1, suite::RequestCompleted);
    second.press("?OK");
    ASSERT_TRUE(second.has_message());
    EXPECT_EQ(second.message().title, "File Error");
    EXPECT_THAT(second.message().text, HasSubstr("already exists"));
    second.answer(rt::Button::Ok);
    // The refused save leaves the second form open, so its user loses nothing typed until Cancel.
    EXPECT_EQ(second.window_count(), 1);
    second.press("?Cancel");
    EXPECT_THAT(rows("SELECT RouteID, Desciption FROM DBA.ARSALESREPROUTE"), ElementsAre("1/First"));
}

TEST_P(Routes, TheListShowsTheEntityRangesRoutesOfEverySiteAndOpensTheVisits) {
    add_route("A", 1, "Harbour");
    // The routes are spread over sites S1, S2 and S3 to show that the list does not filter by
    // site. Only Z is left out, for lying outside the entity range.
    add_route("A", 2, "Hillside", "S3", "W2");
    add_route("C", 1, "Third entity", "S2", "");
    add_route("Z", 1, "Out of range", "S1", "");
    add_subroute("A", 2, "R1", "C1");
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepRoute(); });
    EXPECT_EQ(ui.caption(), "AR Sales Rep Route");
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("A", "A", "C"));
    EXPECT_EQ(row(ui, "?LIST", 0), (std::vector<std::string>{"A", "S1", "1", "Harbour", "W1", "Main store"}));
    EXPECT_TRUE(ui.control("?SELECT").hidden);
    // pick_row counts from 1, while row() above counts from 0, so this is the second route,
    // Hillside.
    ui.pick_row("?LIST", 2);
    ui.press("?SubRoute");
    EXPECT_EQ(ui.caption(), "AR Sales Rep Sub Route");
    EXPECT_EQ(ui.control("?Loc:RouteText").value, "2 - Hillside");
    EXPECT_EQ(ui.control("?Loc:EntityText").value, "A - Entity A");
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("R1"));
    // Leaving the visit list returns to the route list beneath it, which needs an exit of its own.
    ui.press("?EXIT");
    EXPECT_EQ(ui.caption(), "AR Sales Rep Route");
    ui.press("?EXIT");
}

TEST_P(Routes, PrintShowsTheRoutesOfEachEntity) {
    suite::fill_report_demo(conn());
    // Declared before the Ui, so it is destroyed after it; the folder has to last until the PDF
    // has been read.
    reporttest::TempDir documents;
    suite::set_reports_folder(reporttest::shipped_reports());
    suite::set_documents_folder(documents.path());
    add_route("A", 1, "Harbour");
    add_route("A", 2, "Hillside");
    add_route("B", 1, "Bayview", "S1", "W3");
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepRoute(); });
    ui.press("?Print");
    // The streamed text is evaluated only when the expectation fails, that is when there is a
    // message to read.
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.documents().size(), 1u);
    EXPECT_EQ(ui.documents()[0].title, "Master AR Sales Rep Route");
    EXPECT_EQ(ui.documents()[0].report, "1510088.report");
    std::string pdf = reporttest::pdf_text(ui.documents()[0].path);
    EXPECT_THAT(pdf, HasSubstr("Hillside"));
    // Totals are kept per entity and overall: two routes of A and one of B make three.
    EXPECT_THAT(pdf, HasSubstr("Routes of A: 2"));
    EXPECT_THAT(pdf, HasSubstr("All routes: 3"));
    ui.press("?EXIT");
}

TEST_P(Routes, TheListsRightsTakeItsButtons) {
    add_route("A", 1, "Harbour");
    // Rights are withdrawn before the list opens. The effect differs by button: Insert stays
    // visible but disabled, while Print and SubRoute disappear. Change keeps its right and serves
    // as the comparison.
    for (const char* item : {"Insert", "Print", "SubRoute"}) withdraw("TARSalesRepRoute", item);
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepRoute(); });
    EXPECT_TRUE(ui.control("?INSERT").disabled);
    EXPECT_FALSE(ui.control("?CHANGE").disabled);
    EXPECT_TRUE(ui.control("?Print").hidden);
    EXPECT_TRUE(ui.control("?SubRoute").hidden);
    ui.press("?EXIT");
}

DEBKO_INSTANTIATE_ENGINES(Routes);

}  // namespace
