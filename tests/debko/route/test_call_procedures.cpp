// The database's call-management procedures: the download of a call day's
// visits (and focus-item lines), the times and statuses taken from confirmed
// mobile plans, a new mobile plan on the customer's price list, the sales
// orders made from a visit's lines (one per terms of payment, once per
// visit, also with two users at once), and the reversible password text of
// a mobile login.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "runtime/date.h"
#include "suite/dbproc/wap_crypt.h"
#include "suite/sqltext.h"
#include "support/call_fixture.h"
#include "support/db_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Seeds call days, visits and lines, runs the DBA procedures on them and compares the rows they
// leave, and the error text of a refusal, with literal values. The static wrappers fix the
// arguments the tests don't vary; they return success or failure, and plan_header returns the
// number the procedure answers with. Sys ties a call day to its visits and their lines, so a test
// uses one number for all of them. A refusal is checked twice, by its message and by a count
// showing that nothing was written.
class CallProcedures : public call_test::CallTest {
  protected:
    // Runs a procedure that returns no rows. The error text is taken straight after the call,
    // before another statement can replace it, and is written on success as well as on failure.
    static bool call(std::string_view name, const std::vector<rt::Value>& args,
                     std::string* error = nullptr) {
        suite::SqlReply q;
        bool ok = q.call_no_result(name, args);
        if (error) *error = af::FILEERROR();
        return ok;
    }
    // Only the call day, its date and the item flag vary. The fixed SO and L1 come back as TrType
    // and LocationID of the item lines; with down at 0 visits are made without lines.
    static bool download(int sys, rt::LONG date, int down, std::string* error = nullptr) {
        return call("DBA.IN_DesktopDownloadCallMgmt",
                    {rt::Value::from_int(sys), rt::Value::from_date(date), rt::Value("A"),
                     rt::Value::from_int(1), rt::Value("SO"), rt::Value("L1"), rt::Value::from_int(down)},
                    error);
    }
    // Orders a visit named by call day, representative and customer. The fixed 7 and L1 reappear
    // in the orders as XRPeriod and LocationID, so a change here also changes the expected rows.
    static bool create_so(int sys, const char* rep, const char* cust, const char* type = "SO",
                          std::string* error = nullptr) {
        return call("DBA.IN_CreateSOFromCallManagement",
                    {rt::Value::from_int(sys), rt::Value(rep), rt::Value(cust), rt::Value("SAM"),
                     rt::Value(type), rt::Value::from_int(7), rt::Value("L1")},
                    error);
    }
    // Returns the Sys of the plan made, or the 0 the procedure answers when it makes none. The -1
    // stands for no answer row at all, which keeps a broken call apart from a refused plan.
    static long plan_header(const char* rep, const char* cust, rt::LONG date) {
        suite::SqlReply q;
        EXPECT_TRUE(
            q.call("DBA.AR_WAPInsertHdr", {rt::Value(rep), rt::Value(cust), rt::Value::from_date(date)}));
        return q.next() ? DUM.LongResult : -1;
    }
};

TEST_P(CallProcedures, DownloadMakesOneUnvisitedVisitPerRouteRowOfAnUnblockedRepresentative) {
    add_call_day(5, "A", 1, "S1", day(2017, 4, 3));
    ASSERT_TRUE(download(5, day(2017, 4, 3), 0));
    // Reading by SqNo puts C2 before C1, so the visits follow a sequence of their own and not the
    // customers' IDs.
    EXPECT_THAT(rows("SELECT SalesRepID, CustomerID, SqNo, CallStatus, CreateSO_ FROM DBA.ARSALESREPCALLDTL "
                     "WHERE Sys = 5 ORDER BY SqNo"),
                ElementsAre("R1/C2/1/0/0", "R1/C1/2/0/0"));
    EXPECT_EQ(count("ARSALESREPCALLDTLITEM"), 0);
    std::string error;
    // The same download again is refused as a whole, and the count of two shows that no visit was
    // doubled.
    EXPECT_FALSE(download(5, day(2017, 4, 3), 0, &error));
    EXPECT_EQ(error, "The visits of this call day have been downloaded already.");
    EXPECT_EQ(count("ARSALESREPCALLDTL"), 2);
}

