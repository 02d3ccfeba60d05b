// The database's tax invoice numbering: batch saves under the old and the new
// scheme, manual suggestions and saves, refusals, the tax process's run, an
// invoice whose write fails, and many users numbering one branch at once.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdio>
#include <set>
#include <thread>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/invoice/tax_numbers.h"
#include "runtime/date.h"
#include "suite/sqltext.h"
#include "support/headless_ui.h"
#include "tax_fixture.h"

namespace {

// Calls the numbering procedures directly and compares the numbers stored on the invoices with the
// counter, the pool of serials and the rows left in the run. RPTAXTOPROCESS holds the ticked
// invoices of each session; a numbered invoice leaves it and a refused one stays. The old scheme
// moves a counter per branch, while the new one marks a serial of the pool as used. The later
// tests start several users behind a barrier or a counter, so that their saves meet, and check
// that no number is given twice.
class TaxNumbering : public tax_test::TaxTest {
  protected:
    // AR_CreateBatchTaxToProcess's reply.
    static std::string batch(long run, const std::string& number = "", int manual = 0,
                             const std::string& tax_to = "C001", const char* date = "2024-03-20") {
        // The reply comes back through the bound field DUM:TextResult: the last number given, a
        // suggestion, or a text starting with Error. A manual call with an empty number asks for a
        // suggestion, one with a number saves it.
        suite::SqlReply q({"DUM:TextResult"});
        EXPECT_TRUE(q.call("DBA.AR_CreateBatchTaxToProcess",
                           {rt::Value::from_int(run), rt::Value(date), rt::Value::from_int(107),
                            rt::Value("null"), rt::Value(tax_to), rt::Value("TRADING"),
                            rt::Value::from_int(manual), rt::Value(number), rt::Value("ANN         ")}))
            << af::FILEERROR();
        q.next();
        return DUM.TextResult.str();
    }
};

// The cases share one database, so each has its own run and invoice names, and the counters go on
// from case to case. The tax date matters as much as the switch: a date in 2006 gives a TR- number
// although the new scheme is on.
TEST_P(TaxNumbering, ABatchSaveNumbersEveryTickedInvoiceByItsScheme) {
    serials(1, 3);
    struct Case {
        const char* name;
        const char* use_new;
        const char* date;
        const char* first;
        const char* second;
    } cases[] = {
        {"old scheme", "0", "2024-03-20", "010.001-24.00001000", "010.001-24.00001001"},
        {"new scheme", "1", "2024-03-20", "010.001-24.00000001", "010.001-24.00000002"},
        {"before 2007", "1", "2006-12-31", "TR-0000001", "TR-0000002"},
    };
    long run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config("AR_UseNewTaxNumbering", c.use_new);
        ++run;
        std::string a = std::string("A") + std::to_string(run), b = std::string("B") + std::to_string(run);
        ready(a, run);
        ready(b, run);
        // A batch answers with the last number it gave, here that of the second invoice.
        EXPECT_EQ(batch(run, "", 0, "C001", c.date), c.second);
        EXPECT_EQ(tax_no(a), c.first);
        EXPECT_EQ(tax_no(b), c.second);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = ? AND TaxInvoiceDate = ?",
                        {a, rt::Value::from_date(*rt::parse_iso_date(c.date))}),
                  1);
        // The rate period given in the call, 107, is stored with the number.
        EXPECT_EQ(count("SELECT XRPeriodTax FROM DBA.RPTRANSHDR WHERE TrNo = ?", {a}), 107);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = ? AND TaxSubmitDate IS NULL", {a}),
                  1);
        // Numbered invoices leave the run.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS WHERE SessionID = ?", {run}), 0);
    }
    // Only the old scheme case moves this counter, from 1000 by two. The TR- numbers use the
    // counter of branch 0, which goes from 1 to 3, and the new scheme takes two serials.
    EXPECT_EQ(last_no("001"), 1002);
    EXPECT_EQ(last_no("0"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE Used_ = 1"), 2);
}

// The apostrophe is in both the customer and the invoice number, so either would break a statement
// that is put together without doubling it.
TEST_P(TaxNumbering, ACustomerWithAQuoteAndItsInvoiceAreNumbered) {
    config("AR_UseNewTaxNumbering", "0");
    ready("O'K-1", 1, "O'K");
    EXPECT_EQ(batch(1, "", 0, "O'K"), "010.001-24.00001000");
    EXPECT_EQ(tax_no("O'K-1"), "010.001-24.00001000");
}

// Each invoice misses one condition: approval, not being void, having tax, having no number yet,
// or being of an invoice type.
TEST_P(TaxNumbering, OnlyInvoicesThatStillQualifyAreNumbered) {
    config("AR_UseNewTaxNumbering", "0");
    add_invoice({.no = "UNAPPROVED", .approved = 0});
    add_invoice({.no = "VOID", .approved = 1, .void_ = 1});
    add_invoice({.no = "NOTAX", .tax_calc = "N", .approved = 1});
    add_invoice({.no = "NUMBERED", .tax_no = "X-1", .approved = 1});
    add_invoice({.no = "RETURN", .approved = 1, .trans_code = 4});
    // The rows are ticked directly in the run, so the numbering procedure itself has to turn them
    // down.
    for (const char* no : {"UNAPPROVED", "VOID", "NOTAX", "NUMBERED", "RETURN"})
        sql("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, Selected) VALUES (1, ?, 1)", {no});
    // rfind with position 0 finds the text only at the very start, so this checks that the reply
    // begins with Error.
    EXPECT_EQ(batch(1).rfind("Error", 0), 0u);
    EXPECT_EQ(last_no(), 1000);
    EXPECT_EQ(tax_no("NUMBERED"), "X-1");
    // The one number found is X-1, which NUMBERED had from the beginning.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo IS NOT NULL AND TaxInvoiceNo <> ''"),
        1);
    // Each refusal is in the exception log.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), 5);
}

