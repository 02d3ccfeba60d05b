// The classification's menu rows: each entry's procedure id, its rights name and
// the bit order its rights are stored under.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "debko/classification/classification.h"
#include "debko/classification/shapes.h"
#include "suite/rights_list.h"

namespace {

using debko::classification::kGroupListItems;
using debko::classification::kLevelListItems;

TEST(ClassificationMenu, EachEntryNeedsItsOwnRightsInItsFamilysBitOrder) {
    std::map<std::string, const suite::RightsList*> declared;
    for (const suite::RightsList* r : suite::declared_rights()) declared[r->name()] = r;
    std::map<std::string, std::string> rights_of;
    for (const auto& row : debko::classification::menu_rows()) {
        EXPECT_TRUE(row.open) << row.procedure;
        rights_of[row.procedure] = row.rights_name;
    }
    struct Case {
        const char* procedure;
        const char* rights;
        const char* items;  // null: declared by the procedure elsewhere
    };
    for (const Case& c : {Case{"fARTableNames", "GroupStructure", nullptr},
                          Case{"TARCustomerGroupA", "TARCustomerGroupA", kGroupListItems},
                          Case{"TARCustomerGroupD", "TARCustomerGroupD", kGroupListItems},
                          Case{"TARGroupA1", "TARGroupA1", kLevelListItems},
                          Case{"TARgroupA2", "TARGroupA2", kLevelListItems},
                          Case{"TARGroupC2", "TARGroupC2", kLevelListItems},
                          Case{"TARGroupD5", "TARGroupD5", kLevelListItems}}) {
        SCOPED_TRACE(c.procedure);
        ASSERT_EQ(rights_of.count(c.procedure), 1u);
        EXPECT_EQ(rights_of[c.procedure], c.rights);
        if (!c.items) continue;
        ASSERT_EQ(declared.count(c.rights), 1u);
        EXPECT_EQ(declared[c.rights]->item_list(), c.items);
    }
    // No entry under the small-"g" spelling's rights, and one entry per list.
    EXPECT_EQ(declared.count("TARgroupA2"), 0u);
    EXPECT_EQ(rights_of.size(), 25u);
}

}  // namespace
