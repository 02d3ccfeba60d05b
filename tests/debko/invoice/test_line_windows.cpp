// The small windows of an invoice line: the change-quantity window's
// quantities, the extra-field editor's value check and store, the tax rows of
// one line, and the remarks of a document and of its lines.
#include <gtest/gtest.h>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/decimal.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"
#include "support/posted_journal.h"

namespace {

// Trims blanks at both ends, so a right-justified number compares equal to its plain text. A value
// of blanks alone ends up empty: the first erase removes it all, and the second then starts at
// npos + 1, which is 0.
std::string shown(headless::Ui& ui, std::string_view use) {
    std::string v = ui.control(use).value;
    v.erase(0, v.find_first_not_of(' '));
    v.erase(v.find_last_not_of(' ') + 1);
    return v;
}

class LineWindows : public invoice_test::InvoiceTest {
  protected:
    // The line (sys, 1) in RPT4 and its invoice in RPT, then `body`.
    void on_line(headless::Ui& ui, long sys, std::function<void()> body) {
        start(ui, [sys, body] {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
            RPT4.SiteID = "HQ";
            RPT4.Sys = static_cast<rt::LONG>(sys);
            RPT4.LineNo = 1;
            RPTRANSDTL.fetch("RPTransDtl");
            body();
        });
    }
};

TEST_P(LineWindows, ChangeQuantityKeepsTheStockAndSecondQuantitiesInStep) {
    // In unit set BOX one BOX is 12 PCS, so a line of 2 BOX should turn into 24 PCS.
    sql("INSERT INTO DBA.INUNITSETDTL (UnitSetID, No_, UnitID, Factor) VALUES ('BOX', 1, 'PCS', 12), "
        "('BOX', 2, 'BOX', 1)");
    struct Case {
        const char* name;
        const char* unit;
        const char* qty_unit;
        const char* qty2_unit;
        const char* volume;
        const char* qty;
        const char* qty2;
        bool qty2_disabled;
    };
    // By volume: 2 x (1.5 x 2 x 3) = 18, although M3 has no row in the unit set. By units: 2 BOX x
    // 12 = 24 PCS. The second quantity repeats the line's own 2 when the second unit is the line's
    // unit, and is then locked. KG is neither that unit nor in the set, so the quantity stays 0
    // and open for typing.
    const Case cases[] = {
        {"by volume, whatever the units", "BOX", "M3", "", "1", "18.00", "0.00", true},
        {"the line's unit is the second unit", "BOX", "PCS", "BOX", "0", "24.00", "2.00", true},
        {"into the stock unit", "BOX", "PCS", "KG", "0", "24.00", "0.00", false},
    };
    for (const auto& c : cases) {
        // Each case needs a table holding just its own line, since the UPDATE below has no WHERE
        // clause.
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRANSDTL");
        long sys = add_invoice({});
        add_line("HQ", sys, 1);
        sql("UPDATE DBA.RPTRANSDTL SET QT = 2, UnitID = ?, Length_ = 1.5, Width_ = 2, Height = 3, Qty2 = 0",
            {rt::Value(c.unit)});
        headless::Ui ui;
        std::string qty_unit = c.qty_unit, qty2_unit = c.qty2_unit, volume = c.volume;
        on_line(ui, sys, [=] { debko::ARChangeQT(qty_unit, qty2_unit, volume, "BOX"); });
        EXPECT_EQ(shown(ui, "?RPT4:Qty"), c.qty) << c.name;
        EXPECT_EQ(shown(ui, "?RPT4:Qty2"), c.qty2) << c.name;
        EXPECT_EQ(ui.control("?RPT4:Qty2").disabled, c.qty2_disabled) << c.name;
        EXPECT_EQ(ui.control("?LOC:Qty2Unit").hidden, std::string(c.qty2_unit).empty()) << c.name;
        ui.press("?Exit");
        EXPECT_TRUE(ui.finished()) << c.name;
    }
}

TEST_P(LineWindows, TheExtraFieldEditorEmptiesABlockedValueAndStoresOnOk) {
    // Dtl1Name and Dtl2Name are the captions of the extra fields, and DtlLookup1 has the first one
    // checked against the QZDETAIL1 rows below.
    sql("UPDATE DBA.QZSETUP SET Dtl1Name = 'Batch', DtlLookup1 = 1, Dtl2Name = 'Weight'");
    sql("INSERT INTO DBA.QZDETAILTRANSACTION (ID, Transcode) VALUES ('DT1', 'Sales Invoice'), "
        "('NDT', 'Sales Invoice')");
    sql("INSERT INTO DBA.QZDETAIL1 (ID, Description, Blocked) VALUES ('B1', 'Batch one', 0), "
        "('B2', 'Batch two', 1)");
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    headless::Ui ui;
    on_line(ui, sys, [] {
        // The request is set right before the call, so the editor opens to change the fetched
        // line.
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        debko::Edit_EF("Sales Invoice");
    });
    EXPECT_TRUE(ui.control("?Group3").hidden) << "a field without a caption";
    EXPECT_FALSE(ui.control("?Group5").hidden);
    EXPECT_TRUE(ui.control("?RPT4:String1").required);
    // B2 exists but is blocked, so the entry is cleared instead of being kept. Typing B1
    // afterwards shows that the field still accepts a valid value and brings up its description.
    ui.type("?RPT4:String1", "B2");
    EXPECT_EQ(shown(ui, "?RPT4:String1"), "") << "a blocked value";
    ui.type("?RPT4:String1", "B1");
    EXPECT_EQ(shown(ui, "?LOC:Desc1"), "Batch one");
    ui.type("?RPT4:Numeric1", "2.5");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT String1 FROM DBA.RPTRANSDTL"), "B1");
    // Compared as decimals, so trailing zeros in the stored text, such as 2.50, make no
    // difference.
    EXPECT_EQ(rt::Decimal::parse(text("SELECT Numeric1 FROM DBA.RPTRANSDTL")), rt::Decimal::parse("2.5"));
}

TEST_P(LineWindows, TheTaxListShowsOnlyTheRowsOfItsLine) {
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    add_line("HQ", sys, 2);
    sql("INSERT INTO DBA.RPTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES ('HQ', ?, 1, 'VAT', "
        "9.5), "
        "('HQ', ?, 1, 'LUX', 2), ('HQ', ?, 2, 'VAT', 7)",
        {rt::Value::from_int(sys), rt::Value::from_int(sys), rt::Value::from_int(sys)});
    headless::Ui ui;
    on_line(ui, sys, [] { debko::TARTransTaxDtl(); });
    EXPECT_EQ(ui.caption(), "Invoice Tax Details");
    auto rows = ui.rows("?LIST");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "LUX");
    EXPECT_EQ(rows[1][0], "VAT");
    ui.press("?EXIT");
}

