// sqlite_connection.cpp: the embedded engine. One database file holds every
// object of owner DBA; the owner qualifier is dropped from the SQL text (see
// sql_text.h). The file runs in WAL mode with a busy timeout, so several threads
// and sessions share it; writing transactions take the write lock at BEGIN, so
// they wait for each other instead of failing half-way. A connection that still
// reads a query from before another's commit cannot take the write lock on its
// old snapshot: the rest of that query is read into memory, which ends the
// snapshot, and the write waits its turn.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/engines.h"
#include "db/sql_text.h"
#include "db/value_text.h"
#include "runtime/strings.h"

namespace db {

using rt::LONG;
namespace {

// open_sqlite hands this to SQLite as the wait for one lock attempt. With kBusyRetries a writer
// makes up to 1 + 17 attempts of 10 s each, about 180 s in all.
constexpr int kBusyTimeoutMs = 10000;
// Further waits of the busy timeout's length before a writer gives up: a long
// run of another session (a tax or posting run) may hold the lock for minutes.
constexpr int kBusyRetries = 17;

// The low byte of an extended code is the primary code, so the snapshot variant counts as busy as
// well: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool is_busy(int extended) {
    return (extended & 0xff) == SQLITE_BUSY;
}

using Kind = rt::Value::Kind;

bool starts_with(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The message matters as well as the code, and some tests look at its start. Anything added to
// SQLite's text must therefore go at the end, as fail(int) does.
ErrorKind kind_of(int extended, const char* message) {
    switch (extended & 0xff) {
        case SQLITE_CONSTRAINT:
            // SQLite names the failed constraint in its message, so a CHECK with `dbk_conv_` in
            // its name is reported as a failed conversion. The datatype code comes from a STRICT
            // table refusing a value's type.
            if (std::strstr(message, "dbk_conv_") || extended == SQLITE_CONSTRAINT_DATATYPE)
                return ErrorKind::Conversion;
            // A trigger's own refusal, as PostgreSQL's RAISE EXCEPTION: no key was violated.
            if (extended == SQLITE_CONSTRAINT_TRIGGER) return ErrorKind::Other;
            return ErrorKind::Constraint;
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
        case SQLITE_RANGE:
            return ErrorKind::Conversion;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            return ErrorKind::LostConnection;
        case SQLITE_ERROR:
            // SQLITE_ERROR covers syntax errors and missing objects alike; only the wording tells
            // them apart.
            for (const char* p :
                 {"no such table", "no such view", "no such column", "no such function", "no such index",
                  "no such trigger", "unknown database", "wrong number of arguments"})
                if (starts_with(message, p)) return ErrorKind::NotFound;
            return ErrorKind::Other;
        default:
            return ErrorKind::Other;
    }
}

// How a column's declared type asks its value to be read.
struct NaturalType {
    enum { Plain, Date, Time, DateTime, Decimal } kind = Plain;
    int scale = -1;  // of a Decimal; -1: as written
};

// `decl` is null for a result column that is an expression and not a plain table column. Such a
// column stays Plain and its value is returned as SQLite stores it.
NaturalType natural_of(const char* decl) {
    NaturalType t;
    if (!decl) return t;
    std::string d = rt::upper(decl);
    if (d == "DATE") {
        t.kind = NaturalType::Date;
    } else if (d == "TIME") {
        t.kind = NaturalType::Time;
    } else if (d == "TIMESTAMP" || d == "DATETIME") {
        t.kind = NaturalType::DateTime;
    } else if (d.rfind("NUMERIC", 0) == 0 || d.rfind("DECIMAL", 0) == 0) {
        t.kind = NaturalType::Decimal;
        // DECIMAL(12,2) gives scale 2 from the text after the comma, NUMERIC(8) has no comma and
        // gives 0, and a bare NUMERIC keeps -1.
        size_t comma = d.find(',');
        if (comma != std::string::npos) t.scale = std::atoi(d.c_str() + comma + 1);
        if (d.find('(') != std::string::npos && comma == std::string::npos) t.scale = 0;
        if (t.scale > rt::Decimal::kMaxScale) t.scale = rt::Decimal::kMaxScale;
    }
    return t;
}

// Lets cache_ be searched with a string_view without building a std::string first. Stored keys are
// hashed through the same view, so both forms of one text give the same hash.
struct TransparentHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class SqliteStatement;

class SqliteConnection final : public Connection {
  public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override;

    Engine engine() const override { return Engine::SQLite; }
    std::unique_ptr<Statement> prepare(std::string_view sql) override;
    Statement& cached(std::string_view sql) override;
    void execute_script(std::string_view sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    int transaction_depth() const override { return depth_; }
    bool table_exists(std::string_view name) override;
    void register_function(const SqlFunction& fn) override;

    sqlite3* handle() const { return db_; }

  protected:
    void begin_bulk() override;
    void finish_bulk() override;
    void abandon_bulk() override;
    int64_t execute_span(std::string_view sql, std::span<const rt::Value> params) override;
    std::optional<rt::Value> query_value_span(std::string_view sql,
                                              std::span<const rt::Value> params) override;

  public:
    [[noreturn]] void fail(int rc);
    [[noreturn]] void fail(DbError error);
    // Called at the start of a new operation, so that an error kept from an earlier one is not
    // reported for this one.
    void started() {
        clear_last_error();
        function_error_.reset();
    }
    void forget(SqliteStatement* st) { live_.erase(st); }
    void remember(SqliteStatement* st) { live_.insert(st); }
    // Ends the read snapshot that queries half read hold (but `keep`), reading
    // their remaining rows into memory; false when none held one.
    bool release_snapshot(const SqliteStatement* keep);
    std::optional<DbError>& function_error() { return function_error_; }
    // Runs SQL text of one or more statements, no parameters.
    void run(const std::string& sql);

  private:
    // SQLite keeps a raw pointer to this object as the function's user data. It is therefore held
    // by unique_ptr in functions_, where growth of the vector does not move it.
    struct Function {
        SqliteConnection* conn;
        SqlFunction fn;
    };
    static void call_function(sqlite3_context* ctx, int argc, sqlite3_value** argv);

    std::unique_ptr<SqliteStatement> make_statement(std::string_view sql, bool persistent);
    // A one-off statement run again and again (a filler's insert in a loop)
    // keeps its plan: the last few texts are kept, the oldest dropped. One in
    // use (a function called by a statement running the same text) is not lent
    // twice: the caller gets a statement of its own.
    struct Recent {
        std::string sql;
        std::unique_ptr<SqliteStatement> st;
        bool busy = false;
    };
    class Lent;
    static constexpr size_t kRecent = 32;

    sqlite3* db_;
    // 0 means no transaction, 1 an open BEGIN, and each further level a savepoint named after its
    // depth: at depth 3 the savepoints dbk_tx2 and dbk_tx3 are open.
    int depth_ = 0;
    // Entries stay until the connection closes. The statements sit behind unique_ptr, so a
    // reference handed out by cached() survives a rehash.
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>, TransparentHash, std::equal_to<>>
        cache_;
    // Not owning: each statement enters in its constructor and leaves in its destructor, including
    // those that callers hold from prepare(). The connection's destructor uses the set to detach
    // them.
    std::unordered_set<SqliteStatement*> live_;
    std::vector<Recent> recent_;  // the last used first
    std::vector<std::unique_ptr<Function>> functions_;
    // A DbError thrown inside a registered function, kept here because SQLite itself carries only
    // the message text. step() raises it with its original kind.
    std::optional<DbError> function_error_;
    int bulk_depth_ = 0;                   // the level of an open BulkWrites
    std::optional<DbError> bulk_failure_;  // its first failed statement
};

// The state goes from Ready to Row while rows come, then to Done. Once Done, step() keeps
// returning false until reset(), where a bare sqlite3_step would start the query over. st_ may be
// null, for a text with nothing to run.
class SqliteStatement final : public Statement {
  public:
    SqliteStatement(SqliteConnection& conn, std::string sql, sqlite3_stmt* st)
        : conn_(&conn), sql_(std::move(sql)), st_(st) {
        conn.remember(this);
        if (st_) {
            int n = sqlite3_column_count(st_);
            natural_.reserve(n);
            for (int i = 0; i < n; ++i) natural_.push_back(natural_of(sqlite3_column_decltype(st_, i)));
        }
    }
    ~SqliteStatement() override {
        if (conn_) conn_->forget(this);
        sqlite3_finalize(st_);
    }
    // Called when the connection is destroyed before the statement. Afterwards bind(), step() and
    // column() throw LostConnection, and the destructor no longer touches the connection.
    void detach() {
        sqlite3_finalize(st_);
        st_ = nullptr;
        conn_ = nullptr;
        spilled_.clear();
    }
    // A query stopped on a row, still reading the database (and holding its snapshot).
    bool holds_snapshot() const {
        return st_ && state_ == State::Row && !spilling_ && sqlite3_stmt_busy(st_);
    }
    // Reads the current and remaining rows into memory and lets the database go.
    void spill();

    void bind(int index, const rt::Value& v) override;
    int parameter_count() const override { return st_ ? sqlite3_bind_parameter_count(st_) : 0; }
    bool step() override;
    int column_count() const override { return st_ ? sqlite3_column_count(st_) : 0; }
    std::string column_name(int i) const override {
        check_column(i);
        return rt::lower(sqlite3_column_name(st_, i));
    }
    rt::Value column(int i) const override;
    // Makes the statement ready to run again; the bound values stay. After spill() the SQLite
    // statement is already reset, so only the rows in memory have to go.
    void reset() override {
        if (st_ && state_ != State::Ready && !spilling_) sqlite3_reset(st_);
        state_ = State::Ready;
        spilling_ = false;
        spilled_.clear();
        spill_at_ = 0;
        spill_error_.reset();
    }
    void clear_bindings() override {
        if (st_) sqlite3_clear_bindings(st_);
    }
    int64_t rows_affected() const override { return affected_; }
    const std::string& sql() const override { return sql_; }

  private:
    enum class State { Ready, Row, Done };
    rt::Value read_column(int i) const;
    bool step_spilled();
    void check_column(int i) const {
        // This test comes first because a detached statement has column_count() 0 and would
        // otherwise report a missing column.
        if (!conn_) throw DbError(ErrorKind::LostConnection, "the statement's connection is closed");
        if (i < 0 || i >= column_count())
            throw DbError(ErrorKind::NotFound, "no column " + std::to_string(i));
    }

    SqliteConnection* conn_;
    std::string sql_;
    sqlite3_stmt* st_;
    State state_ = State::Ready;
    int64_t affected_ = 0;
    std::vector<NaturalType> natural_;
    // Rows read ahead by spill(): served from here, the statement itself reset.
    bool spilling_ = false;
    std::vector<std::vector<rt::Value>> spilled_;
    size_t spill_at_ = 0;
    std::optional<DbError> spill_error_;  // met reading ahead, raised where it was met
};

// --- statement ---

void bind_value(sqlite3_stmt* st, int index, const rt::Value& v, int& rc) {
    auto text = [&](const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The strings here are temporaries
        // that are gone before the statement runs.
        rc = sqlite3_bind_text(st, index, s.data(), s.size(), SQLITE_TRANSIENT);
    };
    switch (v.kind()) {
        case Kind::Null:
            rc = sqlite3_bind_null(st, index);
            break;
        case Kind::Int:
            rc = sqlite3_bind_int64(st, index, v.as_int());
            break;
        case Kind::Real:
            rc = sqlite3_bind_double(st, index, v.as_real());
            break;
        case Kind::Decimal:
            rc = sqlite3_bind_double(st, index, decimal_to_real(v.as_decimal()));
            break;
        case Kind::Text: {
            std::string s = v.as_text();
            std::string_view t = rt::clip(s);
            rc = sqlite3_bind_text(st, index, t.data(), t.size(), SQLITE_TRANSIENT);
            break;
        }
        case Kind::Date:
            // A zero date is stored as NULL, and so is a zero time below.
            if (v.as_date() == 0)
                rc = sqlite3_bind_null(st, index);
            else
                text(iso_date(v.as_date()));
            break;
        case Kind::Time:
            if (v.as_time() == 0)
                rc = sqlite3_bind_null(st, index);
            else
                text(iso_time(v.as_time()));
            break;
        case Kind::DateTime: {
            auto dt = v.datetime();
            // The date part alone decides: with date 0 the value becomes NULL even if its time is
            // set.
            if (dt.date == 0)
                rc = sqlite3_bind_null(st, index);
            else
                text(iso_datetime(dt.date, dt.time));
            break;
        }
    }
}

void SqliteStatement::bind(int index, const rt::Value& v) {
    if (!conn_) throw DbError(ErrorKind::LostConnection, "the statement's connection is closed");
    if (index < 1 || index > parameter_count())
        throw DbError(ErrorKind::Other, "bind index " + std::to_string(index) + " out of range");
    // SQLite refuses to bind to a statement that is in the middle of a run, so a new value first
    // ends the current run and drops its remaining rows.
    reset();
    int rc = SQLITE_OK;
    bind_value(st_, index, v, rc);
    if (rc != SQLITE_OK) conn_->fail(rc);
}

// Must be called while the statement stands on a row: that row is copied first, since stepping on
// would lose it. Rows are collected in a local vector and spilling_ is set last, so read_column()
// works on the live statement until then.
void SqliteStatement::spill() {
    std::vector<std::vector<rt::Value>> rows;
    int n = column_count();
    auto take_row = [&] {
        std::vector<rt::Value> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row.push_back(read_column(i));
        rows.push_back(std::move(row));
    };
    take_row();
    std::optional<DbError> error;
    for (;;) {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            take_row();
            continue;
        }
        if (rc != SQLITE_DONE) {
            // Code and message are taken before sqlite3_reset and kept with the rows already read.
            // The caller still gets those rows and meets the error after the last of them.
            int extended = sqlite3_extended_errcode(conn_->handle());
            const char* msg = sqlite3_errmsg(conn_->handle());
            std::string text = msg ? msg : sqlite3_errstr(rc);
            error = DbError(kind_of(extended, text.c_str()), text, std::to_string(extended));
        }
        break;
    }
    // This reset ends the statement's read and with it its hold on the old snapshot.
    sqlite3_reset(st_);
    spilled_ = std::move(rows);
    spill_at_ = 0;
    spill_error_ = std::move(error);
    spilling_ = true;
}

bool SqliteStatement::step_spilled() {
    // Row 0 was the current row when spill() ran, so the first call moves on to row 1. With 3 rows
    // in memory two calls return true and the third ends the query.
    if (++spill_at_ < spilled_.size()) {
        ++affected_;
        return true;
    }
    state_ = State::Done;
    spilled_.clear();
    if (spill_error_) {
        DbError e = *spill_error_;
        spill_error_.reset();
        conn_->fail(e);
    }
    return false;
}

bool SqliteStatement::step() {
    if (!conn_) throw DbError(ErrorKind::LostConnection, "the statement's connection is closed");
    if (state_ == State::Done) return false;
    if (spilling_) return step_spilled();
    // Only the first step of a run clears old errors, restarts the count and may retry on a busy
    // database. Later steps continue a run whose rows the caller has already seen.
    bool first = state_ == State::Ready;
    if (first) {
        conn_->started();
        affected_ = 0;
    }
    if (!st_) {
        state_ = State::Done;
        return false;
    }
    int rc = sqlite3_step(st_);
    // A single write outside a transaction: on an old snapshot it may not take
    // the write lock; without the snapshot, or after another wait, it may.
    for (int tries = 0; first && is_busy(rc) && !sqlite3_stmt_readonly(st_) &&
                        conn_->transaction_depth() == 0 && tries < kBusyRetries;
         ++tries) {
        sqlite3_reset(st_);
        if (!conn_->release_snapshot(this)) {
            // Nothing was left to release, yet the snapshot is still too old: waiting cannot renew
            // it, so the error is reported now.
            if (sqlite3_extended_errcode(conn_->handle()) == SQLITE_BUSY_SNAPSHOT) break;
        } else {
            --tries;  // no wait was spent
        }
        rc = sqlite3_step(st_);
    }
    if (rc == SQLITE_ROW) {
        state_ = State::Row;
        // For a query rows_affected() is the number of rows delivered so far; step_spilled()
        // carries the same count on.
        if (sqlite3_stmt_readonly(st_)) ++affected_;
        return true;
    }
    if (rc == SQLITE_DONE) {
        state_ = State::Done;
        if (!sqlite3_stmt_readonly(st_)) affected_ = sqlite3_changes64(conn_->handle());
        return false;
    }
    // Back to Ready, so the statement can be stepped again from the start after a failure.
    sqlite3_reset(st_);
    state_ = State::Ready;
    // The error a registered function threw takes precedence over SQLite's own, which has only its
    // text. It is copied and cleared first because fail() does not return.
    if (auto& fe = conn_->function_error()) {
        DbError e = *fe;
        fe.reset();
        conn_->fail(e);
    }
    conn_->fail(rc);
}

rt::Value SqliteStatement::column(int i) const {
    check_column(i);
    if (state_ != State::Row) throw DbError(ErrorKind::NotFound, "no current row");
    // The SQLite statement was reset by spill(), so its columns can no longer be read and the row
    // must come from memory.
    if (spilling_) return spilled_[spill_at_][i];
    return read_column(i);
}

rt::Value SqliteStatement::read_column(int i) const {
    int type = sqlite3_column_type(st_, i);
    const NaturalType& nat = natural_[i];
    switch (type) {
        case SQLITE_NULL:
            return rt::Value();
        case SQLITE_INTEGER: {
            int64_t n = sqlite3_column_int64(st_, i);
            // SQLite stores a whole number in a NUMERIC column as an integer. A 12 from a
            // DECIMAL(12,2) column comes back as 12.00, and without a declared scale as plain 12.
            if (nat.kind == NaturalType::Decimal)
                return rt::Decimal(n).rescale(nat.scale < 0 ? 0 : nat.scale);
            return rt::Value::from_int(n);
        }
        case SQLITE_FLOAT: {
            double d = sqlite3_column_double(st_, i);
            if (nat.kind == NaturalType::Decimal) {
                // A double that the decimal type cannot take is returned as a real, so the read
                // itself does not fail.
                try {
                    return nat.scale < 0 ? rt::Decimal::from_double(d)
                                         : rt::Decimal::from_double(d, nat.scale);
                } catch (const rt::DecimalError&) {
                    return rt::Value::from_real(d);
                }
            }
            return rt::Value::from_real(d);
        }
        default: {
            const char* p = reinterpret_cast<const char*>(type == SQLITE_TEXT ? sqlite3_column_text(st_, i)
                                                                              : sqlite3_column_blob(st_, i));
            // The byte count is asked for after the pointer, because fetching the text may convert
            // the value and change its length. The pointer is null for an empty blob.
            std::string text(p ? p : "", sqlite3_column_bytes(st_, i));
            switch (nat.kind) {
                case NaturalType::Date:
                    // Text that does not parse as the declared type falls through and is returned
                    // as text.
                    if (auto d = parse_iso_date(text)) return rt::Value::from_date(*d);
                    break;
                case NaturalType::Time:
                    if (auto t = parse_iso_time(text)) return rt::Value::from_time(*t);
                    break;
                case NaturalType::DateTime:
                    if (auto dt = parse_iso_datetime(text))
                        return rt::Value::from_datetime(dt->date, dt->time);
                    break;
                default:
                    break;
            }
            return rt::Value::from_text(std::move(text));
        }
    }
}

// --- connection ---

SqliteConnection::~SqliteConnection() {
    for (SqliteStatement* st : live_) st->detach();
    live_.clear();
    cache_.clear();
    recent_.clear();
    sqlite3_close_v2(db_);
}

// A second call finds nothing more to spill, because a spilled statement no longer holds a
// snapshot. The retry loops in step() and begin() rely on this to end.
bool SqliteConnection::release_snapshot(const SqliteStatement* keep) {
    bool any = false;
    for (SqliteStatement* st : live_)
        if (st != keep && st->holds_snapshot()) {
            st->spill();
            any = true;
        }
    return any;
}

void SqliteConnection::fail(int rc) {
    int extended = sqlite3_extended_errcode(db_);
    // The handle may have no error recorded for this failure; the code the call returned is used
    // then.
    if (extended == SQLITE_OK) extended = rc;
    const char* msg = sqlite3_errmsg(db_);
    std::string text = msg ? msg : sqlite3_errstr(rc);
    // Autocommit is on again although a transaction was counted, so SQLite has ended it by itself.
    // Without setting depth_ to 0 the next begin() would ask for a savepoint and not a new
    // transaction.
    if (depth_ > 0 && sqlite3_get_autocommit(db_)) {
        // The engine gave the whole transaction up (disk full, I/O error ...).
        depth_ = 0;
        text += " (the transaction was rolled back)";
    }
    fail(DbError(kind_of(extended, text.c_str()), text, std::to_string(extended)));
}

// The common exit for errors on an open connection: it records the message for last_error() before
// it throws.
void SqliteConnection::fail(DbError error) {
    set_last_error(error.driver_message());
    // Only the first failure inside the bulk's level is kept. finish_bulk() raises it again even
    // if the caller caught it when it happened.
    if (bulk_depth_ > 0 && depth_ >= bulk_depth_ && !bulk_failure_) bulk_failure_ = error;
    throw error;
}

// Statements of a bulk run one by one here; a bulk keeps only its all or
// nothing: once a statement failed, the bulk can only be undone.
void SqliteConnection::begin_bulk() {
    if (bulk_depth_ > 0) fail(DbError(ErrorKind::Other, "a bulk is already open"));
    begin();
    // Taken after begin(), so it is the bulk's own level: 1 when the bulk opened the transaction,
    // 3 when it was opened inside a transaction with one savepoint.
    bulk_depth_ = depth_;
    bulk_failure_.reset();
}

void SqliteConnection::finish_bulk() {
    // Cleared before anything else, so that the rollback, commit and fail() below are no longer
    // recorded as events of the bulk.
    bulk_depth_ = 0;
    if (bulk_failure_) {
        DbError error = *bulk_failure_;
        bulk_failure_.reset();
        rollback();
        fail(error);
    }
    commit();
}

void SqliteConnection::abandon_bulk() {
    bulk_depth_ = 0;
    bulk_failure_.reset();
    rollback();
}

// Rewrites and compiles one statement. The statement object keeps the caller's text, not the
// rewritten one, so sql() returns what was asked for. A text of blanks and comments compiles to a
// null handle, which the statement accepts.
std::unique_ptr<SqliteStatement> SqliteConnection::make_statement(std::string_view sql, bool persistent) {
    started();
    std::string text = rewrite_for_sqlite(sql);
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // The length includes the terminating zero, which spares SQLite a copy of the text.
    int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()) + 1,
                                persistent ? SQLITE_PREPARE_PERSISTENT : 0, &st, &tail);
    if (rc != SQLITE_OK) fail(rc);
    // SQLite compiles the first statement and points `tail` at the rest. `DELETE FROM a; -- done`
    // passes, while a second statement after the semicolon is refused and the compiled one is
    // freed first.
    if (tail && !is_blank_sql(tail)) {
        sqlite3_finalize(st);
        fail(DbError(ErrorKind::Other, "only one statement can be sent at a time; use execute_script"));
    }
    return std::make_unique<SqliteStatement>(*this, std::string(sql), st);
}

