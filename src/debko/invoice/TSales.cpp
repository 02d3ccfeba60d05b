// TSales.cpp: the list of the opening-balance AR invoices of the current
// period (TransCode 3, typed totals, no lines), printed from the fixed files
// "AR_SalesInvoice.rpt" or "AR_FSalesInvoice.rpt". Opened by the host's menu;
// opens fSales, PostBatch and ChangeTRNo_AR. Writes the void flag, the
// posted flag when posting without journal, the login's approver row and the
// edit log of completed deletes.
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "db/error.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/invoice/list_approval.h"
#include "debko/invoice/opening.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/inimgr2.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::without;

// The names in the second string are the ones without() and has() refer to. A missing Insert,
// Change or Delete right disables its button, the other rights hide theirs. Without Price the
// three sort controls are hidden too, since the sort list offers Net Amount and its order would
// tell which invoice is larger; rights_rules closes the amount column itself.
const suite::RightsList kRights{
    "TSales",
    "Access|Insert|Change|Delete|Post|Unpost|Print|Reprint|Void||Price|||||||||||||||||||||",
    {without("Insert").disable("?INSERT"), without("Change").disable("?CHANGE"),
     without("Delete").disable("?DELETE"), without("Post").hide("?POST"), without("Unpost").hide("?UNPOST"),
     without("Print").hide("?PRINT"), without("Reprint").hide("?REPRINT"), without("Void").hide("?VOID"),
     without("Price").hide("?VXMSORTPROMPT").hide("?SORTLIST").hide("?SORTBUTTON")}};

constexpr rt::SHORT kTransCode = 3;
// One-based position of RPT:NetAmt in the columns of build_window, where Void_ is 1 and CurrencyID
// is 11. A column added or removed before it shifts this number.
constexpr int kNetColumn = 12;

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

std::string login() {
    return std::string(rt::clip(Glo::CurrentLogin().get().view()));
}

// Sets no filter, because the condition depends on the login and the ranges in the globals; TSales
// adds it to its own copy at each opening.
suite::ListWindow build_window() {
    suite::ListWindow w;
    w.procedure = "TSales";
    w.caption = "Outstanding AR Invoices";
    w.sorts = {{"Entity ID", "RPT:EntityID"},     {"Date", "RPT:TrDate"},
               {"Rate ID", "RPT:XRPeriod"},       {"No", "RPT:TrNo"},
               {"Manual Ref", "RPT:TrManualRef"}, {"Customer Name", "ARC7:CustName"},
               {"Currency", "RPT:CurrencyID"},    {"Net Amount", "RPT:NetAmt"}};
    auto& l = w.first();
    l.table = &RPTRANSHDR;
    l.joins = {{&ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}}}, {&RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}}}};
    // The twelve column groups stand in the same order as l.columns and must stay in step with it.
    // The first four hold the flags that on_update_queue covers with icons by the numbers 1 to 4.
    l.format =
        "10L(2)I|M~Void~@n3@12L(2)I|M~Printed~@n3@10L(2)I|M~P~@n-1@10L(2)I|M~A~@n-1@33L(2)|M~Entity ID~@s10@"
        "43L(2)|M~Date~@d6-@33R(2)|M~Rate ID~@n-14@65L(2)|M~No~@s15@80L(2)|M~Manual Ref~@s25@"
        "110L(2)|M~Customer Name~@s50@20L(2)|M~Currency~@s3@100R(2)|M~Net Amount~@n-19.2@";
    l.columns = {"RPT:Void_",       "RPT:Printed",   "RPT:Posted",     "RPT:Approved",
                 "RPT:EntityID",    "RPT:TrDate",    "RPT:XRPeriod",   "RPT:TrNo",
                 "RPT:TrManualRef", "ARC7:CustName", "RPT:CurrencyID", "RPT:NetAmt"};
    // Kept with each row but not displayed. SiteID and Sys are the key by which current() and
    // row_states find the stored invoice, so they must stay here.
    l.carried = {"RPT:TransCode", "RPT1:System_", "RPT:SiteID", "RPT:Sys", "RPT:CustID", "RPT:TrType"};
    w.buttons = {{"?POST", "Post"},       {"?UNPOST", "&Unpost"},   {"?CHANGETRNO", "ChangeTRNo"},
                 {"?VOID", "Void"},       {"?APPROVE", "&Approve"}, {"?PRINT", "Pri&nt"},
                 {"?REPRINT", "Repri&nt"}};
    w.tables = {&DUMMYTOTALS, &QZPERIOD, &RPTRHDRAPPROVAL, &RPTRTYPE, &ARCUSTOMER};
    w.rights = &kRights;
    return w;
}

