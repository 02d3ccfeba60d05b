// Pre_InvoicetoProcess.cpp: the invoicing process window ("Invoicing
// Process"): its parameters, "&Process" filling a run of RPINVOICETOPROCESS
// through DBA.AR_InvoiceToProcess, ticking rows, and "&Create Invoice"
// through DBA.AR_CreateInvoiceToProcess. Opened by the host and the sales
// invoice list. Writes only the run's placeholder and the rows' Selected; the
// run is removed when the window closes.
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/process/process.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_double_click.h"
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/work_run.h"

namespace debko {

namespace {

// Lets the user collect shipments into a numbered run of rows, tick some of them and turn these
// into invoices. The window's parameters live in one object bound to the controls, and the checks
// on them build on each other: a type needs a date, and a rate needs date, type and currency.
// Filling the run locks most parameters, because creation sends them again along with the ticks.
// Records that are fetched or picked arrive in shared buffers such as ARC7 and RPT1 and are copied
// out before another fetch replaces them.
constexpr const char* kDate = "?LOC:INVDATE";
constexpr const char* kType = "?LOC:INVTYPEDESC";
constexpr const char* kCustomer = "?LOC:CUSTBILLTO";
constexpr const char* kCurrency = "?LOC:CCY";
constexpr const char* kShipDate1 = "?LOC:SHPDATE1";
constexpr const char* kShipDate2 = "?LOC:SHPDATE2";
constexpr const char* kShipType1 = "?LOC:SHPTYPE1";
constexpr const char* kShipType2 = "?LOC:SHPTYPE2";
constexpr const char* kOption = "?LOC:OPTIONSHP";
constexpr const char* kTopType = "?LOC:TOPTYPE";
constexpr const char* kDays = "?LOC:DAYS";
constexpr const char* kDueDate = "?LOC:DUEDATE";
constexpr const char* kTopFrom = "?LOC:TOPFROMDATE";
constexpr const char* kReturns = "?LOC:INCLUDERETURN";
constexpr const char* kAdvance = "?LOC:INCLUDEADV";
constexpr const char* kOrderGroup = "?OrderGroup";
constexpr const char* kOrder = "?LOC:ORDERNO";
constexpr const char* kUseProject = "?LOC:USEPROJECT";
constexpr const char* kTaxTo = "?LOC:CUSTTAXTO";
constexpr const char* kSite1 = "?SITEID1DESC";
constexpr const char* kSite2 = "?SITEID2DESC";
constexpr const char* kProcess = "?Process";
constexpr const char* kCustomerLookup = "?LookupCustomer";
constexpr const char* kOrderLookup = "?LookupOrder";
constexpr const char* kTaxToLookup = "?LookupTaxTo";
constexpr const char* kPeriodLookup = "?LookupXRPeriod";
constexpr const char* kSelectAll = "?SelectAll";
constexpr const char* kDeselectAll = "?DeselectAll";
constexpr const char* kCreate = "?CreateInvoice";

// Drawing, ticking, totalling and removing a run all take this one description, so they work on
// the same table.
const suite::WorkTable kRunTable{"DBA.RPInvoiceToProcess", "NetAmt", "AR"};

// Each entry pairs a missing right with its effect on one control. A login without Invoice_Date
// cannot type another date than the one open() sets.
const suite::RightsList kRights{
    "Pre_InvoicetoProcess",
    "Access|Invoice_Date|IncludeAdvance|FromSiteID|ToSiteID|||||||||||||||||||||||||||",
    {suite::without("Invoice_Date").readonly(kDate), suite::without("IncludeAdvance").disable(kAdvance),
     suite::without("FromSiteID").disable(kSite1), suite::without("ToSiteID").disable(kSite2)}};

// Only the value 4 gives four decimals; every other setting gives two.
const char* amount_picture() {
    return Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2";
}

// Returns a string of its own, because a view into a record buffer such as RPT1 would change with
// the next fetch.
std::string clip(std::string_view s) {
    return std::string(rt::clip(s));
}
// For messages, day first: 5 March 2024 becomes 05-03-2024, as in the date fields of the window.
std::string d6(rt::LONG d) {
    return rt::format_picture(rt::Value::from_date(d), "@d6-");
}
// For the stored procedures, which get their dates as text, year first: 5 March 2024 becomes
// 2024-03-05.
std::string d10(rt::LONG d) {
    return rt::format_picture(rt::Value::from_date(d), "@D10-");
}
rt::Value txt(const std::string& s) {
    return rt::Value::from_text(s);
}

suite::ListWindow window_def() {
    // Without update buttons no row can be added or edited by hand; rows come from process()
    // alone.
    suite::ListWindow w{.procedure = "Pre_InvoicetoProcess",
                        .caption = "Invoicing Process",
                        .sorts = {{"Shipment No", "RPI:TrNo"}},
                        .update_buttons = false,
                        .select_use = "",
                        .tables = {&ARCUSTOMER, &ARCUSTOMER2, &DUMMYTOTALS, &QZCURRENCY, &QZENTITY, &QZPERIOD,
                                   &QZSITE, &QZTRTYPEUSERS, &QZXRPERIOD, &RPINVOICETOPROCESS, &RPTRTYPEUSERS,
                                   &RPTRANSHDR, &VARADVANCE, &INTRANSHDR},
                        .rights = &kRights};
    // One picture serves the three amount columns and the total below the list, so they show the
    // same number of decimals.
    const std::string money = amount_picture();
    // The drop lists start empty and get their choices from the fill_ methods when the window
    // opens. The radio values "1", "2" and "3" are the numbers that option_rule() and top_rule()
    // compare, so they must change together.
    w.above = {
        rt::prompt("Invoice Date:"),
        rt::entry(kDate, "@d6-"),
        rt::prompt("Invoice Type:"),
        rt::drop_list(kType, "160L(2)|M~Description~@s40@", ""),
        rt::prompt("Cust Bill To:"),
        rt::entry(kCustomer, "@s10"),
        rt::button(kCustomerLookup, "..."),
        rt::string("?LOC:CUSTBILLTONAME", "@s50"),
        rt::prompt("Currency:"),
        rt::drop_list(kCurrency, "", ""),
        rt::prompt("Shipment Date:"),
        rt::entry(kShipDate1, "@d6-"),
        rt::entry(kShipDate2, "@d6-"),
        rt::prompt("Shipment Type:"),
        rt::drop_list(kShipType1, "20L(2)|M~Type~@s5@", ""),
        rt::drop_list(kShipType2, "20L(2)|M~Type~@s5@", ""),
        rt::option(kOption, "",
                   {rt::radio("1 Shipment", "1", "?LOC:OPTIONSHP:Radio1"), rt::prompt("--> 1 Invoice"),
                    rt::radio("Many Shipment", "2"), rt::prompt("--> 1 Invoice"),
                    rt::radio("Many Shipment", "3"), rt::prompt("--> Many Invoice")}),
        rt::option(kTopType, "",
                   {rt::radio("From TOP Shipment", "1", "?LOC:TOPTYPE:Radio1"), rt::radio("TOP Days", "2"),
                    rt::radio("Due Date", "3")}),
        rt::entry(kDays, "@n-7"),
        rt::entry(kDueDate, "@d6-"),
        rt::option(
            kTopFrom, "",
            {rt::radio("Invoice Date", "1"), rt::radio("Latest Shipment", "2", "?LOC:TOPFROMDATE:Radio2"),
             rt::radio("Earliest Shipment", "3", "?LOC:TOPFROMDATE:Radio3")}),
        rt::check(kReturns, "Include Sales Return"),
        rt::check(kAdvance, "Include Advance Allocation"),
        rt::group(kOrderGroup, "",
                  {rt::prompt("Order No:"), rt::entry(kOrder, "@s15"), rt::button(kOrderLookup, "...")}),
        rt::check(kUseProject, "Use Project"),
        rt::prompt("Cust Tax To:"),
        rt::entry(kTaxTo, "@s10"),
        rt::button(kTaxToLookup, "..."),
        rt::string("?LOC:CUSTTAXTONAME", "@s50"),
        rt::prompt("Exc. Rate ID:"),
        rt::string("?LOC:XRPERIOD", "@n-7"),
        rt::button(kPeriodLookup, "..."),
        rt::string("?LOC:RATE", "@n-14.4"),
        rt::string("?LOC:XRRATE", "@s5"),
        rt::string("?LOC:CCYRATE", "@s3"),
        rt::prompt("Entity:"),
        rt::string("?LOC:ENTITYID", "@s10"),
        rt::string("?LOC:ENTITYDESC", "@s50"),
        rt::prompt("Site:"),
        rt::string("?GLO:CURRENTSITEID", "@s10"),
        rt::string("?LOC:SITEDESC", "@s25"),
        rt::prompt("From Site:"),
        rt::drop_list(kSite1, "100L(2)|M~Description~@s25@", ""),
        rt::prompt("To Site:"),
        rt::drop_list(kSite2, "100L(2)|M~Description~@s25@", ""),
        rt::button(kProcess, "&Process")};
    auto& l = w.first();
    l.table = &RPINVOICETOPROCESS;
    l.format =
        "12L(2)|MI~S~@s1@50R(2)|M~Ship. Date~L@d6-@65L(2)|M~Shipment No~@s15@100L(2)|M~Manual Ref.~@s25@"
        "45L(2)|M~Cust Bill To~@s10@45L(2)|M~Cust Tax To~@s10@45L(2)|M~TOP ID~@s10@20L(2)|M~Tax Calc~@s1@"
        "20L(2)|M~Ccy~@s3@80R(2)|M~Net Amount~L" +
        money + "@80R(2)|M~Tax Amount~L" + money + "@80R(2)|M~Taxable~L" + money +
        "@45L(2)|M~Project ID~@s10@";
    // Must keep the order and the number of the thirteen columns in `format`. The first one is the
    // tick, whose icon is set in the update-queue hook below.
    l.columns = {"RPI:Selected",  "INT4:TRDate", "RPI:TrNo",     "INT4:TrManualRef", "RPI:CustID",
                 "RPI:CustTaxTo", "RPI:TOP_ID",  "RPI:TaxCalc",  "RPI:CurrentyID",   "RPI:NetAmt",
                 "RPI:Tax",       "RPI:Taxable", "RPI:ProjectID"};
    // Shipment date and manual reference are not taken from the run's rows but from the shipment
    // header with the same number.
    l.joins = {{&INTRANSHDR, {{"INT4:TRNo", "RPI:TrNo"}}}};
    w.below = {rt::label("Double click to select or deselect each transaction"),
               rt::prompt("Total Shipment to Process:"),
               rt::string("?LOC:TOTINV", "@n-14"),
               rt::string("?LOC:CCY:Total", "@s3"),
               rt::string("?LOC:NETAMT", money),
               rt::button(kSelectAll, "&Select All"),
               rt::button(kDeselectAll, "&Deselect All"),
               rt::button(kCreate, "&Create Invoice")};
    return w;
}

// State and handlers of one open window. The controls are bound to its members by address, so the
// object must stay in place until the window has closed.
class Process {
  public:
    explicit Process(suite::ListProcedure& l) : l_(l) {}

