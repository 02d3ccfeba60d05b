// demo_calls.cpp: demo rows of call management: the visits of this month's
// call day of the harbour route, with item lines and a sales order made from
// one visit; a second call day on a day its calendar closes; mobile plans of
// those visits (one confirmed, one ordered); a mobile login; the rounding of
// the tax type the prices use; the order defaults of every demo login. --demo-size
// call days get the visits of their route.
#include <algorithm>
#include <string>

#include "debko/dict/route_calls.h"
#include "debko/route/demo.h"
#include "runtime/date.h"
#include "suite/config.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/wap_crypt.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

rt::Value text(const char* s) {
    return rt::Value::from_text(s);
}

// Looks the procedure up by name and runs it on this connection. A name the registry does not know
// is skipped without an error, so no later step may count on the rows such a call would have
// written. The arguments go by position, so their order and types have to match the procedure.
void call(db::Connection& conn, const char* name, std::initializer_list<rt::Value> args) {
    const suite::dbproc::Proc* p = suite::dbproc::find(name);
    if (!p) return;
    std::vector<rt::Value> v(args);
    (*p)(conn, v);
}

// Writes the VAT row only while the table is empty; a database that already has tax types keeps
// its own rounding steps.
void taxes(db::Connection& conn) {
    if (!suite::demo_has_rows(conn, suite::QZTAXTYPE_def()))
        conn.execute(
            "INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'Value added tax', "
            "0.01)");
}

// Stores four settings for each demo login, as rows of module IN and section Preserved that differ
// only in login, name and value. Two logins would give eight rows. The values are text, the
// numbers 0 and 99 included.
void defaults(db::Connection& conn) {
    for (std::string_view login : suite::kDemoLogins)
        for (auto [name, value] :
             {std::pair{"GLO:WAP_DefaultTRType", "SO"}, std::pair{"Glo:WAP_DefaultLocation", "HQ-A1"},
              std::pair{"Glo:Range1", "0"}, std::pair{"Glo:Range2", "99"}}) {
            suite::QZPreserved_Record r;
            r.Module = "IN";
            r.UserID = std::string(login);
            r.Preserved = name;
            r.Section = "Preserved";
            r.PreservedValue = value;
            suite::demo_insert(conn, suite::QZPreserved_def(), &r);
        }
}

