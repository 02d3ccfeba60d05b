// tax_adjust.h: the sales-tax adjustments of foreign-currency documents. A
// document's tax is worth one amount at its tax rate period and another at
// its commercial one; the adjustment (a debit note when the tax rate gives
// more, a credit note when less, reversed for a return) books the difference
// in the setup currency. It names the adjusted document in TrManualRef and
// carries "*TaxAdj*" in Remarks; the adjusted document gets TaxAdjCreated 1.
#pragma once

#include <functional>
#include <span>

#include "db/connection.h"
#include "runtime/value.h"

namespace suite::dbproc::taxadj {

// Writes a session row per candidate: (session, site, entity, period, from
// date, to date, from type, to type, from customer, to customer, returns,
// login). The reprocess takes the adjusted documents instead, its dates
// bounding the tax invoice date.
void fill(db::Connection& conn, std::span<const rt::Value> args, bool reprocess);

// Adjusts the session's ticked rows: (session, credit type, debit type,
// login), each document in a transaction of its own (a run of the registry:
// no transaction of the caller's around it). Answers how many documents it
// adjusted; the reprocess answers -1 at once, doing nothing, while another
// reprocess runs on any connection.
long create(db::Connection& conn, std::span<const rt::Value> args, bool reprocess);

// Deletes the tax adjustments of a document when none is posted or
// allocated: answers {0, ""}, else {34 or 13, the number of the one kept}.
std::pair<int, std::string> delete_adjustments(db::Connection& conn, const std::string& trno);

// Tests: called while the reprocess (or the creation) holds its lock.
extern std::function<void()> reprocess_hook;
extern std::function<void()> process_hook;

}  // namespace suite::dbproc::taxadj
