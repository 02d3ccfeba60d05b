// The invoice discount window: the percentage chain on the lines' worth, the
// limits of a percentage and of the amount, the two modes, the locks and the
// sales-order gate, and what its exit writes and sends (the header, the spread,
// the approver list) or, on a locked invoice or a failure, does not.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/decimal.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

using rt::Decimal;
using rt::Value;

// As the result is dereferenced unchecked, the text must be a plain number; shown() strips
// separators before it calls this.
Decimal D(const char* s) {
    return *Decimal::parse(s);
}

// Pressing this control switches from typing the amount to typing percentages, and pressing it
// again switches back.
constexpr const char* kUsePct = "?RPT:DiscPct_";
constexpr const char* kAmt = "?RPT:DiscAmt";

// invoice() stores the rows, open() loads them into the record buffer and starts the window, and
// the test then works the controls. Results are read from the database after ?Exit, so they show
// what was written and not what the buffer holds.
class InvoiceDiscountWindow : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        sql("INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'VAT', 0.01)");
        sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('VAT10', 'VAT')");
        sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('VAT10', 'VAT', 10)");
    }
    // Lines carry their gross as taxable and net, with no tax and no share. The default 400 + 600
    // makes 1000, so a chain worth 14.5 percent reads as 145.
    long invoice(invoice_test::InvoiceRow r, std::initializer_list<const char*> gross = {"400", "600"}) {
        long sys = add_invoice(r);
        long no = 0;
        for (const char* g : gross)
            sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitPrice, "
                "GrossAmt, "
                "DiscAmt, InvDiscAmt, Rounding, Taxable, TaxAmt, NetAmt, OrderNo) "
                "VALUES ('HQ', ?, ?, 3, 'SRV-INSTALL', 1, ?, ?, 0, 0, 0, ?, 0, ?, '')",
                {Value::from_int(sys), Value::from_int(++no), Value::from_decimal(D(g)),
                 Value::from_decimal(D(g)), Value::from_decimal(D(g)), Value::from_decimal(D(g))});
        return sys;
    }
    // The window on the invoice as stored, its buffer's DiscAmt set first
    // when `typed` is given.
    void open(headless::Ui& ui, long sys, const char* typed = nullptr) {
        // Copied into a string so that the lambda owns its values and doesn't depend on the
        // caller's pointer. An empty text counts as not given.
        std::string t = typed ? typed : "";
        start(ui, [sys, t] {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            // Fills the buffer by the key set just above. The typed discount has to be set after
            // this, or the fetch would replace it with the stored one.
            RPTRANSHDR.fetch("PK");
            if (!t.empty()) RPT.DiscAmt = *Decimal::parse(t);
            debko::fARInvDisc(0);
        });
        // A failed assertion here leaves open() but not the test that called it; the test's own
        // checks go on.
        ASSERT_EQ(ui.caption(), "Invoice Discount");
    }
    // COALESCE turns NULL into 0, so -999 comes back when there is no such header.
    static Decimal header(const char* field, long sys) {
        auto v = conn().query_value(
            std::string("SELECT COALESCE(") + field + ", 0) FROM DBA.RPTRANSHDR WHERE Sys = ?",
            {Value::from_int(sys)});
        return v && !v->is_null() ? v->as_decimal() : D("-999");
    }
    static Decimal shares(long sys) {
        auto v = conn().query_value("SELECT COALESCE(SUM(InvDiscAmt), 0) FROM DBA.RPTRANSDTL WHERE Sys = ?",
                                    {Value::from_int(sys)});
        // The query has a row even for an invoice without lines, as it is an aggregate, and
        // COALESCE makes its sum 0.
        return v->as_decimal();
    }
    // The shown amount as a number.
    static Decimal shown(headless::Ui& ui) {
        // The control holds display text, so thousands separators and padding are dropped:
        // 1,000.00 becomes 1000.00 before parsing.
        std::string s = ui.control(kAmt).value;
        std::string digits;
        for (char c : s)
            if (c != ',' && c != ' ') digits += c;
        return D(digits.c_str());
    }
};

