// tax_field_rules.cpp: the rules of fARInvoice's tax fields: the tax calculation, the tax
// invoice date with its latest allowed day and the question when a numbered invoice's date
// crosses a numbering boundary, the tax rate period, and the parts of the tax invoice number.
// Only the boundary question's Yes writes: the number is removed for good (RP_RemoveTaxInvNo).
#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

namespace ui = invoice_ui;
// The rules below answer with one of these two: kStay for a refused entry, kGoOn for one that may
// stand.
constexpr int kStay = af::ResultStay;
constexpr int kGoOn = af::ResultGoOn;

// Clips a text and wraps it as a bound value for the queries of this file.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// The texts of the refusals that a sales return or a tax adjustment causes, by state 1 and 2.
struct LinkTexts {
    // State 1 concerns this invoice itself, state 2 another one with the same tax number. The
    // rules test for a state above 0 and then index with state - 1, so the states must stay within
    // 0 to 2.
    const char* returned[2];
    const char* adjusted[2];
};

constexpr LinkTexts kDateTexts{
    {"Cannot change Tax Invoice Date. This transaction has been linked to AR Sales Return.",
     "Cannot change Tax Invoice Date. Some transactions that have same Tax Invoice No have been linked to AR "
     "Sales Return."},
    {"Cannot change Tax Invoice Date. AR Tax Adjustment for this transaction have been created.",
     "Cannot change Tax Invoice Date. AR Tax Adjustment for any transactions that have same Tax Invoice No "
     "have "
     "been created."}};

constexpr LinkTexts kRateTexts{
    {"Cannot change Tax Rate ID. This transaction has been linked to AR Sales Return.",
     "Cannot change Tax Rate ID. Some transactions that have same Tax Invoice No have been linked to AR "
     "Sales "
     "Return."},
    {"Cannot change Tax Rate ID. AR Tax Adjustment for this transaction have been created.",
     "Cannot change Tax Rate ID. AR Tax Adjustment for any transactions that have same Tax Invoice No have "
     "been "
     "created."}};

// There are two boundaries. The end of 2006 counts regardless of setup: from 31 December 2006 to 1
// January 2007 crosses it. The second, NewTaxStart, counts only while UseNewTax is 1: moving from
// the day before it to the day itself crosses, moving between two later days does not.
bool crosses_boundary(rt::LONG from, rt::LONG to, const TaxNumbering& tax) {
    bool old_from = rt::date_year(from) <= 2006, old_to = rt::date_year(to) <= 2006;
    if (old_from != old_to) return true;
    return tax.UseNewTax == 1 && ((from < tax.NewTaxStart) != (to < tax.NewTaxStart));
}

}  // namespace

// Makes QZT4 the numbering row for this invoice and tells whether there is one. taxsequence_rule
// needs its LastNo, and taxserial_rule its entity and branch.
bool InvoiceForm::current_numbering_row() {
    // Before a number was prepared no row is current yet: the invoice's is chosen.
    if (QZT4.BranchCode.trimmed().empty()) return tax_.ReadTaxNumbering();
    // The key fields already in QZT4 name the row. Fetching it again brings in a LastNo that has
    // moved since the row was first read.
    return QZTAXINVOICENO.fetch("QZTaxInvoiceNo");
}

// Empties only the period record in memory. The period on the invoice is RPT.XRPeriodTax, which
// the callers set to 0 themselves.
void InvoiceForm::clear_tax_period_shown() {
    QZXRPERIODTAX.clear();
}

// Under the fixed prefix the number is one text without buttons. Otherwise the buttons show, and
// with STANDARD_ at 1 the number appears in parts: group 1 with group 2 for the old scheme, or
// with group 3 for the new one. With another STANDARD_ the number fields keep their present
// layout.
void InvoiceForm::tax_number_visibility() {
    bool fixed = tax_.scheme() == TaxScheme::FixedPrefix;
    if (fixed) {
        c(ui::kTaxNumber).unhide();
        for (const char* use :
             {ui::kTaxPartGroup1, ui::kTaxPartGroup2, ui::kTaxPartGroup3, ui::kVoid, ui::kSaveRemove})
            c(use).hide();
        return;
    }
    c(ui::kVoid).unhide();
    c(ui::kSaveRemove).unhide();
    if (tax_.STANDARD_ == 1) {
        bool old = tax_.scheme() == TaxScheme::Old;
        c(ui::kTaxPartGroup1).unhide();
        c(ui::kTaxNumber).hide();
        c(ui::kTaxPartGroup2).hide(!old);
        c(ui::kTaxPartGroup3).hide(old);
    }
}

