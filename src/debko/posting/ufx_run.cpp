// ufx_run.cpp: the unrealised-difference run shared by fARUFX and the period
// close: refuses a closed period (unless the close runs it), a current entity
// that lacks a rate or any entity that lacks its journal type or batch, then
// has DBA.Create_UFXAllEntity revalue every entity.
#include <string>

#include "appframe/errors.h"
#include "debko/posting/periods.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko::posting {

// Puts guard queries in front of the revaluing procedure and stops at the first one that refuses.
// A refusal has already shown its message when the function returns, so a caller only looks at
// `refused`. Each reply leaves its row in the shared DUM buffer, so a result has to be read
// straight after next() and before another query overwrites it. The guards stand in blocks of
// their own, which ends each reply before the following one starts.
UfxOutcome ufx_run(rt::LONG period, rt::LONG date, rt::LONG rate_period, bool from_close) {
    rt::Value day = rt::Value::from_date(date);
    // A closed period's journals are posted for good; only its own close revalues it.
    if (!from_close) {
        suite::SqlReply q;
        // A null ARStatus counts as 0, that is as open; every other value refuses the run.
        if (!q.send("SELECT COALESCE(ARStatus, 0) FROM DBA.QZPERIOD WHERE PeriodID = ?",
                    {rt::Value::from_int(period)})) {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            return {.refused = true};
        }
        // A period without a row passes: next() is tested first, so a number left in DUM by an
        // earlier query is not taken for a status.
        if (q.next() && DUM.LongResult != 0) {
            rt::message("Cannot process AR unrealized forex gain/loss calculation in period " +
                            std::to_string(period) + "|because the period is closed",
                        "Warning", rt::Icon::Hand);
            return {.refused = true};
        }
    }
    {
        // This reply is directed to TextResult because the procedure answers with a list of
        // currencies, not with a number.
        suite::SqlReply q({"DUM:TextResult"});
        std::string missing;
        if (!q.call("DBA.fUFX_CurrencyList",
                    {rt::Value("AR"), rt::Value(Glo::CurrentEntityID().str()), rt::Value::from_int(period),
                     day, rt::Value::from_int(rate_period)}))
            rt::message(from_close ? "fUFX_CurrencyList : " + af::FILEERROR() : af::FILEERROR(), "File Error",
                        rt::Icon::Hand);
        else if (q.next())
            missing = std::string(rt::clip(DUM.TextResult.str()));
        if (!missing.empty()) {
            rt::message("Failed creating AR Unrealized Forex Gain/Loss Journal with closing rate " +
                            std::to_string(rate_period) +
                            ".|Rate is not available for the following currency: " + missing,
                        "Warning", rt::Icon::Hand);
            return {.refused = true};
        }
    }
    {
        suite::SqlReply q;
        // Asks only whether such an entity exists, so a single one with a blank setting refuses
        // the run for all entities.
        if (!q.send(
                "SELECT 1 FROM DBA.QZENTITY WHERE COALESCE(AR_UFXType, '') = '' OR COALESCE(BatchID, '') = "
                "'' LIMIT 1")) {
            rt::stop(af::FILEERROR());
            return {.refused = true};
        }
        if (q.next() && DUM.LongResult == 1) {
            rt::message(
                "Failed creating AR Unrealized Forex Gain/Loss Journal with blank Journal Type or Batch ID "
                "in "
                "entity setting.",
                "Warning", rt::Icon::Hand);
            return {.refused = true};
        }
    }
    suite::SqlReply q;
    // No entity is passed, only site, period, date, module and login, which is why the check above
    // has to cover every entity and not just the current one.
    if (!q.call("DBA.Create_UFXAllEntity",
                {rt::Value(Glo::CurrentSiteID().str()), rt::Value::from_int(period), day, rt::Value("AR"),
                 rt::Value(std::string(Glo::CurrentLogin().get().view()))})) {
        rt::stop(af::FILEERROR());
        return {.refused = true};
    }
    // An answer without a row gives 0 journals with `refused` false, so "nothing created" and
    // "refused" are told apart by the flag and not by the count.
    return {.refused = false, .journals = q.next() ? DUM.LongResult : 0};
}

}  // namespace debko::posting
