// The payment window of a collection run through the headless UI: the payment
// date's range, the kinds offered, the rate period found for the cash type,
// the totals and rounding, and what OK hands to the database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "collection_fixture.h"
#include "db/database_clock.h"
#include "debko/collection/collection.h"
#include "debko/collection/runs.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/exports.h"
#include "suite/globals.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

using collection_test::day;
using collection_test::dec;
using ::testing::ElementsAre;

class PaymentWindow : public collection_test::CollectionTest {
  protected:
    // Prepares one confirmed run with a cash line and a bank line, one exchange rate period for
    // type C, and two cash accounts in USD. The tests change this state before or after opening
    // the window, depending on whether they check what is loaded or what is looked up again.
    void SetUp() override {
        CollectionTest::SetUp();
        // The application clock and the database clock are pinned separately but to the same day,
        // so the run date, today and the default payment date all agree on 10 March unless a test
        // moves one of them.
        rt::Clock::set_for_test(day(3, 10), 0);
        db::pin_database_clock_for_test(conn(), day(3, 10), rt::make_time(10, 0, 0));
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
            "CurrencyID, OneCurrency_) VALUES (201, 'A-1000', 'A', 'Cash', 'A', 0, 0, 1, 'USD', 1), "
            "(202, 'A-1010', 'A', 'Bank', 'A', 0, 0, 1, 'USD', 1)");
        // CN differs from CR in its rate type N. The single rate period inserted below is for type
        // C, so CN is the type that finds no period.
        sql("INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, DocType, Numbering, COAID, XRType, "
            "System_, EntityID, LastNo) VALUES ('CR', 'S1', 'Cash receipt', '1', '0', 201, 'C', 0, 'A', 0), "
            "('CN', 'S1', 'Cash no rate', '1', '0', 201, 'N', 0, 'A', 0), "
            "('BR', 'S1', 'Bank receipt', '3', '0', 202, 'C', 0, 'A', 0)");
        // The types are also linked to the test login; each type a test adds later gets the same
        // kind of row.
        for (const char* t : {"CR", "CN", "BR"})
            sql("INSERT INTO DBA.CATRTYPEUSERS (TrType, LoginID) VALUES (?, ?)", {t, payment_test::kLogin});
        sql("INSERT INTO DBA.QZXRPERIOD (XRPeriod, Date1, Date2, XRType, Description) VALUES (1, ?, ?, 'C', "
            "'March')",
            {rt::Value::from_date(day(3, 1)), rt::Value::from_date(day(3, 31))});
        rate(1, "USD", "EUR", 2.0);
        sql("INSERT INTO DBA.CACONTRAACCLIST (ListID, COAID, Description, ConnType, PmtAlloc_, Blocked_, "
            "AR_TypeID) VALUES ('L1', 201, 'Receipts', 0, 1, 0, '')");
        invoice("I1", 1, "100.00", day(3, 1));
        invoice("I2", 2, "50.00", day(3, 1));
        run("S1", 1, "A", day(3, 10), 0, 1);
        // With both restrictions withdrawn, the date and amount fields can be typed into. The test
        // of the restrictions grants them again case by case.
        withdraw("fPaidColResult", "Restrict Date");
        withdraw("fPaidColResult", "Restrict Amount");
        // I1 is paid in full in cash. I2 is paid by bank with 40 of its 50, so 10 stays open and a
        // cash payment must leave its line alone.
        paid("I1", "100.00", 1);
        paid("I2", "40.00", 2);
    }
    // Undoes both clock changes before the base fixture is torn down, so that a pinned date does
    // not carry over into tests that follow in the same process.
    void TearDown() override {
        rt::Clock::reset();
        db::shift_database_clock_for_test(0);
        CollectionTest::TearDown();
    }

    // Adds the line with result 3 and then fills in kind, account list and amount. The update
    // selects by invoice number alone, so it would change the lines of every run holding that
    // invoice; here each invoice is on one run only.
    static void paid(const char* invoice, const char* amount, int type) {
        line("S1", 1, invoice, 1, 3);
        sql("UPDATE DBA.ARCollectionDtl SET Type_ = ?, ListID = 'L1', Amount = ? WHERE InvoiceNo = ?",
            {type, dec(amount), invoice});
    }

    // The payment procedure takes no arguments, so the run's record is set by key and fetched
    // first, inside the started procedure, to make it the current one.
    static void open(headless::Ui& ui) {
        start(ui, [] {
            ARC1.SiteID = "S1";
            ARC1.Sys = 1;
            ARCOLLECTION.fetch("PK");
            debko::fPaidColResult();
        });
    }
    // Strips the padding so that a field can be compared with a plain literal.
    static std::string value(headless::Ui& ui, const char* use) {
        return payment_test::trimmed(ui.control(use).value);
    }
    static long receipts() { return count("CATRHDR"); }
};

