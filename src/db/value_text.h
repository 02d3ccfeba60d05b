// value_text.h: how runtime values travel as SQL text (ISO dates and times, exact
// decimal text of reals) and back. Used by both connections and by column_as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace db {

// The forms stored on SQLite. Hundredths are written only when there are any, so
// that a literal '2011-10-23 10:30:00' equals a stored date-time.
std::string iso_date(rt::LONG day);                     // "2011-10-23"
std::string iso_time(rt::LONG time);                    // "10:30:05.25", "10:30:00"
std::string iso_datetime(rt::LONG day, rt::LONG time);  // "2011-10-23 10:30:05.25"

// Accept what both engines write: "2011-10-23", "10:30:05", "10:30:05.250000",
// "2011-10-23 10:30:05.25" or with a 'T'. A date-time text also gives its date
// (or time) part; nullopt for anything else, or for a date outside 1801..9999.
std::optional<rt::LONG> parse_iso_date(std::string_view text);
std::optional<rt::LONG> parse_iso_time(std::string_view text);
std::optional<rt::DateTimePair> parse_iso_datetime(std::string_view text);

// The shortest text that reads back as the same double, without exponent.
std::string real_text(double value);
// The decimal the double was written as (its shortest text, rounded past 31
// decimals); nullopt for NaN, infinities and values beyond 31 digits.
std::optional<rt::Decimal> decimal_from_real(double value);
// The double nearest to the decimal.
double decimal_to_real(const rt::Decimal& value);
// Like Decimal::parse, but a longer fraction is rounded (half away from zero) to
// fit 31 digits, as PostgreSQL's numeric results may be.
std::optional<rt::Decimal> parse_decimal_rounded(std::string_view text);

}  // namespace db
