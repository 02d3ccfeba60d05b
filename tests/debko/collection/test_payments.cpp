// Payments from collection results in the database: DBA.AR_PaidCollRun's
// receipts, allocations, payment numbers and history, all or nothing, never
// paying an instalment beyond what is open (two runs at once, a run twice);
// DBA.AR_CheckCollectionRunRounding's limits and DBA.Curr_Conv.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "collection_fixture.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"

namespace {

using collection_test::day;
using collection_test::dec;
using ::testing::ElementsAre;

// Outcome of one procedure call. On success, reply holds the number of receipts created, and 0 is
// a valid answer; error is filled only when ok is false.
struct Call {
    bool ok = false;
    long reply = 0;
    std::string error;
};

class CollectionPayments : public collection_test::CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // The third account is in EUR while the invoices are paid in USD, which gives the bank
        // type BE a receipt that needs conversion.
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
            "CurrencyID, OneCurrency_) VALUES (201, 'A-1000', 'A', 'Cash', 'A', 0, 0, 1, 'USD', 1), "
            "(202, 'A-1010', 'A', 'Bank', 'A', 0, 0, 1, 'USD', 1), "
            "(203, 'A-1020', 'A', 'Bank EUR', 'A', 0, 0, 1, 'EUR', 1)");
        // The document type has to match the kind a payment is called with: 1 goes with kind 1 for
        // cash, 3 with kind 2 for bank, and 5 with kind 3 for cheques. A mismatch is refused.
        sql("INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, DocType, Numbering, COAID, XRType, "
            "System_, "
            "EntityID, LastNo) VALUES ('CR', 'S1', 'Cash receipt', '1', '0', 201, 'C', 0, 'A', 0), "
            "('BR', 'S1', 'Bank receipt', '3', '0', 202, 'C', 0, 'A', 0), "
            "('BE', 'S1', 'Bank receipt EUR', '3', '0', 203, 'C', 0, 'A', 0), "
            "('RC', 'S1', 'Received cheque', '5', '0', 202, 'C', 0, 'A', 0)");
        // One EUR is worth two USD in period 1; the converted amounts in the tests follow from
        // this.
        rate(1, "USD", "EUR", 2.0);
    }

    // A confirmed run's line recorded as paid.
    static void paid(int sys, const char* invoice, const char* amount, int type = 1,
                     const char* list = "L1") {
        // Unlike an update by invoice alone, the one below also names the run, because a test here
        // puts the same invoice on two runs.
        line("S1", sys, invoice, 1, 3);
        sql("UPDATE DBA.ARCollectionDtl SET Type_ = ?, ListID = ?, Amount = ? WHERE Sys = ? AND InvoiceNo = "
            "?",
            {type, list, dec(amount), sys, invoice});
    }

    // The defaults describe a plain cash payment of run 1, so a test names only what differs.
    // Designated initialisers must follow the order of the members, so moving a member can break
    // the calls.
    struct Pay {
        int sys = 1;
        const char* type = "CR";
        int kind = 1;
        const char* rounding = "0";
        const char* rounding_list = "";
        const char* customer = "";
        const char* cheque = "";
        const char* site = "S1";
    };
    // Calls the payment procedure directly, without the window and its checks. A cheque's
    // effective date is passed for kind 3 only and is null for the other kinds.
    static Call pay(const Pay& p) {
        suite::SqlReply q;
        Call c;
        c.ok =
            q.call("DBA.AR_PaidCollRun",
                   {rt::Value::from_text(p.site), rt::Value::from_int(p.sys), rt::Value::from_text("A"),
                    rt::Value::from_int(1), rt::Value::from_text("PAY"), rt::Value::from_text(p.type),
                    rt::Value::from_text("2024-03-12"), rt::Value::from_int(1), rt::Value::from_int(p.kind),
                    dec(p.rounding), rt::Value::from_text(p.rounding_list), rt::Value::from_text(p.customer),
                    rt::Value::from_text(p.cheque), rt::Value::from_text("BNK"), rt::Value::from_int(202),
                    p.kind == 3 ? rt::Value::from_text("2024-03-20") : rt::Value(), dec("0")});
        // The reply row has to be fetched before the result can be read from the global record.
        if (c.ok && q.next()) c.reply = DUM.LongResult;
        // Read straight after the failed call, before another database access can replace the
        // text.
        if (!c.ok) c.error = af::FILEERROR();
        return c;
    }

    // A decimal reply with four places.
    static std::string amount(std::string_view query, std::initializer_list<rt::Value> params = {}) {
        // Brings the result to four decimal places so that both engines' replies compare as the
        // same text, and keeps a missing row apart from a null value, which matters for sums over
        // no rows.
        auto st = conn().prepare(query);
        int i = 1;
        for (const auto& p : params) st->bind(i++, p);
        if (!st->step()) return "<none>";
        if (st->column(0).is_null()) return "<null>";
        return st->column_as(0, rt::Value::Kind::Decimal, 4).as_decimal().rescale(4).to_string();
    }

    // Everything a payment writes, as counts "receipts/lines/allocations/numbered/history".
    static std::string written() {
        // One string for five tables lets a single comparison show that a payment wrote all of its
        // parts or none.
        return std::to_string(count("CATRHdr")) + "/" + std::to_string(count("CATRDtl")) + "/" +
               std::to_string(count("RPPMTALLOCATION")) + "/" +
               std::to_string(count("ARCollectionDtl", "COALESCE(PaymentNo, '') <> ''")) + "/" +
               std::to_string(count("ARCollectionDtlHistory"));
    }
};

