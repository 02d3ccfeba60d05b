// filemanager.cpp: reading and writing declared tables through the thread's connection.
#include "appframe/filemanager.h"

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>

#include "appframe/keyset.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/message.h"
#include "runtime/window.h"

namespace af {

// ---- the thread's connection ----------------------------------------------------------------

namespace {
// Reads and writes the rows of declared tables through one database connection per thread.
// TableBase handles lead to a FileManager and a RelationManager made for the calling thread; the
// first moves rows between the database and a record buffer, the second adds the rules for
// dependent tables. A read also keeps a copy of the row, and a later update or delete uses that
// copy to address the row and to notice changes made elsewhere. Outcomes go to the current
// ErrorStatusClass, while a lost connection is thrown on to the caller. ViewManager walks a
// filtered selection into the same buffer.
std::mutex g_setting_mu;
std::string g_setting = "sqlite:debko.db";
// Starts at 1 while a thread's own number starts at 0. A thread whose number differs from this one
// holds a connection to an earlier setting.
std::atomic<int> g_generation{1};

struct ThreadConnection {
    std::unique_ptr<db::Connection> conn;
    int generation = 0;
};
thread_local ThreadConnection t_conn;
std::vector<std::function<void(db::Connection&)>> g_open_hooks;
}  // namespace

// Hooks run when a connection is opened, so one registered now does not reach connections that are
// already open.
void on_connection_open(std::function<void(db::Connection&)> hook) {
    std::lock_guard lock(g_setting_mu);
    g_open_hooks.push_back(std::move(hook));
}

void set_database(std::string setting) {
    std::lock_guard lock(g_setting_mu);
    g_setting = std::move(setting);
    // A connection is thread-local and cannot be replaced from another thread. Raising the number
    // makes each thread reopen its own at its next connection() call.
    ++g_generation;
}

const std::string& database_setting() {
    std::lock_guard lock(g_setting_mu);
    return g_setting;
}

// When the stop dialog ends a thread's procedures, what the thread had begun in
// the database is rolled back, never committed half-done.
static void roll_back_thread_work() {
    // Looks at t_conn directly, because connection() could open a new connection just to roll back
    // nothing.
    if (!t_conn.conn) return;
    try {
        while (t_conn.conn->in_transaction()) t_conn.conn->rollback();
    } catch (const std::exception&) {
        // The connection is gone; nothing was committed.
    }
}

// Gives this thread's connection, opening it at first use and again after set_database(). A
// reopening destroys the former connection, so a reference must not be held across a change of
// setting.
db::Connection& connection() {
    static std::once_flag hook_once;
    std::call_once(hook_once, [] { rt::on_thread_abort(roll_back_thread_work); });
    if (!t_conn.conn || t_conn.generation != g_generation.load()) {
        // Copied under the lock, so that opening the database does not hold up other threads that
        // want the setting.
        std::string setting;
        {
            std::lock_guard lock(g_setting_mu);
            setting = g_setting;
        }
        // File managers keep no statements of their own, so they outlive a change
        // of connection.
        t_conn.conn.reset();
        t_conn.conn = db::Connection::open(setting);
        t_conn.generation = g_generation.load();
        std::vector<std::function<void(db::Connection&)>> hooks;
        {
            // The hooks are copied and then run without the lock. A hook that registered another
            // hook or changed the setting would otherwise lock the same mutex twice.
            std::lock_guard lock(g_setting_mu);
            hooks = g_open_hooks;
        }
        // The connection and its number are already in place, so a hook that calls connection()
        // gets this one instead of opening another.
        for (auto& h : hooks) h(*t_conn.conn);
    }
    return *t_conn.conn;
}

void close_connection() {
    // The managers go first, then the connection they work through. References obtained from
    // access() or relate() on this thread are dead afterwards.
    TableBase::release_thread();
    t_conn.conn.reset();
    t_conn.generation = 0;
}

// ---- statements of a table -----------------------------------------------------------------

thread_local long FileManager::rows_read = 0;

namespace {
enum Op { kInsert, kUpdate, kDelete };

struct TableSql {
    std::string select_list;  // columns in field order
    std::string insert;
    // Columns in which a key is read, made unambiguous for paging. A non-unique key on Name with
    // primary key ID gives Name, ID, so two rows of the same Name keep a fixed order and a
    // position between them can be expressed.
    std::vector<OrderColumn> order_of(const TableDef& def, const KeyDef& key) const {
        std::vector<OrderColumn> cols;
        for (auto& c : key.components) cols.push_back({def.field_at(c.field).column, c.descending});
        if (!key.unique) {
            // Equal key values still read in one fixed order: add the primary key.
            for (auto& c : def.primary_key().components) {
                // A primary key field that the key already holds is not added twice.
                bool present = false;
                for (auto& k : key.components) present |= k.field == c.field;
                if (!present) cols.push_back({def.field_at(c.field).column, c.descending});
            }
        }
        return cols;
    }
};

// Builds the statement texts of a table once and shares them among threads. The cache is keyed by
// the definition's address, so definitions must stay where they are. The returned reference
// outlives the lock because a std::map does not move its entries and none is erased here.
const TableSql& sql_of(const TableDef& def) {
    static std::mutex mu;
    static std::map<const TableDef*, TableSql> cache;
    std::lock_guard lock(mu);
    auto it = cache.find(&def);
    if (it != cache.end()) return it->second;
    TableSql s;
    std::string cols, marks;
    for (auto& f : def.fields()) {
        if (!cols.empty()) cols += ", ", marks += ", ";
        cols += f.column;
        // Columns and marks grow together, so two fields A and B give "(A, B) VALUES (?, ?)", in
        // the field order that write() binds.
        marks += "?";
    }
    s.select_list = cols;
    s.insert = "INSERT INTO " + def.qualified_name() + " (" + cols + ") VALUES (" + marks + ")";
    return cache.emplace(&def, std::move(s)).first->second;
}

// "c1 = ? AND c2 IS NULL ..." for the given fields and values.
std::string where_equal(const TableDef& def, const std::vector<int>& fields,
                        const std::vector<rt::Value>& vals, std::vector<rt::Value>& params) {
    // Values are appended to params rather than replacing them, so several conditions can be
    // joined as long as their texts follow the same order. With A = 5 and B null the text is "A =
    // ? AND B IS NULL" and one value is added.
    std::string w;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!w.empty()) w += " AND ";
        const auto& col = def.field_at(fields[i]).column;
        // In SQL, "= NULL" is true for no row, so a null needs its own wording and takes no mark.
        if (vals[i].is_null()) {
            w += col + " IS NULL";
        } else {
            w += col + " = ?";
            params.push_back(vals[i]);
        }
    }
    return w;
}

