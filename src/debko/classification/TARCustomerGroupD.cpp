// TARCustomerGroupD.cpp: the list of the customer groups of dimension D, under its name.
// Opened from the host's menu; opens fTARCustomerGroupD and prints "Master AR Customer Group D".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARCustomerGroupD", classification::kGroupListItems,
                                classification::group_list_rules()};

const classification::GroupList kList{
    .procedure = "TARCustomerGroupD",
    .rights = kRights,
    .table = ARCUSTOMERGROUPD,
    .number_field = "GroupD_ID",
    .dimension = &R::GROUPD,
    .levels = {&R::D1, &R::D2, &R::D3, &R::D4, &R::D5},
    .level_tables = {&ARGROUPD1, &ARGROUPD2, &ARGROUPD3, &ARGROUPD4, &ARGROUPD5},
    .form = fTARCustomerGroupD,
    .report_id = "1510035",
    .report_title = "Master AR Customer Group D",
    .number_header = "Group D ID",
    .number_width = 53,
    .description_width = 159};

}  // namespace

void TARCustomerGroupD() {
    classification::run_group_list(kList);
}

}  // namespace debko
