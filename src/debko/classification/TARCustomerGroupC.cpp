// TARCustomerGroupC.cpp: the list of the customer groups of dimension C, under its name.
// Opened from the host's menu; opens fTARCustomerGroupC and prints "Master AR Customer Group C".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARCustomerGroupC", classification::kGroupListItems,
                                classification::group_list_rules()};

const classification::GroupList kList{
    .procedure = "TARCustomerGroupC",
    .rights = kRights,
    .table = ARCUSTOMERGROUPC,
    .number_field = "GroupC_ID",
    .dimension = &R::GROUPC,
    .levels = {&R::C1, &R::C2, &R::C3, &R::C4, &R::C5},
    .level_tables = {&ARGROUPC1, &ARGROUPC2, &ARGROUPC3, &ARGROUPC4, &ARGROUPC5},
    .form = fTARCustomerGroupC,
    .report_id = "1510034",
    .report_title = "Master AR Customer Group C",
    .number_header = "Group C ID",
    .number_width = 68,
    .description_width = 174};

}  // namespace

void TARCustomerGroupC() {
    classification::run_group_list(kList);
}

}  // namespace debko
