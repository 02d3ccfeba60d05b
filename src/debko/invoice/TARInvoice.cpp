// TARInvoice.cpp: the list of the current period's AR sales invoices
// (TransCode 3). Opened by the host's menu; opens fARInvoice, ChangeTRNo_AR,
// PostBatch, ARBatchPrint and the invoicing and tax-numbering processes.
// Writes the void flag, the changing login, the login's approver row and the
// edit log of completed deletes.
#include <optional>
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_list.h"
#include "debko/invoice/list_approval.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/config.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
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

// Each rule ties a missing right to one control: disable leaves the button visible but dead, hide
// takes it away. Print, Price and Restrict ChangeNo have no rule here because rights_rules works
// out their effect, and it reads Reprint a second time for the Print button. The item names must
// match the strings passed to has().
const suite::RightsList kRights{
    "TARInvoice",
    "Access|Insert|Change|Delete|Post/Unpost|Restrict ChangeNo|Print||Void||Print2|Print3|Print4|Print5|"
    "Approve|Price|Preview|Create Inv|Create TaxInv|Reprint|Print Tax|Print Copy|Batch TaxInv|||||||||",
    {without("Insert").disable("?INSERT"), without("Change").disable("?CHANGE"),
     without("Delete").disable("?DELETE"), without("Post/Unpost").hide("?POST"),
     without("Void").hide("?VOID"), without("Print2").hide("?PRINT2_"), without("Print3").hide("?PRINT3_"),
     without("Print4").hide("?PRINT4_"), without("Print5").hide("?PRINT5_"),
     without("Approve").hide("?APPROVE"), without("Preview").hide("?PREVIEW"),
     without("Create Inv").hide("?CREATEINV"), without("Create TaxInv").hide("?CREATETAXINV"),
     without("Reprint").hide("?GROUPREPRINT"), without("Print Tax").hide("?PRINTTAX"),
     without("Print Copy").hide("?PRINTCOPY"), without("Batch TaxInv").hide("?CREATEBATCHTAXINV")}};

// Goes into Glo::TRANSCODE before the form opens and on window events, and to ARBatchPrint.
// invoice_list_filter spells the same 3 inside its SQL text, so the two must change together.
constexpr rt::SHORT kTransCode = 3;

// A print button of the invoice: "Print" first, then "Print2" .. "Print5".
struct PrintButton {
    const char* use;
    const char* report_id;
    rt::SHORT form_no;  // the QZFORM print number, also what batch printing is told
    const char* title;
    // Looked up through resolve_report_file on a right click; the left click uses report_id
    // instead.
    const char* batch_id;
};
// The order matters: index 0 is the main print, which print() gives module, site and sys and
// follows with a reread, while group3 and the caption loop start at index 1 for the extra forms. A
// new entry in front would shift those roles.
const PrintButton kPrints[] = {
    {"?PRINT", "1500001", 41, "AR Sales Invoice", "1510062"},
    {"?PRINT2_", "1500002", 42, "AR Sales Invoice 2", "1510063"},
    {"?PRINT3_", "1500003", 43, "AR Sales Invoice 3", "1510064"},
    {"?PRINT4_", "1500004", 44, "AR Sales Invoice 4", "1510065"},
    {"?PRINT5_", "1500005", 45, "AR Sales Invoice 5", "1510066"},
};

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}
// For SQL built as text, such as the list filter, where no parameter can be bound; the other
// statements bind through text() instead.
std::string q(std::string_view s) {
    return db::quote(std::string(s));
}
db::Connection& conn() {
    return af::connection();
}

