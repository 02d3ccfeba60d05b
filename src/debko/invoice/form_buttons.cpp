// form_buttons.cpp: the invoice form's buttons and check boxes that act at
// once (part of InvoiceForm): voiding, saving and removing the tax invoice
// number, the standard and simple number check boxes, deleting the tax
// adjustments, the invoice discount, the payment schedule and immediate
// approval. Each action is skipped in OK's validation pass unless noted.
#include <string>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "debko/invoice/invoice_form.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/dbproc/tax_numbering.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace ui = invoice_ui;

namespace {

// Runs the actions that take effect on the press and keeps three things in step: the stored
// header, the tax number parts held in tax_, and the state of the controls. declare_buttons ties
// the controls to their methods, which return kGoOn to let the event continue or kStay to end it
// there. Void and remove work through database procedures, so the header buffer is read again
// afterwards. The two check boxes choose between the number shown in parts and the number as one
// field.
constexpr int kGoOn = af::ResultGoOn;
constexpr int kStay = af::ResultStay;

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// The texts of a refused void or remove, by the return-link and tax-adjustment states.
struct RefusalTexts {
    const char* returned[2];
    const char* adjusted[2];
};
const RefusalTexts kVoidTexts{
    {"Cannot void Tax Invoice No. This transaction has been linked to AR Sales Return.",
     "Cannot void Tax Invoice No. Some transactions that have same Tax Invoice No have been linked to AR "
     "Sales "
     "Return."},
    {"Cannot void Tax Invoice No. AR Tax Adjustment for this transaction have been created.",
     "Cannot void Tax Invoice No. AR Tax Adjustment for any transactions that have same Tax Invoice No have "
     "been created."}};
const RefusalTexts kRemoveTexts{
    {"Cannot remove Tax Invoice No. This transaction has been linked to AR Sales Return.",
     "Cannot remove Tax Invoice No. Some transactions that have same Tax Invoice No have been linked to AR "
     "Sales Return."},
    {"Cannot remove Tax Invoice No. AR Tax Adjustment for this transaction have been created.",
     "Cannot remove Tax Invoice No. AR Tax Adjustment for any transactions that have same Tax Invoice No "
     "have "
     "been created."}};

// The links that keep the number: refused with the text the state names.
bool refused_by_links(TaxNumbering& t, const RefusalTexts& texts) {
    t.CheckReturnLink();
    if (t.return_link > 0) {
        // The state is 0 for no link, 1 for this transaction and 2 for others with the same
        // number, so state 2 takes the text at index 1. With two texts per case, the states must
        // stay within 0 to 2.
        rt::message(texts.returned[t.return_link - 1], "Warning", rt::Icon::Hand);
        return true;
    }
    t.CheckTaxAdjustment();
    if (t.tax_adjustment > 0) {
        rt::message(texts.adjusted[t.tax_adjustment - 1], "Warning", rt::Icon::Hand);
        return true;
    }
    return false;
}

bool confirmed(const char* action) {
    return rt::message(std::string("\"") + action + "\" cannot be cancelled. Do you want to continue?",
                       "Question", rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                       rt::Button::No) == rt::Button::Yes;
}

}  // namespace

void InvoiceForm::declare_buttons() {
    // The inner lambda copies fn, since the rule runs after this call has returned. A rule stays
    // out of OK's pass unless it asks for it; of the methods below only simple_ticked does.
    auto rule = [this](std::string_view use, af::Phase phase, int (InvoiceForm::*fn)(),
                       af::InPass pass = af::InPass::No) {
        add_rule(
            number_of(use), phase, [this, fn] { return (this->*fn)(); }, pass);
    };
    using af::Phase;
    rule(ui::kVoid, Phase::Before, &InvoiceForm::void_pressed);
    rule(ui::kSaveRemove, Phase::Before, &InvoiceForm::save_remove_pressed);
    rule(ui::kStandard, Phase::Before, &InvoiceForm::standard_ticked);
    rule(ui::kSimple, Phase::Before, &InvoiceForm::simple_ticked, af::InPass::Yes);
    rule(ui::kDeleteTaxAdj, Phase::Before, &InvoiceForm::delete_tax_adjustment);
    rule(ui::kInvDisc, Phase::After, &InvoiceForm::invoice_discount);
    rule(ui::kPaymentSchedule, Phase::After, &InvoiceForm::payment_schedule);
    rule(ui::kImmediate, Phase::Before, &InvoiceForm::immediate_ticked);
    for (const char* use : {ui::kStandardButton, ui::kSimpleButton})
        add_rule(number_of(use), Phase::After, [this] {
            if (!in_accept_all()) UPDATE();
            return kGoOn;
        });
}

