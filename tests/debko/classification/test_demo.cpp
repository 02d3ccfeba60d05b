// The classification's demo rows hold together: every segment of a demo group
// names a value of its level, every level-1 value's cost centre is one of its
// cost-centre name, and every group number fits the demo's automatic customer
// numbers. A second fill writes nothing new.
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
