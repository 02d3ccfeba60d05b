// The call day form: the server's date checked against the period and the
// route calendar of the day's own entity and site, "Process" refused for a
// date another call day of the entity has and without the order defaults
// when they are asked for, the visits it makes and the controls they open,
// the save refused for a taken date, the quick update of a visit's time and
// status (with its mobile plans, and not once a plan has an order), and the
// call list; a new day stays at Cancel once an order was made from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/route.h"
#include "debko/dict/route_calls.h"
#include "debko/route/route.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/call_fixture.h"
#include "support/db_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The tests share one setting built around the current day: period 2 over the whole year, and
// calendars of entity A for sites S1 and S2. A test adds the calendar days it needs, since a date
// without one is refused.
class CallDays : public call_test::CallTest {
  protected:
    void SetUp() override {
        CallTest::SetUp();
        // The form takes the server's date for a new day, so the data cannot use fixed dates;
        // year, period and calendars are all derived from today.
        today_ = rt::today();
        year_ = rt::date_year(today_);
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, StartDate, EndDate) "
            "VALUES "
            "(2, 'This year', ?, 1, ?, ?)",
            {year_, rt::Value::from_date(rt::make_date(year_, 1, 1)),
             rt::Value::from_date(rt::make_date(year_, 12, 31))});
        // A new call day takes its period from this global. Period 2 is the one just inserted, and
        // it shows up again as the last part of A/1/S1/2 when a day is saved.
        Glo::CurrentPeriod() = 2;
        add_year(year_);
        add_calendar("A", "S1", year_);
        add_calendar("A", "S2", year_);
        // Route 2 is given to S2 alone, so its text on the form tells which site's calendar was
        // read.
        add_route("A", 2, "Upland", "S2");
    }
    // Gives the id under which add_calendar stores a calendar of entity A, for example AS12017 for
    // S1 and 2017.
    static std::string calendar(const char* site, int year) {
        return std::string("A") + site + std::to_string(year);
    }
    static std::string d6(rt::LONG d) { return rt::format_picture(rt::Value::from_date(d), "@d6-"); }

    // The form as the list opens it, on call day `sys` (0: insert).
    void open(headless::Ui& ui, rt::BYTE request, int sys = 0) {
        // Reset first, so that the response of an earlier form in the same test cannot pass for
        // this one's.
        response_ = -1;
        start(ui, [this, request, sys] {
            ARSALESREPCALLHDR.open();
            ARSALESREPCALLHDR.clear();
            // For an insert the record stays cleared. Otherwise the number goes into the buffer
            // first, because the fetch looks the row up by it.
            if (sys) {
                ARCH.Sys = sys;
                ARSALESREPCALLHDR.fetch("ARSalesRepCallHdr");
            }
            suite::GLOBALREQUEST() = request;
            debko::UpdateARSalesRepCall();
            response_ = suite::GLOBALRESPONSE();
            ARSALESREPCALLHDR.close();
        });
    }
    // Writes a call day of entity A for today straight into the table, past the checks of the
    // form. Tests use it as the day that already has the date, or as a stored day to change.
    void add_this_day(int sys, const char* site = "S1", int route = 1) {
        sql("INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, CallDate, RouteID, PeriodID, SiteID, "
            "DownCall) VALUES "
            "(?, 'A', ?, ?, 2, ?, 0)",
            {sys, rt::Value::from_date(today_), route, site});
    }

    rt::LONG today_ = 0;
    int year_ = 0;
    std::atomic<int> response_{-1};
};

