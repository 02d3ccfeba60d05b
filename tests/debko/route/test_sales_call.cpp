// The sales call form: the visit order from the route's visit list or after
// the route's and the day's highest, a pair once per call day (a kept pair
// passes), reasons by the visit's status, the extra fields the setup names
// and flags, and a closed calendar day of the call day's own site locking them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/route.h"
#include "debko/dict/route_calls.h"
#include "debko/route/route.h"
#include "suite/request.h"
#include "support/call_fixture.h"
#include "support/db_fixture.h"

namespace {

using ::testing::ElementsAre;

// The form runs inside the lambda handed to start, while the test body works its controls through
// Ui. The two meet in response_, which holds -1 until the form has returned.
class SalesCall : public call_test::CallTest {
  protected:
    void SetUp() override {
        CallTest::SetUp();
        d_ = day(2017, 4, 3);
        add_call_day(7, "A", 1, "S2", d_);
        add_customer("C4", "R1");
    }
    // With a representative and customer given, the kept visit is fetched first and is the current
    // row when the form is called; without them the row buffer stays cleared, as for an insert.
    // The lambda keeps bare pointers, so the strings must outlive the form; the tests pass
    // literals.
    void open(headless::Ui& ui, rt::BYTE request, const char* rep = "", const char* cust = "") {
        response_ = -1;
        start(ui, [this, request, rep, cust] {
            ARSALESREPCALLHDR.open();
            ARSALESREPCALLDTL.open();
            ARCH.Sys = 7;
            ARSALESREPCALLHDR.fetch("ARSalesRepCallHdr");
            ARSALESREPCALLDTL.clear();
            if (*rep) {
                ARCD.Sys = 7;
                ARCD.SalesRepID = rep;
                ARCD.CustomerID = cust;
                ARSALESREPCALLDTL.fetch("ARSalesRepCallDtl");
            }
            // The request travels in a global, so it is set just before the call, and the answer
            // is read back straight after it, before the tables are closed.
            suite::GLOBALREQUEST() = request;
            debko::fupdatearsalesrepcall(d_, request, rep, cust);
            response_ = suite::GLOBALRESPONSE();
            ARSALESREPCALLDTL.close();
            ARSALESREPCALLHDR.close();
        });
    }
    rt::LONG d_ = 0;
    std::atomic<int> response_{-1};
};

TEST_P(SalesCall, TheVisitOrderComesFromTheRouteElseAfterTheHighest) {
    add_visit(7, "R1", "C1", d_, 9);  // the day's highest so far
    struct Case {
        const char* cust;
        const char* sq;
    } cases[] = {{"C2", "1"},    // on the route's visit list
                 {"C4", "10"}};  // not on it: after the day's 9 (the route's highest is 3)
    // The cases share one database, so C2's saved visit is already there when C4 is typed. Its
    // number 1 leaves the day's highest at 9, and C4 gets 9 + 1 = 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cust);
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        ui.type("?ARCD:SalesRepID", "R1");
        EXPECT_EQ(ui.control("?Loc:RepName").value, "Rep R1");
        ui.type("?ARCD:CustomerID", c.cust);
        EXPECT_FALSE(ui.has_message());
        ui.press("?OK");
        EXPECT_EQ(response_, suite::RequestCompleted);
    }
    EXPECT_THAT(
        rows("SELECT CustomerID, SqNo, CallStatus, CreateSO_, ReasonID FROM DBA.ARSALESREPCALLDTL ORDER BY "
             "CustomerID"),
        ElementsAre("C1/9/0/0/0", "C2/1/0/0/0", "C4/10/0/0/0"));
    EXPECT_EQ(count("ARSALESREPCALLDTL", "Actual_CallDate IS NOT NULL"), 3);
}

TEST_P(SalesCall, APairIsOncePerDayButAKeptPairPasses) {
    add_visit(7, "R1", "C1", d_, 2);
    add_visit(7, "R1", "C2", d_, 1);
    {
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        ui.type("?ARCD:SalesRepID", "R1");
        ui.type("?ARCD:CustomerID", "C1");
        // The pair is checked as the customer is typed, before OK is pressed, and answering the
        // message empties the customer.
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Sales Rep ID and Customer ID already exist in this Call Management");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?ARCD:CustomerID").value, "");
        ui.press("?Cancel");
    }
    {
        headless::Ui ui;
        open(ui, suite::ChangeRecord, "R1", "C1");
        ui.type("?ARCD:CustomerID", "C2");
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Ok);
        // The pair R1/C1 is in the table, yet it passes because it is the one this row was opened
        // with, even after another customer was tried in between.
        ui.type("?ARCD:CustomerID", "C1");  // its own pair again
        EXPECT_FALSE(ui.has_message());
        ui.press("?OK");
        EXPECT_EQ(response_, suite::RequestCompleted);
    }
    EXPECT_EQ(count("ARSALESREPCALLDTL"), 2);
}

