// fTARGroupD3.cpp: the form of one value of customer-group level D3.
// Opened by TARGroupD3 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPD3.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::LevelForm kForm{.procedure = "fTARGroupD3",
                                      .table = ARGROUPD3,
                                      .level = &R::D3,
                                      .shows_cost_centre = false,
                                      .description_only = false,
                                      .drop_format = "40L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
                                      .drop_text = "Cost Center"};

}  // namespace

void fTARGroupD3(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
