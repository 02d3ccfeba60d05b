// TARGroupD5.cpp: the list of the values of customer-group level D5, under the level's name.
// Opened from the host's menu; opens fTARGroupD5 with ART:D5CCNO and prints "Master AR Group D5".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupD5", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupD5",
                                      .rights = kRights,
                                      .table = ARGROUPD5,
                                      .level = &R::D5,
                                      .cc_name = &R::D5CCNO,
                                      .form = fTARGroupD5,
                                      .report_id = "1510060",
                                      .report_title = "Master AR Group D5",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupD5() {
    classification::run_level_list(kList);
}

}  // namespace debko
