// Amounts of four places that end between two cents: an invoice whose
// discounts and taxes leave such a net amount is saved, scheduled through the
// schedule form from the amount the form shows, approved and posted; its
// header, lines and schedule agree exactly and its journal balances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/decimal.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

// The values are text because they are typed into the form as they stand. A discount that is left
// out is not typed at all, so {"1", "10.05"} is a line without one.
struct LineIn {
    const char* qty;
    const char* price;
    const char* disc_pct = "";  // a percentage discount
    const char* disc_amt = "";  // or an amount
};

// The helpers carry one invoice through the forms: enter_line for each line, then
// schedule_as_shown, with amount() reading the stored results back for exact comparison.
class HalfCents : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        // Comes first because the UPDATEs below change only rows that already exist.
        InvoiceTest::SetUp();
        // Taxes kept to four places, as the lines store them.
        sql("INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'VAT', 0.0001)");
        sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('VAT10', 'VAT')");
        // Ten percent of 158.725, for example, is 15.8725, which needs all four places that the
        // tax type above keeps.
        sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('VAT10', 'VAT', 10)");
        sql("UPDATE DBA.INITEM SET SalesUnit = Inventory_Unit, SalesPrice = 50, SalesCurrencyID = 'USD'");
        // The ledger the posting needs.
        sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Trade')");
        // Account 100 takes the receivable; the last check of the test reads its debits.
        sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, Sales_Acc, SalesReturn_Acc, VAT) VALUES "
            "('G1', "
            "'TRADING', 100, 400, 410, 200)");
        sql("UPDATE DBA.ARCUSTOMER SET GL_GroupID = 'G1'");
        sql("UPDATE DBA.QZENTITY SET Ccy1 = 'USD', RoundingAccount = 950");
        sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, Description, System_, SystemType, UFX_) VALUES "
            "('ARJ', "
            "'AR Journals', 1, 'AR', 0)");
        sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('B1', 'Sales')");
        sql("INSERT INTO DBA.GLBATCHUSERS (BatchID, LoginID) VALUES ('B1', 'ANN')");
        // The rounding on screen is what makes the schedule hard: the amount shown there is not
        // always the amount stored at four places.
        context_->ARPicturePrice = 2;  // every amount shows two places
        // Makes saving approve the invoice as well, so the test has no approval step of its own.
        context_->ARImmediateApprove = 1;
    }
    // For places where no message is expected: each one fails the test but is answered so that the
    // run can go on. The limit of ten stops a message that keeps coming back.
    static void answer_all(headless::Ui& ui) {
        for (int n = 0; n < 10 && ui.has_message(); ++n) {
            ADD_FAILURE() << "unexpected message: " << ui.message().text;
            ui.answer(rt::Button::Ok);
        }
    }
    // A failed ASSERT leaves only this helper, not the test that called it, and requires it to
    // return void.
    static void enter_line(headless::Ui& ui, const LineIn& l) {
        ASSERT_TRUE(ui.press("?INSERT"));
        ASSERT_TRUE(ui.type("?RPT4:ItemID", "SRV-INSTALL"));
        answer_all(ui);
        ASSERT_TRUE(ui.type("?RPT4:QT", l.qty));
        ASSERT_TRUE(ui.type("?RPT4:UnitPrice", l.price));
        // The percentage has to be switched on before its field is typed into; the amount discount
        // needs no such step.
        if (*l.disc_pct) {
            ASSERT_TRUE(ui.press("?RPT4:DiscPct_"));
            ASSERT_TRUE(ui.type("?RPT4:DiscPct", l.disc_pct));
        }
        if (*l.disc_amt) ASSERT_TRUE(ui.type("?RPT4:DiscAmt", l.disc_amt));
        answer_all(ui);
        ASSERT_TRUE(ui.press("?OK"));
        answer_all(ui);
        // The invoice form must be in front again before the next line or the schedule is started.
        ASSERT_EQ(ui.caption(), "Invoice - Record Will Be Added");
    }
    // One schedule row of what the form shows as the net amount.
    static void schedule_as_shown(headless::Ui& ui) {
        // Read before the schedule opens, while the invoice form is in front. A net amount of
        // 158.725 cannot be shown in two places; as 158.73 it would be more than there is to
        // schedule.
        std::string shown = ui.control("?RPT:NETAMT").value;
        ASSERT_TRUE(ui.press("?PAYMENTSCHEDULE"));
        ASSERT_EQ(ui.caption(), "Payment Schedule");
        ASSERT_TRUE(ui.press("?INSERT"));
        ASSERT_TRUE(ui.type("?RPP:Amount", shown));
        // The form puts back what the net amount leaves, at its four places.
        if (ui.has_message()) {
            // rfind with position 0 tests for a prefix, so the amount that follows in the message
            // is left open.
            EXPECT_EQ(ui.message().text.rfind("Total Amount > ", 0), 0u) << ui.message().text;
            ui.answer(rt::Button::Ok);
        }
        ASSERT_TRUE(ui.press("?OK"));
        answer_all(ui);
        ASSERT_EQ(ui.caption(), "Payment Schedule");
        ASSERT_TRUE(ui.press("?EXIT"));
    }
    // Brings the result of either query to a four-place decimal so that sums and columns compare
    // exactly. No row, or the NULL that SUM gives over no rows, becomes a default Decimal.
    static rt::Decimal amount(const std::string& sql) {
        auto v = conn().query_value(sql);
        return v && !v->is_null() ? db::convert_for_field(*v, rt::Value::Kind::Decimal, 4).as_decimal()
                                  : rt::Decimal();
    }
};