TEST_P(LineWindows, RemarksAreNumberedPerDocumentAndKeptPerLine) {
    long sys = add_invoice({});
    add_line("HQ", sys, 1);
    add_line("HQ", sys, 2);
    // Adds one remark through a window of its own. The window learns its document and line from
    // the Glo values, so these are set before the call; a document remark passes 0 as its line
    // number.
    auto remark = [&](bool line, long line_no, const char* words) {
        headless::Ui ui;
        start(ui, [=] {
            Glo::SITEID() = "HQ";
            Glo::SYS() = static_cast<rt::LONG>(sys);
            Glo::APP() = "RP";
            Glo::LINENO() = static_cast<rt::LONG>(line_no);
            suite::GLOBALREQUEST() = suite::InsertRecord;
            if (line)
                debko::fARAddRemarksDtl();
            else
                debko::fARAddRemarks();
        });
        ui.type(line ? "?QZAD:Remarks" : "?QZAR:Remarks", words);
        ui.press("?OK");
        EXPECT_TRUE(ui.finished()) << words;
    };
    remark(false, 0, "first");
    remark(false, 0, "second");
    // Two distinct numbers show that the second remark did not reuse the first one's number, and
    // RP is the value handed over in Glo::APP.
    EXPECT_EQ(
        text("SELECT COUNT(DISTINCT Number) || '/' || MIN(App) FROM DBA.QZAdditionalRemarks WHERE Sys = ?",
             {rt::Value::from_int(sys)}),
        "2/RP");
    remark(true, 1, "on line one");
    remark(true, 2, "on line two");
    EXPECT_EQ(text("SELECT Remarks FROM DBA.QZAdditionalRemarksDetail WHERE LineNo = 2"), "on line two");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZAdditionalRemarksDetail WHERE LineNo = 1"), 1);
    // A deleted line takes its remarks along.
    sql("DELETE FROM DBA.RPTRANSDTL WHERE LineNo = 1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZAdditionalRemarksDetail"), 1);
}

TEST_P(LineWindows, ARemarkOfAPostedInvoiceCannotBeSaved) {
    long sys = add_invoice({});
    // The invoice is posted before RPT is fetched, so the buffer the remark window starts with
    // already holds the posted state.
    dbtest::post_with_journal(sys);
    headless::Ui ui;
    start(ui, [sys] {
        RPT.SiteID = "HQ";
        RPT.Sys = static_cast<rt::LONG>(sys);
        RPTRANSHDR.fetch("PK");
        Glo::SITEID() = "HQ";
        Glo::SYS() = static_cast<rt::LONG>(sys);
        Glo::APP() = "RP";
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fARAddRemarks();
    });
    EXPECT_TRUE(ui.control("?OK").disabled);
    ui.press("?Cancel");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZAdditionalRemarks"), 0);
}

// The TEST_P bodies above run only through this instantiation.
DEBKO_INSTANTIATE_ENGINES(LineWindows);

}  // namespace
