// folded_keys.h: the keys declared with kNoCase, a list's case-blind order by
// their last column (a text) and nothing else: such a key has its folded index
// only, not its plain one (a plain index of a period, a kind and a site would
// draw the planner to the filter's site range and a sort).
#pragma once

#include "appframe/dict.h"

namespace af {

bool folded_only(const TableDef& def, const KeyDef& k);

}  // namespace af
