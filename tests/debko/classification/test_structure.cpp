// The group structure form as a user meets it: adding the one row and changing
// it afterwards, tabs and prompts following the names as they are typed, the
// level-1 cost-centre names kept apart, a blank dimension losing its level
// names, and a failed read of the table that opens nothing. Every case runs on
// each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/classification/classification.h"
#include "debko/dict/classification.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/classification_fixture.h"
#include "support/db_fixture.h"

namespace {

using classification_test::ClassificationTest;
using ::testing::HasSubstr;

// Tabs of the form's sheet, in order.
constexpr int kTabA = 2;

class GroupStructure : public ClassificationTest {
  protected:
    static std::string text(std::string_view column) {
        auto v = value("SELECT " + std::string(column) + " FROM DBA.ARTABLENAMES");
        return v ? std::string(rt::clip(v->as_text())) : std::string("<no row>");
    }
    static long number(std::string_view column) {
        auto v = value("SELECT " + std::string(column) + " FROM DBA.ARTABLENAMES");
        return v ? static_cast<long>(v->as_int()) : -1;
    }
};

TEST_P(GroupStructure, AnEmptyTableGetsItsRowAndTheNextOpeningChangesIt) {
    cost_centre_name(7, "Sales Regions");
    headless::Ui ui;
    ui.start([] { debko::fARTableNames(); });
    ASSERT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_FALSE(ui.control("?TABNAMES").hidden);
    for (const char* tab : {"?TABA", "?TABB", "?TABC", "?TABD"}) EXPECT_TRUE(ui.control(tab).hidden) << tab;
    EXPECT_EQ(ui.focused(), "?ART:GROUPA");

    // Naming a dimension shows its tab, captioned by the name, and builds its prompts.
    ui.type("?ART:GROUPC", "Area");
    EXPECT_FALSE(ui.control("?TABC").hidden);
    EXPECT_EQ(ui.control("?TABC").text, "Area");
    EXPECT_EQ(ui.control("?PROMPTC1").text, "Area 1");
    EXPECT_EQ(ui.control("?PROMPTC5").text, "Area 5");
    EXPECT_TRUE(ui.control("?TABD").hidden);

    ui.type("?ART:GROUPA", "Channel");
    ui.tab("?SHEET1", kTabA);
    EXPECT_EQ(ui.control("?ART:A1CCNO").value, "");  // a new row chooses nothing
    EXPECT_TRUE(ui.control("?ART:A2CCNO").hidden);
    ui.type("?ART:A1", "Region");
    ui.choose("?ART:A1CCNO", "Sales Regions");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished()) << ui.message().text;

    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARTABLENAMES"), 1);
    EXPECT_EQ(number("ID"), 1);
    EXPECT_EQ(text("GROUPA"), "Channel");
    EXPECT_EQ(text("GROUPC"), "Area");
    EXPECT_EQ(text("A1"), "Region");
    EXPECT_EQ(number("A1CCNO"), 7);
    EXPECT_EQ(number("B1CCNO"), 0);

    headless::Ui again;
    again.start([] { debko::fARTableNames(); });
    EXPECT_EQ(again.caption(), "Record Will Be Changed");
    EXPECT_EQ(again.control("?TABA").text, "Channel");
    again.tab("?SHEET1", kTabA);
    EXPECT_EQ(again.control("?ART:A1CCNO").value, "Sales Regions");
    again.press("?Cancel");
    EXPECT_TRUE(again.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARTABLENAMES"), 1);
}

// A level-1 cost-centre name may not be one that another level of the same
// dimension or another dimension's level 1 holds; 0 and the level's own are fine.
TEST_P(GroupStructure, LevelOneCostCentreNamesAreKeptApart) {
    struct Case {
        const char* name;
        const char* held_by;  // the field that holds name 2 beforehand
        bool refused;
    };
    const Case cases[] = {
        {"another dimension's level 1", "B1CCNO", true},
        {"another dimension's level 2", "B2CCNO", false},
        {"a lower level of the same dimension", "A3CCNO", true},
        {"the level's own", "A1CCNO", false},
    };
    cost_centre_name(1, "Products");
    cost_centre_name(2, "Regions");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.ARTABLENAMES");
        const bool own = std::string(c.held_by) == "A1CCNO";
        names({{"GROUPA", "Channel"}, {"GROUPB", "Area"}, {c.held_by, 2}, {"A1CCNO", own ? 2 : 1}});

        headless::Ui ui;
        ui.start([] { debko::fARTableNames(); });
        ui.tab("?SHEET1", kTabA);
        ui.choose("?ART:A1CCNO", "Regions");
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "Cost center value has been used...!!!");
            EXPECT_EQ(ui.message().title, "WARNING");
            EXPECT_EQ(ui.message().icon, "hand");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.control("?ART:A1CCNO").value, "Products");  // the previous choice again
            EXPECT_EQ(number("A1CCNO"), 1);
        } else {
            EXPECT_FALSE(ui.has_message());
        }
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(number("A1CCNO"), c.refused ? 1 : 2);
        EXPECT_EQ(number(c.held_by), 2);
    }
}

TEST_P(GroupStructure, ABlankDimensionLosesItsLevelNamesAndKeepsItsCostCentreName) {
    cost_centre_name(4, "Channels");
    names({{"GROUPA", "Channel"},
           {"GROUPB", "Area"},
           {"A1", "Kind"},
           {"B1", "Region"},
           {"B2", "District"},
           {"B5", "Street"},
           {"B1CCNO", 4}});
    headless::Ui ui;
    ui.start([] { debko::fARTableNames(); });
    ui.type("?ART:GROUPB", "");
    EXPECT_TRUE(ui.control("?TABB").hidden);
    // Named again before OK, it keeps its levels.
    ui.type("?ART:GROUPB", "Zone");
    EXPECT_FALSE(ui.control("?TABB").hidden);
    ui.type("?ART:GROUPB", "");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    for (const char* level : {"B1", "B2", "B3", "B4", "B5", "GROUPB"}) EXPECT_EQ(text(level), "") << level;
    EXPECT_EQ(number("B1CCNO"), 4);
    EXPECT_EQ(text("A1"), "Kind");
    EXPECT_EQ(text("GROUPA"), "Channel");
}

TEST_P(GroupStructure, CancelWritesNothing) {
    names({{"GROUPA", "Channel"}});
    headless::Ui ui;
    ui.start([] { debko::fARTableNames(); });
    ui.type("?ART:GROUPA", "Something else");
    ui.press("?Cancel");
    if (ui.has_message()) ui.answer(rt::Button::Yes);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(text("GROUPA"), "Channel");
}

// A read that fails is no empty table: the driver's message shows and no form
// opens, so no second structure row can be added.
TEST_P(GroupStructure, AFailedReadOpensNothing) {
    names({{"GROUPA", "Channel"}});
    sql("ALTER TABLE DBA.ARTABLENAMES RENAME COLUMN GROUPD TO GROUPD_GONE");
    headless::Ui ui;
    std::atomic<int> response{-1};
    ui.start([&] {
        debko::fARTableNames();
        response = suite::GLOBALRESPONSE();
    });
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_THAT(ui.message().text, HasSubstr("ARTABLENAMES"));
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCancelled);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARTABLENAMES"), 1);
}

TEST_P(GroupStructure, WithoutAccessTheFormDoesNotOpen) {
    grant_only("GroupStructure", {});
    headless::Ui ui;
    ui.start([] { debko::fARTableNames(); });
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARTABLENAMES"), 0);
}

DEBKO_INSTANTIATE_ENGINES(GroupStructure);

}  // namespace
