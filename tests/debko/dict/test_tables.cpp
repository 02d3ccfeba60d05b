// The shared tables on a new demo database, on every engine: the schema the
// declarations make, the demo business the fillers write, and the upkeep the
// database does itself (header totals, order numbers of collection runs, the
// order views) that the module's windows rely on.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "debko/demo.h"
#include "debko/dict/arcollection.h"
#include "debko/dict/demo.h"
#include "debko/dict/lines_run.h"
#include "debko/dict/tables.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"

namespace {

void fill_demo(db::Connection& conn) {
    db::Transaction tx(conn);
    debko::demo_shared_tables(conn);
    tx.commit();
}

class SharedTables : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        suite::declare_suite_tables();
        setting_ = dbtest::make_database(GetParam());
        af::set_database(setting_);
        af::upgrade_schema(conn());
        fill_demo(conn());
    }
    void TearDown() override {
        af::TableBase::release_thread();
        af::close_connection();
        dbtest::drop_database(setting_);
    }

    static db::Connection& conn() { return af::connection(); }
    static long count(std::string_view sql, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(sql, params);
        return v ? static_cast<long>(v->as_int()) : -1;
    }
    static std::vector<std::string> texts(std::string_view sql) {
        std::vector<std::string> out;
        auto st = conn().prepare(sql);
        while (st->step()) out.push_back(st->column(0).as_text());
        return out;
    }
    static std::string decimal(std::string_view sql, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(sql, params);
        return v ? v->as_decimal().rescale(2).to_string() : "none";
    }

    std::string setting_;
};

// What the type, group and customer windows take for granted of the rows
// they are given.
TEST_P(SharedTables, DemoRowsReferToRowsThatExist) {
    EXPECT_GT(count("SELECT COUNT(*) FROM DBA.RPTRTYPE"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRTYPE t WHERE NOT EXISTS "
                    "(SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = t.TrType)"),
              0)
        << "a type that no login may use";
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUPDTL d WHERE NOT EXISTS "
                    "(SELECT 1 FROM DBA.ARGLGROUP g WHERE g.ID = d.ID)"),
              0);
    // Every account a GL group names is one the group-account form accepts:
    // of the row's entity, not blocked, of class 2.
    for (const char* column : {"AR_Acc", "AR_TEMPACC", "AR_DEFERREDPMT", "Sales_Acc", "SalesReturn_Acc",
                               "VAT", "ITEMDISC_ACC", "AP_UNREALIZED", "AR_REALIZED", "CUSTOMERDIFFACC"}) {
        std::string c(column);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUPDTL d WHERE NOT EXISTS (SELECT 1 FROM DBA.GLCOA a "
                        "WHERE a.COAID = d." +
                        c +
                        " AND a.EntityID = d.EntityID AND a.Blocked = 0 "
                        "AND a.SystemAcc_ = 2)"),
                  0)
            << column;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer c WHERE NOT EXISTS "
                    "(SELECT 1 FROM DBA.ARGLGROUP g WHERE g.ID = c.GL_GroupID) "
                    "OR NOT EXISTS (SELECT 1 FROM DBA.ARCOLLECTOR o WHERE o.CollectorID = c.CollectorID) "
                    "OR (c.PriceID <> '' AND NOT EXISTS (SELECT 1 FROM DBA.VINPRICEMASTER p "
                    "WHERE p.PriceID = c.PriceID AND p.SP = 'S'))"),
              0);
    // Document numbers are unique, and the counters go on past the numbers
    // already given.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"),
              count("SELECT COUNT(DISTINCT TrNo) FROM DBA.RPTRANSHDR"));
    auto counters = conn().prepare(
        "SELECT n.TrType, n.SeqSet, n.NextNo, t.CL FROM DBA.RPNUMBERING n JOIN DBA.RPTRTYPE t ON t.TrType = "
        "n.TrType");
    int used = 0;
    while (counters->step()) {
        std::string no = std::to_string(counters->column(2).as_int());
        auto width = static_cast<size_t>(counters->column(3).as_int());
        if (no.size() < width) no.insert(0, width - no.size(), '0');
        no = (counters->column(0).as_text() + counters->column(1).as_text() + no).substr(0, 15);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = ?", {no}), 0) << no;
        used += counters->column(2).as_int() > 1;
    }
    EXPECT_GE(used, 5) << "counters the demo documents advanced";
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'MAN-0417' AND TrType = 'SIM'"), 1);
    // The database's totals of the demo invoices are the sums of their lines.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE EXISTS (SELECT 1 FROM DBA.RPTRANSDTL d "
                    "WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys) AND h.NetAmt <> (SELECT SUM(d.NetAmt) "
                    "FROM DBA.RPTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys)"),
              0);
    EXPECT_EQ(decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND TrType = 'SIM'"), "88.00");
    EXPECT_EQ(decimal("SELECT Tax FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND TrType = 'SIM'"), "8.00");
}