// Built on the first call and kept until the program ends. Callers get a const reference, so
// whatever differs from one opening to the next belongs in a copy.
const suite::ListWindow& window() {
    static const suite::ListWindow w = build_window();
    return w;
}

// What the window keeps while it is open.
struct State {
    // Zero prints AR_SalesInvoice.rpt with the parameter "No_", any other value
    // AR_FSalesInvoice.rpt with "@No". Read once, when the window opens.
    rt::SHORT report_setting = 0;
    // The login's approver row for the highlighted invoice, as approval::list_button gave it; both
    // are 0 when row_states finds no invoice.
    int approver_no = 0, group = 0;
    // The sequential flag of the approver set read last, kept from one approval to the next while
    // the window is open.
    int set_sequential = 0;
};

// Loads the highlighted invoice from the database into the global RPT, so that the actions test
// the flags as stored now and not as the list shows them. False for an empty list, no selection or
// an invoice that is gone; every action starts here and ends at once on false.
bool current(suite::ListProcedure& l) {
    if (l.list().records() == 0 || l.list().selected() == 0) return false;
    RPT.SiteID = l.list().value("RPT:SiteID").as_text();
    RPT.Sys = static_cast<rt::LONG>(l.list().value("RPT:Sys").as_int());
    return RPTRANSHDR.fetch("PK");
}

// Outside the opening-balance period nothing is entered; in a closed one
// only the form may still be opened.
void period_rule(suite::ListProcedure& l) {
    // This rule only disables and enables nothing, so it has to run after the code that sets the
    // buttons by row. An opening period with ARStatus 0 meets neither branch and leaves all
    // buttons as they were.
    QZP.PeriodID = Glo::CurrentPeriod();
    bool found = QZPERIOD.fetch("KEY1");
    if (found && QZP.OpeningPeriod == 1 && (QZP.ARStatus == 1 || QZP.ARStatus == 2)) {
        for (const char* use : {"?INSERT", "?DELETE", "?POST", "?UNPOST"}) l.disable(use);
    } else if (!found || QZP.OpeningPeriod != 1) {
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"}) l.disable(use);
    }
}

// ChangeTRNo is shown at rights level 3 only, and a window without rights counts as level 0. The
// amount column gets width 0 without the Price right; 100 is the width it has in the list format.
void rights_rules(suite::ListProcedure& l) {
    int level = l.rights() ? l.rights()->window_rights().level() : 0;
    l.hide("?CHANGETRNO", level != 3);
    bool price = l.rights() && l.rights()->has("Price");
    l.window()["?LIST"].set_column_width(kNetColumn, price ? 100 : 0);
}

// Exactly one of the two is enabled: Print while Printed is 0, Reprint from then on.
void print_rule(suite::ListProcedure& l) {
    l.disable("?PRINT", RPT.Printed != 0);
    l.disable("?REPRINT", RPT.Printed == 0);
}

