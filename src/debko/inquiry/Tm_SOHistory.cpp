// Tm_SOHistory.cpp: the approved sales invoices and returns sold to the
// customer in ARC7, newest first, with the lines of the highlighted one.
// Opened by the customer lists and pickers. Writes nothing but the shared
// price picture GLO:PICTUREPRICE, which stays set after the window closes.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::RightsList kRights{"Tm_SOHistory", "Access|Print||||||||||||||||||||||||||||||",
                                {suite::without("Print").hide("?Print")}};

suite::ListWindow make_window() {
    // Read as a number: anything but 4 shows prices at 2 places.
    const std::string setting = suite::GETCONFIG("Glo:PicturePrice", "G", "G", "2");
    rt::SHORT price_places = 0;
    try {
        price_places = static_cast<rt::SHORT>(std::stoi(setting));
    } catch (const std::exception&) {
        price_places = 0;
    }
    Glo::PICTUREPRICE() = price_places;
    const std::string price = price_places == 4 ? "@n-25.4" : "@n-25.2";
    const std::string qty = quantity_picture(suite::GETCONFIG("IN_QtyFormat", "G", "G", "4"));

    suite::ListWindow w;
    w.procedure = "Tm_SOHistory";
    w.caption = "Sales History";
    w.locator_picture = "@s200";
    w.locator_every_list = true;
    w.sort = false;
    w.select_use.clear();
    w.update_buttons = false;
    suite::ListSpec docs;
    docs.table = &VINTRANSHDRHISTORY;
    docs.format = "53L(2)|M~Date~@d6-@60L(2)|M~No~@s15@24L(2)|M~Ccy~@s3@40L(2)|M~TOP ID~@s10@"
                  "100L(2)|M~Manual Ref~@s25@100R(2)|M~Net Amount~@n-25.4@60L(2)|M~Order No~@s15@"
                  "60L(2)|M~Invoice No~@s15@";
    docs.columns = {"vIN4:TrDate",      "vIN4:TrNo",   "vIN4:CurrencyID", "vIN4:TOP_ID",
                    "vIN4:TrManualRef", "vIN4:NetAmt", "vIN4:OrderNo",    "vIN4:InvoiceNo"};
    docs.carried = {"vIN4:SiteID", "vIN4:Sys", "vIN4:TransCode", "vIN4:CustSellTo", "ARC7:CustID"};
    docs.joins = {{&ARCUSTOMER, {{"ARC7:CustID", "vIN4:CustSellTo"}}}};
    docs.filter = "( vIN4.TransCode=3 OR vIN4.TransCode=4 ) AND ARC7.BlockSale_=0";
    docs.order = "vIN4:TrDate";
    suite::ListSpec lines;
    lines.id = "SQL5";
    lines.table = &VINTRANSDTLHISTORY;
    lines.format = "33R(2)|M~No~@n-14@60L(2)|M~Item ID~@s30@100L(2)|M~Description~@s250@40R(2)|M~QT~" + qty +
                   "@30L(2)|M~Unit ID~@s5@60R(2)|M~Unit Price~" + price +
                   "@100R(2)|M~Net Amount~@n-25.4@100R(2)|M~Gross Amount~@n-25.4@100R(2)|M~Tax Amount~@n-25.4@";
    lines.columns = {"vIN5:LineNo", "vIN5:ItemID",    "INI26:Description", "vIN5:QT",      "vIN5:UnitID",
                     "vIN5:UnitPrice", "vIN5:NetAmt", "vIN5:GrossAmt",     "vIN5:TaxAmt"};
    lines.carried = {"vIN5:SiteID", "vIN5:Sys"};
    lines.joins = {{&INITEM, {{"INI26:ItemID", "vIN5:ItemID"}}}};
    lines.order = "vIN5:LineNo";
    lines.master = 0;
    lines.link = {{"vIN5:SiteID", "vIN4:SiteID"}, {"vIN5:Sys", "vIN4:Sys"}};
    w.lists = {docs, lines};
    w.lists_tab = "General";
    w.print = {"1510089", "AR Customer Sales History", "?Print", "&Print"};
    w.rights = &kRights;
    return w;
}

}  // namespace

void Tm_SOHistory() {
    const suite::ListWindow window = make_window();
    suite::ListProcedure list(window);
    list.on_open([](suite::ListProcedure& l) {
        l.add_filter(sold_to_condition("vIN4", ARC7.CustID.trimmed()));
        // Newest first, as the date sort chosen a second time leaves it.
        l.list().SETSORTCOLUMN("vIN4:TrDate", true);
    });
    list.run();
}

}  // namespace debko
