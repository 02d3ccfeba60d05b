// Focus items: versions of an entity whose date ranges never share a day, the
// items of a version, and their copy into another existing version through the
// dialog and the database procedure, all or nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/database_clock.h"
#include "debko/dict/route_focus.h"
#include "debko/route/route.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/route_fixture.h"

namespace {

using route_test::cells;
using route_test::value;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drives the version form, the item form, their lists and the copy dialog on headless screens,
// calls the copy procedure directly, and reads both tables back. A version is keyed by entity and
// number, and its items carry the same two values. The forms work on the current file record, so
// the helpers open the files and fetch or clear the record before they set the request and call
// the form. Two tests race a pair of users against each other, and others rename a column so that
// a check can't be made, to see that the save or copy is then refused.
class FocusItems : public route_test::RouteTest {
  protected:
    // I1 to I3 can be used as focus items. IB is the blocked one, which the item form must turn
    // away.
    void SetUp() override {
        RouteTest::SetUp();
        for (const char* item : {"I1", "I2", "I3"}) add_item(item);
        add_item("IB", 1);
    }
    // The program's clock and the database's are both put back after every test; a pinned date
    // would otherwise reach the tests that follow.
    void TearDown() override {
        rt::Clock::reset();
        db::shift_database_clock_for_test(0);
        RouteTest::TearDown();
    }
    // Opens the version form and returns with it still on screen. An empty entity leaves the
    // record cleared, as an insert needs; otherwise the version is fetched by its key for a change
    // or delete.
    void call_version(headless::Ui& ui, rt::BYTE request, const char* entity = "", long version = 0) {
        response_ = -1;
        // The captures are by value because the form outlives this call. The entity is copied only
        // as a pointer, so the text behind it has to last as long as the form; string literals do.
        start(ui, [this, request, entity, version] {
            INPRIORITYMASTER.open();
            INPRIORITYMASTER.clear();
            if (*entity) {
                INPM.EntityID = entity;
                INPM.VersionNo = version;
                INPRIORITYMASTER.fetch("KEY1");
            }
            // The request is set last, directly before the form reads it, and the response is
            // taken as soon as the form returns.
            suite::GLOBALREQUEST() = request;
            debko::fTINPriorityMaster();
            response_ = suite::GLOBALRESPONSE();
            INPRIORITYMASTER.close();
        });
    }
    // Like call_version, but the parent version is fetched first, even for an insert: the item
    // form takes its entity and version number from there, as the item record itself is still
    // empty.
    void call_item(headless::Ui& ui, rt::BYTE request, const char* entity, long version,
                   const char* item = "") {
        response_ = -1;
        start(ui, [this, request, entity, version, item] {
            INPRIORITYMASTER.open();
            INPRIORITYITEM.open();
            INPM.EntityID = entity;
            INPM.VersionNo = version;
            INPRIORITYMASTER.fetch("KEY1");
            // For an insert the record stays cleared. With an item given, the full key of entity,
            // version and item brings in the row to change.
            INPRIORITYITEM.clear();
            if (*item) {
                INPI.EntityID = entity;
                INPI.VersionNo = version;
                INPI.ItemID = item;
                INPRIORITYITEM.fetch("KEY1");
            }
            suite::GLOBALREQUEST() = request;
            debko::fTINPriorityItem();
            response_ = suite::GLOBALRESPONSE();
            INPRIORITYITEM.close();
            INPRIORITYMASTER.close();
        });
    }
    // Writes a date the way the forms show and accept it, day first with hyphens: 1 March 2017 is
    // 01-03-2017.
    static std::string shown(rt::LONG d) { return rt::format_picture(rt::Value::from_date(d), "@d6-"); }
    // Types a range into the open version form and presses OK.
    static void range(headless::Ui& ui, rt::LONG from, rt::LONG to) {
        ui.type("?INPM:FromDate", shown(from));
        ui.type("?INPM:ToDate", shown(to));
        ui.press("?OK");
    }
    // Copies the items of one version into another through the procedure, without the dialog. The
    // error text is read straight after the call, so it belongs to this copy.
    static bool copy(const char* from, long from_version, const char* to, long to_version,
                     std::string* error = nullptr) {
        suite::SqlReply q;
        bool ok =
            q.call_no_result("DBA.INCopy_PriorityItem", {rt::Value(from), rt::Value::from_int(from_version),
                                                         rt::Value(to), rt::Value::from_int(to_version)});
        if (error) *error = af::FILEERROR();
        return ok;
    }
    // Stays at -1 until the form has returned, so a test that expects a completed request also
    // proves that the form closed.
    std::atomic<int> response_{-1};
};

// ---- versions -------------------------------------------------------------------------------

TEST_P(FocusItems, ARangeSharingADayWithAnotherVersionOfTheEntityIsRefused) {
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    add_version("B", 1, day(2017, 1, 1), day(2017, 12, 31));  // another entity's
    const std::string overlap =
        "Ranges Date for Entity ID = A already exist.|Cannot create overlapped Focus Item Master.";
    // Both ends of a range count as its days. Version 1 ends on 31 January, so a start on that day
    // is refused and a start on 1 February is accepted; in the same way an end on 31 December is
    // just early enough.
    struct Case {
        const char* what;
        rt::LONG from, to;
        bool saved;
    } cases[] = {
        {"shares the last day", day(2017, 1, 31), day(2017, 2, 28), false},
        {"starts the day after", day(2017, 2, 1), day(2017, 2, 28), true},
        {"inside", day(2017, 1, 10), day(2017, 1, 20), false},
        {"around", day(2016, 12, 1), day(2017, 2, 28), false},
        {"wholly before", day(2016, 12, 1), day(2016, 12, 31), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::Ui ui;
        call_version(ui, suite::InsertRecord);
        ui.type("?INPM:EntityID", "A");
        ui.type("?INPM:VersionNo", "2");
        range(ui, c.from, c.to);
        if (c.saved) {
            EXPECT_EQ(response_, suite::RequestCompleted);
            EXPECT_EQ(count("INPRIORITYMASTER", "EntityID = 'A' AND VersionNo = 2"), 1);
            // Removed again so that the next case meets version 1 alone. Left in, the February
            // version would also clash with the range that runs around January to 28 February.
            sql("DELETE FROM DBA.INPRIORITYMASTER WHERE EntityID = 'A' AND VersionNo = 2");
            continue;
        }
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, overlap);
        EXPECT_EQ(ui.message().title, "Warning");
        ui.answer(rt::Button::Ok);
        // After the warning the form stays open with the cursor on the start of the range, ready
        // to be corrected.
        EXPECT_EQ(ui.focused(), "?INPM:FromDate");
        ui.press("?Cancel");
        // Only the version added at the start is left, so the refused one wasn't stored before the
        // test of its range.
        EXPECT_EQ(count("INPRIORITYMASTER", "EntityID = 'A'"), 1);
    }
}

// Two users save new versions of one entity with one range at the same moment,
// round after round: one is saved, the other is told the range exists.
TEST_P(FocusItems, TwoOverlappingVersionsSavedAtOnceLeaveOne) {
    const int kRounds = 40;
    int both = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each round has a year of its own, 2001 to 2040, so a version saved in an earlier round
        // can't be the reason for a refusal.
        const rt::LONG from = day(2001 + round, 1, 1), to = day(2001 + round, 6, 30);
        headless::Ui users[2];
        for (int u = 0; u < 2; ++u) {
            start(users[u], [] {
                INPRIORITYMASTER.open();
                INPRIORITYMASTER.clear();
                suite::GLOBALREQUEST() = suite::InsertRecord;
                debko::fTINPriorityMaster();
                INPRIORITYMASTER.close();
            });
            users[u].type("?INPM:EntityID", "A");
            // The numbers never repeat: round 0 uses 100 and 101, round 1 uses 102 and 103. A
            // refusal can therefore come only from the dates, not from a number already taken.
            users[u].type("?INPM:VersionNo", std::to_string(100 + 2 * round + u));
            users[u].type("?INPM:FromDate", shown(from));
            users[u].type("?INPM:ToDate", shown(to));
        }
        // Both forms are filled in beforehand, so only the two presses of OK compete. Each thread
        // counts down and spins until the other has arrived too.
        std::atomic<int> waiting{2};
        std::vector<std::thread> pressing;
        for (auto& ui : users)
            pressing.emplace_back([&] {
                --waiting;
                while (waiting > 0) std::this_thread::yield();
                ui.press("?OK");
            });
        for (auto& t : pressing) t.join();
        // The start date is unique to the round, so it finds this round's versions whichever user
        // saved them.
        long saved =
            count("INPRIORITYMASTER", "EntityID = 'A' AND FromDate = ?", {rt::Value::from_date(from)});
        // Counts the rounds in which both saves got through, so that the last check can tell how
        // often the race was lost and not just that it was.
        if (saved > 1) ++both;
        EXPECT_EQ(saved, 1) << "round " << round;
        // One save isn't enough: the other user must also have been told. A save that failed
        // silently would leave this at 0.
        int refused = 0;
        for (auto& ui : users)
            if (ui.has_message()) {
                EXPECT_EQ(ui.message().text,
                          "Ranges Date for Entity ID = A already exist.|Cannot create overlapped Focus Item "
                          "Master.");
                ++refused;
                // The refused form is answered and cancelled, so it doesn't stay open when the
                // next round starts.
                ui.answer(rt::Button::Ok);
                ui.press("?Cancel");
            }
        EXPECT_EQ(refused, 1) << "round " << round;
    }
    EXPECT_EQ(both, 0) << "of " << kRounds << " rounds";
}

