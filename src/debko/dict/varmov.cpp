// varmov.cpp: declaration of the statement movements and the paid-with views (see varmov.h).
#include "debko/dict/varmov.h"

#include <string>
#include <tuple>

#include "debko/dict/open_invoices.h"
#include "suite/exchange.h"

namespace debko {

namespace movements {

// Builds the SQL of four receivables views and registers them: statement movements, open amounts
// per schedule row, the history behind those amounts, and the payments applied to a document. The
// first two share a filter for counted documents and convert amounts into three currencies through
// common helpers. The helpers return SQL fragments that refer to fixed table aliases, so a query
// using them must join those aliases. Debit documents (codes 3 and 13) are reduced by allocations
// made to them, credit documents (4, 14 and 34) by allocations they make.
std::string counted(const std::string& h) {
    return h + ".Approved = 1 AND COALESCE(" + h + ".Void_, 0) = 0 AND " + h + ".TransCode IN (3, 4, 13, 14, 34)";
}

// An invoice (3) gives 1 and a payment (14) gives -1. Rows that passed counted() never reach the
// 0, as it admits only the five codes named here.
std::string sign(const std::string& h) {
    return "CASE WHEN " + h + ".TransCode IN (3, 13) THEN 1 WHEN " + h + ".TransCode IN (4, 14, 34) THEN -1 ELSE 0 END";
}

}  // namespace movements

namespace {

// The statement's three currencies: the customer's, the entity's home one and
// its second one. Each amount goes from the document's currency into the home
// currency at the document's rate period and out of it into the column's
// (suite/exchange.h); a column without a rate is NULL.
struct Target {
    // Appended to the column names: empty for the customer's currency, "1" for the home one, "2"
    // for the second.
    std::string suffix;
    std::string currency;  // SQL of the column's currency
    std::string join;      // the alias of its home-rate row at the document's period
};

// The home currency has an empty join because it needs no rate row. movements_sql() addresses
// these entries by index, so their order matters.
const Target kTargets[] = {{"", "c.CurrencyID", "rc"}, {"1", "e.Ccy1", ""}, {"2", "e.Ccy2", "r2"}};

// The home rate of the target under the join `alias` (1 for the home currency itself).
std::string target_rate(const Target& t, const std::string& alias) {
    return alias.empty() ? "1" : suite::fx::rate_sql(alias, t.currency, "e.Ccy1");
}

// Skips the home currency, so only the rows rc and r2 are joined.
std::string target_joins(const std::string& period) {
    std::string out;
    for (const Target& t : kTargets)
        if (!t.join.empty()) out += suite::fx::rate_join(t.join, period, "e.Ccy1", t.currency);
    return out;
}

// Valid only where h, e and the rate row r1 are in scope; rate_joins() supplies r1.
const std::string kDocRate = suite::fx::rate_sql("r1", "h.CurrencyID", "e.Ccy1");

// `amount` of the document `h` in the target's currency.
std::string in_target(const std::string& amount, const Target& t) {
    return suite::fx::convert_sql(amount, "h.CurrencyID", t.currency, kDocRate, target_rate(t, t.join));
}

// The realised difference in the target's currency of what the document
// allocated: each allocation's value at the paying document's rate less its
// value at the paid document's, as the allocation's exchange journal books it;
// a gain is positive. Only credit documents allocate, so debit ones are not searched.
std::string realised_in(const Target& t) {
    // The paid document's rate rows get their own aliases (rc becomes xrc, r2 becomes xr2),
    // because the subquery also reads the outer rc and r2, which hold the rates at the paying
    // document's period.
    const std::string xt = t.join.empty() ? "" : "x" + t.join;
    const std::string at_invoice =
        suite::fx::convert_sql("a.Amount", "i.CurrencyID", t.currency,
                               suite::fx::rate_sql("xi", "i.CurrencyID", "e.Ccy1"), target_rate(t, xt));
    // An allocation worth 1,520,000 at the payment's rate and 1,500,000 at the invoice's adds a
    // gain of 20,000. SUM passes over allocations whose rate is missing, so they add nothing, and
    // COALESCE gives 0 where none remain. No void test is needed here, as the payer is the outer
    // document h.
    return "CASE WHEN h.TransCode IN (3, 13) THEN 0 ELSE (SELECT COALESCE(SUM(" + in_target("a.Amount", t) +
           " - " + at_invoice +
           "), 0) FROM DBA.RPPMTALLOCATION a "
           "JOIN DBA.RPTRANSHDR i ON i.SiteID = a.SchSiteID AND i.Sys = a.SchSys " +
           suite::fx::rate_join("xi", "i.XRPeriod", "e.Ccy1", "i.CurrencyID") +
           (xt.empty() ? "" : suite::fx::rate_join(xt, "i.XRPeriod", "e.Ccy1", t.currency)) +
           "WHERE a.TrNo = h.TrNo) END";
}

// The rows of the document's home rate and its targets' at its rate period.
std::string rate_joins() {
    // These joins must follow those of c and e, since their conditions use the customer's and the
    // entity's currencies.
    return suite::fx::rate_join("r1", "h.XRPeriod", "e.Ccy1", "h.CurrencyID") + target_joins("h.XRPeriod");
}

std::string movements_sql() {
    // The inner select computes each document's sign, paid amount, rates and realised differences
    // once, under short names for the outer select. The pairs tc/trc, t1/tr1 and t2/tr2 are named
    // so that the loops below can form them from a suffix; renaming one breaks the generated SQL.
    // The left joins keep a document whose customer or entity row is missing.
    const std::string inner =
        "SELECT h.SiteID AS siteid, h.Sys AS sys, h.TrDate AS trdate, h.TrNo AS trno, h.EntityID AS "
        "entityid, "
        "h.PeriodID AS PeriodID, h.CustID AS custid, h.TrManualRef AS trmanualref, h.Remarks AS Remarks, "
        "h.TransCode AS transcode, CASE h.TransCode WHEN 3 THEN 'Invoice' WHEN 4 THEN 'Sales Return' WHEN 13 "
        "THEN 'Debit Note' WHEN 14 THEN 'Payment' WHEN 34 THEN 'Credit Note' ELSE '' END AS desc_eng, "
        "h.CurrencyID AS TransCcy, h.NetAmt AS NetAmt, h.CurrencyID AS NetCcy, " +
        movements::sign("h") +
        " AS sg, "
        // Paid: by a debit document its counted allocations, by a credit one what it allocated.
        "CASE WHEN h.TransCode IN (3, 13) THEN (SELECT COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a "
        "WHERE a.SchSiteID = h.SiteID AND a.SchSys = h.Sys AND " +
        allocation_counts("a") +
        ") ELSE (SELECT COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a WHERE a.TrNo = h.TrNo) END "
        "AS paid, " +
        kDocRate + " AS hr, c.CurrencyID AS tc, " + target_rate(kTargets[0], "rc") +
        " AS trc, e.Ccy1 AS t1, 1 AS tr1, " + "e.Ccy2 AS t2, " + target_rate(kTargets[2], "r2") +
        " AS tr2, " + realised_in(kTargets[0]) + " AS fxc, " + realised_in(kTargets[1]) + " AS fx1, " +
        realised_in(kTargets[2]) +
        " AS fx2 "
        "FROM DBA.RPTRANSHDR h LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = h.CustID "
        "LEFT JOIN DBA.QZENTITY e ON e.EntityID = h.EntityID " +
        rate_joins() + "WHERE " + movements::counted("h");
    std::string cols;
    // The paid column's name is listed per currency because its capitals vary, and the currency
    // key because the customer's columns have no suffix but use "c" in the inner select.
    for (const auto& [suffix, paid_name, to, fx] :
         {std::tuple<std::string, std::string, std::string, std::string>{"", "amt_paid", "c", "fxc"},
          {"1", "Amt_paid1", "1", "fx1"},
          {"2", "Amt_Paid2", "2", "fx2"}}) {
        auto conv = [&](const std::string& v) {
            return suite::fx::convert_sql(v, "b.TransCcy", "b.t" + to, "b.hr", "b.tr" + to);
        };
        // A payment of 500 in the home currency gives Debet1 0 and Credit1 500; an invoice fills
        // the debit side instead.
        cols += "CASE WHEN b.sg = 1 THEN " + conv("b.NetAmt") + " ELSE 0 END AS Debet" + suffix + ", ";
        cols += "CASE WHEN b.sg = -1 THEN " + conv("b.NetAmt") + " ELSE 0 END AS Credit" + suffix + ", ";
        cols += conv("b.paid") + " AS " + paid_name + ", ";
        // The signed difference is split into two non-negative columns: 20,000 goes to Debet_FXGL,
        // while -150 shows as 150 in Credit_FXGL.
        cols += "CASE WHEN b." + fx + " > 0 THEN b." + fx + " ELSE 0 END AS Debet_FXGL" + suffix + ", ";
        cols += "CASE WHEN b." + fx + " < 0 THEN -b." + fx + " ELSE 0 END AS Credit_FXGL" + suffix + ", ";
        // These columns are constant zeros that fill the fields VARMOV declares for them.
        cols +=
            "0 AS Debit_UFXGL" + suffix + ", 0 AS Credit_UFXGL" + suffix + ", 0 AS Advance" + suffix + ", ";
    }
    std::string open;
    // Open debits are positive and open credits negative: an invoice of 1000 with 400 paid gives
    // 600, a payment of 1000 with 400 allocated gives -600. Unallocated credit therefore lowers a
    // total over documents, and a fully allocated document adds 0.
    for (const auto& [suffix, to] : {std::pair<std::string, std::string>{"", "c"}, {"1", "1"}, {"2", "2"}})
        open += ", " +
                suite::fx::convert_sql(
                    "CASE WHEN b.sg = 1 THEN b.NetAmt - b.paid WHEN b.sg = -1 THEN b.paid - "
                    "b.NetAmt ELSE 0 END",
                    "b.TransCcy", "b.t" + to, "b.hr", "b.tr" + to) +
                " AS Discrepancy" + suffix + "_";
    // Each piece of cols ends with a comma and each piece of open starts with one, so the fixed
    // columns between them need neither. The allocated flag compares amounts in the document's own
    // currency, so a missing rate does not affect it: a credit of 1000 shows No at 0, Part at 400
    // and Yes at 1000; debit documents show an empty text.
    return "SELECT b.siteid AS siteid, b.sys AS sys, b.trdate AS trdate, b.trno AS trno, b.entityid AS "
           "entityid, "
           "b.PeriodID AS PeriodID, b.custid AS custid, b.trmanualref AS trmanualref, b.Remarks AS Remarks, "
           "b.transcode AS transcode, b.desc_eng AS desc_eng, b.TransCcy AS TransCcy, b.NetAmt AS NetAmt, "
           "b.NetCcy AS NetCcy, " +
           cols +
           "CASE WHEN b.sg <> -1 THEN '' WHEN b.paid = 0 THEN 'No' WHEN b.paid < b.NetAmt THEN 'Part' ELSE "
           "'Yes' "
           "END AS allocated, '' AS CaTrno, '' AS PmtType" +
           open + " FROM (" + inner + ") b";
}

// doc_columns() replaces every "h." in this text, so a label containing those two characters would
// be altered too. movements_sql() carries the same labels in its own CASE; a new document kind has
// to be added to both.
constexpr const char* kKindName =
    "CASE h.TransCode WHEN 3 THEN 'Invoice' WHEN 4 THEN 'Sales Return' WHEN 13 THEN 'Debit Note' WHEN 14 THEN "
    "'Payment' WHEN 34 THEN 'Credit Note' ELSE '' END";

std::string outstanding_sql() {
    // A null Approved counts as not approved.
    const std::string unapproved_payer =
        "EXISTS (SELECT 1 FROM DBA.RPTRANSHDR q WHERE q.TrNo = a.TrNo AND COALESCE(q.Approved, 0) <> 1)";
    const std::string on_row = "a.SchSiteID = s.SiteID AND a.SchSys = s.Sys AND a.SchNo_ = s.No_ AND ";
    // The schedule row is tested first, so an instalment of 600 with 250 allocated shows 350.
    // Without a schedule row, a debit document shows its NetAmt, and a credit document what it
    // allocated less its NetAmt: 700 - 1000 = -300.
    const std::string open =
        "CASE WHEN s.No_ IS NOT NULL THEN s.Amount - (SELECT COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a "
        "WHERE " +
        on_row + allocation_counts("a") +
        ") WHEN h.TransCode IN (3, 13) THEN h.NetAmt "
        "ELSE (SELECT COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a WHERE a.TrNo = h.TrNo) - h.NetAmt END";
    // This is a part of the sum subtracted in open, taken with the same filters plus the
    // unapproved payer. Adding it back gives what approved payments alone leave open: 350 plus 100
    // unapproved is 450. Keep the two filters alike, or that sum no longer holds.
    const std::string unapproved = "CASE WHEN s.No_ IS NULL THEN 0 ELSE (SELECT COALESCE(SUM(a.Amount), 0) FROM "
                                   "DBA.RPPMTALLOCATION a WHERE " +
                                   on_row + allocation_counts("a") + " AND " + unapproved_payer + ") END";
    // DISTINCT lists a payment once even if it allocated to the row several times. The list is cut
    // at 255 characters, which can split the last number, so it is fit for display rather than for
    // looking up payments.
    const std::string numbers =
        "CASE WHEN s.No_ IS NULL THEN '' ELSE COALESCE((SELECT SUBSTR(DBA.group_concat(u.v, ', '), 1, 255) FROM "
        "(SELECT DISTINCT a.TrNo AS v FROM DBA.RPPMTALLOCATION a WHERE " +
        on_row + allocation_counts("a") + " AND " + unapproved_payer + " ORDER BY 1) u), '') END";
    std::string cols;
    for (const Target& t : kTargets) cols += ", " + in_target(open, t) + " AS Discrepancy" + t.suffix + "_";
    for (const Target& t : kTargets)
        cols += ", " + in_target(unapproved, t) + " AS UnapprovedPymtAlc" + t.suffix + "_";
    // The TransCode test belongs in the ON clause of the schedule join: credit documents then
    // match no schedule row but still appear once, with No_ 0. In the WHERE clause it would remove
    // them. The due date falls back to the header's when there is no schedule row.
    return "SELECT h.SiteID AS SiteID, h.Sys AS Sys, COALESCE(s.No_, 0) AS No_, h.TrDate AS TrDate, h.TrNo AS TrNo, "
           "h.TrManualRef AS TrManualRef, h.EntityID AS EntityID, h.CustID AS CustID, h.PeriodID AS PeriodID, "
           "COALESCE(s.DueDate, h.DueDate) AS DueDate" +
           cols + ", " + numbers +
           " AS PaymentNo "
           "FROM DBA.RPTRANSHDR h LEFT JOIN DBA.RPPMTSCH s ON s.SiteID = h.SiteID AND s.Sys = h.Sys AND h.TransCode IN "
           "(3, 13) "
           "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = h.CustID LEFT JOIN DBA.QZENTITY e ON e.EntityID = h.EntityID " +
           rate_joins() + "WHERE " +
           movements::counted("h") +
           " AND (s.No_ IS NOT NULL OR h.TransCode IN (4, 14, 34) OR NOT EXISTS (SELECT 1 FROM DBA.RPPMTSCH s2 WHERE "
           "s2.SiteID = h.SiteID AND s2.Sys = h.Sys))";
}

// The document's own columns for header alias `h`.
std::string doc_columns(const std::string& h) {
    std::string k = kKindName;
    // The search resumes after the inserted alias; starting again at the same place would never
    // end for the alias "h" itself. With "p", h.TransCode becomes p.TransCode.
    for (size_t at = k.find("h."); at != std::string::npos; at = k.find("h.", at + h.size() + 1))
        k.replace(at, 2, h + ".");
    return h + ".TrDate AS TRDate, " + h + ".TrNo AS TRNo, " + h + ".TrManualRef AS TRManualRef, " + h +
           ".TrManualRef2 AS TRManualRef2, " + k + " AS desc_eng, " + h + ".TransCode AS Transcode, " + h +
           ".CurrencyID AS CurrencyID, " + h + ".NetAmt AS NetAmt";
}

std::string history_sql() {
    const std::string tail = ", '' AS CATRNo, '' AS PmtType";
    // Both allocation branches use this test, so the two sides of an allocation appear or vanish
    // together. Approval is not tested, so unapproved payers show as well.
    const std::string counted_payer = "COALESCE(p.Void_, 0) = 0";
    // The branches are matched by position and the first one names the columns, so a new column
    // must go into the same place in all four. An invoice row of 1000 paid by a payment of 400
    // gives Debit 1000 and Credit 400 under the invoice's Sch key, leaving 600, and Credit 400 and
    // Debit 400 under the payment's, leaving 0. UNION ALL keeps rows that happen to be equal.
    return
        // A debit document's schedule rows, and the document where it has none.
        "SELECT s.SiteID AS SchSiteID, s.Sys AS SchSys, s.No_ AS SchNo_, h.SiteID AS SiteID, h.Sys AS Sys, "
        "s.No_ AS No_, " +
        doc_columns("h") + ", s.Amount AS Debit, 0 AS Credit" + tail +
        ", 0 AS Row_ FROM DBA.RPPMTSCH s JOIN DBA.RPTRANSHDR h ON h.SiteID = s.SiteID AND h.Sys = s.Sys "
        "WHERE h.TransCode IN (3, 13) "
        "UNION ALL SELECT h.SiteID, h.Sys, 0, h.SiteID, h.Sys, 0, " +
        doc_columns("h") + ", CASE WHEN h.TransCode IN (4, 14, 34) THEN 0 ELSE h.NetAmt END, CASE WHEN h.TransCode IN "
                           "(4, 14, 34) THEN h.NetAmt ELSE 0 END" +
        tail +
        ", 0 FROM DBA.RPTRANSHDR h WHERE h.TransCode IN (4, 14, 34) OR (h.TransCode IN (3, 13) AND NOT EXISTS "
        "(SELECT 1 FROM DBA.RPPMTSCH s2 WHERE s2.SiteID = h.SiteID AND s2.Sys = h.Sys)) "
        // What an allocation takes off the schedule row it pays ...
        "UNION ALL SELECT a.SchSiteID, a.SchSys, a.SchNo_, p.SiteID, p.Sys, a.SchNo_, " +
        doc_columns("p") + ", 0, a.Amount" + tail +
        ", a.No_ FROM DBA.RPPMTALLOCATION a JOIN DBA.RPTRANSHDR p ON p.TrNo = a.TrNo WHERE " + counted_payer +
        // ... and off the credit of the document that made it.
        " UNION ALL SELECT p.SiteID, p.Sys, 0, p.SiteID, p.Sys, 0, " + doc_columns("i") + ", a.Amount, 0" + tail +
        ", a.No_ FROM DBA.RPPMTALLOCATION a JOIN DBA.RPTRANSHDR p ON p.TrNo = a.TrNo "
        "JOIN DBA.RPTRANSHDR i ON i.SiteID = a.SchSiteID AND i.Sys = a.SchSys WHERE " +
        counted_payer;
}

// The siteid and sys are those of the paid document, the number and date those of the payer. An
// allocation whose payer is not found stays, with a null date, because COALESCE reads its missing
// Void_ as 0.
constexpr const char* kWithPaidSql =
    "SELECT a.SchSiteID AS siteid, a.SchSys AS sys, a.TrNo AS trno_RP, p.TrDate AS trdate, '' AS trno_CA, "
    "'' AS PmtType, a.Amount AS amount, a.No_ AS No_ FROM DBA.RPPMTALLOCATION a "
    "LEFT JOIN DBA.RPTRANSHDR p ON p.TrNo = a.TrNo WHERE COALESCE(p.Void_, 0) = 0";

}  // namespace

const af::TableDef& VARMOV_def() {
    using R = VARMOV_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARMOV", "vAR5");
        // The fields correspond to the column aliases generated in movements_sql(), differing at
        // most in capitals, so a column added to one has to be added to the other.
        d.AF_FIELD(siteid)
            .AF_FIELD(sys)
            .AF_DATE(trdate)
            .AF_FIELD(trno)
            .AF_FIELD(entityid)
            .AF_FIELD(PeriodID)
            .AF_FIELD(custid)
            .AF_FIELD(trmanualref)
            .AF_FIELD(Remarks)
            .AF_FIELD(transcode)
            .AF_FIELD(desc_eng)
            .AF_FIELD(TransCcy)
            .AF_FIELD(NetAmt)
            .AF_FIELD(NetCcy)
            .AF_FIELD(debet)
            .AF_FIELD(Credit)
            .AF_FIELD(amt_paid)
            .AF_FIELD(Debet_FXGL)
            .AF_FIELD(Credit_FXGL)
            .AF_FIELD(Debit_UFXGL)
            .AF_FIELD(Credit_UFXGL)
            .AF_FIELD(Advance)
            .AF_FIELD(Debet1)
            .AF_FIELD(Credit1)
            .AF_FIELD(Amt_paid1)
            .AF_FIELD(Debet_FXGL1)
            .AF_FIELD(Credit_FXGL1)
            .AF_FIELD(Debit_UFXGL1)
            .AF_FIELD(Credit_UFXGL1)
            .AF_FIELD(Advance1)
            .AF_FIELD(Debet2)
            .AF_FIELD(Credit2)
            .AF_FIELD(Amt_Paid2)
            .AF_FIELD(Debet_FXGL2)
            .AF_FIELD(Credit_FXGL2)
            .AF_FIELD(Debit_UFXGL2)
            .AF_FIELD(Credit_UFXGL2)
            .AF_FIELD(Advance2)
            .AF_FIELD(allocated)
            .AF_FIELD(CaTrno)
            .AF_FIELD(PmtType)
            .AF_FIELD(Discrepancy_)
            .AF_FIELD(Discrepancy1_)
            .AF_FIELD(Discrepancy2_)
            .key("No_", {"trno"}, af::kPrimary)
            .key("Key1", {"siteid", "sys"}, af::kUnique)
            .key("Cust", {"custid"})
            .key("KEY_TrDate", {"trdate"})
            .view(movements_sql())
            .sql_name("vARMov");
        return d;
    }();
    return def;
}

