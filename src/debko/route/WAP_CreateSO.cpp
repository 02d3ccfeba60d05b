// WAP_CreateSO.cpp: the "Create SO" window of a visit: the order date within
// the call day's period, a sales-order type of the site whose rate type has a
// period over the date, the location (and a project for types that use one);
// the database then makes the orders from the visit's lines and marks the visit.
// Opened by "Create Order" of UpdateARSalesRepCall (the call day in ARCH);
// opens SELECTVIEWXRRATE, TINLOCATION and SELECTQZPROJECTS_SHIP.
// Writes through DBA.IN_CreateSOFromCallManagement.
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/dict/route.h"
#include "debko/route/call_sql.h"
#include "debko/route/route.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// Collects what a visit's sales orders need and hands it to one stored procedure. Opening loads
// the type list and the defaults, then runs the same checks as typing does: an accepted date leads
// into type_accepted(), which finds the rate period for that type and date and turns OK on or off.
// The handlers talk through the bound members and through shared table records (QZT, QZP, QZX3,
// INL, QZP2), which each fetch overwrites. ARCH must already hold the visit's call day, because
// its period bounds the date. On OK, filled() tests for gaps before create() makes the call.
constexpr const char* kDate = "?Loc:Date";
constexpr const char* kType = "?Loc:TrType";
constexpr const char* kTypeGroup = "?TypeGroup";
constexpr const char* kPeriod = "?Loc:XRPeriod";
constexpr const char* kRateLookup = "?LookupRate";
constexpr const char* kProjectGroup = "?ProjectGroup";
constexpr const char* kProject = "?Loc:ProjectID";
constexpr const char* kProjectLookup = "?LookupProject";
constexpr const char* kLocationGroup = "?LocationGroup";
constexpr const char* kLocation = "?Loc:LocationID";
constexpr const char* kLocationLookup = "?LookupLocation";
// These numbers tie each picker registered in the constructor to the RUN call that opens it, so
// they must stay distinct.
constexpr int kRatePicker = 1, kLocationPicker = 2, kProjectPicker = 3;

// Without a right its group is disabled, so the default set at opening stands. The names in the
// without() rules repeat the spelling in the "|" list; change both together.
const suite::RightsList kRights{"WAP_CreateSO",
                                "Access||Restrict Type|Restirct Location||||||||||||||||||||||||||||",
                                {suite::without("Restrict Type").disable(kTypeGroup),
                                 suite::without("Restirct Location").disable(kLocationGroup)}};

// The project group starts hidden; type_accepted() shows it once a type with UseProject = 1 is
// fetched.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Create SO",
    .controls = {rt::prompt("Date:"), rt::entry(kDate, "@d6-"), rt::prompt("Type:"),
                 rt::group(kTypeGroup, "", {rt::drop_list(kType, "160L(2)|M~Description~@s40@")}),
                 rt::prompt("Rate ID:"), rt::string("?Loc:XRType", "@s5"), rt::entry(kPeriod, "@n-14"),
                 rt::button(kRateLookup, "..."), rt::string("?Loc:Date1", "@d6-"), rt::prompt("to"),
                 rt::string("?Loc:Date2", "@d6-"),
                 rt::group(kProjectGroup, "",
                           {rt::prompt("Project ID:"), rt::entry(kProject, "@s10"),
                            rt::button(kProjectLookup, "..."), rt::string("?Loc:ProjectDesc", "@s50")})
                     .hidden(),
                 rt::group(kLocationGroup, "",
                           {rt::prompt("Location ID:"), rt::entry(kLocation, "@s10"),
                            rt::button(kLocationLookup, "..."), rt::string("?Loc:LocationDesc", "@s50")}),
                 rt::button("?OK", "&OK"), rt::button("?Cancel", "&Cancel")}};

// The list includes the five tables this form fetches from by KEY1.
const suite::FormWindow kForm{
    .window = &kWindow,
    .tables = {&DUMMYTOTALS, &QZTRTYPE, &QZXRPERIOD, &QZPERIOD, &INLOCATION, &QZPROJECTS},
    .rights = &kRights};

