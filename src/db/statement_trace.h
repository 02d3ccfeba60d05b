// statement_trace.h: a look at every SQL text the process's connections are
// given, for tests that prove what never reaches a statement (a password, a
// key): while a trace is installed, connections opened from then on report
// each text before they run it. Values bound to a statement are not reported.
//
//   db::StatementTrace trace([&](std::string_view sql) { seen.emplace_back(sql); });
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace db {

class Connection;

class StatementTrace {
  public:
    explicit StatementTrace(std::function<void(std::string_view)> sink);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;
};

// The connection as it is, or reporting its texts while a trace is installed.
std::unique_ptr<Connection> traced(std::unique_ptr<Connection> conn);

}  // namespace db
