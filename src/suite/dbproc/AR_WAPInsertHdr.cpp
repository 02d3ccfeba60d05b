// AR_WAPInsertHdr.cpp: DBA.AR_WAPInsertHdr(representative, customer, date)
// makes a mobile sales-order plan for a visit and answers its number: on the
// customer's price list in its lowest version valid on the date, the pair's
// first terms of payment, no tax and the setup currency,
// entered on the date. Without a valid version it answers 0 and writes
// nothing. Called by the plan line form for a visit's first line.
#include <string>

#include "db/connection.h"
#include "suite/call_pricing.h"
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

using namespace calls;

std::string text_of(const std::optional<rt::Value>& v) {
    return v && !v->is_null() ? std::string(rt::clip(v->as_text())) : std::string();
}

Reply insert_header(db::Connection& conn, std::span<const rt::Value> args) {
    std::string rep = text_arg(args, 0), cust = text_arg(args, 1);
    rt::LONG date = date_arg(args, 2);
    std::string list =
        text_of(conn.query_value("SELECT PriceID FROM DBA.ARCUSTOMER WHERE CustID = ?", {text(cust)}));
    auto version = list.empty() || date == 0 ? std::nullopt : pricing::valid_version(conn, list, date);
    if (!version) return Reply{{rt::Value::from_int(0)}};
    std::string terms = text_of(
        conn.query_value("SELECT MIN(TOP_ID) FROM DBA.ARCUSTTOPID WHERE CustID = ? AND SalesRepID = ?",
                         {text(cust), text(rep)}));
    // Plans are priced without tax; the order made from one takes its type's rule.
    std::string tax = "N";
    std::string ccy = text_of(conn.query_value("SELECT CurrencyID FROM DBA.QZSETUP WHERE ID = 1"));
    if (conn.engine() == db::Engine::PostgreSQL) conn.execute("LOCK TABLE DBA.WAPSOPlan IN EXCLUSIVE MODE");
    auto last = conn.query_value("SELECT COALESCE(MAX(Sys), 0) FROM DBA.WAPSOPlan");
    int64_t sys = (last ? last->as_int() : 0) + 1;
    conn.execute(
        "INSERT INTO DBA.WAPSOPlan (Sys, UserID, CustID, EntryTime, SONumber, TopID, PriceID, VersionNo, "
        "TaxCalc, "
        "CurrencyID, Confirm) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, 0)",
        {rt::Value::from_int(sys), text(rep), text(cust), rt::Value::from_datetime(date, 1), text(terms),
         text(list), rt::Value::from_int(*version), text(tax), text(ccy)});
    return Reply{{rt::Value::from_int(sys)}};
}

}  // namespace

void register_AR_WAPInsertHdr() {
    define("AR_WAPInsertHdr", insert_header);
}

}  // namespace suite::dbproc