std::vector<int> key_fields(const KeyDef& k) {
    std::vector<int> f;
    for (auto& c : k.components) f.push_back(c.field);
    return f;
}

// A field's value as stored: no date or time is NULL.
rt::Value stored(const FieldDef& f, const void* rec) {
    // A date or time field holding 0 means none was entered. Passing it as NULL in writes and
    // conditions alike lets a key lookup find the row that was written that way.
    rt::Value v = f.get(rec);
    if ((f.kind == FieldKind::Date || f.kind == FieldKind::Time) && v.as_int() == 0) return rt::Value();
    if (f.kind == FieldKind::DateTime && v.datetime().date == 0) return rt::Value();
    return v;
}

// A read value as it is stored (no date or time is NULL), for positions.
rt::Value stored_value(const FieldDef& f, const rt::Value& v) {
    // Same rule as stored(), for values taken from a batch instead of a record. Scan positions
    // must hold NULL where the database does, or the next condition would compare against a 0 that
    // no row contains.
    if ((f.kind == FieldKind::Date || f.kind == FieldKind::Time) && v.as_int() == 0) return rt::Value();
    if (f.kind == FieldKind::DateTime && v.datetime().date == 0) return rt::Value();
    return v;
}

std::vector<rt::Value> values_of(const TableDef& def, const std::vector<int>& fields, const void* rec) {
    std::vector<rt::Value> v;
    v.reserve(fields.size());
    for (int i : fields) v.push_back(stored(def.field_at(i), rec));
    return v;
}
}  // namespace

// ---- FileManager ----------------------------------------------------------------------------

FileManager::FileManager(const TableDef& def, void* buffer, std::string prefix)
    : def_(def), buffer_(buffer), prefix_(std::move(prefix)) {}

// Counts the opening and clears the status; the database is not contacted until a statement runs.
Level FileManager::open() {
    ++open_count_;
    ErrorStatusClass::current().clear();
    return Level::Benign;
}

void FileManager::close() {
    // Surplus calls are ignored, so the count does not fall below zero.
    if (open_count_ > 0) --open_count_;
}

void FileManager::clear() {
    def_.clear_record(buffer_);
    // The buffer no longer stands for a row that was read. A write after this addresses the row by
    // the buffer's own key and skips the comparison with the original.
    have_original_ = false;
}

const std::string& FileManager::select_list() const {
    return sql_of(def_).select_list;
}

// Expects the columns in field order, as select_list() names them. `first` is the statement column
// of the first field, so a row that begins at column 4 has its third field at column 6.
void FileManager::read_row(db::Statement& st, int first) {
    const auto& fields = def_.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        f.set(buffer_, st.column_as(first + static_cast<int>(i), f.value_kind(), f.scale));
    }
    ++rows_read;
}

void FileManager::remember_original() {
    // Allocated at the first read and then reused. A pointer to the original therefore shows the
    // newest remembered row, not the one it was taken for.
    if (!original_) original_ = std::shared_ptr<void>(def_.new_record());
    def_.copy_record(original_.get(), buffer_);
    have_original_ = true;
}

void FileManager::fail(int code, std::string message, const std::string& driver_message,
                       const std::string& driver_code, bool report) {
    // The status is set whether or not the user is told, so the try_ methods leave the reason for
    // their caller.
    ErrorStatusClass::current().set(code, message, driver_message, driver_code);
    if (!report || !errors_) return;
    std::string detail = code == errc::kFileError ? driver_message : message;
    // The user is shown the fields that clash rather than the driver's own wording.
    if (code == errc::kDuplicateKey && duplicate_key_) detail = key_names(*duplicate_key_);
    errors_->report(code, def_.name(), detail);
}

// The drivers word a unique-key refusal each their own way, so the clash is
// looked up: the first unique key whose values another row holds.
const KeyDef* FileManager::clashing_key(int op) const {
    // Tries the keys in declared order and falls back to the primary key when no holder of the
    // values is found, so the result is never null.
    const KeyDef& pk = def_.primary_key();
    auto pk_fields = key_fields(pk);
    // On an update the row still stands in the database under its old key, which the original
    // holds; the buffer may already carry a new one.
    const void* at = have_original_ ? original_.get() : buffer_;
    try {
        for (const auto& key : def_.keys()) {
            if (!key.unique && !key.primary) continue;
            auto fields = key_fields(key);
            std::vector<rt::Value> params;
            std::string sql = "SELECT 1 FROM " + def_.qualified_name() + " WHERE " +
                              where_equal(def_, fields, values_of(def_, fields, buffer_), params);
            // A changed row does not clash with itself.
            if (op == kUpdate)
                sql +=
                    " AND NOT (" + where_equal(def_, pk_fields, values_of(def_, pk_fields, at), params) + ")";
            // The key's values are in params before those of the exclusion, matching the order of
            // the marks in the text.
            auto& st = connection().cached(sql + " LIMIT 1");
            for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
            bool found = st.step();
            st.reset();
            if (found) return &key;
        }
    } catch (const db::DbError&) {
        // The refusal stands; only its wording falls back to the primary key.
    }
    return &pk;
}

