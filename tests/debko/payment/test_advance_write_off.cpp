// The advance rounding write-off and its settings, the customer advance list
// and the order and item pickers for advances, on each engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "debko/payment/payment_fixture.h"
#include "runtime/date.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using payment_test::column;
using payment_test::dec;
using payment_test::trimmed;

// Fixture whose items, periods and invoice types each come in a usable and an unusable variant, so
// that the tests can see both what the write-off accepts and what it refuses.
class AdvanceWriteOff : public payment_test::PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // The group's X sorts the items: DP hangs on a group with 2 and is offered as an advance
        // item, WOI on one with 6 and is accepted for write-off, and SVC on one with 1 and is
        // refused there.
        sql("INSERT INTO DBA.INGLGROUP (ID, X) VALUES ('ADV', 2), ('WO', 6), ('OTH', 1)");
        sql("INSERT INTO DBA.INITEM (ItemID, Description, GL_GroupID, ItemType, Blocked) VALUES "
            "('DP', 'Down payment', 'ADV', 3, 0), ('WOI', 'Write-off', 'WO', 3, 0), ('SVC', 'Service', "
            "'OTH', 3, 0)");
        // Period 1 has closing rate 7. The 0 of period 2 stands for no closing rate, which the
        // refusal test relies on.
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, EndDate, ARStatus, GLClosed, ClosingRateID) "
            "VALUES "
            "(1, 'March', '2024-03-31', 0, 0, 7), (2, 'April', '2024-04-30', 0, 0, 0)");
        sql("INSERT INTO DBA.RPTRTYPE (TrType, Description, TransCode, EntityID, Numbering, System_, CL) "
            "VALUES "
            "('WO', 'Write-off invoice', 3, 'A', '2', 0, 4), ('WB', 'Other entity', 3, 'B', '2', 0, 4)");
        Glo::CurrentPeriod() = 1;
        customer("C001", "One");
    }
    // An approved advance of one advance-item line; what it has paid is taken
    // by the deduction line of DED1 (sys 999), which grows by it.
    static void advance(int sys, const char* trno, const char* taxable, const char* allocated,
                        int period = 1) {
        // Header and line carry the same amount, since tax is 0. Every advance belongs to order
        // SO1 until a test changes its line.
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
            "PeriodID, "
            "XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_) VALUES ('S1', ?, ?, 3, 'C001', 'USD', "
            "'A', ?, "
            "1, '2024-03-01', ?, 0, ?, 1, 0)",
            {sys, trno, period, dec(taxable), dec(taxable)});
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, ItemID, Taxable, NetAmt, OrderNo) VALUES "
            "('S1', ?, 1, "
            "'DP', ?, ?, 'SO1')",
            {sys, dec(taxable), dec(taxable)});
        // Without an allocation the deduction document is not created, so a test with only open
        // advances sees no DED1 in its lists.
        if (rt::Decimal::parse(allocated).value().is_zero()) return;
        // DED1 is created by the first allocation with a zero line and reused afterwards.
        // Allocations of 1000 and 500 bring its line to -1500. It stays unapproved, which keeps it
        // out of counts of approved invoices.
        if (count("RPTRANSHDR", "SiteID = 'S1' AND Sys = 999") == 0) {
            sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
                "PeriodID, XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_) VALUES ('S1', 999, "
                "'DED1', 3, 'C001', 'USD', 'A', 1, 1, '2024-03-01', 0, 0, 0, 0, 0)");
            sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, ItemID, Taxable, TaxAmt, NetAmt, OrderNo) "
                "VALUES ('S1', 999, 1, 'DP', 0, 0, 0, '')");
        }
        // The header's totals follow its line.
        sql("UPDATE DBA.RPTRANSDTL SET Taxable = Taxable - ?, NetAmt = NetAmt - ? WHERE SiteID = 'S1' AND "
            "Sys = 999",
            {dec(allocated), dec(allocated)});
        sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, FromMovt) "
            "VALUES "
            "('S1', 999, 1, ?, 1, ?, 1)",
            {trno, dec(allocated)});
    }
    // The type key ends in the entity, here A, whereas the item key carries none. The limits are
    // left unset, so the run works with its defaults.
    static void settings() {
        config("ARFixAdv_TrType_A", "WO");
        config("ARFixAdv_Item_", "WOI");
    }
    static void run(headless::Ui& ui) {
        start(ui, [] { debko::AR_WriteOffAdv(); });
    }
};

