// fTARCustomerGroupB.cpp: the form of one customer group of dimension B.
// Opened by TARCustomerGroupB with the request in GLOBALREQUEST.
// Writes the group's row of ARCUSTOMERGROUPB.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::GroupForm kForm{
    .procedure = "fTARCustomerGroupB",
    .table = ARCUSTOMERGROUPB,
    .number_field = "GroupB_ID",
    .number_prompt = "Group B ID:",
    .dimension = &R::GROUPB,
    .levels = {&R::B1, &R::B2, &R::B3, &R::B4, &R::B5},
    .level_tables = {&ARGROUPB1, &ARGROUPB2, &ARGROUPB3, &ARGROUPB4, &ARGROUPB5}};

}  // namespace

void fTARCustomerGroupB() {
    classification::run_group_form(kForm);
}

}  // namespace debko
