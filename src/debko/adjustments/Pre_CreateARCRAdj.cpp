// Pre_CreateARCRAdj.cpp: "Process Create AR Credit Adjustment" creates one AR
// credit adjustment for an open sales invoice or AR debit of a customer
// through DBA.AR_CreateCreditAdj, with the defaults of the AR settings; a
// document above the maximum outstanding percentage is refused. Opened from
// the menu and by the credit-adjustment list. Writes through the database
// function only.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "db/error.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/dict/varinvtocreditadj.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/process_procedure.h"
#include "suite/rights.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// The item names in this string must match those in kRestricted letter for letter, because the
// mask set up in Pre_CreateARCRAdj looks each one up by its text.
const suite::RightsList kRights{"Pre_ARCreditAdj",
                                "Access|Restrict Date|Restrict MaxOS|Restrict AdjValue|Restrict CounterAcc|"
                                "Restrict TRType|Restrict TaxCalc|||||||||||||||||||||||||"};

// Each Restrict item: the group around its value and the value itself.
struct Restricted {
    // Key into kRights; the mask asks rights.has() for exactly this text.
    const char* item;
    // Disabled as a whole when the login lacks the item, which takes the prompt and the value out
    // of use together.
    const char* group;
    // Controls locked one by one when the item is held below the privileged level, while the group
    // around them stays enabled.
    std::vector<const char*> values;
};
// A new restricted entry needs its item in kRights and its group and controls in window_def under
// the same names. The contra account lists its lookup button beside the field, because the button
// can replace the account just as typing can.
const Restricted kRestricted[] = {
    {"Restrict Date", "?GroupDate", {"?LOC:TRDATE"}},
    {"Restrict MaxOS", "?GroupMaxOS", {"?LOC:ARMAXOS"}},
    {"Restrict AdjValue", "?GroupAdjValue", {"?LOC:ARADJVALUE"}},
    {"Restrict CounterAcc", "?GroupCounterAcc", {"?LOC:ARCOUNTERACC", "?LookupAcc"}},
    {"Restrict TRType", "?GroupTRType", {"?LOC:TRTYPE"}},
    {"Restrict TaxCalc", "?GroupTaxCalc", {"?LOC:TAXCALC"}},
};

// Shown in ?OSPct while no document is taken: at opening, and again after clear_document. A taken
// document replaces it through pct_text.
constexpr const char* kNoPct = "(.....%)";

// The state of one run of the window. Most fields are bound by address to controls, so the
// handlers read what the user typed and change what is shown by assigning here and calling
// display().
struct Values {
    // Zero means no usable date: the date handler sets it on a refusal, the type handler then
    // skips the rate lookup, and Process sends the user back to the field.
    rt::LONG date = 0;
    rt::STRING<5> type;
    rt::CSTRING<101> account, long_desc;
    rt::CSTRING<11> cust;
    rt::CSTRING<51> cust_name;
    rt::CSTRING<201> address;
    rt::CSTRING<26> city, site_desc;
    rt::CSTRING<16> invno;
    rt::STRING<3> ccy;
    // os_pct, max_os and adj_value are percentages and are compared with each other; original and
    // os_value are amounts in ccy. The expected order is 0 < adj_value <= max_os <= 100, with
    // os_pct not above max_os.
    rt::DECIMAL<19, 4> original, os_value, os_pct, max_os, adj_value, rate;
    rt::STRING<1> tax_calc = "N";
    // Zero means that no rate period was found or entered, and Process refuses to go on with it.
    rt::LONG xr_period = 0;
    // Holds the rate type that belongs to the period, not a number; the number is in rate.
    rt::STRING<5> xr_rate;
    rt::CSTRING<11> entity;
    rt::CSTRING<51> entity_desc;
    rt::CSTRING<21> pct_text;
    // When 1, types without an entity are offered too and the document always takes the current
    // entity instead of the type's own.
    rt::SHORT clear_entity = 0;
};

db::Connection& conn() {
    return af::connection();
}

std::string picture_date(rt::LONG d) {
    return rt::format_picture(rt::Value::from_date(d), "@d6-");
}