const af::TableDef& VWITHPAID_def() {
    using R = VWITHPAID_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VWITHPAID", "vWP");
        // A document paid several times has one row per allocation, which is why No_ belongs in
        // the key.
        d.AF_FIELD(siteid)
            .AF_FIELD(sys)
            .AF_FIELD(trno_RP)
            .AF_DATE(trdate)
            .AF_FIELD(trno_CA)
            .AF_FIELD(PmtType)
            .AF_FIELD(amount)
            .AF_FIELD(No_)
            .key("Key1", {"siteid", "sys", "No_"}, af::kPrimary)
            .key("KEY_TrDate", {"trdate"})
            .view(kWithPaidSql)
            .sql_name("vWithPaid");
        return d;
    }();
    return def;
}

const af::TableDef& VAR_OUTSTANDINGBYSCHEDULE_def() {
    using R = VAR_OUTSTANDINGBYSCHEDULE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VAR_OUTSTANDINGBYSCHEDULE", "vAR8");
        // No_ is 0 for a document shown without a schedule row, which keeps the key complete for
        // credit documents.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(No_)
            .AF_DATE(TrDate)
            .AF_FIELD(TrNo)
            .AF_FIELD(TrManualRef)
            .AF_FIELD(EntityID)
            .AF_FIELD(CustID)
            .AF_FIELD(PeriodID)
            .AF_DATE(DueDate)
            .AF_FIELD(Discrepancy_)
            .AF_FIELD(Discrepancy1_)
            .AF_FIELD(Discrepancy2_)
            .AF_FIELD(UnapprovedPymtAlc_)
            .AF_FIELD(UnapprovedPymtAlc1_)
            .AF_FIELD(UnapprovedPymtAlc2_)
            .AF_FIELD(PaymentNo)
            .key("PK", {"SiteID", "Sys", "No_"}, af::kPrimary)
            .key("KEY_DueDate", {"DueDate"})
            .view(outstanding_sql())
            .sql_name("vAR_OutstandingBySchedule");
        return d;
    }();
    return def;
}

