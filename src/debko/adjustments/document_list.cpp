// document_list.cpp: the list of one kind of AR document (see document_list.h).
// Opened by the host's menu through the kinds' list procedures; opens the
// kind's form, ChangeTRNo_AR, PostBatch and ARBatchPrint. Writes the void
// flag, the changing login, the login's approver row and the edit log.
#include "debko/adjustments/document_list.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::adjustments {

using suite::dbproc::ApprovalRefusal;
using suite::dbproc::MaybeRefusal;

namespace {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

// Quotes a value as an SQL literal for document_filter, whose result is plain filter text with no
// parameter slots. The queries run directly on the connection bind their values with text()
// instead.
std::string q(std::string_view s) {
    return db::quote(std::string(s));
}

db::Connection& conn() {
    return af::connection();
}

ApprovalRefusal warn(std::string message, rt::Icon icon = rt::Icon::Hand) {
    return {std::move(message), "Warning", icon};
}

// Meant for queries that yield 1 or 0, mostly CASE WHEN EXISTS. No row, a null and any other
// number all read as false, so a caller can't tell "no" from "no answer". A database error is not
// caught here; approve() and row_state() catch it.
bool answers_one(std::string_view sql, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(sql, params);
    return v && !v->is_null() && v->as_int() == 1;
}

// ---- the window of a kind ----------------------------------------------------------------------

suite::ListWindow build_window(const DocumentListKind& k) {
    suite::ListWindow w;
    w.procedure = k.procedure;
    w.caption = k.caption;
    w.locator_picture = k.locator_picture;
    // Sort choices in a fixed order, with the two account sorts last so that a kind can drop them
    // through its count.
    w.sorts = {{"Entity ID", "RPT:EntityID"},
               {"Site ID", "RPT:SiteID"},
               {"Date", "RPT:TrDate"},
               {"No", "RPT:TrNo"},
               {"Manual Ref.", "RPT:TrManualRef"},
               {"Customer Name", "ARC7:CustName"},
               {"Ccy", "RPT:CurrencyID"},
               {"Net Amount", "RPT:NetAmt"},
               {"Account Code", "GLC7:Code"},
               {"Account Description", "GLC7:LongDesc"}};
    // Cuts the list from the end and does not lengthen it: a count of 8 leaves out both account
    // sorts, while 10 or more keeps all ten. Without the test, a larger count would pad the list
    // with blank entries.
    if (w.sorts.size() > k.sorts) w.sorts.resize(k.sorts);
    std::vector<rt::ControlDef> tabs{rt::tab("&General", {}, "?TAB1")};
    if (k.system_tab) tabs.push_back(rt::tab("&System Generated", {}, "?TAB2"));
    w.above = {rt::group("?GROUPREPRINT", "", {}), rt::sheet("?SHEET1", std::move(tabs))};
    // The format string and the column list run in parallel, fifteen entries each, so a column
    // added to one needs its partner at the same place in the other. Other code addresses columns
    // by number: 1 to 4 are the flag icons, 10 is "Other Ref." and 13 is "Net Amount".
    auto& l = w.first();
    l.table = &RPTRANSHDR;
    l.format =
        "10L(2)I|M~V~@n-7@10L(2)I|M~P~@n-7@20L(2)I|M~Pr~@n-7@10L(2)I|M~A~@n-7@35L(2)|M~Entity ID~@s10@"
        "30L(2)|M~Site ID~@s10@45L(2)|M~Date~@d6-@70L(2)|M~No~@s15@70L(2)|M~Manual Ref.~@s25@"
        "70L(2)|M~Other Ref.~@s25@80L(2)|M~Customer Name~@s50@20L(2)|M~Ccy~@s3@70R(2)|M~Net Amount~@n-25.2@"
        "80L(2)|M~Account Code~@s100@400L(2)|M~Account Description~@s100@";
    l.columns = {"RPT:Void_",     "RPT:Posted",     "RPT:Printed", "RPT:Approved",    "RPT:EntityID",
                 "RPT:SiteID",    "RPT:TrDate",     "RPT:TrNo",    "RPT:TrManualRef", "RPT:TrManualRef2",
                 "ARC7:CustName", "RPT:CurrencyID", "RPT:NetAmt",  "GLC7:Code",       "GLC7:LongDesc"};
    // Fields fetched with the row but not shown. row_state() reads RPT:Sys and RPT1:System_ from
    // here, so taking them out would break the lookup of the highlighted document.
    l.carried = {"RPT:Sys",    "RPT:TrType",  "RPT:TransCode", "RPT:CustID",
                 "GLC7:COAID", "ARC7:CustID", "RPT1:TrType",   "RPT1:System_"};
    // A kind with its own format replaces the columns as well, since the two must match. Columns 1
    // to 4, 10 and 13 have to keep their meaning in such a format, because the icons, widths and
    // price picture are set by those numbers.
    if (!k.format.empty()) {
        l.format = k.format;
        l.columns.assign(k.columns.begin(), k.columns.end());
    }
    l.carried.insert(l.carried.end(), k.carried.begin(), k.carried.end());
    l.joins = {{&GLCOA, {{"GLC7:COAID", "RPT:COAID"}}},
               {&ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}}},
               {&RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}}}};
    l.order = "RPT:TrDate";
    w.buttons.push_back({"?PREVIEW", "Pre&view"});
    w.buttons.push_back({"?APPROVE", "&Approve"});
    // Post, Allocate and the kind's create button go in right after the first print button. With
    // two print buttons the row reads Preview, Approve, Print, Post, Allocate, create, "Print 2",
    // Void, Change No. A kind needs at least one print button: Post is added inside this loop, and
    // other functions take prints.front() without a test.
    for (size_t i = 0; i < k.prints.size(); ++i) {
        const PrintButton& p = k.prints[i];
        w.buttons.push_back({p.use, i == 0 ? "&Print" : "Print " + std::to_string(i + 1),
                             "Left click to print.|Right click to batch print."});
        if (i != 0) continue;
        w.buttons.push_back({"?POST", "&Post"});
        if (k.allocate) w.buttons.push_back({"?ALLOCATE", "A&llocate"});
        if (k.create) w.buttons.push_back({k.create->use, k.create->caption});
    }
    w.buttons.push_back({"?VOID", "Void"});
    w.buttons.push_back({"?CHANGETRNO", "Change No"});
    w.tables = {&QZSETUP, &QZPERIOD, &RPTRHDRAPPROVAL, &ARCUSTOMER};
    w.rights = k.rights;
    return w;
}

