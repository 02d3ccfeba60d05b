// The database's sales-tax adjustments: which documents a fill offers, what a
// creation writes for each kind of document, the reprocess's replacement of
// unposted adjustments, the single reprocess run and the deletion rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "runtime/decimal.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_adjust.h"
#include "suite/sqltext.h"
#include "support/posted_journal.h"
#include "tax_fixture.h"

namespace {

// The tests follow one path: `doc` makes an invoice, `fill` lists candidates under a session
// number, `tick_all` selects them, `create` writes the adjustments and `adjustments` counts them.
// The session number ties the middle steps together, so each fill takes one not yet used in its
// test.
class TaxAdjust : public tax_test::TaxTest {
  protected:
    void SetUp() override {
        TaxTest::SetUp();
        // Documents in EUR are foreign against this home currency; one in USD has no rate
        // difference to adjust.
        sql("UPDATE DBA.QZSETUP SET CurrencyID = 'USD' WHERE ID = 1");
        // A credit type with a quote in its code, and a debit type.
        for (auto [type, kind] : {std::pair<const char*, int>{"O'K", 34}, {"DN", 13}}) {
            sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, "
                "AppSetID, System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES "
                "(?, "
                "'HQ', 'adj', '2', ?, 'D', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, 'TRADING')",
                {type, kind});
            // ANN is the login that `fill` and `create` pass on, so both types are assigned to
            // that user.
            sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {type});
        }
    }

    // A foreign-currency document with a tax number and 100 of tax.
    static void doc(const std::string& no, const std::string& ccy, rt::LONG xr_tax, int trans_code = 3,
                    const std::string& tax_no = "010.001-24.1", const std::string& tax_to = "C001") {
        // The tax date of 15 March lies inside the range of 1 March to 31 May that `fill` asks
        // for. `xr_tax` picks the tax rate period, and with it whether the document lies above,
        // below or at the compared rate.
        add_invoice({.no = no,
                     .currency = ccy,
                     .tax_date = rt::make_date(2024, 3, 15),
                     .tax_no = tax_no,
                     .xr_period_tax = xr_tax,
                     .approved = 1,
                     .trans_code = trans_code,
                     .tax_to = tax_to});
        sql("UPDATE DBA.RPTRANSHDR SET Tax = 100, Taxable = 1000, NetAmt = 1100 WHERE TrNo = ?", {no});
    }
    // Works for an invoice as well as for an adjustment, since both are found by their number.
    // Which of the two is paid decides whether a reprocess may replace the adjustment.
    static void allocate_to(const std::string& trno) {
        // Payment PAY1 pays up to 10 of the document's one schedule row.
        if (count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'PAY1'") == 0) {
            // The payment is made on the first call and shared by later ones; its 1000 leaves room
            // for many allocations of at most 10.
            long payment = add_invoice({.no = "PAY1", .type = "PM", .approved = 1, .trans_code = 14});
            sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 1000 WHERE Sys = ?", {payment});
        }
        long sys = count("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrNo = ?", {trno});
        // Adds a schedule row for the full amount just when the document has none, so a second
        // call does not double it.
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) SELECT SiteID, Sys, 1, NetAmt FROM "
            "DBA.RPTRANSHDR h WHERE SiteID = 'HQ' AND Sys = ? AND NOT EXISTS (SELECT 1 FROM DBA.RPPMTSCH s "
            "WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys)",
            {sys});
        // Takes the smaller of the scheduled amount and 10: an invoice of 1100 gets 10 allocated,
        // an adjustment of 2 gets 2. The allocation number is one above the highest so far,
        // starting from 1 in an empty table.
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, TRDate, SchSiteID, "
            "SchSys, SchNo_, Amount, DateAllocated, FromMovt, GLJournalNo, PrincipalAmt, InterestAmt, "
            "FormEntry) SELECT '', 0, 0, ?, 'PAY1', ?, 'HQ', Sys, 1, CASE WHEN Amount < 10 THEN Amount ELSE "
            "10 END, ?, 0, '', 0, 0, 0 FROM DBA.RPPMTSCH WHERE SiteID = 'HQ' AND Sys = ? AND No_ = 1",
            {count("SELECT COALESCE(MAX(No_), 0) + 1 FROM DBA.RPPMTALLOCATION"), day(2024, 3, 20),
             day(2024, 3, 20), sys});
    }
    // Both procedures take the same arguments, so one list serves the first run and the reprocess.
    // The default customer range runs from C001 to O'K and thus takes in both customers of the
    // fixture.
    static void fill(long session, bool reprocess, const char* cust1 = "C001", const char* cust2 = "O'K") {
        suite::SqlReply q;
        ASSERT_TRUE(q.call_no_result(
            reprocess ? "DBA.ARTaxAdjustReprocess" : "DBA.ARTaxAdjust",
            {rt::Value::from_int(session), rt::Value("HQ"), rt::Value("TRADING"), rt::Value::from_int(24),
             rt::Value("2024-03-01"), rt::Value("2024-05-31"), rt::Value("A"), rt::Value("ZZZZZ"),
             rt::Value(cust1), rt::Value(cust2), rt::Value::from_int(1), rt::Value("ANN")}))
            << af::FILEERROR();
    }
    // Answers the number of adjustments made, or a negative number when the process is in use. The
    // credit type comes first in the call and the debit type second.
    static long create(long session, bool reprocess) {
        suite::SqlReply q({"DUM:LongResult"});
        // A fatal assertion is not possible in a function that returns a value, so a failed call
        // is recorded here and the test goes on.
        EXPECT_TRUE(
            q.call(reprocess ? "DBA.ARCreateTaxAdjReprocess" : "DBA.ARCreateTaxAdj",
                   {rt::Value::from_int(session), rt::Value("O'K"), rt::Value("DN"), rt::Value("ANN")}))
            << af::FILEERROR();
        q.next();
        return DUM.LongResult;
    }
    // Reads one row per query and stops at the first empty number. The order is by document
    // number, so expected lists must be alphabetical.
    static std::vector<std::string> listed(long session) {
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            std::string no = text(
                "SELECT TrNo FROM DBA.RPInvoiceToProcess WHERE SessionID = ? ORDER BY TrNo LIMIT 1 OFFSET " +
                    std::to_string(i),
                {session});
            if (no.empty()) return out;
            out.push_back(no);
        }
    }
    // A filled row is not selected by itself; without this step the creation has nothing to work
    // on.
    static void tick_all(long session) {
        sql("UPDATE DBA.RPInvoiceToProcess SET Selected = 1 WHERE SessionID = ?", {session});
    }
    // An adjustment points to its invoice through TrManualRef, and the remark sets it apart from
    // other documents with the same reference.
    static long adjustments(const std::string& trno) {
        return count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = ? AND Remarks = '*TaxAdj*'",
                     {trno});
    }
};