// The buttons follow the highlighted invoice as stored now.
void row_states(suite::ListProcedure& l, State& s) {
    bool has_row = l.list().records() != 0 && l.list().selected() != 0;
    if (has_row) {
        RPT.SiteID = l.list().value("RPT:SiteID").as_text();
        RPT.Sys = static_cast<rt::LONG>(l.list().value("RPT:Sys").as_int());
    }
    // From here on the period counts as open only if its record is found and ARStatus is 0. In any
    // other case renumbering, voiding and approving are closed, while the print buttons still
    // follow the invoice.
    QZP.PeriodID = Glo::CurrentPeriod();
    bool open_period = QZPERIOD.fetch("KEY1") && QZP.ARStatus == 0;
    bool found = has_row && RPTRANSHDR.fetch("PK");
    if (!open_period) {
        for (const char* use : {"?CHANGETRNO", "?VOID", "?APPROVE"}) l.disable(use);
        if (found) print_rule(l);
    } else if (!found) {
        for (const char* use : {"?CHANGETRNO", "?VOID", "?PRINT", "?REPRINT", "?POST", "?UNPOST"})
            l.disable(use);
    } else {
        print_rule(l);
        // An approved invoice can be neither renumbered nor voided, and it offers Post or Unpost
        // by its Posted flag: Posted 0 gives Post, Posted 1 gives Unpost. An unapproved one offers
        // neither of these, and once it is voided it cannot be printed either.
        if (RPT.Approved != 0) {
            l.disable("?CHANGETRNO");
            l.disable("?VOID");
            l.disable("?POST", RPT.Posted != 0);
            l.disable("?UNPOST", RPT.Posted == 0);
        } else {
            l.disable("?POST");
            l.disable("?UNPOST");
            bool live = RPT.Void_ == 0;
            l.disable("?CHANGETRNO", !live);
            l.disable("?VOID", !live);
            if (!live) {
                l.disable("?PRINT");
                l.disable("?REPRINT");
            }
        }
    }
    s.approver_no = s.group = 0;
    bool approve = false;
    if (found) {
        // The second argument is 1 when the period is not open. The approver number and group are
        // stored along with the button state, as they belong to this invoice alone and are cleared
        // for each row.
        auto b = approval::list_button(RPT, open_period ? 0 : 1);
        s.approver_no = b.approver_no;
        s.group = b.group;
        approve = b.enabled;
    }
    l.disable("?APPROVE", !approve);
    // Rights come after the row's states and the period rule comes last, so that a button it
    // closes is not opened again by a step before it.
    rights_rules(l);
    if (l.rights()) l.rights()->apply(l.manager());
    period_rule(l);
}

// The data is refreshed first, since row_states reads the selected row and must see the list as it
// is after the action.
void reread(suite::ListProcedure& l, State& s) {
    l.list().view().refresh();
    l.manager().RESET(1);
    row_states(l, s);
}

// Adds a posted NewSelection to the reread, so the window also runs its own handling of a newly
// selected row, which ends in row_states again. Used after renumbering and voiding.
void reload(suite::ListProcedure& l, State& s) {
    reread(l, s);
    l.window().post(rt::event::NewSelection, l.window().number_of("?LIST"));
}

// ---- the actions ----------------------------------------------------------------------------------

void approve(suite::ListProcedure& l, State& s) {
    if (!current(l)) return;
    // The login's row of the invoice acted on, even when no row event found it yet.
    auto own = approval::list_button(RPT, 0);
    s.approver_no = own.approver_no;
    s.group = own.group;
    try {
        // Both checks run before anything is written, so a refusal leaves the invoice as it was. A
        // database error in them is shown with the driver's text, or with what() if the driver
        // gave none, and ends the action.
        if (auto r = invoice::schedule_equal_at_cents()) return approval::show(*r);
        if (auto r = invoice::number_not_provisional()) return approval::show(*r);
    } catch (const db::DbError& e) {
        rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
        return;
    }
    // Posted since the buttons were last set: nothing is approved, and the reread brings the list
    // and buttons up to date.
    if (RPT.Posted != 0) return reread(l, s);
    approval::Mode set = approval::read_mode(RPT.SiteID.view(), RPT.Sys);
    // Example: the last set read had sequential 1 and this invoice has no set (pk 0). Then
    // order.sequential is 1, while order.group keeps its default.
    approval::Mode order;
    if (set.pk != 0) {
        s.set_sequential = set.sequential;
        order.group = set.group;
    }
    // A set not found keeps the order of the set read last in this window.
    order.sequential = s.set_sequential;
    if (auto r = approval::check_approve_order(RPT.SiteID.view(), RPT.Sys, order, s.approver_no, s.group)) {
        approval::show(*r);
        return;
    }
    auto written = approval::approve_row(RPT.SiteID.view(), RPT.Sys, s.approver_no, true);
    if (written.written == approval::Written::NotFound) l.disable("?APPROVE");
    approval::show_failure(written);
    reread(l, s);
}

// Any value other than exactly "0" turns this on; a setting that does not exist falls back to "0"
// and so means posting with journal.
bool without_journal() {
    return suite::GETCONFIG("RVQ_AR_PostWithoutJurnal", "G", "G", "0") != "0";
}

