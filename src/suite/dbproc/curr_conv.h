// curr_conv.h: DBA.Curr_Conv for the database's own procedures (see Curr_Conv.cpp).
#pragma once

#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace suite::dbproc {

// The amount of `from` in `to` through the rates of `home`; 0 without a rate.
rt::Decimal curr_conv(db::Connection& conn, rt::LONG period, const std::string& home, const std::string& from,
                      const std::string& to, const rt::Decimal& amount);

// The home currency of an entity (QZENTITY.Ccy1); empty when there is none.
std::string entity_home(db::Connection& conn, const std::string& entity);

}  // namespace suite::dbproc
