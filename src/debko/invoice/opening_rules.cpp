// opening_rules.cpp: the rules of the opening-balance invoice form (see
// opening.h): the header fields with their pickers, the rate period of the
// type and the rates of the invoice, the typed totals, the extra fields'
// cost centres and the approval from the approver list. Members of OpeningForm;
// writes the header when approving and the selected approver row.
#include <string>
#include <tuple>
#include <vector>

#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "debko/invoice/list_approval.h"
#include "debko/invoice/opening.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace ui = opening_ui;
using suite::dbproc::ApprovalRefusal;
using suite::dbproc::MaybeRefusal;

namespace {

// These numbers go to RUN as they stand, so the order matters. The extra fields take 5 to 8,
// reached by adding 0 to 3 to kExtraPicker1.
enum Picker { kRatePicker = 1, kCustomerPicker, kSalesRepPicker, kTaxRatePicker, kExtraPicker1 };

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

db::Connection& conn() {
    return af::connection();
}

std::string login() {
    return std::string(rt::clip(Glo::CurrentLogin().get().view()));
}

// A returned row is the whole answer and its value is not looked at, so the queries passed in
// select a constant under a WHERE.
bool exists(std::string_view sql, std::initializer_list<rt::Value> params) {
    return conn().query_value(sql, params).has_value();
}

void rate_missing(const char* what, rt::LONG period) {
    rt::message(std::string("Commercial ") + what +
                    " Rate for Exchange Rate Period = " + std::to_string(period) + " had not been set",
                "Warning", rt::Icon::Information);
}

// Any code other than E or I, a blank one included, counts as untaxed.
bool taxed(std::string_view calc) {
    calc = rt::clip(calc);
    return calc == "E" || calc == "I";
}

}  // namespace

namespace invoice {
OpeningTotals opening_totals(std::string_view tax_calc, const rt::Decimal& taxable, const rt::Decimal& tax) {
    OpeningTotals t;
    t.tax = taxed(tax_calc) ? tax : rt::Decimal();
    t.net = taxable + t.tax;
    return t;
}
}  // namespace invoice

// A missing row and a null rate both come back as nullopt, so callers can tell "not set" from a
// stored rate of 0.
std::optional<rt::REAL> OpeningForm::rate_of(rt::LONG period, std::string_view ccy) const {
    auto v = conn().query_value("SELECT Rate FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
                                {rt::Value::from_int(period), text(Glo::CCY1().str()), text(ccy)});
    if (!v || v->is_null()) return std::nullopt;
    return v->as_real();
}

// Has to run again after NetAmt or CurrRate changes: a net of 100 at rate 1.5 gives 150, and at
// rate 0 the amount is 0.
void OpeningForm::recompute_amount() {
    approval_amount = rt::Decimal(RPT.NetAmt).to_double() * CurrRate;
}

void OpeningForm::write_header() {
    if (request == suite::ViewRecord) return;
    // The row as stored is what the frame's save compares with afterwards.
    auto edited = RPTRANSHDR.access().save_buffer();
    // The fetch overwrites the buffer with the stored row, which is why the edits are saved before
    // it and put back before the update.
    RPTRANSHDR.fetch("PK");
    RPTRANSHDR.access().restore_buffer(edited);
    if (RPTRANSHDR.try_update() != af::Level::Benign) {
        std::string why = af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR();
        notify(why, "File Error", rt::Icon::Hand);
        return;
    }
    // The update has changed the stored row, so it is read again and the edits are laid over it
    // once more.
    RPTRANSHDR.fetch("PK");
    RPTRANSHDR.access().restore_buffer(edited);
}

// ---- pickers --------------------------------------------------------------------------------------

