// schema.cpp: DDL from the dictionary and the upgrade of an existing database.
#include "appframe/schema.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>

#include "appframe/folded_keys.h"
#include "appframe/provisional.h"
#include "db/column_type.h"
#include "db/connection.h"

namespace af {

namespace {

// Turns dictionary definitions into SQL for SQLite and PostgreSQL and brings a database up to
// them. upgrade_schema does tables, columns, indexes, references, triggers and views in one
// transaction, in an order where each step finds what it builds on, then runs the migrations not
// yet noted in DEBKO_SCHEMA, each in its own transaction. Indexes are known by name alone, so
// creating and dropping must compute names through the same helpers.
std::string column_def(const FieldDef& f, db::Engine e) {
    return db::column_sql(e, f.column, f.column_kind(), f.size, f.scale, f.text_length());
}

std::string index_name(const TableDef& def, const KeyDef& k) {
    return def.sql_name() + "_" + k.name;
}

// SQLite wants the schema on the index name, PostgreSQL on the table. IF NOT EXISTS looks at the
// name and not at the columns, so a key whose columns change under the same name keeps its old
// index until that is dropped.
std::string create_index(const TableDef& def, const std::string& name, bool unique, const std::string& cols,
                         db::Engine e) {
    std::string u = unique ? "UNIQUE " : "";
    if (e == db::Engine::SQLite)
        return "CREATE " + u + "INDEX IF NOT EXISTS DBA." + name + " ON " + def.sql_name() + " (" + cols +
               ")";
    return "CREATE " + u + "INDEX IF NOT EXISTS " + name + " ON DBA." + def.sql_name() + " (" + cols + ")";
}

// PostgreSQL by itself puts NULLs last ascending and first descending, so the placement is spelled
// out; an index with another placement could not serve the lists' order without a sort.
std::string index_column(const std::string& sql, bool descending, db::Engine e) {
    // NULL is the lowest value in every order, as SQLite sorts it.
    if (e == db::Engine::PostgreSQL) return sql + (descending ? " DESC NULLS LAST" : " ASC NULLS FIRST");
    return sql + (descending ? " DESC" : " ASC");
}

std::string index_ddl(const TableDef& def, const KeyDef& k, db::Engine e) {
    std::string cols;
    // Rows of equal key values are read in primary-key order, so the index
    // carries the primary key too and key-order reading never sorts.
    std::vector<KeyComponent> comps = k.components;
    // A key on Name in a table with primary key ID is indexed as Name, ID; primary key fields
    // already in the key are not repeated. Unique keys are left as declared: they need no
    // tiebreak, and an added column would let duplicate key values through.
    if (!k.unique) {
        for (auto& p : def.primary_key().components) {
            bool present = false;
            for (auto& c : k.components) present |= c.field == p.field;
            if (!present) comps.push_back(p);
        }
    }
    for (auto& c : comps) {
        if (!cols.empty()) cols += ", ";
        cols += index_column(def.field_at(c.field).column, c.descending, e);
    }
    return create_index(def, index_name(def, k), k.unique, cols, e);
}

// The index a list reads when it sorts by the key's first text without regard
// to case: that text folded after the columns before it, then the key and the
// primary key as the tiebreak.
std::string folded_index_name(const TableDef& def, const KeyDef& k) {
    std::string name = index_name(def, k) + "_ci";
    // PostgreSQL cuts names at 63 characters: a long one, cut, would be the
    // key's own index name and the folded index would never be made.
    if (name.size() <= 63) return name;
    // The hash covers the whole name, which keeps apart long names that share their first 50
    // characters. The result has 50 + 3 + 8 = 61 characters, within the limit. Changing the scheme
    // would leave the old index behind under its former name.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    char tail[16];
    std::snprintf(tail, sizeof tail, "_ci%08x", h);
    return name.substr(0, 50) + tail;
}

std::string folded_index_ddl(const TableDef& def, const KeyDef& k, db::Engine e) {
    std::string cols;
    for (auto& c : folded_key_components(def, k)) {
        if (!cols.empty()) cols += ", ";
        const std::string& col = def.field_at(c.field).column;
        cols += index_column(c.folded ? "lower(" + col + ")" : col, c.descending, e);
    }
    // Not unique even for a unique key: values that differ in case alone fold to the same text,
    // and the key itself allows both.
    return create_index(def, folded_index_name(def, k), false, cols, e);
}

// The primary key gets no index of its own here because the PRIMARY KEY clause already brings one.
// drop_indexes repeats these conditions, so change both together.
std::vector<std::string> key_indexes(const TableDef& def, const KeyDef& k, db::Engine e) {
    std::vector<std::string> out;
    if (!k.primary && !folded_only(def, k)) out.push_back(index_ddl(def, k, e));
    if (has_folded_index(def, k)) out.push_back(folded_index_ddl(def, k, e));
    return out;
}

// Fields and parent columns pair up by position. SQLite takes no schema name after REFERENCES, and
// a parent the dictionary does not know is named as declared.
std::string reference_clause(const TableDef& def, const ReferenceDef& r, db::Engine e) {
    std::string cols, pcols;
    for (int i : r.fields) cols += (cols.empty() ? "" : ", ") + def.field_at(i).column;
    for (auto& c : r.parent_columns) pcols += (pcols.empty() ? "" : ", ") + c;
    const TableDef* parent = Dictionary::find(r.parent);
    std::string pname = parent ? parent->sql_name() : r.parent;
    std::string target = e == db::Engine::SQLite ? pname : "DBA." + pname;
    return "CONSTRAINT " + r.name + " FOREIGN KEY (" + cols + ") REFERENCES " + target + " (" + pcols + ")";
}

std::string create_table(const TableDef& def, db::Engine e, bool with_references) {
    std::string s = "CREATE TABLE IF NOT EXISTS DBA." + def.sql_name() + " (";
    bool first = true;
    for (auto& f : def.fields()) {
        if (!first) s += ", ";
        first = false;
        s += column_def(f, e);
    }
    for (auto& k : def.keys()) {
        if (!k.primary) continue;
        s += ", PRIMARY KEY (";
        for (size_t i = 0; i < k.components.size(); ++i)
            s += (i ? ", " : "") + def.field_at(k.components[i].field).column;
        s += ")";
    }
    if (with_references)
        for (auto& r : def.references()) s += ", " + reference_clause(def, r, e);
    return s + ")";
}

// A SELECT that returns no rows still describes its columns, which works alike on both engines.
// Names are lowered because PostgreSQL reports unquoted ones in lower case; callers must look them
// up lowered too.
std::set<std::string> existing_columns(db::Connection& conn, const TableDef& def) {
    std::set<std::string> cols;
    auto st = conn.prepare("SELECT * FROM DBA." + def.sql_name() + " WHERE 1 = 0");
    st->step();
    for (int i = 0; i < st->column_count(); ++i) cols.insert(rt::lower(st->column_name(i)));
    return cols;
}

std::mutex g_migrations_mu;
std::vector<Migration> g_migrations;

}  // namespace

std::vector<std::string> table_ddl(const TableDef& def, const db::Connection& conn) {
    std::vector<std::string> out;
    if (def.is_view()) {
        out.push_back("CREATE VIEW DBA." + def.sql_name() + " AS " + def.view_sql());
        return out;
    }
    // SQLite cannot add a foreign key to an existing table, so its references go into CREATE
    // TABLE, where it accepts a parent that does not exist yet. PostgreSQL gets them later, in
    // upgrade_schema.
    out.push_back(create_table(def, conn.engine(), conn.engine() == db::Engine::SQLite));
    for (auto& k : def.keys())
        for (auto& sql : key_indexes(def, k, conn.engine())) out.push_back(sql);
    return out;
}

// The names in keep are key names, not index names, and keeping a key keeps both its plain and its
// folded index. The primary key's index is not touched.
void drop_indexes(db::Connection& conn, const TableDef& def, const std::vector<std::string>& keep) {
    for (auto& k : def.keys()) {
        if (std::find(keep.begin(), keep.end(), k.name) != keep.end()) continue;
        std::vector<std::string> names;
        if (!k.primary && !folded_only(def, k)) names.push_back(index_name(def, k));
        if (has_folded_index(def, k)) names.push_back(folded_index_name(def, k));
        for (auto& name : names) {
            try {
                conn.execute("DROP INDEX IF EXISTS DBA." + name);
            } catch (const db::DbError&) {
                // A read of this session still open on it (PostgreSQL): it stays.
            }
        }
    }
}

// Counterpart of drop_indexes; indexes that were kept or could not be dropped are passed over by
// IF NOT EXISTS.
void create_indexes(db::Connection& conn, const TableDef& def) {
    for (auto& k : def.keys())
        for (auto& sql : key_indexes(def, k, conn.engine())) conn.execute(sql);
}

// The first migration with a number wins and a later one with the same number is ignored. Sorting
// here makes the running order independent of the order in which files register theirs.
void add_migration(Migration m) {
    std::lock_guard lock(g_migrations_mu);
    for (auto& x : g_migrations)
        if (x.number == m.number) return;
    g_migrations.push_back(std::move(m));
    std::sort(g_migrations.begin(), g_migrations.end(),
              [](const Migration& a, const Migration& b) { return a.number < b.number; });
}

void upgrade_schema(db::Connection& conn) {
    const auto e = conn.engine();
    {
        db::Transaction tx(conn);
        for (const TableDef* def : Dictionary::all()) {
            if (def->is_view()) continue;
            if (!conn.table_exists(def->sql_name())) {
                // These statements already include the indexes, so a new table needs nothing more
                // from this loop.
                for (auto& sql : table_ddl(*def, conn)) conn.execute(sql);
                continue;
            }
            auto have = existing_columns(conn, *def);
            // Columns are only added: one that left the definition stays in the table, and a
            // changed type or size is not carried over.
            for (auto& f : def->fields())
                if (!have.count(rt::lower(f.column)))
                    conn.execute("ALTER TABLE DBA." + def->sql_name() + " ADD COLUMN " + column_def(f, e));
            // After the columns, since a new index may cover a column added just above.
            for (auto& k : def->keys())
                for (auto& sql : key_indexes(*def, k, e)) conn.execute(sql);
        }
        if (e == db::Engine::PostgreSQL) {
            // References once every table exists, so declaration order does not matter.
            for (const TableDef* def : Dictionary::all()) {
                for (auto& r : def->references()) {
                    // The name is lowered as PostgreSQL stores it. The search covers the whole
                    // schema and not one table, so reference names must differ between tables or
                    // the second is skipped.
                    auto n = conn.query_value(
                        "SELECT COUNT(*) FROM information_schema.table_constraints WHERE constraint_schema = "
                        "'dba' "
                        "AND constraint_name = ?",
                        {rt::Value::from_text(rt::lower(r.name))});
                    if (n && n->as_int() > 0) continue;
                    conn.execute("ALTER TABLE DBA." + def->sql_name() + " ADD " +
                                 reference_clause(*def, r, e));
                }
            }
        }
        // Triggers are made anew, so a changed text takes effect.
        for (const TableDef* def : Dictionary::all()) {
            for (auto& t : def->triggers()) {
                if (e == db::Engine::SQLite) {
                    conn.execute("DROP TRIGGER IF EXISTS DBA." + t.name);
                    conn.execute(t.sqlite_sql);
                } else {
                    conn.execute("DROP TRIGGER IF EXISTS " + t.name + " ON DBA." + def->sql_name());
                    for (auto& sql : t.postgres_sql) conn.execute(sql);
                }
            }
        }
        // Needs every table in place, QZPROVISIONAL included, because the triggers name them.
        keep_provisional_with_rows(conn);
        // Views are made anew at each upgrade so they follow the tables.
        auto all = Dictionary::all();
        // Dropped from last to first and made again from first to last, so a view that reads an
        // earlier one goes before it and returns after it. CASCADE may already have taken a view,
        // hence the check that it still exists.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (!(*it)->is_view()) continue;
            if (conn.table_exists((*it)->sql_name()))
                conn.execute("DROP VIEW DBA." + (*it)->sql_name() +
                             (e == db::Engine::PostgreSQL ? " CASCADE" : ""));
        }
        for (const TableDef* def : all)
            if (def->is_view())
                for (auto& sql : table_ddl(*def, conn)) conn.execute(sql);
        conn.execute(
            "CREATE TABLE IF NOT EXISTS DBA.DEBKO_SCHEMA (Number INTEGER PRIMARY KEY, Description "
            "VARCHAR(200))");
        tx.commit();
    }
    std::vector<Migration> pending;
    {
        // Works on a copy, so the lock is not held while migrations run.
        std::lock_guard lock(g_migrations_mu);
        pending = g_migrations;
    }
    for (auto& m : pending) {
        auto done = conn.query_value("SELECT COUNT(*) FROM DBA.DEBKO_SCHEMA WHERE Number = ?",
                                     {rt::Value::from_int(m.number)});
        if (done && done->as_int() > 0) continue;
        // The migration and its number are committed together. If one throws, those before it stay
        // done, and the next upgrade begins again with the one that failed.
        db::Transaction tx(conn);
        m.run(conn);
        conn.execute("INSERT INTO DBA.DEBKO_SCHEMA (Number, Description) VALUES (?, ?)",
                     {rt::Value::from_int(m.number), rt::Value::from_text(m.description)});
        tx.commit();
    }
}

}  // namespace af
