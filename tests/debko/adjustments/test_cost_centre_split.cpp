// The cost-centre split of an adjustment: when a row may be added, the
// closing check that every number of the account adds up to Taxable, and
// the line form's limit from what the number's other rows leave.
#include <gtest/gtest.h>

#include <string>

#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

// Each test opens the split window on one document whose account, 7, requires cost-centre number
// 1. Rows are planted by SQL beforehand, the window is driven through its controls, and the
// outcome is read from the screen and from the stored rows.
class CostCentreSplit : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        sql("INSERT INTO DBA.GLCOSTCENTERNAMES (No_, Description) VALUES (1, 'Department'), (2, 'Region')");
        sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (1, 'D10', 'Sales', 0), "
            "(1, 'D20', 'Service', 0), (2, 'R1', 'North', 0)");
        // Only number 1 is required by account 7. Number 2 and its ID R1 exist, but belong to no
        // account here, so a row of number 2 is extra to the split.
        sql("INSERT INTO DBA.GLCOACC (COAID, CC_No) VALUES (7, 1)");
        sys_ = add_invoice({.coaid = 7});
        // With Taxable at 100 a percentage and its amount are the same figure, which keeps the
        // expected values below readable: 40 % is 40.
        sql("UPDATE DBA.RPTRANSHDR SET Taxable = 100 WHERE Sys = ?", {sys_});
    }
    // Percentage and amount are stored as given, without one being derived from the other, so a
    // test can plant a row complete in one and short in the other. PCT_ 1 marks it as entered by
    // percentage.
    void row(const char* id, const char* pct, const char* amount) {
        sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, Amount2) "
            "VALUES "
            "('HQ', ?, 1, ?, 1, ?, ?, 0, 0)",
            {sys_, rt::Value(id), rt::Value::from_decimal(rt::Decimal::parse(pct).value()),
             rt::Value::from_decimal(rt::Decimal::parse(amount).value())});
    }
    // Posted is written to the database before the fetch so that the header buffer carries it. The
    // period's status is put straight into the QZP buffer after the fetch, with no stored period
    // changed. sys_ is copied to a local so the lambda does not hold on to the fixture.
    void open(headless::Ui& ui, rt::SHORT editable = 1, int posted = 0, int period_status = 0) {
        long sys = sys_;
        sql("UPDATE DBA.RPTRANSHDR SET Posted = ? WHERE Sys = ?", {posted, sys_});
        start(ui, [sys, editable, period_status] {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
            QZP.ARStatus = static_cast<rt::SHORT>(period_status);
            debko::RPTrCCDtl(editable);
        });
        ASSERT_EQ(ui.caption(), "Cost Center Allocation");
    }
    long sys_ = 0;
};

// Control values may be padded with spaces; a value of spaces alone becomes empty, since the first
// search then finds nothing.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

TEST_P(CostCentreSplit, InsertFollowsTheNumbersTotalAndTheDocumentsState) {
    struct Case {
        const char* total;
        int posted, period_status;
        bool insert;
    };
    // The first two cases mark the boundary in percent: 100 leaves nothing to add, 99.999 still
    // does. The last two have 50 open, so only the posted document or the closed period can be
    // what disables Insert.
    const Case cases[] = {
        {"100", 0, 0, false},
        {"99.999", 0, 0, true},
        {"50", 1, 0, false},
        {"50", 0, 1, false},
    };
    for (const Case& c : cases) {
        sql("DELETE FROM DBA.RPTRCCDTL");
        row("D10", c.total, "100");  // the amount complete, so the window closes
        headless::Ui ui;
        open(ui, 1, c.posted, c.period_status);
        EXPECT_EQ(!ui.control("?INSERT").disabled, c.insert) << c.total << " " << c.posted << c.period_status;
        EXPECT_EQ(ui.rows("?LIST2").size(), 1u);
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
    }
}

