// QZ_ProrateCCID.cpp: DBA.QZ_ProrateCCID(site, sys, line, module, cc_no,
// rate period) shares the document's taxable amount equally over the selected
// scratch rows of the number, in CC_ID order: each takes 100 / n percent at
// three places and Taxable / n at four (half away from zero), the last the
// remainder of both, so the amounts add up to Taxable exactly. Amount1 and
// Amount2 are the amount in the two home currencies at the rate period given.
// With no row selected nothing changes.
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "suite/GETCONVCURR.h"
#include "suite/dbproc/cost_centre_scratch.h"
#include "suite/dbproc/objects.h"
#include "suite/globals.h"

namespace suite::dbproc {

namespace {

Reply prorate(db::Connection& conn, std::span<const rt::Value> args) {
    const ScratchKey k = ScratchKey::of(args);
    const rt::Value& period_arg = arg(args, 5);
    const rt::LONG period = period_arg.is_null() ? 0 : static_cast<rt::LONG>(period_arg.as_int());

    std::vector<std::string> ids;
    {
        auto st = conn.prepare(std::string("SELECT CC_ID FROM DBA.QZTEMPCCID WHERE ") + kScratchWhere +
                               " AND Selected = 1 ORDER BY CC_ID");
        st->bind_all(k.values());
        while (st->step()) ids.emplace_back(rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text()));
    }
    if (ids.empty()) return {};

    rt::Decimal taxable = rt::Decimal::from_units(0, 4);
    std::string currency;
    {
        auto st = conn.prepare("SELECT Taxable, CurrencyID FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?");
        st->bind_all({rt::Value::from_text(k.site), rt::Value::from_int(k.sys)});
        if (st->step()) {
            rt::Value t = st->column_as(0, rt::Value::Kind::Decimal, 4);
            if (!t.is_null()) taxable = t.as_decimal().rescale(4);
            currency = std::string(rt::clip(st->column_as(1, rt::Value::Kind::Text).as_text()));
        }
    }
    const rt::Decimal n = rt::Decimal::from_units(static_cast<int64_t>(ids.size()), 0);
    const rt::Decimal hundred = rt::Decimal::from_units(100, 0);
    const rt::Decimal pct_share = (hundred / n).rescale(3);
    const rt::Decimal amount_share = (taxable / n).rescale(4);
    rt::Decimal pct_left = hundred.rescale(3), amount_left = taxable;
    const std::string ccy1 = Glo::CCY1().str(), ccy2 = Glo::CCY2().str();

    const std::string update = std::string(
                                   "UPDATE DBA.QZTEMPCCID SET Pct = ?, Amount = ?, Amount1 = ?, "
                                   "Amount2 = ? WHERE ") +
                               kScratchWhere + " AND CC_ID = ?";
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool last = i + 1 == ids.size();
        rt::Decimal pct = last ? pct_left : pct_share;
        rt::Decimal amount = last ? amount_left : amount_share;
        pct_left = pct_left - pct;
        amount_left = amount_left - amount;
        const double a = amount.to_double();
        std::vector<rt::Value> v{
            rt::Value::from_decimal(pct.rescale(3)), rt::Value::from_decimal(amount.rescale(4)),
            rt::Value::from_decimal(rt::Decimal::from_double(GETCONVCURR(period, currency, ccy1, a), 4)),
            rt::Value::from_decimal(rt::Decimal::from_double(GETCONVCURR(period, currency, ccy2, a), 4))};
        for (auto& x : k.values()) v.push_back(x);
        v.push_back(rt::Value::from_text(ids[i]));
        conn.execute(update, v);
    }
    return {};
}

}  // namespace

void register_QZ_ProrateCCID() {
    define("QZ_ProrateCCID", prorate);
}

}  // namespace suite::dbproc
