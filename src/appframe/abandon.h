// abandon.h: the rows an abandoned insert takes along. A form whose new record
// already has rows of its own beside the header written at the start names
// them here; the window manager removes them in the same transaction as that
// header when the insert is abandoned, so a failure leaves both.
#pragma once

#include <functional>

namespace af {

class WindowManager;

// For the window manager's current insert; replaces what was given before.
// `remove` raises db::DbError on failure. Forgotten with the window manager.
void remove_with_abandoned(const WindowManager& wm, std::function<void()> remove);

}  // namespace af
