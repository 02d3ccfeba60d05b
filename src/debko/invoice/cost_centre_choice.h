// cost_centre_choice.h: the statements of the cost-centre choice window that
// its tests call too: the totals of the selected scratch rows of one number.
#pragma once

#include <optional>
#include <string>

#include "runtime/decimal.h"
#include "runtime/types.h"

namespace debko::cost_centres {

struct Totals {
    rt::DECIMAL<9, 3> pct;
    rt::DECIMAL<19, 4> amount;
};

// Sums of Pct and Amount of the selected rows; nullopt when a statement failed
// (the driver's message is in FILEERROR()).
std::optional<Totals> selected_totals(const std::string& site, rt::LONG sys, rt::LONG cc_no);

}  // namespace debko::cost_centres
