// TARPayment2.cpp: the list of the opening-balance payments: the payments of the
// current period, kept only while it is the opening-balance period, printed with
// "AR_Payment.rpt" or "AR_FPayment.rpt". Opened from the menu; opens fARPayment,
// PostBatch and ChangeTRNo_AR. Writes the void flag and the login's approval.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment_list.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/print_scheme.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::without;

// Posting and unposting are separate rights here, each with its own button; both buttons end in
// PaymentList::post(), told apart by its flag.
const suite::RightsList kRights{
    "TARPayment2",
    "Access|Insert|Edit|Delete|Post|Unpost|Print|Reprint|Void|ChangeNo||||||||||||||||||||||",
    {without("Insert").disable("?INSERT"), without("Edit").disable("?CHANGE"),
     without("Delete").disable("?DELETE"), without("Post").hide("?Post"), without("Unpost").hide("?Unpost"),
     without("Print").hide("?Print"), without("Reprint").hide("?Reprint"), without("Void").hide("?Void"),
     without("ChangeNo").hide("?ChangeTRNo")}};

payment::PaymentListKind kind() {
    payment::PaymentListKind k;
    k.procedure = "TARPayment2";
    k.caption = "Outstanding AR Payment";
    // This flag marks the list as the opening-balance one for the shared payment list code; the
    // rest of this function is layout, buttons and rights.
    k.opening_list = true;
    // The 11 columns pair by position with k.columns. Printed is column 2 and Posted column 3, and
    // the icon numbers below follow that order. Amounts use a fixed picture with two decimals.
    k.format =
        "10L(2)|FI~Void~L(0)@s1@12L(2)|FI~Printed~L(0)@s1@10L(2)|FI~P~L(0)@s1@10L(2)|FI~A~L(0)@s1@"
        "33L(2)|M~Entity ID~@s10@43L(2)|M~Date~@d6-@33R(2)|M~Rate ID~@n-14@65L(2)|M~No~@s15@"
        "110L(2)|M~Customer Name~@s50@20L(2)|M@s3@100R(2)|M~Amount~@n-19.2@";
    k.columns = {"RPT:Void_",     "RPT:Printed",    "RPT:Posted",   "RPT:Approved",
                 "RPT:EntityID",  "RPT:TrDate",     "RPT:XRPeriod", "RPT:TrNo",
                 "ARC7:CustName", "RPT:CurrencyID", "RPT:NetAmt"};
    k.icons = {{1, "Void_", "~Wizcncl.ico"},
               {2, "Printed", "~print.ico"},
               {3, "Posted", "~yes3.ico"},
               {4, "Approved", "~yes3.ico"}};
    k.sorts = {{"Date", "RPT:TrDate"},
               {"Rate ID", "RPT:XRPeriod"},
               {"No", "RPT:TrNo"},
               {"Customer Name", "ARC7:CustName"},
               {"Amount", "RPT:NetAmt"}};
    k.buttons = {{"?Post", "Post"},      {"?Unpost", "&Unpost"},   {"?ChangeTRNo", "ChangeTRNo"},
                 {"?Print", "Pri&nt"},   {"?Reprint", "Repri&nt"}, {"?Void", "Void"},
                 {"?Approve", "Approve"}};
    k.rights = &kRights;
    return k;
}

// The user parameter: the login, or the user's name, when the settings ask for it.
void user_parameter(suite::CRYSTALRPT& report) {
    // Reads one general setting. An empty result means that the query failed or the key has no
    // row, which the callers keep apart from a stored value. The text is copied out of the DUM
    // buffer before the next query can overwrite it.
    auto value = [](const char* key) -> std::optional<std::string> {
        suite::SqlReply q({"TextResult"});
        if (!q.send(
                "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = 'G' AND Code2 = 'G'",
                {rt::Value(key)}) ||
            !q.next())
            return std::nullopt;
        return DUM.TextResult.str();
    };
    auto show = value("RPT_ShowUser");
    // The parameter is set just when RPT_ShowUser reads as 1 and RPT_ShowUserName exists. With 1
    // and 1 the report gets the user's name, with 1 and 0 the login; in the other cases User_ is
    // left untouched.
    if (!show || rt::text_to_int(*show) != 1) return;
    auto name = value("RPT_ShowUserName");
    if (!name) return;
    report.set_text_parameter(
        "User_", rt::text_to_int(*name) == 1 ? suite::ds_CurrentName(0) : Glo::CurrentLogin().get().str());
}