std::string FileManager::key_names(const KeyDef& key,
                                   const std::function<std::string(const FieldDef&)>& name_of) const {
    // Joins the names for a message: one stays alone, three read "A, B and C". name_of may supply
    // another name for a field; an empty answer, or no function, leaves the declared one.
    std::vector<std::string> names;
    for (const auto& c : key.components) {
        const FieldDef& f = def_.field_at(c.field);
        std::string name = name_of ? name_of(f) : std::string();
        names.push_back(name.empty() ? f.name : name);
    }
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

// Reads the row whose key values stand in the buffer, so the caller sets those fields first. The
// status tells a missing row from a failed query.
bool FileManager::fetch(const KeyDef& key) {
    auto& status = ErrorStatusClass::current();
    status.clear();
    std::vector<rt::Value> params;
    auto fields = key_fields(key);
    std::string sql = "SELECT " + select_list() + " FROM " + def_.qualified_name() + " WHERE " +
                      where_equal(def_, fields, values_of(def_, fields, buffer_), params);
    // Several rows may share a non-unique key; the order makes the one returned the same each
    // time.
    if (!key.unique) sql += " ORDER BY " + order_by_sql(sql_of(def_).order_of(def_, key));
    return fetch_row(sql + " LIMIT 1", params);
}

bool FileManager::fetch_row(const std::string& sql, const std::vector<rt::Value>& params) {
    auto& status = ErrorStatusClass::current();
    try {
        auto& st = connection().cached(sql);
        for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
        if (!st.step()) {
            // A cached statement is reset after use, here as well as on success, since the same
            // text will be handed out again. A miss leaves the buffer and the remembered original
            // as they were.
            st.reset();
            status.set(errc::kNoRecord, "Record Not Found");
            return false;
        }
        read_row(st);
        st.reset();
        // From here on update() and remove() compare with this row as it was read.
        remember_original();
        status.clear();
        return true;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        fail(errc::kFileError, e.what(), e.driver_message(), e.code(), false);
        return false;
    }
}

// Looks for the key exactly as typed and then without regard to case, so "ab1" can find "AB1",
// while an exact "ab1" is preferred when both exist.
bool FileManager::fetch_code(const KeyDef& key) {
    if (fetch(key)) return true;
    auto fields = key_fields(key);
    auto vals = values_of(def_, fields, buffer_);
    std::vector<rt::Value> params;
    std::string where, order;
    bool any_text = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = def_.field_at(fields[i]);
        if (!where.empty()) where += " AND ";
        if (vals[i].is_null()) {
            where += f.column + " IS NULL";
            // A null part adds a condition but no value, and it is left out of the order because
            // it is the same in the matching rows.
            continue;
        }
        if (f.is_text()) {
            any_text = true;
            where += "lower(" + f.column + ") = lower(?)";
        } else {
            where += f.column + " = ?";
        }
        params.push_back(vals[i]);
        order += (order.empty() ? "" : ", ") + f.column;
    }
    // Without a text field the second search would repeat the first, so the result of fetch()
    // stands.
    if (!any_text) return false;
    // Of codes that differ only in case, the first in the key's order.
    return fetch_row("SELECT " + select_list() + " FROM " + def_.qualified_name() + " WHERE " + where +
                         (order.empty() ? "" : " ORDER BY " + order) + " LIMIT 1",
                     params);
}

// Prepares a scan from the key values in the buffer without querying yet. The first `leading` key
// fields stay fixed and the others give the starting point: with key Customer, Date and leading 1,
// the scan covers that customer's rows from that date on.
void FileManager::set(const KeyDef& key, int leading) {
    scan_key_ = &key;
    scan_leading_ = std::min<int>(leading, static_cast<int>(key.components.size()));
    auto fields = key_fields(key);
    scan_from_ = values_of(def_, fields, buffer_);
    // A non-unique key continues by the primary key: start before every equal row
    // (NULL sorts first, so an inclusive start at NULL takes them all).
    if (!key.unique) {
        // The position needs one value for each order column, including the primary key columns
        // that order_of() added.
        auto cols = sql_of(def_).order_of(def_, key);
        for (size_t i = fields.size(); i < cols.size(); ++i) scan_from_.push_back(rt::Value());
    }
    // Kept apart from scan_from_, which moves with the rows; these values bound the scan to its
    // end.
    scan_range_.assign(scan_from_.begin(), scan_from_.begin() + scan_leading_);
    scan_started_ = false;
    scan_inclusive_ = true;
    scan_cols_ = sql_of(def_).order_of(def_, key);
    scan_fields_.clear();
    // For each order column, the field that supplies its value when a position is taken from a
    // row.
    for (auto& c : scan_cols_) scan_fields_.push_back(def_.field_index(c.sql));
    end_batch();
    batch_size_ = 0;
    // No batch belongs to this scan yet, so the first step reads from scan_from_.
    fetched_ = false;
}

void FileManager::end_batch() {
    // Drops the rows but not the position; fetch_from_ and scan_from_ say where to go on.
    batch_.clear();
    batch_pos_ = batch_rows_ = 0;
    batch_full_ = false;
}

