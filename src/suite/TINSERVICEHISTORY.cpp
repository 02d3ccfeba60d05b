// TINSERVICEHISTORY.cpp: "Service History", the shipped lines of service items
// (INITEM ItemType 3) on the sales documents of one customer, by item.
// Opened by the customer list with "AR". Writes nothing.
#include "suite/TINSERVICEHISTORY.h"

#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace suite {

namespace {

// Shows a customer's service lines in a list window whose fixed layout is built once and whose
// customer is set at each opening. The entry procedure reads the customer from the caller's
// buffer, copies it into local fields and starts the list; the open handler then binds those
// fields and adds the customer's filter to the fixed one.
const RightsList kRights{"TINSERVICEHISTORY", "Access|||||||||||||||||||||||||||||||"};

// Holds only what is the same for every customer, because the result is kept for later calls.
ListWindow service_window() {
    ListWindow w;
    w.procedure = "TINSERVICEHISTORY";
    w.caption = "Service History";
    w.head = {rt::prompt("Customer:"), rt::string("?Loc:CustID", "@s10"),
              rt::string("?Loc:CustName", "@s50")};
    w.sorts = {{"Item ID", "PST:ItemID"}};
    w.update_buttons = false;
    w.select_use = "";
    w.rights = &kRights;
    auto& list = w.first();
    list.table = &PSTRANSDTL;
    list.format =
        "60L(2)|M~No~@s15@45L(2)|M~Date~@d6-@80L(2)|M~Item ID~@s30@120L(2)|M~Description~@s100@"
        "50R(2)|M~Qty Shipped~@n-15.2@30L(2)|M~Unit~@s5@";
    list.columns = {{"PST2:TrNo"},         {"PST2:TrDate"},    {"PST:ItemID"},
                    {"INI26:Description"}, {"PST:QtyShipped"}, {"PST:UnitID"}};
    // The header join supplies the number, date and customer of a line, the item join its
    // description and type. The filters on PST2 and INI26 depend on these joins.
    list.joins = {{&PSTRANSHDR, {{"PST2:SiteID", "PST:SiteID"}, {"PST2:Sys", "PST:Sys"}}, true},
                  {&INITEM, {{"INI26:ItemID", "PST:ItemID"}}, true}};
    list.filter = "INI26.ItemType = 3 AND PST.QtyShipped > 0";
    return w;
}

// The customer whose history is shown: for AR the caller's ARC7.
std::string customer_of(std::string_view module, std::string* name) {
    if (rt::clip(module) != "AR") return {};
    const af::TableBase* customers = af::TableBase::by_prefix("ARC7");
    // Without a registered ARC7 table the id stays empty, which leads to an empty list.
    if (!customers) return {};
    *name = std::string(rt::clip(customers->get("CustName").as_text()));
    return std::string(rt::clip(customers->get("CustID").as_text()));
}

}  // namespace

void TINSERVICEHISTORY(std::string_view module) {
    // Built on the first call and shared by later ones, so nothing about a single customer may be
    // stored in it.
    static const ListWindow window = service_window();
    // These two are bound to the window by address, so they are declared before the list and
    // outlive it.
    rt::CSTRING<11> cust;
    rt::CSTRING<201> cust_name;
    std::string name;
    std::string id = customer_of(module, &name);
    cust = id;
    cust_name = name;
    ListProcedure list(window);
    list.on_open([&](ListProcedure& l) {
        l.window().bind("?Loc:CustID", &cust);
        l.window().bind("?Loc:CustName", &cust_name);
        // With no customer the condition 1 = 0 matches no row; leaving the filter out would list
        // the service lines of all customers.
        l.add_filter(id.empty() ? std::string("1 = 0") : "PST2.CustID = " + db::quote(id));
    });
    list.run();
}

}  // namespace suite