// A picker on its entry: opened to view, none opens; a pick is copied back.
// The rate id, customer and tax rate id buttons then accept their entry again
// so that its rule runs on the picked value.
int OpeningForm::lookup(std::string_view entry, int number) {
    if (request == suite::ViewRecord) return af::ResultStay;
    UPDATE();
    int n = number_of(entry);
    // The pickers' own buffers carry the value both ways: the invoice's values are placed in them
    // before RUN, and the pick is read from the same fields afterwards.
    QZX3.XRPeriod = RPT.XRPeriod;
    ARC7.CustID = RPT.CustID;
    ARS5.SalesRepID = RPT.SalesRepID;
    PTAX.XRPeriod = RPT.XRPeriodTax;
    QZH.ID = RPT.String1;
    QZH2.ID = RPT.String2;
    QZH3.ID = RPT.String3;
    QZH4.ID = RPT.String4;
    // A picker closed without a choice leaves the invoice's value as it was and puts the cursor
    // back on the entry. ResultStay tells the calling rule to stop there.
    if (RUN(number, suite::SelectRecord) != suite::RequestCompleted) {
        RESET(1);
        window().select(n);
        return af::ResultStay;
    }
    switch (number) {
        case kRatePicker:
            RPT.XRPeriod = QZX3.XRPeriod;
            break;
        case kCustomerPicker:
            RPT.CustID = ARC7.CustID;
            break;
        case kSalesRepPicker:
            RPT.SalesRepID = ARS5.SalesRepID;
            break;
        case kTaxRatePicker:
            RPT.XRPeriodTax = PTAX.XRPeriod;
            break;
        case kExtraPicker1:
            RPT.String1 = QZH.ID;
            break;
        case kExtraPicker1 + 1:
            RPT.String2 = QZH2.ID;
            break;
        case kExtraPicker1 + 2:
            RPT.String3 = QZH3.ID;
            break;
        case kExtraPicker1 + 3:
            RPT.String4 = QZH4.ID;
            break;
    }
    RESET(1);
    // Nothing is posted during accept-all, nor when the entry itself is the current field, since
    // its rule is then already running. The sales rep and extra fields are left out because their
    // rules do no more than this lookup.
    if (!in_accept_all() && field() != n &&
        (number == kRatePicker || number == kCustomerPicker || number == kTaxRatePicker))
        window().post(rt::event::Accepted, n);
    return af::ResultGoOn;
}

// An entry whose value is not found (or that is empty while required) opens its picker.
int OpeningForm::lookup_rule(std::string_view entry, int number) {
    // An empty value is reported as found below, which skips the query and leaves the decision to
    // the required test at the end.
    bool empty = false, found = true;
    switch (number) {
        case kRatePicker:
            empty = RPT.XRPeriod == 0;
            found = empty || exists("SELECT 1 FROM DBA.QZXRPERIOD WHERE XRPeriod = ?",
                                    {rt::Value::from_int(RPT.XRPeriod)});
            break;
        case kCustomerPicker:
            empty = RPT.CustID.trimmed().empty();
            found =
                empty || exists("SELECT 1 FROM DBA.ARCUSTOMER WHERE CustID = ?", {text(RPT.CustID.view())});
            break;
        case kSalesRepPicker:
            empty = RPT.SalesRepID.trimmed().empty();
            found = empty || exists("SELECT 1 FROM DBA.ARSALESREP WHERE SalesRepID = ?",
                                    {text(RPT.SalesRepID.view())});
            break;
        case kTaxRatePicker:
            empty = RPT.XRPeriodTax == 0;
            found = empty || exists("SELECT 1 FROM DBA.QZXRPERIODTAX WHERE XRPeriod = ?",
                                    {rt::Value::from_int(RPT.XRPeriodTax)});
            break;
        // Expects numbers 5 to 8. Number 7 gives k = 2, hence String3 looked up in QZHEADER3;
        // another number would index outside the array.
        default: {
            int k = number - kExtraPicker1;
            const rt::CSTRING<81>* values[] = {&RPT.String1, &RPT.String2, &RPT.String3, &RPT.String4};
            empty = values[k]->trimmed().empty();
            found = empty || exists("SELECT 1 FROM DBA.QZHEADER" + std::to_string(k + 1) + " WHERE ID = ?",
                                    {text(values[k]->view())});
        }
    }
    // An unknown value opens the picker in every case, an empty one only while the entry is
    // required.
    if (found && !(empty && c(entry).required())) return af::ResultGoOn;
    return lookup(entry, number);
}

// ---- the header fields ----------------------------------------------------------------------------

