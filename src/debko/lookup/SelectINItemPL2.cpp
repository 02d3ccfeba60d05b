// SelectINItemPL2.cpp: picker of a price list's items in the setup currency within the item-group range.
// Opened by the mobile plan line form and the sales-call item form from their item field.
// Writes nothing; a pick leaves the item in INITEM, its group in INGLGROUP, the price row in INPRICELIST.
#include <string>

#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/price_items.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{
    .procedure = "SelectINItemPL2",
    .caption = "Select Item from Price List",
    .width = 333,
    .height = 210,
    .head = {rt::prompt("Price ID:"), rt::string("?Loc:PriceID", "@s10"), rt::prompt("Version No:"),
             rt::string("?Loc:VersionNo", "@n-14").at(213, 4), rt::prompt("TOP ID:"),
             rt::string("?Loc:TOP_ID", "@s10")},
    .sorts = {{"Item ID", "INI26:ItemID"},
              {"Description", "INI26:Description"},
              {"Qty", "INP2:Qty"},
              {"Unit ID", "INP2:UnitID"},
              {"Ccy", "INP2:CurrencyID"},
              {"Unit Price", "INP2:UnitPrice"}},
    .lists = {{.table = &INPRICELIST,
               .format = "80L(2)|M~Barcode~@s30@80L(2)|M~Item ID~@s30@80L(2)|M~Description~@s250@"
                         "40D(20)|M~Qty~R(4)@n25.4@30L(2)|M~Unit ID~@s5@20L(2)|M~Ccy~@s3@"
                         "40D(12)|M~Unit Price~R(4)@n21.2@",
               .columns = {"INI26:Barcode", "INI26:ItemID", "INI26:Description", "INP2:Qty", "INP2:UnitID",
                           "INP2:CurrencyID", "INP2:UnitPrice"},
               .carried = {"INP2:PriceID", "INP2:VersionNo", "INP2:TOP_ID", "INP2:ItemID", "INI26:ItemType",
                           "INI26:Blocked", "INI26:ItemGroupID"},
               .selected = {"ING:ID"},
               .joins = {{&INITEM, {{"INI26:ItemID", "INP2:ItemID"}}, true},
                         {&INGLGROUP, {{"ING:ID", "INI26:GL_GroupID"}}}}}},
    .select_hidden = true,
    .locator_focus = true};
}  // namespace

void SelectINItemPL2(std::string_view price_id, std::string_view top_id, std::string_view item_kind,
                     rt::SHORT column_mode, rt::LONG version) {
    rt::CSTRING<11> price(price_id), top(top_id);
    rt::CSTRING<2> kind(item_kind);
    rt::LONG version_no = version;
    suite::ListProcedure p(kWindow);
    p.on_open([&](suite::ListProcedure& p) {
        rt::Window& w = p.window();
        w.bind("?Loc:PriceID", &price);
        w.bind("?Loc:TOP_ID", &top);
        w.bind("?Loc:VersionNo", &version_no);
        // The price rows in the setup currency; blanks when there is no setup row.
        std::string currency = "   ";
        QZS.ID = 1;
        if (QZSETUP.fetch("KEY1")) currency = QZS.CurrencyID.str();
        // The barcode column shows in column mode 2 only.
        w.control(w.number_of("?LIST")).set_column_width(1, column_mode == 2 ? 80 : 0);
        std::string k = lookup::text(kind.trimmed());
        p.add_filter("INP2.CurrencyID = " + lookup::text(currency) + " AND " +
                     lookup::price_rows(price.trimmed(), top.trimmed(), version) + " AND (" + k +
                     " = 'N' OR (" + k +
                     " = 'T' AND INI26.ItemType = 3)) AND COALESCE(INI26.Blocked, 0) = 0" +
                     " AND INI26.ItemGroupID >= " + std::to_string(Glo::Range1().get()) +
                     " AND INI26.ItemGroupID <= " + std::to_string(Glo::Range2().get()) + " AND " +
                     lookup::item_user_limit("ING.ID"));
        // The order line's item, else the inventory line's, is where the list starts.
        std::string start(PST.ItemID.trimmed());
        if (!INT2.ItemID.trimmed().empty()) start = INT2.ItemID.trimmed();
        if (!start.empty()) p.start_at(start);
        p.sort_by("INI26:ItemID");
    });
    p.run();
}

}  // namespace debko
