// payment_rules.cpp: what the payment form and the two payment lists share:
// the allocation queries of a payment by its number and the must-allocate rule.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::payment {

namespace {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// Wraps the query so that one row comes back whether or not it matches; nullopt therefore means
// failure and false means no match. The query must hold exactly one placeholder, for trno.
std::optional<bool> exists(const std::string& sql, std::string_view trno) {
    suite::SqlReply q;
    if (!q.send("SELECT CASE WHEN EXISTS (" + sql + ") THEN 1 ELSE 0 END", {text(trno)})) return std::nullopt;
    q.next();
    return DUM.LongResult == 1;
}

}  // namespace

std::optional<bool> has_allocations(std::string_view trno) {
    return exists("SELECT 1 FROM DBA.RPPmtAllocation WHERE TRNo = ?", trno);
}

std::optional<bool> has_allocations_from(std::string_view trno, int from_movt) {
    return exists(
        "SELECT 1 FROM DBA.RPPmtAllocation WHERE TRNo = ? AND FromMovt = " + std::to_string(from_movt), trno);
}

std::optional<rt::Decimal> total_allocated(std::string_view trno) {
    // Names the DUM field that receives the sum.
    suite::SqlReply q({"DecimalResult"});
    if (!q.send("SELECT SUM(Amount) FROM DBA.RPPmtAllocation WHERE TRNo = ?", {text(trno)}))
        return std::nullopt;
    q.next();
    return DUM.DecimalResult.value();
}

std::optional<rt::Decimal> tax_share(std::string_view trno) {
    suite::SqlReply q({"DecimalResult"});
    if (!q.send(
            "SELECT SUM(CASE WHEN v.NetAmt <> 0 THEN a.Amount * v.Tax / v.NetAmt ELSE 0 END) FROM "
            "DBA.RPPmtAllocation a JOIN DBA.vInvoiceToPay v ON v.SiteID = a.SchSiteID AND v.Sys = a.SchSys "
            "AND v.No_ = a.SchNo_ WHERE a.TRNo = ?",
            {text(trno)}))
        return std::nullopt;
    q.next();
    return DUM.DecimalResult.value();
}

// 100.004 agrees with 100.00, but 100.006 rounds to 100.01 and does not.
bool fully_allocated(const rt::Decimal& net, const rt::Decimal& allocated) {
    const rt::Decimal cent = rt::Decimal::parse("0.01").value();
    return rt::ROUND(net, cent) == rt::ROUND(allocated, cent);
}

bool opening_period() {
    QZP.PeriodID = Glo::CurrentPeriod();
    // The flag is tested only after a successful fetch, so an old buffer never answers.
    return QZPERIOD.fetch("KEY1") && QZP.OpeningPeriod == 1;
}

}  // namespace debko::payment
