// after_approval_forms.cpp: the four forms of one allocation row of an
// approved paying document, as one table: fAR_Allocated and fAR_Allocated_LS
// (a customer-statement movement in VARMOV, with the statement's entity and
// period) and fAR_Allocated2 and fAR_Allocated2_LS (the document in
// RPTRANSHDR); the _LS forms split the amount into principal and interest.
// Opened through CHOOSE_FAR_ALLOCATED and CHOOSE_FAR_ALLOCATED2 by the
// allocation lists. Writes RPPMTALLOCATION (FromMovt 1), held to what the
// schedule row and the paying document have open; after every completion the
// database books the row's realised exchange difference; a deleted row takes
// its unposted journal with it.
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/dbproc/allocation.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/qz_login_tables.h"
#include "suite/tables/qz_rates.h"

namespace debko {

namespace {

using suite::Check;

// Control names shared by the window builder, the event hooks and the enable switches. A name that
// differs between them would leave the control without its check.
constexpr const char* kSchNo = "?PMA:SchNo_";
constexpr const char* kLookup = "?LookupSchedule";
constexpr const char* kAmount = "?PMA:Amount";
constexpr const char* kPrincipal = "?PMA:PrincipalAmt";
constexpr const char* kInterest = "?PMA:InterestAmt";
constexpr const char* kOk = "?OK";

// What tells the four forms apart.
struct Variant {
    // Selects the row through variant() and also names the procedure for the form's base class, so
    // the two uses have to stay the same text.
    const char* procedure;
    bool statement;    // the paying movement in VARMOV, entity and period given
    bool instalment;   // principal and interest
    void (*picker)();  // the chooser of the open-invoice picker
    // Passed to show_driver_message when the DBA.ARFXGLMovement call fails; three of the variants
    // pass an empty one.
    const char* fx_title;
};

// clang-format off
const Variant kVariants[] = {
    {"fAR_Allocated", true, false, IC_OR_NOMOVT, "File Error"},
    {"fAR_Allocated2", false, false, IC_OR_NOMOVT_AR2, ""},
    {"fAR_Allocated_LS", true, true, IC_OR_NOMOVT_LS, ""},
    {"fAR_Allocated2_LS", false, true, IC_OR_NOMOVT_AR2_LS, ""},
};
// clang-format on

rt::WindowDef allocation_form(const Variant& v) {
    const std::string money = allocation::money_picture();
    std::vector<rt::ControlDef> invoice = {rt::prompt("Schedule No to pay:"),
                                           rt::entry(kSchNo, "@n-14"),
                                           rt::button(kLookup, "..."),
                                           rt::prompt("Schedule Amount:"),
                                           rt::string("?LOC:CCY", "@s3"),
                                           rt::string("?LOC:SchAmt", money),
                                           rt::prompt("Invoice No:"),
                                           rt::string("?LOC:TrNo", "@s15"),
                                           rt::prompt("Date:"),
                                           rt::string("?LOC:TrDate", "@d6-"),
                                           rt::prompt("Full Amount:"),
                                           rt::string("?LOC:CCY:Full", "@s3"),
                                           rt::string("?LOC:InvAmt", money)};
    // These controls have to be added before the "?InvoiceToPay" group is built from the vector
    // below. The plain forms never get them, which is why opened() checks that a control exists
    // before it binds.
    if (v.instalment) {
        for (auto c : {rt::prompt("Principal Amount:"), rt::string("?LOC:CCY:Principal", "@s3"),
                       rt::string("?LOC:PrincAmt", money), rt::prompt("Interest Amount:"),
                       rt::string("?LOC:CCY:Interest", "@s3"), rt::string("?LOC:IntAmt", money)})
            invoice.push_back(c);
    }
    std::vector<rt::ControlDef> general = {rt::prompt("Payment No:"),
                                           rt::string("?PMA:TrNo", "@s15"),
                                           rt::prompt("Payment Date:"),
                                           rt::string("?PMA:TRDate", "@d6-"),
                                           rt::prompt("Date Allocated:"),
                                           rt::entry("?PMA:DateAllocated", "@d6-"),
                                           rt::group("?InvoiceToPay", "Invoice to pay", invoice)};
    // Principal and interest are the entries the user types into on the split forms. "?PMA:Amount"
    // below is then read-only, and part_accepted() keeps it equal to their sum.
    if (v.instalment) {
        general.push_back(rt::prompt("Principal Amount:"));
        general.push_back(rt::entry(kPrincipal, money));
        general.push_back(rt::prompt("Interest Amount:"));
        general.push_back(rt::entry(kInterest, money));
    }
    general.push_back(rt::prompt("Amount to pay:"));
    general.push_back(rt::string("?LOC:PayCcy", "@s3"));
    // The instalment forms' amount is always principal + interest.
    general.push_back(rt::entry(kAmount, money).readonly(v.instalment));
    general.push_back(rt::button("?Help", "Help"));
    return suite::form_window("Update the Payment Allocation File", {rt::tab("General", general)});
}

// The form's working values.
struct Shown {
    // Copied from the open-invoice view by show_schedule(), apart from PayCcy, which belongs to
    // the paying side and is set once in opened(). Nothing here is written to the allocation row.
    rt::CSTRING<16> TrNo;
    rt::LONG TrDate = 0;
    rt::STRING<3> CCY, PayCcy;
    rt::DECIMAL<19, 4> SchAmt, InvAmt, PrincAmt, IntAmt;
};

// One class serves all four forms. Two flags of the variant steer it: "statement" chooses between
// VARMOV and RPTRANSHDR as the paying side, "instalment" between one amount and two parts. The
// invoice side is always read from the VINVOICETOPAY buffer, which must hold the row named by the
// PMA schedule key before any ceiling is worked out.
class AllocationForm : public suite::FormProcedure {
  public:
    AllocationForm(const suite::FormWindow& def, const Variant& v, std::string entity, rt::LONG period)
        : FormProcedure(def, v.procedure), v_(v), entity_(std::move(entity)), period_(period) {}

