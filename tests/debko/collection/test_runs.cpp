// Collection runs: how DBA.ARCollectionSheet fills a run, and the list's
// confirm, unconfirm and void, each refusing on its test and only one of two
// racing users winning.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "appframe/filemanager.h"
#include "collection_fixture.h"
#include "debko/collection/runs.h"
#include "runtime/date.h"
#include "support/db_fixture.h"

namespace {

using collection_test::day;
using ::testing::ElementsAre;
namespace runs = debko::runs;

// Drives the run actions straight against database rows: a test lays down invoices, runs and lines
// with the fixture's helpers, calls an action from runs, then compares its Outcome and the rows it
// left. In the text from lines(), the first two parts are invoice and instalment, the last is the
// selection state (0 off the sheet, 1 on it, 2 downloaded), and "+t" marks a line with an
// EntryTime.
class CollectionRuns : public collection_test::CollectionTest {};

// Eight invoices differ from a collectable one in at most one respect, so a wrong list points at
// the condition that failed. The run starts on 10 March with 4 days ahead, so the last due date
// taken is 14 March: I2 is in, I3 on the 15th is out. I8 comes back with 2 in its third part where
// the fresh invoices have 1.
TEST_P(CollectionRuns, AFillTakesTheOpenInstalmentsDueByTheDatePlusDaysAhead) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "100", day(3, 14));                 // due on the last day the run covers
    invoice("I3", 3, "100", day(3, 15));                 // one day too late
    invoice("I4", 4, "100", day(3, 1), "B");             // another entity
    invoice("I5", 5, "100", day(3, 1), "A", "C001", 0);  // not approved
    invoice("I6", 6, "100", day(3, 1));                  // paid in full
    header({.sys = 20, .trno = "P1", .trans = 14, .net = "100"});
    allocation("P1", "S1", 6, 1, "100");
    invoice("I7", 7, "100", day(3, 1));  // on another open run
    run("S1", 9, "A", day(3, 1));
    line("S1", 9, "I7", 1);
    invoice("I8", 8, "100", day(3, 1));  // on a confirmed run: free again, to collect
    run("S1", 8, "A", day(2, 1), 0, 1);
    line("S1", 8, "I8", 1, 2);
    run("S1", 1, "A", day(3, 10), 4);
    ASSERT_EQ(runs::fill_run(day(3, 10), "S1", 1, "A"), runs::Outcome::Done);
    EXPECT_THAT(lines("S1", 1), ElementsAre("I1/1/1/1", "I2/1/1/1", "I8/1/2/1"));
    EXPECT_EQ(text("SELECT CollectorID FROM DBA.ARCollectionDtl WHERE SiteID = 'S1' AND Sys = 1 AND "
                   "InvoiceNo = 'I1'"),
              "C1");
}

// The first fill happens before Confirm and puts I1 on the sheet; the second happens after it and
// must neither repeat nor alter I1. I2 arrives with selection 0 and an entry time, which is how
// later code tells refilled lines apart.
TEST_P(CollectionRuns, RefillingAConfirmedRunAddsOnlyNewLinesOffTheSheetWithTheirEntryTime) {
    invoice("I1", 1, "100", day(3, 1));
    run("S1", 1, "A", day(3, 10));
    ASSERT_EQ(runs::fill_run(day(3, 10), "S1", 1, "A"), runs::Outcome::Done);
    ASSERT_EQ(runs::confirm_run("S1", 1), runs::Outcome::Done);
    invoice("I2", 2, "100", day(3, 2));
    ASSERT_EQ(runs::fill_run(day(3, 10), "S1", 1, "A"), runs::Outcome::Done);
    EXPECT_THAT(lines("S1", 1), ElementsAre("I1/1/1/1", "I2/1/1/0+t"));
}

// Changed is also what an action returns when the run is in the wrong state, so a caller can't
// read it as "nothing due" alone.
TEST_P(CollectionRuns, AFillWithoutInstalmentsLeavesTheRunEmpty) {
    run("S1", 1, "A", day(3, 10));
    EXPECT_EQ(runs::fill_run(day(3, 10), "S1", 1, "A"), runs::Outcome::Changed);
    EXPECT_EQ(count("ARCollectionDtl"), 0);
}