TEST_P(SalesCall, ANewVisitWhosePairHasAnOrderedPlanCannotBeSaved) {
    add_visit(7, "R1", "C1", d_, 2);  // the day's first visit, no plan
    add_plan(1, "R1", "C2", d_, 1, 1, "SO-9");
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ui.type("?ARCD:SalesRepID", "R1");
    ui.type("?ARCD:CustomerID", "C2");
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.type("?ARCD:CustomerID", "C4");
    // A customer without an ordered plan opens OK again, so the lock follows the current pair and
    // does not stick once set.
    EXPECT_FALSE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

TEST_P(SalesCall, ReasonsFitTheStatusAndOnlyStatusZeroOrThreeMayChangeThem) {
    // Reason 21 has Trans 3 and type 2, reason 41 has Trans 3 and type 4, and reason 51 has Trans
    // 1. Status 0 takes 21, status 3 takes 41, and 51 is refused at status 0 although it has the
    // same type 2 as 21.
    sql("INSERT INTO DBA.QZREASON (ReasonID, Description, Trans, ReasonType) VALUES (21, 'Closed shop', 3, "
        "2), "
        "(41, 'No money', 3, 4), (51, 'Other module', 1, 2)");
    struct Case {
        int status;
        const char* reason;
        const char* kept;  // "" when refused
        bool editable;
    } cases[] = {{0, "21", "21", true}, {0, "41", "0", true}, {0, "51", "0", true},
                 {3, "41", "41", true}, {3, "21", "0", true}, {4, "", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + "/" + c.reason);
        sql("DELETE FROM DBA.ARSALESREPCALLDTL");
        add_visit(7, "R1", "C1", d_, 1, c.status);
        headless::Ui ui;
        open(ui, suite::ChangeRecord, "R1", "C1");
        EXPECT_EQ(ui.control("?ARCD:ReasonID").disabled, !c.editable);
        // A refused reason reads back as 0. Status 4 locks the field, so nothing is typed and its
        // kept text is not compared.
        if (c.editable) {
            ui.type("?ARCD:ReasonID", c.reason);
            EXPECT_EQ(route_test::value(ui, "?ARCD:ReasonID"), c.kept);
        }
        ui.press("?Cancel");
    }
}

TEST_P(SalesCall, ExtraFieldsShowByCaptionAndALookedUpOneMustHoldACode) {
    // A caption switches its field on: Hdr6Name shows ExtString1, Hdr7Name ExtString2 and
    // Hdr14Name ExtNumeric1, while ExtString3, which has none, stays hidden. The lookup flags 1
    // and 0 show the first lookup button and hide the second.
    sql("INSERT INTO DBA.QZSETUP (ID, Hdr6Name, Hdr7Name, Hdr14Name, Hdr6Lookup, Hdr7Lookup) VALUES (1, "
        "'Shelf', "
        "'Note', 'Facings', 1, 0)");
    sql("INSERT INTO DBA.ARSALESREPHEADER1 (ID, Description, Blocked) VALUES ('S-A', 'Shelf A', 0)");
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    EXPECT_FALSE(ui.control("?ARCD:ExtString1").hidden);
    EXPECT_EQ(ui.control("?ARCD:ExtString1:Prompt").text, "Shelf");
    EXPECT_FALSE(ui.control("?LookupExt1").hidden);
    EXPECT_FALSE(ui.control("?ARCD:ExtString2").hidden);
    EXPECT_TRUE(ui.control("?LookupExt2").hidden);
    EXPECT_TRUE(ui.control("?ARCD:ExtString3").hidden);
    EXPECT_FALSE(ui.control("?ARCD:ExtNumeric1").hidden);
    EXPECT_TRUE(ui.control("?ARCD:ExtDate1").hidden);
    ui.type("?ARCD:SalesRepID", "R1");
    ui.type("?ARCD:CustomerID", "C1");
    ui.tab("?CurrentTab", 2);
    ui.type("?ARCD:ExtString1", "NOPE");
    EXPECT_EQ(ui.control("?ARCD:ExtString1").value, "");
    ui.type("?ARCD:ExtString2", "free text");
    // NOPE was emptied, and a looked-up field may not be left empty, so OK keeps the form open
    // with the cursor there. ExtString2 has no lookup and keeps its free text.
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?ARCD:ExtString1");
    ui.type("?ARCD:ExtString1", "S-A");
    EXPECT_EQ(ui.control("?Loc:ExtDesc1").value, "Shelf A");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT ExtString1, ExtString2 FROM DBA.ARSALESREPCALLDTL"),
                ElementsAre("S-A/free text"));
}

TEST_P(SalesCall, AClosedDayOfTheCallDaysOwnSiteLocksReasonAndExtraFields) {
    add_year(2017);
    add_calendar("A", "S1", 2017);
    add_calendar("A", "S2", 2017);
    // A calendar key is entity, site and year run together: A, S1 and 2017 give AS12017. The last
    // argument is the closed flag, so a form that looked at the login's site would leave the
    // fields open and fail here.
    add_day("AS12017", d_, 1, 0);  // the login's site: open
    add_day("AS22017", d_, 1, 1);  // the call day's site: closed
    add_visit(7, "R1", "C1", d_, 1);
    headless::Ui ui;
    open(ui, suite::ChangeRecord, "R1", "C1");
    EXPECT_TRUE(ui.control("?ARCD:ReasonID").disabled);
    EXPECT_TRUE(ui.control("?ExtraGroup").disabled);
    ui.press("?Cancel");
}

// TEST_P bodies run only through an instantiation of their suite.
DEBKO_INSTANTIATE_ENGINES(SalesCall);

}  // namespace