// Builds a kind's window definition at first use and keeps it for the life of the program. The
// procedure name is the key, so two kinds sharing a name would share the window of whichever
// opened first. Entries are not removed, which keeps the returned reference valid after the lock
// is released.
const suite::ListWindow& window_of(const DocumentListKind& k) {
    static std::mutex mu;
    static std::map<std::string, std::unique_ptr<suite::ListWindow>> windows;
    std::lock_guard lock(mu);
    auto& w = windows[k.procedure];
    if (!w) w = std::make_unique<suite::ListWindow>(build_window(k));
    return *w;
}

// ---- what the window keeps while open -------------------------------------------------------------

struct State {
    // Held by reference: the kind must outlive the open list.
    const DocumentListKind& kind;
    // 0 is the general tab and 1 the system generated one. The number is compared directly with
    // RPTRTYPE.System_ in the filter and in tab_count().
    int tab = 0;
    // Starts true so that the actions do nothing until row_state() has seen a highlighted row.
    bool empty = true;
    bool print_flag = false, reprint_flag = false;
    std::string print_caption, reprint_caption;
    // Place of the login in the approval of the highlighted document, as found by
    // approval::list_button in row_state() and handed on by approve(). Both return to 0 at the
    // start of every row_state().
    int approver_no = 0, group = 0;
    int ar_status = 0;
    bool first_period = false;
    bool period_found = false;
};

// A window without a rights object grants nothing: has() answers false and level() answers 0.
bool has(suite::ListProcedure& l, std::string_view item) {
    return l.rights() && l.rights()->has(item);
}
int level(suite::ListProcedure& l) {
    return l.rights() ? l.rights()->window_rights().level() : 0;
}

// Loads the current period into the shared QZP record. A missing period leaves ar_status at 0, the
// same as an open one, so callers that care must test period_found too.
void read_period(State& s) {
    QZP.PeriodID = Glo::CurrentPeriod();
    s.period_found = QZPERIOD.fetch("KEY1");
    s.first_period = s.period_found && QZP.OpeningPeriod != 0;
    s.ar_status = s.period_found ? QZP.ARStatus : 0;
}

// The period's locks of the whole window.
void period_rule(suite::ListProcedure& l, State& s) {
    // Disables buttons without enabling any, so it has to run after the code that enables them. An
    // opening period locks Insert, Change and Delete. Otherwise status 1 or 2 locks Insert, Delete
    // and Post but leaves Change alone. The kind's create button is locked in both cases.
    read_period(s);
    if (s.first_period) {
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"}) l.disable(use);
    } else if (s.ar_status == 1 || s.ar_status == 2) {
        for (const char* use : {"?INSERT", "?DELETE", "?POST"}) l.disable(use);
    }
    if (s.kind.create && (s.first_period || s.ar_status == 1 || s.ar_status == 2))
        l.disable(s.kind.create->use);
}

// Switches the print buttons after the first one together; the first has its own rules for
// caption, right and state.
void group3(suite::ListProcedure& l, State& s, bool on) {
    for (size_t i = 1; i < s.kind.prints.size(); ++i) l.disable(s.kind.prints[i].use, !on);
}

// Caption and visibility of ?PRINT for the document in RPT.
void print_button(suite::ListProcedure& l, State& s) {
    rt::Window& w = l.window();
    const std::string& use = s.kind.prints.front().use;
    bool printed = RPT.Printed != 0;
    std::string caption = printed ? s.reprint_caption : s.print_caption;
    if (!caption.empty()) w[use].set_text(caption);
    // A printed document needs the reprint right, an unprinted one the print right. A login with
    // "Print" alone sees the button on a document with Printed = 0 and loses it at Printed = 1.
    // With neither right the button stays as rights_rules() left it, hidden.
    if (s.print_flag || s.reprint_flag) l.hide(use, printed ? !s.reprint_flag : !s.print_flag);
}