std::unique_ptr<Statement> SqliteConnection::prepare(std::string_view sql) {
    return make_statement(sql, false);
}

// There is one statement for each text, so asking for the same text again resets the run in
// progress and clears its parameters. Callers must be done with it by then.
Statement& SqliteConnection::cached(std::string_view sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) it = cache_.emplace(std::string(sql), make_statement(sql, true)).first;
    it->second->reset();
    it->second->clear_bindings();
    return *it->second;
}

// A statement of recent_ (or one of its own) for one run, reset when done.
class SqliteConnection::Lent {
  public:
    Lent(SqliteConnection& conn, std::string_view sql) {
        auto& recent = conn.recent_;
        auto it = std::find_if(recent.begin(), recent.end(), [&](const Recent& r) { return r.sql == sql; });
        // The lent statement is in the middle of a run and a reset would break it. conn_ stays
        // null here, so the destructor leaves recent_ alone and own_ is simply destroyed.
        if (it != recent.end() && it->busy) {
            own_ = conn.make_statement(sql, false);
            st_ = own_.get();
            return;
        }
        if (it == recent.end()) {
            auto st = conn.make_statement(sql, true);
            if (recent.size() >= kRecent) {
                // Searches from the back for the longest unused entry that is not lent out. If all
                // are busy none is dropped and the list grows past kRecent for a while.
                auto idle =
                    std::find_if(recent.rbegin(), recent.rend(), [](const Recent& r) { return !r.busy; });
                if (idle != recent.rend()) recent.erase(std::next(idle).base());
            }
            it = recent.insert(recent.begin(), Recent{std::string(sql), std::move(st)});
        } else if (it != recent.begin()) {
            // Moves the entry to the front and shifts those before it by one place: A B C with C
            // found becomes C A B.
            std::rotate(recent.begin(), it, it + 1);
            it = recent.begin();
        }
        // Found again by its statement: the vector moves as others are lent.
        it->busy = true;
        st_ = it->st.get();
        conn_ = &conn;
        st_->reset();
        st_->clear_bindings();
    }
    ~Lent() {
        if (!conn_) return;
        // Ends the run at once, also after an exception, so an idle entry holds no snapshot while
        // it waits to be used again.
        st_->reset();
        for (Recent& r : conn_->recent_)
            if (r.st.get() == st_) r.busy = false;
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    SqliteStatement& operator*() const { return *st_; }

  private:
    SqliteConnection* conn_ = nullptr;
    SqliteStatement* st_ = nullptr;
    std::unique_ptr<SqliteStatement> own_;
};

// Steps to the end even when rows come back, because the count of changed rows is known only once
// the statement is done.
int64_t SqliteConnection::execute_span(std::string_view sql, std::span<const rt::Value> params) {
    Lent st(*this, sql);
    (*st).bind_all(params);
    while ((*st).step()) {
    }
    return (*st).rows_affected();
}

std::optional<rt::Value> SqliteConnection::query_value_span(std::string_view sql,
                                                            std::span<const rt::Value> params) {
    // Only the first row is read. The value is copied out before `st` is destroyed, and its
    // destructor resets the query and ends the read.
    Lent st(*this, sql);
    (*st).bind_all(params);
    if (!(*st).step() || (*st).column_count() == 0) return std::nullopt;
    return (*st).column(0);
}

void SqliteConnection::run(const std::string& sql) {
    started();
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    sqlite3_free(err);  // sqlite3_errmsg() has the same text
    if (rc != SQLITE_OK) fail(rc);
}

void SqliteConnection::execute_script(std::string_view sql) {
    std::string text = rewrite_for_sqlite(sql);
    // All or nothing, as a multi-statement text is on PostgreSQL.
    begin();
    try {
        run(text);
    } catch (...) {
        // rollback() runs SQL of its own, which clears the last error. The script's message is
        // saved here and put back, so the caller sees why the script failed; an error from the
        // rollback itself is swallowed.
        std::string error = last_error();
        try {
            rollback();
        } catch (...) {
        }
        set_last_error(error);
        throw;
    }
    commit();
}

// The outermost level takes the write lock at once; deeper ones open a savepoint named for the
// level they create, so at depth 1 it is dbk_tx2. depth_ goes up only after the SQL has succeeded.
void SqliteConnection::begin() {
    if (depth_ == 0) {
        started();
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int tries = 0; is_busy(rc) && tries < kBusyRetries; ++tries) {
            // While a query holds a snapshot the lock is refused without
            // waiting: end the snapshot first. Otherwise the busy timeout has
            // passed: wait again.
            if (release_snapshot(nullptr))
                --tries;
            else if (sqlite3_extended_errcode(db_) == SQLITE_BUSY_SNAPSHOT)
                break;
            rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK) fail(rc);
    } else
        run("SAVEPOINT dbk_tx" + std::to_string(depth_ + 1));
    ++depth_;
}

