// approval_tab.cpp: the approval tab of an adjustment form (approver list,
// Approve / Unapprove with the paid guard and the approval checks, immediate
// approval on saving), its remarks list and the "Payment Schedule" button.
// Part of AdjustmentForm (document_form.h); writes the approver rows.
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/adjustments/document_form.h"
#include "debko/adjustments/document_list.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace debko::adjustments {

using suite::dbproc::ApprovalRefusal;
using suite::dbproc::MaybeRefusal;

namespace {

// Compares without regard to case or trailing blanks, so a stored "admin  " matches the login
// "ADMIN".
bool same_login(std::string_view a) {
    return rt::upper(rt::clip(a)) == rt::upper(rt::clip(Glo::CurrentLogin().str()));
}

}  // namespace

// Sets up both lists before any document is chosen. The fields added with 0 rather than a column
// number are the keys that set_side_filters names in its conditions, so the two methods have to
// stay in step.
void AdjustmentForm::declare_side_lists() {
    approvers_.INIT("SQL12", kind.procedure);
    approvers_.SETVIEW(RPTRHDRAPPROVAL);
    approvers_.SETLIST(number_of(ui::kApprovers));
    approvers_.ADDQUEUEFIELD(1, "RPA:Approved");
    approvers_.ADDQUEUEFIELD(2, "RPA:GroupNo");
    approvers_.ADDQUEUEFIELD(3, "RPA:ApproverNo");
    approvers_.ADDQUEUEFIELD(4, "RPA:ApproverID");
    approvers_.ADDQUEUEFIELD(5, "RPA:ApprovedDate");
    approvers_.ADDQUEUEFIELD(0, "RPA:SiteID");
    approvers_.ADDQUEUEFIELD(0, "RPA:Sys");
    approvers_.SAVEBROWSEFORMAT(0);
    ADDITEM(approvers_);

    remarks_.INIT("SQL11", kind.procedure);
    remarks_.SETVIEW(QZADDITIONALREMARKS);
    remarks_.SETLIST(number_of(ui::kRemarksList));
    remarks_.ADDQUEUEFIELD(1, "QZAR:Number");
    remarks_.ADDQUEUEFIELD(2, "QZAR:Remarks");
    remarks_.ADDQUEUEFIELD(0, "QZAR:SiteID");
    remarks_.ADDQUEUEFIELD(0, "QZAR:Sys");
    remarks_.ADDQUEUEFIELD(0, "QZAR:App");
    remarks_.SAVEBROWSEFORMAT(0);
    ADDITEM(remarks_);
    // Runs after the list's own handling, so that the Approve button follows the row just
    // selected; the result lets the event carry on.
    add_rule(number_of(ui::kApprovers), af::Phase::After, [this] {
        approver_selected();
        return int(af::ResultGoOn);
    });
}

// Ties both lists to the document now in RPT. The conditions are text with the values built in, so
// they have to be set again when RPT holds another document. Site and application are quoted,
// while Sys is a number and goes in as it is.
void AdjustmentForm::set_side_filters() {
    std::string site = db::quote(RPT.SiteID.trimmed()), sys = std::to_string(RPT.Sys);
    approvers_.SETGLOBALFILTER(approvers_.GETFIELDSQLNAME("RPA:SiteID") + " = " + site + " AND " +
                               approvers_.GETFIELDSQLNAME("RPA:Sys") + " = " + sys);
    remarks_.SETGLOBALFILTER(remarks_.GETFIELDSQLNAME("QZAR:SiteID") + " = " + site + " AND " +
                             remarks_.GETFIELDSQLNAME("QZAR:Sys") + " = " + sys + " AND " +
                             remarks_.GETFIELDSQLNAME("QZAR:App") + " = " + db::quote(Glo::APP().str()));
}

void AdjustmentForm::show_approval_set() {
    mode = approval::read_mode(RPT.SiteID.trimmed(), RPT.Sys);
    // Without a stored mode the three texts keep what they had, although mode itself has already
    // been replaced.
    if (mode.pk == 0) return;
    approval_order_ = mode.order_text();
    approval_partial_ = mode.partial_text();
    approval_set_ = mode.description;
}

