// pg_connection.cpp: the PostgreSQL engine through libpq, for many users. Objects
// of owner DBA live in schema dba, first in the search path.
//
// The connection stays in libpq's pipeline mode, so what one call needs goes out
// in one round trip: a deferred BEGIN or SAVEPOINT, the statement's own savepoint
// inside a transaction (so that a failed statement undoes only itself, as it does
// on SQLite, instead of aborting the whole transaction), the Parse of a statement
// run for the first time, the statement, and the RELEASE of its savepoint. Only a
// failed statement costs a second round trip (ROLLBACK TO its savepoint).
//
// A prepared query is read through a cursor of its own, in batches, so its rows
// reach the caller as they arrive and memory stays bounded whatever the size of
// the result; other statements, transactions and savepoints may run between two
// batches. The cursor is holdable, so it outlives the transaction it was opened
// in; outside a transaction it is opened in the implicit transaction of its
// round trip, whose end is read only with the next reply, so the first rows come
// at once. Cached statements (key reads and key-order batches, bounded by the
// caller) still read their result whole: their prepared plan is worth more.
//
// Work run aside goes to a connection of its own, opened without waiting with
// the session's own settings, and is read without waiting until it is done.
#include <libpq-fe.h>
#include <poll.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "db/engines.h"
#include "db/sql_text.h"
#include "db/value_text.h"
#include "runtime/strings.h"

namespace db {
namespace {

using Kind = rt::Value::Kind;

// Server-side settings every session gets (kept across a reconnect).
constexpr const char* kSessionOptions =
    "-c search_path=dba,public -c datestyle=ISO,YMD -c extra_float_digits=3 -c intervalstyle=iso_8601";

// Type OIDs of the built-in types read into runtime values.
enum Oid : unsigned {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestamptz = 1184,
    kTimetz = 1266,
    kNumeric = 1700,
};

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

ErrorKind kind_of_sqlstate(std::string_view state, std::string_view constraint) {
    if (state.size() < 2) return ErrorKind::Other;
    std::string_view cls = state.substr(0, 2);
    if (cls == "23")
        return constraint.rfind("dbk_conv_", 0) == 0 ? ErrorKind::Conversion : ErrorKind::Constraint;
    if (cls == "22") return state == "22012" ? ErrorKind::Other : ErrorKind::Conversion;
    if (cls == "08" || state == "57P01" || state == "57P02" || state == "57P03")
        return ErrorKind::LostConnection;
    if (state == "40P01" || state == "40001") return ErrorKind::Conflict;
    if (state == "42P01" || state == "42703" || state == "42883" || state == "3F000" || state == "42704")
        return ErrorKind::NotFound;
    return ErrorKind::Other;
}

DbError error_of(const PGresult* r) {
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    const char* constraint = PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME);
    std::string msg = primary ? primary : PQresultErrorMessage(r);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    return DbError(kind_of_sqlstate(state ? state : "", constraint ? constraint : ""), msg,
                   state ? state : "");
}

// libpq's connection failure text without what names the server ("connection to
// server at ... failed: "), so the setting never shows up in a message.
std::string connect_failure(PGconn* pg) {
    std::string msg = pg ? PQerrorMessage(pg) : "out of memory";
    size_t at = msg.rfind("failed: ");
    if (at != std::string::npos) msg = msg.substr(at + 8);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    return msg.empty() ? "could not connect to the database server" : msg;
}

void ignore_notice(void*, const char*) {}

// One protocol command of a round trip.
struct Cmd {
    enum class Op { Query, Prepare, Exec } op = Op::Query;
    std::string text;  // SQL of Query/Prepare
    std::string name;  // statement of Prepare/Exec
    int nparams = 0;
    const char* const* values = nullptr;
    bool sync_after = false;  // ends a pipeline segment: a failure before it does not reach past it
    Result result;

    static Cmd query(std::string sql) {
        Cmd c;
        c.text = std::move(sql);
        return c;
    }
    static Cmd exec(std::string name) {
        Cmd c;
        c.op = Op::Exec;
        c.name = std::move(name);
        return c;
    }
    static Cmd prepare(std::string name, std::string sql, int nparams) {
        Cmd c;
        c.op = Op::Prepare;
        c.name = std::move(name);
        c.text = std::move(sql);
        c.nparams = nparams;
        return c;
    }
    ExecStatusType status() const { return result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR; }
    bool failed() const { return status() == PGRES_FATAL_ERROR || status() == PGRES_NONFATAL_ERROR; }
    bool ok() const {
        auto s = status();
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
    }
};

// Parameters as text: the server reads each in the type its place needs.
struct Params {
    std::vector<std::optional<std::string>> texts;
    std::vector<const char*> ptrs;

    void resize(int n) { texts.assign(n, std::nullopt); }
    void set(int index, const rt::Value& v) {  // 0-based
        std::optional<std::string>& t = texts[index];
        switch (v.kind()) {
            case Kind::Null:
                t.reset();
                break;
            case Kind::Int:
                t = std::to_string(v.as_int());
                break;
            case Kind::Real:
                t = real_text(v.as_real());
                break;
            case Kind::Decimal:
                t = v.as_decimal().to_string();
                break;
            case Kind::Text: {
                std::string s = v.as_text();
                if (s.find('\0') != std::string::npos)
                    throw DbError(ErrorKind::Conversion, "a text value contains a NUL character");
                s.resize(rt::clip(s).size());
                t = std::move(s);
                break;
            }
            case Kind::Date:
                if (v.as_date())
                    t = iso_date(v.as_date());
                else
                    t.reset();
                break;
            case Kind::Time:
                if (v.as_time())
                    t = iso_time(v.as_time());
                else
                    t.reset();
                break;
            case Kind::DateTime: {
                auto dt = v.datetime();
                if (dt.date)
                    t = iso_datetime(dt.date, dt.time);
                else
                    t.reset();
                break;
            }
        }
    }
    const char* const* values() {
        ptrs.resize(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) ptrs[i] = texts[i] ? texts[i]->c_str() : nullptr;
        return ptrs.data();
    }
};

rt::Value value_of(const PGresult* r, int row, int col, unsigned type) {
    if (PQgetisnull(r, row, col)) return rt::Value();
    const char* p = PQgetvalue(r, row, col);
    int len = PQgetlength(r, row, col);
    std::string_view s(p, len);
    switch (type) {
        case kBool:
            return rt::Value::from_int(s == "t" ? 1 : 0);
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: {
            int64_t n = 0;
            std::from_chars(p, p + len, n);
            return rt::Value::from_int(n);
        }
        case kFloat4:
        case kFloat8: {
            double d = 0;
            if (s == "NaN" || s == "Infinity" || s == "-Infinity")
                d = std::strtod(p, nullptr);
            else
                std::from_chars(p, p + len, d);
            return rt::Value::from_real(d);
        }
        case kNumeric:
            if (auto d = parse_decimal_rounded(s)) return rt::Value::from_decimal(*d);
            return rt::Value::from_real(std::strtod(p, nullptr));
        case kDate:
            if (auto d = parse_iso_date(s)) return rt::Value::from_date(*d);
            break;
        case kTime:
        case kTimetz:
            if (auto t = parse_iso_time(s)) return rt::Value::from_time(*t);
            break;
        case kTimestamp:
        case kTimestamptz:
            if (auto dt = parse_iso_datetime(s)) return rt::Value::from_datetime(dt->date, dt->time);
            break;
        case kBpchar:
            return rt::Value::from_text(std::string(rt::clip(s)));
        default:
            break;
    }
    return rt::Value::from_text(std::string(s));
}

struct TransparentHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Functions created in each database, so that other connections of this process
// skip the check (server, database, function and a hash of its text).
std::mutex g_created_mutex;
std::set<std::string> g_created_functions;

uint64_t fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// --- work aside ---

// What a connection was opened with, to open another like it.
struct ConnectParams {
    std::vector<std::string> keys, values;

