// fTARGroupB5.cpp: the form of one value of customer-group level B5.
// Opened by TARGroupB5 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPB5.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

// The ID is tested by the table's field rule, not as a required entry.
const classification::LevelForm kForm{.procedure = "fTARGroupB5",
                                      .table = ARGROUPB5,
                                      .level = &R::B5,
                                      .shows_cost_centre = false,
                                      .description_only = false,
                                      .drop_format = "40L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
                                      .drop_text = "Cost Center",
                                      .id_by_field_rule = true};

}  // namespace

void fTARGroupB5(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
