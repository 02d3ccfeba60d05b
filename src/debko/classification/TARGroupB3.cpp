// TARGroupB3.cpp: the list of the values of customer-group level B3, under the level's name.
// Opened from the host's menu; opens fTARGroupB3 with ART:B3CCNO and prints "Master AR Group B3".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupB3", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupB3",
                                      .rights = kRights,
                                      .table = ARGROUPB3,
                                      .level = &R::B3,
                                      .cc_name = &R::B3CCNO,
                                      .form = fTARGroupB3,
                                      .report_id = "1510048",
                                      .report_title = "Master AR Group B3",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupB3() {
    classification::run_level_list(kList);
}

}  // namespace debko
