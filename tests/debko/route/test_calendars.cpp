// The route calendars: a calendar's id made of the login's entity and site and
// a year, its days with their weeks, months and routes, the status a user may
// set, the days and calendars call management uses that stay, and the
// calendar window's buttons that follow its rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/route_calendar.h"
#include "debko/route/route.h"
#include "runtime/picture.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/route_fixture.h"

namespace {

using route_test::cells;
using route_test::value;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A route as the day form's route list shows it.
std::string route(int n) {
    // The route list holds the number through a picture, so a test has to choose a route by this
    // text; the bare "1" need not match an entry of the list.
    return rt::format_picture(rt::Value::from_int(n), "@n-7");
}

// Each helper hands start a procedure that does what the calling window would do: open the tables,
// load the record buffers, set the global request, call the form and keep its global response. The
// test body then drives the form through the headless ui and reads response_ once the form has
// closed.
class Calendars : public route_test::RouteTest {
  protected:
    // The base SetUp comes first, since the inserts need its tables and login. E01 is a second
    // entity beside the A that most tests use, and it is given to the login so that typing it is
    // accepted.
    void SetUp() override {
        RouteTest::SetUp();
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) "
            "VALUES ('E01', 'Entity E01', 0, 'USD', 'EUR')");
        sql("INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES (?, 'E01')", {route_test::kLogin});
        // The two years differ in how their weeks fall: 2017 has 365 days and starts on a Sunday,
        // 2028 has 366 and starts on a Saturday. The week list test depends on exactly that.
        for (int y : {2017, 2028}) add_year(y);
        add_warehouse("W1", "S1", "A");
        add_route("A", 1, "Harbour", "S1");
        add_route("A", 2, "Hillside", "S1");
        // Route 3 belongs to S2. It must be missing from the day form of an S1 calendar and
        // present on that of an S2 calendar, which shows that the list is filtered by site.
        add_route("A", 3, "Other site", "S2");
    }
    // Runs the calendar form on a cleared record when calendar is empty, as an insert needs, and
    // otherwise on the stored calendar with that id, as change and delete need.
    void call_header(headless::Ui& ui, rt::BYTE request, const char* calendar = "") {
        // Reset before the form starts, so that the result of an earlier call in the same test is
        // not taken for this one's.
        response_ = -1;
        start(ui, [this, request, calendar] {
            ARSALESREPROUTECALENDAR.open();
            ARSALESREPROUTECALENDAR.clear();
            if (*calendar) {
                // The key field goes into the record buffer before the fetch, because fetch looks
                // the row up by what the buffer holds for KEY1.
                ARRC.CalendarID = calendar;
                ARSALESREPROUTECALENDAR.fetch("KEY1");
            }
            // Request and response travel through globals. The request is set directly before the
            // call and the response is copied directly after it, before anything else can run and
            // change it.
            suite::GLOBALREQUEST() = request;
            debko::fSRouteCalHdr();
            response_ = suite::GLOBALRESPONSE();
            ARSALESREPROUTECALENDAR.close();
        });
    }
    // The day form as the day list opens it: the calendar in ARRC, the day current.
    void call_day(headless::Ui& ui, rt::BYTE request, const char* calendar, rt::LONG date = 0) {
        // Unlike the calendar form, the day form needs two records: the calendar, from which it
        // takes entity, site and year, and the day itself. The calendar is therefore fetched even
        // for an insert.
        response_ = -1;
        start(ui, [this, request, calendar, date] {
            ARSALESREPROUTECALENDAR.open();
            ARSALESREPROUTECALENDARDTL.open();
            ARRC.CalendarID = calendar;
            ARSALESREPROUTECALENDAR.fetch("KEY1");
            ARSALESREPROUTECALENDARDTL.clear();
            // Date 0 stands for no day: the day record stays cleared for an insert. Otherwise
            // calendar and date are both set before the fetch, since the same date can occur in
            // several calendars.
            if (date) {
                ARRC2.CalendarID = calendar;
                ARRC2.DateID = date;
                ARSALESREPROUTECALENDARDTL.fetch("KEY1");
            }
            suite::GLOBALREQUEST() = request;
            debko::fSRouteCalDtl();
            response_ = suite::GLOBALRESPONSE();
            ARSALESREPROUTECALENDARDTL.close();
            ARSALESREPROUTECALENDAR.close();
        });
    }
    // Written inside the procedure given to start and read by the test body, hence atomic.
    std::atomic<int> response_{-1};
};

