// posting_fixture.cpp: the posting tests' ledger, customer and documents (see posting_fixture.h).
#include "support/posting_fixture.h"

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/sqltext.h"

namespace posting_test {

// Rows are added from the bottom up: periods and accounts, then the GL group that names the
// accounts, the customer that names the group, and last the journal types, batches and document
// types. A test that changes an account number here has to change it in each place that uses it.
void PostingTest::SetUp() {
    TrTypesTest::SetUp();
    // Period 20 has no closing rate of its own (0); the rate, 7, sits on period 19, which ends the
    // day before period 20 starts.
    sql("UPDATE DBA.QZPERIOD SET StartDate = ?, EndDate = ?, ClosingRateID = 0, ARStatus = 0 WHERE PeriodID "
        "= 20",
        {rt::Value::from_date(aug(1)), rt::Value::from_date(aug(31))});
    add_period(19, 2017, 7);
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 7, StartDate = ?, EndDate = ? WHERE PeriodID = 19",
        {rt::Value::from_date(rt::make_date(2017, 7, 1)), rt::Value::from_date(rt::make_date(2017, 7, 31))});
    // There is no WHERE, so every entity gets these settings. Accounts 900 and 950 are among those
    // inserted just below.
    sql("UPDATE DBA.QZENTITY SET SysErrorAccount = 900, Ccy1 = 'IDR', RoundingAccount = 950");
    for (auto [id, code, name] :
         {std::tuple{100, "1100", "Receivables"}, std::tuple{400, "4000", "Sales"},
          std::tuple{410, "4100", "Sales Returns"}, std::tuple{200, "2200", "Tax Payable"},
          std::tuple{300, "1000", "Bank"}, std::tuple{900, "9000", "System Errors"},
          std::tuple{950, "9500", "Rounding"}})
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) VALUES (?, ?, "
            "'TRADING', ?, 0, 0)",
            {id, code, name});
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Trade')");
    // A document of C1 finds its accounts through G1: receivables 100, sales 400, returns 410 and
    // tax 200. Account 300 is not in the group; it reaches a document through DocRow's coaid.
    sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, Sales_Acc, SalesReturn_Acc, VAT) VALUES ('G1', "
        "'TRADING', 100, 400, 410, 200)");
    sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, GL_GroupID) VALUES ('C1', 'Harbour Foods', 'G1')");
    sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, Description, System_, SystemType, UFX_) VALUES ('ARJ', "
        "'AR Journals', 1, 'AR', 0)");
    // ARJ and ARX are both system journal types of AR and differ only in UFX_, so a lookup by
    // system type alone finds two rows.
    sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, Description, System_, SystemType, UFX_) VALUES ('ARX', "
        "'AR Exchange Differences', 1, 'AR', 1)");
    sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('B1', 'August Sales')");
    sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('B2', 'Others Only')");
    sql("INSERT INTO DBA.GLBATCHUSERS (BatchID, LoginID) VALUES ('B1', 'ANN')");
    // B2 lists BOB and not ANN, which gives tests a batch that exists but doesn't name the login
    // that post() uses.
    sql("INSERT INTO DBA.GLBATCHUSERS (BatchID, LoginID) VALUES ('B2', 'BOB')");
    for (int code : {3, 4, 13, 14, 34}) {
        add_type({.code = type_of(code), .description = "Type " + type_of(code), .trans_code = code});
        add_type_user(type_of(code), "ANN");
    }
}

// The key fields must be set after the open and before the fetch, since the fetch by PK looks the
// record up by what the buffer holds.
void PostingTest::load(long sys, const std::string& site) {
    RPTRANSHDR.open();
    RPT.SiteID = site;
    RPT.Sys = sys;
    RPTRANSHDR.fetch("PK");
}

// Stop messages are answered with Ignore and the others with OK. If an answer isn't accepted the
// loop ends, so the same message isn't collected again and again.
std::vector<std::string> PostingTest::messages(headless::Ui& ui) {
    std::vector<std::string> out;
    while (ui.has_message()) {
        out.push_back(ui.message().text);
        if (!ui.answer(ui.message().stop ? rt::Button::Ignore : rt::Button::Ok)) break;
    }
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in JournalLine's
// namespace. A failed comparison then shows a line as {100 D110 C0} instead of raw bytes.
void PrintTo(const JournalLine& l, std::ostream* os) {
    *os << "{" << l.coaid << " D" << l.debit << " C" << l.credit << "}";
}

rt::LONG PostingTest::aug(int day) {
    return rt::make_date(2017, 8, day);
}

// Any code without a case of its own gives CA, not just 34, so a new kind needs a case here and an
// entry in SetUp's loop.
std::string PostingTest::type_of(int trans_code) {
    switch (trans_code) {
        case 3:
            return "SI";
        case 4:
            return "SR";
        case 13:
            return "DA";
        case 14:
            return "PM";
        default:
            return "CA";
    }
}

// Sys is numbered per site: the first document of a site gets 1 even when other sites have
// documents. The document number is stored as given, so two documents made with the defaults share
// SI0001, and journals_of and lines_of then can't tell them apart.
long PostingTest::add_doc(const DocRow& d) {
    auto next = conn().query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = ?",
                                   {rt::Value(d.site)});
    long sys = next ? static_cast<long>(next->as_int()) : 1;
    std::string type = d.type.empty() ? type_of(d.trans_code) : d.type;
    // Taxable is worked out as net less tax: the defaults 110 and 10 store 100, 10 and 110. Both
    // texts must parse as decimals, because the results are dereferenced without a check.
    conn().execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, TrNo, TrDate, TrType, "
        "TransCode, "
        "CustID, CurrencyID, Taxable, Tax, NetAmt, Approved, Posted, Void_, COAID) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {rt::Value(d.site), rt::Value(sys), rt::Value(d.period), rt::Value(d.entity), rt::Value(d.xrperiod),
         rt::Value(d.trno), rt::Value::from_date(aug(d.day)), rt::Value(type), rt::Value(d.trans_code),
         rt::Value(d.customer), rt::Value(d.currency),
         rt::Value(*rt::Decimal::parse(d.net) - *rt::Decimal::parse(d.tax)),
         rt::Value(*rt::Decimal::parse(d.tax)), rt::Value(*rt::Decimal::parse(d.net)), rt::Value(d.approved),
         rt::Value(d.posted), rt::Value(d.void_), rt::Value(d.coaid)});
    return sys;
}

