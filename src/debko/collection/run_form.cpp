// run_form.cpp: the collection run form of both twins (see run_form.h).
#include "debko/collection/run_form.h"

#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko::run_form {

namespace {

using suite::Check;

// These names tie the window's controls to the bindings, history, rights and checks below, which
// find a control by its text. Both date controls show the same field, and opened() decides which
// one is visible.
constexpr const char* kDate = "?ARC1:CollectionDate";
constexpr const char* kServerDate = "?CollectionDate2";
constexpr const char* kDays = "?ARC1:DaysAhead";

// Both twins register under the one name.
const suite::RightsList kRights{"fCollection",
                                "Access|Col. Days Ahead|Col.Date|||||||||||||||||||||||||||||",
                                {suite::without("Col. Days Ahead").disable(kDays)}};

// Controls appear in the order they are added, which is why the full form's extra fields are added
// in two separate places.
std::vector<rt::ControlDef> fields(bool full) {
    std::vector<rt::ControlDef> c{rt::prompt("Entity ID:", "?ARC1:EntityID:Prompt"),
                                  rt::string("?ARC1:EntityID", "@s10"),
                                  rt::prompt("Collection Date:", "?ARC1:CollectionDate:Prompt"),
                                  rt::entry(kDate, "@d6-"), rt::entry(kServerDate, "@d6-").readonly()};
    if (full) {
        c.push_back(rt::prompt("Order No:", "?ARC1:OrderNo:Prompt"));
        c.push_back(rt::string("?ARC1:OrderNo", "@s15"));
    }
    c.push_back(rt::prompt("Collection Days Ahead:", "?ARC1:DaysAhead:Prompt"));
    c.push_back(rt::entry(kDays, "@n-14"));
    c.push_back(rt::label("Days"));
    if (full) {
        c.push_back(rt::prompt("Manual Ref:", "?ARC1:TrManualRef:Prompt"));
        c.push_back(rt::entry("?ARC1:TrManualRef", "@s25"));
        c.push_back(rt::prompt("Note:", "?ARC1:Note:Prompt"));
        c.push_back(rt::text("?ARC1:Note", "@s200"));
    }
    return c;
}

rt::WindowDef window_of(bool full) {
    return rt::WindowDef{
        .label = "P1$FORMWINDOW",
        .caption = "Determine Collection Date",
        .controls = {rt::sheet("?CurrentTab", {rt::tab("General", fields(full))}), rt::button("?OK", "OK"),
                     rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};
}

// The windows must be defined before the forms below, since a form keeps the address of its window
// and objects in one file are initialised from top to bottom.
const rt::WindowDef kFullWindow = window_of(true);
const rt::WindowDef kShortWindow = window_of(false);

// Stores the address of w, not a copy, so the window passed in must outlive the form; a temporary
// would leave the pointer dangling.
suite::FormWindow form_of(const rt::WindowDef& w, bool full) {
    suite::FormWindow f{.window = &w, .table = &ARCOLLECTION, .tables = {&DUMMYTOTALS, &QZPERIOD}};
    f.history = {kDate, kServerDate, kDays};
    // The short window has no such controls, so they join the history only on the full form.
    if (full) f.history.insert(f.history.end(), {"?ARC1:TrManualRef", "?ARC1:Note"});
    f.rights = &kRights;
    return f;
}

const suite::FormWindow kFullForm = form_of(kFullWindow, true);
const suite::FormWindow kShortForm = form_of(kShortWindow, false);

// Uses the picture of the date entries, so a date in a message reads as it does on the form.
std::string shown(rt::LONG day) {
    return rt::format_picture(rt::Value::from_date(day), "@d6-");
}

void file_error() {
    rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
}

// The constructor only hooks the steps into the base form. On an insert, opened() fills the
// defaults, period_check tests each accepted date, date_given and backdated can stop OK, and
// log_days runs once the record is written.
class RunForm : public suite::FormProcedure {
  public:
    explicit RunForm(const Variant& v)
        : FormProcedure(v.full_window ? kFullForm : kShortForm, v.procedure), v_(v) {
        // This control's name does not carry the field's name, so it is bound by hand to the
        // buffer that the editable date also uses.
        window().bind(kServerDate, &ARC1.CollectionDate);
        on_prime([this] {
            ARC1.SiteID = Glo::CurrentSiteID().get();
            if (v_.prime_entity) ARC1.EntityID = Glo::CurrentEntityID().get();
        });
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(kDate, [this] { return period_check(kDate); });
        on_accepted(kServerDate, [this] { return period_check(kServerDate); });
        on_ok([this] { return date_given(); });
        on_ok([this] { return backdated(); });
        after_write([this] { return log_days(); });
    }

  private:
    void opened() {
        // Hidden for every request; only an insert can bring it back, further down.
        window()[kServerDate].hide();
        if (request != suite::InsertRecord) {
            // The date and days of an existing run stay fixed. The other requests leave here too,
            // so the defaults below never overwrite a stored run.
            if (request == suite::ChangeRecord) {
                window()[kDate].disable();
                window()[kDays].disable();
            }
            return;
        }
        // The database gave the reserved row its order number: read it as it stands.
        ARCOLLECTION.fetch("PK");
        // Where no rights are declared, the user may date the run.
        bool may_date = !declared_rights() || declared_rights()->has("Col.Date");
        bool enforced = rt::clip(suite::GETCONFIG("AR_ENFORCE_SERVER_DATE", "G", "G", "0")) == "1";
        // The date is locked only if the user lacks the right and the setting is 1; either one
        // alone leaves the entry editable.
        server_only_ = !may_date && enforced;
        window()[kDate].hide(server_only_);
        window()[kServerDate].hide(!server_only_);
        // The reply lands in DUM.ShortResult. If no row comes back without a file error, the order
        // number read by the fetch above is kept.
        if (v_.read_order_no) {
            suite::SqlReply q({"ShortResult"});
            if (q.send("SELECT OrderNo FROM DBA.ARCollection WHERE SiteID = ? AND Sys = ?",
                       {rt::Value::from_text(ARC1.SiteID.str()), rt::Value::from_int(ARC1.Sys)}) &&
                q.next())
                ARC1.OrderNo = DUM.ShortResult.str();
            else if (af::ERRORCODE() == af::errc::kFileError)
                file_error();
        }
        // Set after the fetch, which refills the record buffer and would overwrite it.
        ARC1.EntityID = Glo::CurrentEntityID().get();
        // Remembered apart from the field, so that log_days can tell whether the user changed the
        // proposed number.
        default_days_ =
            static_cast<rt::LONG>(rt::text_to_int(suite::GETCONFIG("AR_DaysAhead", "G", "G", "0")));
        ARC1.DaysAhead = default_days_;
        // A server date of 0 counts as failure: the message is shown and the date field is left as
        // it was.
        if (rt::LONG today = suite::server_today())
            ARC1.CollectionDate = today;
        else
            file_error();
        window().display();
        // Makes the proposed date go through period_check as if it had been typed, on whichever
        // date control is visible.
        window().post(rt::event::Accepted, number_of(server_only_ ? kServerDate : kDate));
    }

    // Runs when a single field is accepted, not while all fields are accepted together. A refused
    // date is set to 0, so on an insert date_given still stops OK afterwards.
    Check period_check(const char* control) {
        if (in_accept_all()) return Check::ok();
        QZP.PeriodID = Glo::CurrentPeriod();
        // Without a record for the current period there are no bounds to test, and any date
        // passes.
        if (!QZPERIOD.fetch("KEY1")) return Check::ok();
        // Both ends belong to the period: for 1 to 31 March, 31 March passes and 1 April is
        // refused.
        if (ARC1.CollectionDate >= QZP.StartDate && ARC1.CollectionDate <= QZP.EndDate) return Check::ok();
        std::string text = "Collection Date must be between " + shown(QZP.StartDate) + " and " +
                           shown(QZP.EndDate) + " for this period";
        ARC1.CollectionDate = 0;
        window().display();
        return Check::refuse(text, "Warning", control, rt::Icon::Hand);
    }

    // A run without a date would never be filled nor listed.
    Check date_given() {
        if (request != suite::InsertRecord || ARC1.CollectionDate != 0) return Check::ok();
        return Check::refuse("Collection Date is required.", "Warning", server_only_ ? kServerDate : kDate,
                             rt::Icon::Exclamation);
    }

    // Refuses a date on or before that of an existing run of the same site and entity: with a run
    // on 10 March, 10 March is refused and 11 March passes. Voided runs do not count. The run's
    // own Sys is left out because its reserved row is already in the table and could match itself.
    Check backdated() {
        if (!v_.refuse_backdated || request != suite::InsertRecord) return Check::ok();
        suite::SqlReply q;
        if (!q.send(
                "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARCollection WHERE SiteID = ? AND EntityID = ? "
                "AND CollectionDate >= ? AND Void_ = 0 AND Sys <> ?) THEN 1 ELSE 0 END",
                {rt::Value::from_text(ARC1.SiteID.str()), rt::Value::from_text(ARC1.EntityID.str()),
                 rt::Value::from_date(ARC1.CollectionDate), rt::Value::from_int(ARC1.Sys)}))
            return Check::refuse(af::FILEERROR(), "File Error", {}, rt::Icon::Hand);
        // An empty reply is taken as no later run, unlike a failed query, which refuses above.
        if (!q.next() || DUM.LongResult != 1) return Check::ok();
        return Check::refuse(
            "Can not create backdated collection! Collection for Site ID = " + ARC1.SiteID.str() +
                " , Entity = " + ARC1.EntityID.str() + " and Date later than or equal with " +
                shown(ARC1.CollectionDate) + " is exist.",
            "Warning", {}, rt::Icon::Exclamation);
    }

    // Writes a log line only for an insert whose days differ from the default: a default of 7
    // changed to 10 is logged as "from 7 to 10". The run is already stored by then, so a failed
    // log shows a message but still returns ok.
    Check log_days() {
        if (request != suite::InsertRecord || ARC1.DaysAhead == default_days_) return Check::ok();
        suite::SqlReply q;
        if (!q.call_no_result("DBA.QZInsert_QZExceptionLog",
                              {rt::Value::from_int(0),
                               rt::Value::from_text("Collection days for entity " + ARC1.EntityID.str() +
                                                    " change from " + std::to_string(default_days_) + " to " +
                                                    std::to_string(ARC1.DaysAhead) + " days by " +
                                                    std::string(rt::clip(Glo::CurrentLogin().str()))),
                               rt::Value::from_text("AR"), rt::Value::from_text("Transaction"),
                               rt::Value::from_text("Collection Run")}))
            file_error();
        return Check::ok();
    }

    // A reference, not a copy: the variant has to live as long as the form, which holds here
    // because the form is local to run().
    const Variant& v_;
    rt::LONG default_days_ = 0;
    bool server_only_ = false;
};

}  // namespace

void run(const Variant& v) {
    RunForm form(v);
    form.run();
}

}  // namespace debko::run_form
