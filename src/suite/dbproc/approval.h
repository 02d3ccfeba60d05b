// approval.h: the database side of approving AR documents, shared by the
// objects of owner DBA that decide it (GetPK_Approval, QZ_AllowedToApprove,
// QZ_AllowedToUnapprove, RPCreate_RPTransHdr_Approval, RP_ARApproveAll) and
// by the module's approval model, which calls the same routines so that a
// document approved from a form, a list, the inbox or Approve All goes
// through one set of rules.
//
// RPT.Approved follows the approver rows in the database itself (a trigger
// on RPTRHDRAPPROVAL): all rows approved, or with a partial set at least its
// minimum. What each kind of document must pass before it is approved, and
// what happens when it becomes approved or an approval is withdrawn, are
// tables the kinds add their rows to.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "runtime/message.h"
#include "runtime/types.h"

namespace suite::dbproc {

// ---- the approval set of a document ----

// The QZAPPROVALSETDTL row that governs the document: the one its approver
// rows came from; without rows, the band of its type's set for its net
// amount in the home currency (0 when the type has no set).
rt::LONG get_pk_approval(db::Connection& conn, std::string_view site, rt::LONG sys);
// The band of a set for an amount in the home currency: the greatest lower
// bound not above it, the lowest band for smaller amounts; 0 without bands.
rt::LONG band_for_amount(db::Connection& conn, std::string_view set, const rt::Value& home_amount);
// The document's net amount at its commercial rate against the home currency
// (GLO:CCY1; a missing rate leaves the amount as it is) and its type;
// nullopt when there is no such document.
std::optional<rt::Value> home_net_amount(db::Connection& conn, std::string_view site, rt::LONG sys,
                                         std::string* type);
// 1 when the approver may approve now; 1 for a set that is not sequential.
int allowed_to_approve(db::Connection& conn, std::string_view site, rt::LONG sys, int approver, int group);
// 1 when no row of a higher group has approved; 1 for a set that is not sequential.
int allowed_to_unapprove(db::Connection& conn, std::string_view site, rt::LONG sys, int group);
// Builds the approver rows anew while none has approved; nothing once one has.
void create_approval(db::Connection& conn, std::string_view site, rt::LONG sys, std::string_view type);

// ---- what a kind must pass before it is approved ----

struct ApprovalRefusal {
    std::string message;
    std::string title = "Warning";
    rt::Icon icon = rt::Icon::Hand;
};
using MaybeRefusal = std::optional<ApprovalRefusal>;

// The values a check reads besides the document: the period it is approved
// in and the must-allocate settings of the login.
struct ApprovalContext {
    rt::LONG period = 0;
    int must_allocate_pmt = 0;
    int must_allocate_adj = 0;
    int must_allocate_ret = 0;
};

// The document as the checks see it: the header's row.
struct ApprovalDocument {
    std::string site;
    rt::LONG sys = 0;
    int trans_code = 0;
};

struct ApprovalCheck {
    int order = 0;           // checks run by order; equal orders as added
    std::vector<int> kinds;  // transaction codes; every kind when empty
    std::string name;
    std::function<MaybeRefusal(db::Connection&, const ApprovalDocument&, const ApprovalContext&)> run;
};
void add_approval_check(ApprovalCheck check);

// The order at which the caller's own check of a changed approval set runs.
inline constexpr int kApprovalSetCheckOrder = 70;

// The first refusal of the document's checks, in order; `approval_set`, when
// given, runs at kApprovalSetCheckOrder. A failed statement raises DbError.
MaybeRefusal first_refusal(db::Connection& conn, const ApprovalDocument& doc, const ApprovalContext& ctx,
                           const std::function<MaybeRefusal()>& approval_set = {});

// ---- when a document becomes approved, and when an approval is withdrawn ----

// A step of a kind. It fails by throwing (a Refusal's text is its message);
// the write it belongs to is then undone.
struct ApprovalStep {
    std::string name;
    std::vector<int> kinds;  // every kind when empty
    std::function<void(db::Connection&, const ApprovalDocument&)> run;
};
// Runs in the transaction in which RPT.Approved turns to 1.
void add_approved_step(ApprovalStep step);
// Runs in the transaction of a withdrawn approval, after the row is written.
void add_unapprove_step(ApprovalStep step);

// The outcome of a write: empty when it stands, else the message of the
// failure that undid it.
using WriteFailure = std::optional<std::string>;

// Runs `write` (approver rows changed) in one transaction on the document
// with its header locked; when the header turned approved the approved steps
// of its kind run in the same transaction. Any failure undoes everything.
WriteFailure approval_write(db::Connection& conn, std::string_view site, rt::LONG sys,
                            const std::function<void()>& write);
// The same for a withdrawn approval: `write` and the unapprove steps.
WriteFailure unapproval_write(db::Connection& conn, std::string_view site, rt::LONG sys,
                              const std::function<void()>& write);
// Runs the approved steps when the header is approved now but `was` not.
void after_approval(db::Connection& conn, std::string_view site, rt::LONG sys, int was_approved);
// Locks the header for the rest of the transaction (PostgreSQL; SQLite
// writers run one at a time anyway).
void lock_header(db::Connection& conn, std::string_view site, rt::LONG sys);

// The text of an argument without trailing blanks ("" for NULL).
std::string clipped_arg(std::span<const rt::Value> args, size_t i);

}  // namespace suite::dbproc