int InvoiceForm::void_pressed() {
    if (in_accept_all()) return kGoOn;
    UPDATE();
    if (refused_by_links(tax_, kVoidTexts)) return kStay;
    if (!confirmed("Void Tax Invoice No")) return kStay;
    // COAID is 1 on a header whose number save_tax_number() stored; with another value the
    // procedure is not called and only the buttons are set again.
    if (RPT.COAID == 1) {
        if (suite::GETCONFIG("AR_PrevNoPrefix", "G", "G", "").empty()) {
            say("Missing Prefix for previous invoice no", "Warning", rt::Icon::Exclamation);
            return kStay;
        }
        suite::SqlReply q;
        if (!q.call_no_result("DBA.RP_DuplicateInv4Tax",
                              {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys),
                               rt::Value::from_text(Glo::CurrentLogin().str())}))
            rt::message("RP_DuplicateInv4Tax = " + af::FILEERROR());
        // The procedure works on the stored row, so the header is read again before its number is
        // split into the parts on screen. The remembered code and status are then set to those
        // parts, because save_tax_number() compares against them.
        RPTRANSHDR.fetch("PK");
        tax_.saved_number = "";
        tax_.SplitTaxNo();
        tax_.remembered_code = tax_.TAXTRCODE_;
        tax_.remembered_status = tax_.TAXNUMBER_;
    }
    tax_.TaxNumberButtonRule();
    window().display();
    return kStay;
}

// One press runs the action its caption showed when it was pressed: a
// removal relabels the button, and the save waits for the next press.
int InvoiceForm::save_remove_pressed() {
    if (in_accept_all()) return kGoOn;
    UPDATE();
    bool remove = c(ui::kSaveRemove).text() == ui::kRemoveCaption;
    return remove ? remove_tax_number() : save_tax_number();
}

int InvoiceForm::remove_tax_number() {
    if (refused_by_links(tax_, kRemoveTexts)) return kStay;
    if (!confirmed("Remove Tax Invoice No")) return kStay;
    suite::SqlReply q;
    if (!q.call_no_result("DBA.RP_RemoveTaxInvNo", {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys),
                                                    text(Glo::CurrentLogin().str())}))
        rt::message("RP_RemoveTaxInvNo = " + af::FILEERROR());
    RPTRANSHDR.fetch("PK");
    tax_.saved_number = "";
    // COAID is tested on the header as just read again, not on its value before the removal; the
    // parts are rebuilt only if it is 1 there.
    if (RPT.COAID == 1) {
        tax_.SplitTaxNo();
        window().display();
    }
    tax_.TaxNumberButtonRule();
    window().display();
    return kStay;
}