    // Runs before open(), so that the values set there reach the controls with the display at its
    // end.
    void bind() {
        auto& w = l_.window();
        w.bind(kDate, &date_);
        w.bind(kType, &type_);
        w.bind(kCustomer, &customer_);
        w.bind("?LOC:CUSTBILLTONAME", &customer_name_);
        w.bind(kCurrency, &currency_);
        w.bind(kShipDate1, &ship1_);
        w.bind(kShipDate2, &ship2_);
        w.bind(kShipType1, &type1_);
        w.bind(kShipType2, &type2_);
        w.bind(kOption, &option_);
        w.bind(kTopType, &top_type_);
        w.bind(kDays, &days_);
        w.bind(kDueDate, &due_);
        w.bind(kTopFrom, &top_from_);
        w.bind(kReturns, &returns_);
        w.bind(kAdvance, &advance_);
        w.bind(kOrder, &order_);
        w.bind(kUseProject, &use_project_);
        w.bind(kTaxTo, &tax_to_);
        w.bind("?LOC:CUSTTAXTONAME", &tax_to_name_);
        w.bind("?LOC:XRPERIOD", &xr_period_);
        w.bind("?LOC:RATE", &rate_);
        w.bind("?LOC:XRRATE", &xr_type_);
        w.bind("?LOC:CCYRATE", &rate_ccy_);
        w.bind("?LOC:ENTITYID", &entity_);
        w.bind("?LOC:ENTITYDESC", &entity_desc_);
        w.bind("?GLO:CURRENTSITEID", &site_);
        w.bind("?LOC:SITEDESC", &site_desc_);
        w.bind(kSite1, &site1_);
        w.bind(kSite2, &site2_);
        w.bind("?LOC:TOTINV", &count_);
        // Bound a second time, so the currency beside the total follows the one chosen above.
        w.bind("?LOC:CCY:Total", &currency_);
        w.bind("?LOC:NETAMT", &total_);
    }

