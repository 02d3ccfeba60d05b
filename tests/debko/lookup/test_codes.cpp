// The plain code pickers (dispatch codes, forwarders, banks) and the site and
// entity pickers, as a form's lookup meets them: what each lists for the
// login, what a pick leaves in the buffers, and that Exit, Esc and the close
// box cancel without touching them. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/lookup/lookup.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// The tables are small enough for the tests to address rows by number. Numbers count from 1 in key
// order, so a new row with a lower key shifts the rows that the double-clicks hit.
class CodePickers : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        // ROAD has an empty description so that a picker which dropped or refused such rows would
        // be noticed.
        sql("INSERT INTO DBA.QZDISPATCH (DispatchID, Description) VALUES ('AIR', 'Air freight'), "
            "('ROAD', ''), ('SEA', 'Sea freight')");
        sql("INSERT INTO DBA.CABANKS (BankID, Description) VALUES ('B1', 'First Bank'), ('B2', 'Second "
            "Bank')");
        sql("INSERT INTO DBA.QZFORWARDER (ForwarderID, Description, Address, Phones, Fax, Attention) VALUES "
            "('F1', 'Fast Forward', 'Dock 1', '555', '556', 'Mr A'), ('F2', 'Slow Boat', '', '', '', '')");
    }
};

// The three pickers share one flow, and each case supplies a function that reads its own global
// buffer once the picker is done.
TEST_P(CodePickers, APickLeavesTheRowInTheBufferAndCompletes) {
    struct Case {
        const char* name;
        std::function<void()> picker;
        long row;
        std::function<std::string()> key;
        const char* expected;
    };
    // The forwarder and bank keys join a second field to the ID, so the case fails if the pick
    // fills in the ID alone. Row 2 of the dispatch codes is ROAD, between AIR and SEA.
    const Case cases[] = {
        {"dispatch, even with an empty description", [] { debko::SelectDispatch(); }, 2,
         [] { return std::string(QZD2.DispatchID.trimmed()); }, "ROAD"},
        {"forwarder", [] { debko::SelectQZForwarder(); }, 1,
         [] { return std::string(QZF.ForwarderID.trimmed()) + "/" + std::string(QZF.Attention.trimmed()); },
         "F1/Mr A"},
        {"bank, picked by a double-click with Select hidden", [] { debko::SelectARCABAnks(); }, 2,
         [] { return std::string(CAB.BankID.trimmed()) + "/" + std::string(CAB.Description.trimmed()); },
         "B2/Second Bank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string got;
        PickerCaller call;
        headless::Ui ui;
        // The key is read after the picker returns and before the test goes on, so got holds the
        // buffer as the calling form would find it.
        call.open(ui, nullptr, c.picker, [&] { got = c.key(); });
        ui.double_click("?LIST", c.row);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCompleted);
        // The picker reports its outcome in two places, the caller's own response and the global
        // one, and both must agree.
        EXPECT_EQ(call.global_response(), suite::RequestCompleted);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_P(CodePickers, WindowsShowTheirTablesWhole) {
    PickerCaller call;
    {
        // Each window gets its own block, so one Ui is gone before the next is built, while the
        // caller is shared by all three.
        headless::Ui ui;
        call.open(ui, nullptr, [] { debko::SelectDispatch(); });
        EXPECT_EQ(ui.caption(), "Browse Records...");
        EXPECT_THAT(column(ui, 0), ElementsAre("AIR", "ROAD", "SEA"));
        EXPECT_THAT(column(ui, 1), ElementsAre("Air freight", "", "Sea freight"));
        EXPECT_FALSE(ui.control("?SELECT").hidden);
        EXPECT_TRUE(ui.control("?INSERT").hidden);
        ui.press("?EXIT");
    }
    {
        headless::Ui ui;
        call.open(ui, nullptr, [] { debko::SelectARCABAnks(); });
        EXPECT_EQ(ui.caption(), "Browse CA Banks");
        // Select is hidden although a pick was asked for, so the double-click is the way to choose
        // a bank.
        EXPECT_TRUE(ui.control("?SELECT").hidden);
        EXPECT_THAT(column(ui, 1), ElementsAre("First Bank", "Second Bank"));
        ui.press("?EXIT");
    }
    {
        // The forwarders' sort list offers nothing; its button only reloads.
        headless::Ui ui;
        call.open(ui, nullptr, [] { debko::SelectQZForwarder(); });
        EXPECT_TRUE(ui.control("?SORTLIST").choices.empty());
        // The row goes in while the window is open. F0 sorts ahead of the others, so the reload
        // must place it first and not append it.
        sql("INSERT INTO DBA.QZFORWARDER (ForwarderID, Description) VALUES ('F0', 'Zero')");
        ui.press("?SORTBUTTON");
        EXPECT_THAT(column(ui, 0), ElementsAre("F0", "F1", "F2"));
        ui.press("?EXIT");
    }
}

TEST_P(CodePickers, ARowAddedElsewhereShowsOnTheReloadFromOutside) {
    PickerCaller call;
    headless::Ui ui;
    call.open(ui, nullptr, [] { debko::SelectARCABAnks(); });
    sql("INSERT INTO DBA.CABANKS (BankID, Description) VALUES ('B0', 'New Bank')");
    // The new bank is already in the table but the open window still shows its old rows. Without
    // this check the test could not tell a reload from a list that refreshes by itself.
    EXPECT_THAT(column(ui, 0), ElementsAre("B1", "B2"));
    ui.post_from_outside(rt::event::OutsideReload);
    EXPECT_THAT(column(ui, 0), ElementsAre("B0", "B1", "B2"));
    ui.press("?EXIT");
}

TEST_P(CodePickers, ExitEscAndTheCloseBoxCancel) {
    enum class How { Exit, Esc, Close };
    for (How how : {How::Exit, How::Esc, How::Close}) {
        SCOPED_TRACE(static_cast<int>(how));
        // The caller's field takes the buffer back only on a completed pick.
        std::string field = "TYPED";
        PickerCaller call;
        headless::Ui ui;
        // The typed value goes into the buffer before the picker opens, and the last function
        // copies it back under the same condition a form would use.
        call.open(
            ui, [&] { QZD2.DispatchID = field; }, [] { debko::SelectDispatch(); },
            [&] {
                if (suite::GLOBALRESPONSE() == suite::RequestCompleted) field = QZD2.DispatchID.trimmed();
            });
        // The highlight moves to SEA without choosing it. A cancel that behaved like a pick would
        // then bring SEA back in place of the typed text.
        ui.pick_row("?LIST", 3);
        switch (how) {
            case How::Exit:
                ui.press("?EXIT");
                break;
            case How::Esc:
                ui.key("?LIST", rt::key::Esc);
                break;
            case How::Close:
                ui.close();
                break;
        }
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
        EXPECT_EQ(call.global_response(), suite::RequestCancelled);
        EXPECT_EQ(field, "TYPED");
    }
}

TEST_P(CodePickers, FromAMenuTheyPickNothing) {
    PickerCaller call;
    headless::Ui ui;
    // Opened this way, the picker is not asked for a selection, which is why Select is hidden here
    // and visible when a form calls it.
    call.open_plain(ui, [] { debko::SelectDispatch(); });
    EXPECT_TRUE(ui.control("?SELECT").hidden);
    // Neither a double-click nor Insert may do anything in this mode. The window has to stay open
    // after both, and the count of 1 shows that Insert brought up no second window.
    ui.double_click("?LIST", 1);
    ui.key("?LIST", rt::key::Insert);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?EXIT");
    EXPECT_EQ(call.response(), suite::RequestCancelled);
}

// ---- sites and entities of the login ------------------------------------------------------------

class LoginPickers : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.QZSITE (SiteID, Description) VALUES ('HQ', 'Head Office'), ('N', 'North'), "
            "('S', 'South')");
        // Gamma belongs to C and Delta to D, so sorting by description gives another order than
        // sorting by ID. The sort test depends on that.
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description) VALUES ('A', 'Alpha'), ('B', 'Beta'), "
            "('C', 'Gamma'), ('D', 'Delta'), ('O''K', 'Quoted')");
        sql("INSERT INTO DBA.LOGINSITES (LoginID, SiteID) VALUES ('ANA', 'HQ'), ('ANA', 'S'), ('BOB', 'N')");
        // ANA holds all the entities but B, and BOB holds B alone. A range that includes B
        // therefore shows whether the login's rights are applied as well.
        sql("INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES ('ANA', 'A'), ('ANA', 'C'), "
            "('ANA', 'D'), ('BOB', 'B'), ('ANA', 'O''K')");
    }
};

