// provisional.cpp: the record of provisional rows (see provisional.h).
#include "appframe/provisional.h"

#include <mutex>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"

namespace af {

namespace {

// Keeps an entry for each row written before its user has saved it: table name, primary key as
// text, and holder. record_provisional and forget_provisional add and drop entries for the row in
// a manager's buffer, provisional_filter hides rows that other holders have, and
// remove_provisional deletes the rows themselves with their side rows. Entries are matched to rows
// by text alone, so key_text in C++ and key_sql in the database must produce the same string. The
// holder comes from a callback shared by the process and guarded by a mutex; while it is empty,
// nothing is recorded, forgotten or filtered.
struct QZPROVISIONAL_Record {
    rt::CSTRING<61> TableName;
    rt::CSTRING<201> RowKey;  // the primary key's values, '|' between them
    rt::CSTRING<81> Holder;
};

// Built on first use, so the static registration below gets a finished definition whatever order
// the files are initialised in.
const TableDef& QZPROVISIONAL_def() {
    using R = QZPROVISIONAL_Record;
    static const TableDef def = [] {
        auto d = TableDef::of<R>("QZPROVISIONAL", "QZPV");
        d.AF_FIELD(TableName)
            .AF_FIELD(RowKey)
            .AF_FIELD(Holder)
            .key("PK", {"TableName", "RowKey"}, kPrimary)
            .key("KEY_Holder", {"Holder"});
        return d;
    }();
    return def;
}
const Register r_provisional(QZPROVISIONAL_def());

std::mutex g_source_mutex;
std::function<std::string()> g_source;

// One auto-numbered key is enough. Tables without one get no trigger, no filter and no clean-up of
// rowless entries.
bool numbered(const TableDef& def) {
    for (const auto& k : def.keys())
        if (k.autonumber) return true;
    return false;
}

// A two-part integer key of 12 and 3 gives "12|3". remove_provisional splits the text at the bars
// again, so a part must not contain one.
std::string key_text(const TableDef& def, const void* buffer) {
    std::string text;
    bool first = true;
    for (const auto& c : def.primary_key().components) {
        rt::Value v = def.field_at(c.field).get(buffer);
        std::string part = v.kind() == rt::Value::Kind::Int ? std::to_string(v.as_int())
                                                            : std::string(rt::clip(v.as_text()));
        text += (first ? "" : "|") + part;
        first = false;
    }
    return text;
}

// The same text made by SQL from a row's columns.
std::string key_sql(const TableDef& def, std::string_view alias) {
    // Each column is cast because RowKey is text: a key of one integer column has no || to turn it
    // into text before the comparison. A change here needs the same change in key_text, or
    // triggers and filters stop finding their entries.
    std::string sql;
    bool first = true;
    for (const auto& c : def.primary_key().components) {
        if (!first) sql += " || '|' || ";
        sql += "CAST(" + std::string(alias) + "." + def.field_at(c.field).column + " AS VARCHAR(60))";
        first = false;
    }
    return sql;
}

}  // namespace

void set_row_holder_source(std::function<std::string()> source) {
    std::lock_guard lock(g_source_mutex);
    g_source = std::move(source);
}

std::string row_holder() {
    // The source is copied under the lock and called after it is released, so a slow source holds
    // nobody up and one that sets a new source does not deadlock.
    std::function<std::string()> source;
    {
        std::lock_guard lock(g_source_mutex);
        source = g_source;
    }
    return source ? source() : std::string();
}

// The buffer must already hold the final primary key, including its automatic number, since the
// entry is made from it.
void record_provisional(const FileManager& fm) {
    std::string holder = row_holder();
    if (holder.empty()) return;
    rt::Value table(fm.def().name()), key(key_text(fm.def(), fm.buffer()));
    db::Connection& conn = connection();
    db::Transaction tx(conn);
    // The row has just been written under this key, so an entry found for it
    // was left by an earlier row (a database of before the upkeep trigger).
    conn.execute("DELETE FROM DBA.QZPROVISIONAL WHERE TableName = ? AND RowKey = ?", {table, key});
    conn.execute("INSERT INTO DBA.QZPROVISIONAL (TableName, RowKey, Holder) VALUES (?, ?, ?)",
                 {table, key, rt::Value(holder)});
    tx.commit();
}

// The holder is part of the condition, so a session releases its own entry and leaves one of
// another session alone.
void forget_provisional(const FileManager& fm) {
    std::string holder = row_holder();
    if (holder.empty()) return;
    connection().execute(
        "DELETE FROM DBA.QZPROVISIONAL WHERE TableName = ? AND RowKey = ? AND Holder = ?",
        {rt::Value(fm.def().name()), rt::Value(key_text(fm.def(), fm.buffer())), rt::Value(holder)});
}

// Reads the error status the failed removal left on this thread, so ask before another file
// operation replaces it.
bool removal_refused() {
    const auto& st = ErrorStatusClass::current();
    if (st.errorcode() == errc::kDeleteRefused) return true;
    if (st.errorcode() != errc::kFileError) return false;
    // A trigger's refusal or a constraint: on PostgreSQL a raised exception or
    // class 23, on SQLite a constraint result code (the low byte 19). Anything
    // else (a lost connection, a wait broken off, a missing table) is tried again.
    const std::string& code = st.fileerrorcode();
    // The length test tells a five-character SQLSTATE such as 23505 from a shorter SQLite number
    // that happens to begin with 23.
    if (code == "P0001" || (code.rfind("23", 0) == 0 && code.size() == 5)) return true;
    // Codes with letters, such as 57P01, and empty ones end here, which also keeps std::stol from
    // throwing.
    if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return false;
    // SQLite's extended codes carry the basic code in the low byte: 2067 is 8 * 256 + 19, so it
    // counts as a constraint, while 5 (busy) does not.
    return (std::stol(code) & 0xff) == 19;
}

std::string refusal_text() {
    const auto& st = ErrorStatusClass::current();
    std::string text =
        st.errorcode() == errc::kFileError && !st.fileerror().empty() ? st.fileerror() : st.error();
    // PostgreSQL puts the context of the trigger after the message.
    if (auto nl = text.find('\n'); nl != std::string::npos) text.resize(nl);
    // Drops the prefix and the spaces after it: "ERROR:  still in use" becomes "still in use".
    if (text.rfind("ERROR:", 0) == 0) text.erase(0, text.find_first_not_of(' ', 6));
    return text;
}

int remove_provisional(std::string_view holder, bool whole_host) {
    struct Row {
        std::string table, key, holder;
    };
    db::Connection& conn = connection();
    // The entries are collected first and the statement closed with its block, so no read is open
    // on the table while the loop below deletes from it.
    std::vector<Row> rows;
    {
        std::string h(holder);
        // The colon ends the host name: "srv1:" matches "srv1:7" but not "srv10:7".
        if (whole_host) h += ":";
        // Both statements take the same two values, the length and the text. In the second one the
        // length test makes an empty holder match nothing.
        auto st = conn.prepare(whole_host ? "SELECT TableName, RowKey, Holder FROM DBA.QZPROVISIONAL WHERE "
                                            "SUBSTR(Holder, 1, ?) = ? ORDER BY TableName, RowKey"
                                          : "SELECT TableName, RowKey, Holder FROM DBA.QZPROVISIONAL WHERE "
                                            "? > 0 AND Holder = ? ORDER BY TableName, RowKey");
        st->bind(1, rt::Value::from_int(static_cast<int64_t>(h.size())));
        st->bind(2, rt::Value(h));
        while (st->step())
            rows.push_back({st->column(0).as_text(), st->column(1).as_text(), st->column(2).as_text()});
    }
    int removed = 0;
    for (const Row& r : rows) {
        // An entry whose table the dictionary does not know stays recorded and is not counted.
        const TableDef* def = Dictionary::find(r.table);
        if (!def) continue;
        auto buffer = def->new_record();
        FileManager fm(*def, buffer.get(), def->prefix());
        fm.open();
        // The key's values back into the buffer, then the row read whole.
        size_t from = 0;
        // Undoes key_text. For "12|3" the first pass takes "12" and moves from to 3, the second
        // finds no bar and takes "3". Parts missing at the end come out empty.
        for (const auto& c : def->primary_key().components) {
            size_t bar = r.key.find('|', from);
            std::string part = r.key.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            from = bar == std::string::npos ? r.key.size() : bar + 1;
            const FieldDef& f = def->field_at(c.field);
            rt::Value v(part);
            // The kind of value the field gives in the new record decides whether the text is
            // turned into a number.
            if (f.get(buffer.get()).kind() == rt::Value::Kind::Int)
                v = rt::Value::from_int(rt::text_to_int(part));
            f.set(buffer.get(), v);
        }
        // Starts true so that an entry whose row is no longer there is cleared and counted as
        // well.
        bool gone = true;
        {
            db::Transaction tx(conn);
            if (fm.fetch(def->primary_key())) {
                RelationManager rel(fm);
                gone = rel.remove(false) == Level::Benign;
            }
            // Row, side rows and entry go in one transaction. When the removal fails there is no
            // commit, so side rows already deleted come back; that is why the entry of a refused
            // row is deleted after this block, outside the transaction.
            if (gone) {
                conn.execute(
                    "DELETE FROM DBA.QZPROVISIONAL WHERE TableName = ? AND RowKey = ? AND Holder = ?",
                    {rt::Value(r.table), rt::Value(r.key), rt::Value(r.holder)});
                tx.commit();
                ++removed;
            }
        }
        // A row its rules keep is saved from now on; another failure is tried again.
        if (!gone && removal_refused())
            conn.execute("DELETE FROM DBA.QZPROVISIONAL WHERE TableName = ? AND RowKey = ? AND Holder = ?",
                         {rt::Value(r.table), rt::Value(r.key), rt::Value(r.holder)});
        fm.close();
    }
    return removed;
}

void keep_provisional_with_rows(db::Connection& conn) {
    const bool pg = conn.engine() == db::Engine::PostgreSQL;
    for (const TableDef* def : Dictionary::all()) {
        if (def->is_view() || !numbered(*def) || def->name() == QZPROVISIONAL_def().name()) continue;
        const std::string name = def->sql_name() + "_PROVISIONAL_GONE";
        // Left open after the equals sign: SQLite appends the key of the one OLD row, PostgreSQL
        // an ANY over the deleted rows.
        const std::string entry = "TableName = " + db::quote(def->name()) + " AND RowKey = ";
        if (!pg) {
            conn.execute("DROP TRIGGER IF EXISTS DBA." + name);
            // SQLite fires this per row and does not accept a schema name on the table a trigger's
            // DELETE names, hence the bare QZPROVISIONAL.
            conn.execute("CREATE TRIGGER " + name + " AFTER DELETE ON " + def->sql_name() +
                         " BEGIN DELETE FROM QZPROVISIONAL WHERE " + entry + key_sql(*def, "OLD") + "; END");
            continue;
        }
        // One statement for the rows a delete takes, and nothing read while no entry of the table is left.
        const std::string function = "dba." + rt::lower(name) + "()";
        conn.execute(
            "CREATE OR REPLACE FUNCTION " + function +
            " RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF EXISTS (SELECT 1 FROM dba.qzprovisional "
            "WHERE TableName = " +
            db::quote(def->name()) + ") THEN DELETE FROM dba.qzprovisional WHERE " + entry + "ANY (SELECT " +
            key_sql(*def, "gone") + " FROM gone_rows gone); END IF; RETURN NULL; END $$");
        // The function is replaced in place, but the trigger is dropped first so that the upgrade
        // can be repeated.
        conn.execute("DROP TRIGGER IF EXISTS " + name + " ON DBA." + def->sql_name());
        conn.execute("CREATE TRIGGER " + name + " AFTER DELETE ON DBA." + def->sql_name() +
                     " REFERENCING OLD TABLE AS gone_rows FOR EACH STATEMENT EXECUTE FUNCTION " + function);
    }
}

// The alias must be the name the list's SQL gives the table. With row 12 held by "srv1:7", a list
// of "srv1:8" leaves it out and a list of "srv1:7" still shows it.
std::string provisional_filter(const TableDef& def, std::string_view alias) {
    if (!numbered(def)) return {};
    std::string holder = row_holder();
    if (holder.empty()) return {};
    return "NOT EXISTS (SELECT 1 FROM DBA.QZPROVISIONAL qzpv WHERE qzpv.TableName = " +
           db::quote(def.name()) + " AND qzpv.RowKey = " + key_sql(def, alias) + " AND qzpv.Holder <> " +
           db::quote(holder) + ")";
}

namespace {

// Entries left by rows deleted before the upkeep trigger existed.
void forget_rowless_provisional(db::Connection& conn) {
    for (const TableDef* def : Dictionary::all()) {
        if (def->is_view() || !numbered(*def)) continue;
        conn.execute("DELETE FROM DBA.QZPROVISIONAL WHERE TableName = " + db::quote(def->name()) +
                     " AND NOT EXISTS (SELECT 1 FROM " + def->qualified_name() + " row_ WHERE " +
                     key_sql(*def, "row_") + " = DBA.QZPROVISIONAL.RowKey)");
    }
}

}  // namespace

// upgrade_schema runs migrations after the transaction that makes the triggers, so rows deleted
// from then on take their entries along and one pass is enough.
const bool r_rowless = [] {
    add_migration({2026123010, "provisional entries whose rows are gone", forget_rowless_provisional});
    return true;
}();

}  // namespace af
