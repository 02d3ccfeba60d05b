// SelectServiceItemPL2.cpp: picker of a price list's service items without the item user limit.
// Exported; no procedure of the module calls it.
// Writes nothing; a pick leaves the price row in INPRICELIST and its item in INITEM.
#include "debko/lookup/lookup.h"
#include "debko/lookup/price_items.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{
    .procedure = "SelectServiceItemPL2",
    .caption = "Select Service/Cost Item",
    .width = 333,
    .height = 210,
    .head = {rt::prompt("Price ID:"), rt::string("?Loc:PriceID", "@s10"), rt::prompt("TOP ID:"),
             rt::string("?Loc:TOP_ID", "@s10")},
    .sorts = {{"Item ID", "INI26:ItemID"},
              {"Description", "INI26:Description"},
              {"Qty", "INP2:Qty"},
              {"Unit ID", "INP2:UnitID"},
              {"Ccy", "INP2:CurrencyID"},
              {"Unit Price", "INP2:UnitPrice"}},
    .lists = {{.table = &INPRICELIST,
               .format = "80L(2)|M~Item ID~@s30@80L(2)|M~Description~@s250@40D(12)|M~Qty~R(4)@n10.2@"
                         "30L(2)|M~Unit ID~@s5@20L(2)|M~Ccy~@s3@40D(12)|M~Unit Price~R(4)@n21.2@",
               .columns = {"INI26:ItemID", "INI26:Description", "INP2:Qty", "INP2:UnitID", "INP2:CurrencyID",
                           "INP2:UnitPrice"},
               .carried = {"INP2:PriceID", "INP2:TOP_ID", "INP2:ItemID", "INP2:VersionNo"},
               .joins = {{&INITEM, {{"INI26:ItemID", "INP2:ItemID"}}, true}},
               .x = 7,
               .y = 53,
               .w = 319,
               .h = 134}},
    .select_hidden = true};
}  // namespace

void SelectServiceItemPL2(std::string_view price_id, std::string_view top_id, rt::LONG version) {
    rt::CSTRING<11> price(price_id), top(top_id);
    suite::ListProcedure p(kWindow);
    p.on_open([&](suite::ListProcedure& p) {
        p.window().bind("?Loc:PriceID", &price);
        p.window().bind("?Loc:TOP_ID", &top);
        p.add_filter("COALESCE(INI26.Blocked, 0) = 0 AND " +
                     lookup::price_rows(price.trimmed(), top.trimmed(), version) + " AND INI26.ItemType = 3");
    });
    p.run();
}

}  // namespace debko