TEST_P(HalfCents, EachInvoiceIsScheduledApprovedAndPostedToTheCent) {
    struct Case {
        const char* name;
        const char* tax_calc;  // as the drop list offers it
        std::vector<LineIn> lines;
    };
    // The values are picked to miss whole cents: 4 x 45.35 less 12.5 percent is 158.725, and 3 x
    // 10.05 less 0.005 is 30.145. Some exceed even four places: 3 x 7.15 less 2.5 percent is
    // 20.91375.
    const Case cases[] = {
        {"a percentage discount, tax excluded", "Exclude", {{"4", "45.35", "12.5"}}},
        {"a percentage discount, tax included", "Include", {{"4", "45.35", "12.5"}}},
        {"a percentage discount, no tax", "No-tax calculation", {{"4", "45.35", "12.5"}}},
        {"an amount discount, tax excluded", "Exclude", {{"3", "10.05", "", "0.005"}}},
        {"an amount discount, tax included", "Include", {{"1", "99.99", "", "0.045"}}},
        {"several lines, each between cents",
         "Exclude",
         {{"4", "45.35", "12.5"}, {"1", "10.05"}, {"3", "7.15", "2.5"}}},
        {"several lines, tax included", "Include", {{"4", "45.35", "12.5"}, {"7", "3.33", "7.5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queries below have no WHERE for the invoice, so exactly one may exist. Detail tables
        // are emptied before their headers.
        for (const char* t : {"RPPMTSCH", "RPTRHDRAPPROVAL", "RPTRANSTAXDTL", "RPTRANSDTL", "GLTRDTL",
                              "GLTRHDR", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        ui.type("?RPT:CUSTID", "C001");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.tab("?SHEET1", 2);
        ASSERT_TRUE(ui.choose("?RPT:TAXCALC", c.tax_calc));
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.tab("?SHEET1", 1);
        for (const LineIn& l : c.lines) enter_line(ui, l);
        // Scheduled before OK, because that press saves and approves the invoice in one go.
        schedule_as_shown(ui);
        ASSERT_TRUE(ui.press("?OK"));
        answer_all(ui);
        EXPECT_TRUE(ui.finished());

        // The stored header amount is the reference; lines and schedule must equal it with no
        // tolerance.
        const rt::Decimal net = amount("SELECT NetAmt FROM DBA.RPTRANSHDR");
        EXPECT_EQ(amount("SELECT SUM(NetAmt) FROM DBA.RPTRANSDTL"), net);
        EXPECT_EQ(amount("SELECT SUM(Amount) FROM DBA.RPPMTSCH"), net);
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR"), 1);
        suite::SqlReply q;
        // Posts the one invoice into batch B1 for ANN, the login that SetUp assigned to that
        // batch.
        ASSERT_TRUE(q.call_no_result("DBA.RP_CreateGL_No",
                                     {rt::Value("HQ"), rt::Value(count("SELECT Sys FROM DBA.RPTRANSHDR")),
                                      rt::Value("ANN         "), rt::Value("B1")}))
            << af::FILEERROR();
        EXPECT_EQ(amount("SELECT SUM(Debit) FROM DBA.GLTRDTL"),
                  amount("SELECT SUM(Credit) FROM DBA.GLTRDTL"));
        // The journal is kept in cents while the header keeps four places, so the net amount is
        // rounded before comparing: 174.5975 would be posted as 174.60.
        EXPECT_EQ(amount("SELECT SUM(Debit) FROM DBA.GLTRDTL WHERE COAID = 100"),
                  rt::ROUND(net, rt::Decimal::from_units(1, 2)));
    }
}

DEBKO_INSTANTIATE_ENGINES(HalfCents);

}  // namespace