TEST_P(FocusItems, AChangedRangeMayMoveWithinItselfButNotOntoAnotherVersion) {
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    add_version("A", 2, day(2017, 2, 1), day(2017, 2, 28));
    {
        headless::Ui ui;
        call_version(ui, suite::ChangeRecord, "A", 1);
        // Entity and number are the key the items refer to, so an existing version can change only
        // its dates.
        for (const char* use : {"?INPM:EntityID", "?LookupEntity", "?INPM:VersionNo"})
            EXPECT_TRUE(ui.control(use).disabled) << use;
        EXPECT_EQ(ui.control("?Loc:EntityDescription").value, "Entity A");
        // The new end reaches five days into version 2, which starts on 1 February.
        range(ui, day(2017, 1, 1), day(2017, 2, 5));
        ASSERT_TRUE(ui.has_message());
        EXPECT_THAT(ui.message().text, HasSubstr("Cannot create overlapped Focus Item Master."));
        ui.answer(rt::Button::Ok);
        ui.press("?Cancel");
    }
    headless::Ui ui;
    call_version(ui, suite::ChangeRecord, "A", 1);
    // The new range lies inside the version's own stored one. The test must leave out the version
    // being changed, or no version could ever be shortened.
    range(ui, day(2017, 1, 5), day(2017, 1, 25));
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT VersionNo, FromDate, ToDate FROM DBA.INPRIORITYMASTER ORDER BY VersionNo"),
                ElementsAre("1/2017-01-05/2017-01-25", "2/2017-02-01/2017-02-28"));
}