// Gives out one row in either direction, from the batch in memory when it has one left. Two
// positions are kept: fetch_from_ is the last row read from the database and scan_from_ the last
// one given out. With 32 rows read and 3 given out, they stand at row 32 and row 3.
bool FileManager::step_scan(bool forward) {
    auto& status = ErrorStatusClass::current();
    status.clear();
    if (!scan_key_) {
        status.set(errc::kNoRecord, "Record Not Found");
        return false;
    }
    const auto& cols = scan_cols_;
    const size_t nf = def_.fields().size();
    if (forward != batch_forward_ && fetched_) {
        // Turning round: read again from the row last given out.
        end_batch();
        // Rows read ahead in the old direction are useless now, and fetch_from_ lies beyond the
        // caller's row. After next() gave A, B and C, previous() starts at C and gives B.
        fetch_from_ = scan_from_;
        batch_size_ = 0;
    }
    if (batch_pos_ >= batch_rows_) {
        // The last batch came back shorter than its limit, so nothing follows it and no query is
        // needed. With 10 rows under a limit of 32, the eleventh step ends here.
        if (fetched_ && batch_rows_ > 0 && !batch_full_) {
            status.set(errc::kNoRecord, "Record Not Found");
            return false;
        }
        // Batches grow, so a short reading stays cheap and a long one takes few
        // queries; a server's round trip costs more than its rows, so there they start larger.
        size_t first = connection().engine() == db::Engine::SQLite ? 32 : 256;
        // On SQLite the limits run 32, 256, 2048 and stay there; on another engine they run 256,
        // 2048.
        batch_size_ = batch_size_ == 0 ? first : std::min<size_t>(batch_size_ * 8, 2048);
        std::vector<rt::Value> params;
        std::string where;
        // The fixed key fields come first in the text, so their values enter params before those
        // that keyset_condition() adds.
        for (int i = 0; i < scan_leading_; ++i) {
            if (!where.empty()) where += " AND ";
            where += scan_range_[i].is_null() ? cols[i].sql + " IS NULL" : cols[i].sql + " = ?";
            if (!scan_range_[i].is_null()) params.push_back(scan_range_[i]);
        }
        // The first query starts at the position given to set(); later ones continue behind the
        // last row read.
        const auto& position = fetched_ ? fetch_from_ : scan_from_;
        // The fixed fields are equal throughout the range, so only the remaining columns take part
        // in the position and the order.
        std::vector<OrderColumn> free_cols(cols.begin() + scan_leading_, cols.end());
        std::vector<rt::Value> from(position.begin() + scan_leading_, position.end());
        if (!where.empty()) where += " AND ";
        where += keyset_condition(free_cols, from, scan_inclusive_ && !scan_started_, !forward, params);
        std::string sql = "SELECT " + select_list() + " FROM " + def_.qualified_name() + " WHERE " + where +
                          " ORDER BY " + order_by_sql(free_cols, !forward) + " LIMIT " +
                          std::to_string(batch_size_);
        // Cleared before the query, so a failure leaves no rows of the old batch to give out.
        end_batch();
        batch_forward_ = forward;
        try {
            auto& st = connection().cached(sql);
            for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
            const auto& fields = def_.fields();
            while (st.step()) {
                // The batch is one flat array of nf values per row: with 5 fields, the third row
                // starts at index 10.
                for (size_t i = 0; i < nf; ++i)
                    batch_.push_back(
                        st.column_as(static_cast<int>(i), fields[i].value_kind(), fields[i].scale));
                ++batch_rows_;
            }
            st.reset();
        } catch (const db::DbError& e) {
            if (e.kind() == db::ErrorKind::LostConnection)
                throw;  // the whole event gives way, its window stays
            end_batch();
            fail(errc::kFileError, e.what(), e.driver_message(), e.code(), false);
            return false;
        }
        fetched_ = true;
        // The starting row counts for the first query alone; from now on the condition excludes
        // the position itself, so no row is given twice.
        scan_started_ = true;
        // A batch filled to its limit may have more rows behind it. One of exactly 32 needs
        // another query to find out.
        batch_full_ = batch_rows_ == batch_size_;
        if (batch_rows_ == 0) {
            status.set(errc::kNoRecord, "Record Not Found");
            return false;
        }
        // The next query continues from the end of this batch, whatever row the caller has reached
        // by then.
        const rt::Value* last = &batch_[(batch_rows_ - 1) * nf];
        fetch_from_.clear();
        for (int fi : scan_fields_) fetch_from_.push_back(stored_value(def_.field_at(fi), last[fi]));
    }
    const auto& fields = def_.fields();
    const rt::Value* row = &batch_[batch_pos_ * nf];
    for (size_t i = 0; i < nf; ++i) fields[i].set(buffer_, row[i]);
    ++rows_read;
    ++batch_pos_;
    // A row from a scan can be updated or removed like one from fetch(), with the same check
    // against changes.
    remember_original();
    // Keeps the position at the row just given out, which is where a change of direction starts.
    for (size_t i = 0; i < scan_fields_.size(); ++i)
        scan_from_[i] = stored_value(def_.field_at(scan_fields_[i]), row[scan_fields_[i]]);
    return true;
}

bool FileManager::next() {
    return step_scan(true);
}
bool FileManager::previous() {
    return step_scan(false);
}

