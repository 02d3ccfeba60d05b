// The eight code lists of a call's extra text fields, titled by their
// captions in the setup row, and the call reasons that fit a call's status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/route_codes.h"
#include "debko/route/route.h"
#include "suite/request.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/route_fixture.h"

namespace {

using route_test::cells;
using ::testing::ElementsAre;

using Procedure = void (*)();
// Opens the code lists and the reason list on a headless screen, as a picker or as a menu browse,
// and checks what they show and what they hand back. The global request set before the call
// decides the mode: SelectRecord picks and 0 browses. When a list closes, the global response
// tells whether something was chosen, and the file record holds the chosen code. The eight lists
// get the same rows and are run from this array, whose order has to match the table numbers and
// the expected titles.
const Procedure kLists[] = {debko::THeader1_Call, debko::THeader2_Call, debko::THeader3_Call,
                            debko::THeader4_Call, debko::THeader5_Call, debko::THeader6_Call,
                            debko::THeader7_Call, debko::THeader8_Call};

class CodeLists : public route_test::RouteTest {
  protected:
    // Gives all eight tables one code for each state of Blocked: 0, null and 1. The null row is
    // there to show that a missing flag counts as in use.
    void SetUp() override {
        RouteTest::SetUp();
        for (int n = 1; n <= 8; ++n) {
            std::string table = "DBA.ARSALESREPHEADER" + std::to_string(n);
            sql("INSERT INTO " + table +
                " (ID, Description, Blocked) VALUES ('A', 'In use', 0), ('N', 'No flag', NULL), "
                "('X', 'Blocked', 1)");
        }
    }
    // The list as the sales call form opens it (SelectRecord) or as the menu does.
    void open(headless::Ui& ui, Procedure list, bool pick, std::string* picked = nullptr) {
        // Cleared to -1 first, so that the response of an earlier list can't pass for this one's.
        response_ = -1;
        // open() returns while the list is still on screen, so its arguments are captured by
        // value. The string behind picked belongs to the caller and must live until the list has
        // closed.
        start(ui, [this, list, pick, picked] {
            suite::GLOBALREQUEST() = pick ? suite::SelectRecord : 0;
            list();
            response_ = suite::GLOBALRESPONSE();
            // Reads the record of the first list's table, so picked is meaningful only when
            // THeader1_Call is the list opened.
            if (picked) *picked = ARSH1.ID.str();
        });
    }
    std::atomic<int> response_{-1};
};

TEST_P(CodeLists, EachListIsTitledByItsCaptionAndPicksOnlyCodesInUse) {
    // Captions of the most characters each field holds: 24 for list 5, 25 for the others.
    sql("INSERT INTO DBA.QZSETUP (ID, Hdr6Name, Hdr7Name, Hdr8Name, Hdr9Name, Hdr10Name, Hdr11Name, "
        "Hdr12Name, "
        "Hdr13Name) VALUES (1, 'One two three four five67', 'Second', 'Third', 'Fourth', 'Fifth one two "
        "three four', "
        "'Sixth', 'Seventh', 'Eighth')");
    // Hdr6Name titles list 1 and so on up to Hdr13Name for list 8, so the setup column is always
    // five ahead of the list number.
    const char* titles[] = {"One two three four five67", "Second", "Third",   "Fourth",
                            "Fifth one two three four",  "Sixth",  "Seventh", "Eighth"};
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n + 1);
        {
            // The inner block ends the picking screen before the same list is opened again from
            // the menu.
            headless::Ui ui;
            open(ui, kLists[n], true);
            EXPECT_EQ(ui.caption(), titles[n]);
            EXPECT_THAT(cells(ui, "?LIST", 1), ElementsAre("A", "N"));
            EXPECT_THAT(ui.control("?SORTLIST").choices, ElementsAre("ID", "Description"));
            ui.press("?EXIT");
            EXPECT_EQ(response_, suite::RequestCancelled);
        }
        headless::Ui ui;
        open(ui, kLists[n], false);
        // Browsing shows the blocked X as well, which the picker above left out.
        EXPECT_THAT(cells(ui, "?LIST", 1), ElementsAre("A", "N", "X"));
        const auto& list = ui.control("?LIST");
        EXPECT_EQ(list.rows[2].icons.at(0), "~wizcncl.ico");
        // A row without an icon may have an empty icon list or an empty name in it; both are
        // accepted for the null flag.
        EXPECT_EQ(list.rows[1].icons.empty() ? "" : list.rows[1].icons.at(0), "");
        ui.press("?EXIT");
    }
    // Guards the test data: the captions must keep the full field lengths, or the titles above
    // would no longer prove that nothing is cut off.
    EXPECT_EQ(std::string(titles[0]).size(), 25u);
    EXPECT_EQ(std::string(titles[4]).size(), 24u);
}