// ---- the calendar form ----------------------------------------------------------------------

TEST_P(Calendars, TheIdIsEntitySiteAndYearJoinedOnceAllThreeAreFound) {
    headless::Ui ui;
    call_header(ui, suite::InsertRecord);
    EXPECT_EQ(ui.control("?Loc:Request").text, "Record will be Added");
    // The steps run in one window and build on each other, so their order matters. "kept" is what
    // the control holds after the typing, "id" the calendar id at that moment. The id stays empty
    // until the fifth step, when E01, S1 and 2017 give E01S12017.
    struct Step {
        const char *use, *typed, *kept, *id;
    } steps[] = {
        {"?ARRC:EntityID", "E01", "E01", ""},  // the site is still empty
        {"?ARRC:SiteID", "S3", "", ""},        // the login has no row of S3
        {"?ARRC:SiteID", "S1", "S1", ""},
        {"?ARRC:YearID", "1999", "", ""},  // not a year of QZYEAR
        {"?ARRC:YearID", "2017", "2017", "E01S12017"},
        {"?ARRC:EntityID", "C", "", "E01S12017"},  // in range but not the login's: cleared, the id stays
        {"?ARRC:EntityID", "A", "A", "AS12017"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.use) + " " + s.typed);
        ui.type(s.use, s.typed);
        EXPECT_EQ(ui.window_count(), 1);  // no picker opens on typing
        EXPECT_EQ(ui.control(s.use).value, s.kept);
        EXPECT_EQ(ui.control("?ARRC:CalendarID").value, s.id);
    }
    // Going back from A to E01 must build the id anew, from AS12017 to E01S12017. The stored row
    // below proves it, as the id is never typed.
    ui.type("?ARRC:EntityID", "E01");
    ui.type("?ARRC:Description", "Harbour year");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT CalendarID, EntityID, SiteID, YearID FROM DBA.ARSALESREPROUTECALENDAR"),
                ElementsAre("E01S12017/E01/S1/2017"));
    // A second calendar of the same entity, site and year.
    headless::Ui again;
    // The same three parts give the same id, E01S12017, so the insert meets the existing row. The
    // form stays open after the message, which is why Cancel is needed to leave it, and the count
    // stays at 1.
    call_header(again, suite::InsertRecord);
    again.type("?ARRC:EntityID", "E01");
    again.type("?ARRC:SiteID", "S1");
    again.type("?ARRC:YearID", "2017");
    again.press("?OK");
    ASSERT_TRUE(again.has_message());
    EXPECT_EQ(again.message().title, "File Error");
    EXPECT_THAT(again.message().text, HasSubstr("already exists"));
    again.answer(rt::Button::Ok);
    again.press("?Cancel");
    EXPECT_EQ(count("ARSALESREPROUTECALENDAR"), 1);
}

TEST_P(Calendars, OkOnInsertAsksForEntitySiteAndYearInThatOrder) {
    headless::Ui ui;
    call_header(ui, suite::InsertRecord);
    // Each round presses OK with one more field filled than the round before. The cursor must land
    // on the first field still empty, without a message; only the fourth press, with all three
    // filled, saves the record as AS12028.
    for (auto [use, typed] : {std::pair{"?ARRC:EntityID", "A"}, std::pair{"?ARRC:SiteID", "S1"},
                              std::pair{"?ARRC:YearID", "2028"}}) {
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.focused(), use);
        ui.type(use, typed);
    }
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(text("SELECT CalendarID FROM DBA.ARSALESREPROUTECALENDAR"), "AS12028");
}

