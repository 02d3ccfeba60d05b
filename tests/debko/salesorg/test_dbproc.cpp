// The database's numbering of master codes and the representative history
// procedure, called as the forms call them: the code's format from the
// setup row, a counter that advances only with its transaction and skips
// codes typed by hand, and the periods of a representative's history.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/salesorg_fixture.h"

namespace {

class SalesDbProcs : public salesorg_test::SalesorgTest {
  protected:
    // DBA.QZGetNewMasterID as the representative form calls it.
    static std::string new_rep_id(std::vector<rt::Value> extra = {}) {
        std::vector<rt::Value> args{rt::Value("ARSalesRep"), rt::Value("ENT"), rt::Value("SITE9")};
        for (auto& v : extra) args.push_back(v);
        while (args.size() < 21) args.push_back(rt::Value(""));
        suite::SqlReply q({"TextResult"});
        if (!q.call("DBA.QZGetNewMasterID", args)) return "failed: " + af::FILEERROR();
        q.next();
        return DUM.TextResult.str();
    }
    static bool history(const char* rep, const char* name, const rt::Value& date, int flag, const char* spv) {
        suite::SqlReply q;
        return q.call_no_result("DBA.insertARSalesRepHist", {rt::Value(rep), rt::Value(name), date,
                                                             rt::Value::from_int(flag), rt::Value(spv)});
    }
    // The server's date is the program's clock.
    static rt::LONG server_today() { return rt::today(); }
    static std::string day(rt::LONG d) { return d ? rt::iso_date(d) : "<null>"; }
    static std::string hist(int no, const char* column) {
        std::string v = text(
            std::string("SELECT CAST(") + column + " AS VARCHAR(10)) FROM DBA.ARSALESREPHIST WHERE No_ = ?",
            {no});
        return v;
    }
};

struct FormatCase {
    std::vector<std::pair<std::string, int>> segments;
    std::vector<std::string> codes;  // the first codes, in order
};

TEST_P(SalesDbProcs, CodesFollowTheSegmentsOfTheSetupRow) {
    int year = rt::date_year(server_today());
    std::string yyyy = std::to_string(year), yy = yyyy.substr(2);
    const FormatCase cases[] = {
        {{{"SR", 0}, {"Counter", 4}}, {"SR0001", "SR0002"}},
        {{{"Entity", 0}, {"Counter", 3}}, {"ENT001", "ENT002"}},
        {{{"Site", 2}, {"YY", 0}, {"Counter", 2}}, {"SI" + yy + "01", "SI" + yy + "02"}},
        {{{"YYYY", 0}, {"Counter", 0}}, {yyyy + "0001"}},
        {{{"R", 0}}, {"R0001"}},  // without a counter segment one of four digits ends the code
        {{{"SR", 0}, {"Counter", 1}}, {"SR1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.front());
        sql("DELETE FROM DBA.QZAUTOMATICIDNO");
        set_numbering(1, c.segments);
        for (const auto& code : c.codes) EXPECT_EQ(new_rep_id(), code);
    }
}

TEST_P(SalesDbProcs, TheCustomerFormsDimensionNamesTakeTheirGroupNumbers) {
    sql("INSERT INTO DBA.QZSETUPAUTOMATICID (masterID, Autonumber, SegmentName1, SegmentName2, "
        "SegmentLength1, "
        "SegmentLength2) VALUES ('ARCustomer', 1, 'Region', 'Counter', 0, 3)");
    std::vector<rt::Value> args{rt::Value("ARCustomer"), rt::Value("ENT"),   rt::Value("S1"),
                                rt::Value("Name"),       rt::Value("AREA"),  rt::Value("7"),
                                rt::Value("42"),         rt::Value("3"),     rt::Value("1"),
                                rt::Value("Group"),      rt::Value("Region")};
    while (args.size() < 21) args.push_back(rt::Value(""));
    suite::SqlReply q({"TextResult"});
    ASSERT_TRUE(q.call("DBA.QZGetNewMasterID", args));
    q.next();
    EXPECT_EQ(DUM.TextResult.str(), "42001");
}

TEST_P(SalesDbProcs, WithoutAutomaticNumberingTheReplyIsAnErrorTextTooLongForAnId) {
    EXPECT_GT(new_rep_id().size(), 10u);
    set_numbering(0, {{"SR", 0}, {"Counter", 4}});
    EXPECT_GT(new_rep_id().size(), 10u);
    EXPECT_EQ(count("QZAUTOMATICIDNO"), 0);
}

TEST_P(SalesDbProcs, TheCounterAdvancesOnlyWithItsTransactionAndSkipsCodesInUse) {
    set_numbering(1, {{"SR", 0}, {"Counter", 4}});
    {
        db::Transaction tx(conn());
        EXPECT_EQ(new_rep_id(), "SR0001");
        tx.rollback();
    }
    EXPECT_EQ(new_rep_id(), "SR0001");
    add_rep("SR0002", "Typed", "S1");
    add_rep("SR0003", "Typed", "S1");
    EXPECT_EQ(new_rep_id(), "SR0004");
}

TEST_P(SalesDbProcs, HistoryPeriodsCloseTheDayBeforeTheNextOneStarts) {
    rt::LONG today = server_today();
    rt::LONG registered = today - 30;
    // The first period starts on the given date (as yyyy-mm-dd text).
    ASSERT_TRUE(history("R1", "Anna", rt::Value(rt::iso_date(registered)), 1, "S1"));
    EXPECT_EQ(hist(1, "StartDate"), day(registered));
    EXPECT_EQ(text("SELECT EndDate FROM DBA.ARSALESREPHIST WHERE No_ = 1"), "<null>");
    // A change closes it yesterday and opens a period today, whatever date is passed.
    ASSERT_TRUE(history("R1", "Anna B", rt::Value(rt::iso_date(registered)), 0, "S2"));
    EXPECT_EQ(hist(1, "EndDate"), day(today - 1));
    EXPECT_EQ(hist(2, "StartDate"), day(today));
    EXPECT_EQ(text("SELECT SalesName FROM DBA.ARSALESREPHIST WHERE No_ = 2"), "Anna B");
    // A second change on the same day closes today's period on its first day.
    ASSERT_TRUE(history("R1", "Anna B", rt::Value(rt::iso_date(registered)), 0, "S3"));
    EXPECT_EQ(hist(2, "EndDate"), day(today));
    EXPECT_EQ(count("ARSALESREPHIST", "SalesRepID = 'R1' AND EndDate IS NULL"), 1);
    EXPECT_EQ(text("SELECT SpvID FROM DBA.ARSALESREPHIST WHERE EndDate IS NULL"), "S3");
    // Another representative numbers on; without an open period a change starts on the given date.
    ASSERT_TRUE(history("R2", "Ben", rt::Value(rt::iso_date(registered)), 0, "S1"));
    EXPECT_EQ(hist(4, "StartDate"), day(registered));
    EXPECT_EQ(text("SELECT SalesRepID FROM DBA.ARSALESREPHIST WHERE No_ = 4"), "R2");
}

TEST_P(SalesDbProcs, HistoryRefusesAMissingRepAndAnUnknownFlagWithoutWriting) {
    EXPECT_FALSE(history("", "Nobody", rt::Value("2024-01-01"), 1, "S1"));
    EXPECT_FALSE(af::FILEERROR().empty());
    EXPECT_FALSE(history("R1", "Anna", rt::Value("2024-01-01"), 2, "S1"));
    EXPECT_EQ(count("ARSALESREPHIST"), 0);
}

// Near midnight in a zone east of UTC the local day is not UTC's: the
// procedures stamp the local one on both engines.
class LocalDayProcs : public SalesDbProcs {
  protected:
    void TearDown() override {
        rt::Clock::reset();
        rt::set_time_zone("");
        SalesDbProcs::TearDown();
    }
};

struct LocalDay {
    int64_t instant;  // seconds since 1970 UTC
    const char* day;  // in Jakarta
};

// 2026-12-31 16:30 UTC is 23:30 in Jakarta; an hour later it is 2027 there.
const LocalDay kJakarta[] = {{1798734600, "2026-12-31"}, {1798734600 + 3600, "2027-01-01"}};

TEST_P(LocalDayProcs, NewCodesTakeTheYearAndMonthOfTheLocalDay) {
    ASSERT_TRUE(rt::set_time_zone("Asia/Jakarta"));
    set_numbering(1, {{"YYYY", 0}, {"MM", 0}, {"Counter", 2}});
    for (const LocalDay& c : kJakarta) {
        SCOPED_TRACE(c.day);
        rt::Clock::set_instant_for_test(c.instant);
        std::string code = new_rep_id();
        EXPECT_EQ(code.substr(0, 6), std::string(c.day).substr(0, 4) + std::string(c.day).substr(5, 2))
            << code;
    }
}

TEST_P(LocalDayProcs, HistoryStartsOnTheLocalDay) {
    ASSERT_TRUE(rt::set_time_zone("Asia/Jakarta"));
    int no = 0;
    for (const LocalDay& c : kJakarta) {
        SCOPED_TRACE(c.day);
        rt::Clock::set_instant_for_test(c.instant);
        ASSERT_TRUE(
            history("R1", "Anna", rt::Value(""), no == 0 ? 1 : 0, ("S" + std::to_string(no)).c_str()));
        ++no;
        EXPECT_EQ(hist(no, "StartDate"), c.day);
    }
    EXPECT_EQ(hist(1, "EndDate"), "2026-12-31");
}

DEBKO_INSTANTIATE_ENGINES(SalesDbProcs);
DEBKO_INSTANTIATE_ENGINES(LocalDayProcs);

}  // namespace
