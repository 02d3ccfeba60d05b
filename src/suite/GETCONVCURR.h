// GETCONVCURR.h: an amount of one currency in another through the rates of one
// commercial exchange-rate period (QZXRATE rows whose first currency is the
// home currency GLO:CCY1): the amount times the rate of the source currency,
// held to four places, then divided by the rate of the target currency, held
// to four places (suite/exchange.h, the one conversion). Equal currencies give
// the amount held to four places without a rate; a missing rate, or a rate of
// 0, gives 0. Holding to four places rounds half away from zero. Reads the
// rates by SQL and touches no record buffer. The module's currency conversion
// (INGETCONVCURR2) computes with it.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/types.h"

namespace suite {

rt::REAL GETCONVCURR(rt::LONG period, std::string_view from_currency, std::string_view to_currency,
                     rt::REAL amount);

// A value held to four decimal places, as every amount of four places is stored.
rt::REAL hold4(rt::REAL v);

}  // namespace suite
