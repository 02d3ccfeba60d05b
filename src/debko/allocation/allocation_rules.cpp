// allocation_rules.cpp: what the allocation lists and forms ask the database
// (see allocation.h).
#include <string>

#include "appframe/errors.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/sqltext.h"

namespace debko::allocation {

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
    rt::message(af::FILEERROR(), title, title[0] ? rt::Icon::Hand : rt::Icon::None);
}

}  // namespace debko::allocation