TEST_P(InvoiceDiscountWindow, PercentagesChainOnTheLinesWorth) {
    struct Case {
        // A list of pairs keeps the typing order and lets one control appear twice, which the last
        // case needs.
        std::vector<std::pair<const char*, const char*>> typed;
        const char* amount;
    };
    // Each percentage applies to what the one before left. 10, 0 and 5 on 1000 take 100, 0 and 5
    // percent of 900, or 145. With 50 and 50 it is 500 + 250 = 750; changing the first to 10 gives
    // 100 + 450 = 550.
    const std::vector<Case> cases = {
        {{{"?RPT:DiscPct", "10"}, {"?RPT:DiscPct2", "0"}, {"?RPT:DiscPct3", "5"}}, "145"},
        {{{"?RPT:DiscPct", "100"}}, "1000"},
        {{{"?RPT:DiscPct", "50"}, {"?RPT:DiscPct2", "50"}}, "750"},
        // A later percentage changed runs the chain again from the first.
        {{{"?RPT:DiscPct", "50"}, {"?RPT:DiscPct2", "50"}, {"?RPT:DiscPct", "10"}}, "550"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = invoice({});
        headless::Ui ui;
        open(ui, sys);
        // The window opens in amount mode, so the percentages are switched on before anything is
        // typed in them.
        ASSERT_TRUE(ui.press(kUsePct));
        for (const auto& [control, value] : c.typed) ASSERT_TRUE(ui.type(control, value)) << control;
        EXPECT_EQ(shown(ui), D(c.amount));
        ASSERT_TRUE(ui.press("?Exit"));
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(header("DiscAmt", sys), D(c.amount));
        // The header and the sum of the shares must agree, which shows that the exit ran the
        // spread after writing the discount.
        EXPECT_EQ(shares(sys), D(c.amount));
        // The approver list was rebuilt: a type without a set approves at once.
        EXPECT_EQ(header("Approved", sys), Decimal(1));
    }
}

TEST_P(InvoiceDiscountWindow, PercentageAboveHundredIsRefused) {
    long sys = invoice({});
    headless::Ui ui;
    open(ui, sys);
    ASSERT_TRUE(ui.press(kUsePct));
    // The limit itself is allowed: 100 percent passes without a message and takes the whole 1000.
    ASSERT_TRUE(ui.type("?RPT:DiscPct", "100"));
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(shown(ui), D("1000"));

    ui.type("?RPT:DiscPct", "100.01");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Discount cannot higher than 100");
    EXPECT_EQ(ui.message().title, "Error");
    ui.answer(rt::Button::Ok);
    // The refused entry leaves the amount from the last accepted chain, and the focus returns to
    // the field at fault.
    EXPECT_EQ(shown(ui), D("1000"));
    EXPECT_EQ(ui.focused(), "?RPT:DiscPct");

    ASSERT_TRUE(ui.type("?RPT:DiscPct", "10"));
    ASSERT_TRUE(ui.type("?RPT:DiscPct2", "10"));
    // 10 percent of 1000 is 100, then 10 percent of the remaining 900 is 90, together 190.
    EXPECT_EQ(shown(ui), D("190"));
    ui.type("?RPT:DiscPct3", "200");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    // A refusal in the third field must not disturb what the first two gave.
    EXPECT_EQ(shown(ui), D("190"));
    EXPECT_EQ(ui.focused(), "?RPT:DiscPct3");
}

TEST_P(InvoiceDiscountWindow, ModesClearWhatTheyLeave) {
    // A single line of gross 0 makes the base of the percentages zero.
    long sys = invoice({}, {"0"});
    headless::Ui ui;
    // The buffer starts with 50 so that the clearing on the switch to percentages can be seen.
    open(ui, sys, "50");
    EXPECT_FALSE(ui.control(kAmt).disabled);
    ASSERT_TRUE(ui.press(kUsePct));
    EXPECT_EQ(shown(ui), Decimal());
    EXPECT_TRUE(ui.control(kAmt).disabled);
    // Lines worth nothing give nothing, whatever the percentage.
    ASSERT_TRUE(ui.type("?RPT:DiscPct", "25"));
    EXPECT_EQ(shown(ui), Decimal());
    ASSERT_TRUE(ui.type("?RPT:DiscPct2", "30"));
    // The second press goes back to amount mode, which empties the percentages and locks their
    // group.
    ASSERT_TRUE(ui.press(kUsePct));
    // No character other than blank, zero or point means the field is empty or zero, whatever its
    // display format.
    EXPECT_EQ(ui.control("?RPT:DiscPct").value.find_first_not_of(" 0."), std::string::npos);
    EXPECT_EQ(ui.control("?RPT:DiscPct2").value.find_first_not_of(" 0."), std::string::npos);
    EXPECT_TRUE(ui.control("?PctGroup").disabled);
    // A negative amount becomes 0 without a message.
    ui.type(kAmt, "-5");
    // Unlike a percentage above 100, a negative amount is corrected silently.
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(shown(ui), Decimal());
}

TEST_P(InvoiceDiscountWindow, LockedInvoicesSendNothing) {
    struct Case {
        const char* what;
        invoice_test::InvoiceRow row;
        const char* setup;
    };
    // The setup is an SQL statement, nothing, or the word "approval", which the loop handles
    // itself because those rows need the number of the new invoice.
    const std::vector<Case> cases = {
        {"approved", {.approved = 1}, ""},
        {"void", {.void_ = 1}, ""},
        {"closed period", {}, "UPDATE DBA.QZPERIOD SET ARStatus = 1"},
        {"approval given", {}, "approval"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        // The closed-period case changes a shared row, so the period is opened again before each
        // case.
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 0");
        long sys = invoice(c.row);
        if (std::string_view(c.setup) == "approval")
            sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo, "
                "DetailPK) VALUES ('HQ', ?, 1, 'ANN', 1, 1, 1), ('HQ', ?, 2, 'BEN', 0, 1, 1)",
                {Value::from_int(sys), Value::from_int(sys)});
        else if (*c.setup)
            sql(c.setup);
        // Taken before the window opens because the cases start differently: the approved one
        // begins at 1, and each must end as it began.
        const Decimal approved = header("Approved", sys);
        const long approvers = count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL");
        headless::Ui ui;
        // The buffer gets 100 despite the lock, so an exit that ignored the lock would have
        // something to write and the checks below would notice.
        open(ui, sys, "100");
        EXPECT_TRUE(ui.control(kUsePct).disabled);
        EXPECT_TRUE(ui.control(kAmt).readonly);
        EXPECT_TRUE(ui.control("?RPT:DiscPct3").readonly);
        ASSERT_TRUE(ui.press("?Exit"));
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(header("DiscAmt", sys), Decimal());
        EXPECT_EQ(shares(sys), Decimal());
        EXPECT_EQ(header("Approved", sys), approved);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL"), approvers);
    }
}

TEST_P(InvoiceDiscountWindow, SalesOrderInvoicesAreGatedWhenItemsAndBonusesMix) {
    for (const char* mix : {"1", "0"}) {
        SCOPED_TRACE(mix);
        sql("DELETE FROM DBA.RPTRANSDTL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        config("MixItemBonus", mix);
        // The order number makes this a sales-order invoice; both passes use the same one, so the
        // setting alone decides the outcome.
        long sys = invoice({.order = "SO0001"});
        headless::Ui ui;
        open(ui, sys, "100");
        const bool gated = std::string_view(mix) == "1";
        EXPECT_EQ(ui.control("?InputGroup").disabled, gated);
        ASSERT_TRUE(ui.press("?Exit"));
        // The buffer holds 100 in both passes. Gated, the exit leaves the header and the shares at
        // 0; otherwise both become 100.
        EXPECT_EQ(header("DiscAmt", sys), gated ? Decimal() : D("100"));
        EXPECT_EQ(shares(sys), gated ? Decimal() : D("100"));
    }
}

TEST_P(InvoiceDiscountWindow, FailuresShowTheirMessageAndSendNothingMore) {
    // The row changed since it was read: the header is not written.
    long sys = invoice({});
    {
        headless::Ui ui;
        open(ui, sys, "100");
        // The row changes after open() has fetched it, so the buffer is out of date by the time
        // ?Exit tries to write.
        sql("UPDATE DBA.RPTRANSHDR SET Remarks = 'changed' WHERE Sys = ?", {Value::from_int(sys)});
        ui.press("?Exit");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().title, "File Error");
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(header("DiscAmt", sys), Decimal());
        EXPECT_EQ(shares(sys), Decimal());
        // Rebuilding the approver list would approve this invoice at once, so a flag still at 0
        // shows that step was not reached.
        EXPECT_EQ(header("Approved", sys), Decimal());
    }
    // A discount above the lines: the spread refuses and the header keeps
    // its stored discount.
    {
        headless::Ui ui;
        // One cent above the lines' 1000. Opening again fetches the changed row, so this time the
        // failure comes from the spread and not from the header's write.
        open(ui, sys, "1000.01");
        ui.press("?Exit");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Invoice discount is greater than the invoice amount.");
        EXPECT_EQ(ui.message().title, "File Error");
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        // The header is written before the spread can refuse, yet the stored discount must be 0
        // afterwards.
        EXPECT_EQ(header("DiscAmt", sys), Decimal());
        EXPECT_EQ(shares(sys), Decimal());
        EXPECT_EQ(header("Approved", sys), Decimal());
    }
}

}  // namespace

// Supplies the parameter that the TEST_P cases above run with.
DEBKO_INSTANTIATE_ENGINES(InvoiceDiscountWindow);
