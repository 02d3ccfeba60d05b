// price_items.cpp: the shared condition of the price-list item pickers.
#include "debko/lookup/price_items.h"

#include "debko/lookup/conditions.h"

namespace debko::lookup {

std::string price_rows(std::string_view price_id, std::string_view top_id, rt::LONG version) {
    return "INP2.PriceID = " + text(price_id) + " AND INP2.TOP_ID = " + text(top_id) +
           " AND INP2.VersionNo = " + std::to_string(version);
}

}  // namespace debko::lookup
