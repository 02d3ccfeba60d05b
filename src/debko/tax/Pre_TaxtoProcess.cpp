// Pre_TaxtoProcess.cpp: the tax process ("Tax Process"). The user chooses the
// tax-to customers, the invoices and how the tax invoice date is found; OK
// draws a run, has DBA.RPTaxToProcess fill it, opens TRPTax2Process on it,
// removes it afterwards and shows the exception log of the numbering on the
// "Log" tab. Opened by the host's menu and TARInvoice's "Create &Tax Inv";
// no rights of its own. GLO:CUST1, GLO:CUST2 and GLO:DATE keep its values.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "debko/tax/tax_runs.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Takes one tax process from its questions to its log in a single window. The handlers check each
// answer as it is given, and ok checks that none is missing before it starts a run. The customer
// range and the date live in Glo, where TSalestoTax2 and TRPTax2Process read them; the other
// answers are fields of TaxProcess bound to the controls. Glo::TaxLogSession links the numbering
// to the log: open clears it, TRPTax2Process sets it, and show_log and close read it.
constexpr const char* kProcessTab = "?TabProcess";
constexpr const char* kLogTab = "?TabLog";
constexpr const char* kType = "?LOC:TypeNo";
constexpr const char* kCust1 = "?GLO:CUST1";
constexpr const char* kCust2 = "?GLO:CUST2";
constexpr const char* kNo1 = "?LOC:No1";
constexpr const char* kNo2 = "?LOC:No2";
constexpr const char* kUseDate = "?LOC:UseTaxDate";
constexpr const char* kDays = "?DAYS_";
constexpr const char* kDaysPrompt = "?DaysPrompt";
constexpr const char* kDate = "?GLO:DATE";
constexpr const char* kDatePrompt = "?GLO:DATE:Prompt";
constexpr const char* kUseRate = "?LOC:UseTaxRate";
constexpr const char* kRate = "?LOC:XRPeriodTax";
constexpr const char* kRateLookup = "?LookupRate";

// The radio values 1, 2 and 3 are what use_tax_date_ holds and what date_option and ok compare
// with. The one entry of the type list shows Standard No and stores 1, the starting value of
// type_no_. The log list is not part of a tab, so open and ok hide and show it separately.
const suite::ListWindow kWindow{
    .procedure = "Pre_TaxtoProcess",
    .caption = "Tax Process",
    .locator = false,
    .sort = false,
    .above = {rt::sheet(
        "?Sheet1", {rt::tab("Process",
                            {rt::prompt("Type:"),
                             rt::drop_list(kType, "", "Standard No|#1"),
                             rt::prompt("From Customer:"),
                             rt::entry(kCust1, "@s10"),
                             rt::button("?LookupCust1", "..."),
                             rt::string("?LOC:Cust1", "@s40"),
                             rt::prompt("To Customer:"),
                             rt::entry(kCust2, "@s10"),
                             rt::button("?LookupCust2", "..."),
                             rt::string("?LOC:Cust2", "@s40"),
                             rt::prompt("From Invoice No:"),
                             rt::entry(kNo1, "@s20"),
                             rt::button("?LookupNo1", "..."),
                             rt::prompt("To Invoice No:"),
                             rt::entry(kNo2, "@s20"),
                             rt::button("?LookupNo2", "..."),
                             rt::option(kUseDate, " Tax Invoice Date ",
                                        {rt::radio("Use invoice date", "1"), rt::radio("Use other date", "2"),
                                         rt::radio("Use shipment date:", "3")}),
                             rt::entry(kDays, "@n-7"),
                             rt::prompt("days", kDaysPrompt),
                             rt::prompt("Tax Invoice Date:", kDatePrompt),
                             rt::entry(kDate, "@d6-"),
                             rt::check(kUseRate, " Use this Tax Rate ID:"),
                             rt::entry(kRate, "@n-7"),
                             rt::button(kRateLookup, "...")},
                            kProcessTab),
                    rt::tab("Log", {}, kLogTab)})},
    .lists = {{.table = &QZTEMPEXCEPTIONLOG,
               .format = "60L(2)|M~User ID~@s15@1020L(2)|M~Event String~@s255@0L(2)|M~Sys~@n-14@",
               .columns = {{"QZE2:LoginID"}, {"QZE2:EventStr"}, {"QZE2:Sys"}},
               .carried = {"QZE2:SessionID"},
               .order = "QZE2:Sys"}},
    .update_buttons = false,
    .buttons = {{"?OK", "OK"}},
    .select_use = "",
    .exit_use = "?Cancel",
    .exit_text = "Cancel",
    .tables = {&ARCUSTOMER2, &DUMMYTOTALS, &QZPERIOD, &QZXRPERIOD, &RPTRANSHDR}};

