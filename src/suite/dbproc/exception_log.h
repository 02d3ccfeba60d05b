// exception_log.h: one line appended to the suite's exception log, numbered
// after the last one, stamped with the server's date and time; shared by the
// log's insert procedures and the procedures that log what they did.
#pragma once

#include <cstdint>
#include <string>

#include "db/connection.h"

namespace suite::dbproc {

// Texts longer than their columns are cut. Returns the line's number.
int64_t append_exception_line(db::Connection& conn, int64_t status, std::string text, std::string module,
                              std::string menu, std::string submenu, std::string login);

// A new session of the temporary exception log, from the one counter every
// reader of the log draws on (advanced in the caller's transaction); never 0.
int32_t new_temp_log_session(db::Connection& conn);

}  // namespace suite::dbproc
