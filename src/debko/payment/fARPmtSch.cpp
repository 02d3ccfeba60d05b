// fARPmtSch.cpp: the form of one schedule row (due date, amount, remarks) of
// the document in RPT. Opened by TARPmtSch for insert, change, delete and
// view. Writes RPPMTSCH: a new row numbered within its document, primed with
// the document's collection date plus its term; never more than the
// document's net amount in all; a paid row is never deleted.
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/message.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kSite = "?RPP:SiteID";
constexpr const char* kDueDate = "?RPP:DueDate";
constexpr const char* kAmount = "?RPP:Amount";
constexpr const char* kRemarks = "?RPP:Remarks";

rt::WindowDef schedule_form() {
    return suite::form_window(
        "Payment Schedule",
        {rt::tab("General",
                 {rt::prompt("SiteID:", "?RPP:SiteID:Prompt"), rt::entry(kSite, "@s10"),
                  rt::prompt("DueDate:", "?RPP:DueDate:Prompt"), rt::entry(kDueDate, "@d6-"),
                  rt::prompt("Amount:", "?RPP:Amount:Prompt"), rt::entry(kAmount, payment::money_picture()),
                  rt::prompt("Remarks:", "?RPP:Remarks:Prompt"), rt::text(kRemarks, "@s200")})});
}

// The amount a row may have: the document's net amount less its other rows
// (the row itself left out when it is changed), exactly.
Check within_net_amount(rt::BYTE request, const rt::Decimal& previous) {
    rt::Decimal others = payment::schedule_total(RPT.SiteID.view(), RPT.Sys);
    if (request == suite::ChangeRecord) others = others - previous;
    rt::Decimal room = RPT.NetAmt.value() - others;
    // Typed as the entry shows what is left, short of it by less than the
    // places shown: the row takes the rest in full, so the schedule reaches the
    // net amount to its four places.
    if (room > RPP.Amount.value() && payment::as_shown(RPP.Amount.value(), room) == room) RPP.Amount = room;
    if (room < RPP.Amount.value()) {
        RPP.Amount = room;
        return Check::refuse("Total Amount > " + RPT.NetAmt.value().trimmed().to_string(), "Warning", kAmount,
                             rt::Icon::Hand);
    }
    return Check::ok();
}

// One schedule row at most on a document with a collection date, when the
// setting says so.
Check one_row_with_collection_date() {
    if (!suite::switch_on(suite::GETCONFIG("AR_CollectionDate4Inv", "G", "G", "0"))) return Check::ok();
    suite::SqlReply q;
    if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPmtSch WHERE SiteID = ? AND Sys = ?) THEN 1 "
                "ELSE 0 END",
                {rt::Value::from_text(std::string(RPT.SiteID.view())), rt::Value::from_int(RPT.Sys)})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return Check::ok();
    }
    if (q.next() && DUM.LongResult == 1)
        return Check::refuse(
            "Cannot create more than one payment schedules for invoice with collection date.", "Warning", {},
            rt::Icon::Exclamation);
    return Check::ok();
}

class ScheduleForm : public suite::FormProcedure {
  public:
    using FormProcedure::FormProcedure;

  protected:
    int PRIMEUPDATE() override {
        if (request == suite::DeleteRecord) return delete_row();
        return FormProcedure::PRIMEUPDATE();
    }

  private:
    void refuse_paid() { rt::message(kSchedulePaid, "Warning", rt::Icon::Hand); }

    // The row goes without a window: refused while an allocation pays it,
    // tested again and deleted in one transaction after the confirmation, so
    // an allocation made meanwhile keeps it.
    int delete_row() {
        response = suite::RequestCancelled;
        if (payment::schedule_row_paid(RPP.SiteID.view(), RPP.Sys, RPP.No_)) {
            refuse_paid();
            return af::ResultStay;
        }
        if (rt::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                        rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                        rt::Button::No) != rt::Button::Yes)
            return af::ResultStay;
        bool paid = false;
        af::Level l = af::Level::Benign;
        {
            auto saved = RPPMTALLOCATION.access().save_buffer();
            db::Transaction tx(af::connection());
            paid = payment::schedule_row_paid(RPP.SiteID.view(), RPP.Sys, RPP.No_);
            RPPMTALLOCATION.access().restore_buffer(saved);
            if (!paid) l = RPPMTSCH.access().try_remove();
            if (!paid && l == af::Level::Benign) tx.commit();
        }
        if (paid || (l != af::Level::Benign && af::FILEERROR().find(kSchedulePaid) != std::string::npos)) {
            refuse_paid();
            return af::ResultStay;
        }
        if (l != af::Level::Benign) {
            report_write_failure();
            return af::ResultStay;
        }
        response = suite::RequestCompleted;
        return af::ResultStay;
    }
};

}  // namespace

void fARPmtSch() {
    const rt::WindowDef window = schedule_form();
    const suite::FormWindow form_def{.window = &window,
                                     .table = &RPPMTSCH,
                                     .tables = {&RPTRANSHDR, &RPPMTALLOCATION, &DUMMYTOTALS},
                                     .history = {kSite, kDueDate, kAmount, kRemarks}};
    ScheduleForm form(form_def, "fARPmtSch");
    rt::Decimal previous;
    form.on_request([&form] {
        if (form.request != suite::InsertRecord) return Check::ok();
        return one_row_with_collection_date();
    });
    form.on_prime([] {
        RPP.SiteID = RPT.SiteID;
        RPP.Sys = RPT.Sys;
        // Without a collection date there is nothing to count the term from.
        RPP.DueDate = RPT.CollectionDate ? RPT.CollectionDate + RPT.TOP_days : 0;
    });
    form.on_open([&previous](suite::FormProcedure& f) {
        if (f.request != suite::ChangeRecord && f.request != suite::ViewRecord) return;
        previous = RPP.Amount.value();
        if (payment::schedule_editable()) return;
        for (const char* use : {kSite, kDueDate, kAmount}) f.window().control(f.number_of(use)).disable();
    });
    form.on_accepted(
        kAmount, [&form, &previous] { return within_net_amount(form.request, previous); }, af::Phase::After,
        af::InPass::Yes);
    form.on_ok([] { return RPP.Amount.is_zero() ? Check::back_to(kAmount) : Check::ok(); });
    form.run();
}

}  // namespace debko