// Column positions are used by number elsewhere: icons go to columns 1 to 4, the width and picture
// of 13 (Net Amount) and the width of 10 (Other Ref.) are set at run time. Inserting a column
// means changing those numbers too.
suite::ListWindow build_window() {
    suite::ListWindow w;
    w.procedure = "TARInvoice";
    w.caption = "AR Sales Invoice";
    w.locator_picture = "@s200";
    w.sorts = {{"Entity ID", "RPT:EntityID"},
               {"Site ID", "RPT:SiteID"},
               {"Date", "RPT:TrDate"},
               {"No", "RPT:TrNo"},
               {"Manual Ref.", "RPT:TrManualRef"},
               {"Customer Name", "ARC7:CustName"},
               {"Ccy", "RPT:CurrencyID"},
               {"Net Amount", "RPT:NetAmt"},
               {"Order No", "RPT:OrderNo"},
               {"Tax Invoice No", "RPT:TaxInvoiceNo"}};
    // This group gives the Reprint rule of kRights a control to hide.
    w.above = {rt::group("?GROUPREPRINT", "", {})};
    auto& l = w.first();
    l.table = &RPTRANSHDR;
    // The sixteen column descriptions here pair by position with the sixteen names in l.columns,
    // so both lists must be edited in step.
    l.format =
        "10L(2)I|M~V~@n-7@10L(2)I|M~P~@n-7@20L(2)I|M~Pr~@n-7@10L(2)I|M~A~@n-7@35L(2)|M~Entity ID~@s10@"
        "30L(2)|M~Site ID~@s10@45L(2)|M~Date~@d6-@70L(2)|M~No~@s15@70L(2)|M~Manual Ref.~@s25@"
        "70L(2)|M~Other Ref.~@s25@80L(2)|M~Customer Name~@s50@20L(2)|M~Ccy~@s3@70R(2)|M~Net Amount~@n-25.2@"
        "60L(2)|M~Order No~@s15@80L(2)|M~Tax Invoice No~@s25@40R(2)|M~Sys~@n-14@";
    l.columns = {"RPT:Void_",       "RPT:Posted",       "RPT:Printed",      "RPT:Approved",
                 "RPT:EntityID",    "RPT:SiteID",       "RPT:TrDate",       "RPT:TrNo",
                 "RPT:TrManualRef", "RPT:TrManualRef2", "ARC7:CustName",    "RPT:CurrencyID",
                 "RPT:NetAmt",      "RPT:OrderNo",      "RPT:TaxInvoiceNo", "RPT:Sys"};
    // Fields read with the row that have no column of their own.
    l.carried = {"RPT:TransCode", "RPT:COAID",  "RPT:TaxCalc", "RPT:TaxInvoiceDate",
                 "RPT:CustID",    "RPT:TrType", "RPT1:TrType", "ARC7:CustID"};
    l.joins = {{&RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}}}, {&ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}}}};
    l.order = "RPT:TrNo";
    l.reset_order = "RPT:Sys";
    const char* tip = "Left click to print.|Right click to batch print.";
    w.buttons = {{"?PREVIEW", "Pre&view"},
                 {"?APPROVE", "&Approve"},
                 {"?PRINT", "Print", tip},
                 {"?POST", "&Post"},
                 {"?DELTAXADJ", "&Delete Tax Adj"},
                 {"?CREATEINV", "&Create Invoice"},
                 {"?CREATETAXINV", "Create &Tax Inv"},
                 {"?CREATEBATCHTAXINV", "&Batch Tax Inv"},
                 {"?PRINT2_", "Print2", tip},
                 {"?PRINT3_", "Print3", tip},
                 {"?PRINT4_", "Print4", tip},
                 {"?PRINT5_", "Print5", tip},
                 {"?VOID", "Void"},
                 {"?CHANGETRNO", "Change No"},
                 {"?PRINTTAX", "Print Tax"},
                 {"?PRINTCOPY", "Print Copy"}};
    w.tables = {&QZPERIOD, &QZTAXINVOICESET, &RPTRHDRAPPROVAL,        &RPTRTYPEUSERS,
                &RPTRTYPE, &ARCUSTOMER,      &QZ_PRINTBUTTONPARAMETER};
    w.rights = &kRights;
    return w;
}

// Built at the first call and reused by later openings, so whatever depends on the user, the
// settings or the period is applied in on_open and not in build_window.
const suite::ListWindow& window() {
    static const suite::ListWindow w = build_window();
    return w;
}

// What the window keeps while it is open.
struct State {
    // Starts true so that the actions guarded by it do nothing until row_state has found a
    // highlighted row.
    bool empty = true;
    bool print_allowed = false, reprint_allowed = false;
    // Captions are loaded once on opening; an empty one means that the button keeps the text it
    // has.
    std::string print_caption, reprint_caption, tax_caption6, tax_caption7;
    // Both come from approval::list_button for the highlighted row, and approve() passes them on,
    // so they must be refreshed whenever the selection changes.
    int approver_no = 0, group = 0;
    // Keeps the sequential flag of the last approved invoice that had a mode record (pk not 0);
    // approve() uses it again for an invoice that has none.
    int set_sequential = 0;
    int ar_status = 0;
    bool opening_period = false, period_found = false;
    rt::CSTRING<11> entity;  // Loc:Entity
    rt::BYTE old_new = 0;    // Loc:OldNew
};

bool has(suite::ListProcedure& l, std::string_view item) {
    return l.rights() && l.rights()->has(item);
}
int level(suite::ListProcedure& l) {
    return l.rights() ? l.rights()->window_rights().level() : 0;
}

// A period that is not found yields status 0, the same as an open one, so a caller that must tell
// them apart has to test period_found as well, as row_state does.
void read_period(State& s) {
    QZP.PeriodID = Glo::CurrentPeriod();
    s.period_found = QZPERIOD.fetch("KEY1");
    s.opening_period = s.period_found && QZP.OpeningPeriod != 0;
    s.ar_status = s.period_found ? QZP.ARStatus : 0;
}

// It only disables and never enables, which lets it run after row_state or on any window event
// without undoing a stricter rule. An opening period also blocks Change but leaves Post alone;
// status 1 or 2 blocks Post but leaves Change alone.
void period_rule(suite::ListProcedure& l, State& s) {
    read_period(s);
    if (s.opening_period) {
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE", "?CREATEINV", "?CREATETAXINV"})
            l.disable(use);
    } else if (s.ar_status == 1 || s.ar_status == 2) {
        for (const char* use : {"?INSERT", "?DELETE", "?POST", "?CREATEINV", "?CREATETAXINV"}) l.disable(use);
    }
}

// Level 3 stands in for Print, Reprint and the change-number condition, but not for Price: without
// that item the Net Amount column gets width 0 even at level 3. Below level 3, changing a number
// needs the CHANGENO user group, compared without case or trailing blanks, and no Restrict
// ChangeNo item.
void rights_rules(suite::ListProcedure& l, State& s) {
    s.print_allowed = has(l, "Print") || level(l) == 3;
    s.reprint_allowed = has(l, "Reprint") || level(l) == 3;
    if (!s.print_allowed && !s.reprint_allowed) l.hide("?PRINT");
    bool change_no = level(l) == 3 || (!has(l, "Restrict ChangeNo") &&
                                       rt::upper(rt::clip(Glo::CurrentUserGroup().str())) == "CHANGENO");
    l.hide("?CHANGETRNO", !change_no);
    l.window()["?LIST"].set_column_width(13, has(l, "Price") ? 70 : 0);
}