    // The run is drawn first: without it the window cannot work.
    void open() {
        // Read first, because the entity and the type lists below depend on it. With 1 the types
        // belong to no entity, and the list queries admit types whose EntityID is blank.
        clear_entity_ =
            rt::Value::from_text(suite::GETCONFIG("UseClearEntityOnTRType_", "G", "G", "0")).as_int();
        try {
            run_ = suite::open_run(af::connection(), kRunTable, suite::RunDraw::Next);
        } catch (const db::DbError& e) {
            // Going on without a run of its own would touch another's rows.
            rt::stop(e.driver_message());
            // The event is only posted, so the window closes later. Until then run_ is 0 and
            // counted_ is false, and close() finds nothing to undo.
            l_.window().post(rt::event::CloseWindow);
            return;
        }
        // The table holds the rows of other runs too; without this filter they would appear in the
        // list.
        l_.add_filter(suite::run_filter("RPI", run_));
        currency_ = "IDR";
        // counted_ records that both were set to 1, so that close() sets them back only if opening
        // got this far.
        suite::SETCOUNTWINDOW(1);
        suite::SETCOUNTWINDOW3(1);
        counted_ = true;
        site_ = Glo::CurrentSiteID().str();
        site_desc_ = description("SELECT Description FROM DBA.QZSITE WHERE SiteID = ?", site_.view());
        RPT.CustID = "";
        // Must be set before fill_ship_types(), whose query takes the range from these two members
        // and not from the globals.
        site1_ = Glo::SiteID1().str();
        site2_ = Glo::SiteID2().str();
        // With shared types the entity is fixed here for the life of the window. Otherwise it
        // stays blank until type_check() takes it from the chosen type.
        if (clear_entity_ == 1) set_entity(Glo::CurrentEntityID().str());
        fill_sites();
        fill_ship_types();
        fill_types();
        fill_currencies();
        l_.hide(kOrderGroup);
        // Applies both rules to the starting values, so the radios, the days and the due date are
        // already right in the first display.
        option_rule();
        top_rule();
        date_ = rt::today();
        // Puts today's date through the same test as a typed one. If today lies outside the
        // current period, the user gets the message and the date starts blank.
        date_check();
        counts();
        l_.window().display();
    }

    // Undoes just what open() achieved, so it also works after a failed opening. run_ goes to 0
    // even if the removal fails, which keeps a second call from trying again.
    void close() {
        if (counted_) {
            suite::SETCOUNTWINDOW(0);
            suite::SETCOUNTWINDOW3(0);
            counted_ = false;
        }
        if (!run_) return;
        try {
            suite::close_run(af::connection(), kRunTable, run_);
        } catch (const db::DbError& e) {
            rt::stop(e.driver_message());
        }
        run_ = 0;
    }

    // ---- field checks ----

    void date_check() {
        auto& w = l_.window();
        // If the period record is not found, both limits stay 0; any date then lies past the end
        // and is refused.
        rt::LONG start = 0, end = 0;
        period(start, end);
        if (date_ && (date_ < start || date_ > end)) {
            rt::message("Invoice date must be within " + d6(start) + " and " + d6(end) + " for this period.",
                        "Warning", rt::Icon::Hand);
            date_ = 0;
            return w.select(w.number_of(kDate));
        }
        // Blank shipment dates are left out of the test, and an invoice date equal to a shipment
        // date passes.
        if (date_ && ((ship1_ && date_ < ship1_) || (ship2_ && date_ < ship2_))) {
            rt::message("Invoice Date must be greater than or equal with Shipment Date!", "Warning",
                        rt::Icon::Hand);
            date_ = 0;
            return w.select(w.number_of(kDate));
        }
        if (!date_) return;
        // Fills only what is still blank. In a period from 1 to 31 March, an invoice date of 12
        // March gives shipments from 1 to 12 March.
        if (!ship1_) ship1_ = start;
        if (!ship2_) ship2_ = date_;
        // Another date may fall into another exchange rate period, so a type that is already
        // chosen has to be looked up again.
        if (!clip(type_.view()).empty())
            type_check();
        else
            w.select(w.number_of(kType));
        w.display();
    }

    // Takes from the type its entity, its exchange rate periods and whether it uses orders. It
    // also runs after a change of date, customer or currency, since the rate depends on each of
    // them.
    void type_check() {
        auto& w = l_.window();
        if (clip(type_.view()).empty()) return;
        if (!date_) {
            rt::message("Please fill Invoice Date field first!", "Warning", rt::Icon::Information);
            // Without a date no rate period can be found, so the type goes and has to be chosen
            // again once the date stands.
            clear_type();
            return w.select(w.number_of(kDate));
        }
        RPT1.TrType = clip(type_.view());
        if (!RPTRTYPE.fetch("PK")) return clear_type();
        // The order was picked for the old entity, so it goes when the entity changes. The
        // comparison must come before set_entity(), which overwrites entity_. A type without an
        // entity falls back to the current one.
        if (clear_entity_ != 1) {
            std::string entity = clip(RPT1.EntityID.view());
            if (entity.empty()) entity = clip(Glo::CurrentEntityID().str());
            if (!clip(order_.view()).empty() && entity != clip(entity_.view())) order_ = "";
            set_entity(entity);
        }
        // A result of 0 means that no period of this rate type covers the invoice date. The type
        // stays visible for the user to change, and process() refuses to run while the period is
        // 0.
        xr_period_ = period_of(clip(RPT1.XRType.view()));
        if (!xr_period_) {
            rt::message(
                "There is no appropriate Exchange Rate ID for this type. Please change Transaction Type.",
                "Warning", rt::Icon::Information);
            rate_ = 0;
            xr_type_ = "";
            rate_ccy_ = "";
            return w.select(w.number_of(kType));
        }
        xr_type_ = RPT1.XRType.view();
        // The currency shown beside the rate is the one rate_of() asks for as Ccy1; the invoice
        // currency is Ccy2.
        rate_ccy_ = Glo::CCY1().str();
        rate_ = rate_of(xr_period_);
        // Only a warning at this point: the type stays, and process() repeats the test and stops
        // there.
        if (rate_.value().is_zero()) {
            rt::message("Currency Rate for Exchange Rate Period = " + std::to_string(xr_period_) +
                            " had not been set",
                        "Warning", rt::Icon::Information);
            w.select(w.number_of(kType));
        }
        xr_period_tax_ = period_of(clip(RPT1.XRTypeTax.view()));
        // A type without a matching tax period uses the period of the invoice for the tax as well.
        if (!xr_period_tax_) xr_period_tax_ = xr_period_;
        uses_order_ = RPT1.UseOrder;
        // An advance is allocated from an order. A type without orders therefore loses the tick
        // and the order number, while a type with orders sets the tick by itself and shows the
        // order group.
        if (uses_order_ == 0 && advance_ == 1) {
            rt::message("Transaction type that not using order cannot be use for Advance.", "Warning",
                        rt::Icon::Information);
            advance_ = 0;
            order_ = "";
            l_.hide(kOrderGroup);
        } else if (uses_order_ == 1) {
            advance_ = 1;
            l_.hide(kOrderGroup, false);
        }
        w.display();
    }

