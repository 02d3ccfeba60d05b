// The suite's pickers that the module's forms open: the exchange-rate period
// viewer, which starts on the caller's period, and the pickers of the line
// extra-field lists 2 to 4, which offer the unblocked values under their
// setup-row captions. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/tables/qz_codes.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// Fixture for the module's suite pickers; its rows are chosen so that the start position, the
// blocked filter and the quoting of keys each show up in the lists.
class SuitePickers : public LookupTest {
  protected:
    void SetUp() override {
        suite::declare_suite_tables();
        LookupTest::SetUp();
        std::string p =
            "INSERT INTO DBA.QZXRPERIOD (XRPeriod, Date1, Date2, XRType, Description) VALUES (?, ?, ?, "
            "'COM', ?)";
        // All thirty periods share dates and type, so only the number and the description tell
        // them apart, and a viewer that ignored its argument would not start on 25.
        for (int i = 1; i <= 30; ++i)
            sql(p, {i, day("2024-01-01"), day("2024-01-31"), "Period " + std::to_string(i)});
        // The numbering is shifted by one: Dtl3Name captions the picker of QZDETAIL2, Dtl4Name
        // that of QZDETAIL3 and Dtl5Name that of QZDETAIL4.
        sql("INSERT INTO DBA.QZSETUP (ID, Dtl3Name, Dtl4Name, Dtl5Name) VALUES (1, 'Size', 'Shape', "
            "'Finish')");
        // A NULL in Blocked has to count as unblocked, just like 0. The doubled quote is SQL
        // escaping, so the stored key is V'3.
        for (const char* t : {"QZDETAIL2", "QZDETAIL3", "QZDETAIL4"})
            sql(std::string("INSERT INTO DBA.") + t +
                " (ID, Description, Blocked) VALUES ('V1', 'One', 0), ('V2', 'Blocked', 1), ('V''3', "
                "'Quoted', NULL)");
    }
};

TEST_P(SuitePickers, TheRateViewerStartsOnTheCallersPeriod) {
    rt::LONG picked = 0;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, nullptr, [] { suite::SELECTVIEWXRRATE(25); }, [&] { picked = QZX3.XRPeriod; });
    const auto& l = ui.control("?LIST");
    ASSERT_GT(l.selected, 0);
    // The selection counts over the whole list while the column holds visible rows, so first_row
    // is subtracted: with first_row 16, selection 25 is index 9.
    EXPECT_EQ(column(ui, 0).at(l.selected - l.first_row), "25");
    ui.double_click("?LIST", l.selected);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(picked, 25);
}

TEST_P(SuitePickers, TheLineValuePickersOfferTheUnblockedValuesUnderTheirCaptions) {
    struct Case {
        void (*picker)();
        const char* caption;
        std::function<std::string()> picked;
    };
    const Case cases[] = {
        {suite::TQZDETAIL2P, "Size", [] { return std::string(QZDL2.ID.trimmed()); }},
        {suite::TQZDETAIL3P, "Shape", [] { return std::string(QZDL3.ID.trimmed()); }},
        {suite::TQZDETAIL4P, "Finish", [] { return std::string(QZDL4.ID.trimmed()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        std::string picked;
        PickerCaller call;
        headless::Ui ui;
        call.open(ui, nullptr, c.picker, [&] { picked = c.picked(); });
        EXPECT_EQ(ui.caption(), c.caption);
        // The apostrophe sorts before the digit 1, so row 1 is V'3 and the double click below
        // proves that a key with a quote comes back whole.
        EXPECT_THAT(column(ui, 0), ElementsAre("V'3", "V1"));
        ui.double_click("?LIST", 1);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCompleted);
        EXPECT_EQ(picked, "V'3");
    }
}

DEBKO_INSTANTIATE_ENGINES(SuitePickers);

}  // namespace