// Starts at 1 because the first print button has its own logic in print_button.
void group3(suite::ListProcedure& l, bool on) {
    for (size_t i = 1; i < std::size(kPrints); ++i) l.disable(kPrints[i].use, !on);
}

// "Print" by the printed flag of the invoice in RPT.
void print_button(suite::ListProcedure& l, State& s) {
    // Enabled first, so a disabled state left by the previous row does not stick; row_state
    // disables it again afterwards for a void invoice.
    l.disable("?PRINT", false);
    bool printed = RPT.Printed != 0;
    // A printed invoice needs the reprint right and an unprinted one the print right. For example,
    // with Print but not Reprint the button shows for a new invoice and disappears once Printed is
    // set. With neither right nothing is touched here, and the button stays as rights_rules hid
    // it.
    if (s.print_allowed || s.reprint_allowed)
        l.hide("?PRINT", printed ? !s.reprint_allowed : !s.print_allowed);
    const std::string& caption = printed ? s.reprint_caption : s.print_caption;
    if (!caption.empty()) l.window()["?PRINT"].set_text(caption);
}

// Both buttons need a tax invoice number. The caption depends on COAID in the same way as the
// report chosen in print_tax: nonzero takes 1500007, zero takes 1500006, so the button names what
// will be printed.
void tax_buttons(suite::ListProcedure& l, State& s) {
    bool numbered = !RPT.TaxInvoiceNo.trimmed().empty();
    l.disable("?PRINTTAX", !numbered);
    l.disable("?PRINTCOPY", !numbered);
    if (!numbered) return;
    const std::string& caption = RPT.COAID != 0 ? s.tax_caption7 : s.tax_caption6;
    if (!caption.empty()) l.window()["?PRINTTAX"].set_text(caption);
}

bool detail_approved() {
    return suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1;
}

// A button the invoice's state disables says that state on hover.
void because(suite::ListProcedure& l, std::initializer_list<const char*> uses, const char* why) {
    // Only a control that is already disabled gets the tip, so this must follow the disable calls.
    // Controls that the window lacks are skipped.
    for (const char* use : uses)
        if (rt::Control* c = l.window().find(use); c && c->disabled()) c->set_tip(why);
}

// The buttons follow the highlighted invoice as stored now.
void row_state(suite::ListProcedure& l, State& s) {
    // Tips from the previous row are cleared first, because the branches below set a tip only
    // where a button ends up disabled.
    for (const char* use : {"?POST", "?VOID", "?CHANGETRNO", "?APPROVE", "?PRINT"})
        if (rt::Control* c = l.window().find(use)) c->set_tip("");
    auto& list = l.list();
    s.empty = list.records() == 0 || list.selected() == 0;
    bool use_form_set = Glo::ARUseFormSet() == 1;
    if (s.empty) {
        for (const char* use : {"?PREVIEW", "?APPROVE", "?PRINT", "?POST", "?VOID", "?DELTAXADJ",
                                "?CHANGETRNO", "?PRINTTAX", "?PRINTCOPY"})
            l.disable(use);
        group3(l, false);
        s.approver_no = s.group = 0;
        return;
    }
    // Only the key is taken from the list row; the fetches below load the rest from the database,
    // so the buttons reflect changes made since the list was filled.
    RPT.SiteID = list.value("RPT:SiteID").as_text();
    RPT.Sys = static_cast<rt::LONG>(list.value("RPT:Sys").as_int());
    read_period(s);
    // A missing period counts as closed here. The row is still fetched because print_button,
    // tax_buttons and the void test read RPT: an invoice of a closed period can still be printed,
    // but not posted, voided, approved or renumbered.
    if (!s.period_found || s.ar_status != 0) {
        RPTRANSHDR.fetch("PK");
        for (const char* use : {"?CHANGETRNO", "?POST", "?VOID", "?APPROVE", "?CREATEINV", "?CREATETAXINV"})
            l.disable(use);
        because(l, {"?CHANGETRNO", "?POST", "?VOID", "?APPROVE"}, "The period is closed");
        print_button(l, s);
        tax_buttons(l, s);
        group3(l, use_form_set && RPT.Void_ == 0);
        return;
    }
    // Undoes the disabling left by a closed period or an earlier row; period_rule, run later by
    // refresh_state, takes them away again where the period forbids them.
    l.disable("?CREATEINV", false);
    l.disable("?CREATETAXINV", false);
    // The row can be gone although the list still shows it, for instance after a delete by another
    // user, so the actions that need it are switched off.
    if (!RPTRANSHDR.fetch("PK")) {
        for (const char* use :
             {"?CHANGETRNO", "?POST", "?PRINTTAX", "?VOID", "?PRINT", "?PREVIEW", "?PRINTCOPY"})
            l.disable(use);
        group3(l, false);
    } else {
        l.disable("?PREVIEW", false);
        tax_buttons(l, s);
        group3(l, use_form_set && RPT.Void_ == 0);
        print_button(l, s);
        // Approval of the header or of its lines blocks voiding and renumbering alike, but only
        // header approval opens Post. With approved lines and an unapproved header, Post stays
        // disabled and its tip says why.
        if (RPT.Approved == 1 || detail_approved()) {
            l.disable("?CHANGETRNO");
            l.disable("?VOID");
            l.disable("?POST", RPT.Approved != 1);
            // The one button serves both directions, and its text follows the Posted flag of the
            // approved invoice.
            if (RPT.Approved == 1) l.window()["?POST"].set_text(RPT.Posted == 0 ? "&Post" : "&Unpost");
            because(l, {"?CHANGETRNO", "?VOID"},
                    RPT.Approved == 1 ? "The invoice is approved" : "The invoice has approvals of its lines");
            because(l, {"?POST"}, "The invoice is not approved");
        } else {
            l.disable("?POST");
            bool live = RPT.Void_ == 0;
            l.disable("?CHANGETRNO", !live);
            l.disable("?VOID", !live);
            if (!live) l.disable("?PRINT");
            if (!live)
                because(l, {"?CHANGETRNO", "?VOID", "?PRINT", "?POST"}, "The invoice is void");
            else
                because(l, {"?POST"}, "The invoice is not approved");
        }
    }
    // Runs for every row of an open period, since the approver number and group it returns are
    // needed later by approve().
    auto b = approval::list_button(RPT, s.ar_status);
    s.approver_no = b.approver_no;
    s.group = b.group;
    l.disable("?APPROVE", !b.enabled);
}