TEST_P(PaymentWindow, TheKindsAreThoseOfTheOpenPaidLinesAndNoneLeavesNothingToConfirm) {
    {
        // The inner block ends this session before the lines are changed, so the second window
        // below loads them afresh.
        headless::Ui ui;
        open(ui);
        ASSERT_EQ(ui.caption(), "Create Payment");
        EXPECT_EQ(ui.control("?Kind").choices, (std::vector<std::string>{"Cash", "Bank"}));
        EXPECT_EQ(ui.control("?TypePrompt").text, "Cash Receipt Type:");
        EXPECT_FALSE(ui.control("?OK").disabled);
        // Changing the kind swaps the drop lists as well as the prompt: the cash types are hidden
        // and the bank types shown in the same place of the dialogue.
        ui.choose("?Kind", "Bank");
        EXPECT_EQ(ui.control("?TypePrompt").text, "Bank Receipt Type:");
        EXPECT_TRUE(ui.control("?CashType").hidden);
        EXPECT_FALSE(ui.control("?BankType").hidden);
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
    // Lines that are not selected do not count as payable, even though their result, kind and
    // amount are still there. With neither line left, the window opens with its groups hidden and
    // OK disabled.
    sql("UPDATE DBA.ARCollectionDtl SET Selected = 0");
    headless::Ui ui;
    open(ui);
    EXPECT_TRUE(ui.control("?KindGroup").hidden);
    EXPECT_TRUE(ui.control("?TotalsGroup").hidden);
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
}

TEST_P(PaymentWindow, ThePaymentDateStaysWithinTheCollectionRunDays) {
    struct Case {
        int days;
        int typed_day;
        bool warned;
        // The range runs from the run date to that date plus the configured days, both ends
        // included. With 0 days only the 10th passes; with 3 days the 13th passes and the 14th is
        // refused, which puts the date back to the 10th.
        rt::LONG kept;
    } cases[] = {{0, 10, false, day(3, 10)},
                 {0, 11, true, day(3, 10)},
                 {0, 9, true, day(3, 10)},
                 {3, 13, false, day(3, 13)},
                 {3, 14, true, day(3, 10)}};
    for (const Case& c : cases) {
        // Packs both inputs into one number: 3 days and the 14th show up as 314 in a failure.
        SCOPED_TRACE(c.days * 100 + c.typed_day);
        // Set before the window opens, so that each case starts with its own range.
        config("AR_ColRunDays", std::to_string(c.days));
        headless::Ui ui;
        open(ui);
        ui.type("?GLO:DATE", rt::format_picture(rt::Value::from_date(day(3, c.typed_day)), "@d6-"));
        EXPECT_EQ(ui.has_message(), c.warned);
        if (c.warned) {
            EXPECT_EQ(ui.message().text,
                      "Payment date must be between " +
                          rt::format_picture(rt::Value::from_date(day(3, 10)), "@d6-") + " and " +
                          rt::format_picture(rt::Value::from_date(day(3, 10 + c.days)), "@d6-"));
            ui.answer(rt::Button::Ok);
        }
        // Checks the global date, not just the field, since a refused date must not stay behind in
        // the value the payment uses.
        EXPECT_EQ(Glo::DATE(), c.kept);
        ui.press("?Cancel");
    }
}

TEST_P(PaymentWindow, ThePaymentDateIsTheDatabasesDate) {
    config("AR_ColRunDays", "5");
    // Only the database clock moves to the 12th; the application clock stays on the 10th. A window
    // that took its date from the application would show the 10th and fail here. The 5 days
    // configured above keep the 12th inside the range, so no warning interferes.
    db::pin_database_clock_for_test(conn(), day(3, 12), rt::make_time(10, 0, 0));
    headless::Ui ui;
    open(ui);
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.control("?GLO:DATE").value, rt::format_picture(rt::Value::from_date(day(3, 12)), "@d6-"));
    EXPECT_EQ(Glo::DATE(), day(3, 12));
    ui.press("?Cancel");
}

