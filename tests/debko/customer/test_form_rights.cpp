// The customer form's rights: the item lists registered under "FARCustomer"
// and "TARCustomer" (which two customer pickers share), and what a missing
// item takes away on the form; a single button item keeps its button off even
// where the list's own item is held. Every case runs on each engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "debko/customer/custform.h"
#include "debko/customer/test_form_fixture.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/rights_list.h"
#include "support/db_fixture.h"

namespace {

using custform_test::FormTest;

class FormRights : public FormTest {
  protected:
    // Every item of the form but these.
    static void without(std::initializer_list<int> missing) {
        suite::rights::Store store;
        auto who = suite::rights::Grantee::user("ANA");
        for (int i : missing) store.withdraw(who, "FARCustomer", i);
    }
};

TEST_P(FormRights, TheRegisteredItemListsAreTheFormsAndTheLists) {
    const suite::RightsList* form = nullptr;
    std::vector<const suite::RightsList*> list;
    for (const suite::RightsList* r : suite::declared_rights()) {
        if (r->name() == "FARCustomer") form = r;
        if (r->name() == "TARCustomer") list.push_back(r);
    }
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->item_list().size(), 382u);
    EXPECT_EQ(form->item(std::string_view("BankInfo")), 31);
    EXPECT_EQ(form->item(std::string_view("Colleteral")), 28);
    // The list and the two pickers that follow it register one list of ten items.
    ASSERT_FALSE(list.empty());
    for (const suite::RightsList* r : list) {
        EXPECT_EQ(r->item_list(), list.front()->item_list());
        EXPECT_EQ(std::count(r->item_list().begin(), r->item_list().end(), '|'), 31);
        EXPECT_EQ(r->item(std::string_view("Outstanding Order")), 10);
    }
}

TEST_P(FormRights, AMissingItemTakesItsControlsAway) {
    struct Case {
        const char* name;
        std::initializer_list<int> missing;
        const char* control;
        bool hidden, disabled;
    };
    const Case cases[] = {
        {"without POS the tab goes", {24}, "?TabPOS", true, false},
        {"without ID the tab's fields are disabled, the tab stays", {25}, "?GROUP_ID", false, true},
        {"... and the tab itself shows", {25}, "?TabID", false, false},
        {"without Colleteral the collateral buttons go", {28}, "?GROUPCRUDCOLLETERAL", true, false},
        {"... each of them off", {28}, "?INSERT", false, true},
        {"without Block the block boxes go", {2}, "?ARC7:BLOCKAR_", true, false},
        {"without GroupCredit the credit group goes", {16}, "?GROUPCREDIT", true, false},
        {"without Delete (Bank Info) but with BankInfo no bank delete", {15}, "?DELETE:4", false, true},
        {"... while its insert stays", {15}, "?INSERT:4", false, false},
        {"without Delete (Dtl Address) no address delete", {9}, "?DELETE:2", false, true},
        {"... while its change stays", {9}, "?CHANGE:2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        only("FARCustomer", {});
        {
            suite::rights::Store store;
            for (int i = 1; i <= 32; ++i) store.grant(suite::rights::Grantee::user("ANA"), "FARCustomer", i);
        }
        without(c.missing);
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
        EXPECT_EQ(ui.control(c.control).hidden, c.hidden);
        EXPECT_EQ(ui.control(c.control).disabled, c.disabled);
        ui.press("?CANCEL");
    }
}

TEST_P(FormRights, WithoutAccessTheFormDoesNotOpen) {
    without({1});
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response(), suite::RequestCancelled);
}

DEBKO_INSTANTIATE_ENGINES(FormRights);

}  // namespace
