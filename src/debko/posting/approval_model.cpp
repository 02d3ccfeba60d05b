// approval_model.cpp: the approval of AR documents (see debko/dict/approval_model.h).
// Every value reaches the database bound; the login compares in upper case.
#include "debko/dict/approval_model.h"

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/error.h"
#include "debko/dict/rptrhdrapproval.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/qz_reference.h"

namespace debko::approval {

namespace {

// Decides whether a login may approve or unapprove an AR document and writes the result to its
// approval rows. Row lookups leave their row in the shared record RPA, so a further lookup
// replaces what the caller read before. Mode, read from the approval set, tells the order checks
// whether approvers follow one another singly, by group or in no order. Those checks only return a
// refusal and the write functions do not repeat them, so they have to run before the write, as in
// immediate_approval.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

std::string login() {
    return Glo::CurrentLogin().str();
}

bool same_login(std::string_view a, std::string_view b) {
    return rt::upper(rt::clip(a)) == rt::upper(rt::clip(b));
}

// A failed order check shows the driver's message without a title.
MaybeRefusal failed_call() {
    rt::message(af::FILEERROR());
    // The empty message tells show that the error is already on screen, while the caller still
    // gets a refusal and stops.
    return Refusal{"", "", rt::Icon::None};
}

// The login's or a numbered row of the document into RPA.
bool fetch_row(std::string_view site, rt::LONG sys, int approver_no) {
    RPTRHDRAPPROVAL.open();
    RPA.SiteID = std::string(rt::clip(site));
    RPA.Sys = sys;
    RPA.ApproverNo = static_cast<rt::SHORT>(approver_no);
    bool found = RPTRHDRAPPROVAL.fetch("PK");
    // RPA keeps the fetched row after the close; callers read it there.
    RPTRHDRAPPROVAL.close();
    return found;
}

// Searches by login through KEY2 instead of by number through PK; false means no row of this
// document was found for the login.
bool fetch_login_row(std::string_view site, rt::LONG sys) {
    RPTRHDRAPPROVAL.open();
    RPA.SiteID = std::string(rt::clip(site));
    RPA.Sys = sys;
    RPA.ApproverID = login();
    bool found = RPTRHDRAPPROVAL.fetch("KEY2");
    RPTRHDRAPPROVAL.close();
    return found;
}

}  // namespace

void show(const Refusal& r) {
    if (r.message.empty()) return;  // already reported
    rt::message(r.message, r.title, r.icon);
}

Refusal list_changed() {
    return {kListChanged, "Information", rt::Icon::Information};
}

std::string Mode::order_text() const {
    if (sequential != 1) return "Not Sequential";
    return group != 0 ? "Sequential, Group" : "Sequential, No Group";
}

std::string Mode::partial_text() const {
    return partial == 1 ? "Partial, Minimal = " + std::to_string(minimal) : "Not Partial";
}

// Returns -1 after a failed call, once the error is shown; otherwise the key the reply left in
// DUM.LongResult.
rt::LONG approval_key(std::string_view site, rt::LONG sys) {
    suite::SqlReply q;
    if (!q.call("DBA.GetPK_Approval", {text(site), rt::Value::from_int(sys), rt::Value("RP")})) {
        rt::message(af::FILEERROR());
        return -1;
    }
    q.next();
    return DUM.LongResult;
}

Mode read_mode(std::string_view site, rt::LONG sys) {
    Mode m;
    rt::LONG pk = approval_key(site, sys);
    // Both the -1 of a failed call and a key of 0 end here with a default Mode.
    if (pk <= 0) return m;
    QZAPPROVALSETDTL.open();
    QZA2.PK_ = pk;
    if (QZAPPROVALSETDTL.fetch("PK_")) {
        // Set only once the detail row is found, so a key without a row also yields the default
        // Mode.
        m.pk = pk;
        m.sequential = QZA2.Sequential;
        m.group = QZA2.Group_;
        m.partial = QZA2.Partial;
        m.minimal = QZA2.Minimal;
        QZAPPROVALSET.open();
        QZA.AppSetID = QZA2.AppSetID;
        // A missing set header costs only the description; the rules come from the detail row.
        if (QZAPPROVALSET.fetch("KEY1")) m.description = QZA.Description.str();
        QZAPPROVALSET.close();
    }
    QZAPPROVALSETDTL.close();
    return m;
}

bool build_list(std::string_view site, rt::LONG sys, std::string_view type, double home_amount,
                std::string* error) {
    suite::SqlReply q;
    // At most five characters of the type are sent; min keeps a shorter one such as PMT whole.
    std::string t(type.substr(0, std::min<size_t>(type.size(), 5)));
    if (q.call_no_result(
            "DBA.RPCreate_RPTransHdr_Approval",
            {text(site), rt::Value::from_int(sys), rt::Value::from_text(t), rt::Value(home_amount)}))
        return true;
    // error may be null when the caller does not want the text. No message is shown here, so
    // reporting is left to the caller.
    if (error) *error = af::FILEERROR();
    return false;
}

ListButton list_button(const RPTRANSHDR_Record& doc, int ar_status) {
    ListButton b;
    if (!fetch_login_row(doc.SiteID.view(), doc.Sys)) return b;
    b.approver_no = RPA.ApproverNo;
    b.group = RPA.GroupNo;
    // All conditions must hold together. An approved row turns the button off even for its own
    // approver, so the list offers approval only.
    b.enabled = same_login(RPA.ApproverID.view(), login()) && doc.Void_ != 1 && RPA.Approved != 1 &&
                doc.Posted != 1 && ar_status == 0;
    return b;
}

FormButton form_button(const RPTRANSHDR_Record& doc, int approver_no) {
    FormButton b;
    if (!fetch_row(doc.SiteID.view(), doc.Sys, approver_no)) return b;
    b.found = true;
    b.approver_no = RPA.ApproverNo;
    b.group = RPA.GroupNo;
    bool approved = RPA.Approved == 1;
    b.text = approved ? "Unapprove" : "Approve";
    bool own = same_login(RPA.ApproverID.view(), login());
    // A supervisor may withdraw another's approval, never give it.
    bool supervisor = suite::ds_CurrentLevel(0) == 3 && approved;
    // For a level 3 login, another's approved row is enabled as Unapprove, while another's open
    // row stays disabled. A void or posted document disables the button for everyone.
    b.disabled = doc.Void_ == 1 || doc.Posted == 1 || (!own && !supervisor);
    return b;
}

// Returns nullopt when the approval may go ahead. With groups the database decides; without them
// the neighbouring row does, and that lookup overwrites RPA.
MaybeRefusal check_approve_order(std::string_view site, rt::LONG sys, const Mode& mode, int approver_no,
                                 int group) {
    if (mode.sequential != 1) return std::nullopt;
    if (mode.group != 0) {
        suite::SqlReply q;
        if (!q.send("SELECT DBA.QZ_AllowedToApprove(?, ?, 'RP', ?, ?)",
                    {text(site), rt::Value::from_int(sys), rt::Value::from_int(approver_no),
                     rt::Value::from_int(group)}))
            return failed_call();
        q.next();
        if (DUM.LongResult == 0)
            return Refusal{"Access denied !|Another group must approve first.", "Warning", rt::Icon::Hand};
        return std::nullopt;
    }
    // Only the direct predecessor is asked: approver 3 looks at row 2, not at row 1. Where that
    // row does not exist, as with number 0 for approver 1, nothing stands in the way.
    if (fetch_row(site, sys, approver_no - 1) && RPA.Approved != 1)
        return Refusal{"Access denied !|Another user must approve first.", "Error", rt::Icon::Hand};
    return std::nullopt;
}

MaybeRefusal check_unapprove_order(std::string_view site, rt::LONG sys, const Mode& mode, int approver_no,
                                   int group) {
    if (mode.sequential != 1) return std::nullopt;
    if (mode.group != 0) {
        suite::SqlReply q;
        if (!q.call("DBA.QZ_AllowedToUnapprove",
                    {text(site), rt::Value::from_int(sys), rt::Value("RP"), rt::Value::from_int(group)}))
            return failed_call();
        q.next();
        if (DUM.LongResult == 0)
            return Refusal{"Access denied !|Another group must unapprove first.", "Warning", rt::Icon::Hand};
        return std::nullopt;
    }
    // Approvals are withdrawn from the last to the first: with 1, 2 and 3 approved, 2 is refused
    // until 3 has withdrawn. The last approver has no successor row and passes.
    if (fetch_row(site, sys, approver_no + 1) && RPA.Approved == 1)
        return Refusal{"Access denied !|Another user must unapprove first.", "Error", rt::Icon::Hand};
    return std::nullopt;
}

// Checks a number and group the caller kept from an earlier read against the table; false means
// the row is gone, belongs to another login or has changed group.
bool row_still_valid(std::string_view site, rt::LONG sys, int approver_no, int group) {
    return fetch_row(site, sys, approver_no) && same_login(RPA.ApproverID.view(), login()) &&
           RPA.GroupNo == group;
}

WriteResult approve_row(std::string_view site, rt::LONG sys, int approver_no, bool own_row_only) {
    WriteResult r;
    if (!fetch_row(site, sys, approver_no)) return r;
    // The login is compared on the row just fetched, and a mismatch returns before anything is
    // written.
    if (own_row_only && !same_login(RPA.ApproverID.view(), login())) {
        r.written = Written::OtherLogin;
        return r;
    }
    std::string s(rt::clip(site));
    // The update is handed over as a callback, and approval_write gives back a value only on
    // failure.
    auto failure = suite::dbproc::approval_write(af::connection(), s, sys, [&] {
        af::connection().execute(
            "UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 1, ApprovedDate = ? WHERE SiteID = ? AND Sys = ? AND "
            "ApproverNo = ?",
            {rt::Value::from_date(rt::today()), text(s), rt::Value::from_int(sys),
             rt::Value::from_int(approver_no)});
    });
    if (failure) {
        r.written = Written::Failed;
        r.failure = *failure;
    } else {
        r.written = Written::Yes;
        // Reads the row again so that RPA shows the new approval to the caller.
        fetch_row(site, sys, approver_no);
    }
    return r;
}

WriteResult unapprove_row(std::string_view site, rt::LONG sys, int approver_no, std::string_view trno) {
    WriteResult r;
    if (!fetch_row(site, sys, approver_no)) return r;
    std::string who = login();
    // Worded before the write, from the row as fetched: an approver withdrawing his own approval
    // is logged as User, anyone else as Supervisor.
    std::string line = same_login(RPA.ApproverID.view(), who)
                           ? "User " + who + " unapprove trno: " + std::string(rt::clip(trno))
                           : "Supervisor (" + who + ") unapprove trno: " + std::string(rt::clip(trno));
    std::string s(rt::clip(site));
    auto& conn = af::connection();
    auto failure = suite::dbproc::unapproval_write(conn, s, sys, [&] {
        conn.execute(
            "UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = ? AND Sys = ? "
            "AND "
            "ApproverNo = ?",
            {text(s), rt::Value::from_int(sys), rt::Value::from_int(approver_no)});
        const auto* log = suite::dbproc::find("DBA.QZInsert_QZExceptionLog");
        // Thrown inside the callback, so a missing log procedure reaches unapproval_write as an
        // error instead of being passed over.
        if (!log) throw suite::dbproc::Refusal("Procedure 'QZInsert_QZExceptionLog' not found");
        std::vector<rt::Value> args{rt::Value::from_int(0), rt::Value::from_text(line), rt::Value("AR"),
                                    rt::Value("Transactions"), rt::Value("Approve")};
        (*log)(conn, args);
    });
    if (failure) {
        r.written = Written::Failed;
        r.failure = *failure;
    } else {
        r.written = Written::Yes;
    }
    // Runs after a failure too, unlike in approve_row, so RPA is refreshed from the table either
    // way.
    fetch_row(site, sys, approver_no);
    return r;
}

void show_failure(const WriteResult& r) {
    // A missing row and OtherLogin pass silently; only a failed write is shown.
    if (r.written == Written::Failed) rt::stop(r.failure);
}

bool immediate_approval(std::string_view site, rt::LONG sys, const std::function<MaybeRefusal()>& prechecks) {
    if (!fetch_login_row(site, sys)) return false;
    // Copied now, because the order check may load a neighbour's row into RPA.
    int no = RPA.ApproverNo, group = RPA.GroupNo;
    Mode mode = read_mode(site, sys);
    if (auto refused = check_approve_order(site, sys, mode, no, group)) {
        show(*refused);
        return false;
    }
    // An empty function means there are no further checks. These run only after the order check
    // has passed, so at most one refusal is shown.
    if (prechecks)
        if (auto refused = prechecks()) {
            show(*refused);
            return false;
        }
    WriteResult w = approve_row(site, sys, no, true);
    show_failure(w);
    return w.written == Written::Yes;
}

}  // namespace debko::approval
