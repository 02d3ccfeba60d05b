// New document numbers: the number each numbering kind makes from the type,
// the period and the counter, what the counter holds afterwards, the four
// functions' differences, their messages, and many threads taking numbers of
// one counter at once. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "suite/doc_numbers.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/trtypes_fixture.h"

namespace {

using trtypes_test::TypeRow;

// Adds nothing to the fixture. The separate name gives these tests a suite of their own, which the
// last line of the namespace instantiates once for each engine.
class NewNumbers : public trtypes_test::TrTypesTest {};

// Periods of the fixture: 14 (February 2016), 20 (August 2017), 57 (September 2020).
struct NumberCase {
    // Names the case in the trace, so a failure in the shared loop can be told apart from its
    // neighbours.
    const char* what;
    TypeRow type;
    const char* seq_set;  // the counter row's sequence set, nullptr for no row
    // Read only when seq_set is not null. It is the number the next document gets, not the last
    // one given.
    long next_no;
    long period;
    // An empty string means the function must return no number.
    const char* number;
    const char* counter_seq_set;  // the counter that moves; nullptr when none may
    // Compared only when counter_seq_set is not null; otherwise the test requires that no counter
    // row exists at all.
    long counter_after;
};

TEST_P(NewNumbers, EachKindComposesTypeSequenceSetAndCounter) {
    // A number is the type code, the sequence set and the counter padded with zeros to cl digits.
    // For "yymm", SI, 1708 and 12 in five digits give SI170800012, and the row then holds 13. In
    // the cut case ABCDE, 1708 and 00000012 would be 17 characters; the first 15 are kept, which
    // drops the final 12, and the counter still moves to 13.
    const NumberCase cases[] = {
        {"continuous", {.numbering = "2", .cl = 5}, "", 12, 20, "SI00012", "", 13},
        {"continuous ignores the period", {.numbering = "2", .cl = 5}, "", 12, 57, "SI00012", "", 13},
        {"yymm", {.numbering = "4", .cl = 5}, "1708", 12, 20, "SI170800012", "1708", 13},
        {"periodic", {.numbering = "3", .cl = 5}, "0014", 12, 14, "SI001400012", "0014", 13},
        {"yyyy", {.numbering = "5", .cl = 4}, "2020", 57, 57, "SI20200057", "2020", 58},
        {"no counter row starts at 1", {.numbering = "2", .cl = 5}, nullptr, 0, 20, "SI00001", "", 2},
        {"a new month starts its own counter",
         {.numbering = "4", .cl = 5},
         "1602",
         40,
         20,
         "SI170800001",
         "1708",
         2},
        {"a longer counter keeps its digits",
         {.numbering = "2", .cl = 3},
         "",
         12345,
         20,
         "SI12345",
         "",
         12346},
        {"counter length 0 has no zeros", {.numbering = "2", .cl = 0}, "", 57, 20, "SI57", "", 58},
        {"cut to 15 characters",
         {.code = "ABCDE", .numbering = "4", .cl = 8},
         "1708",
         12,
         20,
         "ABCDE1708000000",
         "1708",
         13},
        {"manual makes none", {.numbering = "1", .cl = 0}, nullptr, 0, 20, "", nullptr, 0},
        {"an unknown kind makes none", {.numbering = "9", .cl = 5}, nullptr, 0, 20, "", nullptr, 0},
        {"periodic beyond four digits makes none",
         {.numbering = "3", .cl = 5},
         nullptr,
         0,
         10000,
         "",
         nullptr,
         0},
        {"yymm without its period makes none", {.numbering = "4", .cl = 5}, nullptr, 0, 99, "", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Most cases reuse the code SI with another numbering kind, so the type must go before it
        // is added again. The counters go too, because the cases that make no number count the
        // rows of the whole table.
        sql("DELETE FROM DBA.RPTRTYPE");
        sql("DELETE FROM DBA.RPNUMBERING");
        add_type(c.type);
        // Without a row the take has to create the counter itself: it gives 1 and leaves 2.
        if (c.seq_set) add_counter(c.type.code, c.seq_set, c.next_no);
        EXPECT_EQ(debko::ARTRTYPEGETNEWTRNO(c.type.code, c.period), c.number);
        if (c.counter_seq_set) {
            EXPECT_EQ(next_no(c.type.code, c.counter_seq_set), c.counter_after);
        } else {
            // A refused take must not leave a fresh counter row behind either.
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPNUMBERING"), 0);
        }
        // When the period selects another sequence set, the older counter must stay as it was. In
        // the new month case the 1602 row keeps its 40 while 1708 starts at 1.
        if (c.seq_set && c.counter_seq_set && std::string(c.seq_set) != c.counter_seq_set) {
            EXPECT_EQ(next_no(c.type.code, c.seq_set), c.next_no);
        }
    }
    // A code without a type row gives an empty number, just as a manual type does.
    EXPECT_EQ(debko::ARTRTYPEGETNEWTRNO("NOPE", 20), "");
}

// The calls below share the SI counter, so their order matters: it starts at 7, and each
// successful take moves the number the next one expects.
TEST_P(NewNumbers, TheFourFunctionsDifferInPictureTypeCodeAndTables) {
    add_type({.code = "SI", .numbering = "2", .cl = 6});
    add_counter("SI", "", 7);
    add_type({.code = "SJ", .numbering = "4", .cl = 3});
    add_counter("SJ", "1708", 12);
    // The length 123 is far beyond a 15 character number. It shows where each function cuts: one
    // in the picture, the other in the finished number.
    add_type({.code = "SK", .numbering = "2", .cl = 123});
    sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, AppSetID, Description, Numbering, CL, System_, Budget_) "
        "VALUES ('GJ', 'GL1', 'General Journal', '2', 6, 0, 0)");
    sql("INSERT INTO DBA.GLNUMBERING (JournalType, SeqSet, NextNo) VALUES ('GJ', '', 12)");
    sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, AppSetID, Description, Numbering, CL, System_, Budget_) "
        "VALUES ('GY', 'GL1', 'Yearly Journal', '5', 4, 0, 0)");

    // The old scheme: fixed widths and the code with its blanks.
    EXPECT_EQ(debko::OLD_RPTRTYPEGETNEWTRNO("SI   ", 20), "SI   0000000007");
    // The type's length of 3 plays no part here. After a four character sequence set the counter
    // gets six digits, and without a set it gets ten, so both forms fill ten places after the
    // code.
    EXPECT_EQ(debko::OLD_RPTRTYPEGETNEWTRNO("SJ   ", 20), "SJ   1708000012");
    // The same counter serves the code with and without trailing blanks, hence 8 after 7. Only the
    // printed prefix differs.
    EXPECT_EQ(debko::OLD_RPTRTYPEGETNEWTRNO("SI", 20), "SI0000000008");
    // The picture of RPGETNEWTRNO1 keeps five characters: "@N012" of 123.
    EXPECT_EQ(debko::RPGETNEWTRNO1("SK", 20), "SK000000000001");
    // This is the second number of SK, so the counter value is 2, but it stands at the end of 123
    // digits. Cutting to 15 characters leaves the code and 13 zeros.
    EXPECT_EQ(debko::ARTRTYPEGETNEWTRNO("SK", 20), "SK0000000000000");
    // Unlike the old scheme, this function drops the blanks of the code and uses the type's own
    // length of six.
    EXPECT_EQ(debko::RPGETNEWTRNO1("SI   ", 20), "SI000009");
    // Journals number from their own tables.
    EXPECT_EQ(debko::ARGLGETNEWTRNO("GJ   ", 20), "GJ000012");
    EXPECT_EQ(text("SELECT NextNo FROM DBA.GLNUMBERING WHERE JournalType = 'GJ'"), "13");
    // GY has no counter row yet. Period 20 lies in 2017, so the take creates the set 2017, gives 1
    // and leaves 2.
    EXPECT_EQ(debko::ARGLGETNEWTRNO("GY", 20), "GY20170001");
    EXPECT_EQ(count("SELECT NextNo FROM DBA.GLNUMBERING WHERE JournalType = 'GY' AND SeqSet = '2017'"), 2);
    // SI is a receivables type and has no journal type row, so the journal function finds nothing
    // to number.
    EXPECT_EQ(debko::ARGLGETNEWTRNO("SI", 20), "");
    // Three takes gave 7, 8 and 9. The journal call just above must not have moved this counter.
    EXPECT_EQ(next_no("SI", ""), 10);
}