// Works on the suite's shared report object, so it resets it first to drop what an earlier print
// left there, including one that ended early at the load, and again at the end.
void print(payment::PaymentList& p, suite::ListProcedure& l, bool reprint) {
    if (!p.current(l)) return;
    suite::CRYSTALRPT& report = suite::CRYSTALREPORT();
    report.reset();
    // report_setting() picks the default file here and the name of the number parameter further
    // down, so the two must be changed together. A form set's file replaces the default but still
    // gets the parameter name of this setting.
    std::string file = p.report_setting() != 0 ? "AR_FPayment.rpt" : "AR_Payment.rpt";
    if (Glo::ARUseFormSet() == 1) {
        ARC7.CustID = RPT.CustID;
        ARCUSTOMER.fetch("KEY1");
        // A missing form shows the message and the default file chosen above is printed instead.
        if (auto f = suite::form_set_file(ARC7.FormSetID.str(), RPT.EntityID.str(), RPT.TrType.str(), 66))
            file = *f;
        else
            rt::message(std::string(suite::kFormNotFound), "Information", rt::Icon::Information);
    }
    // Connection and parameters apply to a loaded report, so they follow this test, and they must
    // be complete before the preview opens.
    if (report.load(file) != 1) return;
    suite::connect_report(report);
    report.set_text_parameter(p.report_setting() != 0 ? "@No" : "No_", RPT.TrNo.str());
    user_parameter(report);
    // A first print passes the payment's module, site and sys, and the list is read again so that
    // its Printed icon can follow. A reprint passes "None", "0" and 0, so the call doesn't
    // identify the payment, and the list isn't refreshed.
    if (!reprint) {
        report.QZ_CRPREVIEWPRINT(0, "AR Payment", "AR", RPT.SiteID.str(), RPT.Sys, 0);
        l.list().view().refresh();
        l.manager().RESET(1);
    } else {
        report.QZ_CRPREVIEWPRINT(0, "AR Payment", "None", "0", 0, 0);
    }
    report.reset();
}

}  // namespace

void TARPayment2() {
    // Static because the definition is the same at every opening; p and the window are rebuilt for
    // each run.
    static const payment::PaymentListKind k = kind();
    const suite::ListWindow window = payment::list_window(k);
    payment::PaymentList p(k, window);
    suite::ListProcedure& list = p.list();
    list.on_accepted("?Approve", [&p](suite::ListProcedure& l) { p.approve(l); });
    list.on_accepted("?Void", [&p](suite::ListProcedure& l) { p.void_payment(l); });
    list.on_accepted("?Post", [&p](suite::ListProcedure& l) { p.post(l, false); });
    list.on_accepted("?Unpost", [&p](suite::ListProcedure& l) { p.post(l, true); });
    list.on_accepted("?ChangeTRNo", [&p](suite::ListProcedure& l) {
        // ChangeTRNo_AR takes no arguments and relies on the current payment, so the handler stops
        // if there is none.
        if (!p.current(l)) return;
        ChangeTRNo_AR();
        // The number is a displayed and sortable column, so the list is reset and read again after
        // the change; the button states are set last, from the row that is then current.
        l.manager().RESET(0);
        l.manager().RESET(1);
        l.list().view().refresh();
        p.row_states(l);
    });
    // Both buttons share print(); the flag decides whether the payment is identified to the
    // preview and the list refreshed.
    list.on_accepted("?Print", [&p](suite::ListProcedure& l) { print(p, l, false); });
    list.on_accepted("?Reprint", [&p](suite::ListProcedure& l) { print(p, l, true); });
    p.run();
}

}  // namespace debko
