// Pre_BatchTaxInv.cpp: batch tax invoice numbering ("Batch Tax Invoice No").
// Draws a run of RPTAXTOPROCESS, has DBA.AR_BatchTaxToProcess fill it with the
// tax-to customer's invoices, lets the user tick them and number them through
// DBA.AR_CreateBatchTaxToProcess, automatically or by a number typed over the
// database's suggestion. Opened by TARInvoice's "&Batch Tax Inv"; the run
// goes when the window closes.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax_number_scheme.h"
#include "debko/tax/tax_runs.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_double_click.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using taxno::TaxNumberParts;

// These names tie a control in kWindow to its variable, its handler and the code that selects,
// hides or disables it, so every use has to carry the same string.
constexpr const char* kFrom = "?LOC:FROMTRDATE";
constexpr const char* kTo = "?LOC:TOTRDATE";
constexpr const char* kCustomer = "?LOC:CUSTTAXTO";
constexpr const char* kCustomerLookup = "?LookupCustTaxTo";
constexpr const char* kCurrency = "?LOC:CURRENCYID";
constexpr const char* kProcess = "?Process";
constexpr const char* kSelectAll = "?SelectAll";
constexpr const char* kDeselectAll = "?DeselectAll";
constexpr const char* kTaxGroup = "?TaxGroup";
constexpr const char* kTaxDate = "?LOC:TAXINVOICEDATE";
constexpr const char* kPeriod = "?LOC:XRPERIODTAX";
constexpr const char* kPeriodLookup = "?LookupXRPeriodTax";
constexpr const char* kSubmitDate = "?LOC:TAXSUBMITDATE";
constexpr const char* kManual = "?MANUAL_";
constexpr const char* kNumberGroup = "?NumberGroup";
constexpr const char* kOldGroup = "?OldGroup";
constexpr const char* kNewGroup = "?NewGroup";
constexpr const char* kCode = "?TAXTRCODE_";
constexpr const char* kStatus = "?TAXNUMBER_";
constexpr const char* kBranch = "?BRANCHCODE_";
constexpr const char* kYear = "?TAXYEAR_";
constexpr const char* kSequence = "?TAXSEQUENCE_";
constexpr const char* kSerial = "?TAX2SEQUENCE_";
constexpr const char* kFullNumber = "?LOC:TAXINVOICENO";
constexpr const char* kSave = "?SaveTaxInvoiceNo";

// The list shows the run's rows joined to their RPTRANSHDR headers by TrNo. The groups are nested
// on purpose: ?TaxGroup follows the number of ticks, ?NumberGroup inside it follows manual mode,
// and ?OldGroup and ?NewGroup inside that follow the numbering scheme, so each level can be
// switched on its own.
const suite::ListWindow kWindow{
    .procedure = "Pre_BatchTaxInv",
    .caption = "Batch Tax Invoice No",
    .locator = false,
    .sort = false,
    .above = {rt::prompt("From Date:"), rt::entry(kFrom, "@d6-"), rt::prompt("To Date:"),
              rt::entry(kTo, "@d6-"), rt::prompt("Customer Tax To:"), rt::entry(kCustomer, "@s10"),
              rt::button(kCustomerLookup, "..."), rt::string("?LOC:CUSTNAME", "@s50"), rt::prompt("Site:"),
              rt::string("?LOC:SITEID", "@s10"), rt::string("?LOC:SITEDESC", "@s25"), rt::prompt("Entity:"),
              rt::string("?LOC:CURRENTENTITY", "@s10"), rt::string("?LOC:ENTITYDESC", "@s50"),
              rt::prompt("Currency:"), rt::drop_list(kCurrency, "12L(2)|M~Currency ID~@s3@"),
              rt::button(kProcess, "&Process")},
    .lists = {{.table = &RPTAXTOPROCESS,
               .format = "10L(2)|MI~S~@s1@40R(2)|M~Invoice Date~L@d6-@60L(2)|M~Invoice No~@s15@"
                         "100L(2)|M~Manual Ref.~@s25@16L(2)|M~Ccy~@s3@80R(2)|M~Tax Amount~L@n-25.4@"
                         "80R(2)|M~Net Amount~L@n-25.4@",
               .columns = {{"RPT2:Selected"},
                           {"RPT:TrDate"},
                           {"RPT2:TrNo"},
                           {"RPT:TrManualRef"},
                           {"RPT2:CurrencyID"},
                           {"RPT2:Tax"},
                           {"RPT:NetAmt"}},
               .carried = {"RPT2:SessionID"},
               .joins = {{&RPTRANSHDR, {{"RPT:TrNo", "RPT2:TrNo"}}}},
               .order = "RPT2:TrNo"}},
    .below = {rt::prompt("Total Invoice to Process:"), rt::string("?LOC:TOTINV", "@n-7"),
              rt::button(kSelectAll, "&Select All"), rt::button(kDeselectAll, "&Deselect All"),
              rt::group(kTaxGroup, "",
                        {rt::prompt("Tax Invoice Date:"), rt::entry(kTaxDate, "@d6-"),
                         rt::prompt("Tax Exchange Rate:"), rt::entry(kPeriod, "@n-7"),
                         rt::button(kPeriodLookup, "..."), rt::string("?PTAX:XRTYPE", "@s5"),
                         rt::string("?PTAX:DATE1", "@d6-"), rt::string("?PTAX:DATE2", "@d6-"),
                         rt::prompt("Tax Submit Date:"), rt::entry(kSubmitDate, "@d6-"),
                         rt::check(kManual, "Set Manual Tax InvoiceNo"),
                         rt::group(kNumberGroup, "Tax Invoice No:",
                                   {rt::entry(kCode, "@s2"), rt::entry(kStatus, "@s1"),
                                    rt::group(kOldGroup, "",
                                              {rt::entry(kBranch, "@s3"), rt::entry(kYear, "@s2"),
                                               rt::entry(kSequence, "@s8")}),
                                    rt::group(kNewGroup, "", {rt::entry(kSerial, "@s15")}),
                                    rt::string(kFullNumber, "@s50")}),
                         rt::button(kSave, "&Save Tax Invoice No")})},
    .update_buttons = false,
    .select_use = "",
    .tables = {&ARCUSTOMER2, &DUMMYTOTALS, &QZCURRENCY, &QZENTITY, &QZPERIOD, &QZSITE, &QZTAXINVOICENO,
               &QZXRPERIODTAX, &RPTRANSHDR},
};