TEST_P(Calendars, AStoredCalendarKeepsItsIdAndShowsBackdatingWithTheSystemClose) {
    // add_calendar joins the id the same way as the form, so entity A, site S1 and 2017 are found
    // again as AS12017.
    add_calendar("A", "S1", 2017);
    headless::Ui ui;
    call_header(ui, suite::ChangeRecord, "AS12017");
    EXPECT_EQ(ui.control("?Loc:Request").text, "Record will be Changed");
    // The id is made of these three values and the days refer to it, so the fields and their
    // lookup buttons are all shut once the calendar is stored.
    for (const char* use :
         {"?ARRC:EntityID", "?ARRC:SiteID", "?ARRC:YearID", "?LookupEntity", "?LookupSite", "?LookupYear"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    EXPECT_TRUE(ui.control("?ARRC:DaysBackdated").hidden);
    // Ticking the system close turns it from 0 to 1 and brings up the backdating field, which was
    // hidden until then. Both values reach the row, read back as 1/3.
    ui.press("?ARRC:SystemClose");
    EXPECT_FALSE(ui.control("?ARRC:DaysBackdated").hidden);
    ui.type("?ARRC:DaysBackdated", "3");
    ui.press("?OK");
    EXPECT_THAT(rows("SELECT SystemClose, DaysBackdated FROM DBA.ARSALESREPROUTECALENDAR"),
                ElementsAre("1/3"));
}

TEST_P(Calendars, ACalendarGoesWithItsDaysUnlessCallManagementUsesOne) {
    add_calendar("A", "S1", 2017);
    add_calendar("A", "S2", 2017);
    // Both calendars get the same two dates, so a check by date alone would lock both. The call
    // day is of site S2, and only AS22017 may be refused.
    for (const char* c : {"AS12017", "AS22017"}) {
        add_day(c, day(2017, 3, 1));
        add_day(c, day(2017, 3, 2));
    }
    // A call day of entity A at site S2 on 2 March.
    add_call_day(1, "A", 3, "S2", day(2017, 3, 2));
    {
        headless::Ui ui;
        // The refusal comes as soon as the form starts: a message with Ok takes the place of the
        // delete question, and the response is cancelled.
        call_header(ui, suite::DeleteRecord, "AS22017");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "It cannot be deleted.|Date was used in Call Management Records.");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(response_, suite::RequestCancelled);
    }
    headless::Ui ui;
    call_header(ui, suite::DeleteRecord, "AS12017");
    ASSERT_TRUE(ui.has_message());
    // Here the message is the delete question itself, answered with Yes. Afterwards no day of
    // AS12017 may be left; its days go together with the calendar.
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT CalendarID FROM DBA.ARSALESREPROUTECALENDAR"), ElementsAre("AS22017"));
    EXPECT_THAT(rows("SELECT DISTINCT CalendarID FROM DBA.ARSALESREPROUTECALENDARDTL"),
                ElementsAre("AS22017"));
}

// ---- the day form ---------------------------------------------------------------------------

TEST_P(Calendars, TheWeekListRunsToTheWeekOfTheLastDayOfTheYear) {
    // With weeks that start on Sunday, the last day of 2017 is day 365 and falls in week 53 (52 x
    // 7 = 364, plus 1). In 2028 the first week has one day, a Saturday; the other 365 days fill 52
    // weeks and start another, which makes 54.
    for (auto [year, weeks] : {std::pair{2017, 53}, std::pair{2028, 54}}) {
        SCOPED_TRACE(year);
        add_calendar("A", "S1", year);
        headless::Ui ui;
        call_day(ui, suite::InsertRecord, ("AS1" + std::to_string(year)).c_str());
        const auto& choices = ui.control("?ARRC2:WeekID").choices;
        // An assertion that stops the test, because front and back on an empty list would be
        // undefined.
        ASSERT_EQ(choices.size(), static_cast<size_t>(weeks));
        EXPECT_EQ(choices.front(), "1");
        EXPECT_EQ(choices.back(), std::to_string(weeks));
        EXPECT_EQ(ui.control("?ARRC2:MonthID").choices.size(), 12u);
        ui.press("?Cancel");
    }
}

TEST_P(Calendars, ANewDayStartsInWeekOneAndTakesItsMonthFromTheDate) {
    add_calendar("A", "S1", 2017);
    headless::Ui ui;
    call_day(ui, suite::InsertRecord, "AS12017");
    EXPECT_EQ(ui.control("?ARRC2:CalendarID").value, "AS12017");
    EXPECT_EQ(ui.control("?ARRC:EntityID").value, "A");
    EXPECT_EQ(value(ui, "?ARRC2:WeekID"), "1");
    // Route 3 is missing here because it is of S2. The comparison covers the order too: routes
    // come by ascending number.
    EXPECT_EQ(ui.control("?ARRC2:RouteID").choices,
              (std::vector<std::string>{route(1), route(2)}));  // site S1's
    // The date is typed day first. March gives month 3 with no choice made by the test, while the
    // week is left for the user.
    ui.type("?ARRC2:DateID", "15-03-2017");
    EXPECT_EQ(value(ui, "?ARRC2:MonthID"), "3");
    // Without a route the cursor goes there, without a message.
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.focused(), "?ARRC2:RouteID");
    ui.choose("?ARRC2:RouteID", route(2));
    EXPECT_EQ(ui.control("?Loc:RouteDescription").value, "Hillside");
    // Week 11 is chosen so that the stored value can be told apart from the week 1 the form starts
    // with. 15 March is day 74 of a year that began on a Sunday: ten full weeks lie before it.
    ui.choose("?ARRC2:WeekID", "11");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(
        rows("SELECT DateID, WeekID, MonthID, RouteID, CloseStatus FROM DBA.ARSALESREPROUTECALENDARDTL"),
        ElementsAre("2017-03-15/11/3/2/0"));
}

