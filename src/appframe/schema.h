// schema.h: creation and upgrade of the database from the dictionary. A new database
// gets every declared table, key, reference and view; an existing one gets the
// tables and columns added since, then the numbered migrations it has not run yet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "appframe/dict.h"

namespace db {
class Connection;
}

namespace af {

// DDL of one table (CREATE TABLE, then its indexes) for the connection's engine.
std::vector<std::string> table_ddl(const TableDef& def, const db::Connection& conn);

// For a load of many rows into a table: its secondary indexes but those whose
// keys `keep` names are dropped, and made again from the declaration after it
// (sorting the rows once beats keeping every index up to date row by row).
void drop_indexes(db::Connection& conn, const TableDef& def, const std::vector<std::string>& keep = {});
void create_indexes(db::Connection& conn, const TableDef& def);

struct Migration {
    int number;
    std::string description;
    std::function<void(db::Connection&)> run;
};

// Numbered schema changes beyond what the declarations give (data moves, renamed
// columns). Registered once at start, run in number order, each in its own
// transaction, recorded in DBA.DEBKO_SCHEMA so none runs twice.
void add_migration(Migration m);

// Brings the database of `conn` up to the dictionary: missing tables, columns,
// indexes and views are created, then pending migrations run. Safe to call at
// every start.
void upgrade_schema(db::Connection& conn);

}  // namespace af
