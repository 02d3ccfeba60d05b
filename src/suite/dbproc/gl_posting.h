// gl_posting.h: posting AR documents to the general ledger and taking them back,
// shared by DBA.RP_CreateGL_No, DBA.RP_BatchUnPost_NO (one document) and
// DBA.RP_CreateGL, DBA.RP_BatchUnpost (a run). The rules are in
// docs/posting.md: which documents post, the journal and its lines, the
// refusals. A document is posted whole or not at all: its journal, lines and
// flags are written in one transaction, and the journal's unique source
// (module, site, sys) keeps a document from being posted twice.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/value.h"

namespace suite::dbproc::gl {

// The documents a run takes: dates, types, numbers and entities inclusive, text
// ranges in byte order on both engines; not void, of an AR type that is not
// system-generated and that the login may use.
struct RunRange {
    rt::LONG from_date = 0, to_date = 0;
    std::string from_type, to_type;
    std::string from_no, to_no;
    std::string from_entity, to_entity;
    std::string login;
};

// The range from a run's arguments: (login, from date, to date, [batch,] from
// type, to type, from number, to number, 1, from entity, to entity). Dates as
// dates or "YYYY-MM-DD" texts. `batch` receives the batch when given.
RunRange run_range(std::span<const rt::Value> args, std::string* batch);

// The run's condition over RPTRANSHDR a joined to RPTRTYPE b, with its values
// appended to `params` in order. `by_key`: for a read whose rows the caller
// finds through the primary key; the condition then offers the planner no
// index of its own (SQLite, knowing no value ranges, would otherwise take the
// date index and read the whole date range for each chunk).
std::string run_condition(db::Engine engine, const RunRange& range, std::vector<rt::Value>& params,
                          bool by_key = false);

// The documents of the run with the given flags (the batch dialogs' counts).
long count_run(db::Connection& conn, const RunRange& range, int approved, int posted);

// One document. Refusals throw Refusal; the caller's transaction undoes the rest.
void post_document(db::Connection& conn, const std::string& site, rt::LONG sys, const std::string& login,
                   const std::string& batch);
void unpost_document(db::Connection& conn, const std::string& site, rt::LONG sys, const std::string& login);

// A run: each document whole, committed in chunks when the caller's
// transaction is the call's own; a document that would fail stays untouched.
// Returns the documents done.
long post_run(db::Connection& conn, const RunRange& range, const std::string& batch);
long unpost_run(db::Connection& conn, const RunRange& range);

// Documents per committed chunk of a run.
inline constexpr int kChunk = 500;

}  // namespace suite::dbproc::gl