bool OpeningForm::rate_period_search(bool by_type) {
    // The query below takes RPT1.XRType, so the type has to be read first.
    read_type();
    // Both ends of the period are inclusive. If several periods of the type cover the date, the
    // ordering puts the lowest XRPeriod first.
    auto v = conn().query_value(
        "SELECT XRPeriod FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ? ORDER BY "
        "XRPeriod",
        {text(RPT1.XRType.view()), rt::Value::from_date(RPT.TrDate), rt::Value::from_date(RPT.TrDate)});
    // Without a period both rate ids are cleared and OK is greyed. The taxable amount is greyed
    // here only for the type rule; the date rule merely refrains from enabling it.
    if (!v || v->is_null()) {
        RPT.XRPeriod = 0;
        RPT.XRPeriodTax = 0;
        window().display();
        rt::message("There is no appropriate Exchange Rate ID for this type.", "Warning",
                    rt::Icon::Information);
        c(ui::kOK).disable();
        if (by_type) c(ui::kTaxable).disable();
        return false;
    }
    RPT.XRPeriod = static_cast<rt::LONG>(v->as_int());
    QZX3.XRPeriod = RPT.XRPeriod;
    QZXRPERIOD.fetch("KEY1");
    window().display();
    // A missing rate only warns here: the period stays and the result is still true. In rate_rule
    // the same gap clears the currency and holds the cursor.
    if (!rate_of(RPT.XRPeriod, Glo::CCY2().str())) rate_missing("Standard", RPT.XRPeriod);
    if (!RPT.CurrencyID.trimmed().empty()) {
        if (auto r = rate_of(RPT.XRPeriod, RPT.CurrencyID.view())) {
            CurrRate = *r;
        } else {
            CurrRate = 0;
            rate_missing("Currency", RPT.XRPeriod);
        }
        recompute_amount();
    }
    return true;
}

int OpeningForm::date_rule() {
    QZP.PeriodID = Glo::CurrentPeriod();
    // The range is tested only when the current period's row is found. Otherwise the date is
    // accepted as typed and remembered_date keeps its old value.
    if (QZPERIOD.fetch("KEY1")) {
        if (RPT.TrDate < QZP.StartDate || RPT.TrDate > QZP.EndDate) {
            rt::message("Transaction Date must be between " +
                            rt::format_picture(rt::Value::from_date(QZP.StartDate), "@d6-") + " and " +
                            rt::format_picture(rt::Value::from_date(QZP.EndDate), "@d6-") +
                            " for this period",
                        "Warning", rt::Icon::Hand);
            // The last accepted date comes back, which is 0 if none has been accepted since the
            // form opened.
            RPT.TrDate = remembered_date;
            window().display();
            window().select(number_of(ui::kDate));
            return af::ResultStay;
        }
        remembered_date = RPT.TrDate;
    }
    // On a new invoice the tax dates follow the invoice date. The tax rate id is cleared with them
    // because it is valid only for a range of tax invoice dates, which taxrate_rule checks.
    if (rt::clip(RPT.TaxCalc.view()) != "N" && get_tax_date == 1 && request == suite::InsertRecord) {
        RPT.TaxInvoiceDate = RPT.TrDate;
        RPT.TaxSubmitDate = RPT.TrDate;
        RPT.XRPeriodTax = 0;
    }
    // The period search depends on the type, so it waits until one is chosen; type_rule then runs
    // the search itself if a date is present.
    if (!TrTypeStr.trimmed().empty()) {
        c(ui::kRate).disable(false);
        c(ui::kRateLookup).disable(false);
        if (rate_period_search(false)) c(ui::kTaxable).disable(false);
    }
    window().display();
    return af::ResultGoOn;
}

void OpeningForm::tax_fields(bool on) {
    for (const char* use : {ui::kTaxNo, ui::kTaxDate, ui::kTaxSubmit, ui::kSlip, ui::kSlipDate, ui::kTaxRate,
                            ui::kTaxRateLookup})
        c(use).disable(!on);
    // Required while taxed, so lookup_rule opens the picker on an empty tax rate id; once untaxed,
    // the empty id is accepted.
    c(ui::kTaxRate).set_required(on);
}

int OpeningForm::type_rule() {
    // Only a new invoice takes the type's tax code and number state. An existing one keeps what
    // was stored when its type is accepted again.
    if (request == suite::InsertRecord) {
        read_type();
        RPT.TaxCalc = RPT1.TaxCalc.view();
        if (taxed(RPT.TaxCalc.view())) {
            tax_fields(true);
            if (get_tax_date == 1) {
                RPT.TaxInvoiceDate = RPT.TrDate;
                RPT.TaxSubmitDate = RPT.TrDate;
            }
        } else {
            // Tax details typed under an earlier, taxed type are wiped before their fields are
            // greyed. The tax rate id and the tax amount are left to TAKEEVENT, which clears them
            // for an untaxed invoice that is neither approved nor void.
            RPT.TaxInvoiceNo = "";
            RPT.TaxInvoiceDate = 0;
            RPT.TaxSubmitDate = 0;
            RPT.TaxDeductionSlip = "";
            RPT.DeductionSlipDate = 0;
            tax_fields(false);
        }
        type_number_state();
    }
    // Unless ClearEntity is 1, the entity follows the type, and a type without one falls back to
    // the login's current entity.
    if (ClearEntity != 1) {
        read_type();
        RPT.EntityID =
            rt::clip(RPT1.EntityID.view()).empty() ? Glo::CurrentEntityID().get().str() : RPT1.EntityID.str();
        read_entity();
    }
    if (RPT.TrDate != 0) {
        c(ui::kRate).disable(false);
        c(ui::kRateLookup).disable(false);
        rate_period_search(true);
    }
    window().display();
    return af::ResultGoOn;
}