// Uses the picture of the date entry, so the limits in the warning read the way the user types
// dates: 1 April 2013 comes out as 01-04-2013.
std::string shown(rt::LONG date) {
    return rt::format_picture(rt::Value::from_date(date), "@d6-");
}

// The controls are bound to the addresses of these fields, so the object has to stay in place for
// as long as the window runs.
class TaxProcess {
  public:
    explicit TaxProcess(suite::ListProcedure& l) : l_(l) {}

    void open() {
        rt::Window& w = l_.window();
        // A number left from an earlier run would make show_log list that run's entries and close
        // delete them.
        Glo::TaxLogSession() = 0;
        Glo::DATE() = rt::today();
        Glo::CUST1() = "";
        Glo::CUST2() = "";
        w.bind(kType, &type_no_);
        w.bind(kCust1, Glo::CUST1().binding());
        w.bind(kCust2, Glo::CUST2().binding());
        w.bind("?LOC:Cust1", &cust1_name_);
        w.bind("?LOC:Cust2", &cust2_name_);
        w.bind(kNo1, &no1_);
        w.bind(kNo2, &no2_);
        w.bind(kUseDate, &use_tax_date_);
        w.bind(kDays, &days_);
        w.bind(kDate, Glo::DATE().binding());
        w.bind(kUseRate, &use_tax_rate_);
        w.bind(kRate, &xr_period_tax_);
        date_option();
        l_.hide(kLogTab);
        l_.hide(suite::ListProcedure::list_use(0));
        show_log();
    }

    // Shows just the controls the chosen way of dating needs: 1 none, 2 the date and the rate
    // check box, 3 the days. Runs from open too, where use_tax_date_ is 1 and all of them start
    // hidden.
    void date_option() {
        bool other = use_tax_date_ == 2;
        l_.hide(kDate, !other);
        l_.hide(kDatePrompt, !other);
        l_.hide(kUseRate, !other);
        // Has to come before rate_box, which reads it: each change of choice takes the tick off,
        // so the rate entry stays hidden until the user ticks again.
        use_tax_rate_ = 0;
        if (!other) xr_period_tax_ = 0;
        l_.hide(kDays, use_tax_date_ != 3);
        l_.hide(kDaysPrompt, use_tax_date_ != 3);
        rate_box();
        if (other) date_accepted();
        l_.window().display();
    }

    void rate_box() {
        l_.hide(kRate, use_tax_rate_ != 1);
        l_.hide(kRateLookup, use_tax_rate_ != 1);
    }

    // Accepts a date from StartDate to EndDate of the current period, both included. For a period
    // of 1 to 30 April, 30 April passes and 1 May brings the warning. A refused date becomes 0,
    // which ok takes as missing under choice 2. date_option calls this as well, so a date the user
    // never touches is checked too.
    void date_accepted() {
        QZP.PeriodID = Glo::CurrentPeriod();
        rt::LONG date = Glo::DATE();
        if (!QZPERIOD.fetch("KEY1")) {
            Glo::DATE() = 0;
            return select(kDate);
        }
        if (date < QZP.StartDate || date > QZP.EndDate) {
            rt::message("Tax Invoice Date must be between " + shown(QZP.StartDate) + " and " +
                            shown(QZP.EndDate) + " for this period",
                        "Warning", rt::Icon::Hand);
            Glo::DATE() = 0;
            select(kDate);
        }
        l_.window().display();
    }

