// context.h: the choice of site, entity and period after login. A login may
// work in the sites and entities of its LOGINSITES / LOGINENTITIES rows that
// lie within its ranges, in any period of QZPERIOD; the last choice is
// remembered per login and offered first next time. Runs on the calling
// thread's database connection.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/accounts.h"
#include "host/login.h"

namespace host {

struct Choice {
    std::string id;
    std::string description;
};

struct ContextChoices {
    std::vector<Choice> sites, entities, periods;
    std::string site, entity, period;  // the remembered choice, or the first offered
};

ContextChoices context_choices(const UserInfo& user);

// The login context for a choice, or nullopt and why when the choice is not
// among those offered. Remembers it.
std::optional<LoginValues> choose_context(const UserInfo& user, const std::string& site,
                                          const std::string& entity, const std::string& period,
                                          std::string* error);

}  // namespace host