int OpeningForm::rate_rule() {
    // Anything but ResultGoOn means that the picker was left without a choice or the form is only
    // viewing, so the checks below would test an unsettled id.
    if (int r = lookup_rule(ui::kRate, kRatePicker); r != af::ResultGoOn) return r;
    // Accept-all goes no further than the lookup; the date range and the rates are checked only
    // when the entry is accepted on its own.
    if (in_accept_all()) return af::ResultGoOn;
    QZX3.XRPeriod = RPT.XRPeriod;
    if (RPT.XRPeriod == 0 || !QZXRPERIOD.fetch("KEY1")) return af::ResultGoOn;
    // The period must contain the invoice date, ends included. An id outside it is cleared and the
    // cursor returns to the entry.
    if (RPT.TrDate < QZX3.Date1 || RPT.TrDate > QZX3.Date2) {
        c(ui::kTaxable).disable();
        c(ui::kOK).disable();
        RPT.XRPeriod = 0;
        window().display();
        window().select(number_of(ui::kRate));
        return af::ResultStay;
    }
    // An open invoice keeps its taxable amount editable under an accepted rate id.
    c(ui::kTaxable).disable(approved() || is_void());
    c(ui::kOK).disable(false);
    if (!rate_of(RPT.XRPeriod, Glo::CCY2().str())) {
        rate_missing("Standard", RPT.XRPeriod);
        RPT.CurrencyID = "";
        RESET();
        return af::ResultStay;
    }
    if (!RPT.CurrencyID.trimmed().empty()) {
        // A missing rate sets CurrRate, and with it the approval amount, to 0 before the currency
        // is refused, so no amount from the earlier rate remains.
        auto r = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
        CurrRate = r.value_or(0);
        recompute_amount();
        if (!r) {
            rate_missing("Currency", RPT.XRPeriod);
            RPT.CurrencyID = "";
            RESET();
            return af::ResultStay;
        }
    }
    window().display();
    return af::ResultGoOn;
}

int OpeningForm::customer_rule() {
    if (int r = lookup_rule(ui::kCustomer, kCustomerPicker); r != af::ResultGoOn) return r;
    if (in_accept_all()) return af::ResultGoOn;
    ARC7.CustID = RPT.CustID;
    bool found = !RPT.CustID.trimmed().empty() && ARCUSTOMER.fetch("KEY1");
    if (found) {
        RPT.CurrencyID = ARC7.CurrencyID.view();
        // The customer's currency is tested only when a rate period is set. If its rate is
        // missing, the rule ends here with the cursor on the currency, before the representative
        // and the terms are taken over.
        if (RPT.XRPeriod != 0) {
            auto r = rate_of(RPT.XRPeriod, RPT.CurrencyID.view());
            CurrRate = r.value_or(0);
            if (!r) {
                RPT.CurrencyID = "";
                RESET();
                window().select(number_of(ui::kCurrency));
                return af::ResultStay;
            }
        }
        RPT.SalesRepID = ARC7.SalesRepID;
        window().display();
    }
    // The group range is inclusive, and a customer that was not found never counts as inside it.
    bool in_groups = found && ARC7.GroupA_ID >= Glo::FromCustGroup() && ARC7.GroupA_ID <= Glo::ToCustGroup();
    if (in_groups) {
        if (ARC7.BlockAR_ == 1) {
            // The blocked customer's currency and representative stay.
            RPT.CustID = remembered_customer;
            RESET(1);
            return af::ResultStay;
        }
        // The customer may have several terms; the lowest TOP_ID is taken, and its days come from
        // QZTOPID. A customer with no terms gets a blank id and 0 days.
        auto top = conn().query_value(
            "SELECT TOP_ID FROM DBA.ARCUSTTOPID WHERE CustID = ? ORDER BY TOP_ID, SalesRepID",
            {text(RPT.CustID.view())});
        if (top && !top->is_null()) {
            RPT.TOP_ID = top->as_text();
            auto days = conn().query_value("SELECT Days FROM DBA.QZTOPID WHERE TOP_ID = ?",
                                           {text(RPT.TOP_ID.view())});
            if (days && !days->is_null()) RPT.TOP_days = static_cast<rt::SHORT>(days->as_int());
        } else {
            RPT.TOP_ID = "";
            RPT.TOP_days = 0;
        }
        recompute_amount();
        RESET(1);
        return af::ResultGoOn;
    }
    // Reached by a customer not found or outside the login's groups. An empty or unchanged one is
    // let through, so reopening an invoice with such a customer does not force a new choice.
    if (RPT.CustID.trimmed().empty() || RPT.CustID == remembered_customer) return af::ResultGoOn;
    if (lookup(ui::kCustomer, kCustomerPicker) != af::ResultGoOn) {
        RPT.CustID = remembered_customer;
        RESET(1);
        return af::ResultStay;
    }
    // Remembered before the entry is accepted again. If the picked customer is outside the groups
    // as well, the second pass stops at the unchanged test above and does not open the picker
    // again.
    remembered_customer = RPT.CustID;
    window().post(rt::event::Accepted, number_of(ui::kCustomer));
    return af::ResultGoOn;
}

