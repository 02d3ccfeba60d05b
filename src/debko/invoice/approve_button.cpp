// approve_button.cpp: the Approve / Unapprove button of the invoice form's
// approval tab (part of InvoiceForm): its state by the selected approver row,
// the paid and processed checks of an unapprove, the approve checks, the
// order of approvers, and the write of the selected row.
#include <string>
#include <tuple>
#include <vector>

#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "debko/invoice/list_approval.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace debko {

namespace ui = invoice_ui;
using approval::MaybeRefusal;
using approval::Refusal;

namespace {

constexpr const char* kUnapproveTitle = "Unapprove Sales Invoicing";

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}
db::Connection& conn() {
    return af::connection();
}
// Trailing blanks and upper or lower case do not count: "admin" and "ADMIN  " are the same login.
bool same_login(std::string_view a) {
    return rt::upper(rt::clip(a)) == rt::upper(rt::clip(Glo::CurrentLogin().str()));
}

// Documents made from the invoice keep it approved, each found by statement.
MaybeRefusal processed_check() {
    struct Ref {
        const char* sql;
        const char* message;
    };
    // Each statement takes one parameter, the invoice's number, and returns the number of the
    // document that blocks the unapprove; the message ends where that number is appended. A new
    // entry must keep this form.
    const Ref refs[] = {
        {"SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 34 AND Void_ = 0 AND TrManualRef = ? ORDER BY "
         "TrNo",
         "Error : Cannot unapprove processed invoice. |See AR Credit Adjustment no. "},
        {"SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 13 AND Void_ = 0 AND TrManualRef = ? ORDER BY "
         "TrNo",
         "Error : Cannot unapprove processed invoice. |See AR Debit Adjustment no. "},
        {"SELECT h.TrNo FROM DBA.RPTRANSHDR h WHERE COALESCE(h.Void_, 0) <> 1 AND EXISTS (SELECT 1 FROM "
         "DBA.RPADVALLOCATION a WHERE a.SiteID = h.SiteID AND a.Sys = h.Sys AND a.AdvTRNo = ?) ORDER BY "
         "h.TrNo",
         "Error : Cannot unapprove paid invoice. |See AR Invoice no. "},
        {"SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 4 AND Void_ = 0 AND FromInvoiceNo = ? ORDER BY "
         "TrNo",
         "Error : Cannot unapprove processed invoice. |See AR Sales Return no. "},
    };
    // The first hit decides, so the order of the table sets which document is named when several
    // exist, and ORDER BY makes it the lowest number of its kind.
    for (const Ref& r : refs) {
        auto v = conn().query_value(r.sql, {text(RPT.TrNo.trimmed())});
        if (v && !v->is_null())
            return Refusal{r.message + std::string(rt::clip(v->as_text())), kUnapproveTitle};
    }
    // Legal documents refer to the invoice by site and Sys, not by its number, and are therefore
    // asked for outside the loop.
    auto v =
        conn().query_value("SELECT DocNo FROM DBA.LS_LegalDocs WHERE FLSiteID = ? AND FLSys = ? ORDER BY Sys",
                           {text(RPT.SiteID.trimmed()), rt::Value::from_int(RPT.Sys)});
    if (v && !v->is_null())
        return Refusal{"Error : Cannot unapprove processed invoice. |See Legal Documents no. " +
                           std::string(rt::clip(v->as_text())),
                       kUnapproveTitle};
    return std::nullopt;
}

}  // namespace

void InvoiceForm::approver_selected() {
    rt::Control& button = c(ui::kApprove);
    if (approvers_.records() == 0 || approvers_.selected() == 0) {
        button.disable();
        return;
    }
    // The form's list gives only the approver number; the rest comes from form_button. RPA is
    // looked at below only after the row was found, and the number and group are kept for
    // approve_pressed.
    int no = static_cast<int>(approvers_.value("RPA:ApproverNo").as_int());
    approval::FormButton b = approval::form_button(RPT, no);
    if (!b.found) {
        button.disable();
        return;
    }
    SelApproverNo = static_cast<rt::SHORT>(b.approver_no);
    SelGroupNo = static_cast<rt::BYTE>(b.group);
    // A supervisor may withdraw another approver's approval.
    bool supervisor = level_ == 3 && RPA.Approved == 1;
    // Example: at level 3, another login's row can be unapproved when its Approved is 1, but with
    // Approved 0 the button stays disabled, as no one approves in another's name.
    bool may = (same_login(RPA.ApproverID.view()) || supervisor) && period_status() == 0 && RPT.Void_ == 0 &&
               RPT.Posted != 1 && !viewer_ && request != suite::ViewRecord;
    button.disable(!(may && c(ui::kApprovers).enabled()));
    // The caption is more than a label: approve_pressed compares it with "Unapprove" to decide the
    // direction, so the two texts must stay the same.
    button.set_text(RPA.Approved == 1 ? "Unapprove" : "Approve");
}