// Step 5 of the row's states, then the rights and the period rule again so
// that what a missing item or a closed period takes away stays away.
void refresh_state(suite::ListProcedure& l, State& s) {
    row_state(l, s);
    rights_rules(l, s);
    if (l.rights()) l.rights()->apply(l.manager());
    period_rule(l, s);
}

// The usual end of an action: the list is reloaded first, then the buttons are worked out from the
// reloaded row. In the other order they would still describe the row as it was before the action.
void reread_row(suite::ListProcedure& l, State& s) {
    l.list().RESET(1);
    refresh_state(l, s);
}

// ---- the actions --------------------------------------------------------------------------------

bool answers_one(std::string_view sql, std::initializer_list<rt::Value> params) {
    // No row, NULL and any number other than 1 all count as no. This matters for the MAX queries:
    // over no matching shipments MAX still returns one row, holding NULL, and the answer is false.
    auto v = conn().query_value(sql, params);
    return v && !v->is_null() && v->as_int() == 1;
}

// Read from RPT at the moment of the call, so the right invoice must be in the buffer.
std::string trno() {
    return std::string(RPT.TrNo.trimmed());
}

void void_message(const char* text) {
    rt::message(text, "Void Sales Invoice", rt::Icon::Hand);
}

// The last argument makes No the default button, so confirming without choosing does not void
// anything.
bool void_question(const char* text) {
    return rt::message(text, "Void", rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) ==
           rt::Button::Yes;
}

// Judges the RPT buffer, so it is only as current as the last fetch; the tax path of void_invoice
// fetches again after its question for this reason.
bool refused_by_state() {
    return RPT.Approved != 0 || RPT.Posted != 0 ||
           suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") != 0;
}

// The shipment numbered like the invoice decides how far its void reaches;
// -1 when the void must stop (its message shown), else the void mode.
int same_number_mode() {
    bool same_voids = rt::text_to_int(suite::GETCONFIG("AR_VoidSameInv", "G", "G", "0")) == 1;
    // Shared tail of three queries. It has two placeholders, both filled with the invoice number,
    // because the shipment must refer to this invoice and also carry its number.
    const char* same_shipment =
        "FROM DBA.INTRANSHDR i JOIN DBA.QZTRTYPE t ON t.TrType = i.TRType WHERE i.TransCode = 3 AND "
        "i.InvoiceNo = "
        "? AND i.TRNo = ?";
    // With the setting off, or no shipment type marked SameInvoiceNo_, the result is 0: the
    // shipment checks below are skipped and no shipment is voided along.
    if (!same_voids || !answers_one(std::string("SELECT MAX(t.SameInvoiceNo_) ") + same_shipment,
                                    {text(trno()), text(trno())}))
        return 0;
    if (answers_one(std::string("SELECT MAX(i.Posted) ") + same_shipment, {text(trno()), text(trno())})) {
        void_message(
            "Error: Cannot void invoice from shipment with same invoice#, because shipment had been "
            "posted");
        return -1;
    }
    // A load sheet blocks the void unless it is void itself or has status 3. A NULL status is read
    // as 1 and therefore blocks.
    if (answers_one("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.INLOADSHEETDTL d JOIN DBA.INLOADSHEET h ON "
                    "h.SiteID = d.SiteID AND h.Sys = d.Sys WHERE d.ShipmentNo = ? AND h.Void_ = 0 AND "
                    "COALESCE(h.Status, 1) <> 3) THEN 1 ELSE 0 END",
                    {text(trno())})) {
        void_message(
            "Error: Cannot void invoice from shipment with same invoice#, because shipment already on "
            "load sheet");
        return -1;
    }
    // Mode 1 is a same-number shipment without dropshipment; with dropshipment the receiving has
    // to be checked first, and mode 2 is returned only when that check finds nothing against it.
    if (!answers_one(std::string("SELECT MAX(t.UseDropshipment) ") + same_shipment,
                     {text(trno()), text(trno())}))
        return 1;
    suite::SqlReply check;
    if (!check.call("DBA.IN_CheckVoidDropship", {text(trno())})) {
        rt::stop(af::FILEERROR());
        return -1;
    }
    // Loads the reply into DUM.LongResult, which the tests below read: 1 and 2 stop the void, and
    // other values let it go on.
    check.next();
    if (DUM.LongResult == 1) {
        void_message(
            "Error: Cannot void invoice from dropshipment with same invoice#, because receiving had been "
            "posted");
        return -1;
    }
    if (DUM.LongResult == 2) {
        void_message(
            "Error: Cannot void invoice from dropshipment with same invoice#, because receiving had been "
            "invoiced");
        return -1;
    }
    return 2;
}

