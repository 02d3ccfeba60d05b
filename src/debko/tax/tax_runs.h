// tax_runs.h: the runs of RPTAXTOPROCESS the tax windows draw and end, by the
// suite's run protocol: the highest number plus one, reserved at once by its
// placeholder row (TrNo '0', left out of every list, count and numbering), so
// two windows opening together never share a run.
#pragma once

#include <optional>

#include "runtime/types.h"
#include "suite/work_run.h"

namespace debko::taxrun {

// The new run, or nullopt with FILEERROR set.
std::optional<rt::LONG> draw_run();
// The work table as the run protocol knows it.
const suite::WorkTable& work_table();
// Every row of the run, the placeholder too; false with FILEERROR set.
bool end_run(rt::LONG run);
// A new session of the temporary exception log; nullopt with FILEERROR set.
std::optional<rt::LONG> draw_log_session();

}  // namespace debko::taxrun