TEST_P(CallDays, TheServerDateIsCheckedAgainstPeriodAndCalendarWhenANewDayOpens) {
    struct Case {
        const char* what;
        int route, non_working, closed;
        bool in_period;
        std::string message;  // "" for none
    };
    std::string where = " in Calendar for EntityID A and SiteID S1 and Year " + std::to_string(year_);
    std::string date = rt::format_picture(rt::Value::from_date(today_), "@D6-");
    // Each case breaks one condition and keeps the others good, so the message can be put down to
    // that one check. The last breaks none and must open with date and route filled in.
    const Case cases[] = {
        {"no calendar day", 0, 0, 0, true, "Date " + date + " not exists" + where},
        {"outside the period", 1, 0, 0, false, "Transaction Date must be between "},
        {"not a working day", 1, 1, 0, true, "Date " + date + where + " is no working time"},
        {"closed", 1, 0, 1, true, "Date " + date + where + " have been closed time"},
        {"a working day", 1, 0, 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same date in the same calendar, so the day of the case before has to
        // go first.
        sql("DELETE FROM DBA.ARSALESREPROUTECALENDARDTL");
        // Route 0 means that no calendar day is written at all. The non-working mark is set by an
        // update afterwards; it needs no condition, since the table holds one row at most.
        if (c.route) add_day(calendar("S1", year_), today_, c.route, c.closed);
        sql("UPDATE DBA.ARSALESREPROUTECALENDARDTL SET NonWorkingTime = ?", {c.non_working});
        // Outside the period means that it ended yesterday: it runs from 30 days ago to one day
        // ago and so misses today by a single day.
        rt::LONG end = c.in_period ? rt::make_date(year_, 12, 31) : today_ - 1;
        sql("UPDATE DBA.QZPERIOD SET StartDate = ?, EndDate = ? WHERE PeriodID = 2",
            {rt::Value::from_date(c.in_period ? rt::make_date(year_, 1, 1) : today_ - 30),
             rt::Value::from_date(end)});
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        if (c.message.empty()) {
            EXPECT_FALSE(ui.has_message());
            EXPECT_EQ(ui.control("?ARCH:CallDate").value, d6(today_));
            EXPECT_EQ(ui.control("?Loc:RouteText").value, "1 - Harbour");
        } else {
            ASSERT_TRUE(ui.has_message());
            EXPECT_THAT(ui.message().text, HasSubstr(c.message));
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
            // A refused date is not left standing: the field is emptied and gets the cursor, so
            // that the user has to enter another one.
            EXPECT_EQ(ui.control("?ARCH:CallDate").value, "");
            EXPECT_EQ(ui.focused(), "?ARCH:CallDate");
            ui.press("?Process");  // no date: only the cursor
            EXPECT_FALSE(ui.has_message());
            EXPECT_EQ(ui.focused(), "?ARCH:CallDate");
        }
        ui.press("?Cancel");
        // The primed row goes with Cancel.
        EXPECT_EQ(count("ARSALESREPCALLHDR"), 0);
    }
}

TEST_P(CallDays, TheCalendarIsThatOfTheCallDaysOwnSite) {
    // The login works on S1; the call day is of S2, whose calendar names route 2.
    add_day(calendar("S1", year_), today_ - 1, 1);
    // Both calendars have the same date with different routes. Reading the calendar of the login's
    // site would give route 1, Harbour, where 2 - Upland is expected.
    add_day(calendar("S2", year_), today_ - 1, 2);
    // The row is stored without a date, so that typing one on the form starts the check.
    sql("INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, RouteID, PeriodID, SiteID, DownCall) VALUES "
        "(9, 'A', 0, 2, 'S2', 0)");
    headless::Ui ui;
    open(ui, suite::ChangeRecord, 9);
    ui.type("?ARCH:CallDate", d6(today_ - 1));
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.control("?Loc:RouteText").value, "2 - Upland");
    ui.press("?Cancel");
}

TEST_P(CallDays, ProcessMakesTheVisitsAndOpensTheirControls) {
    add_day(calendar("S1", year_), today_, 1);
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ASSERT_FALSE(ui.has_message());
    // Before "Process" the day has no visits, so their buttons are shut. Afterwards the states
    // swap: date and "Process" are shut, so the visits cannot be made a second time or under
    // another date.
    EXPECT_FALSE(ui.control("?Process").disabled);
    EXPECT_TRUE(ui.control("?InsertVisit").disabled);
    ui.press("?Process");
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.control("?Process").disabled);
    EXPECT_TRUE(ui.control("?ARCH:CallDate").disabled);
    EXPECT_FALSE(ui.control("?InsertVisit").disabled);
    EXPECT_FALSE(ui.control("?Loc:CallTime").disabled);
    // The two visits come from the reps and customers of the fixture and are in the list before
    // the day is saved; OK then leaves both in the table.
    EXPECT_EQ(ui.rows("?VisitList").size(), 2u);
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT EntityID, RouteID, SiteID, PeriodID FROM DBA.ARSALESREPCALLHDR"),
                ElementsAre("A/1/S1/2"));
    EXPECT_EQ(count("ARSALESREPCALLDTL"), 2);
}

