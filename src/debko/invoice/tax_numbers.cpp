// tax_numbers.cpp: the tax invoice number routines of the invoice form (see tax_numbers.h).
#include "debko/invoice/tax_numbers.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_controls.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/window.h"
#include "suite/config.h"
#include "suite/dbproc/tax_numbering.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko {

namespace ui = invoice_ui;

namespace {

// Clips a field's view before it is bound as a parameter, so trailing padding does not become part
// of the value a query compares.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// A date setting written year-month-day; 0 when it does not read as one.
rt::LONG date_setting(std::string_view key, std::string_view fallback) {
    // The fallback goes through the same parsing as a configured value, so it has to be written
    // year-month-day too. Callers compare tax dates with the result by >=, so a 0 start date puts
    // no lower limit on them.
    std::string typed = suite::GETCONFIG(key, "G", "G", fallback);
    auto d = rt::deformat_picture(typed, "@d10-");
    return d.ok() && !d.value->is_null() ? d.value->as_date() : 0;
}

// The first column of a question's first row as a number or a text; nullopt
// when the statement failed (ERRORCODE 90, FILEERROR the driver's message).
std::optional<long> ask_number(std::string_view sql, const std::vector<rt::Value>& params) {
    // The reply binds its column to the shared DUM buffer, so the value is copied out before
    // another question can overwrite it. Callers read 0 as "no row": AdvanceLastNo depends on that
    // to notice a missing counter row.
    suite::SqlReply q({"LongResult"});
    if (!q.send(sql, params)) return std::nullopt;
    q.next();
    return DUM.LongResult;
}

// Works as ask_number does, but through DUM.TextResult. An empty string therefore means no row or
// an empty column, while nullopt is kept for a failed statement; type_branch and PrepareNewTaxNo
// treat the two differently.
std::optional<std::string> ask_text(std::string_view sql, const std::vector<rt::Value>& params) {
    suite::SqlReply q({"TextResult"});
    if (!q.send(sql, params)) return std::nullopt;
    q.next();
    return DUM.TextResult.str();
}

// Must run right after the failed call, before another database operation can replace the text
// that FILEERROR returns.
void driver_message(std::string_view prefix) {
    rt::message(std::string(prefix) + af::FILEERROR());
}

// Pads with leading zeros and counts a negative number as 0: digits(42, 8) gives "00000042". The
// width is a minimum only, so a longer number is not cut.
std::string digits(rt::LONG n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*ld", width, static_cast<long>(n < 0 ? 0 : n));
    return buf;
}

bool approved() {
    return RPT.Approved == 1;
}

// Compares with the CCY1 global setting after trimming the header's currency. A blank currency
// also counts as foreign unless CCY1 is blank itself.
bool foreign_currency() {
    return RPT.CurrencyID.trimmed() != Glo::CCY1().str();
}

// Shared by both number creators: PrepareNewTaxNo shows it when no branch is found for the
// transaction type, CreateOldTaxNo when the type has no entry under branch '0'.
constexpr const char* kNotLinked =
    "Cannot create tax invoice number: this transaction type must be linked to a specific tax numbering "
    "sequence.";

}  // namespace

// ---- settings and schemes -------------------------------------------------------------------

void TaxNumbering::read_settings() {
    // Both settings must be read before scheme_of is asked about a date from 2007 on, since they
    // decide between Old and New. A missing switch defaults to 1, which turns the new scheme on.
    UseNewTax =
        static_cast<rt::SHORT>(rt::text_to_int(suite::GETCONFIG("AR_UseNewTaxNumbering", "G", "G", "1")));
    NewTaxStart = date_setting("AR_StartDateNewTax", "2013-04-01");
}

// Picks the number layout from the tax date alone. With the default settings, 2006-12-31 gives
// FixedPrefix, 2013-03-31 gives Old and 2013-04-01 gives New. With UseNewTax at 0, each date from
// 2007-01-01 on stays Old.
TaxScheme TaxNumbering::scheme_of(rt::LONG tax_date) const {
    // As the date's "@D10" text sorts against "2007/01/01": an empty one first.
    if (tax_date == 0 || tax_date < rt::make_date(2007, 1, 1)) return TaxScheme::FixedPrefix;
    if (UseNewTax == 0 || tax_date < NewTaxStart) return TaxScheme::Old;
    return TaxScheme::New;
}

// Follows the header's current tax date, so the same parts compose or split differently once that
// date crosses a boundary.
TaxScheme TaxNumbering::scheme() const {
    return scheme_of(RPT.TaxInvoiceDate);
}

