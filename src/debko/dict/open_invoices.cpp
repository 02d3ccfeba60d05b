// open_invoices.cpp: the views over the payment schedules (see open_invoices.h).
#include "debko/dict/open_invoices.h"

#include <string>

#include "suite/exchange.h"

namespace debko {

namespace {

// ---- the views ------------------------------------------------------------------------------

// What the allocations of schedule row s put on it, counted unless their paying
// document is void; `more` narrows the allocations further.
std::string paid(const std::string& column, const std::string& more = "") {
    // The text is a correlated subquery: it works only inside a query that names the schedule row
    // s, and `more` must start with " AND " and call the allocation a. COALESCE turns the sum over
    // no allocations into 0; without it an unpaid row would have a NULL open amount instead of its
    // full amount.
    return "(SELECT COALESCE(SUM(a." + column +
           "), 0) FROM DBA.RPPMTALLOCATION a WHERE a.SchSiteID = s.SiteID AND a.SchSys = s.Sys "
           "AND a.SchNo_ = s.No_ AND " + allocation_counts("a") + more + ")";
}

// `amount` is a column of the schedule row and `column` the allocation column set against it. With
// an amount of 100 and allocations of 60 and 30, the 30 from a void document, the result is 100 -
// 60 = 40. An overpaid row comes out negative, not 0.
std::string open_of(const std::string& amount, const std::string& column) {
    return "ROUND(s." + amount + " - " + paid(column) + ", 4)";
}

// The distinct order numbers of the document's lines joined by ", ", its
// header's own first, cut to 255; the shipment numbers the same way.
constexpr const char* kOrderNumbers =
    "(SELECT SUBSTR(DBA.group_concat(u.v, ', '), 1, 255) FROM (SELECT 0 AS k, COALESCE(h.OrderNo, '') AS v "
    "WHERE COALESCE(h.OrderNo, '') <> '' UNION SELECT 1, d.OrderNo FROM DBA.RPTRANSDTL d WHERE d.SiteID = "
    "h.SiteID "
    "AND d.Sys = h.Sys AND COALESCE(d.OrderNo, '') <> '' AND d.OrderNo <> COALESCE(h.OrderNo, '') ORDER BY "
    "1, 2) u)";
// Only the lines are read here, the header has no part, so DISTINCT is enough to drop repeats.
// Lines with S2, S1, S2 and a blank leave S1 and S2. The outer query must name the header h.
constexpr const char* kShipmentNumbers =
    "(SELECT SUBSTR(DBA.group_concat(u.v, ', '), 1, 255) FROM (SELECT DISTINCT d.ShipmentTRNo AS v FROM "
    "DBA.RPTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys AND COALESCE(d.ShipmentTRNo, '') <> '' "
    "ORDER BY "
    "1) u)";

// One row comes out for each schedule row of a document with TransCode 3 or 13. Approval, voiding
// and full payment do not remove a row here; readers filter on PaymentCloseFlag and Discrepancy.
std::string invoice_to_pay_sql() {
    // Narrows paid() to allocations whose paying document is not approved, a NULL Approved
    // included. The result is a part of AmtPaid, not an addition to it. An allocation whose TrNo
    // has no header counts in AmtPaid but not here, since EXISTS finds no row.
    const std::string unapproved =
        " AND EXISTS (SELECT 1 FROM DBA.RPTRANSHDR q WHERE q.TrNo = a.TrNo AND COALESCE(q.Approved, 0) <> 1)";
    // PaymentCloseFlag is 0 only for an approved document that is not void, and a NULL Approved
    // gives 1. It says nothing about the balance: a fully paid invoice still has 0, which is why
    // the two views built on this one also test Discrepancy <> 0.
    return "SELECT s.SiteID AS SiteID, s.Sys AS Sys, s.No_ AS No_, h.EntityID AS EntityID, "
           "h.PeriodID AS PeriodID, h.TrDate AS TRDate, h.TrNo AS TRNo, s.DueDate AS Duedate, "
           "h.TrManualRef AS TRManualRef, h.TrManualRef2 AS TRManualRef2, h.CurrencyID AS CurrencyID, "
           "h.Tax AS Tax, h.Taxable AS Taxable, h.NetAmt AS NetAmt, s.Amount AS Amount, " +
           paid("Amount") + " AS AmtPaid, " + open_of("Amount", "Amount") + " AS Discrepancy, " +
           "s.PrincipalAmt AS PrincipalAmt, " + paid("PrincipalAmt") + " AS PrincPaid, " +
           open_of("PrincipalAmt", "PrincipalAmt") + " AS PrincDiscrepancy, s.InterestAmt AS InterestAmt, " +
           paid("InterestAmt") + " AS IntPaid, " + open_of("InterestAmt", "InterestAmt") +
           " AS IntDiscrepancy, " + kOrderNumbers + " AS OrderNo, " + kShipmentNumbers + " AS ShipNo, " +
           paid("Amount", unapproved) +
           " AS UnapprovePayment, s.Remarks AS Remarks, h.CustID AS CustID, "
           "CASE WHEN h.Approved = 1 AND COALESCE(h.Void_, 0) = 0 THEN 0 ELSE 1 END AS PaymentCloseFlag, "
           "h.TaxPmt AS Taxpmt "
           "FROM DBA.RPPMTSCH s JOIN DBA.RPTRANSHDR h ON h.SiteID = s.SiteID AND h.Sys = s.Sys "
           "WHERE h.TransCode IN (3, 13)";
}

// The open amount in the entity's home currency at the invoice's rate (suite/exchange.h).
std::string invoice_to_pay_ccy1_sql() {
    // The header is joined again for XRPeriod, which vInvoiceToPay does not give out. The entity
    // is a LEFT JOIN, so a missing entity row does not by itself drop the invoice. Testing <> 0
    // instead of > 0 keeps overpaid rows, whose open amount is negative.
    return "SELECT v.SiteID AS SiteID, v.Sys AS Sys, v.No_ AS No_, v.CustID AS CustID, "
           "v.EntityID AS EntityID, v.TRNo AS TRNo, v.Duedate AS Duedate, v.CurrencyID AS CurrencyID, "
           "v.Discrepancy AS Discrepancy, " +
           suite::fx::convert_sql("v.Discrepancy", "v.CurrencyID", "e.Ccy1",
                                  suite::fx::rate_sql("r", "v.CurrencyID", "e.Ccy1"), "1") +
           " AS Discrepancy1, v.TRDate AS TrDate, v.TRManualRef AS TrManualRef "
           "FROM DBA.vInvoiceToPay v JOIN DBA.RPTRANSHDR h ON h.SiteID = v.SiteID AND h.Sys = v.Sys "
           "LEFT JOIN DBA.QZENTITY e ON e.EntityID = v.EntityID " +
           suite::fx::rate_join("r", "h.XRPeriod", "e.Ccy1", "v.CurrencyID") +
           "WHERE v.PaymentCloseFlag = 0 AND v.Discrepancy <> 0";
}

// The allocations are summed per schedule row and paying document first, so a
// condition on the paying document is read through its index.
constexpr const char* kOutstandingSql =
    "SELECT v.SiteID AS SiteID, v.EntityID AS EntityID, v.TRDate AS TrDate, v.TRNo AS TrNo, "
    "v.Duedate AS duedate, v.CurrencyID AS ccy1, v.Sys AS Sys, v.No_ AS No_, v.Amount AS org_amt, "
    "v.AmtPaid AS AmtPaid, v.Discrepancy AS Discrepancy, x.Amount AS amt_in_ccy, v.CustID AS CUSTID, "
    "x.TrNo AS PmtNo "
    "FROM (SELECT a.SchSiteID AS SchSiteID, a.SchSys AS SchSys, a.SchNo_ AS SchNo_, a.TrNo AS TrNo, "
    "SUM(a.Amount) AS Amount FROM DBA.RPPMTALLOCATION a WHERE NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR p "
    "WHERE p.TrNo = a.TrNo AND p.Void_ <> 0) GROUP BY a.SchSiteID, a.SchSys, a.SchNo_, a.TrNo) x "
    "JOIN DBA.vInvoiceToPay v ON v.SiteID = x.SchSiteID AND v.Sys = x.SchSys AND v.No_ = x.SchNo_ "
    "WHERE v.PaymentCloseFlag = 0 AND v.Discrepancy <> 0";

}  // namespace

// `a` is the alias of the allocation in the caller's query; it must not be "p", which the subquery
// uses itself. An allocation also counts when its paying document has no header or a NULL Void_,
// as neither matches the subquery. kOutstandingSql spells out the same condition, so a change here
// has to be made there too, or its amounts per payment stop adding up to AmtPaid.
std::string allocation_counts(const std::string& a) {
    return "NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR p WHERE p.TrNo = " + a + ".TrNo AND p.Void_ <> 0)";
}

const af::TableDef& VINVOICETOPAY_def() {
    using R = VINVOICETOPAY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VINVOICETOPAY", "vIn3");
        // The field names are the column aliases of invoice_to_pay_sql(). The view also selects
        // CustID, PaymentCloseFlag and Taxpmt, which are not bound here; the two dependent views
        // read the first two in SQL, so they cannot be dropped from the select as unused.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(No_)
            .AF_FIELD(EntityID)
            .AF_FIELD(PeriodID)
            .AF_DATE(TRDate)
            .AF_FIELD(TRNo)
            .AF_DATE(Duedate)
            .AF_FIELD(TRManualRef)
            .AF_FIELD(TRManualRef2)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Tax)
            .AF_FIELD(Taxable)
            .AF_FIELD(NetAmt)
            .AF_FIELD(Amount)
            .AF_FIELD(AmtPaid)
            .AF_FIELD(Discrepancy)
            .AF_FIELD(PrincipalAmt)
            .AF_FIELD(PrincPaid)
            .AF_FIELD(PrincDiscrepancy)
            .AF_FIELD(InterestAmt)
            .AF_FIELD(IntPaid)
            .AF_FIELD(IntDiscrepancy)
            .AF_FIELD(OrderNo)
            .AF_FIELD(ShipNo)
            .AF_FIELD(UnapprovePayment)
            .AF_FIELD(Remarks)
            .key("PK", {"SiteID", "Sys", "No_"}, af::kPrimary)
            .key("FK_to_ARCollectionDtl", {"TRNo", "No_"})
            .view(invoice_to_pay_sql())
            .sql_name("vInvoiceToPay");
        return d;
    }();
    return def;
}