    // Registers the hooks, so it has to run before run(). The split forms hook the two parts and
    // the plain forms the amount, because only those entries accept input there.
    void setup() {
        on_request([this] { return system_row_guard(); });
        on_prime([this] {
            PMA.FormEntry = 1;
            // Marks the row as entered by a user. system_row_guard() refuses to delete rows
            // holding 2, so a row primed here stays deletable.
            PMA.FromMovt = 1;
            PMA.DateAllocated = rt::today();
            PMA.TrNo = paying_no();
            PMA.TRDate = paying_date();
        });
        on_open([this](suite::FormProcedure&) { opened(); });
        on_accepted(kLookup, [this] { return lookup(); });
        on_accepted(kSchNo, [this] { return schedule_accepted(false); });
        if (v_.instalment) {
            on_accepted(kPrincipal, [this] { return part_accepted(true); });
            on_accepted(kInterest, [this] { return part_accepted(false); });
        } else {
            on_accepted(kAmount, [this] { return cap(true); });
        }
        on_ok([this] { return ok_checks(); });
        before_write([this] { return database_guard(); });
        after_write([this] {
            // exchange_difference() passes PMA.No_ to the database after the form has run, so a
            // number still zero after an insert has to be read back first.
            if (request == suite::InsertRecord && PMA.No_ == 0) read_back_allocation_no();
            return Check::ok();
        });
    }

    // After the form: the realised exchange difference of what it holds.
    void exchange_difference() {
        // A deleted row has nothing left to book and a viewed one has not changed. For the other
        // requests the call takes its keys from the PMA buffer as the form left it, so nothing may
        // reload that buffer in between.
        if (request == suite::DeleteRecord || request == suite::ViewRecord) return;
        suite::SqlReply q;
        std::string login = Glo::CurrentLogin().get().str();
        // Brings the login to exactly 12 characters: a 3-letter login gets nine blanks behind it,
        // and a longer one is cut.
        login.resize(12, ' ');
        const std::string batch(rt::clip(Glo::BatchID().get().view()));
        if (!q.call_no_result(
                "DBA.ARFXGLMovement",
                {rt::Value::from_text(std::string(PMA.SchSiteID.view())), rt::Value::from_int(PMA.SchSys),
                 rt::Value::from_int(PMA.SchNo_), rt::Value::from_int(PMA.No_),
                 rt::Value::from_text(entity()), rt::Value::from_int(period()), rt::Value::from_text(login),
                 rt::Value::from_text(batch)}))
            allocation::show_driver_message(v_.fx_title);
    }

