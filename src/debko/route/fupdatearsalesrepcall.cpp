// fupdatearsalesrepcall.cpp: the form of one visit of a call day ("Sales
// Call"): a representative on the day's route who is not blocked, a customer
// the representative serves and the login may use, once per day; the visit
// order from the route's visit list, else after both the route's and the
// day's highest; reasons that fit the status; the extra fields the setup
// names. A closed calendar day locks reason and extra fields; a visit whose
// mobile plan has an order cannot be saved.
// Opened by UpdateARSalesRepCall on the call day in ARCH; opens
// SelectARSalesRepRoute, SelectARCustomerNoBlocked, TQZReason_Call and the
// eight code lists THeadern_Call.
// Writes ARSALESREPCALLDTL (a deleted visit takes its item lines along).
#include <array>
#include <string>

#include "appframe/errors.h"
#include "debko/dict/arcustomer.h"
#include "debko/dict/arcustsides.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route.h"
#include "debko/dict/route_calls.h"
#include "debko/dict/route_codes.h"
#include "debko/dict/salesorg.h"
#include "debko/route/call_sql.h"
#include "debko/route/route.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// Builds the window of one visit, ties each field to its check and its picker, and keeps the row
// in the ARCD buffer until it is written. Opening fills the names, shows the extra fields and
// locks what the status, the mobile plan or the calendar forbids. Typed and picked values go the
// same way: pick() copies the choice into ARCD and posts Accepted, so the field's own handler
// judges it. The representative comes before the customer, because a new representative empties
// the customer, and an accepted customer sets the visit order. The handlers read the parent day
// from ARCH, so it must be loaded before the form opens.
constexpr const char* kRep = "?ARCD:SalesRepID";
constexpr const char* kRepLookup = "?LookupSalesRep";
constexpr const char* kCustomer = "?ARCD:CustomerID";
constexpr const char* kCustomerLookup = "?LookupCustomer";
constexpr const char* kReason = "?ARCD:ReasonID";
constexpr const char* kReasonLookup = "?LookupReason";
constexpr const char* kExtra = "?ExtraGroup";
// Code list n runs under kCodePicker + n - 1, so list 1 is picker 4 and list 8 is picker 11. A
// further picker needs a number outside that range.
constexpr int kRepPicker = 1, kCustomerPicker = 2, kReasonPicker = 3, kCodePicker = 4;  // 4..11

// The window layout and the handlers both build control names through these helpers, so the two
// stay in step. n runs from 1 to 8; ext(3) gives "?ARCD:ExtString3".
std::string ext(int n) {
    return "?ARCD:ExtString" + std::to_string(n);
}
std::string ext_lookup(int n) {
    return "?LookupExt" + std::to_string(n);
}
std::string ext_desc(int n) {
    return "?Loc:ExtDesc" + std::to_string(n);
}
std::string ext_prompt(int n) {
    return "?ARCD:ExtString" + std::to_string(n) + ":Prompt";
}