int InvoiceForm::save_tax_number() {
    TaxNumbering& t = tax_;
    // A part that was remembered with a value and is now blank sends the cursor back without a
    // message. If nothing was remembered, a blank code passes here and, except in the new scheme,
    // is caught by the test of the four leading parts.
    if (t.TAXTRCODE_.trimmed().empty() && !t.remembered_code.trimmed().empty()) {
        window().select(number_of(ui::kTaxCode));
        return kStay;
    }
    if (t.TAXNUMBER_.trimmed().empty() && !t.remembered_status.trimmed().empty()) {
        window().select(number_of(ui::kTaxStatus));
        return kStay;
    }
    bool fresh = t.scheme() == TaxScheme::New;
    const char* sequence_use = fresh ? ui::kTaxSerial : ui::kTaxSequence;
    if (!fresh) {
        bool head = !t.TAXTRCODE_.trimmed().empty() && !t.TAXNUMBER_.trimmed().empty() &&
                    !t.BRANCHCODE_.trimmed().empty() && !t.TAXYEAR_.trimmed().empty();
        if (!head) {
            say(" Cannot save tax invoice number: Missing tax code.", "Warning", rt::Icon::Exclamation);
            // Clearing the check box and posting its event makes standard_ticked() run its
            // unticked branch, which empties the parts and locks the sequence entries.
            t.STANDARD_ = 0;
            window().post(rt::event::Accepted, number_of(ui::kStandard));
            return kStay;
        }
        if (t.TAXSEQUENCE_.trimmed().empty()) {
            window().select(number_of(ui::kTaxSequence));
            return kStay;
        }
    } else if (t.TAX2SEQUENCE_.trimmed().empty()) {
        window().select(number_of(ui::kTaxSerial));
        return kStay;
    }
    // The serial, the check and the write stand or fall together, the number
    // held as every writer of one holds it; no message while they are open.
    db::Transaction tx(af::connection());
    if (fresh) {
        if (!t.ReservePoolNumber()) {
            tx.rollback();
            say("Cannot use tax sequence: Tax sequence is already used by other invoice or is not available",
                "Warning", rt::Icon::Exclamation);
            t.TAX2SEQUENCE_ = "";
            window().display();
            window().select(number_of(ui::kTaxSerial));
            return kStay;
        }
    }
    // The number is composed before the hold, the check and the log, which all take it from
    // RPT.TaxInvoiceNo. The hold precedes the check, so that two users saving the same number do
    // not both find it unused.
    t.ComposeTaxNo();
    current_numbering_row();
    suite::dbproc::tax::hold_number(af::connection(), RPT.TaxInvoiceNo.str());
    long used = 0;
    {
        suite::SqlReply q({"LongResult"});
        if (q.call(
                "DBA.RP_CheckTaxNoExist",
                {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys), text(RPT.EntityID.view()),
                 text(QZT4.TaxID.view()), text(RPT.TaxInvoiceNo.view()), rt::Value::from_int(t.STANDARD_)})) {
            q.next();
            used = DUM.LongResult;
        } else {
            rt::message("RP_CheckTaxNoExist = " + af::FILEERROR());
        }
    }
    if (used != 0) {
        // The rollback also gives up a serial reserved above. Both sequence entries are emptied
        // although only one belongs to the current scheme, and the cursor goes to that one.
        tx.rollback();
        say("Tax invoice no is already used by other invoice", "Warning", rt::Icon::Hand);
        RPT.TaxInvoiceNo = "";
        t.TAXSEQUENCE_ = "";
        t.TAX2SEQUENCE_ = "";
        window().display();
        window().select(number_of(sequence_use));
        return kStay;
    }
    // Asked only when an existing invoice is changed with the standard box ticked. A nonzero
    // answer drops the composed number but leaves the parts, and the cursor goes to the status so
    // that it can be changed.
    if (request == suite::ChangeRecord && t.STANDARD_ == 1) {
        suite::SqlReply q({"LongResult"});
        long changed = 0;
        if (q.call("DBA.RP_CheckTaxNumberChange",
                   {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys), text(RPT.EntityID.view()),
                    text(RPT.TaxInvoiceNo.view())})) {
            q.next();
            changed = DUM.LongResult;
        } else {
            say(af::FILEERROR(), "Warning", rt::Icon::Hand);
        }
        if (changed != 0) {
            tx.rollback();
            RPT.TaxInvoiceNo = "";
            window().display();
            window().select(number_of(ui::kTaxStatus));
            return kStay;
        }
    }
    std::string login(rt::clip(Glo::CurrentLogin().str()));
    {
        suite::SqlReply log;
        if (!log.call_no_result("DBA.QZInsert_QZExceptionLogLogin",
                                {rt::Value::from_int(0),
                                 text("User " + login + " set tax invoice no : " + RPT.TaxInvoiceNo.str() +
                                      " to invoice no : " + RPT.TrNo.str()),
                                 text("AR"), text("Transaction"), text("Sales Invoice"), text(login)}))
            rt::message(af::FILEERROR());
    }
    // Cleared only now, because the two checks above still read it. COAID is set before
    // write_header() so that it goes into the header together with the number; void and remove
    // test it later.
    t.STANDARD_ = 0;
    c(ui::kStandard).disable();
    c(ui::kTaxSequence).set_readonly(true);
    c(ui::kTaxSerial).set_readonly(true);
    c(ui::kTaxNumber).disable();
    RPT.COAID = 1;
    if (!write_header()) return kStay;
    tx.commit();
    // Called after the commit because it can show a message, and so that the count already sees
    // the number just taken.
    stock_warning();
    RPTRANSHDR.fetch("PK");
    t.saved_number = RPT.TaxInvoiceNo;
    t.remembered_code = t.TAXTRCODE_;
    t.remembered_status = t.TAXNUMBER_;
    t.TaxNumberButtonRule();
    window().display();
    return kStay;
}

