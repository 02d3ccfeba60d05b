// QZ_INTLOOKUP.h: evaluates one integer SQL expression on the database, its
// values bound, and answers it: SELECT <expression>. A NULL reply is 0. A
// failed statement answers 0 and leaves the file error set (ERRORCODE() 90,
// FILEERROR() the driver's message), so the caller can tell it from a real 0.
#pragma once

#include <initializer_list>
#include <string_view>

#include "runtime/types.h"
#include "runtime/value.h"

namespace suite {

rt::LONG QZ_INTLOOKUP(std::string_view expression, std::initializer_list<rt::Value> params = {});

}  // namespace suite
