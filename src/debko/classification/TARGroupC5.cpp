// TARGroupC5.cpp: the list of the values of customer-group level C5, under the level's name.
// Opened from the host's menu; opens fTARGroupC5 with ART:C5CCNO and prints "Master AR Group C5".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupC5", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupC5",
                                      .rights = kRights,
                                      .table = ARGROUPC5,
                                      .level = &R::C5,
                                      .cc_name = &R::C5CCNO,
                                      .form = fTARGroupC5,
                                      .report_id = "1510055",
                                      .report_title = "Master AR Group C5",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupC5() {
    classification::run_level_list(kList);
}

}  // namespace debko
