// TARGroupA1.cpp: the list of the values of customer-group level A1, under the level's name.
// Opened from the host's menu; opens fTARGroupA1 with ART:A1CCNO and prints "Master AR Group A1".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupA1", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupA1",
                                      .rights = kRights,
                                      .table = ARGROUPA1,
                                      .level = &R::A1,
                                      .cc_name = &R::A1CCNO,
                                      .form = fTARGroupA1,
                                      .report_id = "1510041",
                                      .report_title = "Master AR Group A1",
                                      .cost_centre_column = true,
                                      .save_layout = false};

}  // namespace

void TARGroupA1() {
    classification::run_level_list(kList);
}

}  // namespace debko
