// TARGroupA3.cpp: the list of the values of customer-group level A3, under the level's name.
// Opened from the host's menu; opens fTARGroupA3 with ART:A3CCNO and prints "Master AR Group A3".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupA3", classification::kLevelListItems,
                                classification::level_list_rules()};

const classification::LevelList kList{.procedure = "TARGroupA3",
                                      .rights = kRights,
                                      .table = ARGROUPA3,
                                      .level = &R::A3,
                                      .cc_name = &R::A3CCNO,
                                      .form = fTARGroupA3,
                                      .report_id = "1510043",
                                      .report_title = "Master AR Group A3",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARGroupA3() {
    classification::run_level_list(kList);
}

}  // namespace debko