  protected:
    // The statement's form reads its movement afresh before every event
    // (not during OK's pass): a window opened meanwhile may have left
    // another movement in the buffer.
    int TAKEEVENT() override {
        // An empty payment number gives no key to look up, so the movement already in the buffer
        // is kept. It is needed there, since on_prime takes the new row's number and date from it.
        if (v_.statement && !in_accept_all() && !PMA.TrNo.str().empty()) {
            vAR5.trno = PMA.TrNo;
            VARMOV.fetch("No_");
        }
        return FormProcedure::TAKEEVENT();
    }

    int PRIMEUPDATE() override {
        // A delete is carried out here without the form's window; other requests take the normal
        // path. The response starts as cancelled, so each early return reports that nothing was
        // deleted, and only the end of the method turns it into completed.
        if (request != suite::DeleteRecord) return FormProcedure::PRIMEUPDATE();
        response = suite::RequestCancelled;
        if (Check c = system_row_guard(); !c.passed) {
            rt::message(c.text, c.title, c.icon);
            return af::ResultStay;
        }
        if (rt::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                        rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                        rt::Button::No) != rt::Button::Yes)
            return af::ResultStay;
        // The row and its unposted journal go together; a journal posted
        // meanwhile keeps both.
        af::Level l = af::Level::Benign;
        bool posted = false;
        {
            // drop_unposted_journal() returns true when the journal turns out to be posted, and
            // the row is then left alone. Commit is reached only if the row was removed too, so
            // the journal is never dropped for good while its allocation stays. The block ends
            // before any message appears, so no transaction waits for the user to answer.
            db::Transaction tx(af::connection());
            posted =
                suite::dbproc::allocation::drop_unposted_journal(af::connection(), PMA.GLJournalNo.str());
            if (!posted) l = RPPMTALLOCATION.access().try_remove();
            if (!posted && l == af::Level::Benign) tx.commit();
        }
        if (posted) {
            rt::message("Error : Cannot delete because paid invoice computer generated journal in G/L no. " +
                            PMA.GLJournalNo.str() + "|has been posted.",
                        "Delete Allocation", rt::Icon::Hand);
            return af::ResultStay;
        }
        if (l != af::Level::Benign) {
            report_write_failure();
            return af::ResultStay;
        }
        response = suite::RequestCompleted;
        return af::ResultStay;
    }

  private:
    // These five accessors are the one place where the paying side is chosen. Entity and period of
    // a statement come from the caller, while those of a document come from the RPTRANSHDR buffer,
    // so that buffer must still hold the paying document while the form runs.
    std::string paying_no() const { return v_.statement ? vAR5.trno.str() : RPT.TrNo.str(); }
    rt::LONG paying_date() const { return v_.statement ? vAR5.trdate : RPT.TrDate; }
    std::string entity() const { return v_.statement ? entity_ : RPT.EntityID.str(); }
    rt::LONG period() const { return v_.statement ? period_ : RPT.PeriodID; }
    std::string currency() const { return v_.statement ? vAR5.NetCcy.str() : RPT.CurrencyID.str(); }

    void enable(const char* use, bool on) {
        // number_of() gives zero for a control the window does not have, and such a name is
        // skipped.
        if (int n = number_of(use)) window().control(n).disable(!on);
    }

    // A row the database made is never deleted here.
    Check system_row_guard() {
        // Called from the request hook and again from PRIMEUPDATE(). Everything but the deletion
        // of a row with FromMovt 2 passes.
        if (request != suite::DeleteRecord || PMA.FromMovt != 2) return Check::ok();
        const bool tax = vAR5.transcode == 2 && vAR5.Remarks.str().find("TaxAdj") != std::string::npos;
        return Check::refuse(tax ? "Cannot delete system generated tax adjustment allocation"
                                 : "Cannot delete system generated minor AR Allocation discrepancies",
                             "Warning");
    }