int OpeningForm::currency_rule() {
    // With no period there is no rate to look for, so the currency is accepted untested; rate_rule
    // tests it once a period is entered.
    if (RPT.XRPeriod == 0) return af::ResultGoOn;
    if (auto r = rate_of(RPT.XRPeriod, RPT.CurrencyID.view())) {
        CurrRate = *r;
        recompute_amount();
        return af::ResultGoOn;
    }
    CurrRate = 0;
    rate_missing("Currency", RPT.XRPeriod);
    RPT.CurrencyID = "";
    RESET();
    return af::ResultStay;
}

int OpeningForm::salesrep_rule() {
    return lookup_rule(ui::kSalesRep, kSalesRepPicker);
}

void OpeningForm::ApplyTaxCalc() {
    bool on = taxed(RPT.TaxCalc.view());
    c(ui::kTaxable).disable(false);
    c(ui::kTax).disable(!on);
    // The totals replace both Tax and NetAmt, so a tax typed under E is lost as soon as the code
    // becomes N.
    auto t = invoice::opening_totals(RPT.TaxCalc.view(), rt::Decimal(RPT.Taxable), rt::Decimal(RPT.Tax));
    RPT.Tax = t.tax;
    RPT.NetAmt = t.net;
    window().display();
}

int OpeningForm::taxcalc_rule() {
    if (!taxed(RPT.TaxCalc.view())) {
        RPT.TaxInvoiceNo = "";
        RPT.TaxInvoiceDate = 0;
        RPT.TaxSubmitDate = 0;
        RPT.TaxDeductionSlip = "";
        RPT.DeductionSlipDate = 0;
        tax_fields(false);
        // The tax rate id and the amount are cleared together with the tax details, because
        // ApplyTaxCalc then works out the net from what is left in the buffer.
        RPT.XRPeriodTax = 0;
        RPT.Tax = rt::Decimal();
    } else {
        tax_fields(true);
        c(ui::kTax).disable(false);
        if (get_tax_date == 1 && request == suite::InsertRecord) {
            RPT.TaxInvoiceDate = RPT.TrDate;
            RPT.TaxSubmitDate = RPT.TrDate;
        }
    }
    ApplyTaxCalc();
    return af::ResultGoOn;
}

int OpeningForm::taxdate_rule() {
    // The tax rate id is checked against the tax invoice date, so it cannot stand without one.
    if (RPT.TaxInvoiceDate == 0) RPT.XRPeriodTax = 0;
    return af::ResultGoOn;
}

