// DATE and TIME values of the runtime and the one clock they are read from.
// Used by record fields, pictures ("@d6-", "@t4" ...), the database layer
// (SQL dates and times) and procedures that default or compare dates.
//
// A DATE is a day number: 0 = no date, day 1 = 29 December 1800, so day 4
// is 1 January 1801, day 72687 is 1 January 2000 and day 77000 is
// 23 October 2011. Dates run from 1 January 1801 to 31 December 9999; every
// function here and in the pictures treats any other day number, days 1..3
// included, as no date.
// A TIME is hundredths of a second since midnight plus one: 0 = no time,
// 1 = midnight, 8640000 = 23:59:59.99.
//
// today() and clock_time() read one process-wide clock: the local date and
// time of the clock's time zone (the machine's unless set_time_zone names
// another), or what a test has pinned with Clock::set_for_test. Every stamp
// the program writes comes from it, whichever database engine is in use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/types.h"

namespace rt {

inline constexpr LONG kFirstDate = 4;       // 1 January 1801
inline constexpr LONG kLastDate = 2994626;  // 31 December 9999
inline constexpr LONG kLastTime = 8640000;  // 23:59:59.99

bool is_leap_year(int year);
// Days of the month (28..31); 0 for a month outside 1..12.
int days_in_month(int year, int month);

// The runtime's DATE(month, day, year): an out-of-range month or day rolls
// over (month 13 is January of the next year, day 0 the last day of the
// month before, day 32 of January is 1 February). 0 when the date falls
// outside 1801..9999.
LONG make_date(int year, int month, int day);
// A real calendar date within 1801..9999, without any rolling over.
bool valid_date(int year, int month, int day);
// Parts of a day number; 0 for a day number outside the supported range.
int date_year(LONG date);
int date_month(LONG date);
int date_day(LONG date);
// 0 = Sunday .. 6 = Saturday (the day number modulo 7); 0 for no date or a
// day number outside the supported range.
int day_of_week(LONG date);
// The same day n months later (earlier for n < 0), clipped to the end of
// the month (31 January + 1 month = 28/29 February). 0 for no date or when
// the result leaves the supported range.
LONG add_months(LONG date, int months);
// Week of the year the way the route calendars number them: weeks begin on
// Sunday, and the days of 1 January's week before it are week 1, so
// week = (day of the year - 1 + weekday of 1 January) / 7 + 1. 31 December is
// week 53 or 54. 0 for no date.
int week_of_year(LONG date);

// h:m:s.hh as a TIME; 0 when a part is out of range (h 0..23, m and s
// 0..59, hundredths 0..99).
LONG make_time(int hour, int minute, int second, int hundredths = 0);
bool valid_time(int hour, int minute, int second, int hundredths = 0);
// Parts of a TIME; 0 for no time or a value outside 1..8640000.
int time_hour(LONG time);
int time_minute(LONG time);
int time_second(LONG time);
int time_hundredths(LONG time);

// Today's day number and the time of day now, from the clock.
LONG today();
LONG clock_time();

// The zone the clock's local date and time are computed in, by its IANA name
// ("Asia/Jakarta"); "" is the machine's own. A name the system does not know
// is refused (false) and the zone stays as it was. Meant for start-up: the
// zone is process-wide.
bool set_time_zone(std::string_view name);
// The zone set, "" for the machine's.
std::string time_zone();

class Clock {
  public:
    // Pins today() and clock_time() for the whole process until reset().
    static void set_for_test(LONG date, LONG time);
    // Pins the clock to an instant (seconds since 1 January 1970 UTC); the
    // local date and time are those of the instant in the clock's zone.
    static void set_instant_for_test(int64_t unix_seconds);
    static void reset();
    static bool pinned();
};

// A DATE and a TIME laid over one STRING(8): one value of two LONGs.
struct DateTimePair {
    LONG date = 0;
    LONG time = 0;
    friend bool operator==(const DateTimePair&, const DateTimePair&) = default;
};

// SQL/ISO text: "2011-10-23"; "" for no date or a day number out of range.
std::string iso_date(LONG date);
// "YYYY-MM-DD" (a time part after a blank or "T" is ignored) to a day
// number; "" gives 0 (no date); nullopt for text that is not a valid date.
std::optional<LONG> parse_iso_date(std::string_view text);
// "13:05:09", with ".25" when there are hundredths; "" for no time.
std::string iso_time(LONG time);
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" (fraction rounded down to
// hundredths); "" gives 0 (no time); nullopt for anything else.
std::optional<LONG> parse_iso_time(std::string_view text);

}  // namespace rt
