// fSalesRep.cpp: update form of one sales representative: the hierarchy
// form's ID and supervisor checks, the register stamp, automatic numbering
// and the history of name and supervisor.
// Opened with a request by the representatives' tab of TARSalesDirector and by TARSalesRep_Vesk.
// Writes ARSALESREP, and ARSALESREPHIST through DBA.insertARSalesRepHist, in one transaction.
#include "appframe/errors.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/hierarchy_form.h"
#include "debko/salesorg/salesorg.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

// The register date and time are read-only and skipped, since the form stamps them on a new record
// and nobody types them.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the Sales Rep File",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("Sales Rep.", {rt::prompt("Sales Rep ID:"), rt::entry("?ARS5:SalesRepID", "@s10"),
                                          rt::prompt("Name:"), rt::entry("?ARS5:Name_", "@s25"),
                                          rt::prompt("Spv ID:"), rt::entry("?ARS5:SpvID", "@s10"),
                                          rt::button("?LookupParent", "..."), rt::prompt("Register Date:"),
                                          rt::entry("?ARS5:RegisterDate_DATE", "@d6-").readonly().skip(),
                                          rt::entry("?ARS5:RegisterDate_TIME", "@t4").readonly().skip()})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// The supervisor's code is called SpvID both in the representative's row and in ARSALESSPV, so
// both parent settings carry the same name.
const HierarchyLevel kLevel{.procedure = "fSalesRep",
                            .form = {.window = &kWindow, .table = &ARSALESREP},
                            .id_field = "SalesRepID",
                            .apostrophe_title = "Warning: Sales Rep ID",
                            .punctuation_title = "Warning:Sales Rep ID",
                            .parent = &ARSALESSPV,
                            .parent_field = "SpvID",
                            .parent_id = "SpvID",
                            .picker = SelectSPV,
                            .cancel_completes = true};

// Matches the @s10 picture of the ID entry; a generated ID above this length is refused.
constexpr int kMaxSalesRepID = 10;

std::string login() {
    return Glo::CurrentLogin().get().str();
}

// The hooks depend on each other's results. opened() must come first, as it finds out whether IDs
// are automatic and keeps the name and supervisor to compare with; the answer taken at OK is then
// used after the write. Database errors met during the save are parked in failed_ and not shown on
// the spot.
class SalesRepForm : public HierarchyForm {
  public:
    SalesRepForm() : HierarchyForm(kLevel) {
        on_open([this](suite::FormProcedure&) { opened(); });
        on_ok([this] { return ask_name_history(); });
        before_write([this] { return number_and_stamp(); });
        after_write([this] { return write_history(); });
    }

    // A statement that failed while the record was being written is shown in
    // the stop dialog once the transaction has been rolled back.
    int TAKEWINDOWEVENT() override {
        // The base class handles the event first, including any save and its rollback, so the
        // dialog never holds the transaction open while it waits for the user.
        int r = HierarchyForm::TAKEWINDOWEVENT();
        // The exchange empties failed_ as it hands the text over, so one failure is shown once and
        // not again at the next event.
        if (!failed_.empty()) rt::stop(std::exchange(failed_, {}));
        return r;
    }