// Joins the parts without checking their lengths. Old style: code "01", status "0", branch "000",
// year "13" and sequence "00000042" give "010.000-13.00000042". New style puts only the serial
// after the point and ignores branch, year and sequence. SplitTaxNo cuts by fixed positions, so a
// change of layout here has to be made there as well.
std::string compose_tax_number(TaxScheme scheme, std::string_view code, std::string_view status,
                               std::string_view branch, std::string_view year, std::string_view sequence,
                               std::string_view serial) {
    std::string head = std::string(rt::clip(code)) + std::string(rt::clip(status)) + ".";
    if (scheme == TaxScheme::New) return head + std::string(rt::clip(serial));
    return head + std::string(rt::clip(branch)) + "-" + std::string(rt::clip(year)) + "." +
           std::string(rt::clip(sequence));
}

// ---- controls -------------------------------------------------------------------------------

void TaxNumbering::enable(std::string_view use, bool on) {
    // With no window attached, or without the named control on it, nothing happens. The rules
    // below can thus still run for their effect on the fields.
    if (!window_) return;
    if (rt::Control* c = window_->find(use)) c->disable(!on);
}

void TaxNumbering::refresh() {
    if (window_) window_->display();
}

void TaxNumbering::select(std::string_view use) {
    if (window_) window_->select(use);
}

// Queues an Accepted event for the control, so that its own handling runs as if the user had used
// it. A control number of 0 means it is not on the window, and nothing is posted.
void TaxNumbering::post_accepted(std::string_view use) {
    if (window_)
        if (int n = window_->number_of(use)) window_->post(rt::event::Accepted, n);
}

void TaxNumbering::set_caption(std::string_view use, std::string_view caption) {
    if (!window_) return;
    if (rt::Control* c = window_->find(use)) c->set_text(std::string(caption));
}

// ---- the field and button rules -------------------------------------------------------------

void TaxNumbering::TaxFieldRule() {
    // Both checks run first because they refresh return_link and tax_adjustment, which the fixed
    // test reads. Rate and date are locked only when a foreign currency invoice already has a
    // number and a return or adjustment depends on it. The rate also needs a tax date.
    if (RPT.TaxCalc.trimmed() != "N") {
        CheckReturnLink();
        CheckTaxAdjustment();
        bool fixed = foreign_currency() && !RPT.TaxInvoiceNo.trimmed().empty() &&
                     (return_link > 0 || tax_adjustment > 0);
        bool rate = RPT.TaxInvoiceDate != 0 && !fixed;
        enable(ui::kTaxRate, rate);
        enable(ui::kTaxRateLookup, rate);
        enable(ui::kTaxDate, !fixed);
        // Back from "N" the other tax fields take input again.
        enable(ui::kSubmitDate, true);
        enable(ui::kDeductionSlip, true);
        enable(ui::kDeductionDate, true);
        return;
    }
    // With "N" the invoice carries no tax, so the number, dates and period are emptied as well as
    // locked. Calling this rule therefore changes the record, not just the screen.
    RPT.TaxInvoiceNo = "";
    RPT.TaxInvoiceDate = 0;
    RPT.TaxSubmitDate = 0;
    RPT.XRPeriodTax = 0;
    remembered_tax_period = 0;
    for (const char* use : {ui::kTaxRate, ui::kTaxRateLookup, ui::kTaxDate, ui::kSubmitDate,
                            ui::kDeductionSlip, ui::kDeductionDate})
        enable(use, false);
}

void TaxNumbering::TaxNumberButtonRule() {
    // The ordinary rule goes first because it returns from several places and may enable Void or
    // Remove. The cancelled case then overrides whatever it left.
    apply_button_rule();
    // A cancelled number is final: neither voided nor removed from the form.
    if (RPT.TaxCancelled == 1) {
        enable(ui::kVoid, false);
        set_caption(ui::kSaveRemove, ui::kRemoveCaption);
        enable(ui::kSaveRemove, false);
    }
}

