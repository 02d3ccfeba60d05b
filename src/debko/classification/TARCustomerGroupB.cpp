// TARCustomerGroupB.cpp: the list of the customer groups of dimension B, under its name.
// Opened from the host's menu; opens fTARCustomerGroupB and prints "Master AR Customer Group B".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARCustomerGroupB", classification::kGroupListItems,
                                classification::group_list_rules()};

// The one group list that never looks at its level tables.
const classification::GroupList kList{.procedure = "TARCustomerGroupB",
                                      .rights = kRights,
                                      .table = ARCUSTOMERGROUPB,
                                      .number_field = "GroupB_ID",
                                      .dimension = &R::GROUPB,
                                      .levels = {&R::B1, &R::B2, &R::B3, &R::B4, &R::B5},
                                      .level_tables = {},
                                      .form = fTARCustomerGroupB,
                                      .report_id = "1510033",
                                      .report_title = "Master AR Customer Group B",
                                      .number_header = "Group B ID",
                                      .number_width = 55,
                                      .description_width = 148};

}  // namespace

void TARCustomerGroupB() {
    classification::run_group_list(kList);
}

}  // namespace debko
