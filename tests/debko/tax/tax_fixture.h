// tax_fixture.h: the invoice fixture with tax invoice numbering: entity
// TRADING numbers type SI from branch "0" (prefix "TR-") and branch "001"
// (LastNo 1000, tax id "01.234"); customers C001 and "O'K" carry tax code
// "01"; a pool code of 2024 for TRADING/001.
#pragma once

#include <cstdio>
#include <string>

#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace tax_test {

class TaxTest : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        sql("INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, PrefixStr, LastNo, TaxID) VALUES "
            "('TRADING', '0', 'TR-', 0, '01.234'), ('TRADING', '001', '', 1000, '01.234')");
        sql("INSERT INTO DBA.QZTAXINVOICESET (EntityID, BranchCode, TrType) VALUES ('TRADING', '0', 'SI'), "
            "('TRADING', '001', 'SI')");
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, GroupA_ID, BlockAR_, InvTaxCode) "
            "VALUES "
            "('O''K', 'Oak and Kin', 'USD', 5, 0, '01')");
        sql("INSERT INTO DBA.QZTAXINVOICECODE (No_, EntityID, BranchCode, Year, Reference) VALUES (1, "
            "'TRADING', "
            "'001', 2024, 'r'), (2, 'TRADING', '001', 2023, 'r')");
    }

    // `count` free serials of pool code `code`, the first `used` taken.
    static void serials(int code, int count, int used = 0, int from = 1) {
        for (int n = from; n < from + count; ++n)
            sql("INSERT INTO DBA.QZNEWTAXINVOICENO (No_, EntityID, BranchCode, TaxInvNo, Used_) VALUES (?, "
                "'TRADING', '001', ?, ?)",
                {code, serial(code, n), n - from < used ? 1 : 0});
    }
    static std::string serial(int code, int n) {
        char s[24];
        std::snprintf(s, sizeof s, "%03d-24.%08d", code, n);
        return s;
    }
    static long last_no(const char* branch = "001") {
        return count("SELECT LastNo FROM DBA.QZTAXINVOICENO WHERE EntityID = 'TRADING' AND BranchCode = ?",
                     {branch});
    }
    // Approved invoices ready for a number, in run `run` ticked.
    static void ready(const std::string& no, long run = 0, const std::string& tax_to = "C001",
                      rt::LONG date = 0) {
        add_invoice({.no = no, .customer = tax_to, .date = date, .approved = 1, .tax_to = tax_to});
        if (run)
            sql("INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, CustTaxTo, Selected) VALUES (?, ?, ?, 1)",
                {run, no, tax_to});
    }
    static std::string tax_no(const std::string& trno) {
        return text("SELECT TaxInvoiceNo FROM DBA.RPTRANSHDR WHERE TrNo = ?", {trno});
    }
};

}  // namespace tax_test
