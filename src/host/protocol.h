// protocol.h: the JSON of the browser protocol (docs/protocol.md): the state
// of a session's window stacks out, user actions in. Pure conversions, no
// session or HTTP in here, so the tests can check them on plain data.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ui.h"

namespace host {

// Which windows of one session changed between its answers: a digest of each
// window's JSON and the stamp of the answer that first showed it as it is.
class WindowChanges {
  public:
    // Stamps an answer that shows these windows (id, digest); `changed_at`
    // gets, per window, the stamp since which it is as it is.
    uint64_t stamp(const std::vector<std::pair<int, size_t>>& digests, std::vector<uint64_t>* changed_at);

  private:
    std::mutex mutex_;
    uint64_t last_ = 0;
    std::map<int, std::pair<size_t, uint64_t>> windows_;  // id: digest, stamp
};

struct StateRequest {
    WindowChanges* changes = nullptr;  // the session's; without it no stamp is given
    // The stamp of the client's last answer: a window unchanged since then
    // goes out as {"id", "thread", "unchanged": true}.
    std::optional<uint64_t> since;
    // Windows that could not be shown, and why (they go out with "error").
    std::vector<std::string>* problems = nullptr;
    // Per thread, the menu entry that started it: the title of a window
    // whose caption is blank.
    const std::map<int, std::string>* titles = nullptr;
};

nlohmann::json state_json(const rt::UiState& state, const StateRequest& request = {});

// Text the host takes in must be valid UTF-8.
bool valid_utf8(std::string_view text);

// A user action from its JSON ({"window": 3, "action": "type", "control":
// "?Loc:Name", "text": "abc"} ...). Nullopt and why for a malformed one;
// whether the window and control exist is the session's to say.
std::optional<rt::UiAction> parse_action(const nlohmann::json& j, std::string* error);

// The action names of the protocol, as parse_action reads them.
const char* action_name(rt::UiAct act);

}  // namespace host