TEST_P(CallProcedures, DownloadWithItemsAddsAZeroQuantityPricedLinePerValidFocusItem) {
    add_item("I2");
    add_item("I3");
    add_version("A", 1, day(2017, 4, 1), day(2017, 4, 30));
    add_version("A", 2, day(2017, 5, 1), day(2017, 5, 31));  // not valid on the day
    add_focus_item("A", 1, "I1");
    add_focus_item("A", 1, "I2");
    add_focus_item("A", 2, "I3");
    add_call_day(5, "A", 1, "S1", day(2017, 4, 3));
    // Version 1 covers 3 April and holds I1 and I2, so two visits get two lines apiece, four in
    // all, with LineNo starting again at 1 for the second customer. I3 belongs to the May version
    // and stays out. The zero quantities mean that these lines alone can't make an order yet.
    ASSERT_TRUE(download(5, day(2017, 4, 3), 1));
    // C1 has terms with R1 (the first, T30, prices the line); C2 none.
    EXPECT_THAT(rows("SELECT CustomerID, LineNo, ItemID, QT, UnitPrice, TOPID, TrType, LocationID, TaxCalc, "
                     "XRPeriod FROM DBA.ARSALESREPCALLDTLITEM ORDER BY CustomerID, LineNo"),
                ElementsAre("C1/1/I1/0.0000/12.0000/T30/SO/L1/E/7", "C1/2/I2/0.0000/0.0000/T30/SO/L1/E/7",
                            "C2/1/I1/0.0000/0.0000//SO/L1/E/7", "C2/2/I2/0.0000/0.0000//SO/L1/E/7"));
}

TEST_P(CallProcedures, ConfirmedPlansGiveTheirTimeWhereAVisitHasNoneAndRaiseTheStatus) {
    rt::LONG d = day(2017, 4, 3);
    add_call_day(5, "A", 1, "S1", d);
    add_visit(5, "R1", "C1", d);
    add_visit(5, "R1", "C2", d);
    add_visit(5, "R2", "C1", d);
    add_visit(5, "R2", "C2", d, 0, 0);
    // This visit already has a time of 8:00 before the plans are applied, to show that a plan
    // doesn't overwrite it.
    sql("UPDATE DBA.ARSALESREPCALLDTL SET Actual_CallTime = ? WHERE SalesRepID = 'R1' AND CustomerID = 'C2'",
        {rt::Value::from_time(rt::make_time(8, 0, 0))});
    add_plan(1, "R1", "C1", d, rt::make_time(9, 30, 0), 1);
    add_plan(2, "R1", "C2", d, rt::make_time(10, 0, 0), 1, "SO0001");
    add_plan(3, "R2", "C1", d, rt::make_time(11, 0, 0), 0);      // not confirmed
    add_plan(4, "R2", "C2", d + 1, rt::make_time(11, 0, 0), 1);  // another day
    suite::SqlReply q;
    ASSERT_TRUE(q.call_no_result("DBA.WAPSOCallTime", {rt::Value::from_int(5)}));
    // R1/C1 had no time, so it takes 9:30 and status 4. R1/C2 keeps 8:00 although its plan says
    // 10:00, but its status still rises, to 5, as that plan carries an order number. Both R2
    // visits keep a null time and status 0: one plan is unconfirmed, the other lies a day later.
    EXPECT_THAT(rows("SELECT SalesRepID, CustomerID, Actual_CallTime, CallStatus FROM DBA.ARSALESREPCALLDTL "
                     "ORDER BY SalesRepID, CustomerID"),
                ElementsAre("R1/C1/" + std::to_string(rt::make_time(9, 30, 0)) + "/4",
                            "R1/C2/" + std::to_string(rt::make_time(8, 0, 0)) + "/5", "R2/C1/<null>/0",
                            "R2/C2/<null>/0"));
}