void rights_rules(suite::ListProcedure& l, State& s) {
    // Level 3 stands in for both the Print and the Reprint right. The flags are kept in the state
    // because print_button() chooses between them for each document.
    s.print_flag = has(l, "Print") || level(l) == 3;
    s.reprint_flag = has(l, "Reprint") || level(l) == 3;
    const std::string& use = s.kind.prints.front().use;
    l.hide(use, !s.print_flag && !s.reprint_flag);
    // Below level 3 two things are needed: the "Restrict ChangeNo" right must be absent and the
    // user group must be named CHANGENO, compared without trailing blanks or case.
    bool change_no = level(l) == 3 || (!has(l, "Restrict ChangeNo") &&
                                       rt::upper(rt::clip(Glo::CurrentUserGroup().str())) == "CHANGENO");
    l.hide("?CHANGETRNO", !change_no);
    // Without the "Price" right the Net Amount column shrinks to width 0. Level 3 does not stand
    // in for this right.
    l.window()["?LIST"].set_column_width(13, has(l, "Price") ? 70 : 0);
}

// Whether the tab holds any document of the login (the count of the row state).
long tab_count(State& s) {
    // Uses the same site, entity, period, code and login limits as document_filter(), so the two
    // should change together. It counts in the database instead of asking the list.
    auto v = conn().query_value(
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR a JOIN DBA.RPTRTYPE b ON b.TrType = a.TrType JOIN "
        "DBA.RPTRTYPEUSERS "
        "c ON c.TrType = a.TrType WHERE a.SiteID >= ? AND a.SiteID <= ? AND a.EntityID >= ? AND a.EntityID "
        "<= "
        "? AND a.PeriodID = ? AND a.TransCode = ? AND c.LoginID = ? AND b.System_ = ?",
        {text(Glo::SiteID1().str()), text(Glo::SiteID2().str()), text(Glo::Entity1().str()),
         text(Glo::Entity2().str()), rt::Value::from_int(Glo::CurrentPeriod()),
         rt::Value::from_int(s.kind.trans_code), text(Glo::CurrentLogin().str()),
         rt::Value::from_int(s.tab)});
    return v && !v->is_null() ? static_cast<long>(v->as_int()) : 0;
}

// The buttons follow the highlighted document as stored now.
void row_state(suite::ListProcedure& l, State& s) {
    auto& list = l.list();
    s.empty = list.records() == 0 || list.selected() == 0;
    s.approver_no = s.group = 0;
    if (s.kind.insert_before_first_event) l.disable("?INSERT");
    // The buttons that depend on a document. Print, Allocate and the create button are handled
    // apart because their names or presence depend on the kind.
    const char* row_buttons[] = {"?PREVIEW", "?APPROVE", "?POST", "?VOID", "?CHANGETRNO"};
    auto allocate = [&](bool shown) {
        if (s.kind.allocate) l.hide("?ALLOCATE", !shown);
    };
    if (s.empty) {
        for (const char* use : row_buttons) l.disable(use);
        if (s.kind.allocate) l.disable("?ALLOCATE");
        l.disable(s.kind.prints.front().use);
        group3(l, s, false);
        period_rule(l, s);
        return;
    }
    // Site and Sys form the key taken from the list row; the PK fetches below then fill RPT from
    // the table. From there on the decisions rest on the stored document and not on what the list
    // showed when it was loaded.
    RPT.SiteID = list.value("RPT:SiteID").as_text();
    RPT.Sys = static_cast<rt::LONG>(list.value("RPT:Sys").as_int());
    if (s.kind.allocate) l.disable("?ALLOCATE", false);
    if (s.kind.create) l.disable(s.kind.create->use, false);
    read_period(s);
    bool use_form_set = Glo::ARUseFormSet() == 1;
    // With no period found, or with any status other than 0, the document can't be changed from
    // here: Change No, Post, Void and Approve are locked while Print stays usable. The early
    // return also leaves approver_no and group at 0.
    if (!s.period_found || s.ar_status != 0) {
        RPTRANSHDR.fetch("PK");
        allocate(false);
        for (const char* use : {"?CHANGETRNO", "?POST", "?VOID", "?APPROVE"}) l.disable(use);
        l.disable(s.kind.prints.front().use, false);
        print_button(l, s);
        group3(l, s, use_form_set && RPT.Void_ == 0);
        period_rule(l, s);
        return;
    }
    // The row can be gone from the table though the list still shows it, for example after a
    // deletion elsewhere.
    if (!RPTRANSHDR.fetch("PK")) {
        allocate(false);
        for (const char* use : {"?CHANGETRNO", "?POST", "?VOID", "?PREVIEW"}) l.disable(use);
        l.disable(s.kind.prints.front().use);
        group3(l, s, false);
    } else {
        l.disable("?PREVIEW", false);
        if (s.kind.allocate) {
            try {
                // Allocate appears for an approved document that has no allocation of its own yet.
                // If the query fails, the error is shown and the button keeps its earlier
                // visibility, while the other buttons are still worked out.
                allocate(RPT.Approved == 1 && !allocated_from_document(RPT.TrNo.trimmed()));
            } catch (const db::DbError& e) {
                rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
            }
        }
        group3(l, s, use_form_set && RPT.Void_ == 0);
        l.disable(s.kind.prints.front().use, false);
        print_button(l, s);
        bool system = s.kind.system_tab && list.value("RPT1:System_").as_int() == 1;
        // The order of these branches matters: the empty tab comes first, then the system
        // generated type, then approval, and the first match decides. An approved system generated
        // document therefore does not get Post enabled.
        if (s.kind.system_tab && tab_count(s) == 0) {
            for (const char* use : {"?POST", "?VOID", "?CHANGETRNO"}) l.disable(use);
            l.disable(s.kind.prints.front().use);
        } else if (system) {
            for (const char* use : {"?POST", "?VOID", "?CHANGETRNO"}) l.disable(use);
        } else if (RPT.Approved == 1 || suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1) {
            l.disable("?CHANGETRNO");
            l.disable("?VOID");
            if (RPT.Approved == 1) {
                l.disable("?POST", false);
                // The same button posts and unposts, so its caption must follow the stored flag.
                l.window()["?POST"].set_text(RPT.Posted == 0 ? "&Post" : "&Unpost");
            } else {
                l.disable("?POST");
            }
        } else {
            l.disable("?POST");
            bool live = RPT.Void_ == 0;
            l.disable("?CHANGETRNO", !live);
            l.disable("?VOID", !live);
            // A voided document can't be printed from the first button. This undoes the enabling
            // done a few steps earlier.
            if (!live) l.disable(s.kind.prints.front().use);
        }
    }
    // Reached by the branches above alike, including the one where the fetch failed. It alone
    // decides Approve here, and its approver number and group are what approve() will use on the
    // next click.
    auto b = approval::list_button(RPT, s.ar_status);
    s.approver_no = b.approver_no;
    s.group = b.group;
    l.disable("?APPROVE", !b.enabled);
    // Comes last so that the period's locks win over any button enabled above.
    period_rule(l, s);
}