int OpeningForm::taxrate_rule() {
    if (!in_accept_all()) {
        if (!taxed(RPT.TaxCalc.view())) {
            c(ui::kOK).disable(false);
        } else {
            PTAX.XRPeriod = RPT.XRPeriodTax;
            // The tax date is tested only against a period that exists. An id of 0 or an unknown
            // one falls through to lookup_rule, which decides whether the picker opens.
            if (RPT.XRPeriodTax != 0 && QZXRPERIODTAX.fetch("KEY1")) {
                if (RPT.TaxInvoiceDate < PTAX.Date1 || RPT.TaxInvoiceDate > PTAX.Date2) {
                    c(ui::kOK).disable();
                    RPT.XRPeriodTax = 0;
                    window().display();
                    window().select(number_of(ui::kTaxRate));
                    return af::ResultStay;
                }
                c(ui::kOK).disable(false);
            }
        }
    }
    return lookup_rule(ui::kTaxRate, kTaxRatePicker);
}

// n counts from 0: extra_rule(2) works on the String3 entry with picker 7.
int OpeningForm::extra_rule(int n) {
    return lookup_rule(ui::kExtra[n], kExtraPicker1 + n);
}

int OpeningForm::entity_rule() {
    read_entity();
    window().display();
    return af::ResultGoOn;
}

int OpeningForm::taxable_rule() {
    // NetAmt has to be brought up to date first, because recompute_amount reads it.
    ApplyTaxCalc();
    recompute_amount();
    c(ui::kOK).disable(false);
    return af::ResultGoOn;
}

int OpeningForm::tax_rule() {
    // The tax is added whatever the code, as ApplyTaxCalc greys this entry while the invoice is
    // untaxed. Taxable 100 with a typed tax of 7 gives 107.
    RPT.NetAmt = rt::Decimal(RPT.Taxable) + rt::Decimal(RPT.Tax);
    window().display();
    return af::ResultGoOn;
}

// ---- every event ----------------------------------------------------------------------------------

int OpeningForm::TAKEEVENT() {
    // A void invoice stays locked as it opened.
    if (!approved() && !is_void()) {
        bool on = taxed(RPT.TaxCalc.view());
        c(ui::kTaxRate).disable(!on);
        c(ui::kTaxRateLookup).disable(!on);
        c(ui::kTaxRate).set_required(on);
        // The test for leftover values keeps the window from being redrawn on every event of an
        // untaxed invoice.
        if (!on && (RPT.XRPeriodTax != 0 || !rt::Decimal(RPT.Tax).is_zero())) {
            RPT.XRPeriodTax = 0;
            RPT.Tax = rt::Decimal();
            window().display();
        }
    }
    QZX3.XRPeriod = RPT.XRPeriod;
    // When the period is 0 or unknown the record is cleared, so the dates of an earlier period do
    // not linger, and the id is then put back.
    if (RPT.XRPeriod == 0 || !QZXRPERIOD.fetch("KEY1")) {
        QZXRPERIOD.clear();
        QZX3.XRPeriod = RPT.XRPeriod;
    }
    return FormProcedure::TAKEEVENT();
}

int OpeningForm::TAKESELECTED() {
    int r = FormProcedure::TAKESELECTED();
    // A date already filled in when the cursor first reaches it has not been through its rule.
    // Accepting it runs date_rule, which sets remembered_date, and that in turn keeps this from
    // repeating.
    if (field() == number_of(ui::kDate) && RPT.TrDate != 0 && remembered_date == 0 &&
        request != suite::ViewRecord)
        window().post(rt::event::Accepted, number_of(ui::kDate));
    return r;
}

int OpeningForm::TAKENEWSELECTION() {
    int r = FormProcedure::TAKENEWSELECTION();
    // Called after the base class has handled the move, so the list's selection is read in its new
    // state.
    if (field() == number_of(ui::kApprovers)) approver_selected();
    return r;
}

int OpeningForm::TAKEWINDOWEVENT() {
    Glo::TRANSCODE() = 3;
    Glo::RPTRTYPE() = Glo::DefaultJournalType();
    int r = FormProcedure::TAKEWINDOWEVENT();
    c(ui::kApprovalTab).set_text(approved() ? "Approved" : "Approval");
    // During accept-all the totals are left alone and OK is not enabled again.
    if (!in_accept_all()) {
        RPT.NetAmt = rt::Decimal(RPT.Taxable) + rt::Decimal(RPT.Tax);
        window().display();
        recompute_amount();
        c(ui::kOK).disable(false);
    }
    if (event() == 1023) approvers_.RESET(1);
    // The entity can be typed only on an open invoice with ClearEntity 1; in the other case
    // type_rule sets it. The state is applied again each time the window gains focus.
    if (event() == rt::event::GainFocus) c(ui::kEntity).disable(approved() || is_void() || ClearEntity != 1);
    return r;
}