void SqliteConnection::commit() {
    if (depth_ == 0) fail(DbError(ErrorKind::Other, "commit without a transaction"));
    if (depth_ == 1) {
        try {
            run("COMMIT");
        } catch (...) {
            // A failed COMMIT can leave the transaction open, for example when the database is
            // busy. depth_ is then kept, so the caller can commit again or roll back.
            if (sqlite3_get_autocommit(db_)) depth_ = 0;
            throw;
        }
    } else {
        run("RELEASE dbk_tx" + std::to_string(depth_));
    }
    --depth_;
}

void SqliteConnection::rollback() {
    if (depth_ == 0) fail(DbError(ErrorKind::Other, "rollback without a transaction"));
    // Undoing an inner level removes a part of the bulk's work, so the bulk as a whole may no
    // longer be committed. finish_bulk() then rolls it back and raises this error.
    if (bulk_depth_ > 0 && depth_ > bulk_depth_ && !bulk_failure_)
        bulk_failure_ = DbError(ErrorKind::Other, "a part of the bulk was rolled back");
    if (depth_ == 1) {
        // Set before the SQL runs, so the level counts as closed even if ROLLBACK fails. If SQLite
        // has already ended the transaction, a ROLLBACK would itself be an error and is left out.
        depth_ = 0;
        if (!sqlite3_get_autocommit(db_)) run("ROLLBACK");
        return;
    }
    std::string name = "dbk_tx" + std::to_string(depth_);
    --depth_;
    // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so it must be released
    // as well.
    run("ROLLBACK TO " + name + "; RELEASE " + name);
}