// Code and status are needed in either case. The new scheme adds only the serial; the others add
// branch, year and sequence. Until this holds, taxcode_rule and taxstatus_rule accept an entry
// without composing a number or checking that it is free.
bool InvoiceForm::parts_complete() const {
    const TaxNumbering& t = tax_;
    bool head = !t.TAXTRCODE_.trimmed().empty() && !t.TAXNUMBER_.trimmed().empty();
    if (t.scheme() == TaxScheme::New) return head && !t.TAX2SEQUENCE_.trimmed().empty();
    return head && !t.BRANCHCODE_.trimmed().empty() && !t.TAXYEAR_.trimmed().empty() &&
           !t.TAXSEQUENCE_.trimmed().empty();
}

// Refuses a change on an approved invoice, and a move to "N" that its lines do not allow. An
// accepted change is remembered first, and then the date, the rate period and the tax controls are
// brought in line with it.
int InvoiceForm::taxcalc_rule() {
    suite::SqlReply q;
    // Asks the stored row rather than the form's copy, so an approval given after the form was
    // opened is noticed too.
    if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ? AND "
                "Approved = 1) THEN 1 ELSE 0 END",
                {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)}))
        say(af::FILEERROR(), "File Error", rt::Icon::Hand);
    q.next();
    if (DUM.LongResult == 1 || approvals_given()) {
        say("Cannot change tax calculation from approved transaction.", "Warning", rt::Icon::Exclamation);
        RPT.TaxCalc = remembered.TaxCalc;
        // Beyond restoring the old value, this closes the form for editing, OK included, because
        // its state no longer matches the approved invoice.
        for (const char* use : {ui::kEntity,      ui::kProject,        ui::kProjectLookup,
                                ui::kDate,        ui::kManualRef,      ui::kOtherRef,
                                ui::kCurrency,    ui::kCustomer,       ui::kCustomerLookup,
                                ui::kSalesRep,    ui::kSalesRepLookup, ui::kTerms,
                                ui::kSeparateTax, ui::kTaxCalc,        ui::kTaxTo,
                                ui::kTaxToLookup, ui::kCollectionDate, ui::kLines,
                                ui::kLineInsert,  ui::kLineChange,     ui::kLineDelete,
                                ui::kApprovers,   ui::kApprovalGroup,  ui::kApprove,
                                ui::kOK})
            c(use).disable();
        window().display();
        window().select(ui::kTaxCalc);
        return kStay;
    }
    std::string_view calc = RPT.TaxCalc.trimmed();
    // Accepting the same value again skips the checks and the refresh, and goes straight to the
    // rules for "N" below.
    if (RPT.TaxCalc != remembered.TaxCalc) {
        if (!has_lines()) {
            if (ready_conditions() && !viewer_) c(ui::kOK).enable();
        } else {
            std::string_view before = remembered.TaxCalc.trimmed();
            bool taxed_advance = false;
            // Only a move from "E" or "I" to "N" needs the query. It looks for a line whose item
            // belongs to a ledger group with X = 2 and to a tax group with a nonzero rate; one
            // such line is enough to refuse. A change from "E" to "I" passes without it.
            if (calc == "N" && (before == "E" || before == "I")) {
                suite::SqlReply a;
                if (!a.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSDTL d JOIN DBA.INITEM i ON "
                            "i.ItemID = "
                            "d.ItemID JOIN DBA.INGLGROUP g ON g.ID = i.GL_GroupID JOIN DBA.INTAXDETAIL t ON "
                            "t.TaxGroupID = i.Tax_GroupID WHERE d.SiteID = ? AND d.Sys = ? AND g.X = 2 AND "
                            "t.Rate <> 0) "
                            "THEN 1 ELSE 0 END",
                            {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)}))
                    say(af::FILEERROR(), "File Error", rt::Icon::Hand);
                a.next();
                taxed_advance = DUM.LongResult == 1;
            }
            if (taxed_advance) {
                say("Cannot change tax calculation into No Tax Calculation.|This transaction has one or more "
                    "advance "
                    "details that have tax rate.",
                    "Warning", rt::Icon::Exclamation);
                RPT.TaxCalc = remembered.TaxCalc;
                window().display();
                window().select(ui::kTaxCalc);
                return kStay;
            }
            say("Changes will be refreshed after window is reopened", "Information", rt::Icon::Information);
            // With lines present, the line and approval controls are closed after the change, in
            // keeping with the message that the window must be reopened.
            disable_lines();
            for (const char* use : {ui::kApprovers, ui::kApprovalGroup, ui::kApprove}) c(use).disable();
        }
        // From here on the new value is the accepted one, and a later refusal would restore it
        // instead of the earlier one.
        remembered.TaxCalc = RPT.TaxCalc;
        // Only a new invoice takes its tax dates from the transaction date, and only when the
        // setting asks for it. This has to come before the rate period is looked up by that date.
        if (calc != "N" && get_tax_date_from_invoice_ == 1 && request == suite::InsertRecord) {
            RPT.TaxInvoiceDate = RPT.TrDate;
            RPT.TaxSubmitDate = RPT.TrDate;
        }
        tax_.TaxFieldRule();
        bool changed = false;
        if (RPT.TaxInvoiceDate != 0) FindTaxRatePeriod(RPT.TaxInvoiceDate, changed);
        tax_.TaxNumberButtonRule();
    }
    // Stands outside the change test, so it also applies when "N" is accepted again. It follows
    // TaxNumberButtonRule, so that hiding the two buttons has the last word.
    if (calc == "N") {
        RPT.TaxInvoiceDate = 0;
        RPT.XRPeriodTax = 0;
        clear_tax_period_shown();
        c(ui::kVoid).hide();
        c(ui::kSaveRemove).hide();
    }
    window().display();
    return kGoOn;
}

