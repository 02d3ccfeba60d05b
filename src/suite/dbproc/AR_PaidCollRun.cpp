// AR_PaidCollRun.cpp: DBA.AR_PaidCollRun(site, sys, entity, period, login,
// cash type, 'yyyy-mm-dd', rate period, kind, rounding, rounding list,
// customer, cheque no, bank, deposit account, effective date, cheque amount)
// turns the paid lines of a confirmed collection run into cash-module
// receipts and answers how many it created.
//
// The lines paid are those on the sheet with result paid or partly paid, an
// amount, the payment type of the kind (1 cash, 2 bank, 3 cheque) and no
// PaymentNo yet; cheques take only the named customer's invoices and make one
// receipt with its CAChecks row, cash and bank one receipt per customer. Each
// receipt is numbered from its cash type's counter; each line gets a receipt
// line, an allocation to its instalment, its PaymentNo and a history row; the
// rounding is one more line of the last receipt, on the rounding list.
//
// One transaction. The receipts are serialised (PostgreSQL: a table lock
// taken first; SQLite writers hold the write lock from BEGIN), and each line's
// instalment is read again under that lock: a line above what is still open
// (or of an instalment that is closed or gone) refuses the whole call, so two
// runs that share an instalment never pay it twice, and a run paid once has
// nothing left to pay.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/allocation.h"
#include "suite/dbproc/curr_conv.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
int64_t int_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    return v.kind() == rt::Value::Kind::Text ? rt::text_to_int(v.as_text()) : v.as_int();
}
rt::Decimal decimal_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? rt::Decimal() : v.as_decimal();
}
rt::LONG date_of(std::span<const rt::Value> args, size_t i) {
    const std::string t = text_of(args, i);
    return t.empty() ? 0 : rt::Value::from_text(t).as_date();
}
rt::Value text(std::string s) {
    return rt::Value::from_text(std::move(s));
}
rt::Value num(int64_t v) {
    return rt::Value::from_int(v);
}
rt::Decimal dec(db::Statement& st, int i) {
    return st.column(i).is_null() ? rt::Decimal() : st.column_as(i, rt::Value::Kind::Decimal, 4).as_decimal();
}

struct Line {
    std::string invoice;
    rt::LONG sch = 0;
    rt::Decimal amount;  // in the invoice's currency
    std::string list;
    std::string inv_site;
    rt::LONG inv_sys = 0;
    std::string customer;
    std::string currency;
};

struct Args {
    std::string site;
    rt::LONG sys = 0;
    std::string entity;
    rt::LONG period = 0;
    std::string login;
    std::string type;
    rt::LONG date = 0;
    rt::LONG rate_period = 0;
    int kind = 0;
    rt::Decimal rounding;
    std::string rounding_list;
    std::string customer;
    std::string cheque;
    std::string bank;
    rt::LONG deposit = 0;
    rt::LONG effective = 0;
    rt::Decimal cheque_amount;
};

Args read_args(std::span<const rt::Value> a) {
    Args r;
    r.site = text_of(a, 0);
    r.sys = static_cast<rt::LONG>(int_of(a, 1));
    r.entity = text_of(a, 2);
    r.period = static_cast<rt::LONG>(int_of(a, 3));
    r.login = text_of(a, 4);
    r.type = text_of(a, 5);
    r.date = date_of(a, 6);
    r.rate_period = static_cast<rt::LONG>(int_of(a, 7));
    r.kind = static_cast<int>(int_of(a, 8));
    r.rounding = decimal_of(a, 9);
    r.rounding_list = text_of(a, 10);
    r.customer = text_of(a, 11);
    r.cheque = text_of(a, 12);
    r.bank = text_of(a, 13);
    r.deposit = static_cast<rt::LONG>(int_of(a, 14));
    r.effective = date_of(a, 15);
    r.cheque_amount = decimal_of(a, 16);
    return r;
}

const char* doc_type_of(int kind) {
    return kind == 1 ? "1" : kind == 2 ? "3" : "5";
}

void check_run(db::Connection& conn, const Args& a) {
    const std::string lock = conn.engine() == db::Engine::PostgreSQL ? " FOR UPDATE" : "";
    auto st = conn.prepare("SELECT Confirm, Void_ FROM DBA.ARCollection WHERE SiteID = ? AND Sys = ?" + lock);
    st->bind(1, text(a.site));
    st->bind(2, num(a.sys));
    if (!st->step()) throw Refusal("The collection run does not exist.");
    const bool confirmed = !st->column(0).is_null() && st->column(0).as_int() == 1;
    const bool voided = !st->column(1).is_null() && st->column(1).as_int() == 1;
    if (voided) throw Refusal("The collection run is void.");
    if (!confirmed) throw Refusal("The collection run is not confirmed.");
}