// The order of the cases matters, because each set-up builds on the one before: the third gives
// the customer its tax code back and the fourth restores the branch's set. That leaves one reason
// for refusal at a time.
TEST_P(TaxNumbering, RefusalsAnswerErrorAndTakeNothing) {
    serials(1, 1);
    struct Case {
        const char* name;
        std::function<void()> set_up;
        const char* starts;
    } cases[] = {
        {"no ticked invoice", [] { add_invoice({.no = "N1", .approved = 1}); }, "Error"},
        {"customer without tax code",
         [] {
             sql("UPDATE DBA.ARCUSTOMER SET InvTaxCode = '' WHERE CustID = 'C001'");
             ready("N2", 1);
         },
         "Error: invoice N2: Missing customer tax code."},
        {"type in no set of a branch",
         [] {
             sql("UPDATE DBA.ARCUSTOMER SET InvTaxCode = '01' WHERE CustID = 'C001'");
             sql("DELETE FROM DBA.QZTAXINVOICESET WHERE BranchCode = '001'");
             ready("N3", 1);
         },
         "Error: invoice N3: Cannot create tax invoice number: this transaction type must be linked"},
        {"pool of the year used up",
         [] {
             sql("INSERT INTO DBA.QZTAXINVOICESET (EntityID, BranchCode, TrType) VALUES ('TRADING', '001', "
                 "'SI')");
             sql("UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = 1");
             ready("N4", 1);
         },
         "Error: invoice N4: Cannot create tax invoice number: Tax sequence is not available."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused invoice stays in the run. Without this delete the next case could be answered
        // with an error about the earlier invoice.
        sql("DELETE FROM DBA.RPTAXTOPROCESS");
        c.set_up();
        // The second call, behind the check, is evaluated only when the check fails and then shows
        // the whole reply.
        EXPECT_EQ(batch(1).rfind(c.starts, 0), 0u) << batch(1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo <> ''"), 0);
        EXPECT_EQ(last_no(), 1000);
    }
}

// M1 and M2 share a run, and a typed number goes to one invoice. Once M1 is saved it leaves the
// run, so the same number offered again is tried on M2 and refused.
TEST_P(TaxNumbering, AManualSaveAsksASuggestionThenSavesTheTypedNumber) {
    serials(1, 2);
    ready("M1", 1);
    ready("M2", 1);
    // The new scheme suggests the code, the status and a serial, with the branch behind.
    std::string suggested = batch(1, "", 1);
    // The suggestion is the 19-character number 010.001-24.00000001 followed by branch 001, the
    // form the batch window splits again.
    EXPECT_EQ(suggested, "010.001-24.00000001001");
    // A suggestion reserves nothing, so the serial is still free for anyone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE Used_ = 1"), 0);
    EXPECT_EQ(batch(1, "010.001-24.00000002", 1), "010.001-24.00000002");
    EXPECT_EQ(tax_no("M1"), "010.001-24.00000002");
    // A number another invoice holds is refused.
    EXPECT_EQ(batch(1, "010.001-24.00000002", 1),
              "Error: invoice M2: Tax invoice no is already used by other invoice");
    EXPECT_EQ(tax_no("M2"), "");
    config("AR_UseNewTaxNumbering", "0");
    // The old scheme suggests the counter's next number, without the branch behind it, and leaves
    // the counter where it is.
    EXPECT_EQ(batch(1, "", 1), "010.001-24.00001000");
    EXPECT_EQ(last_no(), 1000);
}

// Old scheme: only sequences the counter has passed are given by hand, and the
// counter steps over a number an invoice already holds instead of stopping.
TEST_P(TaxNumbering, AHandSequenceIsBelowTheCounterAndTheCounterStepsOverTakenNumbers) {
    config("AR_UseNewTaxNumbering", "0");
    ready("G1", 1);
    // The limit is the counter itself: 1000 and 1005 are refused and 999 is taken. Branch 009 has
    // no counter, which counts as 0, so even sequence 1 is too high there.
    struct Case {
        const char* given;
        const char* reply;
    } cases[] = {
        {"010.001-24.00001000",
         "Error: invoice G1: Cannot use tax sequence: Tax sequence must be lower than tax invoice last no "
         "(1000)"},
        {"010.001-24.00001005",
         "Error: invoice G1: Cannot use tax sequence: Tax sequence must be lower than tax invoice last no "
         "(1000)"},
        {"010.009-24.00000001",
         "Error: invoice G1: Cannot use tax sequence: Tax sequence must be lower than tax invoice last no "
         "(0)"},
        {"010.001-24.00000999", "010.001-24.00000999"},
    };
    // The three refusals leave G1 in the run, which is why the last case can still save it.
    for (const Case& c : cases) {
        EXPECT_EQ(batch(1, c.given, 1), c.reply) << c.given;
        EXPECT_EQ(last_no(), 1000) << c.given;
    }
    EXPECT_EQ(tax_no("G1"), "010.001-24.00000999");
    // Numbers stored before such numbers were refused: the counter passes them.
    add_invoice({.no = "OLD1", .tax_no = "010.001-24.00001000", .approved = 1});
    // The counter stands at 1000 and both 1000 and 1001 are held, so G2 gets 1002 and G3 gets
    // 1003, and the counter ends at 1004.
    add_invoice({.no = "OLD2", .tax_no = "010.001-24.00001001", .approved = 1});
    ready("G2", 2);
    ready("G3", 2);
    EXPECT_EQ(batch(2), "010.001-24.00001003");
    EXPECT_EQ(tax_no("G2"), "010.001-24.00001002");
    EXPECT_EQ(last_no(), 1004);
}

// A trigger makes the write of F2 fail in the middle of a batch. The invoices around it must still
// be numbered, and the number meant for F2 must go to the next one.
TEST_P(TaxNumbering, AFaultWhileWritingAnInvoiceLeavesItsNumberUntaken) {
    config("AR_UseNewTaxNumbering", "0");
    serials(1, 2);
    ready("F1", 1);
    ready("F2", 1);
    ready("F3", 1);
    // Each engine needs its own trigger syntax: PostgreSQL calls a function that raises, SQLite
    // raises in the trigger body.
    if (is_postgres()) {
        sql("CREATE FUNCTION dba.fail_f2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.trno = 'F2' THEN RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$");
        sql("CREATE TRIGGER fail_f2 BEFORE UPDATE ON dba.rptranshdr FOR EACH ROW EXECUTE FUNCTION "
            "dba.fail_f2()");
    } else {
        sql("CREATE TRIGGER DBA.fail_f2 BEFORE UPDATE ON RPTRANSHDR WHEN NEW.TrNo = 'F2' BEGIN "
            "SELECT RAISE(ABORT, 'disk full'); END");
    }
    EXPECT_EQ(batch(1), "010.001-24.00001001");
    EXPECT_EQ(tax_no("F1"), "010.001-24.00001000");
    EXPECT_EQ(tax_no("F2"), "");
    // F3 gets 1001, the number right after that of F1, so the failed write left no gap.
    EXPECT_EQ(tax_no("F3"), "010.001-24.00001001");
    EXPECT_EQ(last_no(), 1002);
    // The failed invoice keeps its row in the run and can be numbered later.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS WHERE TrNo = 'F2'"), 1);
    config("AR_UseNewTaxNumbering", "1");
    ready("F4", 2);
    // F2 exists from the first run, so it is just ticked again, now in session 2 beside F4.
    sql("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, Selected) VALUES (2, 'F2', 1)");
    EXPECT_EQ(batch(2), "010.001-24.00000001");
    EXPECT_EQ(tax_no("F4"), "010.001-24.00000001");
    // F2 came first and failed: its serial went back.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE Used_ = 1"), 1);
}

// The fill and the numbering are two calls joined by session 5, while what cannot be numbered is
// logged under session 77.
TEST_P(TaxNumbering, TheTaxProcessNumbersItsSessionAndLogsWhatItCannot) {
    config("AR_UseNewTaxNumbering", "0");
    add_invoice({.no = "P1", .approved = 1});
    add_invoice({.no = "P2", .approved = 1});
    add_invoice({.no = "P3", .type = "SIM", .approved = 1});  // in no set
    add_invoice({.no = "P4", .approved = 0});
    suite::SqlReply fill;
    ASSERT_TRUE(fill.call_no_result(
        "DBA.RPTaxToProcess", {rt::Value::from_int(5), rt::Value("HQ"), rt::Value("HQ"), rt::Value("TRADING"),
                               rt::Value("TRADING"), rt::Value("P1"), rt::Value("P9"), rt::Value::from_int(1),
                               rt::Value::from_int(24), rt::Value("C001"), rt::Value("C001")}))
        << af::FILEERROR();
    // P4 is not approved and is left out by the fill. P3 gets in, because its missing set is
    // noticed when it is to be numbered.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS WHERE SessionID = 5"), 3);
    suite::SqlReply q;
    ASSERT_TRUE(q.call(
        "DBA.RPCreateTaxToProcess",
        {rt::Value::from_int(5), rt::Value("2024-03-20"), rt::Value("HQ"), rt::Value::from_int(0),
         rt::Value::from_int(2), rt::Value::from_int(0), rt::Value::from_int(1), rt::Value::from_int(0),
         rt::Value(""), rt::Value::from_int(0), rt::Value::from_int(77), rt::Value("ANN         ")}))
        << af::FILEERROR();
    q.next();
    // The reply is the number of invoices numbered, P1 and P2.
    EXPECT_EQ(DUM.LongResult, 2);
    EXPECT_EQ(tax_no("P1"), "010.001-24.00001000");
    EXPECT_EQ(tax_no("P2"), "010.001-24.00001001");
    EXPECT_EQ(tax_no("P3"), "");
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.QZTEMPEXCEPTIONLOG WHERE SessionID = 77 AND LoginID = 'ANN' AND "
              "EventStr LIKE '%P3%'"),
        1);
    // P3 is the row that stays behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS WHERE SessionID = 5"), 1);
}