// The sales-order pickers of the invoice form list orders by their state.
TEST_P(SharedTables, OrderViewsTellShippedFromOutstandingOrders) {
    EXPECT_EQ(texts("SELECT TRNo FROM DBA.VSO_BATCH_SHIPPEDCOMPLETED ORDER BY TRNo"),
              (std::vector<std::string>{"DSO-00001", "SO-00001", "SO-00003", "SO-00006"}));
    EXPECT_EQ(
        texts("SELECT TRNo FROM DBA.VSO_BATCH_SHIPPEDCOMPLETED WHERE TransCode = 52 AND ProjectID <> '' "
              "ORDER BY TRNo"),
        (std::vector<std::string>{"SO-00003"}));
    // Unapproved (SO-00005) and closed (SO-00006) orders are not outstanding.
    EXPECT_EQ(texts("SELECT TRNo FROM DBA.VSO_BATCH_OUTSTANDING ORDER BY TRNo"),
              (std::vector<std::string>{"SO-00002", "SO-00004"}));
    // 8 x 210 less 5 % and 6 x 45, with 10 % tax.
    EXPECT_EQ(decimal("SELECT NetAmt FROM DBA.VSO_BATCH_OUTSTANDING WHERE TRNo = 'SO-00002'"), "2052.60");

    // One row per price list and kind, with the description of its first version.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.VINPRICEMASTER WHERE PriceID = 'PL-VIP'"), 1);
    EXPECT_EQ(texts("SELECT Description FROM DBA.VINPRICEMASTER WHERE PriceID = 'PL-VIP'"),
              (std::vector<std::string>{"Key accounts (draft)"}));
    EXPECT_EQ(texts("SELECT PriceID FROM DBA.VINPRICEMASTER WHERE SP = 'S' ORDER BY PriceID"),
              (std::vector<std::string>{"PL-EUR", "PL-STD", "PL-VIP"}));

    // A view is read through its buffer like a table and is never written.
    VSO_BATCH_OUTSTANDING.open();
    vSOB.SiteID = "HQ";
    vSOB.Sys = 4;
    ASSERT_TRUE(VSO_BATCH_OUTSTANDING.fetch("PK"));
    EXPECT_EQ(vSOB.TRNo, "SO-00004");
    EXPECT_NE(VSO_BATCH_OUTSTANDING.try_update(), af::Level::Benign);
    VSO_BATCH_OUTSTANDING.close();
}

// A customer form that holds the parent in ARC while ARC7 holds the customer.
TEST_P(SharedTables, FurtherBuffersReadIndependently) {
    ARCUSTOMER.open();
    ARCUSTOMER2.open();
    ARC7.CustID = "C006";
    ASSERT_TRUE(ARCUSTOMER.fetch("KEY1"));
    ARC.CustID = ARC7.ParentID;
    ASSERT_TRUE(ARCUSTOMER2.fetch("KEY1"));
    EXPECT_EQ(ARC.CustName, "Harbour Office Supplies");
    EXPECT_EQ(ARC7.CustName, "Harbour Office Supplies, Branch");
    // A change through one buffer leaves the other as it was read.
    ARC.CreditLimit = suite::demo_amount("60000");
    ASSERT_EQ(ARCUSTOMER2.update(), af::Level::Benign);
    EXPECT_EQ(ARC7.CustID, "C006");
    EXPECT_EQ(rt::Decimal(ARC7.CreditLimit).rescale(0).to_string(), "10000");
    ARCUSTOMER.close();
    ARCUSTOMER2.close();

    // The accounts list shows several accounts of one row, one buffer each.
    GLCOA.open();
    GLCOA7.open();
    GLC7.COAID = suite::demo_coaid(conn(), "TR-1100");
    GLC77.COAID = suite::demo_coaid(conn(), "TR-4100");
    ASSERT_TRUE(GLCOA.fetch("KEY1"));
    ASSERT_TRUE(GLCOA7.fetch("KEY1"));
    EXPECT_EQ(GLC7.LongDesc, "Accounts Receivable");
    EXPECT_EQ(GLC77.LongDesc, "Sales Returns");
    GLCOA.close();
    GLCOA7.close();
}

