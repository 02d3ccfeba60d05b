// demo_tax.cpp: demo rows for the tax windows: a 2013 pool of serials of
// DISTRIB/001, partly used, and two approved invoices of the tax-to customer
// C005 waiting for tax numbers, one before and one after 1 April 2013 (the
// later one shipped), so both schemes can be tried; two more of this month
// for the batch numbering of the invoice list, and with --demo-size one for every hundred invoices.
#include <cstdio>
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

void demo_tax(db::Connection& conn) {
    if (conn.query_value("SELECT COUNT(*) FROM DBA.QZTAXINVOICECODE WHERE No_ = 13")->as_int() > 0) return;
    conn.execute(
        "INSERT INTO DBA.QZTAXINVOICECODE (No_, EntityID, BranchCode, Year, Reference) VALUES (13, "
        "'DISTRIB', "
        "'001', 2013, 'Serials 2013 DISTRIB')");
    for (int n = 1; n <= 30; ++n) {
        char serial[32];
        std::snprintf(serial, sizeof serial, "001-13.%08d", n);
        conn.execute(
            "INSERT INTO DBA.QZNEWTAXINVOICENO (No_, EntityID, BranchCode, TaxInvNo, Used_) VALUES (13, "
            "'DISTRIB', "
            "'001', ?, ?)",
            {rt::Value(serial), rt::Value::from_int(n <= 10 ? 1 : 0)});
    }
    conn.execute(
        "UPDATE DBA.ARCUSTOMER SET InvTaxCode = '02' WHERE CustID = 'C005' AND (InvTaxCode IS NULL OR "
        "InvTaxCode = '')");
    // In the period the demo logins start in, so the tax process finds them.
    const rt::LONG period = suite::demo_period_of(rt::today());
    struct Invoice {
        std::string no;
        rt::LONG date;
    };
    std::vector<Invoice> invoices{{"DSI-T1303", rt::make_date(2013, 3, 20)},
                                  {"DSI-T1304", rt::make_date(2013, 4, 10)},
                                  {"DSI-B0001", suite::demo_day(0, 1)},
                                  {"DSI-B0002", suite::demo_day(0, 1)}};
    for (long i = 0; i < suite::demo_share(100); ++i)
        invoices.push_back({"DSI-N" + std::to_string(1000000 + i), suite::demo_day(0, 1 + i % 28)});
    for (const Invoice& i : invoices) {
        auto sys =
            conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'SOUTH'");
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
            "CustID, "
            "CustTaxto, CurrencyID, TaxCalc, Taxable, Tax, NetAmt, Approved, Posted, Void_, XRPeriod, "
            "XRPeriodTax) "
            "VALUES ('SOUTH', ?, ?, 'DISTRIB', ?, ?, 'DSI', 3, 'C005', 'C005', 'EUR', 'E', 100, 10, 110, 1, "
            "0, 0, ?, "
            "?)",
            {*sys, rt::Value::from_int(period), rt::Value(i.no), rt::Value::from_date(i.date),
             rt::Value::from_int(period), rt::Value::from_int(100 + period)});
    }
    conn.execute(
        "INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, EntityID, CustID, InvoiceNo) "
        "SELECT "
        "'SOUTH', COALESCE(MAX(Sys), 0) + 1, 'SHP-T1304', ?, 3, 'DISTRIB', 'C005', 'DSI-T1304' FROM "
        "DBA.INTRANSHDR "
        "WHERE SiteID = 'SOUTH'",
        {rt::Value::from_date(rt::make_date(2013, 4, 8))});
}

const suite::DemoRows demo(65, demo_tax);

}  // namespace

}  // namespace debko
