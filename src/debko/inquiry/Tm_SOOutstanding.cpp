// Tm_SOOutstanding.cpp: the outstanding sales-order lines sold to the customer
// in ARC7, newest order first. Opened by the customer lists and pickers.
// Writes nothing; the rights are read under "TOutstandingSO".
#include <string>

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/config.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Position of Net Amount in the list format, counted from 1, and the width it has there. Both must
// follow the format string: a column inserted before it would make the price right hide the wrong
// one.
constexpr int kNetAmountColumn = 8;
constexpr int kNetAmountWidth = 70;

// Without Price the sort controls disappear together with the amount. Net Amount is one of the
// sort choices, and sorting on it would still reveal the ranking of the hidden figures.
const suite::RightsList kRights{"TOutstandingSO", "Access|Price||||||||||||||||||||||||||||||",
                                {suite::without("Price")
                                     .hide("?VXMSORTPROMPT")
                                     .hide("?SORTLIST")
                                     .hide("?SORTBUTTON")}};

suite::ListWindow make_window() {
    const std::string qty = quantity_picture(suite::GETCONFIG("IN_QtyFormat", "G", "G", "4"));
    suite::ListWindow w;
    w.procedure = "Tm_SOOutstanding";
    w.caption = "Outstanding Order";
    w.locator_picture = "@s200";
    w.select_use.clear();
    w.update_buttons = false;
    suite::ListSpec& l = w.first();
    l.table = &VSO_OUTSTANDING;
    l.format = "45L(2)|M~Date~@d6-@70L(2)|M~No~@s15@70L(2)|M~Other Ref.~@s25@70L(2)|M~Item ID~@s30@"
               "100L(2)|M~Description~@s250@50R(2)|M~Inv. Qty~" + qty + "@20L(2)|M~Ccy~@s3@"
               "70D(12)|M~Net Amount~@n-21.2@50R(2)|M~Qty~" + qty + "@25L(2)|M~Unit~@s5@"
               "50R(2)|M~Shipped Qty~" + qty + "@60R(2)|M~Outstanding Qty~" + qty + "@";
    l.columns = {"vSO:TRDate", "vSO:TRNo",         "vSO:TRManualRef2", "PST:ItemID",
                 "INI26:Description", "PST:Qty",   "vSO:CurrencyID",   "vSO:NetAmtOS",
                 "vSO:QtyCalc",       "vSO:UnitCalc", "vSO:QtyShippedCalc", "vSO:QtyOutstandingCalc"};
    l.carried = {"vSO:LineNo", "vSO:TransCode", "PST:SiteID", "PST:Sys", "PST:LineNo"};
    // The order line is joined first because the item join takes its key, PST:ItemID, from it.
    l.joins = {{&PSTRANSDTL, {{"PST:SiteID", "vSO:SiteID"}, {"PST:Sys", "vSO:Sys"}, {"PST:LineNo", "vSO:LineNo"}}},
               {&INITEM, {{"INI26:ItemID", "PST:ItemID"}}}};
    l.filter = "vSO.TransCode=52";
    l.order = "vSO:TRDate";
    w.sorts = {{"Date", "vSO:TRDate"},
               {"No", "vSO:TRNo"},
               {"Item ID", "PST:ItemID"},
               {"Description", "INI26:Description"},
               {"Inventory Qty", "PST:Qty"},
               {"Qty", "vSO:QtyCalc"},
               {"Unit ID", "vSO:UnitCalc"},
               {"Shipped Qty", "vSO:QtyShippedCalc"},
               {"Outstanding Qty", "vSO:QtyOutstandingCalc"},
               {"Currency", "vSO:CurrencyID"},
               {"Net Amount", "vSO:NetAmtOS"}};
    w.lists_tab = "General";
    w.tables = {&ARCUSTOMER};
    w.rights = &kRights;
    return w;
}

}  // namespace

// Compares text, not a number: only exactly "4" gives four decimal places, and an empty setting or
// "04" gives two. Tm_SOHistory uses it too, so both windows show quantities alike.
std::string quantity_picture(std::string_view setting) {
    return setting == "4" ? "@n-25.4" : "@n-25.2";
}

// Builds the customer condition for whichever view the prefix names, "vSO" here and "vIN4" in the
// sales history. Only the customer is quoted; the prefix goes into the SQL as it is and must be a
// fixed name from the code.
std::string sold_to_condition(std::string_view prefix, std::string_view customer) {
    return std::string(prefix) + ".CustSellTo = " + db::quote(customer);
}

void Tm_SOOutstanding() {
    const suite::ListWindow window = make_window();
    suite::ListProcedure list(window);
    // The amount column is part of the list, so the rights list cannot hide it like a control. Its
    // width is set whenever rights are applied: 70 with Price, 0 without.
    if (auto* r = list.rights())
        r->on_apply([&list](const suite::WindowRights& rights) {
            if (auto* c = list.window().find(suite::ListProcedure::list_use(0)))
                c->set_column_width(kNetAmountColumn, rights.has("Price") ? kNetAmountWidth : 0);
        });
    list.on_open([](suite::ListProcedure& l) {
        auto& names = l.window().names();
        names.bind("vSO:TransCode", &vSO.TransCode);
        names.bind("PST:SiteID", &PST.SiteID);
        names.bind("PST:Sys", &PST.Sys);
        names.bind("PST:LineNo", &PST.LineNo);
        names.bind("PST:ItemID", &PST.ItemID);
        // The customer is read from ARC7 once, at opening, and is added to the fixed TransCode
        // condition of the list.
        l.add_filter(sold_to_condition("vSO", ARC7.CustID.trimmed()));
        // Newest first, as the date sort chosen a second time leaves it.
        l.list().SETSORTCOLUMN("vSO:TRDate", true);
    });
    list.run();
}

}  // namespace debko