// Another document's rows, of the same site or under the same internal number
// of another site, are neither listed nor counted: a new split starts empty,
// Insert open, and closes once the user has completed it.
TEST_P(CostCentreSplit, TheWindowListsAndCountsOnlyItsOwnDocumentsRows) {
    // Two foreign documents are set up, each sharing one half of the key with the tested one: this
    // one has its site but another Sys, the NORTH one its Sys but another site.
    long other = add_invoice({.no = "CN00001", .coaid = 7});
    // The same number at another site is another document.
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode) VALUES ('NORTH', ?, 'DN-N1', 13)", {sys_});
    // Each foreign row is at 100 percent, so counting either one would disable Insert and show a
    // total other than zero.
    sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, Amount2) VALUES "
        "('HQ', ?, 1, 'D10', 1, 100, 150, 0, 0), ('NORTH', ?, 1, 'D20', 1, 100, 150, 0, 0)",
        {other, sys_});
    headless::Ui ui;
    open(ui);
    EXPECT_TRUE(ui.rows("?LIST2").empty());
    EXPECT_EQ(trim(ui.control("?LOC:TAMOUNT").value), "0.0000");
    ASSERT_FALSE(ui.control("?INSERT").disabled);
    // The empty split totals 0 against a Taxable of 100, so closing is refused and the window
    // stays open for the rest of the test.
    ui.press("?EXIT");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cost Center total must be same with taxable");
    ui.answer(rt::Button::Ok);
    row("D10", "100", "100");
    // The row was written by SQL behind the open window; the event posted from outside comes
    // before the list is expected to show it.
    ui.post_from_outside(1023);
    ASSERT_EQ(ui.rows("?LIST2").size(), 1u);
    ui.press("?EXIT");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
}

TEST_P(CostCentreSplit, ClosingRefusesASplitThatDoesNotAddUpExactly) {
    // The percentages add up to 100 but the amounts only to 99.9999, so it is the amount that
    // decides, and without any tolerance.
    row("D10", "60", "60");
    row("D20", "40", "39.9999");
    headless::Ui ui;
    open(ui);
    ui.press("?EXIT");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cost Center total must be same with taxable");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    // The row is corrected in the database while the window stays open, so the second attempt
    // passes only if the check reads the stored rows again.
    sql("UPDATE DBA.RPTRCCDTL SET Amount = 40 WHERE CC_ID = 'D20'");
    ui.press("?EXIT");
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());
}

// The same short split is refused while the document is open, so either state by itself must be
// enough to skip the comparison.
TEST_P(CostCentreSplit, APostedDocumentOrAClosedPeriodClosesWithoutTheCheck) {
    row("D10", "60", "60");  // 40 short
    struct Case {
        const char* name;
        int posted, period_status;
    };
    for (const Case& c : {Case{"posted", 1, 0}, Case{"closed period", 0, 1}}) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        open(ui, 1, c.posted, c.period_status);
        ui.press("?EXIT");
        EXPECT_FALSE(ui.has_message()) << "nothing can change it any more";
        EXPECT_TRUE(ui.finished());
    }
}

// Taxable is still 100 and no rows exist. The check goes by the numbers the account requires, and
// with none left there is nothing to compare.
TEST_P(CostCentreSplit, AnAccountWithoutNumbersClosesAtOnce) {
    sql("DELETE FROM DBA.GLCOACC");
    headless::Ui ui;
    open(ui);
    EXPECT_TRUE(ui.rows("?LIST").empty());
    ui.press("?EXIT");
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());
}

// D10 holds 60, which leaves 40 for number 1. Typing 40.001 would bring the total to 100.001 and
// is refused at the field; 40 is taken and gives an amount of 40 % of 100.
TEST_P(CostCentreSplit, TheLineFormTakesNoMoreThanTheNumberLeaves) {
    row("D10", "60", "60");
    headless::Ui ui;
    open(ui);
    ui.press("?INSERT");
    ASSERT_EQ(ui.caption(), "Record Will Be Added  (New)");
    ui.type("?RPT3:CC_ID", "D20");
    ui.type("?RPT3:Pct", "40.001");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Total Percentage is more than 100%");
    ui.answer(rt::Button::Ok);
    ui.type("?RPT3:Pct", "40");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(trim(ui.control("?RPT3:Amount").value), "40.0000");
    ui.press("?OK");
    EXPECT_EQ(ui.caption(), "Cost Center Allocation");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE CC_ID = 'D20' AND Amount = 40"), 1);
    // The parent window must have added up its totals again after the line form: at 100 percent
    // Insert closes and the split may be left.
    EXPECT_EQ(trim(ui.control("?LOC:TPCT").value), "100.000");
    EXPECT_TRUE(ui.control("?INSERT").disabled);
    ui.press("?EXIT");
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());
}

