// The customer-group lists and forms as a user meets them: the dimension's
// name as caption, the level names as segment headers and prompts (a blank name
// hiding both), the number check against the automatic customer numbers, the
// required segments, and a group whose segment names a value that is gone.
// Every case that needs a database runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"
#include "debko/dict/classification.h"
#include "runtime/event.h"
#include "suite/request.h"
#include "suite/tables/qz_setup.h"
#include "support/classification_fixture.h"
#include "support/db_fixture.h"

namespace {

using classification_test::ClassificationTest;
using classification_test::FormCaller;
using ::testing::ElementsAre;
using Rows = std::vector<std::vector<std::string>>;

// ---- the number check, as a table of cases ------------------------------------------------

struct NumberCase {
    // Goes into SCOPED_TRACE, so a failing row can be told from its neighbours.
    const char* name;
    // Passed to the check just as written here, trailing blanks included, because one case depends
    // on them.
    const char* dimension;
    std::vector<std::pair<const char*, int>> segments;  // name, length of segments 1..
    rt::LONG number;
    const char* message;  // "" when the number passes
};

// Builds the numbering record in memory, so the check can be tried without a database. The caller
// may give at most five pairs, one for each segment the record holds. Segments not given keep what
// a fresh record holds, and an empty list therefore stands for a row that was not found.
suite::QZSETUPAUTOMATICID_Record numbering(const std::vector<std::pair<const char*, int>>& segments) {
    suite::QZSETUPAUTOMATICID_Record r;
    r.masterID = "ARCustomer";
    // The record has separate fields and no array, so pointers give access by index. This array
    // and the one for the lengths must keep the same order, or a name would be paired with another
    // segment's length.
    rt::CSTRING<41>* names[] = {&r.SegmentName1, &r.SegmentName2, &r.SegmentName3, &r.SegmentName4,
                                &r.SegmentName5};
    rt::SHORT* lengths[] = {&r.SegmentLength1, &r.SegmentLength2, &r.SegmentLength3, &r.SegmentLength4,
                            &r.SegmentLength5};
    for (size_t i = 0; i < segments.size(); ++i) {
        *names[i] = segments[i].first;
        *lengths[i] = static_cast<rt::SHORT>(segments[i].second);
    }
    return r;
}

// A plain TEST and not a TEST_P: nothing here touches a database, so one run is enough for all
// engines.
TEST(GroupNumberCheck, TheNumberMustFitTheSegmentBearingTheDimensionsName) {
    // The length is compared with the number as written, sign included: -12 takes three characters
    // and fits 3, while -123 takes four and does not. Where several segments bear the name they
    // are tried in order: 123 fits the first length of 5, exceeds the second of 2, and the message
    // says 2 and not the 1 that follows.
    const NumberCase cases[] = {
        {"three digits fit three", "Area", {{"Kind", 2}, {"Area", 3}}, 999, ""},
        {"a minus sign counts, within the length", "Area", {{"Kind", 2}, {"Area", 3}}, -12, ""},
        {"four digits do not fit three",
         "Area",
         {{"Kind", 2}, {"Area", 3}},
         1234,
         "Max length of current records is 3 digits."},
        {"a minus sign counts, beyond the length",
         "Area",
         {{"Kind", 2}, {"Area", 3}},
         -123,
         "Max length of current records is 3 digits."},
        {"length 0 is no limit", "Area", {{"Area", 0}}, 123456, ""},
        {"a name no segment bears is no limit", "Channel", {{"Area", 1}}, 123456, ""},
        {"names compare without trailing blanks",
         "Area   ",
         {{"Area", 2}},
         100,
         "Max length of current records is 2 digits."},
        {"names compare with their case", "AREA", {{"Area", 2}}, 100, ""},
        {"the first exceeded segment is reported",
         "Area",
         {{"Area", 5}, {"Area", 2}, {"Area", 1}},
         123,
         "Max length of current records is 2 digits."},
        {"a blank dimension meets a blank segment with a length",
         "",
         {{"Area", 9}, {"", 2}},
         123,
         "Max length of current records is 2 digits."},
        {"no row (a cleared record) is no limit", "", {}, 123456, ""},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument names the control to return to. The check does not look it up, so any
        // text serves here, and it must come back unchanged in check.control.
        suite::Check check =
            debko::classification::group_number_check(c.dimension, c.number, numbering(c.segments), "?N");
        // An empty message in the table means the number passes, so one column states both the
        // verdict and the text.
        EXPECT_EQ(check.passed, std::string(c.message).empty());
        EXPECT_EQ(check.text, c.message);
        // Title, icon and control are compared for a refusal alone; the table says nothing about
        // them when the number passes.
        if (!check.passed) {
            EXPECT_EQ(check.title, "Warning");
            EXPECT_EQ(check.icon, rt::Icon::Hand);
            EXPECT_EQ(check.control, "?N");
        }
    }
}

// ---- the windows ------------------------------------------------------------------------------

class GroupWindows : public ClassificationTest {
  protected:
    // The list's rows with the numbers' leading blanks taken off.
    static Rows shown(const headless::Ui& ui) {
        // Works on a copy of the rows, so the window's own cells stay as they are. "   12" becomes
        // "12". In a cell of blanks alone find_first_not_of gives npos, and the cell's full size
        // is erased instead, which leaves it empty.
        Rows rows = ui.rows("?LIST");
        for (auto& r : rows)
            for (auto& c : r)
                c.erase(0,
                        c.find_first_not_of(' ') == std::string::npos ? c.size() : c.find_first_not_of(' '));
        return rows;
    }
    // Reads one column of a dimension A group straight from the table, past the window. The column
    // name is joined into the statement and must come from the test itself; the number is bound. A
    // missing row gives "<no row>", so it can't be confused with a column that is blank.
    static std::string cell(std::string_view column, rt::LONG number) {
        auto v = value("SELECT " + std::string(column) + " FROM DBA.ARCUSTOMERGROUPA WHERE GroupA_ID = ?",
                       {number});
        return v ? std::string(rt::clip(v->as_text())) : std::string("<no row>");
    }
    // Counts dimension A's groups alone; the tests of other dimensions need their own query.
    static long groups() { return count("SELECT COUNT(*) FROM DBA.ARCUSTOMERGROUPA"); }
};

TEST_P(GroupWindows, TheListsCaptionAndSegmentHeadersFollowTheGroupStructure) {
    // Level 2 is left unnamed between two named ones, so a list that packed its named levels
    // together would show "Town" in the wrong column.
    names({{"GROUPA", "Area"}, {"A1", "Region"}, {"A3", "Town"}});
    group("ARCUSTOMERGROUPA", 12, "North towns", {"N", "", "T1"});
    headless::Ui ui;
    ui.start([] { debko::TARCustomerGroupA(); });
    ASSERT_EQ(ui.caption(), "Area");
    const auto& cols = ui.control("?LIST").columns;
    // Number, description and five segments make seven columns, segment n standing at index n + 1.
    // The test stops here if the count differs, because the lines below index up to 6.
    ASSERT_EQ(cols.size(), 7u);
    EXPECT_EQ(cols[0].header, "Group A ID");
    EXPECT_EQ(cols[0].width, 67);
    EXPECT_EQ(cols[1].width, 173);
    EXPECT_EQ(cols[2].header, "Region");
    EXPECT_EQ(cols[2].width, 70);
    EXPECT_EQ(cols[3].width, 0);  // a level without a name has no column to see
    EXPECT_EQ(cols[4].header, "Town");
    EXPECT_EQ(cols[4].width, 70);
    EXPECT_EQ(cols[5].width, 0);
    EXPECT_EQ(cols[6].width, 0);
    EXPECT_EQ(shown(ui)[0][0], "12");
    // Index 4 is segment 3, whose value "T1" is the third in the group set up above; the blank
    // second segment keeps its place.
    EXPECT_EQ(shown(ui)[0][4], "T1");
    // The sort choices do not follow the names: a hidden segment is still offered.
    EXPECT_THAT(ui.control("?SORTLIST").choices,
                ElementsAre("ID", "Description", "Segmen 1", "Segmen 2", "Segmen 3", "Segmen 4", "Segmen 5"));
}

TEST_P(GroupWindows, WithoutAGroupStructureOnlyNumberAndDescriptionShow) {
    // No names are set before this, so both the caption and the segment columns must do without
    // them.
    group("ARCUSTOMERGROUPB", 5, "Plain");
    headless::Ui ui;
    ui.start([] { debko::TARCustomerGroupB(); });
    EXPECT_EQ(ui.caption(), "");
    const auto& cols = ui.control("?LIST").columns;
    EXPECT_EQ(cols[0].header, "Group B ID");
    // Indexes 2 to 6 are the five segments. They are still present with a width of 0, which is why
    // the rows below have seven cells.
    for (int c = 2; c < 7; ++c) EXPECT_EQ(cols[c].width, 0) << c;
    EXPECT_EQ(shown(ui), (Rows{{"5", "Plain", "", "", "", "", ""}}));
}

// Dimension B's list never joins its level tables: it lists its groups
// even when they are gone.
TEST_P(GroupWindows, TheGroupListOfDimensionBNeverReadsItsLevels) {
    names({{"GROUPB", "Region"}, {"B1", "Sales Region"}});
    group("ARCUSTOMERGROUPB", 1, "Port City", {"SOUTH"});
    // The tables go before the window opens, so a list statement that named one of them would fail
    // instead of returning the group. "SOUTH" has no level value behind it either, and the list
    // shows the stored ID as it is.
    for (int n = 1; n <= 5; ++n) sql("DROP TABLE DBA.ARGROUPB" + std::to_string(n));
    headless::Ui ui;
    ui.start([] { debko::TARCustomerGroupB(); });
    ASSERT_EQ(ui.caption(), "Region");
    EXPECT_EQ(shown(ui), (Rows{{"1", "Port City", "SOUTH", "", "", "", ""}}));
}

// A new group through the list: the named levels are prompts, shown drop lists
// offer the level's values by ID and must be chosen, the unnamed stay blank.
TEST_P(GroupWindows, ANewGroupTakesAValueOfEveryNamedLevel) {
    names({{"GROUPA", "Area"}, {"A1", "Region"}, {"A2", "District"}, {"A3", "Town"}});
    // South is added before North, so the order of the choices checked below can't come from the
    // order of insertion.
    level_value("ARGROUPA1", "S", "South");
    level_value("ARGROUPA1", "N", "North");
    level_value("ARGROUPA2", "D1", "District one");
    level_value("ARGROUPA3", "T1", "Town one");
    // Level 4 has a value but no name. The name alone decides whether the prompt and its drop list
    // show, so this value must not bring them up.
    level_value("ARGROUPA4", "X", "Unnamed level's value");
    headless::Ui ui;
    ui.start([] { debko::TARCustomerGroupA(); });
    ui.key("?LIST", rt::key::Insert);
    ASSERT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.control("?TAB1").text, "Area");
    EXPECT_EQ(ui.control("?NUMBERPROMPT").text, "Group A ID:");
    EXPECT_EQ(ui.control("?SEGMENTPROMPT1").text, "Region");
    EXPECT_EQ(ui.control("?SEGMENTPROMPT3").text, "Town");
    EXPECT_TRUE(ui.control("?SEGMENTPROMPT4").hidden);
    EXPECT_TRUE(ui.control("?ARC11:Segment04").hidden);
    EXPECT_TRUE(ui.control("?ARC11:Segment05").hidden);
    EXPECT_TRUE(ui.control("?ARC11:Segment01").required);
    EXPECT_THAT(ui.control("?ARC11:Segment01").choices, ElementsAre("North", "South"));
    // Nothing is chosen in advance. A preselected first value would let OK store a segment the
    // user never picked.
    EXPECT_EQ(ui.control("?ARC11:Segment01").value, "");

