// fTARGroupD5.cpp: the form of one value of customer-group level D5.
// Opened by TARGroupD5 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPD5.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::LevelForm kForm{.procedure = "fTARGroupD5",
                                      .table = ARGROUPD5,
                                      .level = &R::D5,
                                      .shows_cost_centre = false,
                                      .description_only = false,
                                      .drop_format = "40L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
                                      .drop_text = "Cost Center"};

}  // namespace

void fTARGroupD5(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
