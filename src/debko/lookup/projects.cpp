// projects.cpp: the project pickers' window.
#include "debko/lookup/projects.h"

#include "suite/tables/tables.h"

namespace debko::lookup {

// Returns one window declaration by value, in which only the procedure name varies by caller. The
// two joins depend on their order: a project's cost-centre number and ID find the GLC8 row, and
// that row's number then finds the GLC5 name.
suite::ListWindow project_window(std::string procedure) {
    // The five columns of the format pair by position with the five entries of the column list, so
    // adding, dropping or moving one needs the same change in the other.
    return suite::ListWindow{
        .procedure = std::move(procedure),
        .caption = "Select Project",
        .width = 419,
        .height = 192,
        .sorts = {{"ProjectID", "QZP2:ProjectID"},
                  {"Description", "QZP2:Description"},
                  {"GroupID", "QZP2:GroupID"},
                  {"CostCenterName", "GLC5:Description"},
                  {"CostCenterDescription", "GLC8:Description"}},
        .lists = {{.table = &QZPROJECTS,
                   .format = "40L(2)|M~Project ID~@s10@100L(2)|M~Description~@s50@40L(2)|M~Group ID~@s10@"
                             "100L(2)|M~Cost Center Names~@s25@160L(2)|M~Cost Center Description~@s40@",
                   .columns = {"QZP2:ProjectID", "QZP2:Description", "QZP2:GroupID", "GLC5:Description",
                               "GLC8:Description"},
                   .carried = {"QZP2:Closed"},
                   .selected = {"GLC8:CC_No", "GLC8:CC_ID", "GLC5:No_"},
                   .joins = {{&GLCOSTCENTER, {{"GLC8:CC_No", "QZP2:CC_No"}, {"GLC8:CC_ID", "QZP2:CC_ID"}}},
                             {&GLCOSTCENTERNAMES, {{"GLC5:No_", "GLC8:CC_No"}}}},
                   .filter = "QZP2.Closed = 0",
                   .x = 6,
                   .y = 26,
                   .w = 405,
                   .h = 142}},
        .update_buttons = false,
        .select_hidden = true};
}

}  // namespace debko::lookup