TEST_P(CallProcedures, ANewPlanTakesTheLowestValidVersionAndThePairsFirstTerms) {
    long sys = plan_header("R1", "C1", day(2017, 4, 3));
    EXPECT_EQ(sys, 1);
    EXPECT_THAT(rows("SELECT Sys, UserID, CustID, PriceID, VersionNo, TopID, SONumber FROM DBA.WAPSOPlan"),
                ElementsAre("1/R1/C1/P1/1/T30/"));
    // C2 has no terms of payment with R1, which doesn't stop the plan; it takes the next Sys, 2.
    EXPECT_EQ(plan_header("R1", "C2", day(2017, 4, 3)), 2);
    // No version holds the date: no plan.
    EXPECT_EQ(plan_header("R1", "C1", day(2018, 1, 2)), 0);
    // The refused date left no row behind, so only the two plans made above are counted.
    EXPECT_EQ(count("WAPSOPLAN"), 2);
}

TEST_P(CallProcedures, AnOrderPerTermsOfPaymentCarriesTheVisitsLinesWithAQuantity) {
    rt::LONG d = day(2017, 4, 3);
    add_call_day(5, "A", 1, "S1", d);
    add_visit(5, "R1", "C1", d);
    add_line(5, "R1", "C1", 1, "T30", "2", "22");
    add_line(5, "R1", "C1", 2, "T60", "1", "11", "BOX");
    add_line(5, "R1", "C1", 3, "T30", "0", "0");  // stock counted only
    add_line(5, "R1", "C1", 4, "T30", "3", "33");
    ASSERT_TRUE(create_so(5, "R1", "C1"));
    // T30 adds up 22 and 33 to 55, and T60 has its single 11. The line without a quantity adds
    // nothing.
    EXPECT_THAT(
        rows("SELECT TrNo, TrType, TransCode, Approved, SiteID, PeriodID, EntityID, CustID, SalesRepID, "
             "TOP_ID, TOP_days, NetAmt, XRPeriod, TaxCalc FROM DBA.PSTRANSHDR ORDER BY TrNo"),
        ElementsAre("SO1/SO/52/0/S1/1/A/C1/R1/T30/30/55.0000/7/E",
                    "SO2/SO/52/0/S1/1/A/C1/R1/T60/60/11.0000/7/E"));
    EXPECT_THAT(
        rows("SELECT h.TOP_ID, l.LineNo, l.ItemID, l.QT, l.UnitID, l.Qty, l.NetAmt, l.LocationID FROM "
             "DBA.PSTRANSDTL l JOIN DBA.PSTRANSHDR h ON h.SiteID = l.SiteID AND h.Sys = l.Sys "
             "ORDER BY h.TOP_ID, l.LineNo"),
        ElementsAre("T30/1/I1/2.0000/PCS/2.0000/22.0000/L1", "T30/2/I1/3.0000/PCS/3.0000/33.0000/L1",
                    "T60/1/I1/1.0000/BOX/12.0000/11.0000/L1"));
    // The visit is marked as ordered and gets status 5, the same status a confirmed plan with an
    // order number gives it.
    EXPECT_THAT(rows("SELECT CreateSO_, CallStatus FROM DBA.ARSALESREPCALLDTL"), ElementsAre("1/5"));
    // Without a project, as an invoice without one matches when the order is advanced.
    EXPECT_EQ(count("PSTRANSHDR", "ProjectID = ''"), 2);
}