bool pos_shipment(int posted) {
    return answers_one(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.INTRANSHDR WHERE InvoiceNo = ? AND TransCode = "
        "3 AND POS_ = 1 AND Posted = ?) THEN 1 ELSE 0 END",
        {text(trno()), rt::Value::from_int(posted)});
}

// The shipment checks come before any question, so the user is not asked to confirm a void that
// must be turned down. The invoice then takes one of two paths, depending on whether its number
// has a tax invoice number.
void void_invoice(suite::ListProcedure& l, State& s) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    int mode = same_number_mode();
    if (mode < 0) return;
    if (pos_shipment(1)) {
        void_message("Error: Cannot void invoice!|Shipment has been posted");
        return;
    }
    // Looks by TrNo and not by SiteID and Sys, so a tax invoice number on any header with this
    // number selects the tax path.
    bool tax_numbered = answers_one(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ? AND "
        "LENGTH(COALESCE(TaxInvoiceNo, "
        "'')) > 0) THEN 1 ELSE 0 END",
        {text(trno())});
    if (tax_numbered) {
        if (!void_question("Void Sales Invoice automatically Void Tax Invoice No. Do you want to continue?"))
            return;
        // Another user may have approved or posted it while the question was open.
        if (!RPTRANSHDR.fetch("PK") || refused_by_state()) return reread_row(l, s);
        suite::SqlReply w;
        if (!w.send("UPDATE DBA.RPTRANSHDR SET Void_ = 1 WHERE TrNo = ?", {text(trno())}))
            rt::message(af::FILEERROR(), "Warning", rt::Icon::Hand);
        return reread_row(l, s);
    }
    // Ends without a message; row_state has normally disabled the button for such an invoice and
    // put the reason in its tip.
    if (refused_by_state()) return;
    if (!void_question("Are you sure you want to void this record ?|Voided records can not be restored."))
        return;
    if (!RPTRANSHDR.fetch("PK")) return reread_row(l, s);
    // An unposted shipment with POS_ = 1 makes the update below blank the three tax fields along
    // with setting the void flag.
    bool clear_tax = pos_shipment(0);
    bool same_voids = rt::text_to_int(suite::GETCONFIG("AR_VoidSameInv", "G", "G", "0")) == 1;
    // The shipment is voided only together with the invoice's header.
    try {
        db::Transaction tx(conn());
        std::string sql = "UPDATE DBA.RPTRANSHDR SET Void_ = 1, Changed_by = ?";
        // The added text has no placeholders, so the bound values stay in the order login, site,
        // sys whether or not it is present.
        if (clear_tax) sql += ", TaxInvoiceNo = '', TaxInvoiceDate = NULL, TaxSubmitDate = NULL";
        conn().execute(
            sql + " WHERE SiteID = ? AND Sys = ?",
            {text(Glo::CurrentLogin().str()), text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)});
        // Runs on the same connection before the commit, so a failure here leaves the header
        // unvoided as well. The mode is handed on so that the procedure can tell a dropshipment
        // (2) from a plain shipment (1).
        if ((mode == 1 || mode == 2) && same_voids) {
            const rt::Value args[] = {text(trno()), text(Glo::CurrentLogin().str()),
                                      rt::Value::from_int(mode)};
            (*suite::dbproc::find("IN_VoidSameInvNo"))(conn(), args);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        rt::message(e.driver_message().empty() ? std::string(e.what()) : e.driver_message(), "Warning",
                    rt::Icon::Hand);
    }
    // Also reached after a database error, so the list shows what is really stored.
    reread_row(l, s);
}

void show_refusal(const approval::Refusal& r) {
    // A refusal with an empty message still stops the action; it just has nothing to show.
    if (!r.message.empty()) approval::show(r);
}

// The steps run from the general checks through the header write to the order of approvers, and
// the approval row is written last. The first refusal ends the action.
void approve(suite::ListProcedure& l, State& s) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    std::string site(RPT.SiteID.trimmed());
    approval::Mode set = approval::read_mode(site, RPT.Sys);
    approval::Mode order;
    // A pk of 0 means that the invoice has no mode record; the group then keeps its default and
    // the sequential flag is the one remembered in the state.
    if (set.pk != 0) {
        s.set_sequential = set.sequential;
        order.group = set.group;
    }
    order.sequential = s.set_sequential;
    try {
        for (const auto& step : invoice::list_checks_before_write())
            if (auto r = step.run()) return show_refusal(*r);
        // The header is written before the checks that follow; a refusal leaves it written.
        RPTRANSHDR.update();
        for (const auto& step : invoice::list_checks_after_write())
            if (auto r = step.run()) return show_refusal(*r);
    } catch (const db::DbError& e) {
        rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
        return;
    }
    // Uses the approver number and group that row_state found for this row, together with the mode
    // worked out above.
    if (auto r = approval::check_approve_order(site, RPT.Sys, order, s.approver_no, s.group))
        return show_refusal(*r);
    auto written = approval::approve_row(site, RPT.Sys, s.approver_no, true);
    approval::show_failure(written);
    reread_row(l, s);
}