TEST_P(LoginPickers, EachListsWhatTheLoginMayUse) {
    struct Case {
        const char* name;
        std::function<void()> picker;
        std::string login, entity1, entity2;
        std::vector<std::string> ids;
    };
    // The AR picker needs both conditions: the range A to C contains B, which ANA lacks, leaving A
    // and C. BOB's B lies below C to D, so he gets nothing. SelectLoginEntities ignores the range,
    // so ANA sees C, D and O'K even with A to B.
    const Case cases[] = {
        {"sites of ANA", [] { debko::SelectLoginSites(); }, "ANA", "A", "C", {"HQ", "S"}},
        {"sites of BOB", [] { debko::SelectLoginSites(); }, "BOB", "A", "C", {"N"}},
        {"sites of a login without any", [] { debko::SelectLoginSites(); }, "EVE", "A", "C", {}},
        {"entities of ANA, range or not",
         [] { debko::SelectLoginEntities(); },
         "ANA",
         "A",
         "B",
         {"A", "C", "D", "O'K"}},
        {"AR entities: in the range and the login's",
         [] { debko::SelectAREntity(); },
         "ANA",
         "A",
         "C",
         {"A", "C"}},
        {"AR entities of a range that ends in a quote",
         [] { debko::SelectAREntity(); },
         "ANA",
         "C",
         "O'K",
         {"C", "D", "O'K"}},
        {"AR entities of a login that holds none in the range",
         [] { debko::SelectAREntity(); },
         "BOB",
         "C",
         "D",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rights and range both come from this call, so it must precede the opening of the window.
        login(c.login, c.entity1, c.entity2);
        PickerCaller call;
        headless::Ui ui;
        call.open(ui, nullptr, c.picker);
        EXPECT_EQ(column(ui, 0), c.ids);
        ui.press("?EXIT");
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
}

TEST_P(LoginPickers, APickLeavesTheJoinedDescriptionToo) {
    std::string site, description;
    PickerCaller call;
    headless::Ui ui;
    // The pick fills two buffers: Log with the login's site row and QZS1 with the site it joins
    // to. No login is set in this test, and the result shows that ANA is the one in force from the
    // start.
    call.open(
        ui, nullptr, [] { debko::SelectLoginSites(); },
        [&] {
            site = std::string(Log.LoginID.trimmed()) + "/" + std::string(Log.SiteID.trimmed());
            description = QZS1.Description.trimmed();
        });
    EXPECT_EQ(ui.caption(), "Site ID");
    // The vector counts from 0 and double_click from 1, so index 1 here and row 2 below are the
    // same row, site S.
    EXPECT_EQ(ui.rows("?LIST")[1], (std::vector<std::string>{"S", "South"}));
    ui.double_click("?LIST", 2);
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(site, "ANA/S");
    EXPECT_EQ(description, "South");
}

TEST_P(LoginPickers, TheEntitySortButtonReversesOnTheSecondPress) {
    // The range stops at D, which leaves out O'K and keeps the list to three entities.
    login("ANA", "A", "D");
    PickerCaller call;
    headless::Ui ui;
    call.open(ui, nullptr, [] { debko::SelectAREntity(); });
    EXPECT_EQ(ui.caption(), "Select Entity ID");
    EXPECT_THAT(column(ui, 0), ElementsAre("A", "C", "D"));
    ui.choose("?SORTLIST", "Description");
    EXPECT_THAT(column(ui, 0), ElementsAre("A", "C", "D"));  // the choice alone changes nothing
    // By ID the descriptions would read Alpha, Gamma, Delta. Delta in second place proves that the
    // button applied the chosen order.
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, 1), ElementsAre("Alpha", "Delta", "Gamma"));
    // Pressing again with the same choice turns the order round instead of loading the same one
    // again.
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, 1), ElementsAre("Gamma", "Delta", "Alpha"));
    ui.press("?EXIT");
}

// Each of the two fixtures needs its own instantiation, as the tests of one do not run through the
// other's.
DEBKO_INSTANTIATE_ENGINES(CodePickers);
DEBKO_INSTANTIATE_ENGINES(LoginPickers);

}  // namespace