// The orders take their numbers from the order type's counter, by its kind in
// the call day's period, past numbers other orders already carry.
TEST_P(CallProcedures, OrdersAreNumberedByTheTypesCounter) {
    // The first and second number expected under each Numbering kind. The final digit is the
    // count, which starts at 1 for each kind: SO17011 is followed by SO17012.
    struct Case {
        const char* numbering;
        const char* first;
        const char* second;
    } cases[] = {
        {"2", "SO1", "SO2"},
        {"3", "SO00011", "SO00012"},
        {"4", "SO17011", "SO17012"},
        {"5", "SO20171", "SO20172"},
    };
    rt::LONG d = day(2017, 4, 3);
    add_call_day(5, "A", 1, "S1", d);
    int visit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbering);
        sql("UPDATE DBA.QZTRTYPE SET Numbering = ? WHERE TrType = 'SO'", {c.numbering});
        // A visit can be ordered once, so each kind needs a customer of its own, V1 to V4. That
        // also lets the query below pick out this round's two orders.
        std::string cust = "V" + std::to_string(++visit);
        add_visit(5, "R1", cust, d);
        add_line(5, "R1", cust, 1, "T30", "2", "22");
        add_line(5, "R1", cust, 2, "T60", "1", "11");
        ASSERT_TRUE(create_so(5, "R1", cust.c_str()));
        EXPECT_THAT(rows("SELECT TrNo FROM DBA.PSTRANSHDR WHERE CustID = '" + cust + "' ORDER BY TrNo"),
                    ElementsAre(c.first, c.second));
    }
    // An order numbered elsewhere with the counter's next number is passed over.
    sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, TrType, TransCode) VALUES ('S1', 900, 'SO20173', "
        "'SO', 52)");
    // Numbering is still 5 from the last round, so the counter would give SO20173 next. That
    // number is now taken, and the order gets SO20174.
    add_visit(5, "R1", "V9", d);
    add_line(5, "R1", "V9", 1, "T30", "2", "22");
    ASSERT_TRUE(create_so(5, "R1", "V9"));
    EXPECT_THAT(rows("SELECT TrNo FROM DBA.PSTRANSHDR WHERE CustID = 'V9'"), ElementsAre("SO20174"));
}

TEST_P(CallProcedures, AnOrderIsRefusedTwiceForAVisitWithoutQuantityOrForAnotherType) {
    rt::LONG d = day(2017, 4, 3);
    add_call_day(5, "A", 1, "S1", d);
    add_visit(5, "R1", "C1", d);
    add_visit(5, "R1", "C2", d);
    add_line(5, "R1", "C1", 1, "T30", "2", "22");
    add_line(5, "R1", "C2", 1, "T30", "0", "0");
    struct Case {
        const char *what, *rep, *cust, *type, *error;
    } cases[] = {
        {"not a sales-order type", "R1", "C1", "SH", "Transaction Type SH is not a sales order type."},
        {"no quantity", "R1", "C2", "SO", "There is no item with a quantity for a Sales Order."},
        {"no such visit", "R2", "C1", "SO", "The visit of this call day is not found."},
    };
    // The first case fails on R1/C1, the visit that is ordered successfully further down, so a
    // refusal must leave the visit open for another try.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(create_so(5, c.rep, c.cust, c.type, &error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(count("PSTRANSHDR"), 0);
    // Neither the flag nor the status has moved, so the refused calls didn't mark the visits
    // before failing.
    EXPECT_THAT(
        rows("SELECT CustomerID, CreateSO_, CallStatus FROM DBA.ARSALESREPCALLDTL ORDER BY CustomerID"),
        ElementsAre("C1/0/0", "C2/0/0"));
    ASSERT_TRUE(create_so(5, "R1", "C1"));
    std::string error;
    // The second order fails on the mark the first one set, and the header count stays at one.
    EXPECT_FALSE(create_so(5, "R1", "C1", "SO", &error));
    EXPECT_EQ(error, "A Sales Order has been created from this visit already.");
    EXPECT_EQ(count("PSTRANSHDR"), 1);
}

