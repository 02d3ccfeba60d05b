// The forms of the sales force as their lists call them: the ID check shared
// by every level, the parent field and its picker, the representative's
// automatic number and its history written only with the saved record, and
// the simple representative form with its fixed supervisor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "db/database_clock.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/hierarchy_form.h"
#include "debko/salesorg/salesorg.h"
#include "runtime/date.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/salesorg_fixture.h"

namespace {

// Fixture with one complete chain, D1 over CM1 over M1 over the supervisors S1 and S2, and no
// representative. call() opens a form with its parents current, as a list would, and leaves the
// answer in response_; counter_value() tells whether a save has used up an automatic number.
class SalesForms : public salesorg_test::SalesorgTest {
  protected:
    void SetUp() override {
        SalesorgTest::SetUp();
        add_director("D1", "North");
        add_country_mgr("CM1", "Country", "D1");
        add_mgr("M1", "Mgr", "CM1");
        add_spv("S1", "Spv One", "M1");
        add_spv("S2", "Spv Two", "M1");
    }

    // Calls a form as a list does: the parent rows current, the request set.
    void call(headless::Ui& ui, void (*form)(), rt::BYTE request, const char* rep = "",
              const char* spv = "S1") {
        // Several tests call a form more than once, so an answer from the previous call must not
        // pass for the new one.
        response_ = -1;
        start(ui, [this, form, request, rep, spv] {
            for (const af::TableBase* t : std::initializer_list<const af::TableBase*>{
                     &ARSALESDIRECTOR, &ARSALESCOUNTRYMGR, &ARSALESMGR, &ARSALESSPV, &ARSALESREP})
                t->open();
            // The three upper levels are fixed to the fixture's chain. A form on one of them takes
            // its default parent from the row made current here, which is why a new country
            // manager opens under D1.
            ARS.SalesDirID = "D1";
            ARSALESDIRECTOR.fetch("KEY1");
            ARS2.CountryMgrID = "CM1";
            ARSALESCOUNTRYMGR.fetch("KEY1");
            ARS3.MgrID = "M1";
            ARSALESMGR.fetch("KEY1");
            // Clearing first means that an empty spv leaves no supervisor current; the
            // representative form then opens without a parent and has to ask for one.
            ARSALESSPV.clear();
            ARS4.SpvID = spv;
            if (*spv) ARSALESSPV.fetch("KEY1");
            ARSALESREP.clear();
            // Without a rep the record stays cleared, as an insert needs; a change or a view names
            // the row to load.
            if (*rep) {
                ARS5.SalesRepID = rep;
                ARSALESREP.fetch("KEY1");
            }
            // The request is set last, straight before the form that reads it, so that nothing in
            // the preparation comes between them.
            suite::GLOBALREQUEST() = request;
            form();
            response_ = suite::GLOBALRESPONSE();
        });
    }
    // Highest number handed out for representatives. MAX over no rows still returns one row
    // holding null, which becomes 0 here, so 0 means that no number has been taken or that the
    // taking was rolled back.
    long counter_value() {
        auto v =
            conn().query_value("SELECT MAX(LastNo) FROM DBA.QZAUTOMATICIDNO WHERE masterID = 'ARSalesRep'");
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : 0;
    }

