// demo.h: demo rows of the receivables module's own tables for a new database,
// on top of the suite's (suite/tables/demo.h, which must run first): the AR
// transaction types with their users ("ADMIN", the clerk, the accountant) and
// counters, GL integration groups with their accounts per entity, collectors,
// customers across groups, a handful of documents of every kind with their lines
// and tax rows, and two collection runs. Each filler writes on the caller's
// connection and transaction and keeps the rows that are there already (the
// frame's own demo types among them); documents are written only into a
// database that has none.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "runtime/types.h"

namespace debko {

// Transaction types, their users, GL integration groups and accounts, collectors.
void demo_ar_setup(db::Connection& conn);
// Customers of the demo, with their groups, terms, price lists and collectors.
void demo_customers(db::Connection& conn);
// Documents (numbered through the types' counters), lines, tax rows, collection runs.
void demo_documents(db::Connection& conn);
// Sites, currencies, entities and two years of monthly periods from January
// of last year; a row whose key is there already is kept as it is.
void demo_reference(db::Connection& conn);
// The documents written as posted get their journals through the ledger
// posting (their periods opened meanwhile, as they were when they were posted).
void demo_post_marked(db::Connection& conn);
// The demo's closed AR periods opened while it lives, for posting documents
// dated in them; each given back its status when it goes.
class DemoPeriodsOpened {
  public:
    explicit DemoPeriodsOpened(db::Connection& conn);
    ~DemoPeriodsOpened();
    DemoPeriodsOpened(const DemoPeriodsOpened&) = delete;
    DemoPeriodsOpened& operator=(const DemoPeriodsOpened&) = delete;

  private:
    db::Connection& conn_;
    std::vector<std::pair<rt::LONG, rt::LONG>> closed_;  // period, status
};
// The host's --demo-size more invoices, after every other demo row.
void demo_bulk_documents(db::Connection& conn);
// The next number of a demo transaction type for a document date, its counter
// advanced, as new documents are numbered.
std::string demo_take_number(db::Connection& conn, const std::string& type, rt::LONG date);

// Lets one more login use what the demo logins use: every demo AR transaction
// type, the posting batches and the contra-account lists (for the host's first
// administrator, whose login is chosen at installation).
void demo_grant_login(db::Connection& conn, std::string_view login);

}  // namespace debko
