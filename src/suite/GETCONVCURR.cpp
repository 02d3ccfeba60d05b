// GETCONVCURR.cpp: see GETCONVCURR.h.
#include "suite/GETCONVCURR.h"

#include <cmath>
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/globals.h"

namespace suite {

namespace {

// Currencies are three characters; longer texts are cut as the rate key holds them.
std::string currency(std::string_view c) {
    return std::string(rt::clip(rt::cut_text(rt::clip(c), 3)));
}

// The rate of (period, home currency, currency); nullopt when there is no row.
std::optional<double> rate_of(rt::LONG period, const std::string& home, const std::string& ccy) {
    auto& status = af::ErrorStatusClass::current();
    try {
        auto v = af::connection().query_value(
            "SELECT Rate FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
            {rt::Value::from_int(period), rt::Value::from_text(home), rt::Value::from_text(ccy)});
        if (!v || v->is_null()) return std::nullopt;
        return v->as_real();
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        status.set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
        return std::nullopt;
    }
}

}  // namespace

rt::REAL hold4(rt::REAL v) {
    if (!std::isfinite(v)) return 0;
    return rt::Decimal::from_double(v, 4).to_double();
}

rt::REAL GETCONVCURR(rt::LONG period, std::string_view from_currency, std::string_view to_currency,
                     rt::REAL amount) {
    if (rt::clip(from_currency) == rt::clip(to_currency)) return hold4(amount);
    std::string from = currency(from_currency), to = currency(to_currency);
    std::string home = Glo::CCY1().str();
    // In the home currency first, then out of it.
    auto from_rate = rate_of(period, home, from);
    rt::REAL in_home = from_rate ? hold4(amount * *from_rate) : 0;
    auto to_rate = rate_of(period, home, to);
    if (!to_rate || *to_rate == 0) return 0;
    return hold4(in_home / *to_rate);
}

}  // namespace suite