// The receipts' currency: the one of the cash type's account.
std::string receipt_currency(db::Connection& conn, const Args& a) {
    auto st = conn.prepare(
        "SELECT t.DocType, g.CurrencyID FROM DBA.CATRTYPE t LEFT JOIN DBA.GLCOA g ON g.COAID = t.COAID "
        "WHERE t.TrType = ?");
    st->bind(1, text(a.type));
    if (!st->step()) throw Refusal("Cash transaction type " + a.type + " does not exist.");
    if (rt::clip(st->column(0).as_text()) != doc_type_of(a.kind))
        throw Refusal("Cash transaction type " + a.type + " does not serve this kind of receipt.");
    std::string ccy = st->column(1).is_null() ? "" : std::string(rt::clip(st->column(1).as_text()));
    if (ccy.empty()) throw Refusal("The account of cash transaction type " + a.type + " has no currency.");
    return ccy;
}

std::vector<Line> lines_to_pay(db::Connection& conn, const Args& a) {
    std::string sql =
        "SELECT d.InvoiceNo, d.SchNo, d.Amount, d.ListID, h.SiteID, h.Sys, h.CustID, h.CurrencyID "
        "FROM DBA.ARCollectionDtl d JOIN DBA.RPTRANSHDR h ON h.TrNo = d.InvoiceNo "
        "WHERE d.SiteID = ? AND d.Sys = ? AND d.Selected = 1 AND d.ResultStatus IN (3, 4) AND d.Amount > 0 "
        "AND d.Type_ = ? AND COALESCE(d.PaymentNo, '') = ''";
    std::vector<rt::Value> params{text(a.site), num(a.sys), num(a.kind)};
    if (a.kind == 3) {
        sql += " AND h.CustID = ?";
        params.push_back(text(a.customer));
    }
    // One order for every caller, so instalments are always taken in the same order.
    sql += " ORDER BY h.CustID, d.InvoiceNo, d.SchNo";
    auto st = conn.prepare(sql);
    for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i + 1), params[i]);
    std::vector<Line> out;
    while (st->step()) {
        Line l;
        l.invoice = rt::clip(st->column(0).as_text());
        l.sch = static_cast<rt::LONG>(st->column(1).as_int());
        l.amount = dec(*st, 2);
        l.list = st->column(3).is_null() ? "" : std::string(rt::clip(st->column(3).as_text()));
        l.inv_site = rt::clip(st->column(4).as_text());
        l.inv_sys = static_cast<rt::LONG>(st->column(5).as_int());
        l.customer = st->column(6).is_null() ? "" : std::string(rt::clip(st->column(6).as_text()));
        l.currency = st->column(7).is_null() ? "" : std::string(rt::clip(st->column(7).as_text()));
        out.push_back(std::move(l));
    }
    return out;
}

std::string next_number(db::Connection& conn, const std::string& type) {
    conn.execute("UPDATE DBA.CATRTYPE SET LastNo = COALESCE(LastNo, 0) + 1 WHERE TrType = ?", {text(type)});
    auto v = conn.query_value("SELECT LastNo FROM DBA.CATRTYPE WHERE TrType = ?", {text(type)});
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06lld", static_cast<long long>(v ? v->as_int() : 0));
    return type + "-" + digits;
}

rt::LONG next_receipt_sys(db::Connection& conn, const std::string& site) {
    auto v = conn.query_value("SELECT COALESCE(MAX(CATRSys), 0) + 1 FROM DBA.CATRHdr WHERE SiteID = ?",
                              {text(site)});
    return static_cast<rt::LONG>(v ? v->as_int() : 1);
}

