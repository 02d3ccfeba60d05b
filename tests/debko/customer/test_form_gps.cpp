// The GPS objects of the customer form: DBA.GetGPSValue answers a customer's
// latitude or longitude as text, empty when unknown; DBA.AR_UpdateGPSFromLastTrans
// gives the customer the position of its latest document that has one.
// Through the same calls the form makes; every case runs on each engine.
#include <gtest/gtest.h>

#include <string>

#include "debko/customer/test_form_fixture.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"

namespace {

using custform_test::FormTest;

class FormGps : public FormTest {
  protected:
    static std::string gps(const std::string& customer, const std::string& selector) {
        suite::SqlReply q({"TextResult"});
        EXPECT_TRUE(q.call("DBA.GetGPSValue", {rt::Value::from_text(customer), rt::Value::from_text(selector)}));
        q.next();
        return std::string(DUM.TextResult.view());
    }
    static void document(const char* site, int sys, const char* customer, const char* date) {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, CustID) VALUES (?, ?, ?, ?, 3, ?)",
            {site, sys, std::string("G-") + std::to_string(sys), date, customer});
    }
    static void position(const char* kind, const char* id, int sys, const char* lat, const char* lon) {
        sql("INSERT INTO DBA.QZGPSPOSITION (RefType, RefID, Sys, Latitude, Longitude) VALUES (?, ?, ?, ?, ?)",
            {kind, id, sys, lat, lon});
    }
};

TEST_P(FormGps, TheValueOfASelector) {
    position("ARCustomer", "O'K", 0, "1.25", "103.8");
    struct Case {
        const char* customer;
        const char* selector;
        const char* value;
    };
    for (const Case& c : {Case{"O'K", "0", "1.25"}, Case{"O'K", "1", "103.8"}, Case{"O'K", "2", ""},
                          Case{"NOBODY", "0", ""}, Case{"O'K ", "1", "103.8"}}) {
        SCOPED_TRACE(std::string(c.customer) + " " + c.selector);
        EXPECT_EQ(gps(c.customer, c.selector), c.value);
    }
}

TEST_P(FormGps, UpdateTakesTheLatestDocumentWithAPosition) {
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName) VALUES ('G1', 'Moving'), ('G2', 'Still')");
    position("ARCustomer", "G2", 0, "5", "6");
    document("HQ", 8001, "G1", "2025-03-01");
    document("HQ", 8002, "G1", "2025-03-05");
    document("HQ", 8003, "G1", "2025-03-05");
    document("HQ", 8004, "G1", "2025-03-09");  // the latest, without a position
    position("RPTransHdr", "HQ", 8001, "-1", "-1");
    position("RPTransHdr", "HQ", 8002, "-2", "-2");
    position("RPTransHdr", "HQ", 8003, "-3.5", "100.25");
    suite::SqlReply q;
    for (const char* customer : {"G1", "G2"})
        ASSERT_TRUE(q.call_no_result("DBA.AR_UpdateGPSFromLastTrans", {rt::Value::from_text(customer)}));
    EXPECT_EQ(gps("G1", "0"), "-3.5") << "the same day: the later Sys";
    EXPECT_EQ(gps("G1", "1"), "100.25");
    EXPECT_EQ(gps("G2", "0"), "5") << "without documents the position stays";
    // Taken again, the customer keeps one position.
    ASSERT_TRUE(q.call_no_result("DBA.AR_UpdateGPSFromLastTrans", {rt::Value::from_text("G1")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZGPSPOSITION WHERE RefType = 'ARCustomer' AND RefID = 'G1'"), 1);
}

DEBKO_INSTANTIATE_ENGINES(FormGps);

}  // namespace
