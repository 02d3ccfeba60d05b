// fTARCustomerGroupD.cpp: the form of one customer group of dimension D.
// Opened by TARCustomerGroupD with the request in GLOBALREQUEST.
// Writes the group's row of ARCUSTOMERGROUPD.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::GroupForm kForm{
    .procedure = "fTARCustomerGroupD",
    .table = ARCUSTOMERGROUPD,
    .number_field = "GroupD_ID",
    .number_prompt = "Group D ID:",
    .dimension = &R::GROUPD,
    .levels = {&R::D1, &R::D2, &R::D3, &R::D4, &R::D5},
    .level_tables = {&ARGROUPD1, &ARGROUPD2, &ARGROUPD3, &ARGROUPD4, &ARGROUPD5}};

}  // namespace

void fTARCustomerGroupD() {
    classification::run_group_form(kForm);
}

}  // namespace debko
