// AR_UpdateGPSFromLastTrans.cpp: DBA.AR_UpdateGPSFromLastTrans(customer) gives
// the customer the position of its latest AR document that has one (latest by
// date, then by Sys); without such a document the customer's position stays
// as it is. The customer form's "Update GPS" calls it; it answers nothing.
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/gps_position.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

void register_AR_UpdateGPSFromLastTrans() {
    define("AR_UpdateGPSFromLastTrans", [](db::Connection& conn, std::span<const rt::Value> args) {
        rt::Value customer = rt::Value::from_text(std::string(rt::clip(arg(args, 0).as_text())));
        auto st = conn.prepare(
            "SELECT g.Latitude, g.Longitude FROM DBA.RPTransHdr h JOIN DBA.QZGPSPOSITION g "
            "ON g.RefType = ? AND g.RefID = h.SiteID AND g.Sys = h.Sys "
            "WHERE h.CustID = ? ORDER BY h.TrDate DESC, h.Sys DESC LIMIT 1");
        st->bind(1, rt::Value::from_text(kGpsDocument));
        st->bind(2, customer);
        if (!st->step()) return Reply{};
        rt::Value latitude = st->column(0), longitude = st->column(1);
        st.reset();
        rt::Value kind = rt::Value::from_text(kGpsCustomer);
        conn.execute("DELETE FROM DBA.QZGPSPOSITION WHERE RefType = ? AND RefID = ? AND Sys = 0",
                     {kind, customer});
        conn.execute(
            "INSERT INTO DBA.QZGPSPOSITION (RefType, RefID, Sys, Latitude, Longitude) VALUES (?, ?, 0, ?, ?)",
            {kind, customer, latitude, longitude});
        return Reply{};
    });
}

}  // namespace suite::dbproc