// Does the work of insert, update and delete. A failure sets the status and returns Notify, a
// success returns Benign, and a lost connection is thrown. `report` decides whether the user is
// told as well.
Level FileManager::write(int op, bool report) {
    auto& status = ErrorStatusClass::current();
    status.clear();
    duplicate_key_ = nullptr;
    if (def_.is_view()) {
        fail(errc::kFileError, "A view cannot be written", "A view cannot be written", "", report);
        return Level::Notify;
    }
    const auto& pk = def_.primary_key();
    auto pk_fields = key_fields(pk);
    auto& conn = connection();
    try {
        // Ends without a commit on each early return and on an exception.
        db::Transaction tx(conn);
        if (op == kInsert) {
            auto& st = conn.cached(sql_of(def_).insert);
            int i = 1;
            for (auto& f : def_.fields()) st.bind(i++, stored(f, buffer_));
            st.step();
            st.reset();
        } else {
            // The row is addressed by its key as it was read; a row changed since
            // then by someone else is not overwritten.
            const void* at = have_original_ ? original_.get() : buffer_;
            std::vector<rt::Value> params;
            // Uses the key as it was read, so an update may change key fields: the SET part writes
            // the new key and this condition finds the row by the old one.
            std::string where = where_equal(def_, pk_fields, values_of(def_, pk_fields, at), params);
            // Rows that were not read beforehand have nothing to compare with, so the check
            // applies only when an original is held.
            if (have_original_) {
                // The stored row is read into a record of its own, because the buffer holds the
                // changes still to be written.
                auto current = def_.new_record();
                std::vector<rt::Value> p2 = params;
                auto& st = conn.cached("SELECT " + select_list() + " FROM " + def_.qualified_name() +
                                       " WHERE " + where);
                for (size_t i = 0; i < p2.size(); ++i) st.bind(static_cast<int>(i) + 1, p2[i]);
                bool found = st.step();
                if (found) {
                    const auto& fields = def_.fields();
                    for (size_t i = 0; i < fields.size(); ++i)
                        fields[i].set(current.get(), st.column_as(static_cast<int>(i), fields[i].value_kind(),
                                                                  fields[i].scale));
                }
                st.reset();
                if (!found) {
                    fail(errc::kNoRecord, "Record Not Found", "", "", report);
                    return Level::Notify;
                }
                // Compares the whole record, so another station's change counts even when it
                // touched a field this update leaves alone.
                if (!def_.records_equal(current.get(), original_.get())) {
                    fail(errc::kRecordChanged, "Record changed by another station", "", "", report);
                    return Level::Notify;
                }
            }
            if (op == kUpdate) {
                std::string set;
                std::vector<rt::Value> vals;
                for (auto& f : def_.fields()) {
                    if (!set.empty()) set += ", ";
                    set += f.column + " = ?";
                    vals.push_back(stored(f, buffer_));
                }
                // The marks of SET come before those of WHERE. With 5 fields and a one-field key,
                // values 1 to 5 are the new row and value 6 is the old key.
                vals.insert(vals.end(), params.begin(), params.end());
                auto& st = conn.cached("UPDATE " + def_.qualified_name() + " SET " + set + " WHERE " + where);
                for (size_t i = 0; i < vals.size(); ++i) st.bind(static_cast<int>(i) + 1, vals[i]);
                st.step();
                int64_t n = st.rows_affected();
                st.reset();
                // Another station may have deleted the row. The statement itself succeeds then,
                // and only the count shows that nothing was written.
                if (n == 0) {
                    fail(errc::kNoRecord, "Record Not Found", "", "", report);
                    return Level::Notify;
                }
            } else {
                auto& st = conn.cached("DELETE FROM " + def_.qualified_name() + " WHERE " + where);
                for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
                st.step();
                int64_t n = st.rows_affected();
                st.reset();
                if (n == 0) {
                    fail(errc::kNoRecord, "Record Not Found", "", "", report);
                    return Level::Notify;
                }
            }
        }
        tx.commit();
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        // Foreign key refusals are told apart by the driver's message, and a refused delete cannot
        // be a duplicate; both are reported as file errors.
        if (e.kind() == db::ErrorKind::Constraint && op != kDelete &&
            e.driver_message().find("FOREIGN") == std::string::npos &&
            e.driver_message().find("foreign") == std::string::npos) {
            // Set before fail(), which takes the field names for the message from it.
            duplicate_key_ = clashing_key(op);
            fail(errc::kDuplicateKey, "Creating Duplicate Key", e.driver_message(), e.code(), report);
        } else
            fail(errc::kFileError, e.what(), e.driver_message(), e.code(), report);
        return Level::Notify;
    }
    // A deleted row cannot be addressed again, though its values stay in the buffer. After an
    // insert or update the buffer is what the table now holds, so a second update compares against
    // that.
    if (op == kDelete)
        have_original_ = false;
    else
        remember_original();
    return Level::Benign;
}

Level FileManager::insert() {
    return write(kInsert, true);
}
// The try_ forms differ from their counterparts only in not telling the user; the status is set in
// both.
Level FileManager::try_insert() {
    return write(kInsert, false);
}
Level FileManager::update() {
    return write(kUpdate, true);
}
Level FileManager::try_update() {
    return write(kUpdate, false);
}
Level FileManager::remove() {
    return write(kDelete, true);
}
Level FileManager::try_remove() {
    return write(kDelete, false);
}

void FileManager::prime_autonumber() {
    const KeyDef* key = nullptr;
    for (auto& k : def_.keys())
        if (k.autonumber) key = &k;
    if (!key) return;
    auto fields = key_fields(*key);
    int last = fields.back();
    // What remains after the number itself is the group to count in; when nothing remains, the
    // whole table is searched.
    fields.pop_back();
    std::vector<rt::Value> params;
    std::string sql = "SELECT MAX(" + def_.field_at(last).column + ") FROM " + def_.qualified_name();
    if (!fields.empty())
        sql += " WHERE " + where_equal(def_, fields, values_of(def_, fields, buffer_), params);
    auto& st = connection().cached(sql);
    for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
    int64_t next = 1;
    if (st.step()) next = st.column_as(0, rt::Value::Kind::Int).as_int() + 1;
    st.reset();
    // The number goes into the buffer only; the row exists once it is inserted.
    def_.field_at(last).set(buffer_, rt::Value::from_int(next));
}

rt::Value FileManager::get(std::string_view field) const {
    const auto* f = def_.find_field(field);
    // An unknown name is an error in the calling code, so it throws instead of setting the status.
    if (!f) throw std::out_of_range("table " + def_.name() + " has no field " + std::string(field));
    return f->get(buffer_);
}

void FileManager::set_field(std::string_view field, const rt::Value& v) {
    const auto* f = def_.find_field(field);
    if (!f) throw std::out_of_range("table " + def_.name() + " has no field " + std::string(field));
    f->set(buffer_, v);
}

std::shared_ptr<void> FileManager::save_buffer() const {
    // A separate copy of the record, which later reads into the buffer do not alter.
    std::shared_ptr<void> copy(def_.new_record());
    def_.copy_record(copy.get(), buffer_);
    return copy;
}

void FileManager::restore_buffer(const std::shared_ptr<void>& saved) {
    // Null does nothing. Only the field values come back; the remembered original stays as it is.
    if (saved) def_.copy_record(buffer_, saved.get());
}

// ---- RelationManager ------------------------------------------------------------------------

namespace {

// The values of this row that a dependent table's columns name: the declared
// fields, else the primary key in order.
std::vector<rt::Value> named_values(const TableDef& def, const void* rec,
                                    const std::vector<std::string>& fields, size_t count) {
    std::vector<rt::Value> vals;
    const auto& pk = def.primary_key();
    // `count` is the number of child columns, and value i belongs to child column i. Past the
    // declared fields the primary key part at the same place is used; at() throws if the key has
    // no such part.
    for (size_t i = 0; i < count; ++i) {
        const FieldDef* f =
            i < fields.size() ? def.find_field(fields[i]) : &def.field_at(pk.components.at(i).field);
        vals.push_back(stored(*f, rec));
    }
    return vals;
}

std::string child_where(const std::vector<std::string>& columns) {
    std::string where;
    // Each column gets a mark even when its value is null. As "= NULL" is true for no row, a
    // parent field without a value matches no children.
    for (auto& c : columns) where += (where.empty() ? "" : " AND ") + c + " = ?";
    return where;
}

// A table this program does not declare has no rows to keep or remove.
const TableDef* child_table(const std::string& name) {
    // Views are left out as well, since their rows belong to other tables.
    const TableDef* child = Dictionary::find(name);
    return child && !child->is_view() ? child : nullptr;
}

}  // namespace