void post(suite::ListProcedure& l, State& s) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    // The call names only the kind of list and no invoice, hence the fetch into RPT just before
    // it.
    post_from_list(PostList::SalesInvoices);
    reread_row(l, s);
}

void change_number(suite::ListProcedure& l, State& s) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    ChangeTRNo_AR();
    reread_row(l, s);
}

// Needs no highlighted invoice, unlike the actions above, so the create processes can also be
// started from an empty list.
void run_process(suite::ListProcedure& l, State& s, void (*process)()) {
    process();
    reread_row(l, s);
}

// ---- printing -----------------------------------------------------------------------------------

std::optional<std::string> form_file(rt::SHORT form_no, bool announce) {
    // The customer decides the form set. If the customer is not found, FormSetID is blanked so
    // that the value left by an earlier customer is not used for this invoice.
    ARC7.CustID = RPT.CustID;
    if (!ARCUSTOMER.fetch("KEY1")) ARC7.FormSetID = "";
    return suite::form_set_file(ARC7.FormSetID.str(), RPT.EntityID.str(), RPT.TrType.str(), form_no,
                                announce);
}

void preview(State& s) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    suite::PrintRequest r{.report_id = "1500001",
                          .title = "AR Sales Invoice",
                          .module = "AR",
                          .site = RPT.SiteID.str(),
                          .sys = RPT.Sys,
                          .permission = 0,
                          .reset_after = false};
    // 41 is the form number of the first entry of kPrints, so the preview shows the same form as
    // the main print.
    if (Glo::ARUseFormSet() == 1) r.file = form_file(41, true);
    suite::print_report(r);
}

void print(suite::ListProcedure& l, State& s, size_t i) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    const PrintButton& p = kPrints[i];
    suite::PrintRequest r{.report_id = p.report_id, .title = p.title};
    if (i == 0) {
        r.module = "AR";
        r.site = RPT.SiteID.str();
        r.sys = RPT.Sys;
    }
    // The main print looks for a form file only when form sets are in use. The extra prints always
    // do; row_state enables them only with form sets on.
    if (i != 0 || Glo::ARUseFormSet() == 1) r.file = form_file(p.form_no, false);
    r.permission = suite::report_permission(p.report_id, RPT.TrNo.str(), i == 0 ? 2 : 3);
    suite::print_report(r);
    // Printing can change the Printed flag, and the caption and visibility of the main button
    // depend on it.
    if (i == 0) reread_row(l, s);
}

