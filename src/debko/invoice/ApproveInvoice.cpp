// ApproveInvoice.cpp: the invoice form's own approval of one approver row
// (SelApproverNo, SelGroupNo) of the invoice in the RPTRANSHDR buffer, run by
// the completion of a new invoice with "Immediate Approve". Writes the header
// before the schedule check and the approver row when every check passes.
#include "appframe/errors.h"
#include "db/error.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "debko/invoice/list_approval.h"
#include "runtime/message.h"

namespace debko {

namespace ui = invoice_ui;

bool InvoiceForm::ApproveInvoice() {
    std::string site(RPT.SiteID.trimmed());
    try {
        using Step = approval::MaybeRefusal (*)();
        const Step steps[] = {invoice::number_not_provisional, invoice::lines_present_every_type,
                              invoice::advances_allocated};
        for (Step check : steps) {
            if (auto r = check()) {
                approval::show(*r);
                return false;
            }
        }
        // The checks below and the database see the header as shown.
        if (RPTRANSHDR.try_update() != af::Level::Benign) {
            report_write_failure();
            return false;
        }
        if (auto r = invoice::schedule_full(true)) {
            approval::show(*r);
            return false;
        }
    } catch (const db::DbError& e) {
        rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
        return false;
    }
    rt::LONG key = approval::approval_key(site, RPT.Sys);
    if (key > 0) {
        c(ui::kApprovalGroup).unhide();
        approval::Mode mode = approval::read_mode(site, RPT.Sys);
        if (mode.pk != 0) {
            SetSequential = static_cast<rt::SHORT>(mode.sequential);
            SetGroup = static_cast<rt::SHORT>(mode.group);
        }
    }
    approval::Mode order;
    order.sequential = SetSequential;
    order.group = SetGroup;
    if (auto r = approval::check_approve_order(site, RPT.Sys, order, SelApproverNo, SelGroupNo)) {
        approval::show(*r);
        return false;
    }
    approval::WriteResult written = approval::approve_row(site, RPT.Sys, SelApproverNo, false);
    approval::show_failure(written);
    return written.written == approval::Written::Yes;
}

}  // namespace debko