// Shared ending of the actions: the list is read again and the buttons are worked out at once,
// without waiting for a selection event.
void reread_row(suite::ListProcedure& l, State& s) {
    l.list().RESET(1);
    row_state(l, s);
}

void set_tab_filter(suite::ListProcedure& l, State& s) {
    // Kinds without the second tab pass -1, which leaves the type condition out, so their single
    // tab shows both sorts of type.
    l.list().SETGLOBALFILTER(document_filter(s.kind.trans_code, s.kind.system_tab ? s.tab : -1));
}

// ---- the actions ----------------------------------------------------------------------------------

void approve(suite::ListProcedure& l, State& s) {
    if (s.empty) return;
    // The kind's checks take no arguments and read the document from RPT, so it has to be loaded
    // before they run.
    RPTRANSHDR.fetch("PK");
    std::string site(RPT.SiteID.trimmed());
    approval::Mode mode = approval::read_mode(site, RPT.Sys);
    if (mode.sequential) {
        // In sequential mode the login's turn is tested before the kind's checks. A refusal with
        // an empty message still ends the approval, just without a window.
        if (auto r = approval::check_approve_order(site, RPT.Sys, mode, s.approver_no, s.group)) {
            if (!r->message.empty()) approval::show(*r);
            return;
        }
    }
    try {
        // Checks run in the kind's order and the first refusal ends the approval, so one message
        // is shown at most. A check that fails with a database error stops it too: an unanswered
        // check does not count as passed.
        for (const auto& check : s.kind.approve_checks)
            if (auto r = check()) {
                approval::show(*r);
                return;
            }
    } catch (const db::DbError& e) {
        rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
        return;
    }
    auto written = approval::approve_row(site, RPT.Sys, s.approver_no, true);
    if (written.written == approval::Written::OtherLogin) l.disable("?APPROVE");
    approval::show_failure(written);
    reread_row(l, s);
}

void post(suite::ListProcedure& l, State& s) {
    // The document is fetched again at the click because it may have changed or gone since the
    // buttons were last set. The other actions start the same way.
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    post_from_list(s.kind.post_row);
    reread_row(l, s);
}

void void_document(suite::ListProcedure& l, State& s) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    // The button's state dates from the last row_state(), so approval and posting are tested again
    // on the row just read. Any non-zero approval detail ends the void without a message.
    if (RPT.Approved == 1 || RPT.Posted == 1 ||
        suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") != 0)
        return;
    if (rt::message("Are you sure you want to void this record ?|Voided records can not be restored.", "Void",
                    rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) != rt::Button::Yes)
        return;
    // The question can stay open for a while; if the document has been deleted meanwhile, nothing
    // is written.
    if (!RPTRANSHDR.fetch("PK")) return;
    suite::SqlReply w;
    // Writes just the flag and the login, by key, so the other columns keep what is stored in the
    // table. On failure the message is shown and the list is still read again.
    if (!w.send("UPDATE DBA.RPTRANSHDR SET Void_ = 1, Changed_by = ? WHERE SiteID = ? AND Sys = ?",
                {text(Glo::CurrentLogin().str()), text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)}))
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    reread_row(l, s);
}