    static ConnectParams of(PGconn* pg) {
        ConnectParams p;
        PQconninfoOption* opts = PQconninfo(pg);
        for (PQconninfoOption* o = opts; o && o->keyword; ++o)
            if (o->val && *o->val) {
                p.keys.emplace_back(o->keyword);
                p.values.emplace_back(o->val);
            }
        PQconninfoFree(opts);
        return p;
    }
    PGconn* connect(bool wait) const {
        std::vector<const char*> k, v;
        for (size_t i = 0; i < keys.size(); ++i) {
            k.push_back(keys[i].c_str());
            v.push_back(values[i].c_str());
        }
        k.push_back(nullptr);
        v.push_back(nullptr);
        return wait ? PQconnectdbParams(k.data(), v.data(), 0) : PQconnectStartParams(k.data(), v.data(), 0);
    }
};

class PgAside final : public AsideWork {
  public:
    PgAside(ConnectParams params, std::string script, std::string undo)
        : params_(std::move(params)), script_(std::move(script)), undo_(std::move(undo)) {
        pg_ = params_.connect(false);
        if (!pg_ || PQstatus(pg_) == CONNECTION_BAD) {
            std::string msg = connect_failure(pg_);
            close();
            throw DbError(ErrorKind::LostConnection, msg, "08001");
        }
    }
    ~PgAside() override;
    bool done() override { return advance(false); }
    void wait() override { advance(true); }
    void forget_undo() override { undo_.clear(); }

  private:
    enum class State { Connecting, Running, Finished, Failed };
    bool advance(bool block);
    // Whether the socket is ready (`block`: waits until it is).
    bool ready(bool for_write, bool block) const {
        pollfd p{PQsocket(pg_), static_cast<short>(for_write ? POLLOUT : POLLIN), 0};
        if (p.fd < 0) return true;  // libpq reports the failure itself
        return poll(&p, 1, block ? -1 : 0) > 0;
    }
    [[noreturn]] void failed(DbError error) {
        error_ = error;
        state_ = State::Failed;
        close();
        throw error;
    }
    void close() {
        if (pg_) PQfinish(pg_);
        pg_ = nullptr;
    }

    ConnectParams params_;
    std::string script_, undo_;
    PGconn* pg_ = nullptr;
    State state_ = State::Connecting;
    PostgresPollingStatusType polling_ = PGRES_POLLING_WRITING;
    std::optional<DbError> error_;
};

bool PgAside::advance(bool block) {
    if (state_ == State::Finished) return true;
    if (state_ == State::Failed) throw *error_;
    if (state_ == State::Connecting) {
        while (polling_ != PGRES_POLLING_OK) {
            if (polling_ == PGRES_POLLING_FAILED)
                failed(DbError(ErrorKind::LostConnection, connect_failure(pg_), "08001"));
            if (!ready(polling_ == PGRES_POLLING_WRITING, block)) return false;
            polling_ = PQconnectPoll(pg_);
        }
        PQsetNoticeProcessor(pg_, &ignore_notice, nullptr);
        // Several statements in one simple query are one transaction: all or nothing.
        if (!PQsendQuery(pg_, script_.c_str()))
            failed(DbError(ErrorKind::LostConnection, connect_failure(pg_), "08006"));
        state_ = State::Running;
    }
    std::optional<DbError> error;
    for (;;) {
        if (!block) {
            if (!PQconsumeInput(pg_))
                failed(DbError(ErrorKind::LostConnection, connect_failure(pg_), "08006"));
            if (PQisBusy(pg_)) return false;
        }
        Result r(PQgetResult(pg_));
        if (!r) break;
        ExecStatusType st = PQresultStatus(r.get());
        if ((st == PGRES_FATAL_ERROR || st == PGRES_NONFATAL_ERROR) && !error) error = error_of(r.get());
    }
    if (!error && PQstatus(pg_) == CONNECTION_BAD)
        error = DbError(ErrorKind::LostConnection, connect_failure(pg_), "08006");
    if (error) failed(*error);
    state_ = State::Finished;
    close();  // the server's process is not kept for the undo
    return true;
}

PgAside::~PgAside() {
    try {
        bool made = state_ == State::Finished;
        if (state_ == State::Running) {
            if (PGcancel* c = PQgetCancel(pg_)) {
                char why[256];
                PQcancel(c, why, sizeof why);
                PQfreeCancel(c);
            }
            // It may have ended before the cancel came: then its work stands.
            made = true;
            while (PGresult* r = PQgetResult(pg_)) {
                ExecStatusType st = PQresultStatus(r);
                if (st == PGRES_FATAL_ERROR || st == PGRES_NONFATAL_ERROR) made = false;
                PQclear(r);
            }
            if (PQstatus(pg_) == CONNECTION_BAD) close();
        }
        if (made && !undo_.empty()) {
            if (!pg_) pg_ = params_.connect(true);
            if (pg_ && PQstatus(pg_) == CONNECTION_OK) {
                PQsetNoticeProcessor(pg_, &ignore_notice, nullptr);
                Result r(PQexec(pg_, ("SET lock_timeout = '2s'; " + undo_).c_str()));
            }
        }
    } catch (...) {
        // Nothing more can be done for it here.
    }
    close();
}

class PgStatement;

class PgConnection final : public Connection {
  public:
    explicit PgConnection(PGconn* pg) : pg_(pg) {}
    ~PgConnection() override;

    Engine engine() const override { return Engine::PostgreSQL; }
    std::unique_ptr<Statement> prepare(std::string_view sql) override;
    std::unique_ptr<Statement> prepare_bounded(std::string_view sql) override;
    Statement& cached(std::string_view sql) override;
    void execute_script(std::string_view sql) override;
    std::unique_ptr<AsideWork> run_aside(std::string_view script, std::string_view undo) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    int transaction_depth() const override { return depth_; }
    bool table_exists(std::string_view name) override;
    void register_function(const SqlFunction& fn) override;

