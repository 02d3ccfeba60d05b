// The sales returns of the demo: every state of the list can be tried, with
// inventory returns posted and not and allocations from the return and from a
// statement; a second fill adds nothing; every named return lists its lines,
// and the tax adjustments of two can be deleted, or are refused while posted.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "debko/demo.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "support/db_fixture.h"
#include "suite/sqltext.h"
#include "support/module_fixture.h"

namespace {

class ReturnDemo : public dbtest::ModuleTest {
  protected:
    static long count(std::string_view sql) {
        auto v = conn().query_value(sql);
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : -1;
    }
};

TEST_P(ReturnDemo, EveryStateOfAReturnCanBeTried) {
    load_demo_rows();
    const char* kReturn = "SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE h.TransCode = 4 AND h.TrNo LIKE 'SR-DEMO-%' AND ";
    const char* cases[] = {
        "h.Approved = 0 AND h.Void_ = 0",
        "h.Approved = 1 AND h.Posted = 0",
        "h.Posted = 1",
        "h.Void_ = 1",
        "EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p WHERE p.TrNo = h.TrNo AND p.FromMovt = 0)",
        "EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p WHERE p.TrNo = h.TrNo AND p.FromMovt = 1)",
        "EXISTS (SELECT 1 FROM DBA.INTRANSHDR i WHERE i.InvoiceNo = h.TrNo AND i.Posted = 0)",
        "EXISTS (SELECT 1 FROM DBA.INTRANSHDR i WHERE i.InvoiceNo = h.TrNo AND i.Posted = 1)",
        "EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = h.TrType AND u.LoginID = 'clerk')",
    };
    for (const char* c : cases) EXPECT_GE(count(std::string(kReturn) + c), 1) << c;
    long before = count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4");
    debko::demo_returns(conn());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4"), before);
}

TEST_P(ReturnDemo, ReturnsListTheirLinesAndTaxAdjustmentsCanBeTried) {
    load_demo_rows();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE h.TransCode = 4 AND h.TrNo LIKE 'SR-DEMO-%' AND "
                    "NOT EXISTS (SELECT 1 FROM DBA.VRETURNDTL v WHERE v.RETURNNO = h.TrNo)"),
              0);
    // What the form asks before it offers "&Delete Tax Adjustment".
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h JOIN DBA.ARCUSTOMER c ON c.CustID = h.CustTaxto WHERE "
                    "h.TrNo IN ('SR-DEMO-0008', 'SR-DEMO-0009') AND h.TaxAdjCreated = 1 AND h.TaxCalc <> 'N' AND "
                    "h.TaxInvoiceNo <> '' AND c.TaxGroupID = 'A2'"),
              2);
    struct Case {
        const char* no;
        long answer;
        const char* held;
        long left;
    };
    const Case cases[] = {{"SR-DEMO-0009", 34, "TA-DEMO-0009C", 1}, {"SR-DEMO-0008", 0, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_GE(count(std::string("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = '") + c.no +
                        "' AND Remarks = '*TaxAdj*'"),
                  1);
        suite::SqlReply q({"LongResult", "TextResult"});
        ASSERT_TRUE(q.call("DBA.RP_DelTaxAdj", {rt::Value(c.no), rt::Value::from_int(1)})) << af::FILEERROR();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(DUM.LongResult, c.answer);
        EXPECT_EQ(std::string(DUM.TextResult.trimmed()), c.held);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = '") + c.no +
                        "' AND Remarks = '*TaxAdj*'"),
                  c.left);
    }
}

DEBKO_INSTANTIATE_ENGINES(ReturnDemo);

}  // namespace