namespace {

// A side relation of one parent: the child's columns and the parent fields they name.
struct Side {
    // columns and parent_fields run in parallel: columns[i] in the child holds the value of
    // parent_fields[i].
    const TableDef* child;
    std::vector<std::string> columns;
    std::vector<std::string> parent_fields;
};

// Every table whose rows go with a row of `def`: its own cascades, the
// references declared with cascade_delete and the tables declaring themselves its side.
std::vector<Side> sides(const TableDef& def) {
    // Gathers three kinds of declaration: those on the parent, and two found by going through the
    // whole dictionary for children that name it. Only direct children are listed. A child
    // declared twice with the same columns appears twice, and its second statement then finds
    // nothing left to do.
    std::vector<Side> out;
    for (auto& c : def.cascades())
        if (const TableDef* child = child_table(c.child))
            out.push_back({child, c.child_columns, c.parent_fields});
    for (auto* child : Dictionary::all()) {
        if (child->is_view()) continue;
        for (auto& ref : child->references()) {
            if (!ref.cascade_delete || !rt::equal_nocase(ref.parent, def.name())) continue;
            std::vector<std::string> columns;
            for (int f : ref.fields) columns.push_back(child->field_at(f).column);
            out.push_back({child, columns, ref.parent_columns});
        }
        for (auto& side : child->sides_of()) {
            if (!rt::equal_nocase(side.parent, def.name())) continue;
            std::vector<std::string> columns;
            for (auto& c : side.columns) columns.push_back(child->find_field(c)->column);
            out.push_back({child, columns, side.parent_fields});
        }
    }
    return out;
}

// Runs a statement whose row count does not matter: a parent without children is no error.
void run_bound(db::Connection& conn, const std::string& sql, const std::vector<rt::Value>& params) {
    auto& st = conn.cached(sql);
    for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
    st.step();
    st.reset();
}

}  // namespace

namespace {

// Same order as key_values(), so a condition made from these columns takes those values as they
// come.
std::vector<std::string> key_columns(const TableDef& def) {
    std::vector<std::string> cols;
    for (auto& c : def.primary_key().components) cols.push_back(def.field_at(c.field).column);
    return cols;
}

std::vector<rt::Value> key_values(const TableDef& def, const void* rec) {
    std::vector<rt::Value> v;
    for (auto& c : def.primary_key().components) v.push_back(stored(def.field_at(c.field), rec));
    return v;
}

bool same_values(const std::vector<rt::Value>& a, const std::vector<rt::Value>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

// Rows naming only some fields of the key name every row holding them.
bool names_part_of_key(const TableDef& def, const RestrictDef& r) {
    // Without declared fields the whole primary key is meant. With key Code, Year, naming Code
    // alone gives true, and naming both gives false.
    if (r.parent_fields.empty()) return false;
    for (auto& c : def.primary_key().components) {
        bool named = false;
        for (auto& f : r.parent_fields) named = named || rt::equal_nocase(f, def.field_at(c.field).name);
        if (!named) return true;
    }
    return false;
}

// A count rather than a mere test for existence, because refused() puts the number into its
// message.
int64_t count_where(db::Connection& conn, const TableDef& table, const std::string& where,
                    const std::vector<rt::Value>& params) {
    auto& st = conn.cached("SELECT COUNT(*) FROM " + table.qualified_name() + " WHERE " + where);
    for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i) + 1, params[i]);
    int64_t n = st.step() ? st.column_as(0, rt::Value::Kind::Int).as_int() : 0;
    st.reset();
    return n;
}

}  // namespace

// Tells whether dependent rows forbid a delete, when moved_to is null, or a change of key to the
// values in moved_to. The first rule that is broken sets the status and ends the check.
bool RelationManager::refused(const void* row, const void* moved_to, bool report) {
    const auto& def = fm_.def();
    auto& conn = connection();
    const bool change = moved_to != nullptr;
    for (auto& r : def.restricts()) {
        // On a change of key, carried children follow the row, as update() arranges, so they are
        // no obstacle; on a delete they still are.
        if (change && r.carried) continue;
        const TableDef* child = child_table(r.child);
        if (!child) continue;
        auto params = named_values(def, row, r.parent_fields, r.child_columns.size());
        // A new key that keeps what the rows name leaves them their row.
        if (change &&
            same_values(params, named_values(def, moved_to, r.parent_fields, r.child_columns.size())))
            continue;
        std::string where = child_where(r.child_columns);
        if (rt::equal_nocase(child->name(), def.name())) {
            // A row naming itself does not keep itself.
            where += " AND NOT (" + child_where(key_columns(def)) + ")";
            // Appended after the child's values, because the exclusion stands at the end of the
            // condition.
            auto own = key_values(def, row);
            params.insert(params.end(), own.begin(), own.end());
        }
        int64_t n = count_where(conn, *child, where, params);
        // Suppose the key is Code, Year and children name only Code. Deleting A/2023 leaves them a
        // parent as long as A/2024 exists, so their count is set aside.
        if (n > 0 && names_part_of_key(def, r)) {
            // Another row holding what they name still answers for them.
            std::vector<std::string> cols;
            for (auto& f : r.parent_fields) cols.push_back(def.find_field(f)->column);
            auto others = named_values(def, row, r.parent_fields, r.parent_fields.size());
            auto own = key_values(def, row);
            others.insert(others.end(), own.begin(), own.end());
            if (count_where(conn, def, child_where(cols) + " AND NOT (" + child_where(key_columns(def)) + ")",
                            others) > 0)
                n = 0;
        }
        if (n > 0) {
            std::string text = change ? r.change_message(n) : r.message(n);
            // Set even when nothing is shown, so a silent caller can still learn why it was
            // refused.
            ErrorStatusClass::current().set(errc::kDeleteRefused, text);
            if (report && fm_.errors())
                fm_.errors()->show(change ? kChangeRefusedTitle : kDeleteRefusedTitle, text);
            return true;
        }
    }
    return false;
}

