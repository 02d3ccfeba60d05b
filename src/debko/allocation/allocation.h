// allocation.h: the procedures of the allocation folder.
#pragma once

namespace debko {

// Read-only lists of the document in the RPTRANSHDR buffer, opened from the
// approval inbox: its payment schedule and the allocations it pays with.
void TARPmtSch2();
void TARPmtAllocation2();

}  // namespace debko