void TaxNumbering::apply_button_rule() {
    bool has_number = !RPT.TaxInvoiceNo.trimmed().empty();
    if (approved()) {
        // The key field has to be filled before the fetch by KEY1. If the customer is not found,
        // the buttons keep their previous state.
        ARC.CustID = RPT.CustTaxto;
        if (!ARCUSTOMER2.fetch("KEY1")) return;
        if (RPT.TaxCalc.trimmed() != "N" && RPT.TaxInvoiceDate != 0) {
            if (has_number) {
                // Void is offered only while COAID is 1, the value RegisterTaxNo and
                // RecomposeAtSave set, and only if no return or adjustment depends on the number.
                // Remove needs just the second condition.
                if (RPT.COAID == 1) {
                    CheckReturnLink();
                    CheckTaxAdjustment();
                    enable(ui::kVoid, return_link == 0 && tax_adjustment == 0);
                } else {
                    enable(ui::kVoid, false);
                }
                set_caption(ui::kSaveRemove, ui::kRemoveCaption);
                enable(ui::kSaveRemove, return_link == 0 && tax_adjustment == 0);
            } else {
                enable(ui::kStandard, true);
                enable(ui::kVoid, false);
                set_caption(ui::kSaveRemove, ui::kSaveCaption);
                // Save opens only once the standard option is ticked; until then there is no
                // number to save.
                enable(ui::kSaveRemove, STANDARD_ == 1);
            }
        } else {
            STANDARD_ = 0;
            enable(ui::kStandard, false);
            enable(ui::kVoid, false);
            set_caption(ui::kSaveRemove, ui::kRemoveCaption);
            enable(ui::kSaveRemove, false);
        }
        return;
    }
    // Before approval no number can be generated, so the standard option is reset and locked. A
    // number already present can still be removed. The link flags are used as the last checks left
    // them, since this branch does not query them again.
    STANDARD_ = 0;
    enable(ui::kStandard, false);
    enable(ui::kVoid, false);
    if (has_number) {
        set_caption(ui::kSaveRemove, ui::kRemoveCaption);
        enable(ui::kSaveRemove, !(return_link > 0 || tax_adjustment > 0));
    } else {
        set_caption(ui::kSaveRemove, ui::kSaveCaption);
        enable(ui::kSaveRemove, false);
    }
}

// Counts the other live invoices with the same tax number, leaving out this one by its TrNo. An
// empty number returns 0 without a query, as it would otherwise match the invoices that have none.
// The failed flag tells a real 0 from a failed query, whose message has already been shown.
long TaxNumbering::sharing_invoices(const char* failure_prefix, bool& failed) {
    failed = false;
    if (RPT.TaxInvoiceNo.trimmed().empty()) return 0;
    auto n = ask_number(
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND Void_ = 0 AND TrNo <> ? AND "
        "TaxInvoiceNo = ?",
        {text(RPT.TrNo.view()), text(RPT.TaxInvoiceNo.view())});
    if (!n) {
        failed = true;
        driver_message(failure_prefix);
        return 0;
    }
    return *n;
}

// Sets return_link to 1 when a live return refers to this invoice, to 2 when one refers to an
// invoice sharing its tax number, and to 0 otherwise. A failed query shows its message and leaves
// 0. Callers that only need to know whether a link exists test for nonzero.
void TaxNumbering::CheckReturnLink() {
    constexpr const char* kFailure = "Check AR Sales Ret : ";
    return_link = 0;
    if (approved() && !RPT.TaxInvoiceNo.trimmed().empty() && !RPT.TrNo.trimmed().empty()) {
        auto linked = ask_number(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE TransCode = 4 AND Void_ = 0 "
            "AND FromInvoiceNo = ?) THEN 1 ELSE 0 END",
            {text(RPT.TrNo.view())});
        if (!linked) {
            driver_message(kFailure);
            return;
        }
        if (*linked) return_link = 1;
    }
    // A direct link settles the matter, so the wider search over shared numbers is skipped and
    // cannot replace 1 with 2.
    if (return_link != 0) return;
    bool failed = false;
    if (sharing_invoices(kFailure, failed) < 2 || failed) return;
    auto linked = ask_number(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR r WHERE r.TransCode = 4 AND r.Void_ = 0 "
        "AND r.FromInvoiceNo IN (SELECT i.TrNo FROM DBA.RPTRANSHDR i WHERE i.TransCode = 3 AND i.Void_ = 0 "
        "AND i.TaxInvoiceNo = ?)) THEN 1 ELSE 0 END",
        {text(RPT.TaxInvoiceNo.view())});
    if (!linked) {
        driver_message(kFailure);
        return;
    }
    if (*linked) return_link = 2;
}

