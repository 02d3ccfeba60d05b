// TARGroupB5.cpp: the list of the values of customer-group level B5, under the level's name.
// Opened from the host's menu; opens fTARGroupB5 with ART:B5CCNO and prints "Master AR Group B5".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupB5", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupB5",
                                      .rights = kRights,
                                      .table = ARGROUPB5,
                                      .level = &R::B5,
                                      .cc_name = &R::B5CCNO,
                                      .form = fTARGroupB5,
                                      .report_id = "1510050",
                                      .report_title = "Master AR Group B5",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupB5() {
    classification::run_level_list(kList);
}

}  // namespace debko
