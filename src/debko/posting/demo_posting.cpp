// demo_posting.cpp: demo rows of posting: the AR journal types, the entities'
// system error account and batch, documents posted through the ledger's
// posting (one of them posted on by the ledger) beside approved ones left to
// post, a rounding rest left by a payment and the write-off settings to
// clear it, and today's exception-log lines with the print parameter of the
// exception-log report.
#include <string>
#include <vector>

#include "db/error.h"
#include "debko/dict/demo.h"
#include "debko/posting/posting.h"
#include "runtime/date.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/registry.h"

namespace debko::posting {

namespace {

void config(db::Connection& conn, const std::string& key, const std::string& value) {
    conn.execute("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ? AND Code1 = 'G' AND Code2 = 'G'", {key});
    conn.execute("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
                 {key, value});
}

std::optional<rt::Value> first(db::Connection& conn, const std::string& sql,
                               std::initializer_list<rt::Value> p = {}) {
    return conn.query_value(sql, p);
}

struct Key {
    std::string site;
    rt::LONG sys;
};

std::vector<Key> documents(db::Connection& conn, const std::string& where) {
    std::vector<Key> out;
    auto st = conn.prepare("SELECT SiteID, Sys FROM DBA.RPTRANSHDR WHERE " + where + " ORDER BY SiteID, Sys");
    while (st->step())
        out.push_back({st->column(0).as_text(), static_cast<rt::LONG>(st->column(1).as_int())});
    return out;
}

// Each month closes at its commercial rate period, so that posting and the
// write-off find the closing rate they ask for.
void closing_rates(db::Connection& conn) {
    conn.execute(
        "UPDATE DBA.QZPERIOD SET ClosingRateID = COALESCE((SELECT MIN(x.XRPeriod) FROM DBA.QZXRPERIOD x "
        "WHERE "
        "x.Date2 = QZPERIOD.EndDate AND x.XRType = 'COM'), 0) WHERE COALESCE(ClosingRateID, 0) = 0");
}

// Posts the document as the batch window does; a refusal leaves it as it was.
bool post(db::Connection& conn, const Key& k, const std::string& batch) {
    try {
        db::Transaction tx(conn);
        suite::dbproc::gl::post_document(conn, k.site, k.sys, "ADMIN", batch);
        tx.commit();
        return true;
    } catch (const suite::dbproc::Refusal&) {
    } catch (const db::DbError&) {
    }
    return false;
}

void postings(db::Connection& conn) {
    // The documents marked posted get their journals.
    demo_post_marked(conn);
    // Of the approved ones waiting, the first is posted too; the others are left to post.
    auto waiting = documents(conn, "Posted = 0 AND Approved = 1 AND COALESCE(Void_, 0) = 0");
    int posted = 0;
    for (size_t i = 0; i < waiting.size() && posted < 2; ++i)
        if (post(conn, waiting[i], "AR-MAIN")) ++posted;
    // The ledger has posted the oldest journal on: that one cannot be unposted.
    conn.execute(
        "UPDATE DBA.GLTRHDR SET Posted = 1, PostedBy = 'accountant' WHERE Sys = (SELECT MIN(Sys) FROM "
        "DBA.GLTRHDR "
        "WHERE SourceModule = 'RP')");
}

// What a payment has not allocated yet, and what an invoice's schedule rows
// still wait for, as SQL over RPTRANSHDR.
constexpr const char* kUnallocated =
    "NetAmt - COALESCE((SELECT SUM(a.Amount) FROM DBA.RPPMTALLOCATION a WHERE a.CATRSys = 0 AND a.TrNo = "
    "DBA.RPTRANSHDR.TrNo), 0)";
constexpr const char* kRowUnpaid =
    "s.Amount - COALESCE((SELECT SUM(a.Amount) FROM DBA.RPPMTALLOCATION a WHERE a.SchSiteID = s.SiteID AND "
    "a.SchSys = s.Sys AND a.SchNo_ = s.No_), 0)";

void rounding_rest(db::Connection& conn) {
    auto invoice = documents(
        conn,
        std::string("TransCode = 3 AND Approved = 1 AND COALESCE(Void_, 0) = 0 AND NetAmt > 1 AND (NOT "
                    "EXISTS (SELECT 1 FROM DBA.RPPMTSCH s WHERE s.SiteID = DBA.RPTRANSHDR.SiteID AND "
                    "s.Sys = DBA.RPTRANSHDR.Sys) OR EXISTS (SELECT 1 FROM DBA.RPPMTSCH s WHERE s.SiteID = "
                    "DBA.RPTRANSHDR.SiteID AND s.Sys = DBA.RPTRANSHDR.Sys AND ") +
            kRowUnpaid + " > 1))");
    auto payment =
        documents(conn, std::string("TransCode = 14 AND Approved = 1 AND COALESCE(Void_, 0) = 0 AND ") +
                            kUnallocated + " > 1");
    if (invoice.empty() || payment.empty()) return;
    const Key& inv = invoice.back();
    const Key& pay = payment.front();
    auto net =
        first(conn, "SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {inv.site, inv.sys});
    auto pay_no =
        first(conn, "SELECT TrNo FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {pay.site, pay.sys});
    if (!net || !pay_no) return;
    auto scheduled =
        first(conn, "SELECT COUNT(*) FROM DBA.RPPMTSCH WHERE SiteID = ? AND Sys = ?", {inv.site, inv.sys});
    if (scheduled && scheduled->as_int() == 0)
        conn.execute("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES (?, ?, 1, ?, ?)",
                     {inv.site, inv.sys, rt::Value::from_date(rt::today()), *net});
    auto sch =
        first(conn,
              std::string("SELECT MIN(s.No_) FROM DBA.RPPMTSCH s WHERE s.SiteID = ? AND s.Sys = ? AND ") +
                  kRowUnpaid + " > 1",
              {inv.site, inv.sys});
    if (!sch || sch->is_null()) return;
    auto open_row = first(conn,
                          std::string("SELECT ") + kRowUnpaid +
                              " FROM DBA.RPPMTSCH s WHERE s.SiteID = ? AND s.Sys = ? AND s.No_ = ?",
                          {inv.site, inv.sys, *sch});
    auto unallocated = first(
        conn, std::string("SELECT ") + kUnallocated + " FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?",
        {pay.site, pay.sys});
    if (!open_row || !unallocated) return;
    rt::Decimal row_amount = db::convert_for_field(*open_row, rt::Value::Kind::Decimal, 4).as_decimal();
    rt::Decimal payment_amount =
        db::convert_for_field(*unallocated, rt::Value::Kind::Decimal, 4).as_decimal();
    rt::Decimal half = rt::Decimal::from_units(50, 2);
    // The payment pays the row short by half a unit, out of what it has not allocated yet.
    rt::Decimal allocated = (payment_amount < row_amount ? payment_amount : row_amount) - half;
    if (allocated.sign() <= 0) return;
    auto no = first(
        conn,
        "SELECT COALESCE(MAX(No_), 0) + 1 FROM DBA.RPPMTALLOCATION WHERE SiteID = '' AND CATRSys = 0 AND "
        "CA_DetSys = 0");
    conn.execute(
        "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, SchNo_, "
        "Amount, "
        "DateAllocated, FromMovt) VALUES ('', 0, 0, ?, ?, ?, ?, ?, ?, ?, 0)",
        {*no, *pay_no, inv.site, inv.sys, *sch, allocated, rt::Value::from_date(rt::today())});
}

void write_off_settings(db::Connection& conn) {
    auto st = conn.prepare("SELECT EntityID FROM DBA.QZENTITY ORDER BY EntityID");
    std::vector<std::string> entities;
    while (st->step()) entities.push_back(st->column(0).as_text());
    // The entity's own automatically numbered type, else any entity's.
    auto type_of = [&](int code, const std::string& entity) {
        std::string sql =
            "SELECT MIN(TrType) FROM DBA.RPTRTYPE WHERE TransCode = ? AND Numbering <> '1' AND "
            "COALESCE(System_, 0) = "
            "0 AND RP_ = 1";
        auto own = first(conn, sql + " AND EntityID = ?", {code, entity});
        return own && !own->is_null() ? own : first(conn, sql, {code});
    };
    for (const auto& e : entities) {
        auto debit = type_of(13, e);
        auto credit = type_of(34, e);
        auto contra =
            first(conn,
                  "SELECT MIN(g.COAID) FROM DBA.GLCOA g JOIN DBA.INRP_CONTRAACCLIST l ON l.Code = g.Code "
                  "WHERE g.EntityID = ? AND l.Module_ LIKE '%AR%' AND COALESCE(g.Blocked, 0) = 0 AND "
                  "COALESCE(g.SystemAcc_, 0) = 0",
                  {e});
        if (debit && !debit->is_null()) config(conn, "ARFix_DBType_" + e, debit->as_text());
        if (credit && !credit->is_null()) config(conn, "ARFix_CRType_" + e, credit->as_text());
        if (contra && !contra->is_null()) config(conn, "ARFix_COAID_" + e, contra->as_text());
        config(conn, "ARFix_IncUnpaidInv_" + e, "0");
    }
    config(conn, "ARFix_UseAmt", "1");
    config(conn, "ARFix_LimitAmt", "5");
    config(conn, "ARFix_UsePct", "1");
    config(conn, "ARFix_LimitPct", "2");
}

void exception_log(db::Connection& conn) {
    struct Line {
        int status;
        const char *text, *menu, *submenu, *login;
        int minutes;
    };
    const Line lines[] = {
        {1, "Supervisor unapproved the sales invoice", "AR Sales Invoice", "Unapprove", "accountant",
         9 * 60 + 5},
        {2, "User unapproved the payment", "AR Payment", "Unapprove", "clerk", 10 * 60 + 40},
        {3, "Tax invoice number cancelled", "AR Tax Invoice", "Tax Number", "accountant", 14 * 60 + 15},
    };
    auto top = first(conn, "SELECT COALESCE(MAX(Sys), 0) FROM DBA.QZEXCEPTIONLOG");
    long sys = top ? static_cast<long>(top->as_int()) : 0;
    for (const auto& l : lines)
        conn.execute(
            "INSERT INTO DBA.QZEXCEPTIONLOG (Sys, EventDate_DATE, EventDate_TIME, EventStatus, EventStr, "
            "Module, Menu, "
            "Submenu, LoginID) VALUES (?, ?, ?, ?, ?, 'AR', ?, ?, ?)",
            {++sys, rt::Value::from_date(rt::today()),
             rt::Value::from_time(rt::make_time(l.minutes / 60, l.minutes % 60, 0)), l.status, l.text, l.menu,
             l.submenu, l.login});
    auto has =
        first(conn,
              "SELECT COUNT(*) FROM DBA.QZ_PRINTBUTTONPARAMETER WHERE ReportID = '1510061' AND ParamName = "
              "'SessionID'");
    if (has && has->as_int() == 0)
        conn.execute(
            "INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, ParamValue) "
            "VALUES "
            "('1510061', 'SessionID', 'Number', 'E', 'QZE2:SessionID')");
}

}  // namespace

void demo_posting(db::Connection& conn) {
    closing_rates(conn);
    postings(conn);
    rounding_rest(conn);
    write_off_settings(conn);
    exception_log(conn);
}

}  // namespace debko::posting