// Fields follow the approval the database derived.
void InvoiceForm::lock_by_approval() {
    // One approval given is enough to lock the fields, even while the header itself is not
    // approved yet.
    bool lock = approved() || approvals_given();
    c(ui::kLineInsert).disable(lock);
    c(ui::kLineDelete).disable(lock);
    for (const char* use :
         {ui::kDate, ui::kCurrency, ui::kCustomer, ui::kCustomerLookup, ui::kSalesRep, ui::kSalesRepLookup,
          ui::kTerms, ui::kTaxTo, ui::kTaxToLookup, ui::kSeparateTax, ui::kTaxCalc, ui::kCollectionDate})
        c(use).disable(lock);
    for (int n = 0; n < 4; ++n) {
        c(ui::kExtraEntry[n]).disable(lock);
        c(ui::kExtraLookup[n]).disable(lock);
    }
    for (const char* use : {ui::kManualRef, ui::kOtherRef, ui::kExtraEntry[4], ui::kExtraEntry[5]})
        c(use).disable(lock);
    c("?TABAPPROVAL").set_text(approved() ? "Approved" : "Approval");
    if (lock) {
        c(ui::kEntity).disable();
        // The tax rate stays open to entry on a locked invoice, unlike the fields above.
        c(ui::kTaxRate).enable();
        c(ui::kTaxRateLookup).enable();
    } else {
        c(ui::kEntity).disable(ClearEntity != 1);
        // Unapproved, the parties are entries again; an order's or a shipment's stay closed.
        for (const char* use : {ui::kCustomer, ui::kSalesRep, ui::kTaxTo}) c(use).set_readonly(false);
        // This must follow the loops above, which have just enabled these fields because lock is
        // false; an invoice from an order or shipment closes them again. The rights and the
        // currency and shipment rules come after that for the same reason.
        if (UseOrder != 0 || ShipmentLines == 1)
            for (const char* use : {ui::kCurrency, ui::kCustomer, ui::kCustomerLookup, ui::kSalesRep,
                                    ui::kSalesRepLookup, ui::kTerms})
                c(use).disable();
        c(ui::kTaxCalc).disable(UseOrder == 1 || !RPT.OrderNo.trimmed().empty() || ShipmentLines == 1);
        apply_rights();
        CurrencyRule();
        ShipmentLock();
    }
}

// With cost-centre extra fields the value rows of fields 1 to 4 are read
// again, so that an unapproved invoice shows what they hold now.
void InvoiceForm::reread_extra_values() {
    QZS.ID = 1;
    if (!QZSETUP.fetch("KEY1") || QZS.HdrCCMode.trimmed() != "2") return;
    const af::TableBase* tables[] = {&QZHEADER1, &QZHEADER2, &QZHEADER3, &QZHEADER4};
    const rt::CSTRING<81>* values[] = {&RPT.String1, &RPT.String2, &RPT.String3, &RPT.String4};
    for (int n = 0; n < 4; ++n) {
        // The key is put into the table's record first, as fetch looks up by what the record
        // holds. A value without a record gives an empty description instead of the previous one.
        tables[n]->access().set_field("ID", rt::Value::from_text(std::string(values[n]->trimmed())));
        EFDESC_[n] = tables[n]->fetch(tables[n]->def().primary_key().name)
                         ? tables[n]->get("Description").as_text()
                         : "";
    }
}

