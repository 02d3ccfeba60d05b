// The batch tax numbering window through the headless UI: a run filled for a
// tax-to customer, ticks, the tax date held to the end of the month after the
// invoices, automatic and manual numbering, refusals, and the window closing
// once the last invoice has its number.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "runtime/message.h"
#include "tax_fixture.h"

namespace {

// Each test adds invoices first, then calls `open`, `processed` and a tick, in that order: the
// window lists what the database holds when Process is pressed, and the tax values stay closed
// until a row is ticked.
class BatchWindow : public tax_test::TaxTest {
  protected:
    // A failed assertion here ends this helper alone, not the calling test, so a wrong caption
    // shows up first and later steps may fail after it.
    void open(headless::Ui& ui) {
        start(ui, [] { debko::Pre_BatchTaxInv(); });
        ASSERT_EQ(ui.caption(), "Batch Tax Invoice No");
    }
    // Every message answered; the texts in order.
    static std::vector<std::string> answered(headless::Ui& ui) {
        // Answering one message can bring up the next, so the loop runs until none is left. An
        // empty result means that nothing was shown; comparing the whole vector also proves that
        // no second message followed.
        std::vector<std::string> shown;
        while (ui.has_message()) {
            shown.push_back(ui.message().title + ": " + ui.message().text);
            ui.answer(rt::Button::Ok);
        }
        return shown;
    }
    // Strips the blanks a formatted number has on its left, so "   1" compares equal to "1". A
    // value of blanks alone becomes empty.
    static std::string value(headless::Ui& ui, const char* use) {
        std::string v = ui.control(use).value;
        while (!v.empty() && v.front() == ' ') v.erase(v.begin());
        return v;
    }
    // Needs the window open and the invoices stored. The customer is C001, the default tax-to
    // customer of the invoices here, and any message at this point counts as a failure.
    void processed(headless::Ui& ui) {
        ui.type("?LOC:CUSTTAXTO", "C001");
        ui.press("?Process");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
    }
};

TEST_P(BatchWindow, TicksOpenTheTaxValuesAndTheTaxDateStopsAtTheEndOfTheNextMonth) {
    add_invoice({.no = "B1", .date = rt::make_date(2024, 3, 10), .approved = 1});
    add_invoice({.no = "B2", .date = rt::make_date(2024, 3, 12), .approved = 1});
    // Not approved, so the run below lists two rows although three invoices fall in the period.
    add_invoice({.no = "B3", .date = rt::make_date(2024, 3, 12), .approved = 0});
    headless::Ui ui;
    open(ui);
    // The period stands at March 2024 before anything is typed, which takes in the invoice dates
    // of the 10th and the 12th.
    EXPECT_EQ(ui.control("?LOC:FROMTRDATE").value, "01-03-2024");
    EXPECT_EQ(ui.control("?LOC:TOTRDATE").value, "31-03-2024");
    EXPECT_TRUE(ui.control("?SelectAll").disabled);
    EXPECT_FALSE(ui.control("?TaxGroup").usable);
    processed(ui);
    EXPECT_EQ(ui.rows("?LIST").size(), 2u);
    // Once the run is filled, Process is closed, so the same window cannot fill it a second time
    // over the ticks.
    EXPECT_TRUE(ui.control("?Process").disabled);
    // A double click ticks the row. The count of ticked invoices goes to 1, and that opens the
    // group with the tax date.
    ui.double_click("?LIST", 1);
    EXPECT_EQ(value(ui, "?LOC:TOTINV"), "1");
    EXPECT_TRUE(ui.control("?TaxGroup").usable);
    struct Case {
        const char* typed;
        const char* message;
        const char* kept;
    } cases[] = {
        {"01-05-2024", "Warning: Tax Invoice Date must be lower than or equal with 30-04-2024", "30-04-2024"},
        {"20-03-2024", "", "20-03-2024"}};
    // The cases run in one window and build on each other. The invoices are of March, so the limit
    // is 30 April: 1 May is one day too late and is replaced by the limit, then 20 March is
    // accepted over it.
    for (const Case& c : cases) {
        ui.type("?LOC:TAXINVOICEDATE", c.typed);
        auto shown = answered(ui);
        EXPECT_EQ(shown.empty() ? "" : shown.front(), c.message);
        EXPECT_EQ(ui.control("?LOC:TAXINVOICEDATE").value, c.kept);
    }
    // The period of the tax rate type holding the date is found.
    EXPECT_EQ(value(ui, "?LOC:XRPERIODTAX"), "107");
    // With no invoice ticked there is nothing to date, so the tax date is emptied along with the
    // count.
    ui.press("?DeselectAll");
    EXPECT_EQ(value(ui, "?LOC:TOTINV"), "0");
    EXPECT_EQ(ui.control("?LOC:TAXINVOICEDATE").value, "");
    ui.press("?EXIT");
    // The rows of the run live in a table, not just in the window; leaving must delete them or
    // they would stay behind for this session.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS"), 0);
}

TEST_P(BatchWindow, AnAutomaticSaveNumbersTheTickedInvoicesAndClosesAfterTheLast) {
    // With the setting at "0" the number comes from the branch's LastNo and not from the pool of
    // serials, which is why this test adds no serials.
    config("AR_UseNewTaxNumbering", "0");
    add_invoice({.no = "B1", .approved = 1});
    add_invoice({.no = "B2", .approved = 1});
    headless::Ui ui;
    open(ui);
    processed(ui);
    ui.double_click("?LIST", 1);
    ui.type("?LOC:TAXINVOICEDATE", "20-03-2024");
    ui.press("?SaveTaxInvoiceNo");
    // LastNo 1000 is itself the first number given, and B2 below gets 1001. The text is made of
    // tax code "01", a "0", branch "001", the year 24 and the number padded to eight digits.
    EXPECT_EQ(answered(ui), std::vector<std::string>{"Information: Tax Invoice No = 010.001-24.00001000"});
    EXPECT_EQ(tax_no("B1"), "010.001-24.00001000");
    // The submit date left empty is no date.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'B1' AND TaxSubmitDate IS NULL"), 1);
    // B2 still waits for a number, so the window stays open and lists just that one invoice.
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.rows("?LIST").size(), 1u);
    ui.press("?SelectAll");
    ui.type("?LOC:TAXINVOICEDATE", "20-03-2024");
    ui.press("?SaveTaxInvoiceNo");
    answered(ui);
    EXPECT_EQ(tax_no("B2"), "010.001-24.00001001");
    // No Exit is pressed here: the save of the last invoice closes the window itself, and the rows
    // of the run go with it.
    EXPECT_TRUE(ui.finished() || ui.window_count() == 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS"), 0);
}

TEST_P(BatchWindow, ARefusedSaveIsAWarningAndAManualNumberIsSplitAndChecked) {
    // Makes 001-24.00000001 to 001-24.00000003 and marks the first as taken. The cases below type
    // the taken one, and the final save uses the third.
    serials(1, 3, 1);
    add_invoice({.no = "B1", .approved = 1});
    headless::Ui ui;
    open(ui);
    processed(ui);
    ui.double_click("?LIST", 1);
    ui.type("?LOC:TAXINVOICEDATE", "20-03-2024");
    // The database refuses: the reply shows as a warning and the values stay.
    sql("UPDATE DBA.ARCUSTOMER SET InvTaxCode = '' WHERE CustID = 'C001'");
    ui.press("?SaveTaxInvoiceNo");
    EXPECT_EQ(answered(ui),
              std::vector<std::string>{"Warning: Error: invoice B1: Missing customer tax code."});
    // The date survives the refusal, so the user can mend the cause and save again without typing
    // it anew.
    EXPECT_EQ(ui.control("?LOC:TAXINVOICEDATE").value, "20-03-2024");
    // The code must be back before the manual box is ticked, because the suggestion takes its
    // first part, "01", from the customer.
    sql("UPDATE DBA.ARCUSTOMER SET InvTaxCode = '01' WHERE CustID = 'C001'");
    // Ticking the manual box asks for a suggestion, split into its parts.
    ui.press("?MANUAL_");
    answered(ui);
    EXPECT_TRUE(ui.control("?NumberGroup").usable);
    EXPECT_EQ(ui.control("?TAXTRCODE_").value, "01");
    EXPECT_EQ(ui.control("?TAXNUMBER_").value, "0");
    EXPECT_EQ(ui.control("?BRANCHCODE_").value, "001");
    // This is the field for a pool serial with its branch and year. Under the old scheme the tests
    // type a bare number into ?TAXSEQUENCE_ instead.
    EXPECT_TRUE(ui.control("?TAX2SEQUENCE_").usable);
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {{"?TAXTRCODE_", "10", "Warning: Must be between '01' and '09'"},
                 {"?TAXNUMBER_", "2", "Warning: Must be between 0 and 1"},
                 {"?TAX2SEQUENCE_", "001-24.00000001",
                  "Warning: Cannot use tax sequence: Tax sequence is already used by other invoice or is not "
                  "available"}};
    // "10" and "2" lie one step above their ranges, and the serial ends in 1, the one marked as
    // taken. Each refusal empties its field, so all three parts have to be typed again before the
    // save.
    for (const Case& c : cases) {
        ui.type(c.field, c.typed);
        auto shown = answered(ui);
        EXPECT_EQ(shown.empty() ? "" : shown.front(), c.message) << c.field;
        EXPECT_EQ(ui.control(c.field).value, "") << c.field;
    }
    ui.type("?TAXTRCODE_", "01");
    ui.type("?TAXNUMBER_", "0");
    ui.type("?TAX2SEQUENCE_", "001-24.00000003");
    EXPECT_TRUE(answered(ui).empty());
    ui.press("?SaveTaxInvoiceNo");
    auto shown = answered(ui);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Information: Tax Invoice No = 010.001-24.00000003");
    EXPECT_EQ(tax_no("B1"), "010.001-24.00000003");
    // The save also marks the serial in the pool, which keeps it from being given to another
    // invoice.
    EXPECT_EQ(count("SELECT Used_ FROM DBA.QZNEWTAXINVOICENO WHERE TaxInvNo = '001-24.00000003'"), 1);
}

// A typed sequence is tested again at save with the branch then shown: a
// branch changed after the sequence cannot slip in a number the counter of
// that branch has yet to reach.
TEST_P(BatchWindow, AnOldSchemeSequenceIsTestedAgainstTheSavedBranchAtSave) {
    // The two branches have counters far apart, 1000 for 001 and 10 for 002, so that 500 is valid
    // in the first and too high in the second.
    config("AR_UseNewTaxNumbering", "0");
    sql("INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, PrefixStr, LastNo, TaxID) VALUES "
        "('TRADING', '002', '', 10, '01.234')");
    add_invoice({.no = "B1", .approved = 1});
    headless::Ui ui;
    open(ui);
    processed(ui);
    ui.double_click("?LIST", 1);
    ui.type("?LOC:TAXINVOICEDATE", "20-03-2024");
    ui.press("?MANUAL_");
    answered(ui);
    EXPECT_EQ(ui.control("?BRANCHCODE_").value, "001");
    ui.type("?TAXSEQUENCE_", "500");
    // 500 is below 1000, so the check on entry passes while branch 001 is shown.
    EXPECT_TRUE(answered(ui).empty());
    ui.type("?BRANCHCODE_", "002");
    answered(ui);
    ui.press("?SaveTaxInvoiceNo");
    EXPECT_EQ(answered(ui), std::vector<std::string>{"Warning: Cannot use tax sequence: Tax sequence must be "
                                                     "lower than tax invoice last no (10)"});
    // The refused sequence is emptied and the invoice has no number: the check stops the save
    // before anything is written.
    EXPECT_EQ(ui.control("?TAXSEQUENCE_").value, "");
    EXPECT_EQ(tax_no("B1"), "");
    // Below the counter of the branch the number is saved.
    ui.type("?TAXSEQUENCE_", "9");
    // 9 is below the counter of 10. The saved number carries the new branch and the padded
    // sequence, 002 and 00000009.
    EXPECT_TRUE(answered(ui).empty());
    ui.press("?SaveTaxInvoiceNo");
    auto shown = answered(ui);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Information: Tax Invoice No = 010.002-24.00000009");
    EXPECT_EQ(tax_no("B1"), "010.002-24.00000009");
}

TEST_P(BatchWindow, ASerialReservedForASaveTheDatabaseRefusesGoesBack) {
    serials(1, 2);
    add_invoice({.no = "B1", .approved = 1});
    // This invoice already holds the number of serial 2 while the pool still shows that serial as
    // free, so the conflict lies in the invoices and not in the pool.
    add_invoice({.no = "HOLDER", .tax_no = "010.001-24.00000002", .approved = 1});
    headless::Ui ui;
    open(ui);
    processed(ui);
    ui.double_click("?LIST", 1);
    ui.type("?LOC:TAXINVOICEDATE", "20-03-2024");
    ui.press("?MANUAL_");
    answered(ui);
    ui.type("?TAX2SEQUENCE_", "001-24.00000002");
    answered(ui);
    ui.press("?SaveTaxInvoiceNo");
    EXPECT_EQ(answered(ui),
              std::vector<std::string>{"Warning: Tax invoice no is already used by other invoice"});
    // The refusal must undo the mark on the serial, or a number that no save used would be lost to
    // the pool. COALESCE counts an empty mark as free too.
    EXPECT_EQ(
        count("SELECT COALESCE(Used_, 0) FROM DBA.QZNEWTAXINVOICENO WHERE TaxInvNo = '001-24.00000002'"), 0);
    EXPECT_EQ(tax_no("B1"), "");
}

TEST_P(BatchWindow, AManualNumberIsSuggestedAgainWhenTheTaxDateCrossesTheMultiEntityStart) {
    // Both entities number from a branch 001 but with different counters, 1000 for TRADING and 500
    // for WHOLESALE, so the suggested number tells which entity was used.
    config("AR_UseNewTaxNumbering", "0");
    config("AR_MultiEntityTax", "1");
    config("AR_MultiEntTaxStartDate", "2024-03-15");
    config("AR_DefaultEntityTax", "WHOLESALE");
    sql("INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, LastNo, TaxID) VALUES ('WHOLESALE', '001', "
        "500, '02.345')");
    sql("INSERT INTO DBA.QZTAXINVOICESET (EntityID, BranchCode, TrType) VALUES ('WHOLESALE', '001', 'SI')");
    add_invoice({.no = "B1", .date = rt::make_date(2024, 3, 10), .approved = 1});
    headless::Ui ui;
    open(ui);
    processed(ui);
    ui.double_click("?LIST", 1);
    // Five days before the start of 15 March. The invoice keeps its date of 10 March throughout;
    // it is the tax date that moves the choice to the other entity.
    ui.type("?LOC:TAXINVOICEDATE", "10-03-2024");
    ui.press("?MANUAL_");
    EXPECT_TRUE(answered(ui).empty());
    ASSERT_TRUE(ui.control("?NumberGroup").usable);
    // Before the start the entity of the invoice's type numbers.
    EXPECT_EQ(value(ui, "?LOC:TAXINVOICENO"), "010.001-24.00001000");
    // Across the start the default tax entity numbers: its suggestion replaces the parts.
    ui.type("?LOC:TAXINVOICEDATE", "20-03-2024");
    EXPECT_TRUE(answered(ui).empty());
    EXPECT_TRUE(ui.control("?NumberGroup").usable);
    // The new suggestion comes from changing the date alone, with the manual box left ticked: 500
    // replaces 1000.
    EXPECT_EQ(value(ui, "?LOC:TAXINVOICENO"), "010.001-24.00000500");
    // A suggestion is just shown; without a save the invoice stays without a number.
    EXPECT_EQ(tax_no("B1"), "");
    ui.press("?EXIT");
}

// The tests above are parameterized, so they run only for the values this line gives them.
DEBKO_INSTANTIATE_ENGINES(BatchWindow);

}  // namespace
