// price_items.h: what the price-list item pickers share: the price rows of one
// price list, version and terms of payment, each with its item. The rows are
// read from INPRICELIST with the item joined, so that an item priced in two
// units or from two quantities lists as two rows. Used by SelectServiceItemPL,
// SelectServiceItemPL2 and SelectINItemPL2.
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"

namespace debko::lookup {

// The terms every price-list picker sets: price list, terms of payment and version.
std::string price_rows(std::string_view price_id, std::string_view top_id, rt::LONG version);

}  // namespace debko::lookup
