// INGETCONVUNIT2.cpp: a quantity of one unit of an item's unit set in another.
// Called by the line form (prices and stock quantities) and the change-quantity dialog.
// Reads INUNITSETDTL through the thread's buffer (the call replaces what it held); writes nothing.
#include <cmath>
#include <optional>

#include "debko/dict/procedures.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/GETCONVCURR.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// The factor of a unit of the set, or nullopt when the set has no such unit.
std::optional<rt::Decimal> factor_of(std::string_view unit_set, std::string_view unit) {
    INU3.UnitSetID = rt::clip(unit_set);
    INU3.UnitID = rt::clip(unit);
    if (!INUNITSETDTL.fetch("FK3")) return std::nullopt;
    return rt::Decimal(INU3.Factor);
}

}  // namespace

rt::REAL INGETCONVUNIT2(std::string_view unit_set, std::string_view from_unit, std::string_view to_unit,
                        rt::REAL quantity) {
    if (rt::clip(from_unit) == rt::clip(to_unit)) return suite::hold4(quantity);
    // Divided first, in floating point, and held to four places; then multiplied.
    rt::Decimal in_common;
    if (auto from = factor_of(unit_set, from_unit); from && !from->is_zero())
        in_common = rt::Decimal::from_double(suite::hold4(quantity / from->to_double()), 4);
    auto to = factor_of(unit_set, to_unit);
    if (!to) return 0;
    return (in_common * *to).rescale(4).to_double();
}

}  // namespace debko
