// TCollection.cpp: the list of collection runs ("Collection") of the current
// site, period and the login's entities: creates runs through fCollection,
// fills them, confirms, unconfirms, voids and prints them, and opens the sheet.
// Opened by the host's menu; opens fCollection and UpdateCollectionSheetQuickForm.
// Writes ARCOLLECTION (confirm, unconfirm, void) and, through
// DBA.ARCollectionSheet, the run's lines.
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/collection/runs.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Each control name ties a button in kWindow to its handler in TCollection() and its state in
// ButtonStates, so the constants keep these in step.
constexpr const char* kRun = "?CollectionRun";
constexpr const char* kSheet = "?Sheet";
constexpr const char* kDraft = "?PrintDraft";
constexpr const char* kConfirm = "?Confirm";
constexpr const char* kUnconfirm = "?Unconfirm";
constexpr const char* kPrintSheet = "?PrintSheet";
constexpr const char* kResult = "?PrintResult";
constexpr const char* kVoid = "?Void";

// The rules and the has() calls in follow() find an item by its text, so a renamed item must
// change there too. Hiding by right survives follow() for the buttons it only disables; Confirm
// and Unconfirm it also shows and hides, which is why it asks for those two rights itself.
const suite::RightsList kRights{
    "TCollection",
    "Access|Print|Collection Run|Collection "
    "Sheet|Insert|Delete|Void|Confirm|Unconfirm|||||||||||||||||||||||",
    {suite::without("Print").hide(kPrintSheet), suite::without("Collection Run").hide(kRun),
     suite::without("Collection Sheet").hide(kSheet), suite::without("Insert").disable("?INSERT"),
     suite::without("Delete").disable("?DELETE"), suite::without("Void").hide(kVoid),
     suite::without("Confirm").hide(kConfirm), suite::without("Unconfirm").hide(kUnconfirm)}};

// Formats and columns pair up by position, and the icons set in TCollection() go by number to the
// first two, so moving a column means changing all three.
const suite::ListWindow kWindow{
    .procedure = "TCollection",
    .caption = "Collection",
    .sorts = {{"Collection Date", "ARC1:CollectionDate"}, {"Entity ID", "ARC1:EntityID"}},
    .lists = {{.table = &ARCOLLECTION,
               .format = "12L(2)|MI~V~@n1@12L(2)|MI~C~@n1@45L(2)|M~Entity ID~@s10@45L(2)|M~Site ID~@s10@"
                         "50R(2)|M~Collection Date~L@d6-@65L(2)|M~Order No~@s15@40R(2)|M~Days Ahead~L@n-14@"
                         "100L(2)|M~Manual Ref~@s25@200L(2)|M~Note~@s200@",
               .columns = {"ARC1:Void_", "ARC1:Confirm", "ARC1:EntityID", "ARC1:SiteID",
                           "ARC1:CollectionDate", "ARC1:OrderNo", "ARC1:DaysAhead", "ARC1:TrManualRef",
                           "ARC1:Note"}}},
    .buttons = {{kRun, "Collection Run"},
                {kSheet, "View/Edit Collection Sheet"},
                {kDraft, "Print Draft"},
                {kConfirm, "Confirm"},
                {kUnconfirm, "Unconfirm"},
                {kPrintSheet, "Print Sheet"},
                {kResult, "Print Result"},
                {kVoid, "Void"}},
    .tables = {&ARCOLLECTIONDTL, &ARCOLLECTOR, &DUMMYTOTALS, &QZCONFIG, &QZPERIOD, &QZ_PRINTBUTTONPARAMETER},
    .form = fCollection,
    .rights = &kRights};

// The current period's row; false when it is missing.
bool read_period() {
    // The fetch leaves the row in the shared QZP record, where callers then read ARStatus,
    // StartDate and EndDate; they may do so only after a true result.
    QZP.PeriodID = Glo::CurrentPeriod();
    return QZPERIOD.fetch("KEY1");
}

// Gives a quoted, year-first literal for SQL: 5 March 2024 becomes '2024-03-05'.
std::string date_text(rt::LONG day) {
    return db::quote(rt::format_picture(rt::Value::from_date(day), "@D10-"));
}

// Which actions the highlighted run allows (the rights, applied after every
// event, take more away).
class ButtonStates : public af::WindowComponent {
  public:
    explicit ButtonStates(suite::ListProcedure& l) : l_(l) {}
    // The event's number is ignored: the states are worked out anew from the stored run each time,
    // and ResultGoOn lets the event carry on to its other handlers.
    int take_field_event(int, int) override {
        follow();
        return af::ResultGoOn;
    }
    int take_window_event(int) override {
        follow();
        return af::ResultGoOn;
    }