// The credit-adjustment types the login may use, "description|#code|...".
std::string type_choices(rt::SHORT clear_entity) {
    // A type is offered only if it is granted to this login, belongs to the current site, is not a
    // system type and lies in the entity range Entity1 to Entity2. The last condition adds types
    // with a blank entity, but only when the fifth parameter is 1.
    auto st = conn().prepare(
        "SELECT t.TrType, t.Description FROM DBA.RPTRTYPEUSERS u JOIN DBA.RPTRTYPE t ON t.TrType = u.TrType "
        "WHERE t.TransCode = 34 AND u.LoginID = ? AND t.SiteID = ? AND t.System_ = 0 AND t.Numbering <> '1' "
        "AND ((t.EntityID >= ? AND t.EntityID <= ?) OR (? = 1 AND COALESCE(t.EntityID, '') = '')) "
        "ORDER BY u.TrType, u.LoginID");
    st->bind(1, rt::Value(Glo::CurrentLogin().get().str()));
    st->bind(2, rt::Value(Glo::CurrentSiteID().get().str()));
    st->bind(3, rt::Value(Glo::Entity1().get().str()));
    st->bind(4, rt::Value(Glo::Entity2().get().str()));
    st->bind(5, rt::Value::from_int(clear_entity));
    std::string from;
    while (st->step()) {
        if (!from.empty()) from += "|";
        // The drop list shows the text before the bar and stores the code after the # sign.
        // Description "Rebate" with code "CR1" gives "Rebate|#CR1", and a second type follows
        // after another bar. With no permitted type the string stays empty.
        from += std::string(rt::clip(st->column(1).as_text())) + "|#" +
                std::string(rt::clip(st->column(0).as_text()));
    }
    return from;
}

rt::WindowDef window_def(const std::string& types) {
    using namespace rt;
    // The ?LOC names must agree with the bind and on_accepted calls in Pre_CreateARCRAdj, and the
    // group names with kRestricted. The type choices arrive ready-made because they depend on the
    // login and the settings.
    return WindowDef{
        .label = "P1$WINDOW",
        .caption = "Process Create AR Credit Adjustment",
        .controls = {
            prompt("Site ID:"),
            string("?LOC:SITEDESC", "@s25"),
            prompt("Entity ID:"),
            string("?LOC:ENTITYID", "@s10"),
            string("?LOC:ENTITYDESC", "@s50"),
            group("?GroupDate", "", {prompt("Credit Adjustment Date:"), entry("?LOC:TRDATE", "@d6-")}),
            group("?GroupTRType", "",
                  {prompt("Credit Adjustment Type:"), drop_list("?LOC:TRTYPE", "160L(2)@s40@", types)}),
            group("?GroupCounterAcc", "",
                  {prompt("Contra Account:"), entry("?LOC:ARCOUNTERACC", "@s100"),
                   button("?LookupAcc", "..."), string("?LOC:LONGDESC", "@s100")}),
            prompt("Customer ID:"),
            entry("?LOC:CUSTID", "@s10"),
            button("?LookupCust", "..."),
            string("?LOC:CUSTNAME", "@s50"),
            string("?LOC:ADDRESS", "@s200"),
            string("?LOC:CITY", "@s25"),
            prompt("Invoice/AR Debit No:"),
            entry("?LOC:INVNO", "@s15"),
            button("?LookupInv", "..."),
            string("?LOC:CCY", "@s3"),
            prompt("Original Value:"),
            string("?LOC:ORIGINALVALUE", "@n-25.4"),
            prompt("Outstanding % && Value:"),
            label(kNoPct, "?OSPct"),
            string("?LOC:CCY2", "@s3"),
            string("?LOC:OSVALUE", "@n-25.4"),
            group("?GroupMaxOS", "", {prompt("Maximum Outstanding:"), entry("?LOC:ARMAXOS", "@n-10.4")}),
            group("?GroupAdjValue", "", {prompt("Adjustment Value:"), entry("?LOC:ARADJVALUE", "@n-10.4")}),
            group("?GroupTaxCalc", "",
                  {prompt("Tax Calc:"),
                   drop_list("?LOC:TAXCALC", "80L(2)@s20@", "Exclude|#E|Include|#I|No-tax calculation|#N")}),
            prompt("Rate ID:"),
            entry("?LOC:XRPERIOD", "@n_9"),
            button("?LookupXR", "..."),
            string("?LOC:XRRATE", "@s5"),
            string("?LOC:RATE", "@n-15.4"),
            button("?Process", "&Process"),
            button("?Cancel", "&Cancel")}};
}

