// The classification's demo rows hold together: every segment of a demo group
// names a value of its level, every level-1 value's cost centre is one of its
// cost-centre name, and every group number fits the demo's automatic customer
// numbers. Every level and the first three dimensions are named, so each
// window can be tried, and every group names a value of each level (a named
// level is required). A second fill writes nothing new.
#include <gtest/gtest.h>

#include "debko/classification/demo.h"
#include "debko/classification/shapes.h"
#include "debko/dict/classification.h"
#include "suite/tables/demo.h"
#include "support/classification_fixture.h"
#include "support/db_fixture.h"

namespace {

using classification_test::ClassificationTest;

class ClassificationDemo : public ClassificationTest {};

TEST_P(ClassificationDemo, TheDemoRowsHoldTogether) {
    suite::demo_ledger(conn());
    debko::demo_classification(conn());
    debko::demo_classification(conn());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARTABLENAMES"), 1);

    for (char d : std::string("ABCD"))
        for (int n = 1; n <= 5; ++n) {
            const std::string group = std::string("DBA.ARCUSTOMERGROUP") + d;
            const std::string level = std::string("DBA.ARGROUP") + d + std::to_string(n);
            const std::string segment = "Segment0" + std::to_string(n);
            EXPECT_EQ(
                count("SELECT COUNT(*) FROM " + group + " g WHERE g." + segment +
                      " <> '' AND NOT EXISTS (SELECT 1 FROM " + level + " v WHERE v.ID = g." + segment + ")"),
                0)
                << group << " " << segment;
        }
    for (char d : std::string("ABCD")) {
        const std::string level = std::string("DBA.ARGROUP") + d + "1";
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + level +
                        " v WHERE v.CCID <> '' AND NOT EXISTS (SELECT 1 FROM DBA.GLCOSTCENTER c WHERE "
                        "c.CC_No = v.CCNo "
                        "AND c.CC_ID = v.CCID AND c.Closed = 0)"),
                  0)
            << level;
    }

    ASSERT_TRUE(debko::classification::read_group_structure());
    const rt::CSTRING<26>* names[4][6] = {{&ART.GROUPA, &ART.A1, &ART.A2, &ART.A3, &ART.A4, &ART.A5},
                                          {&ART.GROUPB, &ART.B1, &ART.B2, &ART.B3, &ART.B4, &ART.B5},
                                          {&ART.GROUPC, &ART.C1, &ART.C2, &ART.C3, &ART.C4, &ART.C5},
                                          {&ART.GROUPD, &ART.D1, &ART.D2, &ART.D3, &ART.D4, &ART.D5}};
    for (int d = 0; d < 4; ++d) {
        // The fourth dimension stays unnamed: a named one is required of every customer.
        for (int n = d == 3 ? 1 : 0; n <= 5; ++n)
            EXPECT_FALSE(rt::clip(names[d][n]->view()).empty()) << "dimension " << d + 1 << " level " << n;
        const std::string group = std::string("DBA.ARCUSTOMERGROUP") + "ABCD"[d];
        EXPECT_GT(count("SELECT COUNT(*) FROM " + group), 0) << group;
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(count("SELECT COUNT(*) FROM " + group + " WHERE COALESCE(Segment0" + std::to_string(n) +
                            ", '') = ''"),
                      0)
                << group << " Segment0" << n;
    }
    QZSID.masterID = debko::classification::kCustomerMaster;
    ASSERT_TRUE(QZSETUPAUTOMATICID.fetch("KEY1"));
    const struct {
        const char* table;
        const char* number;
        const rt::CSTRING<26>& dimension;
    } groups[] = {{"ARCUSTOMERGROUPA", "GroupA_ID", ART.GROUPA},
                  {"ARCUSTOMERGROUPB", "GroupB_ID", ART.GROUPB},
                  {"ARCUSTOMERGROUPC", "GroupC_ID", ART.GROUPC},
                  {"ARCUSTOMERGROUPD", "GroupD_ID", ART.GROUPD}};
    for (const auto& g : groups) {
        auto st = conn().prepare(std::string("SELECT ") + g.number + " FROM DBA." + g.table);
        while (st->step()) {
            const auto number = static_cast<rt::LONG>(st->column(0).as_int());
            EXPECT_TRUE(debko::classification::group_number_check(g.dimension.view(), number, QZSID).passed)
                << g.table << " " << number;
        }
    }
}

DEBKO_INSTANTIATE_ENGINES(ClassificationDemo);

}  // namespace