void allocate_document(suite::ListProcedure& l, State& s) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    TAR_Allocated2();
    reread_row(l, s);
}

void change_number(suite::ListProcedure& l, State& s) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    ChangeTRNo_AR();
    reread_row(l, s);
}

// The report file of a print button; a form set's own form when asked.
std::optional<std::string> form_file(const PrintButton& p, bool form_set, bool announce) {
    if (!form_set) return std::nullopt;
    ARC7.CustID = RPT.CustID;
    // Blanks the form set when the customer isn't found, so that one left in the shared record by
    // an earlier lookup can't choose the form.
    if (!ARCUSTOMER.fetch("KEY1")) ARC7.FormSetID = "";
    return suite::form_set_file(ARC7.FormSetID.str(), RPT.EntityID.str(), RPT.TrType.str(),
                                static_cast<rt::SHORT>(p.form_kind), announce);
}

void preview(suite::ListProcedure&, State& s) {
    // Borrows the form kind of the first print button, so the preview uses that button's form
    // while running under its own report id. Permission 0 is passed, and the row is not read again
    // afterwards.
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    const PrintButton& p = s.kind.prints.front();
    suite::PrintRequest r{.report_id = s.kind.preview_report,
                          .title = s.kind.preview_title,
                          .module = "AR",
                          .site = RPT.SiteID.str(),
                          .sys = RPT.Sys,
                          .permission = 0};
    r.file = form_file(p, Glo::ARUseFormSet() == 1, true);
    suite::print_report(r);
}

void print(suite::ListProcedure& l, State& s, size_t i) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    const PrintButton& p = s.kind.prints[i];
    // The first button names its document by module, site and Sys and uses a form set if the
    // setting is on. Later buttons leave those three unset and ask for a form set whatever the
    // setting; the document reaches them through the RPT:SiteID and RPT:Sys names bound at
    // opening.
    suite::PrintRequest r{.report_id = p.report_id, .title = p.title};
    if (i == 0) {
        r.module = "AR";
        r.site = RPT.SiteID.str();
        r.sys = RPT.Sys;
    }
    r.permission = suite::report_permission(p.report_id, RPT.TrNo.str(), i == 0 ? 2 : 3);
    r.file = form_file(p, i != 0 || Glo::ARUseFormSet() == 1, false);
    suite::print_report(r);
    // Reading the row again lets print_button() swap the caption and apply the reprint right if
    // Printed has changed.
    if (i == 0) reread_row(l, s);
}

void batch_print(State& s, size_t i) {
    if (s.empty || !RPTRANSHDR.fetch("PK")) return;
    const PrintButton& p = s.kind.prints[i];
    std::string file = suite::resolve_report_file(p.batch_id);
    // A network path keeps its two leading backslashes through the report engine.
    if (file.rfind("\\\\", 0) == 0) file = "\\" + file;
    ARBatchPrint(s.kind.trans_code, p.form_kind, file, RPT.TrNo.str(), RPT.TrDate, p.batch_id);
}

// The form call of Insert, Change and Delete.
rt::BYTE call_form(suite::ListProcedure& l, State& s, rt::BYTE request) {
    // The form takes no kind as an argument, so the transaction code and default journal type are
    // put in the globals before it runs.
    Glo::TRANSCODE() = s.kind.trans_code;
    Glo::RPTRTYPE() = Glo::DefaultJournalType();
    if (request == suite::DeleteRecord && RPTRANSHDR.fetch("PK")) {
        // The deleting login stands on the row the form deletes: written
        // through the file, so the form deletes the row as it now stands.
        RPT.Changed_by = Glo::CurrentLogin().get();
        // If the login can't be written, the deletion is cancelled before the form opens.
        if (RPTRANSHDR.update() != af::Level::Benign) return suite::RequestCancelled;
        l.list().RESET(1);
    }
    // Copied now because RPT is shared with the form and may hold something else when it returns;
    // the log below must name the document that was deleted.
    std::string type(RPT.TrType.view()), trno(RPT.TrNo.trimmed());
    rt::SHORT code = RPT.TransCode;
    suite::GLOBALREQUEST() = request;
    s.kind.form(0);
    auto response = static_cast<rt::BYTE>(suite::GLOBALRESPONSE());
    // A deletion the user cancelled is not logged. If the log call fails, a message is shown, but
    // the deletion stands and the response is unchanged.
    if (request == suite::DeleteRecord && response == suite::RequestCompleted) {
        suite::SqlReply log;
        if (!log.call_no_result("DBA.QZ_EditDeleteLog", {text("RP"), rt::Value::from_int(code), text(type),
                                                         text(trno), text(Glo::CurrentLogin().str())}))
            rt::message("QZ_EditDeleteLog : " + af::FILEERROR());
    }
    l.window().post(rt::event::Accepted, l.window().number_of("?LIST"));
    return response;
}