// Discrepancy is in the invoice's currency and Discrepancy1 in the entity's Ccy1. The key is that
// of vInvoiceToPay, as a schedule row is meant to appear once.
const af::TableDef& VINVOICETOPAY_CCY1_def() {
    using R = VINVOICETOPAY_CCY1_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VINVOICETOPAY_CCY1", "vIn1");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(No_)
            .AF_FIELD(CustID)
            .AF_FIELD(EntityID)
            .AF_FIELD(TRNo)
            .AF_DATE(Duedate)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(Discrepancy)
            .AF_FIELD(Discrepancy1)
            .AF_DATE(TrDate)
            .AF_FIELD(TrManualRef)
            .key("PK", {"SiteID", "Sys", "No_"}, af::kPrimary)
            .view(invoice_to_pay_ccy1_sql())
            .sql_name("vInvoiceToPay_Ccy1");
        return d;
    }();
    return def;
}

// PmtNo belongs to the key because a schedule row appears once per paying document. An amount of
// 100 paid with 60 by P1 and 30 by P2 gives two rows with amt_in_ccy 60 and 30, both with org_amt
// 100, AmtPaid 90 and Discrepancy 10, so those three must not be summed over the rows. A schedule
// row without a counted allocation is absent. Despite its name, ccy1 holds the invoice's currency.
const af::TableDef& VAR_OUTSTANDING_def() {
    using R = VAR_OUTSTANDING_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VAR_OUTSTANDING", "vAR3");
        d.AF_FIELD(SiteID)
            .AF_FIELD(EntityID)
            .AF_DATE(TrDate)
            .AF_FIELD(TrNo)
            .AF_DATE(duedate)
            .AF_FIELD(ccy1)
            .AF_FIELD(Sys)
            .AF_FIELD(No_)
            .AF_FIELD(org_amt)
            .AF_FIELD(AmtPaid)
            .AF_FIELD(Discrepancy)
            .AF_FIELD(amt_in_ccy)
            .AF_FIELD(PmtNo)
            .key("pk", {"SiteID", "Sys", "No_", "PmtNo"}, af::kPrimary)
            .view(kOutstandingSql)
            .sql_name("vAR_Outstanding");
        return d;
    }();
    return def;
}

namespace {
// The two views over VINVOICETOPAY are made after it.
const af::Register r_to_pay(VINVOICETOPAY_def());
// Objects in one source file are initialised in the order they are defined, so the order of these
// lines is the order of registration. Both remaining views select from DBA.vInvoiceToPay and must
// stay below it.
const af::Register r_ccy1(VINVOICETOPAY_CCY1_def());
const af::Register r_outstanding(VAR_OUTSTANDING_def());
}  // namespace

}  // namespace debko
