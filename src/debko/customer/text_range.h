// text_range.h: the range of IDs an extra field's codes may be chosen from in
// the current entity, kept as two text settings per field and compared as
// text byte by byte. The extra-field pickers filter their rows with it; a form
// that takes a typed code tests the code with the same range, so it accepts
// exactly what the picker offers.
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"

namespace debko::codes {

struct TextRange {
    std::string low, high;

    // low <= id <= high, in the order the database's filter compares in.
    bool holds(std::string_view id) const;
    // The same test as a condition of a list filter on `column` ("ARCC1.ID"),
    // the bounds quoted.
    std::string condition(std::string_view column) const;
};

// The bounds of the extra field `kind` (1 .. 4) in Glo:CurrentEntityID,
// "0" and "9999999" where the entity has none; read at each call.
TextRange extra_field_range(rt::SHORT kind);

}  // namespace debko::codes
