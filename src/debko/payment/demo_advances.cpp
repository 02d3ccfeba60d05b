// demo_advances.cpp: demo advances of customer C001: an approved advance
// invoice of the first demo order with one advance line, two deduction
// invoices that consume it, one allocated from the invoice and one from the
// advance list, leaving a remainder of 0.30 for the write-off; a copy of that
// order of kind 54; and the write-off settings of the entity TRADING (its
// invoice type and the write-off item); with --demo-size one advance for every hundred invoices
// more, each left with a remainder of a few cents. Written only once.
#include <string>
#include <vector>

#include "debko/dict/demo.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/strings.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

rt::LONG write_invoice(db::Connection& conn, const std::string& amount, short approved, int day,
                       const std::string& order, std::string* trno, const std::string& customer = "C001") {
    auto sys = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    const rt::LONG s = static_cast<rt::LONG>(sys->as_int());
    const rt::LONG date = suite::demo_day(0, day);
    *trno = demo_take_number(conn, "SI", date);
    const rt::Value net = rt::Value::from_decimal(rt::Decimal::parse(amount).value());
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, TrNo, TrDate, TrType, "
        "TransCode, "
        "CustID, TaxCalc, CurrencyID, Taxable, Tax, NetAmt, Approved, Posted, Void_, TOP_days, Added_by, "
        "TrManualRef) VALUES ('HQ', ?, ?, 'TRADING', ?, ?, ?, 'SI', 3, ?, 'N', 'USD', ?, 0, ?, ?, 0, 0, "
        "30, "
        "'clerk', ?)",
        {rt::Value::from_int(s), rt::Value::from_int(suite::demo_period_of(date)),
         rt::Value::from_int(suite::demo_period_of(date)), rt::Value::from_text(*trno),
         rt::Value::from_date(date), rt::Value::from_text(customer), net, net, rt::Value::from_int(approved),
         rt::Value::from_text(order.empty() ? "Deduction" : "Advance")});
    conn.execute(
        "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, PeriodID, QT, Qty, UnitPrice, "
        "GrossAmt, "
        "Taxable, NetAmt, OrderNo, Description) VALUES ('HQ', ?, 1, 3, 'SRV-ADV', ?, 1, 1, ?, ?, ?, ?, ?, "
        "'Advance payment')",
        {rt::Value::from_int(s), rt::Value::from_int(suite::demo_period_of(date)), net, net, net, net,
         rt::Value::from_text(order)});
    return s;
}

void config(db::Connection& conn, const char* key, const std::string& value) {
    if (conn.query_value("SELECT 1 FROM DBA.QZCONFIG WHERE ConfigKey = ?", {rt::Value::from_text(key)}))
        return;
    conn.execute("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
                 {rt::Value::from_text(key), rt::Value::from_text(value)});
}

// Every entity's write-off type: its own automatically numbered sales invoice type, else any entity's.
void write_off_settings(db::Connection& conn) {
    auto st = conn.prepare("SELECT EntityID FROM DBA.QZENTITY ORDER BY EntityID");
    std::vector<std::string> entities;
    while (st->step()) entities.push_back(std::string(rt::clip(st->column(0).as_text())));
    st.reset();
    const std::string sql =
        "SELECT MIN(TrType) FROM DBA.RPTRTYPE WHERE TransCode = 3 AND Numbering <> '1' AND COALESCE(System_, "
        "0) = 0";
    for (const auto& e : entities) {
        auto own = conn.query_value(sql + " AND EntityID = ?", {rt::Value::from_text(e)});
        if (!own || own->is_null()) own = conn.query_value(sql);
        if (own && !own->is_null())
            config(conn, ("ARFixAdv_TrType_" + e).c_str(), std::string(own->as_text()));
    }
    config(conn, "ARFixAdv_Item_", "SRV-WOFF");
}

}  // namespace

void demo_advances(db::Connection& conn) {
    write_off_settings(conn);
    if (!suite::demo_has_rows(conn, RPTRANSHDR_def()) || suite::demo_has_rows(conn, RPADVALLOCATION_def()))
        return;
    if (!conn.query_value("SELECT 1 FROM DBA.RPTRTYPE WHERE TrType = 'SI'")) return;
    auto order = conn.query_value(
        "SELECT MIN(TrNo) FROM DBA.PSTRANSHDR WHERE CustBillTo = 'C001' AND TransCode = 52 AND EntityID = "
        "'TRADING'");
    const std::string order_no = order && !order->is_null() ? std::string(order->as_text()) : "";
    if (!order_no.empty() && !conn.query_value("SELECT 1 FROM DBA.PSTRANSHDR WHERE TransCode = 54")) {
        // The same order once more, of kind 54.
        auto sys = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.PSTRANSHDR");
        conn.execute(
            "INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
            "CustID, "
            "CustBillTo, CurrencyID, ProjectID, Approved, Void_, Closed_) SELECT SiteID, ?, PeriodID, "
            "EntityID, ?, "
            "TrDate, TrType, 54, CustID, CustBillTo, CurrencyID, ProjectID, Approved, 0, 0 FROM "
            "DBA.PSTRANSHDR "
            "WHERE TrNo = ?",
            {rt::Value::from_int(sys->as_int()), rt::Value::from_text(order_no + "-54"),
             rt::Value::from_text(order_no)});
    }
    std::string advance, first, second;
    write_invoice(conn, "1000.30", 1, 2, order_no, &advance);
    const rt::LONG d1 = write_invoice(conn, "-600", 0, 5, "", &first);
    const rt::LONG d2 = write_invoice(conn, "-400", 0, 6, "", &second);
    const char* alloc =
        "INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, JournalNo, "
        "DateAllocated, "
        "FromMovt) VALUES ('HQ', ?, 1, ?, 1, ?, '', ?, ?)";
    conn.execute(alloc, {rt::Value::from_int(d1), rt::Value::from_text(advance),
                         rt::Value::from_decimal(rt::Decimal(600)),
                         rt::Value::from_date(suite::demo_day(0, 5)), rt::Value::from_int(0)});
    conn.execute(alloc, {rt::Value::from_int(d2), rt::Value::from_text(advance),
                         rt::Value::from_decimal(rt::Decimal(400)),
                         rt::Value::from_date(suite::demo_day(0, 6)), rt::Value::from_int(1)});
    // --demo-size: one more advance for every hundred invoices, each all but a few cents consumed by
    // a deduction allocated from the invoice, so the write-off has remainders.
    for (long n = 1; n <= suite::demo_share(100); ++n) {
        const std::string customer = n % 2 ? "C001" : "C002";
        const int day = 1 + static_cast<int>(n % 25);
        const std::string rest = "0." + std::to_string(10 + n % 40);
        std::string adv, ded;
        write_invoice(conn, "100" + rest.substr(1), 1, day, n % 2 ? order_no : "", &adv, customer);
        const rt::LONG d = write_invoice(conn, "-100", 0, day, "", &ded, customer);
        conn.execute(alloc, {rt::Value::from_int(d), rt::Value::from_text(adv),
                             rt::Value::from_decimal(rt::Decimal(100)),
                             rt::Value::from_date(suite::demo_day(0, day)), rt::Value::from_int(0)});
    }
}

}  // namespace debko
