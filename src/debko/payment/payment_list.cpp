// payment_list.cpp: the one body of the payment list and of the opening-balance
// payment list: the payments of the current period in the login's sites,
// entities and types, by tab (general or system-generated types), with
// approve, post, unpost, void and printing; the two differ in the data of
// PaymentListKind. Opened by TARPayment and TARPayment2.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "debko/payment/payment_list.h"
#include "runtime/date.h"
#include "runtime/ini.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/inimgr2.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::payment {

namespace {

// Binds a clipped copy, so the parameter stays the same when the record buffer it came from is
// read again.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

std::string login() {
    return std::string(rt::clip(Glo::CurrentLogin().get().view()));
}

// The list's fixed conditions but the tab's.
std::string base_filter() {
    // Site and entity are inclusive ranges, so equal bounds select a single one. The globals are
    // read at each call, so a tab change filters by their values at that moment. EXISTS keeps one
    // row per payment even when several user rows match.
    return "RPT.TransCode = 14 AND RPT.SiteID >= " + db::quote(Glo::SiteID1().str()) +
           " AND RPT.SiteID <= " + db::quote(Glo::SiteID2().str()) +
           " AND RPT.EntityID >= " + db::quote(Glo::Entity1().str()) +
           " AND RPT.EntityID <= " + db::quote(Glo::Entity2().str()) +
           " AND RPT.PeriodID = " + std::to_string(Glo::CurrentPeriod()) +
           " AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = RPT.TrType AND u.LoginID = " +
           db::quote(login()) + ")";
}

std::string tab_filter(int tab) {
    // The tab index is itself the System_ value: 0 general, 1 system-generated. A NULL System_
    // counts as 0 and falls under General.
    return "COALESCE(RPT1.System_, 0) = " + std::to_string(tab);
}

}  // namespace

suite::ListWindow list_window(const PaymentListKind& kind) {
    suite::ListWindow w;
    w.procedure = kind.procedure;
    w.caption = kind.caption;
    w.above = {rt::sheet("?CurrentTab", {rt::tab("&General", {}), rt::tab("&System Generated", {})})};
    w.sorts = kind.sorts;
    w.buttons = kind.buttons;
    w.rights = kind.rights;
    auto& l = w.first();
    l.table = &RPTRANSHDR;
    // The join to RPTRTYPE supplies RPT1.System_, which tab_filter needs.
    l.joins = {{&ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}}}, {&RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}}}};
    l.format = kind.format;
    l.columns = kind.columns;
    // Carried values are there whatever columns the kind shows; current() depends on RPT:SiteID
    // and RPT:Sys to find the payment.
    l.carried = {"RPT:TransCode", "RPT1:System_", "RPT:SiteID", "RPT:Sys",     "RPT:CustID",
                 "RPT:TrType",    "RPT:Void_",    "RPT:Posted", "RPT:Printed", "RPT:Approved"};
    // Starts on tab 0, which must agree with the initial tab_: the tab handler ignores a selection
    // equal to tab_.
    l.filter = base_filter() + " AND " + tab_filter(0);
    return w;
}

// Only a reference to the kind is kept, so it must outlive this object. The handlers capture this,
// so the object must stay where it was built while the list can call them.
PaymentList::PaymentList(const PaymentListKind& kind, const suite::ListWindow& window)
    : kind_(kind), list_(window) {
    list_.on_open([this](suite::ListProcedure& l) { opened(l); });
    list_.on_close([](suite::ListProcedure&) { suite::SETCOUNTWINDOW(0); });
    list_.on_update_queue([this](suite::VXMSQL1& q) {
        for (const auto& icon : kind_.icons) {
            rt::Value v = q.view().primary().get(icon.field);
            q.set_icon(icon.column, v.as_int() != 0 ? icon.icon : "");
        }
    });
    list_.on_new_selection([this](suite::ListProcedure& l) { row_states(l); });
    list_.on_field_event("?CurrentTab", [this](suite::ListProcedure& l) {
        rt::Window& w = l.window();
        // Selected counts from 1, so the first tab gives 0. With nothing selected the result is
        // -1, which the next line ignores.
        int tab = static_cast<int>(w.prop(w.number_of("?CurrentTab"), rt::prop::Selected).as_int()) - 1;
        if (tab == tab_ || tab < 0) return;
        tab_ = tab;
        // The new filter replaces the whole old one, so the base conditions are built again along
        // with the tab's.
        l.list().SETGLOBALFILTER(base_filter() + " AND " + tab_filter(tab_));
        l.list().RESET(1);
        row_states(l);
    });
    list_.on_call_update([this](suite::ListProcedure& l, rt::BYTE request) { return call_form(l, request); });
}

