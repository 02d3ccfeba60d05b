// fARPmtAllocation.cpp: the form of one allocation row of a paying document
// in RPTRANSHDR before its approval (FromMovt 0): on insert the invoice
// picker opens at once and a pick proposes the amount. Opened by TARPmtAllocation for Insert,
// Change and Delete. Writes RPPMTALLOCATION, held by the database to what the
// schedule row and the document have open; deletes only rows of this form.
#include <string>

#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/dbproc/allocation.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

// Edits one allocation in the PMA buffer while the schedule row it pays is held in the vIn3
// buffer. setup() hooks the handlers in and must run before run(). On insert, opening the window
// posts a press of the lookup button; the pick fills the schedule key and the amount, then posts
// OK, which leads to the database check and the write. On change, the schedule row is fixed and
// only the amount can move, up to the limit worked out at opening.
constexpr const char* kLookup = "?LookupSchedule";
constexpr const char* kSchNo = "?PMA:SchNo_";
constexpr const char* kAmount = "?PMA:Amount";
constexpr const char* kOk = "?OK";

// The control names are the link to the code: opened() binds the ?LOC: fields by these texts, so a
// name changed here must be changed there too.
rt::WindowDef line_form() {
    const std::string money = allocation::money_picture();
    return suite::form_window(
        "Update the Payment Allocation File",
        {rt::tab("General",
                 {rt::prompt("Payment No:"), rt::string("?RPT:TrNo", "@s15"), rt::prompt("Payment Date:"),
                  rt::string("?PMA:TRDate", "@d6-"), rt::prompt("Date Allocated:"),
                  rt::entry("?PMA:DateAllocated", "@d6-"),
                  rt::group("?InvoiceToPay", "Invoice to pay",
                            {rt::prompt("Schedule No to pay:"), rt::entry(kSchNo, "@n-14"),
                             rt::button(kLookup, "..."), rt::prompt("Schedule Amount:"),
                             rt::string("?LOC:CCY", "@s3"), rt::string("?LOC:SchAmt", money),
                             rt::prompt("Invoice No:"), rt::string("?LOC:TrNo", "@s15"), rt::prompt("Date:"),
                             rt::string("?LOC:TrDate", "@d6-"), rt::prompt("Full Amount:"),
                             rt::string("?LOC:CCY:Full", "@s3"), rt::string("?LOC:InvAmt", money)}),
                  rt::prompt("Amount to pay:"), rt::string("?RPT:CurrencyID", "@s3"),
                  rt::entry(kAmount, money), rt::button("?Help", "Help")})});
}

// A separate copy for the screen, so that moving vIn3 to another row changes nothing on display
// until show() runs.
struct Shown {
    rt::CSTRING<16> TrNo;
    rt::LONG TrDate = 0;
    rt::STRING<3> CCY;
    rt::DECIMAL<19, 4> SchAmt, InvAmt;
};

// The document's amount is taken from its allocations.
bool copy_allocation() {
    return Glo::ARCACopyAllocation().get() == 1 && RPT.TaxPmt != 1;
}
// True when the setting is 1 or the document is a tax payment. With both, copy_allocation() is
// false, so the proposal takes the whole open amount while a typed amount is still capped.
bool takes_whole_open_amount() {
    return copy_allocation() || RPT.TaxPmt == 1;
}

class LineForm : public suite::FormProcedure {
  public:
    using FormProcedure::FormProcedure;

    void setup() {
        on_prime([] { PMA.FormEntry = 1; });
        on_open([this](suite::FormProcedure&) { opened(); });
        on_accepted(kLookup, [this] { return lookup(); });
        on_accepted(kSchNo, [this] { return typed(); });
        on_accepted(kAmount, [this] {
            // A typed 600 against a limit of 500 is put back to 500 without a message. There is no
            // cap when the document's amount follows its allocations.
            if (!copy_allocation() && PMA.Amount.value() > max_.value()) {
                PMA.Amount = max_;
                window().display();
            }
            return Check::ok();
        });
        on_ok([this] {
            if (request == suite::ViewRecord) return Check::ok();
            // A zero allocation is not accepted; the cursor goes back to the amount.
            if (PMA.Amount.is_zero()) return Check::back_to(kAmount);
            PMA.TrNo = RPT.TrNo;
            PMA.DateAllocated = rt::today();
            return Check::ok();
        });
        // The row is checked just before writing, against the database and not against the limit
        // kept since opening, because other allocations may have been made in the meantime.
        before_write([this] {
            suite::dbproc::allocation::Row row;
            // A new row has no number of its own yet, so 0 is passed; a changed row passes its
            // number.
            row.no = request == suite::InsertRecord ? 0 : PMA.No_;
            row.trno = PMA.TrNo.str();
            row.sch_site = PMA.SchSiteID.str();
            row.sch_sys = PMA.SchSys;
            row.sch_no = PMA.SchNo_;
            row.amount = PMA.Amount.value();
            row.from_movt = PMA.FromMovt;
            row.amount_follows = Glo::ARCACopyAllocation().get() == 1;
            if (auto refusal = suite::dbproc::allocation::check(af::connection(), row))
                return Check::refuse(*refusal, "Warning", kAmount);
            return Check::ok();
        });
        after_write([this] {
            // A number still 0 after an insert means the buffer lacks the one given by the
            // database, so it is read back.
            if (request == suite::InsertRecord && PMA.No_ == 0) read_back_allocation_no();
            return Check::ok();
        });
    }

  protected:
    int PRIMEUPDATE() override {
        // Rows with another FromMovt were not made by this form. The refusal comes before the base
        // class acts and reports a cancelled request to the caller.
        if (request == suite::DeleteRecord && PMA.FromMovt != 0) {
            rt::message("Cannot delete payment record because allocation not from come here", "Warning",
                        rt::Icon::Hand);
            response = suite::RequestCancelled;
            return af::ResultStay;
        }
        return FormProcedure::PRIMEUPDATE();
    }