TEST_P(PaymentWindow, ATypeFindsItsRatePeriodOrKeepsOkDisabled) {
    headless::Ui ui;
    open(ui);
    // This type's rate type N has no period, so the choice is answered with a message and OK is
    // disabled.
    ui.choose("?CashType", "Cash no rate");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "There is no appropriate Exchange Rate ID for this type.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.control("?OK").disabled);
    // Choosing a type with a period must undo the refusal within the same window: the period,
    // currency and totals are filled and OK is enabled again.
    ui.choose("?CashType", "Cash receipt");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(value(ui, "?XRPeriod"), "1");
    EXPECT_EQ(value(ui, "?Currency"), "USD");
    // Only I1 counts here. The 40.00 of I2 is a bank line and belongs to the other kind.
    EXPECT_EQ(value(ui, "?TotalAllocated"), "100.00");
    EXPECT_EQ(value(ui, "?Amount"), "100.00");
    EXPECT_FALSE(ui.control("?OK").disabled);
    ui.press("?Cancel");
    EXPECT_EQ(receipts(), 0);
}

TEST_P(PaymentWindow, OkCreatesTheReceiptsAndARoundingNeedsItsList) {
    headless::Ui ui;
    open(ui);
    // Without a type, OK only moves the focus to the missing field and creates nothing.
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?CashType");
    ui.choose("?CashType", "Cash receipt");
    // Receiving 101.00 against 100.00 allocated leaves a rounding of 1.00, which opens the
    // rounding group and makes its account list mandatory.
    ui.type("?Amount", "101.00");
    EXPECT_FALSE(ui.control("?RoundingGroup").disabled);
    ui.press("?OK");
    // The missing list is shown by focus alone, without a message, so a leftover message here
    // would mean that OK took another path.
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.focused(), "?RoundingList");
    ui.type("?RoundingList", "L1");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "1 Cash Receive has been created!");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(receipts(), 1);
    // The rounding is posted as a receipt line of its own, with the chosen list and no invoice.
    // COALESCE lets a null invoice number count as empty too.
    EXPECT_EQ(count("CATRDTL", "COALESCE(InvoiceNo, '') = '' AND ListID = 'L1'"), 1);
    EXPECT_NE(text("SELECT COALESCE(PaymentNo, '') FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I1'"), "");
    // I2 is a bank line, so paying the cash kind leaves it without a payment number and still
    // available for a later payment.
    EXPECT_EQ(text("SELECT COALESCE(PaymentNo, '') FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I2'"), "");
}

// A run is paid out line by line: a second payment step takes only the lines
// recorded since, and the lines paid before keep their receipt.
class PaymentWindowPaidBefore : public PaymentWindow {
  protected:
    // Pays, records a further line, and pays again on the same run. With a partial line, I2 is
    // turned into cash, so the first payment is 100 + 40 = 140; its invoice still has 10 open
    // afterwards, yet its line must not be offered again. Without one, I2 is deleted and the first
    // payment is 100.
    void paid_once_then_again(bool partial_line) {
        if (partial_line)
            sql("UPDATE DBA.ARCollectionDtl SET Type_ = 1 WHERE InvoiceNo = 'I2'");
        else
            sql("DELETE FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I2'");
        pay(partial_line ? "140.00" : "100.00");
        const std::string first = receipt_of("I1");
        // A failed ASSERT leaves only this helper, not the test that called it. Nothing follows
        // the call in either test, so no further check runs on a missing receipt.
        ASSERT_NE(first, "");
        invoice("I3", 3, "30.00", day(3, 1));
        // Recorded only after the first payment, so the total of 30.00 expected next proves that
        // the numbered lines are left out.
        paid("I3", "30.00", 1);
        pay("30.00");
        EXPECT_EQ(receipts(), 2);
        // The second payment must not overwrite the number the earlier line received.
        EXPECT_EQ(receipt_of("I1"), first);
        if (partial_line) EXPECT_EQ(receipt_of("I2"), first);
        EXPECT_NE(receipt_of("I3"), "");
        EXPECT_NE(receipt_of("I3"), first);
        // Compared as decimals, because the text of an amount may carry a different number of
        // trailing zeros from one engine to another.
        EXPECT_EQ(
            rt::Decimal::parse(text("SELECT Amount FROM DBA.CATRHDR WHERE TRNo = ?", {receipt_of("I3")}))
                .value(),
            rt::Decimal(30));
        // Every paid line is paid out: nothing is left to offer.
        headless::Ui ui;
        open(ui);
        EXPECT_TRUE(ui.control("?KindGroup").hidden);
        EXPECT_TRUE(ui.control("?TotalsGroup").hidden);
        EXPECT_TRUE(ui.control("?OK").disabled);
        ui.press("?Cancel");
        EXPECT_EQ(receipts(), 2);
    }