// Posting without journal sets the flag alone.
void set_posted(rt::SHORT posted) {
    // Acts on the invoice that current() left in RPT. A failed update is only reported; the
    // callers reread afterwards, so the list shows the flag that is really stored.
    suite::SqlReply q;
    if (!q.send("UPDATE DBA.RPTRANSHDR SET Posted = ? WHERE SiteID = ? AND Sys = ?",
                {rt::Value::from_int(posted), text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)}))
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
}

// With journal, an invoice that was posted meanwhile is left alone, because current() has just
// read its Posted flag again.
void post(suite::ListProcedure& l, State& s) {
    if (!current(l)) return;
    if (without_journal())
        set_posted(1);
    else if (RPT.Posted == 0)
        post_from_list(PostList::OpeningInvoices);
    reread(l, s);
}

// Needs an invoice that is both posted and approved when the button is pressed, otherwise it
// returns without a message. The journal path makes the same call as post() and passes no
// direction.
void unpost(suite::ListProcedure& l, State& s) {
    if (!current(l) || RPT.Posted != 1 || RPT.Approved != 1) return;
    if (without_journal())
        set_posted(0);
    else
        post_from_list(PostList::OpeningInvoices);
    reread(l, s);
}

// ChangeTRNo_AR takes no arguments, so current() must have put the highlighted invoice into RPT
// before it opens.
void change_number(suite::ListProcedure& l, State& s) {
    if (!current(l)) return;
    ChangeTRNo_AR();
    reload(l, s);
}

void void_invoice(suite::ListProcedure& l, State& s) {
    if (!current(l) || RPT.Approved != 0 || RPT.Posted != 0) return;
    // No is the default button, so pressing Enter by accident voids nothing.
    if (rt::message("Are you sure you want to void this record ?|Voided records can not be restored.", "Void",
                    rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) != rt::Button::Yes)
        return;
    // The question may have stood open for a while, so the invoice is read again; if it is gone,
    // the list is only reloaded.
    if (!RPTRANSHDR.fetch("PK")) return reload(l, s);
    suite::SqlReply q;
    if (!q.send("UPDATE DBA.RPTRANSHDR SET Void_ = 1 WHERE SiteID = ? AND Sys = ?",
                {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)}))
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    reload(l, s);
}

// ---- printing -------------------------------------------------------------------------------------

// The user parameter: the login, or the user's name, when the settings ask for it.
void user_parameter(suite::CRYSTALRPT& report) {
    // Gives nothing both when the statement fails and when the key has no row, so the two cases
    // are treated alike below.
    auto value = [](const char* key) -> std::optional<std::string> {
        suite::SqlReply q({"TextResult"});
        if (!q.send(
                "SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = 'G' AND Code2 = 'G'",
                {rt::Value(key)}) ||
            !q.next())
            return std::nullopt;
        return DUM.TextResult.str();
    };
    // RPT_ShowUser must be 1, or the parameter is not set at all. RPT_ShowUserName then chooses: 1
    // prints the name from ds_CurrentName, another number the login, and a missing row again
    // leaves the parameter unset.
    auto show = value("RPT_ShowUser");
    if (!show || rt::text_to_int(*show) != 1) return;
    auto name = value("RPT_ShowUserName");
    if (!name) return;
    report.set_text_parameter("User_", rt::text_to_int(*name) == 1 ? suite::ds_CurrentName(0) : login());
}

