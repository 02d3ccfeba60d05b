// The database objects behind the tax invoice numbers, on both engines:
// whether another invoice holds a number, the removal of an invoice's number
// (its pool serial free again unless another invoice still holds it, the
// removal logged), and the exception log's insert for a named login.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

// The tests set up invoices and pool serials directly in the tables, call the procedures through
// SqlReply, and judge them by the rows left behind.
class TaxNumberObjects : public dbtest::ModuleTest {
  protected:
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    // No row and NULL both read as empty text, so an empty result alone doesn't prove that a row
    // exists.
    static std::string text(std::string_view query, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(query, params);
        return v && !v->is_null() ? v->as_text() : std::string();
    }
    // -1 stands for no row or NULL, apart from a true 0 such as a cleared Used_.
    static long number(std::string_view query, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(query, params);
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : -1;
    }
    // All invoices are dated 2024, which decides the pool year they belong to in the removal test.
    // By default an invoice is not void and has code 3; code 4 makes it a return.
    static void invoice(const char* site, int sys, const char* trno, const char* tax_no, int void_ = 0,
                        int trans_code = 3) {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TaxInvoiceNo, TaxInvoiceDate, Void_) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {rt::Value(site), rt::Value::from_int(sys), rt::Value(trno), rt::Value::from_int(trans_code),
             rt::Value(tax_no), rt::Value::from_date(rt::make_date(2024, 3, 15)),
             rt::Value::from_int(void_)});
    }
    // The site and sys name the invoice that asks, so that its own number isn't held against it.
    // The handle names no fields; the answer is read from LongResult.
    static long exists(const char* site, int sys, const char* tax_no) {
        suite::SqlReply q;
        EXPECT_TRUE(q.call("DBA.RP_CheckTaxNoExist",
                           {rt::Value(site), rt::Value::from_int(sys), rt::Value("TRADING"),
                            rt::Value("01.234"), rt::Value(tax_no), rt::Value::from_int(1)}))
            << af::FILEERROR();
        q.next();
        return DUM.LongResult;
    }
};

TEST_P(TaxNumberObjects, ANumberIsTakenWhenAnotherLiveInvoiceOfAnySiteHoldsIt) {
    invoice("HQ", 1, "SI1", "010.A");
    invoice("NORTH", 1, "NS1", "010.B");
    invoice("HQ", 2, "SI2", "010.C", 1);
    invoice("HQ", 3, "SR1", "010.D", 0, 4);
    invoice("HQ", 4, "SI4", "01O'K");
    struct Case {
        const char* name;
        const char* site;
        int sys;
        const char* number;
        long taken;
    };
    // An invoice is known by site and sys together: NORTH 1 asking for 010.A finds it taken by HQ
    // 1, while HQ 1 itself does not. No invoice has sys 9, so for it every holder is another
    // invoice.
    const Case cases[] = {
        {"the invoice's own number", "HQ", 1, "010.A", 0},
        {"held at another site", "HQ", 9, "010.B", 1},
        {"the same sys at another site", "NORTH", 1, "010.A", 1},
        {"held only by a void invoice", "HQ", 9, "010.C", 0},
        {"held only by a return", "HQ", 9, "010.D", 0},
        {"an empty number", "HQ", 9, "", 0},
        {"a quote in the number", "HQ", 9, "01O'K", 1},
    };
    // The check is expected to write nothing, so one set of invoices serves all the cases.
    for (const auto& c : cases) EXPECT_EQ(exists(c.site, c.sys, c.number), c.taken) << c.name;
}

