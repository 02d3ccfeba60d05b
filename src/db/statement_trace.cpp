// statement_trace.cpp: the statement trace (see statement_trace.h): a
// connection that reports each text and hands the work to the engine's.
#include "db/statement_trace.h"

#include <mutex>
#include <string>
#include <utility>

#include "db/connection.h"

namespace db {

namespace {

// The single sink shared by the whole process. Installing it, clearing it and calling it all take
// this mutex, so reports from several connections reach the sink one at a time.
struct Trace {
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
};
Trace& trace() {
    static Trace t;
    return t;
}

void report(std::string_view sql) {
    Trace& t = trace();
    // Held while the sink runs, and the mutex is not recursive: a sink must not give SQL to a
    // traced connection or create or destroy a StatementTrace.
    std::lock_guard lock(t.mutex);
    if (t.sink) t.sink(sql);
}

// Wraps the engine's connection and owns it. Methods that take SQL report before they forward, so
// a text the engine then refuses has still been seen; transaction control, table_exists and
// register_function are only passed on.
class TracedConnection final : public Connection {
  public:
    explicit TracedConnection(std::unique_ptr<Connection> inner) : inner_(std::move(inner)) {}

    Engine engine() const override { return inner_->engine(); }
    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        report(sql);
        return inner_->prepare(sql);
    }
    std::unique_ptr<Statement> prepare_bounded(std::string_view sql) override {
        report(sql);
        return inner_->prepare_bounded(sql);
    }
    Statement& cached(std::string_view sql) override {
        report(sql);
        return inner_->cached(sql);
    }
    void execute_script(std::string_view sql) override {
        report(sql);
        inner_->execute_script(sql);
    }
    std::unique_ptr<AsideWork> run_aside(std::string_view script, std::string_view undo) override {
        report(script);
        return inner_->run_aside(script, undo);
    }
    void begin() override { inner_->begin(); }
    void commit() override { inner_->commit(); }
    void rollback() override { inner_->rollback(); }
    int transaction_depth() const override { return inner_->transaction_depth(); }
    bool table_exists(std::string_view name) override { return inner_->table_exists(name); }
    void register_function(const SqlFunction& fn) override { inner_->register_function(fn); }

  protected:
    int64_t execute_span(std::string_view sql, std::span<const rt::Value> params) override {
        report(sql);
        return inner_->execute(sql, params);
    }
    std::optional<rt::Value> query_value_span(std::string_view sql,
                                              std::span<const rt::Value> params) override {
        report(sql);
        return inner_->query_value(sql, params);
    }

  private:
    std::unique_ptr<Connection> inner_;
};

}  // namespace

StatementTrace::StatementTrace(std::function<void(std::string_view)> sink) {
    // There is one slot, not a stack: a second trace would replace the first, and the end of
    // either empties it, so traces must not overlap.
    Trace& t = trace();
    std::lock_guard lock(t.mutex);
    t.sink = std::move(sink);
}

StatementTrace::~StatementTrace() {
    Trace& t = trace();
    // Waits for a running report to end, so what the sink captured may go away afterwards.
    // Connections already wrapped stay usable and merely forward.
    std::lock_guard lock(t.mutex);
    t.sink = nullptr;
}

std::unique_ptr<Connection> traced(std::unique_ptr<Connection> conn) {
    Trace& t = trace();
    std::lock_guard lock(t.mutex);
    // Decided once, at opening: a connection returned unwrapped here reports nothing to a trace
    // installed later.
    if (!t.sink) return conn;
    return std::make_unique<TracedConnection>(std::move(conn));
}

}  // namespace db