TEST_P(CallDays, ADateAnotherCallDayOfTheEntityHasIsRefusedAtProcessAndSave) {
    add_day(calendar("S1", year_), today_, 1);
    add_this_day(7);
    // Both ways of keeping the day must make the check. Each round opens a new form, because the
    // refusal empties the date and would leave the second button nothing to check.
    for (const char* button : {"?Process", "?OK"}) {
        SCOPED_TRACE(button);
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        ASSERT_FALSE(ui.has_message());
        ui.press(button);
        ASSERT_TRUE(ui.has_message());
        // The two messages differ in their first words only, so the expected text is put together
        // from the button pressed.
        EXPECT_EQ(ui.message().text,
                  std::string(std::string(button) == "?OK" ? "Can not save" : "Can not process") +
                      ", because this date already exists for this entity");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.control("?ARCH:CallDate").value, "");
        ui.press("?Cancel");
    }
    // Only the stored day 7 is left: the new day's own row went with Cancel, and no visits were
    // made.
    EXPECT_EQ(count("ARSALESREPCALLHDR"), 1);
    EXPECT_EQ(count("ARSALESREPCALLDTL"), 0);
}

TEST_P(CallDays, WithoutTheOrderDefaultsProcessStopsButKeepsTheHeader) {
    add_day(calendar("S1", year_), today_, 1);
    // With these three settings on, "Process" asks for a default transaction type and location.
    // The test sets neither, so it has to stop.
    for (const char* key :
         {"AR_UseMultiSalesRepCust", "AR_UseSalesRepCustTOP", "AR_AutoDownloadItemCallMgmt"})
        config(key, "1");
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ui.press("?Process");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(
        ui.message().text,
        "Can not process, default Transaction Type or default Location for Order WAP is not available.");
    ui.answer(rt::Button::Ok);
    // Counted while the form is still open: "Process" has already written the header with its date
    // when it finds the defaults missing. It stops before the first visit, so there are none.
    EXPECT_EQ(count("ARSALESREPCALLHDR", "CallDate IS NOT NULL"), 1);
    EXPECT_EQ(count("ARSALESREPCALLDTL"), 0);
    ui.press("?OK");
}

