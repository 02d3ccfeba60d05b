// RP_RemoveTaxInvNo.cpp: DBA.RP_RemoveTaxInvNo(site, sys, login) takes the tax
// invoice number off a sales invoice: TaxInvoiceNo becomes empty, and when the
// number held a serial of the pool issued for the year of its tax invoice date
// that no other invoice (not void) still holds, the serial is free again
// (Used_ 0). The removal is written to the exception log for the login. An
// invoice without a number is left as it is. Removing cannot be undone.
#include <string>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/exception_log.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// Code (2), status (1) and "." come before the serial of a new-scheme number.
constexpr size_t kSerialStart = 4;

Reply remove(db::Connection& conn, std::span<const rt::Value> args) {
    std::string site = text_of(args, 0);
    int64_t sys = arg(args, 1).is_null() ? 0 : arg(args, 1).as_int();
    std::string login = text_of(args, 2);
    auto st = conn.prepare(
        "SELECT TaxInvoiceNo, TaxInvoiceDate, TrNo FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?");
    st->bind_all({rt::Value::from_text(site), rt::Value::from_int(sys)});
    if (!st->step()) return {};
    std::string number(rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text()));
    rt::LONG date = st->column_as(1, rt::Value::Kind::Date).as_date();
    std::string trno(rt::clip(st->column_as(2, rt::Value::Kind::Text).as_text()));
    st.reset();
    if (number.empty()) return {};

    conn.execute("UPDATE DBA.RPTRANSHDR SET TaxInvoiceNo = '' WHERE SiteID = ? AND Sys = ?",
                 {rt::Value::from_text(site), rt::Value::from_int(sys)});
    auto others = conn.query_value(
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo = ? AND TransCode = 3 AND Void_ = 0",
        {rt::Value::from_text(number)});
    if (number.size() > kSerialStart && number[kSerialStart - 1] == '.' && date != 0 &&
        !(others && others->as_int() > 0)) {
        conn.execute(
            "UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = 0 WHERE TaxInvNo = ? AND COALESCE(Used_, 0) > 0 "
            "AND No_ IN (SELECT c.No_ FROM DBA.QZTAXINVOICECODE c WHERE c.Year = ? "
            "AND c.EntityID = QZNEWTAXINVOICENO.EntityID AND c.BranchCode = QZNEWTAXINVOICENO.BranchCode)",
            {rt::Value::from_text(number.substr(kSerialStart)), rt::Value::from_int(rt::date_year(date))});
    }
    append_exception_line(
        conn, 0, "User " + login + " remove tax invoice no : " + number + " from invoice no : " + trno, "AR",
        "Transaction", "Sales Invoice", login);
    return {};
}

}  // namespace

void register_RP_RemoveTaxInvNo() {
    define("RP_RemoveTaxInvNo", remove);
}

}  // namespace suite::dbproc
