// SelectServiceItemPL.cpp: picker of a price list's service items for one version and terms of payment.
// Opened by CHOOSEITEMSERVICE for the item lookup of an invoice line.
// Writes nothing; a pick leaves the item in INITEM, its group in INGLGROUP, the price row in INPRICELIST.
#include <string>

#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/picker.h"
#include "debko/lookup/price_items.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const lookup::PickerWindow kWindow{
    .procedure = "SelectServiceItemPL",
    .caption = "Select Item from Price List",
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
               .format = "80L(2)|M~Item ID~@s30@80L(2)|M~Description~@s250@40D(20)|M~Qty~R(4)@n25.4@"
                         "30L(2)|M~Unit ID~@s5@20L(2)|M~Ccy~@s3@40D(12)|M~Unit Price~R(4)@n21.2@",
               .columns = {"INI26:ItemID", "INI26:Description", "INP2:Qty", "INP2:UnitID", "INP2:CurrencyID",
                           "INP2:UnitPrice"},
               .carried = {"INP2:PriceID", "INP2:TOP_ID", "INP2:ItemID", "INI26:ItemType", "INP2:VersionNo"},
               .selected = {"ING:ID"},
               .joins = {{&INITEM, {{"INI26:ItemID", "INP2:ItemID"}}, true},
                         {&INGLGROUP, {{"ING:ID", "INI26:GL_GroupID"}}}},
               .x = 7,
               .y = 53,
               .w = 319,
               .h = 134}},
    .select_hidden = true,
    .locator_focus = true};
}  // namespace

void SelectServiceItemPL(std::string_view price_id, std::string_view top_id, rt::LONG version) {
    rt::CSTRING<11> price(price_id), top(top_id);
    lookup::Picker p(kWindow);
    p.on_open([&](lookup::Picker& p) {
        p.window().bind("?Loc:PriceID", &price);
        p.window().bind("?Loc:TOP_ID", &top);
        p.add_filter(lookup::price_rows(price.trimmed(), top.trimmed(), version) +
                     " AND INI26.ItemType = 3 AND COALESCE(INI26.Blocked, 0) = 0 AND " +
                     lookup::item_user_limit("ING.ID"));
        if (!RPT4.ItemID.trimmed().empty()) p.start_at(std::string(RPT4.ItemID.trimmed()));
    });
    p.run();
}

}  // namespace debko