TEST_P(CallDays, TheQuickUpdateSetsTimeAndStatusAndMovesOn) {
    add_day(calendar("S1", year_), today_, 1);
    add_this_day(7);
    // The last two numbers are the visit's sequence and its status. Visit 2 starts at 3 and the
    // others at 0, so the saves show which statuses change and which stay.
    add_visit(7, "R1", "C1", today_, 1, 0);
    add_visit(7, "R1", "C2", today_, 2, 3);
    add_visit(7, "R2", "C1", today_, 3, 0);
    add_visit(7, "R2", "C2", today_, 4, 0);
    // Visit 4 already has 09:00, the very time the last step types, to test a save that changes
    // nothing.
    sql("UPDATE DBA.ARSALESREPCALLDTL SET Actual_CallTime = ? WHERE SqNo = 4",
        {rt::Value::from_time(rt::make_time(9, 0, 0))});
    // Confirmed on the mobile side: the opening gives the visit its time and status 4.
    add_plan(1, "R1", "C1", today_, rt::make_time(7, 0, 0), 1);
    headless::Ui ui;
    open(ui, suite::ChangeRecord, 7);
    ASSERT_FALSE(ui.has_message());
    EXPECT_EQ(ui.control("?Loc:Info").value, "Sales Call Created");
    // Each save goes to the highlighted visit and moves to the next one. After 10:15 the highlight
    // is still on a visit of R1, after 11:00 it has reached R2. The last step has no visit to move
    // to, so its text is empty and not checked.
    struct Step {
        const char* time;
        const char* next_rep_text;  // the visit highlighted after the save
    } steps[] = {{"10:15", "R1 - Rep R1"}, {"11:00", "R2 - Rep R2"}, {"12:00", "R2 - Rep R2"}, {"09:00", ""}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.time);
        ui.type("?Loc:CallTime", st.time);
        ui.press("?SaveNext");
        EXPECT_FALSE(ui.has_message());
        if (*st.next_rep_text) EXPECT_EQ(ui.control("?Loc:RepText").value, st.next_rep_text);
        EXPECT_EQ(ui.focused(), "?Loc:CallTime");
    }
    ui.press("?Cancel");
    // The time column comes back as a number, so the expected text is made from the runtime's own
    // time value.
    auto t = [](int h, int m) { return std::to_string(rt::make_time(h, m, 0)); };
    // A new time on an unvisited visit gives 3; status 3 or 4 stays; the same time changes nothing.
    EXPECT_THAT(rows("SELECT SqNo, CallStatus, Actual_CallTime FROM DBA.ARSALESREPCALLDTL ORDER BY SqNo"),
                ElementsAre("1/4/" + t(10, 15), "2/3/" + t(11, 0), "3/3/" + t(12, 0), "4/0/" + t(9, 0)));
    // The confirmed plan of the visit took the time too.
    EXPECT_EQ(text("SELECT EntryTime FROM DBA.WAPSOPlan WHERE Sys = 1"),
              rt::Value::from_datetime(today_, rt::make_time(10, 15, 0)).as_text());
}

TEST_P(CallDays, AVisitWhosePlanHasAnOrderKeepsItsTime) {
    add_day(calendar("S1", year_), today_, 1);
    add_this_day(7);
    add_visit(7, "R1", "C1", today_, 1, 0);
    // The last argument gives the plan an order. It is not confirmed, so opening the form leaves
    // the visit without a time, and the null read at the end is a fair proof that nothing was
    // saved.
    add_plan(1, "R1", "C1", today_, rt::make_time(7, 0, 0), 0, "SO1");
    headless::Ui ui;
    open(ui, suite::ChangeRecord, 7);
    ui.type("?Loc:CallTime", "10:15");
    ui.press("?SaveNext");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot update because some Sales Order for this Customer has been created");
    ui.answer(rt::Button::Ok);
    ui.press("?Cancel");
    EXPECT_THAT(rows("SELECT CallStatus, Actual_CallTime FROM DBA.ARSALESREPCALLDTL"),
                ElementsAre("0/<null>"));
}

TEST_P(CallDays, AFailedOrderQuestionCountsAsAnOrder) {
    add_day(calendar("S1", year_), today_, 1);
    add_this_day(7);
    add_visit(7, "R1", "C1", today_, 1, 0);
    headless::Ui ui;
    open(ui, suite::ChangeRecord, 7);
    ASSERT_FALSE(ui.has_message());
    // Dropped only after the form has opened, since opening reads the plans as well and would fail
    // first. The view goes before the table because PostgreSQL does not drop a table that a view
    // still reads.
    sql("DROP VIEW DBA.vWAPSO");
    sql("DROP TABLE DBA.WAPSOPlan");
    ui.type("?Loc:CallTime", "10:15");
    ui.press("?SaveNext");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    // Two messages follow each other: first the file error, then the same refusal as for a real
    // order. When the question cannot be answered, the visit is left as it is, with status 0 and
    // no time.
    ui.answer(rt::Button::Ok);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot update because some Sales Order for this Customer has been created");
    ui.answer(rt::Button::Ok);
    ui.press("?Cancel");
    EXPECT_THAT(rows("SELECT CallStatus, Actual_CallTime FROM DBA.ARSALESREPCALLDTL"),
                ElementsAre("0/<null>"));
}

