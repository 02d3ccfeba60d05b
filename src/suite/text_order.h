// text_order.h: text compared byte by byte, the order the database's
// DBA.QZ_TextInRange compares in on both engines (whatever collation a
// PostgreSQL database was made with). Code ranges kept as text settings ("0"
// to "9999999") are tested with it, so a code typed into a form is judged as
// the picker's list judged it: "12345" lies between "0" and "9999999", "A1"
// does not. Trailing blanks are padding and do not count.
#pragma once

#include <string_view>

namespace suite {

// low <= text <= high, byte by byte.
bool text_in_range(std::string_view text, std::string_view low, std::string_view high);

}  // namespace suite