TEST_P(CodeLists, ACodeAddedWhilePickingCanBePickedAtOnceAsItsCodeNotItsText) {
    headless::Ui ui;
    std::string picked;
    open(ui, debko::THeader1_Call, true, &picked);
    EXPECT_EQ(ui.caption(), "ARSalesRepHeader1");  // no setup row
    ui.press("?INSERT");
    EXPECT_EQ(ui.caption(), "ARSalesRepHeader1");
    EXPECT_EQ(ui.control("?Loc:Request").text, "Record will be Added");
    ui.type("?ARSH1:ID", "NEW");
    ui.type("?ARSH1:Description", "A new purpose");
    ui.press("?OK");
    // The new code appears without reopening the list, while the blocked X stays hidden. Rows are
    // picked counting from 1, so NEW is row 3.
    EXPECT_THAT(cells(ui, "?LIST", 1), ElementsAre("A", "N", "NEW"));
    ui.pick_row("?LIST", 3);
    ui.press("?SELECT");
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(picked, "NEW");
}

TEST_P(CodeLists, TheFormWritesTheCodeAsTypedAndBlocksIt) {
    headless::Ui ui;
    open(ui, debko::THeader8_Call, false);
    // No row is picked first, so the change applies to the row the list opens on, A, and ticking
    // the box turns its 0 into 1.
    ui.press("?CHANGE");
    EXPECT_EQ(ui.control("?Loc:Request").text, "Record will be Changed");
    ui.press("?ARSH8:Blocked");
    ui.press("?OK");
    ui.press("?EXIT");
    EXPECT_THAT(rows("SELECT ID, Blocked FROM DBA.ARSALESREPHEADER8 ORDER BY ID"),
                ElementsAre("A/1", "N/<null>", "X/1"));
}

TEST_P(CodeLists, AReasonFitsTheStatusOfTheCall) {
    // An empty optional is stored as null, to show that a reason lacking either value isn't
    // offered.
    struct Reason {
        int id;
        std::optional<int> trans, type;
    } reasons[] = {{1, 3, 2}, {2, 3, 4}, {3, 3, 2}, {4, 1, 2}, {5, std::nullopt, 2}, {6, 3, std::nullopt},
                   {7, 3, 4}};
    for (const auto& r : reasons)
        sql("INSERT INTO DBA.QZREASON (ReasonID, Description, Trans, ReasonType) VALUES (?, ?, ?, ?)",
            {r.id, "Reason " + std::to_string(r.id), r.trans ? rt::Value::from_int(*r.trans) : rt::Value(),
             r.type ? rt::Value::from_int(*r.type) : rt::Value()});
    // Status 0 takes type 2, and statuses 3, 4 and 5 take type 4, both with Trans 3. Reason 4 has
    // another Trans, and 5 and 6 have a null, so they appear in no case.
    struct Case {
        rt::SHORT status;
        std::vector<std::string> listed;
    } cases[] = {{0, {"1", "3"}}, {3, {"2", "7"}}, {4, {"2", "7"}}, {5, {"2", "7"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        std::atomic<int> response{-1};
        long picked = 0;
        headless::Ui ui;
        start(ui, [&, status = c.status] {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::TQZReason_Call(status);
            response = suite::GLOBALRESPONSE();
            picked = QZRS.ReasonID;
        });
        EXPECT_EQ(ui.caption(), "Browse Records...");
        EXPECT_EQ(cells(ui, "?LIST", 0), c.listed);
        EXPECT_THAT(cells(ui, "?LIST", 1), ::testing::Each(::testing::StartsWith("Reason ")));
        // Takes the second row, so a list that handed back its first row regardless would fail:
        // status 0 must give reason 3, not 1.
        ui.pick_row("?LIST", 2);
        ui.press("?SELECT");
        EXPECT_EQ(response, suite::RequestCompleted);
        EXPECT_EQ(std::to_string(picked), c.listed[1]);
    }
    // With type 4 gone, status 3 has nothing to offer, and the list opens empty instead of falling
    // back on the type 2 reasons.
    sql("DELETE FROM DBA.QZREASON WHERE ReasonType = 4");
    std::atomic<int> response{-1};
    headless::Ui ui;
    start(ui, [&] {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::TQZReason_Call(3);
        response = suite::GLOBALRESPONSE();
    });
    EXPECT_TRUE(ui.rows("?LIST").empty());
    ui.press("?EXIT");
    EXPECT_EQ(response, suite::RequestCancelled);
}

DEBKO_INSTANTIATE_ENGINES(CodeLists);

}  // namespace
