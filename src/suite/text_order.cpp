// text_order.cpp: the byte order of code ranges (see text_order.h).
#include "suite/text_order.h"

#include "runtime/strings.h"

namespace suite {

bool text_in_range(std::string_view text, std::string_view low, std::string_view high) {
    // string_view compares as unsigned bytes (char_traits<char>), as "C" does.
    text = rt::clip(text);
    return rt::clip(low) <= text && text <= rt::clip(high);
}

}  // namespace suite
