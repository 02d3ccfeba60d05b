// advance_allocation_forms.cpp: the form of one advance allocation row, as one
// table: fTDPtopay_Transc (from TRPAdvAllocation on an invoice line; rows
// FromMovt 0, the advance of the document's entity) and fTDPtopay (from
// TDPtopay on a deduction line of the customer advance list; rows FromMovt 1,
// advances of every entity, the row's realised-exchange journal asked for
// after the save). The advance line is picked through SelectARAdvance; the
// amount is held to what the deduction line still takes and the advance still
// has open, and the database checks both again when the row is written.
#include <algorithm>
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/dbproc/advance_allocation.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

// These names tie the layout in advance_form to the handlers in AdvanceForm and to the history
// fields in run_form, so a control is renamed here and nowhere else.
constexpr const char* kLineNo = "?RPA1:AdvLineNo";
constexpr const char* kLookup = "?LookupAdvance";
constexpr const char* kTrNo = "?RPA1:AdvTrNo";
constexpr const char* kAmount = "?RPA1:Amount";
constexpr const char* kProject = "?ProjectGroup";

// advance_side drives every difference between the two forms: the check before opening, the
// FromMovt written, the argument given to SelectARAdvance and the journal call after the form.
struct Variant {
    const char* procedure;
    bool advance_side;
};
const Variant kDocument{"fTDPtopay_Transc", false};
const Variant kAdvance{"fTDPtopay", true};

rt::WindowDef advance_form() {
    const std::string money = payment::money_picture();
    return suite::form_window(
        "Advance Allocation",
        {rt::tab(
            "General",
            {rt::prompt("Advance Line No to pay:"), rt::entry(kLineNo, "@n-14"), rt::button(kLookup, "..."),
             rt::prompt("Advance Tr No to pay:"), rt::entry(kTrNo, "@s15"), rt::prompt("Advance Amount:"),
             rt::string("?LOC:AdvanceAmount", money), rt::prompt("Amount to pay:"), rt::entry(kAmount, money),
             rt::group(kProject, "",
                       {rt::prompt("Project ID:"), rt::string("?VARADV:ProjectID", "@s10")})})});
}

// The unallocated value as the list handed it, taken to 4 places once.
rt::Decimal four_places(rt::REAL v) {
    return rt::Decimal::from_double(v, 4);
}

class AdvanceForm : public suite::FormProcedure {
  public:
    // The list passes the line amount plus what is allocated, which is negative while a deduction
    // is open; to_take_ turns the sign. A line of -500 with 200 allocated arrives as -300 and
    // leaves 300 to take.
    AdvanceForm(const suite::FormWindow& def, const Variant& v, std::string site, rt::LONG sys, rt::LONG line,
                rt::REAL unallocated)
        : FormProcedure(def, v.procedure),
          v_(v),
          site_(std::move(site)),
          sys_(sys),
          line_(line),
          to_take_(rt::Decimal() - four_places(unallocated)) {}

    // Registers all handlers, so it has to run before run().
    void setup() {
        // Only the advance side loads the document itself; the invoice side is opened with RPT and
        // RPT4 already on the line.
        if (v_.advance_side) on_request([] { return deduction_found(); });
        on_prime([this] {
            RPA1.SiteID = site_;
            RPA1.Sys = sys_;
            RPA1.LineNo = line_;
            RPA1.FromMovt = v_.advance_side ? 1 : 0;
            RPA1.DateAllocated = rt::today();
            // Zero marks a row without a number yet; after_write tests for it.
            RPA1.No_ = 0;
        });
        on_open([this](suite::FormProcedure&) { opened(); });
        // Skipped in the accept-all pass, because line_accepted would put the advance's whole open
        // amount over the amount the user typed.
        on_accepted(kLineNo, [this] { return in_accept_all() ? Check::ok() : line_accepted(); });
        on_accepted(kLookup, [this] { return lookup(); });
        // Unlike the line number, the amount is checked again in the accept-all pass, so an amount
        // that was never left with the cursor is still held to the limits on OK.
        on_accepted(
            kAmount, [this] { return cap(); }, af::Phase::After, af::InPass::Yes);
        // Asked in every mode, viewing included.
        on_accepted(
            "?OK",
            [] {
                if (rt::clip(Glo::BatchID().get().view()).empty())
                    return Check::refuse("BatchID not found", "Error", {}, rt::Icon::Hand);
                return Check::ok();
            },
            af::Phase::Before);
        on_ok([this] { return RPA1.Amount.is_zero() ? Check::back_to(kAmount) : Check::ok(); });
        before_write([this] {
            suite::dbproc::advance::Row row;
            row.key = {RPA1.SiteID.str(), RPA1.Sys, RPA1.LineNo, RPA1.AdvTrNo.str(), RPA1.AdvLineNo};
            row.amount = RPA1.Amount.value();
            // Names the stored row that a change stands in for; an insert leaves it unset.
            if (request == suite::ChangeRecord) row.replaces = opened_no_;
            if (auto refusal = suite::dbproc::advance::check(af::connection(), row))
                return Check::refuse(*refusal, "Warning", kAmount);
            return Check::ok();
        });
        // The new row's number, so that the list finds the row it shows next.
        after_write([this] {
            // An empty or failed answer leaves No_ at 0; the save itself still counts.
            if (request == suite::InsertRecord && RPA1.No_ == 0) {
                auto no = af::connection().query_value("SELECT MAX(No_) FROM DBA.RPADVALLOCATION");
                if (no && !no->is_null()) RPA1.No_ = static_cast<rt::LONG>(no->as_int());
            }
            return Check::ok();
        });
    }

