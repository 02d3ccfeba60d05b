// allocation.h: what the database keeps true of allocation rows, shared by
// DBA.RP_QuickAllocation and the allocation forms' writes: no paying document
// allocates more than its amount and no schedule row is paid more than its
// amount. Each check runs in the writing transaction after it has locked the
// paid row's document (key share, as a delete takes it first), the paid
// schedule row and the paying header (PostgreSQL: FOR UPDATE; SQLite writers
// already hold the write lock from BEGIN), so two sessions allocating at once
// are checked one after the other against what the first wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace suite::dbproc::allocation {

struct Row {
    rt::LONG no = 0;   // 0 for a new row; else the row being changed
    std::string trno;  // the paying document
    std::string sch_site;
    rt::LONG sch_sys = 0, sch_no = 0;
    rt::Decimal amount;
    int from_movt = 0;
    // The paying document's amount is taken from its allocations (copy
    // allocation on a document that is not a sales return); only rows of the
    // document's own form (from_movt 0) are then not held to its amount.
    bool amount_follows = false;
};

// The refusal text when `row` would allocate too much, else nullopt.
std::optional<std::string> check(db::Connection& conn, const Row& row);

// "Amount exceeds the open amount (" + open + ")."
std::string exceeds_message(const rt::Decimal& open);

// Removes the allocation's journal when it is not posted (its lines too) and
// answers whether a posted one stays.
bool drop_unposted_journal(db::Connection& conn, const std::string& journal_no);

// Of the realised-exchange journals of allocations (their rates come from
// suite/exchange.h): the next number of the journal type's continuous counter,
// taken under the row's lock and padded to `length` digits.
std::string next_journal_no(db::Connection& conn, const std::string& type, int64_t length);

}  // namespace suite::dbproc::allocation
