// The sales returns of the demo: every state of the list can be tried, with
// inventory returns posted and not and allocations from the return and from a
// statement; a second fill adds nothing.
#include <gtest/gtest.h>

#include "debko/demo.h"
#include "debko/returns/returns.h"
#include "support/db_fixture.h"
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
    debko::demo_all(conn());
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

DEBKO_INSTANTIATE_ENGINES(ReturnDemo);

}  // namespace
