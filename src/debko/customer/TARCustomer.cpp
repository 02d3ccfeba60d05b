// TARCustomer.cpp: the customer list "Customers": the customers the login may
// see, a panel of the highlighted customer, its open invoices or uncleared
// cheques with their total, the inquiry buttons and the customer master
// report. Opened from the menu (or with SelectRecord to pick); opens
// FARCustomer. Writes nothing but, on closing, clears the customer form's
// saved defaults.
#include <string>

#include "db/connection.h"
#include "debko/customer/custform.h"
#include "debko/customer/customer.h"
#include "debko/dict/classification.h"
#include "debko/dict/procedures.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/TINSERVICEHISTORY.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// The control names are shared by the window definition and by the bind, hide and picture calls in
// TARCustomer, which find controls by this text.
constexpr const char* kInvoices = "?LIST2";
constexpr const char* kCheques = "?LIST3";
constexpr const char* kOutstanding = "?Loc:Outstanding";
constexpr const char* kInvoiceTotal = "?Loc:InvoiceTotal";
constexpr const char* kChequeTotal = "?Loc:CheckTotal";
// Disabled together by show_customer when the highlighted customer is blocked for sales; the names
// must match the buttons list below.
constexpr const char* kSalesButtons[] = {"?SalesHistory", "?OutstandingOrder"};

// The callers test this pointer for null. Without a view, list_window leaves its list out, total
// gives 0 and TARCustomer renumbers the lists, so the three must keep using the same function.
const af::TableBase* invoices_view() {
    return &VINVOICETOPAY_CCY1;
}
const af::TableBase* cheques_view() {
    return &VCACHECKHISTORYAROTD;
}

