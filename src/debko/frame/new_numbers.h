// new_numbers.h: the one scheme behind the four new-number functions
// (ARTRTYPEGETNEWTRNO, OLD_RPTRTYPEGETNEWTRNO, RPGETNEWTRNO1, ARGLGETNEWTRNO):
// the type read, the counter picture, the sequence set, the counter taken and
// the number composed. Each function is this scheme with its own choices.
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"

namespace debko {

struct NumberScheme {
    enum class Types { AR, GLJournals } types = Types::AR;
    enum class Picture {
        CounterLength,      // "@N0" and the counter length
        CounterLengthCut5,  // the same, kept in at most 5 characters
        Fixed,              // "@N010" for Continuous, "@N06" for the others
    } picture = Picture::CounterLength;
    bool keep_type_blanks = false;  // the type code enters the number as passed
    bool announce_picture = false;  // the picture in a message box on every call
    bool in_callers_transaction = false;  // the counter taken in the caller's transaction
};

std::string make_new_number(std::string_view type, rt::LONG period, const NumberScheme& scheme);

}  // namespace debko