// One guard covers the whole function: once the visit table has rows, nothing here runs again, so
// fixed keys such as plans 1 and 2 are not inserted twice. The guard leaves only this function;
// the other steps of demo_calls() still run.
void call_days(db::Connection& conn) {
    if (suite::demo_has_rows(conn, ARSALESREPCALLDTL_def())) return;
    // Header 1 is the call day that calendars() in demo_route.cpp writes. Without it, or without
    // its date, there is no day to attach visits to.
    auto first = conn.query_value("SELECT CallDate FROM DBA.ARSALESREPCALLHDR WHERE Sys = 1");
    if (!first || first->is_null()) return;
    rt::LONG d = first->as_date();
    // This has to come before the order and the status update further down, which both work on
    // visits of header 1. The UPDATE for C003 changes no row if that visit is missing.
    call(conn, "IN_DesktopDownloadCallMgmt",
         {rt::Value::from_int(1), rt::Value::from_date(d), text("TRADING"), rt::Value::from_int(1),
          text("SO"), text("HQ-A1"), rt::Value::from_int(0)});
    // The placeholders are filled by position in line(). Columns with literals are the same for
    // each line: 30-day terms, location HQ-A1, price list PL-STD and no discount.
    const char* lines =
        "INSERT INTO DBA.ARSALESREPCALLDTLITEM (Sys, SalesRepID, CustomerID, LineNo, TrType, XRPeriod, "
        "TaxCalc, "
        "TOPID, ItemID, Description, LocationID, QT, UnitID, Qty, UnitPrice, InvDiscAmt, UseDiscPct, "
        "DiscPct, "
        "DiscPct2, DiscPct3, DiscPct4, DiscPct5, GrossAmt, DiscAmt, Taxable, TaxAmt, NetAmt, CustStock, "
        "PriceID) "
        "VALUES (1, ?, ?, ?, 'SO', 0, 'E', 'NET30', 'ITM-1001', 'Demo item', 'HQ-A1', ?, 'PCS', ?, ?, 0, 1, "
        "0, 0, "
        "0, 0, 0, ?, 0, ?, ?, ?, ?, 'PL-STD')";
    // The quantity is bound twice, as QT and as Qty, which holds because the unit is the single
    // piece. The gross amount is also bound twice, as GrossAmt and as Taxable, because DiscAmt is
    // fixed at 0. The amounts are not calculated here, so the caller must pass figures that agree.
    auto line = [&](const char* rep, const char* cust, int no, const char* qt, const char* price,
                    const char* gross, const char* tax, const char* net, const char* stock) {
        conn.execute(lines, {text(rep), text(cust), no, rt::Value::from_decimal(suite::demo_amount(qt)),
                             rt::Value::from_decimal(suite::demo_amount(qt)),
                             rt::Value::from_decimal(suite::demo_amount(price)),
                             rt::Value::from_decimal(suite::demo_amount(gross)),
                             rt::Value::from_decimal(suite::demo_amount(gross)),
                             rt::Value::from_decimal(suite::demo_amount(tax)),
                             rt::Value::from_decimal(suite::demo_amount(net)),
                             rt::Value::from_decimal(suite::demo_amount(stock))});
    };
    // 12 pieces at 79.5 make 954 gross; tax of 10 percent is 95.4, and the net amount is 1049.4.
    line("SR0001", "C001", 1, "12", "79.5", "954", "95.4", "1049.4", "3");
    line("SR0001", "C003", 1, "2", "85", "170", "17", "187", "0");
    // Nothing is ordered on this line, so its amounts are 0, but it still records a customer stock
    // of 6.
    line("SR0001", "C003", 2, "0", "85", "0", "0", "0", "6");
    // The first visit has been turned into an order.
    auto rate = conn.query_value(
        "SELECT MIN(XRPeriod) FROM DBA.QZXRPERIOD WHERE XRType = 'COM' AND Date1 <= ? AND "
        "Date2 >= ?",
        {rt::Value::from_date(d), rt::Value::from_date(d)});
    // MIN over no matching period still returns a row holding null, so the missing row and the
    // null are both tested and become period 0. The call comes after line() has stored the item of
    // C001, since the order is made from that visit.
    call(conn, "IN_CreateSOFromCallManagement",
         {rt::Value::from_int(1), text("SR0001"), text("C001"), text("ADMIN"), text("SO"),
          rt::Value::from_int(rate && !rate->is_null() ? rate->as_int() : 0), text("HQ-A1")});
    conn.execute(
        "UPDATE DBA.ARSALESREPCALLDTL SET Actual_CallTime = ?, CallStatus = 3 WHERE Sys = 1 AND "
        "SalesRepID = 'SR0001' AND CustomerID = 'C003'",
        {rt::Value::from_time(rt::make_time(10, 30, 0))});

    // Mobile plans: one confirmed for the second visit, one ordered for the fourth.
    auto plan = [&](int sys, const char* rep, const char* cust, rt::LONG time, int confirm, const char* so) {
        // The plan's number is also used as the number of its only detail line, so each plan needs
        // a distinct sys. The plan's date is that of the call day; only the time differs.
        conn.execute(
            "INSERT INTO DBA.WAPSOPlan (Sys, UserID, CustID, EntryTime, SONumber, TopID, PriceID, VersionNo, "
            "TaxCalc, CurrencyID, Confirm) VALUES (?, ?, ?, ?, ?, 'NET30', 'PL-STD', 2, 'N', 'USD', ?)",
            {sys, text(rep), text(cust), rt::Value::from_datetime(d, time), text(so), confirm});
        conn.execute(
            "INSERT INTO DBA.WAPSOPlanDtl (DtlSys, Sys, LineNo, ItemID, QT, UnitID, UnitPrice, Amount, "
            "InvDiscAmt, UseDiscPct, DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5, DiscAmt, Taxable, "
            "TaxAmt, NetAmt) VALUES (?, ?, 1, 'ITM-1001', 1, 'PCS', 85, 85, 0, 1, 0, 0, 0, 0, 0, 0, 85, 0, "
            "85)",
            {sys, sys});
    };
    // C007 and C009 are visits 3 and 4 of route 1. Both plans are confirmed; the empty order
    // number marks the first as not yet ordered.
    plan(1, "SR0001", "C007", rt::make_time(11, 15, 0), 1, "");
    plan(2, "SR0002", "C009", rt::make_time(14, 0, 0), 1, "SO-M0001");
    call(conn, "WAPSOCallTime", {rt::Value::from_int(1)});

    // A call day on a later day of the month that its calendar has closed.
    rt::LONG closed = std::max(d, rt::today()) + 1;
    while (rt::day_of_week(closed) == 0) ++closed;
    // The day searched for starts after the later of the call day and today, and skips Sundays.
    // Near the end of a month it can fall in the next one: from the 31st it becomes at least the
    // 1st, the months differ and the block is left out. A date on which TRADING already has a
    // header is left alone too.
    if (rt::date_month(closed) == rt::date_month(d) &&
        conn.query_value(
                "SELECT COUNT(*) FROM DBA.ARSALESREPCALLHDR WHERE EntityID = 'TRADING' AND CallDate = ?",
                {rt::Value::from_date(closed)})
                ->as_int() == 0) {
        conn.execute(
            "UPDATE DBA.ARSALESREPROUTECALENDARDTL SET CloseStatus = 1 WHERE DateID = ? AND CalendarID IN "
            "(SELECT CalendarID FROM DBA.ARSALESREPROUTECALENDAR WHERE EntityID = 'TRADING' AND SiteID = "
            "'HQ')",
            {rt::Value::from_date(closed)});
        // The call days of --demo-size may already use the numbers from 2 upward, so the next
        // number is read from the table.
        auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.ARSALESREPCALLHDR");
        int sys = static_cast<int>(next ? next->as_int() : 2);
        conn.execute(
            "INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, CallDate, RouteID, PeriodID, SiteID, "
            "DownCall) VALUES (?, 'TRADING', ?, 1, ?, 'HQ', 0)",
            {sys, rt::Value::from_date(closed), suite::demo_period_of(closed)});
        call(conn, "IN_DesktopDownloadCallMgmt",
             {rt::Value::from_int(sys), rt::Value::from_date(closed), text("TRADING"), rt::Value::from_int(1),
              text(""), text(""), rt::Value::from_int(0)});
    }
    // The --demo-size days of the north round get their route's visits.
    conn.execute(
        "INSERT INTO DBA.ARSALESREPCALLDTL (Sys, SalesRepID, CustomerID, Actual_CallDate, CreateSO_, SqNo, "
        "CallStatus, ReasonID, ExtNumeric1) SELECT h.Sys, s.SalesRepID, s.CustomerID, h.CallDate, 0, s.SqNo, "
        "0, 0, 0 FROM DBA.ARSALESREPCALLHDR h JOIN DBA.ARSALESSUBROUTE s ON s.EntityID = h.EntityID AND "
        "s.RouteID = h.RouteID WHERE h.SiteID = 'NORTH' AND NOT EXISTS (SELECT 1 FROM DBA.ARSALESREPCALLDTL "
        "x WHERE x.Sys = h.Sys)");
}