    // Makes one complete cash payment in a window of its own and expects a single receipt over the
    // given total. It requires Cash to be the sole kind on offer, so no unpaid bank or cheque line
    // may be on the run. A failed ASSERT returns from here only; the caller goes on.
    void pay(const char* total) {
        SCOPED_TRACE(total);
        headless::Ui ui;
        open(ui);
        EXPECT_EQ(ui.control("?Kind").choices, (std::vector<std::string>{"Cash"}));
        ui.choose("?CashType", "Cash receipt");
        EXPECT_EQ(value(ui, "?TotalAllocated"), total);
        EXPECT_EQ(value(ui, "?Amount"), total);
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "1 Cash Receive has been created!");
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
    }

    // Gives an empty string for a line without a payment number, so null and empty read alike in
    // the comparisons.
    static std::string receipt_of(const char* invoice) {
        return text("SELECT COALESCE(PaymentNo, '') FROM DBA.ARCollectionDtl WHERE InvoiceNo = ?", {invoice});
    }
};

TEST_P(PaymentWindowPaidBefore, ALaterPaidLineIsPaidAloneBesideAPartlyPaidOne) {
    paid_once_then_again(true);
}

TEST_P(PaymentWindowPaidBefore, ALaterPaidLineIsPaidAloneAfterAFullyPaidOne) {
    paid_once_then_again(false);
}

// Tests written for the base fixture are not inherited by this one, and a parameterised suite runs
// only where it is instantiated, so this fixture needs its own line.
DEBKO_INSTANTIATE_ENGINES(PaymentWindowPaidBefore);

TEST_P(PaymentWindow, ALineAboveWhatIsStillOpenStopsOk) {
    headless::Ui ui;
    open(ui);
    ui.choose("?CashType", "Cash receipt");
    // Changed after the window has loaded, so the totals on screen are out of date and only a
    // fresh look at the database can notice it. The line is a bank line while cash is being paid:
    // 60 against 50 open stops OK all the same.
    sql("UPDATE DBA.ARCollectionDtl SET Amount = 60 WHERE InvoiceNo = 'I2'");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Total Allocated Amount is no longer valid. It cannot greater than outstanding amount");
    ui.answer(rt::Button::Ok);
    // After this refusal OK is disabled, not merely refused once, so the outdated totals cannot be
    // confirmed by pressing it again.
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
    EXPECT_EQ(receipts(), 0);
}

TEST_P(PaymentWindow, RestrictDateAndAmountTakeTheirFieldsBelowLevelThree) {
    struct Case {
        bool held;
        int level;
        // The right is a restriction: holding it takes the field away, and level 3 lifts that.
        // Held at level 0 or 2 the fields are disabled, held at level 3 they are not, and without
        // the right even level 0 may type.
        bool taken;
    } cases[] = {{false, 0, false}, {true, 0, true}, {true, 2, true}, {true, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + "/" + std::to_string(c.level));
        for (const char* item : {"Restrict Date", "Restrict Amount"}) {
            // Both branches are needed because the rights written in one case are still there in
            // the next.
            if (c.held)
                grant("fPaidColResult", item);
            else
                withdraw("fPaidColResult", item);
        }
        ASSERT_TRUE(suite::rights::Store().set_level(payment_test::kLogin, c.level));
        headless::Ui ui;
        open(ui);
        EXPECT_EQ(ui.control("?GLO:DATE").disabled, c.taken);
        EXPECT_EQ(ui.control("?AmountGroup").disabled, c.taken);
        // A disabled date field must still carry the default date, since the payment uses it
        // either way.
        EXPECT_EQ(Glo::DATE(), day(3, 10));
        ui.press("?Cancel");
    }
}