    std::atomic<int> response_{-1};
};

// ---- the ID check -------------------------------------------------------------------------------

struct IdCase {
    // The form to open, followed by the control that holds its ID, the text typed there and the
    // title expected on the warning.
    void (*form)();
    const char* id_use;
    const char* typed;
    const char* title;  // nullptr: accepted
};

// Runs the same check through the forms of all five levels. Titles are compared exactly: for a
// representative a quote gives "Warning: Sales Rep ID" and a space gives "Warning:Sales Rep ID". A
// dash and an underscore are allowed.
TEST_P(SalesForms, IdsWithForbiddenCharactersAreRefusedAndEmptied) {
    const IdCase cases[] = {
        {debko::fTARSalesDirector, "?ARS:SalesDirID", "D'9", "Warning: Sales Dir ID"},
        {debko::fTARSalesDirector, "?ARS:SalesDirID", "D 9", "Warning: Sales Dir ID"},
        {debko::fTARSalesCountryMgr, "?ARS2:CountryMgrID", "C,9", "Warning: Country Mgr ID"},
        {debko::fSalesMgr, "?ARS3:MgrID", "M\"9", "Warning: Manager ID"},
        {debko::fSalesSpv, "?ARS4:SpvID", "S'9", "Warning: SPV ID"},
        {debko::fSalesRep, "?ARS5:SalesRepID", "R'9", "Warning: Sales Rep ID"},
        {debko::fSalesRep, "?ARS5:SalesRepID", "R 9", "Warning:Sales Rep ID"},
        {debko::fSalesRep, "?ARS5:SalesRepID", "R-9", nullptr},
        {debko::fSalesSpv, "?ARS4:SpvID", "S_9", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id_use) + " " + c.typed);
        headless::Ui ui;
        call(ui, c.form, suite::InsertRecord);
        // Typing includes leaving the field, and the check runs at that point: the warning is
        // there before OK is pressed.
        ui.type(c.id_use, c.typed);
        if (!c.title) {
            EXPECT_FALSE(ui.has_message());
            EXPECT_EQ(ui.control(c.id_use).value, c.typed);
            ui.press("?Cancel");
            continue;
        }
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, debko::kForbiddenIdCharacters);
        // The line above compares with the constant itself and would follow a changed text; the
        // fixed length of 58 catches such a change.
        EXPECT_EQ(ui.message().text.size(), 58u);
        EXPECT_EQ(ui.message().title, c.title);
        ui.answer(rt::Button::Ok);
        // The refused ID is emptied, not put back, and the cursor returns to it so that the user
        // can type again.
        EXPECT_EQ(ui.control(c.id_use).value, "");
        EXPECT_EQ(ui.focused(), c.id_use);
        ui.press("?Cancel");
    }
    // Nothing was written on any level.
    EXPECT_EQ(count("ARSALESDIRECTOR"), 1);
    // The counts equal what SetUp wrote: two supervisors and no representative.
    EXPECT_EQ(count("ARSALESSPV"), 2);
    EXPECT_EQ(count("ARSALESREP"), 0);
    EXPECT_EQ(count("ARSALESREPHIST"), 0);
}