    void setup();
    void ensure_connected();
    // Whether the server has closed its end while the connection sat idle.
    bool closed_while_idle();
    uint64_t generation() const { return generation_; }
    std::string next_statement_name() { return "dbk_s" + std::to_string(++statement_counter_); }
    [[noreturn]] void fail(DbError error) {
        set_last_error(error.driver_message());
        // The server undid only the statement; the transaction it broke into
        // must not commit the rest, so it is undone whole at its end.
        if (error.kind() == ErrorKind::Conflict && depth_ > 0 && !conflict_) conflict_ = error;
        if (bulk_ && depth_ >= bulk_depth_ && !bulk_failure_) {
            bulk_failure_ = error;        // the bulk can only be undone now
            bulk_failure_raised_ = true;  // its level's rollback undoes it
        }
        throw error;
    }
    void forget(PgStatement* st, const std::string& prepared_name);
    // Drops a cursor once nothing reads it (outside a transaction; a cursor a
    // rollback removed is simply gone).
    void close_later(const std::string& cursor) { pending_dealloc_.push_back("CLOSE " + cursor); }
    std::string next_cursor_name() { return "dbk_c" + std::to_string(++cursor_counter_); }
    // The transaction level a cursor opened now belongs to on the server.
    int cursor_level() const { return inside_bulk() ? bulk_depth_ : depth_; }
    // Runs `main` (the statement's commands) in one round trip with what the
    // transaction needs around it; results stay in `main`. Returns the error of
    // the statement, if it failed. With `lazy_cursor` (the cursor it opens),
    // outside a transaction, the end of the round trip's implicit transaction is
    // read only with the next reply.
    std::optional<DbError> run_statement(std::vector<Cmd>& main, const std::string& lazy_cursor = {});
    template <class F>
    void each_stream(F f);
    void remember(PgStatement* st) { live_.insert(st); }
    // Inside a bulk, sends a prepared write without waiting for its reply;
    // false when it must run the ordinary way.
    bool defer(const std::string& name, uint64_t prepared_generation, bool deferrable, int nparams,
               const char* const* values);

  protected:
    void begin_bulk() override;
    void finish_bulk() override;
    void abandon_bulk() override;
    int64_t execute_span(std::string_view sql, std::span<const rt::Value> params) override;
    std::optional<rt::Value> query_value_span(std::string_view sql,
                                              std::span<const rt::Value> params) override;

  private:
    // `read`: how a query's cursor is read (FETCH 1, MOVE FORWARD ALL).
    Result one_off(std::string_view sql, std::span<const rt::Value> params, const char* read);
    // Sends `cmds` and reads their replies; with `lazy_after`, only up to that
    // command's result: the rest is read by collect() before the next reply.
    void run_batch(std::vector<Cmd>& cmds, size_t lazy_after = SIZE_MAX);
    void read_sync();
    void send(Cmd& c);
    [[noreturn]] void lost(std::string message);
    void end_transaction(const char* command);
    // The statement savepoint's commands, prepared once per session; returns how
    // many Prepare commands it added in front.
    size_t add_guard(std::vector<Cmd>& cmds, bool release);
    std::string transaction_lost_note();
    bool inside_bulk() const;
    // Reads the replies of the oldest synced segment of deferred writes.
    void read_segment();
    // Reads every reply of deferred writes; a failure undoes the bulk's writes.
    void drain();
    // Waits for every deferred write; raises a bulk failure not raised yet.
    void settle();

    PGconn* pg_;
    int depth_ = 0;
    std::optional<DbError> conflict_;  // met inside the open transaction
    uint64_t generation_ = 1;          // bumped on reconnect: prepared statements are gone
    uint64_t guard_generation_ = 0;
    uint64_t statement_counter_ = 0;
    std::vector<std::string> pending_tx_;       // BEGIN / SAVEPOINT / RELEASE not sent yet
    std::vector<std::string> pending_dealloc_;  // DEALLOCATE / CLOSE, run outside a transaction
    uint64_t cursor_counter_ = 0;
    // Replies sent for but not read yet: the end of a cursor's opening round trip.
    std::vector<Cmd> unread_;
    bool unread_sync_ = false;
    std::string unread_cursor_;
    // Reads the replies left unread; a failure there belongs to the cursor.
    void collect();
    // Before a rollback to `level`: the rows of cursors it would remove are read now.
    void keep_streams(int level);
    // Cursors of levels from `level` on are gone on the server.
    void break_streams(int level, const DbError& error);
    void lower_streams(int level);
    std::unordered_map<std::string, std::unique_ptr<PgStatement>, TransparentHash, std::equal_to<>> cache_;
    std::unordered_set<PgStatement*> live_;

    // Deferred writes go out in segments of kSegment statements, each ended by a
    // Sync; the replies of a segment are read while the next ones are sent.
    static constexpr int kSegment = 128;
    static constexpr size_t kSegmentsInFlight = 2;
    bool bulk_ = false;
    int bulk_depth_ = 0;
    int open_segment_ = 0;      // writes sent since the last Sync
    std::deque<int> segments_;  // synced segments whose replies were not read yet
    bool outstanding() const { return open_segment_ > 0 || !segments_.empty(); }
    std::optional<DbError> bulk_failure_;
    bool bulk_failure_raised_ = false;
    bool deferred_failed_ = false;  // a deferred write failed: the transaction is aborted
};

// INSERT, UPDATE or DELETE that returns no rows: its reply may wait.
bool is_plain_write(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
    std::string head = rt::upper(sql.substr(i, 6));
    if (head != "INSERT" && head != "UPDATE" && head != "DELETE") return false;
    return rt::upper(sql).find("RETURNING") == std::string::npos;
}

// A query that a cursor can read: SELECT, VALUES, TABLE or WITH without a write,
// no row locks (a holdable cursor cannot keep them) and no SELECT INTO. Anything
// unsure runs the ordinary way.
bool is_streamable_query(std::string_view pg_text) {
    std::string up = rt::upper(pg_text);
    auto word_at = [&](size_t at, std::string_view w) {
        if (up.compare(at, w.size(), w) != 0) return false;
        size_t end = at + w.size();
        bool left = at == 0 || !(std::isalnum(static_cast<unsigned char>(up[at - 1])) || up[at - 1] == '_');
        bool right =
            end >= up.size() || !(std::isalnum(static_cast<unsigned char>(up[end])) || up[end] == '_');
        return left && right;
    };
    auto has_word = [&](std::string_view w) {
        for (size_t at = up.find(w); at != std::string::npos; at = up.find(w, at + 1))
            if (word_at(at, w)) return true;
        return false;
    };
    size_t i = 0;
    while (i < up.size() && (std::isspace(static_cast<unsigned char>(up[i])) || up[i] == '(')) ++i;
    bool with = word_at(i, "WITH");
    if (!word_at(i, "SELECT") && !word_at(i, "VALUES") && !word_at(i, "TABLE") && !with) return false;
    for (std::string_view w : {"FOR", "INTO"})
        if (has_word(w)) return false;
    if (with)
        for (std::string_view w : {"INSERT", "UPDATE", "DELETE", "MERGE"})
            if (has_word(w)) return false;
    return true;
}

// Batches aim at about this many bytes, within these many rows.
constexpr size_t kBatchBytes = 1 << 20;
constexpr int kFirstBatch = 256;
constexpr int kLargestBatch = 16384;

class PgStatement final : public Statement {
  public:
    PgStatement(PgConnection& conn, std::string sql, bool stream) : conn_(&conn), sql_(std::move(sql)) {
        PostgresSql pg = rewrite_for_postgres(sql_);
        text_ = std::move(pg.text);
        params_.resize(pg.parameter_count);
        deferrable_ = is_plain_write(sql_);
        stream_ = stream && is_streamable_query(text_);
        conn.remember(this);
    }
    ~PgStatement() override {
        if (!conn_) return;
        close_cursor();
        conn_->forget(this, prepared_generation_ == conn_->generation() ? name_ : std::string());
    }
    void detach() { conn_ = nullptr; }

