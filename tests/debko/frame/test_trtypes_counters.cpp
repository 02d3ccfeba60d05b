// The counters of a transaction type: the sequence set a new counter gets
// from the current period and the type's numbering, the messages when none
// can be made, the key that keeps one counter per sequence set, and the free
// value a user may give a counter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/trtypes_fixture.h"

namespace {

using ::testing::ElementsAre;

class Counters : public trtypes_test::TrTypesTest {
  protected:
    // The counter list of a type, as the type list's Numbering opens it.
    void open_counters(headless::Ui& ui, std::string code) {
        start(ui, [code] {
            RPT1.TrType = code;
            RPTRTYPE.fetch("PK");
            debko::TRPNumbering();
        });
        ASSERT_EQ(ui.caption(), "Browse Records...");
    }
};

// Periods of the fixture: 20 is August 2017, 57 September 2020.
struct SeqSetCase {
    const char* numbering;
    long current_period;
    const char* seq_set;
};

TEST_P(Counters, ANewCounterGetsTheSequenceSetOfTheCurrentPeriod) {
    const SeqSetCase cases[] = {
        {"4", 20, "1708"},
        {"5", 20, "2017"},
        {"3", 57, "0057"},
        {"2", 57, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbering);
        sql("DELETE FROM DBA.RPTRTYPE");
        sql("DELETE FROM DBA.RPNUMBERING");
        add_type({.code = "SI", .numbering = c.numbering});
        context_->CurrentPeriod = c.current_period;
        headless::Ui ui;
        open_counters(ui, "SI");
        ui.press("?INSERT");
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.control("?RPN:TrType").value, "SI");
        EXPECT_EQ(ui.control("?RPN:SeqSet").value, c.seq_set);
        ui.type("?RPN:NextNo", "500");
        ui.press("?OK");
        EXPECT_EQ(ui.caption(), "Browse Records...");
        EXPECT_EQ(next_no("SI", c.seq_set), 500);
        EXPECT_EQ(ui.rows("?LIST").size(), 1u);
        ui.press("?EXIT");
    }
}

// No sequence set: the message (no title) and no form.
struct NoSeqSetCase {
    const char* numbering;
    long current_period;
    const char* message;
};

TEST_P(Counters, NoCounterFormOpensWithoutASequenceSet) {
    const NoSeqSetCase cases[] = {
        {"1", 20, "Manual/Numbering not defined"},
        {" ", 20, "Manual/Numbering not defined"},
        {"4", 99, "Period record:99 not found"},
        {"5", 99, "Period record:99 not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.numbering) + " " + std::to_string(c.current_period));
        sql("DELETE FROM DBA.RPTRTYPE");
        add_type({.code = "SI", .numbering = c.numbering});
        context_->CurrentPeriod = c.current_period;
        headless::Ui ui;
        open_counters(ui, "SI");
        ui.press("?INSERT");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.message);
        EXPECT_EQ(ui.message().title, "");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.caption(), "Browse Records...");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPNUMBERING"), 0);
        ui.press("?EXIT");
    }
}

// A periodic type in a period beyond four digits: numbering would never read
// the counter, so the form keeps it from being saved.
TEST_P(Counters, APeriodicCounterBeyondFourDigitPeriodsIsRefused) {
    for (long period : {10000L, 123456L}) {
        SCOPED_TRACE(period);
        sql("DELETE FROM DBA.RPTRTYPE");
        add_type({.code = "SP", .numbering = "3"});
        context_->CurrentPeriod = period;
        headless::Ui ui;
        open_counters(ui, "SP");
        ui.press("?INSERT");
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
        ui.type("?RPN:NextNo", "7");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Period " + std::to_string(period) +
                                         " has no sequence set: a periodic sequence set holds four digits");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.focused(), "?RPN:SeqSet");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPNUMBERING"), 0);
        ui.press("?Cancel");
        ui.press("?EXIT");
    }
}

TEST_P(Counters, OneCounterPerSequenceSetAndAnyValueMayBeGiven) {
    add_type({.code = "SC", .numbering = "2", .cl = 6});
    add_counter("SC", "", 57);
    headless::Ui ui;
    open_counters(ui, "SC");
    ui.press("?INSERT");
    ui.type("?RPN:NextNo", "1");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    ui.press("?Cancel");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPNUMBERING"), 1);

    // Below the numbers given already: the counter takes it.
    ui.pick_row("?LIST", 1);
    ui.press("?CHANGE");
    ASSERT_EQ(ui.caption(), "Record Will Be Changed");
    ui.type("?RPN:NextNo", "-5");
    ui.press("?OK");
    EXPECT_EQ(next_no("SC", ""), -5);
    ui.press("?EXIT");
}

TEST_P(Counters, TheCounterListsItemsDisableItsButtons) {
    add_type({.code = "SC", .numbering = "2", .cl = 6});
    add_counter("SC", "", 57);
    for (const char* item : {"Insert", "Change", "Delete"}) {
        SCOPED_TRACE(item);
        grant_all("ANN");
        withdraw("ANN", "TRPNumbering", item);
        headless::Ui ui;
        open_counters(ui, "SC");
        for (auto [use, governing] :
             {std::pair{"?INSERT", "Insert"}, std::pair{"?CHANGE", "Change"}, std::pair{"?DELETE", "Delete"}})
            EXPECT_EQ(ui.control(use).disabled, std::string(item) == governing) << use;
        ui.press("?EXIT");
    }
}

DEBKO_INSTANTIATE_ENGINES(Counters);

}  // namespace
