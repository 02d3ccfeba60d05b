// connection.h: the one database interface of the system. A Connection is opened
// per thread from a setting ("sqlite:<path>", "sqlite::memory:", a bare path, or
// "postgresql:<conninfo>") and hides the engine: the dictionary's file managers,
// the SQL-text scratch table and the database procedures all talk through it.
//
// Rules both engines keep:
//  - SQL is written once, in the subset both engines accept; `?` marks a bound
//    parameter. Names are case-insensitive: `DBA.RPTransHdr`, `"DBA".RPTRANSHDR`
//    and `RPU."TRTYPE"` name what was created unquoted as DBA.RPTRANSHDR.
//  - Every object belongs to owner DBA; "DBA.X" and plain "X" reach the same object.
//  - Texts are bound and stored without trailing blanks.
//  - Inside a transaction a failed statement undoes only itself; the transaction
//    goes on and may still commit.
//  - Dates, times and date-times are SQL dates; the runtime's 0 ("no date") is NULL.
//  - Decimals are exact (NUMERIC on PostgreSQL; see column_type.h for SQLite).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "db/error.h"
#include "runtime/value.h"

namespace db {

enum class Engine { SQLite, PostgreSQL };

class Connection;

// A prepared statement. column_count(), column_name() and column() are valid after
// step() (on PostgreSQL the columns are known only once the statement has run).
// A statement must not be used after its connection is gone (calls then throw).
class Statement {
  public:
    virtual ~Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // 1-based, in the order of the `?` marks. Texts lose their trailing blanks;
    // a Date/Time/DateTime of 0 binds as NULL.
    virtual void bind(int index, const rt::Value& value) = 0;
    void bind_all(std::initializer_list<rt::Value> values);
    void bind_all(std::span<const rt::Value> values);
    virtual int parameter_count() const = 0;

    // The first call executes; true while a row is available. A failure throws
    // DbError (and leaves the statement reset).
    virtual bool step() = 0;

    virtual int column_count() const = 0;
    // 0-based; folded to lower case so both engines give the same names.
    virtual std::string column_name(int i) const = 0;
    // The natural value: null, integer, real, Decimal (numeric columns), Date/Time/
    // DateTime for date columns, text.
    virtual rt::Value column(int i) const = 0;
    // The value as the caller's field needs it: NULL becomes the kind's empty value
    // (0, "", no date); an ISO text becomes a Date/Time/DateTime; a real read as
    // Decimal is rounded to `scale` places.
    rt::Value column_as(int i, rt::Value::Kind kind, int scale = 4) const;

    // Ready to run again; keeps the prepared plan and the bound values.
    virtual void reset() = 0;
    virtual void clear_bindings() = 0;
    // Rows inserted, changed or deleted by the last run (for a query, once it is
    // read to the end: the rows it returned).
    virtual int64_t rows_affected() const = 0;
    // The statement's text as given to prepare().
    virtual const std::string& sql() const = 0;

  protected:
    Statement() = default;
};

// A database function that SQL may call inside a larger statement, as name(...)
// or DBA.name(...). On SQLite `sqlite_impl` is registered on the connection; on
// PostgreSQL `postgres_create_sql` (CREATE OR REPLACE FUNCTION dba.name ...) is
// run once per database, and again only when its text changes.
struct SqlFunction {
    std::string name;
    int arity = 0;  // -1: any number of arguments (SQLite side)
    std::function<rt::Value(Connection&, std::span<const rt::Value>)> sqlite_impl;
    std::string postgres_create_sql;
};

// A script a connection of its own runs beside the one that started it, so
// that one goes on meanwhile: work whose result the database keeps (a table
// made from a query). It sees only what is committed, so it suits work started
// outside a transaction. Destroyed, the work is cancelled if it still runs, and
// its undo script then runs on a connection of its own (with a short lock
// timeout, so that it never hangs), unless forget_undo() was called: the owner
// undid the work itself.
class AsideWork {
  public:
    virtual ~AsideWork() = default;
    AsideWork(const AsideWork&) = delete;
    AsideWork& operator=(const AsideWork&) = delete;

    // Without waiting: whether the script has run to its end and committed. A
    // failure is thrown as DbError, by this and every later call.
    virtual bool done() = 0;
    // Waits for the end; throws the failure.
    virtual void wait() = 0;
    virtual void forget_undo() = 0;

  protected:
    AsideWork() = default;
};

// One per thread, never shared.
class Connection {
  public:
    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws DbError (LostConnection) when the database cannot be reached. The
    // setting is never repeated in error texts.
    static std::unique_ptr<Connection> open(std::string_view setting);

    virtual Engine engine() const = 0;

    // A failure in the SQL text is raised here on SQLite, by the first step() on
    // PostgreSQL.
    virtual std::unique_ptr<Statement> prepare(std::string_view sql) = 0;
    // A statement whose text bounds its result (a page under LIMIT): read whole
    // on a server as cached() is, without a cursor's round trips, but owned by
    // the caller, for texts not worth keeping on the connection.
    virtual std::unique_ptr<Statement> prepare_bounded(std::string_view sql) { return prepare(sql); }
    // A statement kept by this connection under its text, reset with no values
    // bound. The fast path for generated statements: meant for a bounded set of
    // texts. The reference stays valid while the connection lives; a second
    // cached() of the same text resets the same statement. Its result is read
    // whole on a server, so it suits results the caller bounds (keys, batches);
    // a prepare()d query's rows come as they are read, in bounded memory.
    virtual Statement& cached(std::string_view sql) = 0;

