// work_run.h: runs of a batch process's work table, whose rows of one run share
// a SessionID. Opening a run draws its number and writes its placeholder row
// (TrNo "0") in one step, so two windows never share a number; ticks, counts
// and totals of a run always leave the placeholder out. Every value is bound;
// a refused statement is thrown as db::DbError for the caller to report.
//
//   suite::WorkTable t{"DBA.RPInvoiceToProcess", "NetAmt", "AR"};
//   rt::LONG run = suite::open_run(conn, t, suite::RunDraw::Next);
//   suite::tick(conn, t, run, "SHP0001");
//   suite::RunTotals sum = suite::ticked(conn, t, run);
//   suite::close_run(conn, t, run);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace suite {

// A work table with SessionID, TrNo and Selected columns.
struct WorkTable {
    std::string table;   // "DBA.RPInvoiceToProcess"
    std::string amount;  // the column totals add up ("NetAmt"); empty: no total
    // When set, closing also removes the run's rows of DBA.TempInvRetFail
    // kept under this module ("AR").
    std::string failures_module;
};

enum class RunDraw {
    Next,    // the highest run number of the table plus one (1 on an empty table)
    Random,  // 1..kRandomRunLimit, drawn again while any row of the table carries it
};

inline constexpr rt::LONG kRandomRunLimit = 900000000;
inline constexpr std::string_view kPlaceholderTrNo = "0";

// Draws a run number and writes its placeholder row, committed at once (call
// it outside a transaction, so other windows see the number taken). `pick`
// replaces the random draw (tests); it is asked again after each number
// found in use. Throws db::DbError when the row cannot be written.
rt::LONG open_run(db::Connection& conn, const WorkTable& t, RunDraw draw,
                  const std::function<rt::LONG()>& pick = {});

// Ticks the row of document `trno` when unticked, unticks it when ticked;
// false when the run has no such row (the placeholder is never one).
bool tick(db::Connection& conn, const WorkTable& t, rt::LONG run, std::string_view trno);
// Ticks (on) or unticks every row of the run; answers the rows changed.
int64_t tick_all(db::Connection& conn, const WorkTable& t, rt::LONG run, bool on);

struct RunTotals {
    int64_t count = 0;
    rt::Decimal total;  // of the amount column, 4 places; 0 without rows
};
// The ticked rows of the run.
RunTotals ticked(db::Connection& conn, const WorkTable& t, rt::LONG run);
// The candidate rows of the run, ticked or not.
int64_t run_rows(db::Connection& conn, const WorkTable& t, rt::LONG run);

// Removes every row of the run, the placeholder included (and its failure
// rows), in one transaction.
void close_run(db::Connection& conn, const WorkTable& t, rt::LONG run);

// The list condition of a run, for a view whose table carries `prefix`:
// RPI."SessionID"=12 and RPI."TrNo" <> '0'.
std::string run_filter(std::string_view prefix, rt::LONG run);

}  // namespace suite
