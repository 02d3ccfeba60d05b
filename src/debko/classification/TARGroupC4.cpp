// TARGroupC4.cpp: the list of the values of customer-group level C4, under the level's name.
// Opened from the host's menu; opens fTARGroupC4 with ART:C4CCNO and prints "Master AR Group C4".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupC4", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupC4",
                                      .rights = kRights,
                                      .table = ARGROUPC4,
                                      .level = &R::C4,
                                      .cc_name = &R::C4CCNO,
                                      .form = fTARGroupC4,
                                      .report_id = "1510054",
                                      .report_title = "Master AR Group C4",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupC4() {
    classification::run_level_list(kList);
}

}  // namespace debko
