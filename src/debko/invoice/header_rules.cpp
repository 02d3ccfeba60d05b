// header_rules.cpp: the rules of fARInvoice's commercial header fields (date, type, rate
// period, order, project, number, customer, collection date, currency, sales representative,
// terms, tax-to customer, entity, extra fields) with the search of the rate periods and their
// rates, the readiness for lines and OK, and the term, currency and shipment locks. A refusal
// puts the remembered value back and keeps the form open; only the order and project rules
// write the header, as the lines of a shipped order hang on it.
#include <optional>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace ui = invoice_ui;
// Return values of the field rules: kStay keeps the user on the form after a refusal, kGoOn lets
// the next step run. Some rules correct or empty a value and still return kGoOn, so kGoOn does not
// prove that the typed value was kept.
constexpr int kStay = af::ResultStay;
constexpr int kGoOn = af::ResultGoOn;
constexpr int kCustomerPicker = 4;
constexpr int kSalesRepPicker = 5;

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

std::string shown_date(rt::LONG d) {
    return rt::format_picture(rt::Value::from_date(d), "@d6-");
}

constexpr const char* kRefresh = "Changes will be refreshed after window is reopened";

// A yes/no question about the invoice; nullopt when it failed.
std::optional<bool> exists(std::string_view condition_sql, const std::vector<rt::Value>& params) {
    // The condition is wrapped in CASE WHEN EXISTS, so a statement that runs gives one row with 1
    // or 0. That keeps "no such row" apart from "the query failed", which comes back as nullopt
    // and which callers report as a file error.
    suite::SqlReply q;
    if (!q.send("SELECT CASE WHEN EXISTS (" + std::string(condition_sql) + ") THEN 1 ELSE 0 END", params))
        return std::nullopt;
    q.next();
    return DUM.LongResult == 1;
}

// The order matters: SiteID first, then Sys, to match the placeholders "SiteID = ? AND Sys = ?" in
// the statements that take this key.
std::vector<rt::Value> invoice_key() {
    return {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)};
}

}  // namespace

// ---- shared routines --------------------------------------------------------------------------

bool InvoiceForm::read_type() {
    // Loads the record of the invoice's type into the shared RPT1 buffer. Callers read RPT1
    // straight afterwards for the rate types, numbering and the order and project switches, so the
    // call has to come before any of those reads.
    RPT1.TrType = RPT.TrType;
    return RPTRTYPE.fetch("PK");
}

// Asks again on each call and keeps no answer in the form. order_rule depends on this: it calls
// once before the header is written and again after, and the second answer can differ.
bool InvoiceForm::has_lines() {
    return ARDETAILSEXIST(RPT.SiteID.view(), RPT.Sys) == 1;
}

// Closes the list together with its three buttons; passing false opens them all again. ReadyRule
// may then close the buttons alone, so the list can be open while its buttons are not.
void InvoiceForm::disable_lines(bool off) {
    for (const char* use : {ui::kLines, ui::kLineInsert, ui::kLineChange, ui::kLineDelete})
        c(use).disable(off);
}

void InvoiceForm::order_fields(bool uses_order) {
    for (const char* use : {ui::kOrderPrompt, ui::kOrder, ui::kOrderLookup}) c(use).hide(!uses_order);
}

// Looks up the rate from the first system currency to ccy in one rate period. A missing record
// gives nullopt, which callers can tell from a stored rate of 0; most turn it into 0 for the form
// fields, where 0 means "no rate". Each call overwrites the shared QZX4 buffer.
std::optional<rt::REAL> InvoiceForm::rate_of(rt::LONG period, std::string_view ccy) const {
    QZX4.XRPeriod = period;
    QZX4.Ccy1 = Glo::CCY1().get();
    QZX4.Ccy2 = rt::clip(ccy);
    if (!QZXRATE.fetch("KEY1")) return std::nullopt;
    return QZX4.Rate;
}

// Reloads the chosen pair of rates without any message. A missing rate becomes 0, and a commercial
// rate of 0 is enough to make ready_conditions fail.
void InvoiceForm::read_rates(bool commercial, bool tax) {
    std::string ccy2 = Glo::CCY2().str();
    if (commercial) {
        StdRate = rate_of(RPT.XRPeriod, ccy2).value_or(0);
        CurrRate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view()).value_or(0);
    }
    if (tax) {
        TaxStdRate = rate_of(RPT.XRPeriodTax, ccy2).value_or(0);
        TaxCurrRate = rate_of(RPT.XRPeriodTax, RPT.CurrencyID.view()).value_or(0);
    }
}

void InvoiceForm::read_salesrep() {
    ARS5.SalesRepID = RPT.SalesRepID;
    SALESREP_ = ARSALESREP.fetch("KEY1") ? ARS5.Name_.str() : std::string();
}

// The silent counterpart of FindTaxRatePeriod: it sets the tax period in the header and leaves the
// remembered period and the tax rates alone. Without a tax date, a known type or a matching period
// the result is 0. If periods 7 and 9 both cover the date, the sort order makes it 7.
void InvoiceForm::SetTaxRatePeriod() {
    bool found_type = read_type();
    rt::LONG period = 0;
    if (RPT.TaxInvoiceDate != 0 && !RPT.TrType.trimmed().empty() && found_type) {
        suite::SqlReply q;
        if (q.send("SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? "
                   "ORDER BY XRType, XRPeriod",
                   {text(RPT1.XRTypeTax.view()), rt::Value::from_date(RPT.TaxInvoiceDate),
                    rt::Value::from_date(RPT.TaxInvoiceDate)}) &&
            q.next())
            period = DUM.LongResult;
    }
    RPT.XRPeriodTax = period;
}