// Clips the text before it goes out as an SQL or procedure parameter.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// Uses the same picture as the date entries, so a date in a message reads as it does in its field.
std::string shown(rt::LONG date) {
    return rt::format_picture(rt::Value::from_date(date), "@d6-");
}

// Holds the state of one window and the handlers wired up in Pre_BatchTaxInv. The normal path is
// open, process, ticks, tax date and save, with close at the end. Ticks live in the database
// rather than here: each change is an UPDATE, after which RecountTaxSession rebuilds the counts,
// the date limit and the rate type from the table.
class Batch {
  public:
    explicit Batch(suite::ListProcedure& l) : l_(l) {}

    // The run number comes first because the list filter and nearly every statement below are
    // limited by it. If none can be drawn, run_ stays 0 and close() has nothing to end.
    void open() {
        auto run = taxrun::draw_run();
        if (!run) return rt::stop(af::FILEERROR());
        run_ = *run;
        rt::Window& w = l_.window();
        // The controls work on the members themselves: handlers read what was typed from them, and
        // a handler that changes one calls display() to show it.
        w.bind(kFrom, &from_);
        w.bind(kTo, &to_);
        w.bind(kCustomer, &customer_);
        w.bind("?LOC:CUSTNAME", &customer_name_);
        w.bind("?LOC:SITEID", &site_);
        w.bind("?LOC:SITEDESC", &site_desc_);
        w.bind("?LOC:CURRENTENTITY", &entity_);
        w.bind("?LOC:ENTITYDESC", &entity_desc_);
        w.bind(kCurrency, &currency_);
        w.bind("?LOC:TOTINV", &ticked_);
        w.bind(kTaxDate, &tax_date_);
        w.bind(kPeriod, &period_);
        w.bind("?PTAX:XRTYPE", &period_type_);
        w.bind("?PTAX:DATE1", &period_from_);
        w.bind("?PTAX:DATE2", &period_to_);
        w.bind(kSubmitDate, &submit_date_);
        w.bind(kManual, &manual_);
        w.bind(kCode, &parts_.TaxTrCode_);
        w.bind(kStatus, &parts_.TaxNumber_);
        w.bind(kBranch, &parts_.BranchCode_);
        w.bind(kYear, &parts_.TaxYear_);
        w.bind(kSequence, &parts_.TaxSequence_);
        w.bind(kSerial, &parts_.Tax2Sequence_);
        w.bind(kFullNumber, &parts_.TaxInvoiceNo);

        scheme_ = taxno::read_scheme_settings();
        multi_entity_ = rt::text_to_int(suite::GETCONFIG("AR_MultiEntityTax", "G", "G", "0"));
        default_entity_ = suite::GETCONFIG("AR_DefaultEntityTax", "G", "G", "");
        // An unreadable setting falls back to 1 April 2013, the same day as the default text, so
        // multi_start_ has a usable date either way.
        auto start =
            rt::parse_iso_date(rt::clip(suite::GETCONFIG("AR_MultiEntTaxStartDate", "G", "G", "2013-04-01")));
        multi_start_ = start ? *start : rt::make_date(2013, 4, 1);

        // The current period supplies both the starting dates and the limits that from_accepted
        // and to_accepted enforce. If its row isn't found the limits stay 0, and any date typed
        // later is refused.
        QZP.PeriodID = Glo::CurrentPeriod();
        if (QZPERIOD.fetch("KEY1")) {
            period_start_ = QZP.StartDate;
            period_end_ = QZP.EndDate;
        }
        from_ = period_start_;
        to_ = period_end_;
        site_ = Glo::CurrentSiteID().get();
        QZS1.SiteID = site_;
        if (QZSITE.fetch("QZSite")) site_desc_ = QZS1.Description;
        entity_ = Glo::CurrentEntityID().get();
        // Only a starting value: choose_tax_entity sets it again on each save that has a tax date
        // and a period.
        tax_entity_ = entity_.str();
        QZE.EntityID = entity_;
        if (QZENTITY.fetch("KEY1")) entity_desc_ = QZE.Description;

        // Limits the list to this run, because the table holds the rows of other sessions too.
        // Rows with TrNo '0' are left out here and in every count and update below, so the totals
        // agree with what the list shows.
        l_.add_filter("RPT2.\"SESSIONID\" = " + std::to_string(run_) + " AND RPT2.\"TRNO\" <> '0'");
        // The window opens up in stages: process() enables the tick buttons once invoices are
        // found, RecountTaxSession enables the tax group once something is ticked, and save()
        // shows the number group once there is a suggestion to edit.
        l_.disable(kSelectAll);
        l_.disable(kDeselectAll);
        l_.disable(kTaxGroup);
        l_.hide(kNumberGroup);
        w.display();
    }