// Removes the row in the buffer together with its side rows, or nothing at all. Dependent rows
// that restrict it are checked first, before any statement changes data.
Level RelationManager::remove(bool report) {
    const auto& def = fm_.def();
    auto& conn = connection();
    try {
        db::Transaction tx(conn);
        // Checked inside the delete's transaction, so what is counted is what stays.
        if (refused(fm_.buffer(), nullptr, report)) return Level::Notify;
        // Children go before their parent, so a foreign key in the database does not hold the
        // parent back.
        for (auto& side : sides(def))
            run_bound(conn,
                      "DELETE FROM " + side.child->qualified_name() + " WHERE " + child_where(side.columns),
                      named_values(def, fm_.buffer(), side.parent_fields, side.columns.size()));
        Level l = report ? fm_.remove() : fm_.try_remove();
        // write() has already set the status and told the user if asked. Returning before the
        // commit keeps the deletions of the side rows from standing.
        if (l != Level::Benign) return l;
        tx.commit();
        return Level::Benign;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
        if (report && fm_.errors()) fm_.errors()->report(errc::kFileError, def.name(), e.driver_message());
        return Level::Notify;
    }
}

// Writes the row and, when its primary key changed, renames it in the rows that depend on it.
Level RelationManager::update(bool report) {
    const auto& def = fm_.def();
    const void* before = fm_.original();
    bool moved = before && !same_values(key_values(def, before), key_values(def, fm_.buffer()));
    // With the key unchanged, or no remembered row to compare with, no child needs attention and
    // the plain write is enough.
    if (!moved) return report ? fm_.update() : fm_.try_update();
    // The old key, kept before the write replaces the remembered row.
    std::shared_ptr<void> old(def.new_record());
    // `before` points at the manager's own copy, which a successful write overwrites with the new
    // key; the children must still be found by the old one.
    def.copy_record(old.get(), before);
    auto& conn = connection();
    // As typed, for the form that stays open when the write fails.
    std::shared_ptr<void> typed = fm_.save_buffer();
    try {
        db::Transaction tx(conn);
        // The old row is the one children name now, so it is checked against the new values in the
        // buffer.
        if (refused(old.get(), fm_.buffer(), report)) return Level::Notify;
        std::vector<Side> carried = sides(def);
        for (auto& r : def.restricts()) {
            const TableDef* child = r.carried ? child_table(r.child) : nullptr;
            if (!child) continue;
            if (rt::equal_nocase(child->name(), def.name())) {
                // The row naming itself moves with itself in its own write.
                auto from = named_values(def, old.get(), r.parent_fields, r.child_columns.size());
                auto to = named_values(def, fm_.buffer(), r.parent_fields, r.child_columns.size());
                for (size_t i = 0; i < r.child_columns.size(); ++i) {
                    const FieldDef* f = nullptr;
                    for (auto& field : def.fields())
                        if (rt::equal_nocase(field.column, r.child_columns[i])) f = &field;
                    // A column that names the row itself holds the old key and is given the new
                    // one before the write. One that names some other row differs from the old key
                    // and stays.
                    if (f && stored(*f, fm_.buffer()) == from[i]) f->set(fm_.buffer(), to[i]);
                }
            }
            std::vector<std::string> parent_fields = r.parent_fields;
            if (parent_fields.empty())
                for (auto& c : def.primary_key().components)
                    parent_fields.push_back(def.field_at(c.field).name);
            carried.push_back({child, r.child_columns, parent_fields});
        }
        // Comes before the children's updates, so a refusal here returns with no child touched.
        Level l = report ? fm_.update() : fm_.try_update();
        if (l != Level::Benign) {
            // The loop above may have altered self-naming fields, so the buffer goes back to what
            // the user entered.
            fm_.restore_buffer(typed);
            return l;
        }
        for (auto& side : carried) {
            auto to = named_values(def, fm_.buffer(), side.parent_fields, side.columns.size());
            auto from = named_values(def, old.get(), side.parent_fields, side.columns.size());
            std::string set;
            for (auto& c : side.columns) set += (set.empty() ? "" : ", ") + c + " = ?";
            // New values for SET, then old ones for WHERE. Moving key 7 to 12 runs "SET Parent = ?
            // WHERE Parent = ?" with 12 and 7.
            to.insert(to.end(), from.begin(), from.end());
            run_bound(conn,
                      "UPDATE " + side.child->qualified_name() + " SET " + set + " WHERE " +
                          child_where(side.columns),
                      to);
        }
        tx.commit();
        return Level::Benign;
    } catch (const db::DbError& e) {
        // Done before a lost connection is thrown on, so the form keeps the typed values in that
        // case too.
        fm_.restore_buffer(typed);
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
        if (report && fm_.errors()) fm_.errors()->report(errc::kFileError, def.name(), e.driver_message());
        return Level::Notify;
    }
}

// Checks that the value entered in a field exists in its lookup table. A number that belongs to no
// field and a field without a lookup both pass.
Level FileManager::validate_field(int number, bool report) {
    auto& status = ErrorStatusClass::current();
    status.clear();
    const FieldDef* f = def_.field_by_number(number);
    if (!f) return Level::Benign;
    // The distance from the start of the field array is the field's index, by which lookups are
    // kept.
    const LookupDef* lookup = def_.lookup_of(static_cast<int>(f - def_.fields().data()));
    if (!lookup) return Level::Benign;
    rt::Value v = stored(*f, buffer_);
    // An empty field is not looked up; whether it must be filled in is not decided here.
    if (v.is_null() || (f->is_text() && v.as_text().empty())) return Level::Benign;
    const TableDef* table = Dictionary::find(lookup->table);
    // A lookup table that is not declared cannot be queried, so the value passes.
    if (!table) return Level::Benign;
    try {
        auto& st = connection().cached("SELECT 1 FROM " + table->qualified_name() + " WHERE " +
                                       lookup->column + " = ?");
        st.bind(1, v);
        bool found = st.step();
        st.reset();
        if (found) return Level::Benign;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        fail(errc::kFileError, e.what(), e.driver_message(), e.code(), report);
        return Level::Notify;
    }
    std::string text = f->name + " \"" + v.as_text() + "\" is not in " + table->name() + ".";
    status.set(errc::kNotInFile, text);
    if (report && errors_) errors_->show(kNotInFileTitle, text);
    return Level::Notify;
}