// A number a document already holds (renumbered to it, or the counter set
// back) is passed over by the forms' functions as by the runs' numbering.
TEST_P(NewNumbers, FormsAndRunsPassOverANumberADocumentHolds) {
    // The three ways to a number are run against the same starting data, so each has to give the
    // same answer.
    const std::pair<const char*, std::function<std::string()>> takers[] = {
        {"ARTRTYPEGETNEWTRNO", [] { return debko::ARTRTYPEGETNEWTRNO("SI", 20); }},
        {"RPGETNEWTRNO1", [] { return debko::RPGETNEWTRNO1("SI", 20); }},
        {"the runs",
         [] {
             // The reason for a refusal is returned in place of a number, so a failed comparison
             // prints it.
             std::string refusal;
             db::Connection& conn = af::connection();
             // The runs' function gets its connection from the caller and is called here within
             // the caller's transaction, which must be committed for the counter check that
             // follows.
             db::Transaction tx(conn);
             auto no = suite::next_ar_number(conn, "SI", 20, refusal);
             tx.commit();
             return no.value_or(refusal);
         }},
    };
    add_type({.code = "SI", .numbering = "2", .cl = 5});
    for (const auto& [name, take] : takers) {
        SCOPED_TRACE(name);
        sql("DELETE FROM DBA.RPNUMBERING");
        sql("DELETE FROM DBA.RPTRANSHDR");
        // The counter points at 5, while documents hold 5 and 6. The take must step over both,
        // give SI00007 and leave 8, not merely advance by one.
        add_counter("SI", "", 5);
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrType) VALUES ('HQ', 1, 'SI00005', 'SI')");
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrType) VALUES ('HQ', 2, 'SI00006', 'SI')");
        EXPECT_EQ(take(), "SI00007");
        EXPECT_EQ(next_no("SI", ""), 8);
    }
    sql("DELETE FROM DBA.RPTRANSHDR");
    // The old scheme's fixed width, and journals by their own numbers.
    add_counter("SJ", "", 5);
    add_type({.code = "SJ", .numbering = "2", .cl = 5});
    // The document is held in the old scheme's ten digit form, not as SJ00005. The clash is
    // therefore found only if the composed number is compared, not the bare counter.
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrType) VALUES ('HQ', 1, 'SJ0000000005', 'SJ')");
    EXPECT_EQ(debko::OLD_RPTRTYPEGETNEWTRNO("SJ", 20), "SJ0000000006");
    sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, AppSetID, Description, Numbering, CL, System_, Budget_) "
        "VALUES ('GJ', 'GL1', 'General Journal', '2', 6, 0, 0)");
    sql("INSERT INTO DBA.GLNUMBERING (JournalType, SeqSet, NextNo) VALUES ('GJ', '', 12)");
    // Journals are looked up in their own header table: GJ000012 is held there, so 13 comes next.
    sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType) VALUES (1, 'GJ000012', 'GJ')");
    EXPECT_EQ(debko::ARGLGETNEWTRNO("GJ", 20), "GJ000013");
}

