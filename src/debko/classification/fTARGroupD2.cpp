// fTARGroupD2.cpp: the form of one value of customer-group level D2.
// Opened by TARGroupD2 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPD2.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::LevelForm kForm{.procedure = "fTARGroupD2",
                                      .table = ARGROUPD2,
                                      .level = &R::D2,
                                      .shows_cost_centre = false,
                                      .description_only = false,
                                      .drop_format = "40L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
                                      .drop_text = "Cost Center"};

}  // namespace

void fTARGroupD2(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