rt::BYTE PaymentList::run() {
    return list_.run();
}

// The list only supplies the key; the payment itself is fetched again, so callers decide on its
// stored state and not on what the list read earlier. It overwrites RPT, and also returns false
// when the row can no longer be fetched.
bool PaymentList::current(suite::ListProcedure& l) {
    if (l.list().records() == 0) return false;
    RPT.SiteID = l.list().value("RPT:SiteID").as_text();
    RPT.Sys = static_cast<rt::LONG>(l.list().value("RPT:Sys").as_int());
    return RPTRANSHDR.fetch("PK");
}

void PaymentList::opened(suite::ListProcedure& l) {
    suite::SETCOUNTWINDOW(1);
    // The print buttons' parameter rows name the highlighted payment.
    l.window().names().bind("RPT:SiteID", &RPT.SiteID);
    l.window().names().bind("RPT:Sys", &RPT.Sys);
    // With RVQ_UserLimited other than "0" the setting is kept per login; otherwise it comes from
    // ar.ini, with "0" as the default.
    Glo::ARUseFormSet() = static_cast<rt::SHORT>(
        rt::text_to_int(suite::GETCONFIG("RVQ_UserLimited", "G", "G", "0") != "0"
                            ? suite::GETPRESERVED("AR", Glo::CurrentLogin().str(), "Glo:ARUseFormSet",
                                                  std::to_string(Glo::ARUseFormSet()), "Preserved")
                            : rt::ini_get(".\\ar.ini", "Preserved", "Glo:ARUseFormSet", "0")));
    // approve() reads this as: 1 demands full allocation, 0 demands it only once something is
    // allocated, and another value skips the check.
    Glo::ARMustAllocatePmt() =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_MustAllocate", "G", "G", "0")));
    if (kind_.opening_list) {
        std::string setting;
        if (suite::GETCONFIG("RVQ_UserLimited", "G", "G", "0") != "0") {
            setting = suite::GETPRESERVED("AR", Glo::CurrentLogin().str(), "Opening Balance Payment",
                                          std::to_string(report_setting_), "AR Report Setting");
        } else {
            // INIT names the ini file, so it has to come before TRYFETCH.
            suite::INIMGR2().INIT(".\\PP.INI");
            setting = suite::INIMGR2().TRYFETCH("AR Report Setting", "Opening Balance Payment");
        }
        report_setting_ = static_cast<rt::SHORT>(rt::text_to_int(setting));
    } else {
        // Both captions are kept because print_rule switches the one Print button between them
        // from row to row.
        print_caption_ = suite::report_caption("1500008", suite::kPrintCaptionMax);
        reprint_caption_ = suite::report_caption("1500008R");
        // Captions 1500009 to 1500012 go to the four further print buttons in order, so a kind
        // that is not the opening list must name at least four.
        for (int n = 0; n < 4; ++n)
            l.window()[kind_.further_prints[n]].set_text(suite::report_caption(std::to_string(1500009 + n)));
        l.window()["?Print"].set_text(print_caption_);
    }
    period_rule(l);
}

// Sets the buttons that depend on the period alone. The two lists mirror each other: in an open
// opening-balance period the opening list allows insert, change and delete while the payment list
// refuses all three. A period that is not found counts as neither opening nor closed.
void PaymentList::period_rule(suite::ListProcedure& l) {
    QZP.PeriodID = Glo::CurrentPeriod();
    bool found = QZPERIOD.fetch("KEY1");
    bool opening = found && QZP.OpeningPeriod != 0;
    bool closed = found && (QZP.ARStatus == 1 || QZP.ARStatus == 2);
    if (kind_.opening_list) {
        l.disable("?INSERT", !opening || closed);
        // Change stays usable in a closed period, unlike Insert and Delete.
        l.disable("?CHANGE", !opening);
        l.disable("?DELETE", !opening || closed);
        // Post and Unpost are only switched off here; row_states may then set them by the
        // highlighted payment.
        if (opening && closed) {
            l.disable("?Post");
            l.disable("?Unpost");
        }
    } else {
        l.disable("?INSERT", opening || closed);
        l.disable("?CHANGE", opening);
        l.disable("?DELETE", opening || closed);
        if (!opening && closed) l.disable("?Post");
    }
}