// Sets tax_adjustment to 1 when this invoice has its own adjustment, to 2 when an invoice sharing
// the number has one, and to 0 for none or a failed query.
void TaxNumbering::CheckTaxAdjustment() {
    constexpr const char* kFailure = "Check Tax Adj : ";
    tax_adjustment = 0;
    if (approved() && foreign_currency() && !RPT.TaxInvoiceNo.trimmed().empty()) {
        auto made = ask_number(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE TaxAdjCreated = 1 AND TrNo = ?) "
            "THEN 1 ELSE 0 END",
            {text(RPT.TrNo.view())});
        if (!made) {
            driver_message(kFailure);
            return;
        }
        if (*made) tax_adjustment = 1;
        // For an approved foreign currency invoice with a number, its own row is the final answer,
        // even when it says no; the shared number is not looked at.
        return;
    }
    bool failed = false;
    if (sharing_invoices(kFailure, failed) < 2 || failed) return;
    auto made = ask_number(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND Void_ = 0 "
        "AND TaxInvoiceNo = ? AND TaxAdjCreated = 1) THEN 1 ELSE 0 END",
        {text(RPT.TaxInvoiceNo.view())});
    if (!made) {
        driver_message(kFailure);
        return;
    }
    if (*made) tax_adjustment = 2;
}

// ---- the numbering row ----------------------------------------------------------------------

void TaxNumbering::ChooseTaxEntity() {
    // Fills QZT4.EntityID, half of the key of the numbering row, so it comes before each fetch of
    // that row. The settings are read anew on each call and stay in the members, where
    // PrepareNewTaxNo uses them again for its count of free serials.
    multi_entity =
        static_cast<rt::LONG>(rt::text_to_int(suite::GETCONFIG("AR_MultiEntityTax", "G", "G", "0")));
    default_entity = suite::GETCONFIG("AR_DefaultEntityTax", "G", "G", "");
    multi_start = date_setting("AR_MultiEntTaxStartDate", "2013-04-01");
    if (multi_entity == 1 && RPT.TaxInvoiceDate >= multi_start) {
        QZT4.EntityID = rt::cut_text(default_entity, 10);
        return;
    }
    // Without the multi-entity setting, the lowest EntityID registered for the transaction type is
    // taken. If there is none, or the query fails, the entity is empty and the later lookups run
    // with an empty key.
    auto entity =
        ask_text("SELECT MIN(EntityID) FROM DBA.QZTAXINVOICESET WHERE TRType = ?", {text(RPT.TrType.view())});
    if (!entity) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        entity = "";
    }
    QZT4.EntityID = *entity;
}

bool TaxNumbering::type_branch(std::string& branch) {
    // Finds the first branch other than '0' that has both a counter row and a link to the
    // transaction type. It needs QZT4.EntityID set beforehand. False means only that the query
    // failed; a type without a branch returns true with an empty string, so callers that need a
    // branch test the string.
    auto found = ask_text(
        "SELECT n.BranchCode FROM DBA.QZTAXINVOICENO n JOIN DBA.QZTAXINVOICESET s ON s.EntityID = n.EntityID "
        "AND s.BranchCode = n.BranchCode WHERE n.EntityID = ? AND n.BranchCode <> '0' AND s.TRType = ? "
        "ORDER BY n.EntityID, s.TRType, n.BranchCode",
        {text(QZT4.EntityID.view()), text(RPT.TrType.view())});
    if (!found) {
        driver_message("Count QZTaxInvoiceNo : ");
        branch.clear();
        return false;
    }
    branch = *found;
    return true;
}

bool TaxNumbering::ReadTaxNumbering() {
    // Loads the numbering row for the header's entity and branch into QZT4, including the TaxID
    // the duplicate check passes on. FixedPrefix dates use branch "0"; the other schemes use the
    // branch linked to the type.
    ChooseTaxEntity();
    std::string branch = "0";
    if (scheme() != TaxScheme::FixedPrefix) type_branch(branch);
    // Kept aside because clear() below empties the whole buffer, key included. Entity and branch
    // are put back, so later queries still use the chosen key when no row exists.
    std::string entity = QZT4.EntityID.str();
    QZT4.BranchCode = branch;
    if (QZTAXINVOICENO.fetch("QZTaxInvoiceNo")) return true;
    // No row: nothing of another row's counter stays in the buffer.
    QZTAXINVOICENO.clear();
    QZT4.EntityID = entity;
    QZT4.BranchCode = branch;
    return false;
}