// Two refusals are checked in turn, the settings first and the closing rate second. The inner
// block ends the first UI before the second one starts.
TEST_P(AdvanceWriteOff, TheRunRefusesIncompleteSettingsAndAPeriodWithoutClosingRate) {
    {
        headless::Ui ui;
        run(ui);
        EXPECT_EQ(
            ui.message().text,
            "Cannot process write-off AR advance rounding.|Complete required write-off info first in Setup: "
            "Set Write-Off: Write Off AR Advance Rounding.");
        EXPECT_EQ(ui.message().title, "Warning: Write-Off AR Advance Rounding");
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
    }
    // With the settings now complete the first refusal can no longer occur, so the message that
    // follows must come from period 2, whose closing rate is 0.
    settings();
    Glo::CurrentPeriod() = 2;
    headless::Ui ui;
    run(ui);
    EXPECT_EQ(ui.message().text,
              "Closing rate for period 2 is not available. |This is needed to perform calculations for this "
              "process.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
}

TEST_P(AdvanceWriteOff, RemaindersWithinTheLimitsBecomeApprovedInvoicesThatConsumeThem) {
    settings();
    advance(1, "ADV1", "1000.30", "1000");  // 0.30 open
    advance(2, "ADV2", "500.10", "500");    // 0.10
    advance(3, "ADV3", "200.05", "200");    // 0.05
    advance(4, "ADV4", "100", "50");        // 50 open: 50 % of its amount
    advance(5, "ADV5", "100", "100");       // nothing open
    headless::Ui ui;
    run(ui);
    // The rate shown is the one of period 1, the current period set by the fixture.
    EXPECT_EQ(trimmed(ui.control("?LOC:ClosingRateID").value), "7");
    ui.press("?OKBUTTON");
    // Only ADV1 to ADV3 count: ADV4's remainder of 50 is beyond the limits, and ADV5 has no
    // remainder to write off.
    EXPECT_EQ(ui.message().text, "3 transaction(s) AR Sales Invoices created successfully.");
    EXPECT_EQ(ui.message().title, "Write-off AR Advance Rounding");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("VARADVANCE", "TRNo IN ('ADV1', 'ADV2', 'ADV3') AND Discrepancy = 0"), 3);
    EXPECT_EQ(count("VARADVANCE", "TRNo = 'ADV4' AND Discrepancy = 50"), 1);
    // The invoices are dated at the end of period 1, not on the advances' date of 1 March, and are
    // negative because they take back an open amount.
    EXPECT_EQ(count("RPTRANSHDR",
                    "TrType = 'WO' AND TransCode = 3 AND Approved = 1 AND TrDate = '2024-03-31' "
                    "AND CustID = 'C001' AND NetAmt < 0"),
              3);
    // ADV1 leaves 1000.30 - 1000 = 0.30 open, so its invoice line is -0.30. The matching
    // allocation is 0.30, which is why line and allocation add up to 0 in the check below.
    EXPECT_EQ(count("RPTRANSDTL", "ItemID = 'WOI' AND Taxable = ?", {dec("-0.30")}), 1);
    // Each invoice's line consumes its advance's remainder.
    EXPECT_EQ(count("RPADVALLOCATION a",
                    "a.Sys <> 999 AND a.FromMovt = 1 AND EXISTS (SELECT 1 FROM DBA.RPTRANSDTL d "
                    "WHERE d.SiteID = a.SiteID AND d.Sys = a.Sys AND d.LineNo = a.LineNo AND "
                    "d.Taxable + a.Amount = 0)"),
              3);
}

TEST_P(AdvanceWriteOff, TheInvoicesTakeTheTypesNextFreeNumbersAndTheCounterMovesPastThem) {
    settings();
    advance(1, "ADV1", "1000.30", "1000");
    advance(2, "ADV2", "500.10", "500");
    advance(3, "ADV3", "200.05", "200");
    sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('WO', '', 5)");
    // Occupies a number inside the range about to be used. Counting from 5, the run takes WO0005,
    // skips WO0006 and goes on with WO0007 and WO0008, which leaves the counter at 9.
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, EntityID, PeriodID, Approved, "
        "Void_) VALUES ('S1', 500, 'WO0006', 3, 'WO', 'A', 1, 1, 0)");
    headless::Ui ui;
    run(ui);
    ui.press("?OKBUTTON");
    EXPECT_EQ(ui.message().text, "3 transaction(s) AR Sales Invoices created successfully.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPTRANSHDR", "TrNo IN ('WO0005', 'WO0007', 'WO0008') AND CustID = 'C001'"), 3);
    EXPECT_EQ(text("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = 'WO'"), "9");
}