    ui.type("?ARC11:GroupA_ID", "21");
    ui.type("?ARC11:Description", "North, district one");
    ui.choose("?ARC11:Segment01", "North");
    ui.choose("?ARC11:Segment02", "District one");
    ui.press("?OK");  // Town is named and not chosen
    // A missing required segment is refused without a message: the form stays open, the focus
    // moves to the first gap, and nothing is written.
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?ARC11:Segment03");
    EXPECT_EQ(groups(), 0);

    ui.choose("?ARC11:Segment03", "Town one");
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Area");
    // The drop list shows descriptions and the row stores IDs, so "North" becomes "N" and
    // "District one" becomes "D1".
    EXPECT_EQ(cell("Segment01", 21), "N");
    EXPECT_EQ(cell("Segment02", 21), "D1");
    EXPECT_EQ(cell("Segment03", 21), "T1");
    EXPECT_EQ(cell("Segment04", 21), "");
    EXPECT_EQ(shown(ui), (Rows{{"21", "North, district one", "N", "D1", "T1", "", ""}}));
}

TEST_P(GroupWindows, AChangeKeepsTheSegmentsOfUnnamedLevelsAndStopsOnAValueThatIsGone) {
    names({{"GROUPA", "Area"}, {"A1", "Region"}});
    level_value("ARGROUPA1", "N", "North");
    // "GONE" has no row in ARGROUPA1, while B to E belong to levels without a name, whose drop
    // lists the form hides.
    group("ARCUSTOMERGROUPA", 3, "Old", {"GONE", "B", "C", "D", "E"});
    headless::Ui ui;
    ui.start([] { debko::TARCustomerGroupA(); });
    ui.double_click("?LIST", 1);
    ASSERT_EQ(ui.caption(), "Record Will Be Changed");
    // The stored ID finds no description, so the drop list is blank. As the level is named and
    // required, OK stops here until a value that exists is chosen.
    EXPECT_EQ(ui.control("?ARC11:Segment01").value, "");
    ui.type("?ARC11:Description", "Renewed");
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?ARC11:Segment01");
    EXPECT_EQ(cell("Description", 3), "Old");
    ui.choose("?ARC11:Segment01", "North");
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Area");
    EXPECT_EQ(cell("Description", 3), "Renewed");
    EXPECT_EQ(cell("Segment01", 3), "N");
    // The lines above have shown that row 3 exists, so text here means the hidden segments
    // outlived the save; a form that wrote back its hidden lists would have blanked them.
    for (const char* s : {"Segment02", "Segment03", "Segment04", "Segment05"}) EXPECT_NE(cell(s, 3), "") << s;
}