// Loc:Entity and Loc:OldNew of the tax printouts of the invoice in RPT.
void tax_print_values(State& s) {
    // Stays 0 if the setting does not parse as a date, and then no invoice date falls before the
    // start.
    rt::LONG start = 0;
    auto typed = rt::deformat_picture(
        rt::clip(suite::GETCONFIG("AR_MultiEntTaxStartDate", "G", "G", "2013-04-01")), "@d10-");
    if (typed.ok() && !typed.value->is_null()) start = static_cast<rt::LONG>(typed.value->as_int());
    // Needs both the switch and a date on or after the start. With the default of 2013-04-01, an
    // invoice dated 2013-03-31 takes the other branch, where the entity is the first one by
    // EntityID set up for its type, or blank if there is none.
    if (rt::clip(suite::GETCONFIG("AR_MultiEntityTax", "G", "G", "0")) == "1" &&
        RPT.TaxInvoiceDate >= start) {
        s.entity = rt::clip(suite::GETCONFIG("AR_DefaultEntityTax", "G", "G", ""));
    } else {
        suite::SqlReply q({"TextResult"});
        s.entity = "";
        if (!q.send("SELECT EntityID FROM DBA.QZTAXINVOICESET WHERE TRType = ? ORDER BY EntityID",
                    {text(RPT.TrType.str())}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        else if (q.next())
            s.entity = DUM.TextResult.str();
    }
    // 1 for a tax date up to the end of 2006: 2006-12-31 gives 1, 2007-01-01 gives 0, and an
    // invoice without a date gives 0.
    s.old_new = RPT.TaxInvoiceDate != 0 && rt::date_year(RPT.TaxInvoiceDate) <= 2006 ? 1 : 0;
}

void print_tax(State& s, bool copy) {
    if (s.empty || !RPTRANSHDR.fetch("PK") || RPT.TaxInvoiceNo.trimmed().empty()) return;
    std::string id = RPT.COAID != 0 ? "1500007" : "1500006";
    // Must come before print_report, because the reports see these values through the names bound
    // in bind_report_names.
    tax_print_values(s);
    suite::PrintRequest r{.report_id = id, .title = ""};
    // A copy goes out directly in the configured number and leaves the permission at its default;
    // the original asks report_permission first.
    if (copy) {
        r.direct = true;
        r.copies = static_cast<int>(rt::text_to_int(suite::GETCONFIG("NumberOfCopy_Tax", "G", "G", "1")));
        r.reset_after = false;
    } else {
        r.permission = suite::report_permission(id, RPT.TrNo.str(), 2);
    }
    suite::print_report(r);
}

void batch_print(State& s, size_t i) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    const PrintButton& p = kPrints[i];
    std::string file = suite::resolve_report_file(p.batch_id);
    // A network path keeps its two leading backslashes through the report engine.
    if (file.rfind("\\\\", 0) == 0) file = "\\" + file;
    ARBatchPrint(kTransCode, p.form_no, file, RPT.TrNo.str(), RPT.TrDate, p.batch_id);
}

// ---- insert, change, delete ---------------------------------------------------------------------

rt::BYTE call_form(suite::ListProcedure& l, State& s, rt::BYTE request) {
    Glo::TRANSCODE() = kTransCode;
    Glo::RPTRTYPE() = Glo::DefaultJournalType();
    if (request == suite::DeleteRecord && RPTRANSHDR.fetch("PK")) {
        // The deleting login stands on the row even when the form then refuses:
        // written through the file, so the form deletes the row as it now stands.
        RPT.Changed_by = Glo::CurrentLogin().get();
        // If the login cannot be written, the delete is given up before the form opens.
        if (RPTRANSHDR.update() != af::Level::Benign) return suite::RequestCancelled;
        l.list().RESET(1);
    }
    // Saved before the form runs, since the buffer may no longer hold this invoice once it has
    // been deleted and the log still needs its values.
    std::string type(RPT.TrType.view()), number = trno();
    rt::SHORT code = RPT.TransCode;
    // Request and response travel through globals, so the request is set directly before the call
    // and the response read directly after it.
    suite::GLOBALREQUEST() = request;
    fARInvoice(0);
    auto response = static_cast<rt::BYTE>(suite::GLOBALRESPONSE());
    // Only a completed delete is logged. A failed log entry is reported but does not change the
    // response, as the invoice is already gone.
    if (request == suite::DeleteRecord && response == suite::RequestCompleted) {
        suite::SqlReply log;
        if (!log.call_no_result("DBA.QZ_EditDeleteLog", {text("RP"), rt::Value::from_int(code), text(type),
                                                         text(number), text(Glo::CurrentLogin().str())}))
            rt::message("QZ_EditDeleteLog : " + af::FILEERROR());
    }
    // A completed insert is found again by the list from the saved invoice in
    // the buffer; reloading here would put the highlighted row there instead.
    if (request == suite::InsertRecord && response != suite::RequestCompleted) l.list().RESETQUEUE();
    l.window().post(rt::event::Accepted, l.window().number_of("?LIST"));
    (void)s;
    return response;
}

// The right click on a print button and the globals of every window event.
class Events : public af::WindowComponent {
  public:
    Events(suite::ListProcedure& l, State& s) : l_(l), s_(s) {}
    // Handles only the right mouse key on a print button; on_open must have registered that key as
    // an alert for the event to arrive. Stay marks the event as used up, and everything else goes
    // on to the normal handling.
    int take_field_event(int control, int event) override {
        if (event != rt::event::AlertKey || l_.manager().keycode() != rt::key::MouseRight)
            return af::ResultGoOn;
        for (size_t i = 0; i < std::size(kPrints); ++i)
            if (control == l_.window().number_of(kPrints[i].use)) {
                batch_print(s_, i);
                return af::ResultStay;
            }
        return af::ResultGoOn;
    }
    // The globals are shared with other windows that may have changed them, so they are set again
    // on each window event. The period is reread too, so one closed meanwhile blocks its buttons
    // here without a new selection.
    int take_window_event(int) override {
        Glo::TRANSCODE() = kTransCode;
        Glo::RPTRTYPE() = Glo::DefaultJournalType();
        period_rule(l_, s_);
        return af::ResultGoOn;
    }

  private:
    suite::ListProcedure& l_;
    State& s_;
};

// Binds addresses and not copies: a report reads whatever the buffer and the state hold when it
// runs. The state must therefore outlive the window, which it does as a local of TARInvoice.
void bind_report_names(rt::Window& w, State& s) {
    auto& n = w.names();
    n.bind("RPT:TransCode", &RPT.TransCode);
    n.bind("RPT:SiteID", &RPT.SiteID);
    n.bind("RPT:Sys", &RPT.Sys);
    n.bind("RPT:Printed", &RPT.Printed);
    n.bind("RPT:TaxInvoiceNo", &RPT.TaxInvoiceNo);
    n.bind("RPT:COAID", &RPT.COAID);
    n.bind("RPT:TaxCalc", &RPT.TaxCalc);
    n.bind("RPT:TrManualRef2", &RPT.TrManualRef2);
    n.bind("RPT:TaxInvoiceDate", &RPT.TaxInvoiceDate);
    n.bind("RPT:CustID", &RPT.CustID);
    n.bind("RPT:TrType", &RPT.TrType);
    n.bind("Loc:Entity", &s.entity);
    n.bind("Loc:OldNew", &s.old_new);
}

}  // namespace

namespace invoice {
// Site and entity ranges include both ends. The EXISTS part limits the list to transaction types
// assigned to the current login, so a user without any assignment sees an empty list.
std::string invoice_list_filter() {
    return "RPT.\"SiteID\" >= " + q(Glo::SiteID1().str()) +
           " AND RPT.\"SiteID\" <= " + q(Glo::SiteID2().str()) +
           " AND RPT.\"EntityID\" >= " + q(Glo::Entity1().str()) +
           " AND RPT.\"EntityID\" <= " + q(Glo::Entity2().str()) +
           " AND RPT.\"PeriodID\" = " + std::to_string(Glo::CurrentPeriod()) +
           " AND RPT.\"TransCode\" = 3 AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = "
           "RPT.\"TrType\" AND u.LoginID = " +
           q(Glo::CurrentLogin().get().view()) + ")";
}
}  // namespace invoice