Reply paid_coll_run(db::Connection& conn, std::span<const rt::Value> args) {
    const Args a = read_args(args);
    if (a.kind < 1 || a.kind > 3) throw Refusal("The kind of receipt must be 1, 2 or 3.");
    if (a.date == 0) throw Refusal("The payment date is missing.");
    if (a.type.empty()) throw Refusal("The cash transaction type is missing.");
    if (a.kind == 3 && (a.customer.empty() || a.cheque.empty()))
        throw Refusal("A received cheque needs its customer and number.");
    if (!a.rounding.is_zero() && a.rounding_list.empty())
        throw Refusal("A rounding needs a rounding account list.");

    db::Transaction tx(conn);
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("LOCK TABLE DBA.CATRHdr IN SHARE ROW EXCLUSIVE MODE");
    check_run(conn, a);
    const std::string ccy = receipt_currency(conn, a);
    const std::string home = entity_home(conn, a.entity);
    const std::vector<Line> lines = lines_to_pay(conn, a);
    if (lines.empty()) {
        tx.commit();
        return Reply{{num(0)}};
    }
    if (a.kind == 3) {
        if (conn.query_value("SELECT 1 FROM DBA.CAChecks WHERE ChkNo = ?", {text(a.cheque)}))
            throw Refusal("Check No is not unique.");
    }

    // Receipts in the order of the lines: one per customer, one for a cheque.
    std::vector<std::pair<std::string, std::vector<const Line*>>> receipts;
    for (const Line& l : lines) {
        if (receipts.empty() || (a.kind != 3 && receipts.back().first != l.customer))
            receipts.push_back({l.customer, {}});
        receipts.back().second.push_back(&l);
    }

    for (size_t r = 0; r < receipts.size(); ++r) {
        const auto& [customer, paid] = receipts[r];
        const bool last = r + 1 == receipts.size();
        const std::string no = next_number(conn, a.type);
        const rt::LONG catr = next_receipt_sys(conn, a.site);
        rt::Decimal total;
        std::vector<rt::Decimal> converted;
        for (const Line* l : paid) {
            allocation::Row row{.trno = no,
                                .sch_site = l->inv_site,
                                .sch_sys = l->inv_sys,
                                .sch_no = l->sch,
                                .amount = l->amount,
                                .from_movt = 2};
            if (auto why = allocation::check(conn, row))
                throw Refusal("Invoice " + l->invoice + " instalment " + std::to_string(l->sch) + ": " +
                              *why);
            converted.push_back(curr_conv(conn, a.rate_period, home, l->currency, ccy, l->amount));
            total += converted.back();
        }
        if (last) total += a.rounding;
        conn.execute(
            "INSERT INTO DBA.CATRHdr (SiteID, CATRSys, TRNo, TrType, TRDate, EntityID, PeriodID, XRPeriod, "
            "CustID, CurrencyID, Amount, LoginID, Void_) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {text(a.site), num(catr), text(no), text(a.type), rt::Value::from_date(a.date), text(a.entity),
             num(a.period), num(a.rate_period), text(customer), text(ccy), rt::Value::from_decimal(total),
             text(a.login)});
        rt::LONG det = 0;
        for (size_t i = 0; i < paid.size(); ++i) {
            const Line& l = *paid[i];
            ++det;
            conn.execute(
                "INSERT INTO DBA.CATRDtl (SiteID, CATRSys, CADetSys, ListID, InvoiceNo, SchNo, Amount, "
                "AmountInv) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {text(a.site), num(catr), num(det), text(l.list), text(l.invoice), num(l.sch),
                 rt::Value::from_decimal(converted[i]), rt::Value::from_decimal(l.amount)});
            conn.execute(
                "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, TRDate, SchSiteID, "
                "SchSys, SchNo_, Amount, DateAllocated, FromMovt, GLJournalNo, PrincipalAmt, InterestAmt, "
                "FormEntry) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 2, '', 0, 0, 0)",
                {text(a.site), num(catr), num(det), text(no), rt::Value::from_date(a.date), text(l.inv_site),
                 num(l.inv_sys), num(l.sch), rt::Value::from_decimal(l.amount),
                 rt::Value::from_date(a.date)});
            conn.execute(
                "UPDATE DBA.ARCollectionDtl SET PaymentNo = ? WHERE SiteID = ? AND Sys = ? AND InvoiceNo = ? "
                "AND SchNo = ?",
                {text(no), text(a.site), num(a.sys), text(l.invoice), num(l.sch)});
            conn.execute(
                "INSERT INTO DBA.ARCollectionDtlHistory (SiteID, Sys, InvoiceNo, SchNo, Status, CATRNo, "
                "CADetSys) VALUES (?, ?, ?, ?, 0, ?, ?)",
                {text(a.site), num(a.sys), text(l.invoice), num(l.sch), text(no), num(det)});
        }
        if (last && !a.rounding.is_zero())
            conn.execute(
                "INSERT INTO DBA.CATRDtl (SiteID, CATRSys, CADetSys, ListID, InvoiceNo, SchNo, Amount, "
                "AmountInv) VALUES (?, ?, ?, ?, '', 0, ?, 0)",
                {text(a.site), num(catr), num(det + 1), text(a.rounding_list),
                 rt::Value::from_decimal(a.rounding)});
        if (a.kind == 3)
            conn.execute(
                "INSERT INTO DBA.CAChecks (ChkNo, BankID, CustID, COAID, Effective, CurrencyID, Amount, "
                "SiteID, "
                "CATRSys) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {text(a.cheque), text(a.bank), text(customer), num(a.deposit),
                 rt::Value::from_date(a.effective), text(ccy), rt::Value::from_decimal(a.cheque_amount),
                 text(a.site), num(catr)});
    }
    tx.commit();
    return Reply{{num(static_cast<int64_t>(receipts.size()))}};
}

}  // namespace

void register_AR_PaidCollRun() {
    define("AR_PaidCollRun", paid_coll_run);
}

}  // namespace suite::dbproc