TEST_P(CallProcedures, TwoUsersOrderingOneVisitAtOnceMakeOneOrder) {
    rt::LONG d = day(2017, 4, 3);
    add_call_day(5, "A", 1, "S1", d);
    add_visit(5, "R1", "C1", d);
    add_line(5, "R1", "C1", 1, "T30", "2", "22");
    // Each thread writes its own entry, and the test reads them only after both threads have been
    // joined, so no lock is needed.
    struct Run {
        bool ok = false;
        std::string error;
    } runs[2];
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (auto& r : runs)
        threads.emplace_back([&r, &ready] {
            // Connecting comes before the thread reports ready, so that the time it takes doesn't
            // separate the two calls. Both threads then spin until the count is 2 and order at
            // nearly the same moment.
            af::connection();
            ++ready;
            while (ready < 2) std::this_thread::yield();
            r.ok = create_so(5, "R1", "C1", "SO", &r.error);
            af::close_connection();
        });
    for (auto& t : threads) t.join();
    // Different flags mean exactly one success; which thread wins is left open, so the error is
    // read from whichever one lost.
    EXPECT_NE(runs[0].ok, runs[1].ok);
    EXPECT_EQ((runs[0].ok ? runs[1] : runs[0]).error,
              "A Sales Order has been created from this visit already.");
    EXPECT_EQ(count("PSTRANSHDR"), 1);
    // One visit line gives one order line, so the losing call left no stray line without a header
    // either.
    EXPECT_EQ(count("PSTRANSDTL"), 1);
}

TEST_P(CallProcedures, OneCallDayPerEntityAndDateButAnyNumberNotYetDated) {
    add_call_day(1, "A", 1, "S1", day(2017, 4, 3));
    add_call_day(2, "B", 1, "S1", day(2017, 4, 3));  // another entity
    // CallDate is left out and stays null, so two such days of entity A stand side by side without
    // breaking the rule.
    sql("INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, RouteID, PeriodID, SiteID, DownCall) VALUES "
        "(3, 'A', 0, 1, 'S1', 0), (4, 'A', 0, 1, 'S1', 0)");
    // The other site, S2, doesn't help: entity and date alone decide, and the insert is refused by
    // an exception.
    EXPECT_ANY_THROW(add_call_day(5, "A", 1, "S2", day(2017, 4, 3)));
    EXPECT_EQ(count("ARSALESREPCALLHDR"), 4);
}

TEST_P(CallProcedures, ThePasswordTextDecryptsUnderItsKeyOnlyAndRepeatsItself) {
    // TextResult names the field that next() fills from the answer row, so DUM.TextResult is valid
    // only after next() has succeeded.
    suite::SqlReply q({"TextResult"});
    ASSERT_TRUE(q.call("DBA.WAPEncrypt", {rt::Value("O'Brien pw"), rt::Value("kqz947")}));
    ASSERT_TRUE(q.next());
    std::string stored = DUM.TextResult.str();
    EXPECT_EQ(stored.substr(0, 3), "W1:");
    // The text made through the procedure is read back by the C++ function, so both sides must
    // keep to one format.
    EXPECT_EQ(suite::dbproc::wap_decrypt(stored, "kqz947"), "O'Brien pw");
    // Encrypting the same password under the same key gives the same text again, with no random
    // part.
    EXPECT_EQ(suite::dbproc::wap_encrypt("O'Brien pw", "kqz947"), stored);
    // A wrong key gives no value at all instead of unreadable characters, so a caller can tell the
    // failure.
    EXPECT_EQ(suite::dbproc::wap_decrypt(stored, "abc123"), std::nullopt);
    EXPECT_NE(suite::dbproc::wap_encrypt("O'Brien pw", "abc123"), stored);
    EXPECT_NE(suite::dbproc::wap_encrypt("O'Brien pX", "kqz947"), stored);
    // The longest password still fits the column; one more byte is refused.
    auto longest = suite::dbproc::wap_encrypt(std::string(149, 'x'), "kqz947");
    ASSERT_TRUE(longest);
    EXPECT_LE(longest->size(), 255u);
    std::string error;
    // The limit holds in the procedure too, with a message naming 149; 150 characters are refused
    // and not cut off.
    EXPECT_FALSE(call("DBA.WAPEncrypt", {rt::Value(std::string(150, 'x')), rt::Value("kqz947")}, &error));
    EXPECT_EQ(error, "The password is longer than 149 characters.");
}

// Supplies the engines as test parameters; without it the TEST_P bodies above would have nothing
// to run on.
DEBKO_INSTANTIATE_ENGINES(CallProcedures);

}  // namespace