    // A typed code of no customer opens the picker; a cancelled pick leaves
    // the cursor in the field.
    void customer_typed() {
        const std::string id = clip(customer_.view());
        if (id.empty()) return;
        ARC7.CustID = id;
        // The fetch looks up the code just placed in ARC7, and a completed pick returns its
        // customer in the same buffer.
        if (!ARCUSTOMER.fetch("KEY1")) {
            if (!pick(SelectARCustomer)) return l_.window().select(l_.window().number_of(kCustomer));
            customer_ = clip(ARC7.CustID.view());
        }
        // A code that exists still has to pass the group and block tests, whether it was typed or
        // picked.
        customer_check();
    }

    void lookup_customer() {
        ARC7.CustID = clip(customer_.view());
        // After a cancelled pick the field keeps its text, and that text is checked all the same.
        if (pick(SelectARCustomer)) customer_ = clip(ARC7.CustID.view());
        customer_check();
    }

    void customer_check() {
        auto& w = l_.window();
        const std::string id = clip(customer_.view());
        if (id.empty()) return;
        ARC7.CustID = id;
        // The fetch comes first because the other tests read the record it loads. The customer's
        // group must lie within the login's range, both ends included, and BlockAR_ must be 0.
        bool ok = ARCUSTOMER.fetch("KEY1") && ARC7.GroupA_ID >= Glo::FromCustGroup() &&
                  ARC7.GroupA_ID <= Glo::ToCustGroup() && ARC7.BlockAR_ == 0;
        if (!ok) {
            customer_ = "";
            customer_name_ = "";
            // The currency came from the customer, so it returns to its opening value when the
            // customer is refused.
            currency_ = "IDR";
            return w.select(w.number_of(kCustomer));
        }
        customer_name_ = ARC7.CustName.str();
        // Set before type_check(), which looks up the rate for this currency.
        currency_ = ARC7.CurrencyID.str();
        type_check();
        // The bill-to customer is proposed as the tax customer too, but has to pass that field's
        // own check.
        tax_to_ = id;
        tax_to_check();
        if (suite::GETCONFIG("AR_UseInvoiceOptionFromMaster", "G", "G", "0") == "1") {
            // An InvoiceOption of 0 means the customer has none. All three choices then return to
            // 1, so nothing remains from the customer entered before.
            if (ARC7.InvoiceOption != 0) {
                option_ = ARC7.InvoiceOption;
                top_type_ = ARC7.TOPType;
                top_from_ = ARC7.TOPFromDate;
                // Days count only under type 2; top_rule() sets them to 0 under the other types.
                if (top_type_ == 2) days_ = static_cast<rt::SHORT>(ARC7.TOPDays);
            } else {
                option_ = 1;
                top_type_ = 1;
                top_from_ = 1;
            }
            // Both rules run after the values are taken over and may overrule them: under option
            // 1, top_from_ becomes 1 whatever TOPFromDate holds.
            option_rule();
            top_rule();
        }
        w.display();
    }

    // Works like customer_typed(), but through the second customer file and its buffer ARC, so the
    // bill-to record in ARC7 stays as it is.
    void tax_to_typed() {
        const std::string id = clip(tax_to_.view());
        if (id.empty()) return;
        ARC.CustID = id;
        if (!ARCUSTOMER2.fetch("KEY1")) {
            if (!pick(SelectTaxToCustomer)) return l_.window().select(l_.window().number_of(kTaxTo));
            tax_to_ = clip(ARC.CustID.view());
        }
        tax_to_check();
    }

    // The picker lists the bill-to customer's children.
    void lookup_tax_to() {
        // RPT.CustID tells the picker whose children to list, so it must be set before the call.
        RPT.CustID = clip(customer_.view());
        ARC.CustID = clip(tax_to_.view());
        if (pick(SelectTaxToCustomer)) tax_to_ = clip(ARC.CustID.view());
        tax_to_check();
    }

    void lookup_order() {
        VARADV.OrderNo = clip(order_.view());
        // The order number travels both ways in VARADV.OrderNo: the present one goes in, and the
        // chosen one is taken only from a completed pick.
        if (pick([&] {
                SelectOrderToAdvance_P(clip(customer_.view()), date_, clip(entity_.view()),
                                       clip(currency_.view()));
            }))
            order_ = clip(VARADV.OrderNo.view());
        order_check();
        l_.window().display();
    }

    // Only the picker changes the period; the shown rate stays as read.
    void lookup_period() {
        QZX3.XRPeriod = xr_period_;
        if (!pick([&] { suite::SELECTVIEWXRRATE(xr_period_); })) return;
        auto v = af::connection().query_value("SELECT COUNT(*) FROM DBA.QZXRPeriod WHERE XRPeriod = ?",
                                              {rt::Value::from_int(QZX3.XRPeriod)});
        // The picked number is taken over only if that period exists; otherwise xr_period_ keeps
        // its value.
        if (!v || v->as_int() == 0) return l_.window().select(l_.window().number_of(kPeriodLookup));
        xr_period_ = QZX3.XRPeriod;
        l_.window().display();
    }

    // Types whose project setting no longer matches the box go.
    void use_project_check() {
        if (!clip(type_.view()).empty()) {
            RPT1.TrType = clip(type_.view());
            // The type's project setting is in RPT1 only after this fetch, so the order of the two
            // tests matters.
            if (RPTRTYPE.fetch("PK") && RPT1.UseProject != use_project_) {
                clear_type();
                // The entity came with the type, so it goes with it, and so does the order picked
                // for it. With shared types both stay.
                if (clear_entity_ != 1) {
                    set_entity("");
                    order_ = "";
                }
            }
        }
        for (rt::CSTRING<6>* t : {&type1_, &type2_}) {
            auto v = af::connection().query_value("SELECT UseProject FROM DBA.QZTRTYPE WHERE TrType = ?",
                                                  {txt(clip(t->view()))});
            // A blank type finds no row and is left alone.
            if (v && v->as_int() != use_project_) *t = "";
        }
        // Comes after the clearing, so the lists offer only types that match the box. The invoice
        // type, if it survived, is then read again.
        fill_ship_types();
        fill_types();
        type_check();
        l_.window().display();
    }