    void opened() {
        // The split forms' extra names are absent from the plain windows, so each name is tested
        // first. The four currency strings share one field and always show the same value.
        auto bind = [this](const char* use, auto* field) {
            if (number_of(use)) window().bind(use, field);
        };
        bind("?LOC:TrNo", &shown_.TrNo);
        bind("?LOC:TrDate", &shown_.TrDate);
        for (const char* use : {"?LOC:CCY", "?LOC:CCY:Full", "?LOC:CCY:Principal", "?LOC:CCY:Interest"})
            bind(use, &shown_.CCY);
        bind("?LOC:PayCcy", &shown_.PayCcy);
        bind("?LOC:SchAmt", &shown_.SchAmt);
        bind("?LOC:InvAmt", &shown_.InvAmt);
        bind("?LOC:PrincAmt", &shown_.PrincAmt);
        bind("?LOC:IntAmt", &shown_.IntAmt);
        // The movement's own currency; the header buffer is not the statement's.
        shown_.PayCcy = v_.statement ? vAR5.TransCcy.str() : RPT.CurrencyID.str();
        if (!v_.instalment && request != suite::InsertRecord) {
            PMA.TrNo = paying_no();
            PMA.TRDate = paying_date();
            if (v_.statement && request != suite::ViewRecord) PMA.DateAllocated = rt::today();
        }
        if (request != suite::InsertRecord) {
            // The global unallocated amount and the view's open amounts already count the stored
            // row. Its old values are kept so they can be added back when the row is changed. On
            // an insert they stay zero, and the same formulas then hold without a special case.
            opened_amount_ = PMA.Amount;
            opened_site_ = PMA.SchSiteID.str();
            opened_sys_ = PMA.SchSys;
            opened_no_ = PMA.SchNo_;
            opened_principal_ = PMA.PrincipalAmt;
            opened_interest_ = PMA.InterestAmt;
        }
        if (read_schedule()) show_schedule();
        if (request == suite::ChangeRecord) {
            // Only the statement's plain form changes a row, and only while something is left.
            const bool may_change = v_.statement && !v_.instalment && !Glo::DISCREPANCYALLOCATION().is_zero();
            enable(kLookup, may_change);
            enable(kOk, may_change);
        }
        window().display();
    }

    // Loads the view row named by the key in PMA and returns false if there is none. The limits
    // below read vIn3, so the checks call this first; a picker or another window may have left a
    // different row in the buffer.
    bool read_schedule() {
        vIn3.SiteID = PMA.SchSiteID;
        vIn3.Sys = PMA.SchSys;
        vIn3.No_ = PMA.SchNo_;
        return VINVOICETOPAY.fetch("PK");
    }
    void show_schedule() {
        shown_.InvAmt = vIn3.NetAmt;
        shown_.CCY = vIn3.CurrencyID;
        shown_.TrNo = vIn3.TRNo;
        shown_.TrDate = vIn3.TRDate;
        shown_.SchAmt = vIn3.Amount;
        shown_.PrincAmt = vIn3.PrincipalAmt;
        shown_.IntAmt = vIn3.InterestAmt;
    }
    void clear_pick() {
        PMA.SchNo_ = 0;
        PMA.SchSiteID = "";
        PMA.SchSys = 0;
        PMA.Amount = 0;
        PMA.PrincipalAmt = 0;
        PMA.InterestAmt = 0;
        // Empties the invoice side but carries over the payment currency, which does not depend on
        // the pick. OK stays disabled until schedule_accepted() has taken a valid schedule row.
        shown_ = Shown{.PayCcy = shown_.PayCcy};
        enable(kOk, false);
        window().display();
    }

    // The ceiling of the row: what the document has left and the row is open,
    // each raised by the row's own amount when it is changed.
    rt::Decimal available() const { return Glo::DISCREPANCYALLOCATION().value() + opened_amount_.value(); }
    // A row moved to another schedule row takes only what that row has open.
    bool on_opened_row() const {
        // Compares the view buffer, not PMA, with the key saved at opening, so the buffer has to
        // be current. All three key parts count, because the same schedule number can occur under
        // another site or Sys.
        return request != suite::InsertRecord && vIn3.SiteID.str() == opened_site_ &&
               vIn3.Sys == opened_sys_ && vIn3.No_ == opened_no_;
    }
    rt::Decimal open_of_row() const {
        return vIn3.Discrepancy.value() + (on_opened_row() ? opened_amount_.value() : rt::Decimal());
    }
    // Example for a changed row of 200, with 300 left on the document and 100 open on its schedule
    // row: available() is 500, open_of_row() is 300, so the ceiling is 300. Moved to another
    // schedule row with 250 open, nothing is added back there and the ceiling is 250.
    rt::Decimal ceiling() const { return std::min(available(), open_of_row()); }

