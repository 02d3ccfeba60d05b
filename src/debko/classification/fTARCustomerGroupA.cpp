// fTARCustomerGroupA.cpp: the form of one customer group of dimension A.
// Opened by TARCustomerGroupA with the request in GLOBALREQUEST.
// Writes the group's row of ARCUSTOMERGROUPA.
#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"

namespace debko {

namespace {

using R = ARTABLENAMES_Record;

const classification::GroupForm kForm{
    .procedure = "fTARCustomerGroupA",
    .table = ARCUSTOMERGROUPA,
    .number_field = "GroupA_ID",
    .number_prompt = "Group A ID:",
    .dimension = &R::GROUPA,
    .levels = {&R::A1, &R::A2, &R::A3, &R::A4, &R::A5},
    .level_tables = {&ARGROUPA1, &ARGROUPA2, &ARGROUPA3, &ARGROUPA4, &ARGROUPA5}};

}  // namespace

void fTARCustomerGroupA() {
    classification::run_group_form(kForm);
}

}  // namespace debko