// Whoever changes the lines, the document header shows their totals; tax rows
// go with their line, lines and tax rows with their document.
TEST_P(SharedTables, HeaderTotalsFollowTheirLines) {
    std::string site = "HQ";
    auto sys = count("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrType = 'SIP'");
    ASSERT_GT(sys, 0);
    // Two lines: 8 x 45 and 2 x 30, 10 % tax each.
    EXPECT_EQ(decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {site, sys}),
              "462.00");

    RPTRANSDTL.open();
    RPT4.SiteID = site;
    RPT4.Sys = static_cast<rt::LONG>(sys);
    RPT4.LineNo = 2;
    ASSERT_TRUE(RPTRANSDTL.fetch("RPTransDtl"));
    RPT4.Taxable = suite::demo_amount("90");
    RPT4.TaxAmt = suite::demo_amount("9");
    RPT4.NetAmt = suite::demo_amount("99");
    ASSERT_EQ(RPTRANSDTL.update(), af::Level::Benign);
    EXPECT_EQ(decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {site, sys}),
              "495.00");
    EXPECT_EQ(decimal("SELECT Tax FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {site, sys}), "45.00");

    // SQL text keeps the totals too.
    conn().execute("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ? AND LineNo = 1", {site, sys});
    EXPECT_EQ(decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {site, sys}),
              "99.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL WHERE SiteID = ? AND Sys = ? AND LineNo = 1",
                    {site, sys}),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL WHERE SiteID = ? AND Sys = ?", {site, sys}), 1);

    // The next line of the document takes the next free number.
    RPTRANSDTL.clear();
    RPT4.SiteID = site;
    RPT4.Sys = static_cast<rt::LONG>(sys);
    RPTRANSDTL.access().prime_autonumber();
    EXPECT_EQ(RPT4.LineNo, 3);
    RPTRANSDTL.close();

    // Deleting the document takes its lines and tax rows along.
    RPTRANSHDR.open();
    RPT.SiteID = site;
    RPT.Sys = static_cast<rt::LONG>(sys);
    ASSERT_TRUE(RPTRANSHDR.fetch("PK"));
    ASSERT_EQ(RPTRANSHDR.relate().remove(false), af::Level::Benign) << af::FILEERROR();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?", {site, sys}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ?", {site, sys}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL WHERE SiteID = ? AND Sys = ?", {site, sys}), 0);
    RPTRANSHDR.close();
}

// The totals move by each line's change: a header written with totals before its
// lines is not counted twice, many small amounts add up to the cent, and the
// last line's delete leaves zero.
TEST_P(SharedTables, HeaderTotalsStayExactLineByLine) {
    conn().execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Taxable, Tax, NetAmt) "
        "VALUES ('HQ', 990001, 'TOT1', 3, 500, 50, 550)");
    auto net = [] {
        return decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = 990001");
    };
    auto tax = [] { return decimal("SELECT Tax FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = 990001"); };
    db::Transaction tx(conn());
    for (int l = 1; l <= 300; ++l) {
        const char* amount = l % 3 == 0 ? "0.7" : (l % 3 == 1 ? "0.1" : "0.2");
        conn().execute(
            "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, Taxable, TaxAmt, NetAmt) "
            "VALUES ('HQ', 990001, ?, 3, ?, 0.01, ?)",
            {rt::Value::from_int(l), rt::Value::from_decimal(*rt::Decimal::parse(amount)),
             rt::Value::from_decimal(*rt::Decimal::parse(amount))});
    }
    tx.commit();
    EXPECT_EQ(net(), "100.00");
    EXPECT_EQ(tax(), "3.00");
    conn().execute(
        "UPDATE DBA.RPTRANSDTL SET NetAmt = 10.33 WHERE SiteID = 'HQ' AND Sys = 990001 AND LineNo = 1");
    EXPECT_EQ(net(), "110.23");
    // A change to a field that is no amount leaves the totals.
    conn().execute("UPDATE DBA.RPTRANSDTL SET Description = 'x' WHERE SiteID = 'HQ' AND Sys = 990001");
    EXPECT_EQ(net(), "110.23");
    conn().execute("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND Sys = 990001 AND LineNo > 1");
    EXPECT_EQ(net(), "10.33");
    conn().execute("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND Sys = 990001");
    EXPECT_EQ(net(), "0.00");
    EXPECT_EQ(tax(), "0.00");
    conn().execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = 990001");
}