TEST_P(PaymentWindow, OnlyLessReceivedThanAllocatedIsHeldToTheWriteOffLimit) {
    config("ARFix_UseAmt", "1");
    config("ARFix_LimitAmt", "0.5");
    struct Case {
        const char* amount;
        // The limit of 0.5 applies to a shortfall only. 99.00 is 1.00 short and refused, 99.60 is
        // 0.40 short and accepted, and 101.00 is accepted although it differs by 1.00 as well.
        bool refused;
    } cases[] = {{"99.00", true}, {"99.60", false}, {"101.00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        headless::Ui ui;
        open(ui);
        ui.choose("?CashType", "Cash receipt");
        ui.type("?Amount", c.amount);
        // The limit is checked as soon as the amount is entered; OK is not pressed in this test.
        EXPECT_EQ(ui.has_message(), c.refused);
        if (c.refused) {
            EXPECT_EQ(ui.message().text, "Rounding Amount exceeds limit amount of write off AR rounding");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.focused(), "?Amount");
        }
        // The rounding group is open in all three cases, the refused one included, because the
        // typed amount differs from the allocated total each time.
        EXPECT_FALSE(ui.control("?RoundingGroup").disabled);
        ui.press("?Cancel");
    }
    EXPECT_EQ(receipts(), 0);
}

TEST_P(PaymentWindow, ARefusedPaymentKeepsTheWindowOpenAndWritesNothing) {
    // The window opens on an unconfirmed run just as well; the refusal comes from the database
    // procedure once OK is pressed.
    sql("UPDATE DBA.ARCollection SET Confirm = 0");
    headless::Ui ui;
    open(ui);
    ui.choose("?CashType", "Cash receipt");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    // Only the prefix naming the procedure is fixed here, so the rest of the message may change
    // without breaking this test.
    EXPECT_THAT(ui.message().text, ::testing::StartsWith("AR_PaidCollRun = "));
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.caption(), "Create Payment");
    // With the cause removed, the same window has to succeed on the next OK, which shows that the
    // refusal kept the chosen type and left no half-finished payment behind.
    sql("UPDATE DBA.ARCollection SET Confirm = 1");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "1 Cash Receive has been created!");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(receipts(), 1);
}

