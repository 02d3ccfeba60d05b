// ARTRTYPEGETNEWTRNO.cpp: the number of the next AR document of a type in a period.
// Called by the document forms when they first save a document of an automatically numbered type.
// Writes the type's counter row in RPNUMBERING (created at 2 when missing), in a transaction of its own.
#include "debko/frame/new_numbers.h"
#include "debko/frame/trtypes.h"

namespace debko {

std::string ARTRTYPEGETNEWTRNO(std::string_view type, rt::LONG period) {
    return make_new_number(type, period, {});
}

std::string new_number_with_save(std::string_view type, rt::LONG period) {
    return make_new_number(type, period, {.in_callers_transaction = true});
}

}  // namespace debko
