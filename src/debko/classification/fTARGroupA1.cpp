// fTARGroupA1.cpp: the form of one value of customer-group level A1 and its GL cost centre.
// Opened by TARGroupA1 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPA1.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::LevelForm kForm{.procedure = "fTARGroupA1",
                                      .table = ARGROUPA1,
                                      .level = &R::A1,
                                      .shows_cost_centre = true,
                                      .description_only = true,
                                      .drop_format = "160L(2)|M~Description~@s40@",
                                      .drop_text = "Cost Center:"};

}  // namespace

void fTARGroupA1(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