// Restricted terms close the terms field and end the rule there, so the customer lookup keeps the
// state it had. Otherwise the terms and the customer lookup open or close together.
void InvoiceForm::TermOfPaymentRule() {
    if (TopRestricted == 1) {
        c(ui::kTerms).disable();
        return;
    }
    // A void invoice, one of a closed period and the viewer keep them closed like an approved one.
    bool closed = ShipmentLines == 1 || locked_by_approval() || locked_;
    c(ui::kTerms).disable(closed);
    c(ui::kCustomerLookup).disable(closed);
}

// The first query sets the currency field either way, open or closed; the second can just close
// it. They must run in this order, or an order number found on a line would be overruled by the
// first answer.
void InvoiceForm::CurrencyRule() {
    if (locked_by_approval() || locked_) return;
    auto advance = exists("SELECT 1 FROM DBA.RPADVALLOCATION WHERE SiteID = ? AND Sys = ?", invoice_key());
    if (!advance) rt::message(af::FILEERROR());
    c(ui::kCurrency).disable(advance.value_or(false) || !RPT.OrderNo.trimmed().empty());
    auto ordered =
        exists("SELECT 1 FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ? AND OrderNo <> ''", invoice_key());
    if (!ordered) rt::message(af::FILEERROR());
    if (ordered.value_or(false)) c(ui::kCurrency).disable();
}

// Closes fields and opens none, so it has to run after any rule that may have enabled them, such
// as TermOfPaymentRule or CurrencyRule.
void InvoiceForm::ShipmentLock() {
    if (locked_by_approval() || ShipmentLines != 1) return;
    for (const char* use :
         {ui::kCurrency, ui::kSalesRep, ui::kSalesRepLookup, ui::kTerms, ui::kProject, ui::kEntity})
        c(use).disable();
}

// Finds the commercial rate period for the invoice date and type and takes its rates. It returns
// false in one case, when the invoice's currency has no rate in the new period; a date without any
// period still returns true. The flag changed is set to true but not reset, so the caller must
// start it at false.
bool InvoiceForm::FindRatePeriod(bool& changed) {
    read_type();
    suite::SqlReply q;
    bool found =
        q.send(
            "SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? "
            "ORDER BY XRType, XRPeriod",
            {text(RPT1.XRType.view()), rt::Value::from_date(RPT.TrDate), rt::Value::from_date(RPT.TrDate)}) &&
        q.next();
    // The remembered period goes to 0 as well, so the next period found counts as new and its
    // rates are read. With StdRate at 0 ready_conditions fails, which keeps a following ReadyRule
    // from opening the lines again.
    if (!found) {
        remembered.XRPeriod = 0;
        RPT.XRPeriod = 0;
        StdRate = 0;
        disable_lines();
        say("There is no appropriate Exchange Rate ID for this type.", "Warning", rt::Icon::Information);
        return true;
    }
    rt::LONG period = DUM.LongResult;
    // The same period as before means its rates are not read again and no message is repeated.
    if (period == remembered.XRPeriod) return true;
    RPT.XRPeriod = period;
    remembered.XRPeriod = period;
    changed = true;
    // Loads the period's own record, because date_rule compares later dates with QZX3.Date1 and
    // QZX3.Date2 to decide whether a new search is needed.
    QZX3.XRPeriod = period;
    QZXRPERIOD.fetch("KEY1");
    std::string id = std::to_string(period);
    auto std_rate = rate_of(period, Glo::CCY2().str());
    StdRate = std_rate.value_or(0);
    if (!std_rate)
        say("Commercial Standard Rate for Exchange Rate Period = " + id + " had not been set", "Warning",
            rt::Icon::Information);
    if (!RPT.CurrencyID.trimmed().empty()) {
        auto rate = rate_of(period, RPT.CurrencyID.view());
        CurrRate = rate.value_or(0);
        if (!rate) {
            say("Commercial Currency Rate for Exchange Rate Period = " + id + " had not been set", "Warning",
                rt::Icon::Information);
            // With the currency emptied the header no longer meets ready_conditions, and the user
            // has to choose a currency that has a rate in this period.
            RPT.CurrencyID = "";
            c(ui::kOK).disable();
            return false;
        }
    }
    return true;
}

// Works like FindRatePeriod, but for the type's tax rate type and for a date the caller passes in.
// A missing tax rate gives a message and a rate of 0 without stopping the form, as the tax rates
// are not among the ready conditions.
void InvoiceForm::FindTaxRatePeriod(rt::LONG date, bool& changed) {
    read_type();
    suite::SqlReply q;
    bool found = q.send(
                     "SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? "
                     "ORDER BY XRType, XRPeriod",
                     {text(RPT1.XRTypeTax.view()), rt::Value::from_date(date), rt::Value::from_date(date)}) &&
                 q.next();
    if (!found) {
        RPT.XRPeriodTax = 0;
        tax_.remembered_tax_period = 0;
        TaxStdRate = 0;
        disable_lines();
        say("There is no appropriate Exchange Rate Tax ID for this type.", "Warning", rt::Icon::Information);
        return;
    }
    rt::LONG period = DUM.LongResult;
    if (period == tax_.remembered_tax_period) return;
    RPT.XRPeriodTax = period;
    tax_.remembered_tax_period = period;
    changed = true;
    // PTAX keeps the found tax period's date range, which date_rule tests before it searches
    // again.
    PTAX.XRPeriod = period;
    QZXRPERIODTAX.fetch("KEY1");
    std::string id = std::to_string(period);
    auto std_rate = rate_of(period, Glo::CCY2().str());
    TaxStdRate = std_rate.value_or(0);
    if (!std_rate)
        say("Tax Standard Rate for Exchange Rate Period = " + id + " had not been set", "Warning",
            rt::Icon::Information);
    if (!RPT.CurrencyID.trimmed().empty()) {
        auto rate = rate_of(period, RPT.CurrencyID.view());
        TaxCurrRate = rate.value_or(0);
        if (!rate)
            say("Tax Currency Rate for Exchange Rate Period = " + id + " had not been set", "Warning",
                rt::Icon::Information);
    }
}

