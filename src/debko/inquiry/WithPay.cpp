// WithPay.cpp: the payments that paid the customer-statement movement in vAR5
// (its site and number). Opened by "&Paid with..." of TCustStatement. Writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::RightsList kRights{"WithPay", "Access|Print||||||||||||||||||||||||||||||",
                                {suite::without("Print").hide("?Print")}};

suite::ListWindow make_window() {
    // Same rule as in the statement window, so an amount shows the same number of decimals in
    // both.
    const std::string money = Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
    suite::ListWindow w;
    w.procedure = "WithPay";
    w.caption = "Browse Paid With  Records...";
    w.locator = false;
    w.sort = false;
    w.select_hidden = true;
    // The heading shows the number of the movement being explained, taken from the record the
    // caller left in vAR5.
    w.head = {rt::prompt("Invoice No :"), rt::string("?vAR5:trno", "@s15")};
    suite::ListSpec& l = w.first();
    l.table = &VWITHPAID;
    l.format = "60L(2)|M~Payment No~@s15@57L(2)|M~Cash/Bank No~@s15@50L(2)|M~Payment Type~@s5@45R(2)|M~Date~@d17@"
               "144R(2)|M~Amount~" +
               money + "@";
    l.columns = {"vWP:trno_RP", "vWP:trno_CA", "vWP:PmtType", "vWP:trdate", "vWP:amount"};
    l.carried = {"vWP:siteid", "vWP:sys"};
    l.order = "vWP:trdate";
    w.print = {"1510092", "Master AR Customer Statement"};
    w.tables = {&VARMOV};
    w.rights = &kRights;
    return w;
}

}  // namespace

// Takes no arguments: the movement is whatever vAR5 holds, so the caller must fetch it first, as
// TCustStatement does before the call.
void WithPay() {
    const suite::ListWindow window = make_window();
    suite::ListProcedure list(window);
    // The document is fixed when the list opens.
    list.on_open([](suite::ListProcedure& l) {
        l.window().names().bind("vAR5:siteid", &vAR5.siteid);
        l.window().names().bind("vAR5:sys", &vAR5.sys);
        // Site and number are needed together to name one movement, and both become fixed text
        // here. If vAR5 changes later, the list keeps showing the payments of the movement it was
        // opened for.
        l.add_filter("vWP.siteid = " + db::quote(vAR5.siteid.trimmed()) +
                     " AND vWP.sys = " + std::to_string(vAR5.sys));
    });
    list.run();
}

}  // namespace debko