class CreateOrder : public suite::FormProcedure {
  public:
    // The caller's date goes in unchecked here; opened() tests it against the period.
    CreateOrder(rt::LONG sys, rt::LONG date, std::string customer, std::string rep)
        : FormProcedure(kForm, "WAP_CreateSO"),
          sys_(sys),
          customer_(std::move(customer)),
          rep_(std::move(rep)) {
        date_ = date;
        // The window gets the addresses of members, so these must stay in place while the form
        // runs. Handlers change the members and then call display() to show the result.
        window().bind(kDate, &date_);
        window().bind(kType, &type_);
        window().bind("?Loc:XRType", &xr_type_);
        window().bind(kPeriod, &period_);
        window().bind("?Loc:Date1", &date1_);
        window().bind("?Loc:Date2", &date2_);
        window().bind(kProject, &project_);
        window().bind("?Loc:ProjectDesc", &project_desc_);
        window().bind(kLocation, &location_);
        window().bind("?Loc:LocationDesc", &location_desc_);
        picker(kRatePicker, [this] { suite::SELECTVIEWXRRATE(period_); });
        picker(kLocationPicker, suite::TINLOCATION);
        picker(kProjectPicker, suite::SELECTQZPROJECTS_SHIP);
        on_open([this](FormProcedure&) { opened(); });
        // During an accept-all pass the typed-field checks answer ok without running, so that pass
        // brings up none of their warnings or pickers. The lookup buttons carry no such guard.
        on_accepted(kDate, [this] { return in_accept_all() ? Check::ok() : date_accepted(); });
        on_accepted(kType, [this] { return in_accept_all() ? Check::ok() : type_accepted(); });
        on_accepted(kPeriod, [this] { return in_accept_all() ? Check::ok() : period_typed(); });
        on_accepted(kRateLookup, [this] { return pick_rate(); });
        on_accepted(kLocation, [this] { return in_accept_all() ? Check::ok() : location_typed(); });
        on_accepted(kLocationLookup, [this] { return pick_location(); });
        on_accepted(kProject, [this] { return in_accept_all() ? Check::ok() : project_typed(); });
        on_accepted(kProjectLookup, [this] { return pick_project(); });
        on_ok([this] { return filled(); });
        before_write([this] { return create(); });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    // Offers the site's types whose entity lies between Entity1 and Entity2, both ends included.
    // Types with a blank entity join them only when the config value is "1". If the query fails,
    // the driver's message is shown and the list is set empty.
    void type_choices() {
        bool clear_entity = suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0") == "1";
        std::vector<rt::Choice> choices;
        suite::SqlReply q({"ShortResult", "TextResult"});
        if (q.send("SELECT TrType, Description FROM DBA.QZTRTYPE WHERE TransCode = 52 AND SiteID = ? AND "
                   "((EntityID "
                   ">= ? AND EntityID <= ?) OR (? = 1 AND COALESCE(EntityID, '') = '')) AND "
                   "COALESCE(Numbering, '') "
                   "<> '1' AND UsePriceList = 1 AND UseProject = 0 ORDER BY TrType",
                   {route::text(Glo::CurrentSiteID().str()), route::text(Glo::Entity1().str()),
                    route::text(Glo::Entity2().str()), rt::Value::from_int(clear_entity ? 1 : 0)}))
            while (q.next()) choices.push_back({DUM.TextResult.str(), DUM.ShortResult.str()});
        else
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        c(kType).set_choices(std::move(choices));
    }

    // The default type is applied before the date is tested, and a date that passes runs
    // type_accepted() again, now for the date the form will keep.
    void opened() {
        type_choices();
        type_ = route::default_order_type();
        location_ = route::default_location();
        QZT.TrType = type_.str();
        if (!type_.str().empty() && QZTRTYPE.fetch("KEY1")) type_accepted();
        show_location();
        date_accepted();
        window().display();
    }

    // Accepts a date from StartDate to EndDate, both included: in a period from the 1st to the
    // 31st, the 31st passes and the next day is refused. If the call day's period has no row, the
    // date is left as typed and the rate is not looked up again.
    Check date_accepted() {
        QZP.PeriodID = ARCH.PeriodID;
        if (!QZPERIOD.fetch("KEY1")) return Check::ok();
        if (date_ >= QZP.StartDate && date_ <= QZP.EndDate) {
            last_date_ = date_;
            // The rate period depends on the date as well as the type, so a new date has to search
            // again.
            type_accepted();
            return Check::ok();
        }
        rt::message("Transaction Date must be between " +
                        rt::format_picture(rt::Value::from_date(QZP.StartDate), "@d6-") + " and " +
                        rt::format_picture(rt::Value::from_date(QZP.EndDate), "@d6-") + " for this period",
                    "Warning", rt::Icon::Hand);
        // A refused date falls back to the last one that passed, so the form does not keep a date
        // outside the period.
        date_ = last_date_;
        window().display();
        return Check::back_to(kDate);
    }

    // Sets project use and the rate period from the type, and returns ok even when no rate covers
    // the date; the disabled OK button is what holds the user back. An unknown type changes
    // nothing.
    Check type_accepted() {
        QZT.TrType = type_.str();
        if (!QZTRTYPE.fetch("KEY1")) return Check::ok();
        uses_project_ = QZT.UseProject == 1;
        c(kProjectGroup).hide(!uses_project_);
        // Clears the project as its group is hidden, so a value from an earlier type does not
        // linger unseen.
        if (!uses_project_) project_ = project_desc_ = "";
        if (date_ != 0) {
            suite::SqlReply q({"LongResult", "DateResult"});
            long found = 0;
            // Of several periods over the date, the lowest XRPeriod wins. With 7 and 9 both
            // covering it, found becomes 7, and a 9 picked by hand is replaced by 7 the next time
            // the date or type is accepted.
            if (q.send("SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? "
                       "ORDER BY "
                       "XRPeriod",
                       {route::text(QZT.XRType.str()), rt::Value::from_date(date_),
                        rt::Value::from_date(date_)}) &&
                q.next())
                found = DUM.LongResult;
            // Zero stands for "none found", here as in period_, where it also makes filled()
            // refuse.
            if (found) {
                if (found != period_) {
                    period_ = found;
                    show_period();
                    QZX4.XRPeriod = found;
                    QZX4.Ccy1 = Glo::CCY1().get();
                    QZX4.Ccy2 = Glo::CCY2().get();
                }
                c("?OK").enable();
            } else {
                period_ = 0;
                show_period();
                c("?OK").disable();
                rt::message("There is no appropriate Exchange Rate ID for this type.", "Warning",
                            rt::Icon::Information);
            }
        }
        window().display();
        return Check::ok();
    }

    // Fills the rate type and its two dates from period_, or blanks them when period_ is 0 or
    // unknown, so they do not describe an earlier period. It leaves period_ itself alone and
    // answers whether the row exists.
    bool show_period() {
        QZX3.XRPeriod = period_;
        bool found = period_ != 0 && QZXRPERIOD.fetch("KEY1");
        xr_type_ = found ? QZX3.XRType.str() : std::string();
        date1_ = found ? QZX3.Date1 : 0;
        date2_ = found ? QZX3.Date2 : 0;
        return found;
    }

    // Zero passes here and is caught by filled(). A number without a row opens the picker, and
    // cancelling that returns to the field.
    Check period_typed() {
        if (period_ == 0 || show_period()) return Check::ok();
        return pick_rate();
    }

    Check pick_rate() {
        if (RUN(kRatePicker, suite::SelectRecord) == suite::RequestCompleted) {
            // The picker leaves the chosen row in QZX3, so the number must be read before anything
            // else fetches there.
            period_ = QZX3.XRPeriod;
            show_period();
            window().display();
            return Check::ok();
        }
        return Check::back_to(kPeriod);
    }

    // Looks the location up for its description and blanks that on a miss; location_ is kept, and
    // the caller decides what to do with it.
    bool show_location() {
        INL.LocationID = location_.str();
        bool found = !location_.str().empty() && INLOCATION.fetch("KEY1");
        location_desc_ = found ? INL.Description.str() : std::string();
        return found;
    }

    // A blank passes for now, since filled() demands a location at OK. An unknown code is wiped
    // and the cursor returns.
    Check location_typed() {
        if (location_.str().empty() || show_location()) return Check::ok();
        location_ = location_desc_ = "";
        window().display();
        return Check::back_to(kLocation);
    }

    Check pick_location() {
        INL.LocationID = location_.str();
        if (RUN(kLocationPicker, suite::SelectRecord) == suite::RequestCompleted)
            location_ = INL.LocationID.str();
        // Runs after a cancel too, so that INL and the description follow location_ again,
        // whatever row the picker left behind.
        show_location();
        window().display();
        return Check::ok();
    }

    // Unlike the rate, an unknown project opens no picker: it is cleared and the field is asked
    // again.
    Check project_typed() {
        QZP2.ProjectID = project_.str();
        if (project_.str().empty()) return Check::ok();
        if (QZPROJECTS.fetch("KEY1")) {
            project_desc_ = QZP2.Description.str();
            return Check::ok();
        }
        project_ = project_desc_ = "";
        window().display();
        return Check::back_to(kProject);
    }

    // Code and description both come from the row the picker leaves in QZP2; a cancel keeps the
    // earlier pair.
    Check pick_project() {
        QZP2.ProjectID = project_.str();
        if (RUN(kProjectPicker, suite::SelectRecord) == suite::RequestCompleted) {
            project_ = QZP2.ProjectID.str();
            project_desc_ = QZP2.Description.str();
        }
        window().display();
        return Check::ok();
    }

    // Tests only for gaps, in this order, and the first one found gets the cursor. A missing rate
    // period leads back to the type, because choosing a type is what searches for one.
    Check filled() {
        if (type_.str().empty() || period_ == 0) return Check::back_to(kType);
        if (date_ == 0) return Check::back_to(kDate);
        if (uses_project_ && project_.str().empty()) return Check::back_to(kProject);
        if (!uses_project_) project_ = "";
        if (location_.str().empty()) return Check::back_to(kLocation);
        return Check::ok();
    }

    // The arguments go by position, with the rep ahead of the customer, the reverse of the
    // constructor's order.
    Check create() {
        suite::SqlReply q;
        if (!q.call_no_result("DBA.IN_CreateSOFromCallManagement",
                              {rt::Value::from_int(sys_), route::text(rep_), route::text(customer_),
                               route::text(Glo::CurrentLogin().str()), route::text(type_.str()),
                               rt::Value::from_int(period_), route::text(location_.str())}))
            rt::message("IN_CreateSOFromCallManagement = " + af::FILEERROR(), "", rt::Icon::None);
        return Check::ok();
    }

    rt::LONG sys_;
    std::string customer_, rep_;
    // last_date_ stays 0 until a date has passed the period test. In period_, 0 means no rate
    // period.
    rt::LONG date_ = 0, last_date_ = 0, period_ = 0, date1_ = 0, date2_ = 0;
    // Each string is one longer than its picture, for the closing null: 6 for @s5, 11 for @s10, 51
    // for @s50.
    rt::CSTRING<6> type_;
    rt::CSTRING<6> xr_type_;
    rt::CSTRING<11> project_, location_;
    rt::CSTRING<51> project_desc_, location_desc_;
    bool uses_project_ = false;
};

}  // namespace

// Both views are copied into the form, so it does not depend on the caller's text while it runs.
void WAP_CreateSO(rt::LONG sys, rt::LONG date, std::string_view customer, std::string_view rep) {
    CreateOrder form(sys, date, std::string(customer), std::string(rep));
    form.run();
}

}  // namespace debko