    Check lookup() {
        if (request == suite::ViewRecord) return Check::ok();
        vIn3.No_ = PMA.SchNo_;
        // The picker takes its request from this global and answers through GLOBALRESPONSE and the
        // vIn3 buffer. If it is cancelled, PMA is left untouched and the cursor returns to the
        // schedule number.
        suite::GLOBALREQUEST() = suite::SelectRecord;
        v_.picker();
        if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return Check::back_to(kSchNo);
        PMA.SchNo_ = vIn3.No_;
        window().display();
        return schedule_accepted(true);
    }

    Check schedule_accepted(bool picked) {
        if (PMA.SchNo_ == 0) {
            clear_pick();
            return Check::ok();
        }
        // A typed number is looked up with the site and Sys already in the row; if that finds
        // nothing, the picker opens. After a pick the lookup must be skipped: vIn3 already holds
        // the chosen row, while PMA does not yet have its site and Sys.
        if (!picked && !read_schedule()) {
            vIn3.No_ = PMA.SchNo_;
            suite::GLOBALREQUEST() = suite::SelectRecord;
            v_.picker();
            if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return Check::back_to(kSchNo);
            PMA.SchNo_ = vIn3.No_;
        }
        // Tested before the site and Sys are stored, so a refused schedule row leaves no partial
        // key behind.
        if (!allocation::pick_periods_ok(period(), vIn3.PeriodID, currency())) {
            clear_pick();
            return Check::back_to(kSchNo);
        }
        PMA.SchSiteID = vIn3.SiteID;
        PMA.SchSys = vIn3.Sys;
        show_schedule();
        if (v_.instalment) {
            auto s =
                allocation::split_principal_first(available(), vIn3.Discrepancy.value(),
                                                  vIn3.PrincDiscrepancy.value(), vIn3.IntDiscrepancy.value());
            PMA.PrincipalAmt = s.principal;
            PMA.InterestAmt = s.interest;
            PMA.Amount = s.principal + s.interest;
        } else {
            // Proposes the smaller of the two amounts: with 300 left and 450 open it fills in 300.
            // The user may lower it, and cap() checks it again.
            PMA.Amount = std::min(Glo::DISCREPANCYALLOCATION().value(), vIn3.Discrepancy.value());
        }
        enable(kOk, true);
        window().display();
        return Check::ok();
    }

    // Rule of the amount: above the ceiling it becomes the ceiling.
    Check cap(bool cursor) {
        // The fresh read keeps the ceiling from resting on an old open amount. If the schedule row
        // cannot be read there is no ceiling, and the amount passes unchanged. With a ceiling of
        // 300, a typed 500 becomes 300 and the cursor returns to the amount; during OK it is
        // lowered without stopping.
        if (!read_schedule()) return Check::ok();
        if (PMA.Amount.value() <= ceiling()) return Check::ok();
        PMA.Amount = ceiling();
        window().display();
        return cursor ? Check::back_to(kAmount) : Check::ok();
    }

    // Principal or interest accepted: held to what is left and to its own open part.
    Check part_accepted(bool principal) {
        if (!read_schedule()) return Check::ok();
        const rt::Decimal left =
            request == suite::ChangeRecord ? available() : Glo::DISCREPANCYALLOCATION().value();
        auto& part = principal ? PMA.PrincipalAmt : PMA.InterestAmt;
        rt::Decimal part_open = principal ? vIn3.PrincDiscrepancy.value() : vIn3.IntDiscrepancy.value();
        if (request == suite::ChangeRecord && on_opened_row())
            part_open = part_open + (principal ? opened_principal_.value() : opened_interest_.value());
        Check result = Check::ok();
        // Two limits apply in turn. With 100 left, principal 70 and interest 50 make 120, so both
        // are cleared and the cursor goes back to principal. Principal 70 and interest 20 fit, but
        // if only 60 of the principal is open it is lowered to 60 and the amount becomes 80.
        if (PMA.PrincipalAmt.value() + PMA.InterestAmt.value() > left) {
            PMA.PrincipalAmt = 0;
            PMA.InterestAmt = 0;
            result = Check::back_to(kPrincipal);
        }
        if (part.value() > left) {
            part = 0;
            result = Check::back_to(kPrincipal);
        } else if (part.value() > part_open) {
            part = part_open;
        }
        PMA.Amount = PMA.PrincipalAmt.value() + PMA.InterestAmt.value();
        window().display();
        return result;
    }

