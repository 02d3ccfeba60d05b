// TARPayment.cpp: the list of the customer payments of the current period. Opened
// from the menu; opens fARPayment, TAR_Allocated2, PostBatch and ARBatchPrint.
// Writes the void flag, the changing login, the login's approval and the print scheme's rows.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "debko/payment/payment_list.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/print_scheme.h"
#include "suite/request.h"

namespace debko {

namespace {

using suite::without;

// The adjacent literals join into one string, so the right is named "Post/Unpost" and covers the
// single ?Post button. The names in without() must match this string exactly.
const suite::RightsList kRights{
    "TARPayment",
    "Access||Change||Post/"
    "Unpost||Print||Void||Print2|Print3|Print4|Print5|Approve|Price|Preview|Reprint||||||||"
    "||||||",
    {without("Change").disable("?CHANGE"), without("Post/Unpost").hide("?Post"),
     without("Void").hide("?Void"), without("Print2").hide("?Print2"), without("Print3").hide("?Print3"),
     without("Print4").hide("?Print4"), without("Print5").hide("?Print5"),
     without("Approve").hide("?Approve"), without("Preview").hide("?Preview")}};

// Ties a print button to its two reports: report_id for an ordinary click, batch_id for a right
// click. The button number selects the customer's form and is also handed to the batch print.
struct PrintButton {
    const char* use;
    const char* report_id;
    const char* batch_id;
    int button;
    const char* title;
};
// The first entry must stay the main print: "Preview" takes kPrints[0], and print() recognises the
// main button by its number 66.
constexpr PrintButton kPrints[] = {{"?Print", "1500008", "1510067", 66, "AR Payment"},
                                   {"?Print2", "1500009", "1510068", 67, "AR Payment 2"},
                                   {"?Print3", "1500010", "1510069", 68, "AR Payment 3"},
                                   {"?Print4", "1500011", "1510070", 69, "AR Payment 4"},
                                   {"?Print5", "1500012", "1510071", 70, "AR Payment 5"}};

payment::PaymentListKind kind() {
    payment::PaymentListKind k;
    k.procedure = "TARPayment";
    k.caption = "AR Payment";
    const std::string money = payment::money_picture();
    // The columns here and in k.columns pair up by position, 13 in each, and k.icons counts from 1
    // in the same order. Moving a column means changing all three.
    k.format =
        "10L(2)|FI~V~L(0)@s1@10L(2)|FI~P~L(0)@s1@20R(2)|FI~Pr~R(0)@s1@10L(2)|FI~A~L(0)@s1@"
        "35L(2)|M~Entity ID~@s10@30L(2)|M~Site ID~@s10@45L(2)|M~Date~@d6-@70L(2)|M~No~@s15@"
        "70L(2)|M~Manual Ref.~@s25@70L(2)|M~Other Ref.~@s25@80L(2)|M~Customer Name~@s50@"
        "20L(2)|M~Ccy~@s3@70R(2)|M~Net Amount~" +
        money + "@";
    k.columns = {"RPT:Void_",     "RPT:Posted",     "RPT:Printed", "RPT:Approved",    "RPT:EntityID",
                 "RPT:SiteID",    "RPT:TrDate",     "RPT:TrNo",    "RPT:TrManualRef", "RPT:TrManualRef2",
                 "ARC7:CustName", "RPT:CurrencyID", "RPT:NetAmt"};
    k.icons = {{1, "Void_", "~Wizcncl.ico"},
               {2, "Posted", "~yes3.ico"},
               {3, "Printed", "~Print.ico"},
               {4, "Approved", "~yes3.ico"}};
    k.sorts = {{"Entity ID", "RPT:EntityID"},
               {"Site ID", "RPT:SiteID"},
               {"Date", "RPT:TrDate"},
               {"No", "RPT:TrNo"},
               {"Manual Ref.", "RPT:TrManualRef"},
               {"Customer Name", "ARC7:CustName"},
               {"Ccy", "RPT:CurrencyID"},
               {"Net Amount", "RPT:NetAmt"}};
    k.buttons = {{"?Preview", "Pre&view"}, {"?Approve", "&Approve"},   {"?Print", "Print"},
                 {"?Post", "&Post"},       {"?Allocate", "A&llocate"}, {"?Void", "Void"},
                 {"?Print2", "Print2"},    {"?Print3", "Print3"},      {"?Print4", "Print4"},
                 {"?Print5", "Print5"}};
    k.rights = &kRights;
    k.further_prints = {"?Print2", "?Print3", "?Print4", "?Print5"};
    return k;
}

// Serves printing and preview alike: it chooses a form file if one applies, fills in the request
// for the chosen mode, then prints. It does nothing without a current payment.
void print(payment::PaymentList& p, suite::ListProcedure& l, const PrintButton& b, bool preview) {
    if (!p.current(l)) return;
    suite::PrintRequest r{.report_id = b.report_id, .title = b.title};
    bool main = b.button == 66;
    // Print2 to Print5 look up a form set every time; the main print and the preview do so just
    // when ARUseFormSet is 1. The form set belongs to the customer, so the payment's customer is
    // fetched into ARC7 first.
    if (!main || Glo::ARUseFormSet() == 1) {
        ARC7.CustID = RPT.CustID;
        ARCUSTOMER.fetch("KEY1");
        r.file = suite::form_set_file(ARC7.FormSetID.str(), RPT.EntityID.str(), RPT.TrType.str(),
                                      static_cast<rt::SHORT>(b.button));
        // The message doesn't stop the print: the request goes on without a file, carrying just
        // its report id.
        if (!r.file)
            rt::message(main ? "Specified Printout Form for Customer=" + std::string(RPT.CustID.trimmed()) +
                                   ", Form set=" + std::string(ARC7.FormSetID.trimmed()) + ",|Entity=" +
                                   RPT.EntityID.str() + ", Type=" + std::string(rt::clip(RPT.TrType.view())) +
                                   " and Button=Payment's Print |not found."
                             : std::string(suite::kFormNotFound),
                        "Information", rt::Icon::Information);
    }
    // The three modes differ in what they tell the print. A preview names the document but asks
    // for no permission and leaves reset_after off. The main print names the document and asks for
    // permission with 2. The further prints ask with 3 and name no module, site or sys.
    if (preview) {
        r.module = "AR";
        r.site = RPT.SiteID.str();
        r.sys = RPT.Sys;
        r.permission = 0;
        r.reset_after = false;
    } else if (main) {
        r.module = "AR";
        r.site = RPT.SiteID.str();
        r.sys = RPT.Sys;
        r.permission = suite::report_permission(b.report_id, RPT.TrNo.str(), 2);
    } else {
        r.permission = suite::report_permission(b.report_id, RPT.TrNo.str(), 3);
    }
    suite::print_report(r);
    // The list has a Printed icon, so it is read again after the main print. Previews and further
    // prints leave it as it is.
    if (main && !preview) {
        l.list().view().refresh();
        l.manager().RESET(1);
    }
}

void batch_print(payment::PaymentList& p, suite::ListProcedure& l, const PrintButton& b) {
    if (!p.current(l)) return;
    // A file starting with two backslashes goes on with three; one starting with a drive letter is
    // passed unchanged.
    std::string file = suite::resolve_report_file(b.batch_id);
    // A network path reaches the batch print with one more backslash.
    if (file.rfind("\\\\", 0) == 0) file = "\\" + file;
    ARBatchPrint(14, b.button, file, RPT.TrNo.str(), RPT.TrDate, b.batch_id);
}

}  // namespace

void TARPayment() {
    // Built once and kept for later openings, while the window and the PaymentList are made afresh
    // each time. The handlers below hold p by reference, which is valid because run() ends before
    // p does.
    static const payment::PaymentListKind k = kind();
    const suite::ListWindow window = payment::list_window(k);
    payment::PaymentList p(k, window);
    suite::ListProcedure& list = p.list();
    list.on_open([](suite::ListProcedure& l) {
        // Without this alert a right click on a print button would not arrive as the AlertKey
        // event that the field handlers below wait for.
        for (const auto& b : kPrints) l.window().alert(l.window().number_of(b.use), rt::key::MouseRight);
    });
    list.on_accepted("?Approve", [&p](suite::ListProcedure& l) { p.approve(l); });
    list.on_accepted("?Void", [&p](suite::ListProcedure& l) { p.void_payment(l); });
    list.on_accepted("?Post", [&p](suite::ListProcedure& l) { p.post(l, false); });
    list.on_accepted("?Allocate", [&p](suite::ListProcedure& l) {
        // TAR_Allocated2 takes no arguments, so the payment must be established as the current one
        // before it opens. The list is reset afterwards because allocating can change what it
        // shows.
        if (!p.current(l)) return;
        TAR_Allocated2();
        l.manager().RESET(0);
    });
    list.on_accepted("?Preview", [&p](suite::ListProcedure& l) { print(p, l, kPrints[0], true); });
    for (const auto& b : kPrints) {
        // b can be captured by reference because it refers to an element of the constant kPrints,
        // not to a loop copy.
        list.on_accepted(b.use, [&p, &b](suite::ListProcedure& l) { print(p, l, b, false); });
        list.on_field_event(b.use, [&p, &b](suite::ListProcedure& l) {
            // Other field events of the button pass through here too, so both the event and the
            // key are tested before the batch print starts.
            if (l.window().event().code == rt::event::AlertKey && l.window().keycode() == rt::key::MouseRight)
                batch_print(p, l, b);
        });
    }
    p.run();
}

}  // namespace debko
