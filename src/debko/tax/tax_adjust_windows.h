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
// The ranges a session was filled with; a reprocess list adds invoices in them by hand.
struct Ranges {
    rt::LONG date1 = 0, date2 = 0;
    std::string type1, type2, cust1, cust2;
};

// Every invoice of the current period the reprocess could offer (a list
// opened without its parameter window).
Ranges whole_period();

// The session's candidates and their ticks.
void candidates(Run run, rt::LONG session, const Ranges& ranges);
// The two adjustment types and the creation.
void creation(Run run, rt::LONG session, rt::LONG ticked);

// The reply line of a creation: done of `ticked`.
std::string outcome(Run run, long done, long ticked);

}  // namespace debko::taxadj