    // Runs one statement to completion; returns the rows affected.
    int64_t execute(std::string_view sql, std::initializer_list<rt::Value> params = {}) {
        return execute_span(sql, std::span<const rt::Value>(params.begin(), params.size()));
    }
    int64_t execute(std::string_view sql, std::span<const rt::Value> params) {
        return execute_span(sql, params);
    }
    // First column of the first row (its natural value: an aggregate may be an
    // integer or real on SQLite where PostgreSQL gives a Decimal, so read it
    // through convert_for_field); nullopt when there is no row.
    std::optional<rt::Value> query_value(std::string_view sql, std::initializer_list<rt::Value> params = {}) {
        return query_value_span(sql, std::span<const rt::Value>(params.begin(), params.size()));
    }
    std::optional<rt::Value> query_value(std::string_view sql, std::span<const rt::Value> params) {
        return query_value_span(sql, params);
    }
    // Several statements separated by ';' (DDL, fixtures); no parameters.
    virtual void execute_script(std::string_view sql) = 0;
    // Starts a script (as execute_script takes it, run as one transaction) on a
    // connection of its own to the same database, with `undo` for its result;
    // nullptr where the engine offers none (SQLite: its writes would wait for
    // this connection's in any case). Throws when the work cannot be started.
    virtual std::unique_ptr<AsideWork> run_aside(std::string_view script, std::string_view undo);

    // Nested begin() is a savepoint; its commit() releases it, its rollback()
    // undoes back to it. commit()/rollback() without a transaction throw.
    // Transactions are begun and ended only here, never as SQL text.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    bool in_transaction() const { return transaction_depth() > 0; }
    virtual int transaction_depth() const = 0;

    // Table or view, in schema DBA, any case.
    virtual bool table_exists(std::string_view name) = 0;

    virtual void register_function(const SqlFunction& fn) = 0;

    // The driver's message of the last failed call on this connection, "" after
    // a call that succeeded.
    const std::string& last_error() const { return last_error_; }

  protected:
    friend class BulkWrites;
    Connection() = default;
    // A transaction level whose writes may be pipelined (BulkWrites).
    virtual void begin_bulk() { begin(); }
    virtual void finish_bulk() { commit(); }
    virtual void abandon_bulk() { rollback(); }
    // One-off statements; an engine may run them without keeping a plan.
    virtual int64_t execute_span(std::string_view sql, std::span<const rt::Value> params);
    virtual std::optional<rt::Value> query_value_span(std::string_view sql,
                                                      std::span<const rt::Value> params);
    void set_last_error(std::string text) { last_error_ = std::move(text); }
    void clear_last_error() { last_error_.clear(); }

  private:
    std::string last_error_;
};

// Rolls back on destruction unless committed.
class Transaction {
  public:
    explicit Transaction(Connection& conn) : conn_(conn) {
        conn_.begin();
        depth_ = conn_.transaction_depth();
        open_ = true;
    }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return open_; }

  private:
    Connection& conn_;
    int depth_ = 0;  // the connection's level once begun
    bool open_ = false;
};

// A transaction for many writes, all or nothing. On PostgreSQL its INSERT,
// UPDATE and DELETE statements (without RETURNING) go out without waiting for
// each reply, once a statement has run one time; their rows_affected() is -1
// (not known). A failed write undoes the whole bulk, and may be raised by a later
// call on the connection rather than by the write itself; finish() raises it at
// the latest. Transactions begun inside the bulk are part of it: rolling one back
// fails the whole bulk. Destroyed unfinished, the bulk is rolled back. No bulk
// inside a bulk.
class BulkWrites {
  public:
    explicit BulkWrites(Connection& conn) : conn_(conn) {
        conn_.begin_bulk();
        open_ = true;
    }
    ~BulkWrites();
    BulkWrites(const BulkWrites&) = delete;
    BulkWrites& operator=(const BulkWrites&) = delete;

    // Waits for every write and commits the bulk's level.
    void finish();

  private:
    Connection& conn_;
    bool open_ = false;
};

// A value read from the database converted as Statement::column_as converts it
// (for results of query_value).
rt::Value convert_for_field(const rt::Value& value, rt::Value::Kind kind, int scale = 4);

// Keeps the planner's statistics: with `refresh` (after a bulk load) they are
// taken afresh; otherwise only when the database has none, as a new SQLite file
// has none (PostgreSQL's autovacuum keeps its own). Without them SQLite may pick
// a list's filter index and sort all its rows instead of reading its order's.
void keep_statistics(Connection& conn, bool refresh);

// Pages of a long write kept in memory (0: the engine's default again): a
// transaction of millions of rows that outgrows SQLite's small page cache
// writes and reads its pages again and again. A server keeps its own.
void set_write_cache(Connection& conn, int megabytes);

// The only way a value may become SQL text (list filters): single quotes around,
// inner quotes doubled, trailing blanks dropped.
std::string quote(std::string_view text);

}  // namespace db
