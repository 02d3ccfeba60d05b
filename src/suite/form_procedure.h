// form_procedure.h: the ready shell of an update form. A form declares its
// window and table as data and adds its own rules with hooks named after the
// moments they run at; the frame does the rest (the request from GLOBALREQUEST,
// priming, captions by request, delete without a window, the history key over
// the table's controls, OK's accept-all pass, the write in one transaction,
// Cancel, the answer in GLOBALRESPONSE):
//
//   static const suite::FormWindow kForm{.window = &kWindow, .table = &RPTRTYPE, .rights = &kRights};
//
//   void fRPTRType() {
//       suite::FormProcedure form(kForm, "fRPTRType");
//       form.on_prime([] { RPT1.TransCode = 3; });
//       form.on_ok([] { return counter_length(RPT1); });
//       form.run();
//   }
//
// A form without a table (settings windows, a renumbering, a row written by
// SQL text) keeps no record: on_open loads what it shows, OK takes the shown
// values (UPDATE), runs the on_ok checks and then the before_write and
// after_write steps as its store, without the accept-all pass. The steps run
// in order and the first refusal keeps the window open; what the steps before
// it stored stays, so a step that must be all or nothing runs its own
// transaction. Passing all of them closes the form with RequestCompleted.
//
// Procedures that need more derive from FormProcedure (or af::WindowManager)
// and override the operations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appframe/resizer.h"
#include "appframe/toolbar.h"
#include "appframe/windowmanager.h"
#include "runtime/message.h"
#include "runtime/window.h"
#include "suite/frame_rights.h"

namespace suite {

// The outcome of one of a form's checks: passed, or refused with a message
// and the control the cursor goes to.
struct Check {
    bool passed = true;
    std::string text, title;
    rt::Icon icon = rt::Icon::Exclamation;
    std::string control;  // use label; empty leaves the cursor where it is

    static Check ok() { return {}; }
    static Check refuse(std::string text, std::string title = "Warning", std::string control = {},
                        rt::Icon icon = rt::Icon::Exclamation) {
        return {false, std::move(text), std::move(title), icon, std::move(control)};
    }
    // A refusal without a message: the cursor goes to the control.
    static Check back_to(std::string control) { return {false, {}, {}, rt::Icon::None, std::move(control)}; }
};

// A form as data.
struct FormWindow {
    const rt::WindowDef* window = nullptr;
    const af::TableBase* table = nullptr;           // the record written; none for a settings form
    std::vector<const af::TableBase*> tables = {};  // further tables opened
    std::string ok = "?OK";
    std::string cancel = "?Cancel";
    int history_key = rt::key::History;
    // Controls the history key restores; empty: every control bound to the table.
    std::vector<std::string> history = {};
    af::CancelAction cancel_action = af::CancelAction::Abandon;
    rt::BYTE cancel_response = af::request::Cancelled;
    af::InsertAction insert_action = af::InsertAction::Caller;
    // The request shown in this control instead of the title ("" for the title).
    std::string message_control = {};
    // Spelling of the request captions where the form differs.
    bool lower_case_will_be = false;
    // The control that gets the focus first; "" for the first data field.
    std::string first_field = {};
    // The form's rights (a namespace-scope declaration); none when null.
    const RightsList* rights = nullptr;
};

// Owns the window so that it is built before the window manager that uses it.
class WindowHolder {
  protected:
    explicit WindowHolder(const rt::WindowDef& def) : own_window_(def) {}
    rt::Window own_window_;
};

class FormProcedure : protected WindowHolder, public af::WindowManager {
  public:
    FormProcedure(const FormWindow& form, std::string procedure);

    int number_of(std::string_view use) const { return own_window_.number_of(use); }

    // ---- hooks, in the order of the moments they run at ----

    // Initial values of a new record (after the frame cleared it).
    FormProcedure& on_prime(std::function<void()> fn);
    // Before the window opens: a refusal shows its message and the form does
    // not open (answer RequestCancelled). A form without a table runs it before
    // anything else, a form with one after its request was taken.
    FormProcedure& on_request(std::function<Check()> fn);
    // The window is open: showing, hiding, disabling controls by request.
    FormProcedure& on_open(std::function<void(FormProcedure&)> fn);
    // A rule on an accepted control, before or after the frame's handling,
    // in the accept-all pass or not.
    FormProcedure& on_accepted(std::string_view use, std::function<Check()> fn,
                               af::Phase phase = af::Phase::After, af::InPass in_pass = af::InPass::No);
    // A check of the OK button, before the accept-all pass; checks run in the
    // order they were added and the first refusal ends OK.
    FormProcedure& on_ok(std::function<Check()> fn);
    // Just before and just after the record is written, in its transaction
    // (numbering, stamping, side rows). A refusal before writes nothing.
    FormProcedure& before_write(std::function<Check()> fn);
    FormProcedure& after_write(std::function<Check()> fn);
    // The window closes (whatever the outcome).
    FormProcedure& on_close(std::function<void(FormProcedure&)> fn);
    // A picker the form opens by number (RUN(number, SelectRecord)).
    FormProcedure& picker(int number, std::function<void()> procedure);
    // The "..." lookup of an entry tied to a table (entry and button by use label).
    FormProcedure& lookup(std::string_view entry, std::string_view button, int picker_number,
                          const af::TableBase& table, std::string key, std::function<void()> prime,
                          std::function<void()> copy);

    // Binds each control "?<prefix>:<field>" (any case) to that field of the
    // table's buffer, for forms whose use labels name another prefix.
    void bind_fields(const af::TableBase& table, std::string_view prefix);

    // RUN, and the answer into GLOBALRESPONSE.
    rt::BYTE run();

    // Cancel (and the close box) answers RequestCompleted, so the caller's
    // list reads its rows again; RequestCancelled when opened to select.
    void cancel_completes();

    // Shows a refusal's message and puts the cursor on its control; ResultStay.
    int refuse(const Check& check);

    // The declared rights at work (flags, the mask); null without.
    FrameRights* declared_rights() { return declared_rights_.get(); }

  protected:
    int INIT() override;
    void PRIMEFIELDS() override;
    int PRIMEUPDATE() override;
    void window_opened() override;
    int TAKECOMPLETED() override;
    int TAKECLOSEEVENT() override;

  private:
    // OK of a form without a table: the checks, then the store steps.
    int store();
    int run_checks(const std::vector<std::function<Check()>>& checks);

    af::ToolbarClass toolbar_;
    af::WindowResizeClass resizer_;
    const FormWindow& form_;
    std::unique_ptr<FrameRights> declared_rights_;
    std::vector<std::function<void()>> primes_;
    std::vector<std::function<Check()>> request_checks_, ok_checks_, before_write_, after_write_;
    std::vector<std::function<void(FormProcedure&)>> on_open_, on_close_;
};

}  // namespace suite
