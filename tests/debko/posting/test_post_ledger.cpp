// The database side of posting: the journal each kind of document gets, the
// refusals that write nothing, unposting, and the runs over many documents,
// which leave every document posted with one balanced journal or untouched,
// even when a fault or a dropped connection breaks them off.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "appframe/errors.h"
#include "db/error.h"
#include "runtime/decimal.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/registry.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/posting_fixture.h"

namespace {

namespace gl = suite::dbproc::gl;
using posting_test::DocRow;
using posting_test::JournalLine;

class PostLedger : public posting_test::PostingTest {
  protected:
    // A statement that fails whenever `when` holds, as a fault of the database would.
    void add_fault(const std::string& table, const std::string& event, const std::string& when) {
        if (is_postgres()) {
            conn().execute_script(
                "CREATE OR REPLACE FUNCTION dba.test_fault() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "IF " +
                when +
                " THEN RAISE EXCEPTION 'injected fault'; END IF; RETURN NEW; END $$; CREATE TRIGGER "
                "test_fault BEFORE " +
                event + " ON dba." + table + " FOR EACH ROW EXECUTE FUNCTION dba.test_fault()");
        } else {
            conn().execute_script("CREATE TRIGGER test_fault BEFORE " + event + " ON " + table + " WHEN " +
                                  when + " BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
        }
    }
    void drop_fault(const std::string& table) {
        if (is_postgres())
            conn().execute_script("DROP TRIGGER test_fault ON dba." + table);
        else
            conn().execute_script("DROP TRIGGER test_fault");
    }

    // `n` approved documents N00001.. of August 15.
    void add_many(int n) {
        db::Transaction tx(conn());
        for (int i = 1; i <= n; ++i) {
            char no[16];
            std::snprintf(no, sizeof no, "N%05d", i);
            add_doc({.trno = no});
        }
        tx.commit();
    }

    static gl::RunRange august() {
        gl::RunRange r;
        r.from_date = aug(1);
        r.to_date = aug(31);
        r.from_type = "A";
        r.to_type = "Z";
        r.from_no = "0";
        r.to_no = "Z";
        r.from_entity = "A";
        r.to_entity = "Z";
        r.login = "ANN         ";
        return r;
    }

    // DBA.RP_CreateGL as ARPre_BatchPost sends it.
    static bool run_post(const gl::RunRange& r, const std::string& batch = "B1") {
        suite::SqlReply q;
        return q.call_no_result(
            "DBA.RP_CreateGL",
            {rt::Value(r.login), rt::Value(rt::iso_date(r.from_date)), rt::Value(rt::iso_date(r.to_date)),
             rt::Value(batch), rt::Value(r.from_type), rt::Value(r.to_type), rt::Value(r.from_no),
             rt::Value(r.to_no), rt::Value(1), rt::Value(r.from_entity), rt::Value(r.to_entity)});
    }
    static bool run_unpost(const gl::RunRange& r) {
        suite::SqlReply q;
        return q.call_no_result(
            "DBA.RP_BatchUnpost",
            {rt::Value(r.login), rt::Value(rt::iso_date(r.from_date)), rt::Value(rt::iso_date(r.to_date)),
             rt::Value(r.from_type), rt::Value(r.to_type), rt::Value(r.from_no), rt::Value(r.to_no),
             rt::Value(1), rt::Value(r.from_entity), rt::Value(r.to_entity)});
    }
    static long posted_count() { return count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Posted = 1"); }
    static long journal_count() {
        return count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE SourceModule = 'RP'");
    }
};

struct KindCase {
    int trans_code;
    std::string net, tax;
    std::vector<JournalLine> lines;
};

TEST_P(PostLedger, EachKindGetsABalancedJournalUnderItsOwnNumber) {
    const KindCase cases[] = {
        {3, "110", "10", {{100, "110", "0"}, {400, "0", "100"}, {200, "0", "10"}}},
        {4, "110", "10", {{100, "0", "110"}, {410, "100", "0"}, {200, "10", "0"}}},
        {13, "55.5", "5.5", {{100, "55.5", "0"}, {300, "0", "50"}, {200, "0", "5.5"}}},
        {14, "250", "0", {{100, "0", "250"}, {300, "250", "0"}}},
        {34, "22", "2", {{100, "0", "22"}, {300, "20", "0"}, {200, "2", "0"}}},
        {3, "99", "0", {{100, "99", "0"}, {400, "0", "99"}}},  // no tax line without tax
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string no = type_of(c.trans_code) + std::to_string(++n);
        SCOPED_TRACE(no);
        long sys = add_doc({.trno = no, .trans_code = c.trans_code, .net = c.net, .tax = c.tax});
        ASSERT_EQ(post(sys), "");
        EXPECT_EQ(posted(sys), 1);
        EXPECT_EQ(lines_of(no), c.lines);
        EXPECT_EQ(text("SELECT JournalType FROM DBA.GLTRHDR WHERE JournalNo = ?", {no}), "ARJ");
        EXPECT_EQ(text("SELECT BatchID FROM DBA.GLTRHDR WHERE JournalNo = ?", {no}), "B1");
        EXPECT_EQ(text("SELECT PostedBy FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "ANN");
        EXPECT_EQ(text("SELECT BatchID FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "B1");
        EXPECT_EQ(count("SELECT GLTrSys FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}),
                  count("SELECT Sys FROM DBA.GLTRHDR WHERE JournalNo = ?", {no}));
        EXPECT_NE(text("SELECT PostedDate FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "");
    }
    EXPECT_TRUE(ledger_is_sound());
}

TEST_P(PostLedger, APaymentWithoutAccountOfItsOwnGoesToTheGroupsPaymentSuspenseAccount) {
    sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) VALUES (310, '2310', "
        "'TRADING', 'Payment Suspense', 0, 0)");
    sql("UPDATE DBA.ARGLGROUPDTL SET AP_PMTSUSPACC = 310");
    long entered = add_doc({.trno = "PM1", .trans_code = 14, .net = "250", .tax = "0", .coaid = 0});
    long carried = add_doc({.trno = "PM2", .trans_code = 14, .net = "40", .tax = "0", .coaid = 300});
    ASSERT_EQ(post(entered), "");
    ASSERT_EQ(post(carried), "");
    EXPECT_EQ(lines_of("PM1"), (std::vector<JournalLine>{{100, "0", "250"}, {310, "250", "0"}}));
    EXPECT_EQ(lines_of("PM2"), (std::vector<JournalLine>{{100, "0", "40"}, {300, "40", "0"}}));
    EXPECT_TRUE(ledger_is_sound());
}

TEST_P(PostLedger, HomeAmountsAtTheDocumentsRateLeaveTheirRestOnTheRoundingAccount) {
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'USD', 3.333)");
    long sys = add_doc({.currency = "USD", .xrperiod = 7, .net = "10.01", .tax = "1.01"});
    ASSERT_EQ(post(sys), "");
    // 10.01 x 3.333 = 33.36; 9.00 x 3.333 = 30.00; 1.01 x 3.333 = 3.37
    EXPECT_EQ(lines_of("SI0001"),
              (std::vector<JournalLine>{
                  {100, "33.36", "0"}, {400, "0", "30"}, {200, "0", "3.37"}, {950, "0.01", "0"}}));
    EXPECT_EQ(text("SELECT CAST(Amount AS VARCHAR(20)) FROM DBA.GLTRDTL WHERE Line = 1").substr(0, 5),
              "10.01");
}

// A document's cost-centre split: its sales, return or contra line becomes one
// line per split row of the row's cost centre, the last taking the rest to the cent.
TEST_P(PostLedger, ACostCentreSplitPostsOneLinePerRowAndUnpostsWhole) {
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'USD', 3.333)");
    struct Line {
        long coaid;
        std::string debit, credit, cc;
    };
    struct Case {
        const char* name;
        DocRow doc;
        std::vector<std::pair<const char*, const char*>> rows;  // cost centre, amount
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"an invoice",
         {.trno = "SI1", .net = "110", .tax = "10"},
         {{"D1", "30"}, {"D2", "30"}, {"D3", "40"}},
         {{100, "110", "0", ""},
          {400, "0", "30", "1/D1"},
          {400, "0", "30", "1/D2"},
          {400, "0", "40", "1/D3"},
          {200, "0", "10", ""}}},
        {"a credit adjustment, its contra account split",
         {.trno = "CA1", .trans_code = 34, .net = "22", .tax = "2"},
         {{"D1", "5"}, {"D2", "5"}, {"D3", "10"}},
         {{100, "0", "22", ""},
          {300, "5", "0", "1/D1"},
          {300, "5", "0", "1/D2"},
          {300, "10", "0", "1/D3"},
          {200, "2", "0", ""}}},
        // 9.00 at 3.333 is 30.00: rows of 3.33 each give 11.10 twice, the last the rest.
        {"a foreign return, the rest on the last row",
         {.trno = "SR1", .trans_code = 4, .currency = "USD", .xrperiod = 7, .net = "10.01", .tax = "1.01"},
         {{"D1", "3.33"}, {"D2", "3.33"}, {"D3", "2.34"}},
         {{100, "0", "33.36", ""},
          {410, "11.1", "0", "1/D1"},
          {410, "11.1", "0", "1/D2"},
          {410, "7.8", "0", "1/D3"},
          {200, "3.37", "0", ""},
          {950, "0", "0.01", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long sys = add_doc(c.doc);
        for (const auto& [cc, amount] : c.rows)
            sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, Amount2) "
                "VALUES "
                "('HQ', ?, 1, ?, 0, 0, ?, 0, 0)",
                {sys, cc, rt::Value(*rt::Decimal::parse(amount))});
        const long before = count("SELECT COUNT(*) FROM DBA.GLTRDTL");
        ASSERT_EQ(post(sys), "");
        std::vector<Line> got;
        auto st = conn().prepare(
            "SELECT d.COAID, d.Debit, d.Credit, d.CC_No, COALESCE(d.CC_ID, '') FROM DBA.GLTRDTL d JOIN "
            "DBA.GLTRHDR h ON h.Sys = d.Sys WHERE h.JournalNo = ? ORDER BY d.Line");
        st->bind(1, rt::Value(c.doc.trno));
        while (st->step()) {
            long no = static_cast<long>(st->column(3).as_int());
            got.push_back(
                {static_cast<long>(st->column(0).as_int()),
                 st->column_as(1, rt::Value::Kind::Decimal).as_decimal().trimmed().to_string(),
                 st->column_as(2, rt::Value::Kind::Decimal).as_decimal().trimmed().to_string(),
                 no ? std::to_string(no) + "/" + st->column_as(4, rt::Value::Kind::Text).as_text() : ""});
        }
        st.reset();
        EXPECT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < std::min(got.size(), c.lines.size()); ++i) {
            EXPECT_EQ(got[i].coaid, c.lines[i].coaid) << i;
            EXPECT_EQ(got[i].debit, c.lines[i].debit) << i;
            EXPECT_EQ(got[i].credit, c.lines[i].credit) << i;
            EXPECT_EQ(got[i].cc, c.lines[i].cc) << i;
        }
        EXPECT_TRUE(ledger_is_sound());
        // Unposting takes the journal with every split line, nothing else.
        ASSERT_EQ(unpost(sys), "");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRDTL"), before);
        EXPECT_EQ(journals_of(c.doc.trno), 0);
    }
}

// Advance items go to the customer group's advance account, not to sales.
TEST_P(PostLedger, AdvanceItemsGoToTheGroupsAdvanceAccount) {
    sql("INSERT INTO DBA.INGLGROUP (ID, Description, X) VALUES ('ADV', 'Advances', 2), ('SRV', 'Services', "
        "0)");
    sql("INSERT INTO DBA.INITEM (ItemID, Description, GL_GroupID) VALUES ('ADV-1', 'Advance', 'ADV'), "
        "('SRV-1', "
        "'Service', 'SRV')");
    long sys = add_doc({.trno = "SI1", .net = "440", .tax = "40"});
    for (auto [no, item, taxable, tax, net] :
         {std::tuple{1, "SRV-1", "500", "40", "540"}, std::tuple{2, "ADV-1", "-100", "0", "-100"}})
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, Taxable, TaxAmt, "
            "NetAmt) VALUES "
            "('HQ', ?, ?, 3, ?, 1, ?, ?, ?)",
            {sys, no, item, rt::Value(*rt::Decimal::parse(taxable)), rt::Value(*rt::Decimal::parse(tax)),
             rt::Value(*rt::Decimal::parse(net))});
    // Without an advance account the whole taxable amount stays on sales.
    ASSERT_EQ(post(sys), "");
    EXPECT_EQ(lines_of("SI1"),
              (std::vector<JournalLine>{{100, "440", "0"}, {400, "0", "400"}, {200, "0", "40"}}));
    ASSERT_EQ(unpost(sys), "");
    sql("UPDATE DBA.ARGLGROUPDTL SET AR_ADVANCE = 220");
    ASSERT_EQ(post(sys), "");
    // The deducted advance of 100 is taken off the advance account; sales get the 500 sold.
    EXPECT_EQ(lines_of("SI1"),
              (std::vector<JournalLine>{
                  {100, "440", "0"}, {220, "100", "0"}, {400, "0", "500"}, {200, "0", "40"}}));
    EXPECT_TRUE(ledger_is_sound());
}

struct RefusalCase {
    const char* what;
    DocRow doc;
    std::string batch = "B1";
    std::function<void(PostLedger*)> setup = nullptr;
    std::string message = "";  // "" : any refusal
};

TEST_P(PostLedger, ARefusedPostingWritesNothing) {
    const RefusalCase cases[] = {
        {"unapproved", {.approved = 0}},
        {"already posted", {.posted = 1}},
        {"void", {.void_ = 1}},
        {"closed period",
         {},
         "B1",
         [](PostLedger*) { sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20"); }},
        {"batch without the login", {}, "B2"},
        {"no batch", {}, ""},
        {"customer without GL group",
         {.customer = "C2"},
         "B1",
         [](PostLedger*) { sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName) VALUES ('C2', 'No Group')"); }},
        {"group without sales account",
         {},
         "B1",
         [](PostLedger*) { sql("UPDATE DBA.ARGLGROUPDTL SET Sales_Acc = 0"); }},
        {"adjustment without contra account", {.trans_code = 13, .coaid = 0}},
        {"payment without account and group without payment suspense account",
         {.trno = "PM1", .trans_code = 14, .net = "250", .tax = "0", .coaid = 0}},
        {"journal number in the ledger",
         {},
         "B1",
         [](PostLedger*) { ledger_journal("SI0001"); },
         "Journal number already in GL."},
        {"no rate", {.currency = "USD", .xrperiod = 7}},
        {"rest without rounding account",
         {.currency = "USD", .xrperiod = 7, .net = "10.01", .tax = "1.01"},
         "B1",
         [](PostLedger*) {
             sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'USD', 3.333)");
             sql("UPDATE DBA.QZENTITY SET RoundingAccount = 0");
         }},
        {"no journal type",
         {},
         "B1",
         [](PostLedger*) { sql("DELETE FROM DBA.GLJOURNALTYPE WHERE UFX_ = 0"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.setup) c.setup(this);
        DocRow unposted = c.doc;
        unposted.posted = 0;
        long sys = add_doc(unposted);
        // Already posted: by a first posting, which wrote its journal.
        if (c.doc.posted) {
            ASSERT_EQ(post(sys, c.batch), "");
        }
        long journals_before = journal_count();
        long lines_before = count("SELECT COUNT(*) FROM DBA.GLTRDTL");
        std::string batch_before = text("SELECT BatchID FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys});
        std::string refusal = post(sys, c.batch);
        EXPECT_NE(refusal, "");
        if (!c.message.empty()) {
            EXPECT_EQ(refusal, c.message);
        }
        EXPECT_EQ(posted(sys), c.doc.posted);
        EXPECT_EQ(journal_count(), journals_before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRDTL"), lines_before);
        EXPECT_EQ(text("SELECT BatchID FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), batch_before);
    }
}

TEST_P(PostLedger, AFaultAfterTheLinesBeforeTheFlagLeavesNothing) {
    long sys = add_doc({});
    add_fault("RPTRANSHDR", "UPDATE", "NEW.Posted = 1");
    EXPECT_NE(post(sys), "");
    EXPECT_EQ(posted(sys), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRDTL"), 0);
    drop_fault("RPTRANSHDR");

    ASSERT_EQ(post(sys), "");
    add_fault("RPTRANSHDR", "UPDATE", "NEW.Posted = 0");
    EXPECT_NE(unpost(sys), "");
    EXPECT_EQ(posted(sys), 1);
    EXPECT_EQ(lines_of("SI0001").size(), 3u);
    EXPECT_TRUE(ledger_is_sound());
}

TEST_P(PostLedger, UnpostingRemovesTheJournalUnlessTheLedgerPostedIt) {
    long a = add_doc({.trno = "SI0001"});
    long b = add_doc({.trno = "SI0002"});
    ASSERT_EQ(post(a), "");
    ASSERT_EQ(post(b), "");
    ASSERT_EQ(unpost(a), "");
    EXPECT_EQ(posted(a), 0);
    EXPECT_EQ(journals_of("SI0001"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRDTL"), 3);
    EXPECT_EQ(text("SELECT BatchID FROM DBA.RPTRANSHDR WHERE Sys = ?", {a}), "");
    EXPECT_EQ(count("SELECT GLTrSys FROM DBA.RPTRANSHDR WHERE Sys = ?", {a}), 0);
    // Posted again it gets a fresh journal.
    ASSERT_EQ(post(a), "");
    EXPECT_EQ(journals_of("SI0001"), 1);

    ledger_posts("SI0002");
    EXPECT_EQ(unpost(b), "Error : Cannot unpost because computer generated journal in G/L has been posted.");
    EXPECT_EQ(posted(b), 1);
    EXPECT_EQ(journals_of("SI0002"), 1);

    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20");
    EXPECT_NE(unpost(a), "");
    EXPECT_EQ(posted(a), 1);
    EXPECT_EQ(journals_of("SI0001"), 1);
    EXPECT_NE(unpost(add_doc({.trno = "SI0003"})), "");  // never posted
}

TEST_P(PostLedger, JournalsWithoutASourceCoexistWithPostedDocuments) {
    ledger_journal("GJ0001");
    ledger_journal("GJ0002");
    long sys = add_doc({});
    ASSERT_EQ(post(sys), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR"), 3);
    // The same document is never posted twice, even past its flag.
    sql("UPDATE DBA.RPTRANSHDR SET Posted = 0");
    sql("UPDATE DBA.GLTRHDR SET JournalNo = 'OTHER' WHERE SourceModule = 'RP'");
    EXPECT_NE(post(sys), "");
    EXPECT_EQ(journal_count(), 1);
}

TEST_P(PostLedger, QuotesInNumbersBatchesAndRangesTravelAsValues) {
    sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('O''K', 'Quoted')");
    sql("INSERT INTO DBA.GLBATCHUSERS (BatchID, LoginID) VALUES ('O''K', 'ANN')");
    long quoted = add_doc({.trno = "O'K1"});
    add_doc({.trno = "O'K2"});
    ASSERT_EQ(post(quoted, "O'K"), "");
    EXPECT_EQ(text("SELECT BatchID FROM DBA.GLTRHDR WHERE JournalNo = 'O''K1'"), "O'K");
    gl::RunRange r = august();
    r.from_no = "O'K2";
    r.to_no = "O'K2";
    ASSERT_TRUE(run_post(r, "O'K"));
    EXPECT_EQ(journals_of("O'K2"), 1);
    EXPECT_EQ(journal_count(), 2);
    ASSERT_TRUE(run_unpost(r));
    EXPECT_EQ(journals_of("O'K2"), 0);
    EXPECT_EQ(journals_of("O'K1"), 1);
}

TEST_P(PostLedger, TheTypeCheckFunctionAnswersInsideStatements) {
    EXPECT_EQ(count("SELECT DBA.QZ_CheckTrType('RP', 3, 'ANN         ', 'SI')"), 1);
    EXPECT_EQ(count("SELECT DBA.QZ_CheckTrType('RP', 3, 'BOB', 'SI')"), 0);
    EXPECT_EQ(count("SELECT DBA.QZ_CheckTrType('RP', 3, 'ANN', 'XX')"), 0);
    EXPECT_EQ(count("SELECT DBA.QZ_CheckTrType('IN', 3, 'ANN', 'SI')"), 0);
    add_doc({.trno = "SI0001"});
    add_doc({.trno = "XX0001", .type = "XX"});
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DBA.RPTRANSHDR a WHERE DBA.QZ_CheckTrType('RP', a.TransCode, 'ANN', "
              "a.TrType) = 1"),
        1);
}

TEST_P(PostLedger, ARunPostsTheApprovedDocumentsOfItsRangesInByteOrder) {
    add_doc({.trno = "SI0001"});
    add_doc({.trno = "SI0002"});
    add_doc({.trno = "9SI003"});
    add_doc({.trno = "SI0004", .approved = 0});
    add_doc({.trno = "SI0005", .approved = 0});
    add_doc({.trno = "si0006"});  // after "Z" in byte order
    add_doc({.trno = "SI0007", .void_ = 1});
    add_doc({.trno = "SI0008", .period = 19, .day = 1});  // outside the dates
    sql("UPDATE DBA.RPTRANSHDR SET TrDate = ? WHERE TrNo = 'SI0008'", {rt::Value::from_date(aug(1) - 1)});
    add_doc({.trno = "SI0009", .entity = "DISTRIB"});
    add_doc({.trno = "SI0010", .type = "SX"});  // a type ANN may not use
    add_type({.code = "SX", .description = "Other", .trans_code = 3});
    gl::RunRange r = august();
    r.to_entity = "TRADING";
    r.from_entity = "TRADING";
    ASSERT_TRUE(run_post(r));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Posted = 1"), 3);
    for (const char* no : {"SI0001", "SI0002", "9SI003"}) EXPECT_EQ(journals_of(no), 1) << no;
    EXPECT_EQ(gl::count_run(conn(), r, 1, 0), 0);
    EXPECT_EQ(gl::count_run(conn(), r, 0, 0), 2);
    EXPECT_TRUE(ledger_is_sound());

    ledger_posts("SI0002");
    ASSERT_TRUE(run_unpost(r));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Posted = 1"), 1);
    EXPECT_EQ(journals_of("SI0002"), 1);
    EXPECT_EQ(journal_count(), 1);
    EXPECT_TRUE(ledger_is_sound());
}

TEST_P(PostLedger, NothingPostsOrUnpostsInAClosedPeriod) {
    add_doc({.trno = "SI0001"});
    ASSERT_TRUE(run_post(august()));
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20");
    add_doc({.trno = "SI0002"});
    ASSERT_TRUE(run_post(august()));
    EXPECT_EQ(posted_count(), 1);
    ASSERT_TRUE(run_unpost(august()));
    EXPECT_EQ(posted_count(), 1);
    EXPECT_EQ(journal_count(), 1);
}

TEST_P(PostLedger, ARunBrokenByAFaultLeavesWholeDocumentsAndARerunPostsTheRest) {
    add_many(10000);
    add_fault("GLTRHDR", "INSERT", "(SELECT COUNT(*) FROM DBA.GLTRHDR) >= 1234");
    ASSERT_TRUE(run_post(august()));
    EXPECT_EQ(posted_count(), 1234);
    EXPECT_TRUE(ledger_is_sound());
    drop_fault("GLTRHDR");
    ASSERT_TRUE(run_post(august()));
    EXPECT_EQ(posted_count(), 10000);
    EXPECT_EQ(journal_count(), 10000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRDTL"), 30000);
    EXPECT_TRUE(ledger_is_sound());
}

TEST_P(PostLedger, ADocumentThatCannotBeMarkedPostedKeepsNoJournalWhileTheRestOfItsChunkPosts) {
    add_many(1200);
    add_fault("RPTRANSHDR", "UPDATE", "NEW.Posted = 1 AND NEW.TrNo = 'N00700'");
    ASSERT_TRUE(run_post(august()));
    EXPECT_EQ(posted_count(), 1199);
    EXPECT_EQ(journals_of("N00700"), 0);
    EXPECT_EQ(journal_count(), 1199);
    EXPECT_TRUE(ledger_is_sound());
    // Each document names its own journal.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR a JOIN DBA.GLTRHDR j ON j.Sys = a.GLTrSys WHERE "
                    "j.SourceSiteID = a.SiteID AND j.SourceSys = a.Sys AND j.JournalNo = a.TrNo AND "
                    "j.BatchID = a.BatchID"),
              1199);
    drop_fault("RPTRANSHDR");
    ASSERT_TRUE(run_post(august()));
    EXPECT_EQ(posted_count(), 1200);
}

TEST_P(PostLedger, ARunCutOffByADroppedConnectionKeepsWhatItCommitted) {
    if (!is_postgres()) GTEST_SKIP() << "an embedded database has no connection to drop";
    add_many(10000);
    // The run waits at its 5000th journal until the connection is dropped.
    conn().execute_script(
        "CREATE OR REPLACE FUNCTION dba.test_slow() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
        "NEW.JournalNo = 'N05000' THEN PERFORM pg_sleep(30); END IF; RETURN NEW; END $$; CREATE TRIGGER "
        "test_slow "
        "BEFORE INSERT ON dba.GLTRHDR FOR EACH ROW EXECUTE FUNCTION dba.test_slow()");
    auto runner = db::Connection::open(setting());
    long pid = static_cast<long>(runner->query_value("SELECT pg_backend_pid()")->as_int());
    std::atomic<bool> lost{false};
    std::thread run([&] {
        try {
            db::Transaction tx(*runner);
            gl::post_run(*runner, august(), "B1");
            tx.commit();
        } catch (const db::DbError& e) {
            lost = true;
        }
    });
    for (int i = 0;
         i < 600 &&
         count("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event = 'PgSleep'", {pid}) == 0;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sql("SELECT pg_terminate_backend(?)", {pid});
    run.join();
    EXPECT_TRUE(lost);
    EXPECT_EQ(posted_count(), 4500);  // nine whole chunks
    EXPECT_TRUE(ledger_is_sound());
    conn().execute_script("DROP TRIGGER test_slow ON dba.GLTRHDR");
    ASSERT_TRUE(run_post(august()));
    EXPECT_EQ(posted_count(), 10000);
    EXPECT_EQ(journal_count(), 10000);
    EXPECT_TRUE(ledger_is_sound());
}

TEST_P(PostLedger, TwoRunsAtOncePostEachDocumentOnce) {
    add_many(3000);
    auto run_on_own_connection = [&] {
        auto c = db::Connection::open(setting());
        for (const auto& f : suite::dbproc::sql_functions()) c->register_function(f);
        db::Transaction tx(*c);
        gl::post_run(*c, august(), "B1");
        tx.commit();
    };
    std::thread one(run_on_own_connection), two(run_on_own_connection);
    one.join();
    two.join();
    EXPECT_EQ(posted_count(), 3000);
    EXPECT_EQ(journal_count(), 3000);
    EXPECT_TRUE(ledger_is_sound());
}

DEBKO_INSTANTIATE_ENGINES(PostLedger);

}  // namespace
