// runnumber.h: run numbers of batch processes. A run takes the highest existing
// number plus one and reserves it at once with a placeholder row, in one
// transaction, so two runs never share a number.
#pragma once

#include <functional>
#include <string_view>

#include "appframe/filemanager.h"

namespace af {

// `field` is the run-number field of `table` (a unique key must cover it).
// `prime` fills the rest of the placeholder row in the table's buffer before it is
// written. Returns the number taken, or 0 when it could not be written (the error
// status says why).
rt::LONG take_run_number(const TableBase& table, std::string_view field,
                         const std::function<void()>& prime = {});

}  // namespace af