// ---- the extra fields' cost centres ---------------------------------------------------------------

bool OpeningForm::extra_fields_are_cost_centres() {
    extra_check_failed = false;
    // Approved and void invoices pass without a query, since their fields are no longer open to
    // correction.
    if (approved() || is_void()) return true;
    auto st = conn().prepare(
        "SELECT HdrCCMode, Hdr1Name, Hdr2Name, Hdr3Name, Hdr4Name FROM DBA.QZSETUP WHERE ID = 1");
    if (!st->step() || rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text()) != "2") return true;
    std::string names[4];
    for (int k = 0; k < 4; ++k) names[k] = rt::clip(st->column_as(1 + k, rt::Value::Kind::Text).as_text());
    st.reset();
    // These point into the RPT buffer, so blanking a value through them changes the invoice
    // itself.
    rt::CSTRING<81>* values[] = {&RPT.String1, &RPT.String2, &RPT.String3, &RPT.String4};
    for (int k = 0; k < 4; ++k) {
        // An empty field is looked up like any other value. Whether the cost centre is closed is
        // not asked here, unlike in the list's check.
        if (exists("SELECT 1 FROM DBA.GLCOSTCENTER WHERE CC_No = ? AND CC_ID = ?",
                   {rt::Value::from_int(k + 1), text(values[k]->view())}))
            continue;
        // Only the first failing field is reported; it is blanked and selected, and the remaining
        // ones are tested on the next attempt.
        rt::message("Extra Field : " + names[k] + " must be in Cost Center Details", "Warning",
                    rt::Icon::Hand);
        *values[k] = "";
        window().display();
        window().select(number_of(ui::kExtra[k]));
        extra_check_failed = true;
        return false;
    }
    return true;
}

// ---- approval -------------------------------------------------------------------------------------

void OpeningForm::approver_selected() {
    rt::Control& button = c(ui::kApprove);
    // On a posted invoice the button and the remembered approver stay as they are.
    if (RPT.Posted != 0) return;
    if (approvers_.records() == 0 || approvers_.selected() == 0) {
        button.disable();
        return;
    }
    RPA.SiteID = RPT.SiteID;
    RPA.Sys = RPT.Sys;
    RPA.ApproverNo = static_cast<rt::SHORT>(approvers_.value("RPA:ApproverNo").as_int());
    // If the row is gone, the earlier approver number, group and caption stay. approve_pressed
    // tests the row again before it approves.
    if (!RPTRHDRAPPROVAL.fetch("PK")) return;
    SelApproverNo = RPA.ApproverNo;
    SelGroupNo = static_cast<rt::BYTE>(RPA.GroupNo);
    // The caption is also the state: approve_pressed reads it to tell approval from withdrawal, so
    // changing the wording here means changing the comparison there.
    button.set_text(RPA.Approved != 0 ? "UnApproved" : "Approve");
    // The button opens only on the login's own row, and not on a void invoice.
    button.disable(!(rt::clip(RPA.ApproverID.view()) == login() && !is_void()));
}

// Withdraws the selected row; another login's row leaves a line in the exception log.
bool OpeningForm::unapprove_row() {
    std::string site(rt::clip(RPT.SiteID.view()));
    // Relies on the caller having just fetched the row into RPA; SelApproverNo must name that same
    // row for the update below.
    bool other = rt::clip(RPA.ApproverID.view()) != login();
    std::string line =
        "Supervisor (" + login() + ") unapproves transaction no " + std::string(rt::clip(RPT.TrNo.view()));
    auto failure = suite::dbproc::unapproval_write(conn(), site, RPT.Sys, [&] {
        conn().execute(
            "UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = ? AND Sys = ? "
            "AND "
            "ApproverNo = ?",
            {text(site), rt::Value::from_int(RPT.Sys), rt::Value::from_int(SelApproverNo)});
        if (!other) return;
        const auto* log = suite::dbproc::find("DBA.QZInsert_QZExceptionLog");
        // A missing log procedure is raised as a refusal, so the withdrawal does not carry on as
        // if the line had been logged.
        if (!log) throw suite::dbproc::Refusal("Procedure 'QZInsert_QZExceptionLog' not found");
        std::vector<rt::Value> args{rt::Value::from_int(0), rt::Value::from_text(line), rt::Value("AR"),
                                    rt::Value("Transaction"), rt::Value("Sales")};
        (*log)(conn(), args);
    });
    // The text is shown here, and false tells the caller to leave the button's caption unchanged.
    if (failure) {
        rt::stop(*failure);
        return false;
    }
    return true;
}

