// The collection windows through the headless UI: the run list's buttons by
// the run's state, the rights and the period; the run form's dates, its
// backdated refusal and its days-ahead log; the collector reset; the
// collection history of a document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "collection_fixture.h"
#include "debko/collection/collection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

using collection_test::column;
using collection_test::day;
using ::testing::ElementsAre;

// Every test here follows the same path: the fixture's helpers seed runs and lines, start opens a
// window procedure on a headless::Ui, the test presses controls by their "?" names, and the screen
// and the DBA tables are then compared. Values the procedures read from shared buffers or from
// GLOBALREQUEST are set inside the lambda given to start, just before the call. Windows are driven
// one message at a time, so an expected message is answered before the next press.
class CollectionWindows : public collection_test::CollectionTest {
  protected:
    // The usable state of the action buttons: "R S C U V" letters of those usable.
    static std::string usable(const headless::Ui& ui) {
        // Letters are appended in the order of the table below, so an expected string has to keep
        // the order R, S, C, U, V: "SCV" can match, "VCS" cannot.
        std::string s;
        for (auto [use, letter] :
             {std::pair{"?CollectionRun", 'R'}, std::pair{"?Sheet", 'S'}, std::pair{"?Confirm", 'C'},
              std::pair{"?Unconfirm", 'U'}, std::pair{"?Void", 'V'}})
            if (ui.control(use).usable) s += letter;
        return s;
    }
};

TEST_P(CollectionWindows, RunListButtonsFollowTheRunRightsAndPeriod) {
    struct Case {
        const char* name;
        int confirm, void_;
        bool lines;
        // nullptr leaves the rights as they are; otherwise the item is withdrawn before the window
        // opens and granted again afterwards.
        const char* withdrawn;  // a TCollection item taken away
        int ar_status;
        const char* expected;
        // Kept apart from the letters because usable() cannot tell a hidden button from a disabled
        // one. A voided run shows Confirm without letting it be used, while a confirmed run hides
        // it.
        bool confirm_shown;
    };
    // Reading the rows against each other gives the rules. A new run offers "RV"; one line turns
    // that into "SCV", so the run button gives way to the sheet and Confirm. Confirming leaves
    // "SU", voiding a filled run leaves only "S", and a closed AR period takes away even the
    // sheet.
    const Case cases[] = {
        {"new", 0, 0, false, nullptr, 0, "RV", true},
        {"new, voided", 0, 1, false, nullptr, 0, "", true},
        {"filled", 0, 0, true, nullptr, 0, "SCV", true},
        {"confirmed", 1, 0, true, nullptr, 0, "SU", false},
        {"voided with lines", 0, 1, true, nullptr, 0, "S", true},
        {"filled, no Confirm right", 0, 0, true, "Confirm", 0, "SV", false},
        {"filled, no Void right", 0, 0, true, "Void", 0, "SC", true},
        {"filled, period closed for AR", 0, 0, true, nullptr, 1, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case inserts the same run 1 of S1, so the lines and the run of the case before
        // have to go first.
        sql("DELETE FROM DBA.ARCollectionDtl");
        sql("DELETE FROM DBA.ARCollection");
        // Written for each case, zeros included, so a closed period never carries over into the
        // next case.
        sql("UPDATE DBA.QZPERIOD SET ARStatus = ?", {c.ar_status});
        run("S1", 1, "A", day(3, 10), 0, c.confirm, c.void_);
        if (c.lines) line("S1", 1, "I1", 1);
        if (c.withdrawn) withdraw("TCollection", c.withdrawn);
        headless::Ui ui;
        start(ui, [] { debko::TCollection(); });
        ASSERT_EQ(ui.caption(), "Collection");
        EXPECT_EQ(usable(ui), c.expected);
        EXPECT_EQ(!ui.control("?Confirm").hidden, c.confirm_shown);
        ui.press("?EXIT");
        // The right must come back before the next case: "filled, no Void right" expects "SC",
        // which needs the Confirm right withdrawn one case earlier.
        if (c.withdrawn) grant("TCollection", c.withdrawn);
    }
}

TEST_P(CollectionWindows, RunListShowsTheSiteAndPeriodAndRefusesVoidAndUnconfirm) {
    run("S1", 1, "A", day(3, 10));
    // The last argument is the line's status. Anything but 0, which the history window shows as
    // "Open", makes the run one that Void refuses.
    line("S1", 1, "I1", 1, 1);
    run("S1", 2, "A", day(3, 12), 0, 1);
    line("S1", 2, "I2", 1, 3);
    sql("INSERT INTO DBA.ARCollectionDtlHistory (SiteID, Sys, InvoiceNo, SchNo, Status, CATRNo, CADetSys) "
        "VALUES "
        "('S1', 2, 'I2', 1, 0, 'CR1', 1)");
    run("S1", 3, "A", day(4, 2));   // another period
    run("S2", 1, "A", day(3, 10));  // another site
    headless::Ui ui;
    start(ui, [] { debko::TCollection(); });
    // ElementsAre fixes both order and number, so the April run of S1 or the run of S2 slipping
    // through the filter would fail here. The label is the site and the run number padded to five
    // digits.
    EXPECT_THAT(column(ui, "?LIST", 5), ElementsAre("S1-00001", "S1-00002"));
    ui.pick_row("?LIST", 1);
    ui.press("?Void");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Can not void because some invoice in this collection sheet not in open status ");
    ui.answer(rt::Button::Ok);
    ui.pick_row("?LIST", 2);
    ui.press("?Unconfirm");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Can not unconfirm this collection because some payments have been created.");
    ui.answer(rt::Button::Ok);
    ui.press("?EXIT");
    // Both flags are joined into one text: "10" means still confirmed and not voided, so the
    // refused Unconfirm changed neither.
    EXPECT_EQ(
        text("SELECT CAST(Confirm AS VARCHAR(2)) || CAST(Void_ AS VARCHAR(2)) FROM DBA.ARCollection WHERE "
             "SiteID = 'S1' AND Sys = 2"),
        "10");
    EXPECT_EQ(count("ARCollection", "Void_ = 1"), 0);
}

TEST_P(CollectionWindows, CollectionRunWithoutInstalmentsSaysSo) {
    run("S1", 1, "A", day(3, 10));
    headless::Ui ui;
    start(ui, [] { debko::TCollection(); });
    ui.press("?CollectionRun");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "No invoice to process! ");
    EXPECT_EQ(ui.message().title, "Information");
    ui.answer(rt::Button::Ok);
    // The run still has no lines, so the button stays as it was for a new run and can be pressed
    // again.
    EXPECT_TRUE(ui.control("?CollectionRun").usable);
    ui.press("?EXIT");
}