    // After a save from the advance side: the row's realised exchange difference;
    // after a delete, that of the rows of its line pair that remain.
    void exchange_difference() {
        // Runs after the form has closed and relies on request, response and RPA1 still describing
        // the row just handled. Viewing or cancelling leaves without a call.
        if (!v_.advance_side || response != suite::RequestCompleted) return;
        if (request != suite::InsertRecord && request != suite::ChangeRecord &&
            request != suite::DeleteRecord)
            return;
        std::string login = Glo::CurrentLogin().get().str();
        // Brings the login to exactly 12 characters, padding a short one with blanks and cutting a
        // long one.
        login.resize(12, ' ');
        suite::SqlReply q;
        if (!q.call_no_result("DBA.ARFXGLAdvAllocation",
                              {rt::Value::from_text(RPA1.SiteID.str()), rt::Value::from_int(RPA1.Sys),
                               rt::Value::from_int(RPA1.AdvLineNo), rt::Value::from_int(RPA1.LineNo),
                               rt::Value::from_text(RPA1.AdvTrNo.str()),
                               rt::Value::from_text(Glo::CurrentEntityID().get().str()),
                               rt::Value::from_int(Glo::AdvancePeriodID()), rt::Value::from_text(login),
                               rt::Value::from_text(std::string(rt::clip(Glo::BatchID().get().view())))}))
            rt::message(af::FILEERROR(), "", rt::Icon::None);
    }

  private:
    // The deduction line of the advance list's row, with its document.
    static Check deduction_found() {
        // Reads the key from VARADV, so the caller must have the deduction row in that buffer, not
        // a picked advance; TDPtopay puts it back before each call. The header is fetched first,
        // then the line, and a miss on either refuses the form. It also leaves RPT.ProjectID
        // filled for the comparison in lookup.
        RPT.SiteID = VARADV.SiteID;
        RPT.Sys = VARADV.Sys;
        bool found = RPTRANSHDR.fetch("PK");
        if (found) {
            RPT4.SiteID = VARADV.SiteID;
            RPT4.Sys = VARADV.Sys;
            RPT4.LineNo = VARADV.LineNo;
            found = RPTRANSDTL.fetch("RPTransDtl");
        }
        if (found) return Check::ok();
        return Check::refuse("Missing link to previous transaction.|Form cannot be opened.", "Information");
    }

    void show_project(bool on) {
        if (int n = number_of(kProject)) window().control(n).hide(!on);
    }

    // For a stored row this keeps its amount and number before the user can edit them, then loads
    // its advance into VARADV, where cap reads the open amount. If that advance is not found, the
    // advance amount shown stays zero.
    void opened() {
        window().bind("?LOC:AdvanceAmount", &advance_amount_);
        if (request != suite::InsertRecord) {
            opened_amount_ = RPA1.Amount.value();
            opened_no_ = RPA1.No_;
            VARADV.TRNo = RPA1.AdvTrNo;
            VARADV.LineNo = RPA1.AdvLineNo;
            if (VARADVANCE.fetch("KEY_TrNo_LineNo")) advance_amount_ = VARADV.NetAmt;
            show_project(!rt::clip(VARADV.ProjectID.view()).empty());
        } else {
            show_project(false);
        }
        window().display();
    }

    // The request goes through a global and has to be set right before the call. On success the
    // chosen advance is left in VARADV, where take_pick and cap read it.
    bool pick() {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectARAdvance(v_.advance_side ? 0 : 1);
        return suite::GLOBALRESPONSE() == suite::RequestCompleted;
    }
    // Proposes all that the advance has open; cap then cuts it to the line. With a net amount of
    // 1000, 400 open and 300 left on the line, the form shows 1000, proposes 400 and ends at 300.
    void take_pick() {
        RPA1.AdvLineNo = VARADV.LineNo;
        RPA1.AdvTrNo = VARADV.TRNo;
        RPA1.Amount = VARADV.Discrepancy;
        advance_amount_ = VARADV.NetAmt;
    }
    // Leaves AdvLineNo alone: line_accepted sends the user back to the number typed, while lookup
    // clears it itself.
    void clear_pick() {
        RPA1.AdvTrNo = "";
        RPA1.Amount = 0;
        advance_amount_ = 0;
    }