TEST_P(CollectionRuns, ActionsRefuseOnTheirTestAndChangeNothing) {
    struct Case {
        const char* name;
        int confirm, void_, result;
        bool history;
        runs::Outcome (*action)(std::string_view, rt::LONG);
        runs::Outcome expected;
        const char* after;  // Confirm/Void_ of the run afterwards
    };
    const Case cases[] = {
        {"void with a rejected line", 0, 0, 1, false, runs::void_run, runs::Outcome::NotOpen, "0/0"},
        {"void with open lines", 0, 0, 0, false, runs::void_run, runs::Outcome::Done, "0/1"},
        {"void a confirmed run", 1, 0, 0, false, runs::void_run, runs::Outcome::Changed, "1/0"},
        {"confirm a voided run", 0, 1, 0, false, runs::confirm_run, runs::Outcome::Changed, "0/1"},
        {"confirm", 0, 0, 3, false, runs::confirm_run, runs::Outcome::Done, "1/0"},
        {"unconfirm after a payment", 1, 0, 3, true, runs::unconfirm_run, runs::Outcome::PaymentMade, "1/0"},
        {"unconfirm", 1, 0, 3, false, runs::unconfirm_run, runs::Outcome::Done, "0/0"},
    };
    // Each case gets its own run number, so the rows of earlier cases can stay in the tables.
    int sys = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++sys;
        run("S1", sys, "A", day(3, 10), 0, c.confirm, c.void_);
        line("S1", sys, "I1", 1, c.result);
        // This row is the sole difference between the two unconfirm cases, so it alone turns Done
        // into PaymentMade.
        if (c.history)
            sql("INSERT INTO DBA.ARCollectionDtlHistory (SiteID, Sys, InvoiceNo, SchNo, Status, CATRNo, "
                "CADetSys) "
                "VALUES ('S1', ?, 'I1', 1, 0, 'CR1', 4)",
                {sys});
        EXPECT_EQ(c.action("S1", sys), c.expected);
        EXPECT_EQ(text("SELECT CAST(Confirm AS VARCHAR(2)) || '/' || CAST(Void_ AS VARCHAR(2)) FROM "
                       "DBA.ARCollection WHERE SiteID = 'S1' AND Sys = ?",
                       {sys}),
                  c.after);
    }
    // The void test reads the line's result, whatever its state on the sheet.
    EXPECT_STREQ(runs::kNotOpen,
                 "Can not void because some invoice in this collection sheet not in open status ");
}

// One round may let a thread finish before the other has begun, so the race is repeated on a fresh
// run each time.
TEST_P(CollectionRuns, OfVoidRacingConfirmExactlyOneWins) {
    for (int round = 1; round <= 6; ++round) {
        run("S1", round, "A", day(3, 10));
        line("S1", round, "I1", 1);
        std::atomic<int> ready{0};
        runs::Outcome voided{}, confirmed{};
        // Both threads spin until the counter reaches 2, so neither action starts before the other
        // thread is up. Each thread writes its own result, which is read after join, so the
        // results need no lock.
        auto racer = [&](runs::Outcome (*action)(std::string_view, rt::LONG), runs::Outcome* out) {
            ++ready;
            while (ready < 2) std::this_thread::yield();
            *out = action("S1", round);
            af::close_connection();
        };
        std::thread a(racer, runs::void_run, &voided);
        std::thread b(racer, runs::confirm_run, &confirmed);
        a.join();
        b.join();
        // Comparing the two truth values for inequality fails both when the two actions succeed
        // and when neither does. The sum read next checks the same in the table: 1 means one flag
        // is set, 2 would mean a run both confirmed and void.
        EXPECT_NE(voided == runs::Outcome::Done, confirmed == runs::Outcome::Done) << "round " << round;
        EXPECT_EQ(
            text("SELECT CAST(Confirm + Void_ AS VARCHAR(2)) FROM DBA.ARCollection WHERE Sys = ?", {round}),
            "1");
    }
}

// A TEST_P body runs only for the parameters its suite is instantiated with.
DEBKO_INSTANTIATE_ENGINES(CollectionRuns);

}  // namespace