    // Overwrites ARC1 and ARC14 with the highlighted run as it works. Example: in an open period,
    // a confirmed, unvoided run with lines gets the sheet, the three prints and Unconfirm; an
    // unconfirmed, unvoided one without lines gets only Collection Run and Void.
    void follow() {
        // A missing period counts as closed, and the short circuit keeps ARStatus from being read
        // out of a stale record.
        bool period_open = read_period() && QZP.ARStatus == 0;
        bool any = l_.list().records() > 0 && l_.list().selected() > 0;
        // With an empty list or a closed period these stay false, so all eight buttons end up
        // disabled.
        bool run = false, sheet = false, prints = false, confirm = false, unconfirm = false, void_ = false;
        if (any && period_open) {
            // The key comes from the highlighted row, as ARC1 may still hold another run; the
            // fetch then brings the stored flags.
            ARC1.SiteID = l_.list().value("ARC1:SiteID").as_text();
            ARC1.Sys = static_cast<rt::LONG>(l_.list().value("ARC1:Sys").as_int());
            bool found = ARCOLLECTION.fetch("PK");
            ARC14.SiteID = ARC1.SiteID;
            ARC14.Sys = ARC1.Sys;
            // A run that has vanished since the list was loaded has no lines here, and the found
            // tests below then refuse both actions.
            bool lines = found && has_line();
            bool voided = ARC1.Void_ != 0, confirmed = ARC1.Confirm != 0;
            if (!lines) {
                run = found && !voided;
                void_ = found && !voided && !confirmed;
            } else {
                // Not tied to the flags: a voided run with lines can still be viewed and printed.
                sheet = prints = true;
                confirm = !confirmed && !voided;
                unconfirm = confirmed;
                void_ = !confirmed && !voided;
            }
        }
        l_.disable(kRun, !run);
        l_.disable(kSheet, !sheet);
        for (const char* p : {kDraft, kPrintSheet, kResult}) l_.disable(p, !prints);
        l_.disable(kVoid, !void_);
        l_.disable(kConfirm, !confirm);
        l_.disable(kUnconfirm, !unconfirm);
        // A window without a rights object allows both actions.
        bool may_confirm = !l_.rights() || l_.rights()->has("Confirm");
        bool may_unconfirm = !l_.rights() || l_.rights()->has("Unconfirm");
        // One place for both; a disabled Confirm stands there when neither applies.
        l_.hide(kConfirm, !(may_confirm && (confirm || !unconfirm)));
        // confirm needs an unconfirmed run and unconfirm a confirmed one, so the two buttons are
        // never visible together.
        l_.hide(kUnconfirm, !(may_unconfirm && unconfirm));
    }

  private:
    // Leaves one line of the run in ARC14, as the sheet window takes the run from it.
    static bool has_line() {
        // Relies on follow() having put the run's SiteID and Sys in ARC14 just before.
        ARCOLLECTIONDTL.set("Site_", 2);
        return ARCOLLECTIONDTL.next();
    }

    suite::ListProcedure& l_;
};

// The highlighted run as the current ARCOLLECTION record; false without one.
bool run_current(suite::ListProcedure& l) {
    l.manager().UPDATE();
    if (l.list().selected() < 1) return false;
    l.list().UPDATE();
    // Reads the run again from the table, so an action works on its present state and not on the
    // list's copy; false too when the run is gone.
    return ARCOLLECTION.fetch("PK");
}

// The icon argument counts only for Changed; the other outcomes fix their own.
void show(runs::Outcome o, rt::Icon icon = rt::Icon::Information) {
    switch (o) {
        case runs::Outcome::NotOpen:
            rt::message(runs::kNotOpen, "Information", rt::Icon::Information);
            break;
        case runs::Outcome::PaymentMade:
            rt::message(runs::kPaymentMade, "Information", rt::Icon::Exclamation);
            break;
        case runs::Outcome::Changed:
            rt::message(runs::kChanged, "Information", icon);
            break;
        case runs::Outcome::Failed:
            // The file error text is preferred; the general error text stands in when that is
            // empty.
            rt::message(af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR(), "File Error",
                        rt::Icon::Hand);
            break;
        // Success is silent; the reloaded list shows it.
        case runs::Outcome::Done:
            break;
    }
}

// The reload comes first, so that the posted event finds the new rows when it is handled and the
// buttons follow the run's new state.
void after_write(suite::ListProcedure& l, int event) {
    l.list().RESET(1);
    l.window().post(event, l.list().list_control());
}

