// stand_in.h: the window of a procedure whose own work is not built yet: a
// read-only list with the procedure's caption, the values of `head` (the
// record it would show), no rows, and "E&xit"; it answers RequestCancelled.
// The procedure keeps its real name, rights name and caller, so that callers
// and rights work as they will.
#pragma once

#include <string>
#include <vector>

#include "suite/list_procedure.h"

namespace suite {

ListWindow stand_in_window(std::string procedure, std::string caption, const af::TableBase& table,
                           std::vector<rt::ControlDef> head, const RightsList& rights);

}  // namespace suite
