// registry.h: the database's own procedures, functions and views of owner DBA. Each
// object is a C++ function in its own file of this folder, registered by name, that
// runs inside one transaction on the caller's connection. Functions that queries use
// inside larger statements are also registered as SQL functions on every connection.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "runtime/value.h"

namespace suite::dbproc {

using Row = std::vector<rt::Value>;
using Reply = std::vector<Row>;
using Proc = std::function<Reply(db::Connection&, std::span<const rt::Value> args)>;

// A procedure's refusal (the database's raised error): its text is what the caller shows.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void define(std::string name, Proc proc);
const Proc* find(std::string_view name);  // name with or without "DBA.", any case

// A run over many documents that commits each one itself: called outside any
// transaction of the caller's, so that a lock it takes without waiting is its
// first contact with the database.
void define_run(std::string name, Proc proc);
bool is_run(std::string_view name);

// SQL functions callable inside statements on both engines.
void define_sql_function(db::SqlFunction f);
const std::vector<db::SqlFunction>& sql_functions();

// Registers every object of the suite, once; installs the SQL functions on each new
// connection. Called at start by the host and by the test fixtures.
void register_all();

// Arguments by position, converted as the callers pass them.
inline const rt::Value& arg(std::span<const rt::Value> args, size_t i) {
    static const rt::Value kNull;
    return i < args.size() ? args[i] : kNull;
}

}  // namespace suite::dbproc