    void bind(int index, const rt::Value& v) override {
        live();
        if (index < 1 || index > parameter_count())
            throw DbError(ErrorKind::Other, "bind index " + std::to_string(index) + " out of range");
        reset();
        params_.set(index - 1, v);
    }
    int parameter_count() const override { return static_cast<int>(params_.texts.size()); }
    bool step() override;
    int column_count() const override { return result_ ? PQnfields(result_.get()) : 0; }
    std::string column_name(int i) const override {
        check_column(i);
        return rt::lower(PQfname(result_.get(), i));
    }
    rt::Value column(int i) const override {
        check_column(i);
        if (row_ < 0 || row_ >= rows_) throw DbError(ErrorKind::NotFound, "no current row");
        return value_of(result_.get(), row_, i, types_[i]);
    }
    void reset() override {
        if (conn_) close_cursor();
        result_.reset();
        waiting_.clear();
        broken_.reset();
        started_ = false;
        done_ = false;
        row_ = -1;
        rows_ = 0;
    }
    void clear_bindings() override { params_.resize(parameter_count()); }
    int64_t rows_affected() const override { return affected_; }
    const std::string& sql() const override { return sql_; }

    // --- the cursor, for the connection ---
    const std::string& cursor() const { return cursor_; }
    bool reading() const { return !cursor_.empty(); }
    int level() const { return level_; }
    void set_level(int level) { level_ = level; }
    void broken(const DbError& error) {
        if (!broken_) broken_ = error;
        cursor_.clear();  // gone on the server
        started_ = true;  // the next step raises it
        done_ = false;
    }
    // Reads what is left of the result now (the cursor is about to be removed).
    void read_rest();

  private:
    void live() const {
        if (!conn_) throw DbError(ErrorKind::LostConnection, "the statement's connection is closed");
    }
    void check_column(int i) const {
        live();
        if (i < 0 || i >= column_count())
            throw DbError(ErrorKind::NotFound, "no column " + std::to_string(i));
    }
    void execute();
    void open_cursor();
    // Fetches the next batch (`all`: the rest) into waiting_.
    void fetch(bool all);
    void take(Result r, int asked);
    void use(Result r);
    void close_cursor() {
        if (!cursor_.empty()) conn_->close_later(cursor_);
        cursor_.clear();
    }
    [[noreturn]] void failed(DbError error) {  // a copy: reset() drops broken_
        reset();
        conn_->fail(error);
    }

    PgConnection* conn_;
    std::string sql_, text_, name_;
    uint64_t prepared_generation_ = 0;
    bool deferrable_ = false;
    bool stream_ = false;
    Params params_;
    Result result_;
    std::vector<unsigned> types_;
    bool done_ = false;
    int row_ = -1, rows_ = 0;
    int64_t affected_ = 0;