// Two sessions add the first lines of one new document at the same moment,
// round after round: the header shows the sum of both lines, however their
// writes interleave. SQLite writes one transaction at a time, so the race is
// PostgreSQL's.
TEST_P(SharedTables, TwoSessionsAddingTheFirstLinesAtOnceGiveTheSumOfBoth) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "SQLite writers never overlap";
    constexpr int kRounds = 100;
    int wrong = 0;
    for (int round = 0; round < kRounds; ++round) {
        const rt::Value sys = rt::Value::from_int(991000 + round);
        conn().execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Taxable, Tax, NetAmt) "
            "VALUES ('HQ', ?, ?, 3, 0, 0, 0)",
            {sys, rt::Value::from_text("RACE" + std::to_string(round))});
        std::atomic<int> waiting{2};
        std::vector<std::thread> sessions;
        for (int line = 1; line <= 2; ++line)
            sessions.emplace_back([&, line] {
                auto own = db::Connection::open(setting_);
                --waiting;
                while (waiting > 0) std::this_thread::yield();
                db::Transaction tx(*own);
                own->execute(
                    "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, Taxable, TaxAmt, "
                    "NetAmt) VALUES ('HQ', ?, ?, 3, ?, 0, ?)",
                    {sys, rt::Value::from_int(line), rt::Value::from_int(50 * line),
                     rt::Value::from_int(50 * line)});
                tx.commit();
            });
        for (auto& t : sessions) t.join();
        std::string net = decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?", {sys});
        if (net != "150.00") ++wrong;
        EXPECT_EQ(net, "150.00") << "round " << round;
    }
    EXPECT_EQ(wrong, 0) << "of " << kRounds << " rounds";
}

// A run writing many lines of one document in one transaction: its totals
// are set once from the lines, finished or left to the run's end, while
// another document written in the same transaction keeps moving line by line,
// a deleted line still takes its tax rows, and lines written after the run
// move the totals again.
TEST_P(SharedTables, ARunSetsTheTotalsOnceFromItsLines) {
    auto line = [](int sys, int no, const char* amount) {
        conn().execute(
            "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, Taxable, TaxAmt, NetAmt) "
            "VALUES ('HQ', ?, ?, 3, ?, 0.01, ?)",
            {rt::Value::from_int(sys), rt::Value::from_int(no),
             rt::Value::from_decimal(*rt::Decimal::parse(amount)),
             rt::Value::from_decimal(*rt::Decimal::parse(amount))});
    };
    auto net = [](int sys) {
        return decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?",
                       {rt::Value::from_int(sys)});
    };
    // When the caller commits: before the run is finished or has ended (its
    // commit then only releases the run's own level), or after.
    struct Mode {
        const char* name;
        bool finished, commit_first;
    };
    for (const Mode& m : {Mode{"finished", true, false}, Mode{"left to its end", false, false},
                          Mode{"committed, then finished", true, true},
                          Mode{"committed, then left to its end", false, true}}) {
        SCOPED_TRACE(m.name);
        for (int sys : {990011, 990012})
            conn().execute(
                "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Taxable, Tax, NetAmt) "
                "VALUES ('HQ', ?, ?, 3, 500, 50, 550)",
                {rt::Value::from_int(sys), rt::Value::from_text("RUN" + std::to_string(sys))});
        line(990011, 1, "5");
        {
            db::Transaction tx(conn());
            std::optional<debko::LinesRun> run(std::in_place, conn(), "HQ", 990011);
            for (int l = 2; l <= 301; ++l) line(990011, l, l % 3 == 0 ? "0.7" : (l % 3 == 1 ? "0.1" : "0.2"));
            conn().execute(
                "UPDATE DBA.RPTRANSDTL SET NetAmt = 10.33 WHERE SiteID = 'HQ' AND Sys = 990011 AND "
                "LineNo = 2");
            conn().execute(
                "INSERT INTO DBA.RPTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES ('HQ', "
                "990011, 3, 'VAT', 1)");
            conn().execute("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND Sys = 990011 AND LineNo = 3");
            line(990012, 1, "7");
            line(990012, 2, "8");
            if (m.commit_first) {
                tx.commit();
                // The marker is the run's until it ends: never committed for others to see.
                auto other = db::Connection::open(setting_);
                EXPECT_EQ(other->query_value("SELECT COUNT(*) FROM DBA.RPLINESRUN")->as_int(), 0);
            }
            if (m.finished) run->finish();
            run.reset();
            if (!m.commit_first) tx.commit();
        }
        // 5 + 100 of small amounts, line 2's 0.2 become 10.33, line 3's 0.7 gone.
        EXPECT_EQ(net(990011), "114.43");
        EXPECT_EQ(decimal("SELECT Tax FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = 990011"), "3.00");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSTAXDTL WHERE SiteID = 'HQ' AND Sys = 990011"), 0);
        EXPECT_EQ(net(990012), "15.00");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPLINESRUN"), 0);
        line(990011, 400, "1");
        EXPECT_EQ(net(990011), "115.43");
        conn().execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys IN (990011, 990012)");
    }
}