TEST_P(Calendars, ADateOutsideTheCalendarsYearIsRefused) {
    add_calendar("A", "S1", 2017);
    headless::Ui ui;
    call_day(ui, suite::InsertRecord, "AS12017");
    ui.type("?ARRC2:DateID", "02-01-2018");
    // The route is chosen before OK, since a missing route would stop the save by itself and hide
    // the check of the date.
    ui.choose("?ARRC2:RouteID", route(1));
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_THAT(ui.message().text, HasSubstr("2017"));
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?ARRC2:DateID");
    ui.press("?Cancel");
    EXPECT_EQ(count("ARSALESREPROUTECALENDARDTL"), 0);
}

// Two separate rules shut the status. The restricting right does so at level 0 but not at level 3,
// and a call day does so whatever the right and the level are. The route is shut by the call day
// alone, and the date is shut on every change.
TEST_P(Calendars, TheStatusFollowsTheRestrictingRightTheLevelAndTheCallDays) {
    add_calendar("A", "S1", 2017);
    add_day("AS12017", day(2017, 3, 1));
    add_day("AS12017", day(2017, 3, 2));
    add_call_day(1, "A", 1, "S1", day(2017, 3, 2));
    // The third and the fifth case differ only in the day: with the right at level 3 the status is
    // open on the 1st and shut on the 2nd. So the level lifts the right but not the lock of a call
    // day.
    struct Case {
        bool restrict;
        int level;
        int day;  // of March 2017; the 2nd is a call day
        bool status_off;
    } cases[] = {{false, 0, 1, false},
                 {true, 0, 1, true},
                 {true, 3, 1, false},
                 {false, 0, 2, true},
                 {true, 3, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.restrict << " level " << c.level << " day " << c.day);
        // Right and level stay in the database from one case to the next, so every case sets both
        // outright before the form opens and reads them.
        if (c.restrict)
            grant("fSRouteCalDtl", "Restrict Status");
        else
            withdraw("fSRouteCalDtl", "Restrict Status");
        ASSERT_TRUE(suite::rights::Store().set_level(route_test::kLogin, c.level));
        headless::Ui ui;
        call_day(ui, suite::ChangeRecord, "AS12017", day(2017, 3, c.day));
        EXPECT_EQ(ui.control("?ARRC2:CloseStatus").disabled, c.status_off);
        EXPECT_TRUE(ui.control("?ARRC2:DateID").disabled);
        EXPECT_EQ(ui.control("?ARRC2:RouteID").disabled, c.day == 2);
        ui.press("?Cancel");
    }
}

