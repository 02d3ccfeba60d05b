// Copies of route calendars: the week dialog's two rules on the weeks, the
// calendar dialog's target checks, and the database procedures behind them,
// each all or nothing: the days they write, the days they keep, the clashes
// that refuse a whole copy, and two copies into one target at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "debko/route/route.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/route_fixture.h"

namespace {

using route_test::value;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks copies of route calendars at two levels: through the week and calendar dialogs, and by
// calling the database procedures directly. SetUp provides calendar AS12017 and the routes that a
// copy to entity B at site S2 needs; most tests then add the three days of week 5 as the source.
// The helpers copy_week and copy_calendar return success and the error text, while days gives a
// calendar's content as text lines, so states before and after a copy can be compared as a whole.
class CalendarCopy : public route_test::RouteTest {
  protected:
    void SetUp() override {
        RouteTest::SetUp();
        add_year(2017);
        // A calendar's ID is its entity, site and year run together: A, S1 and 2017 give AS12017.
        // The target of B at S2 is BS22017 by the same rule.
        add_calendar("A", "S1", 2017);
        // The copies' targets have the routes of the source's days.
        for (int route : {1, 2, 3, 7}) add_route("B", route, "Route " + std::to_string(route), "S2");
    }
    // Days of week 5 of 2017 (29 January to 4 February): Sunday, Tuesday, Saturday.
    void add_week_five(const char* calendar = "AS12017") {
        add_day(calendar, day(2017, 1, 29), 1);
        add_day(calendar, day(2017, 1, 31), 2);
        add_day(calendar, day(2017, 2, 4), 3);
        // Only the Tuesday gets marks, which lets the tests see which fields a copy carries over
        // and which it resets.
        sql("UPDATE DBA.ARSALESREPROUTECALENDARDTL SET NonWorkingTime = 1, CloseStatus = 1, Remarks = 'Fair' "
            "WHERE DateID = ?",
            {rt::Value::from_date(day(2017, 1, 31))});
    }
    // Calls the week procedure without the dialog, so ranges that the dialog would refuse can
    // reach it. The error text is fetched straight after the call, and only if the caller wants
    // it.
    static bool copy_week(const char* calendar, const char* source, const char* first, const char* last,
                          std::string* error = nullptr) {
        suite::SqlReply q;
        bool ok = q.call_no_result("DBA.ARSalesRepCalendarCopyWeek", {rt::Value(calendar), rt::Value(source),
                                                                      rt::Value(first), rt::Value(last)});
        if (error) *error = af::FILEERROR();
        return ok;
    }
    // The year sent is fixed at 2017, so a target ID ending in another year does not fit its parts
    // and is refused. Overwrite is passed as the text 0 or 1.
    static bool copy_calendar(const char* source, const char* target, const char* entity, const char* site,
                              const char* overwrite, std::string* error = nullptr) {
        suite::SqlReply q;
        bool ok = q.call_no_result("DBA.ARSalesRepCalendarCopy",
                                   {rt::Value(source), rt::Value(target), rt::Value(entity), rt::Value(site),
                                    rt::Value("2017"), rt::Value(overwrite)});
        if (error) *error = af::FILEERROR();
        return ok;
    }
    // Gives one line per day with the fields joined by slashes, in date order. CalendarID is left
    // out on purpose of comparison: the days of two calendars are equal when their content is.
    static std::vector<std::string> days(const char* calendar) {
        return rows(
            std::string("SELECT DateID, WeekID, MonthID, RouteID, NonWorkingTime, CloseStatus, Remarks FROM "
                        "DBA.ARSALESREPROUTECALENDARDTL WHERE CalendarID = '") +
            calendar + "' ORDER BY DateID");
    }
    // The dialog gets a date, not a week number, and works out the source week from it.
    void open_week_dialog(headless::Ui& ui, rt::LONG date) {
        start(ui, [date] { debko::CopyWeekCal("AS12017", date); });
    }
};

// ---- the dialogs ----------------------------------------------------------------------------

TEST_P(CalendarCopy, TheWeekDialogSendsOnlyARangeAfterTheSourceWeek) {
    add_week_five();
    add_day("AS12017", day(2017, 2, 26), 4);  // week 9
    struct Case {
        rt::LONG day;  // of the source week
        const char *from, *to;
        const char* message;                // nullptr: sent
        std::vector<int> weeks_afterwards;  // the weeks that have days then
    };
    // The cases build on one another in the same database, so the list of weeks grows from case to
    // case. The refused ones come first and must leave it at 5 and 9.
    const Case cases[] = {
        {day(2017, 1, 29), "", "", "Target WeekID must be greater than source Week ID", {5, 9}},
        {day(2017, 1, 29), "5", "6", "Target WeekID must be greater than source Week ID", {5, 9}},
        {day(2017, 1, 29), "7", "6", "To WeekID must be greater than From Week ID", {5, 9}},
        {day(2017, 1, 29), "6", "8", nullptr, {5, 6, 7, 8, 9}},
        {day(2017, 1, 29), "10", "10", nullptr, {5, 6, 7, 8, 9, 10}},
        // Week 9 before week 10 as numbers, not as texts.
        {day(2017, 2, 26), "11", "12", nullptr, {5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        headless::Ui ui;
        open_week_dialog(ui, c.day);
        EXPECT_EQ(ui.caption(), "Copy Week Calender");
        EXPECT_EQ(ui.control("?Loc:CalendarID").value, "AS12017");
        EXPECT_EQ(ui.control("?Loc:YearID").value, "2017");
        EXPECT_EQ(ui.control("?Loc:Description").value, "Calendar AS12017");
        // Weeks begin on Sunday and 1 January 2017 is one, so 29 January, 28 days later, opens
        // week 5 and 26 February opens week 9.
        EXPECT_EQ(value(ui, "?Loc:SourceWeek"), c.day == day(2017, 1, 29) ? "5" : "9");
        // 52 weeks cover 364 days, and 31 December, the 365th, falls in week 53.
        EXPECT_EQ(ui.control("?Loc:FromWeek").choices.size(), 53u);
        // An empty text in the case leaves the list as the dialog set it, which tests OK with
        // nothing chosen.
        if (*c.from) ui.choose("?Loc:FromWeek", c.from);
        if (*c.to) ui.choose("?Loc:ToWeek", c.to);
        ui.press("?OK");
        if (c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
            // The warning leaves the dialog open for another try, so it has to be cancelled before
            // the window counts as finished.
            EXPECT_EQ(ui.window_count(), 1);
            ui.press("?Cancel");
        }
        EXPECT_TRUE(ui.finished());
        std::vector<int> weeks;
        // Read from the table after every case, so a refused range that was sent all the same
        // would show up as extra weeks.
        for (auto& w : rows("SELECT DISTINCT WeekID FROM DBA.ARSALESREPROUTECALENDARDTL ORDER BY WeekID"))
            weeks.push_back(std::stoi(w));
        EXPECT_EQ(weeks, c.weeks_afterwards);
    }
}

// Here the range passes the dialog's own rules and the procedure refuses it: Tuesday 31 January
// plus 7 days is 7 February, which is taken.
TEST_P(CalendarCopy, AFailedWeekCopyIsShownAndTheDialogCloses) {
    add_week_five();
    add_day("AS12017", day(2017, 2, 7), 9);  // Tuesday of week 6 is there already
    headless::Ui ui;
    open_week_dialog(ui, day(2017, 1, 29));
    ui.choose("?Loc:FromWeek", "6");
    ui.choose("?Loc:ToWeek", "6");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_EQ(ui.message().text, "Calendar AS12017 already has a day on 07-02-2017.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    // Three source days and the one already in week 6. The Sunday and Saturday copies had free
    // dates and still must not be there.
    EXPECT_EQ(count("ARSALESREPROUTECALENDARDTL"), 4);
}

// Without its week lists the dialog does not open and nothing is sent.
TEST_P(CalendarCopy, AWeekOfACalendarWithoutAYearIsNotCopied) {
    // The year xx cannot be turned into weeks, which is what makes the dialog fail on opening.
    sql("INSERT INTO DBA.ARSALESREPROUTECALENDAR (CalendarID, EntityID, SiteID, YearID, Description, "
        "SystemClose, "
        "DaysBackdated) VALUES ('ODD', 'A', 'S1', 'xx', '', 0, 0)");
    // The calendar has a day in the asked week, so the count of 1 at the end means that nothing
    // was copied, not that there was nothing to copy.
    add_day("ODD", day(2017, 1, 29), 1);
    headless::Ui ui;
    start(ui, [this] { debko::CopyWeekCal("ODD", day(2017, 1, 29)); });
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("ARSALESREPROUTECALENDARDTL"), 1);
}

TEST_P(CalendarCopy, TheCalendarDialogTakesOnlyTheLoginsEntityAndSiteForTheSourcesYear) {
    sql("INSERT INTO DBA.ARSALESREPROUTECALENDARDTL (CalendarID, DateID, WeekID, MonthID, RouteID, "
        "NonWorkingTime, "
        "CloseStatus, Remarks) VALUES ('AS12017', ?, 1, 1, 1, 0, 0, '')",
        {rt::Value::from_date(day(2017, 1, 2))});
    headless::Ui ui;
    start(ui, [] { debko::CopyCal("AS12017"); });
    EXPECT_EQ(ui.caption(), "Copy Calendar");
    EXPECT_EQ(ui.control("?Loc:SourceEntityDescription").value, "Entity A");
    EXPECT_EQ(ui.control("?Loc:SourceSiteDescription").value, "Site S1");
    EXPECT_EQ(ui.control("?Loc:TargetYear").value, "2017");
    // With no target filled in, OK sends nothing and puts the cursor on the first field that is
    // missing.
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?Loc:TargetSite");
    // What a field holds after typing is in kept: an entry the login may not use is emptied again,
    // along with its description. The target ID appears only once site and entity are both
    // accepted.
    struct Step {
        const char *use, *typed, *kept, *description, *id;
    } steps[] = {
        {"?Loc:TargetSite", "S3", "", "", ""},  // no LOGINSITES row
        {"?Loc:TargetSite", "S2", "S2", "Site S2", ""},
        {"?Loc:TargetEntity", "C", "", "", ""},  // no LOGINENTITIES row
        {"?Loc:TargetEntity", "B", "B", "Entity B", "BS22017"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.use) + " " + s.typed);
        // True only for the refused entity C, whose kept text is empty. At that point the site S2
        // is already in, so OK must now stop at the entity.
        if (std::string(s.use) == "?Loc:TargetEntity" && *s.kept == 0) {
            ui.press("?OK");  // the site is there, the entity is not
            EXPECT_EQ(ui.focused(), "?Loc:TargetEntity");
        }
        ui.type(s.use, s.typed);
        EXPECT_EQ(ui.control(s.use).value, s.kept);
        EXPECT_EQ(ui.control(std::string(s.use) + "Description").value, s.description);
        // The last step completes B, S2 and 2017 to BS22017; until then the ID stays empty.
        EXPECT_EQ(ui.control("?Loc:TargetCalendar").value, s.id);
    }
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());
    EXPECT_THAT(
        rows("SELECT CalendarID, EntityID, SiteID, YearID FROM DBA.ARSALESREPROUTECALENDAR WHERE CalendarID "
             "= 'BS22017'"),
        ElementsAre("BS22017/B/S2/2017"));
    // The source holds a single day, so one row shows that the days were copied as well as the
    // calendar's header.
    EXPECT_EQ(count("ARSALESREPROUTECALENDARDTL", "CalendarID = 'BS22017'"), 1);
}

// ---- the procedures -------------------------------------------------------------------------

TEST_P(CalendarCopy, AWeekIsRepeatedAWeekOnEachTimeInItsWeekAndMonthAndOpen) {
    add_week_five();
    // The week numbers are padded with blanks, and the procedure must still read them as 5, 6 and
    // 7.
    ASSERT_TRUE(copy_week("AS12017", "5                   ", "6                   ", "7                   "));
    // Tuesday 31 January becomes 7 and 14 February, with the week and the month worked out anew
    // for each date. NonWorkingTime and the remark come along, but CloseStatus goes from 1 to 0;
    // the source days stay as they were.
    EXPECT_THAT(days("AS12017"),
                ElementsAre("2017-01-29/5/1/1/0/0/", "2017-01-31/5/1/2/1/1/Fair", "2017-02-04/5/2/3/0/0/",
                            "2017-02-05/6/2/1/0/0/", "2017-02-07/6/2/2/1/0/Fair", "2017-02-11/6/2/3/0/0/",
                            "2017-02-12/7/2/1/0/0/", "2017-02-14/7/2/2/1/0/Fair", "2017-02-18/7/2/3/0/0/"));
}

TEST_P(CalendarCopy, NoCopiedDayFallsOutsideTheYear) {
    add_day("AS12017", day(2017, 12, 24), 1);  // Sunday of week 52
    add_day("AS12017", day(2017, 12, 26), 1);  // Tuesday of week 52
    // Seven days after 24 December is 31 December, still in 2017. The Tuesday would land on 2
    // January 2018 and all of week 54 lies beyond the year; those days are left out and the call
    // still succeeds.
    ASSERT_TRUE(copy_week("AS12017", "52", "53", "54"));
    EXPECT_THAT(rows("SELECT DateID, WeekID FROM DBA.ARSALESREPROUTECALENDARDTL WHERE WeekID > 52"),
                ElementsAre("2017-12-31/53"));
}

TEST_P(CalendarCopy, AWeekCopyThatClashesOrHasNoSourceCopiesNothing) {
    add_week_five();
    // Week 6 is free and the first clash comes in week 7, so a copy of 5 into 6 to 8 could already
    // have written days when it meets the clash. None of them may remain.
    add_day("AS12017", day(2017, 2, 14), 9);  // Tuesday of week 7
    add_day("AS12017", day(2017, 2, 21), 9);  // Tuesday of week 8
    struct Case {
        const char *calendar, *source, *first, *last, *message;
    } cases[] = {
        {"AS12017", "5", "6", "8", "Calendar AS12017 already has a day on 14-02-2017."},
        {"AS12017", "5", "4", "6", "Cannot copy a week onto itself."},
        {"AS12017", "3", "6", "6", "Week 3 of calendar AS12017 has no days."},
        {"NOPE", "5", "6", "6", "Calendar NOPE is not found."},
    };
    // One snapshot serves all cases, since each must leave the calendar exactly as it found it.
    auto before = days("AS12017");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(copy_week(c.calendar, c.source, c.first, c.last, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(days("AS12017"), before);
    }
}

TEST_P(CalendarCopy, ACalendarIsCopiedWholeOrOverwrittenButForTheDaysCallsUse) {
    add_week_five();
    // Without overwrite the copy creates the target, taking the description from the source.
    ASSERT_TRUE(copy_calendar("AS12017", "BS22017", "B", "S2", "0"));
    EXPECT_THAT(rows("SELECT EntityID, SiteID, YearID, Description FROM DBA.ARSALESREPROUTECALENDAR WHERE "
                     "CalendarID = 'BS22017'"),
                ElementsAre("B/S2/2017/Calendar AS12017"));
    // The days match in every field compared, CloseStatus included: unlike a week copy, a calendar
    // copy does not reopen a closed day.
    EXPECT_EQ(days("BS22017"), days("AS12017"));

    std::string error;
    EXPECT_FALSE(copy_calendar("AS12017", "BS22017", "B", "S2", "0", &error));
    EXPECT_EQ(error, "Calendar BS22017 already exists.");

    // Overwrite: the target's own days go, but the one a call day of B at S2 uses.
    sql("UPDATE DBA.ARSALESREPROUTECALENDARDTL SET RouteID = 7 WHERE CalendarID = 'BS22017'");
    // This date is not in the source and no call day uses it, so overwriting has to remove it.
    add_day("BS22017", day(2017, 3, 1), 7);
    // The call day of B at S2 on 31 January protects the target's day of that date.
    add_call_day(1, "B", 7, "S2", day(2017, 1, 31));
    add_call_day(2, "A", 7, "S2", day(2017, 1, 29));  // another entity's call day counts for nothing
    // All target days have route 7 before this call. After it, 31 January still has 7 instead of
    // the source's 2, 29 January and 4 February have the source's routes 1 and 3, and 1 March is
    // gone.
    ASSERT_TRUE(copy_calendar("AS12017", "BS22017", "B", "S2", "1"));
    EXPECT_THAT(
        rows("SELECT DateID, RouteID FROM DBA.ARSALESREPROUTECALENDARDTL WHERE CalendarID = 'BS22017' "
             "ORDER BY DateID"),
        ElementsAre("2017-01-29/1", "2017-01-31/7", "2017-02-04/3"));
}

// Overwrite is on in each case, so the refusals do not come from a target that already exists.
TEST_P(CalendarCopy, ACalendarCopyOntoItselfOrAWrongTargetCopiesNothing) {
    add_week_five();
    struct Case {
        const char *source, *target, *entity, *site, *message;
    } cases[] = {
        {"AS12017", "AS12017", "A", "S1", "Cannot copy calendar AS12017 onto itself."},
        {"AS12017", "BS22018", "B", "S2",
         "Calendar ID BS22018 is not made of entity B, site S2 and year 2017."},
        {"NOPE", "BS22017", "B", "S2", "Calendar NOPE is not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(copy_calendar(c.source, c.target, c.entity, c.site, "1", &error));
        EXPECT_EQ(error, c.message);
    }
    // Just the source calendar and its three days are left: no header was created for a refused
    // target, and the copy onto itself removed nothing.
    EXPECT_EQ(count("ARSALESREPROUTECALENDAR"), 1);
    EXPECT_EQ(count("ARSALESREPROUTECALENDARDTL"), 3);
}

// A day's route must be one of its calendar's entity and site: a copy whose
// days name a number the target's entity has not at the target's site is
// refused whole, naming the numbers, and the dialog shows it.
TEST_P(CalendarCopy, ACopyWhoseRoutesTheTargetLacksCopiesNothingAndNamesThem) {
    add_week_five();
    // Route 1 still exists for B but at another site, while route 3 is deleted altogether. Both
    // count as lacking; route 2 is in place and must not be named.
    sql("UPDATE DBA.ARSALESREPROUTE SET SiteID = 'S9' WHERE EntityID = 'B' AND RouteID = 1");
    sql("DELETE FROM DBA.ARSALESREPROUTE WHERE EntityID = 'B' AND RouteID = 3");
    std::string error;
    EXPECT_FALSE(copy_calendar("AS12017", "BS22017", "B", "S2", "0", &error));
    EXPECT_EQ(error, "Calendar AS12017 uses routes 1, 3 that entity B has not at site S2.");
    // Neither the header nor a day may stay behind, although route 2 alone could have been copied.
    EXPECT_EQ(count("ARSALESREPROUTECALENDAR", "CalendarID = 'BS22017'"), 0);
    EXPECT_EQ(count("ARSALESREPROUTECALENDARDTL", "CalendarID = 'BS22017'"), 0);

    // The same refusal through the dialog: its own checks accept site and entity, so the routes
    // are first questioned when OK sends the copy.
    headless::Ui ui;
    start(ui, [] { debko::CopyCal("AS12017"); });
    ui.type("?Loc:TargetSite", "S2");
    ui.type("?Loc:TargetEntity", "B");
    ASSERT_EQ(ui.control("?Loc:TargetCalendar").value, "BS22017");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_THAT(ui.message().text, HasSubstr("routes 1, 3"));
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("ARSALESREPROUTECALENDAR", "CalendarID = 'BS22017'"), 0);
}

// Two users copy into one target at the same moment.
TEST_P(CalendarCopy, OfTwoCopiesIntoOneTargetAtOnceOneCompletesAndOneIsRefused) {
    // Both sources hold every day of the year, with route 1 in one and route 2 in the other, so a
    // target mixed from both would be visible.
    for (rt::LONG d = day(2017, 1, 1); d <= day(2017, 12, 31); ++d) add_day("AS12017", d, 1);
    add_calendar("A", "S2", 2017);
    for (rt::LONG d = day(2017, 1, 1); d <= day(2017, 12, 31); ++d) add_day("AS22017", d, 2);
    // The target has both routes, so neither copy can be refused for a lacking route and the only
    // conflict is over the calendar itself.
    for (int route : {1, 2}) add_route("D", route, "Route " + std::to_string(route), "S3");
    // Each thread writes only to its own entry, and the entries are read after the threads have
    // been joined.
    struct Run {
        const char* source;
        bool ok = false;
        std::string error;
    } runs[] = {{"AS12017"}, {"AS22017"}};
    // Works as a starting gate: each thread counts itself in and waits until both are there.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (auto& r : runs)
        threads.emplace_back([&r, &ready] {
            // The connection is opened before the thread reports ready, so the time taken to
            // connect does not keep the two calls apart.
            af::connection();
            ++ready;
            while (ready < 2) std::this_thread::yield();
            r.ok = copy_calendar(r.source, "DS32017", "D", "S3", "0", &r.error);
            // Each thread closes the connection it opened before it ends.
            af::close_connection();
        });
    for (auto& t : threads) t.join();
    // Exactly one copy may succeed. Which one is left open, so the lines below work out the winner
    // and the loser.
    EXPECT_NE(runs[0].ok, runs[1].ok);
    const Run& refused = runs[0].ok ? runs[1] : runs[0];
    const Run& done = runs[0].ok ? runs[0] : runs[1];
    EXPECT_EQ(refused.error, "Calendar DS32017 already exists.");
    // Every day of the one source, none of the other.
    std::string route = std::string(done.source) == "AS12017" ? "1" : "2";
    // 365 rows show that the copy is complete, and an equal lowest and highest route shows that
    // all its days come from one source.
    EXPECT_THAT(rows("SELECT COUNT(*), MIN(RouteID), MAX(RouteID) FROM DBA.ARSALESREPROUTECALENDARDTL WHERE "
                     "CalendarID = 'DS32017'"),
                ElementsAre("365/" + route + "/" + route));
}

TEST_P(CalendarCopy, OfTwoWeekCopiesIntoOneCalendarAtOnceOneCompletesAndOneIsRefused) {
    add_week_five();
    // 26 February is a Sunday and week 5 has a Sunday too, so both copies want the same date in
    // every target week and cannot both succeed.
    add_day("AS12017", day(2017, 2, 26), 4);  // week 9, another source
    struct Run {
        const char* source;
        bool ok = false;
        std::string error;
    } runs[] = {{"5"}, {"9"}};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (auto& r : runs)
        threads.emplace_back([&r, &ready] {
            af::connection();
            ++ready;
            while (ready < 2) std::this_thread::yield();
            // Unlike the calendar test, the target exists already; the two copies compete for its
            // days in weeks 20 to 30.
            r.ok = copy_week("AS12017", r.source, "20", "30", &r.error);
            af::close_connection();
        });
    for (auto& t : threads) t.join();
    EXPECT_NE(runs[0].ok, runs[1].ok);
    const Run& refused = runs[0].ok ? runs[1] : runs[0];
    EXPECT_THAT(refused.error, HasSubstr("already has a day on"));
    // Weeks 20 to 30 hold the days of one source week only.
    long copied = count("ARSALESREPROUTECALENDARDTL", "WeekID BETWEEN 20 AND 30");
    // Weeks 20 to 30 are 11 weeks. Week 5 has three days, giving 33 rows, and week 9 has one,
    // giving 11; any other number means a partial or mixed copy.
    EXPECT_EQ(copied, runs[0].ok ? 33 : 11);
}

DEBKO_INSTANTIATE_ENGINES(CalendarCopy);

}  // namespace