// Tests the new date in a fixed order: linked return, tax adjustment, latest allowed day, empty
// date, numbering boundary. A refusal restores the remembered date. A date past the limit still
// runs the display rules at the end before it returns kStay; the other refusals return at once.
int InvoiceForm::taxdate_rule() {
    // Puts back the last accepted date and returns the cursor to the field. Each refusal in this
    // rule uses it after its message, if it has one.
    auto restore = [this] {
        RPT.TaxInvoiceDate = remembered.TaxInvoiceDate;
        window().display();
        window().select(ui::kTaxDate);
    };
    tax_.CheckReturnLink();
    if (tax_.return_link > 0) {
        say(kDateTexts.returned[tax_.return_link - 1], "Warning", rt::Icon::Hand);
        restore();
        return kStay;
    }
    tax_.CheckTaxAdjustment();
    if (tax_.tax_adjustment > 0) {
        say(kDateTexts.adjusted[tax_.tax_adjustment - 1], "Warning", rt::Icon::Hand);
        restore();
        return kStay;
    }
    bool beyond_limit = false;
    // The column name tells the reply to deliver its value in DUM.DateResult, since this query
    // returns a date and not the usual number.
    suite::SqlReply q({"DateResult"});
    if (!q.send("SELECT MIN(TRDate) FROM DBA.INTRANSHDR WHERE InvoiceNo = ?", {text(RPT.TrNo.view())}))
        say(af::FILEERROR(), "File Error", rt::Icon::Hand);
    q.next();
    // The earliest INTRANSHDR date for this invoice number is the base. MIN over no rows yields
    // null, read here as 0, and then the invoice's own date serves. If that is 0 too, no limit
    // applies.
    rt::LONG base = DUM.DateResult != 0 ? DUM.DateResult : RPT.TrDate;
    if (base != 0) {
        // The last day of the month after the base date's.
        rt::LONG limit = rt::make_date(rt::date_year(base), rt::date_month(base) + 2, 1) - 1;
        if (RPT.TaxInvoiceDate > limit) {
            say("Tax Invoice Date must be lower than or equal with " +
                    rt::format_picture(rt::Value::from_date(limit), "@d6-"),
                "Warning", rt::Icon::Hand);
            restore();
            beyond_limit = true;
        }
    }
    if (!beyond_limit) {
        // An emptied date is not accepted: the old one returns without a message.
        if (RPT.TaxInvoiceDate == 0) {
            restore();
            return kStay;
        }
        // Asked only when there is a number to lose. The remembered date must still be the old one
        // here, which is why it is updated only after this block. No is the default button, and
        // any answer but Yes restores the date.
        if (!RPT.TaxInvoiceNo.trimmed().empty() &&
            crosses_boundary(remembered.TaxInvoiceDate, RPT.TaxInvoiceDate, tax_)) {
            if (rt::message(
                    "Tax No for this invoice has been created with a different method, if you change the tax "
                    "invoice date,|it will be erased and you must create a new one.|Do you want to continue?",
                    "Question", rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                    rt::Button::No) != rt::Button::Yes) {
                restore();
                return kStay;
            }
            suite::SqlReply r;
            if (!r.call_no_result(
                    "DBA.RP_RemoveTaxInvNo",
                    {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys), text(Glo::CurrentLogin().str())}))
                rt::message("RP_RemoveTaxInvNo = " + af::FILEERROR());
            // The database changed the row: the form follows it, keeping what is on screen.
            auto shown = RPTRANSHDR.access().save_buffer();
            RPTRANSHDR.fetch("PK");
            RPTRANSHDR.access().restore_buffer(shown);
            // The restored buffer still holds the number that was removed, so it is emptied by
            // hand, along with the copy that change_states saved.
            RPT.TaxInvoiceNo = "";
            tax_.saved_number = "";
            if (RPT.COAID == 1) {
                tax_.SplitTaxNo();
                window().display();
            }
            tax_.TaxNumberButtonRule();
            // The parts and their remembered copies go together. With the copies blank,
            // taxcode_rule and taxstatus_rule clear whatever is typed, until a new number has
            // filled them again.
            tax_.TAXTRCODE_ = "";
            tax_.TAXNUMBER_ = "";
            tax_.BRANCHCODE_ = "";
            tax_.TAXYEAR_ = "";
            tax_.TAXSEQUENCE_ = "";
            tax_.TAX2SEQUENCE_ = "";
            tax_.remembered_code = "";
            tax_.remembered_status = "";
        }
        remembered.TaxInvoiceDate = RPT.TaxInvoiceDate;
        if (RPT.TaxCalc.trimmed() != "N") {
            // The rate period follows the new date, so it is chosen afresh. The rate field is then
            // reported as accepted by a posted event, which is handled after this rule has
            // returned and not in the middle of it.
            SetTaxRatePeriod();
            window().post(rt::event::Accepted, number_of(ui::kTaxRate));
        }
    }
    tax_.TaxFieldRule();
    tax_.TaxNumberButtonRule();
    // A refusal at the limit may have put back a remembered date of 0; an invoice without a tax
    // date keeps no rate period.
    if (RPT.TaxInvoiceDate == 0) {
        RPT.XRPeriodTax = 0;
        clear_tax_period_shown();
    }
    tax_number_visibility();
    window().display();
    return beyond_limit ? kStay : kGoOn;
}

