// The runtime's text-to-number conversion: what a number field gets when a
// text is assigned to it. Used for configuration switches and settings
// read as text ("1" and " 1" are on), Value conversions and typed input
// that is not run through a picture.
//
// A number text is: blanks, an optional sign, digits with an optional "."
// and decimals (".5" and "5." too), blanks. Anything else ("abc", "12abc",
// "1,000", "") converts to 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/decimal.h"

namespace rt {

// Whether text is a number text as above.
bool is_numeric(std::string_view text);
// The number exactly, with the decimals given. Decimals beyond what 31
// digits (and 31 decimals) can hold are rounded off; a number whose integer
// part alone needs more than 31 digits gives 0.
Decimal text_to_decimal(std::string_view text);
// The nearest double.
double text_to_real(std::string_view text);
// Decimals are truncated toward zero; beyond the int64 range the low 64
// bits are kept, as an assignment would.
int64_t text_to_int(std::string_view text);

}  // namespace rt
