// GETDETAILAPPROVED.h: whether the approval of a document has begun. For the
// module code "RP" it answers 1 when an approver of the AR document (site,
// sys) has approved or the document itself is approved, else 0; other module
// codes have no approvers here and answer 0. The document forms build no new
// approver list and lock their header once it answers 1.
//
// A failed statement answers 1, so nothing is rebuilt or unlocked on a guess,
// and leaves error 90 with the driver's message in the thread's error status.
#pragma once

#include <string_view>

#include "runtime/types.h"

namespace suite {

rt::SHORT GETDETAILAPPROVED(std::string_view site, rt::LONG sys, std::string_view module);

}  // namespace suite
