// side_queries.h: the statements the side forms send through DUMMYTOTALS,
// with every value bound: an existence test and the next number of a
// customer's side rows. A failed statement answers nothing, and the thread's
// error status keeps the driver's message (FILEERROR()) for the caller to show.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/types.h"
#include "runtime/value.h"

namespace debko::sides {

// A text value as the statements take it: without trailing blanks.
rt::Value text(std::string_view s);

// The reply of a statement that answers 1 when something exists (a first row
// of LongResult 1); no row is "no". Empty when the statement failed.
std::optional<bool> exists(std::string_view sql, const std::vector<rt::Value>& params);

// The highest `column` of the customer's rows in `table` plus 1, 1 for a
// customer without rows; empty when the statement failed.
std::optional<rt::LONG> next_number(std::string_view table, std::string_view column,
                                    std::string_view customer);

}  // namespace debko::sides
