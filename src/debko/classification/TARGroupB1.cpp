// TARGroupB1.cpp: the list of the values of customer-group level B1, under the level's name.
// Opened from the host's menu; opens fTARGroupB1 with ART:B1CCNO and prints "Master AR Group B1".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupB1", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupB1",
                                      .rights = kRights,
                                      .table = ARGROUPB1,
                                      .level = &R::B1,
                                      .cc_name = &R::B1CCNO,
                                      .form = fTARGroupB1,
                                      .report_id = "1510046",
                                      .report_title = "Master AR Group B1",
                                      .cost_centre_column = true,
                                      .save_layout = false};

}  // namespace

void TARGroupB1() {
    classification::run_level_list(kList);
}

}  // namespace debko