    void close() {
        // A run_ of 0 means open() got no run, so there is nothing to remove.
        if (run_ && !taxrun::end_run(run_)) rt::stop(af::FILEERROR());
    }

    // ---- parameters ----

    void from_accepted() {
        // A blank date (0) passes here and is only insisted on by process(). With a period of 1 to
        // 31 May, 3 June is refused and blanked. The order of the two dates is checked only when
        // both are filled in.
        if (from_ != 0 && (from_ < period_start_ || from_ > period_end_))
            refuse_date("From date must be within " + shown(period_start_) + " and " + shown(period_end_) +
                            " for this period.",
                        from_, kFrom);
        else if (from_ != 0 && to_ != 0 && from_ > to_)
            refuse_date("To Date must be greater than or equal with From Date!", from_, kFrom);
    }

    void to_accepted() {
        // Mirrors from_accepted, but blanks the To date, so the value lost is the one just typed.
        if (to_ != 0 && (to_ < period_start_ || to_ > period_end_))
            refuse_date("To Date must be within " + shown(period_start_) + " and " + shown(period_end_) +
                            " for this period.",
                        to_, kTo);
        else if (to_ != 0 && from_ != 0 && to_ < from_)
            refuse_date("To Date must be greater than or equal with From Date!", to_, kTo);
    }

    // Accepts a customer only if it exists and its GroupA_ID lies within the global group range,
    // both ends included. The order of the tests matters: a blank code skips the fetch, and the
    // group is compared only after the fetch has filled ARC.
    void customer_accepted() {
        ARC.CustID = customer_;
        if (customer_.trimmed().empty() || !ARCUSTOMER2.fetch("KEY1") ||
            ARC.GroupA_ID < Glo::FromCustGroup() || ARC.GroupA_ID > Glo::ToCustGroup()) {
            customer_ = "";
            customer_name_ = "";
            currency_ = "";
            select(kCustomer);
        } else {
            customer_name_ = ARC.CustName;
            // The customer's currency is only a default; the drop list can still change it before
            // process() runs.
            currency_ = ARC.CurrencyID;
        }
        l_.window().display();
    }