TEST_P(Calendars, ADayCallManagementUsesIsNotDeleted) {
    add_calendar("A", "S1", 2017);
    add_day("AS12017", day(2017, 3, 1));
    add_day("AS12017", day(2017, 3, 2));
    // The call day matches the second of two days of one calendar. Deleting the first must still
    // work, so the check is made for the day and not for the calendar as a whole.
    add_call_day(1, "A", 1, "S1", day(2017, 3, 2));
    {
        headless::Ui ui;
        call_day(ui, suite::DeleteRecord, "AS12017", day(2017, 3, 2));
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "It cannot be deleted.|Date was used in Call Management Records.");
        EXPECT_EQ(ui.message().title, "Warning");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(response_, suite::RequestCancelled);
    }
    headless::Ui ui;
    call_day(ui, suite::DeleteRecord, "AS12017", day(2017, 3, 1));
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(response_, suite::RequestCompleted);
    // The used day is still there, which shows both that its refusal held and that deleting 1
    // March took no other day with it.
    EXPECT_THAT(rows("SELECT DateID FROM DBA.ARSALESREPROUTECALENDARDTL"), ElementsAre("2017-03-02"));
}

// A failed call-day test counts as a used date.
TEST_P(Calendars, AFailedCallDayTestLocksTheDay) {
    add_calendar("A", "S1", 2017);
    add_day("AS12017", day(2017, 3, 1));
    // Without the restricting right the status would be open, so a shut status below can only come
    // from the failed test.
    withdraw("fSRouteCalDtl", "Restrict Status");
    // Renaming the column makes the query for call days fail while the table still exists. After
    // the error message the form opens all the same, but with status and route shut.
    sql("ALTER TABLE DBA.ARSALESREPCALLHDR RENAME COLUMN CallDate TO CallDate_Gone");
    headless::Ui ui;
    call_day(ui, suite::ChangeRecord, "AS12017", day(2017, 3, 1));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.control("?ARRC2:CloseStatus").disabled);
    EXPECT_TRUE(ui.control("?ARRC2:RouteID").disabled);
    ui.press("?Cancel");
}

// Without its week list the form closes and writes nothing.
TEST_P(Calendars, ADayOfACalendarWithoutAYearIsNotOpened) {
    // Inserted by hand because add_calendar takes the year as a number. From "xx" no last week can
    // be worked out, so the form has nothing to fill its week list with.
    sql("INSERT INTO DBA.ARSALESREPROUTECALENDAR (CalendarID, EntityID, SiteID, YearID, Description, "
        "SystemClose, "
        "DaysBackdated) VALUES ('ODD', 'A', 'S1', 'xx', '', 0, 0)");
    headless::Ui ui;
    call_day(ui, suite::InsertRecord, "ODD");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCancelled);
    EXPECT_EQ(count("ARSALESREPROUTECALENDARDTL"), 0);
}