// Tells whether the header is complete enough for lines and OK. The order number counts when the
// type uses orders, and the project counts when the caller asks for it and the type uses projects.
// For example, with both rates, customer, currency and terms filled but UseOrder at 1 and no order
// number, the answer is false.
bool InvoiceForm::ready_conditions(bool with_project) const {
    bool ready = StdRate != 0 && CurrRate != 0 && !RPT.CustID.trimmed().empty() &&
                 !RPT.CurrencyID.trimmed().empty() && !RPT.TOP_ID.trimmed().empty() &&
                 (UseOrder == 0 || !RPT.OrderNo.trimmed().empty());
    if (with_project && UseProject == 1) ready = ready && !RPT.ProjectID.trimmed().empty();
    return ready;
}

// Opens the lines and OK when the header is ready, but does not close them when it is not. A rule
// that makes the header incomplete must close them itself, as currency_rule does.
void InvoiceForm::ReadyRule(Ready form) {
    if (ready_conditions(form == Ready::WithProject)) {
        disable_lines(false);
        if (!viewer_) c(ui::kOK).enable();
    }
    // On a new invoice by order the line buttons are closed again, even if the step above has just
    // opened them. order_rule passes NoInsertClause to leave them as they are.
    if (form != Ready::NoInsertClause && request == suite::InsertRecord && UseOrder == 1)
        for (const char* use : {ui::kLineInsert, ui::kLineChange, ui::kLineDelete}) c(use).disable();
}

// ---- the field rules --------------------------------------------------------------------------

int InvoiceForm::date_rule() {
    QZP.PeriodID = Glo::CurrentPeriod();
    // The date must lie in the current accounting period, both end days included. The date is
    // remembered inside this block, after the shipment test, so a refused date cannot become the
    // one that is put back.
    if (QZPERIOD.fetch("KEY1")) {
        if (RPT.TrDate < QZP.StartDate || RPT.TrDate > QZP.EndDate) {
            say("Transaction Date must be between " + shown_date(QZP.StartDate) + " and " +
                    shown_date(QZP.EndDate) + " for this period",
                "Warning", rt::Icon::Hand);
            RPT.TrDate = remembered.TrDate;
            window().select(ui::kDate);
            return kStay;
        }
        if (ShipmentLines == 1) {
            suite::SqlReply q({"DateResult"});
            if (!q.send(
                    "SELECT MAX(h.TRDate) FROM DBA.INTRANSHDR h WHERE h.TRNo IN (SELECT d.ShipmentTRNo FROM "
                    "DBA.RPTRANSDTL d WHERE d.SiteID = ? AND d.Sys = ?)",
                    invoice_key()))
                say(af::FILEERROR(), "File Error", rt::Icon::Hand);
            q.next();
            // A result of 0 means there is no shipment date to compare with. With shipments on the
            // 3rd and the 10th, an invoice dated the 9th is refused and one dated the 10th passes.
            rt::LONG latest = DUM.DateResult;
            if (latest != 0 && RPT.TrDate < latest) {
                say("Sales Invoice date must be later than maximum shipment date.|Maximum shipment date = " +
                        shown_date(latest),
                    "Warning", rt::Icon::Exclamation);
                RPT.TrDate = remembered.TrDate;
                window().select(ui::kDate);
                return kStay;
            }
        }
        remembered.TrDate = RPT.TrDate;
    }
    // Without a type description there is no valid type yet, and the rate searches need the type
    // to know which rate type to look for.
    if ((request == suite::InsertRecord || request == suite::ChangeRecord) && !LOC_TRTYPE.trimmed().empty()) {
        bool rate_changed = false, tax_changed = false;
        // QZX3 holds the last loaded rate period, so a search runs when the date leaves its range.
        // With a range of the 1st to the 7th, moving from the 5th to the 6th keeps the rates,
        // while moving to the 8th searches.
        if (RPT.TrDate < QZX3.Date1 || RPT.TrDate > QZX3.Date2)
            if (!FindRatePeriod(rate_changed)) return kStay;
        if (RPT.TaxCalc.trimmed() != "N" && get_tax_date_from_invoice_ == 1 &&
            request == suite::InsertRecord) {
            RPT.TaxInvoiceDate = RPT.TrDate;
            RPT.TaxSubmitDate = RPT.TrDate;
            // Clearing the remembered tax period makes a search that follows treat whatever it
            // finds as new, so the tax rates are read again.
            tax_.remembered_tax_period = 0;
        }
        if (RPT.TaxInvoiceDate != 0 && (RPT.TrDate < PTAX.Date1 || RPT.TrDate > PTAX.Date2))
            FindTaxRatePeriod(RPT.TrDate, tax_changed);
        // Existing lines were made with the old rates, so they are closed until the window is
        // reopened. Returning here keeps ReadyRule below from opening them again.
        if ((rate_changed || tax_changed) && has_lines()) {
            disable_lines();
            say(kRefresh, "Information", rt::Icon::Information);
            window().display();
            return kGoOn;
        }
        ReadyRule();
    }
    // The collection date follows each invoice date accepted up to this point and replaces one
    // entered earlier.
    RPT.CollectionDate = RPT.TrDate;
    window().display();
    return kGoOn;
}

