// classification.h: the customer classification's procedures: the group
// structure form, the four customer-group lists and forms, and the twenty level
// lists and forms (members.cpp holds the family as one table). The host opens
// the structure form and the lists from the folder's menu rows; each list opens
// only its own form.
#pragma once

#include <vector>

#include "runtime/types.h"

namespace debko {

void fARTableNames();

void TARCustomerGroupA();
void TARCustomerGroupB();
void TARCustomerGroupC();
void TARCustomerGroupD();

void fTARCustomerGroupA();
void fTARCustomerGroupB();
void fTARCustomerGroupC();
void fTARCustomerGroupD();

void TARGroupA1();
void TARgroupA2();
void TARGroupA3();
void TARGroupA4();
void TARGroupA5();
void TARGroupB1();
void TARGroupB2();
void TARGroupB3();
void TARGroupB4();
void TARGroupB5();
void TARGroupC1();
void TARGroupC2();
void TARGroupC3();
void TARGroupC4();
void TARGroupC5();
void TARGroupD1();
void TARGroupD2();
void TARGroupD3();
void TARGroupD4();
void TARGroupD5();

// The argument is the level's cost-centre-name id (ART:A1CCNO for fTARGroupA1 ...),
// taken whole: a cost-centre name id is a LONG.
void fTARGroupA1(rt::LONG cc_name);
void fTARGroupA2(rt::LONG cc_name);
void fTARGroupA3(rt::LONG cc_name);
void fTARGroupA4(rt::LONG cc_name);
void fTARGroupA5(rt::LONG cc_name);
void fTARGroupB1(rt::LONG cc_name);
void fTARGroupB2(rt::LONG cc_name);
void fTARGroupB3(rt::LONG cc_name);
void fTARGroupB4(rt::LONG cc_name);
void fTARGroupB5(rt::LONG cc_name);
void fTARGroupC1(rt::LONG cc_name);
void fTARGroupC2(rt::LONG cc_name);
void fTARGroupC3(rt::LONG cc_name);
void fTARGroupC4(rt::LONG cc_name);
void fTARGroupC5(rt::LONG cc_name);
void fTARGroupD1(rt::LONG cc_name);
void fTARGroupD2(rt::LONG cc_name);
void fTARGroupD3(rt::LONG cc_name);
void fTARGroupD4(rt::LONG cc_name);
void fTARGroupD5(rt::LONG cc_name);

namespace classification {

// An entry of the folder's menu: the procedure it opens under its id and the
// rights name whose "Access" it needs (each checks its own rights).
struct MenuRow {
    const char* caption;
    const char* procedure;
    void (*open)();
    const char* rights_name;
};
// The structure form, the customer-group lists and the level lists, in menu order.
std::vector<MenuRow> menu_rows();

}  // namespace classification

}  // namespace debko
