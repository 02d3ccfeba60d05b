// group_list.cpp: the shape of the customer-group lists TARCustomerGroupA..D:
// the groups of a dimension under the dimension's name, a column per level headed
// by the level's name (hidden when the level has none), the group form through
// Insert, Change and Delete, and the dimension's master report.
#include <string>

#include "debko/classification/shapes.h"
#include "suite/list_procedure.h"

namespace debko::classification {

namespace {

constexpr int kSegmentWidth = 70;
constexpr const char* kSortTexts[] = {"Segmen 1", "Segmen 2", "Segmen 3", "Segmen 4", "Segmen 5"};

std::string segment_field(int level) {
    return "Segment0" + std::to_string(level);
}

suite::ListWindow group_window(const GroupList& m) {
    const std::string p = m.table.prefix() + ":";
    suite::ListWindow w;
    w.procedure = m.procedure;
    w.caption = "Browse Records...";
    w.first().table = &m.table;
    w.first().format = std::to_string(m.number_width) + "L(2)|M~" + m.number_header + "~@n-14@" +
                       std::to_string(m.description_width) + "L(2)|M~Description~@s40@";
    w.first().columns = {{p + m.number_field}, {p + "Description"}};
    w.sorts = {{"ID", p + m.number_field}, {"Description", p + "Description"}};
    for (int n = 1; n <= 5; ++n) {
        w.first().format += std::to_string(kSegmentWidth) + "L(2)|M~Segment " + std::to_string(n) + "~@s10@";
        w.first().columns.push_back({p + segment_field(n)});
        w.sorts.push_back({kSortTexts[n - 1], p + segment_field(n)});
    }
    // The level rows are joined, last level first, and their IDs carried unseen.
    for (int n = 5; n >= 1; --n) {
        const LevelTable* level = m.level_tables[n - 1];
        if (!level) continue;
        w.first().joins.push_back({level, {{level->prefix() + ":ID", p + segment_field(n)}}});
        w.first().carried.push_back(level->prefix() + ":ID");
    }
    w.first().save_format = true;
    w.rights = &m.rights;
    return w;
}

}  // namespace

std::vector<suite::RightsRule> group_list_rules() {
    return {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
            suite::without("Delete").disable("?DELETE"), suite::without("Print").hide("?PRINT")};
}

void run_group_list(const GroupList& m) {
    run_list(group_window(m), m.dimension, m.report_id, m.report_title, m.form,
             [&m](suite::ListProcedure& l) {
                 // A level without a name has no column to see; a named one is 70 wide.
                 rt::Control& grid = l.window()["?LIST"];
                 for (int n = 1; n <= 5; ++n) {
                     const auto& name = ART.*m.levels[n - 1];
                     if (is_blank(name.view())) {
                         grid.set_column_width(n + 2, 0);
                     } else {
                         grid.set_column_header(n + 2, std::string(name.view()));
                         grid.set_column_width(n + 2, kSegmentWidth);
                     }
                 }
                 l.list().UPDATEHEADERS();
             });
}

}  // namespace debko::classification