TEST_P(PaymentWindow, AChequeNeedsAnUnusedNumberAndAnEffectiveDateWithinTheTolerance) {
    sql("INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, DocType, Numbering, COAID, XRType, System_, "
        "EntityID, LastNo) VALUES ('RC', 'S1', 'Received cheque', '5', '0', 202, 'C', 0, 'A', 0)");
    sql("INSERT INTO DBA.CATRTYPEUSERS (TrType, LoginID) VALUES ('RC', ?)", {payment_test::kLogin});
    sql("INSERT INTO DBA.CABANKS (BankID, Description) VALUES ('BNK', 'First bank')");
    sql("INSERT INTO DBA.CACashAccounts (COAID, CB_, BankDescription) VALUES (202, 2, 'Deposit bank')");
    // Occupies a cheque number containing a quote. The number is bound as a parameter here, and
    // the window's own lookup must find it without the quote breaking its statement.
    sql("INSERT INTO DBA.CACHECKS (ChkNo, BankID, CustID, COAID, Effective, CurrencyID, Amount) VALUES (?, "
        "'BNK', 'C001', 202, '2024-03-20', 'USD', 1)",
        {"O'K"});
    invoice("I3", 3, "30.00", day(3, 1));
    paid("I3", "30.00", 3);
    // Switches the effective date check on with a limit of 5 for the OK steps further down.
    config("CA:ConsiderEffectiveDate", "1");
    config("CA:ConsiderEffectiveDateLimit", "5");
    const std::string effective = rt::format_picture(rt::Value::from_date(day(3, 10)), "@d6-");
    const std::string within = rt::format_picture(rt::Value::from_date(day(3, 6)), "@d6-");

    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.control("?Kind").choices, (std::vector<std::string>{"Cash", "Bank", "AR Checks"}));
    ui.choose("?Kind", "AR Checks");
    EXPECT_FALSE(ui.control("?CheckGroup").hidden);
    // For a cheque the received amount is not typed directly. It is derived from the cheque
    // amount, as the check after that field shows.
    EXPECT_TRUE(ui.control("?AmountGroup").disabled);
    EXPECT_EQ(value(ui, "?EffectiveDate"), effective);
    ui.choose("?CheckType", "Received cheque");
    // A cheque covers one customer, so the customer is entered before the total is read; the cash
    // and bank lines do not count towards its 30.00.
    ui.type("?CustID", "C001");
    EXPECT_EQ(value(ui, "?TotalAllocated"), "30.00");
    ui.type("?ChkNo", "O'K");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Check No is not unique.");
    ui.answer(rt::Button::Ok);
    // A number already in use is removed from the field on entry, so it cannot be carried on to
    // OK.
    EXPECT_EQ(value(ui, "?ChkNo"), "");
    ui.type("?ChkNo", "N'1");
    ui.type("?BankID", "BNK");
    EXPECT_EQ(value(ui, "?BankDescription"), "First bank");
    ui.choose("?DepositAccount", "Deposit bank");
    ui.type("?CheckAmount", "30.00");
    // The cheque is in the receipt's currency, so its amount arrives unchanged.
    EXPECT_EQ(value(ui, "?Amount"), "30.00");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Tolerance of receive check effective date exceeded");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?EffectiveDate");
    // The refused date is emptied as well as focused, so OK cannot be repeated until another date
    // is typed.
    EXPECT_EQ(value(ui, "?EffectiveDate"), "");
    ui.type("?EffectiveDate", within);
    // Someone else takes the number meanwhile: OK looks again.
    sql("INSERT INTO DBA.CACHECKS (ChkNo, BankID, CustID, COAID, Effective, CurrencyID, Amount) VALUES (?, "
        "'BNK', 'C002', 202, '2024-03-20', 'USD', 1)",
        {"N'1"});
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Check No is not unique.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?ChkNo");
    // The other fields are left as they were: after this refusal a new number is enough to finish.
    ui.type("?ChkNo", "N'2");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "1 Receive Check has been created!");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("CACHECKS", "ChkNo = ?", {"N'2"}), 1);
    EXPECT_EQ(receipts(), 1);
}

// Cash for three customers, one with a quote in its id: a receipt each, an
// allocation, a payment number and a history row per line; the run then
// refuses to be unconfirmed.
TEST_P(PaymentWindow, CashForThreeCustomersMakesThreeReceiptsAndTheRunStaysConfirmed) {
    // Puts a quote into a customer id, so each statement that handles customers one by one has to
    // cope with it.
    customer("O'K", "Quote & Co");
    invoice("I3", 3, "30.00", day(3, 1), "A", "O'K");
    invoice("I4", 4, "20.00", day(3, 1), "A", "C002");
    paid("I3", "30.00", 1);
    paid("I4", "20.00", 1);
    headless::Ui ui;
    open(ui);
    ui.choose("?CashType", "Cash receipt");
    // 100 + 30 + 20 from the three cash lines; the 40 of I2 is a bank line and stays out, which is
    // also why the counts below are 3 and not 4.
    EXPECT_EQ(value(ui, "?TotalAllocated"), "150.00");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "3 Cash Receive has been created!");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(receipts(), 3);
    EXPECT_EQ(count("CATRHDR", "CustID = 'O''K'"), 1);
    EXPECT_EQ(count("RPPMTALLOCATION"), 3);
    EXPECT_EQ(count("ARCollectionDtl", "COALESCE(PaymentNo, '') <> ''"), 3);
    EXPECT_EQ(count("ARCollectionDtlHistory", "Status = 0"), 3);
    // Ties each line to its own customer's receipt, which the counts alone would not show if the
    // numbers were mixed up.
    EXPECT_EQ(text("SELECT PaymentNo FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I3'"),
              text("SELECT TRNo FROM DBA.CATRHDR WHERE CustID = 'O''K'"));
    // Both the returned outcome and the stored flag are checked, so a refusal that had already
    // cleared the flag would be noticed.
    EXPECT_EQ(debko::runs::unconfirm_run("S1", 1), debko::runs::Outcome::PaymentMade);
    EXPECT_EQ(count("ARCollection", "Confirm = 1"), 1);
}