TEST_P(AdvanceWriteOff, ClearingBothLimitsInTheRunWritesNothing) {
    settings();
    advance(1, "ADV1", "1000.30", "1000");
    headless::Ui ui;
    run(ui);
    // Both limits start switched on, so one press on each clears it. With neither limit in force
    // no remainder qualifies, not even 0.30. Had the run saved the cleared box, the last check
    // would read "0" instead of its fallback "1".
    ui.press("?USEAMOUNT");
    ui.press("?USEPCT");
    ui.press("?OKBUTTON");
    EXPECT_EQ(ui.message().text, "0 transaction(s) AR Sales Invoices created successfully.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPTRANSHDR", "TrType = 'WO'"), 0);
    // The run never stores what it was given.
    EXPECT_EQ(suite::GETCONFIG("ARFixAdv_UseAmt", "G", "G", "1"), "1");
}

// Walks through one setup window: first the refusal without a limit, then an item of the wrong
// group, and at last a valid entry whose stored keys are read back.
TEST_P(AdvanceWriteOff, TheSetupNeedsALimitKeepsOnlyWriteOffItemsAndStoresTheTypePerEntity) {
    headless::Ui ui;
    start(ui, [] { debko::AR_WriteOffAdvDef(); });
    ui.press("?USEAMOUNT");
    ui.press("?USEPCT");
    ui.press("?OKBUTTON");
    EXPECT_EQ(ui.message().text, "You must choose one or both amount limit and percentage limit to process.");
    EXPECT_EQ(ui.message().title, "Warning");
    ui.answer(rt::Button::Ok);
    // Switches only the percentage limit back on; the amount limit stays off and is expected as
    // "0" in the stored settings.
    ui.press("?USEPCT");
    // SVC exists but belongs to the group with X = 1, so the field is emptied instead of keeping
    // the code.
    ui.type("?ITEMID", "SVC");
    EXPECT_EQ(trimmed(ui.control("?ITEMID").value), "");
    ui.type("?ITEMID", "WOI");
    EXPECT_EQ(trimmed(ui.control("?ITEMDESC").value), "Write-off");
    ui.choose("?TYPEDESC", "Write-off invoice");
    ui.press("?OKBUTTON");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(suite::GETCONFIG("ARFixAdv_TrType_A", "G", "G", ""), "WO");
    // The fallback "none" comes back because nothing is stored under the bare key; the type is
    // found only under the key that ends in the entity.
    EXPECT_EQ(suite::GETCONFIG("ARFixAdv_TrType", "G", "G", "none"), "none");
    EXPECT_EQ(suite::GETCONFIG("ARFixAdv_Item_", "G", "G", ""), "WOI");
    EXPECT_EQ(suite::GETCONFIG("ARFixAdv_UseAmt", "G", "G", ""), "0");
    // Another entity does not find this entity's type.
    EXPECT_EQ(payment_test::trimmed(debko::payment::load_advance_write_off("B").type.str()), "");
}

TEST_P(AdvanceWriteOff, TheAdvanceListStartsOnTheCurrentPeriodOfItsCustomer) {
    // Removes the fixture's C001 so that the quoted customer is the only one. The advances are
    // still written for C001 and are moved over by the UPDATE below.
    sql("DELETE FROM DBA.ARCUSTOMER");
    customer("O'K", "Quoted");
    advance(1, "ADV1", "0", "0");
    advance(2, "ADV2", "100", "0", 2);
    sql("UPDATE DBA.RPTRANSHDR SET CustID = 'O''K'");
    headless::Ui ui;
    start(ui, [] {
        // The list takes its customer from the current ARCUSTOMER record. The fetch has to run
        // inside the lambda, because the buffers belong to the session thread.
        ARC7.CustID = "O'K";
        ARCUSTOMER.fetch("KEY1");
        debko::TARAdvance();
    });
    EXPECT_EQ(column(ui, "?LIST", 0), (std::vector<std::string>{"ADV1"}));
    // ADV1 has an amount of 0 and still counts as an advance line, so "Paid With" is enabled and
    // "DP to Pay" is not.
    EXPECT_FALSE(ui.control("?PaidWith").disabled);
    EXPECT_TRUE(ui.control("?DPtoPay").disabled);
    // Choosing April moves the list to period 2, where only ADV2 lies; ADV1 was written in period
    // 1.
    ui.choose("?Glo:AdvancePeriodID", "April");
    EXPECT_EQ(column(ui, "?LIST", 0), (std::vector<std::string>{"ADV2"}));
    ui.press("?EXIT");
}

