// TARGroupA5.cpp: the list of the values of customer-group level A5, under the level's name.
// Opened from the host's menu; opens fTARGroupA5 with ART:A5CCNO and prints "Master AR Group A5".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupA5", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupA5",
                                      .rights = kRights,
                                      .table = ARGROUPA5,
                                      .level = &R::A5,
                                      .cc_name = &R::A5CCNO,
                                      .form = fTARGroupA5,
                                      .report_id = "1510045",
                                      .report_title = "Master AR Group A5",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupA5() {
    classification::run_level_list(kList);
}

}  // namespace debko