TEST_P(FocusItems, OkAsksForEveryFieldAndRefusesATakenNumberOrAReversedRange) {
    // The form clears an entity outside the range, so the range is set to reach E01.
    Glo::Entity2() = "ZZ";
    sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) "
        "VALUES ('E01', 'Entity E01', 0, 'USD', 'EUR')");
    // Being in range isn't enough: without this row E01 wouldn't be one of the login's entities
    // and would be cleared as well.
    sql("INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES (?, 'E01')", {route_test::kLogin});
    add_version("E01", 3, day(2017, 1, 1), day(2017, 1, 31));
    // The database's clock a day ahead of the program's: the version is
    // registered at the database's date and time.
    rt::Clock::set_for_test(day(2017, 5, 4), rt::make_time(14, 30, 5));
    db::pin_database_clock_for_test(conn(), day(2017, 5, 5), rt::make_time(9, 15, 0));
    headless::Ui ui;
    call_version(ui, suite::InsertRecord);
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.control("?INPM:RegisterDate_DATE").value, "05-05-2017");
    // Only the start of the time is compared, because the pinned clock may run on from 09:15 while
    // the form opens; anything up to 09:19 passes.
    EXPECT_THAT(value(ui, "?INPM:RegisterDate_TIME"), ::testing::StartsWith("09:1"));
    // The pairs stand in the order in which OK asks for the fields. Each press moves to the first
    // empty one without a message, and filling it lets the next press get one field further.
    for (auto [use, typed] :
         {std::pair{"?INPM:EntityID", "E01"}, std::pair{"?INPM:VersionNo", "3"},
          std::pair{"?INPM:FromDate", "01-03-2017"}, std::pair{"?INPM:ToDate", "28-02-2017"}}) {
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.focused(), use);
        ui.type(use, typed);
    }
    // Two things are wrong now, a number in use and a range ending before it starts. The number is
    // reported first.
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Entity ID = E01 and Version No = 3 already exists.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?INPM:VersionNo");
    // With a free number the same press gets as far as the dates: 28 February lies before 1 March.
    ui.type("?INPM:VersionNo", "4");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "To Date must be greater than or equal with From Date");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?INPM:ToDate");
    ui.type("?INPM:ToDate", "01-03-2017");  // one day is a range
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    // The stored date is the database's 5 May, not the program's 4 May.
    EXPECT_THAT(
        rows("SELECT EntityID, VersionNo, FromDate, ToDate, RegisterDate_DATE FROM DBA.INPRIORITYMASTER "
             "WHERE VersionNo = 4"),
        ElementsAre("E01/4/2017-03-01/2017-03-01/2017-05-05"));
}

