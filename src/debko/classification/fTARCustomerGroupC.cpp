// fTARCustomerGroupC.cpp: the form of one customer group of dimension C.
// Opened by TARCustomerGroupC with the request in GLOBALREQUEST.
// Writes the group's row of ARCUSTOMERGROUPC.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::GroupForm kForm{
    .procedure = "fTARCustomerGroupC",
    .table = ARCUSTOMERGROUPC,
    .number_field = "GroupC_ID",
    .number_prompt = "Group C ID:",
    .dimension = &R::GROUPC,
    .levels = {&R::C1, &R::C2, &R::C3, &R::C4, &R::C5},
    .level_tables = {&ARGROUPC1, &ARGROUPC2, &ARGROUPC3, &ARGROUPC4, &ARGROUPC5}};

}  // namespace

void fTARCustomerGroupC() {
    classification::run_group_form(kForm);
}

}  // namespace debko