TEST_P(TaxNumberObjects, RemovingANumberFreesItsSerialAndLogsTheRemoval) {
    // Code row 1 is for 2024 and row 2 for 2023, with the same entity and branch, so only the year
    // separates them.
    sql("INSERT INTO DBA.QZTAXINVOICECODE (No_, EntityID, BranchCode, Year) VALUES (1, 'TRADING', '000', "
        "2024), "
        "(2, 'TRADING', '000', 2023)");
    // A serial belongs to a code row through No_: S-1 and S-2 to 2024, S-3 to 2023. All start as
    // used, so a 0 later on can only come from a removal.
    sql("INSERT INTO DBA.QZNEWTAXINVOICENO (No_, EntityID, BranchCode, TaxInvNo, Used_) VALUES "
        "(1, 'TRADING', '000', 'S-1', 1), (1, 'TRADING', '000', 'S-2', 1), (2, 'TRADING', '000', 'S-3', 1)");
    // The invoice number ends in the pool serial: 010.S-1 uses S-1.
    invoice("HQ", 1, "SI1", "010.S-1");
    invoice("HQ", 2, "SI2", "010.S-2");
    invoice("HQ", 3, "SI3", "010.S-2");  // the same number twice
    invoice("HQ", 4, "SI4", "010.S-3");  // a serial of another year
    // This number has no serial in the pool; its removal must still clear the invoice and be
    // logged.
    invoice("HQ", 5, "SI5", "010.000-24.00000007");
    // Invoice 3 is left out, so that it still holds 010.S-2 after invoice 2 has lost it.
    for (int sys : {1, 2, 4, 5}) {
        suite::SqlReply q;
        ASSERT_TRUE(q.call_no_result("DBA.RP_RemoveTaxInvNo",
                                     {rt::Value("HQ"), rt::Value::from_int(sys), rt::Value("O'NEIL")}))
            << af::FILEERROR();
    }
    // Four of the five numbers are gone; the next line shows that the one left is invoice 3's.
    EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo <> ''"), 1);
    EXPECT_EQ(text("SELECT TaxInvoiceNo FROM DBA.RPTRANSHDR WHERE Sys = 3"), "010.S-2");
    EXPECT_EQ(number("SELECT Used_ FROM DBA.QZNEWTAXINVOICENO WHERE TaxInvNo = 'S-1'"), 0);
    EXPECT_EQ(number("SELECT Used_ FROM DBA.QZNEWTAXINVOICENO WHERE TaxInvNo = 'S-2'"), 1) << "still held";
    EXPECT_EQ(number("SELECT Used_ FROM DBA.QZNEWTAXINVOICENO WHERE TaxInvNo = 'S-3'"), 1) << "another year";
    // One entry per removal, also for the three that freed no serial.
    EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), 4);
    // The message quotes the number that was removed, so it has to be taken before the invoice is
    // cleared.
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG WHERE Sys = 1"),
              "User O'NEIL remove tax invoice no : 010.S-1 from invoice no : SI1");
    EXPECT_EQ(text("SELECT LoginID FROM DBA.QZEXCEPTIONLOG WHERE Sys = 1"), "O'NEIL");
}

TEST_P(TaxNumberObjects, AnInvoiceWithoutANumberIsLeftAsItIs) {
    invoice("HQ", 1, "SI1", "");
    suite::SqlReply q;
    ASSERT_TRUE(q.call_no_result("DBA.RP_RemoveTaxInvNo",
                                 {rt::Value("HQ"), rt::Value::from_int(1), rt::Value("ANN")}));
    // Sys 8 doesn't exist. Like the invoice with an empty number, it is no error, and neither call
    // may write to the log.
    ASSERT_TRUE(q.call_no_result("DBA.RP_RemoveTaxInvNo",
                                 {rt::Value("HQ"), rt::Value::from_int(8), rt::Value("ANN")}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), 0);
}

TEST_P(TaxNumberObjects, TheLogInsertForALoginKeepsThatLogin) {
    // A different current login is set first, so that finding BOB and CAL in the log proves that
    // the argument is stored and not the session's login.
    Glo::CurrentLogin() = "ANN";
    suite::SqlReply q;
    ASSERT_TRUE(q.call_no_result(
        "DBA.QZInsert_QZExceptionLogLogin",
        {rt::Value::from_int(0), rt::Value("Reset Collection Run (Collector ID=C'1)"), rt::Value("AR"),
         rt::Value("Master"), rt::Value("Collector"), rt::Value("BOB"), rt::Value::from_int(1)}))
        << af::FILEERROR();
    // The seventh argument may be left out: this call passes six and still succeeds.
    ASSERT_TRUE(q.call_no_result("DBA.QZInsert_QZExceptionLogLogin",
                                 {rt::Value::from_int(2), rt::Value("six"), rt::Value("AR"), rt::Value("T"),
                                  rt::Value("S"), rt::Value("CAL")}));
    // Two arguments are too few; the call fails, and the final count of 2 shows that it added no
    // row.
    EXPECT_FALSE(
        q.call_no_result("DBA.QZInsert_QZExceptionLogLogin", {rt::Value::from_int(0), rt::Value("five")}));
    // Joining the columns checks them in one query; a NULL in either would make the whole text
    // NULL and fail the comparison.
    EXPECT_EQ(text("SELECT LoginID || '/' || EventStr FROM DBA.QZEXCEPTIONLOG WHERE Sys = 1"),
              "BOB/Reset Collection Run (Collector ID=C'1)");
    EXPECT_EQ(text("SELECT LoginID || '/' || Menu || '/' || Submenu FROM DBA.QZEXCEPTIONLOG WHERE Sys = 2"),
              "CAL/T/S");
    EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), 2);
}

DEBKO_INSTANTIATE_ENGINES(TaxNumberObjects);

}  // namespace