// Choice 1 gives the invoice's own date and choice 2 the date passed in. Choice 3 adds the 7 days
// to the earliest shipment: D1 was shipped on 2 and 5 March, so it gets 9 March. D2 has no
// shipment and counts from its own date, 11 + 7 = 18 March.
TEST_P(TaxNumbering, TheTaxDateOfTheProcessFollowsItsChoice) {
    add_invoice({.no = "D1", .date = rt::make_date(2024, 3, 10)});
    add_invoice({.no = "D2", .date = rt::make_date(2024, 3, 11)});
    sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, InvoiceNo) VALUES ('HQ', 1, "
        "'SH1', ?, 3, "
        "'D1'), ('HQ', 2, 'SH2', ?, 3, 'D1')",
        {day(2024, 3, 5), day(2024, 3, 2)});
    struct Case {
        const char* no;
        int use;
        const char* expected;
    } cases[] = {
        {"D1", 1, "2024-03-10"}, {"D1", 2, "2024-03-20"}, {"D1", 3, "2024-03-09"}, {"D2", 3, "2024-03-18"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.no) + std::string(" ") + std::to_string(c.use));
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE h.TrNo = ? AND "
                  "DBA.RP_GetTaxInvDate(h.TrNo, ?, h.TrDate, ?, 7) = ?",
                  {c.no, c.use, day(2024, 3, 20), rt::Value::from_date(*rt::parse_iso_date(c.expected))}),
            1);
    }
}

