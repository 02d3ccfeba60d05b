// SelectINWarehouse.cpp: picker of the warehouses of an entity and site ("Warehouse"), with rights.
// Opened by the sales-route form from its warehouse lookup.
// Writes nothing; a pick leaves the warehouse in the INWAREHOUSE buffer.
#include <string>

#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
// The update buttons lie hidden and wired to nothing; the rights only disable them.
const suite::RightsList kRights{
    "TINWarehouse",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

const suite::ListWindow kWindow{
    .procedure = "SelectINWarehouse",
    .caption = "Warehouse",
    .width = 391,
    .height = 188,
    .sorts = {{"ID", "INW:ID"},
              {"Description", "INW:Description"},
              {"Site ID", "INW:SiteID"},
              {"Entity ID", "INW:EntityID"},
              {"Address", "INW:Address"},
              {"City", "INW:City"},
              {"Country ID", "INW:CountryID"}},
    .lists = {{.table = &INWAREHOUSE,
               .format = "40L(2)|M~ID~@s10@100L(2)|M~Description~@s25@40L(2)|M~Site ID~@s10@"
                         "40L(2)|M~Entity ID~@s10@100L(2)|M~Address~@s100@100L(2)|M~City~@s25@"
                         "8L(2)|M~Country ID~@s2@",
               .columns = {"INW:ID", "INW:Description", "INW:SiteID", "INW:EntityID", "INW:Address",
                           "INW:City", "INW:CountryID"},
               .selected = {"QZC2:CountryID", "INW2:WhsGroupID"},
               .joins = {{&QZCOUNTRY, {{"QZC2:CountryID", "INW:CountryID"}}},
                         {&INWAREHOUSEGROUP, {{"INW2:WhsGroupID", "INW:WhsGroupID"}}}},
               .save_format = true,
               .x = 3,
               .y = 23,
               .w = 384,
               .h = 142}},
    .select_hidden = true,
    .rights = &kRights};
}  // namespace

void SelectINWarehouse(std::string_view entity, std::string_view site) {
    std::string e(entity), s(site);
    suite::ListProcedure p(kWindow);
    p.on_open([&](suite::ListProcedure& p) {
        p.add_filter("INW.SiteID = " + lookup::text(s) + " AND INW.EntityID = " + lookup::text(e));
    });
    p.run();
}

}  // namespace debko
