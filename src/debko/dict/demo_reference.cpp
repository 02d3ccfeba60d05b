// demo_reference.cpp: the demo's sites, currencies, entities and accounting
// periods (see demo.h), which the suite's and the module's demo rows name.
#include <string>
#include <utility>

#include "debko/dict/demo.h"
#include "runtime/date.h"

namespace debko {

namespace {

// Adds the sites, currencies, entities and accounting periods that the other demo rows refer to.
// Before each insert, has looks for a row with the same key, so rows already present are kept as
// they are and the function can run again. The value is bound as a parameter, while the table and
// column names are joined into the SQL text and must come from literals in this file. The periods
// are laid out around today's date.
bool has(db::Connection& conn, const char* table, const char* key, const rt::Value& value) {
    return conn.query_value(std::string("SELECT 1 FROM DBA.") + table + " WHERE " + key + " = ?", {value})
        .has_value();
}

// Indexed from 0, so month m is found at m - 1.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

}  // namespace

void demo_reference(db::Connection& conn) {
    for (auto [id, name] : {std::pair{"HQ", "Head Office"}, std::pair{"NORTH", "North Branch"},
                            std::pair{"SOUTH", "South Branch"}})
        if (!has(conn, "QZSITE", "SiteID", rt::Value(id)))
            conn.execute("INSERT INTO DBA.QZSITE (SiteID, Description) VALUES (?, ?)", {id, name});
    for (auto [id, name] : {std::pair{"USD", "US Dollar"}, std::pair{"EUR", "Euro"},
                            std::pair{"GBP", "Pound Sterling"}, std::pair{"IDR", "Rupiah"}})
        if (!has(conn, "QZCURRENCY", "CurrencyID", rt::Value(id)))
            conn.execute("INSERT INTO DBA.QZCURRENCY (CurrencyID, Description) VALUES (?, ?)", {id, name});
    struct Entity {
        const char *id, *name, *ccy1, *ccy2, *address, *city, *phones, *tax_id;
    };
    // SysErrorAccount goes in as 0 because no account is looked up here; journal_setup in
    // demo_setup.cpp replaces the 0 later.
    for (const Entity& e : {Entity{"TRADING", "Harbour Trading Ltd", "USD", "EUR", "12 Quay Street",
                                   "Portsmouth PO1 3AA", "+44 23 9200 1100", "GB 123 4567 89"},
                            Entity{"DISTRIB", "Harbour Distribution Ltd", "EUR", "USD", "Havenstraat 40",
                                   "3011 AB Rotterdam", "+31 10 400 2200", "NL 8123.45.678.B01"}})
        if (!has(conn, "QZENTITY", "EntityID", rt::Value(e.id)))
            conn.execute(
                "INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2, Address, "
                "City, "
                "Phones, TaxID) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?)",
                {e.id, e.name, e.ccy1, e.ccy2, e.address, e.city, e.phones, e.tax_id});
    // Two years of monthly periods, numbered consecutively from the first
    // month of last year, which holds the opening balances. Months before
    // the previous one are closed in the ledger and in AR.
    rt::LONG today = rt::today();
    int year = rt::date_year(today), month = rt::date_month(today);
    int first_year = year - 1;
    for (int i = 0; i < 24; ++i) {
        // i counts months from January of last year: i = 13 gives this year and month 2, and its
        // PeriodID is 14.
        int y = first_year + i / 12, m = i % 12 + 1;
        rt::LONG start = rt::make_date(y, m, 1);
        // Day 0 of the next month stands for the last day of this one, which spares a table of
        // month lengths and a leap year rule. For December this asks for month 13, so it relies on
        // make_date carrying over into the next year.
        rt::LONG end = rt::make_date(y, m + 1, 0);
        bool past = y < year || (y == year && m < month - 1);
        std::string description = std::string(kMonths[m - 1]) + " " + std::to_string(y);
        // A period that exists already keeps its dates and its closed or open state.
        if (has(conn, "QZPERIOD", "PeriodID", rt::Value::from_int(i + 1))) continue;
        conn.execute(
            "INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, StartDate, EndDate, "
            "GLClosed, ARStatus, INStatus, OpeningPeriod, TransferBalance, ClosingRateID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
            {i + 1, description, y, m, rt::Value::from_date(start), rt::Value::from_date(end), past ? 1 : 0,
             past ? 1 : 0, past ? 1 : 0, i == 0 ? 1 : 0});
    }
}

}  // namespace debko
