// sheet.cpp: the collection sheet's statements on a run's lines (see sheet.h).
#include "debko/collection/sheet.h"

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko::sheet {

namespace {

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}
rt::Value num(rt::LONG v) {
    return rt::Value::from_int(v);
}

// The statement must take exactly two parameters, site then sys. The count arrives in the shared
// DUM record and is returned by value, so the next query may overwrite DUM without harm to counts
// already taken.
std::optional<rt::LONG> count_of(std::string_view sql, std::string_view site, rt::LONG sys) {
    suite::SqlReply q;
    if (!q.send(sql, {text(site), num(sys)})) return std::nullopt;
    q.next();
    return DUM.LongResult;
}

// Callers append further " AND ..." conditions, which keeps the two placeholders first and lets
// count_of bind them unchanged.
constexpr const char* kRunLines = "SELECT COUNT(*) FROM DBA.ARCollectionDtl WHERE SiteID = ? AND Sys = ?";

// The answer tells whether the statement was sent without failure, not whether a row matched;
// toggling a downloaded line changes nothing and is still no failure.
bool update(std::string_view sql, std::initializer_list<rt::Value> params) {
    suite::SqlReply q;
    return q.send(std::string("NoResultCall ") + std::string(sql), params);
}

}  // namespace

// Three statements run one after another, so the counts may straddle another user's change. The
// first one to fail ends the count, and no partial Counts is returned.
std::optional<Counts> count(std::string_view site, rt::LONG sys) {
    Counts c;
    const std::string base = kRunLines;
    auto s = count_of(base + " AND Selected = 1", site, sys);
    if (!s) return std::nullopt;
    auto u = count_of(base + " AND Selected = 0", site, sys);
    if (!u) return std::nullopt;
    auto d = count_of(base + " AND Selected = 2", site, sys);
    if (!d) return std::nullopt;
    c.selected = *s;
    c.unselected = *u;
    c.downloaded = *d;
    return c;
}

std::optional<bool> has_entry_time(std::string_view site, rt::LONG sys, std::string_view invoice,
                                   rt::LONG sch) {
    suite::SqlReply q;
    if (!q.send("SELECT COUNT(*) FROM DBA.ARCollectionDtl WHERE SiteID = ? AND Sys = ? AND InvoiceNo = ? AND "
                "SchNo = ? AND EntryTime IS NOT NULL",
                {text(site), num(sys), text(invoice), num(sch)}))
        return std::nullopt;
    q.next();
    return DUM.LongResult > 0;
}

bool toggle(std::string_view site, rt::LONG sys, std::string_view invoice, rt::LONG sch) {
    // The CASE turns 0 into 1 and anything else into 0. The Selected IN (0, 1) test is therefore
    // essential: without it a downloaded line, Selected 2, would drop to 0.
    return update(
        "UPDATE DBA.ARCollectionDtl SET Selected = CASE WHEN Selected = 0 THEN 1 ELSE 0 END "
        "WHERE SiteID = ? AND Sys = ? AND InvoiceNo = ? AND SchNo = ? AND Selected IN (0, 1)",
        {text(site), num(sys), text(invoice), num(sch)});
}

bool select_all(std::string_view site, rt::LONG sys) {
    // The EntryTime test leaves a refilled line in whatever state it has. unselect_all has no such
    // test and takes those lines off too.
    return update(
        "UPDATE DBA.ARCollectionDtl SET Selected = 1 WHERE SiteID = ? AND Sys = ? AND Selected IN (0, 1) "
        "AND EntryTime IS NULL",
        {text(site), num(sys)});
}

bool unselect_all(std::string_view site, rt::LONG sys) {
    return update(
        "UPDATE DBA.ARCollectionDtl SET Selected = 0 WHERE SiteID = ? AND Sys = ? AND Selected IN (0, 1)",
        {text(site), num(sys)});
}

std::optional<rt::Decimal> total_allocated(std::string_view site, rt::LONG sys, std::string_view currency) {
    if (rt::clip(currency).empty()) return rt::Decimal();
    // The reply is directed to DUM:DecimalResult because the default LongResult, used for the
    // counts, is a whole number.
    suite::SqlReply q({"DUM:DecimalResult"});
    // SUM over no rows is null, so the outer COALESCE makes an empty total 0. Selected 2 is
    // included here, while payment_refusal looks at Selected 1 alone.
    if (!q.send("SELECT COALESCE((SELECT SUM(a.Amount) FROM DBA.ARCollectionDtl a JOIN DBA.RPTRANSHDR b "
                "ON b.TrNo = a.InvoiceNo WHERE a.SiteID = ? AND a.Sys = ? AND a.Selected IN (1, 2) "
                "AND a.ResultStatus IN (3, 4) AND a.Amount > 0 AND COALESCE(a.PaymentNo, '') = '' "
                "AND b.CurrencyID = ?), 0)",
                {text(site), num(sys), text(currency)}))
        return std::nullopt;
    q.next();
    return DUM.DecimalResult.value();
}

