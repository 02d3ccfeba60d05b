// call_days.h: what the route windows ask of call management before they
// delete a route or a calendar day or let its route and status change: whether
// a call day names the route, or the entity, site and date. A test that fails
// shows the driver's message ("File Error") and counts as in use, so nothing
// is deleted or unlocked on a guess. Used by the route form and the calendar forms.
#pragma once

#include <string_view>

#include "runtime/types.h"

namespace debko::route {

bool route_has_call_day(std::string_view entity, rt::SHORT route);
bool call_day_on(std::string_view entity, std::string_view site, rt::LONG date);
// Some day of the calendar is a call day of the calendar's entity and site.
bool calendar_has_call_day(std::string_view calendar, std::string_view entity, std::string_view site);

// The message of a day, or a calendar with such a day, that cannot go.
inline constexpr const char* kDateUsed = "It cannot be deleted.|Date was used in Call Management Records.";

}  // namespace debko::route