void TaxNumbering::SplitTaxNo() {
    std::string no = RPT.TaxInvoiceNo.str();
    // Returns an empty part when the number is too short, where a plain substr past the end would
    // throw. Half-typed numbers can thus be split.
    auto part = [&](size_t from, size_t n) { return from < no.size() ? no.substr(from, n) : std::string(); };
    TAXTRCODE_ = part(0, 2);
    TAXNUMBER_ = part(2, 1);
    if (scheme() == TaxScheme::New) {
        BRANCHCODE_ = "";
        TAXYEAR_ = "";
        // The serial follows the code, the status and the point.
        std::string serial = part(4, std::string::npos);
        // Keeps the last 15 characters when the serial is longer than that.
        if (serial.size() > 15) serial = serial.substr(serial.size() - 15);
        TAX2SEQUENCE_ = serial;
        TAXSEQUENCE_ = serial.substr(0, 8);
        return;
    }
    // For "010.000-13.00000042", position 4 gives branch "000", position 8 gives year "13" and the
    // last eight characters give "00000042". The separators at 3, 7 and 10 are skipped.
    BRANCHCODE_ = part(4, 3);
    TAXYEAR_ = part(8, 2);
    TAXSEQUENCE_ = no.size() >= 8 ? no.substr(no.size() - 8) : no;
}

// Overwrites the header's number from the part fields, so these must be complete for the current
// scheme: New needs TAX2SEQUENCE_, the others need branch, year and TAXSEQUENCE_.
void TaxNumbering::ComposeTaxNo() {
    RPT.TaxInvoiceNo = compose_tax_number(scheme(), TAXTRCODE_.view(), TAXNUMBER_.view(), BRANCHCODE_.view(),
                                          TAXYEAR_.view(), TAXSEQUENCE_.view(), TAX2SEQUENCE_.view());
}

// ---- checks and reservations ----------------------------------------------------------------

namespace {

// The header's number held to the end of the save's transaction, as the
// batch numbering holds the numbers it gives.
void hold_number() {
    suite::dbproc::tax::hold_number(af::connection(), RPT.TaxInvoiceNo.str());
}

// 1 when another invoice holds the header's number; nullopt when the question failed.
std::optional<long> number_in_use() {
    // Reads entity and TaxID from QZT4, so ReadTaxNumbering has to run first; otherwise the
    // question would be asked for whatever row the buffer last held.
    suite::SqlReply q({"LongResult"});
    if (!q.call("DBA.RP_CheckTaxNoExist",
                {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys), text(QZT4.EntityID.view()),
                 text(QZT4.TaxID.view()), text(RPT.TaxInvoiceNo.view()), rt::Value::from_int(0)}))
        return std::nullopt;
    q.next();
    return DUM.LongResult;
}

}  // namespace

// Reports true only for the reply 1, after warning the user. False covers both a free number and a
// failed question, the latter with its own message.
bool TaxNumbering::said_taken() {
    ReadTaxNumbering();
    auto used = number_in_use();
    if (!used) {
        driver_message("Check duplicate TaxNo = ");
        return false;
    }
    if (*used != 1) return false;
    rt::message("TaxInvoiceNo already exists", "Warning", rt::Icon::Hand);
    return true;
}

bool TaxNumbering::CheckTaxNoFree() {
    if (!said_taken()) return true;
    // Puts back the code and status remembered earlier and returns the user to the code field.
    // RPT.TaxInvoiceNo itself is left alone here.
    TAXTRCODE_ = remembered_code;
    TAXNUMBER_ = remembered_status;
    select(ui::kTaxCode);
    return false;
}

