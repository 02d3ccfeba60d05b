// fTARGroupD1.cpp: the form of one value of customer-group level D1 and its GL cost centre.
// Opened by TARGroupD1 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPD1.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::LevelForm kForm{.procedure = "fTARGroupD1",
                                      .table = ARGROUPD1,
                                      .level = &R::D1,
                                      .shows_cost_centre = true,
                                      .description_only = true,
                                      .drop_format = "160L(2)|M~Cost Center Description~@s40@",
                                      .drop_text = "Cost Center:"};

}  // namespace

void fTARGroupD1(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
