// server_clock.h: the database server's date and time, which the windows take
// wherever a new record is to carry "the server's date" (whatever
// AR_ENFORCE_SERVER_DATE holds: the setting only decides whether the date
// stays editable). One question on the thread's connection.
#pragma once

#include <optional>

#include "runtime/date.h"

namespace suite {

// nullopt when the database could not be asked: the error status then holds
// its message (FILEERROR).
std::optional<rt::DateTimePair> server_now();
// The date alone; 0 when it could not be asked.
rt::LONG server_today();

}  // namespace suite
