// tax_runs.h: the runs of RPTAXTOPROCESS the tax windows draw and end. A run
// number is the highest plus one, reserved at once by its placeholder row
// (TrNo '0', left out of every list, count and numbering): of two windows
// opening together the one whose placeholder the key refuses draws again.
#pragma once

#include <optional>

#include "runtime/types.h"

namespace debko::taxrun {

// The new run, or nullopt with FILEERROR set.
std::optional<rt::LONG> draw_run();
// Every row of the run, the placeholder too; false with FILEERROR set.
bool end_run(rt::LONG run);
// A new session of the temporary exception log; nullopt with FILEERROR set.
std::optional<rt::LONG> draw_log_session();

}  // namespace debko::taxrun
