// fTARGroupB1.cpp: the form of one value of customer-group level B1 and its GL cost centre.
// Opened by TARGroupB1 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPB1.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::LevelForm kForm{.procedure = "fTARGroupB1",
                                      .table = ARGROUPB1,
                                      .level = &R::B1,
                                      .shows_cost_centre = true,
                                      .description_only = true,
                                      .drop_format = "160L(2)|M~Cost Center Description~@s40@",
                                      .drop_text = "Cost Center:"};

}  // namespace

void fTARGroupB1(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