// ---- ViewManager ----------------------------------------------------------------------------

void ViewManager::set_filter(std::string sql, std::vector<rt::Value> params) {
    filter_ = std::move(sql);
    params_ = std::move(params);
    // Dropping the statement makes the next next() build the text again and start from the first
    // row.
    st_.reset();
}

void ViewManager::set_order(std::string order_sql) {
    order_ = std::move(order_sql);
    st_.reset();
}

void ViewManager::reset() {
    st_.reset();
}

// Reads the next row of the selection into the file manager's buffer. The statement is made at the
// first call and stays open between calls, unlike the cached ones, which are reset after each use.
bool ViewManager::next() {
    auto& status = ErrorStatusClass::current();
    status.clear();
    try {
        if (!st_) {
            std::string sql = "SELECT " + fm_.select_list() + " FROM " + fm_.def().qualified_name();
            if (!filter_.empty()) sql += " WHERE " + filter_;
            if (!order_.empty()) sql += " ORDER BY " + order_;
            st_ = connection().prepare(sql);
            // The parameters must match the marks of the filter in number and order, as the filter
            // is the only part of the text that may have marks.
            for (size_t i = 0; i < params_.size(); ++i) st_->bind(static_cast<int>(i) + 1, params_[i]);
        }
        if (!st_->step()) {
            status.set(errc::kNoRecord, "Record Not Found");
            return false;
        }
        fm_.read_row(*st_);
        return true;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::LostConnection) throw;  // the whole event gives way, its window stays
        status.set(errc::kFileError, e.what(), e.driver_message(), e.code());
        // After an error the next call begins a new reading rather than stepping the failed
        // statement.
        st_.reset();
        return false;
    }
}

// ---- per-thread managers of the handles -----------------------------------------------------

namespace {
// The relation manager works on the file manager, so it is declared second and destroyed first.
// The pointers keep both at a fixed address when the pair is moved into the map.
struct Managers {
    std::unique_ptr<FileManager> file;
    std::unique_ptr<RelationManager> relation;
};
thread_local std::unordered_map<const TableBase*, Managers> t_managers;
// Not owned: whoever sets it must keep it alive while managers on this thread may report through
// it.
thread_local ErrorClass* t_errors = nullptr;
}  // namespace

namespace {
struct Handles {
    std::mutex mu;
    std::vector<const TableBase*> all;
};
Handles& handles() {
    // Built at first use, because handles may be constructed as globals in other source files
    // before this one's globals are ready.
    static Handles h;
    return h;
}
}  // namespace

// Registers the handle so that by_prefix() can find it. The two functions are only stored here;
// the buffer is asked for when a thread first needs it.
TableBase::TableBase(DefFn def, BufferFn buffer, const char* prefix)
    : def_(def), buffer_(buffer), prefix_(prefix) {
    auto& h = handles();
    std::lock_guard lock(h.mu);
    h.all.push_back(this);
}

const TableBase* TableBase::by_prefix(std::string_view prefix) {
    auto& h = handles();
    std::lock_guard lock(h.mu);
    for (auto* t : h.all)
        if (t->prefix_ && rt::equal_nocase(t->prefix_, prefix)) return t;
    return nullptr;
}

rt::Binding TableBase::field_binding(int index) const {
    const FieldDef& f = def().field_at(index);
    // Text fields get a picture of their declared length: 20 characters give "@s20".
    std::string picture = f.is_text() ? "@s" + std::to_string(f.text_length()) : std::string();
    return rt::Binding(
               [this, index] {
                   // Resolved at each read, so the binding works on the buffer of the thread that
                   // uses it. It holds the handle's address, so the handle must outlive it.
                   auto& fm = access();
                   return fm.def().field_at(index).get(fm.buffer());
               },
               [this, index](const rt::Value& v, std::string* error) {
                   auto& fm = access();
                   try {
                       fm.def().field_at(index).set(fm.buffer(), v);
                       return true;
                   } catch (const std::exception& e) {
                       // A value the field cannot take becomes a refusal with its reason instead
                       // of an exception passing through the code that set it.
                       if (error) *error = e.what();
                       return false;
                   }
               })
        .with_picture(std::move(picture));
}

void TableBase::install_field_resolver() {
    rt::set_field_resolver([](std::string_view name) -> rt::Binding {
        // Splits at the first colon: "RPT1:TrType" looks for prefix RPT1 and then field TrType. A
        // name without a colon, an unknown prefix and an unknown field all give an empty binding.
        auto colon = name.find(':');
        if (colon == std::string_view::npos) return {};
        const TableBase* table = by_prefix(name.substr(0, colon));
        if (!table) return {};
        int index = table->def().field_index(name.substr(colon + 1));
        if (index < 0) return {};
        return table->field_binding(index);
    });
}

// Makes this thread's managers at the first call and finds them afterwards. Each thread has its
// own open count, remembered row and scan, so they need no lock.
FileManager& TableBase::access() const {
    auto it = t_managers.find(this);
    if (it == t_managers.end()) {
        Managers m;
        m.file = std::make_unique<FileManager>(def(), buffer_(), prefix());
        // Managers made after use_errors_on_thread() take the handler from here; those made before
        // are reached by its loop.
        m.file->use_errors(t_errors);
        m.relation = std::make_unique<RelationManager>(*m.file);
        it = t_managers.emplace(this, std::move(m)).first;
    }
    return *it->second.file;
}

RelationManager& TableBase::relate() const {
    // Makes sure the entry exists, so the find() below cannot miss.
    access();
    return *t_managers.find(this)->second.relation;
}

void TableBase::release_thread() {
    t_managers.clear();
}

void TableBase::use_errors_on_thread(ErrorClass* errors) {
    t_errors = errors;
    for (auto& [handle, m] : t_managers) m.file->use_errors(errors);
}

ErrorClass* TableBase::thread_errors() {
    return t_errors;
}

}  // namespace af