TEST_P(CallDays, TheListShowsTheCallDaysOfThePeriodAndEntityRange) {
    add_this_day(1);
    // Each of these rows misses on one point: day 2 is of entity A but of period 1, and day 3 is
    // of period 2 but of entity Z. Only day 1 meets both conditions.
    sql("INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, CallDate, RouteID, PeriodID, SiteID, DownCall) "
        "VALUES "
        "(2, 'A', ?, 1, 1, 'S1', 0), (3, 'Z', ?, 1, 2, 'S1', 0)",
        {rt::Value::from_date(today_ - 1), rt::Value::from_date(today_ - 2)});
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRepCall(); });
    EXPECT_EQ(ui.caption(), "Call Management Records");
    auto rows_shown = ui.rows("?LIST");
    ASSERT_EQ(rows_shown.size(), 1u);
    EXPECT_EQ(route_test::row(ui, "?LIST", 0),
              (std::vector<std::string>{"A", "S1", d6(today_), "1", "Harbour"}));
    EXPECT_FALSE(ui.control("?Print").disabled);
    // The window counts itself in while it is open and must count itself out on leaving, so the
    // number is checked again at 0 after ?EXIT.
    EXPECT_EQ(suite::login_context().Activity.get().windows, 1);
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(suite::login_context().Activity.get().windows, 0);
}

TEST_P(CallDays, TheDateGroupFollowsDateAndSave1AndTheCallDateClosesWhenFocusReturns) {
    // The date group is shut in one combination only: Date missing, Save1 present and level 0.
    // Taking Save1 away as well opens it again, and so does level 3. ?SaveNext follows Save1
    // alone.
    struct Case {
        const char* name;
        bool date, save1;
        int level;
        bool date_off;
    } cases[] = {
        {"every right", true, true, 0, false},
        {"without Date", false, true, 0, true},
        {"without Date and Save1", false, false, 0, false},
        {"without Date at level 3", false, true, 3, false},
    };
    add_this_day(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rights are granted again before a case takes its own away, because a withdrawal
        // lasts in the database beyond the case that made it.
        for (const char* item : {"Date", "Save1"}) grant("UpdateARSalesRepCall", item);
        if (!c.date) withdraw("UpdateARSalesRepCall", "Date");
        if (!c.save1) withdraw("UpdateARSalesRepCall", "Save1");
        ASSERT_TRUE(suite::rights::Store().set_level(route_test::kLogin, c.level));
        headless::Ui ui;
        open(ui, suite::ChangeRecord, 1);
        EXPECT_EQ(ui.control("?DateGroup").disabled, c.date_off);
        EXPECT_EQ(ui.control("?SaveNext").hidden, !c.save1);
        ui.press("?Cancel");
    }
    // The last case left level 3 and no Date right. Both are put back, so that the group is open
    // for its right before the focus event comes.
    ASSERT_TRUE(suite::rights::Store().set_level(route_test::kLogin, 0));
    grant("UpdateARSalesRepCall", "Date");

    // Regaining the focus closes the quick update's date, even with its right.
    headless::Ui ui;
    open(ui, suite::ChangeRecord, 1);
    EXPECT_FALSE(ui.control("?CallDateGroup").disabled);
    // The event is posted from outside the window, as when the user returns from another program.
    // It shuts the quick update's date and leaves the call day's own date group open.
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_TRUE(ui.control("?CallDateGroup").disabled);
    EXPECT_FALSE(ui.control("?DateGroup").disabled);
    ui.press("?Cancel");
}