    // The picker opens for its button and for a typed code that is not on file; an empty typed
    // code skips it and clears the name. A typed and a picked code then go through the same fetch
    // and group test, and one that fails is cleared together with its name.
    void customer_accepted(bool first, bool lookup) {
        auto& code = first ? Glo::CUST1() : Glo::CUST2();
        auto& name = first ? cust1_name_ : cust2_name_;
        ARC.CustID = code.get();
        bool known = !code.str().empty() && ARCUSTOMER2.fetch("KEY1");
        if (lookup || (!code.str().empty() && !known)) {
            // The request goes through a global, so it is set right before the picker runs, and
            // the response is read right after, before another procedure can replace it.
            suite::GLOBALREQUEST() = suite::SelectRecord;
            SelectTaxToCustomer_Process();
            if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return select(first ? kCust1 : kCust2);
            code = ARC.CustID;
        }
        ARC.CustID = code.get();
        // Order matters: the group is compared after the fetch has succeeded, because GroupA_ID
        // belongs to this customer only then. Both ends of the group range are allowed.
        if (code.str().empty() || !ARCUSTOMER2.fetch("KEY1") || ARC.GroupA_ID < Glo::FromCustGroup() ||
            ARC.GroupA_ID > Glo::ToCustGroup()) {
            code = "";
            name = "";
            select(first ? kCust1 : kCust2);
        } else {
            name = ARC.CustName.str().substr(0, 40);
        }
        l_.window().display();
    }

    // An empty typed number, or one found in RPTRANSHDR, is left as it is; ok catches the empty
    // one. Otherwise TSalestoTax2 opens, and since its filter reads Glo::CUST1 and Glo::CUST2, the
    // customers should be chosen first.
    void invoice_accepted(bool first, bool lookup) {
        auto& no = first ? no1_ : no2_;
        RPT.TrNo = no;
        if (!lookup && (no.trimmed().empty() || RPTRANSHDR.fetch("No_"))) return;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        TSalestoTax2();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted)
            no = RPT.TrNo;
        else
            select(first ? kNo1 : kNo2);
        l_.window().display();
    }

    // The rate period must cover the tax invoice date, both ends included: with Date1 1 April and
    // Date2 7 April, 7 April passes and 8 April sets the ID back to 0. A zero ID is what ok
    // refuses while the rate box is ticked.
    void rate_accepted() {
        QZX3.XRPeriod = xr_period_tax_;
        rt::LONG date = Glo::DATE();
        if (!QZXRPERIOD.fetch("KEY1") || date < QZX3.Date1 || date > QZX3.Date2) {
            xr_period_tax_ = 0;
            select(kRate);
        }
        l_.window().display();
    }

    void rate_lookup() {
        QZX3.XRPeriod = xr_period_tax_;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectXPeriod2();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted)
            xr_period_tax_ = static_cast<rt::SHORT>(QZX3.XRPeriod);
        // Runs after a cancelled pick as well, so the ID still in the entry is checked again.
        rate_accepted();
    }

    void ok() {
        if (Glo::CUST1().str().empty()) return select(kCust1);
        if (Glo::CUST2().str().empty()) return select(kCust2);
        if (no1_.trimmed().empty()) return select(kNo1);
        if (no2_.trimmed().empty()) return select(kNo2);
        if (use_tax_date_ == 2) {
            if (Glo::DATE() == 0) return select(kDate);
            if (use_tax_rate_ == 1 && xr_period_tax_ == 0) return select(kRate);
        }
        // The run is drawn with its placeholder, so two processes never share one.
        auto run = taxrun::draw_run();
        if (!run) return rt::stop(af::FILEERROR());
        suite::SqlReply fill;
        if (!fill.call_no_result(
                "DBA.RPTaxToProcess",
                {rt::Value::from_int(*run), rt::Value::from_text(Glo::SiteID1().str()),
                 rt::Value::from_text(Glo::SiteID2().str()), rt::Value::from_text(Glo::Entity1().str()),
                 rt::Value::from_text(Glo::Entity2().str()), rt::Value::from_text(no1_.str()),
                 rt::Value::from_text(no2_.str()), rt::Value::from_int(type_no_),
                 rt::Value::from_int(Glo::CurrentPeriod()), rt::Value::from_text(Glo::CUST1().str()),
                 rt::Value::from_text(Glo::CUST2().str())}))
            return rt::stop(af::FILEERROR());
        // Comes back once its window is closed, so the rows of the run must stay until here and
        // can be removed after it.
        TRPTax2Process(*run, use_tax_rate_, xr_period_tax_, type_no_, days_, use_tax_date_);
        if (!taxrun::end_run(*run)) return rt::stop(af::FILEERROR());
        // Needed again because TRPTax2Process may have drawn a log session since open set the
        // filter.
        show_log();
        l_.hide(kProcessTab);
        l_.hide(kLogTab, false);
        l_.hide(suite::ListProcedure::list_use(0), false);
        l_.disable("?OK");
        l_.window()["?Cancel"].set_text("Close");
        l_.window().display();
    }

    // The log of a run can be read only while this window is open, as its entries are removed
    // here.
    void close() {
        suite::SqlReply q;
        if (!q.send("NoResultCall DELETE FROM DBA.QZTempExceptionLog WHERE SessionID = ?",
                    {rt::Value::from_int(Glo::TaxLogSession())}))
            rt::stop(af::FILEERROR());
    }

  private:
    suite::ListProcedure& l_;
    rt::SHORT type_no_ = 1;
    rt::CSTRING<20> no1_, no2_;
    rt::STRING<40> cust1_name_, cust2_name_;
    // 1 is the invoice date, 2 the date in Glo::DATE, 3 the shipment date, the one choice that
    // shows days_.
    rt::SHORT use_tax_date_ = 1;
    rt::SHORT days_ = 0;
    rt::BYTE use_tax_rate_ = 0;
    rt::SHORT xr_period_tax_ = 0;

    void select(const char* use) { l_.window().select(l_.window().number_of(use)); }

    // The number is written into the filter text, so this has to be called again after each change
    // of Glo::TaxLogSession.
    void show_log() {
        l_.list().FORCEGLOBALFILTER("QZE2.\"SESSIONID\" = " + std::to_string(Glo::TaxLogSession()));
    }
};

}  // namespace