// The quote in the template's ID must survive its way into the queries, and the IDs are typed in
// lower case although stored in upper case. OTHER exists, but for account 8, so for account 7 it
// counts as not found.
TEST_P(CostCentreSplit, ATemplateReplacesOnlyTheNumbersItCovers) {
    sql("INSERT INTO DBA.QZCCTPL (TemplateID, Description, COAID) VALUES ('O''K', 'Halves', 7), ('OTHER', "
        "'x', 8)");
    sql("INSERT INTO DBA.QZCCTPLDTL (TemplateID, LineNo, CC_No, CC_ID, Pct, COAID) VALUES ('O''K', 1, 1, "
        "'D10', "
        "60, 7), ('O''K', 2, 1, 'D20', 40, 7), ('OTHER', 1, 1, 'D10', 100, 8)");
    row("D10", "100", "100");
    // The template has lines for number 1 only. This row of number 2 is there to show that
    // applying it does not clear the whole document.
    sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, Amount2) VALUES "
        "('HQ', ?, 2, 'R1', 1, 100, 100, 0, 0)",
        {sys_});
    headless::Ui ui;
    open(ui);
    EXPECT_TRUE(ui.control("?LOC:TPL").hidden);
    ui.press("?LOC:USETPL");
    ui.type("?LOC:TPL", "other");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot find TemplateID.") << "a template of another account";
    ui.answer(rt::Button::Ok);
    ui.type("?LOC:TPL", "o'k");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Change the template ?");
    ui.answer(rt::Button::Yes);
    // The old D10 row at 100 must be gone: the template's 60 and 40 percent of Taxable 100 become
    // amounts of 60 and 40.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE CC_No = 1 AND PCT_ = 1 AND ((CC_ID = 'D10' AND "
                    "Amount = 60) OR (CC_ID = 'D20' AND Amount = 40))"),
              2);
    // Two rows from the template and R1 make three.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL"), 3) << "the row of number 2 stays";
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