// Eight users number runs of 250 invoices of one entity and branch at once.
TEST_P(TaxNumbering, EightConcurrentBatchesTakeDistinctNumbersWithoutGaps) {
    constexpr int kThreads = 8, kEach = 250;
    // The pool holds exactly 8 x 250 = 2000 serials, so a single serial lost or taken twice would
    // leave some invoice without one.
    serials(1, kThreads * kEach);
    for (int t = 1; t <= kThreads; ++t)
        for (int i = 0; i < kEach; ++i) {
            add_invoice({.no = std::string("T") + std::to_string(t) + std::string("-") + std::to_string(i),
                         .approved = 1});
            sql("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, Selected) VALUES (?, ?, 1)",
                {t, std::string("T") + std::to_string(t) + std::string("-") + std::to_string(i)});
        }
    // Both schemes number the same 2000 invoices, so the numbers of the first pass are wiped and
    // the runs filled again before each one.
    for (const char* scheme : {"0", "1"}) {
        SCOPED_TRACE(scheme);
        config("AR_UseNewTaxNumbering", scheme);
        sql("UPDATE DBA.RPTRANSHDR SET TaxInvoiceNo = NULL");
        sql("DELETE FROM DBA.RPTAXTOPROCESS");
        for (int t = 1; t <= kThreads; ++t)
            sql("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, Selected) SELECT ?, TrNo, 1 FROM "
                "DBA.RPTRANSHDR "
                "WHERE TrNo LIKE ?",
                {t, std::string("T") + std::to_string(t) + "-%"});
        // The counter is read before the threads start, so that the range they should use up is
        // known.
        long before = last_no();
        std::vector<std::thread> threads;
        std::atomic<int> refused{0};
        for (int t = 1; t <= kThreads; ++t)
            threads.emplace_back([t, &refused] {
                if (batch(t).rfind("Error", 0) == 0) ++refused;
                // Each thread closes the connection it worked on before it ends.
                af::close_connection();
            });
        for (auto& th : threads) th.join();
        EXPECT_EQ(refused, 0);
        // A number given twice would make the distinct count fall below 2000, and so would an
        // invoice left without one, since NULL is not counted.
        EXPECT_EQ(count("SELECT COUNT(DISTINCT TaxInvoiceNo) FROM DBA.RPTRANSHDR WHERE TrNo LIKE 'T%'"),
                  kThreads * kEach);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS"), 0);
        if (std::string(scheme) == "0") {
            // From 1000 the counter must reach 3000. With 2000 distinct numbers between 1000 and
            // 2999 there is no room for a gap. MIN and MAX compare text, which works because the
            // sequences have a fixed width.
            EXPECT_EQ(last_no(), before + kThreads * kEach);
            // The sequences are exactly the counter's range.
            EXPECT_EQ(text("SELECT MIN(TaxInvoiceNo) FROM DBA.RPTRANSHDR WHERE TrNo LIKE 'T%'"),
                      std::string("010.001-24.0000") + std::to_string(before));
            EXPECT_EQ(text("SELECT MAX(TaxInvoiceNo) FROM DBA.RPTRANSHDR WHERE TrNo LIKE 'T%'"),
                      std::string("010.001-24.0000") + std::to_string(before + kThreads * kEach - 1));
        } else {
            // Under the new scheme the same is shown by the pool: 2000 serials used and none left
            // over.
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE Used_ = 1"), kThreads * kEach);
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO WHERE Used_ <> 1 OR Used_ IS NULL"),
                      0);
        }
    }
}

