// exception_log.h: one line of the suite's exception log, as both log
// procedures write it (status, text, module, menu, submenu), stamped with `login`.
#pragma once

#include <span>
#include <string>

#include "suite/dbproc/registry.h"

namespace suite::dbproc {

Reply append_exception_line(db::Connection& conn, std::span<const rt::Value> args, std::string login);

}  // namespace suite::dbproc
