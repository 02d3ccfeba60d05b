// protocol.h: the JSON of the browser protocol (docs/protocol.md): the state
// of a session's window stacks out, user actions in. Pure conversions, no
// session or HTTP in here, so the tests can check them on plain data.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "runtime/ui.h"

namespace host {

nlohmann::json state_json(const rt::UiState& state);

// A user action from its JSON ({"window": 3, "action": "type", "control":
// "?Loc:Name", "text": "abc"} ...). Nullopt and why for a malformed one;
// whether the window and control exist is the session's to say.
std::optional<rt::UiAction> parse_action(const nlohmann::json& j, std::string* error);

// The action names of the protocol, as parse_action reads them.
const char* action_name(rt::UiAct act);

}  // namespace host
