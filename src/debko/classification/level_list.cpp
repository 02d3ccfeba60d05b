// level_list.cpp: the shape of the twenty level lists TARGroupA1..TARGroupD5:
// a level's values under the level's name, the level-1 lists with the
// description of each value's GL cost centre, the level form opened with the
// level's cost-centre name, and the level's master report.
#include <string>

#include "debko/classification/shapes.h"
#include "suite/list_procedure.h"
#include "suite/tables/gl_ledger.h"

namespace debko::classification {

namespace {

suite::ListWindow level_window(const LevelList& m) {
    const std::string p = m.table.prefix() + ":";
    suite::ListWindow w;
    w.procedure = m.procedure;
    w.caption = "Browse Records...";
    w.first().table = &m.table;
    w.first().format = std::to_string(m.id_width) + "L(2)|M~ID~@s10@" + std::to_string(m.description_width) +
                       "L(2)|M~Description~@s25@";
    w.first().columns = {{p + "ID"}, {p + "Description"}};
    w.sorts = {{"ID", p + "ID"}, {"Description", p + "Description"}};
    if (m.cost_centre_column) {
        w.first().format += "120L(2)|M~Cost Center~@s40@";
        w.first().columns.push_back({"GLC8:Description"});
        w.sorts.push_back({"Cost Center", "GLC8:Description"});
    }
    w.first().carried = {"GLC8:CC_No", "GLC8:CC_ID"};
    w.first().joins = {{&GLCOSTCENTER, {{"GLC8:CC_No", p + "CCNo"}, {"GLC8:CC_ID", p + "CCID"}}}};
    w.first().save_format = m.save_layout;
    w.rights = &m.rights;
    return w;
}

}  // namespace

std::vector<suite::RightsRule> level_list_rules() {
    return {suite::without("Print").hide("?PRINT"), suite::without("Insert").disable("?INSERT"),
            suite::without("Change").disable("?CHANGE"), suite::without("Delete").disable("?DELETE")};
}

void run_level_list(const LevelList& m) {
    // The id goes as the group-structure buffer holds it at the call: a level form
    // that opened its window since has read the row again.
    run_list(level_window(m), m.level, m.report_id, m.report_title, [&m] { m.form(ART.*m.cc_name); });
}

}  // namespace debko::classification
