// focus_entity.h: the entity rule of the focus-item windows: an entity of
// QZENTITY, within the login's entity range, granted to the login. Used by the
// version form and the item copy dialog.
#pragma once

#include <string_view>

namespace debko::route {

// The entity may be used (its row left in QZE). A failed grant query shows the
// driver's message ("File Error") and refuses.
bool focus_entity_usable(std::string_view entity);

}  // namespace debko::route