TEST_P(SharedTables, DatabaseRulesOfGroupsRunsAndHeaders) {
    // A GL group that accounts rows name stays; an unused one can go.
    ARGLGROUP.open();
    ARG.ID = "DOMESTIC";
    ASSERT_TRUE(ARGLGROUP.fetch("KEY1"));
    EXPECT_NE(ARGLGROUP.relate().remove(false), af::Level::Benign);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUPDTL WHERE ID = 'DOMESTIC'"), 2);
    ARG.ID = "STAFF";
    ASSERT_TRUE(ARGLGROUP.fetch("KEY1"));
    EXPECT_EQ(ARGLGROUP.relate().remove(false), af::Level::Benign);
    ARGLGROUP.close();

    // A collection run gets its order number from the database.
    EXPECT_EQ(texts("SELECT OrderNo FROM DBA.ARCollection ORDER BY Sys"),
              (std::vector<std::string>{"HQ-00001", "HQ-00002"}));
    ARCOLLECTION.open();
    ARCOLLECTION.clear();
    ARC1.SiteID = "HQ";
    ARCOLLECTION.access().prime_autonumber();
    EXPECT_EQ(ARC1.Sys, 3);
    ARC1.EntityID = "TRADING";
    ASSERT_EQ(ARCOLLECTION.insert(), af::Level::Benign);
    ASSERT_TRUE(ARCOLLECTION.fetch("PK"));
    EXPECT_EQ(ARC1.OrderNo, "HQ-00003");
    ARCOLLECTION.close();

    // Headers may be saved before they are numbered: two without a number.
    RPTRANSHDR.open();
    for (int i = 0; i < 2; ++i) {
        RPTRANSHDR.clear();
        RPT.SiteID = "NORTH";
        RPTRANSHDR.access().prime_autonumber();
        RPT.TransCode = 3;
        ASSERT_EQ(RPTRANSHDR.insert(), af::Level::Benign) << i;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE SiteID = 'NORTH' AND TrNo = ''"), 2);
    RPTRANSHDR.close();
}

// The host upgrades the schema at every start and may run the demo on a
// database that has it already.
TEST_P(SharedTables, RunNumbersOfSitesWithLongIdsNeverCoincide) {
    struct Run {
        const char* site;
        int sys;
        const char* order_no;  // nullptr: refused
    };
    // Two sites sharing their first nine characters, and runs beyond five digits.
    const Run runs[] = {
        {"ABCDEFGHI1", 1, "ABCDEFGHI1-0001"},
        {"ABCDEFGHI1", 2, "ABCDEFGHI1-0002"},
        {"ABCDEFGHI2", 1, "ABCDEFGHI2-0001"},
        {"ABCDEFGHI1", 9999, "ABCDEFGHI1-9999"},
        {"ABCDEFGHI1", 10000, nullptr},
        {"ABCDEFGHI", 99999, "ABCDEFGHI-99999"},
        {"ABCDEFGHI", 100000, nullptr},
        {"ABCDEFGH", 100000, "ABCDEFGH-100000"},
        {"HQ", 123456, "HQ-123456"},
        {"A-1", 2, "A-1-00002"},
        {"A", 100002, "A-100002"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(std::string(r.site) + " " + std::to_string(r.sys));
        long before = count("SELECT COUNT(*) FROM DBA.ARCollection");
        ARCOLLECTION.open();
        ARCOLLECTION.clear();
        ARC1.SiteID = r.site;
        ARC1.Sys = r.sys;
        ARC1.EntityID = "TRADING";
        af::Level l = ARCOLLECTION.insert();
        if (r.order_no) {
            ASSERT_EQ(l, af::Level::Benign) << af::FILEERROR();
            ASSERT_TRUE(ARCOLLECTION.fetch("PK"));
            EXPECT_EQ(ARC1.OrderNo, r.order_no);
        } else {
            EXPECT_NE(l, af::Level::Benign);
            EXPECT_EQ(af::ERRORCODE(), af::errc::kFileError);
            EXPECT_NE(af::FILEERROR().find(debko::kOrderNoTooLong), std::string::npos) << af::FILEERROR();
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCollection"), before);
        }
        ARCOLLECTION.close();
    }
    // Numbers written by SQL text take the same rule.
    conn().execute(
        "INSERT INTO DBA.ARCollection (SiteID, Sys, EntityID) VALUES ('ABCDEFGHI2', 2, 'TRADING')");
    auto numbers = texts("SELECT OrderNo FROM DBA.ARCollection");
    std::set<std::string> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), numbers.size());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCollection WHERE OrderNo = 'ABCDEFGHI2-0002'"), 1);
}