// Decides whether the login may act on the selected row and remembers that row for
// approve_pressed. An empty list, no selection or a row that form_button does not find disables
// the button and leaves the remembered approver as it was.
void AdjustmentForm::approver_selected() {
    rt::Control& button = c(ui::kApprove);
    if (approvers_.records() == 0 || approvers_.selected() == 0) {
        button.disable();
        return;
    }
    int no = static_cast<int>(approvers_.value("RPA:ApproverNo").as_int());
    approval::FormButton b = approval::form_button(RPT, no);
    if (!b.found) {
        button.disable();
        return;
    }
    // approve_pressed builds its key from this number and passes the group to the validity and
    // order checks.
    approver_no = b.approver_no;
    approver_group = b.group;
    bool own = same_login(RPA.ApproverID.view());
    bool supervisor = suite::ds_CurrentLevel(0) == 3 && RPA.Approved == 1;
    // A level 3 login may withdraw another login's approval but not give one: on a foreign row,
    // Approved 1 enables the button and Approved 0 disables it. A void or posted document disables
    // it for everybody.
    button.disable(!((own || supervisor) && !is_void() && RPT.Posted != 1));
    button.set_text(RPA.Approved == 1 ? "Unapprove" : "Approve");
}

MaybeRefusal AdjustmentForm::amount_covered() {
    // The total is compared only once a schedule is known to be present, so the user sees the more
    // basic refusal first.
    if (auto r = schedule_present()) return r;
    return schedule_total();
}

MaybeRefusal AdjustmentForm::unapprove_guard() {
    // The paid schedule matters only while the header is approved; withdrawing one approval of a
    // document not yet approved as a whole passes without asking.
    return RPT.Approved == 1 ? approval::paid_schedule(RPT.SiteID.trimmed(), RPT.Sys, true, true)
                             : std::nullopt;
}

void AdjustmentForm::lock_by_approval() {
    // One approved detail is enough to lock the entries, even before the header counts as
    // approved.
    bool lock = RPT.Approved == 1 || detail_approved();
    c(ui::kApprovalTab).set_text(RPT.Approved == 1 ? "Approve" : "Approval");
    for (const char* use :
         {ui::kDate, ui::kCustomer, ui::kCustomerLookup, ui::kTerm, ui::kTaxCalc, ui::kNumeric, ui::kDate1})
        c(use).disable(lock);
    for (int n = 0; n < 4; ++n) {
        c(ui::kExtraEntry[n]).disable(lock);
        c(ui::kExtraLookup[n]).disable(lock);
    }
    if (lock) {
        for (const char* use :
             {ui::kTax, ui::kNet, ui::kManualRef, ui::kOtherRef, ui::kTaxable, ui::kCurrency, ui::kEntity})
            c(use).disable();
    } else {
        GLC7.COAID = RPT.COAID;
        // If the account cannot be fetched, fixed is false and the currency stays open.
        bool fixed = GLCOA.fetch("KEY1") && GLC7.FixedCcy == 1;
        c(ui::kCurrency).disable(fixed);
        c(ui::kEntity).disable(ClearEntity != 1);
        // Only the amount that leads the tax calculation can be typed: net for "I", taxable for
        // any other code.
        bool included = rt::clip(RPT.TaxCalc.view()) == "I";
        c(ui::kTaxable).disable(included);
        c(ui::kNet).disable(!included);
    }
    // Comes last, so the locks of the particular form are applied on top of the shared ones.
    approval_locks(lock);
}