rt::Decimal control_after_payment(const rt::Decimal& control, const rt::Decimal& before,
                                  const rt::Decimal& after) {
    // With control 1000, before 600 and after 200, the step took 400 and 600 remains. With after 0
    // the answer is 0, not the 400 that the subtraction would give.
    if (after.is_zero()) return rt::Decimal();
    return control - (before - after);
}

std::optional<rt::LONG> refresh_unselected() {
    // The run is taken from the ARC1 record, so the caller must have the right run loaded there
    // before calling.
    const std::string site = ARC1.SiteID.str();
    const rt::LONG sys = ARC1.Sys;
    auto before = count_of(kRunLines, site, sys);
    // The added lines are found by counting before and after, so this count has to precede the
    // procedure call.
    if (!before) return std::nullopt;
    suite::SqlReply q;
    if (!q.call_no_result("DBA.ARCollectionSheet", {rt::Value::from_text(rt::format_picture(
                                                        rt::Value::from_date(ARC1.CollectionDate), "@D10-")),
                                                    text(site), num(sys), text(ARC1.EntityID.view())}))
        return std::nullopt;
    auto after = count_of(kRunLines, site, sys);
    if (!after) return std::nullopt;
    // No growth, or even fewer lines, answers 0 and writes no log entry. With 12 lines before and
    // 15 after, the entry is written and the answer is 3.
    if (*after <= *before) return 0;
    // The refill has already run at this point, so a nullopt from a failed log entry does not mean
    // that no line was added.
    if (!q.call_no_result(
            "DBA.QZInsert_QZExceptionLog",
            {num(0),
             rt::Value::from_text("User : " + std::string(rt::clip(Glo::CurrentLogin().str())) +
                                  " Refresh Unselected Collection Date: " +
                                  rt::format_picture(rt::Value::from_date(ARC1.CollectionDate), "@d6-") +
                                  ", Entity ID:" + ARC1.EntityID.str()),
             rt::Value::from_text("AR"), rt::Value::from_text("Process"),
             rt::Value::from_text("Collection Run")}))
        return std::nullopt;
    return *after - *before;
}

std::string payment_refusal(bool control_totals, std::string_view currency, const rt::Decimal& control,
                            const rt::Decimal& allocated) {
    // The checks run from the cheapest to the most specific and stop at the first refusal, so the
    // user sees one reason at a time. This one needs no statement at all.
    if (ARC1.Confirm != 1) return kNotConfirmed;
    const std::string site = ARC1.SiteID.str();
    const rt::LONG sys = ARC1.Sys;
    const std::string paid =
        " FROM DBA.ARCollectionDtl a WHERE a.SiteID = ? AND a.Sys = ? AND a.Selected = 1 AND a.ResultStatus "
        "IN "
        "(3, 4) AND a.Amount > 0 AND COALESCE(a.PaymentNo, '') = ''";
    suite::SqlReply q;
    if (!q.send("SELECT COUNT(*)" + paid, {text(site), num(sys)})) return af::FILEERROR();
    q.next();
    if (DUM.LongResult == 0) return kNothingToPay;
    // A line is matched to its open amount by invoice and schedule number together. An Amount of
    // 150 against a Discrepancy of 100 is counted and refuses the payment; an Amount of exactly
    // 100 is not.
    if (!q.send(
            "SELECT COUNT(*) FROM DBA.ARCollectionDtl a JOIN DBA.vInvoiceToPay b ON a.InvoiceNo = b.TrNo "
            "AND a.SchNo = b.No_ WHERE a.SiteID = ? AND a.Sys = ? AND a.Selected = 1 AND a.ResultStatus IN "
            "(3, 4) AND a.Amount > b.Discrepancy AND b.Discrepancy > 0 AND COALESCE(a.PaymentNo, '') = ''",
            {text(site), num(sys)}))
        return "Paid amount compare with outstanding amount  = " + af::FILEERROR();
    q.next();
    if (DUM.LongResult > 0) return kAboveOpen;
    // The currency and the control amount matter only from here on, so without control totals the
    // caller's values for them are ignored.
    if (!control_totals) return "";
    if (!q.send("SELECT COUNT(*) FROM DBA.ARCollectionDtl a JOIN DBA.RPTRANSHDR b ON b.TrNo = a.InvoiceNo "
                "WHERE a.SiteID = ? AND a.Sys = ? AND a.Selected = 1 AND a.ResultStatus IN (3, 4) AND "
                "a.Amount > 0 AND COALESCE(a.PaymentNo, '') = '' AND b.CurrencyID <> ?",
                {text(site), num(sys), text(currency)}))
        return "Currency paid amount compare with currency control total amount  = " + af::FILEERROR();
    q.next();
    if (DUM.LongResult > 0) return kOtherCurrency;
    // Equal amounts pass: a control total of 500 covers 500 allocated, while 499.99 is refused.
    // Both figures come from the caller, so they must be current when this is called.
    if (control < allocated) return kAboveControl;
    return "";
}

}  // namespace debko::sheet