bool SqliteConnection::table_exists(std::string_view name) {
    // The name may come with its owner and in quotes: `DBA."Orders"` is reduced to `"Orders"` here
    // and to `Orders` below. Views count as tables, and case is ignored.
    std::string plain = rewrite_for_sqlite(name);
    std::string_view n = plain;
    if (n.size() >= 2 && (n.front() == '"' || n.front() == '`' || n.front() == '['))
        n = n.substr(1, n.size() - 2);
    return query_value(
               "SELECT 1 FROM sqlite_schema WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE",
               {rt::Value(std::string(n))})
        .has_value();
}

// A registered function's argument has no declared column type, so dates and times arrive as text.
// A blob is read as text too.
rt::Value value_of(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return rt::Value();
        case SQLITE_INTEGER:
            return rt::Value::from_int(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return rt::Value::from_real(sqlite3_value_double(v));
        default: {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return rt::Value::from_text(std::string(p ? p : "", sqlite3_value_bytes(v)));
        }
    }
}

// Uses the same mapping as bind_value(), so a function's result has the form a stored value has:
// decimals become doubles, dates become ISO text, and a zero date or time becomes NULL.
void result_value(sqlite3_context* ctx, const rt::Value& v) {
    auto text = [&](const std::string& s) { sqlite3_result_text(ctx, s.data(), s.size(), SQLITE_TRANSIENT); };
    switch (v.kind()) {
        case Kind::Null:
            sqlite3_result_null(ctx);
            break;
        case Kind::Int:
            sqlite3_result_int64(ctx, v.as_int());
            break;
        case Kind::Real:
            sqlite3_result_double(ctx, v.as_real());
            break;
        case Kind::Decimal:
            sqlite3_result_double(ctx, decimal_to_real(v.as_decimal()));
            break;
        case Kind::Text: {
            std::string s = v.as_text();
            text(std::string(rt::clip(s)));
            break;
        }
        case Kind::Date:
            if (v.as_date() == 0)
                sqlite3_result_null(ctx);
            else
                text(iso_date(v.as_date()));
            break;
        case Kind::Time:
            if (v.as_time() == 0)
                sqlite3_result_null(ctx);
            else
                text(iso_time(v.as_time()));
            break;
        case Kind::DateTime: {
            auto dt = v.datetime();
            if (dt.date == 0)
                sqlite3_result_null(ctx);
            else
                text(iso_datetime(dt.date, dt.time));
            break;
        }
    }
}

