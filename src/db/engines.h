// engines.h: the two engine implementations behind Connection::open, and the
// helpers they share. Internal to src/db.
#pragma once

#include <memory>
#include <string>

#include "db/connection.h"

struct sqlite3;

namespace db {

std::unique_ptr<Connection> open_sqlite(const std::string& path);
std::unique_ptr<Connection> open_postgres(const std::string& conninfo);

// Replaces SQLite's sum, total, avg and round on `handle` with exact decimal
// arithmetic (see column_type.h).
void register_exact_decimal_functions(sqlite3* handle);

}  // namespace db