// The visited pairs sell on 30 days, so that a new visit's line finds its terms.
void visit_terms(db::Connection& conn) {
    // DISTINCT is needed because a pair can occur on several call days, and NOT EXISTS leaves
    // pairs that already have terms untouched, so a repeated run adds nothing.
    conn.execute(
        "INSERT INTO DBA.ARCustTOPID (TOP_ID, CustID, SalesRepID, CreditLimit) SELECT DISTINCT 'NET30', "
        "d.CustomerID, d.SalesRepID, 50000 FROM DBA.ARSALESREPCALLDTL d WHERE NOT EXISTS (SELECT 1 FROM "
        "DBA.ARCustTOPID t WHERE t.CustID = d.CustomerID AND t.SalesRepID = d.SalesRepID)");
}

// The user ID is that of representative SR0001, who owns visits 1 to 3 of route 1 and mobile plan
// 1. The password is stored in the form wap_encrypt() returns, not as typed.
void mobile_login(db::Connection& conn) {
    if (suite::demo_has_rows(conn, WAPUSER_def())) return;
    auto stored = suite::dbproc::wap_encrypt("demo-pass", "kqz947");
    conn.execute(
        "INSERT INTO DBA.WAPUser (UserID, FirstName, LastName, Password, Administrator) VALUES ('SR0001', "
        "'Sam', 'Field', ?, 0)",
        {rt::Value::from_text(stored.value_or(""))});
}

}  // namespace

// visit_terms() must follow call_days(), because it takes its pairs of customer and representative
// from the visits written there.
void demo_calls(db::Connection& conn) {
    taxes(conn);
    defaults(conn);
    call_days(conn);
    visit_terms(conn);
    mobile_login(conn);
}

}  // namespace debko