// A cheque in a currency without a rate in the period converts to nothing:
// the amount is cleared and the rate period is to be chosen again.
TEST_P(PaymentWindow, AChequeAmountThatConvertsToNothingIsClearedWithItsReason) {
    sql("INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, DocType, Numbering, COAID, XRType, System_, "
        "EntityID, LastNo) VALUES ('RC', 'S1', 'Received cheque', '5', '0', 202, 'C', 0, 'A', 0)");
    sql("INSERT INTO DBA.CATRTYPEUSERS (TrType, LoginID) VALUES ('RC', ?)", {payment_test::kLogin});
    // Inserts only the currencies that are not there yet, so the test does not depend on which
    // ones the base fixture brings and does not insert one twice.
    for (const char* ccy : {"USD", "GBP"})
        if (count("QZCURRENCY", std::string("CurrencyID = '") + ccy + "'") == 0)
            sql("INSERT INTO DBA.QZCURRENCY (CurrencyID) VALUES (?)", {ccy});
    invoice("I3", 3, "30.00", day(3, 1));
    paid("I3", "30.00", 3);
    headless::Ui ui;
    open(ui);
    ui.choose("?Kind", "AR Checks");
    ui.choose("?CheckType", "Received cheque");
    ui.choose("?CheckCurrency", "GBP");
    // The period has a rate between USD and EUR but none for GBP, so the conversion has nothing to
    // work with.
    ui.type("?CheckAmount", "30.00");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Currency Rate for Exchange Rate Period = 1 had not been set");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?XRPeriod");
    // Both amounts must go back to zero. A cheque amount left standing beside an empty received
    // amount would suggest a conversion that never took place.
    EXPECT_EQ(value(ui, "?CheckAmount"), "0.00");
    EXPECT_EQ(value(ui, "?Amount"), "0.00");
    ui.press("?Cancel");
    EXPECT_EQ(receipts(), 0);
}

TEST_P(PaymentWindow, TheChequesBankFromTheCustomersAccountsMustBeOpenAndKnown) {
    sql("INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, DocType, Numbering, COAID, XRType, System_, "
        "EntityID, LastNo) VALUES ('RC', 'S1', 'Received cheque', '5', '0', 202, 'C', 0, 'A', 0)");
    sql("INSERT INTO DBA.CATRTYPEUSERS (TrType, LoginID) VALUES ('RC', ?)", {payment_test::kLogin});
    sql("INSERT INTO DBA.CABANKS (BankID, Description) VALUES ('BNK', 'First bank')");
    // Account 1 is open with a known bank, account 2 is blocked, and account 3 names a bank that
    // has no row in CABANKS.
    for (auto [no, bank, account, blocked] :
         {std::tuple{1, "BNK", "111", 0}, std::tuple{2, "BNK", "222", 1}, std::tuple{3, "ZZZ", "333", 0}})
        sql("INSERT INTO DBA.ARCustomerBank (CustID, No, CurrencyID, BankName, AccountNo, AccountHolder, "
            "Blocked) VALUES ('C001', ?, 'USD', ?, ?, 'Holder', ?)",
            {no, bank, account, blocked});
    invoice("I3", 3, "30.00", day(3, 1));
    paid("I3", "30.00", 3);
    // Replaces the free bank fields with the pick from the customer's own accounts, as the two
    // group checks inside the loop confirm.
    config("AR_UseCustBankInReceiveCheck", "1");
    struct Case {
        int row;
        const char* message;
        const char* bank;
        const char* account;
    } cases[] = {{1, "", "BNK", "111"},
                 {2, "This account number already blocked, please choose another account", "", ""},
                 {3, "This BankID is not available in Bank master, please choose another BankID", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        headless::Ui ui;
        open(ui);
        ui.choose("?Kind", "AR Checks");
        EXPECT_TRUE(ui.control("?BankGroup").hidden);
        EXPECT_FALSE(ui.control("?CustBankGroup").hidden);
        // The customer comes first, because the account list opened next is that customer's.
        ui.type("?CustID", "C001");
        ui.press("?LookupCustBank");
        ASSERT_EQ(ui.caption(), "Customer Bank Accounts");
        // Picks by position, so the cases rely on the list showing the accounts in the order of
        // their numbers.
        ui.pick_row("?LIST", c.row);
        ui.press("?SELECT");
        // An empty expected text stands for no message at all.
        EXPECT_EQ(ui.has_message(), *c.message != 0);
        if (*c.message) {
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.focused(), "?LookupCustBank");
        }
        // A refused account must leave neither its bank nor its number behind.
        EXPECT_EQ(value(ui, "?CustBankID"), c.bank);
        EXPECT_EQ(value(ui, "?AccountNo"), c.account);
        ui.press("?Cancel");
    }
}

