// fARSalesRepSubRoute.cpp: the form of one visit of a route: a representative
// that is not blocked, a customer that the representative serves and the login
// may use, and the visit order.
// Opened by TARSalesRepSubRoute for insert, change, delete and view, with the
// route as the current ARSALESREPROUTE record; opens SelectARSalesRep and
// SelectARCustomerNoBlocked.
// Writes ARSALESSUBROUTE.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "debko/route/route.h"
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

// The names have to agree with the controls in the window definition below and with the fields of
// the ARRS record.
constexpr const char* kRep = "?ARRS:SalesRepID";
constexpr const char* kRepLookup = "?LookupSalesRep";
constexpr const char* kCustomer = "?ARRS:CustomerID";
constexpr const char* kCustomerLookup = "?LookupCustomer";
constexpr int kRepPicker = 1;
constexpr int kCustomerPicker = 2;

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Sales Rep Sub Route",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("General",
                     {rt::prompt("Entity:"), rt::string("?Loc:Entity", "@s50"),
                      rt::prompt("Route ID:", "?ARRS:RouteID:Prompt"),
                      rt::entry("?ARRS:RouteID", "@n-7").disabled(),
                      rt::prompt("Sales Rep ID:", "?ARRS:SalesRepID:Prompt"), rt::entry(kRep, "@s10"),
                      rt::button(kRepLookup, "..."), rt::string("?Loc:RepName", "@s25"),
                      rt::prompt("Customer ID:", "?ARRS:CustomerID:Prompt"), rt::entry(kCustomer, "@s10"),
                      rt::button(kCustomerLookup, "..."), rt::string("?Loc:CustomerName", "@s50"),
                      rt::prompt("Sq No:", "?ARRS:SqNo:Prompt"), rt::entry("?ARRS:SqNo", "@n-14")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help").hidden()}};

// ARSALESREPROUTE is listed because a new visit takes its entity, site and route from that table's
// record.
const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARSALESSUBROUTE,
                              .tables = {&DUMMYTOTALS, &QZENTITY, &ARSALESREPROUTE, &ARSALESREP,
                                         &ARSALESREPDTL, &ARCUSTOMER, &ARCUSTSALESREP},
                              .history = {"?ARRS:RouteID", kRep, kCustomer, "?ARRS:SqNo"}};

// Reads a setting as a number, so that callers can compare it with 0 and 1.
int setting(const char* key) {
    return static_cast<int>(rt::text_to_int(suite::GETCONFIG(key, "G", "G", "0")));
}

rt::Value text(const std::string& s) {
    return rt::Value::from_text(s);
}

// Edits the shared record ARRS and keeps two pairs of IDs beside it. The opening pair tells a
// changed visit from an unchanged one when saving; the last pair holds the values accepted most
// recently, so that leaving a field untouched costs no new check and a refused customer can be put
// back.
class SubRouteForm : public suite::FormProcedure {
  public:
    SubRouteForm() : FormProcedure(kForm, "fARSalesRepSubRoute") {
        window().bind("?Loc:Entity", &entity_text_);
        window().bind("?Loc:RepName", &rep_name_);
        window().bind("?Loc:CustomerName", &customer_name_);
        multi_ = setting("AR_UseMultiSalesRepCust");
        // The second setting counts only when the first is 1. Together they choose how
        // customer_fits() decides that a representative serves a customer: by the customer's own
        // record, by ARCUSTSALESREP or by ARCustTOPID.
        by_term_ = multi_ == 1 ? setting("AR_UseSalesRepCustTOP") : 0;
        picker(kRepPicker, SelectARSalesRep);
        // The representative is read when the picker opens, so the list belongs to the one now in
        // the form.
        picker(kCustomerPicker, [this] {
            SelectARCustomerNoBlocked(ARRS.SalesRepID.str(), static_cast<rt::SHORT>(multi_),
                                      static_cast<rt::SHORT>(by_term_));
        });
        // Copies the keys from the route in ARR, so the caller must have the right route loaded
        // there before an insert.
        on_prime([] {
            ARRS.EntityID = ARR.EntityID.str();
            ARRS.SiteID = ARR.SiteID.str();
            ARRS.RouteID = ARR.RouteID;
        });
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(kRep, [this] { return rep_accepted(); });
        on_accepted(kCustomer, [this] { return customer_accepted(); });
        on_accepted(kRepLookup, [this] { return pick_rep(); });
        on_accepted(kCustomerLookup, [this] { return pick_customer(); });
        // A route number of 0 means that no route was current when the record was primed.
        on_ok([] { return ARRS.RouteID == 0 ? Check::refuse("RouteID can not zero") : Check::ok(); });
        on_ok([this] {
            return entity_text_.trimmed().empty() ? Check::refuse("Please select current EntityID")
                                                  : Check::ok();
        });
        on_ok([] { return ARRS.SalesRepID.trimmed().empty() ? Check::back_to(kRep) : Check::ok(); });
        on_ok([] { return ARRS.CustomerID.trimmed().empty() ? Check::back_to(kCustomer) : Check::ok(); });
        // Compares whole pairs, so it is registered after the checks that both IDs are filled.
        on_ok([this] { return pair_unused(); });
    }

