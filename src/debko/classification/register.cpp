// register.cpp: what the classification adds to the module: its menu entries
// as the members table gives them (the group structure, the four
// customer-group lists and the twenty level lists; each checks its own
// rights, the group and level forms open only from their lists), its demo
// rows, and the report rows its tests print with.
#include "debko/classification/classification.h"
#include "debko/classification/demo.h"
#include "suite/menu.h"
#include "suite/registry.h"
#include "suite/tables/report_tables.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    std::vector<suite::MenuEntry> out;
    int order = 0;
    for (const auto& row : classification::menu_rows())
        out.push_back({suite::kGroupClassification, row.caption, row.procedure, row.open, row.rights_name,
                       false, order += 10});
    return out;
});

const suite::DemoRows demo(30, demo_classification);

const suite::TestStartUp tests("classification", [](db::Connection& conn) { suite::fill_report_demo(conn); });

}  // namespace

}  // namespace debko