// The customers form list 0, and the invoice and cheque lists hang below it as details.
// TARCustomer addresses the lists by position, so the order in which they are added matters.
suite::ListWindow list_window() {
    suite::ListWindow w;
    w.procedure = "TARCustomer";
    w.caption = "Customers";
    w.sorts = {{"ID", "ARC7:CustID"},
               {"Name", "ARC7:CustName"},
               {"Address", "ARC7:Address"},
               {"City", "ARC7:City"},
               {"GroupA", "ARC11:Description"}};
    w.locator_picture = "@s200";
    w.above = {
        rt::group("?Grouping", "Grouping",
                  {rt::prompt("Sales Rep ID"), rt::string("?ARS5:Name_", "@s25"), rt::prompt("Area ID"),
                   rt::string("?ARA5:Description", "@s25")}),
        rt::group("?IDBox", "ID",
                  {rt::prompt("Currency ID"),
                   rt::string("?ARC7:CurrencyID", "@s3"),
                   rt::prompt("Address"),
                   rt::string("?ARC7:Address", "@s200"),
                   rt::prompt("City"),
                   rt::string("?ARC7:City", "@s25"),
                   rt::prompt("Province / State"),
                   rt::string("?ARC7:State", "@s25"),
                   rt::prompt("Country"),
                   rt::string("?QZC2:Name_", "@s25"),
                   rt::prompt("Phones"),
                   rt::string("?ARC7:Phones", "@s25"),
                   rt::prompt("Credit Limit"),
                   rt::string("?ARC7:CreditLimit", "@n-21.2"),
                   rt::string("?GLO:CCY1", "@s3"),
                   rt::prompt("(Ignore)", "?Ignore"),
                   rt::prompt("Credit Status"),
                   rt::string("?Loc:CreditStatus", "@s20"),
                   rt::prompt("Remarks"),
                   rt::string("?ARC7:Remarks", "@s255")}),
        rt::option(kOutstanding, "",
                   {rt::radio("Outstanding Invoices", "0"), rt::radio("Outstanding Checks", "1")}),
        rt::prompt("Total Outstanding"),
        rt::string("?Loc:TotalCcy", "@s3"),
        rt::string(kInvoiceTotal, "@n-25.2"),
        rt::string(kChequeTotal, "@n-25.2"),
    };
    // Every use of this reference ends before w.lists is extended below, so growth of that
    // container cannot leave it dangling. Keep new customer settings above the first push_back.
    auto& customers = w.first();
    customers.table = &ARCUSTOMER;
    customers.format =
        "12L(2)I|M~S~@n-7@40L(2)|M~Cust ID~@s10@80L(2)|M~Cust Name~@s200@120L(2)|M~Address~@s255@"
        "100L(2)|M~Our ID~@s25@100L(2)|M~City~@s25@160L(2)|M~Description~@s40@";
    // Seven fields for the seven columns of the format, in the same order. Column 1 also carries
    // the status icon, and column 7 gets its heading when the window opens.
    customers.columns = {"ARC7:CustStatus", "ARC7:CustID", "ARC7:CustName",    "ARC7:Address",
                         "ARC7:Our_ID",     "ARC7:City",   "ARC11:Description"};
    // Fields the list needs beyond its columns. The panel shows several of them, and show_customer
    // tests CreditStatus, IgnoreCL_ and BlockSale_, so those must stay here even though no column
    // displays them.
    customers.carried = {"ARC8:Description", "ARC9:Description", "ARC10:Description", "ARS5:Name_",
                         "ARA5:Description", "ARC7:CurrencyID",  "ARC7:State",        "QZC2:Name_",
                         "ARC7:CreditLimit", "ARC7:IgnoreCL_",   "ARC7:Phones",       "ARC7:CreditStatus",
                         "ARG:Description",  "ARC7:Remarks",     "ARC7:PriceID",      "ARC7:BlockSale_"};
    // The prefixes do not follow the group letters: A is ARC11, B is ARC8, C is ARC9 and D is
    // ARC10.
    customers.joins = {{&QZCOUNTRY, {{"QZC2:CountryID", "ARC7:CountryID"}}},
                       {&ARAREAE, {{"ARA5:AreaID", "ARC7:AreaID"}}},
                       {&ARSALESREP, {{"ARS5:SalesRepID", "ARC7:SalesRepID"}}},
                       {&ARGLGROUP, {{"ARG:ID", "ARC7:GL_GroupID"}}},
                       {&ARCUSTOMERGROUPD, {{"ARC10:GroupD_ID", "ARC7:GroupD_ID"}}},
                       {&ARCUSTOMERGROUPC, {{"ARC9:GroupC_ID", "ARC7:GroupC_ID"}}},
                       {&ARCUSTOMERGROUPB, {{"ARC8:GroupB_ID", "ARC7:GroupB_ID"}}},
                       {&ARCUSTOMERGROUPA, {{"ARC11:GroupA_ID", "ARC7:GroupA_ID"}}}};
    if (const af::TableBase* v = invoices_view()) {
        suite::ListSpec invoices;
        invoices.id = "SQL5";
        invoices.use = kInvoices;
        invoices.table = v;
        invoices.format =
            "45L(2)|M~Date~@d6-@60L(2)|M~No~@s15@60L(2)|M~Manual Ref~@s25@40R(2)|M~Amount~@n-25.2@";
        invoices.columns = {"vIn1:TrDate", "vIn1:TRNo", "vIn1:TrManualRef", "vIn1:Discrepancy1"};
        invoices.carried = {"vIn1:CustID"};
        // 0 is the position of the customer list, whose current row supplies the CustID for the
        // link below.
        invoices.master = 0;
        invoices.link = {{"vIn1:CustID", "ARC7:CustID"}};
        invoices.rows = 5;
        w.lists.push_back(std::move(invoices));
    }
    // Added after the invoices, so it is list 2 when both exist and list 1 otherwise; TARCustomer
    // computes the same numbers.
    if (const af::TableBase* v = cheques_view()) {
        suite::ListSpec cheques;
        cheques.id = "SQL10";
        cheques.use = kCheques;
        cheques.table = v;
        cheques.format = "80L(2)|M~Check No~@s15@55L(2)|M~Effective Date~@d6-@100R(2)|M~Amount~@n-25.2@";
        cheques.columns = {"vCH2:ChkNo", "vCH2:Effective", "vCH2:Amount1"};
        cheques.carried = {"vCH2:CustomerID"};
        cheques.master = 0;
        cheques.link = {{"vCH2:CustomerID", "ARC7:CustID"}};
        cheques.rows = 5;
        w.lists.push_back(std::move(cheques));
    }
    // Each button does its work through an on_accepted handler registered in TARCustomer under the
    // same name.
    w.buttons = {{"?CustStatement", "&Customer Statement"},
                 {"?Advance", "&Advance"},
                 {"?Outstanding", "Outstand&ing"},
                 {"?SalesHistory", "Sales &History"},
                 {"?OutstandingOrder", "&Outstanding Order"},
                 {"?ServiceHistory", "Ser&vice History"}};
    w.print = {"1510031", "Master AR Customer"};
    w.tables = {&ARTABLENAMES, &DUMMYTOTALS};
    w.form = FARCustomer;
    w.rights = &custform::customer_list_rights();
    return w;
}

