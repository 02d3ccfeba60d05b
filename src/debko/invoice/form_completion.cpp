// form_completion.cpp: what the invoice form does when OK saves (part of
// InvoiceForm): the extra fields OK wants, the approver list the database
// builds for an invoice nothing has approved, immediate approval of a new
// invoice, and the tax number given in the same save.
#include "appframe/errors.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "debko/invoice/list_approval.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace ui = invoice_ui;
using suite::Check;

namespace {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

}  // namespace

// An empty field that takes its value from a list, then the cost centres.
Check InvoiceForm::ok_extra_fields() {
    if (!approvals_given() && RPT.Void_ == 0) {
        QZS.ID = 1;
        if (QZSETUP.fetch("KEY1")) {
            const rt::SHORT flags[] = {QZS.Hdr1Lookup, QZS.Hdr2Lookup, QZS.Hdr3Lookup, QZS.Hdr4Lookup};
            const std::string_view values[] = {RPT.String1.trimmed(), RPT.String2.trimmed(),
                                               RPT.String3.trimmed(), RPT.String4.trimmed()};
            for (int n = 0; n < 4; ++n)
                if (values[n].empty() && flags[n] == 1 && !c(ui::kExtraLookup[n]).hidden())
                    return Check::back_to(ui::kExtraEntry[n]);
        }
    }
    if (!cost_centres_valid()) return Check::back_to({});
    return Check::ok();
}

// The first extra field that names no open cost centre is emptied, with its
// description, and gets the cursor.
bool InvoiceForm::cost_centres_valid() {
    if (RPT.Void_ == 1) return true;
    int failed = 0;
    auto refused = invoice::extra_field_cost_centres(&failed);
    extra_field_failed_ = refused ? 1 : 0;
    if (!refused) return true;
    approval::show(*refused);
    rt::CSTRING<81>* fields[] = {&RPT.String1, &RPT.String2, &RPT.String3, &RPT.String4};
    if (failed >= 1 && failed <= 4) {
        *fields[failed - 1] = "";
        EFDESC_[failed - 1] = "";
        window().display();
        window().select(number_of(ui::kExtraEntry[failed - 1]));
    }
    return false;
}

// Nothing approved yet: the database builds the approver list from the
// header's amount, which the lines keep. A failed call keeps the form open
// with nothing saved.
Check InvoiceForm::build_approvers() {
    if (approved() || approvals_given()) return Check::ok();
    if (!send_approver_build()) return Check::refuse(af::FILEERROR(), "", {}, rt::Icon::None);
    // The database may have approved a type without approvers; the screen stays.
    auto shown = RPTRANSHDR.access().save_buffer();
    RPTRANSHDR.fetch("PK");
    rt::SHORT derived = RPT.Approved;
    RPTRANSHDR.access().restore_buffer(shown);
    RPT.Approved = derived;
    return Check::ok();
}

bool InvoiceForm::send_approver_build() {
    VSUMRP.SiteID = RPT.SiteID;
    VSUMRP.Sys = RPT.Sys;
    if (!VSUMRPTRANSDTL.fetch("PK_")) VSUMRP.NetAmt = rt::Decimal{};
    suite::SqlReply q;
    return q.call_no_result(
        "DBA.RPCreate_RPTransHdr_Approval",
        {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys),
         rt::Value::from_text(std::string(RPT.TrType.view().substr(0, 5))), text(VSUMRP.NetAmt.to_string())});
}