// Approves or unapproves the remembered row. Refusals and database errors caught on the way return
// ResultStay before the approver row is written; the checks run from cheap to costly, and
// approve_checks_pass also saves the header.
int AdjustmentForm::approve_pressed() {
    if (void_copy || request == suite::ViewRecord) return af::ResultStay;
    UPDATE();
    if (kind.contra && LOC_Code.trimmed().empty()) {
        window().select(number_of(ui::kContra));
        return af::ResultStay;
    }
    std::string site(RPT.SiteID.trimmed());
    RPA.SiteID = RPT.SiteID;
    RPA.Sys = RPT.Sys;
    RPA.ApproverNo = approver_no;
    bool row = RPTRHDRAPPROVAL.fetch("PK");
    // The direction comes from the row as just fetched, not from the button text, which may be out
    // of date. If no row is found this counts as approving, and row_still_valid decides next.
    bool unapprove = row && RPA.Approved == 1;
    try {
        // The paid guard runs once per unapproval, either here or after the order check, as the
        // kind asks. This decides which refusal the user sees when both apply.
        if (unapprove && kind.unapprove_guard_first)
            if (auto r = unapprove_guard()) {
                approval::show(*r);
                return af::ResultStay;
            }
        // Another login may have changed the approver list since it was shown. The header is then
        // fetched again and the form reset, so that the user decides on current data.
        if (!unapprove && !approval::row_still_valid(site, RPT.Sys, approver_no, approver_group)) {
            approval::show(approval::list_changed());
            RPTRANSHDR.fetch("PK");
            RESET(1);
            return af::ResultStay;
        }
        mode = approval::read_mode(site, RPT.Sys);
        if (mode.sequential) {
            auto r = unapprove
                         ? approval::check_unapprove_order(site, RPT.Sys, mode, approver_no, approver_group)
                         : approval::check_approve_order(site, RPT.Sys, mode, approver_no, approver_group);
            if (r) {
                // An order refusal without a message still stops the action, only silently.
                if (!r->message.empty()) approval::show(*r);
                return af::ResultStay;
            }
        }
        if (unapprove && !kind.unapprove_guard_first)
            if (auto r = unapprove_guard()) {
                approval::show(*r);
                return af::ResultStay;
            }
        if (!unapprove && !approve_checks_pass()) return af::ResultStay;
    } catch (const db::DbError& e) {
        rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
        return af::ResultStay;
    }
    approval::WriteResult written =
        unapprove ? approval::unapprove_row(site, RPT.Sys, approver_no, RPT.TrNo.trimmed())
                  : approval::approve_row(site, RPT.Sys, approver_no, false);
    approval::show_failure(written);
    if (written.written == approval::Written::Yes)
        c(ui::kApprove).set_text(unapprove ? "Approve" : "Unapprove");
    // The database decides the header's approval; the form reads it back.
    refresh_original();
    // Has to follow refresh_original, because the locks are worked out from RPT.Approved.
    lock_by_approval();
    approvers_.RESET(1);
    RESET(1);
    contra_editable_rule();
    return af::ResultGoOn;
}

// Returns the index 0 to 3 of the first required extra field left blank, or -1 if there is none.
// With String1 filled, String2 blank, Hdr2Lookup 1 and its lookup visible, the result is 1. A
// hidden lookup exempts its field, since the user could not fill it.
int AdjustmentForm::missing_extra_field() {
    if (detail_approved() || is_void()) return -1;
    QZS.ID = 1;
    if (!QZSETUP.fetch("KEY1")) return -1;
    const rt::SHORT flags[] = {QZS.Hdr1Lookup, QZS.Hdr2Lookup, QZS.Hdr3Lookup, QZS.Hdr4Lookup};
    const std::string_view values[] = {RPT.String1.trimmed(), RPT.String2.trimmed(), RPT.String3.trimmed(),
                                       RPT.String4.trimmed()};
    for (int n = 0; n < 4; ++n)
        if (values[n].empty() && flags[n] == 1 && !c(ui::kExtraLookup[n]).hidden()) return n;
    return -1;
}

bool AdjustmentForm::refused(const suite::Check& k) {
    if (k.passed) return false;
    // Text and control are independent: a check without text only moves the focus, and one without
    // a control only shows its message.
    if (!k.text.empty()) rt::message(k.text, k.title, k.icon);
    if (!k.control.empty()) window().select(number_of(k.control));
    return true;
}

bool AdjustmentForm::refused(const MaybeRefusal& r) {
    if (!r) return false;
    approval::show(*r);
    return true;
}