    bool started_ = false;
    std::string cursor_;  // open on the server while non-empty
    int level_ = 0;       // the transaction level the cursor belongs to
    int next_batch_ = kFirstBatch;
    std::deque<Result> waiting_;  // batches read but not reached yet
    std::optional<DbError> broken_;
};

// --- statement ---

void PgStatement::execute() {
    conn_->ensure_connected();
    std::vector<Cmd> main;
    bool prepare = prepared_generation_ != conn_->generation();
    if (prepare) {
        name_ = conn_->next_statement_name();
        main.push_back(Cmd::prepare(name_, text_, parameter_count()));
    }
    Cmd exec = Cmd::exec(name_);
    exec.nparams = parameter_count();
    exec.values = params_.values();
    main.push_back(std::move(exec));
    auto error = conn_->run_statement(main);
    if (prepare && main.front().ok()) prepared_generation_ = conn_->generation();
    if (error) conn_->fail(*error);
    result_ = std::move(main.back().result);
}

void PgStatement::take(Result r, int asked) {
    int n = PQntuples(r.get());
    if (n < asked) close_cursor();  // the server has nothing more
    if (n > 0) {
        size_t bytes = 0;
        int cols = PQnfields(r.get());
        for (int row = 0; row < n; ++row)
            for (int c = 0; c < cols; ++c) bytes += PQgetlength(r.get(), row, c) + 17;
        size_t per_row = std::max<size_t>(1, bytes / n);
        next_batch_ = static_cast<int>(std::clamp<size_t>(kBatchBytes / per_row, kFirstBatch, kLargestBatch));
    }
    if (n > 0 || !result_) waiting_.push_back(std::move(r));
}

void PgStatement::use(Result r) {
    result_ = std::move(r);
    rows_ = PQntuples(result_.get());
    row_ = -1;
    types_.resize(PQnfields(result_.get()));
    for (size_t i = 0; i < types_.size(); ++i) types_[i] = PQftype(result_.get(), static_cast<int>(i));
}

void PgStatement::open_cursor() {
    conn_->ensure_connected();
    std::string name = conn_->next_cursor_name();
    std::vector<Cmd> main;
    main.push_back(Cmd::query("DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + text_));
    main.back().nparams = parameter_count();
    main.back().values = params_.values();
    main.push_back(Cmd::query("FETCH " + std::to_string(kFirstBatch) + " FROM " + name));
    level_ = conn_->cursor_level();
    // Named before the round trip, so a failure read later finds its cursor.
    cursor_ = name;
    std::optional<DbError> error;
    try {
        error = conn_->run_statement(main, name);
    } catch (...) {
        cursor_.clear();
        throw;
    }
    if (error) {
        // A cursor that failed at its opening was never made, or went with its savepoint.
        cursor_.clear();
        failed(*error);
    }
    take(std::move(main.back().result), kFirstBatch);
}

void PgStatement::fetch(bool all) {
    if (broken_) failed(*broken_);
    int asked = all ? -1 : next_batch_;
    std::vector<Cmd> main;
    main.push_back(Cmd::query(all ? "FETCH ALL FROM " + cursor_
                                  : "FETCH " + std::to_string(asked) + " FROM " + cursor_));
    auto error = conn_->run_statement(main);
    if (broken_) failed(*broken_);  // the opening's own failure, read with this reply
    if (error) failed(*error);
    if (all) {
        close_cursor();
        waiting_.push_back(std::move(main.back().result));
    } else {
        take(std::move(main.back().result), asked);
    }
}

void PgStatement::read_rest() {
    if (!reading() || broken_) return;
    fetch(true);
    cursor_.clear();  // the rollback about to run removes it
}

bool PgStatement::step() {
    live();
    if (done_) return false;
    if (stream_) {
        if (!started_) {
            affected_ = 0;
            open_cursor();
            started_ = true;
        }
        for (;;) {
            if (++row_ < rows_) {
                ++affected_;
                return true;
            }
            if (!waiting_.empty()) {
                use(std::move(waiting_.front()));
                waiting_.pop_front();
                continue;
            }
            if (broken_) failed(*broken_);
            if (!reading()) break;
            fetch(false);
        }
        done_ = true;
        return false;
    }
    if (!result_) {
        if (conn_->defer(name_, prepared_generation_, deferrable_, parameter_count(), params_.values())) {
            done_ = true;
            affected_ = -1;
            return false;
        }
        affected_ = 0;
        execute();
        rows_ = PQresultStatus(result_.get()) == PGRES_TUPLES_OK ? PQntuples(result_.get()) : 0;
        const char* n = PQcmdTuples(result_.get());
        affected_ = (n && *n) ? std::strtoll(n, nullptr, 10) : 0;
        types_.resize(PQnfields(result_.get()));
        for (size_t i = 0; i < types_.size(); ++i) types_[i] = PQftype(result_.get(), static_cast<int>(i));
        row_ = -1;
    }
    if (++row_ < rows_) return true;
    done_ = true;
    return false;
}

template <class F>
void PgConnection::each_stream(F f) {
    for (PgStatement* st : live_)
        if (st->reading()) f(*st);
}

// --- connection ---

PgConnection::~PgConnection() {
    for (PgStatement* st : live_) st->detach();
    live_.clear();
    cache_.clear();
    PQfinish(pg_);
}

void PgConnection::forget(PgStatement* st, const std::string& prepared_name) {
    live_.erase(st);
    if (!prepared_name.empty()) pending_dealloc_.push_back("DEALLOCATE " + prepared_name);
}

void PgConnection::setup() {
    PQsetNoticeProcessor(pg_, &ignore_notice, nullptr);
    Result r(PQexec(pg_, "SELECT 1 FROM pg_namespace WHERE nspname = 'dba'"));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) throw error_of(r.get());
    if (PQntuples(r.get()) == 0) {
        Result c(PQexec(pg_, "CREATE SCHEMA IF NOT EXISTS dba"));
        // Another session may have created it at the same moment.
        if (PQresultStatus(c.get()) != PGRES_COMMAND_OK) {
            const char* state = PQresultErrorField(c.get(), PG_DIAG_SQLSTATE);
            if (!state || (std::strcmp(state, "42P06") != 0 && std::strcmp(state, "23505") != 0))
                throw error_of(c.get());
        }
    }
    if (!PQenterPipelineMode(pg_)) throw DbError(ErrorKind::LostConnection, connect_failure(pg_));
}

void PgConnection::lost(std::string message) {
    if (message.empty()) message = "the connection to the server was lost";
    break_streams(0, DbError(ErrorKind::LostConnection, message, "08006"));
    unread_.clear();
    unread_sync_ = false;
    unread_cursor_.clear();
    depth_ = 0;
    bulk_ = false;
    open_segment_ = 0;
    segments_.clear();
    deferred_failed_ = false;
    bulk_failure_.reset();
    pending_tx_.clear();
    pending_dealloc_.clear();
    fail(DbError(ErrorKind::LostConnection, message, "08006"));
}

bool PgConnection::closed_while_idle() {
    int fd = PQsocket(pg_);
    if (fd < 0) return true;
    // Replies still owed, a notice, or the server's goodbye and the end of the
    // stream: read into the connection's buffer until nothing more is there;
    // the end shows as a bad status.
    for (int reads = 0; reads < 64; ++reads) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return false;
        if (!PQconsumeInput(pg_) || PQstatus(pg_) == CONNECTION_BAD) return true;
        if (p.revents & (POLLHUP | POLLERR)) return true;
    }
    return false;
}

void PgConnection::ensure_connected() {
    // A server that was stopped and started again leaves every idle connection
    // broken: it is made again before its next use, not failed by it.
    if (PQstatus(pg_) == CONNECTION_OK && !closed_while_idle()) return;
    // A transaction the server has not heard of yet (its BEGIN still to be sent)
    // loses nothing either.
    bool unsent = depth_ > 0 && !pending_tx_.empty() && pending_tx_.front() == "BEGIN";
    if (depth_ > 0 && !unsent)
        lost("the connection to the server was lost (the transaction was rolled back)");
    // Outside a transaction nothing is lost by connecting again, but open cursors.
    break_streams(0, DbError(ErrorKind::LostConnection, "the connection to the server was lost", "08006"));
    unread_.clear();
    unread_sync_ = false;
    pending_dealloc_.clear();
    PQreset(pg_);
    ++generation_;
    guard_generation_ = 0;
    if (PQstatus(pg_) != CONNECTION_OK) lost(connect_failure(pg_));
    try {
        setup();
    } catch (const DbError& e) {
        lost(e.driver_message());
    }
}

void PgConnection::send(Cmd& c) {
    int ok = 0;
    switch (c.op) {
        case Cmd::Op::Query:
            ok = PQsendQueryParams(pg_, c.text.c_str(), c.nparams, nullptr, c.values, nullptr, nullptr, 0);
            break;
        case Cmd::Op::Prepare:
            ok = PQsendPrepare(pg_, c.name.c_str(), c.text.c_str(), c.nparams, nullptr);
            break;
        case Cmd::Op::Exec:
            ok = PQsendQueryPrepared(pg_, c.name.c_str(), c.nparams, c.values, nullptr, nullptr, 0);
            break;
    }
    if (!ok) lost(connect_failure(pg_));
}

void PgConnection::run_batch(std::vector<Cmd>& cmds, size_t lazy_after) {
    if (cmds.empty()) return;
    cmds.back().sync_after = true;
    for (size_t i = 0; i < cmds.size(); ++i) {
        send(cmds[i]);
        // The server holds its replies until a sync or a flush: without the flush
        // the first rows would wait for the end of the transaction.
        if (i == lazy_after && !PQsendFlushRequest(pg_)) lost(connect_failure(pg_));
        if (cmds[i].sync_after && !PQpipelineSync(pg_)) lost(connect_failure(pg_));
    }
    collect();
    for (size_t i = 0; i < cmds.size(); ++i) {
        Cmd& c = cmds[i];
        c.result.reset(PQgetResult(pg_));
        if (!c.result) lost(PQstatus(pg_) == CONNECTION_BAD ? connect_failure(pg_) : "");
        if (c.failed() && PQstatus(pg_) == CONNECTION_BAD) lost(error_of(c.result.get()).driver_message());
        while (PGresult* extra = PQgetResult(pg_)) PQclear(extra);
        if (i == lazy_after) {
            unread_sync_ = c.sync_after;
            for (size_t j = i + 1; j < cmds.size(); ++j) unread_.push_back(std::move(cmds[j]));
            return;
        }
        if (c.sync_after) read_sync();
    }
}

void PgConnection::read_sync() {
    Result sync(PQgetResult(pg_));
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) lost(connect_failure(pg_));
}

void PgConnection::collect() {
    if (!unread_sync_ && unread_.empty()) return;
    std::vector<Cmd> rest = std::move(unread_);
    std::string cursor = std::move(unread_cursor_);
    bool sync = unread_sync_;
    unread_.clear();
    unread_cursor_.clear();
    unread_sync_ = false;
    if (sync) {
        // The implicit transaction ends at the sync; a holdable cursor's rows are
        // kept there, so what fails in them (a division by zero far down) is raised now.
        std::optional<DbError> error;
        for (int nulls = 0;;) {
            Result r(PQgetResult(pg_));
            if (!r) {
                if (PQstatus(pg_) == CONNECTION_BAD || ++nulls > 2) lost(connect_failure(pg_));
                continue;
            }
            nulls = 0;
            ExecStatusType st = PQresultStatus(r.get());
            if (st == PGRES_PIPELINE_SYNC) break;
            if (st == PGRES_FATAL_ERROR) {
                if (PQstatus(pg_) == CONNECTION_BAD) lost(error_of(r.get()).driver_message());
                if (!error) error = error_of(r.get());
            }
        }
        if (error)
            each_stream([&](PgStatement& st) {
                if (st.cursor() == cursor) st.broken(*error);
            });
    }
    for (Cmd& c : rest) {  // cleanup after the sync: a failure there means nothing
        c.result.reset(PQgetResult(pg_));
        if (!c.result) lost(PQstatus(pg_) == CONNECTION_BAD ? connect_failure(pg_) : "");
        while (PGresult* extra = PQgetResult(pg_)) PQclear(extra);
        if (c.sync_after) read_sync();
    }
}

