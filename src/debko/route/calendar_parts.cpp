// calendar_parts.cpp: the shared parts of the calendar windows (see calendar_parts.h).
#include "debko/route/calendar_parts.h"

#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/rights.h"

namespace debko::route {

// Looks up the current login's entity and site rows by key, leaving them in shared records, and
// builds calendar ids from clipped parts.
bool login_has_entity(std::string_view entity) {
    LGE.LoginID = Glo::CurrentLogin().str();
    LGE.EntityID = std::string(entity);
    return LOGINENTITIES.fetch("ENTITYID_");
}

bool login_has_site(std::string_view site) {
    Log.LoginID = Glo::CurrentLogin().str();
    Log.SiteID = std::string(site);
    return LOGINSITES.fetch("LoginSites");
}

std::string calendar_id(std::string_view entity, std::string_view site, std::string_view year) {
    std::string e(rt::clip(entity)), s(rt::clip(site)), y(rt::clip(year));
    // Clipping comes first, so an all-blank part counts as empty. "AB ", "01" and "2024" give
    // "AB012024".
    if (e.empty() || s.empty() || y.empty()) return {};
    return e + s + y;
}

}  // namespace debko::route
