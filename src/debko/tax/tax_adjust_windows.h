// tax_adjust_windows.h: the three windows of the sales-tax adjustments, each
// shared by the process and its reprocess, which differ only in the data of
// AdjustKind: captions, labels, the database procedures, the reply's texts.
#pragma once

#include <string>

#include "runtime/types.h"

namespace debko::taxadj {

enum class Run { Process, Reprocess };

// The parameter window: ranges, the session drawn and filled, the list, the
// session removed.
void parameters(Run run);
// The session's candidates and their ticks.
void candidates(Run run, rt::LONG session);
// The two adjustment types and the creation.
void creation(Run run, rt::LONG session, rt::LONG ticked);

// The reply line of a creation: done of `ticked`.
std::string outcome(Run run, long done, long ticked);

}  // namespace debko::taxadj