// "Paid With" on an advance line lists what consumed it, to four places whatever
// the price picture; "DP to Pay" on the deduction line lists the advances it took.
TEST_P(AdvanceWriteOff, PaidWithAndDPToPayOpenFromTheirLines) {
    // The amount has four decimals on purpose: the fixture sets the price picture to 2, and
    // rounding to it would show 200.57.
    advance(1, "ADV1", "500", "200.5678");
    headless::Ui ui;
    start(ui, [] {
        ARC7.CustID = "C001";
        ARCUSTOMER.fetch("KEY1");
        debko::TARAdvance();
    });
    const auto numbers = column(ui, "?LIST", 0);
    ASSERT_EQ(numbers.size(), 2u);
    // Turns a document number into the list's row, which counts from 1. An unknown number would
    // give 3 here, one past the two rows.
    auto row_of = [&](const char* no) {
        return static_cast<int>(std::find(numbers.begin(), numbers.end(), no) - numbers.begin()) + 1;
    };
    ui.pick_row("?LIST", row_of("ADV1"));
    EXPECT_FALSE(ui.control("?PaidWith").disabled);
    EXPECT_TRUE(ui.control("?DPtoPay").disabled);
    ui.press("?PaidWith");
    ASSERT_EQ(ui.caption(), "Paid with...");
    EXPECT_EQ(trimmed(ui.control("?vARAdv:NetAmt").value), "500.0000");
    EXPECT_EQ(column(ui, "?LIST", 0), (std::vector<std::string>{"DED1"}));
    // Stops the test on an empty column, since front() on an empty vector is undefined.
    ASSERT_EQ(column(ui, "?LIST", 2).size(), 1u);
    EXPECT_EQ(trimmed(column(ui, "?LIST", 2).front()), "200.5678");
    ui.press("?EXIT");
    ASSERT_EQ(ui.caption(), "Advance");
    // On the deduction line the two buttons swap roles: it consumed advances and was not itself
    // consumed.
    ui.pick_row("?LIST", row_of("DED1"));
    EXPECT_TRUE(ui.control("?PaidWith").disabled);
    EXPECT_FALSE(ui.control("?DPtoPay").disabled);
    ui.press("?DPtoPay");
    EXPECT_EQ(ui.caption(), "DP to pay...");
    ui.press("?EXIT");
    ASSERT_EQ(ui.caption(), "Advance");
    ui.press("?EXIT");
}

DEBKO_INSTANTIATE_ENGINES(AdvanceWriteOff);

// Takes over the fixture's rows and helpers under a separate suite name. GoogleTest does not
// inherit the base's tests, so this class needs its own instantiation below.
class AdvancePickers : public AdvanceWriteOff {};

