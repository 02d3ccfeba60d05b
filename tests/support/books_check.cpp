// books_check.cpp: the rules of sound books, one query each (see books_check.h).
#include "support/books_check.h"

#include "suite/exchange.h"
#include "suite/globals.h"

namespace dbtest {

namespace {

// Checks the whole database for contradictions between documents, allocations and journals by
// running a table of SELECT statements, where a statement that returns no rows means its rule
// holds. check_books walks the table in order, runs each statement on the given connection and
// turns the rows that come back into one finding: the rule's wording plus a readable list of rows.
// row_text formats a single row for that list, and describe joins the findings into the message of
// a failed test. One statement is assembled from the currency helpers of suite::fx; the others are
// literals. A new rule needs only a new table entry, as the loop knows nothing about a rule beyond
// its text and its parameter count.
struct Rule {
    // Copied unchanged into BooksFinding::rule, so word it as the fault that was found ("journal
    // does not balance"), not as the rule that should hold.
    const char* what;
    // A std::string because one entry is assembled at run time. A text may carry at most one ?:
    // check_books binds a value only when the parameter count is exactly 1, and that value is the
    // copy-allocation setting. Give computed columns an AS name, since the column name is printed
    // beside each value.
    std::string sql;  // the offending rows; every column is shown
};

// An unposted exchange-difference journal books on the receivable account
// (of the allocations' customer in the journal's entity) what the allocations
// naming it make, as the booking procedures take it: the allocated amount in
// home currency at the paying document's rate less at the paid one's, each
// held to four places; a payment, credit adjustment or return allocation
// alone, the rows of an advance line pair for their sum (the advance's rate
// against the deducting invoice's).
std::string exchange_journal_rule() {
    namespace fx = suite::fx;
    // Gives the SQL for one row's amount in the home currency e.Ccy1, at the rate joined under the
    // given alias. The text refers to n and e, so it works only inside a query that defines both
    // and has joined that alias through fx::rate_join.
    const auto at_home = [](const char* alias) {
        return fx::convert_sql("n.amount", "n.ccy", "e.Ccy1", fx::rate_sql(alias, "n.ccy", "e.Ccy1"), "1");
    };
    // xf carries the rate of the paying document's period and xt that of the paid one's. If the
    // two conversions give 110.00 and 105.00, the difference is 5.00 and the journal must hold a
    // net debit of 5.00 on the receivable account. Swapping the two would turn the sign and report
    // correct journals. Each side keeps its own parentheses so that the subtraction applies to the
    // whole converted expression.
    const std::string diff = "(" + at_home("xf") + ") - (" + at_home("xt") + ")";
    // Read it from the inside out: n lists the allocations naming a journal, r totals them per
    // journal and picks the receivable account, b sets that total beside the account's debit less
    // credit, and the outer WHERE keeps the mismatches. UNION ALL matters because UNION would
    // merge equal rows and undercount. SUM skips NULL, so the COUNT comparison makes expected NULL
    // as soon as one difference is NULL, and the journal is then reported instead of compared with
    // a partial sum. A gap of 0.0049 passes; 0.00496 rounds to 0.0050 and is reported.
    return "SELECT b.Sys, b.JournalNo, b.allocations, b.booked, b.expected FROM (SELECT j.Sys, j.JournalNo, "
           "r.allocations, r.expected, (SELECT COALESCE(SUM(l.Debit), 0) - COALESCE(SUM(l.Credit), 0) FROM "
           "DBA.GLTRDTL l WHERE l.Sys = j.Sys AND l.COAID = r.ar) AS booked FROM DBA.GLTRHDR j JOIN "
           "(SELECT n.JournalNo, COUNT(*) AS allocations, MAX(g.AR_Acc) AS ar, CASE WHEN COUNT(*) = "
           "COUNT(" +
           diff + ") THEN SUM(" + diff +
           ") END AS expected FROM ("
           "SELECT a.GLJournalNo AS JournalNo, i.CustID AS cust, p.CurrencyID AS ccy, COALESCE(a.Amount, 0) "
           "AS amount, COALESCE(p.XRPeriod, 0) AS from_period, COALESCE(i.XRPeriod, 0) AS to_period FROM "
           "DBA.RPPMTALLOCATION a JOIN DBA.RPTRANSHDR p ON p.TrNo = a.TrNo JOIN DBA.RPTRANSHDR i ON "
           "i.SiteID = a.SchSiteID AND i.Sys = a.SchSys WHERE COALESCE(a.GLJournalNo, '') <> '' "
           "UNION ALL SELECT a.JournalNo, MAX(d.CustID), MAX(d.CurrencyID), COALESCE(SUM(a.Amount), 0), "
           "COALESCE(MAX(v.XRPeriod), 0), COALESCE(MAX(d.XRPeriod), 0) FROM DBA.RPADVALLOCATION a JOIN "
           "DBA.RPTRANSHDR d ON d.SiteID = a.SiteID AND d.Sys = a.Sys JOIN DBA.RPTRANSHDR v ON v.TrNo = "
           "a.AdvTrNo WHERE COALESCE(a.JournalNo, '') <> '' GROUP BY a.JournalNo, a.SiteID, a.Sys, a.LineNo, "
           "a.AdvTrNo, a.AdvLineNo) n JOIN DBA.GLTRHDR h ON h.JournalNo = n.JournalNo "
           "LEFT JOIN DBA.QZENTITY e ON e.EntityID = h.EntityID LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = "
           "n.cust LEFT JOIN DBA.ARGLGROUPDTL g ON g.ID = c.GL_GroupID AND g.EntityID = h.EntityID " +
           fx::rate_join("xf", "n.from_period", "e.Ccy1", "n.ccy") +
           fx::rate_join("xt", "n.to_period", "e.Ccy1", "n.ccy") +
           "GROUP BY n.JournalNo) r ON r.JournalNo = j.JournalNo WHERE COALESCE(j.Posted, 0) = 0) b "
           "WHERE b.expected IS NULL OR ABS(ROUND(b.booked - b.expected, 4)) >= 0.005 ORDER BY b.Sys";
}

// Findings come out in this order. The entries are built during static initialization, so
// exchange_journal_rule must not need a connection or a setting made by a test. A SUM over no rows
// is NULL and its comparison is not true, so an unpaid schedule row passes, while 60 plus 50
// against 100 leaves 10 and is reported. A header without lines drops out of the totals rule
// through the inner join. In the receivable rule, TransCode 3 with net 100 at rate 1.2345 expects
// 123.45: a booked 123.44 passes, 123.43 does not, and a missing foreign rate gives NULL, which is
// reported.
const Rule kRules[] = {
    {"allocation without its paying document",
     "SELECT a.No_, a.TrNo, a.CATRSys, a.SchSys, a.SchNo_, a.Amount FROM DBA.RPPMTALLOCATION a "
     "WHERE NOT ((a.CATRSys = 0 AND EXISTS (SELECT 1 FROM DBA.RPTRANSHDR p WHERE p.TrNo = a.TrNo)) OR "
     "(a.CATRSys <> 0 AND EXISTS (SELECT 1 FROM DBA.CATRHDR c WHERE c.SiteID = a.SiteID AND "
     "c.CATRSys = a.CATRSys))) ORDER BY a.No_"},
    {"allocation without the schedule row it pays",
     "SELECT a.No_, a.TrNo, a.SchSiteID, a.SchSys, a.SchNo_, a.Amount FROM DBA.RPPMTALLOCATION a "
     "WHERE NOT EXISTS (SELECT 1 FROM DBA.RPPMTSCH s WHERE s.SiteID = a.SchSiteID AND s.Sys = a.SchSys "
     "AND s.No_ = a.SchNo_) OR NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR h WHERE h.SiteID = a.SchSiteID "
     "AND h.Sys = a.SchSys) ORDER BY a.No_"},
    {"advance allocation without its advance line",
     "SELECT a.No_, a.AdvTrNo, a.AdvLineNo, a.Sys, a.LineNo, a.Amount FROM DBA.RPADVALLOCATION a "
     "WHERE NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR h JOIN DBA.RPTRANSDTL d ON d.SiteID = h.SiteID "
     "AND d.Sys = h.Sys WHERE h.TrNo = a.AdvTrNo AND d.LineNo = a.AdvLineNo) ORDER BY a.No_"},
    {"advance allocation without the line it pays",
     "SELECT a.No_, a.AdvTrNo, a.SiteID, a.Sys, a.LineNo, a.Amount FROM DBA.RPADVALLOCATION a "
     "WHERE NOT EXISTS (SELECT 1 FROM DBA.RPTRANSDTL d WHERE d.SiteID = a.SiteID AND d.Sys = a.Sys "
     "AND d.LineNo = a.LineNo) ORDER BY a.No_"},
    {"schedule row paid more than its amount",
     "SELECT s.SiteID, s.Sys, s.No_, s.Amount, (SELECT SUM(a.Amount) FROM DBA.RPPMTALLOCATION a "
     "WHERE a.SchSiteID = s.SiteID AND a.SchSys = s.Sys AND a.SchNo_ = s.No_ AND "
     "NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR v WHERE v.TrNo = a.TrNo AND v.Void_ <> 0)) AS paid "
     "FROM DBA.RPPMTSCH s WHERE ROUND((SELECT SUM(a.Amount) FROM DBA.RPPMTALLOCATION a "
     "WHERE a.SchSiteID = s.SiteID AND a.SchSys = s.Sys AND a.SchNo_ = s.No_ AND "
     "NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR v WHERE v.TrNo = a.TrNo AND v.Void_ <> 0)) - s.Amount, 4) > 0 "
     "ORDER BY s.SiteID, s.Sys, s.No_"},
    // Where the amount follows the allocations (a separate tax payment, or
    // copy allocation on a document that is not a sales return) the document
    // is not held to its amount.
    {"paying document allocates more than its amount",
     "SELECT h.SiteID, h.Sys, h.TrNo, h.NetAmt, (SELECT SUM(a.Amount) FROM DBA.RPPMTALLOCATION a "
     "WHERE a.CATRSys = 0 AND a.TrNo = h.TrNo) AS allocated FROM DBA.RPTRANSHDR h "
     "WHERE h.Void_ = 0 AND COALESCE(h.TaxPmt, 0) <> 1 AND NOT (h.TransCode <> 4 AND ? = 1) AND "
     "ROUND((SELECT SUM(a.Amount) FROM DBA.RPPMTALLOCATION a WHERE a.CATRSys = 0 AND a.TrNo = h.TrNo) - "
     "ABS(h.NetAmt), 4) > 0 ORDER BY h.SiteID, h.Sys"},
    {"header totals differ from its lines",
     "SELECT h.SiteID, h.Sys, h.TrNo, h.Taxable, h.Tax, h.NetAmt, l.taxable AS lines_taxable, "
     "l.tax AS lines_tax, l.net AS lines_net FROM DBA.RPTRANSHDR h JOIN (SELECT d.SiteID, d.Sys, "
     "SUM(d.Taxable) AS taxable, SUM(d.TaxAmt) AS tax, SUM(d.NetAmt) AS net FROM DBA.RPTRANSDTL d "
     "GROUP BY d.SiteID, d.Sys) l ON l.SiteID = h.SiteID AND l.Sys = h.Sys "
     "WHERE ABS(ROUND(COALESCE(h.Taxable, 0) - l.taxable, 4)) >= 0.005 OR "
     "ABS(ROUND(COALESCE(h.Tax, 0) - l.tax, 4)) >= 0.005 OR ABS(ROUND(COALESCE(h.NetAmt, 0) - l.net, 4)) >= "
     "0.005 "
     "ORDER BY h.SiteID, h.Sys"},
    {"journal does not balance",
     "SELECT j.Sys, j.JournalNo, j.JournalType, SUM(l.Debit) AS debit, SUM(l.Credit) AS credit "
     "FROM DBA.GLTRHDR j JOIN DBA.GLTRDTL l ON l.Sys = j.Sys GROUP BY j.Sys, j.JournalNo, j.JournalType "
     "HAVING ABS(ROUND(SUM(l.Debit) - SUM(l.Credit), 4)) >= 0.005 ORDER BY j.Sys"},
    {"document journal without its document",
     "SELECT j.Sys, j.JournalNo, j.SourceSiteID, j.SourceSys FROM DBA.GLTRHDR j WHERE j.SourceModule = 'RP' "
     "AND NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR h WHERE h.SiteID = j.SourceSiteID AND h.Sys = "
     "j.SourceSys) "
     "ORDER BY j.Sys"},
    {"exchange-difference journal without its allocation",
     "SELECT j.Sys, j.JournalNo, j.JournalType, j.Posted FROM DBA.GLTRHDR j WHERE COALESCE(j.SourceModule, "
     "'') "
     "= '' AND j.JournalType IN (SELECT t.RealizedJournalType FROM DBA.ARTABLENAMES t) "
     "AND NOT EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION a WHERE a.GLJournalNo = j.JournalNo) "
     "AND NOT EXISTS (SELECT 1 FROM DBA.RPADVALLOCATION a WHERE a.JournalNo = j.JournalNo) ORDER BY j.Sys"},
    {"allocation without its exchange-difference journal",
     "SELECT 'payment' AS kind, a.TrNo AS document, a.GLJournalNo AS journal FROM DBA.RPPMTALLOCATION a "
     "WHERE COALESCE(a.GLJournalNo, '') <> '' AND NOT EXISTS (SELECT 1 FROM DBA.GLTRHDR j WHERE j.JournalNo "
     "= "
     "a.GLJournalNo) "
     "UNION ALL SELECT 'advance', a.AdvTrNo, a.JournalNo FROM DBA.RPADVALLOCATION a WHERE "
     "COALESCE(a.JournalNo, "
     "'') <> '' AND NOT EXISTS (SELECT 1 FROM DBA.GLTRHDR j WHERE j.JournalNo = a.JournalNo) ORDER BY 1, 2, "
     "3"},
    {"exchange-difference journal differs from its allocations", exchange_journal_rule()},
    {"exchange-run journal without its period",
     "SELECT j.Sys, j.JournalNo, j.PeriodID FROM DBA.GLTRHDR j WHERE COALESCE(j.SourceModule, '') = '' AND "
     "j.JournalType IN (SELECT t.JournalType FROM DBA.GLJOURNALTYPE t WHERE t.UFX_ = 1 AND t.SystemType = "
     "'AR') "
     "AND NOT EXISTS (SELECT 1 FROM DBA.QZPERIOD p WHERE p.PeriodID = j.PeriodID) ORDER BY j.Sys"},
    {"posted document without its journal",
     "SELECT h.SiteID, h.Sys, h.TrNo, h.GLTrSys FROM DBA.RPTRANSHDR h WHERE h.Posted = 1 AND "
     "NOT EXISTS (SELECT 1 FROM DBA.GLTRHDR j WHERE j.SourceModule = 'RP' AND j.SourceSiteID = h.SiteID AND "
     "j.SourceSys = h.Sys) AND NOT EXISTS (SELECT 1 FROM DBA.QZCONFIG c WHERE c.ConfigKey = "
     "'RVQ_AR_PostWithoutJurnal' AND c.Code1 = 'G' AND c.Code2 = 'G' AND COALESCE(c.ConfigValue, '0') <> "
     "'0') "
     "ORDER BY h.SiteID, h.Sys"},
    // Receivables in home currency: each posted document's journal holds its
    // net on the customer group's receivable account at rate(period, home, X);
    // the realised and unrealised journals stand for what settling and
    // revaluing the open items changed since.
    {"receivable line differs from the document at its rate",
     "SELECT b.SiteID, b.Sys, b.TrNo, b.CurrencyID, b.XRPeriod, b.NetAmt, b.booked, b.expected FROM "
     "(SELECT h.SiteID, h.Sys, h.TrNo, h.CurrencyID, h.XRPeriod, h.NetAmt, (SELECT COALESCE(SUM(l.Debit), 0) "
     "- COALESCE(SUM(l.Credit), 0) FROM DBA.GLTRHDR j JOIN DBA.GLTRDTL l ON l.Sys = j.Sys WHERE "
     "j.SourceModule = 'RP' AND j.SourceSiteID = h.SiteID AND j.SourceSys = h.Sys AND l.COAID = g.AR_Acc) "
     "AS booked, ROUND(CASE WHEN h.TransCode IN (3, 13) THEN 1 ELSE -1 END * h.NetAmt * CASE WHEN "
     "h.CurrencyID = e.Ccy1 THEN 1 ELSE CAST(x.Rate AS NUMERIC) END, 2) AS expected "
     "FROM DBA.RPTRANSHDR h JOIN DBA.ARCUSTOMER c ON c.CustID = h.CustID "
     "JOIN DBA.ARGLGROUPDTL g ON g.ID = c.GL_GroupID AND g.EntityID = h.EntityID "
     "JOIN DBA.QZENTITY e ON e.EntityID = h.EntityID "
     "LEFT JOIN DBA.QZXRATE x ON x.XRPeriod = h.XRPeriod AND x.Ccy1 = e.Ccy1 AND x.Ccy2 = h.CurrencyID "
     "WHERE h.Posted = 1 AND h.TransCode IN (3, 4, 13, 14, 34) AND COALESCE(g.AR_Acc, 0) <> 0 AND EXISTS "
     "(SELECT 1 FROM DBA.GLTRHDR j WHERE j.SourceModule = 'RP' AND j.SourceSiteID = h.SiteID AND "
     "j.SourceSys = h.Sys)) b WHERE b.expected IS NULL OR ABS(ROUND(b.booked - b.expected, 4)) > 0.01 "
     "ORDER BY b.SiteID, b.Sys"},
    {"journal line without its journal",
     "SELECT l.Sys, l.Line, l.COAID, l.Debit, l.Credit FROM DBA.GLTRDTL l WHERE NOT EXISTS (SELECT 1 FROM "
     "DBA.GLTRHDR j WHERE j.Sys = l.Sys) ORDER BY l.Sys, l.Line"},
    {"document line without its document",
     "SELECT d.SiteID, d.Sys, d.LineNo, d.NetAmt FROM DBA.RPTRANSDTL d WHERE NOT EXISTS (SELECT 1 FROM "
     "DBA.RPTRANSHDR h WHERE h.SiteID = d.SiteID AND h.Sys = d.Sys) ORDER BY d.SiteID, d.Sys, d.LineNo"},
    {"tax row without its line",
     "SELECT t.SiteID, t.Sys, t.LineNo, t.TypeID, t.TaxAmt FROM DBA.RPTRANSTAXDTL t WHERE NOT EXISTS (SELECT "
     "1 "
     "FROM DBA.RPTRANSDTL d WHERE d.SiteID = t.SiteID AND d.Sys = t.Sys AND d.LineNo = t.LineNo) "
     "ORDER BY t.SiteID, t.Sys, t.LineNo"},
    {"schedule row without its document",
     "SELECT s.SiteID, s.Sys, s.No_, s.Amount FROM DBA.RPPMTSCH s WHERE NOT EXISTS (SELECT 1 FROM "
     "DBA.RPTRANSHDR h WHERE h.SiteID = s.SiteID AND h.Sys = s.Sys) ORDER BY s.SiteID, s.Sys, s.No_"},
    {"cost-centre row without its document",
     "SELECT c.SiteID, c.Sys, c.CC_No, c.CC_ID, c.Amount FROM DBA.RPTRCCDTL c WHERE NOT EXISTS (SELECT 1 "
     "FROM "
     "DBA.RPTRANSHDR h WHERE h.SiteID = c.SiteID AND h.Sys = c.Sys) ORDER BY c.SiteID, c.Sys"},
    {"remark without its document",
     "SELECT r.SiteID, r.Sys, r.Number FROM DBA.QZAdditionalRemarks r WHERE r.App = 'RP' AND NOT EXISTS "
     "(SELECT 1 FROM DBA.RPTRANSHDR h WHERE h.SiteID = r.SiteID AND h.Sys = r.Sys) ORDER BY r.SiteID, r.Sys"},
    {"line remark without its line",
     "SELECT r.SiteID, r.Sys, r.LineNo, r.Number FROM DBA.QZAdditionalRemarksDetail r WHERE r.App = 'RP' AND "
     "NOT EXISTS (SELECT 1 FROM DBA.RPTRANSDTL d WHERE d.SiteID = r.SiteID AND d.Sys = r.Sys AND "
     "d.LineNo = r.LineNo) ORDER BY r.SiteID, r.Sys, r.LineNo"},
    {"approver row without its document",
     "SELECT a.SiteID, a.Sys, a.ApproverNo, a.ApproverID FROM DBA.RPTRHDRAPPROVAL a WHERE NOT EXISTS "
     "(SELECT 1 FROM DBA.RPTRANSHDR h WHERE h.SiteID = a.SiteID AND h.Sys = a.Sys) ORDER BY a.SiteID, a.Sys"},
    {"visit without its call day",
     "SELECT v.Sys, v.SalesRepID, v.CustomerID FROM DBA.ARSALESREPCALLDTL v WHERE NOT EXISTS (SELECT 1 FROM "
     "DBA.ARSALESREPCALLHDR c WHERE c.Sys = v.Sys) ORDER BY v.Sys"},
    {"visit item without its visit",
     "SELECT i.Sys, i.SalesRepID, i.CustomerID, i.LineNo FROM DBA.ARSALESREPCALLDTLITEM i WHERE NOT EXISTS "
     "(SELECT 1 FROM DBA.ARSALESREPCALLDTL v WHERE v.Sys = i.Sys AND v.SalesRepID = i.SalesRepID AND "
     "v.CustomerID = i.CustomerID) ORDER BY i.Sys"},
    {"collection line without its collection",
     "SELECT d.SiteID, d.Sys, d.InvoiceNo, d.SchNo FROM DBA.ARCollectionDtl d WHERE NOT EXISTS (SELECT 1 "
     "FROM "
     "DBA.ARCollection c WHERE c.SiteID = d.SiteID AND c.Sys = d.Sys) ORDER BY d.SiteID, d.Sys"},
};

// Formats the row the statement now stands on as name=value pairs, for example "Sys=7,
// JournalNo=NULL". It does not step, so the caller must have had a true result from step() just
// before.
std::string row_text(db::Statement& st) {
    std::string text;
    // Columns are counted from 0 here, whereas the parameter bound in check_books has number 1.
    for (int i = 0; i < st.column_count(); ++i) {
        if (i) text += ", ";
        const rt::Value v = st.column(i);
        // NULL is tested before as_text is called, so a missing value reads NULL and cannot be
        // taken for an empty text.
        text += st.column_name(i) + "=" + (v.is_null() ? std::string("NULL") : v.as_text());
    }
    return text;
}

}  // namespace

// Goes on through the table after a rule has failed, because one fault can show under several
// rules: a deleted document header leaves its lines, schedule rows and remarks to be reported
// separately, and together they point at the cause.
std::vector<BooksFinding> check_books(db::Connection& conn) {
    std::vector<BooksFinding> findings;
    for (const Rule& rule : kRules) {
        // Each rule gets its own statement, so no row position or bound value carries over from
        // the rule before.
        auto st = conn.prepare(rule.sql);
        // Among the literal texts, only the rule on paying documents has a parameter, in NOT
        // (h.TransCode <> 4 AND ? = 1). With the setting at 1 only documents of TransCode 4 are
        // held to their amount; with 0 the other codes are held to it too. The setting is read at
        // each call, so a test that changes it is judged by the value in force when the check
        // runs.
        if (st->parameter_count() == 1) st->bind(1, rt::Value::from_int(Glo::ARCACopyAllocation().get()));
        // Collects the printed rows of one rule. Later rows bring their own line break and indent;
        // the first has none because describe puts it in front of the whole block.
        std::string rows;
        // Counts the rows found, including those not printed, since both the closing line and the
        // decision to report depend on the full number.
        int shown = 0;
        // Runs to the last row instead of stopping once enough are printed, because the closing
        // line needs the total.
        while (st->step()) {
            // The first rows say enough; a broken fixture can break thousands.
            if (++shown <= 20) rows += (rows.empty() ? "" : "\n    ") + row_text(*st);
        }
        // With 57 rows, 20 are listed and the text ends in "... and 37 more"; with exactly 20
        // nothing is added.
        if (shown > 20) rows += "\n    ... and " + std::to_string(shown - 20) + " more";
        // A rule without rows adds no finding, which is what lets an empty result stand for sound
        // books. The braces fill BooksFinding by position, so its fields must stay in the order
        // rule, rows.
        if (shown) findings.push_back({rule.what, rows});
    }
    return findings;
}

// Starts with the heading whatever the vector holds, so an empty one would still read as a
// failure; test for empty findings before calling it.
std::string describe(const std::vector<BooksFinding>& findings) {
    std::string text = "The books are not sound:";
    // The rule is indented by two spaces and its rows by four. The four must match the separator
    // used in check_books, or the first row would not line up with the rest.
    for (const auto& f : findings) text += "\n  " + f.rule + ":\n    " + f.rows;
    return text;
}

}  // namespace dbtest
