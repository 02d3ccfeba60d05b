// posting_checks.cpp: checks the posting windows share: the closing rate of
// the previous period and the setting that posts without a ledger journal.
#include <string>

#include "appframe/errors.h"
#include "debko/posting/posting.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko::posting {

bool without_journal() {
    std::string v = suite::GETCONFIG("RVQ_AR_PostWithoutJurnal", "G", "G", 0);
    return rt::is_numeric(v) && !(rt::text_to_decimal(v) == rt::Decimal(0));
}

bool closing_rate_ok() {
    suite::SqlReply q;
    rt::LONG period = Glo::CurrentPeriod();
    if (!q.send("SELECT OpeningPeriod FROM DBA.QZPERIOD WHERE PeriodID = ?", {rt::Value::from_int(period)}) ||
        !q.next())
        return true;
    if (DUM.LongResult == 1) return true;
    if (!q.send("SELECT ClosingRateID FROM DBA.QZPERIOD WHERE PeriodID = ?",
                {rt::Value::from_int(period - 1)})) {
        rt::message("Closing Rate =" + af::FILEERROR());
        return false;
    }
    if (!q.next() || DUM.LongResult == 0) {
        rt::message("There is no closing rate in previous period.", "Warning", rt::Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace debko::posting