int InvoiceForm::approve_pressed() {
    if (viewer_ || request == suite::ViewRecord) return af::ResultStay;
    // The period may have closed since the row was chosen.
    if (period_status() != 0) {
        approver_selected();
        return af::ResultStay;
    }
    // Brings the form's entries into the record before the checks read it and before try_update
    // stores it.
    UPDATE();
    std::string site(RPT.SiteID.trimmed());
    bool unapprove = c(ui::kApprove).text() == "Unapprove";
    // A refusal with an empty message stops the action without showing a box.
    auto refuse = [](const Refusal& r) {
        if (!r.message.empty()) approval::show(r);
        return int(af::ResultStay);
    };
    try {
        // The paid and processed checks apply only once the header is approved. Withdrawing one
        // approval of several before that skips them and goes on to the order check.
        if (unapprove && RPT.Approved == 1) {
            if (auto r = approval::paid_schedule(RPT.SiteID.trimmed(), RPT.Sys, true, false)) {
                // Puts the stored header back in place of what UPDATE() took from the screen.
                RPTRANSHDR.fetch("PK");
                return refuse(*r);
            }
            if (RPT.TransCode == 3)
                if (auto r = processed_check()) return refuse(*r);
        }
        if (!unapprove) {
            // The approver list may have changed since the row was selected, in which case its
            // number and group no longer fit; the form is reset and the user has to choose again.
            if (!approval::row_still_valid(site, RPT.Sys, SelApproverNo, SelGroupNo)) {
                approval::show(approval::list_changed());
                RPTRANSHDR.fetch("PK");
                RESET(1);
                return af::ResultStay;
            }
            if (auto r = invoice::CheckExtraFieldCostCentres()) return refuse(*r);
            if (auto r = invoice::number_not_provisional()) return refuse(*r);
            // Required extra fields are tested at the first approval only. Example: Hdr2Lookup is
            // 1, String2 is empty and its lookup button is visible, so the cursor goes to the
            // second extra field and nothing is approved.
            if (!approvals_given() && RPT.Void_ == 0) {
                QZS.ID = 1;
                if (QZSETUP.fetch("KEY1")) {
                    const rt::SHORT flags[] = {QZS.Hdr1Lookup, QZS.Hdr2Lookup, QZS.Hdr3Lookup,
                                               QZS.Hdr4Lookup};
                    const std::string_view values[] = {RPT.String1.trimmed(), RPT.String2.trimmed(),
                                                       RPT.String3.trimmed(), RPT.String4.trimmed()};
                    for (int n = 0; n < 4; ++n)
                        if (values[n].empty() && flags[n] == 1 && !c(ui::kExtraLookup[n]).hidden()) {
                            window().select(number_of(ui::kExtraEntry[n]));
                            return af::ResultStay;
                        }
                }
            }
            if (auto r = invoice::lines_present()) return refuse(*r);
            if (auto r = invoice::advances_allocated()) return refuse(*r);
            // Written before the schedule check; a refusal leaves it written.
            if (RPTRANSHDR.try_update() != af::Level::Benign) return af::ResultStay;
            if (auto r = invoice::schedule_full(true)) return refuse(*r);
        }
        // Read again on each press, so the order check works with the approver set as it is now,
        // in either direction.
        approval::Mode mode = approval::read_mode(site, RPT.Sys);
        SetSequential = static_cast<rt::SHORT>(mode.sequential);
        SetGroup = static_cast<rt::SHORT>(mode.group);
        auto order = unapprove
                         ? approval::check_unapprove_order(site, RPT.Sys, mode, SelApproverNo, SelGroupNo)
                         : approval::check_approve_order(site, RPT.Sys, mode, SelApproverNo, SelGroupNo);
        if (order) return refuse(*order);
    } catch (const db::DbError& e) {
        // A database error in any of the checks ends here, before the approver's row is written.
        rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
        return af::ResultStay;
    }
    approval::WriteResult written =
        unapprove ? approval::unapprove_row(site, RPT.Sys, SelApproverNo, RPT.TrNo.trimmed())
                  : approval::approve_row(site, RPT.Sys, SelApproverNo, false);
    approval::show_failure(written);
    if (written.written == approval::Written::Yes)
        c(ui::kApprove).set_text(unapprove ? "Approve" : "Unapprove");
    // The database decides the header's approval; the form reads it back.
    RPTRANSHDR.fetch("PK");
    // Needs the header just read, because approved() decides which fields are locked; the tax
    // button rule and the extra values follow for the same reason.
    lock_by_approval();
    tax_.TaxNumberButtonRule();
    if (!approved()) reread_extra_values();
    approvers_.RESET(1);
    RESET(1);
    return af::ResultGoOn;
}

}  // namespace debko
