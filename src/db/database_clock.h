// database_clock.h: the database's own date and time now, local to it: the
// server's clock on PostgreSQL, the machine's local clock on SQLite (an
// embedded file has no other). Tests set it apart from the program's clock.
#pragma once

#include <cstdint>

#include "db/connection.h"
#include "runtime/date.h"

namespace db {

// Throws DbError.
rt::DateTimePair database_now(Connection& conn);
// Moves the database's clock by a number of seconds for the whole process;
// 0 puts it back.
void shift_database_clock_for_test(int64_t seconds);
// Shifts it so that it reads `date` and `time` now (and runs on from there).
void pin_database_clock_for_test(Connection& conn, rt::LONG date, rt::LONG time);

}  // namespace db
