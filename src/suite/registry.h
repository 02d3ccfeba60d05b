// registry.h: what each subsystem folder of a module adds at start-up besides
// its menu entries (suite/menu.h): its demo rows and what its tests need
// beyond the base fixture. Each folder registers them with static objects in
// its own registration file, so that a new folder or procedure touches no
// list outside its folder:
//
//   const suite::DemoRows demo(30, demo_classification);
//   const suite::TestStartUp tests("classification", [](db::Connection& conn) { ... });
#pragma once

#include <functional>
#include <string>

#include "db/connection.h"

namespace suite {

// Demo rows of a folder for a new database, run in order of their keys
// (lowest first) on the caller's connection and transaction.
struct DemoRows {
    DemoRows(int order, std::function<void(db::Connection&)> fill);
};
void fill_registered_demo_rows(db::Connection& conn);

// The host's --demo-size: how many documents of each kind a folder's demo rows
// add beyond their fixed examples (0: only the examples).
void set_demo_size(long documents);
long demo_size();
// The share of another kind of document: one for every `per` of demo_size()
// (none without --demo-size, at least one with it).
long demo_share(long per);

// Where a long demo fill tells how far it is: (done, of) invoices.
void set_demo_progress(std::function<void(long, long)> report);
void demo_progress(long done, long of);

// A folder's start-up for its tests, after the module's start-up on a fresh
// database: tables of other modules and rows its windows need.
struct TestStartUp {
    TestStartUp(std::string folder, std::function<void(db::Connection&)> start);
};
// Runs the folder's test start-up; false when the folder registered none.
bool run_test_start_up(const std::string& folder, db::Connection& conn);

}  // namespace suite
