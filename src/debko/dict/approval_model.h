// approval_model.h: the approval of AR documents as every document list,
// document form and the approval inbox use it: the approval mode of a
// document, building its approver list, the state of the approve button, the
// order checks, the approve and unapprove writes and immediate approval on
// save. Declared with the dictionary so each document folder may use it;
// built in posting/. The database decides when RPT:Approved turns to 1; the
// kinds' checks and the steps run when a document becomes approved or an
// approval is withdrawn are tables of suite/dbproc/approval.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "debko/dict/rptranshdr.h"
#include "runtime/types.h"
#include "suite/dbproc/approval.h"

namespace debko::approval {

using Refusal = suite::dbproc::ApprovalRefusal;
using MaybeRefusal = suite::dbproc::MaybeRefusal;

inline constexpr const char* kListChanged = "Approval list changed, Please approve again!";

// Shows a refusal in its message box.
void show(const Refusal& r);
// The list-changed message ("Information", information icon).
Refusal list_changed();

// The order rules of the approval-set detail that governs a document.
struct Mode {
    rt::LONG pk = 0;  // QZAPPROVALSETDTL PK_, 0 = none: no order
    int sequential = 0, group = 0, partial = 0, minimal = 0;
    std::string description;  // the approval set's
    // "Sequential, Group", "Sequential, No Group" or "Not Sequential".
    std::string order_text() const;
    // "Partial, Minimal = n" or "Not Partial".
    std::string partial_text() const;
};
// Reads the mode; a failed call shows the driver's message and answers no order.
Mode read_mode(std::string_view site, rt::LONG sys);
// DBA.GetPK_Approval of the document; -1 after a failed call (message shown).
rt::LONG approval_key(std::string_view site, rt::LONG sys);

// Builds the approver list (the forms' "OK" while GETDETAILAPPROVED gives 0).
// False with the driver's message when the call failed.
bool build_list(std::string_view site, rt::LONG sys, std::string_view type, double home_amount,
                std::string* error);

// The approve button of a list for the login's row of the document.
struct ListButton {
    bool enabled = false;
    int approver_no = 0;
    int group = 0;
};
ListButton list_button(const RPTRANSHDR_Record& doc, int ar_status);

// The approve/unapprove button of a form for one row of the approver list.
struct FormButton {
    bool found = false;
    std::string text = "Approve";  // "Unapprove" when the row is approved
    bool disabled = true;
    int approver_no = 0;
    int group = 0;
};
FormButton form_button(const RPTRANSHDR_Record& doc, int approver_no);

// The order checks (only in a sequential set). A failed database call shows
// the driver's message and refuses with an empty message.
MaybeRefusal check_approve_order(std::string_view site, rt::LONG sys, const Mode& mode, int approver_no,
                                 int group);
MaybeRefusal check_unapprove_order(std::string_view site, rt::LONG sys, const Mode& mode, int approver_no,
                                   int group);
// The forms' check that the remembered row is still the login's, in its group.
bool row_still_valid(std::string_view site, rt::LONG sys, int approver_no, int group);

enum class Written { Yes, NotFound, OtherLogin, Failed };
struct WriteResult {
    Written written = Written::NotFound;
    std::string failure;  // the message of a failed write
};
// Sets the row approved today. `own_row_only` (lists, inbox and immediate
// approval): a row of another login is left alone. Runs the approved steps
// when the document becomes approved; a failing step undoes the write.
WriteResult approve_row(std::string_view site, rt::LONG sys, int approver_no, bool own_row_only);
// Withdraws the approval of a row with its exception-log line, in one
// transaction: a failed line or step leaves the row approved.
WriteResult unapprove_row(std::string_view site, rt::LONG sys, int approver_no, std::string_view trno);
// Shows what a write's failure says (nothing for a written or skipped row).
void show_failure(const WriteResult& r);

// Unapproving a document one of whose schedule rows is paid: the first
// allocation naming an AR document ("See AR Payment no. ...") or a cash
// document ("See CA ...") refuses. `live_only`: void paying documents, and
// allocations without a cash document, do not count. `returns_named`: a
// paying sales return is named as one.
MaybeRefusal paid_schedule(std::string_view site, rt::LONG sys, bool live_only, bool returns_named);

// Immediate approval of a document just inserted: the login's row, the order
// check and the form's own checks, then the write. False when nothing was
// approved (a refusal has been shown; no row of the login shows nothing).
bool immediate_approval(std::string_view site, rt::LONG sys, const std::function<MaybeRefusal()>& prechecks);

}  // namespace debko::approval
