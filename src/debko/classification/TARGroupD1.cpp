// TARGroupD1.cpp: the list of the values of customer-group level D1, under the level's name.
// Opened from the host's menu; opens fTARGroupD1 with ART:D1CCNO and prints "Master AR Group D1".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupD1", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupD1",
                                      .rights = kRights,
                                      .table = ARGROUPD1,
                                      .level = &R::D1,
                                      .cc_name = &R::D1CCNO,
                                      .form = fTARGroupD1,
                                      .report_id = "1510056",
                                      .report_title = "Master AR Group D1",
                                      .cost_centre_column = true,
                                      .save_layout = false};

}  // namespace

void TARGroupD1() {
    classification::run_level_list(kList);
}

}  // namespace debko
