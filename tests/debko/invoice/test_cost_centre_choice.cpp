// The choice of the cost-centre ids of one number for a document: selecting
// by double-click, percentages and their amounts, prorating, the two checks of
// OK and the copy into the document's split, the scratch rows gone at every
// close; and the picker of one open id of a number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/decimal.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

// Holds one invoice with a taxable amount of 100 whose account asks for cost-centre number 1, and
// the steps the tests share: open the window, choose an id, read the split. Tests that need
// another amount call taxable() before open(), since open() fetches the header into the buffers.
class CostCentreChoice : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        sql("INSERT INTO DBA.GLCOSTCENTERNAMES (No_, Description) VALUES (1, 'Department'), (2, 'Region')");
        // Number 1 has three open ids and a closed one, D30. R1 belongs to number 2. The window
        // and the picker must therefore offer D10, D20 and D40 only.
        sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (1, 'D10', 'Sales', 0), "
            "(1, 'D20', 'Service', 0), (1, 'D30', 'Old', 1), (1, 'D40', 'Support', 0), (2, 'R1', 'North', "
            "0)");
        sql("INSERT INTO DBA.GLCOACC (COAID, CC_No) VALUES (7, 1)");
        // sys_ has to be set before taxable(), which updates the row with that Sys.
        sys_ = add_invoice({.coaid = 7});
        taxable("100.00");
    }
    // The amount travels as text and decimal, so a value such as 10.0001 reaches the table
    // exactly.
    void taxable(const char* v) {
        sql("UPDATE DBA.RPTRANSHDR SET Taxable = ? WHERE Sys = ?",
            {rt::Value::from_decimal(rt::Decimal::parse(v).value()), sys_});
    }
    // The window as the adjustments open it: the document in the buffers,
    // the scratch rows of number 1 filled.
    void open(headless::Ui& ui) {
        // The lambda takes a copy because the window is still up when open() returns. A reference
        // to a local of open() would then point at nothing.
        long sys = sys_;
        start(ui, [sys] {
            // The key fields must be filled before fetch("PK") reads the header by them. RPT3 gets
            // the same site and Sys, so the split belongs to this document.
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
            RPT3.SiteID = RPT.SiteID;
            RPT3.Sys = RPT.Sys;
            VCC.cc_no = 1;
            suite::SqlReply q;
            q.call_no_result("DBA.QZ_InsCCIDTemp",
                             {rt::Value("HQ"), rt::Value::from_int(sys), rt::Value::from_int(0),
                              rt::Value("RP"), rt::Value::from_int(1)});
            debko::fShowAllCCID_AR();
        });
        ASSERT_EQ(ui.caption(), "Choose CC ID for CC No '1'");
    }
    // Row of the list by its CC ID.
    static long row_of(headless::Ui& ui, const std::string& id) {
        auto rows = ui.rows("?LIST");
        for (size_t i = 0; i < rows.size(); ++i)
            for (const auto& cell : rows[i])
                if (cell == id) return static_cast<long>(i) + 1;
        ADD_FAILURE() << id << " not listed";
        return 0;
    }
    // The double-click switches the id on or off, so this is meant for an id that is not selected
    // yet. pick_row then makes it the current row for the percentage field. With a null pct the id
    // stays selected at zero percent.
    static void choose(headless::Ui& ui, const std::string& id, const char* pct) {
        long row = row_of(ui, id);
        ui.double_click("?LIST", row);
        ui.pick_row("?LIST", row);
        if (pct) {
            ui.type("?_PCT", pct);
            ui.press("?SaveNext");
        }
    }
    // Writes every row of the split as "id Pct Amount Amount1 Amount2;" ordered by id. Asking for
    // decimals with three places for Pct and four for the amounts fixes the text, so tests can
    // compare whole strings. An empty table gives an empty string.
    static std::string split() {
        std::string out;
        auto st =
            conn().prepare("SELECT CC_ID, Pct, Amount, Amount1, Amount2 FROM DBA.RPTRCCDTL ORDER BY CC_ID");
        while (st->step()) {
            out += st->column_as(0, rt::Value::Kind::Text).as_text();
            out += " " + st->column_as(1, rt::Value::Kind::Decimal, 3).as_decimal().to_string();
            for (int i = 2; i < 5; ++i)
                out += " " + st->column_as(i, rt::Value::Kind::Decimal, 4).as_decimal().to_string();
            out += ";";
        }
        return out;
    }
    long sys_ = 0;
};

// List cells and fields may come padded with blanks. A string of blanks only, or an empty one,
// gives an empty string, which is checked before substr uses the positions.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