// The login is passed with trailing blanks, while SetUp stores it in GLBATCHUSERS as plain ANN. On
// refusal the text comes from FILEERROR, so a test can compare the result with "" or with the
// expected message.
std::string PostingTest::post(long sys, const std::string& batch, const std::string& site) {
    suite::SqlReply q;
    if (q.call_no_result("DBA.RP_CreateGL_No",
                         {rt::Value(site), rt::Value(sys), rt::Value("ANN         "), rt::Value(batch)}))
        return "";
    return af::FILEERROR();
}

std::string PostingTest::unpost(long sys, const std::string& site) {
    suite::SqlReply q;
    if (q.call_no_result("DBA.RP_BatchUnPost_NO",
                         {rt::Value(site), rt::Value(sys), rt::Value("ANN         ")}))
        return "";
    return af::FILEERROR();
}

// Looks only at site HQ; a document that add_doc made for another site needs its own query.
int PostingTest::posted(long sys) {
    return static_cast<int>(
        count("SELECT Posted FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?", {sys}));
}

long PostingTest::journals_of(const std::string& trno) {
    return count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo = ?", {trno});
}

std::vector<JournalLine> PostingTest::lines_of(const std::string& trno) {
    std::vector<JournalLine> out;
    auto st = conn().prepare(
        "SELECT d.COAID, d.Debit, d.Credit FROM DBA.GLTRDTL d JOIN DBA.GLTRHDR h ON h.Sys = d.Sys WHERE "
        "h.JournalNo = ? ORDER BY d.Line");
    st->bind(1, rt::Value(trno));
    // A NULL amount reads as "0" and trailing zeros are dropped, so tests can compare lines as
    // text whatever scale the database returns.
    auto plain = [](const rt::Value& v) {
        return v.is_null() ? std::string("0") : v.as_decimal().trimmed().to_string();
    };
    while (st->step())
        out.push_back({static_cast<long>(st->column(0).as_int()),
                       plain(st->column_as(1, rt::Value::Kind::Decimal)),
                       plain(st->column_as(2, rt::Value::Kind::Decimal))});
    return out;
}

// Three counts must all be zero. They cover only journals whose SourceModule is RP, so those made
// by ledger_journal, which sets no source, don't affect the result.
bool PostingTest::ledger_is_sound() {
    // The LEFT JOIN keeps headers that have no lines. Their sums are 0 and 0 and would pass as
    // balanced, so COUNT(d.Line) = 0 picks them out.
    long unbalanced = count(
        "SELECT COUNT(*) FROM (SELECT h.Sys FROM DBA.GLTRHDR h LEFT JOIN DBA.GLTRDTL d ON d.Sys = h.Sys "
        "WHERE h.SourceModule = 'RP' GROUP BY h.Sys HAVING COALESCE(SUM(d.Debit), 0) <> "
        "COALESCE(SUM(d.Credit), 0) "
        "OR COUNT(d.Line) = 0) x");
    // Catches a posted document with no journal as well as one that was posted twice.
    long posted_without = count(
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR a WHERE a.Posted = 1 AND (SELECT COUNT(*) FROM DBA.GLTRHDR h "
        "WHERE "
        "h.SourceModule = 'RP' AND h.SourceSiteID = a.SiteID AND h.SourceSys = a.Sys) <> 1");
    // Finds journals left behind for a document that is no longer posted, or never was, such as
    // after an incomplete unpost.
    long orphans = count(
        "SELECT COUNT(*) FROM DBA.GLTRHDR h JOIN DBA.RPTRANSHDR a ON a.SiteID = h.SourceSiteID AND a.Sys = "
        "h.SourceSys WHERE h.SourceModule = 'RP' AND a.Posted = 0");
    return unbalanced == 0 && posted_without == 0 && orphans == 0;
}

void PostingTest::ledger_posts(const std::string& trno) {
    sql("UPDATE DBA.GLTRHDR SET Posted = 1 WHERE JournalNo = ?", {trno});
}

// The journal is already posted and balances: 5 debited to account 300 and 5 credited to 950.
void PostingTest::ledger_journal(const std::string& journal_no) {
    auto next = conn().query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
    long sys = next ? static_cast<long>(next->as_int()) : 1;
    sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, Posted) VALUES (?, ?, "
        "'GJ', "
        "20, 'TRADING', 1)",
        {sys, journal_no});
    sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit) VALUES (?, 1, 300, 5, 0)", {sys});
    sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit) VALUES (?, 2, 950, 0, 5)", {sys});
}

}  // namespace posting_test