  private:
    // For failures outside a save, where a dialog can be shown at once.
    static void file_error() { rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand); }

    void opened() {
        if (request == suite::InsertRecord) {
            stamp_new_rep(login());
            suite::SqlReply autonumber;
            // If this read fails, the error is shown and auto_id_ stays false, so the form goes on
            // with an ID typed by hand.
            if (autonumber.send("SELECT Autonumber FROM DBA.QZSETUPAUTOMATICID WHERE masterID = ?",
                                {rt::Value::from_text("ARSalesRep")})) {
                autonumber.next();
                auto_id_ = DUM.LongResult == 1;
            } else {
                file_error();
            }
            // With automatic numbering the ID is not known until the save, so there is nothing to
            // type.
            window()[id_control()].disable(auto_id_);
        } else {
            // The ID of a stored representative is fixed, because its detail and history rows
            // refer to it.
            window()[id_control()].disable();
        }
        opening_name_ = ARSALESREP.get("Name_");
        opening_spv_ = ARSALESREP.get("SpvID");
        window().display();
    }

    // The save goes on whatever the answer; No only leaves out the history row for the name. The
    // flag is cleared first because OK can be pressed again after a refused save, and an earlier
    // Yes must not count then.
    suite::Check ask_name_history() {
        name_history_ = false;
        if (request == suite::ChangeRecord && !(ARSALESREP.get("Name_") == opening_name_))
            name_history_ = rt::message("Update Name with last record?", "Editor", rt::Icon::Question,
                                        rt::Button::Yes | rt::Button::No) == rt::Button::Yes;
        return suite::Check::ok();
    }

    // Inside the save's transaction: a refused save takes no number.
    suite::Check number_and_stamp() {
        if (request == suite::ChangeRecord) ARS5.Changed_by = login();
        if (request != suite::InsertRecord || !auto_id_) return suite::Check::ok();
        // Three arguments carry values and 18 blank texts fill the rest, as the procedure is
        // called with 21.
        std::vector<rt::Value> args{rt::Value::from_text("ARSalesRep"),
                                    rt::Value::from_text(Glo::CurrentEntityID().get().str()),
                                    rt::Value::from_text(Glo::CurrentSiteID().get().str())};
        while (args.size() < 21) args.push_back(rt::Value::from_text(""));
        suite::SqlReply q({"TextResult"});
        if (!q.call("DBA.QZGetNewMasterID", args)) {
            // The message waits in failed_ for TAKEWINDOWEVENT, so only_cancel gets an empty text
            // and opens no dialog of its own.
            failed_ = af::FILEERROR();
            return only_cancel({});
        }
        q.next();
        std::string reply(rt::clip(DUM.TextResult.str()));
        // The reply is clipped before it is measured, so trailing blanks do not count. A blank
        // reply is refused as well as one of 11 characters or more.
        if (reply.size() > static_cast<size_t>(kMaxSalesRepID) || reply.empty())
            return only_cancel(
                "Length of Automatic Sales Rep ID [" + reply +
                "] cannot more than 10 digit, please check setting automatic numbering format");
        // Set before the row is written, so the record and the history row after it carry the same
        // ID.
        ARS5.SalesRepID = reply;
        return suite::Check::ok();
    }

    // Without a usable number the form can only be cancelled.
    suite::Check only_cancel(std::string text) {
        window()["?OK"].disable();
        if (text.empty()) return suite::Check::back_to("?Cancel");
        return suite::Check::refuse(std::move(text), "File Error", "?Cancel", rt::Icon::Hand);
    }

    // The values come from the record buffer as just saved, the register date as text. The flag is
    // 1 for a new representative and 0 for a change. A failure returns a check that did not pass,
    // and its message is kept for after the rollback.
    suite::Check history(rt::LONG flag) {
        suite::SqlReply q;
        if (q.call_no_result(
                "DBA.insertARSalesRepHist",
                {ARSALESREP.get("SalesRepID"), ARSALESREP.get("Name_"),
                 rt::Value::from_text(rt::format_picture(ARSALESREP.get("RegisterDate_DATE"), "@d10-")),
                 rt::Value::from_int(flag), ARSALESREP.get("SpvID")}))
            return suite::Check::ok();
        failed_ = af::FILEERROR();
        return suite::Check::back_to({});
    }

    suite::Check write_history() {
        if (request == suite::InsertRecord) return history(1);
        if (request != suite::ChangeRecord) return suite::Check::ok();
        // The name's row first, then the supervisor's.
        if (name_history_) {
            // A failed first row ends the step here, so the supervisor's row is not tried.
            suite::Check c = history(0);
            if (!c.passed) return c;
        }
        // A changed supervisor is recorded without a question: moving from S01 to S02 adds a row
        // even if the user said No for the name.
        if (!(ARSALESREP.get("SpvID") == opening_spv_)) return history(0);
        return suite::Check::ok();
    }

    bool auto_id_ = false;
    bool name_history_ = false;
    // Taken when the form opens and compared only when an existing record is changed.
    rt::Value opening_name_, opening_spv_;
    std::string failed_;
};

}  // namespace

void fSalesRep() {
    SalesRepForm form;
    form.run();
}

}  // namespace debko