TEST_P(Calendars, WithoutAccessTheDayFormDoesNotOpen) {
    add_calendar("A", "S1", 2017);
    // The right is withdrawn before the form starts. The caller still gets a response, cancelled,
    // so it can tell that no day was written.
    withdraw("fSRouteCalDtl", "Access");
    headless::Ui ui;
    call_day(ui, suite::InsertRecord, "AS12017");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCancelled);
}

// ---- the calendar window --------------------------------------------------------------------

TEST_P(Calendars, WithoutCalendarsTheDayListAndItsButtonsAreOff) {
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepRouteCal(); });
    EXPECT_EQ(ui.caption(), "Sales Route Calendar");
    EXPECT_TRUE(ui.rows("?LIST2").empty());
    // These buttons need a highlighted calendar or day, and there is none. ?INSERT stays open, or
    // a first calendar could not be entered from this window.
    for (const char* use : {"?InsertDtl", "?CopyCalendar", "?Closed", "?CopyWeek"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    EXPECT_FALSE(ui.control("?INSERT").disabled);
    ui.press("?EXIT");
}

TEST_P(Calendars, TheDayListFollowsTheCalendarAndClosedClosesTheHighlightedDay) {
    add_calendar("A", "S1", 2017);
    add_calendar("A", "S2", 2017, 1);  // closed by the system
    add_day("AS12017", day(2017, 3, 1));
    add_day("AS12017", day(2017, 3, 2), 2, 1);
    add_day("AS22017", day(2017, 3, 1), 3);
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepRouteCal(); });
    // The first calendar is highlighted on opening, so the day list shows the two days of AS12017
    // and leaves out the day of AS22017.
    EXPECT_THAT(cells(ui, "?LIST", 3), ElementsAre("AS12017", "AS22017"));
    EXPECT_THAT(cells(ui, "?LIST2", 0), ElementsAre("01-03-2017", "02-03-2017"));
    EXPECT_EQ(ui.rows("?LIST2").size(), 2u);
    // Control numbers start at 1 and the vector at 0, hence the minus 1. rows[1] is the second
    // day, stored as closed, and its mark is an icon, which the cell texts do not show.
    EXPECT_EQ(ui.state().windows.back().controls[ui.control("?LIST2").number - 1].rows[1].icons.at(5),
              "~Yes3.ico");
    EXPECT_FALSE(ui.control("?Closed").disabled);
    EXPECT_FALSE(ui.control("?CopyWeek").disabled);
    ui.press("?Closed");
    EXPECT_EQ(text("SELECT CloseStatus FROM DBA.ARSALESREPROUTECALENDARDTL WHERE CalendarID = 'AS12017' AND "
                   "DateID = ?",
                   {rt::Value::from_date(day(2017, 3, 1))}),
              "1");
    EXPECT_TRUE(ui.control("?Closed").disabled);  // the day is closed now
    // pick_row counts from 1, so this is 2 March, closed when it was stored and not by the button.
    ui.pick_row("?LIST2", 2);
    EXPECT_TRUE(ui.control("?Closed").disabled);
    // Every day of a calendar closed by the system.
    ui.pick_row("?LIST", 2);
    // This day has route 3 and is itself not closed; the button is off because its calendar is
    // closed by the system. Copying a week does not depend on that and stays open.
    EXPECT_THAT(cells(ui, "?LIST2", 2), ElementsAre("3"));
    EXPECT_TRUE(ui.control("?Closed").disabled);
    EXPECT_FALSE(ui.control("?CopyWeek").disabled);
    ui.press("?EXIT");
}

