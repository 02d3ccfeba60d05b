// books_check.h: the books as a whole, read from the database after a test.
//
// Each rule is one query that finds the rows breaking it; a finding names the
// rule and those rows' keys and amounts, so a failed test says what is wrong
// and where:
//   - allocations (payments, credit adjustments, returns, advances) name a
//     live paying document and a live schedule row (or line) of a live one;
//   - no schedule row is paid more than its amount, no paying document
//     allocates more than its own (unless its amount follows its allocations);
//   - a document with lines carries their totals, to the cent;
//   - journals balance, the module's journals name a live source, and a
//     document marked posted has its journal;
//   - a posted document's journal holds its net on the receivable account in
//     home currency at rate(period, home, its currency);
//   - an allocation's exchange-difference journal is there, and while it is
//     unposted its receivable line is the difference of the allocations
//     naming it at their documents' rates, to the cent;
//   - no detail row without its header.
//
// ModuleTest runs it after every test; a test that builds a broken state on
// purpose opts out with skip_books_check("why").
#pragma once

#include <string>
#include <vector>

#include "db/connection.h"

namespace dbtest {

struct BooksFinding {
    std::string rule;  // what is broken, in words
    std::string rows;  // the rows that break it
};

// Every finding; empty when the books are sound.
std::vector<BooksFinding> check_books(db::Connection& conn);

// The findings as one text for a test failure.
std::string describe(const std::vector<BooksFinding>& findings);

}  // namespace dbtest