// Fewer than one in five of the year's numbers of the branch still free
// warns; the save goes on. A branch without a pool says nothing.
void InvoiceForm::stock_warning() {
    bool multi = rt::text_to_int(suite::GETCONFIG("AR_MultiEntityTax", "G", "G", "0")) == 1;
    auto start =
        rt::deformat_picture(suite::GETCONFIG("AR_MultiEntTaxStartDate", "G", "G", "2013-04-01"), "@d10-");
    // A start date that cannot be read becomes 0, so the default entity then applies whatever the
    // tax invoice date, as long as the multi-entity setting is on.
    rt::LONG from = start.ok() && !start.value->is_null() ? start.value->as_date() : 0;
    std::string entity =
        multi && RPT.TaxInvoiceDate >= from
            ? std::string(rt::cut_text(suite::GETCONFIG("AR_DefaultEntityTax", "G", "G", ""), 10))
            : QZT4.EntityID.str();
    const char* kCount =
        "SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO n JOIN DBA.QZTAXINVOICECODE c ON c.No_ = n.No_ WHERE "
        "n.EntityID = ? AND n.BranchCode = ? AND c.Year = ?";
    std::vector<rt::Value> of = {text(entity), text(tax_.BRANCHCODE_.view()),
                                 rt::Value::from_int(rt::date_year(RPT.TaxInvoiceDate))};
    long counts[2] = {0, 0};
    // The first round counts the free numbers, a null Used_ included, the second all of them. Both
    // are limited to the year of the tax invoice date, not the current year.
    for (int k = 0; k < 2; ++k) {
        suite::SqlReply q({"LongResult"});
        if (!q.send(k == 0 ? std::string(kCount) + " AND COALESCE(n.Used_, 0) = 0" : std::string(kCount),
                    of)) {
            rt::message(af::FILEERROR());
            return;
        }
        q.next();
        counts[k] = DUM.LongResult;
    }
    // Testing for a pool first also avoids a division by zero. The division drops the fraction: 39
    // free of 200 gives 19 and warns, 40 of 200 gives 20 and does not.
    if (counts[1] > 0 && counts[0] * 100 / counts[1] < 20)
        say("Less than 20% of remaining tax invoice numbers are available.", "Warning",
            rt::Icon::Exclamation);
}

int InvoiceForm::standard_ticked() {
    if (in_accept_all()) return kGoOn;
    UPDATE();
    TaxNumbering& t = tax_;
    t.TaxNumberButtonRule();
    // Under the fixed prefix the number is one field, so the parts, Void and Save are hidden
    // whether the box is ticked or not.
    if (t.scheme() == TaxScheme::FixedPrefix) {
        c(ui::kTaxNumber).unhide();
        for (const char* use :
             {ui::kTaxPartGroup1, ui::kTaxPartGroup2, ui::kTaxPartGroup3, ui::kVoid, ui::kSaveRemove})
            c(use).hide();
        return kGoOn;
    }
    bool old = t.scheme() == TaxScheme::Old;
    c(ui::kTaxPartGroup1).unhide();
    c(ui::kTaxNumber).hide();
    c(ui::kTaxPartGroup2).hide(!old);
    c(ui::kTaxPartGroup3).hide(old);
    c(ui::kVoid).unhide();
    c(ui::kSaveRemove).unhide();
    if (t.STANDARD_ == 1) {
        t.hand_built = 1;
        // Runs before the code and status are remembered, so that the prepared values are the ones
        // a later blank is measured against.
        t.PrepareNewTaxNo();
        c(ui::kTaxNumber).disable();
        t.remembered_code = t.TAXTRCODE_;
        t.remembered_status = t.TAXNUMBER_;
        // With the restriction on, a user without the privileged level keeps the sequence
        // read-only. Without the restriction, or at that level, the part used by the scheme is
        // opened and gets the cursor.
        if (!(restrict_save_tax_ && level_ != suite::rights::kPrivilegedLevel)) {
            const char* part = old ? ui::kTaxSequence : ui::kTaxSerial;
            c(part).set_readonly(false);
            window().select(number_of(part));
        }
    } else {
        t.hand_built = 0;
        c(ui::kTaxSequence).set_readonly(true);
        c(ui::kTaxSerial).set_readonly(true);
        c(ui::kTaxNumber).disable();
        t.TAXTRCODE_ = "";
        t.TAXNUMBER_ = "";
        t.BRANCHCODE_ = "";
        t.TAXYEAR_ = "";
        t.TAXSEQUENCE_ = "";
        t.TAX2SEQUENCE_ = "";
    }
    window().display();
    return kGoOn;
}

