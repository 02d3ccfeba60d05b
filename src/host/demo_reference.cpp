// demo_reference.cpp: demo sites, entities, currencies and periods.
#include <string>

#include "host/demo.h"
#include "runtime/date.h"

namespace host {

namespace {
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
}  // namespace

void demo_reference(db::Connection& conn, const DemoOptions&) {
    for (auto [id, name] : {std::pair{"HQ", "Head Office"}, std::pair{"NORTH", "North Branch"},
                            std::pair{"SOUTH", "South Branch"}})
        conn.execute("INSERT INTO DBA.QZSITE (SiteID, Description) VALUES (?, ?)", {id, name});
    for (auto [id, name] : {std::pair{"USD", "US Dollar"}, std::pair{"EUR", "Euro"},
                            std::pair{"GBP", "Pound Sterling"}, std::pair{"IDR", "Rupiah"}})
        conn.execute("INSERT INTO DBA.QZCURRENCY (CurrencyID, Description) VALUES (?, ?)", {id, name});
    const char* entity =
        "INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2, Address, City, "
        "Phones, "
        "TaxID) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?)";
    conn.execute(entity, {"TRADING", "Harbour Trading Ltd", "USD", "EUR", "12 Quay Street",
                          "Portsmouth PO1 3AA", "+44 23 9200 1100", "GB 123 4567 89"});
    conn.execute(entity, {"DISTRIB", "Harbour Distribution Ltd", "EUR", "USD", "Havenstraat 40",
                          "3011 AB Rotterdam", "+31 10 400 2200", "NL 8123.45.678.B01"});

    // Two years of monthly periods, numbered consecutively from the first
    // month of last year, which holds the opening balances. Months before
    // the current one are closed in the ledger and in AR.
    rt::LONG today = rt::today();
    int year = rt::date_year(today), month = rt::date_month(today);
    int first_year = year - 1;
    for (int i = 0; i < 24; ++i) {
        int y = first_year + i / 12, m = i % 12 + 1;
        rt::LONG start = rt::make_date(y, m, 1);
        rt::LONG end = rt::make_date(y, m + 1, 0);
        bool past = y < year || (y == year && m < month - 1);
        std::string description = std::string(kMonths[m - 1]) + " " + std::to_string(y);
        conn.execute(
            "INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, StartDate, EndDate, "
            "GLClosed, ARStatus, INStatus, OpeningPeriod, TransferBalance, ClosingRateID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
            {i + 1, description, y, m, rt::Value::from_date(start), rt::Value::from_date(end), past ? 1 : 0,
             past ? 1 : 0, past ? 1 : 0, i == 0 ? 1 : 0});
    }
}

}  // namespace host
