// A user sets up the customer classification from nothing: names two
// dimensions and their levels in the group structure, adds level values and a
// group, and finds the names as captions, column headers and prompts, with an
// unnamed level out of sight. Runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/classification/classification.h"
#include "runtime/event.h"
#include "support/classification_fixture.h"
#include "support/db_fixture.h"

namespace {

using classification_test::ClassificationTest;
using ::testing::ElementsAre;

class ClassificationStory : public ClassificationTest {};

TEST_P(ClassificationStory, NamesGivenInTheGroupStructureLabelEveryWindow) {
    cost_centre_name(1, "Department");
    cost_centre(1, "SALES", "Sales Department");
    cost_centre(1, "ADMIN", "Administration", 1);

    // The structure: two dimensions, dimension A with levels 1 and 3 named.
    {
        headless::Ui ui;
        ui.start([] { debko::fARTableNames(); });
        ui.type("?ART:GROUPA", "Channel");
        ui.type("?ART:GROUPB", "Region");
        ui.tab("?SHEET1", 2);
        EXPECT_EQ(ui.control("?PROMPTA1").text, "Channel 1");
        ui.type("?ART:A1", "Trade Channel");
        ui.type("?ART:A3", "Outlet");
        ui.choose("?ART:A1CCNO", "Department");
        ui.tab("?SHEET1", 3);
        ui.type("?ART:B1", "Sales Region");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished()) << ui.message().text;
    }

    // Level values: a level-1 value with its cost centre, a level-3 value.
    {
        headless::Ui ui;
        ui.start([] { debko::TARGroupA1(); });
        ASSERT_EQ(ui.caption(), "Trade Channel");
        ui.key("?LIST", rt::key::Insert);
        EXPECT_EQ(ui.control("?TAB1").text, "Trade Channel");
        EXPECT_THAT(ui.control("?COSTCENTER").choices, ElementsAre("Sales Department"));
        ui.type("?ARG3:ID", "DIR");
        ui.type("?ARG3:DESCRIPTION", "Direct");
        ui.choose("?COSTCENTER", "Sales Department");
        ui.press("?OK");
        EXPECT_EQ(ui.rows("?LIST"),
                  (std::vector<std::vector<std::string>>{{"DIR", "Direct", "Sales Department"}}));
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
    }
    {
        headless::Ui ui;
        ui.start([] { debko::TARGroupA3(); });
        ASSERT_EQ(ui.caption(), "Outlet");
        ui.key("?LIST", rt::key::Insert);
        ui.type("?ARG2:ID", "SHOP");
        ui.type("?ARG2:DESCRIPTION", "Shop");
        ui.press("?OK");
        ui.press("?EXIT");
    }

    // The group list of dimension A: its name, its named levels as headers.
    {
        headless::Ui ui;
        ui.start([] { debko::TARCustomerGroupA(); });
        ASSERT_EQ(ui.caption(), "Channel");
        const auto& cols = ui.control("?LIST").columns;
        EXPECT_EQ(cols[2].header, "Trade Channel");
        EXPECT_EQ(cols[3].width, 0);
        EXPECT_EQ(cols[4].header, "Outlet");

        ui.key("?LIST", rt::key::Insert);
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.control("?TAB1").text, "Channel");
        EXPECT_EQ(ui.control("?SEGMENTPROMPT1").text, "Trade Channel");
        EXPECT_TRUE(ui.control("?ARC11:Segment02").hidden);
        EXPECT_EQ(ui.control("?SEGMENTPROMPT3").text, "Outlet");
        ui.type("?ARC11:GroupA_ID", "7");
        ui.type("?ARC11:Description", "Direct to shops");
        ui.choose("?ARC11:Segment01", "Direct");
        ui.choose("?ARC11:Segment03", "Shop");
        ui.press("?OK");
        ASSERT_EQ(ui.caption(), "Channel") << ui.message().text;
        auto rows = ui.rows("?LIST");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_THAT(rows[0],
                    ElementsAre(::testing::EndsWith("7"), "Direct to shops", "DIR", "", "SHOP", "", ""));
    }

    // Dimension B shows its own names; its unnamed levels have no columns.
    {
        headless::Ui ui;
        ui.start([] { debko::TARCustomerGroupB(); });
        EXPECT_EQ(ui.caption(), "Region");
        const auto& cols = ui.control("?LIST").columns;
        EXPECT_EQ(cols[2].header, "Sales Region");
        for (int c = 3; c < 7; ++c) EXPECT_EQ(cols[c].width, 0) << c;
    }
}

DEBKO_INSTANTIATE_ENGINES(ClassificationStory);

}  // namespace