TEST_P(CostCentreChoice, PercentagesGiveTheirAmountsAndOkCopiesTheChoice) {
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.rows("?LIST").size(), 3u) << "the closed id is not offered";
    choose(ui, "D10", "60");
    // Cell 3 of a list row is the percentage and cell 4 the amount: 60 percent of 100 is 60.0000.
    EXPECT_EQ(trim(ui.rows("?LIST")[row_of(ui, "D10") - 1][4]), "60.0000");
    choose(ui, "D40", "40");
    EXPECT_EQ(trim(ui.control("?_TOTPCT").value), "100.000");
    EXPECT_EQ(trim(ui.control("?_TOTAMT").value), "100.0000");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_TRUE(ui.finished());
    // Second currency EUR at 1.1 in the invoice's period.
    EXPECT_EQ(split(), "D10 60.000 60.0000 60.0000 54.5455;D40 40.000 40.0000 40.0000 36.3636;");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE PCT_ = 1"), 2);
    EXPECT_EQ(text("SELECT CAST(DBA.RPTrHdr_CheckCC('HQ', ?) AS VARCHAR(3))", {sys_}), "0");
}

// Each case breaks one check. D20 selected without a percentage is refused though the total is
// already 100. With nothing selected the total is 0, not 100. For 10.0001, two typed halves of
// 5.00005 round alike, so they add up to 10.0000 or 10.0002 and miss the taxable amount although
// the percentages make 100.
TEST_P(CostCentreChoice, OkRefusesAnIncompleteChoiceAndTheWindowStays) {
    struct Case {
        const char* taxable;
        std::vector<std::pair<const char*, const char*>> ids;  // id, percentage (null: none given)
        const char* message;
        const char* total_pct;
    };
    const Case cases[] = {
        {"100.00", {{"D10", "100"}, {"D20", nullptr}}, "There are CC ID with zero percent", "100.000"},
        {"100.00", {}, "Cost Center total must be same with taxable", "0.000"},
        {"10.0001", {{"D10", "50"}, {"D20", "50"}}, "Cost Center total must be same with taxable", "100.000"},
    };
    for (const Case& c : cases) {
        taxable(c.taxable);
        headless::Ui ui;
        open(ui);
        for (const auto& [id, pct] : c.ids) choose(ui, id, pct);
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message()) << c.taxable;
        EXPECT_EQ(ui.message().text, c.message);
        EXPECT_EQ(ui.message().title, "Warning");
        ui.answer(rt::Button::Ok);
        EXPECT_FALSE(ui.finished()) << c.message;
        // The total still shows what was entered, so a refused OK has not reset the choice and the
        // user can go on correcting it.
        EXPECT_EQ(trim(ui.control("?_TOTPCT").value), c.total_pct);
        EXPECT_EQ(split(), "") << "nothing copied";
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(CostCentreChoice, SelectingAgainStartsFromZero) {
    headless::Ui ui;
    open(ui);
    choose(ui, "D20", "25");
    long row = row_of(ui, "D20");
    EXPECT_EQ(trim(ui.rows("?LIST")[row - 1][3]), "25.000");
    // Second double-click on the same row: D20 no longer takes part. The third one below selects
    // it again, and its old 25 percent must not come back, neither in the row nor in the total.
    ui.double_click("?LIST", row);
    ui.pick_row("?LIST", row);
    EXPECT_TRUE(ui.control("?_PCT").disabled) << "an id not taking part has no percentage";
    ui.double_click("?LIST", row);
    ui.pick_row("?LIST", row);
    EXPECT_FALSE(ui.control("?_PCT").disabled);
    EXPECT_EQ(trim(ui.rows("?LIST")[row - 1][3]), "0.000");
    EXPECT_EQ(trim(ui.rows("?LIST")[row - 1][4]), "0.0000");
    EXPECT_EQ(trim(ui.control("?_TOTAMT").value), "0.0000");
    ui.press("?Cancel");
}

TEST_P(CostCentreChoice, CancelKeepsTheSplitAndEveryCloseRemovesTheScratchRowsOfTheDocument) {
    sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, Amount2) VALUES "
        "('HQ', ?, 1, 'D10', 1, 100, 100, 100, 90.9091)",
        {sys_});
    const std::string before = split();
    // OK is one of the ways out, but 30 percent of 100 does not reach the taxable amount, so it is
    // refused first and Cancel then closes the window. The stored split must be unchanged after
    // all three.
    for (const char* way : {"?Cancel", "close", "?OK"}) {
        // Rows of another number and of another module: only the module's go.
        sql("INSERT INTO DBA.QZTEMPCCID (SiteID, Sys, LineNo, Module, CC_No, CC_ID, Pct, Amount, Amount1, "
            "Amount2, Selected) VALUES ('HQ', ?, 0, 'RP', 2, 'R1', 0, 0, 0, 0, 0), ('HQ', ?, 0, 'IN', 1, "
            "'D10', 0, "
            "0, 0, 0, 0)",
            {sys_, sys_});
        headless::Ui ui;
        open(ui);
        choose(ui, "D20", "30");
        if (std::string(way) == "close")
            ui.close();
        else
            ui.press(way);
        if (std::string(way) == "?OK") {
            ASSERT_TRUE(ui.has_message());
            ui.answer(rt::Button::Ok);
            ui.press("?Cancel");
        }
        EXPECT_TRUE(ui.finished()) << way;
        EXPECT_EQ(split(), before) << way;
        // The RP row of number 2 has to go as well, though the window was opened for number 1. The
        // IN row, with the same document and id, must survive.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTEMPCCID WHERE Module = 'RP'"), 0) << way;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTEMPCCID WHERE Module = 'IN'"), 1) << way;
        // Removes the IN row that was kept. Otherwise the next round would add a second one and
        // the count of 1 above would fail.
        sql("DELETE FROM DBA.QZTEMPCCID");
    }
}

