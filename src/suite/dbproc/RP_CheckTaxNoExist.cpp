// RP_CheckTaxNoExist.cpp: DBA.RP_CheckTaxNoExist(site, sys, entity, tax id,
// tax invoice number, standard) answers 1 when another sales invoice that is
// not void, of any site, already carries the tax invoice number, else 0 (an
// empty number is never taken). The invoice form asks it before it gives an
// invoice a number; the entity, tax id and standard flag do not narrow it.
#include <string>

#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

Reply check(db::Connection& conn, std::span<const rt::Value> args) {
    std::string site = text_of(args, 0);
    int64_t sys = arg(args, 1).is_null() ? 0 : arg(args, 1).as_int();
    std::string number = text_of(args, 4);
    if (number.empty()) return Reply{{rt::Value::from_int(0)}};
    auto v = conn.query_value(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE TaxInvoiceNo = ? AND TransCode = 3 "
        "AND Void_ = 0 AND NOT (SiteID = ? AND Sys = ?)) THEN 1 ELSE 0 END",
        {rt::Value::from_text(number), rt::Value::from_text(site), rt::Value::from_int(sys)});
    return Reply{{rt::Value::from_int(v && !v->is_null() ? v->as_int() : 0)}};
}

}  // namespace

void register_RP_CheckTaxNoExist() {
    define("RP_CheckTaxNoExist", check);
}

}  // namespace suite::dbproc