TEST_P(CollectionPayments, CashPaysEachCustomerWithOneReceiptAndLeavesTheRestOpen) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "50", day(3, 10));
    invoice("I3", 3, "80", day(3, 10), "A", "C002");
    invoice("I4", 4, "70", day(3, 10));  // paid by bank: another kind
    invoice("I5", 5, "60", day(3, 10));  // unpaid
    run("S1", 1, "A", day(3, 10), 0, 1);
    paid(1, "I1", "100");
    // Pays 20 of 50, so this instalment has to stay open with 30.
    paid(1, "I2", "20");
    paid(1, "I3", "80");
    paid(1, "I4", "70", 2);
    line("S1", 1, "I5", 1, 5);
    Call c = pay({});
    ASSERT_TRUE(c.ok) << c.error;
    // Two customers have cash lines, C001 with I1 and I2 and C002 with I3, so there are two
    // receipts but three lines. I4 is of another kind and I5 has no paid result.
    EXPECT_EQ(c.reply, 2);
    EXPECT_EQ(written(), "2/3/3/3/3");
    EXPECT_EQ(text("SELECT TRNo FROM DBA.CATRHdr WHERE CustID = 'C001'"), "CR-000001");
    // 100 + 20, the two lines of one customer added up in one receipt.
    EXPECT_EQ(amount("SELECT Amount FROM DBA.CATRHdr WHERE CustID = 'C001'"), "120.0000");
    EXPECT_EQ(text("SELECT PaymentNo FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I3'"), "CR-000002");
    EXPECT_EQ(text("SELECT CATRNo FROM DBA.ARCollectionDtlHistory WHERE InvoiceNo = 'I2' AND Status = 0"),
              "CR-000001");
    // The history points to the receipt's detail line: I2 is the second line of its receipt.
    EXPECT_EQ(text("SELECT CADetSys FROM DBA.ARCollectionDtlHistory WHERE InvoiceNo = 'I2'"), "2");
    // I2 keeps 30 open; I1 and I3 are closed.
    EXPECT_EQ(to_pay("S1", 2, 1)->Discrepancy, rt::Decimal(30));
    // A closed instalment may either have no row any more or have one with nothing open; the first
    // half also keeps the second from reading a missing row.
    EXPECT_FALSE(to_pay("S1", 1, 1) && to_pay("S1", 1, 1)->Discrepancy > rt::Decimal());
    EXPECT_EQ(text("SELECT LastNo FROM DBA.CATRTYPE WHERE TrType = 'CR'"), "2");
}

TEST_P(CollectionPayments, AReceiptInAnotherCurrencyTakesTheConvertedAmountsAndTheRounding) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "50", day(3, 10));
    run("S1", 1, "A", day(3, 10), 0, 1);
    paid(1, "I1", "100", 2);
    paid(1, "I2", "50", 2);
    // 150 USD become 75 EUR at the rate of 2, and the rounding of -0.5 brings the receipt to 74.5.
    // The rounding is stated in the receipt's currency, not the invoices'.
    Call c = pay({.type = "BE", .kind = 2, .rounding = "-0.5", .rounding_list = "RND"});
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(text("SELECT CurrencyID FROM DBA.CATRHdr"), "EUR");
    EXPECT_EQ(amount("SELECT Amount FROM DBA.CATRHdr"), "74.5000");
    EXPECT_EQ(amount("SELECT Amount FROM DBA.CATRDtl WHERE InvoiceNo = '' AND ListID = 'RND'"), "-0.5000");
    // The allocations stay in the invoices' currency and leave the rounding out, so the
    // instalments are closed in full.
    EXPECT_EQ(amount("SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION"), "150.0000");
}

