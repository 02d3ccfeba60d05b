// server_clock.cpp: the database server's date and time (see server_clock.h).
#include "suite/server_clock.h"

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/database_clock.h"

namespace suite {

// Asks the database for its date and time on the current connection, clearing the error status
// first; a DbError fills that status and gives nullopt, which server_today() turns into 0.
std::optional<rt::DateTimePair> server_now() {
    auto& status = af::ErrorStatusClass::current();
    status.clear();
    try {
        return db::database_now(af::connection());
    } catch (const db::DbError& e) {
        status.set(af::errc::kFileError, e.what(), e.driver_message(), e.code());
        return std::nullopt;
    }
}

rt::LONG server_today() {
    auto now = server_now();
    return now ? now->date : 0;
}

}  // namespace suite