// The state is declared before the list and the event component because the handlers and bound
// names hold references to it; they stay valid as run() returns only when the window is done.
void TARInvoice() {
    State s;
    suite::ListProcedure list(window());
    Events events(list, s);
    list.add(events);
    list.on_open([&](suite::ListProcedure& l) {
        rt::Window& w = l.window();
        // With user-limited settings the form-set switch is read for the current login, with the
        // present global value as fallback; otherwise the common setting is loaded.
        if (suite::switch_on(suite::GETCONFIG("RVQ_UserLimited", "G", "G", "0")))
            Glo::ARUseFormSet() = static_cast<rt::SHORT>(
                rt::text_to_int(suite::GETPRESERVED("AR", Glo::CurrentLogin().str(), "Glo:ARUseFormSet",
                                                    std::to_string(Glo::ARUseFormSet()), "Preserved")));
        else
            suite::load_ar_setting("Glo:ARUseFormSet");
        rt::Control& grid = w["?LIST"];
        grid.set_column_picture(13, Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2");
        grid.set_column_width(
            10, suite::switch_on(suite::GETCONFIG("OtherRef_AR_SalesInvoice", "G", "G", "0")) ? 70 : 0);
        period_rule(l, s);
        s.print_caption = suite::report_caption("1500001", suite::kPrintCaptionMax);
        s.reprint_caption = suite::report_caption("1500001R", suite::kPrintCaptionMax);
        if (!s.print_caption.empty()) w["?PRINT"].set_text(s.print_caption);
        for (size_t i = 1; i < std::size(kPrints); ++i) {
            std::string c = suite::report_caption(kPrints[i].report_id);
            if (!c.empty()) w[kPrints[i].use].set_text(c);
        }
        s.tax_caption6 = suite::report_caption("1500006", suite::kPrintCaptionMax);
        s.tax_caption7 = suite::report_caption("1500007", suite::kPrintCaptionMax);
        if (!s.tax_caption7.empty()) w["?PRINTTAX"].set_text(s.tax_caption7);
        // Without this alert a right click would not reach Events::take_field_event, and batch
        // printing could not be started.
        for (const auto& p : kPrints) w.alert(w.number_of(p.use), rt::key::MouseRight);
        bind_report_names(w, s);
        // The filter text is built once per opening, so later changes of the site, entity or
        // period globals do not alter it.
        l.list().SETGLOBALFILTER(invoice::invoice_list_filter());
        rights_rules(l, s);
        // Paired with the calls in on_close; both must run once per opening to keep the count and
        // the access record balanced.
        suite::SETCOUNTWINDOW(1);
        suite::MYACCESSECURITY(1, "TARInvoice");
    });
    // Runs as rows are put in the list and reads their flags from RPT. Numbers 1 to 4 are the
    // columns that carry the icon modifier in the format; an empty name shows no icon.
    list.on_update_queue([](suite::VXMSQL1& v) {
        v.set_icon(1, RPT.Void_ != 0 ? "~Wizcncl.ico" : "");
        v.set_icon(2, RPT.Posted != 0 ? "~yes3.ico" : "");
        v.set_icon(3, RPT.Printed != 0 ? "~print.ico" : "");
        v.set_icon(4, RPT.Approved != 0 ? "~Yes3.ico" : "");
    });
    list.on_new_selection([&](suite::ListProcedure& l) { refresh_state(l, s); });
    list.on_accepted("?APPROVE", [&](suite::ListProcedure& l) { approve(l, s); });
    list.on_accepted("?POST", [&](suite::ListProcedure& l) { post(l, s); });
    list.on_accepted("?VOID", [&](suite::ListProcedure& l) { void_invoice(l, s); });
    list.on_accepted("?CHANGETRNO", [&](suite::ListProcedure& l) { change_number(l, s); });
    list.on_accepted("?CREATEINV", [&](suite::ListProcedure& l) { run_process(l, s, Pre_InvoicetoProcess); });
    list.on_accepted("?CREATETAXINV", [&](suite::ListProcedure& l) { run_process(l, s, Pre_TaxtoProcess); });
    list.on_accepted("?CREATEBATCHTAXINV",
                     [&](suite::ListProcedure& l) { run_process(l, s, Pre_BatchTaxInv); });
    list.on_accepted("?PREVIEW", [&](suite::ListProcedure&) { preview(s); });
    list.on_accepted("?PRINTTAX", [&](suite::ListProcedure&) { print_tax(s, false); });
    list.on_accepted("?PRINTCOPY", [&](suite::ListProcedure&) { print_tax(s, true); });
    // The index is captured by value because the handler runs long after the loop variable is
    // gone; the list and state outlive it and are captured by reference.
    for (size_t i = 0; i < std::size(kPrints); ++i)
        list.on_accepted(kPrints[i].use, [&, i](suite::ListProcedure& l) { print(l, s, i); });
    list.on_call_update([&](suite::ListProcedure& l, rt::BYTE request) { return call_form(l, s, request); });
    list.on_close([&](suite::ListProcedure&) {
        suite::SETCOUNTWINDOW(0);
        suite::MYACCESSECURITY(2, "TARInvoice");
    });
    list.run();
}

}  // namespace debko