TEST_P(AdvancePickers, TheOrderPickerOffersOrdersThatFitTheInvoice) {
    // Each case starts from the same fitting order and changes at most one field, so a wrong
    // result points to that field.
    struct Case {
        const char* name;
        const char* change;
        bool offered;
    } cases[] = {
        {"fits", "", true},
        {"kind 54", "UPDATE DBA.PSTRANSHDR SET TransCode = 54", true},
        {"kind 51", "UPDATE DBA.PSTRANSHDR SET TransCode = 51", false},
        {"on the invoice date", "UPDATE DBA.PSTRANSHDR SET TrDate = '2024-03-01'", true},
        {"a day later", "UPDATE DBA.PSTRANSHDR SET TrDate = '2024-03-02'", false},
        {"another entity", "UPDATE DBA.PSTRANSHDR SET EntityID = 'B'", false},
        {"another bill-to", "UPDATE DBA.PSTRANSHDR SET CustBillTo = 'C002'", false},
        {"another currency", "UPDATE DBA.PSTRANSHDR SET CurrencyID = 'EUR'", false},
        {"a project the invoice lacks", "UPDATE DBA.PSTRANSHDR SET ProjectID = 'P1'", false},
        {"no project at all", "UPDATE DBA.PSTRANSHDR SET ProjectID = NULL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins with a single fresh order; otherwise the change made by the previous
        // case would carry over.
        sql("DELETE FROM DBA.PSTRANSHDR");
        sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, EntityID, CustID, CustBillTo, "
            "CurrencyID, ProjectID) VALUES ('S1', 1, 'SO1', '2024-02-01', 52, 'A', 'C001', 'C001', 'USD', "
            "'')");
        // An empty change means the base order is tested as it is, so there is no statement to
        // execute.
        if (c.change[0]) sql(c.change);
        headless::Ui ui;
        start(ui, [] {
            // The RPT buffer plays the invoice being edited. Its date of 1 March is inclusive: an
            // order of that day is offered, one of 2 March is not. The blank project matches an
            // order with an empty project but not one with NULL.
            RPT.EntityID = "A";
            RPT.TrDate = rt::make_date(2024, 3, 1);
            RPT.CustID = "C001";
            RPT.CurrencyID = "USD";
            RPT.ProjectID = "";
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::SelectOrderToAdvance();
        });
        EXPECT_EQ(column(ui, "?LIST", 1),
                  c.offered ? std::vector<std::string>{"SO1"} : std::vector<std::string>{});
        ui.press("?EXIT");
    }
}

TEST_P(AdvancePickers, TheAdvanceOrderPickerSkipsLinesWithoutOpenBalanceOrOrder) {
    advance(1, "ADV1", "100", "0");    // open
    advance(2, "ADV2", "100", "100");  // nothing open
    // Leaves 100 - 150 = -50 open, so a test for a balance other than zero would still let this
    // advance through.
    advance(3, "ADV3", "100", "150");  // over-allocated
    advance(4, "ADV4", "100", "0");
    // Blank and NULL order numbers get an advance each, since SQL compares them differently.
    // DED1's own line also has a blank order number.
    sql("UPDATE DBA.RPTRANSDTL SET OrderNo = '' WHERE Sys = 4");
    advance(5, "ADV5", "100", "0");
    sql("UPDATE DBA.RPTRANSDTL SET OrderNo = NULL WHERE Sys = 5");
    headless::Ui ui;
    start(ui, [] {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::SelectOrderToAdvance_P("C001", rt::make_date(2024, 3, 1), "A", "USD");
    });
    // Three advances still carry SO1, but only ADV1 has an open balance, so a single row is
    // expected.
    EXPECT_EQ(column(ui, "?LIST", 1), (std::vector<std::string>{"SO1"}));
    ui.double_click("?LIST", 1);
    EXPECT_EQ(trimmed(VARADV.TRNo.str()), "");  // the pick is the session thread's, not this one's
}

TEST_P(AdvancePickers, TheAdvanceItemPickerFollowsTheItemUserLimit) {
    sql("INSERT INTO DBA.INITEM (ItemID, Description, GL_GroupID, ItemType, Blocked) VALUES "
        "('DPB', 'Down payment B', 'ADVB', 3, 0)");
    sql("INSERT INTO DBA.INGLGROUP (ID, X) VALUES ('ADVB', 2)");
    // Group ADV is assigned to entity A, the current one, and ADVB to Z. With the limit on, DPB
    // must therefore disappear from the list.
    sql("INSERT INTO DBA.INGLGROUPDTL (ID, EntityID) VALUES ('ADV', 'A'), ('ADVB', 'Z')");
    // Setting 0 offers the items of both groups, 1 only those of the current entity. The third
    // text contains quotes and must be compared as a plain value; it equals neither setting, so
    // nothing is offered.
    struct Case {
        const char* setting;
        std::vector<std::string> items;
    } cases[] = {
        {"0", {"DP", "DPB"}},
        {"1", {"DP"}},
        {"x' OR '1' = '1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        config("RVQ_Item_UserLimited", c.setting);
        headless::Ui ui;
        start(ui, [] {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::SelectAdvanceItem();
        });
        EXPECT_EQ(ui.caption(), "Select Item Advance");
        EXPECT_EQ(column(ui, "?LIST", 0), c.items);
        ui.press("?EXIT");
    }
}

DEBKO_INSTANTIATE_ENGINES(AdvancePickers);

}  // namespace