// The contra account test: listed for AR, an open account, of the entity the setting asks.
bool contra_valid(const Values& v, bool accepted) {
    auto st = conn().prepare(
        "SELECT a.EntityID, a.LongDesc, a.Blocked, a.SystemAcc_, l.Module_ FROM DBA.INRP_CONTRAACCLIST l "
        "JOIN "
        "DBA.GLCOA a ON a.Code = l.Code WHERE l.Code = ?");
    st->bind(1, rt::Value(std::string(v.account.trimmed())));
    // A blank account or one missing from the AR contra list fails here, before any column is
    // read.
    if (v.account.trimmed().empty() || !st->step()) return false;
    std::string entity(rt::clip(st->column(0).as_text()));
    if (st->column(2).as_int() != 0) return false;
    // System accounts are refused only when the user enters the account. The check at opening
    // passes false, so a system account set up as the default is kept.
    if (accepted && st->column(3).as_int() != 0) return false;
    // Module_ is searched as text, so it is enough that AR occurs somewhere in it.
    if (st->column(4).as_text().find("AR") == std::string::npos) return false;
    // With setting 1 the account's entity must equal the document's. With 0 it must lie between
    // Entity1 and Entity2 in text order, so entity B passes for a range A to C. Under another
    // setting no account passes.
    std::string setting = suite::GETCONFIG("AR_FILTER_CONTRA_TO_HDR_ENTITY", "G", "G", "0");
    if (setting == "1") return entity == v.entity.str();
    if (setting == "0") return entity >= Glo::Entity1().get().str() && entity <= Glo::Entity2().get().str();
    return false;
}

std::string long_desc_of(const std::string& code) {
    // A missing account and a null description both give an empty string, so the caller can show
    // the result without testing it.
    auto d = conn().query_value("SELECT LongDesc FROM DBA.GLCOA WHERE Code = ?", {rt::Value(code)});
    return d && !d->is_null() ? d->as_text() : std::string();
}

// One value of a rate statement; a failure shows the driver's message and
// answers nothing.
std::optional<rt::Value> rate_value(std::string_view sql, std::initializer_list<rt::Value> params,
                                    bool& failed) {
    try {
        return conn().query_value(sql, params);
    } catch (const db::DbError& e) {
        rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
        // The flag separates a failed statement from one that found no row, since both answer
        // nothing. rate_lookup uses it to avoid showing a second message after the driver's own.
        // It is only ever set here, so the caller must start it at false.
        failed = true;
        return std::nullopt;
    }
}

// The rate period for the date and the type's rate type, then its rate; on
// a failure its message, the focus on the field and false.
bool rate_lookup(Values& v, rt::Window& w, const char* field) {
    // Without a type there is no rate type to search by. That counts as success and leaves the
    // period and rate as they were, so no warning appears on top of the one about the type.
    if (v.type.trimmed().empty()) return true;
    auto xr =
        conn().query_value("SELECT XRType FROM DBA.RPTRTYPE WHERE TrType = ?", {rt::Value(v.type.str())});
    std::string xr_type = xr && !xr->is_null() ? std::string(rt::clip(xr->as_text())) : std::string();
    // Cleared before the search so that a period from an earlier date or type cannot survive a
    // lookup that finds nothing.
    v.xr_period = 0;
    bool failed = false;
    auto p = rate_value("SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND ? BETWEEN Date1 AND Date2",
                        {rt::Value(xr_type), rt::Value::from_date(v.date)}, failed);
    // No row, a null and a failed statement all become 0, which the next test treats as no period.
    v.xr_period = p && !p->is_null() ? static_cast<rt::LONG>(p->as_int()) : 0;
    if (v.xr_period == 0) {
        if (!failed)
            rt::message("There is no appropriate Exchange Rate ID for this type. Please complete it first.",
                        "Warning", rt::Icon::Information);
        v.rate = rt::Decimal();
        v.xr_rate = "";
        w.select(field);
        return false;
    }
    // Set only once a period is found, so the type shown always goes with the period beside it.
    v.xr_rate = xr_type;
    // The rate is looked up from CCY1 to the document currency, so v.ccy must be set before this
    // function is called. The row is needed even when both currencies are the same.
    auto r = rate_value(
        "SELECT Rate FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
        {rt::Value::from_int(v.xr_period), rt::Value(Glo::CCY1().get().str()), rt::Value(v.ccy.str())},
        failed);
    v.rate = r && !r->is_null() ? r->as_decimal() : rt::Decimal();
    // A stored rate of 0 is treated like a missing one. The period stays filled in this case,
    // whereas a missing period also blanks the rate and its type.
    if (v.rate == rt::Decimal()) {
        if (!failed)
            rt::message("Currency Rate for Exchange Rate Period = " + std::to_string(v.xr_period) +
                            " had not been set",
                        "Warning", rt::Icon::Information);
        w.select(field);
        return false;
    }
    return true;
}

