// plan_lines.h: a new line of a mobile plan is born as a row holding only its
// numbers, DtlSys over all plans and LineNo within its plan, taken and
// written in one transaction (two users adding lines at once retry), so the
// numbers are seen taken at once. Used by the two plan line forms.
#pragma once

#include "runtime/types.h"

namespace debko::route {

// The new line's DtlSys; 0 (after the driver's message) when it could not be written.
rt::LONG add_plan_line(rt::LONG plan);

}  // namespace debko::route