  private:
    void enable(const char* use, bool on) {
        // number_of() can give 0 for a control, and then nothing is touched.
        if (int n = number_of(use)) window().control(n).disable(!on);
    }
    // Any one of the three is enough: the document approved, void, or approved in detail.
    bool locked() const { return RPT.Approved == 1 || RPT.Void_ == 1 || allocation::detail_approved() == 1; }
    void show() {
        shown_.SchAmt = vIn3.Amount;
        shown_.CCY = vIn3.CurrencyID;
        shown_.TrNo = vIn3.TRNo;
        shown_.TrDate = vIn3.TRDate;
        shown_.InvAmt = vIn3.NetAmt;
    }
    bool read_schedule() {
        vIn3.SiteID = PMA.SchSiteID;
        vIn3.Sys = PMA.SchSys;
        vIn3.No_ = PMA.SchNo_;
        return VINVOICETOPAY.fetch("PK");
    }

    void opened() {
        window().bind("?LOC:TrNo", &shown_.TrNo);
        window().bind("?LOC:TrDate", &shown_.TrDate);
        window().bind("?LOC:CCY", &shown_.CCY);
        window().bind("?LOC:CCY:Full", &shown_.CCY);
        window().bind("?LOC:SchAmt", &shown_.SchAmt);
        window().bind("?LOC:InvAmt", &shown_.InvAmt);
        PMA.TrNo = RPT.TrNo;
        PMA.TRDate = RPT.TrDate;
        PMA.DateAllocated = rt::today();
        // The header is read again before locked() tests its flags, so an approval given after the
        // list was opened is noticed.
        RPTRANSHDR.fetch("PK");
        if (read_schedule()) show();
        const bool lock = locked();
        enable(kLookup, !lock);
        if (int n = number_of(kAmount)) window().control(n).set_readonly(lock);
        if (request == suite::InsertRecord) {
            // A new row can take at most what the list last worked out as unallocated.
            max_ = Glo::DISCREPANCYALLOCATION();
            // Posted as an event and not called directly, so the picker opens after this handler
            // has finished with the window.
            if (!lock) window().post(rt::event::Accepted, number_of(kLookup));
        } else if (request == suite::ChangeRecord) {
            // An existing allocation keeps the schedule row it pays.
            enable(kLookup, false);
            if (int n = number_of(kSchNo)) window().control(n).set_readonly(true);
            kept_sch_no_ = PMA.SchNo_;
            // The row's own amount is already taken off the open amount, so it is added back: 20
            // open and 80 in this row allow up to 100. This relies on read_schedule() above having
            // filled vIn3.
            max_ = vIn3.Discrepancy.value() + PMA.Amount.value();
        }
        window().display();
    }

    Check lookup() {
        if (request == suite::ViewRecord) return Check::ok();
        vIn3.No_ = PMA.SchNo_;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        IC_OR_NO();
        const bool picked = suite::GLOBALRESPONSE() == suite::RequestCompleted;
        if (picked) PMA.SchNo_ = vIn3.No_;
        // Cancelled with no schedule row chosen before: the key and amount are cleared and OK is
        // disabled, so an allocation that pays nothing cannot be completed.
        if (!picked && PMA.SchSiteID.str().empty()) {
            PMA.SchSys = 0;
            PMA.Amount = 0;
            enable(kOk, false);
            window().display();
            return Check::ok();
        }
        PMA.SchSiteID = vIn3.SiteID;
        PMA.SchSys = vIn3.Sys;
        // With 300 left on the document and 500 open on the invoice, 300 is proposed. When the
        // whole open amount is to be taken, the next line replaces it with 500.
        PMA.Amount = std::min(max_.value(), vIn3.Discrepancy.value());
        if (takes_whole_open_amount()) PMA.Amount = vIn3.Discrepancy;
        show();
        enable(kOk, true);
        window().display();
        // One pick makes one allocation: the form completes with the proposal.
        window().post(rt::event::Accepted, number_of(kOk));
        return Check::ok();
    }

    Check typed() {
        if (request == suite::ChangeRecord) {
            // A typed number is put back to the one held at opening, as a second guard beside the
            // read-only field.
            PMA.SchNo_ = kept_sch_no_;
            window().display();
            return Check::ok();
        }
        if (PMA.SchNo_ == 0) return Check::ok();
        vIn3.SiteID = shown_site_.empty() ? vIn3.SiteID.str() : shown_site_;
        vIn3.No_ = PMA.SchNo_;
        // A number that is not found opens the picker instead of an error; cancelling it returns
        // to the field.
        if (!VINVOICETOPAY.fetch("PK")) {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            IC_OR_NO();
            if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return Check::back_to(kSchNo);
            PMA.SchNo_ = vIn3.No_;
        }
        window().display();
        return Check::ok();
    }

    Shown shown_;
    std::string shown_site_;
    rt::DECIMAL<19, 4> max_;
    rt::LONG kept_sch_no_ = 0;
};

}  // namespace

void fARPmtAllocation() {
    const rt::WindowDef window = line_form();
    const suite::FormWindow def{.window = &window,
                                .table = &RPPMTALLOCATION,
                                .tables = {&RPTRANSHDR, &VINVOICETOPAY, &DUMMYTOTALS},
                                .history = {"?PMA:DateAllocated", kSchNo, kAmount}};
    // The form keeps to the window and definition built above, which therefore live in this
    // function until run() returns.
    LineForm form(def, "fARPmtAllocation");
    form.setup();
    form.run();
}

}  // namespace debko