// What the list takes besides accepted controls: the tab change, the right
// click on a print button, and the globals and period rule of every window event.
class Events : public af::WindowComponent {
  public:
    Events(suite::ListProcedure& l, State& s) : l_(l), s_(s) {}
    int take_new_selection(int control) override {
        if (control != l_.window().number_of("?SHEET1")) return af::ResultGoOn;
        // Sheet tabs count from 1: tab 2 becomes 1 and anything else 0, the values State::tab
        // uses. Selecting the tab already shown returns early and spares a reload.
        int tab = l_.window()["?SHEET1"].current_tab() == 2 ? 1 : 0;
        if (tab == s_.tab) return af::ResultGoOn;
        s_.tab = tab;
        set_tab_filter(l_, s_);
        l_.list().RESET(1);
        l_.window().post(rt::event::Accepted, l_.window().number_of("?LIST"));
        return af::ResultGoOn;
    }
    int take_field_event(int control, int event) override {
        // Right clicks arrive here because on_open alerts that key on the print buttons.
        // ResultStay marks the click as handled; a right click on another control goes on as
        // usual.
        if (event != rt::event::AlertKey || l_.manager().keycode() != rt::key::MouseRight)
            return af::ResultGoOn;
        for (size_t i = 0; i < s_.kind.prints.size(); ++i)
            if (control == l_.window().number_of(s_.kind.prints[i].use)) {
                batch_print(s_, i);
                return af::ResultStay;
            }
        return af::ResultGoOn;
    }
    int take_window_event(int) override {
        // Sets the globals again in case another procedure has changed them while this window was
        // open.
        Glo::TRANSCODE() = s_.kind.trans_code;
        Glo::RPTRTYPE() = Glo::DefaultJournalType();
        return af::ResultGoOn;
    }

  private:
    suite::ListProcedure& l_;
    State& s_;
};

}  // namespace

// Builds the condition on the list's rows: code, site and entity ranges, period, and the types the
// login may use. A tab of -1 adds nothing more, while 0 or 1 adds a test such as t."System_" =
// '1'. The globals are read when the text is built, so a later change needs set_tab_filter()
// again.
std::string document_filter(rt::SHORT trans_code, int tab) {
    return "RPT.\"TransCode\" = " + q(std::to_string(trans_code)) +
           " AND RPT.\"SiteID\" >= " + q(Glo::SiteID1().str()) +
           " AND RPT.\"SiteID\" <= " + q(Glo::SiteID2().str()) +
           " AND RPT.\"EntityID\" >= " + q(Glo::Entity1().str()) +
           " AND RPT.\"EntityID\" <= " + q(Glo::Entity2().str()) +
           " AND RPT.\"PeriodID\" = " + std::to_string(Glo::CurrentPeriod()) +
           " AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = RPT.\"TrType\" AND u.LoginID = " +
           q(Glo::CurrentLogin().get().view()) + ")" +
           // The tab's types through a subquery: a condition on the joined type
           // would let the type lead the plan, its documents then sorted.
           (tab < 0 ? std::string()
                    : " AND EXISTS (SELECT 1 FROM DBA.RPTRTYPE t WHERE t.TrType = RPT.\"TrType\" AND "
                      "t.\"System_\" = " +
                          q(std::to_string(tab)) + ")");
}