    // ARC.CustID carries the code both ways, in as the starting value and out as the choice. The
    // result goes through customer_accepted even after a cancel, so a looked-up code meets the
    // same checks as a typed one.
    void customer_lookup() {
        ARC.CustID = customer_;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectTaxToCustomer_Process();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) customer_ = ARC.CustID;
        customer_accepted();
    }

    void process() {
        // A missing parameter only moves the cursor to the first blank field; no message is shown.
        if (from_ == 0) return select(kFrom);
        if (to_ == 0) return select(kTo);
        if (customer_.trimmed().empty()) return select(kCustomer);
        if (currency_.trimmed().empty()) return select(kCurrency);
        suite::SqlReply q;
        if (!q.call("DBA.AR_BatchTaxToProcess",
                    {rt::Value::from_int(run_), text(site_.view()), text(entity_.view()),
                     rt::Value::from_date(from_), rt::Value::from_date(to_), text(customer_.view()),
                     text(currency_.view())}))
            return rt::stop(af::FILEERROR());
        q.next();
        // The procedure's reply is read as a count: above 0, there are invoices to tick.
        if (DUM.LongResult > 0) {
            // The parameters are locked once the run is filled, because its rows belong to them.
            // save() passes customer_ again and relies on it still being the one the run was
            // filled for.
            for (const char* c : {kFrom, kTo, kCustomer, kCustomerLookup, kCurrency, kProcess}) l_.disable(c);
            l_.disable(kSelectAll, false);
            l_.disable(kDeselectAll, false);
        } else {
            rt::message("No Sales Invoice will be proceed!", "Warning", rt::Icon::Information);
        }
        // Done for an empty result as well, so that the list, the counts and the tax group match
        // the table.
        reload();
        RecountTaxSession();
    }

    // ---- ticks ----

    void toggle() {
        long row = l_.list().selected();
        // Without a selected row there is no TrNo to toggle.
        if (row < 1) return;
        // The new tick is worked out from the stored value, not from the one on screen. Both keys
        // are needed, since TrNo alone could also match a row of another run.
        tick(
            "NoResultCall UPDATE DBA.RPTaxToProcess SET Selected = CASE WHEN Selected = 0 THEN 1 ELSE 0 END "
            "WHERE "
            "TrNo = ? AND SessionID = ?",
            {text(rt::clip(l_.list().value("RPT2:TrNo").as_text())), rt::Value::from_int(run_)});
    }
    // Touches only the rows whose tick really changes, and like toggle() leaves the refreshing to
    // tick().
    void select_all(bool on) {
        tick(on ? "NoResultCall UPDATE DBA.RPTaxToProcess SET Selected = 1 WHERE SessionID = ? AND TrNo <> "
                  "'0' AND "
                  "Selected = 0"
                : "NoResultCall UPDATE DBA.RPTaxToProcess SET Selected = 0 WHERE SessionID = ? AND TrNo <> "
                  "'0' AND "
                  "Selected = 1",
             {rt::Value::from_int(run_)});
    }

    // Rebuilds everything that depends on which rows are ticked. It must run after any change to
    // the run's rows; process(), tick() and save() each call it.
    void RecountTaxSession() {
        all_ = count("SELECT COUNT(*) FROM DBA.RPTaxToProcess WHERE SessionID = ? AND TrNo <> '0'");
        ticked_ = count(
            "SELECT COUNT(*) FROM DBA.RPTaxToProcess WHERE SessionID = ? AND TrNo <> '0' AND Selected = 1");
        if (ticked_ > 0) {
            l_.disable(kTaxGroup, false);
            // The earliest ticked invoice decides the date limit for the whole batch. INTransHdr
            // is asked first; a 0 from it, meaning no date or a failed query, leads to the same
            // question on RPTransHdr.
            rt::LONG earliest = date_of(
                "SELECT MIN(b.TRDate) FROM DBA.RPTaxToProcess a JOIN DBA.INTransHdr b ON b.InvoiceNo = "
                "a.TrNo WHERE "
                "a.SessionID = ? AND a.TrNo <> '0' AND a.Selected = 1");
            if (earliest == 0)
                earliest = date_of(
                    "SELECT MIN(b.TrDate) FROM DBA.RPTaxToProcess a JOIN DBA.RPTransHdr b ON b.TrNo = a.TrNo "
                    "WHERE "
                    "a.SessionID = ? AND a.TrNo <> '0' AND a.Selected = 1");
            latest_ = taxno::LatestTaxDate(earliest);
            suite::SqlReply q({"DUM:ShortResult"});
            // Cleared before the query so that a failure doesn't leave the type of an earlier
            // selection. MAX reduces mixed invoices to one type: with types A and B ticked, B is
            // used.
            rate_type_ = "";
            if (q.send(
                    "SELECT MAX(c.XRTypeTax) FROM DBA.RPTaxToProcess a JOIN DBA.RPTransHdr b ON b.TrNo = "
                    "a.TrNo "
                    "JOIN DBA.RPTRType c ON c.TrType = b.TrType WHERE a.SessionID = ? AND a.TrNo <> '0' AND "
                    "a.Selected = 1",
                    {rt::Value::from_int(run_)}) &&
                q.next())
                rate_type_ = DUM.ShortResult.str();
        } else {
            // With nothing ticked, the tax date, submit date, rate period and number parts are
            // dropped, so the next selection doesn't inherit them.
            l_.disable(kTaxGroup);
            latest_ = 0;
            tax_date_ = 0;
            submit_date_ = 0;
            clear_period();
            rate_type_ = "";
            manual_ = 0;
            clear_parts();
        }
        l_.window().display();
    }

    // ---- tax values ----

    void tax_date_accepted() {
        // A latest_ of 0 means no limit. With a limit of 15 May, typing 20 May gives the message,
        // puts 15 May in the field and carries on below with that date.
        if (latest_ != 0 && tax_date_ > latest_) {
            rt::message("Tax Invoice Date must be lower than or equal with " + shown(latest_), "Warning",
                        rt::Icon::Hand);
            tax_date_ = latest_;
            select(kTaxDate);
        }
        if (tax_date_ == 0) {
            clear_period();
            l_.disable(kPeriodLookup);
            l_.window().display();
            return;
        }
        // The lookup needs a tax date to work with, so its button is enabled only while one is
        // set.
        l_.disable(kPeriodLookup, false);
        // The period must be found before period_valid runs, because that checks period_ and fills
        // in the type and dates shown beside it.
        period_ = find_period();
        if (!period_valid()) return;
        if (manual_ == 1) {
            // Tells whether the date has moved across the multi-entity start since the last
            // numbering call. With a start of 1 April 2013, going from 31 March to 2 April crosses
            // it, while going from 2 to 5 April doesn't. Crossing can change the tax entity, so
            // the number on screen no longer fits.
            bool crossed = multi_entity_ == 1 && last_numbering_ != 0 && last_numbering_ != tax_date_ &&
                           ((last_numbering_ < multi_start_) != (tax_date_ < multi_start_));
            if (crossed) {
                parts_.TaxInvoiceNo = "";
                // Hiding the group is what makes the save() below ask for a new suggestion instead
                // of using the parts on screen.
                l_.hide(kNumberGroup);
            } else {
                show_scheme_groups();
            }
            save();
        }
        l_.window().display();
    }

    void period_accepted() {
        // In manual mode a valid period goes straight on to save(), which either fetches a
        // suggestion or uses the number already entered. In automatic mode the user still has to
        // press the button.
        if (period_valid() && manual_ == 1) save();
    }

    void period_lookup() {
        // The current period and the tax date are placed in the record buffers before the
        // selection window opens, and the choice comes back through PTAX. period_accepted then
        // checks it like a typed one.
        PTAX.XRPeriod = period_;
        RPT.TaxInvoiceDate = tax_date_;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectARRPXRPeriodTax();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) period_ = PTAX.XRPeriod;
        period_accepted();
    }

    void manual_accepted() {
        // Ticking the box runs save() while the number group is still hidden, which fetches a
        // suggested number. Unticking it drops the number and hides the group again.
        if (manual_ == 1)
            save();
        else
            clear_parts();
        l_.window().display();
    }

    void code_accepted() {
        std::string c(parts_.TaxTrCode_.trimmed());
        // The length test is needed because these are text comparisons: "015" sorts between "01"
        // and "09" but isn't a valid code. "07" passes and "10" is refused. A blank passes here
        // and is caught by save().
        if (!c.empty() && !(c.size() == 2 && c >= "01" && c <= "09")) {
            rt::message("Must be between '01' and '09'", "Warning", rt::Icon::Exclamation);
            parts_.TaxTrCode_ = "";
            select(kCode);
        }
    }

    void status_accepted() {
        std::string s(parts_.TaxNumber_.trimmed());
        // A blank passes here as well; save() asks for it before a manual number is used.
        if (!s.empty() && s != "0" && s != "1") {
            rt::message("Must be between 0 and 1", "Warning", rt::Icon::Exclamation);
            parts_.TaxNumber_ = "";
            select(kStatus);
        }
    }

    void sequence_accepted() {
        if (parts_.TaxSequence_.trimmed().empty()) return;
        // The check depends on the branch, the year and tax_entity_ as well as the sequence. The
        // entity is already chosen by then, because the number group only appears after a save()
        // has set it.
        if (auto refusal = taxno::sequence_refusal(parts_, tax_entity_)) {
            rt::message(*refusal, "Warning", rt::Icon::Exclamation);
            parts_.TaxSequence_ = "";
            select(kSequence);
        }
        l_.window().display();
    }

    void serial_accepted() {
        if (parts_.Tax2Sequence_.trimmed().empty()) return;
        // This only looks; the serial isn't reserved until save(). The result has three states: no
        // value when the query failed, false when the serial is taken, true when it is free. The
        // first two both clear the entry.
        auto free = taxno::serial_available(tax_entity_, std::string(parts_.BranchCode_.trimmed()),
                                            rt::date_year(tax_date_), parts_.Tax2Sequence_.str());
        if (!free) rt::message("Check TaxInvNo : " + af::FILEERROR());
        if (!free || !*free) {
            rt::message(taxno::kSerialTaken, "Warning", rt::Icon::Exclamation);
            parts_.Tax2Sequence_ = "";
            select(kSerial);
        }
    }

    // "&Save Tax Invoice No".
    void save() {
        // Automatic numbering takes one pass. Manual numbering takes two: with the number group
        // hidden, the procedure is called with a blank number and its reply is put in the fields
        // as a suggestion; with the group shown, the edited parts are checked, composed and sent.
        // Steps that lack a value move the cursor there and stop.
        if (tax_date_ == 0) return select(kTaxDate);
        if (period_ == 0) return select(kPeriod);
        // The entity has to be settled first, because the sequence check, the serial reservation,
        // the duplicate check and the numbering call all use it.
        if (!choose_tax_entity()) return;
        bool is_new = taxno::new_scheme(scheme_, tax_date_);
        // Records which manual pass this is before anything below changes what is visible.
        bool group_shown = !l_.window()[kNumberGroup].hidden();
        std::string number;
        // Stays blank unless a serial is really taken from the pool, so the release() calls below
        // do nothing in the other cases.
        std::string reserved;
        if (manual_ == 1 && group_shown) {
            if (parts_.TaxTrCode_.trimmed().empty()) return select(kCode);
            if (parts_.TaxNumber_.trimmed().empty()) return select(kStatus);
            if (is_new) {
                show_scheme_groups();
                if (parts_.Tax2Sequence_.trimmed().empty()) return select(kSerial);
                // Reserving comes after the other fields are known to be filled, so a blank one
                // can't leave a serial held. From here on, a refusal has to hand it back through
                // release().
                if (!taxno::ReserveTaxInvoiceNo(tax_entity_, std::string(parts_.BranchCode_.trimmed()),
                                                parts_.Tax2Sequence_.str())) {
                    rt::message(taxno::kSerialTaken, "Warning", rt::Icon::Exclamation);
                    parts_.Tax2Sequence_ = "";
                    return select(kSerial);
                }
                reserved = parts_.Tax2Sequence_.str();
            } else {
                show_scheme_groups();
                if (parts_.BranchCode_.trimmed().empty() || parts_.TaxYear_.trimmed().empty()) {
                    rt::message(" Cannot save tax invoice number: Missing tax code.", "Warning",
                                rt::Icon::Exclamation);
                    return;
                }
                if (parts_.TaxSequence_.trimmed().empty()) return select(kSequence);
                // Again with the branch and year as saved: they stay editable after the sequence.
                if (auto refusal = taxno::sequence_refusal(parts_, tax_entity_)) {
                    rt::message(*refusal, "Warning", rt::Icon::Exclamation);
                    parts_.TaxSequence_ = "";
                    return select(kSequence);
                }
            }
            // Composing must follow the checks, as it builds the full number from the parts; the
            // duplicate check and the numbering call then use that text.
            taxno::ComposeTaxInvoiceNo(parts_, is_new);
            number = parts_.TaxInvoiceNo.str();
            suite::SqlReply exists;
            long used = 0;
            if (exists.call("DBA.RP_CheckTaxNoExist2",
                            {text(rt::iso_date(tax_date_)), text(tax_entity_), text(parts_.TaxID.view()),
                             text(number), rt::Value::from_int(1)}) &&
                exists.next())
                used = DUM.LongResult;
            else
                rt::message("RP_CheckTaxNoExist2 = " + af::FILEERROR());
            if (used != 0) {
                // The reserved serial goes back before the message, so it isn't held while the
                // user reads it.
                release(reserved);
                rt::message("Tax invoice no is already used by other invoice", "Warning", rt::Icon::Hand);
                parts_.TaxInvoiceNo = "";
                parts_.TaxSequence_ = "";
                return select(kSequence);
            }
        }
        suite::SqlReply q({"DUM:TextResult"});
        // A blank submit date is sent as the text "null" instead of a date. The number is blank
        // both in automatic mode and in the first manual pass; the manual_ flag tells these two
        // apart.
        if (!q.call("DBA.AR_CreateBatchTaxToProcess",
                    {rt::Value::from_int(run_), text(rt::iso_date(tax_date_)), rt::Value::from_int(period_),
                     submit_date_ == 0 ? rt::Value::from_text("null") : text(rt::iso_date(submit_date_)),
                     text(customer_.view()), text(tax_entity_), rt::Value::from_int(manual_), text(number),
                     text(Glo::CurrentLogin().str())})) {
            release(reserved);
            return rt::stop(af::FILEERROR());
        }
        q.next();
        // Noted even when the reply turns out to be an error. tax_date_accepted compares it with a
        // new date to see whether the multi-entity start was crossed.
        last_numbering_ = tax_date_;
        std::string reply = DUM.TextResult.str();
        // A refusal by the procedure arrives as ordinary reply text that begins with "Error", not
        // as a failed call, so it needs its own test and its own release.
        if (reply.rfind("Error", 0) == 0) {
            release(reserved);
            rt::message(std::string(rt::clip(reply)), "Warning", rt::Icon::Information);
            return;
        }
        // End of the first manual pass: the reply is the suggested number. It is split into the
        // fields of the scheme in force, and the cursor goes to the part most likely to be
        // changed. The next save() finds the group shown and sends the number.
        if (manual_ == 1 && !group_shown) {
            show_scheme_groups();
            l_.hide(kNumberGroup, false);
            parts_.TaxInvoiceNo = reply;
            taxno::SplitTaxInvoiceNo(parts_, is_new, tax_entity_);
            l_.window().display();
            return select(is_new ? kSerial : kSequence);
        }
        // Under the new scheme only the first 19 characters of the reply are shown; under the old
        // one the whole reply is.
        rt::message("Tax Invoice No = " + (is_new ? reply.substr(0, 19) : reply), "Information",
                    rt::Icon::Information);
        // Must come before the recount, which sets tax_date_ to 0 when no ticks are left, while
        // the pool check needs the year of that date.
        low_pool_warning();
        RecountTaxSession();
        // While the run still has rows, the window stays open and goes back to automatic mode for
        // the next batch. With none left it closes itself, which also ends the run through
        // close().
        if (all_ > 0) {
            manual_ = 0;
            clear_parts();
            reload();
            l_.window().display();
        } else {
            l_.window().post(rt::event::CloseWindow);
        }
    }

  private:
    // Held by reference, so the list procedure must outlive this object; Pre_BatchTaxInv declares
    // it first.
    suite::ListProcedure& l_;
    rt::LONG run_ = 0;
    // In all the date members 0 stands for a blank date.
    rt::LONG from_ = 0, to_ = 0, period_start_ = 0, period_end_ = 0;
    rt::CSTRING<11> customer_;
    rt::CSTRING<51> customer_name_;
    rt::CSTRING<11> site_;
    rt::STRING<26> site_desc_;
    rt::CSTRING<11> entity_;
    rt::CSTRING<51> entity_desc_;
    rt::CSTRING<4> currency_;
    // all_ counts the run's rows and decides whether the window closes after a save; ticked_ is
    // the total shown under the list.
    rt::LONG all_ = 0, ticked_ = 0;
    // latest_ is the upper limit for tax_date_, with 0 for none. last_numbering_ is the tax date
    // of the last numbering call, 0 before the first.
    rt::LONG tax_date_ = 0, submit_date_ = 0, latest_ = 0, last_numbering_ = 0;
    rt::LONG period_ = 0;
    rt::CSTRING<6> period_type_;
    rt::LONG period_from_ = 0, period_to_ = 0;
    rt::SHORT manual_ = 0;
    TaxNumberParts parts_;
    std::string rate_type_, tax_entity_, default_entity_;
    taxno::SchemeSettings scheme_;
    int64_t multi_entity_ = 0;
    rt::LONG multi_start_ = 0;

    void select(const char* use) { l_.window().select(l_.window().number_of(use)); }

    // The date is taken by reference so that the refused member itself, from_ or to_, is blanked
    // along with its field.
    void refuse_date(const std::string& msg, rt::LONG& date, const char* use) {
        rt::message(msg, "Warning", rt::Icon::Hand);
        date = 0;
        select(use);
        l_.window().display();
    }

    void reload() { l_.list().RESET(1); }

    // Expects a statement whose only parameter is the run. A failed query counts as 0, which
    // RecountTaxSession takes as nothing ticked and so resets the tax values.
    long count(const char* sql) {
        suite::SqlReply q;
        if (!q.send(sql, {rt::Value::from_int(run_)})) {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            return 0;
        }
        q.next();
        return DUM.LongResult;
    }

    rt::LONG date_of(const char* sql) {
        suite::SqlReply q({"DUM:DateResult"});
        // A failure gives 0 without a message; for its caller that means no date found.
        if (!q.send(sql, {rt::Value::from_int(run_)})) return 0;
        q.next();
        return DUM.DateResult;
    }

    void tick(const char* sql, std::initializer_list<rt::Value> params) {
        suite::SqlReply q;
        // A failed update is reported, yet the list and the counts are still refreshed, so the
        // screen shows what the table really holds.
        if (!q.send(sql, params)) rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        reload();
        RecountTaxSession();
    }

    void clear_period() {
        period_ = 0;
        period_type_ = "";
        period_from_ = 0;
        period_to_ = 0;
    }

    void clear_parts() {
        parts_.TaxTrCode_ = "";
        parts_.TaxNumber_ = "";
        parts_.BranchCode_ = "";
        parts_.TaxYear_ = "";
        parts_.TaxSequence_ = "";
        parts_.TaxInvoiceNo = "";
        // Hiding the group also returns manual numbering to its first pass, since save() goes by
        // its visibility.
        l_.hide(kNumberGroup);
    }

    // Only one of the two layouts is visible at a time. The tax date picks the scheme, so this has
    // to run again whenever that date changes.
    void show_scheme_groups() {
        bool is_new = taxno::new_scheme(scheme_, tax_date_);
        l_.hide(kNewGroup, !is_new);
        l_.hide(kOldGroup, is_new);
    }

    // The first period of the rate type holding the tax date.
    rt::LONG find_period() {
        suite::SqlReply q;
        // Both ends of a period count. With periods of 1 to 7 May and 8 to 14 May, 8 May finds the
        // second; if periods overlap, the lowest XRPeriod wins. A failed query gives 0, which
        // period_valid rejects.
        if (!q.send("SELECT XRPeriod FROM DBA.QZXRPERIODTAX WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? "
                    "ORDER BY "
                    "XRType, XRPeriod LIMIT 1",
                    {text(rate_type_), rt::Value::from_date(tax_date_), rt::Value::from_date(tax_date_)}))
            return 0;
        q.next();
        return DUM.LongResult;
    }

    // More than a test: success fills in the type and dates shown beside the period, failure
    // clears them and moves the cursor to the field. The fetch has to come before the date
    // comparisons, which read the record it loads.
    bool period_valid() {
        PTAX.XRPeriod = period_;
        if (period_ == 0 || !QZXRPERIODTAX.fetch("KEY1") || PTAX.Date1 > tax_date_ ||
            PTAX.Date2 < tax_date_) {
            clear_period();
            select(kPeriod);
            l_.window().display();
            return false;
        }
        period_type_ = PTAX.XRType;
        period_from_ = PTAX.Date1;
        period_to_ = PTAX.Date2;
        l_.window().display();
        return true;
    }

    bool choose_tax_entity() {
        // From the start date on, multi-entity mode uses the one configured entity. Otherwise the
        // entity comes from the invoice sets of the ticked rows' transaction types, and the lowest
        // EntityID is taken if there are several. Only a failed query returns false.
        if (multi_entity_ == 1 && tax_date_ >= multi_start_) {
            tax_entity_ = default_entity_;
            return true;
        }
        suite::SqlReply q({"DUM:TextResult"});
        if (!q.send(
                "SELECT MIN(a.EntityID) FROM DBA.QZTaxInvoiceSet a WHERE a.TrType IN (SELECT y.TrType FROM "
                "DBA.RPTaxToProcess z JOIN DBA.RPTransHdr y ON y.TrNo = z.TrNo WHERE z.SessionID = ? AND "
                "z.TrNo <> '0' AND z.Selected = 1)",
                {rt::Value::from_int(run_)})) {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
            return false;
        }
        q.next();
        tax_entity_ = DUM.TextResult.str();
        return true;
    }

    // A serial reserved for a save that was refused goes back to the pool.
    void release(const std::string& serial) {
        // The entity and branch must be the same as when the serial was reserved, so neither may
        // change in save() between reserving and releasing.
        if (!serial.empty())
            taxno::release_serial(tax_entity_, std::string(parts_.BranchCode_.trimmed()), serial);
    }

    void low_pool_warning() {
        // The reply fields are matched to the selected columns by position: No_, EntityID,
        // BranchCode. The newest used number shows which entity and branch to check.
        suite::SqlReply last({"DUM:LongResult", "DUM:TextResult", "DUM:ShortResult"});
        if (!last.send(
                "SELECT a.No_, a.EntityID, a.BranchCode FROM DBA.QZNewTaxInvoiceNo a JOIN "
                "DBA.QZTaxInvoiceCode "
                "b ON b.No_ = a.No_ WHERE a.Used_ = 1 ORDER BY a.Last_Modified DESC, a.No_ DESC LIMIT 1")) {
            rt::message(af::FILEERROR());
            return;
        }
        // If no number has been used yet, there is no pool to judge.
        if (!last.next()) return;
        std::string entity = DUM.TextResult.str(), branch = DUM.ShortResult.str();
        std::string multi = suite::GETCONFIG("AR_MultiEntityTax", "G", "G", "0");
        auto start =
            rt::parse_iso_date(rt::clip(suite::GETCONFIG("AR_MultiEntTaxStartDate", "G", "G", "2013-04-01")));
        if (rt::text_to_int(multi) == 1 && tax_date_ >= (start ? *start : 0))
            entity = suite::GETCONFIG("AR_DefaultEntityTax", "G", "G", "");
        // No value means the query failed, which is reported as a file error; the warning appears
        // only on a definite yes.
        auto low = taxno::pool_low(entity, std::string(rt::clip(branch)), rt::date_year(tax_date_));
        if (!low)
            rt::message(af::FILEERROR());
        else if (*low)
            rt::message(taxno::kPoolLow, "Warning", rt::Icon::Exclamation);
    }
};

}  // namespace