TEST_P(CallDays, ALineOfANewDaysVisitReturnsToTheDay) {
    add_day(calendar("S1", year_), today_, 1);
    // The price list must hold today, or the item line would have no valid price; the range is
    // moved to 30 days on either side of the current date.
    sql("UPDATE DBA.INPRICEMASTER SET FromDate = ?, ToDate = ?",
        {rt::Value::from_date(today_ - 30), rt::Value::from_date(today_ + 30)});
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ASSERT_FALSE(ui.has_message());
    // The caption is kept to recognise the day form after the item form has closed.
    const std::string day_form = ui.caption();
    ui.press("?Process");
    ASSERT_FALSE(ui.has_message());
    ui.pick_row("?VisitList", 2);  // C1's, by its sequence
    ui.type("?Loc:CallTime", "10:30");
    ui.press("?SaveNext");
    // Saving moves the highlight on, so the visit is picked again before the item is added; the
    // line must belong to the visit that has just got its time.
    ui.pick_row("?VisitList", 2);
    ui.press("?InsertItem");
    ASSERT_EQ(ui.caption(), "Update Records...");
    ui.choose("?ARCDI:TOPID", "T30");
    ui.type("?ARCDI:ItemID", "I1");
    ui.type("?ARCDI:QT", "25");
    ASSERT_FALSE(ui.has_message());
    ui.press("?OK");
    // OK on the item form ends that form alone. The new day is still being entered and is
    // completed by its own OK, which gives the response.
    EXPECT_FALSE(ui.finished());
    ASSERT_EQ(ui.caption(), day_form);
    EXPECT_EQ(ui.rows("?ItemList").size(), 1u);
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(count("ARSALESREPCALLDTLITEM"), 1);
}

// Once "Create Order" has made a sales order from a new day's visit, Cancel
// keeps the day and its visits: the order's visit must not go.
TEST_P(CallDays, CancelOfANewDayKeepsItOnceAnOrderWasCreated) {
    add_day(calendar("S1", year_), today_, 1);
    // Prices and the rate period must both hold today, since the line takes its price and the
    // order is made on the current date.
    sql("UPDATE DBA.INPRICEMASTER SET FromDate = ?, ToDate = ?",
        {rt::Value::from_date(today_ - 30), rt::Value::from_date(today_ + 30)});
    sql("UPDATE DBA.QZXRPERIOD SET Date1 = ?, Date2 = ? WHERE XRPeriod = 7",
        {rt::Value::from_date(today_ - 30), rt::Value::from_date(today_ + 30)});
    // The transaction type and location for orders are remembered settings, stored before the form
    // opens. SO and L1 are what "Create Order" needs to go through without a message.
    suite::store_remembered_text("GLO:WAP_DefaultTRType", "Preserved", "SO", ".\\in.ini", "IN");
    suite::store_remembered_text("Glo:WAP_DefaultLocation", "Preserved", "L1", ".\\in.ini", "IN");
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    const std::string day_form = ui.caption();
    ui.press("?Process");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ui.pick_row("?VisitList", 2);  // C1's
    ui.press("?InsertItem");
    ASSERT_EQ(ui.caption(), "Update Records...");
    ui.choose("?ARCDI:TOPID", "T30");
    ui.type("?ARCDI:ItemID", "I1");
    ui.type("?ARCDI:QT", "25");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), day_form);
    // This opens a form of its own, and its OK makes the order. The caption shows the return to
    // the day form, and the count proves that the order exists before Cancel is tried.
    ui.press("?CreateOrder");
    ASSERT_EQ(ui.caption(), "Create SO");
    ui.press("?OK");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.caption(), day_form);
    ASSERT_EQ(count("PSTRANSHDR"), 1);

    // Cancel on a new day normally deletes the row it began with. Here that deletion is refused,
    // and the user is told why.
    ui.press("?Cancel");
    ASSERT_TRUE(ui.has_message());
    EXPECT_THAT(ui.message().text, HasSubstr("Cannot delete: sales orders were created from this call day."));
    // The day is kept on purpose: the refusal is no file error.
    EXPECT_EQ(ui.message().title, "Delete Refused");
    EXPECT_EQ(ui.message().text.find("File Error"), std::string::npos) << ui.message().text;
    ui.answer(rt::Button::Ok);
    // The whole day stays, not just the visit that was ordered: the header, both visits with one
    // of them marked as having an order, and the order itself.
    EXPECT_EQ(count("ARSALESREPCALLHDR"), 1);
    EXPECT_EQ(count("ARSALESREPCALLDTL"), 2);
    EXPECT_EQ(count("ARSALESREPCALLDTL", "CreateSO_ = 1"), 1);
    EXPECT_EQ(count("PSTRANSHDR"), 1);
}

// The tests above are only defined by TEST_P; this runs each of them once for every engine
// instantiated.
DEBKO_INSTANTIATE_ENGINES(CallDays);

}  // namespace