void fill(suite::ListProcedure& l) {
    if (!run_current(l)) return;
    auto o = runs::fill_run(ARC1.CollectionDate, ARC1.SiteID.view(), ARC1.Sys, ARC1.EntityID.view());
    // Changed has its own meaning when filling, so it gets the no-invoice text instead of the one
    // in show(). The list is reloaded whatever the outcome.
    if (o == runs::Outcome::Changed)
        rt::message(runs::kNoInvoice, "Information", rt::Icon::Information);
    else
        show(o);
    after_write(l, rt::event::NewSelection);
}

void confirm(suite::ListProcedure& l) {
    if (!run_current(l)) return;
    show(runs::confirm_run(ARC1.SiteID.view(), ARC1.Sys));
    after_write(l, rt::event::Accepted);
}

void unconfirm(suite::ListProcedure& l) {
    if (!run_current(l)) return;
    show(runs::unconfirm_run(ARC1.SiteID.view(), ARC1.Sys));
    after_write(l, rt::event::Accepted);
}

void void_run(suite::ListProcedure& l) {
    if (!run_current(l)) return;
    // Copies, because ARC1 is shared and follow() refills it; the check, the question and the
    // voiding must all concern the same run.
    std::string site = ARC1.SiteID.str();
    rt::LONG sys = ARC1.Sys;
    // A failed check refuses, as a line not open does.
    auto check = runs::void_check(site, sys);
    // Any outcome but Done ends here with its message, before the question is asked and without a
    // reload.
    if (check != runs::Outcome::Done) return show(check);
    // No is the default button, so a bare Enter voids nothing.
    if (rt::message("Are you sure you want to void this record ?|Voided records can not be restored.", "Void",
                    rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) != rt::Button::Yes)
        return;
    show(runs::void_run(site, sys));
    after_write(l, rt::event::NewSelection);
}

void print(suite::ListProcedure& l, const char* id, const char* title) {
    // The id and title do not say which run to print; it has to stand in ARC1 first, whose SiteID
    // and Sys are bound by name when the window opens.
    if (!run_current(l)) return;
    suite::PrintByReportID(id, title);
}

}  // namespace

void TCollection() {
    suite::ListProcedure list(kWindow);
    // Declared after the list it refers to, so it is destroyed before it.
    ButtonStates states(list);
    list.add(states);
    list.on_open([](suite::ListProcedure& l) {
        // Set back to 0 in on_close; the two calls belong together.
        suite::SETCOUNTWINDOW(1);
        l.window().names().bind("ARC1:SiteID", &ARC1.SiteID);
        l.window().names().bind("ARC1:Sys", &ARC1.Sys);
        // The runs of the current site and period, in the login's entities.
        if (!read_period()) {
            // Matches no row: without a period the list stays empty instead of showing the runs of
            // every period.
            l.add_filter("1 = 0");
            return;
        }
        // Both period dates and both entity bounds are inclusive.
        l.add_filter("ARC1.CollectionDate BETWEEN " + date_text(QZP.StartDate) + " AND " +
                     date_text(QZP.EndDate) + " AND ARC1.EntityID >= " + db::quote(Glo::Entity1().str()) +
                     " AND ARC1.EntityID <= " + db::quote(Glo::Entity2().str()) +
                     " AND ARC1.SiteID = " + db::quote(Glo::CurrentSiteID().str()));
    });
    list.on_update_queue([](suite::VXMSQL1& runs) {
        // The empty name clears the icon for a run whose flag is not set.
        runs.set_icon(1, ARC1.Void_ != 0 ? "~WIZCNCL.ICO" : "");
        runs.set_icon(2, ARC1.Confirm != 0 ? "~YES3.ICO" : "");
    });
    list.on_accepted(kRun, fill);
    list.on_accepted(kConfirm, confirm);
    list.on_accepted(kUnconfirm, unconfirm);
    list.on_accepted(kVoid, void_run);
    list.on_accepted(kSheet, [](suite::ListProcedure& l) {
        if (!run_current(l)) return;
        l.call(UpdateCollectionSheetQuickForm, true);
    });
    list.on_accepted(kDraft, [](suite::ListProcedure& l) { print(l, "1510095", "AR Collection Run Draft"); });
    list.on_accepted(kPrintSheet, [](suite::ListProcedure& l) { print(l, "1510028", "AR Collection Run"); });
    list.on_accepted(kResult,
                     [](suite::ListProcedure& l) { print(l, "1510096", "AR Collection Run Result"); });
    list.on_close([](suite::ListProcedure&) { suite::SETCOUNTWINDOW(0); });
    list.run();
}

}  // namespace debko
