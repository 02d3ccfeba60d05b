// IN_VoidSameInvNo.cpp: DBA.IN_VoidSameInvNo(trno, login, mode) voids the
// unposted shipment that carries a voided invoice's number (mode 1) and, for
// a drop shipment (mode 2), its unposted receiving as well. Runs in the
// caller's transaction, after the invoice's void was written.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_IN_VoidSameInvNo() {
    define("IN_VoidSameInvNo", [](db::Connection& conn, std::span<const rt::Value> args) {
        const rt::Value& a = arg(args, 0);
        std::string trno = a.is_null() ? std::string() : std::string(rt::clip(a.as_text()));
        int mode = arg(args, 2).is_null() ? 0 : static_cast<int>(arg(args, 2).as_int());
        if (trno.empty() || (mode != 1 && mode != 2)) return Reply{};
        if (mode == 2)
            conn.execute(
                "UPDATE DBA.INTRANSHDR SET Void_ = 1 WHERE TransCode = 1 AND Posted = 0 AND OrderNo IN "
                "(SELECT s.OrderNo FROM DBA.INTRANSHDR s WHERE s.TransCode = 3 AND s.TRNo = ? AND "
                "s.InvoiceNo "
                "= ? AND COALESCE(s.OrderNo, '') <> '')",
                {rt::Value::from_text(trno), rt::Value::from_text(trno)});
        conn.execute(
            "UPDATE DBA.INTRANSHDR SET Void_ = 1 WHERE TransCode = 3 AND Posted = 0 AND TRNo = ? AND "
            "InvoiceNo "
            "= ?",
            {rt::Value::from_text(trno), rt::Value::from_text(trno)});
        return Reply{};
    });
}

}  // namespace suite::dbproc