// Drops everything taken from the invoice, for use when the customer, the entity or the number
// itself no longer fits it. The currency goes back to CCY1 because it came from the document as
// well. The caller still has to call display().
void clear_document(Values& v, rt::Window& w) {
    v.invno = "";
    v.original = rt::Decimal();
    v.os_value = rt::Decimal();
    v.os_pct = rt::Decimal();
    v.ccy = Glo::CCY1().get();
    w["?OSPct"].set_text(kNoPct);
}

std::string pct_text(const rt::Decimal& pct) {
    // The picture pads the number on the left to its width, and the blanks are cut off so that the
    // bracket sits against the digits: 12.5 becomes "(12.5000%)".
    std::string n = rt::format_picture(rt::Value::from_decimal(pct), "@n-10.4");
    n.erase(0, n.find_first_not_of(' ') == std::string::npos ? n.size() : n.find_first_not_of(' '));
    return "(" + n + "%)";
}

}  // namespace

// Builds the window, registers the handlers and runs it. v and def are declared before dlg and so
// outlive it, which matters because dlg keeps their addresses and the handlers capture v by
// reference.
void Pre_CreateARCRAdj() {
    Values v;
    // Read before the window is defined because type_choices needs it. Text that is not a number
    // gives 0, the same as the setting being off.
    v.clear_entity =
        static_cast<rt::SHORT>(std::atoi(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0").c_str()));
    const rt::WindowDef def = window_def(type_choices(v.clear_entity));
    const suite::ProcessWindow dialog{
        .window = &def,
        .tables = {&ARCUSTOMER, &DUMMYTOTALS, &QZPERIOD, &QZXRPERIOD, &VAR_INVTOCREDITADJ},
        .ok = "",
        .cancel = "?Cancel",
        .rights = &kRights};
    suite::ProcessProcedure dlg(dialog, "Pre_CreateARCRAdj");
    rt::Window& w = dlg.window();
    w.bind("?LOC:TRDATE", &v.date);
    w.bind("?LOC:TRTYPE", &v.type);
    w.bind("?LOC:ARCOUNTERACC", &v.account);
    w.bind("?LOC:LONGDESC", &v.long_desc);
    w.bind("?LOC:CUSTID", &v.cust);
    w.bind("?LOC:CUSTNAME", &v.cust_name);
    w.bind("?LOC:ADDRESS", &v.address);
    w.bind("?LOC:CITY", &v.city);
    w.bind("?LOC:INVNO", &v.invno);
    // The currency appears twice, beside the original and beside the outstanding value. Both
    // controls share one variable and cannot differ.
    w.bind("?LOC:CCY", &v.ccy);
    w.bind("?LOC:CCY2", &v.ccy);
    w.bind("?LOC:ORIGINALVALUE", &v.original);
    w.bind("?LOC:OSVALUE", &v.os_value);
    w.bind("?LOC:ARMAXOS", &v.max_os);
    w.bind("?LOC:ARADJVALUE", &v.adj_value);
    w.bind("?LOC:TAXCALC", &v.tax_calc);
    w.bind("?LOC:XRPERIOD", &v.xr_period);
    w.bind("?LOC:XRRATE", &v.xr_rate);
    w.bind("?LOC:RATE", &v.rate);
    w.bind("?LOC:SITEDESC", &v.site_desc);
    w.bind("?LOC:ENTITYID", &v.entity);
    w.bind("?LOC:ENTITYDESC", &v.entity_desc);

    // The numbers 1 to 4 are the ones passed to dlg.RUN below. The pickers read v when they are
    // called, so they filter by the entity, date and customer on the screen at that moment.
    dlg.add_picker(1, [&v] { Select_ContraAccList_AR(v.entity.str()); });
    dlg.add_picker(2, [] { SelectARCustomer(); });
    dlg.add_picker(3, [&v] {
        SelectInvToCreditAdj(v.date, v.cust.str(), v.entity.str(), rt::Decimal(v.max_os).to_double());
    });
    dlg.add_picker(4, [&v] { suite::SELECTVIEWXRRATE(v.xr_period); });

    // Without the item the group is disabled; holding it below level 3 the value is.
    if (suite::FrameRights* r = dlg.declared_rights())
        r->on_apply([&w](const suite::WindowRights& rights) {
            const bool level3 = rights.level() == suite::rights::kPrivilegedLevel;
            for (const Restricted& x : kRestricted) {
                const bool held = rights.has(x.item);
                w[x.group].disable(!held);
                for (const char* use : x.values) w[use].disable(held && !level3);
            }
        });

    dlg.on_open([&](suite::ProcessProcedure&) {
        // Both counters are set back to 0 in the on_close handler, so the two places have to
        // change together.
        suite::SETCOUNTWINDOW(1);
        suite::SETCOUNTWINDOW3(1);
        RPT.CustID = "";
        const bool per_login = suite::user_limited();
        // A limited login gets its own preserved defaults, with the global one passed along as the
        // fallback. Other logins get the global value directly.
        auto preserved = [&](const char* name, const std::string& global) {
            return per_login
                       ? suite::GETPRESERVED("AR", Glo::CurrentLogin().get().str(), name, global, "Preserved")
                       : global;
        };
        // Text that does not parse as a number becomes 0, which Process later refuses with a
        // pointer to the Set Default menu.
        v.max_os = rt::Decimal::parse(preserved("Glo:ARMaxOS", Glo::ARMaxOS().get().to_string()))
                       .value_or(rt::Decimal());
        v.adj_value = rt::Decimal::parse(preserved("Glo:ARAdjValue", Glo::ARAdjValue().get().to_string()))
                          .value_or(rt::Decimal());
        v.account = preserved("Glo:ARCounterAcc", Glo::ARCounterAcc().get().str());
        v.type = preserved("Glo:ARCrType", Glo::ARCrType().get().str());
        auto type = conn().query_value(
            "SELECT EntityID FROM DBA.RPTRTYPE WHERE TrType = ? AND TransCode = 34 AND Numbering <> '1'",
            {rt::Value(v.type.str())});
        // No row means that the default type is gone, is not a credit adjustment type or has
        // numbering 1. A row with a null entity is still a valid type, and only its entity is
        // taken as blank.
        if (!type) {
            rt::message(
                "Default Credit Adjustment Type no longer valid. Please change it from Set Default menu.",
                "Error", rt::Icon::Hand);
            v.entity = "";
            v.type = "";
        } else {
            v.entity = type->is_null() ? std::string() : type->as_text();
        }
        // Must come before the description and the contra account check, because both work with
        // v.entity.
        if (v.clear_entity == 1) v.entity = Glo::CurrentEntityID().get();
        auto ed = conn().query_value("SELECT Description FROM DBA.QZENTITY WHERE EntityID = ?",
                                     {rt::Value(v.entity.str())});
        v.entity_desc = ed && !ed->is_null() ? ed->as_text() : std::string();
        auto sd = conn().query_value("SELECT Description FROM DBA.QZSITE WHERE SiteID = ?",
                                     {rt::Value(Glo::CurrentSiteID().get().str())});
        v.site_desc = sd && !sd->is_null() ? sd->as_text() : std::string();
        if (!contra_valid(v, false)) {
            rt::message("Default Contra Account no longer valid. Please change it from Set Default menu.",
                        "Error", rt::Icon::Hand);
            v.account = "";
            v.long_desc = "";
        } else {
            v.long_desc = long_desc_of(v.account.str());
        }
        v.ccy = Glo::CCY1().get();
        // Today is used if it falls in the current period, otherwise the period's last day. For a
        // period of 1 to 31 March, opening on 5 April gives 31 March. If the period record cannot
        // be read, today stays.
        v.date = rt::today();
        QZP.PeriodID = Glo::CurrentPeriod();
        if (QZPERIOD.fetch("KEY1") && (v.date < QZP.StartDate || v.date > QZP.EndDate)) v.date = QZP.EndDate;
        // Runs once type, currency and date are set, because it reads all three. On a failure the
        // focus goes to the invoice field, and the window still opens.
        rate_lookup(v, w, "?LOC:INVNO");
        v.tax_calc = "N";
        w.display();
    });
    dlg.on_close([](suite::ProcessProcedure&) {
        suite::SETCOUNTWINDOW(0);
        suite::SETCOUNTWINDOW3(0);
    });

    dlg.on_accepted("?LOC:TRDATE", [&] {
        QZP.PeriodID = Glo::CurrentPeriod();
        // Without a period record there are no limits to test against, so the date is accepted as
        // typed and no rate is looked up.
        if (!QZPERIOD.fetch("KEY1")) return suite::Check::ok();
        if (v.date >= QZP.StartDate && v.date <= QZP.EndDate) {
            // A new date can fall in another rate period, so the period and rate are looked up
            // again. Both limits of the accounting period count as inside it.
            rate_lookup(v, w, "?LOC:TRDATE");
            w.display();
            return suite::Check::ok();
        }
        std::string text = "Credit Adjustment date must be within " + picture_date(QZP.StartDate) + " and " +
                           picture_date(QZP.EndDate) + " for this period.";
        v.date = 0;
        return suite::Check::refuse(text, "Warning", "?LOC:TRDATE", rt::Icon::Hand);
    });
    dlg.on_accepted("?LOC:TRTYPE", [&] {
        auto type = conn().query_value(
            "SELECT EntityID FROM DBA.RPTRTYPE WHERE TrType = ? AND TransCode = 34 AND Numbering <> '1'",
            {rt::Value(v.type.str())});
        if (!type) {
            v.type = "";
            return suite::Check::back_to("?LOC:TRTYPE");
        }
        std::string entity = type->is_null() ? std::string() : std::string(rt::clip(type->as_text()));
        // An invoice is accepted only if its entity equals v.entity, so a type of another entity
        // invalidates the one on the screen. When the clear-entity setting is 1 the type does not
        // decide the entity and nothing is dropped.
        if (v.clear_entity != 1 && v.entity.str() != entity) {
            v.entity = entity;
            clear_document(v, w);
            // Only under setting 1 does contra_valid tie the account to the document's entity.
            // Under 0 the account is judged by the login's range, which the new type does not
            // move.
            if (suite::GETCONFIG("AR_FILTER_CONTRA_TO_HDR_ENTITY", "G", "G", "0") == "1") {
                v.account = "";
                v.long_desc = "";
            }
        }
        if (v.date) rate_lookup(v, w, "?LOC:TRTYPE");
        w.display();
        return suite::Check::ok();
    });
    dlg.on_accepted("?LOC:ARCOUNTERACC", [&] {
        // Passing true applies the stricter test for an entered account, which also refuses system
        // accounts.
        if (!contra_valid(v, true)) {
            v.account = "";
            v.long_desc = "";
            return suite::Check::refuse("Default Contra Account no longer valid.", "Error",
                                        "?LOC:ARCOUNTERACC", rt::Icon::Hand);
        }
        v.long_desc = long_desc_of(v.account.str());
        w.display();
        return suite::Check::ok();
    });
    dlg.on_accepted("?LookupAcc", [&] {
        INRP.Code = v.account;
        if (dlg.RUN(1, suite::SelectRecord) == suite::RequestCompleted) v.account = INRP.Code;
        // Posted whether or not a row was picked, so an account from the list passes the same
        // checks and gets its description the same way as a typed one. The other lookup buttons
        // for customer and invoice work alike.
        w.post(rt::event::Accepted, w.number_of("?LOC:ARCOUNTERACC"));
        return suite::Check::ok();
    });
    dlg.on_accepted("?LOC:CUSTID", [&] {
        ARC7.CustID = v.cust.str();
        // A blank, unknown or AR-blocked customer is handled the same way: the customer's fields
        // and the document are emptied and the cursor goes back, without a message.
        if (v.cust.trimmed().empty() || !ARCUSTOMER.fetch("KEY1") || ARC7.BlockAR_ != 0) {
            v.cust = "";
            v.cust_name = "";
            v.address = "";
            v.city = "";
            clear_document(v, w);
            w.display();
            return suite::Check::back_to("?LOC:CUSTID");
        }
        v.cust_name = ARC7.CustName.str();
        v.address = ARC7.Address.str();
        v.city = ARC7.City.str();
        w.display();
        return suite::Check::ok();
    });
    dlg.on_accepted("?LookupCust", [&] {
        ARC7.CustID = v.cust.str();
        if (dlg.RUN(2, suite::SelectRecord) == suite::RequestCompleted) v.cust = ARC7.CustID.str();
        w.post(rt::event::Accepted, w.number_of("?LOC:CUSTID"));
        return suite::Check::ok();
    });
    dlg.on_accepted("?LOC:INVNO", [&] {
        VAR7.TRNo = v.invno.str();
        // The number alone finds the row, and the row must then belong to the customer, the
        // current period and the entity. The customer is compared without regard to case, the
        // entity exactly. The percentage may equal the maximum: with a maximum of 20, a document
        // at 20 is taken and one at 25 is not.
        bool taken = !v.invno.trimmed().empty() && VAR_INVTOCREDITADJ.fetch("Key_TRNo") &&
                     rt::upper(VAR7.CustID.str()) == rt::upper(v.cust.str()) &&
                     VAR7.PeriodID == Glo::CurrentPeriod() && VAR7.EntityID.str() == v.entity.str() &&
                     !(v.max_os < rt::Decimal(VAR7.OSPctValue));
        if (!taken) {
            clear_document(v, w);
            w.display();
            return suite::Check::back_to("?LOC:INVNO");
        }
        v.original = rt::Decimal(VAR7.NetAmt);
        v.os_value = rt::Decimal(VAR7.OSValue);
        // Kept with four decimals, the same as max_os, against which Process compares it again.
        v.os_pct = rt::Decimal(VAR7.OSPctValue).rescale(4);
        w["?OSPct"].set_text(pct_text(v.os_pct));
        // Has to precede rate_lookup, which searches for the rate of v.ccy.
        v.ccy = VAR7.CurrencyID.str();
        rate_lookup(v, w, "?LOC:INVNO");
        w.display();
        return suite::Check::ok();
    });
    dlg.on_accepted("?LookupInv", [&] {
        VAR7.TRNo = v.invno.str();
        if (dlg.RUN(3, suite::SelectRecord) == suite::RequestCompleted) v.invno = VAR7.TRNo.str();
        w.post(rt::event::Accepted, w.number_of("?LOC:INVNO"));
        return suite::Check::ok();
    });
    // A typed period must exist; the rate shown stays as it was looked up.
    dlg.on_accepted("?LOC:XRPERIOD", [&] {
        // An empty period is let through here so that the user can leave the field; Process
        // refuses it later.
        if (v.xr_period == 0) return suite::Check::ok();
        QZX3.XRPeriod = v.xr_period;
        if (QZXRPERIOD.fetch("KEY1")) return suite::Check::ok();
        // An unknown period opens the picker at once. Cancelling it returns the cursor to the
        // field, so an unknown number cannot be left by accepting it.
        if (dlg.RUN(4, suite::SelectRecord) != suite::RequestCompleted)
            return suite::Check::back_to("?LOC:XRPERIOD");
        v.xr_period = QZX3.XRPeriod;
        w.display();
        return suite::Check::ok();
    });
    dlg.on_accepted("?LookupXR", [&] {
        if (dlg.RUN(4, suite::SelectRecord) == suite::RequestCompleted) v.xr_period = QZX3.XRPeriod;
        w.display();
        return suite::Check::ok();
    });
    const rt::Decimal hundred(100);
    dlg.on_accepted("?LOC:ARMAXOS", [&] {
        // The limit of 100 is tested first, so 150 gets that message whatever the adjustment value
        // is. Equal percentages pass.
        const char* text = hundred < rt::Decimal(v.max_os) ? "Maximum Outstanding cannot higher than 100%"
                           : rt::Decimal(v.max_os) < rt::Decimal(v.adj_value)
                               ? "Maximum Outstanding must be more than Adjustment Value."
                               : nullptr;
        if (!text) return suite::Check::ok();
        // A refused maximum falls back to the lowest value allowed, the adjustment value. With an
        // adjustment of 10, typing 5 gives the second message and leaves 10.
        v.max_os = v.adj_value;
        return suite::Check::refuse(text, "Warning", "?LOC:ARMAXOS", rt::Icon::Information);
    });
    dlg.on_accepted("?LOC:ARADJVALUE", [&] {
        const char* text = hundred < rt::Decimal(v.adj_value) ? "Adjustment Value cannot higher than 100%"
                           : rt::Decimal(v.max_os) < rt::Decimal(v.adj_value)
                               ? "Maximum Outstanding must be more than Adjustment Value."
                               : nullptr;
        if (!text) return suite::Check::ok();
        // The mirror case: a refused adjustment falls back to the highest value allowed, the
        // maximum. With a maximum of 20, typing 25 leaves 20.
        v.adj_value = v.max_os;
        return suite::Check::refuse(text, "Warning", "?LOC:ARADJVALUE", rt::Icon::Information);
    });

    dlg.on_accepted("?Process", [&] {
        // Entries the user can supply here only send the cursor back to the field. The checks
        // after them concern defaults, so they show a message and put the focus on Cancel.
        if (v.date == 0) return suite::Check::back_to("?LOC:TRDATE");
        if (v.cust.trimmed().empty()) return suite::Check::back_to("?LOC:CUSTID");
        if (v.invno.trimmed().empty()) return suite::Check::back_to("?LOC:INVNO");
        const rt::Decimal zero;
        if (!(zero < rt::Decimal(v.max_os)))
            return suite::Check::refuse(
                "Maximum Outstanding must higher than 0. Please change it from Set Default menu.", "Error",
                "?Cancel", rt::Icon::Hand);
        if (!(zero < rt::Decimal(v.adj_value)))
            return suite::Check::refuse(
                "Adjustment Value must higher than 0. Please change it from Set Default menu.", "Error",
                "?Cancel", rt::Icon::Hand);
        if (rt::Decimal(v.max_os) < rt::Decimal(v.adj_value))
            return suite::Check::refuse(
                "Maximum Outstanding must be more than Adjustment Value. Please change it from Set Default "
                "menu.",
                "Warning", "?Cancel", rt::Icon::Information);
        if (v.account.trimmed().empty())
            return suite::Check::refuse(
                "Contra Account no longer valid. Please change it from Set Default menu.", "Error", "?Cancel",
                rt::Icon::Hand);
        if (v.type.trimmed().empty())
            return suite::Check::refuse(
                "Credit Adjustment type no longer valid. Please change it from Set Default menu.", "Error",
                "?Cancel", rt::Icon::Hand);
        if (v.xr_period == 0)
            return suite::Check::refuse(
                "There is no appropriate Exchange Rate ID for this type. Please complete it first.", "Error",
                "?Cancel", rt::Icon::Hand);
        // Repeated although the invoice passed this test when it was entered, because the maximum
        // can be lowered afterwards. An invoice at 15 taken under a maximum of 20 is stopped here
        // once the maximum is 10. The window then closes without calling the database.
        if (rt::Decimal(v.max_os) < rt::Decimal(v.os_pct)) {
            rt::message(
                "AR Credit Adjustment is not created because outstanding % more than maximum outstanding.",
                "Create AR Credit Adjustment", rt::Icon::Information);
            w.post(rt::event::CloseWindow);
            return suite::Check::ok();
        }
        suite::SqlReply reply({"DUM:TextResult"});
        char type5[6];
        // The type is padded with blanks on the right to five characters, so "CR" is sent as "CR"
        // and three blanks. The sixth byte holds the terminator.
        std::snprintf(type5, sizeof type5, "%-5s", v.type.str().c_str());
        // The arguments go by position, so their order is part of the contract with the database
        // function. The date is sent as text in the @D10- picture, and the rate period is sent but
        // not the rate, which is only displayed here.
        if (!reply.call(
                "DBA.AR_CreateCreditAdj",
                {rt::Value(Glo::CurrentSiteID().get().str()), rt::Value(v.entity.str()),
                 rt::Value::from_int(Glo::CurrentPeriod()), rt::Value(v.cust.str()), rt::Value(v.ccy.str()),
                 rt::Value(rt::format_picture(rt::Value::from_date(v.date), "@D10-")), rt::Value(type5),
                 rt::Value(v.account.str()), rt::Value(v.invno.str()),
                 rt::Value::from_decimal(rt::Decimal(v.os_value)), rt::Value::from_int(v.xr_period),
                 rt::Value::from_decimal(rt::Decimal(v.max_os)),
                 rt::Value::from_decimal(rt::Decimal(v.adj_value)),
                 rt::Value(Glo::CurrentLogin().get().str()), rt::Value(v.tax_calc.str())})) {
            // This path posts no CloseWindow, unlike the two outcomes below.
            rt::stop(af::FILEERROR());
            return suite::Check::ok();
        }
        reply.next();
        // The function answers with the number of the new adjustment. An empty text means that
        // none was created, and the window closes in either case.
        std::string number(rt::clip(DUM.TextResult.str()));
        if (!number.empty())
            rt::message("AR Credit Adjustment No " + number + " created successfully.",
                        "Create AR Credit Adjustment", rt::Icon::Information);
        else
            rt::message("AR Credit Adjustment failed to create.", "Create AR Credit Adjustment",
                        rt::Icon::Information);
        w.post(rt::event::CloseWindow);
        return suite::Check::ok();
    });
    // Comes last because the handlers, pickers and rights mask must be registered before the
    // window starts handling events.
    dlg.run();
}

}  // namespace debko
