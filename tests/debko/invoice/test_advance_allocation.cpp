// "Advance Allocation" of the invoice form: offered only on a deduction line
// (an advance item with a negative net amount) as rows are selected, writes
// the header before it opens the line's allocations, and takes the currency's
// state again afterwards.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

class AdvanceAllocationButton : public invoice_test::InvoiceTest {
  protected:
    long invoice_with_lines() {
        long sys = add_invoice({.no = "SI00001"});
        add_line("HQ", sys, 1, "SRV-INSTALL");
        add_line("HQ", sys, 2, "SRV-ADV");
        add_line("HQ", sys, 3, "SRV-ADV");
        add_line("HQ", sys, 4, "SRV-INSTALL");
        // Line 2 deducts an advance; line 3 bills one; line 4 is a credit of a plain item.
        sql("UPDATE DBA.RPTRANSDTL SET Taxable = -1000, NetAmt = -1100 WHERE Sys = ? AND LineNo = 2", {sys});
        sql("UPDATE DBA.RPTRANSDTL SET Taxable = -50, NetAmt = -55 WHERE Sys = ? AND LineNo = 4", {sys});
        return sys;
    }

    static long row_of(headless::Ui& ui, const std::string& line_no) {
        auto rows = ui.rows("?LIST");
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].empty() && rows[i][0].find_first_not_of(' ') != std::string::npos &&
                rows[i][0].substr(rows[i][0].find_first_not_of(' ')) == line_no)
                return static_cast<long>(i) + 1;
        return 0;
    }
};

TEST_P(AdvanceAllocationButton, IsOfferedOnlyOnALineThatDeductsAnAdvance) {
    long sys = invoice_with_lines();
    struct Case {
        const char* line;
        bool offered;
    };
    const Case cases[] = {{"2", true}, {"1", false}, {"3", false}, {"4", false}, {"2", true}};
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.control("?ADVALLOC").disabled);
    for (const Case& c : cases) {
        long row = row_of(ui, c.line);
        ASSERT_NE(row, 0) << c.line;
        ui.pick_row("?LIST", row);
        EXPECT_EQ(!ui.control("?ADVALLOC").disabled, c.offered) << "line " << c.line;
    }
    ui.press("?Cancel");
}

TEST_P(AdvanceAllocationButton, OpensTheLinesAllocationsWithTheHeaderWrittenAndRulesTheCurrencyAfter) {
    long sys = invoice_with_lines();
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.control("?RPT:CURRENCYID").disabled);
    ui.pick_row("?LIST", row_of(ui, "2"));
    ui.type("?RPT:TRMANUALREF", "REF-77");
    // An allocation made elsewhere while the invoice is open, of an advance invoice's line.
    add_line("HQ", add_invoice({.no = "ADV1"}), 1, "SRV-ADV");
    sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, FromMovt) "
        "VALUES ('HQ', ?, 2, 'ADV1', 1, 400, 0)",
        {sys});
    ui.press("?ADVALLOC");
    ASSERT_EQ(ui.caption(), "DP to pay...");
    EXPECT_EQ(text("SELECT TrManualRef FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "REF-77");
    auto amount = [&](const char* use) {
        std::string v = ui.control(use).value;
        return v.substr(v.find_first_not_of(' '));
    };
    EXPECT_EQ(amount("?LOC:AllocationAmount"), "-1,000.00");
    EXPECT_EQ(amount("?LOC:Allocated"), "400.00");
    EXPECT_EQ(amount("?LOC:Unallocated"), "-600.00");
    ASSERT_EQ(ui.rows("?List").size(), 1u);
    ui.close();
    ASSERT_EQ(ui.caption(), "Invoice - Record Will Be Changed");
    EXPECT_TRUE(ui.control("?RPT:CURRENCYID").disabled);
    ui.press("?Cancel");
}

DEBKO_INSTANTIATE_ENGINES(AdvanceAllocationButton);

}  // namespace