// The functions work through the shared record buffers, and code that runs after a take can read
// what they left there. These checks fix that state.
TEST_P(NewNumbers, BuffersEndAsTheTakeLeavesThem) {
    add_type({.code = "SI", .description = "Sales Invoice", .numbering = "4", .cl = 5});
    add_counter("SI", "1708", 12);
    ASSERT_EQ(debko::ARTRTYPEGETNEWTRNO("SI", 20), "SI170800012");
    EXPECT_EQ(RPT1.Description, "Sales Invoice");
    EXPECT_EQ(RPN.TrType, "SI");
    EXPECT_EQ(RPN.SeqSet, "1708");
    // The buffer holds the counter after the take, one more than the 12 in the number returned.
    EXPECT_EQ(RPN.NextNo, 13);
    EXPECT_EQ(QZP.PeriodID, 20);
    EXPECT_EQ(QZP.PeriodMonth, 8);

    // A failed lookup leaves the sought code in the key field and the other fields untouched.
    // After an empty number the description may thus belong to an earlier type.
    RPT1.Description = "kept";
    EXPECT_EQ(debko::ARTRTYPEGETNEWTRNO("NONE", 20), "");
    EXPECT_EQ(RPT1.TrType, "NONE");
    EXPECT_EQ(RPT1.Description, "kept");
}

