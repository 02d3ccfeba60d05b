// TARCustomerGroupA.cpp: the list of the customer groups of dimension A, under its name.
// Opened from the host's menu; opens fTARCustomerGroupA and prints "Master AR Customer Group A".
// Writes nothing itself.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const suite::RightsList kRights{"TARCustomerGroupA", classification::kGroupListItems,
                                classification::group_list_rules()};

const classification::GroupList kList{
    .procedure = "TARCustomerGroupA",
    .rights = kRights,
    .table = ARCUSTOMERGROUPA,
    .number_field = "GroupA_ID",
    .dimension = &R::GROUPA,
    .levels = {&R::A1, &R::A2, &R::A3, &R::A4, &R::A5},
    .level_tables = {&ARGROUPA1, &ARGROUPA2, &ARGROUPA3, &ARGROUPA4, &ARGROUPA5},
    .form = fTARCustomerGroupA,
    .report_id = "1510032",
    .report_title = "Master AR Customer Group A",
    .number_header = "Group A ID",
    .number_width = 67,
    .description_width = 173};

}  // namespace

void TARCustomerGroupA() {
    classification::run_group_list(kList);
}

}  // namespace debko
