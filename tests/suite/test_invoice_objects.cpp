// The database objects of the invoice's tax adjustments, tax number and
// same-number shipments, on both engines: which tax adjustment blocks its
// removal and with what answer, the removal itself, whether a tax number may
// change, keeping a voided number under the previous-number prefix, and the
// void of the shipment numbered like an invoice.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "runtime/decimal.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"
#include "support/posted_journal.h"

namespace {

class InvoiceObjects : public dbtest::ModuleTest {
  protected:
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    // Null and a missing row both come back as an empty string, so an expected "" cannot tell the
    // two apart.
    static std::string text(std::string_view query, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(query, params);
        return v && !v->is_null() ? v->as_text() : std::string();
    }
    // -1 stands for null or no row, which keeps both apart from a real count or flag of 0.
    static long number(std::string_view query, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(query, params);
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : -1;
    }
    // The header goes in unposted and not void, with a net amount of 10. Posting is a second step
    // after the insert, because post_with_journal is given the Sys of the stored header.
    static void doc(int sys, const char* trno, int code, const char* from = "", const char* remarks = "",
                    int posted = 0, const char* tax_no = "") {
        // A return names its invoice in FromInvoiceNo, a tax adjustment in TrManualRef.
        bool tax_adjustment = code != 4 && std::string_view(remarks) == "*TaxAdj*";
        // One of the two reference columns gets the invoice number and the other an empty string.
        // CN001 with code 34 and *TaxAdj* stores SI001 in TrManualRef; SR001 with code 4 stores it
        // in FromInvoiceNo.
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, FromInvoiceNo, TrManualRef, Remarks, "
            "Posted, Void_, TaxInvoiceNo, NetAmt) VALUES ('HQ', ?, ?, ?, ?, ?, ?, 0, 0, ?, 10)",
            {rt::Value::from_int(sys), rt::Value(trno), rt::Value::from_int(code),
             rt::Value(tax_adjustment ? "" : from), rt::Value(tax_adjustment ? from : ""), rt::Value(remarks),
             rt::Value(tax_no)});
        if (posted) dbtest::post_with_journal(sys);
    }
    // The reply lands in the shared globals DUM.LongResult and DUM.TextResult when next() runs, so
    // both are copied out here before a later reply replaces them.
    static std::pair<long, std::string> del_tax_adj(const char* trno) {
        suite::SqlReply q({"LongResult", "TextResult"});
        EXPECT_TRUE(q.call("DBA.RP_DelTaxAdj", {rt::Value(trno), rt::Value::from_int(1)})) << af::FILEERROR();
        q.next();
        return {DUM.LongResult, std::string(rt::clip(DUM.TextResult.str()))};
    }
};

TEST_P(InvoiceObjects, ATaxAdjustmentGoesUnlessItsCreditOrDebitNoteIsPostedOrAllocated) {
    struct Case {
        const char* name;
        int credit_posted, credit_allocated, debit_posted, debit_allocated;
        long answer;
        const char* no;
    };
    // The answer is the transaction code of the document that blocks, 34 for the credit note and
    // 13 for the debit note, together with its number. 0 and an empty number mean that the removal
    // went through.
    const Case cases[] = {
        {"neither", 0, 0, 0, 0, 0, ""},
        {"credit note posted", 1, 0, 0, 0, 34, "CN001"},
        {"credit note allocated", 0, 1, 0, 0, 34, "CN001"},
        {"debit note posted", 0, 0, 1, 0, 13, "DN001"},
        // The debit note's allocation holds it as its posting does.
        {"debit note allocated", 0, 0, 0, 1, 13, "DN001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts by emptying the tables. Allocations and
        // schedules go first, so that none is left pointing at a deleted header.
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPPMTSCH");
        sql("DELETE FROM DBA.RPTRANSHDR");
        doc(1, "SI001", 3);
        doc(2, "CN001", 34, "SI001", "*TaxAdj*", c.credit_posted);
        doc(3, "DN001", 13, "SI001", "*TaxAdj*", c.debit_posted);
        doc(4, "CN900", 34, "SI001", "", 1);  // an ordinary credit note of the invoice stays
        doc(5, "PM001", 14);                  // and the payment that may pay the debit note
        // Payment schedules of 10 for the invoice (Sys 1) and the debit note (Sys 3). The
        // allocations below point at them through SchSys and SchNo_.
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 1, 1, 10)");
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 3, 1, 10)");
        // Here the credit note is the paying side: TrNo names CN001 and the schedule it pays is
        // the invoice's.
        if (c.credit_allocated)
            sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount) VALUES ('', 0, 0, 1, "
                "'CN001', "
                "'HQ', 1, 1, 10)");
        // Here the debit note is the side being paid: PM001 pays the schedule of Sys 3.
        if (c.debit_allocated)
            sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount) VALUES ('', 0, 0, 1, "
                "'PM001', "
                "'HQ', 3, 1, 10)");
        auto [answer, no] = del_tax_adj("SI001");
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(no, c.no);
        // Five headers stand before the call. A removal takes CN001 and DN001 and leaves three; a
        // refusal must leave five, including the adjustment that nothing holds.
        EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), c.answer ? 5 : 3);
        // The debit note's schedule row must go and stay together with its header.
        EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPPMTSCH WHERE Sys = 3"), c.answer ? 1 : 0);
    }
}