// Returns at once when the period is unchanged, so a repeated acceptance causes no message.
// Otherwise it checks the links, then whether the period covers the tax date, and last reads the
// rates.
int InvoiceForm::taxrate_rule() {
    if (RPT.XRPeriodTax == tax_.remembered_tax_period) return kGoOn;
    tax_.CheckReturnLink();
    if (tax_.return_link > 0) {
        say(kRateTexts.returned[tax_.return_link - 1], "Warning", rt::Icon::Hand);
        RPT.XRPeriodTax = tax_.remembered_tax_period;
    }
    tax_.CheckTaxAdjustment();
    if (tax_.tax_adjustment > 0) {
        say(kRateTexts.adjusted[tax_.tax_adjustment - 1], "Warning", rt::Icon::Hand);
        RPT.XRPeriodTax = tax_.remembered_tax_period;
        window().display();
        window().select(ui::kTaxRate);
        return kStay;
    }
    PTAX.XRPeriod = RPT.XRPeriodTax;
    // Both ends of the period count: for 1 to 31 March, a tax date of 31 March fits and 1 April
    // does not. A period that is missing or does not cover the date is set to 0 without a message,
    // and the rule still lets the user go on.
    if (!QZXRPERIODTAX.fetch("KEY1") || RPT.TaxInvoiceDate < PTAX.Date1 || RPT.TaxInvoiceDate > PTAX.Date2) {
        RPT.XRPeriodTax = 0;
        tax_.remembered_tax_period = 0;
        clear_tax_period_shown();
    } else {
        tax_.remembered_tax_period = RPT.XRPeriodTax;
        // Two rates depend on the period: that of the currency CCY2 and that of the invoice's own
        // currency. Where rate_of finds none, the earlier rate stays.
        if (auto rate = rate_of(RPT.XRPeriodTax, Glo::CCY2().str())) TaxStdRate = *rate;
        if (!RPT.CurrencyID.trimmed().empty())
            if (auto rate = rate_of(RPT.XRPeriodTax, RPT.CurrencyID.view())) TaxCurrRate = *rate;
    }
    window().display();
    window().select(ui::kTaxRate);
    return kGoOn;
}

