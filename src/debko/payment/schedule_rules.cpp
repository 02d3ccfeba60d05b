// schedule_rules.cpp: what the schedule list and its two forms ask about the
// document in RPT and its schedule rows (see payment.h).
#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/message.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko::payment {

rt::SHORT detail_approved() {
    return suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP");
}

// Both conditions must hold: an Approved other than 0 locks the schedule by itself, and so does a
// detail approval of 1 while Approved is still 0.
bool schedule_editable() {
    return RPT.Approved == 0 && detail_approved() != 1;
}

// Overwrites the three key fields in the shared PMA record before the lookup, so a caller must not
// rely on its earlier PMA values.
bool schedule_row_paid(std::string_view site, rt::LONG sys, rt::LONG no) {
    PMA.SchSiteID = site;
    PMA.SchSys = sys;
    PMA.SchNo_ = no;
    return RPPMTALLOCATION.fetch("FK_Inv");
}

// Zero comes back both for a document without schedule rows and, after the message, for a failed
// query.
rt::Decimal schedule_total(std::string_view site, rt::LONG sys) {
    suite::SqlReply q({"DUM:DecimalResult"});
    if (!q.send("SELECT COALESCE(SUM(Amount), 0) FROM DBA.RPPmtSch WHERE SiteID = ? AND Sys = ?",
                {rt::Value::from_text(std::string(site)), rt::Value::from_int(sys)})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return rt::Decimal();
    }
    q.next();
    return DUM.DecimalResult.value();
}

std::string money_picture() {
    return Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
}

// With two decimals, a full amount of 100.004 shows as 100.00; typing 100.00 returns 100.004,
// while typing 99.00 stays 99.00.
rt::Decimal as_shown(const rt::Decimal& typed, const rt::Decimal& full) {
    const rt::Decimal unit = rt::Decimal::from_units(1, Glo::ARPicturePrice().get() == 4 ? 4 : 2);
    return rt::ROUND(full, unit) == typed ? full : typed;
}

}  // namespace debko::payment