TEST_P(CollectionWindows, ANewRunIsRefusedOnOrBeforeAnotherRunOfItsEntity) {
    // Today comes from the database and not from the test machine, so the expected date stays in
    // step with the server's clock.
    std::string today = text("SELECT CURRENT_DATE");
    rt::LONG server = rt::Value::from_text(today).as_date();
    // as_date gives a day number, so this opens the period from forty days before today to forty
    // days after. The form's default date then lies inside it on whichever day the test runs.
    sql("UPDATE DBA.QZPERIOD SET StartDate = ?, EndDate = ?",
        {rt::Value::from_date(server - 40), rt::Value::from_date(server + 40)});
    struct Case {
        const char* name;
        int void_;
        // A plain function pointer lets one loop body drive both the full form and the short one.
        void (*form)();
        bool refused;
    };
    const Case cases[] = {{"same day", 0, debko::fCollection, true},
                          {"same day as a voided run", 1, debko::fCollection, false},
                          {"the short form", 0, debko::fARSalesRepCall, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.ARCollection");
        // The seeded run has exactly the date the new one will get, which tests the "equal" edge
        // of the rule. Only a run that is not voided blocks the new one, and only in fCollection.
        run("S1", 1, "A", server, 0, 0, c.void_);
        headless::Ui ui;
        start(ui, [&c] {
            suite::GLOBALREQUEST() = suite::InsertRecord;
            c.form();
        });
        EXPECT_EQ(count("ARCollection"), 2);  // reserved at once
        ui.press("?OK");
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text,
                      "Can not create backdated collection! Collection for Site ID = S1 , Entity = A and "
                      "Date later "
                      "than or equal with " +
                          rt::format_picture(rt::Value::from_date(server), "@d6-") + " is exist.");
            ui.answer(rt::Button::Ok);
            ui.press("?Cancel");
            // Cancel also takes away the row reserved on opening, leaving the seeded run alone.
            EXPECT_EQ(count("ARCollection"), 1);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            // No date was typed: the reserved run takes the number after the seeded one and the
            // server's date by itself.
            EXPECT_EQ(count("ARCollection", "Sys = 2 AND CollectionDate = ?", {rt::Value::from_date(server)}),
                      1);
        }
    }
}

