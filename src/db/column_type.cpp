// column_type.cpp: SQL types and column definitions per engine. SQLite takes any
// value in any column, so its columns carry named checks (dbk_conv_<column>) that
// refuse what PostgreSQL's types refuse; a failed check of that name is reported
// as a conversion error on both engines.
#include "db/column_type.h"

#include <string>

namespace db {
namespace {

// Builds the SQL text of one column from its kind, sizes and engine. column_sql is the assembler:
// it writes the name, adds the type from column_type_sql and NOT NULL, then asks sqlite_check or
// postgres_check for a condition and wraps it in a named constraint. An empty condition means no
// CHECK clause at all. The functions share no state and only join strings, so a kind's type and
// its check have to be kept in step by hand.
std::string sized(const char* base, int a) {
    return std::string(base) + "(" + std::to_string(a) + ")";
}

std::string integer_range(std::string_view name, long long lo, long long hi) {
    return std::string(name) + " BETWEEN " + std::to_string(lo) + " AND " + std::to_string(hi);
}

// Built as text, so no number can overflow or lose digits here: 11 gives a 1 with eleven zeros,
// and 0 or less gives 1.
std::string power_of_ten(int n) {
    return n <= 0 ? "1" : "1" + std::string(static_cast<size_t>(n), '0');
}

// The condition a value of the column must meet on SQLite ("" for none).
std::string sqlite_check(std::string_view name, ColumnKind kind, int precision, int scale, int length) {
    std::string n(name);
    std::string is_int = "typeof(" + n + ") = 'integer'";
    std::string is_text = "typeof(" + n + ") = 'text'";
    switch (kind) {
        case ColumnKind::Text:
            // SQLite's length() counts characters of a text, not bytes, which matches VARCHAR(n)
            // on PostgreSQL.
            return length > 0 ? "length(" + n + ") <= " + std::to_string(length) : "";
        case ColumnKind::Byte:
            return is_int + " AND " + integer_range(n, 0, 255);
        case ColumnKind::Short:
            return is_int + " AND " + integer_range(n, -32768, 32767);
        case ColumnKind::UShort:
            return is_int + " AND " + integer_range(n, 0, 65535);
        case ColumnKind::Long:
            return is_int + " AND " + integer_range(n, -2147483648LL, 2147483647LL);
        case ColumnKind::ULong:
            return is_int + " AND " + integer_range(n, 0, 4294967295LL);
        case ColumnKind::Int64:
            return is_int;
        case ColumnKind::Real:
            return "typeof(" + n + ") IN ('integer', 'real')";
        case ColumnKind::Decimal: {
            std::string c = "typeof(" + n + ") IN ('integer', 'real')";
            // Bounds the digits before the point: NUMERIC(15,4) must stay below 1 followed by 11
            // zeros. From 19 such digits on, the bound would no longer fit a 64-bit integer
            // literal, so none is written.
            if (precision > 0 && precision - scale < 19)
                c += " AND abs(" + n + ") < " + power_of_ten(precision - scale);
            return c;
        }
        case ColumnKind::Date:
            // The modifier makes SQLite work the day out again, so 2023-02-30 comes back as
            // 2023-03-02 and is refused. IS matters too: an unreadable text gives NULL, and with
            // '=' the check would be NULL, which CHECK accepts.
            return is_text + " AND date(" + n + ", '+0 days') IS " + n;
        case ColumnKind::Time:
            // Only HH:MM:SS is compared, so a fraction may follow; a short 10:15 fails because
            // time() returns 10:15:00.
            return is_text + " AND time(" + n + ") IS substr(" + n + ", 1, 8)";
        case ColumnKind::DateTime:
            return is_text + " AND datetime(" + n + ", '+0 days') IS substr(" + n + ", 1, 19)";
    }
    return "";
}

// PostgreSQL has no unsigned types; their ranges are checks.
std::string postgres_check(std::string_view name, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Byte:
            return integer_range(name, 0, 255);
        case ColumnKind::UShort:
            return integer_range(name, 0, 65535);
        case ColumnKind::ULong:
            return integer_range(name, 0, 4294967295LL);
        default:
            return "";
    }
}

}  // namespace

// Unsigned kinds take the next wider signed type, since 65535 does not fit SMALLINT and 4294967295
// does not fit INTEGER.
std::string column_type_sql(Engine engine, ColumnKind kind, int precision, int scale, int length) {
    bool pg = engine == Engine::PostgreSQL;
    switch (kind) {
        case ColumnKind::Text:
            return length > 0 ? sized("VARCHAR", length) : "TEXT";
        case ColumnKind::Byte:
        case ColumnKind::Short:
            return "SMALLINT";
        case ColumnKind::UShort:
        case ColumnKind::Long:
            return "INTEGER";
        case ColumnKind::ULong:
        case ColumnKind::Int64:
            return "BIGINT";
        case ColumnKind::Real:
            // REAL is an 8-byte double on SQLite but only 4 bytes on PostgreSQL.
            return pg ? "DOUBLE PRECISION" : "REAL";
        case ColumnKind::Decimal:
            if (precision <= 0) return "NUMERIC";
            return "NUMERIC(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
        case ColumnKind::Date:
            return "DATE";
        case ColumnKind::Time:
            return "TIME";
        case ColumnKind::DateTime:
            return "TIMESTAMP";
    }
    return "TEXT";
}

std::string column_sql(Engine engine, std::string_view name, ColumnKind kind, int precision, int scale,
                       int length, bool not_null) {
    std::string out(name);
    out += " ";
    out += column_type_sql(engine, kind, precision, scale, length);
    if (not_null) out += " NOT NULL";
    std::string check = engine == Engine::SQLite ? sqlite_check(name, kind, precision, scale, length)
                                                 : postgres_check(name, kind);
    if (check.empty()) return out;
    // typeof(NULL) is 'null', so without this a nullable column would refuse NULL. PostgreSQL
    // needs no such clause: BETWEEN on NULL is NULL, which passes.
    if (engine == Engine::SQLite) check = std::string(name) + " IS NULL OR (" + check + ")";
    out += " CONSTRAINT dbk_conv_" + std::string(name) + " CHECK (" + check + ")";
    return out;
}

}  // namespace db
