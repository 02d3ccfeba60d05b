// fTARGroupA2.cpp: the form of one value of customer-group level A2.
// Opened by TARgroupA2 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPA2.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::LevelForm kForm{.procedure = "fTARGroupA2",
                                      .table = ARGROUPA2,
                                      .level = &R::A2,
                                      .shows_cost_centre = false,
                                      .description_only = false,
                                      .drop_format = "52L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
                                      .drop_text = "Cost Center"};

}  // namespace

void fTARGroupA2(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