void PgConnection::keep_streams(int level) {
    std::vector<PgStatement*> doomed;
    each_stream([&](PgStatement& st) {
        if (st.level() >= level) doomed.push_back(&st);
    });
    for (PgStatement* st : doomed) {
        try {
            st->read_rest();
        } catch (const DbError& e) {
            st->broken(e);
        }
    }
}

void PgConnection::break_streams(int level, const DbError& error) {
    each_stream([&](PgStatement& st) {
        if (st.level() >= level) st.broken(error);
    });
}

void PgConnection::lower_streams(int level) {
    each_stream([&](PgStatement& st) {
        if (st.level() > level) st.set_level(level);
    });
}

size_t PgConnection::add_guard(std::vector<Cmd>& cmds, bool release) {
    size_t prepares = 0;
    if (!release && guard_generation_ != generation_) {
        cmds.push_back(Cmd::prepare("dbk_savepoint", "SAVEPOINT dbk_st", 0));
        cmds.push_back(Cmd::prepare("dbk_release", "RELEASE SAVEPOINT dbk_st", 0));
        prepares = 2;
    }
    cmds.push_back(Cmd::exec(release ? "dbk_release" : "dbk_savepoint"));
    return prepares;
}

std::string PgConnection::transaction_lost_note() {
    if (depth_ == 0) return {};
    PGTransactionStatusType ts = PQtransactionStatus(pg_);
    if (ts == PQTRANS_INERROR) {
        std::vector<Cmd> rb;
        rb.push_back(Cmd::query("ROLLBACK"));
        run_batch(rb);
        ts = PQTRANS_IDLE;
    }
    if (ts != PQTRANS_IDLE) return {};
    depth_ = 0;
    pending_tx_.clear();
    break_streams(1, DbError(ErrorKind::Other, "the statement's transaction was rolled back"));
    return " (the transaction was rolled back)";
}

bool PgConnection::defer(const std::string& name, uint64_t prepared_generation, bool deferrable, int nparams,
                         const char* const* values) {
    if (!bulk_ || depth_ < bulk_depth_ || !deferrable) return false;
    if (bulk_failure_) fail(*bulk_failure_);  // the bulk is lost; nothing more goes into it
    if (prepared_generation != generation_ || !pending_tx_.empty()) return false;
    if (PQstatus(pg_) != CONNECTION_OK) lost(connect_failure(pg_));
    clear_last_error();
    if (!PQsendQueryPrepared(pg_, name.c_str(), nparams, values, nullptr, nullptr, 0))
        lost(connect_failure(pg_));
    if (++open_segment_ >= kSegment) {
        if (!PQpipelineSync(pg_)) lost(connect_failure(pg_));
        segments_.push_back(open_segment_);
        open_segment_ = 0;
        if (segments_.size() > kSegmentsInFlight) {
            read_segment();
            if (bulk_failure_) {
                drain();
                settle();
            }
        }
    }
    return true;
}

void PgConnection::read_segment() {
    collect();
    int n = segments_.front();
    segments_.pop_front();
    for (int i = 0; i < n; ++i) {
        Result r(PQgetResult(pg_));
        if (!r) lost(connect_failure(pg_));
        if (PQresultStatus(r.get()) == PGRES_FATAL_ERROR) {
            if (PQstatus(pg_) == CONNECTION_BAD) lost(error_of(r.get()).driver_message());
            deferred_failed_ = true;
            if (!bulk_failure_) {
                bulk_failure_ = error_of(r.get());
                bulk_failure_raised_ = false;
            }
        }
        while (PGresult* extra = PQgetResult(pg_)) PQclear(extra);
    }
    Result sync(PQgetResult(pg_));
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) lost(connect_failure(pg_));
}

void PgConnection::drain() {
    if (open_segment_ > 0) {
        if (!PQpipelineSync(pg_)) lost(connect_failure(pg_));
        segments_.push_back(open_segment_);
        open_segment_ = 0;
    }
    while (!segments_.empty()) read_segment();
    if (!deferred_failed_) return;
    // Undo the bulk's writes; its level stays open until the caller ends it.
    deferred_failed_ = false;
    break_streams(bulk_depth_, *bulk_failure_);
    std::vector<Cmd> undo;
    undo.push_back(Cmd::query("ROLLBACK TO SAVEPOINT dbk_bulk"));
    run_batch(undo);
    if (!undo[0].ok()) {
        std::string note = transaction_lost_note();
        bulk_failure_ =
            DbError(bulk_failure_->kind(), bulk_failure_->driver_message() + note, bulk_failure_->code());
    }
}

void PgConnection::settle() {
    if (outstanding()) drain();
    if (bulk_failure_ && !bulk_failure_raised_) {
        bulk_failure_raised_ = true;
        fail(*bulk_failure_);
    }
}

void PgConnection::begin_bulk() {
    if (bulk_) fail(DbError(ErrorKind::Other, "a bulk is already open"));
    settle();
    begin();
    pending_tx_.push_back("SAVEPOINT dbk_bulk");
    bulk_ = true;
    bulk_depth_ = depth_;
    bulk_failure_.reset();
    bulk_failure_raised_ = false;
}

void PgConnection::finish_bulk() {
    if (!bulk_) fail(DbError(ErrorKind::Other, "no bulk is open"));
    if (outstanding()) drain();
    bulk_ = false;
    if (bulk_failure_) {
        DbError error = *bulk_failure_;
        bulk_failure_.reset();
        if (depth_ > 0) rollback();
        fail(error);
    }
    pending_tx_.push_back("RELEASE SAVEPOINT dbk_bulk");
    commit();
}

void PgConnection::abandon_bulk() {
    bool was_open = bulk_;
    bulk_ = false;
    try {
        if (outstanding()) drain();
    } catch (const DbError&) {
        // lost() has already reset the connection's state
    }
    bulk_failure_.reset();
    if (was_open && depth_ > 0) rollback();
}

