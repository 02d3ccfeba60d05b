// column_type.h: SQL column types for the runtime's field types, per engine. Used
// by the dictionary's DDL generator so that both engines store the same values.
//
// Decimals on SQLite: a NUMERIC(p,s) column holds the value rounded to its scale
// as an integer or an 8-byte real (exact up to 15 significant digits). Every SQLite
// connection replaces the built-in sum, total, avg and round with exact decimal
// arithmetic: each real is taken as its shortest decimal text, so SUM of 100,000 x
// 0.0001 is exactly 10, a sum compares with '=' to a literal, and round(2.675, 2)
// is 2.68. Plain '+', '-', '*' in SQL are binary arithmetic on SQLite: compare
// their results through round(x, 4) or read them with column_as(Decimal, scale).
#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"

namespace db {

enum class ColumnKind {
    Text,    // `length` characters at most; 0 = unlimited
    Byte,    // 0..255
    Short,   // int16
    UShort,  // uint16
    Long,    // int32
    ULong,   // uint32
    Int64,
    Real,      // double
    Decimal,   // `precision` digits, `scale` places
    Date,      // day number; 0 is NULL
    Time,      // hundredths since midnight + 1; 0 is NULL
    DateTime,  // a DATE and a TIME in one column
};

// The type alone: "VARCHAR(20)", "NUMERIC(15,4)", "DATE" ...
std::string column_type_sql(Engine engine, ColumnKind kind, int precision = 0, int scale = 0, int length = 0);

// A whole column definition: name, type, and on SQLite the checks that make a
// value of the wrong type or size fail with ErrorKind::Conversion as it does on
// PostgreSQL. `name` is written unquoted.
std::string column_sql(Engine engine, std::string_view name, ColumnKind kind, int precision = 0,
                       int scale = 0, int length = 0, bool not_null = false);

}  // namespace db
