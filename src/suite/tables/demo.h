// demo.h: demo rows of the suite's and sibling modules' tables for a new
// database: a small believable business of the demo sites HQ, NORTH and SOUTH
// and the entities TRADING (USD) and DISTRIB (EUR), whose rows name the logins
// "ADMIN", "clerk" and "accountant". The host's --demo runs the
// fillers in the order below, after its sites, entities, periods and currencies;
// each writes on the caller's connection and transaction and keeps every row
// that is there already (another family's demo may have written it), so a second
// run writes nothing.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/dict.h"
#include "db/connection.h"
#include "runtime/decimal.h"

namespace suite {

// Setup row, automatic numbers, countries, dispatch codes, forwarders,
// projects, form sets, approval sets, suite transaction types, extra-field value
// lists, exchange-rate types, periods and rates, cost-centre templates.
void demo_suite(db::Connection& conn);
// Chart of accounts of both entities, cost-centre names and cost centres,
// journal types with counters, posting batches and their users.
void demo_ledger(db::Connection& conn);
// Banks, cash contra-account lists, cash transaction types.
void demo_cash(db::Connection& conn);
// Item GL groups, items and their unit sets, warehouses and locations, price lists with versions,
// AR and inventory contra-account lists with their users.
void demo_inventory(db::Connection& conn);
// Sales orders (shipped, partly shipped, open), their shipments and lines, purchase types.
void demo_sales(db::Connection& conn);

// The demo logins that the demo rows name.
inline constexpr std::string_view kDemoLogins[] = {"ADMIN", "clerk", "accountant"};

// ---- helpers the fillers share -------------------------------------------------------------

// Writes one record of `def`'s type as a new row, every field bound (no date or
// time is NULL, as the file managers store them), unless a row with its primary
// key is there already; true when it wrote the row.
bool demo_insert(db::Connection& conn, const af::TableDef& def, const void* record);
// Writes one record as a new row, as demo_insert does, without looking for
// one of its key first: for rows a filler knows to be new (bulk documents).
void demo_append(db::Connection& conn, const af::TableDef& def, const void* record);
// Rows of one table appended as demo_append does, many to a statement: on
// both engines a statement per row costs more than the row's own write. The
// rows are held until flush() (or until a statement's worth is held); a
// caller whose side rows must reach the database before their header flushes
// those first.
class DemoAppender {
  public:
    DemoAppender(db::Connection& conn, const af::TableDef& def);
    ~DemoAppender() = default;
    DemoAppender(const DemoAppender&) = delete;
    DemoAppender& operator=(const DemoAppender&) = delete;

    void add(const void* record);
    void flush();
    size_t held() const { return held_; }

  private:
    void write(size_t from, size_t rows);

    db::Connection& conn_;
    const af::TableDef& def_;
    std::string head_, row_;  // "INSERT INTO t (cols) VALUES " and "(?, ...)"
    size_t per_statement_;
    size_t held_ = 0;
    std::vector<rt::Value> values_;
    std::map<size_t, std::unique_ptr<db::Statement>> statements_;
};
// True when the table holds a row already.
bool demo_has_rows(db::Connection& conn, const af::TableDef& def);
// An exact amount from its text ("1250.75").
rt::Decimal demo_amount(std::string_view text);
// The COAID of a demo account by its code ("TR-1100"); throws when the chart
// has no such account.
rt::LONG demo_coaid(db::Connection& conn, std::string_view code);
// The demo's accounting period of a day (the host numbers monthly periods from
// January of last year, 1 upwards).
int demo_period_of(rt::LONG date);
// A day of the month `months_back` months before the current one (0: this month).
rt::LONG demo_day(int months_back, int day);
// The first day of the demo's periods (1 January of last year).
rt::LONG demo_first_day();
// The i-th of `count` documents' day, spread evenly over the demo's periods up
// to yesterday, whatever the count: never outside the days they cover.
rt::LONG demo_spread_day(long i, long count);

}  // namespace suite
