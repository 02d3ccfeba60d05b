// fTARGroupC3.cpp: the form of one value of customer-group level C3.
// Opened by TARGroupC3 with the request in GLOBALREQUEST and the level's cost-centre name.
// Writes the value's row of ARGROUPC3.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

// A level-3 form whose hidden drop list shows the description only.
const classification::LevelForm kForm{.procedure = "fTARGroupC3",
                                      .table = ARGROUPC3,
                                      .level = &R::C3,
                                      .shows_cost_centre = false,
                                      .description_only = true,
                                      .drop_format = "160L(2)|M~Description~@s40@",
                                      .drop_text = "Cost Center:",
                                      .text_first = true};

}  // namespace

void fTARGroupC3(rt::LONG cc_name) {
    classification::run_level_form(kForm, cc_name);
}

}  // namespace debko
