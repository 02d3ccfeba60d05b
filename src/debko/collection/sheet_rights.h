// sheet_rights.h: the rights of the collection sheet ("Collection Sheet"),
// which the sheet window registers and the sheet and line forms ask "Access" of.
#pragma once

#include "suite/rights_list.h"

namespace debko {

extern const suite::RightsList kCollectionSheetRights;

}  // namespace debko
