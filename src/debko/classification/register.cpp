// register.cpp: what the classification adds to the module: its menu entries
// as the members table gives them (the group structure, the four
// customer-group lists and the twenty level lists; each checks its own
// rights, the group and level forms open only from their lists), all of
// them and the forms exported, its demo rows, and the report rows its tests
// print with.
#include <span>

#include "debko/classification/classification.h"
#include "debko/classification/demo.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"
#include "suite/tables/report_tables.h"

namespace debko {

namespace {

// The four objects of this file are not used by name in it; constructing them is the whole effect,
// so this object file must be linked in even where no other code refers to it.
const suite::MenuRegistration menu([] {
    std::vector<suite::MenuEntry> out;
    // Local to the lambda, so each run of it counts afresh. The increment comes before the value
    // is used: the first three rows get 10, 20 and 30, and a row put in the middle of menu_rows()
    // renumbers those after it.
    int order = 0;
    for (const auto& row : classification::menu_rows())
        out.push_back({suite::kGroupClassification, row.caption, row.procedure, row.open, row.rights_name,
                       false, order += 10});
    return out;
});

// A level form: the exported SHORT is the level's cost-centre-name id.
template <void (*Fn)(rt::LONG)>
rt::Value level_form(std::span<const rt::Value> a) {
    // Fn is a template argument, so each form gets its own plain function with nothing captured
    // and one common signature, which the .invoke entries below rely on. Position 0 is the form's
    // single argument.
    Fn(suite::export_long(a, 0));
    // The forms return void, so the caller is handed a default rt::Value.
    return rt::Value();
}

// The names are text, separate from the functions: renaming a function alone leaves its exported
// name as it was, and the spelling is kept exactly, as in TARgroupA2 with its small g. Procedures
// without an argument are wrapped in a lambda; the twenty level forms declare theirs with codes
// "s" and go through level_form, so a further level form needs both.
const suite::ExportRegistration exports({
    {"fARTableNames", [] { fARTableNames(); }},
    {"TARCustomerGroupA", [] { TARCustomerGroupA(); }},
    {"TARCustomerGroupB", [] { TARCustomerGroupB(); }},
    {"TARCustomerGroupC", [] { TARCustomerGroupC(); }},
    {"TARCustomerGroupD", [] { TARCustomerGroupD(); }},
    {"fTARCustomerGroupA", [] { fTARCustomerGroupA(); }},
    {"fTARCustomerGroupB", [] { fTARCustomerGroupB(); }},
    {"fTARCustomerGroupC", [] { fTARCustomerGroupC(); }},
    {"fTARCustomerGroupD", [] { fTARCustomerGroupD(); }},
    {"TARGroupA1", [] { TARGroupA1(); }},
    {"TARgroupA2", [] { TARgroupA2(); }},
    {"TARGroupA3", [] { TARGroupA3(); }},
    {"TARGroupA4", [] { TARGroupA4(); }},
    {"TARGroupA5", [] { TARGroupA5(); }},
    {"TARGroupB1", [] { TARGroupB1(); }},
    {"TARGroupB2", [] { TARGroupB2(); }},
    {"TARGroupB3", [] { TARGroupB3(); }},
    {"TARGroupB4", [] { TARGroupB4(); }},
    {"TARGroupB5", [] { TARGroupB5(); }},
    {"TARGroupC1", [] { TARGroupC1(); }},
    {"TARGroupC2", [] { TARGroupC2(); }},
    {"TARGroupC3", [] { TARGroupC3(); }},
    {"TARGroupC4", [] { TARGroupC4(); }},
    {"TARGroupC5", [] { TARGroupC5(); }},
    {"TARGroupD1", [] { TARGroupD1(); }},
    {"TARGroupD2", [] { TARGroupD2(); }},
    {"TARGroupD3", [] { TARGroupD3(); }},
    {"TARGroupD4", [] { TARGroupD4(); }},
    {"TARGroupD5", [] { TARGroupD5(); }},
    {.name = "fTARGroupA1", .codes = "s", .invoke = level_form<fTARGroupA1>},
    {.name = "fTARGroupA2", .codes = "s", .invoke = level_form<fTARGroupA2>},
    {.name = "fTARGroupA3", .codes = "s", .invoke = level_form<fTARGroupA3>},
    {.name = "fTARGroupA4", .codes = "s", .invoke = level_form<fTARGroupA4>},
    {.name = "fTARGroupA5", .codes = "s", .invoke = level_form<fTARGroupA5>},
    {.name = "fTARGroupB1", .codes = "s", .invoke = level_form<fTARGroupB1>},
    {.name = "fTARGroupB2", .codes = "s", .invoke = level_form<fTARGroupB2>},
    {.name = "fTARGroupB3", .codes = "s", .invoke = level_form<fTARGroupB3>},
    {.name = "fTARGroupB4", .codes = "s", .invoke = level_form<fTARGroupB4>},
    {.name = "fTARGroupB5", .codes = "s", .invoke = level_form<fTARGroupB5>},
    {.name = "fTARGroupC1", .codes = "s", .invoke = level_form<fTARGroupC1>},
    {.name = "fTARGroupC2", .codes = "s", .invoke = level_form<fTARGroupC2>},
    {.name = "fTARGroupC3", .codes = "s", .invoke = level_form<fTARGroupC3>},
    {.name = "fTARGroupC4", .codes = "s", .invoke = level_form<fTARGroupC4>},
    {.name = "fTARGroupC5", .codes = "s", .invoke = level_form<fTARGroupC5>},
    {.name = "fTARGroupD1", .codes = "s", .invoke = level_form<fTARGroupD1>},
    {.name = "fTARGroupD2", .codes = "s", .invoke = level_form<fTARGroupD2>},
    {.name = "fTARGroupD3", .codes = "s", .invoke = level_form<fTARGroupD3>},
    {.name = "fTARGroupD4", .codes = "s", .invoke = level_form<fTARGroupD4>},
    {.name = "fTARGroupD5", .codes = "s", .invoke = level_form<fTARGroupD5>},
});

const suite::DemoRows demo(30, demo_classification);

// Fills whichever connection it is handed and opens none of its own.
const suite::TestStartUp tests("classification", [](db::Connection& conn) { suite::fill_report_demo(conn); });

}  // namespace

}  // namespace debko