// Saving with a blank ID: the form answers (message, cursor on the ID) and
// nothing reaches the database.
TEST_P(SalesForms, ABlankIdIsAnsweredByTheFormAndNothingIsWritten) {
    // The simple representative form saves its rows under DEF, so that supervisor must exist for
    // the last case to be saved.
    add_spv("DEF", "Default", "M1");
    struct BlankCase {
        void (*form)();
        // Name of the form's own table. It selects the table object below, and the checks count
        // its rows.
        const char* table;
        const char* id_field;
        const char* saved;  // the ID typed afterwards
        const char* text;
        const char* title;
    };
    const BlankCase cases[] = {
        {debko::fTARSalesDirector, "ARSALESDIRECTOR", "SalesDirID", "D7", "Sales Dir ID cannot be empty.",
         "Warning: Sales Dir ID"},
        {debko::fTARSalesCountryMgr, "ARSALESCOUNTRYMGR", "CountryMgrID", "CM7",
         "Country Mgr ID cannot be empty.", "Warning: Country Mgr ID"},
        {debko::fSalesMgr, "ARSALESMGR", "MgrID", "M7", "Manager ID cannot be empty.", "Warning: Manager ID"},
        {debko::fSalesSpv, "ARSALESSPV", "SpvID", "S7", "SPV ID cannot be empty.", "Warning: SPV ID"},
        {debko::fSalesRep, "ARSALESREP", "SalesRepID", "R7", "Sales Rep ID cannot be empty.",
         "Warning: Sales Rep ID"},
        {debko::fSalesRep_Vesk, "ARSALESREP", "SalesRepID", "R8", "Sales Rep ID cannot be empty.",
         "Warning: Sales Rep ID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const af::TableBase* own = nullptr;
        // Finds the table object by name, because its prefix is needed to build the control names:
        // ARSALESREP has the prefix ARS5, which gives ?ARS5:SalesRepID.
        for (const af::TableBase* t : std::initializer_list<const af::TableBase*>{
                 &ARSALESDIRECTOR, &ARSALESCOUNTRYMGR, &ARSALESMGR, &ARSALESSPV, &ARSALESREP})
            if (t->def().name() == c.table) own = t;
        // Stops here if no table matched, since the next line uses the pointer.
        ASSERT_NE(own, nullptr);
        std::string id_use = "?" + own->prefix() + ":" + c.id_field;
        // TRIM makes an ID made of blanks count as empty too, however many blanks were stored.
        std::string blank = std::string("TRIM(") + c.id_field + ") = ''";
        // Counts are taken anew for each case because saved rows pile up: the last form starts
        // with R7 and its history row already written by the form before it.
        long before = count(c.table), history = count("ARSALESREPHIST");
        headless::Ui ui;
        call(ui, c.form, suite::InsertRecord);
        // With a name filled in, the blank ID is the one thing left for the form to object to.
        ui.type("?" + own->prefix() + ":Name_", "Nameless");
        // Three blanks, not an empty string, so the form has to treat blanks as no ID.
        ui.type(id_use, "   ");
        EXPECT_FALSE(ui.has_message());  // leaving the empty field says nothing
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        // No stop flag: the form itself answers before a statement is sent, so this is not a
        // database error.
        EXPECT_FALSE(ui.message().stop);
        EXPECT_EQ(ui.message().text, c.text);
        EXPECT_EQ(ui.message().title, c.title);
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.focused(), id_use);
        EXPECT_EQ(count(c.table), before);
        EXPECT_EQ(count("ARSALESREPHIST"), history);
        // The form is still there: the ID typed now saves.
        ui.type(id_use, c.saved);
        ui.press("?OK");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response_, suite::RequestCompleted);
        EXPECT_EQ(count(c.table, blank), 0);
        // Exactly one row has the ID typed afterwards, so the refused attempt left nothing behind
        // under another key.
        EXPECT_EQ(count(c.table, std::string(c.id_field) + " = ?", {rt::Value::from_text(c.saved)}), 1);
    }
    EXPECT_EQ(count("ARSALESREPHIST", "TRIM(SalesRepID) = ''"), 0);
}

// ---- the parent field ---------------------------------------------------------------------------

TEST_P(SalesForms, AParentThatNamesNoRowFallsBackToTheOpeningParentWithoutAPicker) {
    headless::Ui ui;
    call(ui, debko::fTARSalesCountryMgr, suite::InsertRecord);
    EXPECT_EQ(ui.control("?ARS2:SalesDirID").value, "D1");
    // No director has this ID. The field returns to D1, the parent the form opened with, and the
    // window count of 1 shows that no picker came up.
    ui.type("?ARS2:SalesDirID", "NOPE");
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.control("?ARS2:SalesDirID").value, "D1");
    ui.type("?ARS2:CountryMgrID", "CM9");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCompleted);
    // The stored parent is checked as well as the displayed one, since the save must use the
    // restored value.
    EXPECT_EQ(text("SELECT SalesDirID FROM DBA.ARSALESCOUNTRYMGR WHERE CountryMgrID = 'CM9'"), "D1");
}