const af::TableDef& VRPOUTSTANDINGHISTORY_def() {
    using R = VRPOUTSTANDINGHISTORY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VRPOUTSTANDINGHISTORY", "vRPOH");
        // Row_ is needed in the key because one payer may allocate to the same schedule row more
        // than once; the allocation's number separates those rows, and the document's own row has
        // 0.
        d.AF_FIELD(SchSiteID)
            .AF_FIELD(SchSys)
            .AF_FIELD(SchNo_)
            .AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(No_)
            .AF_DATE(TRDate)
            .AF_FIELD(TRNo)
            .AF_FIELD(TRManualRef)
            .AF_FIELD(TRManualRef2)
            .AF_FIELD(desc_eng)
            .AF_FIELD(Transcode)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(NetAmt)
            .AF_FIELD(Debit)
            .AF_FIELD(Credit)
            .AF_FIELD(CATRNo)
            .AF_FIELD(PmtType)
            .AF_FIELD(Row_)
            .key("PK", {"SchSiteID", "SchSys", "SchNo_", "SiteID", "Sys", "No_", "Row_"}, af::kPrimary)
            .key("FK_TRNo", {"TRNo"})
            .key("KEY_TRDate", {"TRDate"})
            .view(history_sql())
            .sql_name("vRPOutstandingHistory");
        return d;
    }();
    return def;
}

namespace {
// These must stay below kTargets and kDocRate: globals of one file are initialised from top to
// bottom, and registering a view builds its SQL from both.
const af::Register r_movements(VARMOV_def());
const af::Register r_outstanding(VAR_OUTSTANDINGBYSCHEDULE_def());
const af::Register r_history(VRPOUTSTANDINGHISTORY_def());
const af::Register r_with_paid(VWITHPAID_def());
}  // namespace

}  // namespace debko