// What the user is shown: text only, no caption, no icon.
struct MessageCase {
    const char* what;
    std::function<std::string()> call;
    // In the order they appear; an empty list means the call must finish without showing anything.
    std::vector<std::string> messages;
    std::string number;
};

TEST_P(NewNumbers, MessagesOfTheFunctions) {
    add_type({.code = "SI", .numbering = "4", .cl = 5});
    add_type({.code = "SM", .numbering = "1", .cl = 0});
    add_type({.code = "SC", .numbering = "2", .cl = 6});
    // This is the largest value of a signed 32 bit integer, so adding one has nowhere to go.
    add_counter("SC", "", 2147483647);  // the counter cannot go further
    const MessageCase cases[] = {
        {"period missing",
         [] { return debko::ARTRTYPEGETNEWTRNO("SI", 99); },
         {"Period record:99 not found"},
         ""},
        {"picture on every call, also for a manual type",
         [] { return debko::RPGETNEWTRNO1("SM", 20); },
         {"@N00"},
         ""},
        {"picture, then the period message",
         [] { return debko::RPGETNEWTRNO1("SI", 99); },
         {"@N05", "Period record:99 not found"},
         ""},
        {"counter refused",
         [] { return debko::ARTRTYPEGETNEWTRNO("SC", 20); },
         {"Sequence update failure"},
         ""},
        {"no picture for an unknown type", [] { return debko::RPGETNEWTRNO1("XX", 20); }, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Tells a call that returned an empty number from one that never came back.
        std::string number = "unset";
        headless::Ui ui;
        start(ui, [&] { number = c.call(); });
        // Each message holds the call until it is answered, so the next one can only be seen after
        // Ok.
        for (const auto& text : c.messages) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, text);
            EXPECT_EQ(ui.message().title, "");
            EXPECT_EQ(ui.message().icon, "");
            EXPECT_THAT(ui.message().buttons, ::testing::ElementsAre("Ok"));
            ui.answer(rt::Button::Ok);
        }
        EXPECT_FALSE(ui.has_message());
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(number, c.number);
    }
    // The refused take left the counter unchanged, and none of the other calls created a row: SC's
    // is still the only one.
    EXPECT_EQ(next_no("SC", ""), 2147483647);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPNUMBERING"), 1);
}

// A number taken for a document whose save fails is not given back.
TEST_P(NewNumbers, ANumberTakenInAFailedSaveLeavesAGap) {
    if (!is_postgres())
        GTEST_SKIP()
            << "SQLite has one writer per database: inside a caller's transaction the take shares it";
    add_type({.code = "SI", .numbering = "2", .cl = 5});
    add_counter("SI", "", 12);
    {
        // On this engine the take is not part of the caller's transaction. The rollback therefore
        // leaves the counter at 13, and SI00012 is not given out again.
        db::Transaction tx(conn());
        EXPECT_EQ(debko::ARTRTYPEGETNEWTRNO("SI", 20), "SI00012");
        tx.rollback();
    }
    EXPECT_EQ(next_no("SI", ""), 13);
    EXPECT_EQ(debko::ARTRTYPEGETNEWTRNO("SI", 20), "SI00013");
}