TEST_P(CollectionWindows, TheServerDateIsReadOnlyWhenEnforcedAndDaysAheadChangesAreLogged) {
    std::string today = text("SELECT CURRENT_DATE");
    rt::LONG server = rt::Value::from_text(today).as_date();
    sql("UPDATE DBA.QZPERIOD SET StartDate = ?, EndDate = ?",
        {rt::Value::from_date(server - 40), rt::Value::from_date(server + 40)});
    // The starting value for the log. The first pass types 3, which changes nothing and logs
    // nothing; the second types 5 and logs one change, hence the count of 1 below.
    config("AR_DaysAhead", "3");
    config("AR_ENFORCE_SERVER_DATE", "1");
    withdraw("fCollection", "Col.Date");
    for (int days : {3, 5}) {
        SCOPED_TRACE(days);
        headless::Ui ui;
        start(ui, [] {
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fCollection();
        });
        // The form keeps two date controls: the one for entry is hidden here and its read-only
        // twin shows the server's date.
        EXPECT_TRUE(ui.control("?ARC1:CollectionDate").hidden);
        EXPECT_TRUE(ui.control("?CollectionDate2").readonly);
        EXPECT_EQ(ui.control("?CollectionDate2").value,
                  rt::format_picture(rt::Value::from_date(server), "@d6-"));
        ui.type("?ARC1:DaysAhead", std::to_string(days));
        // The second pass would otherwise find the first pass's run on the same day and be refused
        // as backdated. This has to come after the form has opened, when the row it reserved has
        // the highest Sys and so survives.
        sql("DELETE FROM DBA.ARCollection WHERE Sys <> (SELECT MAX(Sys) FROM DBA.ARCollection)");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
    }
    EXPECT_EQ(count("QZEXCEPTIONLOG"), 1);
    EXPECT_EQ(last_log(), "Collection days for entity A change from 3 to 5 days by PAY");
}

TEST_P(CollectionWindows, ARunWithoutACollectionDateIsRefused) {
    sql("UPDATE DBA.QZPERIOD SET StartDate = '2000-01-01', EndDate = '2100-12-31'");
    headless::Ui ui;
    start(ui, [] {
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fCollection();
    });
    ui.type("?ARC1:CollectionDate", "");
    // Answered only if it appears. Left open, it could be taken for the message that OK is
    // expected to raise.
    if (ui.has_message()) ui.answer(rt::Button::Ok);  // outside the period, and cleared
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Collection Date is required.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?ARC1:CollectionDate");
    ui.press("?Cancel");
    EXPECT_EQ(count("ARCollection"), 0);
}

// Each of the other lines differs from I1 in one respect: I2 belongs to another collector, I3 is
// in state 0 instead of 2, and I4 sits in another run. Only I1 meets all the conditions.
TEST_P(CollectionWindows, ResetHandsBackOnlyTheCollectorsDownloadedLinesOfTheRun) {
    run("S1", 1, "A", day(3, 10));
    // The doubled quote is SQL's way of writing one, so the order number is O'K. Typing it below
    // checks that a quote passes through the form's lookup and into the log unchanged.
    sql("UPDATE DBA.ARCollection SET OrderNo = 'O''K' WHERE Sys = 1");
    run("S1", 2, "A", day(3, 11));
    line("S1", 1, "I1", 1, 0, 2, "C1");
    line("S1", 1, "I2", 1, 0, 2, "C2");
    line("S1", 1, "I3", 1, 0, 0, "C1");
    line("S1", 2, "I4", 1, 0, 2, "C1");
    headless::Ui ui;
    start(ui, [] {
        ARCL.CollectorID = "C1";
        debko::fResetCollection();
    });
    ASSERT_EQ(ui.caption(), "Reset Collector");
    ui.type("?OrderNo", "O'K");
    ui.press("?Reset");
    EXPECT_TRUE(ui.finished());
    // The last figure is the state that the reset changes: I1 goes from 2 to 1, while I2 keeps 2
    // and I3 keeps 0.
    EXPECT_THAT(lines("S1", 1), ElementsAre("I1/1/1/1", "I2/1/1/2", "I3/1/1/0"));
    EXPECT_THAT(lines("S1", 2), ElementsAre("I4/1/1/2"));
    EXPECT_EQ(last_log(), "Reset Collection Run (Collector ID=C1, Order No = O'K)");
}

TEST_P(CollectionWindows, TheHistoryShowsEveryRunOfTheDocumentsInstalments) {
    invoice("I1", 1, "100", day(3, 1));
    run("S1", 1, "A", day(3, 5), 0, 1);
    line("S1", 1, "I1", 1, 2);
    run("S1", 2, "A", day(3, 9));
    line("S1", 2, "I1", 1, 0);
    // Gives the second run's line a state of its own, so the two history rows show different
    // texts.
    sql("UPDATE DBA.ARCollectionDtl SET CollStatus = 2 WHERE Sys = 2");
    headless::Ui ui;
    start(ui, [] {
        // The window takes its document from the RPT buffer, so site, number and transaction
        // number must all be set before the call.
        RPT.SiteID = "S1";
        RPT.Sys = 1;
        RPT.TrNo = "I1";
        debko::CollectHistory();
    });
    ASSERT_EQ(ui.caption(), "Browse Collection History Records...");
    // The row order is left open, but each column must hold exactly these two values, one for each
    // run.
    EXPECT_THAT(column(ui, "?LIST", 2), ::testing::UnorderedElementsAre("To Submit", "To Collect"));
    EXPECT_THAT(column(ui, "?LIST", 3), ::testing::UnorderedElementsAre("Collection Receipt", "Open"));
    ui.press("?EXIT");
}

// TEST_P bodies run only through an instantiation; this one supplies the engine each test is run
// against.
DEBKO_INSTANTIATE_ENGINES(CollectionWindows);

}  // namespace
