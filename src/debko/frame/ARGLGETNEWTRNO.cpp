// ARGLGETNEWTRNO.cpp: the number of the next GL journal of a journal type in a period.
// Exported; no procedure of the module calls it.
// Writes the journal type's counter row in GLNUMBERING, in a transaction of its own.
#include "debko/frame/new_numbers.h"
#include "debko/frame/trtypes.h"

namespace debko {

std::string ARGLGETNEWTRNO(std::string_view journal_type, rt::LONG period) {
    return make_new_number(
        journal_type, period,
        {.types = NumberScheme::Types::GLJournals, .picture = NumberScheme::Picture::CounterLengthCut5});
}

}  // namespace debko
