// ds_standin.h: a recording stand-in for the start-up and shut-down calls of the
// access-rights library (ds_SetPath, ds_SetDefaultFont, ds_CloseTables) and the
// suite global AppNameDesc, used by the library's load steps until the rights
// store provides them. Same signatures; each call is kept in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/strings.h"
#include "runtime/types.h"

namespace suite::standin {

void ds_SetPath(std::string_view path, std::string_view second, std::string_view third);
void ds_SetDefaultFont(std::string_view typeface, rt::LONG size, rt::LONG weight, rt::LONG colour = 0,
                       rt::LONG style = 0, rt::LONG charset = 0);
void ds_CloseTables();

// The application's description as the suite shows it (STRING(20)); process-wide.
rt::STRING<20>& AppNameDesc();

// Calls as text, oldest first: "ds_SetPath(SEC,,)", "ds_SetDefaultFont(Ms Sans Serif,8,400,0,0,0)".
std::vector<std::string> ds_calls();
void clear_ds_calls();

}  // namespace suite::standin
