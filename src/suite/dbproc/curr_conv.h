// curr_conv.h: DBA.Curr_Conv for the database's own procedures (see Curr_Conv.cpp).
#pragma once

#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace suite::dbproc {

rt::Decimal curr_conv(db::Connection& conn, rt::LONG period, const std::string& from, const std::string& to,
                      const rt::Decimal& amount);

}  // namespace suite::dbproc