TEST_P(SalesForms, WithoutAParentTheSaveAsksForOneThroughThePicker) {
    add_director("D2", "South");
    headless::Ui ui;
    // Started directly because call() would make D1 current, and the form would then open with a
    // parent.
    start(ui, [this] {
        ARSALESDIRECTOR.clear();  // no director highlighted
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fTARSalesCountryMgr();
        response_ = suite::GLOBALRESPONSE();
    });
    EXPECT_EQ(ui.control("?ARS2:SalesDirID").value, "");
    ui.type("?ARS2:CountryMgrID", "CM9");
    ui.press("?OK");
    // The missing parent is noticed at OK, which opens the picker in place of saving.
    ASSERT_EQ(ui.caption(), "Select Director");
    EXPECT_EQ(ui.control("?EXIT").text, "Exit");
    // Leaving the picker keeps the form open on the parent field; nothing is written.
    ui.press("?EXIT");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?ARS2:SalesDirID");
    EXPECT_EQ(count("ARSALESCOUNTRYMGR", "CountryMgrID = 'CM9'"), 0);
    // The lookup button opens the same picker by hand. Its list holds D1 and D2, so a double click
    // on row 2 picks D2.
    ui.press("?LookupParent");
    ui.double_click("?LIST", 2);
    EXPECT_EQ(ui.control("?ARS2:SalesDirID").value, "D2");
    // The pick fills the field but does not save; OK has to be pressed again.
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(text("SELECT SalesDirID FROM DBA.ARSALESCOUNTRYMGR WHERE CountryMgrID = 'CM9'"), "D2");
}

TEST_P(SalesForms, OpenedToViewTheLookupOpensNoPicker) {
    add_rep("R1", "Rep One", "S1");
    headless::Ui ui;
    call(ui, debko::fSalesRep, suite::ViewRecord, "R1");
    EXPECT_EQ(ui.caption(), "View Record");
    ui.press("?LookupParent");
    // One window is the form alone: the button can be pressed in a view, but it opens nothing and
    // the supervisor stays S1.
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.control("?ARS5:SpvID").value, "S1");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
}

// ---- the representative: register stamp, automatic number, history with the save ----------

TEST_P(SalesForms, ANewRepIsStampedAndItsFirstHistoryRowCarriesItsRegisterDate) {
    headless::Ui ui;
    call(ui, debko::fSalesRep, suite::InsertRecord);
    // No numbering is set up in this test, so the ID is open for typing; with automatic numbers
    // the field is disabled.
    EXPECT_FALSE(ui.control("?ARS5:SalesRepID").disabled);
    std::string today = rt::iso_date(rt::today());
    // Turns the ISO date round to day first: 2026-12-31 is cut into 31, 12 and 2026 and joined as
    // 31-12-2026.
    EXPECT_EQ(ui.control("?ARS5:RegisterDate_DATE").value,
              today.substr(8, 2) + "-" + today.substr(5, 2) + "-" + today.substr(0, 4));
    // Eight characters leave room for hours, minutes and seconds; the value itself depends on when
    // the test runs.
    EXPECT_EQ(ui.control("?ARS5:RegisterDate_TIME").value.size(), 8u);
    ui.type("?ARS5:SalesRepID", "R7");
    ui.type("?ARS5:Name_", "Rep Seven");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(text("SELECT Added_by FROM DBA.ARSALESREP WHERE SalesRepID = 'R7'"), salesorg_test::kLogin);
    // Bound as a date parameter, so the comparison does not depend on how an engine reads date
    // text.
    rt::Value day = rt::Value::from_date(rt::today());
    EXPECT_EQ(count("ARSALESREP", "SalesRepID = 'R7' AND RegisterDate_DATE = ?", {day}), 1);
    // One save must produce this row too, with the typed name, the supervisor S1 that call() made
    // current, and the register date as the start of the period.
    EXPECT_EQ(
        count("ARSALESREPHIST",
              "SalesRepID = 'R7' AND SalesName = 'Rep Seven' AND SpvID = 'S1' AND StartDate = ?", {day}),
        1);
}