// An unknown type leaves the description blank, and date_rule and type_rule take a blank
// description as "no type chosen".
void InvoiceForm::type_shown() {
    LOC_TRTYPE = read_type() ? RPT1.Description.str() : std::string();
}

// Applies a chosen type to the whole header: entity, tax calculation, which fields show, which are
// open, and the rate periods. The order counts, since TaxCalc, UseOrder and UseProject must be set
// before the tax, rate and ready steps that read them.
int InvoiceForm::type_rule() {
    if (RPT.TrType != remembered.TrType && has_lines()) {
        say("Cannot change transaction type because this transaction has detail(s)", "Warning",
            rt::Icon::Hand);
        RPT.TrType = remembered.TrType;
        // The description already belongs to the refused type, so it is read again once the old
        // type is back.
        type_shown();
        RESET(0);
        window().select(ui::kType);
        return kStay;
    }
    if (LOC_TRTYPE.trimmed().empty()) {
        c(ui::kOK).disable();
        return kGoOn;
    }
    if (!read_type()) return kGoOn;
    // The type's entity is taken, or the current entity when the type names none. ClearEntity at 1
    // leaves the entity in the header alone.
    if (ClearEntity != 1) {
        RPT.EntityID = RPT1.EntityID.trimmed().empty() ? Glo::CurrentEntityID().str() : RPT1.EntityID.str();
        QZE.EntityID = RPT.EntityID;
        if (!QZENTITY.fetch("KEY1")) QZE.Description = "";
    }
    RPT.TaxCalc = RPT1.TaxCalc;
    remembered.TaxCalc = RPT.TaxCalc;
    UseProject = RPT1.UseProject;
    // A type that uses projects starts with none chosen, so the WithProject check at the end of
    // this rule fails until project_rule accepts one.
    if (UseProject == 1) RPT.ProjectID = "";
    for (const char* use : {ui::kProjectPrompt, ui::kProject, ui::kProjectLookup})
        c(use).hide(UseProject != 1);
    UseOrder = RPT1.UseOrder;
    order_fields(UseOrder == 1);
    // For an invoice by order, the customer, tax-to customer, sales representative, terms,
    // currency and project come from the order through copy_order, so they are closed to typing
    // here.
    bool by_order = UseOrder == 1;
    for (const char* use : {ui::kCustomer, ui::kTaxTo, ui::kSalesRep}) {
        c(use).set_readonly(by_order);
        c(use).set_skip(by_order);
    }
    for (const char* use : {ui::kCustomerLookup, ui::kTaxToLookup, ui::kSalesRepLookup})
        c(use).disable(by_order);
    c(ui::kTaxCalc).disable(by_order);
    if (by_order) {
        for (const char* use : {ui::kTerms, ui::kCurrency, ui::kProject, ui::kProjectLookup})
            c(use).disable();
    } else {
        // The terms go through their own rule instead of being enabled outright, because they may
        // be restricted or the invoice locked.
        TermOfPaymentRule();
        for (const char* use : {ui::kCurrency, ui::kProject, ui::kProjectLookup}) c(use).enable();
    }
    // The number can be typed when the type's Numbering is "1"; number_rule tests the same value
    // before it looks for duplicates.
    c(ui::kNumber).disable(rt::clip(RPT1.Numbering.view()) != "1");
    remembered.TrType = RPT.TrType;
    // Once lines exist the rate periods stay as they are, since the lines already depend on them.
    if (RPT.TrDate != 0 && !has_lines()) {
        bool changed = false;
        if (!FindRatePeriod(changed)) return kStay;
        if (RPT.TaxCalc.trimmed() != "N" && get_tax_date_from_invoice_ == 1 &&
            request == suite::InsertRecord) {
            RPT.TaxInvoiceDate = RPT.TrDate;
            RPT.TaxSubmitDate = RPT.TrDate;
        }
        tax_.TaxFieldRule();
        if (RPT.TaxInvoiceDate != 0) FindTaxRatePeriod(RPT.TaxInvoiceDate, changed);
        ReadyRule(Ready::WithProject);
    }
    tax_.TaxNumberButtonRule();
    window().display();
    return kGoOn;
}

int InvoiceForm::rate_rule() {
    if (RPT.XRPeriod == remembered.XRPeriod) return kGoOn;
    QZX3.XRPeriod = RPT.XRPeriod;
    // A period typed by hand has to exist and cover the invoice date, both end days included;
    // otherwise the remembered one returns without a message.
    if (!QZXRPERIOD.fetch("KEY1") || RPT.TrDate < QZX3.Date1 || RPT.TrDate > QZX3.Date2) {
        RPT.XRPeriod = remembered.XRPeriod;
        RESET(0);
        window().select(ui::kRate);
        return kStay;
    }
    remembered.XRPeriod = RPT.XRPeriod;
    if (auto rate = rate_of(RPT.XRPeriod, Glo::CCY2().str())) StdRate = *rate;
    if (!RPT.CurrencyID.trimmed().empty()) {
        auto rate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
        CurrRate = rate.value_or(0);
        if (!rate) {
            say("Commercial Currency Rate for Exchange Rate Period = " + std::to_string(RPT.XRPeriod) +
                    " had not been set",
                "Warning", rt::Icon::Information);
            RPT.CurrencyID = "";
            c(ui::kOK).disable();
            window().display();
            return kStay;
        }
    }
    if (!has_lines()) {
        ReadyRule();
    } else {
        disable_lines();
        say(kRefresh, "Information", rt::Icon::Information);
    }
    window().display();
    return kGoOn;
}

