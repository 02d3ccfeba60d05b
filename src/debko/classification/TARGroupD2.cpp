// TARGroupD2.cpp: the list of the values of customer-group level D2, under the level's name.
// Opened from the host's menu; opens fTARGroupD2 with ART:D2CCNO and prints "Master AR Group D2".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupD2", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupD2",
                                      .rights = kRights,
                                      .table = ARGROUPD2,
                                      .level = &R::D2,
                                      .cc_name = &R::D2CCNO,
                                      .form = fTARGroupD2,
                                      .report_id = "1510057",
                                      .report_title = "Master AR Group D2",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupD2() {
    classification::run_level_list(kList);
}

}  // namespace debko