// The adjustments write the header first and check what it holds afterwards.
bool AdjustmentForm::approve_checks_pass() {
    // The write stands even if a check below refuses, so a failed approval still leaves the header
    // saved.
    write_header();
    if (refused(amount_covered()) || refused(number_not_provisional())) return false;
    // Zero is a valid result, meaning the first field, hence the comparison with 0 instead of a
    // plain truth test.
    if (int n = missing_extra_field(); n >= 0) {
        window().select(number_of(ui::kExtraEntry[n]));
        return false;
    }
    if (refused(no_default_cost_centre()) || refused(cost_centre_total())) return false;
    if (suite::Check k = kind_checks(); !k.passed) {
        window().select(number_of(k.control));
        return false;
    }
    return !refused(amount_given());
}

suite::Check AdjustmentForm::amount_given() {
    std::string calc(rt::clip(RPT.TaxCalc.view()));
    // Tests the amount the user types: with "I" and a net amount of 0 the focus goes to the net
    // entry, and the taxable amount is not looked at.
    if (calc == "I" ? rt::Decimal(RPT.NetAmt).is_zero() : rt::Decimal(RPT.Taxable).is_zero())
        return suite::Check::back_to(calc == "I" ? ui::kNet : ui::kTaxable);
    return suite::Check::ok();
}

// Approves while saving, without the button. It follows approve_pressed but reports through
// notify, and leaves out the extra-field, kind and amount checks and the test for a changed
// approver list.
void AdjustmentForm::immediate_approval() {
    if (kind.contra && LOC_Code.trimmed().empty()) {
        window().select(number_of(ui::kContra));
        return;
    }
    write_header();
    std::string site(RPT.SiteID.trimmed());
    mode = approval::read_mode(site, RPT.Sys);
    auto show = [this](const ApprovalRefusal& r) {
        if (!r.message.empty()) notify(r.message, r.title, r.icon);
    };
    if (mode.sequential)
        if (auto r = approval::check_approve_order(site, RPT.Sys, mode, approver_no, approver_group)) {
            show(*r);
            return;
        }
    try {
        const std::function<MaybeRefusal()> checks[] = {[this] { return amount_covered(); },
                                                        number_not_provisional, no_default_cost_centre,
                                                        [] { return cost_centre_total(); }};
        // The first refusal ends the approval, so the order of the array decides which message
        // appears. The header written above stays saved.
        for (const auto& check : checks)
            if (auto r = check()) {
                show(*r);
                return;
            }
    } catch (const db::DbError& e) {
        notify(e.driver_message().empty() ? std::string(e.what()) : e.driver_message(), "", rt::Icon::Hand);
        return;
    }
    auto written = approval::approve_row(site, RPT.Sys, approver_no, true);
    refresh_original();
    // The row belongs to another login, so the button is closed to this one.
    if (written.written == approval::Written::OtherLogin) c(ui::kApprove).disable();
    if (!written.failure.empty()) notify(written.failure, "", rt::Icon::Hand);
}

void AdjustmentForm::remark(rt::BYTE req) {
    const char* item = req == suite::InsertRecord   ? "Insert Remarks"
                       : req == suite::ChangeRecord ? "Change Remarks"
                                                    : "Delete Remarks";
    // A form without declared rights counts as having none. The cancelled response tells the
    // caller that nothing was done.
    if (!declared_rights() || !declared_rights()->has(item)) {
        suite::GLOBALRESPONSE() = suite::RequestCancelled;
        return;
    }
    // fARAddRemarks takes no arguments, so the document, the application and the request have to
    // stand in the globals before the call.
    Glo::SITEID() = RPT.SiteID;
    Glo::SYS() = RPT.Sys;
    Glo::APP() = "RP";
    suite::GLOBALREQUEST() = req;
    fARAddRemarks();
    remarks_.RESET(1);
}

void AdjustmentForm::schedule_pressed() {
    // Brings the typed values into the record before the schedule window opens; RESET afterwards
    // shows what that window may have changed.
    UPDATE();
    TARPmtSch();
    RESET();
}

}  // namespace debko::adjustments