// Eight users take numbers of one counter at once, from a counter row that is
// there and from none: nobody gets an empty number or one another got.
TEST_P(NewNumbers, EightThreadsNeverShareOrLoseANumber) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    add_type({.code = "SC", .numbering = "2", .cl = 6});
    // Zero stands for no counter row, where the threads also compete to create the first one.
    for (long start : {500L, 0L}) {
        SCOPED_TRACE(start ? "from a counter row" : "with no counter row");
        sql("DELETE FROM DBA.RPNUMBERING");
        if (start) add_counter("SC", "", start);
        // Each thread writes only to its own vector, so the results need no lock; they are read
        // after the joins.
        std::vector<std::vector<std::string>> taken(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                taken[t].reserve(kPerThread);
                for (int i = 0; i < kPerThread; ++i) taken[t].push_back(debko::ARTRTYPEGETNEWTRNO("SC", 20));
                // Closed on the thread that used it, before that thread ends.
                af::close_connection();
            });
        for (auto& th : threads) th.join();
        std::set<std::string> all;
        long empty = 0;
        for (const auto& numbers : taken)
            for (const auto& n : numbers) {
                if (n.empty()) ++empty;
                all.insert(n);
            }
        EXPECT_EQ(empty, 0);
        // A set drops duplicates, so 16000 distinct entries mean that no number was given twice.
        EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
        long first = start ? start : 1;
        // Together with the checks above this rules out gaps: from 500 the counter must end at
        // 16500, and without a row at 16001.
        EXPECT_EQ(next_no("SC", ""), first + kThreads * kPerThread);
        char lowest[16];
        // Six digits hold every number of both rounds, so the order of the strings is the order of
        // the numbers and the set's first entry is the lowest.
        std::snprintf(lowest, sizeof lowest, "SC%06ld", first);
        EXPECT_EQ(*all.begin(), lowest);
    }
}

// The forms and the database's runs (coupled debits, invoicing, tax
// adjustments, sales orders) take numbers of one type at the same moment,
// each run in a transaction of its own: one counter, no number twice.
TEST_P(NewNumbers, FormsAndRunsTakingAtOnceNeverShareANumber) {
    constexpr int kEach = 4, kPerThread = 300;
    // These kinds build their sequence set from the period, so forms and runs must arrive at the
    // same set to share a counter. No row exists at the start of a round.
    for (const char* kind : {"3", "4", "5"}) {
        SCOPED_TRACE(kind);
        sql("DELETE FROM DBA.RPTRTYPE WHERE TrType = 'SR'");
        sql("DELETE FROM DBA.RPNUMBERING");
        add_type({.code = "SR", .numbering = kind, .cl = 0});
        std::vector<std::vector<std::string>> taken(2 * kEach);
        // A starting gate: each thread counts itself in and yields until the last has arrived, so
        // the takes overlap from the first one.
        std::atomic<int> waiting{2 * kEach};
        std::atomic<int> refused{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 2 * kEach; ++t)
            threads.emplace_back([&, t] {
                --waiting;
                while (waiting > 0) std::this_thread::yield();
                for (int i = 0; i < kPerThread; ++i) {
                    // The first four threads act as forms, the other four as runs.
                    if (t < kEach) {
                        taken[t].push_back(debko::ARTRTYPEGETNEWTRNO("SR", 20));
                        continue;
                    }
                    db::Connection& conn = af::connection();
                    // One transaction for each number, committed at once, so a run does not keep
                    // the counter to itself for its whole loop.
                    db::Transaction tx(conn);
                    std::string refusal;
                    auto no = suite::next_ar_number(conn, "SR", 20, refusal);
                    tx.commit();
                    if (!no) ++refused;
                    // A refusal is stored as an empty string, which the check for empty numbers
                    // below also catches.
                    taken[t].push_back(no.value_or(""));
                }
                af::close_connection();
            });
        for (auto& th : threads) th.join();
        EXPECT_EQ(refused, 0);
        std::set<std::string> all;
        for (const auto& numbers : taken) all.insert(numbers.begin(), numbers.end());
        EXPECT_EQ(all.count(""), 0u);
        EXPECT_EQ(all.size(), static_cast<size_t>(2 * kEach * kPerThread));
    }
}

DEBKO_INSTANTIATE_ENGINES(NewNumbers);

}  // namespace