// Copies the order's header into the invoice. order_rule must have loaded vSO3 first, as its
// SiteID and Sys are the key used here. The customer, terms and tax calculation are remembered
// too, so customer_rule and terms_rule do not take them for changes by the user.
void InvoiceForm::copy_order() {
    PST2.SiteID = vSO3.SiteID;
    PST2.Sys = vSO3.Sys;
    if (!PSTRANSHDR.fetch("KEY1")) return;
    RPT.CustID = PST2.CustID;
    remembered.CustID = PST2.CustID;
    RPT.CustSellTo = PST2.CustSellTo;
    RPT.CustTaxto = PST2.CustTaxto;
    RPT.TOP_ID = PST2.TOP_ID;
    remembered.TOP_ID = PST2.TOP_ID;
    RPT.TOP_days = PST2.TOP_days;
    RPT.TaxCalc = PST2.TaxCalc;
    remembered.TaxCalc = PST2.TaxCalc;
    RPT.SalesRepID = PST2.SalesRepID;
    read_salesrep();
    RPT.CurrencyID = PST2.CurrencyID;
    RPT.ProjectID = PST2.ProjectID;
    // Both order notes go into one text: header note "A" and footer note "B" become "A (header), B
    // (footer)".
    RPT.Note = PST2.HeaderNote.str() + " (header), " + PST2.FooterNote.str() + " (footer)";
    RPT.String1 = PST2.String1;
    RPT.String2 = PST2.String2;
    RPT.String3 = PST2.String3;
    RPT.String4 = PST2.String4;
    RPT.Numeric1 = PST2.Numeric1;
    RPT.Date1 = PST2.Date1;
    set_terms_filter();
}

// Checks a new order number, copies the order into the header and, once the header is ready,
// writes it so that the shipped lines can be picked up. An order that cannot be found, or that
// belongs to another site when sites are limited, is put back without a message.
int InvoiceForm::order_rule() {
    if (RPT.OrderNo == remembered.OrderNo) return kGoOn;
    auto restore = [this] {
        RPT.OrderNo = remembered.OrderNo;
        window().display();
    };
    if (has_lines()) {
        say("It cannot be changed", "Warning", rt::Icon::Hand);
        restore();
        window().select(ui::kOrder);
        return kStay;
    }
    // Looks for an approved advance on this order that still has a positive discrepancy and is
    // dated after the invoice. An advance dated the 12th blocks an invoice dated the 10th, one
    // dated the 10th does not, and an empty discrepancy counts as zero.
    auto later_advance = exists(
        "SELECT 1 FROM DBA.VARADVANCE WHERE OrderNo = ? AND Approved = 1 AND COALESCE(Discrepancy, 0) > 0 "
        "AND TRDate > ?",
        {text(RPT.OrderNo.view()), rt::Value::from_date(RPT.TrDate)});
    if (!later_advance) say(af::FILEERROR(), "File Error", rt::Icon::Hand);
    if (later_advance.value_or(false)) {
        say("Access denied !|Advance allocation date is bigger than transaction date.", "Warning",
            rt::Icon::Hand);
        restore();
        window().select(ui::kOrder);
        return kStay;
    }
    vSO3.TRNo = RPT.OrderNo;
    vSO3.TransCode = 52;
    if (!VSO_BATCH_SHIPPEDCOMPLETED.fetch("Key_")) {
        restore();
    } else if (Glo::ARSiteIDLimited() == 1 && vSO3.SiteID.trimmed() != Glo::CurrentSiteID().str()) {
        restore();
        return kGoOn;
    } else {
        remembered.OrderNo = RPT.OrderNo;
        // The order must be copied before the rates are taken, because the rates are looked up for
        // the currency that copy_order puts into the header.
        copy_order();
        c(ui::kTaxTo).enable();
        c(ui::kTaxToLookup).enable();
        if (!take_currency_rates(1)) return kStay;
        tax_.TaxFieldRule();
    }
    ReadyRule(Ready::NoInsertClause);
    if (ready_conditions() && UseOrder == 1 && !RPT.OrderNo.trimmed().empty() && !has_lines()) {
        // The lines of a shipped order come to the header once it is written.
        if (RPTRANSHDR.try_update() != af::Level::Benign) report_write_failure();
        RESET(1);
        // The header is read back after the write, and then the lines are counted again.
        // ShipmentLines at 1 is what the date, terms and shipment lock rules test from here on.
        RPTRANSHDR.fetch("PK");
        if (has_lines()) ShipmentLines = 1;
    }
    RESET(1);
    return kGoOn;
}

