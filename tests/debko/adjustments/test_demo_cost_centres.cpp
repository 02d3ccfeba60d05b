// The split's demo rows: the promotion account needs two cost-centre numbers,
// and the demo promotion credit is split over both so that it adds up.
#include <gtest/gtest.h>

#include "debko/demo.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

class CostCentreDemo : public dbtest::ModuleTest {
  protected:
    static long count(std::string_view sql) {
        auto v = conn().query_value(sql);
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : -1;
    }
};

TEST_P(CostCentreDemo, ThePromotionCreditIsSplitOverBothNumbersOfItsAccount) {
    load_demo_rows();
    EXPECT_EQ(
        count("SELECT COUNT(DISTINCT a.CC_No) FROM DBA.GLCOACC a JOIN DBA.RPTRANSHDR h ON h.COAID = a.COAID "
              "WHERE h.TransCode = 34"),
        2);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT c.CC_No) FROM DBA.RPTRCCDTL c"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR h WHERE h.TransCode = 34 AND EXISTS (SELECT 1 FROM "
                    "DBA.RPTRCCDTL c WHERE c.SiteID = h.SiteID AND c.Sys = h.Sys) AND "
                    "DBA.RPTrHdr_CheckCC(h.SiteID, h.Sys) = 0"),
              1);
}

DEBKO_INSTANTIATE_ENGINES(CostCentreDemo);

}  // namespace