    // The shipment types follow the chosen sites.
    void sites_changed() {
        fill_ship_types();
        l_.window().display();
    }

    void tax_to_check() {
        auto& w = l_.window();
        const std::string id = clip(tax_to_.view());
        if (id.empty()) return;
        ARC.CustID = id;
        bool ok = ARCUSTOMER2.fetch("KEY1") && ARC.GroupA_ID >= Glo::FromCustGroup() &&
                  ARC.GroupA_ID <= Glo::ToCustGroup();
        // With this setting only customers whose ParentID is the bill-to customer pass. The
        // bill-to customer itself, proposed by customer_check(), stays only if it is its own
        // parent.
        if (ok && suite::GETCONFIG("AR_UseParentCustomer", "G", "G", "0") == "1")
            ok = clip(ARC.ParentID.view()) == clip(customer_.view());
        if (!ok) {
            tax_to_ = "";
            tax_to_name_ = "";
            return w.select(w.number_of(kTaxTo));
        }
        tax_to_name_ = ARC.CustName.str();
        w.display();
    }

    void ship_date_check(bool from) {
        auto& w = l_.window();
        // A reference to the member being checked, so that setting it to 0 below clears the date
        // just entered and not the other one.
        rt::LONG& d = from ? ship1_ : ship2_;
        if (!d) return;
        // The other date counts only if it is filled, and equal dates pass. With To at 15 March, a
        // From of 20 March is refused and cleared while To stays.
        bool order_wrong = from ? (ship2_ && ship2_ < d) : (ship1_ && d < ship1_);
        if (order_wrong) {
            rt::message("To Shipment Date must be greater than or equal with From Shipment Date!", "Warning",
                        rt::Icon::Hand);
        } else if (date_ && date_ < d) {
            rt::message("Invoice Date must be greater than or equal with Shipment Date!", "Warning",
                        rt::Icon::Hand);
        } else {
            return;
        }
        d = 0;
        w.select(w.number_of(from ? kShipDate1 : kShipDate2));
    }

    // Option 1 makes one invoice per shipment, 2 one invoice for many, 3 many invoices for many.
    // The method sets and locks whatever does not go with the choice, so it must run after every
    // change of option_.
    void option_rule() {
        auto& w = l_.window();
        w["?LOC:TOPTYPE:Radio1"].set_text(option_ == 2 ? "From TOP of Latest Shipment" : "From TOP Shipment");
        l_.disable("?LOC:TOPFROMDATE:Radio2", option_ == 1);
        l_.disable("?LOC:TOPFROMDATE:Radio3", option_ == 1);
        // With a single shipment there is no latest or earliest one, so the terms count from the
        // invoice date, and sales returns are left out.
        if (option_ == 1) {
            top_from_ = 1;
            returns_ = 0;
        }
        l_.disable(kReturns, option_ == 1);
        if (option_ == 3) {
            advance_ = 0;
            order_ = "";
        }
        l_.disable(kAdvance, option_ == 3);
        // advance_check() uses the same condition; change both together, or the group will show in
        // one case and hide in the other.
        l_.hide(kOrderGroup, !(advance_ == 1 && option_ != 3));
        w.display();
    }

    // Keeps just the value that belongs to the chosen type: none under 1, the days under 2, the
    // due date under 3, where it starts as the invoice date. A change from 3 to 2 therefore
    // empties the due date.
    void top_rule() {
        if (top_type_ == 1) {
            days_ = 0;
            due_ = 0;
        } else if (top_type_ == 2) {
            due_ = 0;
        } else {
            days_ = 0;
            due_ = date_;
        }
        l_.hide(kDays, top_type_ != 2);
        l_.hide(kDueDate, top_type_ != 3);
        l_.window().display();
    }

    void days_check() {
        if (days_ >= 0) return;
        rt::message("TOP Days must be equal or greater than 0", "Warning", rt::Icon::Information);
        l_.window().select(l_.window().number_of(kDays));
    }

    void due_check() {
        // Passes when either date is blank, and when the due date equals the invoice date.
        if (!due_ || !date_ || due_ >= date_) return;
        rt::message("TOP Duedate must greater than Invoice Date", "Warning", rt::Icon::Information);
        due_ = 0;
        l_.window().select(l_.window().number_of(kDueDate));
    }

    // Counterpart of option_rule(): that one locks the returns under option 1, this one locks
    // option 1 while returns are included. Including returns moves the choice from 1 to 2 and
    // applies the rule again.
    void returns_check() {
        l_.disable("?LOC:OPTIONSHP:Radio1", returns_ == 1);
        if (returns_ == 1 && option_ == 1) {
            option_ = 2;
            option_rule();
        }
        l_.window().display();
    }

    void advance_check() {
        // uses_order_ comes from the last type_check() and says nothing without a type, so a blank
        // type does not block the advance.
        if (advance_ == 1 && !clip(type_.view()).empty() && uses_order_ == 0) {
            rt::message("Transaction type that not using order cannot be use for Advance.", "Warning",
                        rt::Icon::Information);
            advance_ = 0;
        }
        const bool shown = advance_ == 1 && option_ != 3;
        if (!shown) order_ = "";
        l_.hide(kOrderGroup, !shown);
        // The cursor goes to the order number because process() asks for it under option 2.
        if (shown) l_.window().select(l_.window().number_of(kOrder));
        l_.window().display();
    }

    void order_check() {
        const std::string no = clip(order_.view());
        if (no.empty()) return;
        // Looks only for an order of this number among the advances. A query without a result
        // counts as not found and clears the field.
        auto v =
            af::connection().query_value("SELECT COUNT(*) FROM DBA.VARADVANCE WHERE OrderNo = ?", {txt(no)});
        if (v && v->as_int() > 0) return;
        order_ = "";
        l_.window().select(l_.window().number_of(kOrder));
    }

    // ---- process, ticks, creation ----