// The database decides the header's approval; the form reads it back and
// locks or unlocks the header by it.
void OpeningForm::after_approval_change() {
    // Only Approved is taken from the stored row. The buffer is saved and put back around the
    // fetch, so fields edited but not yet stored survive.
    auto edited = RPTRANSHDR.access().save_buffer();
    if (RPTRANSHDR.fetch("PK")) {
        rt::SHORT now = RPT.Approved;
        RPTRANSHDR.access().restore_buffer(edited);
        RPT.Approved = now;
    } else {
        RPTRANSHDR.access().restore_buffer(edited);
    }
    c(ui::kApprovalTab).set_text(approved() ? "Approved" : "Approval");
    // Runs in both directions: a completed approval locks the header, and a withdrawal that ends
    // it opens the header again.
    lock_header_fields(approved());
    RESET(1);
}

int OpeningForm::approve_pressed() {
    if (request == suite::ViewRecord) return af::ResultStay;
    UPDATE();
    // Any caption other than "Approve" means withdrawal.
    bool unapprove = c(ui::kApprove).text() != "Approve";
    std::string site(rt::clip(RPT.SiteID.view()));
    try {
        // The paid-schedule check matters only when the invoice is approved as a whole;
        // withdrawing one row of an unfinished approval skips it.
        if (unapprove && approved())
            if (auto r = approval::paid_schedule(RPT.SiteID.view(), RPT.Sys, false, false)) {
                approval::show(*r);
                return af::ResultStay;
            }
        if (!unapprove) {
            // Another user's save may have rebuilt the approver list since the row was highlighted.
            if (!approval::row_still_valid(site, RPT.Sys, SelApproverNo, SelGroupNo)) {
                approval::show(approval::list_changed());
                RPTRANSHDR.fetch("PK");
                RESET(1);
                return af::ResultStay;
            }
            // Tested before the write, so a field that names no cost centre is not stored by this
            // approval.
            if (!extra_fields_are_cost_centres()) return af::ResultStay;
            // The header is written before the schedule is checked; a refusal leaves it written.
            write_header();
            // The schedule is compared with NetAmt in the buffer, the value just written, and must
            // exist and agree at two decimals.
            if (auto r = invoice::schedule_equal_at_cents()) {
                approval::show(*r);
                return af::ResultStay;
            }
        }
        // Applies to withdrawal as well as approval; when approving, the header has already been
        // written by now.
        if (auto r = invoice::number_not_provisional()) {
            approval::show(*r);
            return af::ResultStay;
        }
    } catch (const db::DbError& e) {
        // The driver's own message is preferred, with the exception's text when that is empty.
        rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
        return af::ResultStay;
    }
    if (RPT.Posted == 0) {
        // The order of approvers matters only in sequential mode, and each direction has its own
        // check. A refusal ends here, before an approver row is touched.
        if (SetSequential == 1) {
            approval::Mode m;
            m.sequential = 1;
            m.group = SetGroup;
            auto r = unapprove ? approval::check_unapprove_order(site, RPT.Sys, m, SelApproverNo, SelGroupNo)
                               : approval::check_approve_order(site, RPT.Sys, m, SelApproverNo, SelGroupNo);
            if (r) {
                approval::show(*r);
                return af::ResultStay;
            }
        }
        RPA.SiteID = RPT.SiteID;
        RPA.Sys = RPT.Sys;
        RPA.ApproverNo = SelApproverNo;
        // Fetched again because unapprove_row reads the approver's login from RPA. If the row has
        // vanished, the button is greyed and nothing is written.
        if (!RPTRHDRAPPROVAL.fetch("PK")) {
            c(ui::kApprove).disable();
        } else if (unapprove) {
            if (unapprove_row()) c(ui::kApprove).set_text("Approve");
        } else {
            auto written = approval::approve_row(site, RPT.Sys, SelApproverNo, false);
            approval::show_failure(written);
            // The caption changes only after a confirmed write, because the next press takes its
            // direction from it.
            if (written.written == approval::Written::Yes) c(ui::kApprove).set_text("UnApproved");
        }
    }
    // Reached even when the invoice is posted or the row was not written, so the form ends up
    // showing the approval state that the database holds.
    after_approval_change();
    return af::ResultGoOn;
}

}  // namespace debko