TEST_P(PaymentWindow, WithoutTheSecondCurrencysRateOkStaysDisabledWhateverTheDate) {
    // The rate period itself stays, so the type still finds period 1 and the failure is about the
    // missing rate alone.
    sql("DELETE FROM DBA.QZXRATE");
    config("AR_ColRunDays", "5");
    headless::Ui ui;
    open(ui);
    ui.choose("?CashType", "Cash receipt");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "2nd currency rate for period 1 unavailable.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.control("?OK").disabled);
    // Changing the date repeats the rate check under a differently worded message. The 12th lies
    // within the 5 days, so the date is kept while OK stays disabled.
    ui.type("?GLO:DATE", rt::format_picture(rt::Value::from_date(day(3, 12)), "@d6-"));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "2nd currency rate for exchange rate period 1 unavailable.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.control("?OK").disabled);
    EXPECT_EQ(Glo::DATE(), day(3, 12));
    ui.press("?Cancel");
}

// Stands after the last test of this fixture; the derived fixture above has its own instantiation.
DEBKO_INSTANTIATE_ENGINES(PaymentWindow);

}  // namespace

namespace {

// Other modules open the payment step and the run's customer picker by their
// decorated names.
TEST(CollectionExports, ThePaymentStepAndTheRunsCustomerPickerAreExported) {
    // An exported procedure without parameters is reached through call, while one whose decorated
    // name lists parameter types is reached through invoke, so the two lookups check different
    // members.
    const suite::ExportedProcedure* step = suite::find_export("FPAIDCOLRESULT@F");
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(static_cast<bool>(step->call));
    const suite::ExportedProcedure* picker = suite::find_export("SELECTARCUSTOMERFORARCOLLCHECK@Fsbl");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(static_cast<bool>(picker->invoke));
}

// Every procedure of the collections, the tax processes and the customer's
// side lists that other modules open is found by its decorated name, with
// its parameters.
TEST(CollectionExports, TheCalledProceduresAreFoundByTheirDecoratedNames) {
    for (const char* name : {"TCOLLECTOR@F",
                             "FCOLLECTOR@F",
                             "SELECTCOLLECTOR@F",
                             "FRESETCOLLECTION@F",
                             "TCOLLECTION@F",
                             "FCOLLECTION@F",
                             "FARSALESREPCALL@F",
                             "COLLECTHISTORY@F",
                             "FARCOLLECTIONADD@Fsbl",
                             "SELECTINVOICECOLLECTION@F",
                             "SELECT_CAL_AR@F",
                             "TSALESTOTAX2@F",
                             "TRPTAX2PROCESS@Flsssss",
                             "FARTAXTOPROCESS@F",
                             "TARTAXADJ@Fl",
                             "TARTAXADJREPROCESS@Fl",
                             "CREATE_ARTAXADJ@Fll",
                             "CREATE_ARTAXADJREPROCESS@Fll",
                             "FTARTAXADJREPROCESS@Flbdbdsbsbsbsb",
                             "SELECTINVOICETOREPROCESS@Flbdbdsbsbsbsb",
                             "TARTOP@F",
                             "TCOLLATERAL@F"}) {
        SCOPED_TRACE(name);
        const suite::ExportedProcedure* p = suite::find_export(name);
        // Stops at the first name that is not found, because the next check would go through a
        // null pointer; the trace says which name it was.
        ASSERT_NE(p, nullptr);
        // The list mixes procedures with and without parameters, so either way of calling is
        // enough.
        EXPECT_TRUE(p->call || p->invoke);
    }
}

}  // namespace