// Reads the allowed range of project groups before testing for a change, so the two members are
// refreshed even when the project stays the same. Limited users get the range stored for their
// login, others the one in the INI file.
int InvoiceForm::project_rule() {
    if (suite::user_limited()) {
        std::string login = Glo::CurrentLogin().str();
        project_from_ = suite::GETPRESERVED("IN", login, "IN:Project1", "0", "Preserved");
        project_to_ = suite::GETPRESERVED("IN", login, "IN:Project2", "zzzz", "Preserved");
    } else {
        project_from_ = suite::remembered_text("IN:Project1", "Preserved", "0", "0", ".\\IN.INI", "IN");
        project_to_ = suite::remembered_text("IN:Project2", "Preserved", "zzzz", "zzzz", ".\\IN.INI", "IN");
    }
    if (RPT.ProjectID == remembered.ProjectID) return kGoOn;
    if (has_lines()) {
        say("It cannot be changed", "Warning", rt::Icon::Hand);
        RPT.ProjectID = remembered.ProjectID;
        window().display();
        window().select(ui::kProject);
        return kStay;
    }
    QZP2.ProjectID = RPT.ProjectID;
    // The group is compared as upper-case text, not as a number. With the bounds "0" and "zzzz",
    // group "m5" becomes "M5" and passes, while a blank group sorts before "0" and is refused.
    std::string group = QZPROJECTS.fetch("KEY1") ? rt::upper(QZP2.GroupID.trimmed()) : std::string();
    bool accepted = QZPROJECTS.fetch("KEY1") && QZP2.Closed == 0 &&
                    group >= rt::upper(rt::clip(project_from_)) && group <= rt::upper(rt::clip(project_to_));
    // A project that is unknown, closed or out of range is emptied, not put back, and the user may
    // go on.
    if (!accepted) {
        RPT.ProjectID = "";
        window().display();
        return kGoOn;
    }
    if (UseProject == 1) {
        c(ui::kOrder).enable();
        c(ui::kOrderLookup).enable();
    }
    remembered.ProjectID = RPT.ProjectID;
    // On a new invoice an accepted project may be the last value missing, so the header is written
    // here and read back. Lines found afterwards on an invoice by order are marked as shipment
    // lines.
    if (StdRate != 0 && CurrRate != 0 && !RPT.CustID.trimmed().empty() && !RPT.TOP_ID.trimmed().empty() &&
        (UseOrder == 0 || !RPT.OrderNo.trimmed().empty()) && !has_lines() &&
        (!RPT.ProjectID.trimmed().empty() || UseProject == 0) && request == suite::InsertRecord) {
        disable_lines(false);
        c(ui::kOK).enable();
        if (RPTRANSHDR.try_update() != af::Level::Benign) report_write_failure();
        RPTRANSHDR.fetch("PK");
        if (UseOrder == 1 && !RPT.OrderNo.trimmed().empty() && has_lines()) ShipmentLines = 1;
    }
    window().display();
    return kGoOn;
}