bool TaxNumbering::ReservePoolNumber() {
    // Returns true only when this call has claimed the serial in TAX2SEQUENCE_. On false,
    // collision 1 means it could not be had, and pool_failed tells a database error from a serial
    // someone else holds. PrepareNewTaxNo retries only in the second case.
    collision = 0;
    pool_failed = false;
    if (!(UseNewTax == 1 && RPT.TaxInvoiceDate >= NewTaxStart)) return false;
    std::vector<rt::Value> row = {text(QZT4.EntityID.view()), text(QZT4.BranchCode.view()),
                                  text(TAX2SEQUENCE_.view())};
    // A serial the pool does not hold cannot be reserved either.
    auto used = ask_number(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.QZNEWTAXINVOICENO WHERE EntityID = ? AND BranchCode = ? "
        "AND TaxInvNo = ?) THEN (SELECT COALESCE(MAX(Used_), 0) FROM DBA.QZNEWTAXINVOICENO WHERE EntityID = "
        "? "
        "AND BranchCode = ? AND TaxInvNo = ?) ELSE 1 END",
        {row[0], row[1], row[2], row[0], row[1], row[2]});
    if (!used) {
        rt::stop(af::FILEERROR());
        collision = 1;
        pool_failed = true;
        return false;
    }
    if (*used != 0) {
        collision = 1;
        return false;
    }
    // Counted first and read back: a count above 1 means another user took
    // the serial in between, and this one gives it back.
    auto after = ask_number(
        "UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = COALESCE(Used_, 0) + 1 WHERE EntityID = ? AND BranchCode = "
        "? "
        "AND TaxInvNo = ? RETURNING Used_",
        row);
    if (!after) {
        driver_message("Update DBA.QZNewTaxInvoiceNo error = ");
        collision = 1;
        pool_failed = true;
        return false;
    }
    // If two users both read 0, the first update returns 1 and keeps the serial. The second
    // returns 2, lowers the count back to 1 and reports a collision, leaving the first user's
    // claim intact.
    if (*after >= 1 && *after < 2) return true;
    collision = 1;
    suite::SqlReply q;
    if (!q.send("NoResultCall UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = Used_ - 1 WHERE EntityID = ? "
                "AND BranchCode = ? AND TaxInvNo = ? AND Used_ > 0",
                row))
        driver_message("Update DBA.QZNewTaxInvoiceNo error = ");
    return false;
}

// LastNo holds the next number to give. A stored 41 becomes 42 and 41 is returned. With
// zero_is_one, a stored 0 becomes 2 and 1 is returned, so numbering starts at 1. Raising and
// reading in a single statement keeps two users from getting the same number.
rt::LONG TaxNumbering::AdvanceLastNo(bool zero_is_one) {
    auto after = ask_number(
        zero_is_one
            ? "UPDATE DBA.QZTAXINVOICENO SET LastNo = CASE WHEN LastNo < 1 THEN 2 ELSE LastNo + 1 END "
              "WHERE EntityID = ? AND BranchCode = ? RETURNING LastNo"
            : "UPDATE DBA.QZTAXINVOICENO SET LastNo = LastNo + 1 WHERE EntityID = ? AND BranchCode = ? "
              "RETURNING LastNo",
        {text(QZT4.EntityID.view()), text(QZT4.BranchCode.view())});
    if (!after) {
        driver_message("Update DBA.QZTaxInvoiceNo error = ");
        return 0;
    }
    if (*after == 0) return 0;  // the row is gone
    QZT4.LastNo = static_cast<rt::LONG>(*after);
    return QZT4.LastNo - 1;
}

void TaxNumbering::RegisterTaxNo() {
    if (RPT.TaxInvoiceNo.trimmed().empty()) return;
    ReadTaxNumbering();
    // The hold comes before the question: asked the other way round, two saves could both hear
    // that the number is free and then both store it.
    hold_number();
    auto used = number_in_use();
    if (!used) {
        driver_message("RP_CheckTaxNoExist = ");
        return;
    }
    // Any nonzero reply rejects the number and empties the field. A failed question above leaves
    // the number in place but does not set COAID.
    if (*used != 0) {
        rt::message("Tax invoice no is already used by other invoice", "Warning", rt::Icon::Hand);
        RPT.TaxInvoiceNo = "";
        return;
    }
    RPT.COAID = 1;
}

// A number built from typed parts on an invoice that had none is given at
// the save, held as the batch holds the numbers it gives: another user may
// have given it since the field's check.
bool TaxNumbering::hold_typed_number() {
    // Nothing to do without a number, or when the invoice already had one before this edit;
    // RecomposeAtSave deals with that case.
    if (RPT.TaxInvoiceNo.trimmed().empty() || !saved_number.trimmed().empty()) return true;
    auto stored =
        ask_text("SELECT COALESCE(TaxInvoiceNo, '') FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?",
                 {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys)});
    // The row already stores this very number, so the duplicate question is not needed. If the
    // read failed, the code goes on to the hold and the check.
    if (stored && rt::clip(*stored) == RPT.TaxInvoiceNo.trimmed()) return true;
    hold_number();
    return !said_taken();
}

