// allocation.h: the procedures of the allocation folder and what they share:
// the allocation lists and forms of a paying document before and after its
// approval, and the read-only views of a document's schedule and allocations.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/decimal.h"

namespace debko {

// Read-only lists of the document in the RPTRANSHDR buffer, opened from the
// approval inbox: its payment schedule and the allocations it pays with; and
// the allocations with their total from the database's totals view.
void TARPmtSch2();
void TARPmtAllocation2();
void TRPPmtAllocation();

namespace allocation {

// The sum of the paying document's allocations (0 for none); nullopt when the
// statement failed (ERRORCODE 90, FILEERROR the driver's message).
std::optional<rt::Decimal> allocated_total(std::string_view trno);
// Whether the document has rows entered in its own form (FromMovt 0).
std::optional<bool> has_form_rows(std::string_view trno);
// The document's total from DBA.vRP_.
std::optional<rt::Decimal> view_total(std::string_view trno);
// The driver's message of the last failed statement under `title` (stop icon).
void show_driver_message(const char* title);

}  // namespace allocation

}  // namespace debko
