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
#include "suite/exchange.h"
#include "suite/globals.h"

namespace suite {

// Converts an amount between two currencies and turns a failed statement into a status entry and a
// result of 0. Codes that match once clipped go through hold4 and need no connection; other pairs
// go to fx::convert, whose empty reply also becomes 0.
rt::REAL hold4(rt::REAL v) {
    if (!std::isfinite(v)) return 0;
    return rt::Decimal::from_double(v, 4).to_double();
}

rt::REAL GETCONVCURR(rt::LONG period, std::string_view from_currency, std::string_view to_currency,
                     rt::REAL amount) {
    if (rt::clip(from_currency) == rt::clip(to_currency)) return hold4(amount);
    // hold4 makes this test for equal codes; here it keeps NaN and infinity from reaching
    // from_double below.
    if (!std::isfinite(amount)) return 0;
    auto& status = af::ErrorStatusClass::current();
    try {
        auto out = fx::convert(af::connection(), period, Glo::CCY1().str(), from_currency, to_currency,
                               rt::Decimal::from_double(amount));
        return out ? out->to_double() : 0;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        status.set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
        return 0;
    }
}

}  // namespace suite
