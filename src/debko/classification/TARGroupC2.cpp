// TARGroupC2.cpp: the list of the values of customer-group level C2, under the level's name.
// Opened from the host's menu; opens fTARGroupC2 with ART:C2CCNO and prints "Master AR Group C2".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupC2", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupC2",
                                      .rights = kRights,
                                      .table = ARGROUPC2,
                                      .level = &R::C2,
                                      .cc_name = &R::C2CCNO,
                                      .form = fTARGroupC2,
                                      .report_id = "1510052",
                                      .report_title = "Master AR Group C2",
                                      .cost_centre_column = false,
                                      .save_layout = true,
                                      .id_width = 68,
                                      .description_width = 113};

}  // namespace

void TARGroupC2() {
    classification::run_level_list(kList);
}

}  // namespace debko