  private:
    // Loads the names for the stored IDs without judging them, so an old visit still opens when
    // its representative has since been blocked.
    void opened() {
        QZE.EntityID = ARRS.EntityID.str();
        entity_text_ = QZENTITY.fetch("KEY1") ? ARRS.EntityID.str() + " - " + QZE.Description.str() : "";
        if (!ARRS.SalesRepID.trimmed().empty()) {
            ARS5.SalesRepID = ARRS.SalesRepID.str();
            if (ARSALESREP.fetch("KEY1")) rep_name_ = ARS5.Name_.str();
        }
        if (!ARRS.CustomerID.trimmed().empty()) show_customer();
        // Both pairs start from the stored record. A change of the visit order alone therefore
        // triggers neither the field checks nor the search for a duplicate.
        opening_rep_ = last_rep_ = ARRS.SalesRepID.str();
        opening_customer_ = last_customer_ = ARRS.CustomerID.str();
        window().display();
    }

    void show_customer() {
        ARC7.CustID = ARRS.CustomerID.str();
        customer_name_ = ARCUSTOMER.fetch("KEY1") ? ARC7.CustName.str() : "";
    }

    // The remembered customer is cleared with the field. Otherwise typing the same ID again under
    // another representative would count as unchanged and skip customer_fits().
    void clear_customer() {
        ARRS.CustomerID = "";
        customer_name_ = "";
        last_customer_.clear();
    }

    // A new representative always empties the customer first, because a customer was accepted only
    // for the former one. The representative must then exist, have a detail row and not be
    // blocked.
    Check rep_accepted() {
        if (ARRS.SalesRepID.str() == last_rep_) return Check::ok();
        // A customer is always chosen after its representative.
        clear_customer();
        ARS5.SalesRepID = ARRS.SalesRepID.str();
        if (!ARSALESREP.fetch("KEY1")) {
            ARRS.SalesRepID = "";
            rep_name_ = "";
            window().display();
            return Check::back_to(kRep);
        }
        // Without a detail row a representative cannot be picked either.
        ARS6.SalesRepID = ARRS.SalesRepID.str();
        // The blocked flag may be read only after the fetch has succeeded, so the order of the two
        // tests matters. A missing detail row gives the same message as a block.
        if (!ARSALESREPDTL.fetch("KEY1") || ARS6.Blocked != 0) {
            ARRS.SalesRepID = "";
            rep_name_ = "";
            last_rep_.clear();
            window().display();
            return Check::refuse("Sales Rep can not be chosen, because in blocked", "Warning", kRep);
        }
        rep_name_ = ARS5.Name_.str();
        last_rep_ = ARRS.SalesRepID.str();
        window().display();
        return Check::ok();
    }

    // A yes-or-no reply; a failed statement shows the driver's message and says no.
    static bool replies_yes(std::string_view sql, std::initializer_list<rt::Value> params) {
        suite::SqlReply q;
        if (!q.send(sql, params)) {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            return false;
        }
        // No row counts as no, the same as a result of 0; the queries below return 1 or 0 through
        // CASE.
        return q.next() && DUM.LongResult != 0;
    }