void print(suite::ListProcedure& l, State& s, bool reprint) {
    if (!current(l)) return;
    suite::CRYSTALRPT& report = suite::CRYSTALREPORT();
    report.reset();
    std::string file = s.report_setting != 0 ? "AR_FSalesInvoice.rpt" : "AR_SalesInvoice.rpt";
    // With form sets in use, the customer's set can replace the fixed file, chosen by entity and
    // transaction type. A customer not found counts as having no set. If no form results, the user
    // is told and the fixed file is printed.
    if (Glo::ARUseFormSet() == 1) {
        ARC7.CustID = RPT.CustID;
        if (!ARCUSTOMER.fetch("KEY1")) ARC7.FormSetID = "";
        if (auto f = suite::form_set_file(ARC7.FormSetID.str(), RPT.EntityID.str(), RPT.TrType.str(), 41))
            file = *f;
        else
            rt::message(std::string(suite::kFormNotFound), "Information", rt::Icon::Information);
    }
    if (report.load(file) != 1) return;
    suite::connect_report(report);
    report.set_text_parameter(s.report_setting != 0 ? "@No" : "No_", RPT.TrNo.str());
    user_parameter(report);
    // A first print hands over the invoice's key, and the reread lets the buttons follow the
    // Printed flag as then stored. A reprint passes "None" and zeros in place of the key and
    // leaves the list alone.
    if (!reprint) {
        report.QZ_CRPREVIEWPRINT(0, "AR Sales Invoice", "AR", RPT.SiteID.str(), RPT.Sys, 1);
        reread(l, s);
    } else {
        report.QZ_CRPREVIEWPRINT(0, "AR Sales Invoice", "None", "0", 0, 1);
    }
}

// The setting comes from the values kept per login if RVQ_UserLimited is not "0", otherwise from
// PP.INI in the working directory. A stored "1", for instance, selects AR_FSalesInvoice.rpt.
rt::SHORT read_report_setting(rt::SHORT current) {
    std::string setting;
    if (suite::GETCONFIG("RVQ_UserLimited", "G", "G", "0") != "0") {
        setting = suite::GETPRESERVED("AR", Glo::CurrentLogin().str(), "Opening Balance Invoice",
                                      std::to_string(current), "AR Report Setting");
    } else {
        suite::INIMGR2().INIT(".\\PP.INI");
        setting = suite::INIMGR2().TRYFETCH("AR Report Setting", "Opening Balance Invoice");
    }
    return static_cast<rt::SHORT>(rt::text_to_int(setting));
}

// ---- insert, change, delete -----------------------------------------------------------------------

rt::BYTE call_form(suite::ListProcedure& l, State& s, rt::BYTE request) {
    Glo::TRANSCODE() = kTransCode;
    Glo::RPTRTYPE() = Glo::DefaultJournalType();
    // Copied before the form opens, because the form works on the same global record and the
    // delete log needs the number and type of the invoice that is gone.
    rt::SHORT code = RPT.TransCode;
    std::string type(rt::clip(RPT.TrType.view())), number(rt::clip(RPT.TrNo.view()));
    long rows = l.list().records(), position = l.list().selected();
    suite::GLOBALREQUEST() = request;
    fSales();
    auto response = static_cast<rt::BYTE>(suite::GLOBALRESPONSE());
    if (request == suite::DeleteRecord && response == suite::RequestCompleted) {
        suite::SqlReply log;
        if (!log.call_no_result("DBA.QZ_EditDeleteLog", {text("RP"), rt::Value::from_int(code), text(type),
                                                         text(number), text(login())}))
            rt::message("QZ_EditDeleteLog : " + af::FILEERROR());
    }
    if (response == suite::RequestCompleted) {
        // Example: row 5 of 40 is changed. If 40 rows remain, row 5 is selected again; if the
        // change took the invoice out of the filter and 39 remain, the list's own selection
        // stands.
        l.list().view().refresh();
        // A change keeps the highlighted position among as many rows as before.
        if (request == suite::ChangeRecord && rows == l.list().records() && position > 0)
            l.list().select(position);
    }
    // After the last invoice is deleted current() is false, and the posted event then sets the
    // buttons for the empty list.
    if (current(l)) row_states(l, s);
    l.window().post(rt::event::NewSelection, l.window().number_of("?LIST"));
    return response;
}

// The period rule before every event; a control disabled by it takes no event.
class Events : public af::WindowComponent {
  public:
    Events(suite::ListProcedure& l) : l_(l) {}
    // Runs ahead of the button's own handler: a period closed since the last event disables the
    // control here, and ResultStay keeps the press from going on.
    int take_accepted(int control) override {
        period_rule(l_);
        return l_.window().control(control).disabled() ? af::ResultStay : af::ResultGoOn;
    }
    int take_window_event(int) override {
        // These globals are shared by the whole program, so they are set again at each window
        // event and not just when the window opens.
        Glo::TRANSCODE() = kTransCode;
        Glo::RPTRTYPE() = Glo::DefaultJournalType();
        period_rule(l_);
        l_.disable("?VOID", RPT.Approved != 0 || RPT.Posted != 0 || RPT.Void_ != 0);
        return af::ResultGoOn;
    }

