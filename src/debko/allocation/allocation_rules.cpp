// allocation_rules.cpp: what the allocation lists and forms ask the database
// (see allocation.h).
#include <algorithm>
#include <string>

#include "appframe/errors.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/qz_login_tables.h"
#include "suite/tables/qz_rates.h"

namespace debko::allocation {

// These functions answer the questions of the lists and forms with single statements or key
// lookups. A SqlReply leaves its answer in the shared DUM buffer, so next() must come first and
// the value must be taken before another query runs. Failures are reported in different ways: some
// functions return nullopt and leave the message to the caller, others show it or stop. Key
// lookups work through the shared record buffers and change them. In the joins just below, the
// header is found by the fields of the schedule row, so the schedule join has to stand first.
std::vector<suite::ListJoin> invoice_joins() {
    return {
        {&RPPMTSCH, {{"RPP:SiteID", "PMA:SchSiteID"}, {"RPP:Sys", "PMA:SchSys"}, {"RPP:No_", "PMA:SchNo_"}}},
        {&RPTRANSHDRALIAS, {{"RPTA:SiteID", "RPP:SiteID"}, {"RPTA:Sys", "RPP:Sys"}}}};
}

std::optional<rt::Decimal> allocated_total(std::string_view trno) {
    suite::SqlReply q({"DecimalResult"});
    // Through the paying-document key, so a document's total never reads other rows.
    if (!q.send("SELECT SUM(Amount) FROM DBA.RPPmtAllocation WHERE TRNo = ?",
                {rt::Value::from_text(std::string(trno))}))
        return std::nullopt;
    q.next();
    return DUM.DecimalResult.value();
}

std::optional<bool> has_form_rows(std::string_view trno) {
    suite::SqlReply q;
    // The CASE returns a row with 1 or 0 in either case, so "no such rows" is an answer of false
    // and stays distinct from nullopt, the failed statement.
    if (!q.send("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPmtAllocation WHERE TRNo = ? AND FromMovt = 0) "
                "THEN 1 ELSE 0 END",
                {rt::Value::from_text(std::string(trno))}))
        return std::nullopt;
    q.next();
    return DUM.LongResult == 1;
}

std::optional<rt::Decimal> view_total(std::string_view trno) {
    suite::SqlReply q({"DecimalResult"});
    if (!q.send("SELECT SUM(amt_in_ccy) FROM DBA.vRP_ WHERE NoPayment = ?",
                {rt::Value::from_text(std::string(trno))}))
        return std::nullopt;
    q.next();
    return DUM.DecimalResult.value();
}

void show_driver_message(const char* title) {
    // An empty title selects the plain message without an icon; the title must not be null, since
    // its first character is read.
    rt::message(af::FILEERROR(), title, title[0] ? rt::Icon::Hand : rt::Icon::None);
}

}  // namespace debko::allocation

namespace debko::allocation {

bool pick_periods_ok(rt::LONG document_period, rt::LONG invoice_period, std::string_view currency) {
    // An invoice period of 0 skips both the rate check and the closed-period check.
    if (invoice_period == 0) return true;
    const rt::LONG lower = std::min(document_period, invoice_period);
    const rt::LONG upper = std::max(document_period, invoice_period);
    rt::LONG without_rate = 0;
    // Only a currency equal to both home currencies has nothing to reverse.
    const bool both_home = rt::clip(currency) == rt::clip(Glo::CCY1().get().view()) &&
                           rt::clip(currency) == rt::clip(Glo::CCY2().get().view());
    if (lower != upper && !both_home) {
        suite::SqlReply q;
        // For periods 5 and 8 the range is 5 to 7, since the later period needs no closing rate
        // yet. If 6 and 7 lack one, MIN gives 6, the period named in the message; COALESCE turns
        // "none missing" into 0.
        if (q.send("SELECT COALESCE(MIN(PeriodID), 0) FROM DBA.QZPeriod WHERE PeriodID BETWEEN ? AND ? "
                   "AND COALESCE(ClosingRateID, 0) = 0",
                   {rt::Value::from_int(lower), rt::Value::from_int(upper - 1)})) {
            q.next();
            without_rate = DUM.LongResult;
        } else {
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        }
    }
    // Only the later period has to be open; the earlier one may be closed already.
    QZP.PeriodID = upper;
    const bool closed = QZPERIOD.fetch("KEY1") && QZP.ARStatus != 0;
    if (closed) rt::message("Cannot create allocation from closed period!", "Warning", rt::Icon::Hand);
    if (without_rate != 0)
        rt::message("Closing rate for period " + std::to_string(without_rate) +
                        " is not available. |You must supply the rate for correct calculation of unrealized "
                        "forex reversal.",
                    "Warning", rt::Icon::Hand);
    // Both refusals are shown before returning, so the user may see two messages for one pick.
    return !closed && without_rate == 0;
}

// With 100 open, 80 of it principal and 20 interest: 120 available gives 80 and 20, 90 gives 80
// and 10, and 70 gives 70 and 0.
Split split_principal_first(const rt::Decimal& available, const rt::Decimal& open,
                            const rt::Decimal& principal_open, const rt::Decimal& interest_open) {
    Split s;
    if (available >= open) {
        s.principal = principal_open;
        s.interest = interest_open;
    } else if (available >= principal_open) {
        s.principal = principal_open;
        s.interest = available - principal_open;
    }
    // Tested on its own and not as an else, so it also overrides the first branch when the
    // available amount covers the open total but not the principal.
    if (available < principal_open) {
        s.principal = available;
        s.interest = rt::Decimal();
    }
    return s;
}

bool journal_posted(std::string_view journal_no) {
    if (rt::clip(journal_no).empty()) return false;
    GLT6.JournalNo = std::string(rt::clip(journal_no));
    // Posted is looked at only after the row was found; before that the buffer may hold another
    // journal.
    return GLTRHDR.fetch("INDEX_1") && GLT6.Posted == 1;
}

int check_period(std::string_view paying_no, std::string_view invoice_no) {
    suite::SqlReply q;
    if (!q.call("DBA.RP_CheckPeriod",
                {rt::Value::from_text("AR"), rt::Value::from_text(std::string(paying_no)),
                 rt::Value::from_text(std::string(invoice_no))}))
        rt::stop(af::FILEERROR());
    q.next();
    return DUM.LongResult;
}

}  // namespace debko::allocation

namespace debko::allocation {

std::string money_picture() {
    // Any setting other than 4 falls back to two decimals.
    return Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
}

rt::SHORT detail_approved() {
    return suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP");
}

rt::Decimal schedule_total(std::string_view site, rt::LONG sys) {
    suite::SqlReply q({"DUM:DecimalResult"});
    if (!q.send("SELECT COALESCE(SUM(Amount), 0) FROM DBA.RPPmtSch WHERE SiteID = ? AND Sys = ?",
                {rt::Value::from_text(std::string(site)), rt::Value::from_int(sys)})) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return rt::Decimal();
    }
    q.next();
    return DUM.DecimalResult.value();
}

bool schedule_row_paid(std::string_view site, rt::LONG sys, rt::LONG no) {
    // The lookup overwrites these key fields in the shared PMA buffer, so a caller that is editing
    // an allocation there must save it first.
    PMA.SchSiteID = site;
    PMA.SchSys = sys;
    PMA.SchNo_ = no;
    return RPPMTALLOCATION.fetch("FK_Inv");
}

}  // namespace debko::allocation
