// demo_process.cpp: demo shipments to invoice, on the first of this month:
// two of customer C001 (one in project PRJ-A), one of C001 from its first
// sales order (whose advance can be allocated), one of C002, and a shipment
// return of C002 in project PRJ-B that no shipment of its project can carry,
// so that invoicing it fails, and an untaxed return of C002 waiting for its
// return invoice; --demo-size adds one for every hundred invoices, of C001.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/process/process.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

struct Shipment {
    const char* no;
    const char* customer;
    short code;
    const char* project;
    const char* item;
    const char* qt;
    const char* price;
    bool from_order;
    const char* tax_calc = "E";
};

const Shipment kShipments[] = {
    {"SHP-INV-0001", "C001", 3, "", "ITM-1001", "4", "79.5", false},
    {"SHP-INV-0002", "C001", 3, "PRJ-A", "ITM-1001", "10", "79.5", false},
    {"SHP-INV-0003", "C001", 3, "", "ITM-1001", "2", "79.5", true},
    {"SHP-INV-0004", "C002", 3, "", "SRV-DELIVERY", "1", "30", false},
    {"SRT-INV-0001", "C002", 4, "PRJ-B", "ITM-1001", "1", "79.5", false},
    // Untaxed, so that its return invoice needs no tax rate: "Create Ret Inv" has work.
    {"SRT-INV-0002", "C002", 4, "", "ITM-1001", "1", "79.5", false, "N"},
};

void add(db::Connection& conn, const Shipment& s, const std::string& order, rt::LONG date) {
    auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.INTRANSHDR WHERE SiteID = 'HQ'");
    const rt::Value sys = rt::Value::from_int(next ? next->as_int() : 1);
    const std::string ord = s.from_order ? order : "";
    conn.execute(
        "INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, EntityID, CustID, OrderNo, "
        "InvoiceNo, "
        "TrType, TrManualRef, CustTaxTo, CurrencyID, TOP_ID, SalesRepID, TaxCalc, ProjectID, Approved, "
        "Void_) "
        "VALUES ('HQ', ?, ?, ?, ?, 'TRADING', ?, ?, '', ?, ?, ?, 'USD', 'NET30', 'SR01', ?, ?, 1, 0)",
        {sys, rt::Value::from_text(s.no), rt::Value::from_date(date), rt::Value::from_int(s.code),
         rt::Value::from_text(s.customer), rt::Value::from_text(ord),
         rt::Value::from_text(s.code == 4 ? "SRT" : "SHP"), rt::Value::from_text(std::string("DO ") + s.no),
         rt::Value::from_text(s.customer), rt::Value::from_text(s.tax_calc),
         rt::Value::from_text(s.project)});
    const rt::Value qt = rt::Value::from_decimal(suite::demo_amount(s.qt));
    conn.execute(
        "INSERT INTO DBA.INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, Qty, UnitPrice, "
        "DiscAmt, "
        "OrderNo) VALUES ('HQ', ?, 1, ?, ?, ?, 'PCS', ?, ?, 0, ?)",
        {sys, rt::Value::from_int(s.code), rt::Value::from_text(s.item), qt, qt,
         rt::Value::from_decimal(suite::demo_amount(s.price)), rt::Value::from_text(ord)});
}

}  // namespace

void demo_process(db::Connection& conn) {
    if (!suite::demo_has_rows(conn, ARCUSTOMER_def())) return;
    if (conn.query_value("SELECT 1 FROM DBA.INTRANSHDR WHERE TRNo = 'SHP-INV-0001'")) return;
    auto first = conn.query_value(
        "SELECT MIN(TrNo) FROM DBA.PSTRANSHDR WHERE CustBillTo = 'C001' AND TransCode = 52 AND EntityID = "
        "'TRADING'");
    const std::string order = first && !first->is_null() ? std::string(rt::clip(first->as_text())) : "";
    const rt::LONG date = suite::demo_day(0, 1);
    for (const Shipment& s : kShipments) add(conn, s, order, date);
    for (long i = 0; i < suite::demo_share(100); ++i) {
        const std::string no = "SHP-INV-" + std::to_string(10000 + i);
        add(conn, {no.c_str(), "C001", 3, "", "ITM-1001", "1", "79.5", false}, order, date);
    }
}

namespace {
const suite::DemoRows demo(95, demo_process);
}  // namespace

}  // namespace debko
