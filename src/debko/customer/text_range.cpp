// text_range.cpp: the extra fields' picking ranges (see text_range.h).
#include "debko/customer/text_range.h"

#include "debko/customer/codes.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/text_order.h"

namespace debko::codes {

namespace {
// Being text, the bounds do not act as numbers: "10" lies inside the default range, while "A1"
// lies above it, because "A" sorts after "9".
constexpr const char* kLowest = "0";
constexpr const char* kHighest = "9999999";
}  // namespace

bool TextRange::holds(std::string_view id) const {
    return suite::text_in_range(id, low, high);
}

// The bounds are quoted but the column goes into the SQL as it stands, so pass a name fixed in
// code, never typed text.
std::string TextRange::condition(std::string_view column) const {
    return "DBA.QZ_TextInRange(" + std::string(column) + ", " + db::quote(low) + ", " + db::quote(high) +
           ") = 1";
}

// An unknown kind gets the default range instead of an error. Each bound falls back by itself:
// with only a low setting of "5", the range is "5" to "9999999".
TextRange extra_field_range(rt::SHORT kind) {
    const ExtraFieldList* list = extra_field_list(kind);
    if (!list) return {kLowest, kHighest};
    std::string entity = Glo::CurrentEntityID().get().str();
    return {suite::GETENTCONFIG(entity, list->low_key, kLowest),
            suite::GETENTCONFIG(entity, list->high_key, kHighest)};
}

}  // namespace debko::codes