void run_document_list(const DocumentListKind& kind) {
    const suite::ListWindow& def = window_of(kind);
    // The handlers below capture this state and the kind by reference, so they are valid only
    // while this function is running, that is until list.run() returns.
    State s{kind};
    suite::ListProcedure list(def);
    Events events(list, s);
    list.add(events);
    list.on_open([&](suite::ListProcedure& l) {
        rt::Window& w = l.window();
        // The print buttons' parameter rows name the highlighted document.
        w.names().bind("RPT:SiteID", &RPT.SiteID);
        w.names().bind("RPT:Sys", &RPT.Sys);
        // With the switch on, the form set choice is kept per login, with the current value as the
        // fallback; otherwise the general AR setting is loaded.
        if (suite::switch_on(suite::GETCONFIG("RVQ_UserLimited", "G", "G", "0")))
            Glo::ARUseFormSet() = static_cast<rt::SHORT>(
                rt::text_to_int(suite::GETPRESERVED("AR", Glo::CurrentLogin().str(), "Glo:ARUseFormSet",
                                                    std::to_string(Glo::ARUseFormSet()), "Preserved")));
        else
            suite::load_ar_setting("Glo:ARUseFormSet");
        // Runs after the form set setting is loaded and before the grid and the print buttons are
        // prepared.
        if (kind.at_open) kind.at_open();
        rt::Control& grid = w["?LIST"];
        grid.set_column_picture(13, Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2");
        // The "Other Ref." column is hidden by width and not removed, so the later column numbers
        // stay the same.
        if (!suite::switch_on(suite::GETCONFIG(kind.other_ref_setting, "G", "G", "0")))
            grid.set_column_width(10, 0);
        // Both captions are kept because print_button() switches between them from row to row. An
        // empty one leaves the button's text as it is.
        s.print_caption = suite::report_caption(kind.prints.front().report_id, suite::kPrintCaptionMax);
        s.reprint_caption = suite::report_caption(kind.reprint_caption_id, suite::kPrintCaptionMax);
        if (!s.print_caption.empty()) w[kind.prints.front().use].set_text(s.print_caption);
        for (size_t i = 1; i < kind.prints.size(); ++i) {
            std::string c = suite::report_caption(kind.prints[i].report_id);
            if (!c.empty()) w[kind.prints[i].use].set_text(c);
        }
        for (const auto& p : kind.prints) w.alert(w.number_of(p.use), rt::key::MouseRight);
        // The filter is set before the rights and the period's locks, and all three are in place
        // before any row is selected.
        set_tab_filter(l, s);
        rights_rules(l, s);
        period_rule(l, s);
        suite::SETCOUNTWINDOW(1);
        suite::MYACCESSECURITY(1, kind.procedure);
    });
    // Works on the record of the row being added to the list. Icon numbers are column numbers:
    // Void, Posted, Printed, Approved. Printed counts any non-zero value; the other three need
    // exactly 1.
    list.on_update_queue([&kind](suite::VXMSQL1& l) {
        l.set_icon(1, RPT.Void_ == 1 ? "~Wizcncl.ico" : "");
        l.set_icon(2, RPT.Posted == 1 ? "~yes3.ico" : "");
        l.set_icon(3, RPT.Printed != 0 ? kind.printed_icon : "");
        l.set_icon(4, RPT.Approved == 1 ? "~yes3.ico" : "");
    });
    list.on_new_selection([&](suite::ListProcedure& l) {
        // Rights go first: they set the print flags that row_state() needs when it shows or hides
        // the first print button.
        rights_rules(l, s);
        row_state(l, s);
    });
    list.on_accepted("?APPROVE", [&](suite::ListProcedure& l) { approve(l, s); });
    list.on_accepted("?POST", [&](suite::ListProcedure& l) { post(l, s); });
    list.on_accepted("?VOID", [&](suite::ListProcedure& l) { void_document(l, s); });
    list.on_accepted("?CHANGETRNO", [&](suite::ListProcedure& l) { change_number(l, s); });
    if (kind.allocate)
        list.on_accepted("?ALLOCATE", [&](suite::ListProcedure& l) { allocate_document(l, s); });
    if (kind.create)
        list.on_accepted(kind.create->use, [&](suite::ListProcedure& l) {
            kind.create->run();
            l.list().RESET(0);
            row_state(l, s);
        });
    list.on_accepted("?PREVIEW", [&](suite::ListProcedure& l) { preview(l, s); });
    // The index is captured by value because the loop variable is gone by the time a button is
    // pressed.
    for (size_t i = 0; i < kind.prints.size(); ++i)
        list.on_accepted(kind.prints[i].use, [&, i](suite::ListProcedure& l) { print(l, s, i); });
    list.on_call_update([&](suite::ListProcedure& l, rt::BYTE request) { return call_form(l, s, request); });
    list.on_close([&](suite::ListProcedure&) {
        suite::SETCOUNTWINDOW(0);
        suite::MYACCESSECURITY(2, kind.procedure);
    });
    list.run();
}

// ---- the approve checks ---------------------------------------------------------------------------

namespace {
constexpr const char* kNotScheduled = "Access denied !|Amount is not fully scheduled.";

// SUM over no rows gives null, which becomes zero here, so the totals below treat "nothing
// entered" as 0. Other values are brought to four decimals.
rt::Decimal decimal_of(const std::optional<rt::Value>& v) {
    if (!v || v->is_null()) return rt::Decimal();
    return db::convert_for_field(*v, rt::Value::Kind::Decimal, 4).as_decimal();
}
}  // namespace

// Asks just for one schedule row or more; the amounts are compared by schedule_total().
MaybeRefusal schedule_present() {
    if (!answers_one(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPMTSCH WHERE SiteID = ? AND Sys = ?) THEN 1 "
            "ELSE 0 END",
            {text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)}))
        return warn(kNotScheduled);
    return std::nullopt;
}

MaybeRefusal schedule_total() {
    rt::Decimal total =
        decimal_of(conn().query_value("SELECT SUM(Amount) FROM DBA.RPPMTSCH WHERE SiteID = ? AND Sys = ?",
                                      {text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)}));
    rt::Decimal net(RPT.NetAmt);
    // Both tests must pass: equality at two decimals and a difference of no more than 0.005. For a
    // net of 100.00, a schedule of 100.004 passes and one of 100.01 is refused. Without schedule
    // rows the total is 0, so a non-zero net is refused.
    if (net.rescale(2) != total.rescale(2) || (net - total).abs() > rt::Decimal::parse("0.005").value())
        return warn(kNotScheduled);
    return std::nullopt;
}

MaybeRefusal number_not_provisional() {
    // A number such as ":123" is refused; an empty one passes this check.
    if (RPT.TrNo.view().substr(0, 1) == ":")
        return warn("Cannot approve document with malformed transaction number (:nnn...).");
    return std::nullopt;
}