// Connects the window to a Batch. The handlers refer to the local objects here, which works
// because run() returns only after the window is done.
void Pre_BatchTaxInv() {
    suite::ListProcedure list(kWindow);
    Batch batch(list);
    af::FileDropClass currency;
    list.on_open([&](suite::ListProcedure& l) {
        // The drop list needs the control's number, so it is set up once the window is open and
        // not where it is declared.
        currency.INIT(l.window().number_of(kCurrency), QZCURRENCY);
        currency.SETORDER("KEY1");
        currency.ADDFIELD("QZC:CurrencyID");
        // Both are set to 1 while the window is open and go back to 0 in on_close; the two places
        // have to be kept in step.
        suite::SETCOUNTWINDOW(1);
        suite::SETCOUNTWINDOW3(1);
        batch.open();
    });
    list.add(currency);
    // A double click on a row flips its tick through the same path as any other tick change.
    suite::ListDoubleClick double_click(list, [&batch] { batch.toggle(); });
    list.add(double_click);
    // Draws the tick in the first list column for each row; an empty icon name leaves an unticked
    // row bare.
    list.on_update_queue([](suite::VXMSQL1& l) { l.set_icon(1, RPT2.Selected != 0 ? "~yes3.ico" : ""); });
    list.on_accepted(kFrom, [&](suite::ListProcedure&) { batch.from_accepted(); });
    list.on_accepted(kTo, [&](suite::ListProcedure&) { batch.to_accepted(); });
    list.on_accepted(kCustomer, [&](suite::ListProcedure&) { batch.customer_accepted(); });
    list.on_accepted(kCustomerLookup, [&](suite::ListProcedure&) { batch.customer_lookup(); });
    list.on_accepted(kProcess, [&](suite::ListProcedure&) { batch.process(); });
    list.on_accepted(kSelectAll, [&](suite::ListProcedure&) { batch.select_all(true); });
    list.on_accepted(kDeselectAll, [&](suite::ListProcedure&) { batch.select_all(false); });
    list.on_accepted(kTaxDate, [&](suite::ListProcedure&) { batch.tax_date_accepted(); });
    list.on_accepted(kPeriod, [&](suite::ListProcedure&) { batch.period_accepted(); });
    list.on_accepted(kPeriodLookup, [&](suite::ListProcedure&) { batch.period_lookup(); });
    list.on_accepted(kManual, [&](suite::ListProcedure&) { batch.manual_accepted(); });
    list.on_accepted(kCode, [&](suite::ListProcedure&) { batch.code_accepted(); });
    list.on_accepted(kStatus, [&](suite::ListProcedure&) { batch.status_accepted(); });
    list.on_accepted(kSequence, [&](suite::ListProcedure&) { batch.sequence_accepted(); });
    list.on_accepted(kSerial, [&](suite::ListProcedure&) { batch.serial_accepted(); });
    list.on_accepted(kSave, [&](suite::ListProcedure&) { batch.save(); });
    list.on_close([&](suite::ListProcedure&) {
        // Every way of closing passes through here, including the close that save() posts, so the
        // run is ended in this one place.
        batch.close();
        suite::SETCOUNTWINDOW(0);
        suite::SETCOUNTWINDOW3(0);
    });
    list.run();
}

}  // namespace debko
