// paid_schedule.cpp: the paid check the document forms run before an approval
// is withdrawn (declared in approval_model.h).
#include <string>
#include <tuple>
#include <vector>

#include "appframe/filemanager.h"
#include "debko/dict/approval_model.h"
#include "runtime/strings.h"

namespace debko::approval {

namespace {

// Names the document for the refusal text. A code without a name gives an empty string, and the
// message then goes straight to the number: "See AR  no. 15 (period 7)".
const char* ar_kind(int code, bool returns_named) {
    switch (code) {
        case 14:
            return "Payment";
        case 34:
            return "Credit Note";
        case 4:
            return returns_named ? "Sales Return" : "";
        default:
            return "";
    }
}

// The array order is the DocType numbering: "3" gives index 2, "Bank Receipt". The length and
// range test keeps empty or longer types from indexing outside the eight names.
const char* cash_kind(std::string_view type) {
    static const char* const kinds[] = {
        "Cash Receipt",  "Cash Disbursement",      "Bank Receipt",          "Bank Disbursement",
        "Receive Check", "Deposit Received Check", "Cancelled Issue Check", "Issue Check"};
    if (type.size() == 1 && type[0] >= '1' && type[0] <= '8') return kinds[type[0] - '1'];
    return "";
}

// Clipping matters to the callers: a blank TrNo has to come out empty to skip the AR lookup, and
// cash_kind accepts exactly one character.
std::string clipped(db::Statement& st, int column) {
    return std::string(rt::clip(st.column_as(column, rt::Value::Kind::Text).as_text()));
}

}  // namespace

// Goes through the allocations to the invoice's schedule rows and refuses at the first whose
// paying document is found, in AR or in cash. An allocation whose document is not found does not
// block, nor does a voided one when live_only is set.
MaybeRefusal paid_schedule(std::string_view site, rt::LONG sys, bool live_only, bool returns_named) {
    auto& conn = af::connection();
    auto st = conn.prepare(
        "SELECT p.TrNo, p.SiteID, p.CATRSys FROM DBA.RPPMTSCH s JOIN DBA.RPPMTALLOCATION p ON p.SchSiteID = "
        "s.SiteID AND p.SchSys = s.Sys AND p.SchNo_ = s.No_ WHERE s.SiteID = ? AND s.Sys = ? ORDER BY s.No_, "
        "p.No_");
    st->bind(1, rt::Value::from_text(std::string(site)));
    st->bind(2, rt::Value::from_int(sys));
    std::vector<std::tuple<std::string, std::string, int64_t>> rows;
    while (st->step())
        rows.emplace_back(clipped(*st, 0), clipped(*st, 1), st->column_as(2, rt::Value::Kind::Int).as_int());
    // The rows are copied out, so the joined statement is released before the lookups start.
    st.reset();
    const std::string live = live_only ? " AND Void_ = 0" : "";
    auto ar = conn.prepare("SELECT TransCode, TrNo, PeriodID FROM DBA.RPTRANSHDR WHERE TrNo = ?" + live);
    auto ca = conn.prepare(
        "SELECT DocType, TRNo, PeriodID FROM DBA.CATRHDR WHERE SiteID = ? AND CATRSys = ?" + live);
    const char* title = "Unapprove Sales Invoicing";
    // Serves both lookups, so both SELECTs must keep the type, number and period in this column
    // order.
    auto refusal = [&](db::Statement& d, const std::string& kind, const char* ledger) {
        return Refusal{"Error : Cannot unapprove paid invoice. |See " + std::string(ledger) + " " + kind +
                           " no. " + clipped(d, 1) + " (period " +
                           std::to_string(d.column_as(2, rt::Value::Kind::Int).as_int()) + ")",
                       title, rt::Icon::Hand};
    };
    for (const auto& [trno, pay_site, catr] : rows) {
        // The AR number is tried first; if it is empty or finds nothing, the same allocation goes
        // on to the cash lookup.
        if (!trno.empty()) {
            ar->bind(1, rt::Value::from_text(trno));
            if (ar->step())
                return refusal(
                    *ar,
                    ar_kind(static_cast<int>(ar->column_as(0, rt::Value::Kind::Int).as_int()), returns_named),
                    "AR");
            ar->reset();
        }
        // With live_only a CATRSys of 0 counts as no cash document; otherwise even 0 is looked up.
        if (live_only && catr == 0) continue;
        ca->bind(1, rt::Value::from_text(pay_site));
        ca->bind(2, rt::Value::from_int(catr));
        if (ca->step()) return refusal(*ca, cash_kind(clipped(*ca, 0)), "CA");
        ca->reset();
    }
    return std::nullopt;
}

}  // namespace debko::approval