// Both forms stamp the database server's date and time, not the program's.
TEST_P(SalesForms, TheRegisterStampIsTheDatabasesDateAndTime) {
    // Restores both clocks when the test ends, also when a failed assertion leaves it early;
    // otherwise the tests that follow would run with a shifted time.
    struct ClockBack {
        ~ClockBack() {
            rt::Clock::reset();
            db::shift_database_clock_for_test(0);
        }
    } clock_back;
    // The program's clock shows a day that neither case expects, so a stamp taken from it would
    // fail the date checks below.
    rt::Clock::set_for_test(rt::make_date(2026, 12, 30), rt::make_time(8, 0, 0));
    struct Case {
        void (*form)();
        const char* id;
        // Date and time the database is made to report. The two cases lie on either side of New
        // Year, at 23:30 and 00:30:05, so day, month and year all change between them.
        rt::LONG date;
        rt::LONG time;
        const char* shown_date;
        const char* shown_time;
    } cases[] = {{debko::fSalesRep, "R8", rt::make_date(2026, 12, 31), rt::make_time(23, 30, 0), "31-12-2026",
                  "23:30"},
                 {debko::fSalesRep_Vesk, "R9", rt::make_date(2027, 1, 1), rt::make_time(0, 30, 5),
                  "01-01-2027", "00:30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The database clock is set before the form opens, because the stamp is already shown in
        // the new record.
        db::pin_database_clock_for_test(conn(), c.date, c.time);
        headless::Ui ui;
        call(ui, c.form, suite::InsertRecord);
        EXPECT_EQ(ui.control("?ARS5:RegisterDate_DATE").value, c.shown_date);
        // Hours and minutes are enough here; the seconds are left out of the comparison.
        EXPECT_THAT(ui.control("?ARS5:RegisterDate_TIME").value, ::testing::StartsWith(c.shown_time));
        ui.type("?ARS5:SalesRepID", c.id);
        ui.type("?ARS5:Name_", "Late");
        ui.press("?OK");
        // Checks the stored date too, which has to be the one shown at opening.
        EXPECT_EQ(count("ARSALESREP", "SalesRepID = ? AND RegisterDate_DATE = ?",
                        {rt::Value::from_text(c.id), rt::Value::from_date(c.date)}),
                  1);
    }
    // The history period starts on the database's 31 December, not on the program's 30 December.
    // R9 is not looked up, as the simple form writes no history.
    EXPECT_EQ(count("ARSALESREPHIST", "SalesRepID = 'R8' AND StartDate = ?",
                    {rt::Value::from_date(rt::make_date(2026, 12, 31))}),
              1);
}

struct NumberCase {
    // Segment names with their lengths, in the order in which they make up the ID.
    std::vector<std::pair<std::string, int>> segments;
    const char* saved;    // the new ID, or nullptr when refused
    const char* message;  // the refusal
};

// The ID may have ten characters at most. Entity and site give AS1, and a counter of six digits
// makes AS1000001, nine characters, which is accepted; SALESREP with three digits makes
// SALESREP001, eleven characters, which is refused.
TEST_P(SalesForms, AutomaticIdsAreTakenWhenTheRepIsSavedAndMayHoldTenCharacters) {
    const NumberCase cases[] = {
        {{{"SR", 0}, {"Counter", 4}}, "SR0001", nullptr},
        {{{"Entity", 0}, {"Site", 0}, {"Counter", 6}}, "AS1000001", nullptr},
        {{{"SALESREP", 0}, {"Counter", 3}},
         nullptr,
         "Length of Automatic Sales Rep ID [SALESREP001] cannot more than 10 digit, please check setting "
         "automatic "
         "numbering format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "refused");
        // Each case starts from empty tables, so the counter begins at 1 again and the queries
        // without a WHERE below find a single row.
        sql("DELETE FROM DBA.ARSALESREP");
        sql("DELETE FROM DBA.ARSALESREPHIST");
        sql("DELETE FROM DBA.QZAUTOMATICIDNO");
        set_numbering(1, c.segments);
        headless::Ui ui;
        call(ui, debko::fSalesRep, suite::InsertRecord);
        // The field is locked and empty while the form is open, because the number is not drawn
        // until the save.
        EXPECT_TRUE(ui.control("?ARS5:SalesRepID").disabled);
        EXPECT_EQ(ui.control("?ARS5:SalesRepID").value, "");
        ui.type("?ARS5:Name_", "Numbered");
        ui.press("?OK");
        if (c.saved) {
            EXPECT_TRUE(ui.finished());
            EXPECT_EQ(text("SELECT SalesRepID FROM DBA.ARSALESREP"), c.saved);
            // The history row must carry the number drawn during the save, not the empty ID the
            // form opened with.
            EXPECT_EQ(text("SELECT SalesRepID FROM DBA.ARSALESREPHIST"), c.saved);
            continue;
        }
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.message);
        EXPECT_EQ(ui.message().title, "File Error");
        EXPECT_EQ(ui.message().icon, "hand");
        ui.answer(rt::Button::Ok);
        // Another OK would run into the same setting again, so the form disables it and moves the
        // cursor to ?Cancel.
        EXPECT_TRUE(ui.control("?OK").disabled);
        EXPECT_EQ(ui.focused(), "?Cancel");
        EXPECT_EQ(count("ARSALESREP"), 0);
        EXPECT_EQ(count("ARSALESREPHIST"), 0);
        // The text of the refusal already contains number 001, so a number had been drawn; a
        // counter of 0 shows that it was given back.
        EXPECT_EQ(counter_value(), 0);
        ui.press("?Cancel");
        EXPECT_EQ(response_, suite::RequestCompleted);
    }
}

TEST_P(SalesForms, ARefusedSaveWritesNoHistoryRowAndTakesNoNumber) {
    // A typed ID that exists already.
    add_rep("R1", "Rep One", "S1");
    {
        // A scope of its own ends the first form before numbering is switched on for the second
        // part.
        headless::Ui ui;
        call(ui, debko::fSalesRep, suite::InsertRecord);
        ui.type("?ARS5:SalesRepID", "R1");
        ui.type("?ARS5:Name_", "Twin");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().title, "File Error");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        // The history stays empty because the duplicate key stops the save, and the name Twin must
        // not reach the existing row either.
        EXPECT_EQ(count("ARSALESREPHIST"), 0);
        EXPECT_EQ(text("SELECT Name_ FROM DBA.ARSALESREP WHERE SalesRepID = 'R1'"), "Rep One");
        ui.press("?Cancel");
    }
    // A numbered rep without a supervisor: no number is taken until it is saved.
    set_numbering(1, {{"SR", 0}, {"Counter", 4}});
    headless::Ui ui;
    // The empty last argument leaves no supervisor current, so the form opens with an empty parent
    // field.
    call(ui, debko::fSalesRep, suite::InsertRecord, "", "");
    ui.type("?ARS5:Name_", "Numbered");
    ui.press("?OK");
    // The parent is asked for before a number is drawn, which is why leaving the picker costs
    // none.
    ASSERT_EQ(ui.caption(), "Select Supervisor");
    ui.press("?EXIT");
    EXPECT_EQ(counter_value(), 0);
    EXPECT_EQ(count("ARSALESREPHIST"), 0);
    // Typing a valid supervisor works as well as picking one; the save then goes through with S2.
    ui.type("?ARS5:SpvID", "S2");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    // The first number used is 1, giving SR0001: the abandoned attempt left no gap in the
    // sequence.
    EXPECT_EQ(counter_value(), 1);
    EXPECT_EQ(count("ARSALESREP", "SalesRepID = 'SR0001' AND SpvID = 'S2'"), 1);
    EXPECT_EQ(count("ARSALESREPHIST", "SalesRepID = 'SR0001'"), 1);
}