// Eight users save one hand-typed number for eight invoices at the same moment,
// round after round: one invoice gets it, the others are told it is used.
// SQLite writes one transaction at a time, so there fewer rounds will do.
TEST_P(TaxNumbering, EightUsersSavingOneTypedNumberAtOnceGiveItToOneInvoice) {
    constexpr int kUsers = 8;
    const int kRounds = is_postgres() ? 40 : 8;
    config("AR_UseNewTaxNumbering", "0");
    int doubled = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int t = 1; t <= kUsers; ++t) {
            // The users refused in the last round still have their invoice in their run. It is
            // removed so that each run holds just this round's invoice.
            sql("DELETE FROM DBA.RPTAXTOPROCESS WHERE SessionID = ?", {t});
            ready("H" + std::to_string(round) + "-" + std::to_string(t), t);
        }
        char number[32];
        // The numbers start at 100 and stay far below the counter at 1000, as a hand-typed
        // sequence must.
        std::snprintf(number, sizeof number, "010.001-24.%08d", 100 + round);
        std::atomic<int> waiting{kUsers}, saved{0}, refused{0};
        std::vector<std::thread> users;
        for (int t = 1; t <= kUsers; ++t)
            users.emplace_back([&, t] {
                // Each user takes one off the counter and spins until it reaches 0, so the eight
                // calls start as close together as possible.
                --waiting;
                while (waiting > 0) std::this_thread::yield();
                std::string reply = batch(t, number, 1);
                // A reply that is neither the number nor this refusal raises neither counter, so
                // the checks below would fail on it.
                if (reply == number)
                    ++saved;
                else if (reply.find("Tax invoice no is already used by other invoice") != std::string::npos)
                    ++refused;
                af::close_connection();
            });
        for (auto& u : users) u.join();
        long holders = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo = ?", {number});
        if (holders > 1) ++doubled;
        EXPECT_EQ(holders, 1) << "round " << round;
        // The replies have to agree with the table: one user was told the number is saved, and
        // seven that it is taken.
        EXPECT_EQ(saved, 1) << "round " << round;
        EXPECT_EQ(refused, kUsers - 1) << "round " << round;
    }
    EXPECT_EQ(doubled, 0) << "of " << kRounds << " rounds";
}