TEST_P(FocusItems, AnEntityOutsideTheRangeUnknownOrNotTheLoginsIsCleared) {
    sql("INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES (?, 'C')", {"SOMEONE"});
    // Z lies outside the range, Q doesn't exist and C is given to another login. B is the control
    // that must stay, so that a form clearing everything would fail.
    for (const char* typed : {"Z", "Q", "C", "B"}) {
        SCOPED_TRACE(typed);
        headless::Ui ui;
        call_version(ui, suite::InsertRecord);
        ui.type("?INPM:EntityID", typed);
        bool usable = std::string(typed) == "B";
        EXPECT_EQ(ui.control("?INPM:EntityID").value, usable ? "B" : "");
        EXPECT_EQ(ui.control("?Loc:EntityDescription").value, usable ? "Entity B" : "");
        // A cleared entity keeps the cursor in its field, so the user can type another at once.
        if (!usable) EXPECT_EQ(ui.focused(), "?INPM:EntityID");
        ui.press("?Cancel");
    }
}

// A test that cannot be made refuses the save.
TEST_P(FocusItems, AFailedRangeTestRefusesTheSave) {
    // Renaming the column makes the query for overlapping ranges fail, while the form still opens
    // and takes input.
    sql("ALTER TABLE DBA.INPRIORITYMASTER RENAME COLUMN FromDate TO FromDate_Gone");
    headless::Ui ui;
    call_version(ui, suite::InsertRecord);
    ui.type("?INPM:EntityID", "A");
    ui.type("?INPM:VersionNo", "1");
    range(ui, day(2017, 1, 1), day(2017, 1, 31));
    ASSERT_TRUE(ui.has_message());
    // The failure shows as a file error, not as the overlap warning, so a query that can't run
    // isn't taken for a clash, nor for a free range.
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    // One window remains after the message: the form itself, with what was typed still in it.
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?Cancel");
    EXPECT_EQ(count("INPRIORITYMASTER"), 0);
}