TEST_P(InvoiceObjects, ATaxNumberMayChangeOnlyWhileNoReturnOrTaxAdjustmentCarriesIt) {
    doc(1, "SI001", 3, "", "", 0, "010.1");
    // Asks whether the invoice with Sys 1 may take the number in to; 0 means that it may.
    auto check = [](const char* to) {
        suite::SqlReply q;
        EXPECT_TRUE(q.call("DBA.RP_CheckTaxNumberChange",
                           {rt::Value("HQ"), rt::Value::from_int(1), rt::Value("TRADING"), rt::Value(to)}))
            << af::FILEERROR();
        q.next();
        return DUM.LongResult;
    };
    EXPECT_EQ(check("010.2"), 0);
    doc(2, "SR001", 4, "SI001");
    // With the return SR001 in place, the number the invoice already has still passes, since 010.1
    // to 010.1 changes nothing. A different number is refused, and the test accepts any answer but
    // 0 for that.
    EXPECT_EQ(check("010.1"), 0);
    EXPECT_NE(check("010.2"), 0);
}

TEST_P(InvoiceObjects, AVoidedTaxNumberIsKeptUnderThePreviousNumberPrefix) {
    doc(1, "SI001", 3, "", "", 0, "0102345678901234567890123456789012345678901234567");
    suite::SqlReply q;
    // Without an AR_PrevNoPrefix row the procedure fails with its own message, which reaches the
    // caller through FILEERROR. The same call succeeds once the row exists.
    EXPECT_FALSE(q.call_no_result("DBA.RP_DuplicateInv4Tax",
                                  {rt::Value("HQ"), rt::Value::from_int(1), rt::Value("ANN         ")}));
    EXPECT_EQ(af::FILEERROR(), "Missing Prefix for previous invoice no");
    sql("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES ('AR_PrevNoPrefix', 'G', "
        "'G', "
        "'OLD-')");
    EXPECT_TRUE(q.call_no_result("DBA.RP_DuplicateInv4Tax",
                                 {rt::Value("HQ"), rt::Value::from_int(1), rt::Value("ANN         ")}))
        << af::FILEERROR();
    // The result is cut to 50 characters. The old number has 49 digits and OLD- adds 4, so the
    // last three digits, 567, fall off.
    EXPECT_EQ(text("SELECT TaxInvoiceNo FROM DBA.RPTRANSHDR"),
              "OLD-0102345678901234567890123456789012345678901234");
    // The user was passed with trailing blanks and is expected back without them.
    EXPECT_EQ(text("SELECT Changed_by FROM DBA.RPTRANSHDR"), "ANN");
}

TEST_P(InvoiceObjects, TheSameNumberShipmentIsVoidedByModeAndItsReceivingIsChecked) {
    auto shipment = [](int sys, const char* trno, int code, const char* invoice, int posted,
                       const char* order) {
        sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TransCode, InvoiceNo, Posted, Void_, OrderNo) "
            "VALUES "
            "('HQ', ?, ?, ?, ?, ?, 0, ?)",
            {rt::Value::from_int(sys), rt::Value(trno), rt::Value::from_int(code), rt::Value(invoice),
             rt::Value::from_int(posted), rt::Value(order)});
    };
    // The shipment SI001 (code 3) and the receiving RC001 (code 1) share order SO1. That is their
    // link here, as the receiving has no invoice number at first.
    shipment(1, "SI001", 3, "SI001", 0, "SO1");
    shipment(2, "RC001", 1, "", 0, "SO1");
    auto check = [] {
        suite::SqlReply q;
        EXPECT_TRUE(q.call("DBA.IN_CheckVoidDropship", {rt::Value("SI001")})) << af::FILEERROR();
        q.next();
        return DUM.LongResult;
    };
    // 0 means that nothing stands in the way, 2 that the receiving has an invoice number, and 1
    // that it is posted. Posting outranks the invoice: PINV1 is still set when the answer turns
    // from 2 to 1.
    EXPECT_EQ(check(), 0);
    sql("UPDATE DBA.INTRANSHDR SET InvoiceNo = 'PINV1' WHERE Sys = 2");
    EXPECT_EQ(check(), 2);
    sql("UPDATE DBA.INTRANSHDR SET Posted = 1 WHERE Sys = 2");
    EXPECT_EQ(check(), 1);
    // The receiving is made open and uninvoiced again, so that nothing on it hinders the void.
    sql("UPDATE DBA.INTRANSHDR SET Posted = 0, InvoiceNo = '' WHERE Sys = 2");
    suite::SqlReply q;
    ASSERT_TRUE(q.call_no_result("DBA.IN_VoidSameInvNo",
                                 {rt::Value("SI001"), rt::Value("ANN"), rt::Value::from_int(1)}));
    // The two flags are read as one text, shipment first: "10" says that mode 1 voided the
    // shipment and left the receiving alone.
    EXPECT_EQ(text("SELECT CAST(Void_ AS VARCHAR(2)) FROM DBA.INTRANSHDR WHERE Sys = 1") +
                  text("SELECT CAST(Void_ AS VARCHAR(2)) FROM DBA.INTRANSHDR WHERE Sys = 2"),
              "10");
    // Mode 2 reaches the receiving as well, even though mode 1 has already voided the shipment.
    ASSERT_TRUE(q.call_no_result("DBA.IN_VoidSameInvNo",
                                 {rt::Value("SI001"), rt::Value("ANN"), rt::Value::from_int(2)}));
    EXPECT_EQ(number("SELECT Void_ FROM DBA.INTRANSHDR WHERE Sys = 2"), 1);
}

// Gives the parameterised tests above their engines; a TEST_P without an instantiation does not
// run.
DEBKO_INSTANTIATE_ENGINES(InvoiceObjects);

}  // namespace