// Works from the general to the particular: period, empty list, closed period, then the payment
// itself. Later steps override earlier ones, so their order matters.
void PaymentList::row_states(suite::ListProcedure& l) {
    period_rule(l);
    bool empty = l.list().records() == 0;
    // The opening list goes on when empty and is handled below, where current() returns false.
    if (empty && !kind_.opening_list) {
        for (const char* use : {"?Preview", "?Approve", "?Print", "?Post", "?Allocate", "?Void"}) l.disable(use);
        further_prints(l, false);
        return;
    }
    QZP.PeriodID = Glo::CurrentPeriod();
    bool period = QZPERIOD.fetch("KEY1");
    // A missing period row is treated like a closed one, and here every ARStatus but 0 counts as
    // closed.
    if (!period || QZP.ARStatus != 0) {
        // A closed period still prints, by the print rule of the highlighted payment.
        for (const char* use : {"?Post", "?Unpost", "?Void", "?Approve", "?ChangeTRNo"}) l.disable(use);
        l.hide("?Allocate");
        if (current(l)) {
            print_rule(l);
            further_prints(l, Glo::ARUseFormSet() == 1 && RPT.Void_ == 0);
        } else {
            for (const char* use : {"?Print", "?Reprint"}) l.disable(use);
            further_prints(l, false);
        }
        return;
    }
    bool found = current(l);
    if (!found) {
        for (const char* use : {"?Post", "?Unpost", "?ChangeTRNo", "?Void", "?Print", "?Reprint", "?Preview"})
            l.disable(use);
        further_prints(l, false);
        l.hide("?Allocate");
    } else {
        l.disable("?Preview", false);
        // Allocate is shown only for an approved payment without allocations of FromMovt 0. After
        // a failed query the error is shown and the payment counts as having none.
        auto form_rows = has_allocations_from(RPT.TrNo.view(), 0);
        if (!form_rows && af::ERRORCODE() == af::errc::kFileError) rt::stop(af::FILEERROR());
        l.hide("?Allocate", !(RPT.Approved == 1 && !form_rows.value_or(false)));
        further_prints(l, Glo::ARUseFormSet() == 1 && RPT.Void_ == 0);
        print_rule(l);
        read_type_of_row();
        bool system = RPT1.System_ == 1;
        if (system) {
            for (const char* use : {"?Post", "?Unpost", "?Void", "?ChangeTRNo"}) l.disable(use);
        } else if (RPT.Approved == 1) {
            l.disable("?ChangeTRNo");
            l.disable("?Void");
            if (kind_.opening_list) {
                // The opening list has two buttons, of which one is usable: Unpost for a posted
                // payment, Post for the others.
                l.disable("?Post", RPT.Posted == 1);
                l.disable("?Unpost", RPT.Posted != 1);
            } else {
                l.disable("?Post", false);
                // The payment list has one button for both directions, so its text follows the
                // row.
                l.window()["?Post"].set_text(RPT.Posted == 1 ? "&Unpost" : "&Post");
            }
        } else {
            l.disable("?Post");
            l.disable("?Unpost");
            l.disable("?Void", RPT.Void_ != 0);
            l.disable("?ChangeTRNo", RPT.Void_ != 0);
            // Has to come after print_rule, which may just have enabled these buttons, so that a
            // voided payment cannot be printed.
            if (RPT.Void_ != 0) {
                l.disable("?Print");
                l.disable("?Reprint");
            }
        }
    }
    auto b = approval::list_button(RPT, QZP.ARStatus);
    approver_no_ = b.approver_no;
    group_no_ = b.group;
    bool enabled = b.enabled;
    // The opening-balance list offers the approval to the stored login as it is spelled.
    if (enabled && kind_.opening_list) enabled = rt::clip(RPA.ApproverID.view()) == login();
    // Without a found payment, RPT may still hold an earlier one, so the answer of list_button
    // alone is not enough.
    l.disable("?Approve", !enabled || !found);
}

