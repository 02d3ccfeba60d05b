// exchange.h: the one reading of the exchange rates. A QZXRATE row (period,
// Ccy1, Ccy2) gives how many units of Ccy1 one unit of Ccy2 is worth; only
// rows whose Ccy1 is the home currency are read. An amount in X is X times
// rate(period, home, X) in the home currency, and in another currency Y that
// divided by rate(period, home, Y). The home currency is worth 1 of itself.
// Every home-currency amount of the suite and the module is taken here: in
// C++ through the functions, in a view or a query through the SQL texts, so
// the journals, the open items and the statements read each row one way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"
#include "runtime/value.h"

namespace suite::fx {

// A Rate column as read: nullopt for NULL or a rate that is not above 0.
std::optional<rt::Decimal> rate_value(const rt::Value& rate);

// The rate of `currency` in home units for the period: 1 for the home
// currency itself, else the row (period, home, currency); nullopt without one.
std::optional<rt::Decimal> home_rate(db::Connection& conn, rt::LONG period, std::string_view home,
                                     std::string_view currency);

// The same from a Rate read beside a document by rate_join().
std::optional<rt::Decimal> joined_rate(std::string_view currency, std::string_view home,
                                       const rt::Value& rate);

// An amount at a home rate as the journals book it: rounded to the cent.
rt::Decimal booked(const rt::Decimal& amount, const rt::Decimal& rate);

// An amount of `from` in `to`: into the home currency, held to four places,
// then out of it, held to four places. Equal currencies give the amount held
// to four places; nullopt when a rate is missing.
std::optional<rt::Decimal> convert(db::Connection& conn, rt::LONG period, std::string_view home,
                                   std::string_view from, std::string_view to, const rt::Decimal& amount);

// SQL: "LEFT JOIN DBA.QZXRATE <alias> ON <alias>.XRPeriod = <period> AND
// <alias>.Ccy1 = <home> AND <alias>.Ccy2 = <currency>", each argument an SQL
// expression (a column or a parameter mark).
std::string rate_join(std::string_view alias, std::string_view period, std::string_view home,
                      std::string_view currency);

// SQL: the home rate of `currency` read through rate_join() under `alias`:
// 1 for the home currency, NULL without a row.
std::string rate_sql(std::string_view alias, std::string_view currency, std::string_view home);

// SQL: `amount` of currency `from` in currency `to` as convert() does it,
// given the home rates of both (rate_sql texts); NULL without a rate.
std::string convert_sql(std::string_view amount, std::string_view from, std::string_view to,
                        std::string_view from_rate, std::string_view to_rate);

}  // namespace suite::fx