// An editable window stays open after this message, as the user can still correct the rows. In a
// read-only one that would trap the user, so the message is shown once and the window closes.
TEST_P(CostCentreSplit, AReadOnlySplitThatDoesNotAddUpWarnsAndCloses) {
    row("D10", "100", "50");  // complete in percent, not in amount
    headless::Ui ui;
    open(ui, 0);
    for (const char* use : {"?LOC:USETPL", "?INSERT", "?DELETE", "?ShowAll"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    ui.press("?EXIT");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cost Center total must be same with taxable");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished()) << "it cannot be completed here";
}

// The row being changed must not count against itself: with D10 at 60 and D20 at 40 the total is
// already 100, yet D20 may again take up to 100 less 60, that is 40.
TEST_P(CostCentreSplit, AChangedRowMayTakeBackItsOwnShare) {
    struct Case {
        const char* name;
        const char* field;
        const char* value;
        bool refused;
        const char* pct;  // stored after OK when taken
        const char* amount;
    };
    // The amount 40.0001 would show as 40.000 at the three decimals of a percentage, yet it must
    // still be refused. A negative share lowers the total and so passes the upper limit.
    const Case cases[] = {
        {"its own 40 % back", "?RPT3:Pct", "40", false, "40", "40"},
        {"more than it and the rest leave", "?RPT3:Pct", "40.001", true, nullptr, nullptr},
        {"a negative share within the limit", "?RPT3:Pct", "-40", false, "-40", "-40"},
        {"an amount above the limit, refused in percent", "?RPT3:Amount", "40.0001", true, nullptr, nullptr},
        {"an amount within it", "?RPT3:Amount", "20", false, "20", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from 60 and 40, because an accepted one stores its new share.
        sql("DELETE FROM DBA.RPTRCCDTL");
        row("D10", "60", "60");
        row("D20", "40", "40");
        // A row entered by amount takes an amount, one by percentage a percentage.
        if (std::string_view(c.field) == "?RPT3:Amount")
            sql("UPDATE DBA.RPTRCCDTL SET PCT_ = 0 WHERE CC_ID = 'D20'");
        headless::Ui ui;
        open(ui);
        // D20 is expected as the second row of the list, after D10.
        ui.pick_row("?LIST2", 2);
        ui.press("?CHANGE");
        ASSERT_EQ(ui.caption(), "Record Will Be Changed  (1)") << "titled with its cost-centre number";
        ui.type(c.field, c.value);
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "Total Percentage is more than 100%");
            ui.answer(rt::Button::Ok);
            // Both fields must return to the stored pair, not only the one typed into, or
            // percentage and amount would disagree.
            EXPECT_EQ(trim(ui.control("?RPT3:Pct").value), "40.000") << "the previous value back";
            EXPECT_EQ(trim(ui.control("?RPT3:Amount").value), "40.0000");
            ui.press("?Cancel");
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            ui.press("?OK");
            EXPECT_EQ(
                count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE CC_ID = 'D20' AND Pct = ? AND Amount = ?",
                      {rt::Value::from_decimal(rt::Decimal::parse(c.pct).value()),
                       rt::Value::from_decimal(rt::Decimal::parse(c.amount).value())}),
                1);
        }
        EXPECT_EQ(ui.caption(), "Cost Center Allocation");
        // Some cases leave the split short, for example 60 and 20 making 80, so closing may bring
        // up the total message. It is answered here so that the window can end before the next
        // case.
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
}

// With period 7 the changed row's Amount1 follows its new amount to 40. With period 99, which has
// no rate rows, the earlier values must stay instead of being cleared or recalculated.
TEST_P(CostCentreSplit, HomeCurrencyAmountsFollowOnlyWhereTheRateRowsExist) {
    for (auto [period, amount1] : {std::pair{7, "40"}, std::pair{99, "5"}}) {
        SCOPED_TRACE(period);
        sql("DELETE FROM DBA.RPTRCCDTL");
        sql("UPDATE DBA.RPTRANSHDR SET XRPeriod = ? WHERE Sys = ?", {period, sys_});
        row("D10", "60", "60");
        row("D20", "30", "30");
        // 5 and 6 match no amount used in the test, so finding them afterwards shows that the
        // fields were left alone.
        sql("UPDATE DBA.RPTRCCDTL SET Amount1 = 5, Amount2 = 6 WHERE CC_ID = 'D20'");
        headless::Ui ui;
        open(ui);
        ui.pick_row("?LIST2", 2);
        ui.press("?CHANGE");
        ui.type("?RPT3:Pct", "40");
        ui.press("?OK");
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE CC_ID = 'D20' AND Amount = 40 AND Amount1 = ?",
                  {rt::Value::from_decimal(rt::Decimal::parse(amount1).value())}),
            1);
        // Amount2 is checked only where it must stay; for period 7 the test leaves its value open.
        if (period == 99)
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE CC_ID = 'D20' AND Amount2 = 6"), 1);
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(CostCentreSplit, WithoutInsertChangeOrDeleteTheirButtonIsHidden) {
    row("D10", "50", "50");
    for (const char* item : {"Insert", "Change", "Delete"}) {
        SCOPED_TRACE(item);
        // Granting everything again at the start of each pass restores the item withdrawn in the
        // pass before, so exactly one is missing at a time.
        ASSERT_TRUE(suite::rights::Store().grant_all(suite::rights::Grantee::user("ANN")));
        ASSERT_TRUE(suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"), "RPTrCCDtl", item));
        headless::Ui ui;
        open(ui);
        // The control's name without its question mark is compared with the item in capitals:
        // "?INSERT" matches "Insert". The two other buttons must stay visible.
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"})
            EXPECT_EQ(ui.control(use).hidden, std::string_view(use).substr(1) == rt::upper(item)) << use;
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Closing a split that is 50 short must not remove or add rows either.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL"), 1);
    }
}

// 33.3335 of 100 lies halfway between two values of three decimals and goes up to 33.334; the
// negative amount goes to -33.334, not -33.333. A Taxable of 0 must give 0 and not a division by
// zero.
TEST_P(CostCentreSplit, AnAmountGivesItsPercentageRoundedHalfAwayFromZero) {
    struct Case {
        const char* taxable;
        const char* amount;
        const char* pct;  // shown and stored
    };
    for (const Case& c :
         {Case{"100", "33.3335", "33.334"}, Case{"100", "-33.3335", "-33.334"}, Case{"0", "0", "0.000"}}) {
        SCOPED_TRACE(std::string(c.taxable) + " " + c.amount);
        sql("DELETE FROM DBA.RPTRCCDTL");
        sql("UPDATE DBA.RPTRANSHDR SET Taxable = ? WHERE Sys = ?",
            {rt::Value::from_decimal(rt::Decimal::parse(c.taxable).value()), sys_});
        // The stored percentage of 50 differs from every expected result, so a form that did not
        // recalculate it would be noticed, in the zero case too.
        row("D10", "50", "0");
        // PCT_ 0 makes it a row entered by amount, so that the form takes the amount typed below.
        sql("UPDATE DBA.RPTRCCDTL SET PCT_ = 0");
        headless::Ui ui;
        open(ui);
        ui.pick_row("?LIST2", 1);
        ui.press("?CHANGE");
        ASSERT_EQ(ui.caption(), "Record Will Be Changed  (1)");
        ui.type("?RPT3:Amount", c.amount);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(trim(ui.control("?RPT3:Pct").value), c.pct) << "no share of a zero Taxable";
        ui.press("?OK");
        // The rounded percentage must also be what is stored, not just what the control displays.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE Pct = ?",
                        {rt::Value::from_decimal(rt::Decimal::parse(c.pct).value())}),
                  1);
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
}

// The loop first checks that CCShowAll decides whether the group is visible. It ends on "1", which
// leaves the button available for the second half of the test.
TEST_P(CostCentreSplit, ShowAllOffersTheNumbersIdsFromAFreshScratchList) {
    row("D10", "60", "60");
    for (const char* setting : {"0", "1"}) {
        SCOPED_TRACE(setting);
        config("CCShowAll", setting);
        headless::Ui ui;
        open(ui);
        EXPECT_EQ(ui.control("?ShowAllGroup").hidden, std::string_view(setting) == "0");
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
    // Left over from an earlier choice that was never finished.
    sql("INSERT INTO DBA.QZTEMPCCID (SiteID, Sys, LineNo, Module, CC_No, CC_ID, Pct, Amount, Amount1, "
        "Amount2, "
        "Selected) VALUES ('HQ', ?, 0, 'RP', 1, 'D20', 99, 99, 0, 0, 1)",
        {sys_});
    headless::Ui ui;
    open(ui);
    ui.press("?ShowAll");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.caption(), "Choose CC ID for CC No '1'");
    // Number 1 has the IDs D10 and D20; R1 belongs to number 2 and must not be offered.
    EXPECT_EQ(ui.rows("?LIST").size(), 2u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTEMPCCID WHERE Pct = 99"), 0) << "the stale row is gone";
    // The scratch list is filled from the document's present rows, so D10 comes up already
    // selected with its 60 percent.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTEMPCCID WHERE CC_ID = 'D10' AND Pct = 60 AND Selected = 1"),
              1);
    // The first close ends the chooser and returns to the split window, which then needs a close
    // of its own.
    ui.close();
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Cost Center Allocation");
    ui.close();
    while (ui.has_message()) ui.answer(rt::Button::Ok);
}

// The tests above are parameterised and run once for each engine supplied here; without an
// instantiation they would have no parameter to run with.
DEBKO_INSTANTIATE_ENGINES(CostCentreSplit);

}  // namespace
