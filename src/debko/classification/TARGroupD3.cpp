// TARGroupD3.cpp: the list of the values of customer-group level D3, under the level's name.
// Opened from the host's menu; opens fTARGroupD3 with ART:D3CCNO and prints "Master AR Group D3".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupD3", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupD3",
                                      .rights = kRights,
                                      .table = ARGROUPD3,
                                      .level = &R::D3,
                                      .cc_name = &R::D3CCNO,
                                      .form = fTARGroupD3,
                                      .report_id = "1510058",
                                      .report_title = "Master AR Group D3",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupD3() {
    classification::run_level_list(kList);
}

}  // namespace debko
