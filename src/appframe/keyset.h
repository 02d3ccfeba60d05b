// keyset.h: SQL for reading rows in key order from a position, used by the file
// managers and the list class. Paging by key values (never by OFFSET) keeps every
// page as cheap as the first; NULL sorts lowest on both engines.
#pragma once

#include <string>
#include <vector>

#include "runtime/value.h"

namespace af {

struct OrderColumn {
    std::string sql;  // column expression, e.g. "RPT1.TrType" or "TrType"
    bool descending = false;
    std::string param = "?";  // a bound value as compared with the column, e.g. "lower(?)"
};

// ORDER BY text for the columns read forward (or backward).
std::string order_by_sql(const std::vector<OrderColumn>& cols, bool backward = false);

// Condition selecting the rows after (or, inclusive, at and after) the position
// `values` in the order of `cols`, read forward or backward. Appends its bound
// parameters to `params`. An empty `values` means "from the start".
std::string keyset_condition(const std::vector<OrderColumn>& cols, const std::vector<rt::Value>& values,
                             bool inclusive, bool backward, std::vector<rt::Value>& params);

}  // namespace af