TEST_P(CollectionPayments, AChequePaysOnlyItsCustomerAndKeepsItsNumberOnce) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "80", day(3, 10), "A", "C002");
    run("S1", 1, "A", day(3, 10), 0, 1);
    paid(1, "I1", "100", 3);
    paid(1, "I2", "80", 3);
    // The run holds cheque lines of two customers; naming C002 has to leave the line of C001
    // untouched.
    Call c = pay({.type = "RC", .kind = 3, .customer = "C002", .cheque = "O'K"});
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.reply, 1);
    EXPECT_EQ(text("SELECT CustID || ' ' || SiteID FROM DBA.CAChecks WHERE ChkNo = 'O''K'"), "C002 S1");
    EXPECT_EQ(written(), "1/1/1/1/1");
    // A different customer with an unpaid line of their own, so only the repeated number can be
    // the reason for the refusal.
    c = pay({.type = "RC", .kind = 3, .customer = "C001", .cheque = "O'K"});
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.error, "Check No is not unique.");
    EXPECT_EQ(written(), "1/1/1/1/1");
}

TEST_P(CollectionPayments, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        Pay pay;
        const char* error;
    };
    // Each case disturbs one thing in an otherwise payable run. The open amounts in the messages
    // come from the invoice of 50: 50 - 40 = 10.00 and 50 - 50 = 0.00.
    const Case cases[] = {
        {"unconfirmed run",
         [] { sql("UPDATE DBA.ARCollection SET Confirm = 0"); },
         {},
         "The collection run is not confirmed."},
        {"void run", [] { sql("UPDATE DBA.ARCollection SET Void_ = 1"); }, {}, "The collection run is void."},
        {"a type of another kind",
         [] {},
         {.type = "BR"},
         "Cash transaction type BR does not serve this kind of receipt."},
        {"rounding without a list", [] {}, {.rounding = "1"}, "A rounding needs a rounding account list."},
        {"line above what is open",
         [] { allocation("P9", "S1", 2, 1, "40"); },
         {},
         "Invoice I2 instalment 1: Amount exceeds the open amount (10.00)."},
        {"closed instalment",
         [] { allocation("P9", "S1", 2, 1, "50"); },
         {},
         "Invoice I2 instalment 1: Amount exceeds the open amount (0.00)."},
        {"instalment gone",
         [] { sql("UPDATE DBA.ARCollectionDtl SET SchNo = 7 WHERE InvoiceNo = 'I2'"); },
         {},
         "Invoice I2 instalment 7: Schedule row 7 not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the run for each case, since the changes and extra allocations of one case
        // would otherwise decide the result of the next.
        for (const char* t : {"ARCollectionDtl", "ARCollection", "RPPMTALLOCATION", "RPPMTSCH", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        invoice("I1", 1, "100", day(3, 10));
        invoice("I2", 2, "50", day(3, 10));
        run("S1", 1, "A", day(3, 10), 0, 1);
        paid(1, "I1", "100");
        paid(1, "I2", "50");
        // Runs after the data is in place, because the cases change or add to existing rows.
        c.setup();
        Call r = pay(c.pay);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        // Allocations planted by a case's setup have CATRSys 0 and are left out, so only those
        // written by a payment count. The sum is zero only if each count is.
        EXPECT_EQ(count("CATRHdr") + count("CATRDtl") + count("ARCollectionDtlHistory") +
                      count("RPPMTALLOCATION", "CATRSys <> 0") +
                      count("ARCollectionDtl", "COALESCE(PaymentNo, '') <> ''"),
                  0);
        // The receipt number must not be used up either, so a refusal leaves no gap in the
        // numbering.
        EXPECT_EQ(text("SELECT LastNo FROM DBA.CATRTYPE WHERE TrType = 'CR'"), "0");
    }
}

TEST_P(CollectionPayments, AFaultHalfwayLeavesNoTrace) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "50", day(3, 10));
    run("S1", 1, "A", day(3, 10), 0, 1);
    paid(1, "I1", "100");
    paid(1, "I2", "50");
    // The second line's history row is already taken: the call fails after the first line was written.
    sql("INSERT INTO DBA.ARCollectionDtlHistory (SiteID, Sys, InvoiceNo, SchNo, Status, CATRNo, CADetSys) "
        "VALUES ('S1', 1, 'I2', 1, 1, 'CR-000001', 2)");
    Call c = pay({});
    EXPECT_FALSE(c.ok);
    // The 1 is the history row planted above; the receipt, line, allocation and payment number of
    // the first invoice have been rolled back.
    EXPECT_EQ(written(), "0/0/0/0/1");
    EXPECT_EQ(text("SELECT LastNo FROM DBA.CATRTYPE WHERE TrType = 'CR'"), "0");
}

