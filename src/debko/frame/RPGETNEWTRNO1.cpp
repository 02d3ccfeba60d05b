// RPGETNEWTRNO1.cpp: ARTRTYPEGETNEWTRNO's older sibling, which shows its counter picture on every call.
// Exported; no procedure of the module calls it.
// Writes the type's counter row in RPNUMBERING, in a transaction of its own.
#include "debko/frame/new_numbers.h"
#include "debko/frame/trtypes.h"

namespace debko {

std::string RPGETNEWTRNO1(std::string_view type, rt::LONG period) {
    return make_new_number(type, period,
                           {.picture = NumberScheme::Picture::CounterLengthCut5, .announce_picture = true});
}

}  // namespace debko
