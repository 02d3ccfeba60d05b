// RP_GetTaxInvDate.cpp: DBA.RP_GetTaxInvDate(invoice number, use, invoice
// date, chosen date, days), the tax invoice date the tax process gives an
// invoice: 1 its own date, 2 the chosen date, 3 the date of its earliest
// shipment (its own date when it has none) plus the days. A SQL function, so
// the tax process's entity check can use it inside its statement.
#include "runtime/date.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_numbering.h"

namespace suite::dbproc {

namespace {

rt::LONG tax_date(db::Connection& conn, std::span<const rt::Value> args) {
    int64_t use = tax::number_arg(args, 1);
    rt::LONG own = tax::date_arg(args, 2);
    if (use == 2) return tax::date_arg(args, 3);
    if (use != 3) return own;
    auto shipped = conn.query_value("SELECT MIN(TRDate) FROM DBA.INTRANSHDR WHERE InvoiceNo = ?",
                                    {rt::Value::from_text(tax::text_arg(args, 0))});
    rt::LONG from = shipped && !shipped->is_null() ? shipped->as_date() : own;
    return from == 0 ? 0 : from + static_cast<rt::LONG>(tax::number_arg(args, 4));
}

rt::Value as_value(rt::LONG d) {
    return d == 0 ? rt::Value() : rt::Value::from_date(d);
}

constexpr const char* kPgGetTaxInvDate =
    "CREATE OR REPLACE FUNCTION dba.rp_gettaxinvdate(n text, u integer, d date, t date, days integer) "
    "RETURNS date LANGUAGE plpgsql STABLE AS $$ DECLARE s date; BEGIN "
    "IF u = 2 THEN RETURN t; END IF; IF u <> 3 THEN RETURN d; END IF; "
    "SELECT min(trdate) INTO s FROM dba.intranshdr WHERE invoiceno = n; "
    "RETURN coalesce(s, d) + coalesce(days, 0); END $$";

}  // namespace

void register_RP_GetTaxInvDate() {
    define("RP_GetTaxInvDate", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{as_value(tax_date(conn, args))}};
    });
    define_sql_function({"RP_GetTaxInvDate", 5,
                         [](db::Connection& conn, std::span<const rt::Value> args) {
                             rt::LONG d = tax_date(conn, args);
                             return d == 0 ? rt::Value() : rt::Value::from_text(rt::iso_date(d));
                         },
                         kPgGetTaxInvDate});
}

}  // namespace suite::dbproc