void TaxNumbering::RecomposeAtSave() {
    // Works only on an invoice that already had a number and whose code or status part has
    // changed. Trimming keeps padding from counting as a change.
    if (saved_number.trimmed().empty()) return;
    if (TAXTRCODE_.trimmed() == remembered_code.trimmed() &&
        TAXNUMBER_.trimmed() == remembered_status.trimmed())
        return;
    ReadTaxNumbering();
    hold_number();
    suite::SqlReply q({"LongResult"});
    long reply = 0;
    if (q.call("DBA.RP_CheckTaxNoExist",
               {text(RPT.SiteID.view()), rt::Value::from_int(RPT.Sys), text(RPT.EntityID.view()),
                text(QZT4.TaxID.view()), text(RPT.TaxInvoiceNo.view()), rt::Value::from_int(STANDARD_)})) {
        q.next();
        reply = DUM.LongResult;
    } else {
        driver_message("RP_CheckTaxNoExist = ");
    }
    if (reply == 1) {
        rt::message("TaxInvoiceNo already exists", "Warning", rt::Icon::Hand);
        // The number from before the edit comes back, so the invoice is not left without one, and
        // COAID is not touched.
        RPT.TaxInvoiceNo = saved_number;
        return;
    }
    ComposeTaxNo();
    RPT.COAID = 1;
}

// ---- new numbers ----------------------------------------------------------------------------

void TaxNumbering::refusal_ending() {
    // Shared exit for the refusals in PrepareNewTaxNo. When the user was building the number by
    // hand, the standard option is unticked and its Accepted event posted so the form follows. The
    // flag is cleared in either case.
    if (hand_built == 1) {
        STANDARD_ = 0;
        post_accepted(ui::kStandard);
    }
    hand_built = 0;
}