const suite::ListWindow& window_def() {
    static const suite::ListWindow w = list_window();
    return w;
}

// A customer's sum over one view, by the bound customer code; 0 without the view.
rt::Decimal total(const af::TableBase* view, const char* sql, std::string_view customer) {
    // show_customer passes an empty code when the list has no rows, and this returns 0 without a
    // query.
    if (!view || rt::clip(customer).empty()) return rt::Decimal(0);
    suite::SqlReply q({"DecimalResult"});
    // The code is sent as a bound value, trimmed of trailing blanks, so quotes in it cannot alter
    // the statement. On failure the file error is reported and the total counts as 0.
    if (!q.send(sql, {rt::Value::from_text(std::string(rt::clip(customer)))})) {
        rt::stop(af::FILEERROR());
        return rt::Decimal(0);
    }
    // A SUM without GROUP BY yields exactly one row, so one fetch is enough.
    q.next();
    // The reply lands in the shared DUM record. Returning by value lets the second total reuse
    // that record without disturbing the first.
    return DUM.DecimalResult;
}

}  // namespace

namespace custform {

// Editing rights disable their buttons, while printing and the inquiries are hidden. The static
// object also keeps the pointer stored in the window definition valid.
const suite::RightsList& customer_list_rights() {
    static const suite::RightsList rights{
        "TARCustomer",
        kCustomerListItems,
        {suite::without("Insert").disable("?Insert"), suite::without("Change").disable("?Change"),
         suite::without("Delete").disable("?Delete"), suite::without("Print").hide("?Print"),
         suite::without("Customer Statament").hide("?CustStatement"),
         suite::without("Advance").hide("?Advance"), suite::without("Outstanding").hide("?Outstanding"),
         suite::without("Sales History").hide("?SalesHistory"),
         suite::without("Outstanding Order").hide("?OutstandingOrder")}};
    return rights;
}

}  // namespace custform