  private:
    // Not owned. TSales declares the list before this component, so the reference stays valid for
    // the component's whole life.
    suite::ListProcedure& l_;
};

// Binds addresses in the global records, so each name yields what the record holds when it is
// evaluated, not a value from the time of opening.
void bind_names(rt::Window& w) {
    auto& n = w.names();
    n.bind("RPT:Approved", &RPT.Approved);
    n.bind("RPT:Posted", &RPT.Posted);
    n.bind("RPT:TransCode", &RPT.TransCode);
    n.bind("RPT1:System_", &RPT1.System_);
    n.bind("RPT:SiteID", &RPT.SiteID);
    n.bind("RPT:Sys", &RPT.Sys);
    n.bind("RPT:TrNo", &RPT.TrNo);
    n.bind("RPT:CustID", &RPT.CustID);
    n.bind("RPT:TrType", &RPT.TrType);
}

}  // namespace

namespace invoice {
std::string opening_list_filter() {
    // The 3 is the value of kTransCode, and the two must change together. Site and entity ranges
    // include both ends. An invoice is listed only if its type is assigned to the login in
    // RPTRTYPEUSERS; RPT1 is the joined type record, and a missing System_ counts as 0.
    return "RPT.TransCode = 3 AND RPT.SiteID >= " + db::quote(Glo::SiteID1().str()) +
           " AND RPT.SiteID <= " + db::quote(Glo::SiteID2().str()) +
           " AND RPT.EntityID >= " + db::quote(Glo::Entity1().str()) +
           " AND RPT.EntityID <= " + db::quote(Glo::Entity2().str()) +
           " AND RPT.PeriodID = " + std::to_string(Glo::CurrentPeriod()) +
           " AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = RPT.TrType AND u.LoginID = " +
           db::quote(login()) + ") AND COALESCE(RPT1.System_, 0) = 0";
}
}  // namespace invoice

void TSales() {
    State s;
    // A copy, since the window description behind it is shared by all openings and must stay
    // without a filter.
    suite::ListWindow w = window();
    // The fixed condition carries the login's globals of this opening.
    w.first().filter = invoice::opening_list_filter();
    suite::ListProcedure list(w);
    Events events(list);
    list.add(events);
    list.on_open([&](suite::ListProcedure& l) {
        period_rule(l);
        s.report_setting = read_report_setting(s.report_setting);
        bind_names(l.window());
        rights_rules(l);
        suite::SETCOUNTWINDOW(1);
    });
    list.on_update_queue([](suite::VXMSQL1& v) {
        // RPT holds the row being filled, and the numbers are the positions of the four flag
        // columns in the list format.
        v.set_icon(1, RPT.Void_ != 0 ? "~wizcncl.ico" : "");
        v.set_icon(2, RPT.Printed != 0 ? "~print.ico" : "");
        v.set_icon(3, RPT.Posted != 0 ? "~yes3.ico" : "");
        v.set_icon(4, RPT.Approved != 0 ? "~yes3.ico" : "");
    });
    list.on_new_selection([&](suite::ListProcedure& l) { row_states(l, s); });
    list.on_accepted("?APPROVE", [&](suite::ListProcedure& l) { approve(l, s); });
    list.on_accepted("?POST", [&](suite::ListProcedure& l) { post(l, s); });
    list.on_accepted("?UNPOST", [&](suite::ListProcedure& l) { unpost(l, s); });
    list.on_accepted("?CHANGETRNO", [&](suite::ListProcedure& l) { change_number(l, s); });
    list.on_accepted("?VOID", [&](suite::ListProcedure& l) { void_invoice(l, s); });
    list.on_accepted("?PRINT", [&](suite::ListProcedure& l) { print(l, s, false); });
    list.on_accepted("?REPRINT", [&](suite::ListProcedure& l) { print(l, s, true); });
    list.on_call_update([&](suite::ListProcedure& l, rt::BYTE request) { return call_form(l, s, request); });
    list.on_close([](suite::ListProcedure&) { suite::SETCOUNTWINDOW(0); });
    list.run();
}

}  // namespace debko
