// The database's side of allocations, on each engine: no document allocates
// more than its amount and no schedule row is paid more than its amount, also
// when two sessions allocate at once; the closed-period test; the one-row
// quick allocation; the realised exchange journal of an allocation and the
// allocated totals view.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "db/connection.h"
#include "debko/payment/payment_fixture.h"
#include "suite/dbproc/allocation.h"
#include "suite/dbproc/registry.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"

namespace {

using payment_test::dec;
using payment_test::Doc;

// The tests seed documents and schedule rows with the inherited helpers, call the procedure
// through quick(), then read the outcome back from the tables. A refusal shows as false from
// quick(), with its wording in last_error(), so a test has to read the message before it makes
// another call.
class AllocationDb : public payment_test::PaymentTest {
  protected:
    // Invoice INV1 (schedule row 1 of 1000 open) and payments PAY1, PAY2 of 500 each.
    void invoice_and_payments() {
        header({.site = "S1", .sys = 1, .trno = "INV1", .net = "1000"});
        schedule("S1", 1, 1, "1000");
        header({.site = "S1", .sys = 2, .trno = "PAY1", .trans = 14, .net = "500"});
        // PAY1 and PAY2 together come to 1200 against a row of 1000, so a test can run into a
        // payment's own limit as well as the row's.
        header({.site = "S1", .sys = 3, .trno = "PAY2", .trans = 14, .net = "700"});
    }
    // Runs the procedure against document S1/1, so sys 1 must be the invoice. Mode 0 with no = 0
    // inserts a new row; mode 1 changes the row numbered no, which must belong to payer. With
    // follows = 1 the caller says that the payer's amount is taken from its allocations, which
    // lifts the payer's own limit where the document allows it.
    static bool quick(int no, int mode, const char* payer, int sch_no, const char* amount, int follows = 0) {
        suite::SqlReply q;
        return q.call("DBA.RP_QuickAllocation", {no, mode, payer, "S1", 1, sch_no, "2024-03-01", "2024-03-05",
                                                 rt::Value::from_real(std::stod(amount)), follows});
    }
    // Sums the whole table, whoever pays, so it equals the amount paid on the invoice only while
    // every allocation points at it.
    static std::string paid() { return text("SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION"); }
    static std::string last_error() { return af::ErrorStatusClass::current().fileerror(); }
};

// Brings a number read as text to one form before comparing, so that trailing zeros do not matter:
// 300.00 and 300 both become "300".
std::string amount(const std::string& t) {
    return rt::Decimal::parse(t).value().trimmed().to_string();
}

TEST_P(AllocationDb, QuickAllocationInsertsChangesAndCapsToWhatIsOpen) {
    invoice_and_payments();
    ASSERT_TRUE(quick(0, 0, "PAY1", 1, "300"));
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'PAY1' AND FromMovt = 0 AND Amount = 300"), 1);
    // Read while the table holds a single row, since the query names no document. The later
    // changes need this number.
    auto no = static_cast<int>(std::stoi(text("SELECT No_ FROM DBA.RPPMTALLOCATION")));
    // Raising past the payment's 500 is refused and writes nothing.
    EXPECT_FALSE(quick(no, 1, "PAY1", 1, "600"));
    // The row's own 300 is not counted against it when it is changed: all 500 of PAY1 counts as
    // open, not 200. The schedule row has 1000 open, and the message names the smaller of the two
    // limits.
    EXPECT_EQ(last_error(), "Amount exceeds the open amount (500.00).");
    EXPECT_EQ(amount(paid()), "300");
    // Raising within it passes; lowering always does.
    ASSERT_TRUE(quick(no, 1, "PAY1", 1, "500"));
    ASSERT_TRUE(quick(no, 1, "PAY1", 1, "100"));
    EXPECT_EQ(amount(paid()), "100");
    // Change touches only a row of the named document.
    EXPECT_FALSE(quick(no, 1, "PAY2", 1, "50"));
    EXPECT_EQ(amount(paid()), "100");
    // The schedule row caps a second payment: 900 open of the row, 700 of PAY2.
    EXPECT_FALSE(quick(0, 0, "PAY2", 1, "800"));
    EXPECT_EQ(last_error(), "Amount exceeds the open amount (700.00).");
    ASSERT_TRUE(quick(0, 0, "PAY2", 1, "700"));
    // A second row for the same payer is allowed. PAY1 still has 400 of its 500 left, but the
    // schedule row has only 1000 - 100 - 700 = 200, which this uses up exactly.
    ASSERT_TRUE(quick(0, 0, "PAY1", 1, "200"));
    EXPECT_FALSE(quick(0, 0, "PAY1", 1, "1"));
    EXPECT_EQ(last_error(), "Amount exceeds the open amount (0.00).");
    EXPECT_EQ(amount(paid()), "1000");
}

// A changed row that now points at another schedule row is checked there in
// full, however its amount moved; on its own row a lower amount always passes.
TEST_P(AllocationDb, AChangedRowMovedToAnotherScheduleRowIsCheckedThereInFull) {
    header({.site = "S1", .sys = 1, .trno = "INV1", .net = "800"});
    schedule("S1", 1, 1, "400");
    schedule("S1", 1, 2, "400");
    header({.site = "S1", .sys = 2, .trno = "PAY1", .trans = 14, .net = "1000"});
    header({.site = "S1", .sys = 3, .trno = "PAY2", .trans = 14, .net = "1000"});
    // Leaves 100 open on each schedule row, while both payments of 1000 keep 700 free. Thus only
    // the schedule rows can refuse in the cases below.
    allocation("PAY1", "S1", 1, 1, "300");
    allocation("PAY2", "S1", 1, 2, "300");
    const auto no =
        static_cast<rt::LONG>(std::stol(text("SELECT No_ FROM DBA.RPPMTALLOCATION WHERE TrNo = 'PAY1'")));
    struct Case {
        const char* name;
        rt::LONG sch_no;
        const char* amount;
        const char* refusal;  // "" passes
    };
    // The stored row is 300 on schedule row 1. There its own 300 is left out, so up to 400 passes.
    // On schedule row 2 it has no share yet, and PAY2's 300 leaves 400 - 300 = 100, so even a
    // lowered 200 is too much.
    const Case cases[] = {
        {"lowered on its own row", 1, "200", ""},
        {"kept on its own row", 1, "300", ""},
        {"raised within its own row", 1, "400", ""},
        {"moved, lowered, past the new row's open 100", 2, "200", "Amount exceeds the open amount (100.00)."},
        {"moved at the same amount past the new row", 2, "300", "Amount exceeds the open amount (100.00)."},
        {"moved within the new row's open amount", 2, "100", ""},
    };
    for (const Case& c : cases) {
        suite::dbproc::allocation::Row row;
        row.no = no;
        row.trno = "PAY1";
        row.sch_site = "S1";
        row.sch_sys = 1;
        row.sch_no = c.sch_no;
        row.amount = rt::Decimal::parse(c.amount).value();
        row.from_movt = 1;
        auto refusal = suite::dbproc::allocation::check(conn(), row);
        // check() returns a refusal text or nothing; nothing is turned into "" to match the
        // table's mark for a pass.
        EXPECT_EQ(refusal.value_or(""), c.refusal) << c.name;
    }
}

TEST_P(AllocationDb, DocumentsWhoseAmountFollowsTheirAllocationsAreHeldToTheScheduleOnly) {
    invoice_and_payments();
    // Copy allocation on a payment; its form then takes the allocated total as its amount.
    EXPECT_TRUE(quick(0, 0, "PAY1", 1, "800", 1));
    sql("UPDATE DBA.RPTRANSHDR SET Taxable = 800, NetAmt = 800 WHERE TrNo = 'PAY1'");
    // A sales return never takes its amount from its allocations.
    header({.site = "S1", .sys = 4, .trno = "RET1", .trans = 4, .net = "50"});
    // The row still has 200 open, so it is the return's own 50 that refuses 100, even with follows
    // = 1.
    EXPECT_FALSE(quick(0, 0, "RET1", 1, "100", 1));
    // A separate tax payment does, without the setting.
    header({.site = "S1", .sys = 5, .trno = "TAX1", .trans = 14, .net = "10", .tax_pmt = 1});
    // 150 passes against a net of 10, as only the 200 left on the row counts. That leaves 50,
    // which the next call's refusal reports.
    EXPECT_TRUE(quick(0, 0, "TAX1", 1, "150"));
    EXPECT_FALSE(quick(0, 0, "TAX1", 1, "100"));
    EXPECT_EQ(last_error(), "Amount exceeds the open amount (50.00).");
}

TEST_P(AllocationDb, VoidPaymentsDoNotCountAgainstTheScheduleRow) {
    invoice_and_payments();
    header({.site = "S1", .sys = 6, .trno = "VOID", .trans = 14, .net = "900", .void_ = 1});
    allocation("VOID", "S1", 1, 1, "900");
    // If the void 900 counted, only 100 of the row would be open and 700 would be refused.
    EXPECT_TRUE(quick(0, 0, "PAY2", 1, "700"));
}

// Two sessions at once, each on its own connection and transaction.
TEST_P(AllocationDb, TwoSessionsAllocatingOneScheduleRowAtOnceCannotOverpayIt) {
    header({.site = "S1", .sys = 1, .trno = "INV1", .net = "1000"});
    schedule("S1", 1, 1, "1000");
    header({.site = "S1", .sys = 2, .trno = "PAY1", .trans = 14, .net = "600"});
    header({.site = "S1", .sys = 3, .trno = "PAY2", .trans = 14, .net = "600"});
    header({.site = "S1", .sys = 4, .trno = "PAY3", .trans = 14, .net = "500"});
    // Starts one thread for each call and returns how many were saved and how many refused. Which
    // one wins is left open, so the expectations may rest only on the counts and on totals that
    // are the same for either winner.
    auto race = [&](std::vector<std::pair<std::string, std::string>> calls) {
        std::atomic<int> saved{0}, refused{0};
        std::barrier start(static_cast<std::ptrdiff_t>(calls.size()));
        std::vector<std::thread> threads;
        for (auto& [payer, amt] : calls)
            threads.emplace_back([&, payer, amt] {
                auto c = db::Connection::open(setting_);
                // Registered for each connection, because every thread opens its own and the
                // procedure runs on that one.
                for (const auto& f : suite::dbproc::sql_functions()) c->register_function(f);
                const auto* p = suite::dbproc::find("RP_QuickAllocation");
                std::vector<rt::Value> args{
                    0, 0, payer, "S1", 1, 1, "2024-03-01", "2024-03-05", *rt::Decimal::parse(amt)};
                // Connecting and preparing the arguments come before the barrier, so the threads
                // reach the procedure as close together as possible.
                start.arrive_and_wait();
                try {
                    db::Transaction tx(*c);
                    (*p)(*c, args);
                    // Counted as saved only after the commit has gone through. A refusal jumps
                    // past both lines and leaves the transaction uncommitted.
                    tx.commit();
                    ++saved;
                } catch (const suite::dbproc::Refusal& r) {
                    // Compares only the start of the message; the open amount in it depends on the
                    // case, 400 in the first race and 200 in the second.
                    EXPECT_EQ(std::string(r.what()).rfind("Amount exceeds the open amount (", 0), 0u);
                    ++refused;
                }
            });
        // The threads use the counters and the barrier by reference, so they must end before the
        // lambda returns and its locals go.
        for (auto& t : threads) t.join();
        return std::pair{saved.load(), refused.load()};
    };
    EXPECT_EQ(race({{"PAY1", "600"}, {"PAY2", "600"}}), std::pair(1, 1));
    EXPECT_EQ(amount(text("SELECT AmtPaid FROM DBA.vInvoiceToPay")), "600");
    // One payment of 500 allocated twice at once: 300 + 300 is too much for it.
    sql("DELETE FROM DBA.RPPMTALLOCATION");
    // The emptied row has 1000 open and would take both, so only PAY3's own 500 can stop the
    // second 300.
    EXPECT_EQ(race({{"PAY3", "300"}, {"PAY3", "300"}}), std::pair(1, 1));
    EXPECT_EQ(amount(paid()), "300");
}

TEST_P(AllocationDb, CheckPeriodAnswersForTheLaterOfTheTwoDocumentsPeriods) {
    invoice_and_payments();
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 3 WHERE TrNo = 'INV1'");
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 5 WHERE TrNo = 'PAY1'");
    for (int p : {3, 5}) sql("INSERT INTO DBA.QZPERIOD (PeriodID, ARStatus, GLClosed) VALUES (?, 0, 0)", {p});
    // The changes add up from case to case. Period 3 stays closed from the first one on, yet the
    // last case answers 0 again, because only period 5, the later one, decides. Either a closed
    // ledger or a nonzero ARStatus gives 1.
    struct Case {
        const char* closing;
        int answer;
    } cases[] = {{"UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 3", 0},
                 {"UPDATE DBA.QZPERIOD SET GLClosed = 1 WHERE PeriodID = 5", 1},
                 {"UPDATE DBA.QZPERIOD SET GLClosed = 0, ARStatus = 2 WHERE PeriodID = 5", 1},
                 {"UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = 5", 0}};
    for (const auto& c : cases) {
        sql(c.closing);
        suite::SqlReply q;
        ASSERT_TRUE(q.call("DBA.RP_CheckPeriod", {"AR", "PAY1", "INV1"}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(DUM.LongResult, c.answer) << c.closing;
    }
}

class AllocationJournal : public AllocationDb {
  protected:
    // A EUR invoice at rate 1.10 (rate period 1) paid at 1.20 (rate period 2).
    void SetUp() override {
        AllocationDb::SetUp();
        header({.site = "S1", .sys = 1, .trno = "INV1", .currency = "EUR", .net = "1000", .xr_period = 1});
        schedule("S1", 1, 1, "1000");
        header({.site = "S1",
                .sys = 2,
                .trno = "PAY1",
                .trans = 14,
                .currency = "EUR",
                .net = "500",
                .xr_period = 2});
        rate(1, "USD", "EUR", 1.10);
        rate(2, "USD", "EUR", 1.20);
        // Both documents need the customer: it leads to group G1, whose row for entity A supplies
        // the accounts 11 and 77 that the journal is booked to.
        sql("UPDATE DBA.RPTRANSHDR SET CustID = 'C001'");
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, GL_GroupID) VALUES ('C001', 'One', 'G1')");
        sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Group')");
        sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, AR_REALIZED) VALUES ('G1', 'A', 11, 77)");
        sql("INSERT INTO DBA.ARTABLENAMES (ID, RealizedJournalType) VALUES (1, 'RJ')");
        sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, CL, System_, Budget_) VALUES ('RJ', 4, 1, 0)");
        sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('B1', 'Batch')");
        allocation("PAY1", "S1", 1, 1, "200");
        // Taken while the fixture's allocation is the only row; tests that add another must do so
        // after this.
        no = std::stoi(text("SELECT No_ FROM DBA.RPPMTALLOCATION"));
    }
    // Entity A, period 7 and the batch end up in the journal's header. True means only that
    // nothing was refused, since a call with nothing to book succeeds too.
    bool fx(int allocation_no, const char* batch = "B1") {
        suite::SqlReply q;
        return q.call_no_result("DBA.ARFXGLMovement",
                                {"S1", 1, 1, allocation_no, "A", 7, "PAY         ", batch});
    }
    // Reads the journal number kept on the allocation, with "" for none. It expects a single
    // allocation row.
    static std::string journal() { return text("SELECT COALESCE(GLJournalNo, '') FROM DBA.RPPMTALLOCATION"); }
    int no = 0;
};

