// contra_lists.h: what the two AR contra-account pickers share: the window, and
// the entity term chosen by the setting "AR_FILTER_CONTRA_TO_HDR_ENTITY" (1:
// the given entity; otherwise the login's entity range). Used by
// Select_ContraAccList_AR and Select_ContraAccList_AR_Filter.
#pragma once

#include <string>
#include <string_view>

#include "suite/list_procedure.h"

namespace debko::lookup {

suite::ListWindow contra_window(std::string procedure);
std::string contra_entity_term(std::string_view entity);

}  // namespace debko::lookup