TEST_P(TaxAdjust, EachKindOfDocumentIsAdjustedByItsDifference) {
    doc("A-ABOVE", "EUR", 107);  // 112 against 110
    doc("B-BELOW", "EUR", 106);  // 108 against 110
    doc("C-EQUAL", "EUR", 7);    // no difference
    // A return above the rate goes the opposite way to an invoice: it gets the credit kind 34
    // where A-ABOVE gets the debit kind 13.
    doc("D-RETURN", "EUR", 107, 4, "010.001-24.2", "O'K");
    doc("E-PAID", "EUR", 107);
    allocate_to("E-PAID");
    doc("F-HOME", "USD", 107);
    // A tax number of blanks counts as none, so the document is not offered although its rate
    // differs.
    doc("G-BLANKS", "EUR", 107, 3, "    ");
    fill(41, false);
    // The paid invoice is offered like the others; it drops out at creation, which is why four are
    // listed and three are made.
    EXPECT_EQ(listed(41), (std::vector<std::string>{"A-ABOVE", "B-BELOW", "D-RETURN", "E-PAID"}));
    tick_all(41);
    EXPECT_EQ(create(41, false), 3);

    struct Case {
        const char* no;
        int kind;  // 0: no adjustment
        const char* type;
        long created;
    } cases[] = {
        {"A-ABOVE", 13, "DN", 1}, {"B-BELOW", 34, "O'K", 1}, {"D-RETURN", 34, "O'K", 1},
        {"E-PAID", 0, "", 0},     {"C-EQUAL", 0, "", 0},     {"F-HOME", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(count("SELECT TaxAdjCreated FROM DBA.RPTRANSHDR WHERE TrNo = ?", {c.no}), c.created);
        EXPECT_EQ(adjustments(c.no), c.kind ? 1 : 0);
        if (!c.kind) continue;
        EXPECT_EQ(count("SELECT TransCode FROM DBA.RPTRANSHDR WHERE TrManualRef = ?", {c.no}), c.kind);
        EXPECT_EQ(text("SELECT TrType FROM DBA.RPTRANSHDR WHERE TrManualRef = ?", {c.no}), c.type);
        // The adjustment is in the home currency although the document is in EUR.
        EXPECT_EQ(text("SELECT CurrencyID FROM DBA.RPTRANSHDR WHERE TrManualRef = ?", {c.no}), "USD");
        // 100 of tax at 1.12 against 1.10 differs by 2, and at 1.08 also by 2. The amount is
        // positive either way; the kind of document carries the direction.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = ? AND NetAmt = 2", {c.no}),
                  1);
    }
    // Adjusted documents are offered no more.
    fill(42, false);
    // E-PAID got no adjustment and so was not marked as adjusted, which keeps it on offer.
    EXPECT_EQ(listed(42), std::vector<std::string>{"E-PAID"});
}

