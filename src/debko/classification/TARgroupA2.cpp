// TARgroupA2.cpp: the list of the values of customer-group level A2, under the level's name.
// Opened from the host's menu; opens fTARGroupA2 with ART:A2CCNO and prints "Master AR Group A2".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARGroupA2", classification::kLevelListItems,
                                classification::level_list_rules()};

// Spelled with a small "g" as the procedure, registered under "TARGroupA2".
const classification::LevelList kList{.procedure = "TARgroupA2",
                                      .rights = kRights,
                                      .table = ARGROUPA2,
                                      .level = &R::A2,
                                      .cc_name = &R::A2CCNO,
                                      .form = fTARGroupA2,
                                      .report_id = "1510042",
                                      .report_title = "Master AR Group A2",
                                      .cost_centre_column = false,
                                      .save_layout = true};

}  // namespace

void TARgroupA2() {
    classification::run_level_list(kList);
}

}  // namespace debko