    void process() {
        auto& w = l_.window();
        struct Required {
            const char* use;
            bool missing;
        };
        // The first empty field gets the cursor, without a message, and nothing is sent. The order
        // number is required only for an advance under option 2, where many shipments share one
        // invoice.
        for (const Required& r :
             {Required{kDate, !date_}, Required{kType, clip(type_.view()).empty()},
              Required{kCustomer, clip(customer_.view()).empty()},
              Required{kCurrency, clip(currency_.view()).empty()}, Required{kShipDate1, !ship1_},
              Required{kShipDate2, !ship2_}, Required{kShipType1, clip(type1_.view()).empty()},
              Required{kShipType2, clip(type2_.view()).empty()},
              Required{kOrder, advance_ == 1 && option_ == 2 && clip(order_.view()).empty()},
              Required{kTaxTo, clip(tax_to_.view()).empty()}})
            if (r.missing) return w.select(w.number_of(r.use));
        // type_check() merely warns about a missing period or rate and leaves the type in place,
        // so both are tested again before the run is filled.
        if (!xr_period_) {
            rt::message(
                "There is no appropriate Exchange Rate ID for this type. Please change Transaction Type",
                "Warning", rt::Icon::Information);
            return w.select(w.number_of(kType));
        }
        if (rate_.value().is_zero()) {
            rt::message("Currency Rate for Exchange Rate Period = " + std::to_string(xr_period_) +
                            " had not been set",
                        "Warning", rt::Icon::Information);
            return w.select(w.number_of(kType));
        }
        // create() sends the tax period as it stands, so a 0 is replaced by the invoice's period
        // here as well.
        if (!xr_period_tax_) xr_period_tax_ = xr_period_;
        suite::SqlReply q;
        // The run number makes the procedure fill this window's rows. Invoice date and type are
        // not among the values; they are sent at creation.
        if (!q.call(
                "DBA.AR_InvoiceToProcess",
                {rt::Value::from_int(run_), txt(clip(Glo::CurrentSiteID().str())), txt(clip(site1_.view())),
                 txt(clip(site2_.view())), txt(clip(entity_.view())), txt(clip(customer_.view())),
                 txt(clip(currency_.view())), txt(d10(ship1_)), txt(d10(ship2_)), txt(clip(type1_.view())),
                 txt(clip(type2_.view())), rt::Value::from_int(returns_), rt::Value::from_int(advance_),
                 txt(clip(order_.view())), rt::Value::from_int(use_project_), txt(clip(tax_to_.view())),
                 txt(clip(Glo::CurrentLogin().str()))}))
            return rt::stop(af::FILEERROR());
        long n = q.next() ? DUM.LongResult : 0;
        // With rows in the run, the fields that selected them are locked, so create() sends values
        // that match the rows. The period lookup is not among them, so the exchange rate period
        // can still change. With no rows everything stays open for another try.
        if (n == 0) {
            rt::message("No Shipment/Sales Return will be proceed!", "Warning", rt::Icon::Information);
        } else {
            for (const char* c :
                 {kDate,      kType,      kCustomer, kCurrency,       kShipDate1,   kShipDate2,
                  kShipType1, kShipType2, kOption,   kTopType,        kDays,        kDueDate,
                  kTopFrom,   kReturns,   kAdvance,  kOrder,          kUseProject,  kTaxTo,
                  kSite1,     kSite2,     kProcess,  kCustomerLookup, kOrderLookup, kTaxToLookup})
                l_.disable(c);
        }
        // The procedure wrote to the table behind the list, so the rows are read again before the
        // totals.
        l_.list().RESET(1);
        counts();
    }

    void toggle() {
        // A double click in an empty list, or with no row selected, does nothing.
        if (l_.list().records() == 0 || l_.list().selected() < 1) return;
        // The shipment number identifies the row within the run and is read from the selected line
        // of the list.
        const std::string no = l_.list().value("RPI:TrNo").as_text();
        tick([&] { suite::tick(af::connection(), kRunTable, run_, clip(no)); });
    }

    void all(bool on) {
        tick([&] { suite::tick_all(af::connection(), kRunTable, run_, on); });
    }

    void create() {
        auto& w = l_.window();
        // Tested only when returns are included. A total of exactly 0 passes.
        if (returns_ == 1 && total_.value() < rt::Decimal(0)) {
            rt::message("Cannot create invoice from negative amount", "Warning", rt::Icon::Hand);
            return;
        }
        // Under types 1 and 2 top_rule() leaves the due date at 0, so the invoice date is sent
        // instead of an empty one.
        if (!due_) due_ = date_;
        suite::SqlReply q;
        if (!q.call("DBA.AR_CreateInvoiceToProcess",
                    {rt::Value::from_int(run_), txt(clip(Glo::CurrentSiteID().str())),
                     txt(clip(entity_.view())), rt::Value::from_int(Glo::CurrentPeriod()), txt(d10(date_)),
                     txt(clip(type_.view())), rt::Value::from_int(option_), rt::Value::from_int(top_type_),
                     rt::Value::from_int(days_), txt(d10(due_)), rt::Value::from_int(top_from_),
                     rt::Value::from_int(advance_), txt(clip(order_.view())), rt::Value::from_int(xr_period_),
                     rt::Value::from_int(xr_period_tax_), txt(clip(Glo::CurrentLogin().str()))}))
            return rt::stop(af::FILEERROR());
        long n = q.next() ? DUM.LongResult : 0;
        rt::message(std::to_string(n) + " invoice(s) created successfully.", "Create Invoice",
                    rt::Icon::Information);
        // With no ticked row left the work is done and the window closes. Rows that are still
        // ticked keep it open for the steps below.
        if (suite::ticked(af::connection(), kRunTable, run_).count == 0)
            return w.post(rt::event::CloseWindow);
        // The run number serves as SessionID here, so failures of other runs are not counted.
        auto failed = af::connection().query_value(
            "SELECT COUNT(*) FROM DBA.TempInvRetFail WHERE SessionID = ? AND Modul_ = 'AR'",
            {rt::Value::from_int(run_)});
        if (failed && failed->as_int() > 0)
            rt::message("Some Sales Return are failed to be proceed.", "Warning", rt::Icon::Information);
        l_.list().RESET(1);
        counts();
        w.select(l_.list().list_control());
    }

    // A scrolled type list counts as a choice, except while all fields are accepted.
    void type_scrolled() {
        // While all fields are being accepted the type is checked by its own accepted event, so a
        // scroll must not check it once more.
        const int ev = l_.manager().event();
        if ((ev == rt::event::ScrollUp || ev == rt::event::ScrollDown) && !l_.manager().in_accept_all())
            type_check();
    }

  private:
    // A window opened only to view answers its pickers "cancelled" without opening them.
    template <class F>
    bool pick(F picker) {
        if (l_.request() == suite::ViewRecord) {
            suite::GLOBALRESPONSE() = suite::RequestCancelled;
            return false;
        }
        // Request and response are globals shared by all windows: the request is set right before
        // the picker and the response read right after it. Any answer but "completed" counts as
        // cancelled.
        suite::GLOBALREQUEST() = suite::SelectRecord;
        picker();
        return suite::GLOBALRESPONSE() == suite::RequestCompleted;
    }

    // Common frame of the single and the collective tick. An error is shown, and list and totals
    // are read again in either case, so the window shows what the table holds.
    template <class F>
    void tick(F f) {
        try {
            f();
        } catch (const db::DbError& e) {
            rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
        }
        l_.list().RESET(1);
        counts();
    }