    Check line_accepted() {
        if (RPA1.AdvLineNo == 0) return Check::ok();
        VARADV.TRNo = RPA1.AdvTrNo;
        VARADV.LineNo = RPA1.AdvLineNo;
        Check result = Check::ok();
        if (VARADVANCE.fetch("KEY_TrNo_LineNo")) {
            RPA1.AdvTrNo = VARADV.TRNo;
            RPA1.Amount = VARADV.Discrepancy;
            advance_amount_ = VARADV.NetAmt;
        } else if (pick()) {
            take_pick();
        } else {
            clear_pick();
            result = Check::back_to(kLineNo);
        }
        window().display();
        return result;
    }

    // Viewing, or cancelling the selection, leaves the row as it was.
    Check lookup() {
        if (request == suite::ViewRecord) return Check::ok();
        if (!pick()) return Check::ok();
        take_pick();
        window().display();
        // The project question is not asked during the accept-all pass.
        if (in_accept_all()) return Check::ok();
        // Compared without trailing blanks. The default button is No, and any answer but Yes
        // undoes the pick, line number included.
        if (rt::clip(VARADV.ProjectID.view()) != rt::clip(RPT.ProjectID.view()) &&
            rt::message("Project ID is not the same. Do you want to continue?", "Advance to pay",
                        rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                        rt::Button::No) != rt::Button::Yes) {
            RPA1.AdvLineNo = 0;
            clear_pick();
            window().display();
            show_project(false);
            return Check::back_to(kLineNo);
        }
        show_project(!rt::clip(VARADV.ProjectID.view()).empty());
        // Posts an accept of the amount as if the user had entered it, so cap runs at once on the
        // proposed value.
        window().post(rt::event::Accepted, number_of(kAmount));
        return Check::ok();
    }

    // Held to what the line still takes and the advance has open (the row's own amount
    // added back when it is changed); compared in decimals throughout.
    Check cap() {
        if (request == suite::ViewRecord) return Check::ok();
        const rt::Decimal open = VARADV.Discrepancy.value();
        const rt::Decimal a = RPA1.Amount.value();
        // The stored amount of a changed row is already counted in both limits, so it is given
        // back here; a new row has nothing to give back.
        const rt::Decimal own = request == suite::ChangeRecord ? opened_amount_ : rt::Decimal();
        if (!(a > to_take_ + own) && !(a > open + own)) return Check::ok();
        // With 50 left on the line, 80 open on the advance and a stored amount of 100, up to 150
        // passes; entering 200 is set to min(80, 50) + 100 = 150 and the cursor returns to the
        // amount. An amount equal to the limit is accepted.
        RPA1.Amount = std::min(open, to_take_) + own;
        window().display();
        return Check::back_to(kAmount);
    }

    // Held by reference, which works because both variants are constants of this namespace.
    const Variant& v_;
    std::string site_;
    rt::LONG sys_ = 0, line_ = 0;
    rt::Decimal to_take_;
    // Stays zero on an insert, as opened() fills it only for a stored row.
    rt::Decimal opened_amount_;
    rt::LONG opened_no_ = 0;
    rt::DECIMAL<19, 4> advance_amount_;
};

// def points at window and the form is built on def, so all three live in this frame until the
// form is done. exchange_difference comes last because it needs the outcome of run().
void run_form(const Variant& v, std::string site, rt::LONG sys, rt::LONG line, rt::REAL unallocated) {
    const rt::WindowDef window = advance_form();
    const suite::FormWindow def{.window = &window,
                                .table = &RPADVALLOCATION,
                                .tables = {&VARADVANCE, &RPTRANSHDR, &RPTRANSDTL, &DUMMYTOTALS},
                                .history = {kLineNo, kTrNo, kAmount},
                                .lower_case_will_be = true};
    AdvanceForm form(def, v, std::move(site), sys, line, unallocated);
    form.setup();
    form.run();
    form.exchange_difference();
}

}  // namespace

void fTDPtopay_Transc(std::string site, rt::LONG sys, rt::LONG line_no, rt::REAL unallocated) {
    run_form(kDocument, std::move(site), sys, line_no, unallocated);
}

void fTDPtopay(std::string site, rt::LONG sys, rt::LONG line_no, rt::REAL unallocated) {
    run_form(kAdvance, std::move(site), sys, line_no, unallocated);
}

}  // namespace debko