TEST_P(SharedTables, SecondUpgradeAndFillChangeNothing) {
    const char* tables[] = {"QZSETUP",     "QZXRATE",     "GLCOA",         "CACONTRAACCLIST",
                            "INPRICELIST", "PSTRANSDTL",  "RPTRTYPEUSERS", "ARCustomer",
                            "RPTRANSDTL",  "RPNUMBERING", "ARCollection"};
    std::vector<long> before;
    for (const char* t : tables) before.push_back(count(std::string("SELECT COUNT(*) FROM DBA.") + t));
    af::upgrade_schema(conn());
    fill_demo(conn());
    for (size_t i = 0; i < std::size(tables); ++i)
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM DBA.") + tables[i]), before[i]) << tables[i];
    // The triggers, made again, still keep the header totals.
    auto sys = count("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrType = 'SIP'");
    conn().execute("UPDATE DBA.RPTRANSDTL SET NetAmt = 0 WHERE SiteID = 'HQ' AND Sys = ? AND LineNo = 2",
                   {sys});
    EXPECT_EQ(decimal("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?", {sys}), "396.00");
}

// --demo-size adds that many invoices, each numbered through its type like a new
// one, and the payments of those paid.
TEST_P(SharedTables, DemoSizeAddsThatManyNumberedInvoices) {
    long fixed = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR");
    conn().execute("DELETE FROM DBA.RPTRANSTAXDTL");
    conn().execute("DELETE FROM DBA.RPTRANSDTL");
    conn().execute("DELETE FROM DBA.RPTRANSHDR");
    suite::set_demo_size(40);
    fill_demo(conn());
    const long paid_before = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrType = 'PMT'");
    {
        db::Transaction tx(conn());
        debko::demo_bulk_documents(conn());
        tx.commit();
    }
    suite::set_demo_size(0);
    const long payments = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrType = 'PMT'") - paid_before;
    EXPECT_GT(payments, 0) << "some are paid";
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), fixed + 40 + payments);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT TrNo) FROM DBA.RPTRANSHDR"), fixed + 40 + payments);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE TrType = 'SI' AND NOT EXISTS "
                    "(SELECT 1 FROM DBA.RPTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys)"),
              0);
}

// The host's first administrator gets what the demo logins have, once.
TEST_P(SharedTables, AdministratorIsGrantedTheDemoTypesBatchesAndLists) {
    for (int i = 0; i < 2; ++i) debko::demo_grant_login(conn(), "boss");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRTYPEUSERS WHERE LoginID = 'boss'"),
              count("SELECT COUNT(*) FROM DBA.RPTRTYPE"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLBATCHUSERS WHERE LoginID = 'boss'"),
              count("SELECT COUNT(*) FROM DBA.GLBATCH"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.INRP_CONTRAACCLISTUSERS WHERE LoginID = 'boss'"),
              count("SELECT COUNT(DISTINCT ListID) FROM DBA.INRP_CONTRAACCLIST"));
}

DEBKO_INSTANTIATE_ENGINES(SharedTables);

}  // namespace
