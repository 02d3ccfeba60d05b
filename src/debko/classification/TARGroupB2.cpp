// TARGroupB2.cpp: the list of the values of customer-group level B2, under the level's name.
// Opened from the host's menu; opens fTARGroupB2 with ART:B2CCNO and prints "Master AR Group B2".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupB2", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupB2",
                                      .rights = kRights,
                                      .table = ARGROUPB2,
                                      .level = &R::B2,
                                      .cc_name = &R::B2CCNO,
                                      .form = fTARGroupB2,
                                      .report_id = "1510047",
                                      .report_title = "Master AR Group B2",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupB2() {
    classification::run_level_list(kList);
}

}  // namespace debko
