// AR_CreateCreditAdj.cpp: DBA.AR_CreateCreditAdj(site, entity, period,
// customer, currency, date, type, contra account code, document number,
// outstanding value, rate period, maximum outstanding %, adjustment %, login,
// tax calculation) creates one credit adjustment (TransCode 34) of the type
// for an open invoice or AR debit of the customer and allocates it to the
// document's open schedule rows, in one transaction. Its amount is what is
// outstanding, at most the adjustment % of the document's net amount and what
// its schedule leaves open. The number comes from the type's counter; the
// approver list is built as for a document saved in its form. Answers
// the new number, or "" when nothing was created: the document is not open to
// a credit adjustment of this customer and entity or lies above the maximum
// outstanding, the type or the account is unknown, no number was given, or
// nothing is left to allocate. Called by the credit adjustment for an open
// invoice.
#include <string>
#include <vector>

#include "db/connection.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/procedures.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/registry.h"

namespace debko {

namespace {

using rt::Decimal;
using rt::Value;
using suite::dbproc::arg;

std::string text_of(std::span<const Value> args, size_t i) {
    const Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

Decimal decimal_of(std::span<const Value> args, size_t i) {
    const Value& v = arg(args, i);
    return v.is_null() ? Decimal() : v.as_decimal();
}

Decimal smaller(const Decimal& a, const Decimal& b) {
    return b < a ? b : a;
}

struct OpenRow {
    rt::LONG no = 0;
    Decimal open;
};

std::string create(db::Connection& conn, std::span<const Value> args) {
    const std::string site = text_of(args, 0), entity = text_of(args, 1), customer = text_of(args, 3),
                      currency = text_of(args, 4), type = text_of(args, 6), account = text_of(args, 7),
                      document = text_of(args, 8), login = text_of(args, 13), tax_calc = text_of(args, 14);
    const rt::LONG period = static_cast<rt::LONG>(arg(args, 2).is_null() ? 0 : arg(args, 2).as_int());
    const rt::LONG rate_period = static_cast<rt::LONG>(arg(args, 10).is_null() ? 0 : arg(args, 10).as_int());
    const Decimal max_os = decimal_of(args, 11), adj_pct = decimal_of(args, 12);
    auto date = rt::parse_iso_date(text_of(args, 5));
    if (!date) return {};

    db::Transaction tx(conn);
    auto st = conn.prepare(
        "SELECT v.Sys, v.NetAmt, v.OSValue, v.OSPctValue, h.CustTaxto, h.XRPeriodTax FROM "
        "DBA.VAR_INVTOCREDITADJ v "
        "JOIN DBA.RPTRANSHDR h ON h.SiteID = v.SiteID AND h.Sys = v.Sys WHERE v.SiteID = ? AND v.TRNo = ? "
        "AND "
        "UPPER(v.CustID) = UPPER(?) AND v.EntityID = ? AND v.CurrencyID = ?");
    st->bind(1, Value(site));
    st->bind(2, Value(document));
    st->bind(3, Value(customer));
    st->bind(4, Value(entity));
    st->bind(5, Value(currency));
    if (!st->step()) return {};
    const rt::LONG doc_sys = static_cast<rt::LONG>(st->column(0).as_int());
    const Decimal net = st->column_as(1, Value::Kind::Decimal, 4).as_decimal();
    const Decimal outstanding = st->column_as(2, Value::Kind::Decimal, 4).as_decimal();
    const Decimal os_pct = st->column_as(3, Value::Kind::Decimal, 6).as_decimal();
    const std::string tax_to =
        st->column(4).is_null() ? customer : std::string(rt::clip(st->column(4).as_text()));
    const Value tax_period = st->column(5);
    st.reset();
    if (max_os < os_pct) return {};

    auto coaid = conn.query_value("SELECT COAID FROM DBA.GLCOA WHERE Code = ?", {Value(account)});
    if (!coaid || coaid->is_null()) return {};
    // The contra list the account was chosen from, so the form shows it again.
    auto list =
        conn.query_value("SELECT MIN(ListID) FROM DBA.INRP_CONTRAACCLIST WHERE Code = ?", {Value(account)});
    const Value list_id = list && !list->is_null() ? *list : Value(std::string());
    if (!conn.query_value("SELECT 1 FROM DBA.RPTRTYPE WHERE TrType = ? AND SiteID = ? AND TransCode = 34",
                          {Value(type), Value(site)}))
        return {};

    // What the schedule leaves open, row by row in order.
    std::vector<OpenRow> rows;
    Decimal open_total;
    {
        auto s = conn.prepare(
            "SELECT No_, Discrepancy FROM DBA.VINVOICETOPAY WHERE SiteID = ? AND Sys = ? AND Discrepancy > 0 "
            "ORDER BY No_");
        s->bind(1, Value(site));
        s->bind(2, Value::from_int(doc_sys));
        while (s->step()) {
            OpenRow r{static_cast<rt::LONG>(s->column(0).as_int()),
                      s->column_as(1, Value::Kind::Decimal, 4).as_decimal()};
            open_total += r.open;
            rows.push_back(r);
        }
    }
    Decimal share = net;
    share *= adj_pct;
    share /= Decimal(100);
    Decimal amount = smaller(smaller(outstanding, share.rescale(4)), open_total);
    if (!(Decimal() < amount)) return {};

    // Taken in the caller's transaction, as the routine runs: a caller that took a
    // number of the type earlier in it would otherwise wait for itself on a server.
    const std::string number = new_number_with_save(type, period);
    if (number.empty()) return {};
    auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = ?",
                                 {Value(site)});
    const rt::LONG sys = static_cast<rt::LONG>(next ? next->as_int() : 1);
    // The amount is what the document's net amount loses: with tax, the taxable
    // part is taken out of it as for a price with tax included.
    const adjustments::TaxAmounts t = adjustments::tax_rule(tax_calc == "N" ? "N" : "I", amount, amount);
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, "
        "TrType, TransCode, CustID, CustTaxto, CustSellTo, TaxCalc, CurrencyID, COAID, ContraListID, "
        "FromInvoiceNo, Taxable, Tax, NetAmt, Approved, Void_, Posted, Added_by) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 34, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)",
        {Value(site),
         Value::from_int(sys),
         Value::from_int(period),
         Value(entity),
         Value::from_int(rate_period),
         tax_period,
         Value(number),
         Value::from_date(*date),
         Value(type),
         Value(customer),
         Value(tax_to),
         Value(customer),
         Value(tax_calc),
         Value(currency),
         *coaid,
         list_id,
         Value(document),
         Value::from_decimal(t.taxable.rescale(4)),
         Value::from_decimal(t.tax.rescale(4)),
         Value::from_decimal(t.net.rescale(4)),
         Value(login)});
    Decimal left = t.net.rescale(4);
    for (const OpenRow& r : rows) {
        if (!(Decimal() < left)) break;
        Decimal put = smaller(left, r.open);
        conn.execute(
            "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, TRDate, SchSiteID, "
            "SchSys, "
            "SchNo_, Amount, DateAllocated, FromMovt, GLJournalNo, PrincipalAmt, InterestAmt, FormEntry) "
            "VALUES ('', 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, 2, '', 0, 0, 0)",
            {Value(number), Value::from_date(*date), Value(site), Value::from_int(doc_sys),
             Value::from_int(r.no), Value::from_decimal(put), Value::from_date(*date)});
        left -= put;
    }
    // Its approvers, as for a document saved in its form: none approves it at once.
    suite::dbproc::create_approval(conn, site, sys, type);
    tx.commit();
    return number;
}

const bool registered = [] {
    suite::dbproc::define("AR_CreateCreditAdj", [](db::Connection& conn, std::span<const Value> args) {
        return suite::dbproc::Reply{{Value(create(conn, args))}};
    });
    return true;
}();

}  // namespace

}  // namespace debko
