// sql_text.h: the small SQL lexer that turns the module's SQL into each engine's
// form. It skips string literals, comments, quoted identifiers and dollar quotes,
// so nothing inside a value is ever touched. Used by the connections only.
#pragma once

#include <string>
#include <string_view>

namespace db {

struct PostgresSql {
    std::string text;
    int parameter_count = 0;
};

// Folds double-quoted identifiers to lower case (names are created unquoted, and
// PostgreSQL folds those) and, when `number_parameters`, turns each `?` into $1..$n.
PostgresSql rewrite_for_postgres(std::string_view sql, bool number_parameters = true);

// Drops the owner qualifier "DBA." (any case, quoted or not) in front of a name:
// on SQLite every object of owner DBA lives in the one database file, and SQLite
// allows no schema before a function name nor inside a trigger's body.
std::string rewrite_for_sqlite(std::string_view sql);

// True when the text holds nothing but blanks, comments and semicolons.
bool is_blank_sql(std::string_view sql);

}  // namespace db