// One cost centre row with id '0' is enough to refuse, whatever the other rows hold.
MaybeRefusal no_default_cost_centre() {
    if (answers_one(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = ? AND CC_ID = "
            "'0') THEN 1 ELSE 0 END",
            {text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)}))
        return warn("Cannot approve transaction with default \"0\" cost center number",
                    rt::Icon::Exclamation);
    return std::nullopt;
}

MaybeRefusal extra_fields_set(const std::string& kind_name) {
    std::string sql = "SELECT 1 FROM DBA.RPTRANSHDR a WHERE a.SiteID = ? AND a.Sys = ? AND (";
    // One group of conditions for each of String1 to String4, joined by OR, so a single unset
    // field refuses. A field counts when it is empty, its HTn row exists for this kind, and the
    // setup gives it a name and Hdrn Lookup = 1. With String2 empty and an HT2 row present, a
    // named header with Hdr2Lookup = 1 refuses; with Hdr2Lookup = 0 it passes.
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k);
        if (k > 1) sql += " OR ";
        sql += "(COALESCE(a.String" + n +
               ", '') = '' AND EXISTS (SELECT 1 FROM DBA.QZHEADERTRANSACTION WHERE ID = 'HT" + n +
               "' AND Transcode = ?) AND EXISTS (SELECT 1 FROM DBA.QZSETUP WHERE ID = 1 AND COALESCE(Hdr" +
               n + "Name, '') <> '' AND Hdr" + n + "Lookup = 1))";
    }
    sql += ")";
    auto st = conn().prepare(sql);
    st->bind(1, text(RPT.SiteID.str()));
    st->bind(2, rt::Value::from_int(RPT.Sys));
    // Each of the four groups has its own marker for the kind's name, at positions 3 to 6 after
    // the site and Sys. Adding a fifth field means extending both loops.
    for (int k = 0; k < 4; ++k) st->bind(3 + k, text(kind_name));
    if (st->step()) return warn("Access denied !|One or more extra fields has not been set.");
    return std::nullopt;
}

MaybeRefusal cost_centre_total() {
    return cost_centre_refusal("Cost Center total must be same with taxable");
}

// Leaves the comparison to the database function and takes any non-zero answer as a refusal; null
// or no answer lets the document pass. The message is a parameter so that a kind can use its own
// wording.
MaybeRefusal cost_centre_refusal(const std::string& message) {
    auto v = conn().query_value("SELECT DBA.RPTrHdr_CheckCC(?, ?)",
                                {text(RPT.SiteID.str()), rt::Value::from_int(RPT.Sys)});
    if (v && !v->is_null() && v->as_int() != 0) return warn(message, rt::Icon::Exclamation);
    return std::nullopt;
}

// Looks at allocations with FromMovt = 0; those with FromMovt = 1 are the subject of
// no_statement_allocation(). The number has to come in trimmed, as the callers here pass it.
bool allocated_from_document(std::string_view trno) {
    return answers_one(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION WHERE TrNo = ? AND FromMovt = 0) THEN 1 "
        "ELSE 0 END",
        {text(trno)});
}

MaybeRefusal allocated_in_full() {
    rt::Value no = text(RPT.TrNo.trimmed());
    rt::SHORT must = Glo::ARMustAllocateAdj();
    // Setting 1 demands full allocation, setting 0 demands it once an allocation exists, and other
    // values skip the check. For a net of 500.00 with no allocation, 0 lets it pass and 1 refuses,
    // the total being 0. With 300.00 allocated, both refuse.
    if (must != 1 && !(must == 0 && answers_one("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION "
                                                "WHERE TrNo = ?) THEN 1 ELSE 0 END",
                                                {no})))
        return std::nullopt;
    rt::Decimal total =
        decimal_of(conn().query_value("SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION WHERE TrNo = ?", {no}));
    if (rt::Decimal(RPT.NetAmt).rescale(2) != total.rescale(2))
        return warn("Access denied !|Amount is not fully allocated.");
    return std::nullopt;
}

MaybeRefusal no_statement_allocation() {
    // Applies when the document is already approved, that is when the Approve button is used to
    // take the approval back; for a first approval it passes without a query.
    if (RPT.Approved == 1 &&
        answers_one(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION WHERE TrNo = ? AND FromMovt = "
            "1) THEN 1 ELSE 0 END",
            {text(RPT.TrNo.trimmed())}))
        return warn(
            "Cannot unapprove because this transaction has been allocated from customer statement.|Please "
            "delete the allocation(s) first.");
    return std::nullopt;
}

MaybeRefusal amounts_not_zero() {
    // Either amount at zero is enough: a Taxable of 0.00 with a NetAmt of 11.00 is refused.
    if (rt::Decimal(RPT.Taxable).is_zero() || rt::Decimal(RPT.NetAmt).is_zero())
        return warn("Cannot approve this transaction because net amount = 0", rt::Icon::Exclamation);
    return std::nullopt;
}

}  // namespace debko::adjustments
