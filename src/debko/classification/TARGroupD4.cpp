// TARGroupD4.cpp: the list of the values of customer-group level D4, under the level's name.
// Opened from the host's menu; opens fTARGroupD4 with ART:D4CCNO and prints "Master AR Group D4".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupD4", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupD4",
                                      .rights = kRights,
                                      .table = ARGROUPD4,
                                      .level = &R::D4,
                                      .cc_name = &R::D4CCNO,
                                      .form = fTARGroupD4,
                                      .report_id = "1510059",
                                      .report_title = "Master AR Group D4",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupD4() {
    classification::run_level_list(kList);
}

}  // namespace debko