// The refusals of OK in a group form, each with the row left as it was.
TEST_P(GroupWindows, OkRefusesANumberTooLongForTheAutomaticCustomerNumbers) {
    // The dimension is named and its levels are not, so no required segment can stop OK before the
    // number check is reached.
    names({{"GROUPA", "Area"}});
    master_numbering("ARCustomer", {{"Kind", 1}, {"Area", 3}});
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{"1234", "Max length of current records is 3 digits."},
                          {"-123", "Max length of current records is 3 digits."},
                          {"999", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from an empty table, so the counts below speak of this case alone.
        sql("DELETE FROM DBA.ARCUSTOMERGROUPA");
        FormCaller caller;
        headless::Ui ui;
        // Opens the form directly with an insert request, without the list, so that the response
        // it hands back can be read from the caller.
        ui.start(caller.call(suite::InsertRecord, [] { debko::fTARCustomerGroupA(); }));
        ui.type("?ARC11:GroupA_ID", c.typed);
        ui.type("?ARC11:Description", "Typed");
        ui.press("?OK");
        // Tests the first character: the empty string means that the number is accepted.
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Warning");
            EXPECT_EQ(ui.message().icon, "hand");
            // The message has to be answered before the form takes input again; the focus is then
            // back on the number, ready for correction.
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.focused(), "?ARC11:GroupA_ID");
            EXPECT_EQ(groups(), 0);
            ui.press("?Cancel");
            EXPECT_EQ(caller.response(), suite::RequestCancelled);
        } else {
            EXPECT_TRUE(ui.finished());
            EXPECT_EQ(caller.response(), suite::RequestCompleted);
            EXPECT_EQ(groups(), 1);
        }
    }
}