Check InvoiceForm::complete_invoice() {
    if (!tax_.hold_typed_number()) return Check::back_to(ui::kTaxCode);
    if (request == suite::InsertRecord && ImmediateApprove == 1 && !c(ui::kImmediate).hidden()) {
        RPTRHDRAPPROVAL.open();
        RPA.SiteID = RPT.SiteID;
        RPA.Sys = RPT.Sys;
        RPA.ApproverID = Glo::CurrentLogin().get();
        bool own_row = RPTRHDRAPPROVAL.fetch("KEY2");
        if (own_row) {
            SelApproverNo = RPA.ApproverNo;
            SelGroupNo = RPA.GroupNo;
            ApproveInvoice();  // a refusal has been shown; the invoice is saved unapproved
        }
    }
    // The approval as the database derived it, with what the screen holds.
    {
        auto shown = RPTRANSHDR.access().save_buffer();
        RPTRANSHDR.fetch("PK");
        rt::SHORT derived = RPT.Approved;
        RPTRANSHDR.access().restore_buffer(shown);
        RPT.Approved = derived;
    }
    if (RPTRANSHDR.try_update() != af::Level::Benign) {
        report_write_failure();
        return Check::back_to({});
    }
    RPTRANSHDR.fetch("PK");
    if (approved() && RPT.TaxInvoiceNo.trimmed().empty()) {
        if (tax_.STANDARD_ == 1) {
            if (tax_.scheme() == TaxScheme::FixedPrefix) {
                tax_.CreateOldTaxNo();
            } else {
                tax_.status_changed = tax_.TAXNUMBER_.trimmed() != tax_.remembered_status.trimmed() ? 1 : 0;
                tax_.PrepareNewTaxNo();
            }
        }
        tax_.RegisterTaxNo();
    }
    if (request == suite::ChangeRecord) tax_.RecomposeAtSave();
    return Check::ok();
}

// Said in the status line of the window the user is back in (the form's own
// while it stays open); a later save that fills the schedule takes it away.
Check InvoiceForm::schedule_hint() {
    std::string note;
    if (RPT.Void_ == 0 && invoice::schedule_full(true))
        note = "Invoice " + std::string(RPT.TrNo.trimmed()) +
               " cannot be approved or paid until its payment schedule is filled.";
    window().set_status(std::move(note));
    return Check::ok();
}

// The frame has saved the invoice and primed and numbered the next one: the
// lists follow the new header and nothing of the saved invoice stays shown.
void InvoiceForm::next_record_primed() {
    publish_document();
    set_up_lists();
    // Still inside the completed event: the form's RESET would wait for its end.
    read_shown();
    for (suite::VXMSQL1* list :
         {static_cast<suite::VXMSQL1*>(&lines_), static_cast<suite::VXMSQL1*>(&approvers_),
          static_cast<suite::VXMSQL1*>(&remarks_)})
        list->RESET(1);
    ARC7.CustID = "";
    if (!ARCUSTOMER.fetch("KEY1")) ARCUSTOMER.clear();
    QZX3.XRPeriod = 0;
    if (!QZXRPERIOD.fetch("KEY1")) QZXRPERIOD.clear();
    VSUMRP.SiteID = "";
    VSUMRP.Sys = 0;
    if (!VSUMRPTRANSDTL.fetch("PK_")) VSUMRPTRANSDTL.clear();
    remembered.XRPeriod = 0;
    tax_.remembered_tax_period = 0;
    remembered.CustID = "0";
    LOC_TRTYPE = "";
    RPT.OrderNo = "";
    for (const char* use : {ui::kOrderPrompt, ui::kOrder, ui::kOrderLookup, ui::kProjectPrompt, ui::kProject,
                            ui::kProjectLookup, ui::kSeparateTax})
        c(use).hide();
    tax_.STANDARD_ = 0;
    c(ui::kStandard).enable();
    c(ui::kTaxNumber).unhide();
    for (const char* use : {ui::kTaxPartGroup1, ui::kTaxPartGroup2, ui::kTaxPartGroup3, ui::kTaxCancelled,
                            ui::kVoid, ui::kSaveRemove})
        c(use).hide();
    for (auto& desc : EFDESC_) desc = "";
    // The next invoice has no lines yet and no customer's price list.
    ShipmentLines = 0;
    CustPriceID = "";
    // Dated and stamped as the opening dates a new invoice; the date counts
    // as not yet accepted, so its rule runs once the type is chosen again.
    RPT.EntryTime = {rt::today(), rt::clock_time()};
    RPT.TrDate = rt::today();
    remembered.TrDate = 0;
    window().display();
    approver_selected();
}

}  // namespace debko