// The invoice form's save of the number its rules gave (the check at save and
// the write, in one transaction) at the same moment as the batch giving that
// number by hand to another invoice, or as another form saving it: the
// number goes to one invoice, round after round.
TEST_P(TaxNumbering, AFormSavingANumberAtOnceWithTheBatchOrAnotherFormGivesItOnce) {
    const int kRounds = is_postgres() ? 200 : 10;
    config("AR_UseNewTaxNumbering", "0");
    // The number and the invoice are copied into the thread, since the arguments may be
    // temporaries. The barrier is passed by reference, so it must live until both threads are
    // joined.
    auto form_save = [this](const std::string& trno, const std::string& number, std::barrier<>& start) {
        return std::thread([this, trno, number, &start] {
            headless::Ui ui;
            // The parameter named start hides the fixture's method of that name, hence the this->.
            this->start(ui, [&] {
                auto& conn = af::connection();
                RPT.TrNo = trno;
                // The fetch loads the whole record, so the new number is set after it; set before,
                // it would be overwritten.
                RPTRANSHDR.fetch("No_");
                RPT.TaxInvoiceNo = number;
                // COAID is the sign between check and write: it is set to 0 here, and the number
                // is written only if RegisterTaxNo has made it 1.
                RPT.COAID = 0;
                debko::TaxNumbering tax;
                tax.read_settings();
                // The record and the settings are read before the barrier, so the two sides meet
                // right at the check.
                start.arrive_and_wait();
                {
                    // The check and the write share one transaction. Were they apart, the other
                    // side could store the number between them.
                    db::Transaction tx(conn);
                    tax.RegisterTaxNo();
                    if (RPT.COAID == 1)
                        conn.execute(
                            "UPDATE DBA.RPTRANSHDR SET TaxInvoiceNo = ?, COAID = 1 WHERE SiteID = ? "
                            "AND Sys = ?",
                            {rt::Value(RPT.TaxInvoiceNo.str()), rt::Value(RPT.SiteID.str()),
                             rt::Value::from_int(RPT.Sys)});
                    tx.commit();
                }
                af::close_connection();
            });
            // Until the save ends, whatever it waits on.
            while (!ui.finished()) {
                if (ui.has_message())
                    ui.answer(rt::Button::Ok);
                else
                    ui.wait();
            }
        });
    };
    for (bool against_batch : {true, false}) {
        SCOPED_TRACE(against_batch ? "form against batch" : "form against form");
        int doubled = 0;
        for (int round = 0; round < kRounds; ++round) {
            const std::string r = std::to_string(round) + (against_batch ? "B" : "F");
            ready("F" + r);
            // Against the batch, G is ticked in session 1, which the batch call names; against
            // another form no batch reads its run.
            ready("G" + r, against_batch ? 1 : 0);
            char number[32];
            // The two halves use 100 to 299 and 600 to 799 at most, so they do not share a number,
            // and both stay below the counter at 1000.
            std::snprintf(number, sizeof number, "010.001-24.%08d", (against_batch ? 100 : 600) + round);
            std::barrier<> start(2);
            std::thread first = form_save("F" + r, number, start);
            std::thread second = against_batch ? std::thread([&] {
                start.arrive_and_wait();
                batch(1, number, 1);
                af::close_connection();
            })
                                               : form_save("G" + r, number, start);
            first.join();
            second.join();
            long holders = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo = ?", {number});
            if (holders > 1) ++doubled;
            EXPECT_EQ(holders, 1) << "round " << round;
            // If the form won, the batch's invoice is still in session 1 and would be picked up by
            // the next round's batch.
            sql("DELETE FROM DBA.RPTAXTOPROCESS");
        }
        EXPECT_EQ(doubled, 0) << "of " << kRounds << " rounds";
    }
}

