// tax_adjust_windows.cpp: the sales-tax adjustment windows (see
// tax_adjust_windows.h). The session is a random run of the invoice work
// table, reserved by its placeholder row, which the list, the ticks, the
// count and the creation leave out; it is removed when the list closes.
#include "debko/tax/tax_adjust_windows.h"

#include <string>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "appframe/filemanager.h"
#include "db/error.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_double_click.h"
#include "suite/list_procedure.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/work_run.h"

namespace debko::taxadj {

namespace {

// All that tells creating from recreating apart as data. The windows and handlers below read these
// fields and test Run only where a control or a step exists for just one of the two.
struct AdjustKind {
    const char* parameters;
    const char* parameters_caption;
    const char* date_prompt;
    // Added to the period's end to propose the To date. With 30, a period ending 31 March proposes
    // 30 April; with 0 it proposes the end itself.
    int to_date_days;  // past the period's end
    // Tells date_accepted whether the To date must lie in the period. It has to be false where
    // to_date_days is above 0, or the proposed date would itself be refused.
    bool to_date_in_period;
    const char* fill;
    const char* list;
    const char* list_caption;
    const char* create_text;
    const char* create;
    const char* done_text;
    const char* failed_text;
};

// The order is fixed: kind() takes element 0 for Process and 1 for Reprocess, and the window
// arrays further down are indexed the same way.
const AdjustKind kKinds[] = {
    {"Pre_CreateARTaxAdj", "Process Create AR Sales Tax Adjustment", "From Invoice Date:", 0, true,
     "DBA.ARTaxAdjust", "TARTaxAdj", "Sales Invoice Tax Adjustment To Process", "&Create Adjustment",
     "DBA.ARCreateTaxAdj", " invoices successfully processed,|", " failed because they have been paid"},
    {"Pre_ReCreateARTaxAdj", "Reprocess Create AR Sales Tax Adjustment", "From Tax Invoice Date:", 30, false,
     "DBA.ARTaxAdjustReprocess", "TARTaxAdjReprocess", "Sales Invoice Tax Adjustment To Reprocess",
     "&Recreate Adjustment", "DBA.ARCreateTaxAdjReprocess", " invoices successfully reprocessed,|",
     " failed because their tax adjustment have been posted or allocated."},
};

// The reference points into a static array, so objects such as Parameters may keep it for their
// whole life.
const AdjustKind& kind(Run run) {
    return kKinds[run == Run::Reprocess ? 1 : 0];
}

// Both parameter windows ask "Access" of the process's name: recreating
// adjustments needs the same grant as creating them.
const suite::RightsList kRights{"Pre_CreateARTaxAdj", "Access|||||||||||||||||||||||||||||||"};

// The one description of the work table that drawing, ticking, counting and removing a session
// share, so that they all address the same rows.
const suite::WorkTable kSessions{"DBA.RPInvoiceToProcess", "NetAmt", ""};

// These names tie a control in a window definition to its bindings and handlers. Both sides use
// the constant, so a renamed control cannot drift away from its handler.
constexpr const char* kDate1 = "?Date1";
constexpr const char* kDate2 = "?Date2";
constexpr const char* kType1 = "?Type1";
constexpr const char* kType2 = "?Type2";
constexpr const char* kCust1 = "?Cust1";
constexpr const char* kCust2 = "?Cust2";
constexpr const char* kLookup1 = "?LookupCust1";
constexpr const char* kLookup2 = "?LookupCust2";
constexpr const char* kReturn = "?Return_";
constexpr const char* kTypeFormat = "20L(2)|M~TrType~@s5@";
constexpr const char* kTotal = "?Loc:Tot_Inv";
constexpr const char* kSelectAll = "?SelectAll";
constexpr const char* kDeselectAll = "?DeselectAll";
constexpr const char* kCreate = "?CreateAdj";
constexpr const char* kInsert = "?Insert";
constexpr const char* kCRType = "?CRType";
constexpr const char* kDBType = "?DBType";
constexpr const char* kWait = "?WaitText";

// Uses the same picture as the date entries, so a refusal shows the period's limits in the form
// the user types.
std::string shown(rt::LONG date) {
    return rt::format_picture(rt::Value::from_date(date), "@d6-");
}

std::string login() {
    return std::string(rt::clip(Glo::CurrentLogin().str()));
}

// The setting is stored as text, with "0" given as its default. At 1 the entity test is switched
// off in the type query and the drop filters; at 0 only types of the current entity qualify.
rt::SHORT clear_entity() {
    return static_cast<rt::SHORT>(
        rt::text_to_int(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")));
}

// A text answer of a bound query; "" after the driver's message.
std::string answer(const std::string& sql, const std::vector<rt::Value>& args) {
    try {
        auto v = af::connection().query_value(sql, std::span<const rt::Value>(args));
        // MIN and MAX over no rows still return one row, holding NULL. That case becomes an empty
        // string, just like a missing row.
        return v && !v->is_null() ? std::string(rt::clip(v->as_text())) : std::string();
    } catch (const db::DbError& e) {
        rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
        return {};
    }
}

// When found is false both dates stay 0, and callers must test found before doing arithmetic on
// them.
struct Period {
    bool found = false;
    rt::LONG start = 0, end = 0;
};

Period current_period() {
    // The fetch reads its key from the shared QZP record and fills that same record, so the dates
    // are copied out at once and do not depend on what later happens to the buffer.
    QZP.PeriodID = Glo::CurrentPeriod();
    if (!QZPERIOD.fetch("KEY1")) return {};
    return {true, QZP.StartDate, QZP.EndDate};
}

// Only the caption and the first date prompt come from the kind; the controls are the same for
// both runs, so one set of handlers serves both windows.
rt::WindowDef parameters_window(const AdjustKind& k) {
    return rt::WindowDef{.label = "Window",
                         .caption = k.parameters_caption,
                         .controls = {rt::prompt("Site ID:"),
                                      rt::string("?Glo:CurrentSiteID", "@s10"),
                                      rt::prompt("Entity ID:"),
                                      rt::string("?Glo:CurrentEntityID", "@s10"),
                                      rt::prompt(k.date_prompt),
                                      rt::entry(kDate1, "@d6-"),
                                      rt::prompt("to:"),
                                      rt::entry(kDate2, "@d6-"),
                                      rt::prompt("From Transaction Type:"),
                                      rt::drop_list(kType1, kTypeFormat),
                                      rt::prompt("to:"),
                                      rt::drop_list(kType2, kTypeFormat),
                                      rt::prompt("From Customer Tax To:"),
                                      rt::entry(kCust1, "@s10"),
                                      rt::button(kLookup1, "..."),
                                      rt::prompt("to:"),
                                      rt::entry(kCust2, "@s10"),
                                      rt::button(kLookup2, "..."),
                                      rt::check(kReturn, "Include Sales Return"),
                                      rt::button("?OK", "OK"),
                                      rt::button("?Cancel", "Cancel")}};
}

// Built from kKinds, which must stay defined above it, and held statically because the dialogs
// take a pointer to an element.
const rt::WindowDef kParameterWindows[] = {parameters_window(kKinds[0]), parameters_window(kKinds[1])};

// State and checks of the parameter window. drops() must run before the dialog starts, open()
// fills in the defaults, the accepted checks guard each field, required() guards OK, and work()
// then does the job. The dialog is held by reference and must outlive this object.
class Parameters {
  public:
    Parameters(Run run, suite::ProcessProcedure& dlg) : run_(run), k_(kind(run)), dlg_(dlg) {}

    void open() {
        // Set back to 0 by the on_close handler in parameters().
        suite::SETCOUNTWINDOW(1);
        rt::Window& w = dlg_.window();
        // Must be read before the type queries below, which pass it as a parameter.
        clear_entity_ = clear_entity();
        Period p = current_period();
        date1_ = p.start;
        // Without a period the To date stays 0. Adding the days regardless would give 30 in a
        // reprocess, a meaningless date that required() would let through.
        date2_ = p.found ? p.end + k_.to_date_days : 0;
        // The common tail of two queries, prefixed with MIN or MAX below. Its conditions repeat
        // the filter in drops(), so the proposed types are ones the drop lists offer.
        std::string types =
            "(a.TRType) FROM DBA.RPTRType a JOIN DBA.RPTRTypeUsers b ON b.TRType = a.TRType WHERE "
            "a.TransCode "
            "IN (3, 4) AND a.SiteID = ? AND b.LoginID = ? AND (? = 1 OR a.EntityID = ?)";
        // Bound by position: site, login, the entity switch, entity. The order must follow the
        // question marks in the text above.
        std::vector<rt::Value> args{
            rt::Value::from_text(std::string(rt::clip(Glo::CurrentSiteID().str()))),
            rt::Value::from_text(login()), rt::Value::from_int(clear_entity_),
            rt::Value::from_text(std::string(rt::clip(Glo::CurrentEntityID().str())))};
        // If the login has no suitable type both answers are empty, and required() then keeps the
        // user from going on.
        type1_ = answer("SELECT MIN" + types, args);
        type2_ = answer("SELECT MAX" + types, args);
        // Proposes only unblocked customers within the login's range of customer groups, the same
        // two tests customer_accepted applies to a code typed by hand.
        std::string customers =
            "(a.CustID) FROM DBA.ARCustomer a JOIN DBA.ARCustomerGroupA b ON b.GroupA_ID = a.GroupA_ID WHERE "
            "a.BlockAR_ = 0 AND b.GroupA_ID BETWEEN ? AND ?";
        std::vector<rt::Value> groups{rt::Value::from_int(Glo::FromCustGroup()),
                                      rt::Value::from_int(Glo::ToCustGroup())};
        cust1_ = answer("SELECT MIN" + customers, groups);
        cust2_ = answer("SELECT MAX" + customers, groups);
        w.display();
    }

    void drops() {
        rt::Window& w = dlg_.window();
        // Controls are bound to the address of globals and members, so an edit lands directly in
        // this object, which must not be moved or destroyed while the window is in use.
        w.bind("?Glo:CurrentSiteID", Glo::CurrentSiteID().binding());
        w.bind("?Glo:CurrentEntityID", Glo::CurrentEntityID().binding());
        w.bind(kDate1, &date1_);
        w.bind(kDate2, &date2_);
        w.bind(kType1, &type1_);
        w.bind(kType2, &type2_);
        w.bind(kCust1, &cust1_);
        w.bind(kCust2, &cust2_);
        w.bind(kReturn, &return_);
        // The filter text below refers to these names, so each one it uses has to be bound here.
        // Loc:ClearEntity is bound by address and therefore yields the value open() reads later.
        rt::NameTable& names = w.names();
        names.bind("Glo:CurrentSiteID", Glo::CurrentSiteID().binding());
        names.bind("Glo:CurrentEntityID", Glo::CurrentEntityID().binding());
        names.bind("Glo:CurrentLogin", Glo::CurrentLogin().binding());
        names.bind("Loc:ClearEntity", &clear_entity_);
        // Both drops get the same setup and differ only in the control they belong to and the
        // field they write.
        for (auto [drop, use, target] :
             {std::tuple{&from_, kType1, &type1_}, std::tuple{&to_, kType2, &type2_}}) {
            drop->INIT(w.number_of(use), RPTRTYPEUSERS);
            drop->ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
            drop->SETORDER("RPU:PK");
            drop->ADDFIELD("RPU:TrType");
            drop->ADDUPDATEFIELD("RPU:TrType", target);
            // Transaction codes 3 and 4 are the ones the default query in open() accepts; a change
            // to either condition belongs in both places.
            drop->SETFILTER(
                "(RPT1:Transcode=3 or RPT1:Transcode=4) and RPT1:SiteID=Glo:CurrentSiteID and "
                "(Loc:ClearEntity=1 or (Loc:ClearEntity=0 and RPT1:EntityID=Glo:CurrentEntityID)) and "
                "RPU:LoginID = Glo:CurrentLogin");
            dlg_.ADDITEM(*drop);
        }
    }

    suite::Check date_accepted(bool first) {
        // A reference, because refuse() clears the very field that failed.
        rt::LONG& date = first ? date1_ : date2_;
        const char* use = first ? kDate1 : kDate2;
        Period p = current_period();
        // The From date is tested in both runs, the To date only where the kind demands it. For a
        // period of 1 to 31 March, a To date of 5 April is refused in the process and passes this
        // test in the reprocess. Without a period record the test is skipped.
        if (p.found && (first || k_.to_date_in_period) && (date > p.end || date < p.start))
            return refuse(
                date, use,
                "Date must be between " + shown(p.start) + " and " + shown(p.end) + " for this period");
        // A 0 on the other side means not entered yet, so the order of the two dates is checked
        // only once both are there.
        if (first && date2_ != 0 && date2_ < date1_)
            return refuse(date, use, "From Date must be less than or equal with To Date");
        if (!first && date1_ != 0 && date1_ > date2_)
            return refuse(date, use, "To Date must be greater than or equal with From Date");
        return suite::Check::ok();
    }

    // Serves the two customer fields and their lookup buttons: first picks the field, lookup says
    // that the button was pressed. It picks a customer if needed, then validates whatever code
    // results.
    suite::Check customer_accepted(bool first, bool lookup) {
        auto& code = first ? cust1_ : cust2_;
        auto& other = first ? cust2_ : cust1_;
        const char* use = first ? kCust1 : kCust2;
        ARC7.CustID = code.str();
        // An empty code short-circuits the fetch, so it counts as unknown without touching the
        // table.
        bool known = !code.trimmed().empty() && ARCUSTOMER.fetch("KEY1");
        // The selection list opens for the button at any time, but for typed input only when a
        // code was entered and not found.
        if (lookup || (!code.trimmed().empty() && !known)) {
            ARC7.CustID = code.str();
            // The request is a global that the called list reads, so it is set immediately before
            // the call; the answer comes back the same way and is tested right after it.
            suite::GLOBALREQUEST() = suite::SelectRecord;
            SelectARCustomer();
            if (suite::GLOBALRESPONSE() == suite::RequestCompleted)
                code = ARC7.CustID.str();
            else if (!lookup)
                return suite::Check::back_to(use);
        }
        ARC7.CustID = code.str();
        // Fetches once more, since the selection may have changed the record, and so that group
        // and block flag belong to this code. A failing code is blanked and the user sent back to
        // the field.
        if (code.trimmed().empty() || !ARCUSTOMER.fetch("KEY1") || ARC7.GroupA_ID < Glo::FromCustGroup() ||
            ARC7.GroupA_ID > Glo::ToCustGroup() || ARC7.BlockAR_ != 0) {
            code = "";
            dlg_.window().display();
            return suite::Check::back_to(use);
        }
        // Entering one end proposes a single customer: with To empty, a From of C100 makes both
        // ends C100. A filled end is left alone.
        if (other.trimmed().empty()) other = code.str();
        dlg_.window().display();
        return suite::Check::ok();
    }

    // Checks in the order of the window and stops at the first gap, so the cursor goes to the
    // topmost field still missing. Dates cleared by refuse() are caught here as well.
    suite::Check required() {
        if (date1_ == 0) return suite::Check::back_to(kDate1);
        if (date2_ == 0) return suite::Check::back_to(kDate2);
        for (auto [value, use] : {std::pair{type1_.trimmed(), kType1}, std::pair{type2_.trimmed(), kType2},
                                  std::pair{cust1_.trimmed(), kCust1}, std::pair{cust2_.trimmed(), kCust2}})
            if (value.empty()) return suite::Check::back_to(use);
        return suite::Check::ok();
    }

    // The life of a session: draw a run, fill it through the database procedure, show the list,
    // remove the run. The removal comes last because the list and the creation opened from it work
    // on those rows.
    void work() {
        rt::LONG session = 0;
        try {
            session = suite::open_run(af::connection(), kSessions, suite::RunDraw::Random);
        } catch (const db::DbError& e) {
            rt::stop(e.driver_message());
            // No run was drawn, so there is nothing to fill or remove.
            return;
        }
        suite::SqlReply fill;
        // Arguments are positional and shared by both fill procedures. Dates travel as ISO text,
        // and the returns check box as 1 or 0.
        if (!fill.call_no_result(
                k_.fill,
                {rt::Value::from_int(session),
                 rt::Value::from_text(std::string(rt::clip(Glo::CurrentSiteID().str()))),
                 rt::Value::from_text(std::string(rt::clip(Glo::CurrentEntityID().str()))),
                 rt::Value::from_int(Glo::CurrentPeriod()), rt::Value::from_text(rt::iso_date(date1_)),
                 rt::Value::from_text(rt::iso_date(date2_)), rt::Value::from_text(type1_.str()),
                 rt::Value::from_text(type2_.str()), rt::Value::from_text(cust1_.str()),
                 rt::Value::from_text(cust2_.str()), rt::Value::from_int(return_ ? 1 : 0),
                 rt::Value::from_text(login())}))
            rt::stop(af::FILEERROR());
        // Passes on the ranges used for the fill, so that the reprocess list can offer further
        // invoices within the same limits.
        candidates(run_, session, {date1_, date2_, type1_.str(), type2_.str(), cust1_.str(), cust2_.str()});
        try {
            suite::close_run(af::connection(), kSessions, session);
        } catch (const db::DbError& e) {
            rt::stop(e.driver_message());
        }
    }

  private:
    Run run_;
    const AdjustKind& k_;
    suite::ProcessProcedure& dlg_;
    // 0 means no date.
    rt::LONG date1_ = 0, date2_ = 0;
    // Each is one longer than the text its controls show, @s5 for types and @s10 for customers.
    rt::CSTRING<6> type1_, type2_;
    rt::CSTRING<11> cust1_, cust2_;
    rt::SHORT return_ = 0;
    rt::SHORT clear_entity_ = 0;
    // Members, not locals of drops(), because the dialog goes on using them after that call has
    // returned.
    af::FileDropClass from_, to_;

    suite::Check refuse(rt::LONG& date, const char* use, std::string text) {
        // The bad date is cleared and the screen refreshed before the message is returned, so it
        // cannot stay behind and be taken over by OK.
        date = 0;
        dlg_.window().display();
        return suite::Check::refuse(std::move(text), "Warning", use, rt::Icon::Hand);
    }
};

suite::ListWindow list_window(const AdjustKind& k, bool insert) {
    // Format and columns are matched by position, eleven of each. The first column holds the tick
    // icon, which candidates() sets by its number, so a new column must not be put before it.
    suite::ListWindow w{
        .procedure = k.list,
        .caption = k.list_caption,
        .locator_picture = "@s200",
        .sorts = {{"Invoice No", "RPI:TrNo"},
                  {"Customer Tax", "RPI:CustTaxTo"},
                  {"Customer Bill", "RPI:CustID"},
                  {"TOP ID", "RPI:TOP_ID"},
                  {"Ccy", "RPI:CurrentyID"},
                  {"Taxable", "RPI:Taxable"},
                  {"Tax Amount", "RPI:Tax"},
                  {"Net Amount", "RPI:NetAmt"},
                  {"TC", "RPI:TransCode"},
                  {"Tax Calculation", "RPI:TaxCalc"}},
        .lists = {{.table = &RPINVOICETOPROCESS,
                   .format = "12L(2)|MI~S~@s1@60L(2)|M~Invoice No~@s15@40L(2)|M~Customer Tax~@s10@"
                             "40L(2)|M~Customer Bill~@s10@40L(2)|M~TOP ID~@s10@16L(2)|M~Ccy~@s3@"
                             "80R(2)|M~Taxable~L@n-21.2@80R(2)|M~Tax Amount~L@n-21.2@"
                             "80R(2)|M~Net Amount~L@n-21.2@28R(2)|M~TC~L@n-7@20L(2)|M~Tax Calculation~@s1@",
                   .columns = {{"RPI:Selected"},
                               {"RPI:TrNo"},
                               {"RPI:CustTaxTo"},
                               {"RPI:CustID"},
                               {"RPI:TOP_ID"},
                               {"RPI:CurrentyID"},
                               {"RPI:Taxable"},
                               {"RPI:Tax"},
                               {"RPI:NetAmt"},
                               {"RPI:TransCode"},
                               {"RPI:TaxCalc"}},
                   .carried = {"RPI:SessionID"}}},
        .below = {rt::label("Double click to select or deselect each transaction."),
                  rt::prompt("Total Invoice:"), rt::string(kTotal, "@n-14"),
                  rt::button(kSelectAll, "&Select All"), rt::button(kDeselectAll, "&Deselect All"),
                  rt::button(kCreate, k.create_text)},
        .update_buttons = false,
        .select_use = "",
        .tables = {&DUMMYTOTALS}};
    // Adding invoices by hand exists only for the reprocess.
    if (insert) w.below.push_back(rt::button(kInsert, "&Insert"));
    return w;
}

// Same order as Run: element 0 without the Insert button, element 1 with it.
const suite::ListWindow kListWindows[] = {list_window(kKinds[0], false), list_window(kKinds[1], true)};

// The list's handlers. Ticks live in the work table, not here: each action changes the table, then
// reloads the list and recounts. total_ is the last count read and decides whether the creation
// may be started.
class Candidates {
  public:
    Candidates(Run run, suite::ListProcedure& l, rt::LONG session, const Ranges& ranges)
        : run_(run), l_(l), session_(session), ranges_(ranges) {}

    void open() {
        l_.window().bind(kTotal, &total_);
        // Limits the shared work table to this session's rows; without it the list would show
        // other users' candidates too.
        l_.add_filter(suite::run_filter("RPI", session_));
        recount();
    }

    void recount() {
        try {
            // The count is read from the table instead of being adjusted in memory, so it stays
            // right after single ticks, select all and inserts. If the read fails, the previous
            // total remains.
            total_ = static_cast<rt::LONG>(suite::ticked(af::connection(), kSessions, session_).count);
        } catch (const db::DbError& e) {
            rt::stop(e.driver_message());
        }
        // With nothing ticked there is nothing to create, so the button is off until the count
        // rises above 0.
        l_.disable(kCreate, total_ == 0);
        l_.window().display();
    }

    void toggle() {
        long row = l_.list().selected();
        // A double click in an empty list has no row to act on.
        if (row < 1) return;
        // Taken before the reset below, which reloads the rows; the invoice number identifies the
        // row within the session.
        std::string trno(rt::clip(l_.list().value("RPI:TrNo").as_text()));
        try {
            suite::tick(af::connection(), kSessions, session_, trno);
        } catch (const db::DbError& e) {
            rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
        }
        l_.list().RESET(1);
        // The reload would lose the user's place, so the same position is selected again, provided
        // the list still has that many rows.
        if (row <= l_.list().records()) l_.list().select(row);
        recount();
    }

    void all(bool on) {
        try {
            // Works on the whole session in the table, not just on the rows loaded in the list.
            suite::tick_all(af::connection(), kSessions, session_, on);
        } catch (const db::DbError& e) {
            rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
        }
        recount();
        l_.list().RESET(1);
    }

    // An adjusted invoice the fill did not offer, added by hand.
    void insert() {
        // Tells the called window through the shared request that it is opened to add records.
        suite::GLOBALREQUEST() = suite::InsertRecord;
        fTARTaxAdjReprocess(session_, ranges_.date1, ranges_.date2, ranges_.type1, ranges_.type2,
                            ranges_.cust1, ranges_.cust2);
        // Invoices may have been added to the session meanwhile, so both the rows and the total
        // are read again.
        l_.list().RESET(1);
        recount();
    }

    void create() {
        // The total goes along because the closing message derives the number of failures from it.
        creation(run_, session_, total_);
        // Ends the list; when work() opened it, control returns there and the session is removed.
        l_.window().post(rt::event::CloseWindow);
    }

  private:
    Run run_;
    suite::ListProcedure& l_;
    rt::LONG session_;
    Ranges ranges_;
    rt::LONG total_ = 0;
};

rt::WindowDef creation_window(Run run) {
    std::vector<rt::ControlDef> c = {
        rt::prompt("AR Credit Adjustment Type:"), rt::drop_list(kCRType, kTypeFormat),
        rt::prompt("AR Debit Adjustment Type:"), rt::drop_list(kDBType, kTypeFormat)};
    // Only the reprocess window has this control, so any access to kWait must be guarded by the
    // same test.
    if (run == Run::Reprocess) c.push_back(rt::label("Backend processing..... please wait!", kWait).hidden());
    c.push_back(rt::button("?OK", "OK"));
    c.push_back(rt::button("?Cancel", "Cancel"));
    return rt::WindowDef{.label = "Window", .caption = "Create AR Invoice Tax Adjusment", .controls = c};
}

const rt::WindowDef kCreationWindows[] = {creation_window(Run::Process), creation_window(Run::Reprocess)};

}  // namespace

std::string outcome(Run run, long done, long ticked) {
    const AdjustKind& k = kind(run);
    // Whatever was ticked but not done counts as failed. With 7 ticked and 5 done, the process
    // gives "5 invoices successfully processed,|2 failed because they have been paid".
    return std::to_string(done) + k.done_text + std::to_string(ticked - done) + k.failed_text;
}

void parameters(Run run) {
    const AdjustKind& k = kind(run);
    const suite::ProcessWindow dialog{
        .window = &kParameterWindows[run == Run::Reprocess ? 1 : 0],
        .tables = {&ARCUSTOMER, &DUMMYTOTALS, &QZPERIOD, &RPTRTYPE, &RPTRTYPEUSERS},
        .rights = &kRights};
    suite::ProcessProcedure dlg(dialog, k.parameters);
    // Declared after dlg, whose reference it keeps. The handlers below capture both by reference,
    // which holds because run() is called while they are still in scope.
    Parameters p(run, dlg);
    // The bindings and drop lists have to be in place before run() opens the window.
    p.drops();
    dlg.on_open([&](suite::ProcessProcedure&) { p.open(); });
    dlg.on_close([](suite::ProcessProcedure&) { suite::SETCOUNTWINDOW(0); });
    dlg.on_accepted(kDate1, [&] { return p.date_accepted(true); });
    dlg.on_accepted(kDate2, [&] { return p.date_accepted(false); });
    dlg.on_accepted(kCust1, [&] { return p.customer_accepted(true, false); });
    dlg.on_accepted(kCust2, [&] { return p.customer_accepted(false, false); });
    dlg.on_accepted(kLookup1, [&] { return p.customer_accepted(true, true); });
    dlg.on_accepted(kLookup2, [&] { return p.customer_accepted(false, true); });
    dlg.on_ok([&] { return p.required(); });
    dlg.work([&] { p.work(); });
    dlg.run();
}

Ranges whole_period() {
    Period p = current_period();
    // The texts span from empty to five Zs for a type and ten for a customer, the widths of those
    // fields. The dates follow the reprocess rule: a period of 1 to 31 March gives 1 March to 30
    // April. Without a period both are 0.
    return {p.start, p.found ? p.end + kind(Run::Reprocess).to_date_days : 0, "", "ZZZZZ", "", "ZZZZZZZZZZ"};
}

void candidates(Run run, rt::LONG session, const Ranges& ranges) {
    suite::ListProcedure list(kListWindows[run == Run::Reprocess ? 1 : 0]);
    Candidates c(run, list, session, ranges);
    suite::ListDoubleClick double_click(list, [&c] { c.toggle(); });
    list.add(double_click);
    list.on_open([&](suite::ListProcedure&) { c.open(); });
    // Runs as rows are loaded and reads the RPI record, putting the tick icon in column 1 of
    // selected rows and clearing it on the others.
    list.on_update_queue([](suite::VXMSQL1& l) { l.set_icon(1, RPI.Selected != 0 ? "~yes3.ico" : ""); });
    list.on_accepted(kSelectAll, [&](suite::ListProcedure&) { c.all(true); });
    list.on_accepted(kDeselectAll, [&](suite::ListProcedure&) { c.all(false); });
    list.on_accepted(kCreate, [&](suite::ListProcedure&) { c.create(); });
    // Registered for both runs, though only the reprocess list has the button that triggers it.
    list.on_accepted(kInsert, [&](suite::ListProcedure&) { c.insert(); });
    list.run();
}

void creation(Run run, rt::LONG session, rt::LONG ticked) {
    const AdjustKind& k = kind(run);
    const suite::ProcessWindow dialog{.window = &kCreationWindows[run == Run::Reprocess ? 1 : 0],
                                      .tables = {&DUMMYTOTALS, &RPTRTYPE, &RPTRTYPEUSERS}};
    suite::ProcessProcedure dlg(dialog,
                                run == Run::Reprocess ? "Create_ARTaxAdjReprocess" : "Create_ARTaxAdj");
    rt::Window& w = dlg.window();
    rt::CSTRING<6> cr_type, db_type;
    // Lives in this function because the name table below keeps its address for the filters.
    rt::SHORT clear = clear_entity();
    w.bind(kCRType, &cr_type);
    w.bind(kDBType, &db_type);
    rt::NameTable& names = w.names();
    names.bind("Glo:CurrentSiteID", Glo::CurrentSiteID().binding());
    names.bind("Glo:CurrentEntityID", Glo::CurrentEntityID().binding());
    names.bind("Glo:CurrentLogin", Glo::CurrentLogin().binding());
    names.bind("Loc:ClearEntity", &clear);
    af::FileDropClass credits, debits;
    // The two drops differ in control, target and transaction code: 34 for the credit type, 13 for
    // the debit type.
    for (auto [drop, use, target, code] :
         {std::tuple{&credits, kCRType, &cr_type, 34}, std::tuple{&debits, kDBType, &db_type, 13}}) {
        drop->INIT(w.number_of(use), RPTRTYPEUSERS);
        drop->ADDRELATION(RPTRTYPE, {{"RPT1:TrType", "RPU:TrType"}});
        drop->SETORDER("RPU:PK");
        drop->ADDFIELD("RPU:TrType");
        drop->ADDUPDATEFIELD("RPU:TrType", target);
        // Beyond login, site and entity, this leaves out types with Numbering '1' and those marked
        // System_, conditions the parameter window's drops do not have.
        drop->SETFILTER("RPU:LoginID=Glo:CurrentLogin and RPT1:Transcode=" + std::to_string(code) +
                        " and RPT1:Numbering<>'1' and (Loc:ClearEntity=1 or (Loc:ClearEntity=0 and "
                        "RPT1:EntityID=Glo:CurrentEntityID)) and RPT1:SiteID=Glo:CurrentSiteID and "
                        "RPT1:System_=0");
        dlg.ADDITEM(*drop);
    }
    // Registered ahead of the handler that calls the database, which needs both types filled in.
    dlg.on_ok([&] {
        if (cr_type.trimmed().empty()) return suite::Check::back_to(kCRType);
        if (db_type.trimmed().empty()) return suite::Check::back_to(kDBType);
        return suite::Check::ok();
    });
    dlg.on_ok([&] {
        if (run == Run::Reprocess) {
            // Shown and painted before the call, because the window cannot refresh itself while
            // the database procedure is running.
            w[kWait].unhide();
            w.display();
        }
        // The procedure answers with a single number, which is received in DUM.LongResult.
        suite::SqlReply q({"DUM:LongResult"});
        if (!q.call(k.create, {rt::Value::from_int(session), rt::Value::from_text(cr_type.str()),
                               rt::Value::from_text(db_type.str()), rt::Value::from_text(login())})) {
            rt::stop(af::FILEERROR());
            return suite::Check::ok();
        }
        // Loads the reply row; DUM.LongResult holds the answer only after this.
        q.next();
        long done = DUM.LongResult;
        // A negative reply is not a count but the sign that the process is in use elsewhere, so it
        // must be caught before outcome() subtracts it from the ticked total.
        if (done < 0) {
            // Only the reprocess shows its wait text (the creation has none).
            if (run == Run::Reprocess) {
                w[kWait].hide();
                w.display();
            }
            return suite::Check::refuse("Process cancelled because it is being used by another user.",
                                        "Warning", {}, rt::Icon::Information);
        }
        rt::message(outcome(run, done, ticked), "Information", rt::Icon::Information);
        return suite::Check::ok();
    });
    // Nothing is left to do here: the creation already ran in the OK handler, where it could still
    // be refused.
    dlg.work([] {});
    dlg.run();
}

}  // namespace debko::taxadj