void Pre_TaxtoProcess() {
    suite::ListProcedure list(kWindow);
    TaxProcess p(list);
    list.on_open([&](suite::ListProcedure&) {
        suite::SETCOUNTWINDOW(1);
        p.open();
    });
    list.on_accepted(kUseDate, [&](suite::ListProcedure&) { p.date_option(); });
    list.on_accepted(kUseRate, [&](suite::ListProcedure&) { p.rate_box(); });
    list.on_accepted(kDate, [&](suite::ListProcedure&) { p.date_accepted(); });
    // The first flag picks the From or the To side, the second tells the lookup button from typed
    // input.
    list.on_accepted(kCust1, [&](suite::ListProcedure&) { p.customer_accepted(true, false); });
    list.on_accepted(kCust2, [&](suite::ListProcedure&) { p.customer_accepted(false, false); });
    list.on_accepted("?LookupCust1", [&](suite::ListProcedure&) { p.customer_accepted(true, true); });
    list.on_accepted("?LookupCust2", [&](suite::ListProcedure&) { p.customer_accepted(false, true); });
    list.on_accepted(kNo1, [&](suite::ListProcedure&) { p.invoice_accepted(true, false); });
    list.on_accepted(kNo2, [&](suite::ListProcedure&) { p.invoice_accepted(false, false); });
    list.on_accepted("?LookupNo1", [&](suite::ListProcedure&) { p.invoice_accepted(true, true); });
    list.on_accepted("?LookupNo2", [&](suite::ListProcedure&) { p.invoice_accepted(false, true); });
    list.on_accepted(kRate, [&](suite::ListProcedure&) { p.rate_accepted(); });
    list.on_accepted(kRateLookup, [&](suite::ListProcedure&) { p.rate_lookup(); });
    list.on_accepted("?OK", [&](suite::ListProcedure&) { p.ok(); });
    list.on_close([&](suite::ListProcedure&) {
        p.close();
        suite::SETCOUNTWINDOW(0);
    });
    list.run();
}

}  // namespace debko