// Registers all handlers first and then runs the list. The handlers capture local variables by
// reference and the window is bound to some of them, so these are declared before the list and
// outlive it.
void TARCustomer() {
    const suite::ListWindow& def = window_def();
    rt::STRING<20> credit_status;
    rt::SHORT outstanding = 0;
    rt::DECIMAL<31, 4> invoice_total, cheque_total;
    rt::STRING<3> ccy1;
    const af::TableBase* invoices = invoices_view();
    const af::TableBase* cheques = cheques_view();
    // 0 is the customer list's own position, so here it can stand for "no such list". With both
    // views the positions are 1 and 2; with cheques alone, cheques are 1.
    const size_t invoice_list = invoices ? 1 : 0;
    const size_t cheque_list = cheques ? (invoices ? 2 : 1) : 0;
    suite::ListProcedure list(def);

    // Runs on each new selection and whenever ?LIST is accepted. With rows present, UPDATE() comes
    // first because the tests below read the ARC7 record. The block and ignore states are set both
    // ways each time, so nothing lingers from the previous customer.
    auto show_customer = [&](suite::ListProcedure& l) {
        bool any = l.list().records() > 0;
        if (any) l.list().UPDATE();
        credit_status = custform::credit_status_text(any ? ARC7.CreditStatus : 0);
        l.hide("?Ignore", !(any && ARC7.IgnoreCL_ == 1));
        for (const char* b : kSalesButtons) l.disable(b, any && ARC7.BlockSale_ == 1);
        std::string customer = any ? std::string(rt::clip(ARC7.CustID.view())) : std::string();
        // Both totals are summed by SQL over the view, not from the rows in the list, so the row
        // condition added at opening does not apply to them.
        invoice_total = total(
            invoices, "SELECT SUM(Discrepancy1) FROM DBA.vInvoiceToPay_Ccy1 WHERE CustID = ?", customer);
        cheque_total = total(
            cheques, "SELECT SUM(Amount1) FROM DBA.vCACheckHistoryAROtd WHERE CustomerID = ?", customer);
        l.window().display();
    };
    // Shows one list and its total and hides the other pair; outstanding is 0 for invoices and 1
    // for checks, as in the radio values. The totals exist even without their lists, so only the
    // lists are tested.
    auto show_outstanding = [&](suite::ListProcedure& l) {
        bool checks = outstanding == 1;
        if (invoice_list) l.hide(kInvoices, checks);
        if (cheque_list) l.hide(kCheques, !checks);
        l.hide(kInvoiceTotal, checks);
        l.hide(kChequeTotal, !checks);
    };

    // Binding comes before show_outstanding and the first display, so the controls already have
    // their variables by then.
    list.on_open([&](suite::ListProcedure& l) {
        suite::MYACCESSECURITY(1, "TARCustomer");
        rt::Window& w = l.window();
        ccy1 = Glo::CCY1().get();
        w.bind("?Loc:CreditStatus", &credit_status);
        w.bind(kOutstanding, &outstanding);
        w.bind(kInvoiceTotal, &invoice_total);
        w.bind(kChequeTotal, &cheque_total);
        w.bind("?Loc:TotalCcy", &ccy1);
        w.bind("?GLO:CCY1", &ccy1);
        show_outstanding(l);
        // Must run before the next line, which takes the heading of the group column from
        // ART.GROUPA.
        classification::read_group_structure();
        w.control(w.number_of("?LIST")).set_column_header(7, std::string(ART.GROUPA.trimmed()));
        // Only a setting of 4 gives four decimals; any other value falls back to two. The same
        // picture goes to both amount columns, 4 and 3, and to both totals.
        rt::SHORT places = Glo::ARPicturePrice().get();
        std::string picture = places == 4 ? "@n-25.4" : "@n-25.2";
        if (invoice_list) w.control(w.number_of(kInvoices)).set_column_picture(4, picture);
        if (cheque_list) w.control(w.number_of(kCheques)).set_column_picture(3, picture);
        w.control(w.number_of(kInvoiceTotal)).set_picture(picture);
        w.control(w.number_of(kChequeTotal)).set_picture(picture);
        l.hide("?ServiceHistory",
               !suite::switch_on(suite::GETCONFIG("IN_ShowServiceHistory", "G", "G", "0")));
        l.add_filter(customer_visibility_condition());
        // The number of places is written into the condition as a constant, so one half is
        // switched off. With 2, "2 <> 4" holds and an amount of 0.004 rounds to 0 and is left out;
        // with 4, the second half applies and 0.004 stays.
        if (invoice_list) {
            std::string p = std::to_string(places);
            l.add_where("((ROUND(vIn1.Discrepancy1, 2) <> 0 AND " + p +
                            " <> 4) OR (vIn1.Discrepancy1 <> 0 AND " + p + " = 4))",
                        invoice_list);
        }
        l.sort_by("ARC7:CustID");
    });
    // Status 1, Prospect in the form's status list, is marked with an icon in column 1.
    list.on_update_queue([](suite::VXMSQL1& l) { l.set_icon(1, ARC7.CustStatus == 1 ? "~yes3.ico" : ""); });
    list.on_new_selection(show_customer);
    list.on_accepted("?LIST", show_customer);
    list.on_accepted(kOutstanding, show_outstanding);
    // The request travels through a global, so it is set right before the form opens, and the
    // answer is read back from another global after it returns.
    list.on_call_update([](suite::ListProcedure& l, rt::BYTE request) {
        suite::GLOBALREQUEST() = request;
        FARCustomer();
        // The panel and the totals follow the row current after the list reloads.
        l.window().post(rt::event::Accepted, l.window().number_of("?LIST"));
        return rt::BYTE(suite::GLOBALRESPONSE());
    });
    list.on_accepted("?CustStatement", [](suite::ListProcedure& l) { l.call(TCustStatement); });
    list.on_accepted("?Advance", [](suite::ListProcedure& l) { l.call(TARAdvance); });
    list.on_accepted("?Outstanding", [](suite::ListProcedure& l) { l.call(TAR_OutStanding); });
    list.on_accepted("?SalesHistory", [](suite::ListProcedure& l) { l.call(Tm_SOHistory); });
    list.on_accepted("?OutstandingOrder", [](suite::ListProcedure& l) { l.call(Tm_SOOutstanding); });
    // Wrapped in a lambda because this procedure takes an argument, unlike the other inquiries.
    list.on_accepted("?ServiceHistory",
                     [](suite::ListProcedure& l) { l.call([] { suite::TINSERVICEHISTORY("AR"); }); });
    // Saved form defaults therefore last only until this list closes. The access call with 2 pairs
    // with the one with 1 at opening.
    list.on_close([](suite::ListProcedure&) {
        custform::clear_defaults();
        suite::MYACCESSECURITY(2, "TARCustomer");
    });
    list.run();
}

}  // namespace debko