std::optional<DbError> PgConnection::run_statement(std::vector<Cmd>& main, const std::string& lazy_cursor) {
    settle();
    clear_last_error();
    ensure_connected();
    std::vector<Cmd> cmds;
    for (auto& t : pending_tx_) cmds.push_back(Cmd::query(t));
    size_t tx_end = cmds.size();
    bool guarded = depth_ > 0;
    size_t guard_prepares = guarded ? add_guard(cmds, false) : 0;
    size_t main_first = cmds.size();
    for (Cmd& m : main) cmds.push_back(std::move(m));
    size_t main_end = cmds.size();
    if (guarded) add_guard(cmds, true);
    if (!guarded && !pending_dealloc_.empty()) {
        cmds.back().sync_after = true;
        for (auto& c : pending_dealloc_) cmds.push_back(Cmd::query(c));
    }
    bool lazy = !lazy_cursor.empty() && !guarded;
    try {
        run_batch(cmds, lazy ? main_end - 1 : SIZE_MAX);
    } catch (...) {
        for (size_t i = main_first; i < main_end; ++i) main[i - main_first] = std::move(cmds[i]);
        throw;
    }
    if (lazy) {
        // What was left unread is the end of the implicit transaction and cleanup.
        if (unread_sync_ || !unread_.empty()) unread_cursor_ = lazy_cursor;
        cmds.resize(main_end);
    }
    for (size_t i = main_first; i < main_end; ++i) main[i - main_first] = std::move(cmds[i]);
    if (guard_prepares && cmds[tx_end].ok() && cmds[tx_end + 1].ok()) guard_generation_ = generation_;

    // Where did it stop?
    size_t failed = cmds.size();
    for (size_t i = 0; i < cmds.size(); ++i)
        if (i < main_first || i >= main_end ? cmds[i].failed() : main[i - main_first].failed()) {
            failed = i;
            break;
        }
    if (!guarded) pending_dealloc_.clear();  // a failed DEALLOCATE only means it was gone already
    if (failed >= main_first) pending_tx_.clear();
    if (failed == cmds.size() || (!guarded && failed >= main_end)) return std::nullopt;

    if (failed >= main_first && failed < main_end) {
        DbError error = error_of(main[failed - main_first].result.get());
        if (guarded) {
            std::vector<Cmd> undo;
            undo.push_back(Cmd::query("ROLLBACK TO SAVEPOINT dbk_st"));
            undo.push_back(Cmd::query("RELEASE SAVEPOINT dbk_st"));
            run_batch(undo);
            if (!undo[0].ok() || !undo[1].ok()) {
                std::string note = transaction_lost_note();
                return DbError(error.kind(), error.driver_message() + note, error.code());
            }
        }
        return error;
    }
    // The transaction's own commands or the savepoint failed: the transaction
    // cannot go on.
    DbError error = error_of(cmds[failed].result.get());
    std::string note = transaction_lost_note();
    if (failed < tx_end) pending_tx_.clear();
    return DbError(error.kind(), error.driver_message() + note, error.code());
}

Result PgConnection::one_off(std::string_view sql, std::span<const rt::Value> params, const char* read) {
    PostgresSql pg = rewrite_for_postgres(sql);
    if (static_cast<int>(params.size()) > pg.parameter_count)
        fail(DbError(ErrorKind::Other, "bind index " + std::to_string(params.size()) + " out of range"));
    Params p;
    p.resize(pg.parameter_count);
    for (size_t i = 0; i < params.size(); ++i) p.set(static_cast<int>(i), params[i]);
    std::vector<Cmd> main;
    // A query is read through a cursor closed in the same round trip, so only
    // what is asked for comes back.
    bool cursor = is_streamable_query(pg.text);
    std::string name = cursor ? next_cursor_name() : std::string();
    main.push_back(Cmd::query(cursor ? "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + pg.text
                                     : std::move(pg.text)));
    main.back().nparams = pg.parameter_count;
    main.back().values = p.values();
    if (cursor) {
        main.push_back(Cmd::query(std::string(read) + " FROM " + name));
        main.push_back(Cmd::query("CLOSE " + name));
    }
    if (auto error = run_statement(main)) fail(*error);
    return std::move(main[cursor ? 1 : 0].result);
}

int64_t PgConnection::execute_span(std::string_view sql, std::span<const rt::Value> params) {
    Result r = one_off(sql, params, "MOVE FORWARD ALL");
    const char* n = PQcmdTuples(r.get());
    return (n && *n) ? std::strtoll(n, nullptr, 10) : 0;
}

std::optional<rt::Value> PgConnection::query_value_span(std::string_view sql,
                                                        std::span<const rt::Value> params) {
    Result r = one_off(sql, params, "FETCH 1");
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0)
        return std::nullopt;
    return value_of(r.get(), 0, 0, PQftype(r.get(), 0));
}

std::unique_ptr<Statement> PgConnection::prepare(std::string_view sql) {
    return std::make_unique<PgStatement>(*this, std::string(sql), true);
}

std::unique_ptr<Statement> PgConnection::prepare_bounded(std::string_view sql) {
    return std::make_unique<PgStatement>(*this, std::string(sql), false);
}

Statement& PgConnection::cached(std::string_view sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end())
        it = cache_.emplace(std::string(sql), std::make_unique<PgStatement>(*this, std::string(sql), false))
                 .first;
    it->second->reset();
    it->second->clear_bindings();
    return *it->second;
}

void PgConnection::execute_script(std::string_view sql) {
    settle();
    clear_last_error();
    ensure_connected();
    std::string text = rewrite_for_postgres(sql, false).text;
    bool guarded = depth_ > 0;
    // Send what the transaction still owes, and the script's savepoint.
    std::vector<Cmd> before;
    for (auto& t : pending_tx_) before.push_back(Cmd::query(t));
    if (guarded) before.push_back(Cmd::query("SAVEPOINT dbk_st"));
    run_batch(before);
    pending_tx_.clear();
    for (Cmd& c : before)
        if (c.failed()) {
            DbError e = error_of(c.result.get());
            std::string note = transaction_lost_note();
            fail(DbError(e.kind(), e.driver_message() + note, e.code()));
        }
    // A text of several statements needs the simple protocol, outside the pipeline.
    collect();
    if (!PQexitPipelineMode(pg_)) lost(connect_failure(pg_));
    Result r(PQexec(pg_, text.c_str()));
    bool entered = PQenterPipelineMode(pg_);
    ExecStatusType st = PQresultStatus(r.get());
    bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
    if (!ok && PQstatus(pg_) == CONNECTION_BAD) lost(error_of(r.get()).driver_message());
    if (!entered) lost(connect_failure(pg_));
    if (ok) {
        if (guarded) pending_tx_.push_back("RELEASE SAVEPOINT dbk_st");
        return;
    }
    DbError error = error_of(r.get());
    if (guarded) {
        std::vector<Cmd> undo;
        undo.push_back(Cmd::query("ROLLBACK TO SAVEPOINT dbk_st"));
        undo.push_back(Cmd::query("RELEASE SAVEPOINT dbk_st"));
        run_batch(undo);
        if (!undo[0].ok() || !undo[1].ok()) {
            std::string note = transaction_lost_note();
            fail(DbError(error.kind(), error.driver_message() + note, error.code()));
        }
    }
    fail(error);
}

std::unique_ptr<AsideWork> PgConnection::run_aside(std::string_view script, std::string_view undo) {
    return std::make_unique<PgAside>(ConnectParams::of(pg_), rewrite_for_postgres(script, false).text,
                                     rewrite_for_postgres(undo, false).text);
}

// Levels begun inside a bulk are part of it (it is all or nothing anyway), so
// they cost nothing and let the writes in them be pipelined.
bool PgConnection::inside_bulk() const {
    return bulk_ && depth_ > bulk_depth_;
}

void PgConnection::begin() {
    if (bulk_ && depth_ >= bulk_depth_) {
        ++depth_;
        return;
    }
    ++depth_;
    if (depth_ == 1) conflict_.reset();
    pending_tx_.push_back(depth_ == 1 ? "BEGIN" : "SAVEPOINT dbk_tx" + std::to_string(depth_));
}