    // Reads the totals from the table instead of adding up ticks, so they cover rows that are
    // scrolled out of view.
    void counts() {
        suite::RunTotals t;
        try {
            t = suite::ticked(af::connection(), kRunTable, run_);
        } catch (const db::DbError& e) {
            rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
        }
        count_ = static_cast<rt::LONG>(t.count);
        total_ = t.total;
        // Creation needs at least one ticked row, so the button starts out disabled while the run
        // is still empty.
        l_.disable(kCreate, t.count == 0);
        l_.window().display();
    }

    // Empties the type with everything derived from it for the rate. Entity and order are left to
    // the caller, because under shared types they do not depend on the type.
    void clear_type() {
        type_ = "";
        xr_period_ = 0;
        xr_period_tax_ = 0;
        rate_ = 0;
        xr_type_ = "";
        rate_ccy_ = "";
    }

    // The only place that sets the entity, which keeps code and description in step. A blank code
    // gives a blank description.
    void set_entity(std::string_view entity) {
        entity_ = entity;
        entity_desc_ = description("SELECT Description FROM DBA.QZENTITY WHERE EntityID = ?", entity_.view());
    }

    // The statement must have one placeholder and return the text as its first value. A blank code
    // is answered without a query; a missing row or a null gives "".
    std::string description(const char* sql, std::string_view code) {
        if (clip(code).empty()) return {};
        auto v = af::connection().query_value(sql, {txt(clip(code))});
        return v && !v->is_null() ? clip(v->as_text()) : std::string();
    }

    // Leaves both arguments untouched if the current period has no record, so the caller has to
    // give them a value first.
    void period(rt::LONG& start, rt::LONG& end) {
        QZP.PeriodID = Glo::CurrentPeriod();
        if (!QZPERIOD.fetch("KEY1")) return;
        start = QZP.StartDate;
        end = QZP.EndDate;
    }

    // Both ends of a period belong to it. If periods 7 and 9 of a type cover the invoice date, the
    // ordering puts 7 first. The result 0 stands for none.
    rt::LONG period_of(const std::string& type) {
        auto v = af::connection().query_value(
            "SELECT XRPeriod FROM DBA.QZXRPeriod WHERE XRType = ? AND ? BETWEEN Date1 AND Date2 ORDER BY "
            "XRPeriod",
            {txt(type), rt::Value::from_date(date_)});
        return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) : 0;
    }

    rt::Decimal rate_of(rt::LONG period) {
        auto v = af::connection().query_value(
            "SELECT Rate FROM DBA.QZXRate WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
            {rt::Value::from_int(period), txt(clip(Glo::CCY1().str())), txt(clip(currency_.view()))});
        // A missing rate and a null both become 0, which the callers treat as "not set".
        if (!v || v->is_null()) return rt::Decimal(0);
        // Brought to four decimals, the scale of rate_, so the test for 0 sees the value that is
        // shown.
        return db::convert_for_field(*v, rt::Value::Kind::Decimal, 4).as_decimal();
    }

    void fill_types() {
        std::string choices;
        auto st = af::connection().prepare(
            "SELECT t.TrType, t.Description FROM DBA.RPTRTYPEUSERS u JOIN DBA.RPTRTYPE t ON t.TrType = "
            "u.TrType "
            "WHERE t.TransCode = 3 AND u.LoginID = ? AND t.SiteID = ? AND ((t.EntityID >= ? AND t.EntityID "
            "<= ?) "
            "OR (? = 1 AND t.EntityID = '')) AND t.UseProject = ? AND t.Numbering <> '1' ORDER BY u.TrType");
        // The order follows the question marks in the statement. clear_entity_ is passed as a
        // value, so types with a blank entity are found only when it is 1.
        st->bind_all({txt(clip(Glo::CurrentLogin().str())), txt(clip(Glo::CurrentSiteID().str())),
                      txt(clip(Glo::Entity1().str())), txt(clip(Glo::Entity2().str())),
                      rt::Value::from_int(clear_entity_), rt::Value::from_int(use_project_)});
        // Builds pairs of text and value: types S1 "Sales" and S2 "Export" become
        // "Sales|#S1|Export|#S2". The list shows the description, and type_ receives the code.
        while (st->step())
            choices += (choices.empty() ? "" : "|") +
                       clip(st->column_as(1, rt::Value::Kind::Text).as_text()) + "|#" +
                       clip(st->column_as(0, rt::Value::Kind::Text).as_text());
        l_.window()[kType].set_choices(choices);
    }

    // Sites of the login's range that the login works in, by description.
    void fill_sites() {
        std::string choices;
        auto st = af::connection().prepare(
            "SELECT s.SiteID, s.Description FROM DBA.QZSITE s JOIN DBA.LOGINSITES l ON l.SiteID = s.SiteID "
            "WHERE s.SiteID >= ? AND s.SiteID <= ? AND l.LoginID = ? ORDER BY s.SiteID");
        st->bind_all({txt(clip(Glo::SiteID1().str())), txt(clip(Glo::SiteID2().str())),
                      txt(clip(Glo::CurrentLogin().str()))});
        while (st->step())
            choices += (choices.empty() ? "" : "|") +
                       clip(st->column_as(1, rt::Value::Kind::Text).as_text()) + "|#" +
                       clip(st->column_as(0, rt::Value::Kind::Text).as_text());
        // Both lists get the same choices; nothing here keeps From below To.
        l_.window()[kSite1].set_choices(choices);
        l_.window()[kSite2].set_choices(choices);
    }

    // Shipment and return types of the chosen sites that the login may use.
    void fill_ship_types() {
        std::string choices;
        auto st = af::connection().prepare(
            "SELECT t.TrType FROM DBA.QZTRTYPEUSERS u JOIN DBA.QZTRTYPE t ON t.TrType = u.TrType JOIN "
            "DBA.QZSITE s ON s.SiteID = t.SiteID JOIN DBA.LOGINSITES l ON l.SiteID = s.SiteID AND l.LoginID "
            "= "
            "u.LoginID WHERE (t.TransCode = 3 OR t.TransCode = 4) AND u.LoginID = ? AND t.SiteID >= ? AND "
            "t.SiteID <= ? AND ((t.EntityID >= ? AND t.EntityID <= ?) OR (? = 1 AND t.EntityID = '')) AND "
            "t.UseProject = ? ORDER BY u.TrType, u.LoginID");
        // Uses the chosen sites, not the login's range, so it has to run again when either site
        // changes. A From site above the To site finds no types.
        st->bind_all({txt(clip(Glo::CurrentLogin().str())), txt(clip(site1_.view())),
                      txt(clip(site2_.view())), txt(clip(Glo::Entity1().str())),
                      txt(clip(Glo::Entity2().str())), rt::Value::from_int(clear_entity_),
                      rt::Value::from_int(use_project_)});
        while (st->step()) {
            std::string c = clip(st->column_as(0, rt::Value::Kind::Text).as_text());
            // The code is both text and value, as in "A1|#A1", since these lists show no
            // description.
            choices += (choices.empty() ? "" : "|") + c + "|#" + c;
        }
        l_.window()[kShipType1].set_choices(choices);
        l_.window()[kShipType2].set_choices(choices);
    }