TEST_P(Calendars, AFailedCloseIsReported) {
    add_calendar("A", "S1", 2017);
    add_day("AS12017", day(2017, 3, 1));
    // The trigger makes the update fail inside the database, which each engine writes in its own
    // way. PostgreSQL needs a function that the trigger calls; the other branch raises the error
    // in the trigger body.
    if (conn().engine() == db::Engine::PostgreSQL) {
        sql("CREATE FUNCTION dba.refuse_close() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'closing "
            "refused'; END "
            "$$ LANGUAGE plpgsql");
        sql("CREATE TRIGGER refuse_close BEFORE UPDATE ON dba.arsalesreproutecalendardtl FOR EACH ROW "
            "EXECUTE "
            "FUNCTION dba.refuse_close()");
    } else {
        sql("CREATE TRIGGER DBA.refuse_close BEFORE UPDATE ON ARSALESREPROUTECALENDARDTL BEGIN SELECT "
            "RAISE(ABORT, 'closing refused'); END");
    }
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepRouteCal(); });
    ui.press("?Closed");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_THAT(ui.message().text, HasSubstr("closing refused"));
    ui.answer(rt::Button::Ok);
    // The day was not closed, so the button must stay open for another try, and the row must still
    // hold 0.
    EXPECT_FALSE(ui.control("?Closed").disabled);
    ui.press("?EXIT");
    EXPECT_EQ(text("SELECT CloseStatus FROM DBA.ARSALESREPROUTECALENDARDTL"), "0");
}

TEST_P(Calendars, TheDayButtonsOpenTheDayFormOnTheHighlightedCalendar) {
    add_calendar("A", "S1", 2017);
    add_calendar("A", "S2", 2017);
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepRouteCal(); });
    // The second calendar is picked so that the form has to follow the highlight: if it took the
    // first one, the id would be AS12017 and route 3 would not be offered.
    ui.pick_row("?LIST", 2);
    ui.press("?InsertDtl");
    EXPECT_EQ(ui.control("?Loc:Request").text, "Record will be Added");
    EXPECT_EQ(ui.control("?ARRC2:CalendarID").value, "AS22017");
    ui.type("?ARRC2:DateID", "06-03-2017");
    ui.choose("?ARRC2:RouteID", route(3));
    ui.press("?OK");
    EXPECT_EQ(ui.caption(), "Sales Route Calendar");
    EXPECT_THAT(cells(ui, "?LIST2", 0), ElementsAre("06-03-2017"));
    // No row is picked after the insert. The new day is the only one in the list, so change and
    // delete both work on it.
    ui.press("?ChangeDtl");
    EXPECT_EQ(ui.control("?Loc:Request").text, "Record will be Changed");
    ui.type("?ARRC2:Remarks", "Market day");
    ui.press("?OK");
    EXPECT_THAT(cells(ui, "?LIST2", 6), ElementsAre("Market day"));
    ui.press("?DeleteDtl");
    ui.answer(rt::Button::Yes);
    EXPECT_TRUE(ui.rows("?LIST2").empty());
    // The list has just become empty, yet copying a calendar can still be opened: it needs a
    // calendar, not a day.
    ui.press("?CopyCalendar");
    EXPECT_EQ(ui.caption(), "Copy Calendar");
    ui.press("?Cancel");
    ui.press("?EXIT");
    EXPECT_EQ(count("ARSALESREPROUTECALENDARDTL"), 0);
}

TEST_P(Calendars, TheWindowsRightsTakeTheDayAndCopyButtons) {
    add_calendar("A", "S1", 2017);
    add_day("AS12017", day(2017, 3, 1));
    // A calendar and a day exist, so the buttons would be open but for the rights. Each right
    // takes its own button: without InsertDtl a day can still be changed, and without Copy Week a
    // calendar can still be copied.
    for (const char* item : {"InsertDtl", "Close", "Copy Week"}) withdraw("TARSalesRepRouteCal", item);
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepRouteCal(); });
    for (const char* use : {"?InsertDtl", "?Closed", "?CopyWeek"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    for (const char* use : {"?ChangeDtl", "?CopyCalendar", "?INSERT"})
        EXPECT_FALSE(ui.control(use).disabled) << use;
    ui.press("?EXIT");
}

// TEST_P only defines the tests; they run for the engines instantiated here, once for each.
DEBKO_INSTANTIATE_ENGINES(Calendars);

}  // namespace
