// OLD_RPTRTYPEGETNEWTRNO.cpp: the first numbering of AR documents: fixed counter widths, the code as passed.
// Exported; no procedure of the module calls it.
// Writes the type's counter row in RPNUMBERING, in a transaction of its own.
#include "debko/frame/new_numbers.h"
#include "debko/frame/trtypes.h"

namespace debko {

std::string OLD_RPTRTYPEGETNEWTRNO(std::string_view type, rt::LONG period) {
    return make_new_number(type, period, {.picture = NumberScheme::Picture::Fixed, .keep_type_blanks = true});
}

}  // namespace debko