TEST_P(TaxAdjust, OnlyTickedRowsOfTheSessionAreAdjusted) {
    doc("A1", "EUR", 107);
    doc("A2", "EUR", 107);
    // Both sessions list both invoices, and each ticks a different one. A creation that ignored
    // the session would adjust A1 too, and one that ignored the ticks would do the same.
    fill(7, false);
    fill(8, false);
    sql("UPDATE DBA.RPInvoiceToProcess SET Selected = 1 WHERE SessionID = 7 AND TrNo = 'A2'");
    sql("UPDATE DBA.RPInvoiceToProcess SET Selected = 1 WHERE SessionID = 8 AND TrNo = 'A1'");
    EXPECT_EQ(create(7, false), 1);
    EXPECT_EQ(adjustments("A1"), 0);
    EXPECT_EQ(adjustments("A2"), 1);
}

TEST_P(TaxAdjust, ReprocessReplacesOnlyUnpostedUnallocatedAdjustments) {
    doc("R-FREE", "EUR", 107);
    doc("R-POSTED", "EUR", 107);
    doc("R-ALLOC", "EUR", 106);
    fill(1, false);
    tick_all(1);
    ASSERT_EQ(create(1, false), 3);
    std::string old_no = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TrManualRef = 'R-FREE'");
    // It is the adjustment that is posted here, not the invoice it belongs to; the same goes for
    // the allocation on the next line.
    dbtest::post_with_journal(count("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrManualRef = 'R-POSTED'"));
    allocate_to(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TrManualRef = 'R-ALLOC'"));
    // The rate changed since: the free one is recreated at the new difference.
    sql("UPDATE DBA.RPTRANSHDR SET Tax = 200 WHERE TrNo = 'R-FREE'");

    fill(2, true);
    // The reprocess offers all three adjusted invoices. The posted and the allocated ones are
    // passed over at creation, so the answer below is 1.
    EXPECT_EQ(listed(2), (std::vector<std::string>{"R-ALLOC", "R-FREE", "R-POSTED"}));
    tick_all(2);
    EXPECT_EQ(create(2, true), 1);
    EXPECT_EQ(adjustments("R-FREE"), 1);
    // A new number proves that the old adjustment was replaced and not changed in place.
    EXPECT_NE(text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TrManualRef = 'R-FREE'"), old_no);
    // 200 of tax at a difference of 0.02 makes 4, where the first run had made 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = 'R-FREE' AND NetAmt = 4"), 1);
    for (const char* kept : {"R-POSTED", "R-ALLOC"}) {
        SCOPED_TRACE(kept);
        EXPECT_EQ(adjustments(kept), 1);
    }
}

// A payment of the invoice itself stops only its first adjustment: the
// reprocess recreates an adjusted invoice that has been paid since.
TEST_P(TaxAdjust, ReprocessRecreatesTheAdjustmentOfAPaidInvoice) {
    doc("P-PAID", "EUR", 107);
    fill(5, false);
    tick_all(5);
    ASSERT_EQ(create(5, false), 1);
    // The allocation is made to the invoice, after its adjustment exists. The same payment before
    // the first run would have kept the invoice from being adjusted, as with E-PAID.
    allocate_to("P-PAID");
    sql("UPDATE DBA.RPTRANSHDR SET Tax = 200 WHERE TrNo = 'P-PAID'");
    fill(6, true);
    EXPECT_EQ(listed(6), std::vector<std::string>{"P-PAID"});
    tick_all(6);
    EXPECT_EQ(create(6, true), 1);
    EXPECT_EQ(adjustments("P-PAID"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = 'P-PAID' AND NetAmt = 4"), 1);
}

TEST_P(TaxAdjust, DeletionAnswersTheKeptAdjustment) {
    doc("X-CREDIT", "EUR", 106);
    doc("X-DEBIT", "EUR", 107);
    doc("X-FREE", "EUR", 107);
    fill(3, false);
    tick_all(3);
    ASSERT_EQ(create(3, false), 3);
    // The numbers are read before any deletion, since the reply is compared with them afterwards.
    std::string credit = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TrManualRef = 'X-CREDIT'");
    std::string debit = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TrManualRef = 'X-DEBIT'");
    allocate_to(credit);
    dbtest::post_with_journal(count("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrNo = ?", {debit}));
    struct Case {
        const char* no;
        long kind;
        std::string kept;
        long left;
    } cases[] = {{"X-CREDIT", 34, credit, 1}, {"X-DEBIT", 13, debit, 1}, {"X-FREE", 0, "", 0}};
    // The reply names what stands in the way: the kind and number of the adjustment that was kept,
    // such as 34 for the allocated credit. Zero with an empty text means that nothing was kept,
    // and the adjustment is gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        suite::SqlReply q({"DUM:LongResult", "DUM:TextResult"});
        ASSERT_TRUE(q.call("DBA.RP_DelTaxAdj", {rt::Value(c.no), rt::Value::from_int(1)})) << af::FILEERROR();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(DUM.LongResult, c.kind);
        EXPECT_EQ(DUM.TextResult.str(), c.kept);
        EXPECT_EQ(adjustments(c.no), c.left);
    }
}

TEST_P(TaxAdjust, ASecondReprocessWhileOneRunsAnswersNegativeAndChangesNothing) {
    doc("S1", "EUR", 107);
    fill(1, false);
    tick_all(1);
    ASSERT_EQ(create(1, false), 1);
    fill(2, true);
    tick_all(2);
    std::string before = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TrManualRef = 'S1'");
    long inner = 0;
    bool answered = false;
    // Another user's call, as the windows make it, on a connection of its own;
    // the refused call never reaches the hook again.
    suite::dbproc::taxadj::reprocess_hook = [&] {
        // The call runs on a thread of its own while the first reprocess waits inside the hook, so
        // the two truly overlap.
        std::thread other([&] {
            suite::SqlReply q({"DUM:LongResult"});
            answered = q.call("DBA.ARCreateTaxAdjReprocess",
                              {rt::Value::from_int(2), rt::Value("O'K"), rt::Value("DN"), rt::Value("ANN")});
            if (answered && q.next()) inner = DUM.LongResult;
            // The connection opened for this thread is closed on it, before the thread ends.
            af::close_connection();
        });
        // Waiting here keeps the first reprocess in its hook until the second call has its answer,
        // and makes `inner` and `answered` complete before they are read.
        other.join();
        // The old adjustment is still there at this point, so the refused call has deleted
        // nothing.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = ?", {before}), 1);
    };
    EXPECT_EQ(create(2, true), 1);
    // The hook is global and refers to local variables of this test. Left in place, a later
    // reprocess would call it after they are gone.
    suite::dbproc::taxadj::reprocess_hook = nullptr;
    EXPECT_TRUE(answered) << af::FILEERROR();
    // Zero would also mean that nothing was made, so the test asks for a negative answer, which
    // tells a refusal from an empty run.
    EXPECT_LT(inner, 0);
    EXPECT_EQ(adjustments("S1"), 1);
}

// Two users create the adjustments of one invoice at the same moment, round
// after round: the invoice gets one adjustment; the user who came second is
// told the process is in use or finds nothing left to adjust.
TEST_P(TaxAdjust, TwoUsersCreatingAtOnceMakeOneAdjustment) {
    // Two threads do not collide in the same way each time, so the race is tried on a fresh
    // invoice in each of 50 rounds.
    constexpr int kRounds = 50;
    int doubled = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string no = "R" + std::to_string(round);
        doc(no, "EUR", 107);
        // Gives each round two session numbers of its own: round 0 uses 100 and 101, round 3 uses
        // 106 and 107.
        const long first = 100 + 2 * round, second = first + 1;
        // Both sessions are filled and ticked before either thread starts. Filled later, the
        // second might find the invoice already adjusted and not list it, and there would be no
        // race.
        fill(first, false);
        fill(second, false);
        tick_all(first);
        tick_all(second);
        std::atomic<int> waiting{2};
        long replies[2] = {0, 0};
        std::vector<std::thread> users;
        for (int u = 0; u < 2; ++u)
            users.emplace_back([&, u] {
                // Each thread counts itself in and then spins until the other has done so too,
                // which brings the two calls as close together as possible.
                --waiting;
                while (waiting > 0) std::this_thread::yield();
                // Each thread writes its own element, and both are read after the joins, so no
                // lock is needed.
                replies[u] = create(u == 0 ? first : second, false);
                af::close_connection();
            });
        for (auto& t : users) t.join();
        if (adjustments(no) > 1) ++doubled;
        EXPECT_EQ(adjustments(no), 1) << "round " << round;
        // A refusal is negative and would spoil the sum, so it counts as 0. Replies of 1 and -1
        // and replies of 1 and 0 both add up to 1; two successes would give 2.
        EXPECT_EQ(std::max(replies[0], 0L) + std::max(replies[1], 0L), 1) << "round " << round;
    }
    // A failed check does not stop the loop, so this total shows how often the double adjustment
    // occurred over all rounds.
    EXPECT_EQ(doubled, 0) << "of " << kRounds << " rounds";
}

DEBKO_INSTANTIATE_ENGINES(TaxAdjust);

}  // namespace