// A number typed into the invoice form's parts, saved by OK at the same moment
// as the batch gives it by hand to another invoice, or as another form saves
// it for its invoice: one invoice gets it, the other save is refused with the
// field's words and its form stays as typed.
TEST_P(TaxNumbering, ANumberTypedInTheFormAndSavedAtOnceWithTheBatchOrAnotherFormGoesToOneInvoice) {
    const int kRounds = is_postgres() ? 200 : 10;
    config("AR_UseNewTaxNumbering", "0");
    // Collects the texts while answering them, and gives up after ten so that a message that keeps
    // coming back cannot hang the test.
    auto answer = [](headless::Ui& ui, std::vector<std::string>& seen) {
        for (int n = 0; n < 10 && ui.has_message(); ++n) {
            seen.push_back(ui.message().text);
            ui.answer(rt::Button::Ok);
        }
    };
    // The invoice's form with the number typed part by part, not yet saved.
    auto typed = [&](headless::Ui& ui, const std::string& trno, int sequence) {
        long sys = add_invoice({.no = trno, .tax_date = rt::make_date(2024, 3, 20), .approved = 1});
        std::vector<std::string> seen;
        open(ui, suite::ChangeRecord, sys);
        answer(ui, seen);
        ui.tab("?SHEET1", 2);
        ui.press("?STANDARD_");
        // Once the code follows the sequence, the parts are complete and the form shows the
        // composed number; sequence 100 with code 01 gives 010.001-24.00000100.
        ui.type("?TAXSEQUENCE_", std::to_string(sequence));
        ui.type("?TAXTRCODE_", "01");
        answer(ui, seen);
        // Typing the number must raise no message: it is still free at this point, so a refusal
        // can come only from the save.
        EXPECT_EQ(seen, std::vector<std::string>{}) << trno;
        return ui.control("?RPT:TAXINVOICENO").value;
    };
    for (bool against_batch : {true, false}) {
        SCOPED_TRACE(against_batch ? "form against batch" : "form against form");
        int doubled = 0;
        for (int round = 0; round < kRounds; ++round) {
            const std::string r = std::to_string(round) + (against_batch ? "B" : "F");
            // The sequences run from 100 and from 400, at most 200 of each, so the two halves do
            // not overlap and stay below the counter.
            const int sequence = (against_batch ? 100 : 400) + round;
            char number[32];
            std::snprintf(number, sizeof number, "010.001-24.%08d", sequence);
            headless::Ui first, second;
            // Both forms are filled in before the threads start, so the race is between the saves
            // alone.
            EXPECT_EQ(typed(first, "F" + r, sequence), number);
            if (against_batch)
                ready("G" + r, 1);
            else
                EXPECT_EQ(typed(second, "G" + r, sequence), number);
            std::barrier<> start(2);
            std::vector<std::string> seen[2];
            auto save = [&](headless::Ui& ui, std::vector<std::string>& messages) {
                return std::thread([&] {
                    // The barrier is the last step before OK, which lets both saves begin
                    // together.
                    start.arrive_and_wait();
                    ui.press("?OK");
                    answer(ui, messages);
                });
            };
            std::thread a = save(first, seen[0]);
            std::thread b = against_batch ? std::thread([&] {
                start.arrive_and_wait();
                batch(1, number, 1);
                af::close_connection();
            })
                                          : save(second, seen[1]);
            a.join();
            b.join();
            long holders = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo = ?", {number});
            if (holders > 1) ++doubled;
            EXPECT_EQ(holders, 1) << "round " << round;
            // Against the batch there is one form to look at, otherwise two. A form that has
            // finished was saved; one still open must have been refused.
            for (int f = 0; f < (against_batch ? 1 : 2); ++f) {
                headless::Ui& ui = f ? second : first;
                if (ui.finished()) continue;
                // Refused: told with the field's words, the typed number kept.
                EXPECT_EQ(seen[f], std::vector<std::string>{"TaxInvoiceNo already exists"})
                    << "round " << round;
                EXPECT_EQ(ui.control("?RPT:TAXINVOICENO").value, number) << "round " << round;
                ui.press("?Cancel");
                // Cancelling a changed form may ask for confirmation, so up to five questions are
                // answered with Yes.
                for (int n = 0; n < 5 && ui.has_message(); ++n) ui.answer(rt::Button::Yes);
            }
            // A batch that lost leaves G ticked, and the next round must find only its own invoice
            // in session 1.
            sql("DELETE FROM DBA.RPTAXTOPROCESS");
        }
        EXPECT_EQ(doubled, 0) << "of " << kRounds << " rounds";
    }
}

DEBKO_INSTANTIATE_ENGINES(TaxNumbering);

}  // namespace