TEST_P(FocusItems, TheVersionListShowsTheLoginsEntitiesInItsRangeAndTheirItems) {
    sql("INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES (?, 'C')", {"SOMEONE"});
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    add_version("B", 7, day(2017, 1, 1), day(2017, 1, 31));
    add_version("C", 1, day(2017, 1, 1), day(2017, 1, 31));  // not the login's
    add_version("Z", 1, day(2017, 1, 1), day(2017, 1, 31));  // outside the range
    add_focus_item("B", 7, "I2");
    add_focus_item("B", 7, "I1");
    headless::Ui ui;
    start(ui, [] { debko::TINPriorityMaster(); });
    EXPECT_EQ(ui.caption(), "Focus Item Master for Call Management");
    EXPECT_THAT(ui.control("?SORTLIST").choices,
                ElementsAre("Entity ID", "Entity Description", "Version No", "From Date", "To Date"));
    // This helper counts rows from 0, so row 1 is the second, entity B's.
    EXPECT_EQ(route_test::row(ui, "?LIST", 1),
              (std::vector<std::string>{"B", "Entity B", "7", "01-01-2017", "31-01-2017"}));
    // Four versions exist but two are listed; C and Z are left out.
    EXPECT_EQ(ui.rows("?LIST").size(), 2u);
    // By number: entity B's version 7 after entity A's version 1, and back.
    add_version("A", 9, day(2017, 2, 1), day(2017, 2, 28));
    ui.choose("?SORTLIST", "Version No");
    // The first press sorts upwards by number, which mixes the entities, and the second press
    // reverses it. The version added meanwhile shows up without the list being reopened.
    ui.press("?SORTBUTTON");
    EXPECT_THAT(cells(ui, "?LIST", 2), ElementsAre("1", "7", "9"));
    ui.press("?SORTBUTTON");
    EXPECT_THAT(cells(ui, "?LIST", 2), ElementsAre("9", "7", "1"));
    // Counting from 1, the second row of 9, 7, 1 is version 7 of entity B. The item list must open
    // for that row and not for the one that was current before the sort.
    ui.pick_row("?LIST", 2);
    ui.press("?Items");
    EXPECT_EQ(ui.caption(), "Focus Items List");
    EXPECT_EQ(ui.control("?Loc:EntityID").value, "B");
    EXPECT_EQ(ui.control("?Loc:EntityDescription").value, "Entity B");
    EXPECT_EQ(value(ui, "?Loc:VersionNo"), "7");
    EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("I1", "I2"));
    EXPECT_THAT(cells(ui, "?LIST", 1), ElementsAre("Item I1", "Item I2"));
    // The new item takes its entity from the list it was added from, so only the item has to be
    // typed.
    ui.press("?INSERT");
    EXPECT_EQ(ui.control("?INPI:EntityID").value, "B");
    ui.type("?INPI:ItemID", "I3");
    ui.press("?OK");
    EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("I1", "I2", "I3"));
    ui.press("?EXIT");
    // The dialog starts from the selected version and proposes its entity as the target too.
    ui.press("?CopyItems");
    EXPECT_EQ(ui.caption(), "Copy Focus Items");
    EXPECT_EQ(ui.control("?Loc:TargetEntity").value, "B");
    ui.press("?Cancel");
    ui.press("?EXIT");
}

TEST_P(FocusItems, ADeletedVersionTakesItsItems) {
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    add_version("A", 2, day(2017, 2, 1), day(2017, 2, 28));
    add_focus_item("A", 1, "I1");
    // The same item in the neighbouring version shows that the delete goes by entity and number
    // together, and not by the entity alone.
    add_focus_item("A", 2, "I1");
    headless::Ui ui;
    call_version(ui, suite::DeleteRecord, "A", 1);
    // The delete waits for a confirmation; the version and its items go only after Yes.
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT EntityID, VersionNo, ItemID FROM DBA.INPRIORITYITEM"), ElementsAre("A/2/I1"));
}

// ---- items ----------------------------------------------------------------------------------

TEST_P(FocusItems, AnItemIsOnceInAVersionAndNeverBlockedOrUnknown) {
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    add_version("A", 2, day(2017, 2, 1), day(2017, 2, 28));
    add_focus_item("A", 1, "I1");
    // kept is what the field holds after typing. It is empty for the blocked IB and for the
    // unknown NONE, which are wiped before OK could be pressed.
    struct Case {
        long version;
        const char* typed;
        const char* kept;
        const char* message;  // on OK; nullptr: saved
    } cases[] = {{1, "IB", "", nullptr},
                 {1, "NONE", "", nullptr},
                 {1, "I1", "I1", "Item ID = I1 already exists."},
                 {2, "I1", "I1", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in version " + std::to_string(c.version));
        headless::Ui ui;
        call_item(ui, suite::InsertRecord, "A", c.version);
        EXPECT_EQ(value(ui, "?INPI:VersionNo"), std::to_string(c.version));
        ui.type("?INPI:ItemID", c.typed);
        EXPECT_EQ(ui.control("?INPI:ItemID").value, c.kept);
        // A wiped entry has nothing to save, so the case ends here with the description empty too.
        if (!*c.kept) {
            EXPECT_EQ(ui.control("?Loc:ItemDescription").value, "");
            ui.press("?Cancel");
            continue;
        }
        EXPECT_EQ(ui.control("?Loc:ItemDescription").value, std::string("Item ") + c.typed);
        ui.press("?OK");
        if (c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.focused(), "?INPI:ItemID");
            ui.press("?Cancel");
        } else {
            EXPECT_EQ(response_, suite::RequestCompleted);
        }
    }
    // I1 stands once in each version: the second was accepted because an item has to be unique
    // within a version, not within the entity.
    EXPECT_THAT(rows("SELECT VersionNo, ItemID FROM DBA.INPRIORITYITEM ORDER BY VersionNo"),
                ElementsAre("1/I1", "2/I1"));
    headless::Ui ui;
    call_item(ui, suite::ChangeRecord, "A", 1, "I1");
    // On a change the item is locked along with its lookup, being part of the row's key.
    EXPECT_TRUE(ui.control("?INPI:ItemID").disabled);
    EXPECT_TRUE(ui.control("?LookupItem").disabled);
    ui.press("?Cancel");
}