    // Tests the customer in ARRS, from the record's own fields to the queries, and stops at the
    // first failure. On success ARC7 still holds the customer, and customer_accepted() takes the
    // name from there without a new fetch.
    bool customer_fits() {
        ARC7.CustID = ARRS.CustomerID.str();
        if (!ARCUSTOMER.fetch("KEY1")) return false;
        // Both ends belong to the range: with groups 10 to 20, groups 10 and 20 pass and 21 fails.
        if (ARC7.GroupA_ID < Glo::FromCustGroup().get() || ARC7.GroupA_ID > Glo::ToCustGroup().get())
            return false;
        if (ARC7.BlockSale_ != 0) return false;
        // This limit applies only when its setting is 1. The customer's GL group leads to the
        // entities of that group, and the login must have at least one of them. A failed query
        // counts as a refusal.
        if (setting("RVQ_Customer_UserLimited") == 1 &&
            !replies_yes(
                "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARGLGroupDtl a JOIN DBA.ARCustomer b ON a.ID = "
                "b.GL_GroupID AND b.CustID = ? WHERE EXISTS (SELECT 1 FROM DBA.LoginEntities WHERE "
                "EntityID = a.EntityID AND LoginID = ?)) THEN 1 ELSE 0 END",
                {text(ARRS.CustomerID.str()), text(Glo::CurrentLogin().str())}))
            return false;
        // Without the multiple-representative setting a customer has one representative, named in
        // its own record, and no further table is read.
        if (multi_ == 0) return ARC7.SalesRepID.str() == ARRS.SalesRepID.str();
        // With terms per representative, one row of terms for the pair is enough, whatever the
        // terms are.
        if (by_term_ != 0)
            return replies_yes(
                "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARCustTOPID WHERE CustID = ? AND SalesRepID = ?) "
                "THEN "
                "1 ELSE 0 END",
                {text(ARRS.CustomerID.str()), text(ARRS.SalesRepID.str())});
        // Both key fields have to be set before the fetch, since the row is found by the pair.
        ARC15.SalesRepID = ARRS.SalesRepID.str();
        ARC15.CustID = ARRS.CustomerID.str();
        return ARCUSTSALESREP.fetch("ARCUSTSALESREP");
    }

    // Accepts a customer that fits, or restores the last accepted one. If C003 was accepted and
    // C009 does not fit, C003 returns to the field and the cursor stays there; after a change of
    // representative the last value is empty, so the field is emptied.
    Check customer_accepted() {
        if (ARRS.CustomerID.str() == last_customer_) return Check::ok();
        if (customer_fits()) {
            customer_name_ = ARC7.CustName.str();
            last_customer_ = ARRS.CustomerID.str();
            window().display();
            return Check::ok();
        }
        // Put back silently.
        ARRS.CustomerID = last_customer_;
        // The refused check may have left another customer in ARC7, so the name is fetched again
        // for the restored ID.
        show_customer();
        window().display();
        return Check::back_to(kCustomer);
    }

    // The picker returns its choice in ARS5. It then goes through rep_accepted() like a typed ID,
    // which also clears the customer if the representative changed; while in_accept_all() holds,
    // that step is left out.
    Check pick_rep() {
        if (request == suite::ViewRecord) return Check::ok();
        ARS5.SalesRepID = ARRS.SalesRepID.str();
        if (RUN(kRepPicker, suite::SelectRecord) == suite::RequestCompleted)
            ARRS.SalesRepID = ARS5.SalesRepID.str();
        window().display();
        return in_accept_all() ? Check::ok() : rep_accepted();
    }

    // A picked customer gets the same test as a typed one, so a choice that does not fit is put
    // back as well. After a cancel the ID is unchanged and the check ends at once.
    Check pick_customer() {
        if (request == suite::ViewRecord) return Check::ok();
        ARC7.CustID = ARRS.CustomerID.str();
        if (RUN(kCustomerPicker, suite::SelectRecord) == suite::RequestCompleted)
            ARRS.CustomerID = ARC7.CustID.str();
        window().display();
        return customer_accepted();
    }

    // Refuses a second visit with the same entity, route, representative and customer. The early
    // return is needed on a change: the stored row of this very visit would match the query and
    // block each save of an unchanged pair. If the query fails, the save is refused as well.
    Check pair_unused() {
        if (ARRS.SalesRepID.str() == opening_rep_ && ARRS.CustomerID.str() == opening_customer_)
            return Check::ok();
        suite::SqlReply q;
        if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesSubRoute WHERE EntityID = ? AND "
                    "RouteID = ? "
                    "AND SalesRepID = ? AND CustomerID = ?) THEN 1 ELSE 0 END",
                    {text(ARRS.EntityID.str()), rt::Value::from_int(ARRS.RouteID),
                     text(ARRS.SalesRepID.str()), text(ARRS.CustomerID.str())}))
            return Check::refuse(af::FILEERROR(), "File Error", kRep, rt::Icon::Hand);
        if (q.next() && DUM.LongResult == 1)
            return Check::refuse(
                "Combination of Sales Rep ID and Customer ID for this Sales Route already exists.", "Error",
                kRep, rt::Icon::Hand);
        return Check::ok();
    }

    rt::CSTRING<81> entity_text_;
    rt::CSTRING<26> rep_name_;
    rt::CSTRING<201> customer_name_;
    // Both settings are read once in the constructor, so a change of configuration takes effect
    // when the form is next opened.
    int multi_ = 0, by_term_ = 0;
    std::string opening_rep_, opening_customer_, last_rep_, last_customer_;
};

}  // namespace

// The form object lives for one call, so remembered IDs do not carry over to the next visit; the
// route in ARR and the request must be set beforehand.
void fARSalesRepSubRoute() {
    SubRouteForm form;
    form.run();
}

}  // namespace debko