TEST_P(CollectionPayments, ARunPaidTwiceCreatesNothingTheSecondTime) {
    invoice("I1", 1, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10), 0, 1);
    // Pays only 60 of 100, so 40 stays open. It is therefore the line's payment number, not a
    // closed instalment, that keeps the second call from paying again.
    paid(1, "I1", "60");
    ASSERT_EQ(pay({}).reply, 1);
    Call again = pay({});
    // Finding nothing to pay is a success with 0 receipts, not an error.
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.reply, 0);
    EXPECT_EQ(written(), "1/1/1/1/1");
}

TEST_P(CollectionPayments, TwoRunsPayingOneInstalmentAtOnceNeverPayItTwice) {
    invoice("I1", 1, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10), 0, 1);
    run("S1", 2, "A", day(3, 11), 0, 1);
    paid(1, "I1", "100");
    paid(2, "I1", "100");
    // Either run may win, so the threads only count outcomes and the checks are made after both
    // have been joined.
    std::atomic<int> paid_runs{0}, refused{0};
    std::vector<std::thread> threads;
    for (int sys : {1, 2})
        threads.emplace_back(suite::in_this_context([&, sys] {
            Call c = pay({.sys = sys});
            if (c.ok && c.reply == 1) ++paid_runs;
            // Looks for the one expected refusal. A deadlock, a timeout or another error would not
            // be counted and would make the test fail.
            if (!c.ok && c.error.find("Amount exceeds the open amount (0.00).") != std::string::npos)
                ++refused;
            // Each thread closes the connection it worked on before it ends.
            af::close_connection();
        }));
    for (auto& t : threads) t.join();
    EXPECT_EQ(paid_runs.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(written(), "1/1/1/1/1");
    EXPECT_EQ(amount("SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION"), "100.0000");
}

TEST_P(CollectionPayments, RoundingBeyondTheWriteOffLimits) {
    invoice("I1", 1, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10), 0, 1);
    paid(1, "I1", "100");
    struct Case {
        const char* use_amt;
        const char* limit_amt;
        const char* use_pct;
        const char* limit_pct;
        const char* rounding;
        long expected;
    };
    // A limit is exceeded only above its value: 5 passes at 5 and 5.01 does not. A limit that is
    // switched off is ignored, so 50 passes. The percentage is taken of the 100 allocated, so 2
    // passes and 2.01 does not. With both switched on the tighter one decides: 3 is within 5 but
    // above 2.
    const Case cases[] = {
        {"1", "5", "0", "0", "5", 0}, {"1", "5", "0", "0", "5.01", 1}, {"0", "5", "0", "0", "50", 0},
        {"0", "0", "1", "2", "2", 0}, {"0", "0", "1", "2", "2.01", 1}, {"1", "5", "1", "2", "3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.use_amt) + c.limit_amt + "/" + c.use_pct + c.limit_pct + " " + c.rounding);
        // All four settings are written each time, so nothing from the case before stays in force.
        config("ARFix_UseAmt", c.use_amt);
        config("ARFix_LimitAmt", c.limit_amt);
        config("ARFix_UsePct", c.use_pct);
        config("ARFix_LimitPct", c.limit_pct);
        suite::SqlReply q;
        ASSERT_TRUE(q.call("DBA.AR_CheckCollectionRunRounding",
                           {rt::Value::from_text("S1"), rt::Value::from_int(1), rt::Value::from_text("1"),
                            rt::Value::from_int(1), rt::Value::from_text("USD"), dec(c.rounding)}))
            << af::FILEERROR();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(DUM.LongResult, c.expected);
    }
}

TEST_P(CollectionPayments, CurrConvGoesThroughTheHomeCurrency) {
    rate(1, "USD", "IDR", 15000);
    struct Case {
        const char* from;
        const char* to;
        const char* amount;
        const char* expected;
    };
    // The amount is multiplied by the source rate and divided by the target rate, to four places:
    // 1 EUR is 2 USD, and 2 / 15000 gives 0.0001, while 1 IDR is 15000 USD, or 7500 EUR. JPY has
    // no rate and gives zero instead of an error.
    const Case cases[] = {
        {"USD", "USD", "12.34", "12.3400"}, {"EUR", "USD", "10", "20.0000"},  {"USD", "EUR", "10", "5.0000"},
        {"EUR", "IDR", "1", "0.0001"},      {"IDR", "EUR", "1", "7500.0000"}, {"USD", "JPY", "10", "0.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "->" + c.to);
        EXPECT_EQ(amount("SELECT DBA.Curr_Conv(1, ?, ?, ?, 'USD')", {c.from, c.to, dec(c.amount)}),
                  c.expected);
    }
}

DEBKO_INSTANTIATE_ENGINES(CollectionPayments);

}  // namespace
