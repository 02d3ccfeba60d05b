// TARGroupC1.cpp: the list of the values of customer-group level C1, under the level's name.
// Opened from the host's menu; opens fTARGroupC1 with ART:C1CCNO and prints "Master AR Group C1".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupC1", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupC1",
                                      .rights = kRights,
                                      .table = ARGROUPC1,
                                      .level = &R::C1,
                                      .cc_name = &R::C1CCNO,
                                      .form = fTARGroupC1,
                                      .report_id = "1510051",
                                      .report_title = "Master AR Group C1",
                                      .cost_centre_column = true,
                                      .save_layout = false};

}  // namespace

void TARGroupC1() {
    classification::run_level_list(kList);
}

}  // namespace debko