void SqliteConnection::call_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* f = static_cast<Function*>(sqlite3_user_data(ctx));
    std::vector<rt::Value> args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) args.push_back(value_of(argv[i]));
    // C++ exceptions must not pass through SQLite's C code, so they are turned into an SQL error
    // here. For a DbError the object itself is also kept, and step() can raise it again with its
    // kind.
    try {
        result_value(ctx, f->fn.sqlite_impl(*f->conn, args));
    } catch (const DbError& e) {
        f->conn->function_error_ = e;
        sqlite3_result_error(ctx, e.driver_message().c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void SqliteConnection::register_function(const SqlFunction& fn) {
    if (!fn.sqlite_impl) fail(DbError(ErrorKind::Other, "function " + fn.name + " has no implementation"));
    auto f = std::make_unique<Function>(Function{this, fn});
    int rc = sqlite3_create_function_v2(db_, fn.name.c_str(), fn.arity, SQLITE_UTF8, f.get(), &call_function,
                                        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    // Ownership is stored only after SQLite has accepted the function; on failure the object is
    // freed with `f`. It must then live as long as the connection, since SQLite holds its address.
    functions_.push_back(std::move(f));
}

}  // namespace

std::unique_ptr<Connection> open_sqlite(const std::string& path) {
    sqlite3* db = nullptr;
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the handle, so two threads must not
    // use one connection at the same time. Threads that work in parallel need a connection each.
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which has the better message and must be
        // closed. Both are copied out before the close; a null handle is harmless there.
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw DbError(ErrorKind::LostConnection, msg, std::to_string(code));
    }
    auto conn = std::make_unique<SqliteConnection>(db);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A double-quoted word is a name, never a string, as on PostgreSQL.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // LIKE respects case, as on PostgreSQL. synchronous=NORMAL keeps the file
    // consistent in WAL mode; only the last commits may be lost on power failure.
    conn->run(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; "
        "PRAGMA case_sensitive_like = ON");
    register_exact_decimal_functions(db);
    return conn;
}

}  // namespace db