TEST_P(AllocationJournal, BooksTheRealisedDifferenceOnceAndReplacesItsUnpostedJournal) {
    ASSERT_TRUE(fx(no));
    EXPECT_EQ(journal(), "RJ0001");
    EXPECT_EQ(text("SELECT BatchID || '/' || PeriodID || '/' || EntityID || '/' || Posted FROM DBA.GLTRHDR"),
              "B1/7/A/0");
    // 200 EUR at 1.20 less at 1.10: a gain of 20 USD.
    EXPECT_EQ(amount(text("SELECT Debit FROM DBA.GLTRDTL WHERE COAID = 11")), "20");
    EXPECT_EQ(amount(text("SELECT Credit FROM DBA.GLTRDTL WHERE COAID = 77")), "20");
    // Called again for the same allocation: still one journal, the same.
    ASSERT_TRUE(fx(no));
    // An unchanged call also draws no new number, whereas the replacement below moves on to
    // RJ0002.
    EXPECT_EQ(count("GLTRHDR"), 1);
    EXPECT_EQ(journal(), "RJ0001");
    // A changed amount replaces the unposted journal.
    sql("UPDATE DBA.RPPMTALLOCATION SET Amount = 100");
    ASSERT_TRUE(fx(no));
    EXPECT_EQ(count("GLTRHDR"), 1);
    // Two lines in total show that the old journal's lines went with its header.
    EXPECT_EQ(count("GLTRDTL"), 2);
    EXPECT_EQ(journal(), "RJ0002");
    // A posted journal stays as it is.
    sql("UPDATE DBA.GLTRHDR SET Posted = 1");
    sql("UPDATE DBA.RPPMTALLOCATION SET Amount = 50");
    // The call still succeeds, but the difference on 50 is not booked.
    ASSERT_TRUE(fx(no));
    EXPECT_EQ(journal(), "RJ0002");
    EXPECT_EQ(count("GLTRHDR"), 1);
}