TEST_P(FocusItems, AFailedItemTestRefusesTheSave) {
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    headless::Ui ui;
    call_item(ui, suite::InsertRecord, "A", 1);
    ui.type("?INPI:ItemID", "I1");
    // Renamed only after the item was typed, so that the failure falls on the test for a duplicate
    // at OK and not on the opening of the form.
    sql("ALTER TABLE DBA.INPRIORITYITEM RENAME COLUMN ItemID TO ItemID_Gone");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?Cancel");
    // The item wasn't stored on the strength of a test that gave no answer.
    EXPECT_EQ(count("INPRIORITYITEM"), 0);
}

// ---- the copy -------------------------------------------------------------------------------

TEST_P(FocusItems, TheCopyDialogCopiesOnlyIntoAnotherVersionThatExists) {
    add_version("A", 2, day(2017, 1, 1), day(2017, 1, 31));
    add_version("B", 5, day(2017, 1, 1), day(2017, 1, 31));
    add_focus_item("A", 2, "I1");
    add_focus_item("A", 2, "I2");
    std::atomic<int> response{-1};
    headless::Ui ui;
    start(ui, [&response] {
        debko::PreCopyFocusItem("A", 2);
        response = suite::GLOBALRESPONSE();
    });
    EXPECT_EQ(ui.control("?Loc:SourceEntity").value, "A");
    // The target starts out equal to the source, so pressing OK at once is a copy onto itself and
    // is refused.
    EXPECT_EQ(value(ui, "?Loc:TargetVersion"), "2");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot copy focus items onto itself");
    ui.answer(rt::Button::Ok);
    ui.type("?Loc:TargetEntity", "C");  // not the login's
    // Another login's entity is wiped here just as in the version form, so a copy can't be aimed
    // at it.
    EXPECT_EQ(ui.control("?Loc:TargetEntity").value, "");
    ui.type("?Loc:TargetEntity", "B");
    // B has a version 5 but no 6. The dialog copies into existing versions and doesn't create one.
    ui.type("?Loc:TargetVersion", "6");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot copy focus items because destination is not found.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(value(ui, "?Loc:TargetVersion"), "0");
    EXPECT_EQ(ui.focused(), "?Loc:TargetVersion");
    // The unknown number was reset to 0, which counts as not filled in: OK goes back to the field
    // and the dialog stays open.
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?Loc:TargetVersion");
    ui.type("?Loc:TargetVersion", "5");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCompleted);
    EXPECT_THAT(rows("SELECT ItemID FROM DBA.INPRIORITYITEM WHERE EntityID = 'B' ORDER BY ItemID"),
                ElementsAre("I1", "I2"));
}

TEST_P(FocusItems, AFailedDestinationTestCopiesNothing) {
    add_version("A", 2, day(2017, 1, 1), day(2017, 1, 31));
    add_version("B", 5, day(2017, 1, 1), day(2017, 1, 31));
    add_focus_item("A", 2, "I1");
    headless::Ui ui;
    start(ui, [] { debko::PreCopyFocusItem("A", 2); });
    ui.type("?Loc:TargetEntity", "B");
    ui.type("?Loc:TargetVersion", "5");
    // The version number can't be queried from here on, so the test that the target exists fails.
    // It is renamed after the typing, to let the dialog open and be filled in first.
    sql("ALTER TABLE DBA.INPRIORITYMASTER RENAME COLUMN VersionNo TO VersionNo_Gone");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?Cancel");
    // The one row is the source's own; nothing was written to B.
    EXPECT_EQ(count("INPRIORITYITEM"), 1);
}