// Lays out the extra controls all hidden and without prompt text. extras() later names and unhides
// the ones the setup uses, so a field without a caption never appears.
rt::WindowDef make_window() {
    std::vector<rt::ControlDef> extras;
    for (int n = 1; n <= 8; ++n) {
        extras.push_back(rt::prompt("", ext_prompt(n)).hidden());
        extras.push_back(rt::entry(ext(n), "@s255").hidden());
        extras.push_back(rt::button(ext_lookup(n), "...").hidden());
        extras.push_back(rt::string(ext_desc(n), "@s255").hidden());
    }
    extras.push_back(rt::prompt("", "?ARCD:ExtNumeric1:Prompt").hidden());
    extras.push_back(rt::entry("?ARCD:ExtNumeric1", "@n21.4").hidden());
    extras.push_back(rt::prompt("", "?ARCD:ExtDate1:Prompt").hidden());
    extras.push_back(rt::entry("?ARCD:ExtDate1", "@d6-").hidden());
    return rt::WindowDef{
        .label = "P1$FORMWINDOW",
        .caption = "Sales Call",
        .controls = {
            rt::sheet(
                "?CurrentTab",
                {rt::tab("General",
                         {rt::prompt("Sales Rep ID:", "?ARCD:SalesRepID:Prompt"), rt::entry(kRep, "@s10"),
                          rt::button(kRepLookup, "..."), rt::string("?Loc:RepName", "@s25"),
                          rt::prompt("Customer ID:", "?ARCD:CustomerID:Prompt"), rt::entry(kCustomer, "@s10"),
                          rt::button(kCustomerLookup, "..."), rt::string("?Loc:CustomerName", "@s50"),
                          rt::prompt("Reason ID:", "?ARCD:ReasonID:Prompt"), rt::entry(kReason, "@n-14"),
                          rt::button(kReasonLookup, "..."), rt::string("?Loc:ReasonText", "@s100")}),
                 rt::tab("Extra Fields", {rt::group(kExtra, "", extras)})}),
            rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};
}

const rt::WindowDef kWindow = make_window();

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &ARSALESREPCALLDTL,
    .tables = {&DUMMYTOTALS, &QZSETUP, &QZPERIOD, &QZREASON, &ARSALESREP, &ARCUSTOMER, &ARCUSTSALESREP,
               &ARSALESREPHEADER1, &ARSALESREPHEADER2, &ARSALESREPHEADER3, &ARSALESREPHEADER4,
               &ARSALESREPHEADER5, &ARSALESREPHEADER6, &ARSALESREPHEADER7, &ARSALESREPHEADER8}};

// Settings come as text and are compared as whole numbers below, mostly against 0 and 1.
int setting(const char* key) {
    return static_cast<int>(rt::text_to_int(suite::GETCONFIG(key, "G", "G", "0")));
}

// Code list n: its buffer's ID and Description, its table, its picker.
struct CodeList {
    const af::TableBase* table;
    // The record that the table's fetch fills: its ID must be set before the fetch. The picker
    // leaves its choice in this same record.
    ARSALESREPHEADER_Record* buffer;
    void (*picker)();
};

const std::array<CodeList, 8>& code_lists() {
    // Built at the first call and kept for the whole run, so the handlers may hold references to
    // its elements.
    static const std::array<CodeList, 8> lists{{{&ARSALESREPHEADER1, &ARSH1, THeader1_Call},
                                                {&ARSALESREPHEADER2, &ARSH2, THeader2_Call},
                                                {&ARSALESREPHEADER3, &ARSH3, THeader3_Call},
                                                {&ARSALESREPHEADER4, &ARSH4, THeader4_Call},
                                                {&ARSALESREPHEADER5, &ARSH5, THeader5_Call},
                                                {&ARSALESREPHEADER6, &ARSH6, THeader6_Call},
                                                {&ARSALESREPHEADER7, &ARSH7, THeader7_Call},
                                                {&ARSALESREPHEADER8, &ARSH8, THeader8_Call}}};
    return lists;
}

// Returns the field of ARCD itself, so an assignment to the result changes the visit. n must be 1
// to 8, since it indexes the array directly.
rt::CSTRING<256>& ext_field(int n) {
    rt::CSTRING<256>* f[] = {&ARCD.ExtString1, &ARCD.ExtString2, &ARCD.ExtString3, &ARCD.ExtString4,
                             &ARCD.ExtString5, &ARCD.ExtString6, &ARCD.ExtString7, &ARCD.ExtString8};
    return *f[n - 1];
}

