// form_lists.cpp: the invoice form's lines and remarks lists (part of
// InvoiceForm): what their Insert, Change and Delete refuse, the header
// written before the line form opens, and after a line changed the header
// read back and the approver list rebuilt while nothing is approved.
#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace ui = invoice_ui;

namespace {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

bool approvals_begun() {
    return suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1;
}

}  // namespace

void InvoiceLines::INSERT() {
    if (!form_.holds(InvoiceForm::kInsertItem)) return;
    if (approvals_begun()) {
        rt::message("Cannot insert detail to approved transaction.");
        return;
    }
    if (!form_.write_header()) return;
    VXMSQL1::INSERT();
}

void InvoiceLines::CHANGE() {
    if (!form_.holds(InvoiceForm::kChangeItem)) return;
    if (!form_.write_header()) return;
    VXMSQL1::CHANGE();
}

void InvoiceLines::DELETE() {
    if (selected() == 0 || !form_.holds(InvoiceForm::kDeleteItem)) return;
    RPT4.SiteID = value("RPT4:SiteID").as_text();
    RPT4.Sys = static_cast<rt::LONG>(value("RPT4:Sys").as_int());
    RPT4.LineNo = static_cast<rt::LONG>(value("RPT4:LineNo").as_int());
    if (!RPTRANSDTL.fetch("RPTransDtl")) return;
    std::string_view type = RPT4.LineType.trimmed();
    bool from_order = !RPT4.OrderNo.trimmed().empty() && RPT4.OrderLineNo != 0;
    bool from_shipment = !RPT4.ShipmentTRNo.trimmed().empty() && RPT4.ShipmentLineNo != 0;
    if (type == "N" || (type == "T" && (from_order || from_shipment))) {
        rt::message("It cannot be deleted", "Warning", rt::Icon::Hand);
        return;
    }
    suite::SqlReply q({"LongResult"});
    long posted = 0;
    if (q.send("SELECT COUNT(*) FROM DBA.RPADVALLOCATION a JOIN DBA.GLTRHDR g ON g.JournalNo = a.JournalNo "
               "WHERE a.SiteID = ? AND a.Sys = ? AND a.LineNo = ? AND g.Posted = 1",
               {text(RPT4.SiteID.view()), rt::Value::from_int(RPT4.Sys), rt::Value::from_int(RPT4.LineNo)})) {
        q.next();
        posted = DUM.LongResult;
    } else {
        rt::message(af::FILEERROR());
        return;
    }
    if (posted > 0) {
        rt::message("Error : Cannot delete because realized forex journal has been posted",
                    "Delete Allocation", rt::Icon::Hand);
        return;
    }
    if (approvals_begun()) {
        rt::message("Cannot delete detail from approved transaction.");
        return;
    }
    if (!form_.write_header()) return;
    VXMSQL1::DELETE();
}

rt::BYTE InvoiceLines::CALLUPDATE(rt::BYTE request) {
    // The viewer's line is only looked at; nothing follows it.
    if (form_.viewer()) return VXMSQL1::CALLUPDATE(suite::ViewRecord);
    rt::BYTE response = VXMSQL1::CALLUPDATE(request);
    form_.line_changed();
    return response;
}

void InvoiceRemarks::INSERT() {
    if (form_.holds(InvoiceForm::kInsertRemarksItem)) VXMSQL1::INSERT();
}

void InvoiceRemarks::CHANGE() {
    if (form_.holds(InvoiceForm::kChangeRemarksItem)) VXMSQL1::CHANGE();
}

void InvoiceRemarks::DELETE() {
    if (form_.holds(InvoiceForm::kDeleteRemarksItem)) VXMSQL1::DELETE();
}

bool InvoiceForm::write_header() {
    // The viewer shows the header as stored and never writes it.
    if (viewer_) return true;
    if (RPTRANSHDR.try_update() == af::Level::Benign) return true;
    report_write_failure();
    return false;
}

// The database keeps the header's totals in step with the lines; while no
// approval has been given the approvers follow the new amount.
void InvoiceForm::line_changed() {
    RPTRANSHDR.fetch("PK");
    // The totals under the lines, as the line form left them.
    VSUMRP.SiteID = RPT.SiteID;
    VSUMRP.Sys = RPT.Sys;
    if (!VSUMRPTRANSDTL.fetch("PK_")) VSUMRPTRANSDTL.clear();
    if (!approved() && request == suite::ChangeRecord && !approvals_given()) {
        if (!send_approver_build()) rt::message(af::FILEERROR());
        RPTRANSHDR.fetch("PK");  // a type without approvers is approved at once
        approvers_.RESET(1);
        approvers_.select(1);
        approver_selected();
    }
    window().display();
    CurrencyRule();
}

void InvoiceForm::open_line_form() {
    fInvoiceDtl(static_cast<rt::SHORT>(request), UseOrder, RPT.SourceLocked, CustPriceID.view());
}

}  // namespace debko