int InvoiceForm::number_rule() {
    if (!read_type() || rt::clip(RPT1.Numbering.view()) != "1" || RPT.TrNo.trimmed().empty()) return kGoOn;
    // The invoice's own row is left out by its key, so accepting its existing number again is not
    // taken for a duplicate.
    auto taken = exists("SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = ? AND NOT (SiteID = ? AND Sys = ?)",
                        {text(RPT.TrNo.view()), text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
    if (!taken) say(af::FILEERROR(), "File Error", rt::Icon::Hand);
    if (!taken.value_or(false)) return kGoOn;
    say("Transaction No already exists", "Warning", rt::Icon::Hand);
    RPT.TrNo = "";
    window().display();
    window().select(ui::kNumber);
    return kStay;
}

// Checks a changed customer in three steps: the record with its block and group range, the
// entities of a limited user, and then the defaults the customer brings. Each refusal leaves
// before the customer is remembered at the end.
int InvoiceForm::customer_rule() {
    if (RPT.CustID != remembered.CustID) {
        ARC7.CustID = RPT.CustID;
        bool found = ARCUSTOMER.fetch_code("KEY1");
        // The document holds the code as stored, however it was typed.
        if (found) RPT.CustID = ARC7.CustID;
        if (!found || ARC7.BlockAR_ == 1 || ARC7.GroupA_ID < Glo::FromCustGroup() ||
            ARC7.GroupA_ID > Glo::ToCustGroup()) {
            // The picker instead of a message; a cancelled pick leaves the
            // customer the form had, never one it refused.
            rt::CSTRING<11> before = remembered.CustID;
            // The old code was saved first because this line overwrites it; if the pick does not
            // succeed, it goes back into both the header and the remembered value.
            remembered.CustID = RPT.CustID;
            int r = lookup(ui::kCustomer, kCustomerPicker, false);
            if (r != kGoOn) {
                RPT.CustID = before;
                remembered.CustID = before;
                RESET(1);
            }
            return r;
        }
        // A limited user may take the customer when its GL group shares at least one entity with
        // the login. A group with entities A and B passes for a login that has B. A failed query
        // is reported and then treated as a refusal.
        if (customer_user_limited_ == 1) {
            auto allowed = exists(
                "SELECT 1 FROM DBA.ARGLGROUPDTL g WHERE g.ID = ? AND g.EntityID IN (SELECT e.EntityID FROM "
                "DBA.LOGINENTITIES e WHERE e.LoginID = ?)",
                {text(ARC7.GL_GroupID.view()), text(Glo::CurrentLogin().str())});
            if (!allowed) say(af::FILEERROR(), "File Error", rt::Icon::Hand);
            if (!allowed.value_or(false)) {
                RPT.CustID = "";
                window().select(ui::kCustomer);
                RESET(0);
                return kStay;
            }
        }
        // Terms, tax-to customer, currency and sales representative come from the customer while
        // there are no lines. With lines present they stay as they are and just the customer
        // changes.
        if (!has_lines()) {
            ARC17.CustID = ARC7.CustID;
            ARC17.TOP_ID = "";
            ARC17.SalesRepID = "";
            ARCUSTTOPID.set("CUST", 1);
            if (!ARCUSTTOPID.next()) {
                RPT.TOP_ID = "";
                remembered.TOP_ID = "";
                RPT.TOP_days = 0;
            } else {
                RPT.TOP_ID = ARC17.TOP_ID;
                remembered.TOP_ID = ARC17.TOP_ID;
                c(ui::kTerms).unhide();
                QZTP.TOP_ID = RPT.TOP_ID;
                RPT.TOP_days = QZTOPID.fetch("QZTOPID") ? QZTP.Days : 0;
                // TOP_ID is already remembered when this event is handled, so terms_rule sees no
                // change and skips its message about prices.
                window().post(rt::event::Accepted, number_of(ui::kTerms));
            }
            set_terms_filter();
            // When parent customers are in use, a customer with a different parent gets a blank
            // tax-to that must be chosen. C2 under parent P1 gives blank; C2 as its own parent
            // gives C2.
            bool own_parent = ARC7.ParentID.trimmed() == ARC7.CustID.trimmed();
            RPT.CustTaxto = use_parent_customer_ != 1 || own_parent ? ARC7.CustID.str() : std::string();
            RPT.CustSellTo = ARC7.CustID;
            RPT.CurrencyID = ARC7.CurrencyID;
            RPT.SalesRepID = ARC7.SalesRepID;
            read_salesrep();
            if (RPT.XRPeriod != 0) {
                auto rate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
                // Without a rate in the invoice's period the customer's currency is dropped and
                // the user is sent to the currency field.
                if (!rate) {
                    CurrRate = 0;
                    RPT.CurrencyID = "";
                    window().select(ui::kCurrency);
                    RESET(1);
                    return kStay;
                }
                CurrRate = *rate;
            }
            if (!RPT.CurrencyID.trimmed().empty())
                window().post(rt::event::Accepted, number_of(ui::kCurrency));
        }
        remembered.CustID = RPT.CustID;
        // The price ID is kept on the form because open_line_form passes it to the line form.
        CustPriceID = ARC7.PriceID;
    }
    tax_.TaxNumberButtonRule();
    RESET(1);
    return kGoOn;
}

int InvoiceForm::collection_rule() {
    auto paid = exists("SELECT 1 FROM DBA.RPPMTALLOCATION WHERE SchSiteID = ? AND SchSys = ?", invoice_key());
    if (!paid) say(af::FILEERROR(), "File Error", rt::Icon::Hand);
    // One reason is shown at a time, and a payment outranks the date test. A collection date equal
    // to the invoice date passes; one day earlier is refused.
    const char* refusal = nullptr;
    if (paid.value_or(false))
        refusal = "Cannot change Collection Date in paid invoice.";
    else if (RPT.CollectionDate < RPT.TrDate)
        refusal = "Collection date cannot less than Transaction Date.";
    if (!refusal) return kGoOn;
    say(refusal, "Warning", rt::Icon::Hand);
    RPT.CollectionDate = remembered.CollectionDate;
    window().display();
    window().select(ui::kCollectionDate);
    return kStay;
}

// Takes the rates of the document's currency in its commercial and tax rate
// periods; without a commercial rate the currency is emptied and OK closed.
bool InvoiceForm::take_currency_rates(rt::BYTE reset) {
    if (RPT.XRPeriod != 0) {
        auto rate = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
        CurrRate = rate.value_or(0);
        if (!rate) {
            say("Commercial Currency Rate for Exchange Rate Period = " + std::to_string(RPT.XRPeriod) +
                    " had not been set",
                "Warning", rt::Icon::Information);
            RPT.CurrencyID = "";
            c(ui::kOK).disable();
            RESET(reset);
            return false;
        }
    }
    // A missing tax rate gives a message and a rate of 0, but the currency is kept and the result
    // is still true.
    if (RPT.XRPeriodTax != 0) {
        auto rate = rate_of(RPT.XRPeriodTax, RPT.CurrencyID.view());
        TaxCurrRate = rate.value_or(0);
        if (!rate)
            say("Tax Currency Rate for Exchange Rate Period = " + std::to_string(RPT.XRPeriodTax) +
                    " had not been set",
                "Warning", rt::Icon::Information);
    }
    return true;
}

// Takes the rates first, since ready_conditions looks at CurrRate. A header that is not ready has
// its lines and OK closed here, because ReadyRule would leave them as they were.
int InvoiceForm::currency_rule() {
    if (!take_currency_rates(0)) return kStay;
    if (ready_conditions()) {
        // A new currency does not fit the lines already entered, so they are closed until the
        // window is reopened; OK stays available so the change can be saved.
        if (has_lines() && RPT.CurrencyID != remembered.CurrencyID) {
            disable_lines();
            say(kRefresh, "Information", rt::Icon::Information);
            if (!viewer_) c(ui::kOK).enable();
            return kGoOn;
        }
        ReadyRule();
    } else {
        disable_lines();
        c(ui::kOK).disable();
    }
    remembered.CurrencyID = RPT.CurrencyID;
    return kGoOn;
}

int InvoiceForm::salesrep_before() {
    ARS5.SalesRepID = RPT.SalesRepID;
    if (!ARSALESREP.fetch("KEY1")) {
        // A typed ID the table does not hold is left for the picker that
        // the after-rule opens; its name goes at once.
        SALESREP_ = "";
        window().display();
        return kGoOn;
    }
    // The block sits in a separate detail record. A sales representative without one counts as not
    // blocked.
    ARS6.SalesRepID = ARS5.SalesRepID;
    if (ARSALESREPDTL.fetch("KEY1") && ARS6.Blocked != 0) {
        say("Sales Rep can not be chosen, because in blocked", "Warning", rt::Icon::Exclamation);
        RPT.SalesRepID = "";
        SALESREP_ = "";
        window().display();
        window().select(ui::kSalesRep);
        return kStay;
    }
    SALESREP_ = ARS5.Name_;
    return kGoOn;
}

int InvoiceForm::salesrep_after() {
    bool blank = RPT.SalesRepID.trimmed().empty();
    ARS5.SalesRepID = RPT.SalesRepID;
    // A blank ID passes when the field is optional. A blank in a required field, or an ID the
    // table does not hold, opens the picker, and a pick that is not completed returns the user to
    // the field.
    if ((!blank || c(ui::kSalesRep).required()) && !ARSALESREP.fetch("KEY1")) {
        ARS5.SalesRepID = RPT.SalesRepID;
        if (RUN(kSalesRepPicker, suite::SelectRecord) != suite::RequestCompleted) {
            window().select(ui::kSalesRep);
            return kStay;
        }
        RPT.SalesRepID = ARS5.SalesRepID;
        SALESREP_ = ARS5.Name_;
    }
    window().display();
    return kGoOn;
}

// The message appears for a change made by the user, as the customer and order rules remember the
// terms they set. Terms that are not in the table leave the number of days as it was.
int InvoiceForm::terms_rule() {
    if (RPT.TOP_ID != remembered.TOP_ID) {
        say("It will only changes TOP.|Items' price will not be changed.", "Information",
            rt::Icon::Information);
        remembered.TOP_ID = RPT.TOP_ID;
        QZTP.TOP_ID = RPT.TOP_ID;
        if (QZTOPID.fetch("QZTOPID")) RPT.TOP_days = QZTP.Days;
    }
    ReadyRule();
    return kGoOn;
}

int InvoiceForm::taxto_rule() {
    ARC.CustID = RPT.CustTaxto;
    // The tax-to customer must exist, lie in the allowed group range and, when parent customers
    // are in use, have the invoice's customer as its parent. For invoice customer C1, a tax-to C2
    // whose parent is C1 is accepted.
    bool accepted = ARCUSTOMER2.fetch("KEY1") && ARC.GroupA_ID >= Glo::FromCustGroup() &&
                    ARC.GroupA_ID <= Glo::ToCustGroup() &&
                    (use_parent_customer_ == 0 ||
                     (use_parent_customer_ == 1 && ARC.ParentID.trimmed() == RPT.CustID.trimmed()));
    if (accepted) {
        tax_.TaxNumberButtonRule();
        return kGoOn;
    }
    RPT.CustTaxto = "";
    RESET(0);
    window().select(ui::kTaxTo);
    return kStay;
}

int InvoiceForm::entity_rule() {
    int r = kGoOn;
    if (RPT.EntityID != remembered.EntityID) {
        auto lines = exists("SELECT 1 FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ?", invoice_key());
        if (!lines) say(af::FILEERROR(), "File Error", rt::Icon::Hand);
        if (lines.value_or(false)) {
            RPT.EntityID = remembered.EntityID;
            say("Cannot change entity. This transaction has detail(s)", "Warning", rt::Icon::Hand);
            r = kStay;
        } else {
            remembered.EntityID = RPT.EntityID;
        }
    }
    // Runs after a refusal too, so the description shown belongs to the entity that was put back.
    QZE.EntityID = RPT.EntityID;
    if (!QZENTITY.fetch("KEY1")) QZE.Description = "";
    RESET(0);
    return r;
}

// One rule serves the four extra fields. n must be 1 to 4, because n - 1 indexes the arrays of
// switches, tables, values and descriptions. A field whose lookup switch is not 1 takes any text.
int InvoiceForm::extra_rule(int n) {
    QZS.ID = 1;
    if (!QZSETUP.fetch("KEY1")) return kGoOn;
    const rt::SHORT lists[] = {QZS.Hdr1Lookup, QZS.Hdr2Lookup, QZS.Hdr3Lookup, QZS.Hdr4Lookup};
    if (lists[n - 1] != 1) return kGoOn;
    const af::TableBase* tables[] = {&QZHEADER1, &QZHEADER2, &QZHEADER3, &QZHEADER4};
    rt::CSTRING<81>* values[] = {&RPT.String1, &RPT.String2, &RPT.String3, &RPT.String4};
    const af::TableBase& table = *tables[n - 1];
    rt::CSTRING<81>& value = *values[n - 1];
    auto refuse = [&] {
        value = "";
        EFDESC_[n - 1] = "";
        window().display();
        window().select(ui::kExtraEntry[n - 1]);
        return kStay;
    };
    // The table is known just as a base class here, so its key field is set by name and its
    // primary key is asked from its definition.
    table.access().set_field("ID", text(value.view()));
    if (!table.fetch(table.def().primary_key().name) || table.get("Blocked").as_int() != 0) return refuse();
    // In this mode the value must also be an open cost center under the field's own number: "A1"
    // in field 3 needs the cost center with CC_No 3 and CC_ID "A1".
    if (QZS.HdrCCMode.trimmed() == "2") {
        GLC8.CC_No = n;
        GLC8.CC_ID = value;
        if (!GLCOSTCENTER.fetch("KEY1") || GLC8.Closed != 0) return refuse();
    }
    EFDESC_[n - 1] = table.get("Description").as_text();
    window().display();
    return kGoOn;
}

}  // namespace debko
