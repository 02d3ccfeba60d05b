// TARGroupC3.cpp: the list of the values of customer-group level C3, under the level's name.
// Opened from the host's menu; opens fTARGroupC3 with ART:C3CCNO and prints "Master AR Group C3".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupC3", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupC3",
                                      .rights = kRights,
                                      .table = ARGROUPC3,
                                      .level = &R::C3,
                                      .cc_name = &R::C3CCNO,
                                      .form = fTARGroupC3,
                                      .report_id = "1510053",
                                      .report_title = "Master AR Group C3",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupC3() {
    classification::run_level_list(kList);
}

}  // namespace debko
