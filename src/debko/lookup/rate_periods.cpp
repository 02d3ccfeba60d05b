// rate_periods.cpp: the shared parts of the exchange-rate period pickers.
#include "debko/lookup/rate_periods.h"

#include "debko/lookup/conditions.h"
#include "suite/tables/tables.h"

namespace debko::lookup {

// Builds the list declarations for windows that show periods with their rates, and a date
// condition on the periods. The period list reads XRPeriod, the value the rates list links on, so
// both must be given the same prefix.
suite::ListSpec period_list(const af::TableBase& table, const std::string& p, std::string format,
                            std::vector<suite::ListColumnSpec> columns) {
    return suite::ListSpec{.table = &table,
                           .format = std::move(format),
                           .columns = std::move(columns),
                           .selected = {p + ":XRPeriod", p + ":Date1", p + ":Date2", p + ":XRType"}};
}

suite::ListSpec rates_list(std::string id, std::string format, std::vector<suite::ListColumnSpec> columns,
                           const std::string& period_prefix) {
    // Master 0 is the window's first list, so the periods have to be declared before the rates.
    return suite::ListSpec{.id = std::move(id),
                           .table = &QZXRATE,
                           .format = std::move(format),
                           .columns = std::move(columns),
                           .selected = {"QZX4:XRPeriod", "QZX4:Ccy1", "QZX4:Ccy2", "QZX4:Rate"},
                           .master = 0,
                           .link = {{"QZX4:XRPeriod", period_prefix + ":XRPeriod"}}};
}

std::string covering(const std::string& prefix, rt::LONG day) {
    // SQL conditions take a dot after the prefix where field labels take a colon.
    std::string d = date(day);
    return prefix + ".Date1 <= " + d + " AND " + prefix + ".Date2 >= " + d;
}

}  // namespace debko::lookup
