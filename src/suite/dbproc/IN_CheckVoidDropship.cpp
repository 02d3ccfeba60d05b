// IN_CheckVoidDropship.cpp: DBA.IN_CheckVoidDropship(trno) tells whether the
// drop shipment numbered like an invoice may be voided with it: 1 when the
// supplier's receiving of its order is posted, 2 when that receiving has
// been invoiced, 0 otherwise. Reads only.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_IN_CheckVoidDropship() {
    define("IN_CheckVoidDropship", [](db::Connection& conn, std::span<const rt::Value> args) {
        const rt::Value& a = arg(args, 0);
        std::string trno = a.is_null() ? std::string() : std::string(rt::clip(a.as_text()));
        // The receiving of a drop shipment is the inventory document of kind 1 on the same order.
        auto v = conn.query_value(
            "SELECT MAX(CASE WHEN r.Posted = 1 THEN 1 WHEN COALESCE(r.InvoiceNo, '') <> '' THEN 2 ELSE 0 "
            "END) "
            "FROM DBA.INTRANSHDR s JOIN DBA.INTRANSHDR r ON r.OrderNo = s.OrderNo AND r.TransCode = 1 AND "
            "r.Void_ = 0 WHERE s.TransCode = 3 AND s.TRNo = ? AND s.InvoiceNo = ? AND COALESCE(s.OrderNo, "
            "'') "
            "<> ''",
            {rt::Value::from_text(trno), rt::Value::from_text(trno)});
        int answer = v && !v->is_null() ? static_cast<int>(v->as_int()) : 0;
        return Reply{{rt::Value::from_int(answer)}};
    });
}

}  // namespace suite::dbproc