TEST_P(FocusItems, TheItemCopyRefusesAWholeCopyThatClashesOrHasNoTarget) {
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    add_version("B", 1, day(2017, 1, 1), day(2017, 1, 31));
    for (const char* item : {"I1", "I2", "I3"}) add_focus_item("A", 1, item);
    // I3 is added before I2, yet the message below names I2: the clash reported is the lowest
    // item, whatever the order in which the rows were stored.
    add_focus_item("B", 1, "I3");
    add_focus_item("B", 1, "I2");
    struct Case {
        const char* to;
        long version;
        const char* message;
    } cases[] = {
        {"B", 1, "Item ID = I2 already exists in Entity ID = B and Version No = 1."},
        {"B", 2, "Cannot copy focus items because destination is not found."},
        {"A", 1, "Cannot copy focus items onto itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(copy("A", 1, c.to, c.version, &error));
        EXPECT_EQ(error, c.message);
    }
    // The three source rows and the two in B are all there is. I1 doesn't clash, but it wasn't
    // copied either, because one clash stops the whole copy.
    EXPECT_EQ(count("INPRIORITYITEM"), 5);
    std::string error;
    // A source that doesn't exist is an error too, with its number in the message, and not a
    // successful copy of nothing.
    EXPECT_FALSE(copy("A", 9, "B", 1, &error));
    EXPECT_THAT(error, HasSubstr("Version No = 9"));
    // With the clashing rows gone, the same call goes through and copies all three items.
    sql("DELETE FROM DBA.INPRIORITYITEM WHERE EntityID = 'B'");
    ASSERT_TRUE(copy("A", 1, "B", 1));
    EXPECT_THAT(rows("SELECT ItemID FROM DBA.INPRIORITYITEM WHERE EntityID = 'B' ORDER BY ItemID"),
                ElementsAre("I1", "I2", "I3"));
}

TEST_P(FocusItems, OfTwoItemCopiesIntoOneVersionAtOnceOneCompletesAndOneIsRefused) {
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    add_version("A", 2, day(2017, 2, 1), day(2017, 2, 28));
    add_version("B", 1, day(2017, 1, 1), day(2017, 1, 31));
    // The sources share just I2, so whichever copy comes second must clash on it, and the expected
    // message is the same for both outcomes.
    for (const char* item : {"I1", "I2"}) add_focus_item("A", 1, item);
    for (const char* item : {"I2", "I3"}) add_focus_item("A", 2, item);
    struct Run {
        long version;
        bool ok = false;
        std::string error;
    } runs[] = {{1}, {2}};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (auto& r : runs)
        threads.emplace_back([&r, &ready] {
            // The connection is made before the thread reports ready, so both copies start
            // together rather than as fast as each can connect.
            af::connection();
            ++ready;
            while (ready < 2) std::this_thread::yield();
            r.ok = copy("A", r.version, "B", 1, &r.error);
            af::close_connection();
        });
    for (auto& t : threads) t.join();
    // Exactly one copy succeeds; which one may differ from run to run, so the checks below go by
    // the outcome.
    EXPECT_NE(runs[0].ok, runs[1].ok);
    const Run& refused = runs[0].ok ? runs[1] : runs[0];
    EXPECT_EQ(refused.error, "Item ID = I2 already exists in Entity ID = B and Version No = 1.");
    auto copied = rows("SELECT ItemID FROM DBA.INPRIORITYITEM WHERE EntityID = 'B' ORDER BY ItemID");
    const std::vector<std::string> from_one{"I1", "I2"}, from_two{"I2", "I3"};
    // The target holds the winner's items and no others: I1 and I2, or I2 and I3. All three
    // together would mean that the refused copy had left its part behind.
    EXPECT_EQ(copied, runs[0].ok ? from_one : from_two);
}

DEBKO_INSTANTIATE_ENGINES(FocusItems);

}  // namespace
