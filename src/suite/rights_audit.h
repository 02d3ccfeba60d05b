// rights_audit.h: the suite procedures that windows call when they open and
// close, to let the suite know which windows a login has open. They record
// what they are told in the login context (suite/globals.h, Activity); the
// host and its administration page read it, the module never does.
#pragma once

#include <string_view>

#include "runtime/types.h"

namespace suite {

// 1 when a list or process window opens, 0 when it closes; the count of open
// windows never goes below 0. Returns the new count.
rt::LONG SETCOUNTWINDOW(rt::LONG opening);
rt::LONG SETCOUNTWINDOW3(rt::LONG opening);
// 1 when the pending-approval inbox opens, 0 when it closes.
rt::LONG SETCOUNTPENDAPPROVAL(rt::LONG opening);
// 1 with the procedure name when a document list opens, 2 when it closes.
// Returns the number of procedures recorded open.
rt::LONG MYACCESSECURITY(rt::LONG mode, std::string_view procedure);

}  // namespace suite
