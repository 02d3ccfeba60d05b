// AR_CoupleCreditAdj.cpp: the debit adjustment that passes a credit
// adjustment on to another customer. When a credit adjustment (TransCode 34)
// with another customer (CustSellTo) and a debit type (PriceID) becomes
// approved, in that transaction and on every path that approves it, a debit
// adjustment (TransCode 13) of that customer and type is made from it,
// unapproved, with its approver list; the two name each other in TrManualRef,
// and TrManualRef2 reads "Create Couple" on the credit and "Couple
// Transaction" on the debit. When an approval of the credit is withdrawn, a
// couple that nobody approved, posted or allocated goes with its side rows
// and the credit's link is cleared; an approved couple stays linked.
// Every value reaches the database bound.
#include <cstdio>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/doc_numbers.h"

namespace suite::dbproc {

namespace {

constexpr const char* kCreated = "Create Couple";
constexpr const char* kCouple = "Couple Transaction";

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

std::string text_at(db::Statement& st, int i) {
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}

struct Credit {
    std::string trno, ref, ref2, other, type;
    rt::LONG period = 0, date = 0;
};

std::optional<Credit> credit_of(db::Connection& conn, const ApprovalDocument& d) {
    auto st = conn.prepare(
        "SELECT TrNo, COALESCE(TrManualRef, ''), COALESCE(TrManualRef2, ''), COALESCE(CustSellTo, ''), "
        "COALESCE(PriceID, ''), PeriodID, TrDate FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?");
    st->bind(1, text(d.site));
    st->bind(2, rt::Value::from_int(d.sys));
    if (!st->step()) return std::nullopt;
    Credit c{text_at(*st, 0), text_at(*st, 1), text_at(*st, 2), text_at(*st, 3), text_at(*st, 4)};
    c.period = static_cast<rt::LONG>(st->column_as(5, rt::Value::Kind::Int).as_int());
    c.date = st->column_as(6, rt::Value::Kind::Date).as_date();
    return c;
}

// The debit type's next number, as its forms number it, taken in this transaction.
std::string take_number(db::Connection& conn, const std::string& type, rt::LONG period) {
    std::string refusal;
    if (auto no = next_ar_number(conn, type, period, refusal)) return *no;
    throw Refusal("Debit adjustment: " + refusal);
}

void make_couple(db::Connection& conn, const ApprovalDocument& d) {
    auto c = credit_of(conn, d);
    // Never two: a credit that has made its couple once keeps it.
    if (!c || c->ref2 == kCreated || c->other.empty() || c->type.empty()) return;
    std::string no = take_number(conn, c->type, c->period);
    auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = ?",
                                 {text(d.site)});
    rt::LONG sys = next ? static_cast<rt::LONG>(next->as_int()) : 1;
    rt::Value site = text(d.site), from = rt::Value::from_int(d.sys), to = rt::Value::from_int(sys);
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, "
        "TrType, TransCode, CustID, CurrencyID, TaxCalc, Taxable, Tax, NetAmt, COAID, ContraListID, "
        "TrManualRef, TrManualRef2, Added_by, EntryTime, Approved, Posted, Void_, Printed) "
        "SELECT SiteID, ?, PeriodID, EntityID, XRPeriod, XRPeriodTax, ?, TrDate, ?, 13, CustSellTo, CurrencyID, "
        "TaxCalc, Taxable, Tax, NetAmt, COAID, ContraListID, TrNo, ?, Added_by, ?, 0, 0, 0, 0 "
        "FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?",
        {to, text(no), text(c->type), text(kCouple), rt::Value::from_datetime(rt::today(), rt::clock_time()), site,
         from});
    conn.execute(
        "INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, Amount2) "
        "SELECT SiteID, ?, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, Amount2 FROM DBA.RPTRCCDTL "
        "WHERE SiteID = ? AND Sys = ?",
        {to, site, from});
    create_approval(conn, d.site, sys, c->type);
    conn.execute("UPDATE DBA.RPTRANSHDR SET TrManualRef = ?, TrManualRef2 = ? WHERE SiteID = ? AND Sys = ?",
                 {text(no), text(kCreated), site, from});
}

void remove_couple(db::Connection& conn, const ApprovalDocument& d) {
    auto c = credit_of(conn, d);
    if (!c || c->ref2 != kCreated) return;
    auto st = conn.prepare(
        "SELECT Sys, Approved, Posted FROM DBA.RPTRANSHDR WHERE SiteID = ? AND TrNo = ? AND TrManualRef = ? AND "
        "TrManualRef2 = ? AND TransCode = 13");
    st->bind(1, text(d.site));
    st->bind(2, text(c->ref));
    st->bind(3, text(c->trno));
    st->bind(4, text(kCouple));
    rt::LONG sys = 0;
    bool open = false;
    if (st->step()) {
        sys = static_cast<rt::LONG>(st->column_as(0, rt::Value::Kind::Int).as_int());
        open = st->column_as(1, rt::Value::Kind::Int).as_int() != 1 &&
               st->column_as(2, rt::Value::Kind::Int).as_int() != 1;
    }
    st.reset();
    rt::Value site = text(d.site), couple = rt::Value::from_int(sys);
    if (sys != 0) {
        if (!open) return;
        bool touched =
            conn.query_value("SELECT 1 FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = ? AND Sys = ? AND Approved = 1",
                             {site, couple}) ||
            conn.query_value("SELECT 1 FROM DBA.RPPMTALLOCATION WHERE SchSiteID = ? AND SchSys = ?", {site, couple});
        if (touched) return;
        for (const char* table : {"RPPMTSCH", "RPTRCCDTL", "RPTRHDRAPPROVAL"})
            conn.execute(std::string("DELETE FROM DBA.") + table + " WHERE SiteID = ? AND Sys = ?", {site, couple});
        conn.execute("DELETE FROM DBA.QZADDITIONALREMARKS WHERE SiteID = ? AND Sys = ? AND App = 'RP'",
                     {site, couple});
        conn.execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {site, couple});
    }
    conn.execute("UPDATE DBA.RPTRANSHDR SET TrManualRef = '', TrManualRef2 = '' WHERE SiteID = ? AND Sys = ?",
                 {site, rt::Value::from_int(d.sys)});
}

}  // namespace

void register_AR_CoupleCreditAdj() {
    add_approved_step({"couple debit adjustment", {34}, make_couple});
    add_unapprove_step({"couple debit adjustment", {34}, remove_couple});
}

}  // namespace suite::dbproc