int InvoiceForm::taxcode_rule() {
    // A blank remembered code means that no number has been split or prepared, so there is nothing
    // to edit and the entry is blanked.
    if (tax_.remembered_code.trimmed().empty()) {
        tax_.TAXTRCODE_ = "";
        window().display();
        return kGoOn;
    }
    std::string code = tax_.TAXTRCODE_.str();
    // Exactly two characters are needed: "01" to "09" pass, while "1", "00" and "10" are refused
    // and the remembered code returns.
    bool valid = code.size() == 2 && code[0] == '0' && code[1] >= '1' && code[1] <= '9';
    if (!valid) {
        say("Must be between '01' and '09'", "Warning", rt::Icon::Exclamation);
        tax_.TAXTRCODE_ = tax_.remembered_code;
        window().display();
        window().select(ui::kTaxCode);
        return kStay;
    }
    // The number is composed first, because the check concerns the full number and not the single
    // part. If it is not free, the typed code stays in the field for correction.
    if (parts_complete()) {
        tax_.ComposeTaxNo();
        if (!tax_.CheckTaxNoFree()) {
            window().display();
            return kStay;
        }
    }
    window().display();
    return kGoOn;
}

// Works like taxcode_rule for the status part: blank while nothing is remembered, otherwise "0" or
// "1", and a complete number is composed anew and checked.
int InvoiceForm::taxstatus_rule() {
    if (tax_.remembered_status.trimmed().empty()) {
        tax_.TAXNUMBER_ = "";
        window().display();
        return kGoOn;
    }
    std::string status = tax_.TAXNUMBER_.str();
    if (status != "0" && status != "1") {
        say("Must be between 0 and 1", "Warning", rt::Icon::Exclamation);
        tax_.TAXNUMBER_ = tax_.remembered_status;
        window().display();
        window().select(ui::kTaxStatus);
        return kStay;
    }
    if (parts_complete()) {
        tax_.ComposeTaxNo();
        if (!tax_.CheckTaxNoFree()) {
            window().display();
            return kStay;
        }
    }
    window().display();
    return kGoOn;
}

int InvoiceForm::taxsequence_rule() {
    std::string typed = tax_.TAXSEQUENCE_.str();
    if (typed.empty()) return kGoOn;
    rt::LONG sequence = static_cast<rt::LONG>(rt::text_to_int(typed));
    // Shown with leading zeros on eight places, so a typed 123 becomes 00000123.
    tax_.TAXSEQUENCE_ = rt::format_picture(rt::Value::from_int(sequence), "@n08");
    // The sequence must lie below the last number given out: with LastNo 50, 49 passes and 50 is
    // refused. Without a numbering row the bound is 0, so no positive sequence passes.
    rt::LONG last = current_numbering_row() ? QZT4.LastNo : 0;
    if (sequence >= last) {
        say("Cannot use tax sequence: Tax sequence must be lower than tax invoice last no (" +
                std::to_string(last) + ")",
            "Warning", rt::Icon::Exclamation);
        tax_.TAXSEQUENCE_ = "";
        window().display();
        window().select(ui::kTaxSequence);
        return kStay;
    }
    window().display();
    return kGoOn;
}

// Accepts a serial only if it is listed as unused for the entity, the branch and the year of the
// tax invoice date. An empty serial passes, as the number is then simply not complete yet.
int InvoiceForm::taxserial_rule() {
    if (tax_.TAX2SEQUENCE_.trimmed().empty()) return kGoOn;
    // Called for what it leaves in QZT4: the entity and branch that the query below is bound to.
    current_numbering_row();
    suite::SqlReply q;
    // A null Used_ counts as unused. The year comes from the tax invoice date, so the same serial
    // can be available for one year and not for another.
    bool ok = q.send(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.QZNEWTAXINVOICENO n JOIN DBA.QZTAXINVOICECODE c ON "
        "c.No_ = n.No_ WHERE n.EntityID = ? AND n.BranchCode = ? AND c.Year = ? AND n.TaxInvNo = ? AND "
        "COALESCE(n.Used_, 0) = 0) THEN 1 ELSE 0 END",
        {text(QZT4.EntityID.view()), text(QZT4.BranchCode.view()),
         rt::Value::from_int(rt::date_year(RPT.TaxInvoiceDate)), text(tax_.TAX2SEQUENCE_.view())});
    if (!ok) rt::message("Check TaxInvNo : " + af::FILEERROR());
    q.next();
    if (DUM.LongResult == 1) return kGoOn;
    say("Cannot use tax sequence: Tax sequence is already used by other invoice or is not available",
        "Warning", rt::Icon::Exclamation);
    // A refused serial is blanked rather than restored, which also leaves parts_complete() false
    // under the new scheme until another one is entered.
    tax_.TAX2SEQUENCE_ = "";
    window().display();
    window().select(ui::kTaxSerial);
    return kStay;
}

}  // namespace debko
