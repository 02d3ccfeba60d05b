// rate_periods.h: what the exchange-rate period pickers share: the fields each
// list reads whatever it shows, the link of the rates list to the highlighted
// period, and the condition of the periods that cover one date (both ends of
// the range included). Used by SelectXPeriod, SelectXPeriod2,
// SelectXPeriodProcess, SelectRPXRPeriodCom, SelectARRPXRPeriodTax and
// SelectViewXRRate2.
#pragma once

#include <string>

#include "runtime/types.h"
#include "suite/list_procedure.h"

namespace debko::lookup {

// The periods list over `table` (prefix QZX3 or PTAX). Declarations are made
// before the tables' handles exist, so the prefix is given.
suite::ListSpec period_list(const af::TableBase& table, const std::string& prefix, std::string format,
                            std::vector<suite::ListColumnSpec> columns);
// The rates of the period list's highlighted row; `id` is the list id.
suite::ListSpec rates_list(std::string id, std::string format, std::vector<suite::ListColumnSpec> columns,
                           const std::string& period_prefix);
// The periods of `prefix` whose Date1..Date2 covers `day`; none for no date.
std::string covering(const std::string& prefix, rt::LONG day);

}  // namespace debko::lookup
