// line_rules.cpp: the record rules of a collection line (see line_rules.h).
#include "debko/collection/line_rules.h"

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"

#include <vector>

namespace debko::line_rules {

namespace {

// Brings an amount to two decimals before it is compared, so a fraction of a cent cannot decide
// the outcome: 100.004 and 100.00 both become 100.00 and count as equal.
rt::Decimal cents(const rt::Decimal& d) {
    return rt::ROUND(d, rt::Decimal::parse("0.01").value());
}

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

}  // namespace

rt::Decimal open_amount(std::string_view invoice, rt::LONG schedule_no) {
    auto v =
        af::connection().query_value("SELECT Discrepancy FROM DBA.vInvoiceToPay WHERE TRNo = ? AND No_ = ?",
                                     {text(invoice), rt::Value::from_int(schedule_no)});
    // A missing row and a NULL Discrepancy both give 0. Against that, above_open is true for an
    // amount of 0.01 or more, so nothing further can be paid on such an instalment.
    if (!v || v->is_null()) return rt::Decimal(0);
    return v->as_decimal();
}

// Paying exactly the open amount is not above it: with 100.00 open, 100.004 passes as equal and
// 100.01 is above.
bool above_open(const rt::Decimal& amount, const rt::Decimal& open) {
    return cents(amount) > cents(open);
}

// With 250.00 open, result 4 and amount 250.00 give 3, while result 3 and amount 200.00 give 4. An
// amount over the open one also turns 3 into 4, so this does not replace the above_open test.
rt::LONG result_for(rt::LONG result, const rt::Decimal& amount, const rt::Decimal& open) {
    bool equal = cents(amount) == cents(open);
    if (equal && result == 4) return 3;
    if (!equal && result == 3) return 4;
    return result;
}

std::string refusal(std::string_view site, rt::LONG sys, std::string_view invoice, rt::LONG schedule_no,
                    std::string_view customer) {
    auto& conn = af::connection();
    auto entity = conn.query_value("SELECT EntityID FROM DBA.ARCollection WHERE SiteID = ? AND Sys = ?",
                                   {text(site), rt::Value::from_int(sys)});
    std::string what = "Invoice " + std::string(invoice) + " schedule " + std::to_string(schedule_no);
    if (!entity) return "The collection run does not exist.";
    // Asked before the view is queried, so that a duplicate gets its own message and not the
    // general one at the end.
    auto on_run = conn.query_value(
        "SELECT 1 FROM DBA.ARCollectionDtl WHERE SiteID = ? AND Sys = ? AND InvoiceNo = ? AND SchNo = ?",
        {text(site), rt::Value::from_int(sys), text(invoice), rt::Value::from_int(schedule_no)});
    if (on_run) return what + " is on this collection run already.";
    std::string sql = "SELECT 1 FROM DBA.vARCollectionDtlAdd WHERE TrNo = ? AND No_ = ? AND EntityID = ?";
    std::vector<rt::Value> p{text(invoice), rt::Value::from_int(schedule_no), *entity};
    // The extra condition and its value are added together, because the values are matched to the
    // question marks by position.
    if (!customer.empty()) {
        sql += " AND CustID = ?";
        p.push_back(text(customer));
    }
    if (!conn.query_value(sql, p))
        return what + " is no open instalment" +
               (customer.empty() ? std::string() : " of customer " + std::string(customer)) + " in entity " +
               entity->as_text() + " that this collection run may take.";
    return {};
}

void fill_new_line(bool chosen) {
    auto& conn = af::connection();
    // Looks at the instalment's lines on every run, not just this one: a line with result 2
    // anywhere makes the new line's collection status 2, otherwise it is 1.
    auto earlier = conn.query_value(
        "SELECT 1 FROM DBA.ARCollectionDtl WHERE InvoiceNo = ? AND SchNo = ? AND ResultStatus = 2",
        {text(ARC14.InvoiceNo.view()), rt::Value::from_int(ARC14.SchNo)});
    if (!chosen || ARC14.CollStatus == 0) ARC14.CollStatus = earlier ? 2 : 1;
    if (!chosen) ARC14.ResultStatus = 0;
    auto collector = conn.query_value(
        "SELECT cu.CollectorID FROM DBA.RPTRANSHDR h JOIN DBA.ARCustomer cu ON cu.CustID = h.CustID "
        "WHERE h.TrNo = ?",
        {text(ARC14.InvoiceNo.view())});
    // With no customer row or a NULL collector the field ends up empty.
    if (!chosen || ARC14.CollectorID.trimmed().empty())
        ARC14.CollectorID = collector && !collector->is_null() ? collector->as_text() : std::string();
    auto confirmed = conn.query_value("SELECT Confirm FROM DBA.ARCollection WHERE SiteID = ? AND Sys = ?",
                                      {text(ARC14.SiteID.view()), rt::Value::from_int(ARC14.Sys)});
    // A run that is not found, or whose Confirm is NULL, is treated as unconfirmed, so its line
    // goes on the sheet and EntryTime is left as it was.
    if (confirmed && !confirmed->is_null() && confirmed->as_int() == 1) {
        ARC14.Selected = 0;
        ARC14.EntryTime.date = rt::today();
        ARC14.EntryTime.time = rt::clock_time();
    } else {
        ARC14.Selected = 1;
    }
}

}  // namespace debko::line_rules