    void fill_currencies() {
        std::string choices;
        // Offers every currency, with or without a rate; type_check() warns when the chosen one
        // has none.
        auto st = af::connection().prepare("SELECT CurrencyID FROM DBA.QZCURRENCY ORDER BY CurrencyID");
        while (st->step()) {
            std::string c = clip(st->column_as(0, rt::Value::Kind::Text).as_text());
            choices += (choices.empty() ? "" : "|") + c + "|#" + c;
        }
        l_.window()[kCurrency].set_choices(choices);
    }

    suite::ListProcedure& l_;
    // 0 means there is no run, either because none was drawn or because it was removed; close()
    // relies on this.
    rt::LONG run_ = 0;
    int64_t clear_entity_ = 0;
    // Dates are day numbers, and 0 stands for a blank field.
    rt::LONG date_ = 0, ship1_ = 0, ship2_ = 0, due_ = 0;
    rt::CSTRING<7> type_;
    rt::CSTRING<11> customer_, tax_to_, entity_, site1_, site2_, site_;
    rt::CSTRING<51> entity_desc_;
    rt::STRING<26> site_desc_;
    rt::STRING<5> xr_type_;
    rt::STRING<3> rate_ccy_;
    rt::CSTRING<51> customer_name_, tax_to_name_;
    rt::STRING<3> currency_;
    rt::CSTRING<6> type1_, type2_;
    // The first choice of each radio group is preset; the boxes start unticked.
    rt::SHORT option_ = 1, top_type_ = 1, days_ = 0, top_from_ = 1, returns_ = 0, advance_ = 0,
              use_project_ = 0;
    rt::CSTRING<16> order_;
    // 0 means that no period was found. The second one is for the tax and falls back to the first.
    rt::LONG xr_period_ = 0, xr_period_tax_ = 0;
    rt::DECIMAL<19, 4> rate_;
    rt::SHORT uses_order_ = 0;
    bool counted_ = false;
    // Written by counts() alone, together with total_, so the two describe the same reading of the
    // run.
    rt::LONG count_ = 0;
    rt::DECIMAL<19, 4> total_;
};

}  // namespace

void Pre_InvoicetoProcess() {
    // Built at the first call and kept, so a later change of the price setting does not alter the
    // amount pictures while the program runs.
    static const suite::ListWindow kWindow = window_def();
    suite::ListProcedure list(kWindow);
    // The handlers below hold references to this object, so it has to exist until run() has
    // returned.
    Process p(list);
    list.on_open([&p](suite::ListProcedure&) {
        p.bind();
        p.open();
    });
    // Runs for each row put into the list, with that row's record in RPI, and gives column 1 its
    // tick icon or none.
    list.on_update_queue(
        [](suite::VXMSQL1& rows) { rows.set_icon(1, RPI.Selected == 1 ? "~yes3.ico" : ""); });
    // Declared here and not in a smaller block because the list keeps using it throughout run().
    suite::ListDoubleClick toggles(list, [&p] { p.toggle(); });
    list.add(toggles);
    list.on_accepted(kDate, [&p](suite::ListProcedure&) { p.date_check(); });
    list.on_accepted(kType, [&p](suite::ListProcedure&) { p.type_check(); });
    list.on_field_event(kType, [&p](suite::ListProcedure&) { p.type_scrolled(); });
    list.on_accepted(kCustomer, [&p](suite::ListProcedure&) { p.customer_typed(); });
    list.on_accepted(kCustomerLookup, [&p](suite::ListProcedure&) { p.lookup_customer(); });
    list.on_accepted(kTaxToLookup, [&p](suite::ListProcedure&) { p.lookup_tax_to(); });
    list.on_accepted(kOrderLookup, [&p](suite::ListProcedure&) { p.lookup_order(); });
    list.on_accepted(kPeriodLookup, [&p](suite::ListProcedure&) { p.lookup_period(); });
    list.on_accepted(kUseProject, [&p](suite::ListProcedure&) { p.use_project_check(); });
    list.on_accepted(kSite1, [&p](suite::ListProcedure&) { p.sites_changed(); });
    list.on_accepted(kSite2, [&p](suite::ListProcedure&) { p.sites_changed(); });
    // A new currency needs its own rate, and type_check() looks it up; without a type it does
    // nothing.
    list.on_accepted(kCurrency, [&p](suite::ListProcedure&) { p.type_check(); });
    list.on_accepted(kShipDate1, [&p](suite::ListProcedure&) { p.ship_date_check(true); });
    list.on_accepted(kShipDate2, [&p](suite::ListProcedure&) { p.ship_date_check(false); });
    list.on_accepted(kOption, [&p](suite::ListProcedure&) { p.option_rule(); });
    list.on_accepted(kTopType, [&p](suite::ListProcedure&) { p.top_rule(); });
    list.on_accepted(kDays, [&p](suite::ListProcedure&) { p.days_check(); });
    list.on_accepted(kDueDate, [&p](suite::ListProcedure&) { p.due_check(); });
    list.on_accepted(kReturns, [&p](suite::ListProcedure&) { p.returns_check(); });
    list.on_accepted(kAdvance, [&p](suite::ListProcedure&) { p.advance_check(); });
    list.on_accepted(kOrder, [&p](suite::ListProcedure&) { p.order_check(); });
    list.on_accepted(kTaxTo, [&p](suite::ListProcedure&) { p.tax_to_typed(); });
    list.on_accepted(kProcess, [&p](suite::ListProcedure&) { p.process(); });
    list.on_accepted(kSelectAll, [&p](suite::ListProcedure&) { p.all(true); });
    list.on_accepted(kDeselectAll, [&p](suite::ListProcedure&) { p.all(false); });
    list.on_accepted(kCreate, [&p](suite::ListProcedure&) { p.create(); });
    // Ties the removal of the run to the closing of the window, whichever way it is closed.
    list.on_close([&p](suite::ListProcedure&) { p.close(); });
    // Comes last, because the window works only with handlers that are already attached.
    list.run();
}

}  // namespace debko