TEST_P(SalesForms, AFailedHistoryCallRollsBackTheWholeSaveAndKeepsTheFormOpen) {
    set_numbering(1, {{"SR", 0}, {"Counter", 4}});
    // Without its table the history procedure fails, while the representative's row and the
    // counter could still be written. The test depends on all three belonging to one transaction.
    sql("DROP TABLE DBA.ARSALESREPHIST");
    headless::Ui ui;
    call(ui, debko::fSalesRep, suite::InsertRecord);
    ui.type("?ARS5:Name_", "Numbered");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    // A stop message marks a failed statement; answering Ignore returns to the form, which still
    // holds the unsaved record.
    EXPECT_TRUE(ui.message().stop);
    EXPECT_FALSE(ui.message().text.empty());
    ui.answer(rt::Button::Ignore);
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(count("ARSALESREP"), 0);
    // The number drawn for this save is rolled back with the row, so the next save can use it
    // again.
    EXPECT_EQ(counter_value(), 0);
    ui.press("?Cancel");
}

// ---- the simple representative form -------------------------------------------------------------

TEST_P(SalesForms, TheSimpleRepFormSavesEveryRepUnderDefAndWritesNoHistory) {
    add_spv("DEF", "Default", "M1");
    add_rep("R1", "Rep One", "S1");
    // Gives the row an older author and register date, so that a change which stamped them again
    // would be noticed.
    sql("UPDATE DBA.ARSALESREP SET Added_by = 'ANN', RegisterDate_DATE = '2020-05-01' WHERE SalesRepID = "
        "'R1'");
    headless::Ui ui;
    call(ui, debko::fSalesRep_Vesk, suite::ChangeRecord, "R1");
    // The row is stored under S1, but the form already shows DEF on opening and locks the field.
    EXPECT_EQ(ui.control("?ARS5:SpvID").value, "DEF");
    EXPECT_TRUE(ui.control("?ARS5:SpvID").disabled);
    ui.type("?ARS5:Name_", "Rep Renamed");
    ui.press("?OK");
    EXPECT_EQ(response_, suite::RequestCompleted);
    // Saving a new name also moves the representative from S1 to DEF. Even with the supervisor
    // changed, no history row is written by this form.
    EXPECT_EQ(text("SELECT SpvID FROM DBA.ARSALESREP WHERE SalesRepID = 'R1'"), "DEF");
    EXPECT_EQ(text("SELECT Changed_by FROM DBA.ARSALESREP WHERE SalesRepID = 'R1'"), salesorg_test::kLogin);
    // A change records the login in Changed_by and leaves Added_by and the register date as they
    // were.
    EXPECT_EQ(text("SELECT Added_by FROM DBA.ARSALESREP WHERE SalesRepID = 'R1'"), "ANN");
    EXPECT_EQ(count("ARSALESREP", "SalesRepID = 'R1' AND RegisterDate_DATE = '2020-05-01'"), 1);
    EXPECT_EQ(count("ARSALESREPHIST"), 0);

    // A new one gets the login and the server's date and time when the form opens.
    headless::Ui ui2;
    call(ui2, debko::fSalesRep_Vesk, suite::InsertRecord);
    // This form takes an ID with a quote, which fSalesRep refuses. The query below doubles the
    // quote because the ID stands inside an SQL literal there.
    ui2.type("?ARS5:SalesRepID", "R'2");
    ui2.type("?ARS5:Name_", "Quoted");
    ui2.press("?OK");
    // The date can be compared with today, but the time of opening is not known in advance, so it
    // is checked only for being present.
    EXPECT_EQ(count("ARSALESREP",
                    "SalesRepID = 'R''2' AND SpvID = 'DEF' AND Added_by = ? AND "
                    "RegisterDate_DATE = ? AND RegisterDate_TIME IS NOT NULL",
                    {salesorg_test::kLogin, rt::Value::from_date(rt::today())}),
              1);
}

DEBKO_INSTANTIATE_ENGINES(SalesForms);

}  // namespace