void TaxNumbering::PrepareNewTaxNo() {
    ChooseTaxEntity();
    ARC.CustID = RPT.CustTaxto;
    if (RPT.CustTaxto.trimmed().empty() || !ARCUSTOMER2.fetch("KEY1")) {
        rt::message("Cannot create tax invoice number: \"Customer Tax To\" is not valid.", "Warning",
                    rt::Icon::Exclamation);
        return refusal_ending();
    }
    // The code part comes from the "tax to" customer fetched just above, so that fetch must
    // succeed first.
    TAXTRCODE_ = ARC.InvTaxCode;
    if (TAXTRCODE_.trimmed().empty()) {
        rt::message(" Cannot create tax invoice number: Missing customer tax code.", "Warning",
                    rt::Icon::Exclamation);
        return refusal_ending();
    }
    // A status the user has changed is kept. Otherwise it follows the reference: "0" when
    // TaxStatusRef is blank, "1" when it is filled.
    if (status_changed != 1) TAXNUMBER_ = RPT.TaxStatusRef.trimmed().empty() ? "0" : "1";
    TaxScheme sch = scheme();
    if (sch == TaxScheme::New) {
        TAXYEAR_ = "";
    } else {
        // The picture ends with the year, so its last two characters are the short year: a date in
        // 2010 gives "10". The New layout has no year part.
        std::string shown = rt::format_picture(rt::Value::from_date(RPT.TaxInvoiceDate), "@d6-");
        TAXYEAR_ = shown.size() >= 2 ? shown.substr(shown.size() - 2) : std::string();
    }
    std::string branch;
    type_branch(branch);
    // Tests the string, not the result of type_branch, so a failed query and a missing link both
    // end in refusal. The parts filled so far are emptied again.
    if (branch.empty()) {
        rt::message(kNotLinked, "Warning", rt::Icon::Exclamation);
        TAXNUMBER_ = "";
        TAXTRCODE_ = "";
        return refusal_ending();
    }
    QZT4.BranchCode = branch;
    BRANCHCODE_ = branch;
    // In hand-built mode only the parts are prepared. No counter advances, no serial is claimed
    // and no number is composed; hand_built stays set.
    if (hand_built == 1) {
        refresh();
        return;
    }

    std::string entity = QZT4.EntityID.str();
    if (QZTAXINVOICENO.fetch("QZTaxInvoiceNo")) {
        if (sch != TaxScheme::New) {
            rt::LONG taken = AdvanceLastNo();
            TAXSEQUENCE_ = digits(taken, 8);
        } else {
            int year = rt::date_year(RPT.TaxInvoiceDate);
            // Takes the lowest unused serial of the tax date's year and tries to claim it. If
            // another user was quicker, the next pass no longer selects that serial, because its
            // Used_ is above 0.
            for (;;) {
                auto serial = ask_text(
                    "SELECT n.TaxInvNo FROM DBA.QZNEWTAXINVOICENO n JOIN DBA.QZTAXINVOICECODE c ON c.No_ = "
                    "n.No_ "
                    "WHERE n.EntityID = ? AND n.BranchCode = ? AND c.Year = ? AND COALESCE(n.Used_, 0) = 0 "
                    "ORDER BY n.No_, n.TaxInvNo LIMIT 1",
                    {text(entity), text(QZT4.BranchCode.view()), rt::Value::from_int(year)});
                if (!serial) {
                    driver_message("Get TaxInvNo : ");
                    serial = "";
                }
                if (serial->empty()) {
                    TAX2SEQUENCE_ = "";
                    collision = 0;
                    rt::message(" Cannot create tax invoice number: Tax sequence is not available.",
                                "Warning", rt::Icon::Exclamation);
                    return refusal_ending();
                }
                TAX2SEQUENCE_ = *serial;
                if (ReservePoolNumber()) break;
                TAX2SEQUENCE_ = "";
                // Only another user's reservation is worth another serial; a pool
                // that cannot be counted would fail for every one of them.
                if (pool_failed) return refusal_ending();
            }
            // Fewer than one in five of the year's serials still free: a warning, the number is taken.
            std::string count_entity = multi_entity == 1 && RPT.TaxInvoiceDate >= multi_start
                                           ? std::string(rt::cut_text(default_entity, 10))
                                           : QZT4.EntityID.str();
            const char* kCount =
                "SELECT COUNT(*) FROM DBA.QZNEWTAXINVOICENO n JOIN DBA.QZTAXINVOICECODE c ON c.No_ = n.No_ "
                "WHERE n.EntityID = ? AND n.BranchCode = ? AND c.Year = ?";
            std::vector<rt::Value> of = {text(count_entity), text(QZT4.BranchCode.view()),
                                         rt::Value::from_int(year)};
            auto free_ones = ask_number(std::string(kCount) + " AND COALESCE(n.Used_, 0) = 0", of);
            // The total is asked for only if the first count worked, so one database failure
            // brings one message.
            auto all_ones = free_ones ? ask_number(kCount, of) : std::nullopt;
            if (!all_ones) rt::message(af::FILEERROR());
            long free = free_ones.value_or(0), all = all_ones.value_or(0);
            // Integer percentage: 199 free of 1000 gives 19 and warns, 200 gives 20 and does not.
            // The test for 0 comes first to prevent a division by zero, and it also warns when the
            // counts failed. The serial just claimed no longer counts as free.
            if (all == 0 || free * 100 / all < 20)
                rt::message("Less than 20% of remaining tax invoice numbers are available.", "Warning",
                            rt::Icon::Exclamation);
        }
        ComposeTaxNo();
        std::string login = Glo::CurrentLogin().str();
        suite::SqlReply log;
        // The log entry quotes RPT.TaxInvoiceNo, so it follows ComposeTaxNo. If logging fails, a
        // message appears and the number stays.
        if (!log.call_no_result("DBA.QZInsert_QZExceptionLogLogin",
                                {rt::Value::from_int(0),
                                 text("User " + login + " set tax invoice no : " + RPT.TaxInvoiceNo.str() +
                                      " to invoice no : " + RPT.TrNo.str()),
                                 text("AR"), text("Transaction"), text("Sales Invoice"), text(login)}))
            rt::message(af::FILEERROR());
    }
    refresh();
    hand_built = 0;
}

// Builds a FixedPrefix number: the row's PrefixStr followed by seven digits, so a counter at 12
// adds "0000012". It checks that the type is linked under branch '0' before it touches the
// counter.
void TaxNumbering::CreateOldTaxNo() {
    ChooseTaxEntity();
    auto linked = ask_number(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.QZTAXINVOICESET WHERE TRType = ? AND EntityID = ? "
        "AND BranchCode = '0') THEN 1 ELSE 0 END",
        {text(RPT.TrType.view()), text(QZT4.EntityID.view())});
    if (!linked) rt::message(af::FILEERROR());
    // A failed query is handled like a missing link, so the user sees the driver's message and
    // then the refusal.
    if (!linked || !*linked) {
        rt::message(kNotLinked, "Warning", rt::Icon::Exclamation);
        return;
    }
    QZT4.BranchCode = "0";
    if (!QZTAXINVOICENO.fetch("QZTaxInvoiceNo")) return;
    // Numbering from 1 keeps 0 free as the sign of failure, so the test below can leave the
    // header's number unchanged when the counter could not be advanced.
    rt::LONG taken = AdvanceLastNo(true);
    if (taken == 0) return;
    RPT.TaxInvoiceNo = QZT4.PrefixStr.str() + digits(taken, 7);
}

}  // namespace debko