class VisitForm : public suite::FormProcedure {
  public:
    VisitForm(rt::LONG call_date, std::string rep, std::string customer)
        : FormProcedure(kForm, "fupdatearsalesrepcall"),
          arg_date_(call_date),
          arg_rep_(std::move(rep)),
          arg_customer_(std::move(customer)) {
        window().bind("?Loc:RepName", &rep_name_);
        window().bind("?Loc:CustomerName", &customer_name_);
        window().bind("?Loc:ReasonText", &reason_text_);
        for (int n = 1; n <= 8; ++n) window().bind(ext_desc(n), &ext_desc_[n - 1]);
        multi_ = setting("AR_UseMultiSalesRepCust");
        // The by-term setting counts only when the multi setting is exactly 1; otherwise it stays
        // 0 and customer_fits() does not use that table.
        by_term_ = multi_ == 1 ? setting("AR_UseSalesRepCustTOP") : 0;
        // The pickers are lambdas, so the route, the representative and the status are read when a
        // list opens, not when the form is built.
        picker(kRepPicker, [] { SelectARSalesRepRoute(ARCH.EntityID.str(), ARCH.RouteID); });
        picker(kCustomerPicker, [this] {
            SelectARCustomerNoBlocked(ARCD.SalesRepID.str(), static_cast<rt::SHORT>(multi_),
                                      static_cast<rt::SHORT>(by_term_));
        });
        picker(kReasonPicker, [] { TQZReason_Call(ARCD.CallStatus); });
        for (int n = 1; n <= 8; ++n) picker(kCodePicker + n - 1, code_lists()[n - 1].picker);
        on_prime([] {
            // Ties the new visit to its call day; the duplicate check and the day's highest order
            // both search by this Sys. Status 0 means that the reason must be of type 2, see
            // reason_accepted().
            ARCD.Sys = ARCH.Sys;
            ARCD.CreateSO_ = 0;
            ARCD.CallStatus = 0;
            ARCD.ReasonID = 0;
        });
        on_open([this](FormProcedure&) { opened(); });
        // The field checks are skipped while all fields are accepted together, so that pass does
        // not empty the customer or work out the order again. What must be filled is checked by
        // filled() on OK.
        on_accepted(kRep, [this] { return in_accept_all() ? Check::ok() : rep_accepted(); });
        on_accepted(kCustomer, [this] { return in_accept_all() ? Check::ok() : customer_accepted(); });
        on_accepted(kReason, [this] { return in_accept_all() ? Check::ok() : reason_accepted(); });
        on_accepted(kRepLookup, [this] {
            return pick(
                kRep, kRepPicker, [] {}, [] { ARCD.SalesRepID = ARS5.SalesRepID.str(); });
        });
        on_accepted(kCustomerLookup, [this] {
            // The first lambda puts the customer already entered into ARC7 before the list opens;
            // the second takes the chosen one back from the same buffer.
            return pick(
                kCustomer, kCustomerPicker, [] { ARC7.CustID = ARCD.CustomerID.str(); },
                [] { ARCD.CustomerID = ARC7.CustID.str(); });
        });
        on_accepted(kReasonLookup, [this] {
            return pick(
                kReason, kReasonPicker, [] {}, [] { ARCD.ReasonID = QZRS.ReasonID; });
        });
        for (int n = 1; n <= 8; ++n) {
            on_accepted(ext(n), [this, n] { return in_accept_all() ? Check::ok() : code_accepted(n); });
            on_accepted(ext_lookup(n), [this, n] {
                // The string must live as long as pick() runs, because pick() gets only a pointer
                // to its characters.
                std::string field = ext(n);
                const CodeList& list = code_lists()[n - 1];
                return pick(
                    field.c_str(), kCodePicker + n - 1,
                    [&list, n] { list.buffer->ID = ext_field(n).str().substr(0, 80); },
                    [&list, n] { ext_field(n) = list.buffer->ID.str(); });
            });
        }
        on_ok([this] { return filled(); });
        before_write([] {
            // The date is taken from the call day just before the write, so a saved visit carries
            // the day's date whatever was in the field before.
            ARCD.Actual_CallDate = ARCH.CallDate;
            return Check::ok();
        });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    void opened() {
        // The setup is a single row with ID 1. Without it the buffer is cleared, so no captions
        // remain from an earlier read and the extra fields stay hidden.
        QZS.ID = 1;
        if (!QZSETUP.fetch("KEY1")) QZSETUP.clear();
        if (request == suite::InsertRecord) {
            rep_name_ = customer_name_ = reason_text_ = "";
            opened_rep_.clear();
            opened_customer_.clear();
        }
        show_names();
        // Remembered after the row is loaded, so accepting an unchanged representative does not
        // empty the customer.
        last_rep_ = ARCD.SalesRepID.str();
        extras();
        if (request == suite::ChangeRecord) {
            // The pair as stored. customer_accepted() needs it to allow the row's own customer,
            // and visit_order() to leave the row out of the day's highest.
            opened_rep_ = ARCD.SalesRepID.str();
            opened_customer_ = ARCD.CustomerID.str();
            show_reason();
            // Asks with the values given to the constructor, not with ARCD, so the answer belongs
            // to the visit the caller opened.
            bool ordered = route::plan_ordered(arg_rep_, arg_customer_, arg_date_);
            c("?OK").disable(ordered);
            // Only statuses 0 and 3 have a matching reason type in reason_accepted(). With any
            // other status a reason typed here would be emptied, so the field and its button are
            // locked.
            if (ARCD.CallStatus != 0 && ARCD.CallStatus != 3) {
                c(kReason).disable();
                c(kReasonLookup).disable();
            }
        }
        if (request == suite::ChangeRecord || request == suite::ViewRecord) {
            QZP.PeriodID = ARCH.PeriodID;
            // Year 0 stands for a period not found; the calendar is then not asked and nothing is
            // locked on its account.
            int year = QZPERIOD.fetch("KEY1") ? QZP.PeriodYear : 0;
            // The calendar of the call day's own entity and site.
            if (year && route::day_closed(ARCH.EntityID.str(), ARCH.SiteID.str(), ARCH.CallDate, year)) {
                c(kReason).disable();
                c(kReasonLookup).disable();
                c(kExtra).disable();
            }
        }
        window().display();
    }

    void show_names() {
        // Both names are emptied first, so an unknown or empty ID shows no name. The fetches
        // overwrite ARS5 and ARC7, which is why pick() copies the choice out before it calls this.
        rep_name_ = customer_name_ = "";
        ARS5.SalesRepID = ARCD.SalesRepID.str();
        if (!ARCD.SalesRepID.str().empty() && ARSALESREP.fetch("KEY1")) rep_name_ = ARS5.Name_.str();
        ARC7.CustID = ARCD.CustomerID.str();
        if (!ARCD.CustomerID.str().empty() && ARCUSTOMER.fetch("KEY1")) customer_name_ = ARC7.CustName.str();
    }

    void show_reason() {
        QZRS.ReasonID = ARCD.ReasonID;
        // Reason 0 means none and is not looked up.
        reason_text_ = ARCD.ReasonID && QZREASON.fetch("QZReason") ? QZRS.Description.str() : "";
    }

    const rt::CSTRING<26>& caption(int n) {
        // Field n takes its caption from header n + 5: field 1 from Hdr6Name, field 8 from
        // Hdr13Name. lookup_flag() pairs its flags the same way, so both lists must keep the same
        // order.
        const rt::CSTRING<26>* names[] = {&QZS.Hdr6Name, &QZS.Hdr7Name,  &QZS.Hdr8Name,  &QZS.Hdr9Name,
                                          nullptr,       &QZS.Hdr11Name, &QZS.Hdr12Name, &QZS.Hdr13Name};
        // Field 5 is returned through a copy. It is static so the reference outlives the call, and
        // per thread; the next call for field 5 on the same thread overwrites it.
        static thread_local rt::CSTRING<26> tenth;
        if (n == 5) {
            tenth = QZS.Hdr10Name.str();
            return tenth;
        }
        return *names[n - 1];
    }
    bool lookup_flag(int n) {
        rt::SHORT flags[] = {QZS.Hdr6Lookup,  QZS.Hdr7Lookup,  QZS.Hdr8Lookup,  QZS.Hdr9Lookup,
                             QZS.Hdr10Lookup, QZS.Hdr11Lookup, QZS.Hdr12Lookup, QZS.Hdr13Lookup};
        return flags[n - 1] == 1;
    }

    void extras() {
        for (int n = 1; n <= 8; ++n) {
            std::string name = caption(n).str();
            // An empty caption means that the setup does not use the field, so it stays hidden.
            if (name.empty()) continue;
            c(ext_prompt(n)).set_text(name);
            c(ext_prompt(n)).unhide();
            c(ext(n)).unhide();
            c(ext_desc(n)).unhide();
            // Only a field with a code list gets the button and a description; the others take
            // free text.
            if (lookup_flag(n)) {
                c(ext_lookup(n)).unhide();
                ext_desc_[n - 1] = code_description(n);
            }
        }
        if (!QZS.Hdr14Name.str().empty()) {
            c("?ARCD:ExtNumeric1:Prompt").set_text(QZS.Hdr14Name.str());
            c("?ARCD:ExtNumeric1:Prompt").unhide();
            c("?ARCD:ExtNumeric1").unhide();
        }
        if (!QZS.HdrDate2.str().empty()) {
            c("?ARCD:ExtDate1:Prompt").set_text(QZS.HdrDate2.str());
            c("?ARCD:ExtDate1:Prompt").unhide();
            c("?ARCD:ExtDate1").unhide();
        }
    }

    // The code's description; "" when the code is not in its list.
    std::string code_description(int n) {
        const CodeList& list = code_lists()[n - 1];
        // Cuts the 255-character field to 80 characters for the list's ID. After a successful
        // fetch the buffer holds the matching row.
        list.buffer->ID = ext_field(n).str().substr(0, 80);
        return list.table->fetch("KEY1") ? list.buffer->Description.str() : std::string();
    }

    Check rep_accepted() {
        // Accepted is also posted after a cancelled pick. Stopping here when nothing changed keeps
        // the customer already entered.
        if (ARCD.SalesRepID.str() == last_rep_) return Check::ok();
        ARS5.SalesRepID = ARCD.SalesRepID.str();
        if (!ARSALESREP.fetch("KEY1")) {
            // An unknown ID puts back the last accepted representative, and show_names() brings
            // the name back with it.
            ARCD.SalesRepID = last_rep_;
            show_names();
            window().display();
            return Check::back_to(kRep);
        }
        // The question is turned round: the SQL gives 1 when no unblocked row exists on the route.
        // As asks_yes counts a failed query as yes, the negation makes a failure refuse the
        // representative.
        bool on_route = !route::asks_yes(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesSubRoute s JOIN DBA.ARSalesRepDtl d ON "
            "s.SalesRepID = d.SalesRepID WHERE s.EntityID = ? AND s.RouteID = ? AND s.SalesRepID = ? "
            "AND COALESCE(d.Blocked, 0) = 0) THEN 0 ELSE 1 END",
            {route::text(ARCH.EntityID.str()), rt::Value::from_int(ARCH.RouteID),
             route::text(ARCD.SalesRepID.str())});
        if (!on_route) {
            ARCD.SalesRepID = "";
            rep_name_ = "";
            window().display();
            return Check::refuse("Sales Rep can not be chosen, because in blocked", "Warning", kRep);
        }
        rep_name_ = ARS5.Name_.str();
        last_rep_ = ARCD.SalesRepID.str();
        // The customer was checked against the former representative, so it must be entered and
        // checked again.
        ARCD.CustomerID = "";
        customer_name_ = "";
        window().display();
        return Check::ok();
    }

    // Tells whether the customer may be visited by ARCD's representative under this login. On
    // success ARC7 still holds the customer, and customer_accepted() takes the name from there.
    bool customer_fits() {
        ARC7.CustID = ARCD.CustomerID.str();
        if (!ARCUSTOMER.fetch("KEY1")) return false;
        // The group must lie within the login's range, both ends included.
        if (ARC7.GroupA_ID < Glo::FromCustGroup().get() || ARC7.GroupA_ID > Glo::ToCustGroup().get())
            return false;
        if (ARC7.BlockSale_ != 0) return false;
        // A failed question refuses (asks_yes counts it as found, the inverted form as not).
        if (setting("RVQ_Customer_UserLimited") == 1 &&
            route::asks_yes(
                "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARGLGroupDtl a JOIN DBA.ARCustomer b ON "
                "a.ID = b.GL_GroupID AND b.CustID = ? WHERE EXISTS (SELECT 1 FROM DBA.LoginEntities "
                "WHERE EntityID = a.EntityID AND LoginID = ?)) THEN 0 ELSE 1 END",
                {route::text(ARCD.CustomerID.str()), route::text(Glo::CurrentLogin().str())}))
            return false;
        // With multi 0 the customer has one representative, named in its own row. Otherwise the
        // pair must exist in ARCustTOPID when by-term is on, or in ARCUSTSALESREP when it is off.
        if (multi_ == 0) return ARC7.SalesRepID.str() == ARCD.SalesRepID.str();
        if (by_term_ != 0)
            return !route::asks_yes(
                "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARCustTOPID WHERE CustID = ? AND SalesRepID = ?) "
                "THEN 0 "
                "ELSE 1 END",
                {route::text(ARCD.CustomerID.str()), route::text(ARCD.SalesRepID.str())});
        ARC15.SalesRepID = ARCD.SalesRepID.str();
        ARC15.CustID = ARCD.CustomerID.str();
        return ARCUSTSALESREP.fetch("ARCUSTSALESREP");
    }

    Check refuse_customer() {
        ARCD.CustomerID = "";
        customer_name_ = "";
        window().display();
        return Check::back_to(kCustomer);
    }

    Check customer_accepted() {
        // An empty customer passes here so the user can leave the field; filled() stops it on OK.
        if (ARCD.CustomerID.str().empty()) {
            customer_name_ = "";
            return Check::ok();
        }
        if (!customer_fits()) return refuse_customer();
        // A changed visit whose pair is as it was opened would find its own row in the duplicate
        // check, so that check is skipped for it.
        bool kept = request == suite::ChangeRecord && ARCD.SalesRepID.str() == opened_rep_ &&
                    ARCD.CustomerID.str() == opened_customer_;
        if (!kept &&
            route::asks_yes("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesRepCallDtl WHERE Sys = ? AND "
                            "SalesRepID = ? AND CustomerID = ?) THEN 1 ELSE 0 END",
                            {rt::Value::from_int(ARCD.Sys), route::text(ARCD.SalesRepID.str()),
                             route::text(ARCD.CustomerID.str())})) {
            rt::message("Sales Rep ID and Customer ID already exist in this Call Management", "Warning",
                        rt::Icon::Exclamation);
            return refuse_customer();
        }
        customer_name_ = ARC7.CustName.str();
        // Runs only after the pair is accepted, since both calls search by representative and
        // customer.
        visit_order();
        order_of_entered_visit();
        window().display();
        return Check::ok();
    }

    // The order of the route's visit list for the pair, else after the route's and the day's highest.
    void visit_order() {
        rt::Value entity = route::text(ARCH.EntityID.str()), route_id = rt::Value::from_int(ARCH.RouteID);
        rt::Value rep = route::text(ARCD.SalesRepID.str()), cust = route::text(ARCD.CustomerID.str());
        suite::SqlReply q;
        if (q.send("SELECT SqNo FROM DBA.ARSalesSubRoute WHERE EntityID = ? AND RouteID = ? AND CustomerID = "
                   "? AND "
                   "SalesRepID = ?",
                   {entity, route_id, cust, rep}) &&
            q.next()) {
            // The route's own number wins as it stands and is not compared with the numbers
            // already used on the day.
            ARCD.SqNo = DUM.LongResult;
            return;
        }
        // An empty list counts as highest -1, so the first order is 0. A query that fails also
        // leaves its candidate at 0.
        long route_next = 0, day_next = 0;
        if (q.send("SELECT COALESCE(MAX(SqNo), -1) + 1 FROM DBA.ARSalesSubRoute WHERE EntityID = ? AND "
                   "RouteID = ?",
                   {entity, route_id}) &&
            q.next())
            route_next = DUM.LongResult;
        // Leaves out the pair as it was opened, so a changed visit does not count itself: if its
        // own order is 8 and the others end at 7, the result is 8, not 9.
        if (q.send(
                "SELECT COALESCE(MAX(SqNo), -1) + 1 FROM DBA.ARSalesRepCallDtl WHERE Sys = ? AND NOT "
                "(SalesRepID "
                "= ? AND CustomerID = ?)",
                {rt::Value::from_int(ARCD.Sys), route::text(opened_rep_), route::text(opened_customer_)}) &&
            q.next())
            day_next = DUM.LongResult;
        // With a route ending at 12 and a day ending at 15 the candidates are 13 and 16, and the
        // visit gets 16.
        ARCD.SqNo = static_cast<rt::LONG>(std::max(route_next, day_next));
    }

    // A mobile order of the visit being entered stops its save.
    void order_of_entered_visit() {
        // For a changed visit, opened() has already asked about the order.
        if (request != suite::InsertRecord) return;
        bool ordered = route::asks_yes(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.vWAPSO WHERE CustID = ? AND UserID = ? AND DateWAP = "
            "? AND "
            "COALESCE(SONumber, '') <> '') THEN 1 ELSE 0 END",
            {route::text(ARCD.CustomerID.str()), route::text(ARCD.SalesRepID.str()),
             rt::Value::from_date(ARCH.CallDate)});
        // Sets the button both ways: a customer with an order disables OK, and a later one without
        // an order enables it again.
        c("?OK").disable(ordered);
    }

    Check reason_accepted() {
        QZRS.ReasonID = ARCD.ReasonID;
        // The reason needs Trans 3 and a type that fits the status: type 2 for status 0, type 4
        // for status 3. A type 4 reason on a status 0 visit fails, and ReasonID goes back to 0
        // without a message.
        bool valid = ARCD.ReasonID != 0 && QZREASON.fetch("QZReason") && QZRS.Trans == 3 &&
                     ((ARCD.CallStatus == 0 && QZRS.ReasonType == 2) ||
                      (ARCD.CallStatus == 3 && QZRS.ReasonType == 4));
        if (valid) {
            reason_text_ = QZRS.Description.str();
        } else {
            reason_text_ = "";
            ARCD.ReasonID = 0;
        }
        window().display();
        return Check::ok();
    }

    Check code_accepted(int n) {
        // Free text fields accept anything.
        if (!lookup_flag(n)) return Check::ok();
        std::string d = code_description(n);
        const CodeList& list = code_lists()[n - 1];
        // code_description() has set the ID in the buffer. A code missing from its list is
        // emptied, so filled() will ask for it again.
        if (!list.table->fetch("KEY1")) {
            ext_field(n) = "";
            d.clear();
        }
        ext_desc_[n - 1] = d;
        window().display();
        return Check::ok();
    }

    // Common path of all the lookup buttons: prime sets up the picker's buffer, copy moves the
    // choice into ARCD and runs only when the picker was completed.
    Check pick(const char* field, int number, std::function<void()> prime, std::function<void()> copy) {
        if (request == suite::ViewRecord) return Check::ok();
        // Brings what is typed on the screen into ARCD first, because prime and the picker's
        // arguments read from there.
        UPDATE();
        prime();
        if (RUN(number, suite::SelectRecord) == suite::RequestCompleted) copy();
        show_names();
        // Posts Accepted to the entry field even after a cancel, so a picked value passes the same
        // check as a typed one.
        window().post(rt::event::Accepted, number_of(field));
        window().display();
        return Check::ok();
    }

    Check filled() {
        if (request == suite::ViewRecord) return Check::ok();
        if (ARCD.SalesRepID.str().empty()) return Check::back_to(kRep);
        if (ARCD.CustomerID.str().empty()) return Check::back_to(kCustomer);
        // Only extra fields that have both a caption and a code list are required. Free text, the
        // number, the date and the reason may stay empty.
        for (int n = 1; n <= 8; ++n)
            if (!caption(n).str().empty() && lookup_flag(n) && ext_field(n).str().empty())
                return Check::back_to(ext(n));
        return Check::ok();
    }

    rt::LONG arg_date_;
    std::string arg_rep_, arg_customer_;
    rt::CSTRING<26> rep_name_;
    rt::CSTRING<51> customer_name_;
    rt::CSTRING<101> reason_text_;
    rt::CSTRING<256> ext_desc_[8];
    int multi_ = 0, by_term_ = 0;
    // last_rep_ follows each accepted representative, while the opened pair stays as loaded until
    // the form closes.
    std::string last_rep_, opened_rep_, opened_customer_;
};

}  // namespace

void fupdatearsalesrepcall(rt::LONG call_date, rt::SHORT, std::string_view rep, std::string_view customer) {
    // The views are copied into strings that the form owns, so it does not depend on the caller's
    // text while it runs.
    VisitForm form(call_date, std::string(rep), std::string(customer));
    form.run();
}

}  // namespace debko
