// TARGroupB4.cpp: the list of the values of customer-group level B4, under the level's name.
// Opened from the host's menu; opens fTARGroupB4 with ART:B4CCNO and prints "Master AR Group B4".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupB4", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupB4",
                                      .rights = kRights,
                                      .table = ARGROUPB4,
                                      .level = &R::B4,
                                      .cc_name = &R::B4CCNO,
                                      .form = fTARGroupB4,
                                      .report_id = "1510049",
                                      .report_title = "Master AR Group B4",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupB4() {
    classification::run_level_list(kList);
}

}  // namespace debko