    Check ok_checks() {
        if (request == suite::ViewRecord) return Check::ok();
        if (PMA.Amount.is_zero()) return Check::back_to(kAmount);
        if (!v_.instalment) cap(false);
        if ((v_.statement || v_.instalment) && Glo::DISCREPANCYALLOCATION().is_zero()) {
            enable(kOk, false);
            enable(kLookup, false);
        }
        GLB2.BatchID = Glo::BatchID().get();
        // The current batch must exist in GLBATCH, or nothing is saved; the same batch number is
        // later handed to the exchange difference call.
        if (!GLBATCH.fetch("KEY1")) return Check::refuse("Batch ID not found", "Error", {}, rt::Icon::Hand);
        if (!v_.instalment) {
            // Brings the invoice number of the row's own schedule key back into vIn3, as the
            // period check compares the payment with that invoice. Only a result of 1 refuses the
            // save.
            read_schedule();
            if (allocation::check_period(paying_no(), vIn3.TRNo.view()) == 1) {
                enable(kOk, false);
                return Check::refuse("Error : Cannot save because this period is closed.",
                                     "Delete Allocation", {}, rt::Icon::Hand);
            }
        }
        return Check::ok();
    }

    // The database's own guard, in the write's transaction.
    Check database_guard() {
        suite::dbproc::allocation::Row row;
        // A new row has no number yet, so zero is passed in its place. A refusal shows the
        // database's own text and puts the cursor on the amount.
        row.no = request == suite::InsertRecord ? 0 : PMA.No_;
        row.trno = PMA.TrNo.str();
        row.sch_site = PMA.SchSiteID.str();
        row.sch_sys = PMA.SchSys;
        row.sch_no = PMA.SchNo_;
        row.amount = PMA.Amount.value();
        row.from_movt = PMA.FromMovt;
        if (auto refusal = suite::dbproc::allocation::check(af::connection(), row))
            return Check::refuse(*refusal, "Warning", kAmount);
        return Check::ok();
    }

    // Held by reference, which works because the variants live in a constant table for the whole
    // run of the program.
    const Variant& v_;
    std::string entity_;
    rt::LONG period_ = 0;
    Shown shown_;
    rt::DECIMAL<19, 4> opened_amount_, opened_principal_, opened_interest_;
    std::string opened_site_;
    rt::LONG opened_sys_ = 0, opened_no_ = 0;
};

void run_form(const Variant& v, std::string entity, rt::LONG period) {
    // The form definition points to this window and the form is built from the definition, so both
    // must stay alive until the form is done. The exchange difference comes last because it needs
    // the row as the form left it.
    const rt::WindowDef window = allocation_form(v);
    const suite::FormWindow def{.window = &window,
                                .table = &RPPMTALLOCATION,
                                .tables = {&DUMMYTOTALS, &GLBATCH, &GLTRHDR, &QZPERIOD, &QZXRATE, &RPTRANSHDR,
                                           &VINVOICETOPAY, &VARMOV},
                                .history = {"?PMA:DateAllocated", kSchNo, kAmount, kPrincipal, kInterest}};
    AllocationForm form(def, v, std::move(entity), period);
    form.setup();
    form.run();
    form.exchange_difference();
}

const Variant& variant(std::string_view name) {
    for (const auto& v : kVariants)
        if (name == v.procedure) return v;
    // An unknown name falls back to the plain statement form; the four callers below pass names
    // that are in the table.
    return kVariants[0];
}

}  // namespace

// The caller supplies entity and period because the statement forms do not take them from the
// RPTRANSHDR buffer.
void fAR_Allocated(std::string entity, rt::LONG period) {
    run_form(variant("fAR_Allocated"), std::move(entity), period);
}
void fAR_Allocated_LS(std::string entity, rt::LONG period) {
    run_form(variant("fAR_Allocated_LS"), std::move(entity), period);
}
void fAR_Allocated2() {
    // The empty entity and zero period are never used: for a document both accessors read
    // RPTRANSHDR instead.
    run_form(variant("fAR_Allocated2"), {}, 0);
}
void fAR_Allocated2_LS() {
    run_form(variant("fAR_Allocated2_LS"), {}, 0);
}

}  // namespace debko