// The last selected id takes what rounding leaves over. 100 over three ids gives 33.333 twice and
// 33.334. The amounts are shared out from the taxable amount itself, not from the rounded
// percentages, hence 33.3333 and not 33.3330. 10.0001 over two gives 5.0001 and then the remaining
// 5.0000.
TEST_P(CostCentreChoice, ProrateSharesTaxableAndOkCopiesIt) {
    struct Case {
        const char* taxable;
        std::vector<const char*> ids;
        std::vector<std::pair<std::string, std::string>> shown;  // Pct, Amount per id
    };
    const Case cases[] = {
        {"100", {"D10", "D20", "D40"}, {{"33.333", "33.3333"}, {"33.333", "33.3333"}, {"33.334", "33.3334"}}},
        {"10.0001", {"D10", "D20"}, {{"50.000", "5.0001"}, {"50.000", "5.0000"}}},
        {"0.0001", {"D10", "D20", "D40"}, {{"33.333", "0.0000"}, {"33.333", "0.0000"}, {"33.334", "0.0001"}}},
    };
    for (const Case& c : cases) {
        // Clears the split copied by the round before, so the count and the check below see only
        // this round's rows.
        sql("DELETE FROM DBA.RPTRCCDTL");
        taxable(c.taxable);
        headless::Ui ui;
        open(ui);
        for (const char* id : c.ids) choose(ui, id, nullptr);
        ui.press("?Prorate");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        for (size_t i = 0; i < c.ids.size(); ++i) {
            auto row = ui.rows("?LIST")[row_of(ui, c.ids[i]) - 1];
            EXPECT_EQ(trim(row[3]), c.shown[i].first) << c.taxable << " " << c.ids[i];
            EXPECT_EQ(trim(row[4]), c.shown[i].second) << c.taxable << " " << c.ids[i];
        }
        ui.press("?OK");
        // No message even for 0.0001, where two of the ids get an amount of 0.0000: OK objects to
        // a zero percentage, not to a zero amount.
        ASSERT_FALSE(ui.has_message()) << c.taxable << ": " << ui.message().text;
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE Sys = ?", {sys_}),
                  static_cast<long>(c.ids.size()));
        EXPECT_EQ(text("SELECT CAST(DBA.RPTrHdr_CheckCC('HQ', ?) AS VARCHAR(3))", {sys_}), "0") << c.taxable;
    }
}

// With no id selected there is nothing to divide by. The button must then do nothing at all, so
// the whole list is compared before and after.
TEST_P(CostCentreChoice, ProrateWithNothingSelectedLeavesTheRows) {
    headless::Ui ui;
    open(ui);
    auto before = ui.rows("?LIST");
    ui.press("?Prorate");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.rows("?LIST"), before);
    ui.press("?Cancel");
}

TEST_P(CostCentreChoice, ThePickerOffersOnlyTheOpenIdsOfTheRowsNumber) {
    headless::Ui ui;
    start(ui, [] {
        // The picker takes its number from RPT3, so this must be set before the call. D30 is left
        // out because it is closed, and R1 because it belongs to number 2.
        RPT3.CC_No = 1;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::Select_CCID();
    });
    ASSERT_EQ(ui.caption(), "Cost Center ID");
    std::vector<std::string> ids;
    for (const auto& r : ui.rows("?LIST")) ids.push_back(r[0]);
    EXPECT_EQ(ids, (std::vector<std::string>{"D10", "D20", "D40"}));
    ui.close();
}

// Needed for the tests above to run: a TEST_P suite has no tests of its own until it is
// instantiated.
DEBKO_INSTANTIATE_ENGINES(CostCentreChoice);

}  // namespace
