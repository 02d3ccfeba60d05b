// TARGroupA4.cpp: the list of the values of customer-group level A4, under the level's name.
// Opened from the host's menu; opens fTARGroupA4 with ART:A4CCNO and prints "Master AR Group A4".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupA4", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupA4",
                                      .rights = kRights,
                                      .table = ARGROUPA4,
                                      .level = &R::A4,
                                      .cc_name = &R::A4CCNO,
                                      .form = fTARGroupA4,
                                      .report_id = "1510044",
                                      .report_title = "Master AR Group A4",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupA4() {
    classification::run_level_list(kList);
}

}  // namespace debko