// The check reads the "ARCustomer" row afresh: without one there is no limit,
// whatever another master kind's row left in the buffer on the same thread.
TEST_P(GroupWindows, WithoutACustomerNumberingRowNoLimitApplies) {
    names({{"GROUPA", "Area"}});
    // Had the check used this row, its length of 2 for "Area" would refuse the six digits typed
    // below.
    master_numbering("ARSalesRep", {{"Area", 2}});
    FormCaller caller;
    headless::Ui ui;
    ui.start(caller.call(
        suite::InsertRecord, [] { debko::fTARCustomerGroupA(); },
        [] {
            QZSID.masterID = "ARSalesRep";
            QZSETUPAUTOMATICID.fetch("KEY1");
        }));
    ui.type("?ARC11:GroupA_ID", "123456");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(caller.response(), suite::RequestCompleted);
    // No description was typed, so a blank result proves that the row was saved; a missing one
    // would read "<no row>".
    EXPECT_EQ(cell("Description", 123456), "");
}

TEST_P(GroupWindows, ANumberOfZeroOrOneTheTableHoldsIsNotSaved) {
    group("ARCUSTOMERGROUPA", 8, "Taken");
    FormCaller caller;
    headless::Ui ui;
    ui.start(caller.call(suite::InsertRecord, [] { debko::fTARCustomerGroupA(); }));
    // The number has not been typed and is still 0, which is refused silently like any missing
    // entry. The number 8 below passes the form and is refused only by the table's unique key,
    // hence the "File Error" message.
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.focused(), "?ARC11:GroupA_ID");
    ui.type("?ARC11:GroupA_ID", "8");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    // A failed write must not close the form, since the user would lose what was typed.
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(groups(), 1);
    EXPECT_EQ(cell("Description", 8), "Taken");
}