// Has no in_accept_all() test because it is registered to run in OK's pass too. It hides the parts
// and shows the single number field, and does not look at the box's own value.
int InvoiceForm::simple_ticked() {
    tax_.TaxNumberButtonRule();
    for (const char* use : {ui::kTaxPartGroup1, ui::kTaxPartGroup2, ui::kTaxPartGroup3}) c(use).hide();
    for (const char* use : {ui::kVoid, ui::kSaveRemove, ui::kTaxNumber}) c(use).unhide();
    return kGoOn;
}

int InvoiceForm::delete_tax_adjustment() {
    if (in_accept_all()) return kGoOn;
    UPDATE();
    suite::SqlReply q({"LongResult", "TextResult"});
    // DUM is shared by the queries, so both fields are reset and a leftover from an earlier one
    // cannot pass for this answer.
    DUM.LongResult = 0;
    DUM.TextResult = "";
    if (q.call("DBA.RP_DelTaxAdj", {text(RPT.TrNo.view()), rt::Value::from_int(1)})) {
        q.next();
    } else {
        DUM.LongResult = 0;
        DUM.TextResult = "";
        say(af::FILEERROR(), "File Error", rt::Icon::Exclamation);
        return kStay;
    }
    std::string number(rt::clip(DUM.TextResult.str()));
    switch (DUM.LongResult) {
        case 34:
            say("Error: Cannot delete Tax Adjustment.|AR Credit Note no. " + number + " has been posted",
                "Delete Tax Adjustment", rt::Icon::Hand);
            return kStay;
        case 13:
            say("Error: Cannot delete Tax Adjustment.|AR Debit Note no. " + number +
                    " has been posted or allocated",
                "Delete Tax Adjustment", rt::Icon::Hand);
            return kStay;
        // Zero means the adjustment is gone: the tax date and rate can be edited again and the
        // header flag is cleared. The button rule runs after that, so it works from the new state.
        // A code other than these three changes nothing on screen.
        case 0:
            c(ui::kDeleteTaxAdj).disable();
            for (const char* use : {ui::kTaxDate, ui::kTaxRate, ui::kTaxRateLookup}) c(use).enable();
            c(ui::kTaxRate).set_readonly(false);
            RPT.TaxAdjCreated = 0;
            c(ui::kTaxAdjNotice).hide();
            window().display();
            tax_.TaxNumberButtonRule();
            return kStay;
        default:
            return kStay;
    }
}

int InvoiceForm::invoice_discount() {
    if (in_accept_all()) return kGoOn;
    UPDATE();
    fARInvDisc(RPT.SourceLocked);
    window().display();
    // The discount procedure may have changed the stored header and lines, so the header is read
    // again and the list and the form are reset; the highlight goes to the first line.
    RPTRANSHDR.fetch("PK");
    lines_.RESET(1);
    lines_.select(1);
    RESET(1);
    return kGoOn;
}

int InvoiceForm::payment_schedule() {
    if (in_accept_all()) return kGoOn;
    // Takes over the entries first, so that the header fields hold what is on screen when
    // TARPmtSch runs. Unlike the discount, nothing is read again afterwards.
    UPDATE();
    TARPmtSch();
    window().display();
    return kGoOn;
}

int InvoiceForm::immediate_ticked() {
    if (in_accept_all()) return kGoOn;
    tax_.TaxNumberButtonRule();
    return kGoOn;
}

}  // namespace debko
