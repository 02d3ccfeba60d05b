// sheet_rights.cpp: the rights of the collection sheet (see sheet_rights.h).
#include "debko/collection/sheet_rights.h"

namespace debko {

const suite::RightsList kCollectionSheetRights{
    "Collection Sheet",
    "Access|Create Payment|||Type|SelectAll|UnselectAll|Collector||||||||||||||||||||||||"};

}  // namespace debko