void PgConnection::end_transaction(const char* command) {
    if (std::strcmp(command, "COMMIT") == 0) {
        settle();
    } else {  // a rollback undoes a failed bulk as well
        if (outstanding()) drain();
        bulk_failure_.reset();
    }
    clear_last_error();
    std::vector<Cmd> cmds;
    for (auto& t : pending_tx_) cmds.push_back(Cmd::query(t));
    cmds.push_back(Cmd::query(command));
    cmds.back().sync_after = true;
    size_t cleanup = cmds.size();
    for (auto& c : pending_dealloc_) cmds.push_back(Cmd::query(c));
    pending_tx_.clear();
    pending_dealloc_.clear();
    depth_ = 0;
    ensure_connected();
    run_batch(cmds);
    for (size_t i = 0; i < cleanup; ++i) {
        Cmd& c = cmds[i];
        if (!c.failed()) continue;
        DbError e = error_of(c.result.get());
        if (PQtransactionStatus(pg_) != PQTRANS_IDLE) {
            std::vector<Cmd> rb;
            rb.push_back(Cmd::query("ROLLBACK"));
            run_batch(rb);
        }
        break_streams(1, e);
        fail(e);
    }
}

void PgConnection::commit() {
    if (depth_ == 0) fail(DbError(ErrorKind::Other, "commit without a transaction"));
    if (inside_bulk()) {
        --depth_;
        return;
    }
    std::string savepoint = "SAVEPOINT dbk_tx" + std::to_string(depth_);
    if (depth_ > 1) {
        if (!pending_tx_.empty() && pending_tx_.back() == savepoint)
            pending_tx_.pop_back();
        else
            pending_tx_.push_back("RELEASE SAVEPOINT dbk_tx" + std::to_string(depth_));
        --depth_;
        lower_streams(depth_);
        return;
    }
    if (conflict_) {
        DbError error = *std::exchange(conflict_, std::nullopt);
        rollback();
        fail(error);
    }
    if (pending_tx_.size() == 1 && pending_tx_.front() == "BEGIN") {  // nothing was sent
        pending_tx_.clear();
        depth_ = 0;
        return;
    }
    end_transaction("COMMIT");
    lower_streams(0);  // holdable: they outlive the transaction
}

void PgConnection::rollback() {
    if (depth_ == 0) fail(DbError(ErrorKind::Other, "rollback without a transaction"));
    if (!inside_bulk()) keep_streams(depth_);
    if (inside_bulk()) {
        --depth_;
        if (!bulk_failure_) {
            bulk_failure_ = DbError(ErrorKind::Other, "a part of the bulk was rolled back");
            bulk_failure_raised_ = true;
        }
        return;
    }
    if (depth_ > 1) {
        std::string name = "dbk_tx" + std::to_string(depth_);
        if (!pending_tx_.empty() && pending_tx_.back() == "SAVEPOINT " + name) {
            pending_tx_.pop_back();
        } else {
            pending_tx_.push_back("ROLLBACK TO SAVEPOINT " + name);
            pending_tx_.push_back("RELEASE SAVEPOINT " + name);
        }
        --depth_;
        return;
    }
    if (!pending_tx_.empty() && pending_tx_.front() == "BEGIN") {  // the server never saw it
        pending_tx_.clear();
        depth_ = 0;
        return;
    }
    pending_tx_.clear();
    end_transaction("ROLLBACK");
}

std::string plain_name(std::string_view name) {
    std::string n = rt::lower(rt::clip(name));
    if (n.rfind("dba.", 0) == 0) n = n.substr(4);
    if (n.rfind("\"dba\".", 0) == 0) n = n.substr(6);
    if (n.size() >= 2 && n.front() == '"' && n.back() == '"') n = n.substr(1, n.size() - 2);
    return n;
}

bool PgConnection::table_exists(std::string_view name) {
    return query_value(
               "SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
               "WHERE n.nspname = 'dba' AND c.relname = ? AND c.relkind IN ('r', 'v', 'm', 'p', 'f')",
               {rt::Value(plain_name(name))})
        .has_value();
}

void PgConnection::register_function(const SqlFunction& fn) {
    if (fn.postgres_create_sql.empty())
        fail(DbError(ErrorKind::Other, "function " + fn.name + " has no PostgreSQL definition"));
    std::string name = plain_name(fn.name);
    uint64_t hash = fnv1a(fn.postgres_create_sql);
    std::string mark = "debko:" + std::to_string(hash);
    std::string key = std::string(PQhost(pg_) ? PQhost(pg_) : "") + "|" + (PQport(pg_) ? PQport(pg_) : "") +
                      "|" + (PQdb(pg_) ? PQdb(pg_) : "") + "|" + name + "/" + std::to_string(fn.arity) + "|" +
                      mark;
    {
        std::lock_guard lock(g_created_mutex);
        if (g_created_functions.count(key)) return;
    }
    const std::string find =
        "SELECT p.oid::regprocedure::text, obj_description(p.oid, 'pg_proc') FROM pg_proc p "
        "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'dba' AND p.proname = ?" +
        std::string(fn.arity >= 0 ? " AND p.pronargs = " + std::to_string(fn.arity) : "");
    auto current = [&]() -> std::pair<std::string, std::string> {
        auto st = prepare(find);
        st->bind(1, rt::Value(name));
        if (!st->step()) return {};
        return {st->column_as(0, Kind::Text).as_text(), st->column_as(1, Kind::Text).as_text()};
    };
    if (current().second != mark) {
        Transaction tx(*this);
        // One session at a time creates it; the others find it made.
        execute("SELECT pg_advisory_xact_lock(CAST(? AS BIGINT))", {rt::Value(static_cast<int64_t>(hash))});
        if (current().second != mark) {
            execute_script(fn.postgres_create_sql);
            std::string signature = current().first;
            if (signature.empty())
                fail(DbError(ErrorKind::NotFound,
                             "function dba." + name + " was not created by its definition"));
            execute_script("COMMENT ON FUNCTION " + signature + " IS " + quote(mark));
        }
        tx.commit();
    }
    std::lock_guard lock(g_created_mutex);
    g_created_functions.insert(key);
}

}  // namespace

std::unique_ptr<Connection> open_postgres(const std::string& conninfo) {
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(conninfo.c_str(), &err);
    if (!opts) {
        PQfreemem(err);  // its text may quote the setting
        throw DbError(ErrorKind::Other, "the PostgreSQL connection setting is not valid");
    }
    std::vector<std::string> keys, values;
    std::string options = kSessionOptions;
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        if (!o->val) continue;
        if (std::strcmp(o->keyword, "options") == 0) {
            options = std::string(o->val) + " " + options;
            continue;
        }
        if (std::strcmp(o->keyword, "client_encoding") == 0) continue;
        keys.emplace_back(o->keyword);
        values.emplace_back(o->val);
    }
    PQconninfoFree(opts);
    keys.emplace_back("options");
    values.push_back(options);
    keys.emplace_back("client_encoding");
    values.emplace_back("UTF8");
    keys.emplace_back("fallback_application_name");
    values.emplace_back("debko");
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].c_str());
        v.push_back(values[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* pg = PQconnectdbParams(k.data(), v.data(), 0);
    if (!pg || PQstatus(pg) != CONNECTION_OK) {
        std::string msg = connect_failure(pg);
        PQfinish(pg);
        throw DbError(ErrorKind::LostConnection, msg, "08001");
    }
    auto conn = std::make_unique<PgConnection>(pg);
    conn->setup();
    return conn;
}

}  // namespace db