void PaymentList::further_prints(suite::ListProcedure& l, bool usable) {
    for (const std::string& use : kind_.further_prints) l.disable(use, !usable);
}

void PaymentList::read_type_of_row() {
    RPT1.TrType = RPT.TrType;
    // Clearing keeps the type of a previously highlighted row from deciding for this one.
    if (!RPTRTYPE.fetch("PK")) RPTRTYPE.clear();
}

// Expects the payment in RPT. The opening list enables either Print or Reprint by RPT.Printed. The
// payment list shows one button under two captions and hides it without the matching right: a
// printed payment needs "Reprint", an unprinted one "Print". Without a rights frame both count as
// missing.
void PaymentList::print_rule(suite::ListProcedure& l) {
    if (kind_.opening_list) {
        l.disable("?Print", RPT.Printed != 0);
        l.disable("?Reprint", RPT.Printed == 0);
        return;
    }
    const suite::FrameRights* r = l.rights();
    bool print = r && r->has_or_level3("Print");
    bool reprint = r && r->has_or_level3("Reprint");
    l.hide("?PrintGroup", !(print || reprint));
    l.disable("?Print", false);
    l.hide("?Print", !(RPT.Printed == 0 ? print : reprint));
    l.window()["?Print"].set_text(RPT.Printed == 0 ? print_caption_ : reprint_caption_);
}

