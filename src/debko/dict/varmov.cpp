// varmov.cpp: declaration of the statement movements and the paid-with views (see varmov.h).
#include "debko/dict/varmov.h"

#include <string>
#include <tuple>

#include "debko/dict/open_invoices.h"

namespace debko {

namespace movements {

std::string counted(const std::string& h) {
    return h + ".Approved = 1 AND COALESCE(" + h + ".Void_, 0) = 0 AND " + h + ".TransCode IN (3, 4, 13, 14, 34)";
}

std::string sign(const std::string& h) {
    return "CASE WHEN " + h + ".TransCode IN (3, 13) THEN 1 WHEN " + h + ".TransCode IN (4, 14, 34) THEN -1 ELSE 0 END";
}

}  // namespace movements

namespace {

// Units of `ccy` per unit of the document's currency at its rate period; NULL without a rate.
std::string rate_to(const std::string& ccy, const std::string& join) {
    return "CASE WHEN " + ccy + " = h.CurrencyID THEN 1 ELSE CAST(" + join + ".Rate AS NUMERIC) END";
}

// The realised difference in `ccy` of what the document allocated: each
// allocation's value at the paying document's rate less its value at the
// paid document's, as the allocation's exchange journal books it; a gain is
// positive.
std::string realised_in(const std::string& ccy, const std::string& payer_rate) {
    return "(SELECT COALESCE(SUM(ROUND(a.Amount * (" + payer_rate + "), 4) - ROUND(a.Amount * (CASE WHEN " + ccy +
           " = i.CurrencyID THEN 1 ELSE CAST(xi.Rate AS NUMERIC) END), 4)), 0) FROM DBA.RPPMTALLOCATION a "
           "JOIN DBA.RPTRANSHDR i ON i.SiteID = a.SchSiteID AND i.Sys = a.SchSys "
           "LEFT JOIN DBA.QZXRATE xi ON xi.XRPeriod = i.XRPeriod AND xi.Ccy1 = " +
           ccy + " AND xi.Ccy2 = i.CurrencyID WHERE a.TrNo = h.TrNo)";
}

std::string movements_sql() {
    const std::string rc = rate_to("c.CurrencyID", "rc"), r1 = rate_to("e.Ccy1", "r1"), r2 = rate_to("e.Ccy2", "r2");
    const std::string inner =
        "SELECT h.SiteID AS siteid, h.Sys AS sys, h.TrDate AS trdate, h.TrNo AS trno, h.EntityID AS entityid, "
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
        rc + " AS rc, " + r1 + " AS r1, " + r2 + " AS r2, " + realised_in("c.CurrencyID", rc) + " AS fxc, " +
        realised_in("e.Ccy1", r1) + " AS fx1, " + realised_in("e.Ccy2", r2) +
        " AS fx2 "
        "FROM DBA.RPTRANSHDR h LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = h.CustID "
        "LEFT JOIN DBA.QZENTITY e ON e.EntityID = h.EntityID "
        "LEFT JOIN DBA.QZXRATE rc ON rc.XRPeriod = h.XRPeriod AND rc.Ccy1 = c.CurrencyID AND rc.Ccy2 = h.CurrencyID "
        "LEFT JOIN DBA.QZXRATE r1 ON r1.XRPeriod = h.XRPeriod AND r1.Ccy1 = e.Ccy1 AND r1.Ccy2 = h.CurrencyID "
        "LEFT JOIN DBA.QZXRATE r2 ON r2.XRPeriod = h.XRPeriod AND r2.Ccy1 = e.Ccy2 AND r2.Ccy2 = h.CurrencyID "
        "WHERE " +
        movements::counted("h");
    std::string cols;
    for (const auto& [suffix, paid_name, rate, fx] : {std::tuple<std::string, std::string, std::string, std::string>{
                                                          "", "amt_paid", "rc", "fxc"},
                                                      {"1", "Amt_paid1", "r1", "fx1"},
                                                      {"2", "Amt_Paid2", "r2", "fx2"}}) {
        auto conv = [&](const std::string& v) { return "ROUND((" + v + ") * b." + rate + ", 4)"; };
        cols += "CASE WHEN b.sg = 1 THEN " + conv("b.NetAmt") + " ELSE 0 END AS Debet" + suffix + ", ";
        cols += "CASE WHEN b.sg = -1 THEN " + conv("b.NetAmt") + " ELSE 0 END AS Credit" + suffix + ", ";
        cols += conv("b.paid") + " AS " + paid_name + ", ";
        cols += "CASE WHEN b." + fx + " > 0 THEN b." + fx + " ELSE 0 END AS Debet_FXGL" + suffix + ", ";
        cols += "CASE WHEN b." + fx + " < 0 THEN -b." + fx + " ELSE 0 END AS Credit_FXGL" + suffix + ", ";
        cols += "0 AS Debit_UFXGL" + suffix + ", 0 AS Credit_UFXGL" + suffix + ", 0 AS Advance" + suffix + ", ";
    }
    std::string open;
    for (const auto& [suffix, rate] : {std::pair<std::string, std::string>{"", "rc"}, {"1", "r1"}, {"2", "r2"}})
        open += ", ROUND(CASE WHEN b.sg = 1 THEN b.NetAmt - b.paid WHEN b.sg = -1 THEN b.paid - b.NetAmt ELSE 0 "
                "END * b." +
                rate + ", 4) AS Discrepancy" + suffix + "_";
    return "SELECT b.siteid AS siteid, b.sys AS sys, b.trdate AS trdate, b.trno AS trno, b.entityid AS entityid, "
           "b.PeriodID AS PeriodID, b.custid AS custid, b.trmanualref AS trmanualref, b.Remarks AS Remarks, "
           "b.transcode AS transcode, b.desc_eng AS desc_eng, b.TransCcy AS TransCcy, b.NetAmt AS NetAmt, "
           "b.NetCcy AS NetCcy, " +
           cols +
           "CASE WHEN b.sg <> -1 THEN '' WHEN b.paid = 0 THEN 'No' WHEN b.paid < b.NetAmt THEN 'Part' ELSE 'Yes' "
           "END AS allocated, '' AS CaTrno, '' AS PmtType" +
           open + " FROM (" + inner + ") b";
}

constexpr const char* kWithPaidSql =
    "SELECT a.SchSiteID AS siteid, a.SchSys AS sys, a.TrNo AS trno_RP, p.TrDate AS trdate, '' AS trno_CA, "
    "'' AS PmtType, a.Amount AS amount, a.No_ AS No_ FROM DBA.RPPMTALLOCATION a "
    "LEFT JOIN DBA.RPTRANSHDR p ON p.TrNo = a.TrNo WHERE COALESCE(p.Void_, 0) = 0";

}  // namespace

const af::TableDef& VARMOV_def() {
    using R = VARMOV_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARMOV", "vAR5");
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
        d.AF_FIELD(siteid)
            .AF_FIELD(sys)
            .AF_FIELD(trno_RP)
            .AF_DATE(trdate)
            .AF_FIELD(trno_CA)
            .AF_FIELD(PmtType)
            .AF_FIELD(amount)
            .AF_FIELD(No_)
            .key("Key1", {"siteid", "sys", "No_"}, af::kPrimary)
            .view(kWithPaidSql)
            .sql_name("vWithPaid");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_movements(VARMOV_def());
const af::Register r_with_paid(VWITHPAID_def());
}  // namespace

}  // namespace debko