TEST_P(AllocationJournal, WritesNothingWithoutADifferenceOrAnAllocation) {
    ASSERT_TRUE(fx(0));
    ASSERT_TRUE(fx(no + 100));
    // Comes after the two calls for missing allocations, so that those ran while the rates still
    // differed. With both rates at 1.10 the difference on 200 EUR is zero.
    sql("UPDATE DBA.QZXRATE SET Rate = 1.10");
    ASSERT_TRUE(fx(no));
    EXPECT_EQ(count("GLTRHDR"), 0);
    EXPECT_EQ(journal(), "");
}

TEST_P(AllocationJournal, RefusesWithoutAValidJournalTypeOrBatchAndWritesNothing) {
    EXPECT_FALSE(fx(no, "NOPE"));
    EXPECT_EQ(last_error(), "Batch ID not found");
    for (const char* spoil :
         {"UPDATE DBA.GLJOURNALTYPE SET Budget_ = 1", "UPDATE DBA.GLJOURNALTYPE SET System_ = 0",
          "UPDATE DBA.ARTABLENAMES SET RealizedJournalType = 'XX'"}) {
        sql(spoil);
        EXPECT_FALSE(fx(no));
        EXPECT_EQ(last_error(), "Cannot allocate invoice because AR Realized Journal Type is not valid")
            << spoil;
    }
    EXPECT_EQ(count("GLTRHDR"), 0);
    // A refused call must not use up a journal number either.
    EXPECT_EQ(count("GLNUMBERING"), 0);
    EXPECT_EQ(journal(), "");
}

TEST_P(AllocationJournal, TheTotalsViewGivesEachRowsPayingDocumentAndAmount) {
    allocation("PAY1", "S1", 1, 1, "50.25");
    // The fixture's 200 and this 50.25 add up to 250.25, in the document's own EUR and not
    // converted at 1.20.
    EXPECT_EQ(amount(text("SELECT SUM(amt_in_ccy) FROM DBA.vRP_ WHERE NoPayment = 'PAY1'")), "250.25");
}

DEBKO_INSTANTIATE_ENGINES(AllocationDb);
// Needed besides the line above: tests belong to the fixture they name, and a derived fixture does
// not take over its base's engines.
DEBKO_INSTANTIATE_ENGINES(AllocationJournal);

}  // namespace
