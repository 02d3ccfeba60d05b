// advance_allocation.h: what the database keeps true of advance allocation
// rows (RPADVALLOCATION): no advance line gives more than its taxable amount
// (counting what it paid to deduction documents that are not void) and no
// deduction line takes more than minus its taxable amount. The check runs in
// the writing transaction after locking both lines' headers (PostgreSQL: FOR
// UPDATE; SQLite writers already hold the write lock), so two sessions that
// allocate one advance at once are checked one after the other.
#pragma once

#include <optional>
#include <string>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace suite::dbproc::advance {

struct Key {
    std::string site;  // the deduction line
    rt::LONG sys = 0, line = 0;
    std::string adv_trno;  // the advance line
    rt::LONG adv_line = 0;
};

struct Row {
    Key key;
    rt::Decimal amount;
    std::optional<rt::LONG> replaces;  // the changed row's own number (No_)
};

// The refusal text when `row` would allocate too much, else nullopt.
std::optional<std::string> check(db::Connection& conn, const Row& row);

}  // namespace suite::dbproc::advance