rt::BYTE PaymentList::call_form(suite::ListProcedure& l, rt::BYTE request) {
    if (request == suite::InsertRecord) {
        Glo::TRANSCODE() = 14;
        Glo::RPTRTYPE() = Glo::DefaultJournalType();
    }
    if (request == suite::DeleteRecord && !kind_.opening_list && current(l)) {
        // The stamp stays when the deletion is then cancelled.
        suite::SqlReply q;
        q.send("UPDATE DBA.RPTRANSHDR SET Changed_by = ? WHERE SiteID = ? AND Sys = ?",
               {text(login()), text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
        RPT.Changed_by = login();
        RPTRANSHDR.fetch("PK");
    }
    // Taken before the form runs, because the form may leave other values in RPT and the deletion
    // log needs those of the deleted payment.
    rt::SHORT code = RPT.TransCode;
    std::string type = RPT.TrType.str(), trno = RPT.TrNo.str();
    if (request != suite::InsertRecord) {
        code = 14;
        type = std::string(RPT.TrType.view());
        trno = RPT.TrNo.str();
    }
    // The request is set right before the form opens and the response read right after, before
    // another procedure can change these shared globals.
    suite::GLOBALREQUEST() = request;
    fARPayment(0);
    rt::BYTE response = suite::GLOBALRESPONSE();
    if (request == suite::DeleteRecord && response == suite::RequestCompleted) {
        suite::SqlReply q;
        // A failed log entry is only reported; the deletion stands and the list is still
        // refreshed.
        if (!q.call_no_result("DBA.QZ_EditDeleteLog",
                              {rt::Value("RP"), rt::Value::from_int(code), rt::Value::from_text(type),
                               text(trno), text(login())}))
            rt::message("QZ_EditDeleteLog : " + af::FILEERROR());
    }
    if (response == suite::RequestCompleted) l.list().view().refresh();
    return response;
}

// One button for both directions: an approved payment is taken back, another is approved. Each
// refused check returns before anything is written. A posted payment skips the checks and the
// write and is only refreshed.
void PaymentList::approve(suite::ListProcedure& l) {
    if (!current(l)) return;
    // The login's approver row of the payment acted on: a row highlighted by the
    // list itself (after an insert) has had no row event to find it.
    auto own = approval::list_button(RPT, QZP.ARStatus);
    approver_no_ = own.approver_no;
    group_no_ = own.group;
    if (RPT.Posted != 1) {
        auto mode = approval::read_mode(RPT.SiteID.view(), RPT.Sys);
        if (mode.pk != 0) sequential_ = mode.sequential;
        // A payment whose set is not found is approved without an order check.
        approval::Mode used;
        if (mode.pk != 0) used = mode;
        // A result means refusal, even when its message is empty and nothing is shown.
        if (auto r =
                approval::check_approve_order(RPT.SiteID.view(), RPT.Sys, used, approver_no_, group_no_)) {
            if (!r->message.empty()) approval::show(*r);
            return;
        }
        if (!kind_.opening_list) RPTRANSHDR.fetch("PK");
        // With the setting at 0, a payment without allocations passes, but one of 100.00 with
        // 60.00 allocated is refused below. A failed query counts as no allocations here.
        bool must = Glo::ARMustAllocatePmt() == 1 ||
                    (Glo::ARMustAllocatePmt() == 0 && has_allocations(RPT.TrNo.view()).value_or(false));
        if (must) {
            auto total = total_allocated(RPT.TrNo.view());
            // Unlike the query above, a failed sum ends the approval, since the amounts cannot be
            // compared.
            if (!total) {
                rt::stop(af::FILEERROR());
                return;
            }
            if (!fully_allocated(RPT.NetAmt.value(), *total)) {
                rt::message("Access denied !|Amount is not fully allocated.", "Warning", rt::Icon::Hand);
                return;
            }
        }
        // The empty test must come first: front() on an empty view is undefined.
        if (!RPT.TrNo.view().empty() && RPT.TrNo.view().front() == ':') {
            rt::message("Cannot approve document with malformed transaction number (:nnn...).", "Warning",
                        rt::Icon::Hand);
            return;
        }
        if (RPT.Approved == 1 && has_allocations_from(RPT.TrNo.view(), 1).value_or(false)) {
            rt::message(
                "Cannot unapprove because this transaction has been allocated from customer "
                "statement.|Please delete the allocation(s) first.",
                "Warning", rt::Icon::Hand);
            return;
        }
        auto written = approval::approve_row(RPT.SiteID.view(), RPT.Sys, approver_no_, true);
        if (written.written == approval::Written::NotFound && kind_.opening_list) l.disable("?Approve");
        approval::show_failure(written);
    }
    // Also reached after a failed write, so list and buttons return to the stored state.
    l.list().view().refresh();
    l.manager().RESET(1);
    row_states(l);
}

void PaymentList::void_payment(suite::ListProcedure& l) {
    // Repeats the conditions of the Void button on the freshly read payment, which may have been
    // approved or posted since the buttons were set.
    if (!current(l) || RPT.Approved == 1 || RPT.Posted == 1) return;
    if (rt::message("Are you sure you want to void this record ?|Voided records can not be restored.", "Void",
                    rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) != rt::Button::Yes)
        return;
    RPTRANSHDR.fetch("PK");
    suite::SqlReply q;
    // Only the payment list records the login in Changed_by.
    bool ok = kind_.opening_list
                  ? q.send("UPDATE DBA.RPTRANSHDR SET Void_ = 1 WHERE SiteID = ? AND Sys = ?",
                           {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)})
                  : q.send("UPDATE DBA.RPTRANSHDR SET Void_ = 1, Changed_by = ? WHERE SiteID = ? AND Sys = ?",
                           {text(login()), text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
    // No return after a failure: the fetch and refresh below show what is really stored.
    if (!ok) rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    RPTRANSHDR.fetch("PK");
    l.list().view().refresh();
    l.manager().RESET(1);
    row_states(l);
}

void PaymentList::post(suite::ListProcedure& l, bool unpost_button) {
    if (!current(l)) return;
    if (kind_.opening_list) {
        // Each button acts in its own direction only, so a payment whose state has changed
        // meanwhile is not turned the wrong way.
        if (unpost_button && !(RPT.Posted == 1 && RPT.Approved == 1)) return;
        if (!unpost_button && RPT.Posted == 1) return;
        post_from_list(PostList::OutstandingPayments);
        // After Unpost the rows are not read again here; row_states rereads only the highlighted
        // payment.
        if (!unpost_button) {
            l.list().view().refresh();
            l.manager().RESET(1);
        }
    } else {
        post_from_list(PostList::Payments);
        l.list().view().refresh();
        l.manager().RESET(1);
    }
    row_states(l);
}

}  // namespace debko::payment