TEST_P(GroupWindows, AViewChecksTheNumberAndWritesNothing) {
    names({{"GROUPC", "Channel"}});
    master_numbering("ARCustomer", {{"Channel", 1}});
    group("ARCUSTOMERGROUPC", 42, "Wholesale");
    FormCaller caller;
    headless::Ui ui;
    // The form works on the record in the buffer, so the last function loads group 42 by its key
    // first.
    ui.start(caller.call(
        suite::ViewRecord, [] { debko::fTARCustomerGroupC(); },
        [] {
            ARC9.GroupC_ID = 42;
            ARCUSTOMERGROUPC.fetch("KEY1");
        }));
    ASSERT_EQ(ui.caption(), "View Record");
    EXPECT_EQ(ui.control("?TAB1").text, "Channel");
    // The description is changed to show later that a view drops it. The first OK still meets the
    // number check: 42 has two digits and the "Channel" segment allows one.
    ui.type("?ARC9:Description", "Retail");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Max length of current records is 1 digits.");
    ui.answer(rt::Button::Ok);
    ui.type("?ARC9:GroupC_ID", "4");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    // A view ends as cancelled even through OK, so its caller does not take the record for
    // changed.
    EXPECT_EQ(caller.response(), suite::RequestCancelled);
    // Looks for the old number and the old description together, so a write of either typed value
    // would give 0.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.ARCUSTOMERGROUPC WHERE GroupC_ID = 42 AND Description = 'Wholesale'"),
        1);
}

TEST_P(GroupWindows, PrintShowsTheSameReportWhateverIsHighlighted) {
    headless::Ui ui;
    ui.start([] { debko::TARCustomerGroupD(); });
    ui.press("?PRINT");
    // The text of any message is printed on failure, since a report that could not be made would
    // most likely explain itself there.
    ASSERT_EQ(ui.documents().size(), 1u) << ui.message().text;
    EXPECT_EQ(ui.documents()[0].title, "Master AR Customer Group D");
    // The list stays open behind the report, and the document does not count as a window.
    EXPECT_EQ(ui.window_count(), 1);
}

// Supplies the engines for the TEST_P cases above; without it GoogleTest would have no parameters
// to run them with.
DEBKO_INSTANTIATE_ENGINES(GroupWindows);

}  // namespace
