// calendar_parts.h: what the calendar form and the calendar copy dialog share:
// the login's rows of an entity and a site, and the calendar id made of
// entity, site and year.
#pragma once

#include <string>
#include <string_view>

namespace debko::route {

// The login has a LOGINENTITIES row for the entity (left in LGE).
bool login_has_entity(std::string_view entity);
// The login has a LOGINSITES row for the site (left in Log).
bool login_has_site(std::string_view site);
// Entity, site and year joined; empty when any of them is.
std::string calendar_id(std::string_view entity, std::string_view site, std::string_view year);

}  // namespace debko::route
